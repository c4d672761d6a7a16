/*
 * Qt views for the check box, radio group and toggle models. Each view subscribes through a
 * ModelLink that calls refresh on every model change, and refresh copies caption, state, font,
 * enabled, visible and hint onto the widget. A click runs the model call inside runEvent and then
 * refreshes, so the widget shows the model's state even when handlers failed. The radio group
 * rebuilds its buttons whenever the item or column count differs from what it built.
 */
#include "ui/qt/ChoiceViews.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>

namespace ui::qt {

CheckBoxView::CheckBoxView(CheckBox& model, Services& services, QWidget* parent)
    : QCheckBox(parent), model_(model), services_(services), link_(model, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(model.name()));
    // The refresh afterwards sets the box back to the model's value, whatever the setter or a
    // failing handler left it.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        runEvent(services_, [&] { model_.setChecked(checked); });
        refresh();
    });
    refresh();
}

void CheckBoxView::refresh() {
    const QSignalBlocker block(this);
    setText(toQ(model_.caption()));
    if (isChecked() != model_.checked()) setChecked(model_.checked());
    applyFont(this, model_.font());
    applyControl(this, model_);
}

RadioGroupView::RadioGroupView(RadioGroup& model, Services& services, QWidget* parent)
    : QGroupBox(parent), model_(model), services_(services), group_(new QButtonGroup(this)),
      grid_(new QGridLayout(this)), link_(model, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(model.name()));
    grid_->setContentsMargins(6, 2, 6, 4);
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(1);
    // The button's id is its item index, set in rebuild; a click on the item already chosen runs
    // no event.
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
        if (index != model_.itemIndex()) runEvent(services_, [&] { model_.setItemIndex(index); });
        refresh();
    });
    refresh();
}

QRadioButton* RadioGroupView::button(int index) const {
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

void RadioGroupView::rebuild() {
    for (QRadioButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    const int n = model_.count();
    const int columns = std::max(model_.columns(), 1);
    // Rows are rounded up: 7 items in 3 columns need 3 rows; with no items rows is 0 but the loop
    // never runs.
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(this);
        b->setObjectName(objectName() + QLatin1Char('_') + QString::number(i));
        group_->addButton(b, i);
        // Filled column by column: with 3 rows, item 4 lands in row 1, column 1.
        grid_->addWidget(b, i % rows, i / rows);
        buttons_.push_back(b);
    }
    // Remembered so refresh rebuilds when the model's column count changes.
    builtColumns_ = columns;
}

void RadioGroupView::refresh() {
    if (static_cast<int>(buttons_.size()) != model_.count() || builtColumns_ != std::max(model_.columns(), 1))
        rebuild();
    setTitle(toQ(model_.caption()));
    applyFont(this, model_.font());
    // an exclusive group cannot show "nothing selected"
    group_->setExclusive(false);
    for (int i = 0; i < model_.count(); ++i) {
        const QSignalBlocker block(buttons_[i]);
        buttons_[i]->setText(toQ(model_.itemText(i)));
        // An item index matching no button leaves every button unchecked, which only a
        // non-exclusive group allows.
        buttons_[i]->setChecked(i == model_.itemIndex());
    }
    group_->setExclusive(true);
    applyControl(this, model_);
}

namespace {
constexpr int kTrackWidth = 30;
constexpr int kTrackHeight = 14;
constexpr int kGap = 6;
} // namespace

ToggleView::ToggleView(Toggle& model, Services& services, QWidget* parent)
    : QAbstractButton(parent), model_(model), services_(services), link_(model, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(model.name()));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // shown and hidden by the program: the layout keeps its place so the fields around it stay put
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    policy.setHorizontalPolicy(QSizePolicy::Fixed);
    setSizePolicy(policy);
    connect(this, &QAbstractButton::clicked, this, [this] {
        runEvent(services_, [&] { model_.click(); });
        refresh();
    });
    refresh();
}

void ToggleView::refresh() {
    setText(toQ(model_.caption()));
    applyFont(this, model_.font());
    applyControl(this, model_);
    // Captions change the size hint, and paintEvent draws from the model, so both geometry and
    // paint are renewed.
    updateGeometry();
    update();
}

// Both captions are measured bold, since either may be the bold one, so the size holds as the
// state flips: captions 20 and 30 wide give 20 + 30 + 30 + 12 + 4 = 96.
QSize ToggleView::sizeHint() const {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int w = fm.horizontalAdvance(toQ(model_.offCaption())) +
                  fm.horizontalAdvance(toQ(model_.onCaption())) + kTrackWidth + 2 * kGap + 4;
    return {w, std::max(fm.height(), kTrackHeight) + 6};
}

QRect ToggleView::trackRect() const {
    QFont bold = font();
    bold.setBold(true);
    // The track begins one gap and 2 pixels past the bold off caption: a 20-pixel caption puts it
    // at x = 28, centred vertically.
    const int x = QFontMetrics(bold).horizontalAdvance(toQ(model_.offCaption())) + kGap + 2;
    return {x, (height() - kTrackHeight) / 2, kTrackWidth, kTrackHeight};
}

void ToggleView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = model_.on();
    const QPalette& pal = palette();
    const QColor active =
        isEnabled() ? pal.color(QPalette::WindowText) : pal.color(QPalette::Disabled, QPalette::WindowText);
    const QColor inactive = pal.color(QPalette::Disabled, QPalette::WindowText);
    QFont normal = font();
    QFont bold = font();
    bold.setBold(true);

    const QRect track = trackRect();
    const QRect offText(0, 0, track.left() - kGap, height());
    // QRect::right() is left + width - 1, hence the extra pixel before the on caption.
    const QRect onText(track.right() + kGap + 1, 0, width() - track.right() - kGap - 1, height());
    // The current state's caption is bold in the text colour, the other regular in the disabled
    // colour.
    p.setFont(on ? normal : bold);
    p.setPen(on ? inactive : active);
    p.drawText(offText, Qt::AlignRight | Qt::AlignVCenter, toQ(model_.offCaption()));
    p.setFont(on ? bold : normal);
    p.setPen(on ? active : inactive);
    p.drawText(onText, Qt::AlignLeft | Qt::AlignVCenter, toQ(model_.onCaption()));

    const QColor trackColor = on ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? trackColor : pal.color(QPalette::Disabled, QPalette::Mid));
    p.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    const int knob = kTrackHeight - 4;
    // A 10-pixel knob inset 2 pixels from either end: with the track at x = 28, off puts it at 30,
    // on at 57 - 10 - 1 = 46.
    const int knobX = on ? track.right() - knob - 1 : track.left() + 2;
    p.setBrush(pal.color(QPalette::Base));
    p.drawEllipse(QRect(knobX, track.top() + 2, knob, knob));
    if (hasFocus()) {
        p.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-2, -2, 2, 2), kTrackHeight / 2.0 + 2, kTrackHeight / 2.0 + 2);
    }
}

} // namespace ui::qt
