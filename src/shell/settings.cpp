/*
 * Holds the table of setting names and their built-in defaults, handed out as a read-only view for
 * callers to go through or search.
 */
#include "shell/settings.h"

namespace corvilan {

std::span<const Setting> knownSettings() {
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr Setting settings[] = {
        {"data-folder", ""},
        {"help.url", "guide.md"},
        {"google.url", "https://maps.googleapis.com"},
        {"google.key", ""},
        {"yahoo.url", "https://where.yahooapis.com"},
        {"yahoo.key", ""},
        {"map.url", "https://maps.google.com"},
        {"map.key", ""},
        {"site.host", "www.gpsvisualizer.com"},
        {"site.script", "https://maps.gpsvisualizer.com"},
        {"site.home", "https://www.gpsvisualizer.com/"},
        {"site.form", "https://www.gpsvisualizer.com/map_input?form=data"},
        {"site.locator", "https://www.gpsvisualizer.com/geocoder/"},
        {"sherpa.url", ""},
        {"sherpa.key", ""},
    };
    return settings;
}

}  // namespace corvilan
