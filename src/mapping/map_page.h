#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/line_writer.h"

namespace corvilan::mapping {

/// Where the page gets its scripts when a browser opens it.
struct MapServices {
    std::string mapAddress;
    std::string mapKey;
    std::string siteHost;
    std::string siteScripts;
    std::string siteHome;
};

struct Marker {
    std::string_view name;
    std::int64_t count;
    std::string_view latitude;
    std::string_view longitude;
};

/// A web page in UTF-8 that shows places as circles. No text given to it can leave its string or attribute.
class MapPage {
public:
    /// Writes all that comes before the markers.
    MapPage(LineWriter& out, const MapServices& services);

    /// Sizes are relative to the first count that is not 0. Coordinates that are no plain decimals give no marker.
    void addMarker(const Marker& marker);

    void finish();

private:
    LineWriter& out_;
    std::int64_t baseCount_ = 0;
};

}  // namespace corvilan::mapping
