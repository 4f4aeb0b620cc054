// Addresses looked up at a geocoding service, one request for each row.

#include <chrono>
#include <thread>
#include <utility>

#include "common/encoding.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "mapping/commands.h"
#include "mapping/map_page.h"
#include "shell/web.h"

namespace corvilan::mapping {
namespace {

// Written to the output files in place of coordinates, and also used in the text that reports the
// counts.
constexpr std::string_view zeroResults = "ZERO_RESULTS";

/// The text between the first `opening` of a reply and the next `closing`.
std::string_view partOfReply(std::string_view reply, std::string_view opening, std::string_view closing) {
    const std::size_t start = findText(reply, opening);
    // The search for the closing text starts after the opening one, so an earlier match cannot
    // give a negative length. A missing opening text makes the end npos too, and one test covers
    // both cases.
    const std::size_t end = start == npos ? npos : findText(reply, closing, start + opening.size());
    if (end == npos) throw RowError("the service's reply holds no coordinates; it may have refused the request or key");
    // With the reply "<latitude>52.1</latitude>" the start is 0, the opening text has 10
    // characters and the end is 14, which leaves "52.1". The result is a view into the reply and
    // must not outlive it.
    return reply.substr(0, end).substr(start + opening.size());
}

bool googleFindsNothing(std::string_view reply) { return holdsMarker(reply, R"(status" : "ZERO_RESULTS)"); }

/// Latitude and longitude as columns. A reply may break its lines with CR LF, and a CR left in would split the row.
std::string googleCoordinates(std::string_view reply) {
    std::string location(partOfReply(reply, R"(location" : {)", "},"));
    // The order matters: blanks and quotes go first, because only then does `"lat" : 52.1` read as
    // `lat:52.1`, where "lat:" can be found and removed.
    for (const char* markup : {" ", "\"", "lat:", "lng:", "\n", "\r"}) location = replaceText(location, markup, "");
    // The comma between the two numbers is all that still parts them, so "52.1,4.9" becomes two
    // columns.
    return replaceText(location, ",", "\t");
}

bool yahooFindsNothing(std::string_view reply) { return holdsMarker(reply, "<Found>0"); }

// An "&" would start a new parameter of the request, so it becomes a blank before the encoding.
// The encoded blanks can turn into "+" only afterwards: "A & B" is sent as "A+++B".
std::string yahooQuery(std::string_view address) {
    return replaceText(percentEncoded(replaceText(address, "&", " ")), "%20", "+");
}

void SleepOneMs() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

}  // namespace

/// Mapping > Geographical mapping > Google geocoding
void GoogleGeo_Click(Workbench& bench) {
    bench.describe(
        "This procedure goes to Google maps geocoder and looks for latitude and lonngitud of locattions. Select a "
        "cit-file type with addresses in second column. The result will be in filename.gll.");
    const std::string service = bench.requiredSetting("google.url") + "/maps/api/geocode/json?address=";
    // The key is encoded because a character such as "&" in it would otherwise cut the parameter
    // short.
    const std::string parameters = "&sensor=true&key=" + percentEncoded(bench.requiredSetting("google.key"));
    bench.list.clear();
    LineReader reader = bench.read(bench.useSelectedFile());
    LineWriter& out = bench.write(bench.derivedPath("gll"));

    LookUpCounts counts;
    // Captures the counts by reference, so each call gives the state at that moment, both during
    // the run and after it.
    const auto countsText = [&] {
        return concat(counts.found, " locations searched, and ", counts.notFound, " with ", zeroResults);
    };
    // Only the address is encoded. The service and the parameters around it are already parts of a
    // URL, and their "?" and "&" must stay as they are.
    const auto addressOf = [&](std::string_view line) {
        return service + percentEncoded(afterFirstTab(line)) + parameters;
    };
    const bool completed = lookUpEachLine(bench, reader, googleFindsNothing, counts, addressOf,
                                          [&](std::string_view line, std::string_view reply, bool foundNothing) {
                                              const std::string_view address = afterFirstTab(line);
                                              if (foundNothing) {
                                                  // A row without a result has two columns, the
                                                  // address and this mark, where a found one has
                                                  // three.
                                                  out.row(address, zeroResults);
                                              } else {
                                                  const std::string row =
                                                      concat(address, '\t', googleCoordinates(reply));
                                                  out.line(row);
                                                  // The file gets each row, but the list takes rows
                                                  // only while it has room.
                                                  if (!bench.list.isFull()) bench.list.add(row);
                                              }
                                              bench.setBox(countsText());
                                          });
    out.close();
    if (!completed) bench.setBox(stoppedAtLimit(counts.done(), countsText(), out.path()));
    // The list was cleared at the start and receives found rows only, so a larger count means that
    // some did not fit. std::cmp_greater compares correctly even if one side is signed and the
    // other is not.
    if (std::cmp_greater(counts.found, bench.list.size()))
        bench.inform("The List is full. All the rows are in " + out.path());
}

/// Mapping > Geographical mapping > Yahoo geocoding
void Yahoogeo_Click(Workbench& bench) {
    bench.describe(concat(
        "This procedure goes to Yahoo geocoder and looks for latitude and longitude of locations. Select a cit-file "
        "type with addresses in second column. The result will be in filname.yll.\r\r"
        "Filename.ywy will have a list that you can paste into ",
        bench.setting("site.form"), " for Google map drawing!"));
    const std::string service = bench.requiredSetting("yahoo.url") + "/geocode?q=";
    const std::string parameters = "&appid=" + percentEncoded(bench.requiredSetting("yahoo.key"));
    // The values fill the fields of MapServices by position. All five are strings, so two that
    // change places would still compile.
    const MapServices services{bench.requiredSetting("map.url"), bench.setting("map.key"), bench.setting("site.host"),
                               bench.requiredSetting("site.script"), bench.setting("site.home")};
    bench.list.clear();
    bench.setBox("");
    LineReader reader = bench.read(bench.useSelectedFile());
    bench.checkFilesFirst({}, {bench.derivedPath("yll"), bench.derivedPath("ywy"), bench.derivedPath("html")});
    LineWriter& out = bench.write(bench.derivedPath("yll"));
    LineWriter& waypoints = bench.write(bench.derivedPath("ywy"));
    // The constructor writes the whole page up to the markers at once, so the page is incomplete
    // until finish() is called.
    MapPage page(bench.write(bench.derivedPath("html")), services);
    waypoints.row('n', "latitude", "longitude", "name");

    LookUpCounts counts;
    std::int64_t count = 0;  // of the line under way, read before its request: a row without one sends none
    const auto addressOf = [&](std::string_view line) {
        const auto [countText, address] = splitAtTab(line);
        // This variable is shared by the two lambdas: it is set here for a line and used below for
        // the same line's waypoint and marker. That works only while each request is built before
        // its reply is handled.
        count = toInteger(countText);
        return service + yahooQuery(address) + parameters;
    };
    const bool completed = lookUpEachLine(
        bench, reader, yahooFindsNothing, counts, addressOf,
        [&](std::string_view line, std::string_view reply, bool foundNothing) {
            const std::string_view address = splitAtTab(line).rest;
            if (foundNothing) {
                // A place that was not found appears in the yll file alone; the waypoints and the
                // page need coordinates.
                out.row(address, zeroResults);
                bench.setBox(concat(address, '\t', zeroResults));
                return;
            }
            // Both values are taken out before anything is written, so a reply that lacks one
            // throws while none of the three files has a row for this line. If the reply holds
            // several results, the first is used.
            const std::string_view latitude = partOfReply(reply, "<latitude>", "</latitude>");
            const std::string_view longitude = partOfReply(reply, "<longitude>", "</longitude>");
            bench.setBox(concat("Found: ", counts.found, "  ", address, '\t', latitude, '\t', longitude));
            out.row(address, latitude, longitude);
            waypoints.row(count, latitude, longitude, address);
            page.addMarker({address, count, latitude, longitude});
            SleepOneMs();
        });
    // A run stopped at the limit keeps a page that shows the rows done.
    page.finish();
    bench.showResult(out.path(), counts.finalText(completed, out.path()));
}

}  // namespace corvilan::mapping
