#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>

namespace ui {

/** The main window's own properties: caption, size (in Control), auto-size. */
class Window : public Control {
  public:
    explicit Window(std::string name, std::string caption = {});

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    /** A line at the foot of the window for what concerns no page in particular ("" hides it). */
    const std::string& status() const { return status_; }
    void setStatus(const std::string& status);
    /** Let the window fit its contents. */
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    /** The user asks to close the window: onCloseQuery may refuse (CanClose false). */
    bool closeQuery();
    std::function<void(bool& CanClose)> onCloseQuery;

  private:
    std::string caption_;
    std::string status_;
    bool autoSize_ = false;
};

} // namespace ui
