#pragma once

#include <string>
#include <string_view>

namespace ui {

/**
 * The decimal separator used to write numbers (',' for French settings). Process-wide, set once at
 * start-up from the user's locale, or by a test. Reading accepts both ',' and '.' whatever it is.
 */
char decimalSeparator();
void setDecimalSeparator(char separator);

/** Order of day, month and year in the short date format. */
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct DateFormat {
    DateOrder order = DateOrder::DayMonthYear;
    char separator = '/';
    friend bool operator==(const DateFormat&, const DateFormat&) = default;
};

const DateFormat& dateFormat();
/** The date format of a C library date pattern ("%d/%m/%Y" → day/month/year with '/'). */
DateFormat dateFormatFromPattern(std::string_view strftimePattern);
void setDateFormat(const DateFormat& format);

/**
 * Reads the user's locale (LC_ALL, LC_NUMERIC, LC_TIME, LANG) through the C library and sets the
 * decimal separator and the date format from it. The C library's numeric and time categories are
 * put back to "C" afterwards, so nothing else changes behaviour. A "C" or "POSIX" locale gives '.'
 * and day/month/year with '/'.
 */
void detectLocale();
/** As detectLocale, and returns the separator found. */
char detectDecimalSeparator();

struct Date {
    int year = 0;
    int month = 0; ///< 1..12
    int day = 0;   ///< 1..31
};

/** Today's date in local time. */
Date today();
/** Short date text in the locale's order: day and month on two digits, year on four ("05/03/2024"). */
std::string shortDate(int year, int month, int day);
inline std::string shortDate(const Date& d) {
    return shortDate(d.year, d.month, d.day);
}

} // namespace ui
