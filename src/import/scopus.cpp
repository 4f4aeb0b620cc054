// Scopus exports in RIS layout, whose notes (N1) hold the references and some further fields.

#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"
#include "import/ris_field.h"

namespace corvilan::importing {
namespace {

bool startsField(std::string_view line) { return hasMarker(line, risMarker); }

/// The whole line if it has no colon.
std::string_view afterColon(std::string_view line) { return line.substr(line.find(':') + 1); }

/// The position of the first marker. Hyphens are far rarer than blanks.
std::size_t findMarker(std::string_view text) {
    for (std::size_t hyphen = 1; (hyphen = text.find('-', hyphen + 1)) != npos;) {
        if (text.substr(hyphen - 2).starts_with(risMarker)) return hyphen - 2;
    }
    return npos;
}

/// The tag of the field that a note becomes; empty for any other line.
std::string_view tagOfNote(std::string_view line) {
    if (!containsText(line, "1  - ")) return {};
    if (startsWithText(line, "N1  - Cited By")) return "TC";
    if (containsText(line, "N1  - Language of Original Document")) return "LA";
    if (containsText(line, "N1  - Correspondence Address")) return "RP";
    return containsText(line, "N1  - References") ? "CD" : "";
}

class ScopusConverter {
public:
    ScopusConverter(LineWriter& writer, std::string_view firstLine) : writer_(writer), field_(writer) {
        addField(firstLine);
    }

    void take(std::string_view line) {
        if (inReferences_ && !startsField(line)) return addReference(line);
        inReferences_ = false;
        if (const std::string_view tag = tagOfNote(line); tag == "CD") {
            startReferences(afterColon(line));
        } else if (!tag.empty()) {
            field_.add(tag, afterColon(line));
        } else if (startsField(line)) {
            addField(line);
        } else {
            appendWrapped(field_.text(), line);
        }
    }

    void finish() {
        const bool recordIsClosed = field_.hasTag("ER");
        field_.finish();
        if (!recordIsClosed) writeRecordEnd(writer_);
    }

private:
    void addField(std::string_view line) { field_.add(line.substr(0, 2), risValue(line)); }

    void startReferences(std::string_view text) {
        const std::size_t nextField = gluedFieldIn(text);
        field_.start("CD", text.substr(0, nextField));
        endReferencesAt(text, nextField);
    }

    /// A line is one reference, so its semicolons must go.
    void addReference(std::string_view line) {
        line = trimLeft(line);
        const std::size_t nextField = gluedFieldIn(line);
        reference_ = line.substr(0, nextField);
        for (std::size_t at = 0; (at = reference_.find(';', at)) != npos;) reference_[at] = ' ';
        if (const std::string_view reference = trim(reference_); !reference.empty()) {
            // A first line that ends with ";" alone still ends its reference.
            appendWrapped(field_.text(), reference);
            field_.text() += "; ";
        }
        endReferencesAt(line, nextField);
    }

    /// Some exports have no line end between the last reference and the next field.
    static std::size_t gluedFieldIn(std::string_view text) {
        const std::size_t marker = findMarker(text);
        if (marker < 2) throw RowError("a field among the references has no two-letter tag");
        return marker == npos ? npos : marker - 2;
    }

    void endReferencesAt(std::string_view text, std::size_t nextField) {
        inReferences_ = nextField == npos;
        if (!inReferences_) addField(text.substr(nextField));
    }

    LineWriter& writer_;
    FieldGatherer field_;
    bool inReferences_ = false;
    std::string reference_;
};

/// The authors of a reference end with the full stop of its last "., ".
std::string_view upToLastAuthor(std::string_view row) {
    const std::size_t mark = row.rfind("., ");
    return mark == npos ? row : row.substr(0, mark + 1);
}

}  // namespace

/// Misc > Convert to Dialog-format > Convert from Scopus RIS format
void ConcUVR_Click(Workbench& bench) {
    bench.describe("This procedure converts Scopus RIS file exported records to Dialog format.");
    convertToDocFile(bench, Format::ScopusRis, [](LineReader& reader, LineWriter& writer) {
        const auto first = skipTo(reader, startsField);
        if (!first) return;
        ScopusConverter converter(writer, *first);
        forEachLineAtAnyEnd(reader, [&](std::string_view line) { converter.take(line); });
        converter.finish();
    });
}

/// Misc > Convert to Dialog-format > Scopus take out cited authors (hidden)
void Scopuscitedauthors_Click(Workbench& bench) {
    bench.describe(
        "This procedure finds the cited authors from an out-file based on Scopus reference lists. Not perfect yet!");
    const Path output = editRows(bench, bench.currentFile(), bench.derivedPath("sco"), upToLastAuthor);
    bench.refreshFiles();
    bench.setBox(lookAt(output));
}

}  // namespace corvilan::importing
