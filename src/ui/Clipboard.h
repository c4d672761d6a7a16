#pragma once

#include <string>

namespace ui {

/** The system clipboard, text only. */
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
};

} // namespace ui
