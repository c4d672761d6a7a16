#pragma once

#include "ui/Control.h"

#include <string>

namespace ui {

/** A captioned frame. Disabling it disables what the view places inside it. */
class GroupBox : public Control {
  public:
    explicit GroupBox(std::string name, std::string caption = {});

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

  protected:
    void copyState(const Control& from) override;

  private:
    std::string caption_;
};

} // namespace ui
