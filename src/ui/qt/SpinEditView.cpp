#include "ui/qt/SpinEditView.h"

#include "ui/Dialogs.h"
#include "ui/Locale.h"
#include "ui/qt/TextLabel.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace ui::qt {

namespace {
// an absent limit leaves that side open; the box needs a number
constexpr double kOpen = 1e9;
// as for a numeric field: a pause this long (ms) after a keystroke ends the value
constexpr int kTypingPauseMs = 1200;

/** Either separator typed becomes the box's own, as in a numeric field ("0.5" on a French desktop). */
class SeparatorSpinBox : public QDoubleSpinBox {
  public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QValidator::State validate(QString& input, int& pos) const override {
        const QChar separator = locale().decimalPoint().at(0);
        for (QChar& c : input)
            if (c == QLatin1Char('.') || c == QLatin1Char(',')) c = separator;
        return QDoubleSpinBox::validate(input, pos);
    }
};

QLocale separatorLocale() {
    QLocale locale = ui::decimalSeparator() == ',' ? QLocale(QLocale::French) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

SpinEditView::SpinEditView(SpinEdit& model, Services& services, QWidget* parent)
    : QWidget(parent), model_(model), services_(services), spin_(new SeparatorSpinBox(this)),
      label_(new TextLabel(this)), pause_(new QTimer(this)), link_(model, [this] {
          if (!inEdit_) refresh();
      }) {
    setObjectName(QString::fromStdString(model.name()));
    spin_->setObjectName(objectName() + QLatin1String("_spin"));
    spin_->setAlignment(Qt::AlignHCenter);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(spin_);
    row->addWidget(label_, 1);
    connect(spin_, &QDoubleSpinBox::valueChanged, this, &SpinEditView::userChanged);
    connect(spin_, &QDoubleSpinBox::editingFinished, this, &SpinEditView::leave);
    pause_->setSingleShot(true);
    pause_->setInterval(kTypingPauseMs);
    connect(pause_, &QTimer::timeout, this, [this] { services_.dialogs.valueComplete(); });
    refresh();
}

void SpinEditView::refresh() {
    const QSignalBlocker block(spin_);
    // Each setter of the box rewrites its text with all its decimals (and moves the cursor): only what
    // changed is set, and the value only when the model holds another one than the box.
    const QLocale locale = separatorLocale();
    if (spin_->locale() != locale) spin_->setLocale(locale);
    const int decimals = model_.kind() == SpinEdit::Kind::Integer ? 0 : model_.decimals();
    if (spin_->decimals() != decimals) spin_->setDecimals(decimals);
    const double min = model_.limits().min.value_or(-kOpen);
    const double max = model_.limits().max.value_or(kOpen);
    if (spin_->minimum() != min || spin_->maximum() != max) spin_->setRange(min, max);
    if (spin_->singleStep() != model_.step()) spin_->setSingleStep(model_.step());
    if (spin_->value() != model_.value()) spin_->setValue(model_.value());
    applyFont(spin_, model_.font());
    spin_->setFixedWidth(boxWidth());
    label_->setText(toQ(model_.label()));
    applyControl(this, model_);
}

int SpinEditView::boxWidth() const {
    const QFontMetricsF fm(spin_->font());
    const int digits =
        model_.maxValue() ? static_cast<int>(std::log10(std::abs(*model_.maxValue()) + 1)) + 1 : 3;
    const int decimals = spin_->decimals() > 0 ? spin_->decimals() + 1 : 0;
    // digits, sign and separator, and the arrows
    return static_cast<int>(std::ceil(fm.horizontalAdvance(QLatin1Char('0')) * (digits + 1 + decimals))) + 34;
}

void SpinEditView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) spin_->setFixedWidth(boxWidth());
}

void SpinEditView::userChanged(double value) {
    // the user at work in the box (typing, or the arrows): the value may not be the last one
    const bool typing = spin_->hasFocus();
    inEdit_ = true;
    if (typing) services_.dialogs.keystrokeBegins();
    runEvent(services_, [&] { model_.setValue(value); });
    if (typing) services_.dialogs.keystrokeEnds();
    inEdit_ = false;
    if (typing) pause_->start();
    // what the user typed stays as typed; a value the model corrected is shown at once
    if (!typing || spin_->value() != model_.value()) refresh();
}

void SpinEditView::leave() {
    pause_->stop();
    // the box shows the value with its decimals now; the warnings held speak of that value
    services_.dialogs.valueComplete();
    refresh();
}

} // namespace ui::qt
