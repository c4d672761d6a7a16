#include "ui/Surface.h"

namespace ui {

void Surface::setFont(const std::string& name, int sizePt, bool bold, bool italic, bool underline,
                      bool strikeOut) {
    font_.name = name;
    font_.size = sizePt;
    font_.bold = bold;
    font_.italic = italic;
    font_.underline = underline;
    font_.strikeOut = strikeOut;
}

void Surface::lineTo(int x, int y) {
    drawLine(penPos_.x, penPos_.y, x, y);
    penPos_ = {x, y};
}

void Surface::line(int x1, int y1, int x2, int y2) {
    moveTo(x1, y1);
    lineTo(x2, y2);
}

} // namespace ui
