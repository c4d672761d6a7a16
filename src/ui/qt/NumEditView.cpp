#include "ui/qt/NumEditView.h"

#include "ui/Dialogs.h"
#include "ui/NumberText.h"
#include "ui/qt/NumberValidator.h"
#include "ui/qt/TextLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ui::qt {

namespace {
// a pause this long (ms) after a keystroke is a value the user has finished typing
constexpr int kTypingPauseMs = 1200;
} // namespace

NumEditView::NumEditView(NumEdit& model, Services& services, QWidget* parent)
    : QWidget(parent), model_(model), services_(services), edit_(new QLineEdit(this)),
      suffix_(new TextLabel(edit_)), label_(new TextLabel(this)),
      validator_(new NumberValidator(model.isSigned(), model.kind() == NumEdit::Kind::Integer, this)),
      pause_(new QTimer(this)), link_(model, [this] {
          if (inEdit_)
              pending_ = true; // the field's own handler wrote it back: shown once typing is handled
          else
              refresh();
      }) {
    setObjectName(QString::fromStdString(model.name()));
    edit_->setObjectName(objectName() + QLatin1String("_edit"));
    edit_->setValidator(validator_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(edit_);
    row->addWidget(label_, 1);
    // the unit sits inside the box, after the number, as part of what the field shows
    suffix_->setAttribute(Qt::WA_TransparentForMouseEvents);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, &NumEditView::userEdited);
    connect(edit_, &QLineEdit::editingFinished, this, &NumEditView::leave);
    pause_->setSingleShot(true);
    pause_->setInterval(kTypingPauseMs);
    connect(pause_, &QTimer::timeout, this, [this] { services_.dialogs.valueComplete(); });
    refresh();
}

void NumEditView::setEditChars(int chars) {
    editChars_ = chars;
    edit_->setFixedWidth(editWidth());
}

int NumEditView::editWidth() const {
    int chars = editChars_;
    if (chars <= 0) {
        const int decimals = model_.kind() == NumEdit::Kind::Integer ? 0 : model_.decimals();
        chars = 5 + (decimals > 0 ? decimals + 1 : 0);
    }
    const QFontMetricsF fm(edit_->font());
    const double number =
        fm.horizontalAdvance(QLatin1Char('0')) * chars + fm.horizontalAdvance(QLatin1Char('-'));
    return static_cast<int>(std::ceil(number)) + 14 + suffixWidth();
}

int NumEditView::suffixWidth() const {
    if (model_.suffix().empty()) return 0;
    return static_cast<int>(
               std::ceil(QFontMetricsF(suffix_->font()).horizontalAdvance(toQ(model_.suffix())))) +
           4;
}

void NumEditView::placeSuffix() {
    const int w = suffixWidth();
    // new margins ask the page for a new layout: only when they change (not at each keystroke)
    if (edit_->textMargins() != QMargins(0, 0, w, 0)) edit_->setTextMargins(0, 0, w, 0);
    suffix_->setGeometry(edit_->width() - w - 3, 0, w, edit_->height());
}

bool NumEditView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::Resize) placeSuffix();
    return QWidget::eventFilter(watched, event);
}

void NumEditView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // the box's width follows the font the field inherits from the window
    if (event->type() == QEvent::FontChange) {
        edit_->setFixedWidth(editWidth());
        placeSuffix();
    }
}

void NumEditView::refresh() {
    validator_->setSigned(model_.isSigned());
    validator_->setInteger(model_.kind() == NumEdit::Kind::Integer);

    // the font first: a text laid out before it would be laid out again in it
    applyFont(edit_, model_.font());
    const QString text = toQ(model_.text());
    if (edit_->text() != text) edit_->setText(text);
    edit_->setReadOnly(model_.readOnly());
    const Qt::Alignment align = model_.alignment() == Align::Center  ? Qt::AlignHCenter
                                : model_.alignment() == Align::Right ? Qt::AlignRight
                                                                     : Qt::AlignLeft;
    edit_->setAlignment(align | Qt::AlignVCenter);
    // a number outside the limits is shown in red on the field's own background, its range in the hint
    const bool outside = model_.outOfRange();
    const std::pair<Color, Color> colours{model_.color(), outside ? colors::Red : model_.font().color};
    if (colours != shownColours_) {
        applyColors(edit_, colours.first, colours.second);
        shownColours_ = colours;
    }
    edit_->setFixedWidth(editWidth());

    suffix_->setText(toQ(model_.suffix()));
    suffix_->setVisible(!model_.suffix().empty());
    suffix_->setEnabled(model_.enabled());
    placeSuffix();
    label_->setText(toQ(model_.label()));
    applyControl(this, model_);
    if (outside)
        setToolTip(
            hintText(model_.hint() + "\r\nValeur hors limites : saisir une valeur " + model_.rangeText()));
}

void NumEditView::userEdited(const QString& text) {
    inEdit_ = true;
    pending_ = false;
    services_.dialogs.keystrokeBegins();
    runEvent(services_, [&] { model_.setText(fromQ(text)); });
    services_.dialogs.keystrokeEnds();
    inEdit_ = false;
    pause_->start();
    if (pending_) refresh();
}

void NumEditView::leave() {
    pause_->stop();
    if (model_.finishedText() == model_.text()) {
        // the value shown is the one computed: the warnings of its last keystroke speak of it
        services_.dialogs.valueComplete();
        return;
    }
    // shown with its decimals, within its limits, then computed again: that run speaks for itself
    services_.dialogs.dropHeldWarnings();
    runEvent(services_, [&] { model_.finishEditing(); });
}

} // namespace ui::qt
