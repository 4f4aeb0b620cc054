#pragma once

#include <ctime>
#include <string>

#include "common/locale.h"

namespace corvilan {

/// For a name such as "sv_SE". "C" and "POSIX" count as "en_US".
Locale localeNamed(const std::string& name);

/// The name of the user's locale for a category such as "LC_TIME": LC_ALL, that variable or LANG, whichever is set.
std::string userLocaleName(const char* category);

/// The user's alphabet (LC_COLLATE) and decimal separator (LC_NUMERIC).
Locale userLocale();

/// The locale's short date and time, in the encoding of the files' text.
std::string shortDateAndTime(std::time_t time, const std::string& localeName);

}  // namespace corvilan
