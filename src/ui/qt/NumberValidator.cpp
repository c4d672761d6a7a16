/*
 * Scans the text once, accepting ASCII digits, a leading minus when signed and, for reals, the
 * first '.' or ',', which is rewritten in place to the locale's separator. Anything else makes the
 * whole text Invalid.
 */
#include "ui/qt/NumberValidator.h"

#include "ui/Locale.h"

namespace ui::qt {

NumberValidator::NumberValidator(bool isSigned, bool integer, QObject* parent)
    : QValidator(parent), signed_(isSigned), integer_(integer) {}

QValidator::State NumberValidator::validate(QString& input, int& pos) const {
    (void)pos;
    const QChar separator = QLatin1Char(ui::decimalSeparator());
    bool seenSeparator = false;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        // isDigit alone would also pass digits of other scripts.
        if (c.isDigit() && c.unicode() < 128) continue;
        if (c == QLatin1Char('-') && i == 0 && signed_) continue;
        if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !integer_ && !seenSeparator) {
            seenSeparator = true;
            input[i] = separator;
            continue;
        }
        return Invalid;
    }
    return Acceptable;
}

} // namespace ui::qt
