#pragma once

// How an address names its country, as the tables by country, the country codes and the country units read it.

#include <string_view>

#include "common/text.h"

namespace corvilan {

/// "UK" for each of its parts, and "USA" for what holds a slash, as after a state or a zip code.
inline std::string_view wholeCountry(std::string_view country) {
    for (const std::string_view british : {"Scotland", "England", "Wales", "North Ireland"}) {
        if (equalText(country, british)) return "UK";
    }
    return country.find('/') != npos ? "USA" : country;
}

/// American addresses often end with the state in place of the country.
inline bool isAmericanState(std::string_view country) { return country.size() == 2 && !equalText(country, "UK"); }

}  // namespace corvilan
