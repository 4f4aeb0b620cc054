#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/paths.h"

namespace corvilan {

/// corvilan.ini in the user's configuration folder. If it is missing it is made, with every key and no value.
/// It holds access keys, so only the user may read it.
Path settingsFilePath();

/// The value in the file, which is read anew each time, or else this machine's default. A value is the rest of its
/// line after the first "=", without the blanks around it: nothing in it is special.
std::optional<std::string> userSetting(std::string_view key);

}  // namespace corvilan
