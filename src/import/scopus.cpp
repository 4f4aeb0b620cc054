// Scopus exports in RIS layout, whose notes (N1) hold the references and some further fields.

#include <algorithm>

#include "common/encoding.h"
#include "import/affiliations.h"
#include "import/cited_reference.h"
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

bool isInSurname(char c) {
    return isAsciiLetter(c) || isBeyondAscii(c) || c == ' ' || c == '-' || c == '\'' || c == '.';
}

/// Whether an author begins the text: a surname, ", ", an initial and a full stop ("Yamashita, M.", "Åkerman, J.").
/// A letter beyond ASCII, in either encoding, may be a capital.
bool startsWithAuthor(std::string_view text) {
    if (text.empty() || !(isAsciiLetter(text[0]) || isBeyondAscii(text[0]))) return false;
    std::string_view initial = dropFirst(text, std::ranges::find_if_not(text, isInSurname) - text.begin());
    if (!initial.starts_with(", ")) return false;
    initial.remove_prefix(2);
    const std::size_t wide = std::ranges::find_if_not(initial, isBeyondAscii) - initial.begin();
    const std::size_t length = wide > 0 ? wide : !initial.empty() && isAsciiCapital(initial[0]) ? 1 : 0;
    return length > 0 && length <= 4 && initial.substr(length).starts_with('.');
}

/// The first "; " that an item follows, such as a new author.
std::size_t jointBefore(std::string_view text, bool (*startsItem)(std::string_view text)) {
    std::size_t joint = 0;
    while ((joint = text.find("; ", joint)) != npos && !startsItem(text.substr(joint + 2))) ++joint;
    return joint;
}

/// The tag of the field that a note line becomes; empty for any other line.
std::string_view tagOfNote(std::string_view line) {
    if (!containsText(line, "1  - ")) return {};
    if (startsWithText(line, "N1  - Cited By")) return "TC";
    if (containsText(line, "N1  - Language of Original Document")) return "LA";
    if (containsText(line, "N1  - Correspondence Address")) return "RP";
    return containsText(line, "N1  - References") ? "CD" : "";
}

// Today's exports write all notes of a record on one line: "Export Date: 27 November 2023; Cited By: 6; ...".

/// The same for one note of such a line.
std::string_view tagOfOneNote(std::string_view note) {
    if (startsWithText(note, "Cited By")) return "TC";
    if (startsWithText(note, "Language of Original Document")) return "LA";
    if (startsWithText(note, "Correspondence Address")) return "RP";
    return startsWithText(note, "References") ? "CD" : "";
}

/// Whether a note begins the text: a label that starts with a capital and ends with ": " ("Funding details: "), but
/// not "email: " or "Springer, Berlin: ".
bool startsWithLabel(std::string_view text) {
    if (text.empty() || !isAsciiCapital(text[0])) return false;
    const std::size_t end = text.find_first_of(",;:");
    return end != npos && text.substr(end).starts_with(": ");
}

/// The other notes of Scopus's notes line, apart from the N1 field's own "Funding text 1" and the like.
constexpr std::string_view otherScopusNotes[] = {
    "Export Date",
    "Funding details",
    "Chemicals/CAS",
    "Tradenames",
    "Manufacturers",
    "Sponsors",
    "Conference name",
    "Conference date",
    "Conference code",
    "Conference location",
    "CODEN",
    "PubMed ID",
    "Publication Stage",
    "Abbreviated Source Title",
    "Molecular Sequence Numbers",
};

/// Whether the label of a note is one that Scopus writes.
bool isScopusNote(std::string_view text) {
    if (!tagOfOneNote(text).empty() || startsWithText(text, "Funding text ")) return true;
    const std::string_view label = text.substr(0, text.find(": "));
    return std::ranges::any_of(otherScopusNotes, [&](std::string_view note) { return equalText(label, note); });
}

/// References hold labels of their own ("; Springer US: Berlin"), so only a note that Scopus writes ends them.
bool startsScopusNote(std::string_view text) { return startsWithLabel(text) && isScopusNote(text); }

std::size_t endOfNote(std::string_view notes) {
    return jointBefore(notes, tagOfOneNote(notes) == "CD" ? startsScopusNote : startsWithLabel);
}

template <class Visit>
void forEachNote(std::string_view notes, Visit visit) {
    for (std::size_t end; (end = endOfNote(notes)) != npos; notes.remove_prefix(end + 2)) visit(notes.substr(0, end));
    visit(notes);
}

class ScopusConverter {
public:
    ScopusConverter(LineWriter& writer, std::string_view firstLine) : writer_(writer), field_(writer) {
        addField(firstLine);
    }

