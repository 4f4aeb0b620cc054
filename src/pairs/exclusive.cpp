// Exclusive co-occurrence: two units of a document are a pair only if they come from different rows of the out-file.
// An ecl-file row is docnr, TAB, unit, TAB, the number of that source row.

#include <optional>

#include "common/rows.h"
#include "common/sorting.h"
#include "pairs/choices.h"
#include "pairs/commands.h"

namespace corvilan::pairs {
namespace {

/// A row of several units gives each without the blanks around it; a row of one stays as it is.
void writeUnitsWithSource(std::string_view row, std::int64_t source, LineWriter& out) {
    const auto [docnr, units] = splitAtTab(row);
    if (units.find(';') == npos) return out.row(docnr, units, source);
    forEachUnit(units, ";", [&, docnr = docnr](std::string_view unit) { out.row(docnr, unit, source); });
}

/// Takes the rows of an ecl-file, and writes each document's distinct pairs in text order.
class ExclusivePairWriter {
public:
    explicit ExclusivePairWriter(LineWriter& out) : out_(out) {}

    void add(std::string_view docnr, std::string_view unit, std::string_view source) {
        if (names_.empty() || !equalText(docnr, docnr_)) {
            endDocument();
            docnr_ = docnr;
        }
        const TextIndex::Id sourceId = sources_.intern(source);
        const auto [id, isNew] = names_.insert(unit);
        if (isNew) {
            units_.push_back({names_[id], sourceId});
        } else if (Unit& known = units_[id]; known.source != sourceId && !known.elsewhere) {
            known.elsewhere = spellings_.keep(unit);
        }
    }

    void endDocument() {
        stableSort(out_.work(), units_, [](const Unit& a, const Unit& b) { return lessText(a.name, b.name); });
        for (std::size_t i = 0; i < units_.size(); ++i) {
            out_.work().keepAlive();
            for (std::size_t j = i + 1; j < units_.size(); ++j) writeIfExclusive(units_[i], units_[j]);
        }
        units_.clear();
        names_.clear();
        sources_.clear();
        spellings_.clear();
    }

private:
    struct Unit {
        std::string_view name;
        TextIndex::Id source;                       ///< the first that has it
        std::optional<std::string_view> elsewhere;  ///< its name in another source, if there is one
    };

    void writeIfExclusive(const Unit& first, const Unit& second) {
        if (first.source != second.source) {
            out_.row(docnr_, first.name, second.name);
        } else if (first.elsewhere) {
            out_.row(docnr_, *first.elsewhere, second.name);
        } else if (second.elsewhere) {
            out_.row(docnr_, first.name, *second.elsewhere);
        }
    }

    LineWriter& out_;
    std::string docnr_;
    std::vector<Unit> units_;
    TextIndex names_;
    TextIndex sources_;
    TextStore spellings_;
};

}  // namespace

/// Analyze > Co-occurrence > Exclusive co-occurence > Step1: Decompress - exclusive
void DecompressExclusive_Click(Workbench& bench) {
    bench.describe(
        "This procedure takes an out-file-type that contain several units in one row, separated with '; ', and put "
        "each unit in one row, and add row nr to the right");
    std::int64_t source = 0;
    editIntoDerivedFile(bench, "ecl",
                        [&](std::string_view row, LineWriter& out) { writeUnitsWithSource(row, ++source, out); });
}

/// Analyze > Co-occurrence > Exclusive co-occurence > Step 2: Make pairs via listbox - exclusive no freq
void MakeExclusive_Click(Workbench& bench) {
    bench.describe(
        "Exclusive means that co-pairs among the units of the same cited papers (separated with ; ) are not included "
        "in the co-citation counts.");
    LineReader reader = readUnlessCitFile(bench);
    LineWriter& out = bench.write(bench.derivedPath("cox"));
    const RowsByUnit listed = indexByUnit(bench.work(), bench.list.rows());
    ExclusivePairWriter exclusivePairs(out);
    bool anyKept = false;
    reader.forEach([&](std::string_view row) {
        const auto [docnr, rest] = splitAtTab(row);
        if (rest.find('\t') == npos) throw RowError("the row has no row number; select the ecl-file of Step1");
        const auto [unit, source] = splitAtTab(rest);
        if (!listed.find(unit)) return;
        anyKept = true;
        exclusivePairs.add(docnr, unit, source);
    });
    if (!anyKept) failWithoutListedUnits(reader);
    exclusivePairs.endDocument();
    bench.showResult(
        out.path(),
        "Exclusive co-occurrence pairs are made. You will have to make frequencies if you wish. " + lookAt(out.path()));
}

}  // namespace corvilan::pairs
