/*
 * Writes and reads numbers as text with the separator in force. formatArgs runs a small printf
 * subset (d i u x X f e E s with flags, width and precision) over FormatArg values; FloatFormat
 * parses one real conversion once and reuses it; fixedText and generalText write fixed-point and
 * 15-significant-digit text. Reals go through writeReal, which takes an exact integer path for
 * fixed point up to 8 decimals and std::to_chars otherwise, then swaps in the separator and drops
 * the sign of an all-zero result; integers go through writeInt, and both lay out the width with
 * pad. tryParse trims ASCII and no-break spaces, accepts ',' or '.', and refuses partial or
 * non-finite numbers.
 */
#include "ui/NumberText.h"

#include "ui/Faults.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ui {

namespace {

// Widths and precisions above this are program errors; they keep every number in a stack buffer.
constexpr int kMaxField = 300;
// Sign, 309 integer digits of the largest double, separator, kMaxField decimals, and some slack.
constexpr std::size_t kBufSize = 1024;

// One parsed conversion; a precision of -1 means none was given, which reals read as 6 and
// integers as no minimum digit count.
struct Conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
    char conv = 0;
    char separator = 0; ///< 0: the one in force
};

// Throws FormatError quoting the whole format and the reason.
[[noreturn]] void badFormat(std::string_view fmt, const char* why) {
    throw FormatError("Format de nombre invalide « " + std::string(fmt) + " » : " + why);
}

// Reads the conversion starting after '%' at fmt[pos]; leaves pos after the conversion letter.
Conversion parseConversion(std::string_view fmt, std::size_t& pos) {
    Conversion s;
    // Flags may repeat and come in any order; the loop stops at the first other character.
    for (; pos < fmt.size(); ++pos) {
        const char c = fmt[pos];
        if (c == '-')
            s.left = true;
        else if (c == '+')
            s.plus = true;
        else if (c == ' ')
            s.space = true;
        else if (c == '0')
            s.zero = true;
        else
            break;
    }
    auto number = [&](int& out) {
        int n = 0;
        bool any = false;
        while (pos < fmt.size() && fmt[pos] >= '0' && fmt[pos] <= '9') {
            n = n * 10 + (fmt[pos] - '0');
            // Checked after every digit, so n cannot overflow, and any width or precision up to
            // kMaxField is accepted.
            if (n > kMaxField) badFormat(fmt, "largeur ou précision trop grande");
            ++pos;
            any = true;
        }
        out = n;
        return any;
    };
    // A missing width reads 0, meaning no width; "%.f" gives precision 0, since a '.' with no
    // digits still sets it.
    number(s.width);
    if (pos < fmt.size() && fmt[pos] == '.') {
        ++pos;
        number(s.precision);
    }
    // A format ending inside a conversion, such as "%5.", throws here.
    if (pos >= fmt.size()) badFormat(fmt, "conversion incomplète");
    s.conv = fmt[pos++];
    // Length modifiers such as 'l' are not accepted and throw as an unknown conversion.
    switch (s.conv) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'f':
    case 'e':
    case 'E':
    case 's':
        break;
    default:
        badFormat(fmt, "conversion inconnue");
    }
    return s;
}

