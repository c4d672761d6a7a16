/*
 * Holds the formats used to write numbers and dates: one process-wide LocaleFormats, and a
 * thread-local pointer that a ThreadFormats aims at its own copy while it lives. Every reader goes
 * through inForce, so a thread inside a ThreadFormats scope sees that copy and other threads see
 * the process-wide settings. detectLocale fills the process-wide settings from the C library and
 * then resets its categories to "C". shortDate writes a date with the order and separator in
 * force.
 */
#include "ui/Locale.h"

#include <clocale>
#include <ctime>
#include <langinfo.h>
#include <string_view>

namespace ui {

namespace {
// The process-wide settings of the user's locale, written on the window's thread at start-up (or by
// a test). A work apart from the window never reads them: it reads the copy it was handed, so a
// change on the window's side is no data race and does not reach a run half-way.
LocaleFormats& settings() {
    static LocaleFormats s;
    return s;
}

// Null outside any ThreadFormats scope; each scope saves the previous value and puts it back on
// destruction, which is what lets scopes nest.
thread_local const LocaleFormats* threadFormats = nullptr;

const LocaleFormats& inForce() {
    return threadFormats ? *threadFormats : settings();
}

// A null name (setlocale failed) counts as plain C, as do names such as "C.UTF-8".
bool isPlainC(const char* name) {
    if (!name) return true;
    const std::string_view n(name);
    return n == "C" || n == "POSIX" || n.starts_with("C.");
}

void twoDigits(std::string& out, int v) {
    // Writes the last two decimal digits with a leading zero: 5 gives "05".
    out.push_back(static_cast<char>('0' + (v / 10) % 10));
    out.push_back(static_cast<char>('0' + v % 10));
}
} // namespace

// Patterns seen: "%d/%m/%Y", "%m/%d/%y", "%Y-%m-%d", "%d.%m.%Y", "%D", "%F".
DateFormat dateFormatFromPattern(std::string_view p) {
    if (p == "%D") return {DateOrder::MonthDayYear, '/'};
    if (p == "%F") return {DateOrder::YearMonthDay, '-'};
    DateFormat f;
    char order[3] = {0, 0, 0};
    int n = 0;
    char sep = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '%' && i + 1 < p.size()) {
            char c = p[++i];
            // The E and O modifiers and the '-' flag come before the field letter and are skipped.
            if (c == 'E' || c == 'O' || c == '-') {
                // A modifier at the very end leaves no field letter to read.
                if (i + 1 >= p.size()) break;
                c = p[++i];
            }
            const char field = (c == 'd' || c == 'e')   ? 'd'
                               : c == 'm'               ? 'm'
                               : (c == 'y' || c == 'Y') ? 'y'
                                                        : 0;
            // Only the first three day, month or year fields count; any other conversion maps to 0
            // and is ignored.
            if (field && n < 3) order[n++] = field;
        } else if (!sep && n > 0) {
            // The separator is the first literal character after the first field: in "%d.%m.%Y" it
            // is '.'.
            sep = p[i];
        }
    }
    // With fewer than three fields the default day/month/year order stays; otherwise the first
    // field alone decides the order.
    if (n == 3) {
        if (order[0] == 'm')
            f.order = DateOrder::MonthDayYear;
        else if (order[0] == 'y')
            f.order = DateOrder::YearMonthDay;
        else
            f.order = DateOrder::DayMonthYear;
    }
    // A space separator is not used; the default '/' stays.
    if (sep && sep != ' ') f.separator = sep;
    return f;
}

char decimalSeparator() {
    return inForce().decimalSeparator;
}
void setDecimalSeparator(char separator) {
    settings().decimalSeparator = separator;
}
const DateFormat& dateFormat() {
    return inForce().date;
}
void setDateFormat(const DateFormat& format) {
    settings().date = format;
}

LocaleFormats localeFormats() {
    return inForce();
}

ThreadFormats::ThreadFormats(const LocaleFormats& formats) : formats_(formats), previous_(threadFormats) {
    threadFormats = &formats_;
}

ThreadFormats::~ThreadFormats() {
    threadFormats = previous_;
}

void detectLocale() {
    const char* numeric = std::setlocale(LC_NUMERIC, "");
    char sep = '.';
    if (numeric) {
        // lc points into C library storage that the next setlocale may overwrite, so the separator
        // is copied before the reset below.
        const std::lconv* lc = std::localeconv();
        if (lc && lc->decimal_point && lc->decimal_point[0]) sep = lc->decimal_point[0];
    }
    std::setlocale(LC_NUMERIC, "C");

    DateFormat date;
    const char* time = std::setlocale(LC_TIME, "");
    // nl_langinfo(D_FMT) is read while LC_TIME is still the user's; a plain C locale keeps the
    // default format.
    if (time && !isPlainC(time)) date = dateFormatFromPattern(nl_langinfo(D_FMT));
    std::setlocale(LC_TIME, "C");

    // Only the process-wide settings change; a ThreadFormats scope on the calling thread still
    // shadows them.
    settings().decimalSeparator = sep;
    settings().date = date;
}

char detectDecimalSeparator() {
    detectLocale();
    // Read through inForce, so inside a ThreadFormats scope this returns that scope's separator,
    // not the one just detected.
    return decimalSeparator();
}

Date today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX form that fills a caller-owned tm.
    localtime_r(&now, &local);
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string shortDate(int year, int month, int day) {
    const DateFormat& f = dateFormat();
    std::string y = std::to_string(year);
    // Years are zero-padded to four digits: 987 becomes "0987".
    if (y.size() < 4) y.insert(0, 4 - y.size(), '0');
    std::string out;
    // Example with day/month/year and '/': year 2024, month 3, day 5 gives "05/03/2024"; with
    // year/month/day and '-' it gives "2024-03-05".
    switch (f.order) {
    case DateOrder::DayMonthYear:
        twoDigits(out, day);
        out.push_back(f.separator);
        twoDigits(out, month);
        out.push_back(f.separator);
        out += y;
        break;
    case DateOrder::MonthDayYear:
        twoDigits(out, month);
        out.push_back(f.separator);
        twoDigits(out, day);
        out.push_back(f.separator);
        out += y;
        break;
    case DateOrder::YearMonthDay:
        out += y;
        out.push_back(f.separator);
        twoDigits(out, month);
        out.push_back(f.separator);
        twoDigits(out, day);
        break;
    }
    return out;
}

} // namespace ui
