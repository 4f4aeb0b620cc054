#pragma once

#include <ctime>
#include <string>

#include "common/locale.h"

namespace corvilan {

/// For a name such as "sv_SE". "C" and "POSIX" count as "en_US".
Locale localeNamed(const std::string& name);

/// The locale's short date and time, in the encoding of the files' text.
std::string shortDateAndTime(std::time_t time, const std::string& localeName);

}  // namespace corvilan