// Counts every byte that is not a continuation byte (10xxxxxx), which is one per code point in
// UTF-8.
std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Prefix of s holding at most n code points.
std::string_view utf8Prefix(std::string_view s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the start of code point n+1, so a multibyte character is never cut in half.
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

// Lays sign and digits out in the field width. body holds the digits (no sign), bodyLen bytes.
std::size_t pad(char* out, char sign, const char* body, std::size_t bodyLen, const Conversion& s,
                bool zeroAllowed) {
    const std::size_t len = bodyLen + (sign ? 1 : 0);
    // Example: width 8, sign '-' and body "3.50" give len 5 and fill 3.
    const std::size_t fill = s.width > 0 && static_cast<std::size_t>(s.width) > len ? s.width - len : 0;
    char* p = out;
    if (s.left) {
        if (sign) *p++ = sign;
        std::memcpy(p, body, bodyLen);
        p += bodyLen;
        std::memset(p, ' ', fill);
        p += fill;
    } else if (s.zero && zeroAllowed) {
        if (sign) *p++ = sign;
        std::memset(p, '0', fill);
        p += fill;
        std::memcpy(p, body, bodyLen);
        p += bodyLen;
    } else {
        // Right-aligned by default: "   -3.50".
        std::memset(p, ' ', fill);
        p += fill;
        if (sign) *p++ = sign;
        std::memcpy(p, body, bodyLen);
        p += bodyLen;
    }
    return static_cast<std::size_t>(p - out);
}

constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// Fixed point of a ≥ 0 with up to 8 decimals, the common case of grid cells, without the general
// algorithm: a × 10^p is formed exactly as hi + lo (Dekker's product; 10^p < 2^27 needs no split),
// then rounded to an integer as printf rounds the binary value: to nearest, exact halves to even.
// Returns false when a × 10^p is too large for the integer path (≥ 2^52).
bool smallFixed(double a, int p, char* out, std::size_t& len) {
    // the exact product needs plain double arithmetic (no x87 extended intermediates)
    if (FLT_EVAL_METHOD != 0 || p > 8) return false;
    const double scale = kPow10[p];
    const double hi = a * scale;
    // Below this bound every integer and every half is a double, so the floor, the fraction r and
    // n + 1 below are all exact.
    if (!(hi < 4503599627370496.0)) return false;
    // Veltkamp split of a into two halves of 26 bits; each half times scale is exact
    const double t = a * 134217729.0; // 2^27 + 1
    // ah keeps the high half of a's bits and al the rest, both exactly.
    const double ah = t - (t - a);
    const double al = a - ah;
    // lo is the rounding error of hi, so hi + lo equals a × scale exactly; its sign settles a hi
    // that landed on a half.
    const double lo = (ah * scale - hi) + al * scale;
    double n = std::floor(hi);
    const double r = hi - n; // exact
    // below one half, or a hair above an integer (r == 0, lo < 0): n stays
    if (r > 0.5 || (r == 0.5 && (lo > 0 || (lo == 0 && std::fmod(n, 2.0) != 0)))) n += 1;
    const auto whole = static_cast<unsigned long long>(n);
    const auto div = static_cast<unsigned long long>(scale);
    // The integer part is whole / div; the fraction digits are the remainder.
    char* q = std::to_chars(out, out + 32, whole / div).ptr;
    if (p > 0) {
        *q++ = '.';
        unsigned long long frac = whole % div;
        // The fraction is written right to left with leading zeros: p = 3 and a remainder of 5
        // give "005".
        for (int i = p - 1; i >= 0; --i) {
            q[i] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        q += p;
    }
    len = static_cast<std::size_t>(q - out);
    return true;
}

// A real through %f, %e or %E into out (kBufSize bytes); returns the length.
std::size_t writeReal(char* out, double v, const Conversion& s) {
    // A non-finite value throws before anything is written.
    if (!std::isfinite(v)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    const int precision = s.precision < 0 ? 6 : s.precision;
    std::array<char, kBufSize> body;
    std::size_t len = 0;
    // Scientific conversions, and fixed cases the exact path declines (over 8 decimals or too
    // large a product), use to_chars, which rounds correctly at the precision asked.
    if (s.conv != 'f' || !smallFixed(std::fabs(v), precision, body.data(), len)) {
        const auto fmt = s.conv == 'f' ? std::chars_format::fixed : std::chars_format::scientific;
        // Only the magnitude is written; the sign is decided below from v.
        const auto r = std::to_chars(body.data(), body.data() + body.size(), std::fabs(v), fmt, precision);
        len = static_cast<std::size_t>(r.ptr - body.data());
    }
    bool allZero = true;
    const char sep = s.separator ? s.separator : decimalSeparator();
    for (std::size_t i = 0; i < len; ++i) {
        char& c = body[i];
        if (c == '.') {
            c = sep;
        } else if (c == 'e') {
            if (s.conv == 'E') c = 'E';
            break; // the exponent's digits do not make the number non-zero
        } else if (c != '0') {
            allZero = false;
        }
    }
    // A number whose shown digits are all zero carries no sign: "0,0000", never "-0,0000".
    char sign = 0;
    // Example: -0.00004 through "%.4f" gives the body "0.0000", so no '-' is written; -0.0 is
    // handled the same way.
    if (std::signbit(v) && !allZero)
        sign = '-';
    else if (s.plus)
        sign = '+';
    else if (s.space)
        sign = ' ';
    return pad(out, sign, body.data(), len, s, true);
}

std::size_t writeInt(char* out, long long v, const Conversion& s) {
    std::array<char, 64> digits;
    char* first = digits.data() + 32; // room for zeros of the precision below
    char* last = first;
    char sign = 0;
    if (s.conv == 'd' || s.conv == 'i') {
        // Subtracting in unsigned arithmetic gives the magnitude of the most negative long long
        // without signed overflow.
        const unsigned long long mag =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        last = std::to_chars(first, digits.data() + digits.size(), mag).ptr;
        if (v < 0)
            sign = '-';
        else if (s.plus)
            sign = '+';
        else if (s.space)
            sign = ' ';
    } else {
        const int base = s.conv == 'u' ? 10 : 16;
        // u, x and X write the two's complement bits of a negative v: -1 through "%x" gives
        // sixteen 'f'.
        last =
            std::to_chars(first, digits.data() + digits.size(), static_cast<unsigned long long>(v), base).ptr;
        if (s.conv == 'X')
            for (char* p = first; p != last; ++p)
                if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    }
    std::size_t len = static_cast<std::size_t>(last - first);
    std::string body;
    if (s.precision == 0 && v == 0) len = 0; // as printf: "%.0d" of 0 writes no digit
    // A precision pads with leading zeros: "%.5d" of 42 gives "00042".
    if (s.precision > 0 && static_cast<std::size_t>(s.precision) > len) {
        body.assign(s.precision - len, '0');
        body.append(first, len);
    } else {
        body.assign(first, len);
    }
    // The zero flag is honoured only when no precision was given.
    return pad(out, sign, body.data(), body.size(), s, s.precision < 0);
}

bool isSpaceAt(std::string_view t, std::size_t i, std::size_t& width) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    // ASCII white space takes one byte.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
        width = 1;
        return true;
    }
    // no-break space U+00A0 and narrow no-break space U+202F, common around French numbers
    if (c == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xA0) {
        width = 2;
        return true;
    }
    if (c == 0xE2 && i + 2 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0x80 &&
        static_cast<unsigned char>(t[i + 2]) == 0xAF) {
        width = 3;
        return true;
    }
    return false;
}

std::string_view trimmed(std::string_view t) {
    std::size_t w = 0;
    while (!t.empty() && isSpaceAt(t, 0, w))
        t.remove_prefix(w);
    for (;;) {
        bool cut = false;
        for (std::size_t k = 1; k <= 3 && k <= t.size(); ++k) {
            // Each k looks for a space that starts k bytes before the end and ends exactly there,
            // so the last bytes of some other character are never taken for a space.
            if (isSpaceAt(t, t.size() - k, w) && w == k) {
                t.remove_suffix(k);
                cut = true;
                break;
            }
        }
        if (!cut) break;
    }
    return t;
}

} // namespace

