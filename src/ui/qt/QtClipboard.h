#pragma once

#include "ui/Clipboard.h"

namespace ui::qt {

/** The desktop clipboard (text). */
class QtClipboard : public Clipboard {
  public:
    void setText(const std::string& text) override;
};

} // namespace ui::qt
