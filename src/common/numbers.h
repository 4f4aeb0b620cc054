#pragma once

// Numbers as text, with the locale's decimal separator unless another is given.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/locale.h"

namespace corvilan {

/// A sign, digits, a fraction and an exponent, with any blanks and TABs around. Never infinite.
/// Thousands separators are refused: "1,500" must not pass for either of the numbers it may mean.
std::optional<double> tryNumber(std::string_view text, char separator = currentLocale().decimalSeparator);

/// The same rounded to the nearest integer, a half going to the even neighbour.
std::optional<std::int64_t> tryInteger(std::string_view text);

/// These throw a RowError that quotes the text.
double toNumber(std::string_view text, char separator = currentLocale().decimalSeparator);
std::int64_t toInteger(std::string_view text);

/// The nearest integer, a half going to the even neighbour. Throws a RowError if there is none.
std::int64_t roundToInteger(double value);

/// Arithmetic that throws a RowError in place of overflowing.
std::int64_t checkedSum(std::int64_t a, std::int64_t b);
std::int64_t checkedDifference(std::int64_t a, std::int64_t b);
std::int64_t checkedProduct(std::int64_t a, std::int64_t b);

// The two formats take the value to 15 significant digits first, so that binary noise decides nothing. They write
// no exponent and no "-0", and throw a RowError for a value that is not finite.

/// The mask "###0.000" with that many decimals; a half goes away from zero.
std::string formatFixed(double value, int decimals, char separator = currentLocale().decimalSeparator);

/// The shortest decimal form within that many significant digits (7 for single precision).
std::string formatNumber(double value, int significantDigits = 15, char separator = currentLocale().decimalSeparator);

}  // namespace corvilan
