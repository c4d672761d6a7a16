/*
 * Gives a plain one-line label its size hint and minimum size hint from one cached measurement.
 * The cache is kept while the text, visual alignment, margin, indent and contents margins stay the
 * same, and is cleared on a font, style or layout direction change. Any other label gets QLabel's
 * own hints.
 */
#include "ui/qt/TextLabel.h"

#include <QEvent>
#include <QStyle>

namespace ui::qt {

bool TextLabel::oneLine() const {
    // an empty label is sized by QLabel without measuring any text
    if (text().isEmpty() || wordWrap() || !pixmap().isNull() || buddy()) return false;
    const Qt::TextFormat format = textFormat();
    // Auto format counts as plain only when Qt::mightBeRichText sees no markup in the text.
    return format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text()));
}

QSize TextLabel::measured() const {
    ensurePolished();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (measured_ && measure_.text == text() && measure_.alignment == align && measure_.margin == margin() &&
        measure_.indent == indent() && measure_.contents == contentsMargins())
        return measure_.size;
    // QLabel's own arithmetic for a text label, once
    const QFontMetrics fm = fontMetrics();
    int hextra = 2 * margin();
    int vextra = hextra;
    int m = indent();
    // A negative indent on a framed label becomes the width of an "x" less both margins.
    if (m < 0 && frameWidth()) m = fm.horizontalAdvance(QLatin1Char('x')) - margin() * 2;
    if (m > 0) {
        // The indent widens only a left or right aligned label and heightens only a top or bottom
        // aligned one. For example, margin 2, indent 5 and AlignLeft give hextra 9 and vextra 4.
        if (align & (Qt::AlignLeft | Qt::AlignRight)) hextra += m;
        if (align & (Qt::AlignTop | Qt::AlignBottom)) vextra += m;
    }
    const QMargins cm = contentsMargins();
    const int flags = static_cast<int>(align & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    // The text is measured in a 2000-pixel box less the extras and contents margins, without the
    // centring flags.
    const QRect br = fm.boundingRect(0, 0, 2000 - hextra - (cm.left() + cm.right()), 2000, flags, text());
    const QSize size = (QSize(br.width() + hextra, br.height() + vextra) +
                        QSize(cm.left() + cm.right(), cm.top() + cm.bottom()))
                           .expandedTo(minimumSize());
    // the minimum size of the moment, as QLabel keeps it until the next measurement
    measure_ = {text(), align, margin(), indent(), cm, size};
    measured_ = true;
    return size;
}

QSize TextLabel::sizeHint() const {
    return oneLine() ? measured() : QLabel::sizeHint();
}

QSize TextLabel::minimumSizeHint() const {
    return oneLine() ? measured() : QLabel::minimumSizeHint();
}

void TextLabel::changeEvent(QEvent* event) {
    // These change the measurement without showing in measure_, so the next hint measures again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::LayoutDirectionChange)
        measured_ = false;
    QLabel::changeEvent(event);
}

} // namespace ui::qt
