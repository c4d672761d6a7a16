#pragma once

#include "Control.h"

#include <functional>
#include <string>

namespace ui {

/** The main window's own properties: caption, size (in Control), auto-size. */
class Window : public Control {
  public:
    explicit Window(std::string name, std::string caption = {});

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    /** Let the window fit its contents. */
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    /** The user asks to close the window: onCloseQuery may refuse (CanClose false). */
    bool closeQuery();
    std::function<void(bool& CanClose)> onCloseQuery;

  private:
    std::string caption_;
    bool autoSize_ = false;
};

} // namespace ui
