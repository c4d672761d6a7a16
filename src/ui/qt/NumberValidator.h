#pragma once

#include <QValidator>

namespace ui::qt {

/**
 * What may be typed into a numeric field or cell: digits, one decimal separator (reals only) and a
 * leading minus sign (signed only). Either '.' or ',' typed becomes the locale's separator. Every
 * prefix of a number is accepted as it stands ("", "-", "3,"): the field reads it as the model does.
 */
class NumberValidator : public QValidator {
    Q_OBJECT
  public:
    NumberValidator(bool isSigned, bool integer, QObject* parent = nullptr);

    void setSigned(bool isSigned) { signed_ = isSigned; }
    void setInteger(bool integer) { integer_ = integer; }

    State validate(QString& input, int& pos) const override;

  private:
    bool signed_;
    bool integer_;
};

} // namespace ui::qt
