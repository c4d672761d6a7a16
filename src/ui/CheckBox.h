#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>

namespace ui {

/** A check box. setChecked raises onClick when the state changes, as the user's click does. */
class CheckBox : public Control {
  public:
    explicit CheckBox(std::string name, std::string caption = {}, bool checked = false);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    /** The user's click: toggles the state (when enabled). */
    void click();

    std::function<void()> onClick;

  protected:
    void copyState(const Control& from) override;

  private:
    std::string caption_;
    bool checked_;
};

} // namespace ui
