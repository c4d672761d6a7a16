#include "ui/qt/SpinEditView.h"

#include "ui/Locale.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

namespace ui::qt {

namespace {
// an absent limit leaves that side open; the box needs a number
constexpr double kOpen = 1e9;

QLocale separatorLocale() {
    QLocale locale = ui::decimalSeparator() == ',' ? QLocale(QLocale::French) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

SpinEditView::SpinEditView(SpinEdit& model, Services& services, QWidget* parent)
    : QWidget(parent), model_(model), services_(services), spin_(new QDoubleSpinBox(this)),
      label_(new QLabel(this)), link_(model, [this] {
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
    refresh();
}

void SpinEditView::refresh() {
    const QSignalBlocker block(spin_);
    spin_->setLocale(separatorLocale());
    spin_->setDecimals(model_.kind() == SpinEdit::Kind::Integer ? 0 : model_.decimals());
    spin_->setRange(model_.limits().min.value_or(-kOpen), model_.limits().max.value_or(kOpen));
    spin_->setSingleStep(model_.step());
    if (spin_->value() != model_.value()) spin_->setValue(model_.value());
    applyFont(spin_, model_.font());
    const QFontMetrics fm(spin_->font());
    const int digits =
        model_.maxValue() ? static_cast<int>(std::log10(std::abs(*model_.maxValue()) + 1)) + 1 : 3;
    spin_->setFixedWidth(fm.horizontalAdvance(QLatin1Char('0')) * (digits + 2 + spin_->decimals()) + 34);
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
    inEdit_ = true;
    runEvent(services_, [&] { model_.setValue(value); });
    inEdit_ = false;
    refresh();
}

} // namespace ui::qt
