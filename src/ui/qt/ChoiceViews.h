#pragma once

#include "ui/CheckBox.h"
#include "ui/RadioGroup.h"
#include "ui/Toggle.h"
#include "ui/qt/Binding.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>

#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace ui::qt {

/** A check box; the user's click is the model's click. */
class CheckBoxView : public QCheckBox {
    Q_OBJECT
  public:
    CheckBoxView(CheckBox& model, Services& services, QWidget* parent = nullptr);
    CheckBox& model() const { return model_; }

  private:
    void refresh();

    CheckBox& model_;
    Services& services_;
    ModelLink link_;
};

/** A captioned group of radio buttons laid out in the model's columns, filled column by column. */
class RadioGroupView : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroupView(RadioGroup& model, Services& services, QWidget* parent = nullptr);
    RadioGroup& model() const { return model_; }
    QRadioButton* button(int index) const;

  private:
    void refresh();
    void rebuild();

    RadioGroup& model_;
    Services& services_;
    QButtonGroup* group_;
    QGridLayout* grid_;
    std::vector<QRadioButton*> buttons_;
    int builtColumns_ = 0;
    ModelLink link_;
};

/**
 * A toggle switch drawn with both captions: the "off" caption, the switch, the "on" caption; the
 * caption of the current state stands out. A click anywhere on it switches.
 */
class ToggleView : public QAbstractButton {
    Q_OBJECT
  public:
    ToggleView(Toggle& model, Services& services, QWidget* parent = nullptr);
    Toggle& model() const { return model_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    QRect trackRect() const;

    Toggle& model_;
    Services& services_;
    ModelLink link_;
};

} // namespace ui::qt
