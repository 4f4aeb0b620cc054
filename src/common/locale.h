#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace corvilan {

/// The order of the Windows-1252 characters and the way numbers are written.
struct Locale {
    /// `language` is an ISO 639 code. One without an alphabet of its own is ordered like English.
    explicit Locale(std::string_view language = "en", char decimalSign = '.');

    /// From 1 upward: TAB, other control characters, blank, punctuation and symbols, digits, letters.
    /// Only the two letters of a case pair share a rank.
    std::array<std::uint8_t, 256> ranks{};
    char decimalSeparator;
};

namespace detail {
inline Locale currentLocale;
}

inline const Locale& currentLocale() { return detail::currentLocale; }
inline void useLocale(const Locale& locale) { detail::currentLocale = locale; }

}  // namespace corvilan
