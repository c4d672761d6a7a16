#pragma once

#include "ui/Control.h"

#include <string>

namespace ui {

/**
 * A text label. A rich-text label holds a small HTML subset (<b>, <i>, <u>, <br>, <font color>)
 * which the view renders; a plain one is shown as it stands.
 */
class Label : public Control {
  public:
    explicit Label(std::string name, std::string caption = {}, bool richText = false);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool richText() const { return richText_; }
    void setRichText(bool richText);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);
    Align alignment() const { return alignment_; }
    void setAlignment(Align alignment);

  protected:
    void copyState(const Control& from) override;

  private:
    std::string caption_;
    Align alignment_ = Align::Left;
    bool richText_;
    bool wordWrap_ = false;
};

} // namespace ui
