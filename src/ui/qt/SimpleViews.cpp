/*
 * Shows model controls (button, label, group box, memo, picture) as Qt widgets. Each view keeps
 * its model by reference and a link that calls refresh when the model changes. refresh copies the
 * caption, font, colours and control state onto the widget. Input flows back the other way: a
 * click runs the model's click through runEvent with the services, and memo edits write the text
 * to the model unless refresh made them. GroupBoxView keeps the frame's pixels for small repaints,
 * and PictureView decodes its image only when first needed.
 */
#include "ui/qt/SimpleViews.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace ui::qt {

ButtonView::ButtonView(Button& model, Services& services, QWidget* parent)
    : QPushButton(parent), model_(model), services_(services), link_(model, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(model.name()));
    // Enter presses the button that has the focus, as Space does (a desktop user's habit)
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { runEvent(services_, [&] { model_.click(); }); });
    refresh();
}

void ButtonView::refresh() {
    setText(toQ(model_.caption()));
    applyFont(this, model_.font());
    applyControl(this, model_);
}

LabelView::LabelView(Label& model, QWidget* parent)
    : TextLabel(parent), model_(model), link_(model, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(model.name()));
    refresh();
}

void LabelView::refresh() {
    // Rich text is used only when the model asks for it; otherwise markup in the caption is shown
    // literally.
    setTextFormat(model_.richText() ? Qt::RichText : Qt::PlainText);
    setText(toQ(model_.caption()));
    setWordWrap(model_.wordWrap());
    // Vertical centring is always added to the model's alignment.
    setAlignment(toQ(model_.alignment()) | Qt::AlignVCenter);
    applyFont(this, model_.font());
    // Only a non-default colour gets its own palette; the default resets to an empty palette so
    // the widget inherits its parent's again.
    if (model_.font().color != colors::WindowText) {
        QPalette pal;
        // With the resolve mask cleared, only the WindowText role set next overrides what the
        // widget inherits.
        pal.setResolveMask(0);
        pal.setColor(QPalette::WindowText, toQ(model_.font().color));
        setPalette(pal);
    } else {
        setPalette(QPalette());
    }
    applyControl(this, model_);
}

GroupBoxView::GroupBoxView(GroupBox& model, QWidget* parent)
    : QGroupBox(parent), model_(model), link_(model, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(model.name()));
    refresh();
}

void GroupBoxView::refresh() {
    setTitle(toQ(model_.caption()));
    applyFont(this, model_.font());
    applyControl(this, model_);
}

void GroupBoxView::paintEvent(QPaintEvent* event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QStyle* s = style();
    // Look gathers everything that changes the style's drawing; any difference sends the paint to
    // the style and resets what was kept.
    const Look look{option.rect.size(),
                    option.text,
                    font(),
                    option.palette.cacheKey(),
                    static_cast<int>(option.palette.currentColorGroup()),
                    static_cast<int>(option.state),
                    static_cast<int>(option.subControls),
                    static_cast<int>(option.features),
                    option.lineWidth,
                    option.midLineWidth,
                    static_cast<int>(option.textAlignment),
                    option.textColor.rgba(),
                    s};
    // the first paint after a change is the style's (usually the box shown whole); what a later
    // paint needs is kept then
    if (!(look == look_)) {
        look_ = look;
        kept_ = false;
        QGroupBox::paintEvent(event);
        return;
    }
    if (!kept_) {
        // The second paint with an unchanged look computes plain_ and frame_ once, and discards
        // pieces drawn with the old frame.
        kept_ = true;
        // a glyph may reach a little past its caption's rectangle
        const QRect caption =
            s->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this) |
            s->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this);
        // the frame drawn alone blends its right and bottom edges a shade apart from the frame drawn
        // within the whole box (measured with Fusion): repaints that reach them stay the style's
        plain_ =
            QRect(QPoint(0, caption.isValid() ? caption.bottom() + 4 : 0), QPoint(width() - 9, height() - 9));
        // the frame as the style draws it inside the box's drawing
        frame_ = QStyleOptionFrame();
        // Copies the base option (rect, palette, state, direction) before the frame fields, and
        // the rect is then replaced by the frame sub-control's.
        frame_.QStyleOption::operator=(option);
        frame_.features = option.features;
        frame_.lineWidth = option.lineWidth;
        frame_.midLineWidth = option.midLineWidth;
        frame_.rect = s->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
        pieces_.clear();
    }
    // Example: a 200×100 box whose caption ends at y 15 has plain_ from (0,19) to (191,91), and a
    // repaint reaching x 195 goes to the style. Kept pieces are used only at a device pixel ratio
    // of 1.
    if (devicePixelRatio() != 1 || !plain_.contains(event->region().boundingRect())) {
        QGroupBox::paintEvent(event);
        return;
    }
    // Without the frame sub-control nothing is drawn inside plain_.
    if (!(option.subControls & QStyle::SC_GroupBoxFrame)) return;
    // the frame's pixels of the few rectangles repainted (the fields typed into), kept: the style
    // reads its frame's picture again each time it draws it
    constexpr std::size_t kPieces = 4;
    QPainter painter(this);
    // Rectangles are matched exactly; a miss draws the frame primitive into a transparent image,
    // translated so that the rectangle's corner lands at the image's origin.
    for (const QRect& r : event->region()) {
        auto piece =
            std::find_if(pieces_.begin(), pieces_.end(), [&](const Piece& p) { return p.rect == r; });
        if (piece == pieces_.end()) {
            QImage image(r.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.translate(-r.topLeft());
            s->drawPrimitive(QStyle::PE_FrameGroupBox, &frame_, &p, this);
            p.end();
            // At most four pieces, newest first: the oldest inserted is dropped, and a hit is not
            // moved forward.
            if (pieces_.size() == kPieces) pieces_.pop_back();
            piece = pieces_.insert(pieces_.begin(), Piece{r, std::move(image)});
        }
        painter.drawImage(r.topLeft(), piece->image);
    }
}

