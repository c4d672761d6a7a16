#pragma once

#include "ui/SpinEdit.h"
#include "ui/qt/Binding.h"

#include <QWidget>

class QDoubleSpinBox;
class QLabel;

namespace ui::qt {

/** A spin edit with its label to the right; the model clamps and rounds, the box shows the result. */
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

    SpinEdit& model_;
    Services& services_;
    QDoubleSpinBox* spin_;
    QLabel* label_;
    bool inEdit_ = false;
    ModelLink link_;
};

} // namespace ui::qt
