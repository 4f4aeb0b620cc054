/*
 * Reads doubles and 64-bit integers from text and writes doubles as plain decimals. Reading a
 * double tries shortDecimal first and leaves what it refuses to std::from_chars, once bare has
 * taken off blanks and a plus sign. The functions that return an optional report a refusal, and
 * the others turn it into a RowError. Writing goes through Decimal, so that rounding works on
 * decimal digits and not on a binary fraction.
 */
#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/errors.h"
#include "common/text.h"

namespace corvilan {
namespace {

/// Without surrounding blanks and TABs, and without a plus sign.
std::string_view bare(std::string_view text) {
    while (text.starts_with(' ') || text.starts_with('\t')) text.remove_prefix(1);
    text = withoutFinalBlanksAndTabs(text);
    // std::from_chars takes a minus sign but no plus sign. The plus of "+-5" stays, so that the
    // text is refused and not read as -5.
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

template <class Number>
std::optional<Number> parsedWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The second test refuses text that only begins with a number, such as "12x".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The usual number: perhaps a minus sign, then at most 15 digits around a separator. The digits and the power of ten
/// are both exact as doubles, so their quotient is the nearest double.
inline std::optional<double> shortDecimal(std::string_view text, char separator) {
    constexpr std::size_t mostDigits = 15;
    const bool negative = text.starts_with('-');
    std::size_t at = negative ? 1 : 0;
    if (text.size() - at > mostDigits) return std::nullopt;
    std::int64_t digits = 0;
    std::int64_t divisor = 1;
    for (; at < text.size() && isDigit(text[at]); ++at) digits = 10 * digits + (text[at] - '0');
    if (at < text.size() && text[at] == separator) {
        for (++at; at < text.size() && isDigit(text[at]); ++at, divisor *= 10) digits = 10 * digits + (text[at] - '0');
    }
    // Refuses leftovers, a bare sign and a final separator: ".5" is read here, but "5." is left to
    // from_chars. For "-12.5" digits is 125 and divisor 10.
    if (at < text.size() || text.empty() || !isDigit(text.back())) return std::nullopt;
    return static_cast<double>(negative ? -digits : digits) / static_cast<double>(divisor);
}

std::optional<std::int64_t> nearestInteger(double value) {
    // Written as a negation so that NaN is refused too; the cast below would be undefined for it.
    if (!(std::abs(value) < 0x1p63)) return std::nullopt;
    return static_cast<std::int64_t>(std::nearbyint(value));
}

[[noreturn]] void failTooLarge() { throw RowError("a number is too large"); }

/// A magnitude as 0.digits times ten to the power `point`.
struct Decimal {
    std::string digits;
    int point;

    Decimal(double value, int significantDigits) {
        if (!std::isfinite(value)) throw RowError("a result is too large or undefined");
        char buffer[40];
        const char* end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific,
                                        significantDigits - 1)
                              .ptr;
        const std::string_view text(buffer, end - buffer);
        const std::size_t exponent = text.find('e');
        appendTo(digits, text[0], dropFirst(text.substr(0, exponent), 2));
        // For 12.5 the text ends in e+01, so point becomes 2: 0.125 times ten squared.
        point = *parsedWhole<int>(bare(text.substr(exponent + 1))) + 1;
    }

    // Positions outside the stored digits read as 0, so roundTo may simply cut digits off.
    char digit(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    void roundTo(int decimals) {
        // Must be read before the resize, which cuts this digit off. 9.996 to two decimals keeps
        // 999, loses all three nines and becomes 1 with point 2, that is 10.00.
        const bool up = digit(point + decimals) >= '5';
        digits.resize(std::clamp<std::ptrdiff_t>(point + decimals, 0, std::ssize(digits)));
        if (!up) return;
        while (digits.ends_with('9')) digits.pop_back();
        if (digits.empty()) {
            digits = "1";
            ++point;
        } else {
            ++digits.back();
        }
    }

    /// 0 for the number zero.
    int lengthWithoutEndZeros() const { return static_cast<int>(digits.find_last_not_of('0') + 1); }

    std::string text(bool negative, int decimals, char separator) const {
        std::string written = negative && lengthWithoutEndZeros() > 0 ? "-" : "";
        // Starts at least one place before the point, so that 0.05, whose point is -1, gets the 0
        // in front of its separator.
        for (int i = std::min(0, point - 1); i < point + decimals; ++i) {
            if (i == point) written += separator;
            written += digit(i);
        }
        return written;
    }
};

}  // namespace

std::optional<double> tryNumber(std::string_view text, char separator) {
    if (const auto number = shortDecimal(text, separator)) return number;
    text = bare(text);
    if (const auto whole = parsedWhole<std::int64_t>(text)) return static_cast<double>(*whole);
    std::string withPoint(text);
    // Refuses a point when the separator is a comma, and also the words inf and nan, which
    // from_chars would accept.
    for (char& c : withPoint) {
        if (c == separator) {
            c = '.';
        } else if (!isDigit(c) && c != '-' && c != '+' && lowerChar(c) != 'e') {
            return std::nullopt;
        }
    }
    return parsedWhole<double>(withPoint);
}

std::optional<std::int64_t> tryInteger(std::string_view text) {
    // Whole numbers skip the detour over double, which would turn 9007199254740993 into
    // 9007199254740992.
    if (const auto whole = parsedWhole<std::int64_t>(bare(text))) return whole;
    const auto number = tryNumber(text);
    return number ? nearestInteger(*number) : std::nullopt;
}

double toNumber(std::string_view text, char separator) {
    if (const auto number = shortDecimal(text, separator)) return *number;
    if (const auto number = tryNumber(text, separator)) return *number;
    throw RowError(inQuotes(text) + " is not a number");
}

std::int64_t toInteger(std::string_view text) {
    if (const auto integer = tryInteger(text)) return *integer;
    throw RowError(inQuotes(text) + (tryNumber(text) ? " is too large a number" : " is not a number"));
}

std::int64_t roundToInteger(double value) {
    if (const auto integer = nearestInteger(value)) return *integer;
    failTooLarge();
}

std::int64_t checkedSum(std::int64_t a, std::int64_t b) {
    if (__builtin_add_overflow(a, b, &a)) failTooLarge();
    return a;
}

std::int64_t checkedDifference(std::int64_t a, std::int64_t b) {
    if (__builtin_sub_overflow(a, b, &a)) failTooLarge();
    return a;
}

std::int64_t checkedProduct(std::int64_t a, std::int64_t b) {
    if (__builtin_mul_overflow(a, b, &a)) failTooLarge();
    return a;
}

std::string formatFixed(double value, int decimals, char separator) {
    // 1.005 is stored as slightly less, but its first 15 digits are 1.00500000000000, so two
    // decimals give 1.01.
    Decimal decimal(value, 15);
    decimal.roundTo(decimals);
    return decimal.text(value < 0, decimals, separator);
}

std::string formatNumber(double value, int significantDigits, char separator) {
    const Decimal decimal(value, significantDigits);
    // 12.5 has 3 digits without end zeros and point 2, so it gets one decimal; 1200 has 2 and
    // point 4, so it gets none.
    return decimal.text(value < 0, std::max(0, decimal.lengthWithoutEndZeros() - decimal.point), separator);
}

}  // namespace corvilan
