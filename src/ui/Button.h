#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>

namespace ui {

/** A push button; "\r\n" in the caption breaks the line. */
class Button : public Control {
  public:
    explicit Button(std::string name, std::string caption = {});

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    /** The user's click: runs onClick, unless the button is disabled or hidden (then nothing). */
    void click();

    std::function<void()> onClick;

  protected:
    void copyState(const Control& from) override;

  private:
    std::string caption_;
};

} // namespace ui
