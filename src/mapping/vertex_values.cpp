// Vectors and partitions: a value for each vertex of a vel-file, in its order.

#include <algorithm>
#include <optional>

#include "common/numbers.h"
#include "common/sorters.h"
#include "common/text_index.h"
#include "mapping/commands.h"
#include "mapping/vertex_labels.h"

namespace corvilan::mapping {
namespace {

/// A value row with the value moved to its end, so that such rows sort by unit.
void turnRow(std::string_view row, std::string& turned) {
    const auto [value, unit] = splitAtTab(row);
    turned.clear();
    appendTo(turned, unit, '\t', value);
}

/// A unit is its vertex's label, double quotes given as single ones.
void labelUnit(std::string& turned) {
    const std::size_t end = std::min(turned.find('\t'), turned.size());
    std::replace(turned.begin(), turned.begin() + static_cast<std::ptrdiff_t>(end), '"', '\'');
}

/// Of several rows for a vertex, the one that sorts first counts. Rows of other units are not kept. The units are
/// looked up a batch at a time.
std::vector<std::string> rowsOfVertices(LineReader& values, const TextIndex& labels) {
    std::vector<std::string> chosen(labels.size());
    Rows waiting;
    std::vector<std::string_view> units;
    std::vector<TextIndex::Id> vertices;
    const auto choose = [&] {
        units.clear();
        for (const std::string_view turned : waiting) units.push_back(firstColumn(turned));
        labels.findBatch(units, vertices);
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (vertices[i] == TextIndex::missing) continue;
            std::string& best = chosen[vertices[i]];
            if (best.empty() || lessText(waiting[i], best)) best = waiting[i];
        }
        waiting.clear();
    };
    std::string turned;
    values.requireLines();
    values.forEach([&](std::string_view row) {
        turnRow(row, turned);
        labelUnit(turned);
        waiting.add(turned);
        if (waiting.size() == TextIndex::batchSize) choose();
    });
    choose();
    return chosen;
}

std::string_view lastColumn(std::string_view row) { return row.substr(row.rfind('\t') + 1); }

/// When the file list hides the result, The List shows the value rows as they sort.
void showFirstUnits(Workbench& bench, const Path& valueFile) {
    constexpr std::size_t shown = 1000;
    LineReader values = bench.read(valueFile);
    Rows rows;
    std::string turned;
    values.forEach([&](std::string_view row) {
        turnRow(row, turned);
        rows.add(turned);
    });
    QuickSortPrep2(bench.work(), rows);
    bench.list.replace(std::span(rows).first(std::min(shown, rows.size())));
}

void writeVertexValues(Workbench& bench, std::string_view ending) {
    const Path valueFile = bench.currentFile();
    std::optional<Workbench::PassingPhase> reading(std::in_place, bench, "Reading the vertices and their values");
    LineReader values = bench.read(valueFile);
    LineReader vertexFile = bench.read(bench.derivedPath("vel"));
    const Path outputPath = bench.derivedPath(ending);
    const Path notFoundPath = bench.derivedPath("no0");
    bench.checkFilesFirst({}, {outputPath, notFoundPath});
    // Each file takes the time of its reading.
    LongWork::Stages stages(bench.work(),
                            {{"vertices", bytesToRead(vertexFile.path())}, {"values", bytesToRead(values.path())}});
    stages.start("vertices");
    vertexFile.requireLines();
    const std::string heading(*vertexFile.next());
    const Rows vertices = vertexFile.readAll();
    // A vel-file made before labels lost their double quotes still fits its value file.
    TextIndex labels;
    std::string label;
    const auto labelOf = [&](std::string_view vertex) { return vertexLabel(afterFirstTab(vertex), label); };
    for (const std::string_view vertex : vertices) labels.intern(labelOf(vertex));
    stages.start("values");
    const std::vector<std::string> rowOf = rowsOfVertices(values, labels);
    reading.reset();  // The Box's own text comes back, for the final text to go on from
    auto [out, notFound] = bench.writeAll(outputPath, notFoundPath);

    std::int64_t found = 0;
    std::int64_t linesRead = 0;
    const auto progressText = [&] {
        const double percent = 100.0 * static_cast<double>(found) / static_cast<double>(linesRead);
        return concat(found, " found classifications, and read ", linesRead, " lines, about ", roundToInteger(percent),
                      '%');
    };
    out.line(heading);
    for (std::size_t line = 0; line < vertices.size(); ++line) {
        out.work().keepAlive();
        linesRead = static_cast<std::int64_t>(line) + 1;
        const std::string& row = rowOf[*labels.find(labelOf(vertices[line]))];
        if (row.empty()) {
            out.line('0');
            notFound.line(vertices[line]);
            continue;
        }
        out.line(lastColumn(row));
        ++found;
        bench.progress(progressText);
    }

    if (bench.selectFile(out.path())) {
        bench.preview(out.path());
    } else {
        showFirstUnits(bench, valueFile);
    }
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
