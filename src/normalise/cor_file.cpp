// Standardising the cited references of a doc-file by the user's cor-file. A row of the cor-file is two characters
// that are skipped, a variant, a TAB, "S:" and the standard form.

#include "common/text_index.h"
#include "import/doc_file.h"
#include "normalise/commands.h"

namespace corvilan::normalise {
namespace {

using StandardForms = TextMap<std::string>;

StandardForms readCorFile(LineReader& reader) {
    constexpr std::size_t variantStart = 2;
    constexpr std::string_view marker = "\tS:";
    StandardForms forms;
    reader.forEach([&](std::string_view row) {
        if (row.empty()) return;
        row = dropFirst(row, variantStart);
        const std::size_t end = findText(row, marker);
        if (end == npos) throw RowError("the row has no TAB followed by \"S:\" after its variant");
        forms.addIfNew(row.substr(0, end), std::string(row.substr(end + marker.size())));
    });
    if (forms.empty()) failAt(reader.path(), 0, "the file has no rows");
    return forms;
}

/// Cuts from a line of the CR field what is looked up. That starts after the tag prefix or the indentation.
using VariantOf = std::string_view (*)(std::string_view line);

std::string_view referenceOf(std::string_view line) { return dropFirst(withoutClosingBars(line), tagPrefixLength); }

std::string_view citedAuthorOf(std::string_view line) {
    const std::size_t comma = line.find(',');
    return comma == npos ? std::string_view() : dropFirst(line.substr(0, comma), tagPrefixLength);
}

/// Copies a doc-file line by line, with the variants of its CR fields replaced.
class Standardiser {
public:
    Standardiser(const StandardForms& forms, VariantOf variantOf) : forms_(forms), variantOf_(variantOf) {}

    void copy(std::string_view line, LineWriter& out) {
        if (startsWithText(line, "CR-")) inField_ = recordHasField_ = true;
        const std::string_view variant = inField_ ? variantOf_(line) : std::string_view();
        if (const std::string* standard = variant.empty() ? nullptr : forms_.find(variant)) {
            out.line(line.substr(0, tagPrefixLength), *standard, line.substr(tagPrefixLength + variant.size()));
            ++replaced_;
        } else {
            out.line(line);
        }
        if (isFieldEnd(line)) inField_ = false;
        if (isRecordEnd(line) && std::exchange(recordHasField_, false)) ++records_;
    }

    std::int64_t replaced() const { return replaced_; }

    /// Of those that have a CR field.
    std::int64_t records() const { return records_; }

private:
    const StandardForms& forms_;
    VariantOf variantOf_;
    bool inField_ = false;
    bool recordHasField_ = false;
    std::int64_t replaced_ = 0;
    std::int64_t records_ = 0;
};

void standardise(Workbench& bench, VariantOf variantOf) {
    const WorkTime stopwatch(bench);
    if (bench.fileLabel().empty()) bench.describe("Select a file first!");
    const Path input = bench.selectedFile();
    const Path corFile = bench.derivedPath("cor");
    if (!bench.files.find(fileNameOf(corFile))) {
        return bench.inform(concat("Could not find cor-file: ", fileNameOf(corFile), " for: ", bench.selectedName()));
    }
    bench.setOldTag("CR- ");
    if (endsWithSeparator(bench.typedPath())) throw Refusal{"Your must type tag in CR- in 'Old tag' and new file!. "};

    LineReader reader = bench.read(input);
    LineReader corReader = bench.read(corFile);
    bench.checkTypedOutput();
    const StandardForms forms = readCorFile(corReader);
    LineWriter& out = bench.writeTyped();
    Standardiser standardiser(forms, variantOf);
    reader.forEach([&](std::string_view line) {
        standardiser.copy(line, out);
        bench.progress([&] { return concat(standardiser.records(), " records processed"); });
    });
    out.close();
    bench.setBox(concat("Now ", input, " has been standardized into ", bench.typedPath(),
                        ". Replaced references: ", standardiser.replaced(), ". Time: ", stopwatch.secondsText(),
                        " sec. Records: ", standardiser.records() > 0 ? concat(standardiser.records()) : ""));
}

}  // namespace

/// Edit out-files > Standardize reference lists > Cited references
void Standardize_Click(Workbench& bench) { standardise(bench, referenceOf); }

/// Edit out-files > Standardize reference lists > Cited authors
void StadardizeCitedAuthor_Click(Workbench& bench) { standardise(bench, citedAuthorOf); }

}  // namespace corvilan::normalise
