#pragma once

#include <string>
#include <string_view>

namespace ui {

/**
 * The decimal separator used to write numbers (',' for French settings). Set once at start-up from
 * the user's locale, or by a test, on the window's thread; a work apart from the window reads the
 * one it was handed (ThreadFormats). Reading accepts both ',' and '.' whatever it is.
 */
char decimalSeparator();
/** Sets the process-wide separator; works already running keep the one they were handed. */
void setDecimalSeparator(char separator);

/** Order of day, month and year in the short date format. */
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct DateFormat {
    DateOrder order = DateOrder::DayMonthYear;
    char separator = '/';
    friend bool operator==(const DateFormat&, const DateFormat&) = default;
};

/** The short date format in force on the calling thread; see decimalSeparator. */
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

/** What numbers and dates are written with: the user's locale, as one value a work can be handed. */
struct LocaleFormats {
    char decimalSeparator = ',';
    DateFormat date;
    friend bool operator==(const LocaleFormats&, const LocaleFormats&) = default;
};

/** The formats in force on the calling thread. */
LocaleFormats localeFormats();

/**
 * While it lives, numbers and dates written on the calling thread take `formats`, and the
 * process-wide settings are not read there: a work apart from the window gets the formats in force
 * when it was started, whatever the window's thread sets meanwhile. The executors hand one to
 * every work. Scopes nest: the inner one holds until it ends.
 */
class ThreadFormats {
  public:
    explicit ThreadFormats(const LocaleFormats& formats);
    ~ThreadFormats();
    ThreadFormats(const ThreadFormats&) = delete;
    ThreadFormats& operator=(const ThreadFormats&) = delete;

  private:
    LocaleFormats formats_;
    const LocaleFormats* previous_;
};

/** Today's date in local time. */
Date today();
/** Short date text in the locale's order: day and month on two digits, year on four ("05/03/2024"). */
std::string shortDate(int year, int month, int day);
inline std::string shortDate(const Date& d) {
    return shortDate(d.year, d.month, d.day);
}

} // namespace ui
