#pragma once

#include "ui/Button.h"
#include "ui/GroupBox.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/Picture.h"
#include "ui/qt/Binding.h"
#include "ui/qt/TextLabel.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionFrame>

#include <vector>

namespace ui::qt {

/** A push button; the user's click is the model's click. */
class ButtonView : public QPushButton {
    Q_OBJECT
  public:
    ButtonView(Button& model, Services& services, QWidget* parent = nullptr);
    Button& model() const { return model_; }

  private:
    void refresh();

    Button& model_;
    Services& services_;
    ModelLink link_;
};

/** A text label, plain or rich. */
class LabelView : public TextLabel {
    Q_OBJECT
  public:
    LabelView(Label& model, QWidget* parent = nullptr);
    Label& model() const { return model_; }

  private:
    void refresh();

    Label& model_;
    ModelLink link_;
};

/** A captioned frame; the page lays out its content. Disabling it disables what it holds. */
class GroupBoxView : public QGroupBox {
    Q_OBJECT
  public:
    GroupBoxView(GroupBox& model, QWidget* parent = nullptr);
    GroupBox& model() const { return model_; }

  protected:
    /**
     * A field inside the box repaints the box beneath it at each keystroke (a field's rounded corners
     * show what lies under them). Such a repaint, below the caption and clear of the frame's right and
     * bottom edges, draws the frame's pixels kept for the rectangle repainted instead of asking the
     * style for the whole box (which measures the caption three times, draws it and reads the
     * frame's picture again, each time); any other paint is the style's.
     */
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    /** What the style's drawing of the box depends on; what is kept is made again when it changes. */
    struct Look {
        QSize size;
        QString title;
        QFont font;
        qint64 palette = 0;
        int group = 0;
        int state = 0;
        int subControls = 0;
        int features = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        int textAlignment = 0;
        QRgb textColor = 0;
        const QStyle* style = nullptr;
        friend bool operator==(const Look&, const Look&) = default;
    };

    GroupBox& model_;
    Look look_;
    QRect plain_; // where the frame alone is drawn: below the caption, clear of the right and bottom edges
    QStyleOptionFrame frame_; // the frame as the box's drawing asks the style for it
    bool kept_ = false;       // plain_ and frame_ made for look_
    /** A rectangle of the frame drawn alone on a transparent image. */
    struct Piece {
        QRect rect;
        QImage image;
    };
    std::vector<Piece> pieces_; // the latest first
    ModelLink link_;
};

/** A multi-line text box. What the user types in an editable memo becomes the model's text. */
class MemoView : public QPlainTextEdit {
    Q_OBJECT
  public:
    MemoView(Memo& model, QWidget* parent = nullptr);
    Memo& model() const { return model_; }

  private:
    void refresh();

    Memo& model_;
    bool inRefresh_ = false;
    ModelLink link_;
};

/** A picture area: a picture stored with the program (":/pictures/<name>.png") or a PNG read at run time. */
class PictureView : public QWidget {
    Q_OBJECT
  public:
    PictureView(Picture& model, QWidget* parent = nullptr);
    Picture& model() const { return model_; }
    /** The picture, decoded when first needed (painted, measured or asked for here): a picture on a
     *  page not yet shown costs nothing at start-up. */
    const QPixmap& pixmap() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();

    Picture& model_;
    mutable QPixmap pixmap_;
    mutable bool decoded_ = true; // pixmap_ holds shown_
    Image shown_;
    ModelLink link_;
};

} // namespace ui::qt
