// Way-points and tracks for the mapping site's data form, and the distances between places.

#include <algorithm>
#include <array>

#include "common/numbers.h"
#include "common/rows.h"
#include "common/sorting.h"
#include "mapping/commands.h"
#include "mapping/great_circle.h"

namespace corvilan::mapping {
namespace {

// Builds the comma-separated lists a mapping form takes, and works out kilometre distances between
// places. Waypoints come from joining the rows pasted in The List to a file of counts by position;
// the joined rows also go to the wax-file, sorted. Tracks come from rows taken two at a time, the
// start and the end of one link, and each pair gives a distance row as well. Coordinates pass
// through copyWithDecimalCommas before distanceBetween, which parses them with a decimal comma.
constexpr std::string_view pointListHeader = "type,latitude,longitude,name,color,n,width,end_track";

/// Degrees, written with a decimal comma in every locale.
struct WrittenPosition {
    std::string_view latitude;
    std::string_view longitude;

    // Both texts must have decimal commas by now and, being views, need the strings behind them to
    // be alive.
    Position read() const { return {toNumber(latitude, ','), toNumber(longitude, ',')}; }
};

std::int64_t distanceBetween(const WrittenPosition& a, const WrittenPosition& b) {
    // Places written alike are 0 apart without being parsed; 59,3 against 59,30 goes on to the
    // formula.
    if (equalText(a.latitude, b.latitude) && equalText(a.longitude, b.longitude)) return 0;
    return kilometresBetween(a.read(), b.read());
}

void copyWithDecimalCommas(std::string_view text, std::string& copy) {
    copy.resize(text.size());
    std::ranges::transform(text, copy.begin(), [](char c) { return c == '.' ? ',' : c; });
}

/// The last column takes the rest of the row. For columns this short a plain loop is faster than string_view::find.
template <std::size_t count>
std::array<std::string_view, count> columnsOf(std::string_view row, std::string_view layout) {
    std::array<std::string_view, count> columns;
    // Stops one column short: with a count of four, five values a to e give a, b, c and then d and
    // e together with their tab. The columns are views into the row's memory.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const auto tab = static_cast<std::size_t>(std::ranges::find(row, '\t') - row.begin());
        // No tab left means too few columns; an empty column still has its tab and passes.
        if (tab == row.size()) throw RowError(concat("the row does not hold ", layout));
        columns[i] = row.substr(0, tab);
        row.remove_prefix(tab + 1);
    }
    columns.back() = row;
    return columns;
}

void writeWithDistance(std::string_view row, LineWriter& out) {
    const auto columns = columnsOf<5>(row, "a count and the latitude and longitude of two places");
    out.row(row, distanceBetween({columns[1], columns[2]}, {columns[3], columns[4]}));
}

/// One end of a pair, from a row of a cll-file.
struct TrackPoint {
    // The columns are copied, because writeTracks still needs the start after the reader has moved
    // to the next row. The third column is passed over.
    explicit TrackPoint(std::string_view row) {
        const auto columns = columnsOf<4>(row, "a value, an address and the address's row of the wax-file");
        value = columns[0];
        address = columns[1];
        geocoderRow = columns[3];
    }

    /// A geocoder row starts with the latitude and the longitude, each perhaps in quotes and each followed by a comma.
    void readPosition() {
        // In "59.3","18.1",Lund the commas are at 6 and 13, which gives 59,3 and 18,1 once the
        // quotes are dropped and the points changed. The split is at commas, so the numbers must
        // arrive with decimal points.
        const std::size_t first = geocoderRow.find(',');
        const std::size_t second = first == npos ? npos : geocoderRow.find(',', first + 2);
        if (second == npos) throw RowError(inQuotes(geocoderRow) + " does not start with a latitude and a longitude");
        copyWithDecimalCommas(replaceText(geocoderRow.substr(0, first), "\"", ""), latitude);
        copyWithDecimalCommas(replaceText(geocoderRow.substr(first + 1, second - first - 1), "\"", ""), longitude);
    }

    void write(bool endsTrack, LineWriter& out) const {
        // Uses the geocoder's row as it came, not the copies with decimal commas, which would add
        // columns to a comma-separated line.
        out.line("T,", geocoderRow, ',', value, endsTrack ? ",1" : ",0");
    }

