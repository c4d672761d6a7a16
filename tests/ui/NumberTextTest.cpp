/*
 * Checks the number and date text routines: printf-like formatting with the chosen decimal
 * separator, fixed-point text compared with the C library's printf over many random values,
 * shortest general text, parsing of typed or pasted text, rounding helpers, and locale detection.
 * Formatting reads a process-wide decimal separator and date format. The fixture puts the comma
 * back before and after each test, and the Locale tests save and restore what they change
 * themselves. The last test checks that a thread given its own formats through a scoped object
 * writes with them while the process setting differs.
 */
#include "ui/NumberText.h"
#include "ui/Faults.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using ui::FormatArg;

// Every text below is written with the French separator unless a test says otherwise.
class NumberText : public ::testing::Test {
  protected:
    void SetUp() override { ui::setDecimalSeparator(','); }
    // Resetting after each test as well keeps a test that switches to a point from leaking it into
    // any later test that reads the same setting.
    void TearDown() override { ui::setDecimalSeparator(','); }
};

// Each argument is a real, a long long integer or a string_view, matched in order against the
// conversions in fmt.
struct FormatCase {
    std::string fmt;
    std::vector<FormatArg> args;
    std::string expected;
};

TEST_F(NumberText, FormatsLikePrintfWithTheLocaleSeparator) {
    // %7.4f of -123.25 gives nine characters and is not cut. %05d puts the sign before the zero
    // padding, giving "-0042". In %4s the width counts characters, so "é" (two bytes in UTF-8)
    // gets three spaces. %.2s of "été" keeps two characters.
    const std::vector<FormatCase> cases = {
        {"%.4f", {-5.0}, "-5,0000"},
        {"%.4fm", {1.25}, "1,2500m"},
        {"%7.4f", {1.25}, " 1,2500"},
        {"%7.4f", {-1.25}, "-1,2500"},
        {"%7.4f", {-123.25}, "-123,2500"}, // wider than the field: nothing cut
        {"%11.8f", {0.5}, " 0,50000000"},
        {"%6.3fm", {15.0}, "15,000m"},
        {"%.2d", {5LL}, "05"},
        {"%.2d", {123LL}, "123"},
        {"%d", {-42LL}, "-42"},
        {"%5d|", {42LL}, "   42|"},
        {"%-5d|", {42LL}, "42   |"},
        {"%05d", {-42LL}, "-0042"},
        {"%+.1f", {2.0}, "+2,0"},
        {"% .1f", {2.0}, " 2,0"},
        {"%-8.2f|", {3.14159}, "3,14    |"},
        {"%08.3f", {-3.14159}, "-003,142"},
        {"%.0fKPa", {30000.0}, "30000KPa"},
        {"%.1f", {2LL}, "2,0"}, // an integer where a real is expected
        {"%.3e", {12345.678}, "1,235e+04"},
        {"%x %X", {255LL, 255LL}, "ff FF"},
        {"100%%", {}, "100%"},
        {"2.ec %.1f", {1.0}, "2.ec 1,0"}, // literal text keeps its point
        {"%s = %s", {std::string_view("θ"), std::string_view("1")}, "θ = 1"},
        {"%4s|%-4s|", {std::string_view("é"), std::string_view("é")}, "   é|é   |"}, // widths in characters
        {"%.2s", {std::string_view("été")}, "ét"},
        {"Point n° %.2d : abscisse X = %9.5fm", {3LL, 1.5}, "Point n° 03 : abscisse X =   1,50000m"},
        {"ESSIEU %d : charge totale de %8.4f KN soit 2 x %.4f KN.",
         {1LL, 600.0, 300.0},
         "ESSIEU 1 : charge totale de 600,0000 KN soit 2 x 300,0000 KN."},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(ui::formatArgs(c.fmt, c.args), c.expected) << c.fmt;
}

TEST_F(NumberText, FixedPointIsCorrectlyRoundedFromTheBinaryValue) {
    struct Case {
        double v;
        int decimals;
        const char* expected;
    };
    // Exact ties go to even, so 0.125 gives "0,12". 2.675 and 1.005 are stored just below their
    // halves and round down. The minus survives only while a non-zero digit is shown.
    const Case cases[] = {
        {0.125, 2, "0,12"}, // exact half: to even
        {0.375, 2, "0,38"}, // exact half: to even
        {2.5, 0, "2"},      // exact half: to even
        {3.5, 0, "4"},      // exact half: to even
        {2.675, 2, "2,67"}, // 2.67499999… in binary
        {1.005, 2, "1,00"}, // 1.00499999… in binary
        {0.05, 1, "0,1"},   // 0.05000000000000000277…
        {1e21, 1, "1000000000000000000000,0"},
        {-0.00001, 4, "0,0000"}, // all digits zero: no minus sign
        {-0.0, 2, "0,00"},
        {-0.00005, 4, "-0,0001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::fixedText(c.v, c.decimals), c.expected) << c.v;
}

// The C library's printf rounds the exact binary value: the reference for every fixed text.
TEST_F(NumberText, FixedPointAgreesWithPrintfOverManyValues) {
    // snprintf writes a point in the C locale, so its text can be compared directly.
    ui::setDecimalSeparator('.');
    // A fixed seed makes a failing value reappear on every run.
    std::mt19937_64 rng(20240305);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    // Magnitudes range from about 1e-12 up to 1e18, so both tiny fractions and long integer parts
    // are covered.
    std::uniform_int_distribution<int> exponent(-12, 18);
    std::vector<double> values = {0.5, 1.5, 2.5, 0.125, 0.375, 2.675, 1.005, 4503599627370495.5, 1e15 + 0.5};
    for (int i = 0; i < 200000; ++i)
        values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    for (int i = -2000; i <= 2000; ++i) // halves at every precision, as written in decimal
        values.push_back(i / 2000.0 + 0.00005);
    char expected[512];
    int mismatches = 0;
    for (double v : values) {
        for (int p = 0; p <= 9; ++p) {
            std::snprintf(expected, sizeof expected, "%.*f", p, v);
            std::string want = expected;
            // printf keeps a minus on an all-zero result such as "-0.00", while fixedText drops
            // it, so the reference is stripped first.
            if (want.find_first_not_of("-0.") == std::string::npos && want[0] == '-') want.erase(0, 1);
            // Every mismatch is counted, but only the first four are reported.
            if (ui::fixedText(v, p) != want && ++mismatches < 5)
                ADD_FAILURE() << std::setprecision(17) << v << " %." << p << "f: " << ui::fixedText(v, p)
                              << " / " << want;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(NumberText, TypedVariadicFormat) {
    // The typed overload takes int, std::string and float directly, and the float is written as a
    // real.
    EXPECT_EQ(ui::format("%d fibres, %s, %.3f", 21, std::string("K"), 0.5f), "21 fibres, K, 0,500");
    EXPECT_EQ(ui::format("sans argument"), "sans argument");
}

TEST_F(NumberText, SeparatorIsTheOneSet) {
    ui::setDecimalSeparator('.');
    EXPECT_EQ(ui::format("%.4fm", 1.25), "1.2500m");
    EXPECT_EQ(ui::generalText(0.2), "0.2");
}

TEST_F(NumberText, FormatErrorsAreProgramErrors) {
    // Each of these throws FormatError instead of producing partial text, including a width of
    // 999.
    const std::vector<FormatCase> bad = {
        {"%d", {1.5}, ""},        // real for an integer
        {"%s", {1LL}, ""},        // number for a text
        {"%q", {1LL}, ""},        // unknown conversion
        {"%.4f", {}, ""},         // missing argument
        {"%.4f", {1.0, 2.0}, ""}, // extra argument
        {"%", {}, ""},            // incomplete
        {"%999f", {1.0}, ""},     // absurd width
    };
    for (const FormatCase& c : bad)
        EXPECT_THROW(ui::formatArgs(c.fmt, c.args), ui::FormatError) << c.fmt;
}

TEST_F(NumberText, NonFiniteNumbersAreNeverWritten) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    // NaN and both infinities are refused by every writer and by both integer conversions.
    for (double v : values) {
        EXPECT_THROW(ui::format("%.4f", v), ui::ArithmeticFault);
        EXPECT_THROW(ui::formatFloat("%.4f", v), ui::ArithmeticFault);
        EXPECT_THROW(ui::generalText(v), ui::ArithmeticFault);
        EXPECT_THROW(ui::Round(v), ui::ArithmeticFault);
        EXPECT_THROW(ui::Trunc(v), ui::ArithmeticFault);
    }
}

TEST_F(NumberText, FloatFormatSplitsLiteralTextAroundOneRealConversion) {
    // The pattern is parsed once into prefix, precision and suffix around its single real
    // conversion.
    const ui::FloatFormat f("[%7.4fm]");
    EXPECT_EQ(f.prefix(), "[");
    EXPECT_EQ(f.suffix(), "m]");
    EXPECT_EQ(f.precision(), 4);
    EXPECT_EQ(f.format(-1.5), "[-1,5000m]");
    // "%%" in the suffix is written as a single percent sign.
    EXPECT_EQ(ui::FloatFormat("%.2f %%").format(50), "50,00 %");
    EXPECT_EQ(ui::FloatFormat().text(), "%.4f");

    std::string out = "previous text";
    // formatTo replaces the contents of out instead of appending to them.
    ui::FloatFormat("%.3f").formatTo(2.0 / 3.0, out);
    EXPECT_EQ(out, "0,667");

    // Rejected: an integer conversion, two conversions, no conversion, and a string conversion.
    for (const char* bad : {"%d", "%.2f %.2f", "sans conversion", "%s"})
        EXPECT_THROW(ui::FloatFormat{bad}, ui::FormatError) << bad;
}

TEST_F(NumberText, GeneralTextIsShortestWithAtMost15Digits) {
    struct Case {
        double v;
        const char* expected;
    };
    // At most 15 significant digits, with trailing zeros removed. From 1e15 upward and from 1e-6
    // downward the text switches to an E exponent without padding: 123456789012345 stays plain,
    // 1234567890123456 becomes "1,23456789012346E+15", 0.00001 stays plain and 0.000001 becomes
    // "1E-6".
    const Case cases[] = {
        {0.2, "0,2"},
        {1, "1"},
        {100, "100"},
        {-0.125, "-0,125"},
        {-0.0, "0"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {0.1 + 0.2, "0,3"}, // 0.30000000000000004 shown at 15 digits
        {0.4 * 3, "1,2"},   // θ = m·θ1 = 3 × 0.4
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E+15"},
        {1e15, "1E+15"},
        {1.5e20, "1,5E+20"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-2.5e-6, "-2,5E-6"},
        {1e-20, "1E-20"},
        {1e300, "1E+300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::generalText(c.v), c.expected) << c.v;
}

TEST_F(NumberText, ParsesWhatTheUserOrACellShows) {
    struct Case {
        const char* text;
        const char* suffix;
        std::optional<double> expected;
    };
    // The comma and the point are both accepted, along with surrounding spaces (including a
    // no-break space), a leading +, a missing digit on either side of the separator, and
    // exponents. A suffix is stripped only when it is passed, with or without a space before it.
    // Grouping spaces, hex, nan, inf and overflow are refused.
    const Case cases[] = {
        {"1,5", "", 1.5},
        {"1.5", "", 1.5}, // pasted with a point
        {"  -0,25 ", "", -0.25},
        {"+3", "", 3},
        {",5", "", 0.5},
        {"5,", "", 5},
        {"1e3", "", 1000},
        {"1,5E-3", "", 0.0015},
        {"12\xC2\xA0", "", 12}, // no-break space
        {"1,2500m", "m", 1.25},
        {"1,2500 m", "m", 1.25},
        {"1,2500m", "", std::nullopt},
        {"", "", std::nullopt},
        {"   ", "", std::nullopt},
        {"abc", "", std::nullopt},
        {"-", "", std::nullopt},
        {"1e", "", std::nullopt},
        {"1,2,3", "", std::nullopt},
        {"1 000", "", std::nullopt},
        {"0x10", "", std::nullopt},
        {"nan", "", std::nullopt},
        {"inf", "", std::nullopt},
        {"1e999", "", std::nullopt}, // beyond a double
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::tryParse(c.text, c.suffix), c.expected) << '"' << c.text << '"';

    // parseOr0 turns every failed parse into 0.
    EXPECT_EQ(ui::parseOr0(""), 0);
    EXPECT_EQ(ui::parseOr0("abc"), 0);
    // A typed "-0,000" reads as positive zero.
    EXPECT_FALSE(std::signbit(*ui::tryParse("-0,000")));
}

TEST_F(NumberText, WrittenTextReadsBackAsShown) {
    const double values[] = {0.2, -0.125, 123456.789, 1e-20, 1.5e20, 4.75, -1234.5678};
    for (double v : values)
        EXPECT_EQ(ui::tryParse(ui::generalText(v)), v) << v;
    // fixed point reads back the displayed rounding, not the value written
    EXPECT_EQ(ui::tryParse(ui::formatFloat("%.4f", 1.23456)), 1.2346);
    EXPECT_EQ(ui::tryParse(ui::formatFloat("%7.4fm", -0.5), "m"), -0.5);
}

TEST_F(NumberText, RoundHalvesToEvenAndTruncCutsTowardZero) {
    struct Case {
        double v;
        std::int64_t round;
        std::int64_t trunc;
    };
    // Ties go to the even integer in both signs, and Trunc cuts toward zero. The largest double
    // below 0.5 still rounds to 0.
    const Case cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 1},
        {2.5, 2, 2},
        {-0.5, 0, 0},
        {-1.5, -2, -1},
        {-2.5, -2, -2},
        {3.7, 4, 3},
        {-1.7, -2, -1},
        {0.49999999999999994, 0, 0},
        {4503599627370497.0, 4503599627370497, 4503599627370497},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::Round(c.v), c.round) << c.v;
        EXPECT_EQ(ui::Trunc(c.v), c.trunc) << c.v;
    }
    // Values beyond the 64-bit integer range throw instead of wrapping.
    EXPECT_THROW(ui::Round(1e19), ui::ArithmeticFault);
    EXPECT_THROW(ui::Trunc(-1e19), ui::ArithmeticFault);
}

TEST_F(NumberText, RoundToDecimals) {
    // 0.125 is an exact tie and goes to even, giving 0.12. 0.135 is stored just above its half and
    // gives 0.14.
    EXPECT_EQ(ui::roundTo(0.125, 2), 0.12);
    EXPECT_EQ(ui::roundTo(0.135, 2), 0.14);
    EXPECT_EQ(ui::roundTo(-1.25, 1), -1.2);
    EXPECT_EQ(ui::roundTo(2.5, 0), 2);
    EXPECT_EQ(ui::roundTo(-0.004, 2), 0);
    // A result of zero comes back as positive zero.
    EXPECT_FALSE(std::signbit(ui::roundTo(-0.004, 2)));
}

TEST(Locale, ShortDateFollowsTheLocaleOrder) {
    // The date format is process-wide and this test has no fixture, so it is saved here and
    // restored at the end.
    const ui::DateFormat saved = ui::dateFormat();
    struct Case {
        ui::DateFormat format;
        const char* expected;
    };
    const Case cases[] = {
        {{ui::DateOrder::DayMonthYear, '/'}, "05/03/2024"},
        {{ui::DateOrder::MonthDayYear, '/'}, "03/05/2024"},
        {{ui::DateOrder::YearMonthDay, '-'}, "2024-03-05"},
        {{ui::DateOrder::DayMonthYear, '.'}, "05.03.2024"},
    };
    for (const Case& c : cases) {
        ui::setDateFormat(c.format);
        EXPECT_EQ(ui::shortDate(2024, 3, 5), c.expected);
    }
    ui::setDateFormat(saved);
}

TEST(Locale, DateFormatFromTheCLibraryPattern) {
    using ui::DateOrder;
    // Each strftime pattern maps to an order and a separator. The shorthands %F and %D map to
    // year-month-day with '-' and month-day-year with '/'.
    EXPECT_EQ(ui::dateFormatFromPattern("%d/%m/%Y"), (ui::DateFormat{DateOrder::DayMonthYear, '/'})); // fr_FR
    EXPECT_EQ(ui::dateFormatFromPattern("%m/%d/%Y"), (ui::DateFormat{DateOrder::MonthDayYear, '/'})); // en_US
    EXPECT_EQ(ui::dateFormatFromPattern("%d.%m.%Y"), (ui::DateFormat{DateOrder::DayMonthYear, '.'})); // de_DE
    EXPECT_EQ(ui::dateFormatFromPattern("%F"), (ui::DateFormat{DateOrder::YearMonthDay, '-'}));
    EXPECT_EQ(ui::dateFormatFromPattern("%D"), (ui::DateFormat{DateOrder::MonthDayYear, '/'}));
}

TEST(Locale, DetectionLeavesTheCLibraryInTheCLocale) {
    const char saved = ui::decimalSeparator();
    const ui::DateFormat savedDate = ui::dateFormat();
    const char* env = std::getenv("LC_ALL");
    const std::string savedEnv = env ? env : "";

    // LC_ALL is set before detection so that detection reads it.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(ui::detectDecimalSeparator(), '.');
    // Under the C locale, detection leaves the date format at day-month-year with '/'.
    EXPECT_EQ(ui::dateFormat(), (ui::DateFormat{ui::DateOrder::DayMonthYear, '/'}));
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "C");

    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // The French part runs only when that locale is installed, since setlocale returns null
    // otherwise.
    if (std::setlocale(LC_NUMERIC, "") != nullptr) {
        // LC_NUMERIC is put back to C first, so the checks below see what detection itself leaves
        // behind.
        std::setlocale(LC_NUMERIC, "C");
        EXPECT_EQ(ui::detectDecimalSeparator(), ',');
        EXPECT_EQ(ui::shortDate(2024, 3, 5), "05/03/2024");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }

    // LC_ALL is restored, or removed if it was unset, so later tests see the environment as it
    // was.
    if (env)
        setenv("LC_ALL", savedEnv.c_str(), 1);
    else
        unsetenv("LC_ALL");
    ui::setDecimalSeparator(saved);
    ui::setDateFormat(savedDate);
}

// A work apart from the window is handed the formats of its start; the window may change them
// meanwhile (a test does), and neither side sees the other's.
TEST(Locale, AThreadHandedItsFormatsWritesWithThemWhateverTheProcessSetting) {
    const ui::LocaleFormats saved = ui::localeFormats();
    ui::setDecimalSeparator(',');
    ui::setDateFormat({ui::DateOrder::DayMonthYear, '/'});
    // A snapshot taken before the process setting changes; it is what the thread is handed.
    const ui::LocaleFormats handed = ui::localeFormats();
    EXPECT_EQ(handed, (ui::LocaleFormats{',', {ui::DateOrder::DayMonthYear, '/'}}));
    // the window's side changes them before the work writes anything
    ui::setDecimalSeparator('.');
    ui::setDateFormat({ui::DateOrder::YearMonthDay, '-'});

    std::vector<std::string> written;
    std::thread work([&] {
        {
            const ui::ThreadFormats own(handed);
            written.push_back(ui::formatFloat("%.2f", 1.5) + " " + ui::generalText(0.25) + " " +
                              ui::shortDate(2024, 3, 5));
            {
                const ui::ThreadFormats inner({'.', {ui::DateOrder::MonthDayYear, '/'}});
                written.push_back(ui::format("%.1f", 2.5) + " " + ui::shortDate(2024, 3, 5));
            }
            written.push_back(ui::fixedText(3.25, 2));
        }
        // out of the scope, the thread reads the process setting again
        written.push_back(ui::fixedText(3.25, 2) + " " + ui::shortDate(2024, 3, 5));
    });
    work.join();
    // The process setting changed to a point and year-month-day before the thread wrote, yet
    // inside its scopes the thread wrote with the formats it was handed.
    EXPECT_EQ(written, (std::vector<std::string>{"1,50 0,25 05/03/2024", "2.5 03/05/2024", "3,25",
                                                 "3.25 2024-03-05"}));
    // the window's thread kept its own
    EXPECT_EQ(ui::decimalSeparator(), '.');
    EXPECT_EQ(ui::shortDate(2024, 3, 5), "2024-03-05");

    ui::setDecimalSeparator(saved.decimalSeparator);
    ui::setDateFormat(saved.date);
}

} // namespace
