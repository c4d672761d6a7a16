#pragma once

#include <QLabel>

namespace ui::qt {

/**
 * A label of plain text on one line, measured once per text and font. QLabel measures a text three
 * times for its hints (natural, widest and narrowest line), each time shaping it anew; on one line
 * the three agree, so one measurement serves for all of them. Anything else (word wrap, rich text,
 * a picture, a shortcut) is measured by QLabel itself.
 */
class TextLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TextLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    bool oneLine() const;
    QSize measured() const;

    // what the measurement depends on besides the font, which a change event reports
    struct Measure {
        QString text;
        Qt::Alignment alignment;
        int margin = 0;
        int indent = 0;
        QMargins contents; // the frame included
        QSize size;
    };
    mutable Measure measure_;
    mutable bool measured_ = false;
};

} // namespace ui::qt
