#include "shell/settings.h"

namespace corvilan {

std::span<const Setting> knownSettings() {
    static constexpr Setting settings[] = {
        {"data-folder", ""}, {"help.url", "guide.md"}, {"google.url", ""},   {"google.key", ""}, {"yahoo.url", ""},
        {"yahoo.key", ""},   {"map.url", ""},          {"map.key", ""},      {"site.host", ""},  {"site.script", ""},
        {"site.home", ""},   {"site.form", ""},        {"site.locator", ""}, {"sherpa.url", ""}, {"sherpa.key", ""},
    };
    return settings;
}

}  // namespace corvilan
