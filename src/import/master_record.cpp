// Comparing the records of a doc-file with its first one, the master record.

#include <algorithm>

#include "common/numbers.h"
#include "common/text_index.h"
#include "import/commands.h"
#include "import/doc_file.h"

namespace corvilan::importing {
namespace {

/// FN and GA come and go in sound files.
bool isTagLine(std::string_view line) {
    return !line.empty() && isLetter(line.front()) && !isFieldLine(line, "FN- ") && !isFieldLine(line, "GA- ");
}

std::string_view prefixOf(std::string_view line) { return line.substr(0, tagPrefixLength); }

/// Takes a doc-file's lines, and reports missing tags and missing field ends.
class StructureCheck {
public:
    explicit StructureCheck(LineWriter& report) : report_(report) {}

    void take(std::string_view line) {
        if (isFieldLine(line, "TI- ")) lastTitle_ = line;
        // A field that runs into its record's "ER- ||", a line of nothing but its tag and bars, ends there.
        const bool endsOpenField =
            !afterFieldEnd_ && startsFieldAndEndsRecord(line) && trimRight(line).size() == tagPrefixLength + 2;
        if (endsOpenField) {
            afterFieldEnd_ = true;
            ++fields_;
        }
        if (isTagLine(line)) records_ == 0 ? addMasterTag(prefixOf(line)) : checkTagLine(line);
        if (!line.empty()) afterFieldEnd_ = isFieldEnd(line);
        const bool isBareRecordEnd = isRecordEnd(line) && line.starts_with('|');
        if (isFieldEnd(line) && !isBareRecordEnd) ++fields_;
        if (isRecordEnd(line)) {
            ++records_;
            nextMasterTag_ = 0;
        }
    }

    const Rows& masterTags() const { return masterTags_; }
    std::int64_t records() const { return records_; }
    bool foundMissingTags() const { return foundMissingTags_; }

    std::int64_t estimatedRecords() const {
        return roundToInteger(static_cast<double>(fields_) / static_cast<double>(masterTags_.size()));
    }

private:
    void addMasterTag(std::string_view prefix) {
        placesInMaster_[prefix].push_back(masterTags_.size());
        masterTags_.add(prefix);
    }

    void checkTagLine(std::string_view line) {
        if (const auto* places = placesInMaster_.find(prefixOf(line)); places && places->back() >= nextMasterTag_) {
            const std::size_t place = *std::ranges::lower_bound(*places, nextMasterTag_);
            for (std::size_t missing = nextMasterTag_; missing < place; ++missing) {
                report_.row("Missing tag:", masterTags_[missing], "in record:", records_ + 1, "before:", line,
                            lastTitle_);
                foundMissingTags_ = true;
            }
            nextMasterTag_ = place + 1;
        }
        if (!afterFieldEnd_) {
            report_.row("No spike before:", prefixOf(line), "in record:", records_ + 1, "After:", lastTitle_);
        }
    }

    LineWriter& report_;
    Rows masterTags_;
    TextMap<std::vector<std::size_t>> placesInMaster_;
    std::size_t nextMasterTag_ = 0;
    std::string lastTitle_;
    bool afterFieldEnd_ = true;
    bool foundMissingTags_ = false;
    std::int64_t fields_ = 0;
    std::int64_t records_ = 0;
};

void confirmBigFile(Workbench& bench, std::uint64_t size) {
    if (size <= 999'999) return;
    const std::string question = concat(
        "This file is greater than 1 mb. It will take some time to make the file check! Do you wish to continue? "
        "Bytes: ",
        size);
    if (bench.show({question, Buttons::YesNo, Icon::Critical, "BIG FILE", Answer::No}) == Answer::No) throw Cancelled{};
}

/// Each tag that the record lacks goes before the first line whose tag comes later in the master record.
void writeFilled(LineWriter& writer, const DocRecord& record, const TextIndex& master) {
    const auto placeOf = [&](std::string_view line) {
        return isTagLine(line) ? master.find(prefixOf(line)) : std::nullopt;
    };
    std::vector<bool> present(master.size());
    for (const std::string_view line : record.lines) {
        if (const auto place = placeOf(line)) present[*place] = true;
    }
    TextIndex::Id next = 0;
    for (const std::string_view line : record.lines) {
        for (const auto place = placeOf(line); place && next <= *place; ++next) {
            if (!present[next]) writer.line(master[next], "UNKNOWN|");
        }
        const bool moreFieldsFollow = isRecordEnd(line) && next < master.size();
        writer.line(moreFieldsFollow ? dropLast(trimRight(line), 1) : line);
    }
    for (; record.closed() && next < master.size(); ++next) {
        writer.line(master[next], next + 1 < master.size() ? "UNKNOWN|" : "UNKNOWN||");
    }
}

}  // namespace

void CheckDocFile(Workbench& bench) {
    bench.describe("Be sure that the first record has all the fields and delimiters! It will be the master record.");
    const Path input = bench.currentFile();
    LineReader reader = bench.read(input);
    LineWriter& report = bench.write(bench.derivedPath("err"));
    bench.list.clear();
    report.line("THESE ARE THE ERRORS FOUND IN: ", input);
    const std::uint64_t size = fileSize(input);
    confirmBigFile(bench, size);

    StructureCheck check(report);
    reader.forEach([&](std::string_view line) { check.take(line); });
    if (check.masterTags().empty()) failAt(input, 0, "the first record has no field tags");

    bench.list.replace(check.masterTags());
    bench.list.add(concat(check.masterTags().size(), " tagged fields found"));
    bench.list.add(concat(size, " bytes filesize"));
    bench.list.add(bench.host().dateAndTime(lastChangeOf(input)) + " file date");
    bench.list.add(concat(check.records(), " records, based on record delimiter"));
    bench.list.add(concat(check.estimatedRecords(), " estimated records based on fields"));
    report.line("\r\r    File diagnostics:");
    report.lines(bench.list.rows());
    report.line();
    report.close();

    if (check.estimatedRecords() != check.records()) {
        bench.host().beep();
        bench.setBox("Field record mismatch!");
    }
    if (check.foundMissingTags()) {
        bench.inform("Found records lacking fields. Look at file: " + report.path());
        bench.refreshFiles();
    }
}

void FillMissingFields(Workbench& bench) {
    if (bench.fileLabel().empty() || bench.typedPath().empty()) {
        bench.describe(
            "THIS DOES NOT WORK VERY WELL!\r"
            "The idea is to insert fields in records lacking them, provided that the first record have them all. You "
            "must chose a file from which to read the rows, and a file to put the selected rows in!");
    }
    LineReader reader = bench.read(bench.derivedPath("doc"));
    LineWriter& writer = bench.writeTyped();
    TextIndex master;
    forEachRecord(reader, [&](const DocRecord& record) {
        if (record.docnr > 1) return writeFilled(writer, record, master);
        for (const std::string_view line : record.lines) {
            if (isTagLine(line)) master.insert(prefixOf(line));
        }
        writer.lines(record.lines);
    });
    bench.refreshFiles();
}

}  // namespace corvilan::importing