    void take(std::string_view line) {
        if (!startsField(line)) {
            if (inReferences_) return addReferences(line);
            if (inNotes_) return appendWrapped(notes_, line);
        }
        takeGatheredNotes();
        inReferences_ = false;
        if (startsWithText(line, "N1  - ") && !startsReferenceLines(line)) {
            // A funding text or an address may go on over lines, and the notes after it with it.
            notes_ = line;
            inNotes_ = true;
        } else {
            takeLine(line);
        }
    }

    void finish() {
        takeGatheredNotes();
        const bool recordIsClosed = field_.hasTag("ER");
        field_.finish();
        if (!recordIsClosed) writeRecordEnd(writer_);
    }

private:
    /// An older export's references line alone, its references one or a few to a line on the lines that follow.
    static bool startsReferenceLines(std::string_view line) {
        return tagOfNote(line) == "CD" && endOfNote(risValue(line)) == npos;
    }

    void takeLine(std::string_view line) {
        if (const std::string_view tag = tagOfNote(line); tag == "CD") {
            addReferenceLines(afterColon(line));
        } else if (!tag.empty()) {
            addNote(tag, line);
        } else if (startsField(line)) {
            addField(line);
        } else {
            appendWrapped(field_.text(), line);
        }
    }

    void addField(std::string_view line) {
        const std::string_view tag = line.substr(0, 2);
        field_.add(tag, risFieldValue(tag, risValue(line)));
    }

    /// Times cited is a number: "Cited By: 6" gives "6", as "Cited By :6" does. The others keep the text after
    /// the colon as it stands, as they always have.
    static std::string_view noteValue(std::string_view tag, std::string_view note) {
        return tag == "TC" ? trim(afterColon(note)) : afterColon(note);
    }

    /// A correspondence address that names nothing ("Correspondence Address: ; ; ;") gives no field, or the address
    /// cleaning would count ";" as an address and a country.
    void addNote(std::string_view tag, std::string_view note) {
        const std::string_view value = noteValue(tag, note);
        if (tag == "RP" && namesNothing(value)) return;
        field_.add(tag, value);
    }

    /// A notes line with its wrapped lines: today's, with all notes of the record, or an older one with one note.
    void takeGatheredNotes() {
        if (!inNotes_) return;
        inNotes_ = false;
        if (endOfNote(risValue(notes_)) != npos) return takeNotes(risValue(notes_));
        takeLine(notes_);
    }

    /// The notes that become fields are taken out in turn; the others stay together in N1, where the last of them
    /// stood.
    void takeNotes(std::string_view notes) {
        otherNotes_.clear();
        std::size_t othersLeft = 0;
        forEachNote(notes, [&](std::string_view note) {
            if (!tagOfOneNote(note).empty()) return;
            appendTo(otherNotes_, otherNotes_.empty() ? "" : "; ", note);
            ++othersLeft;
        });
        forEachNote(notes, [&](std::string_view note) {
            if (const std::string_view tag = tagOfOneNote(note); tag == "CD") {
                addReferenceNote(afterColon(note));
            } else if (!tag.empty()) {
                addNote(tag, note);
            } else if (--othersLeft == 0) {
                field_.add("N1", otherNotes_);
            }
        });
    }

    /// Today's references note holds all references of the record, joined by "; ", and some have no author of the
    /// kind that a cut before a new author looks for, so they stay as Scopus joined them.
    void addReferenceNote(std::string_view text) {
        const std::size_t nextField = gluedFieldIn(text);
        field_.start("CD", text.substr(0, nextField));
        if (nextField != npos) addField(text.substr(nextField));
    }

    /// The first reference stands on the references line; it is cut as the lines after it are. The blank after the
    /// colon stays.
    void addReferenceLines(std::string_view text) {
        const std::string_view references = trimLeft(text);
        field_.start("CD", text.substr(0, text.size() - references.size()));
        addReferences(references);
    }

    /// A line holds one reference, or a few joined by "; " before each new author.
    void addReferences(std::string_view line) {
        line = trimLeft(line);
        const std::size_t nextField = gluedFieldIn(line);
        std::string_view references = line.substr(0, nextField);
        for (std::size_t joint; (joint = jointBefore(references, startsWithAuthor)) != npos;
             references.remove_prefix(joint + 2)) {
            addReference(references.substr(0, joint));
        }
        addReference(references);
        endReferencesAt(line, nextField);
    }

    /// The semicolons of a reference must go, but for those within a DOI ("3.0.CO;2-V").
    void addReference(std::string_view text) {
        reference_ = text;
        for (std::size_t at = 0; (at = reference_.find(';', at)) != npos; ++at) {
            if (!semicolonIsWithinDoi(text, at)) reference_[at] = ' ';
        }
        if (const std::string_view reference = trim(reference_); !reference.empty()) {
            // A first line that ends with ";" alone still ends its reference.
            appendWrapped(field_.text(), reference);
            field_.text() += "; ";
        }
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
    bool inNotes_ = false;
    std::string notes_;  // the notes line under way, with its wrapped lines
    std::string reference_;
    std::string otherNotes_;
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