std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    // One buffer, reused for every conversion; writeReal and writeInt each stay within it.
    std::array<char, kBufSize> buf;
    std::size_t next = 0;
    std::size_t pos = 0;
    while (pos < fmt.size()) {
        const std::size_t pct = fmt.find('%', pos);
        if (pct == std::string_view::npos) {
            out.append(fmt.substr(pos));
            break;
        }
        out.append(fmt.substr(pos, pct - pos));
        pos = pct + 1;
        // "%%" writes one '%' and takes no argument.
        if (pos < fmt.size() && fmt[pos] == '%') {
            out.push_back('%');
            ++pos;
            continue;
        }
        const Conversion s = parseConversion(fmt, pos);
        // Each conversion takes the next argument in order; too few arguments throw.
        if (next >= args.size()) badFormat(fmt, "argument manquant");
        const FormatArg& a = args[next++];
        if (s.conv == 's') {
            const auto* text = std::get_if<std::string_view>(&a);
            if (!text) badFormat(fmt, "un texte est attendu pour %s");
            // For %s, width and precision count code points, not bytes: "%.2s" of "été" keeps
            // "ét".
            std::string_view t = s.precision >= 0 ? utf8Prefix(*text, s.precision) : *text;
            const std::size_t n = utf8Length(t);
            const std::size_t fill = s.width > 0 && static_cast<std::size_t>(s.width) > n ? s.width - n : 0;
            if (!s.left) out.append(fill, ' ');
            out.append(t);
            if (s.left) out.append(fill, ' ');
        } else if (s.conv == 'f' || s.conv == 'e' || s.conv == 'E') {
            double v = 0;
            // A real conversion also takes an integer argument, converted to double.
            if (const auto* d = std::get_if<double>(&a))
                v = *d;
            else if (const auto* i = std::get_if<long long>(&a))
                v = static_cast<double>(*i);
            else
                badFormat(fmt, "un nombre est attendu");
            out.append(buf.data(), writeReal(buf.data(), v, s));
        } else {
            // Integer conversions take only a long long; a double argument throws.
            const auto* i = std::get_if<long long>(&a);
            if (!i) badFormat(fmt, "un entier est attendu");
            out.append(buf.data(), writeInt(buf.data(), *i, s));
        }
    }
    // Unused arguments throw too, once the whole format has been read.
    if (next != args.size()) badFormat(fmt, "trop d'arguments");
    return out;
}

