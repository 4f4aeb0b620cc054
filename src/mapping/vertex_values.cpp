// Vectors and partitions: a value for each vertex of a vel-file, in its order.

#include <algorithm>

#include "common/numbers.h"
#include "common/sorters.h"
#include "common/text_index.h"
#include "mapping/commands.h"

namespace corvilan::mapping {
namespace {

/// The rows of a value file with the value moved to their end, so that they sort by unit.
Rows readUnitFirst(LineReader& reader) {
    reader.requireLines();
    Rows rows;
    std::string turned;
    reader.forEach([&](std::string_view row) {
        const auto [value, unit] = splitAtTab(row);
        turned.clear();
        appendTo(turned, unit, '\t', value);
        rows.add(turned);
    });
    return rows;
}

/// Of several rows for one unit, the one that sorts first counts.
TextMap<std::string_view> rowsByUnit(const Rows& rows) {
    TextMap<std::string_view> chosen;
    for (const std::string_view row : rows) {
        keepAlive();
        std::string_view& best = chosen[firstColumn(row)];
        if (best.empty() || lessText(row, best)) best = row;
    }
    return chosen;
}

std::string_view lastColumn(std::string_view row) { return row.substr(row.rfind('\t') + 1); }

void showFirstUnits(Rows& rows, TheList& list) {
    constexpr std::size_t shown = 1000;
    QuickSortPrep2(rows);
    list.replace(std::span(rows).first(std::min(shown, rows.size())));
}

void writeVertexValues(Workbench& bench, std::string_view ending) {
    LineReader values = bench.read(bench.currentFile());
    LineReader vertices = bench.read(bench.derivedPath("vel"));
    const Path notFoundPath = bench.derivedPath("no0");
    bench.checkOutput(notFoundPath);
    Rows rows = readUnitFirst(values);
    const TextMap<std::string_view> rowOf = rowsByUnit(rows);
    LineWriter& out = bench.write(bench.derivedPath(ending));
    LineWriter& notFound = bench.write(notFoundPath);

    std::int64_t found = 0;
    std::int64_t readAtLastFind = 0;
    const auto progressText = [&] {
        const double percent = 100.0 * static_cast<double>(found) / static_cast<double>(readAtLastFind);
        return concat(found, " found classifications, and read ", readAtLastFind, " lines, about ",
                      roundToInteger(percent), '%');
    };
    vertices.requireLines();
    out.line(*vertices.next());
    vertices.forEach([&](std::string_view vertex) {
        if (const std::string_view* row = rowOf.find(afterFirstTab(vertex))) {
            out.line(lastColumn(*row));
            ++found;
            readAtLastFind = vertices.lineNumber() - 1;
            bench.progress(progressText);
        } else {
            out.line('0');
            notFound.line(vertex);
        }
    });

    bench.selectFile(out.path()) ? bench.preview(out.path()) : showFirstUnits(rows, bench.list);
    bench.setBox(concat(found > 0 ? progressText() : bench.box(), " Found: ", found, " Also check ", notFoundPath,
                        " for not found."));
}

}  // namespace

/// Mapping > Create vec-file
void MakeVecPajek_Click(Workbench& bench) {
    bench.describe(
        "Provided you have made the net-file, select the filename.cit, or similar, from which I will take vector "
        "values, for size of circles etc. Then a filename.vec will be made that Pajek can read in as a vector. ");
    writeVertexValues(bench, "vec");
}

/// Mapping > Create clu-file
void MakeCluPajek_Click(Workbench& bench) {
    bench.describe(
        "Provided you have made the net-file, select a file with clusternumber+tab+vertice, from which I will take "
        "cluster info. Then filename.clu will be made that Pajek can read in as a partition. ");
    writeVertexValues(bench, "clu");
}

}  // namespace corvilan::mapping
