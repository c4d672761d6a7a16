#pragma once

#include "ui/SpinEdit.h"
#include "ui/qt/Binding.h"

#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QTimer;

namespace ui::qt {

/**
 * A spin edit with its label to the right; the model clamps and rounds, the box shows the result.
 * Typing is taken as it comes: every number typed is the model's change, but the box rewrites its
 * text (with its decimals) only when the user leaves it or presses Enter, so that "1," can become
 * "1,25". Warnings raised while the box has the focus are held as a numeric field's are: shown after a
 * pause or when the box is left.
 */
class SpinEditView : public QWidget {
    Q_OBJECT
  public:
    SpinEditView(SpinEdit& model, Services& services, QWidget* parent = nullptr);

    SpinEdit& model() const { return model_; }
    QDoubleSpinBox* spinBox() const { return spin_; }
    QLabel* labelWidget() const { return label_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refresh();
    int boxWidth() const;
    void userChanged(double value);
    void leave();

    SpinEdit& model_;
    Services& services_;
    QDoubleSpinBox* spin_;
    QLabel* label_;
    bool inEdit_ = false;
    QTimer* pause_; // a pause in typing completes the value: held warnings are shown then
    ModelLink link_;
};

} // namespace ui::qt
