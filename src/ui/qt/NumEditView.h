#pragma once

#include "ui/NumEdit.h"
#include "ui/qt/Binding.h"

#include <QWidget>

#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QTimer;

namespace ui::qt {

class NumberValidator;

/**
 * A labelled numeric field: the edit box with the unit after the number, the label to its right.
 * Each keystroke that changes the text is the model's change; leaving the field rewrites a value
 * outside the limits with the limit it reads as.
 */
class NumEditView : public QWidget {
    Q_OBJECT
  public:
    NumEditView(NumEdit& model, Services& services, QWidget* parent = nullptr);

    NumEdit& model() const { return model_; }
    QLineEdit* lineEdit() const { return edit_; }
    QLabel* labelWidget() const { return label_; }
    QLabel* suffixWidget() const { return suffix_; }
    /** Width of the edit box in characters of the widest number; 0: from the field's decimals. */
    void setEditChars(int chars);

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();
    void userEdited(const QString& text);
    void leave();
    int editWidth() const;
    int suffixWidth() const;
    void placeSuffix();

    NumEdit& model_;
    Services& services_;
    QLineEdit* edit_;
    QLabel* suffix_;
    QLabel* label_;
    NumberValidator* validator_;
    int editChars_ = 0;
    std::optional<std::pair<Color, Color>> shownColours_; // the field's background and text colours as last set
    bool inEdit_ = false;
    bool pending_ = false;
    QTimer* pause_; // a pause in typing completes the value: held warnings are shown then
    ModelLink link_;
};

} // namespace ui::qt