    std::string value;
    std::string address;
    std::string geocoderRow;
    std::string latitude;
    std::string longitude;
};

void writeTracks(LineReader& reader, LineWriter& tracks, LineWriter& distances) {
    tracks.line(pointListHeader);
    reader.forEach([&](std::string_view row) {
        TrackPoint start(row);
        // Done before next() moves the reader, so an error in the start is thrown while the reader
        // is still on that row.
        start.readPosition();
        if (reader.atEnd()) {
            start.write(false, tracks);
            throw RowError("the file ends before the other end of the pair");
        }
        TrackPoint end(*reader.next());
        // After a lost row, each end would be matched with the start of the next link, so a
        // difference in value stops the run. The reader is on the end's row here, and one line
        // less is the start's.
        if (!equalText(start.value, end.value)) {
            throw RowError(concat("the value differs from that of line ", reader.lineNumber() - 1,
                                  ", so one end of a pair is missing"));
        }
        start.write(false, tracks);
        end.readPosition();
        end.write(true, tracks);
        distances.row(start.value, start.address, "", end.address,
                      distanceBetween({start.latitude, start.longitude}, {end.latitude, end.longitude}));
    });
}

/// Joins the pasted rows below their heading to the cit-file's rows, by position. Returns the rows of the wax-file.
Rows writeWaypoints(TheList& pasted, LineReader& counts, LineWriter& waypoints, LineWriter& locations) {
    waypoints.line(pointListHeader);
    Rows located;
    // Row 0 is the pasted heading, so row 1 goes with the first line of the counts file. Lines
    // beyond the end of The List are left unread.
    for (std::size_t k = 1; k < pasted.size(); ++k) {
        const auto row = counts.next();
        if (!row) failAt(counts.path(), 0, "the file has fewer rows than The List has below its first");
        const SplitRow counted = counts.located([&] { return splitAtTab(*row); });
        pasted.setText(k, replaceText(pasted[k], ",-,", ",,"));
        // Nothing separates the pasted row from the count, so the pasted row has to end with a
        // comma for the count to fall in its own column.
        waypoints.line("W,", pasted[k], counted.first, ",,");
        locations.line(located.add(concat(counted.rest, '\t', pasted[k])));
    }
    return located;
}

}  // namespace

/// Mapping > Geographical mapping > Make a waypoint list
void WaypointList_Click(Workbench& bench) {
    bench.describe(concat(
        "This procedure makes a waypoint list to be pasted in the GPS Visualizer 'plot on a map' form.\r"
        "Step 1. Select the addresses you want from the cit-file (preferably without frequencies) and paste them into "
        "the GPS 'address locator' form at ",
        bench.setting("site.locator"),
        ". Start the geocoding using Yahoo and then copy the results.\r"
        "Step 2. Paste the results into the list in Corvilan and be sure to have the cit-file in the Type new file "
        "name box.\r"
        "Step 3. Run this procedure and the result will be in the way-file.\r"
        "Step 4. Copy the waypoint data from the list and paste them into the form at ",
        bench.setting("site.form"),
        ", and to get circle size use resize, custom field as n.\r\r"
        "For future use I also make a wax-file that can be used for reclassifying addresses into locations."));
    const Path way = withEnding(bench.currentFile(), "way");
    const Path wax = withEnding(bench.currentFile(), "wax");
    LineReader counts = bench.read(bench.typedPath());
    auto [waypoints, locationFile] = bench.writeAll(way, wax);
    Rows locations = writeWaypoints(bench.list, counts, waypoints, locationFile);
    bench.showResult(way, lookAt(way));

    if (locations.empty()) throw Error("The List has no rows below its first.");
    // The wax-file was written in pasted order, but the binary search of the trackpoint routine
    // needs it ascending, so the rows are sorted whole and the file is written again.
    sortBy(
        bench.work(), locations, [](std::string_view row) { return row; }, Sorter::Comb);
    bench.rewrite(wax).lines(locations);
}

/// Mapping > Geographical mapping > Make a trackpoint list
void TrackpointList_Click(Workbench& bench) {
    bench.describe(concat(
        "This will make a trackpoint list based on a cll-file made by classifying locations using the wax-file.\r"
        "Step1. Make a co-occurence pair file based on the addresses you have already selected for the waypoint "
        "routine. Select the coc-file and run Edit out-files/Decompress outfile and answer OK and Yes to the questions "
        "that follow.\r"
        "Step 2. Be sure to have the wax-file sorted ascending in 'Type new file name here', select the nnu-file, and "
        "run Add data classify/Binary search.\r"
        "Step 3. Select the cll-file and then run this routine. The result is in the trc-file which you can paste into "
        "GPS visualizer form ater the waypoints at ",
        bench.setting("site.form"),
        ".\r\rWhile I'am at it I will also calculate Haversine distances into filename+hav!"));
    LineReader reader = bench.read(bench.useSelectedFile());
    auto [tracks, distances] = bench.writeAll(bench.derivedPath("trc"), bench.derivedPath("hav"));
    writeTracks(reader, tracks, distances);
    bench.showResult(tracks.path(), "Filled in ready.  " + lookAt(tracks.path()));
}

/// Mapping > Geographical mapping > Calculate distances (Haversine)
void HaversineDist_Click(Workbench& bench) {
    bench.describe(
        "This procedure calculates distances using the Haversine formula. Select a file with "
        "freq+lat1+long1+lat2+long2 (+=tab), corresponding to given pairs of related units.\r\r"
        "The result is in filename.had.");
    bench.useSelectedFile();
    std::string withCommas;
    editIntoDerivedFile(bench, "had", [&](std::string_view row, LineWriter& out) {
        // The row is changed before it is written, so the had-file shows decimal commas too: 59.3
        // comes out as 59,3.
        copyWithDecimalCommas(row, withCommas);
        writeWithDistance(withCommas, out);
    });
    bench.minNumber().set("");
    bench.maxNumber().set("");
}

}  // namespace corvilan::mapping