// The default writes four decimals in fixed point.
FloatFormat::FloatFormat() : FloatFormat("%.4f") {}

// A nonzero separator stored here reaches writeReal through Conversion::separator and replaces the
// one in force at each call.
FloatFormat::FloatFormat(std::string_view fmt, char separator) : FloatFormat(fmt) {
    separator_ = separator;
}

FloatFormat::FloatFormat(std::string_view fmt) : text_(fmt) {
    bool found = false;
    std::size_t pos = 0;
    while (pos < fmt.size()) {
        const char c = fmt[pos];
        if (c != '%') {
            (found ? suffix_ : prefix_).push_back(c);
            ++pos;
            continue;
        }
        ++pos;
        if (pos < fmt.size() && fmt[pos] == '%') {
            (found ? suffix_ : prefix_).push_back('%');
            ++pos;
            continue;
        }
        const Conversion s = parseConversion(fmt, pos);
        if (found) badFormat(fmt, "une seule conversion est permise");
        if (s.conv != 'f' && s.conv != 'e' && s.conv != 'E')
            badFormat(fmt, "une conversion réelle est attendue");
        found = true;
        width_ = s.width;
        // The precision is fixed when the format is parsed: none given means 6.
        precision_ = s.precision < 0 ? 6 : s.precision;
        conversion_ = s.conv;
        left_ = s.left;
        plus_ = s.plus;
        space_ = s.space;
        zero_ = s.zero;
    }
    if (!found) badFormat(fmt, "aucune conversion réelle");
}

void FloatFormat::formatTo(double v, std::string& out) const {
    Conversion s;
    s.left = left_;
    s.plus = plus_;
    s.space = space_;
    s.zero = zero_;
    s.width = width_;
    s.precision = precision_;
    s.conv = conversion_;
    s.separator = separator_;
    std::array<char, kBufSize> buf;
    const std::size_t n = writeReal(buf.data(), v, s);
    // Replaces whatever out held, so a caller can reuse one string for many values.
    out.assign(prefix_);
    out.append(buf.data(), n);
    out.append(suffix_);
}

std::string FloatFormat::format(double v) const {
    std::string out;
    formatTo(v, out);
    return out;
}

std::string formatFloat(std::string_view fmt, double v) {
    // Parses fmt on every call; a FloatFormat kept by the caller parses it only once.
    return FloatFormat(fmt).format(v);
}

std::string fixedText(double v, int decimals) {
    // Bounded by kMaxField so the conversion fits the stack buffer.
    if (decimals < 0 || decimals > kMaxField) throw FormatError("Nombre de décimales invalide");
    Conversion s;
    s.precision = decimals;
    s.conv = 'f';
    std::array<char, kBufSize> buf;
    // Example: fixedText(2.5, 0) gives "2", a half rounded to even; fixedText(-0.001, 2) gives
    // "0,00" when ',' is in force, with no sign.
    return std::string(buf.data(), writeReal(buf.data(), v, s));
}

std::string generalText(double v) {
    if (!std::isfinite(v)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    // Zero of either sign is written "0".
    if (v == 0) return "0";
    // 15 significant digits, correctly rounded: "d.dddddddddddddde±x"
    std::array<char, 64> sci;
    const auto r =
        std::to_chars(sci.data(), sci.data() + sci.size(), std::fabs(v), std::chars_format::scientific, 14);
    const std::string_view t(sci.data(), static_cast<std::size_t>(r.ptr - sci.data()));
    const std::size_t e = t.find('e');
    std::string digits;
    digits.reserve(15);
    for (std::size_t i = 0; i < e; ++i)
        if (t[i] != '.') digits.push_back(t[i]);
    // Trailing zeros are dropped: 1.5 leaves the digits "15".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    // A '+' in the exponent is skipped, since std::from_chars does not accept it; a '-' is read.
    std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), exponent);

    const char sep = decimalSeparator();
    std::string out;
    if (v < 0) out.push_back('-');
    // Examples with ',': 1e15 gives "1E+15" and 1.5e-6 gives "1,5E-6".
    if (exponent < -5 || exponent >= 15) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back(sep);
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        out.append(std::to_string(exponent < 0 ? -exponent : exponent));
    } else if (exponent >= 0) {
        // Examples: 1234.5 gives "1234,5" and 1500 gives digits "15" padded to "1500".
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out.append(digits);
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out.push_back(sep);
            out.append(digits, intDigits);
        }
    } else {
        // Example: 0.00125 has exponent -3, giving "0," then two zeros then "125", that is
        // "0,00125".
        out.push_back('0');
        out.push_back(sep);
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
    }
    return out;
}