MemoView::MemoView(Memo& model, QWidget* parent)
    : QPlainTextEdit(parent), model_(model), link_(model, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(model.name()));
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // The inRefresh_ guard keeps refresh's own setPlainText from writing back to the model; a
        // read-only model is never written.
        if (!inRefresh_ && !model_.readOnly()) model_.setText(fromQ(toPlainText()));
    });
    refresh();
}

void MemoView::refresh() {
    inRefresh_ = true;
    const QString text = toQ(model_.text());
    // Same text: setPlainText is skipped, which keeps the cursor and the undo history.
    if (toPlainText() != text) setPlainText(text);
    setReadOnly(model_.readOnly());
    setLineWrapMode(model_.wordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    const ScrollBars bars = model_.scrollBars();
    // Vertical and Both turn the vertical bar always on; every other case turns it always off,
    // never showing it only as needed.
    const bool vertical = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    const bool horizontal = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    applyFont(this, model_.font());
    applyColors(this, model_.color(), model_.font().color);
    applyControl(this, model_);
    inRefresh_ = false;
}

PictureView::PictureView(Picture& model, QWidget* parent)
    : QWidget(parent), model_(model), link_(model, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(model.name()));
    refresh();
}

void PictureView::refresh() {
    const Image& image = model_.image();
    // Only a different image drops the pixmap. Decoding waits for pixmap(), and updateGeometry is
    // called because the size hint may change.
    if (!(image == shown_)) {
        pixmap_ = QPixmap();
        shown_ = image;
        decoded_ = false;
        updateGeometry();
    }
    // The model's size fixes the widget only when both values are positive.
    if (model_.width() > 0 && model_.height() > 0) setFixedSize(model_.width(), model_.height());
    applyControl(this, model_);
    update();
}

const QPixmap& PictureView::pixmap() const {
    // A resource name loads ":/pictures/<name>.png", and PNG bytes are decoded in memory. decoded_
    // is set even when loading fails, so a failure is not retried until the image changes.
    if (!decoded_) {
        if (shown_.kind == Image::Kind::Resource)
            pixmap_.load(QLatin1String(":/pictures/") + QString::fromStdString(shown_.resource) +
                         QLatin1String(".png"));
        else if (shown_.kind == Image::Kind::Png)
            pixmap_.loadFromData(shown_.png.data(), static_cast<uint>(shown_.png.size()), "PNG");
        decoded_ = true;
    }
    return pixmap_;
}

QSize PictureView::sizeHint() const {
    // The model's size comes first; otherwise the pixmap's device-independent size, or 100×100
    // when there is no pixmap.
    if (model_.width() > 0 && model_.height() > 0) return {model_.width(), model_.height()};
    return pixmap().isNull() ? QSize(100, 100) : pixmap_.deviceIndependentSize().toSize();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (pixmap().isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF size = pixmap_.deviceIndependentSize();
    // Example: a 200×100 pixmap in a 100×100 widget with stretch is drawn 100×50 at (0,25);
    // without stretch it is centred at its own size, and a negative offset places part of it
    // outside the widget.
    if (model_.stretch()) size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.drawPixmap(target, pixmap_, QRectF(pixmap_.rect()));
}

} // namespace ui::qt
