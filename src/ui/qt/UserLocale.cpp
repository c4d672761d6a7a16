#include "ui/qt/UserLocale.h"

#include "ui/Locale.h"

namespace ui::qt {

namespace {
// Order and separator of a Qt short date pattern ("dd/MM/yyyy", "M/d/yy", "yyyy-MM-dd").
std::optional<DateFormat> dateFormatOf(const QString& pattern) {
    QString order;
    QChar separator;
    for (const QChar c : pattern) {
        const QChar field = c == QLatin1Char('d')   ? QLatin1Char('d')
                            : c == QLatin1Char('M') ? QLatin1Char('m')
                            : c == QLatin1Char('y') ? QLatin1Char('y')
                                                    : QChar();
        if (!field.isNull()) {
            if (!order.contains(field)) order += field;
        } else if (separator.isNull() && !order.isEmpty() && c.unicode() < 128 && !c.isSpace()) {
            separator = c;
        }
    }
    if (order.size() != 3) return std::nullopt;
    DateFormat f;
    f.order = order.startsWith(QLatin1Char('m'))   ? DateOrder::MonthDayYear
              : order.startsWith(QLatin1Char('y')) ? DateOrder::YearMonthDay
                                                   : DateOrder::DayMonthYear;
    if (!separator.isNull()) f.separator = separator.toLatin1();
    return f;
}
} // namespace

void applyLocale(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    // a separator other than the comma or the point (Arabic …) keeps what the C library found
    if (point == QLatin1String(",") || point == QLatin1String("."))
        setDecimalSeparator(point.at(0).toLatin1());
    if (const std::optional<DateFormat> date = dateFormatOf(locale.dateFormat(QLocale::ShortFormat)))
        setDateFormat(*date);
}

void applyUserLocale() {
    detectLocale();
    applyLocale(QLocale::system());
}

} // namespace ui::qt