std::string intText(long long v) {
    std::array<char, 24> buf;
    return std::string(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr);
}

bool isBlank(std::string_view text) {
    return trimmed(text).empty();
}

std::optional<double> tryParse(std::string_view text, std::string_view suffix) {
    std::string_view t = trimmed(text);
    // The suffix is removed only at the very end, and the text before it is trimmed again: "12,5
    // m" with suffix "m" reads 12.5.
    if (!suffix.empty() && t.size() >= suffix.size() && t.substr(t.size() - suffix.size()) == suffix)
        t = trimmed(t.substr(0, t.size() - suffix.size()));
    // The length cap keeps the copy within buf, since each accepted character adds at most one
    // byte.
    if (t.empty() || t.size() > 400) return std::nullopt;

    // [sign] digits [sep digits] [e [sign] digits], with at least one mantissa digit
    std::array<char, 408> buf;
    std::size_t n = 0;
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-') {
        // A '+' sign is dropped, since std::from_chars does not accept it.
        if (t[i] == '-') buf[n++] = '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool seenSep = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            buf[n++] = c;
            ++mantissaDigits;
        } else if ((c == ',' || c == '.') && !seenSep) {
            buf[n++] = '.';
            seenSep = true;
        } else {
            break;
        }
    }
    // ".5" and "5." are accepted; "." and "-" alone are refused.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E') return std::nullopt;
        buf[n++] = 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) buf[n++] = t[i++];
        int expDigits = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++expDigits)
            buf[n++] = t[i];
        // An exponent needs digits and must end the text: "1e" and "1e5x" are refused.
        if (expDigits == 0 || i != t.size()) return std::nullopt;
    }
    double v = 0;
    const auto r = std::from_chars(buf.data(), buf.data() + n, v);
    // A value too large for a double, such as "1e400", makes std::from_chars report an error and
    // the text is refused rather than read as infinity.
    if (r.ec != std::errc() || r.ptr != buf.data() + n || !std::isfinite(v)) return std::nullopt;
    return v == 0 ? 0.0 : v; // no -0
}

double parseOr0(std::string_view text, std::string_view suffix) {
    return tryParse(text, suffix).value_or(0.0);
}

namespace {
std::int64_t toInt64(double whole) {
    // NaN and magnitudes of 2^63 and above throw instead of converting: 9.3e18 throws Overflow.
    if (std::isnan(whole)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    // 2^63 is exactly representable; every double below it in magnitude fits
    if (!(whole < 9223372036854775808.0 && whole >= -9223372036854775808.0))
        throw ArithmeticFault(ArithmeticFault::Kind::Overflow);
    return static_cast<std::int64_t>(whole);
}
} // namespace

std::int64_t Round(double v) {
    // Examples under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(v)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    // nearbyint rounds in the current mode, which stays the default: to nearest, halves to even
    return toInt64(std::nearbyint(v));
}

std::int64_t Trunc(double v) {
    if (!std::isfinite(v)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    // Toward zero: -2.7 gives -2.
    return toInt64(std::trunc(v));
}

double roundTo(double v, int decimals) {
    // At most 15 decimals, so the power of ten built below stays exact.
    if (decimals < 0 || decimals > 15) throw FormatError("Nombre de décimales invalide");
    if (!std::isfinite(v)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    double p = 1;
    for (int i = 0; i < decimals; ++i)
        p *= 10;
    const double scaled = v * p;
    if (!std::isfinite(scaled)) return v; // too large to carry decimals anyway
    // Example: roundTo(0.125, 2) scales to 12.5, rounds to the even 12 and returns 0.12.
    const double r = std::nearbyint(scaled) / p;
    // Turns -0 into 0.
    return r == 0 ? 0.0 : r;
}

bool acceptableInputCell(const std::string& text, bool blankAllowed) {
    // Blank text is accepted only when blankAllowed; any other text must parse, with a magnitude
    // up to kLargestInputCell, ends included.
    if (isBlank(text)) return blankAllowed;
    const std::optional<double> v = tryParse(text);
    return v && std::abs(*v) <= kLargestInputCell;
}

std::string fixedFormat(int decimals) {
    // Example: fixedFormat(3) gives "%.3f".
    return "%." + intText(decimals) + "f";
}

} // namespace ui
