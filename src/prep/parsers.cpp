#include "prep/parsers.h"

#include <memory>

#include "common/encoding.h"
#include "common/sorters.h"
#include "common/stop_words.h"
#include "import/cited_reference.h"
#include "prep/field_values.h"

namespace corvilan::prep {
namespace {

std::string_view textToCut(const DocField& field, std::string& storage) {
    const std::string_view value = trimLeft(closedValue(field, storage));
    return field.isOneLine() ? trimRight(value) : value;
}

/// Without a closing bar, the star that marks a main term, and blanks at either end.
std::string_view cleanItem(std::string_view item) {
    item = trim(item);
    if (item.ends_with('|')) item.remove_suffix(1);
    if (item.starts_with('*')) item.remove_prefix(1);
    return trim(item);
}

/// Items end at "; ". The first also ends at a bare ";", unless that may belong to a DOI.
void cutItems(std::string_view text, Units& items) {
    items.clear();
    const std::size_t first = text.find(';');
    if (first != npos && !text.substr(first).starts_with("; ") && importing::doiStart(text.substr(0, first)) == npos &&
        !importing::semicolonIsWithinDoi(text, first)) {
        items.push_back(cleanItem(text.substr(0, first)));
        text.remove_prefix(first + 1);
    }
    forEachUnit(text, "; ", [&](std::string_view item) { items.push_back(cleanItem(item)); });
}

/// At least one character stays.
std::string_view withoutPunctuation(std::string_view word) {
    const auto isPunctuation = [&](std::size_t i) {
        return rankOf(word[i]) < rankOf('0') && !insideUtf8Sequence(word, i);
    };
    while (word.size() > 1 && isPunctuation(word.size() - 1)) word.remove_suffix(1);
    while (word.size() > 1 && isPunctuation(0)) word.remove_prefix(1);
    return word;
}

/// A text of one word keeps it, stop word or not.
void cutWords(LongWork& work, std::string_view text, const TextIndex& stopWords, Units& words) {
    words.clear();
    forEachPiece(text, " ", [&](std::string_view word) {
        work.keepAlive();
        if (word.size() == text.size() || !stopWords.contains(word)) words.push_back(withoutPunctuation(word));
    });
}

/// From the last "PY- " line before the references; empty if there is none.
std::string_view yearBeforeReferences(const DocRecord& record) {
    std::string_view year;
    for (const std::string_view line : record.lines) {
        if (isFieldLine(line, referencesPrefix)) break;
        if (isFieldLine(line, "PY- ")) year = withoutClosingBars(dropFirst(line, tagPrefixLength)).substr(0, 4);
    }
    return year;
}

}  // namespace

Parser WholeField(const std::string& TagPrefix) {
    return [TagPrefix, storage = std::string()](const DocRecord& record, UnitWriter& out) mutable {
        record.forEachField(TagPrefix, [&](const DocField& field) {
            if (!field.closed) return;
            // Here every further line is joined by a blank, even one that holds nothing before its bar.
            const bool endsWithEmptyLine = trimLeft(field.lines.back()).starts_with('|');
            out.add(record, field.value(storage), endsWithEmptyLine ? " " : "");
        });
    };
}

Parser OutAnySeparated(const std::string& TagPrefix, UnitOrder order) {
    return [=, storage = std::string(), items = Units()](const DocRecord& record, UnitWriter& out) mutable {
        record.forEachField(TagPrefix, [&](const DocField& field) {
            cutItems(textToCut(field, storage), items);
            if (order == UnitOrder::Ascending) BubbDuplicate(out.work(), items);
            for (const std::string_view item : items) out.add(record, item);
        });
    };
}

Parser OutTitleWords(const std::string& TagPrefix, std::string_view StopWordList, UnitOrder order) {
    const auto stopWords = std::make_shared<TextIndex>(stopWordsOf(StopWordList));
    // An empty word gives no row, but unless it is stopped it takes part in the sort, and so in the order of ties.
    if (StopWordList.find("  ") != npos) stopWords->insert("");
    return [=, storage = std::string(), words = Units()](const DocRecord& record, UnitWriter& out) mutable {
        record.forEachField(TagPrefix, [&](const DocField& field) {
            cutWords(out.work(), textToCut(field, storage), *stopWords, words);
            if (order == UnitOrder::Ascending) BubbDuplicate(out.work(), words);
            for (const std::string_view word : words) {
                if (!word.empty()) out.add(record, word);
            }
        });
    };
}

Parser OutCRField() {
    return [references = Units()](const DocRecord& record, UnitWriter& out) mutable {
        sortedReferencesOf(out.work(), record, Indentation::Trimmed, references);
        for (const std::string_view reference : references) out.add(record, reference);
    };
}

Parser CitedReferenceYear() {
    return [references = Units()](const DocRecord& record, UnitWriter& out) mutable {
        sortedReferencesOf(out.work(), record, Indentation::FourCharacters, references);
        const std::string_view year = yearBeforeReferences(record);
        for (const std::string_view reference : references) {
            if (!trimLeft(reference).empty()) out.add(record, year, ' ', reference);
        }
    };
}

Parser Journal() {
    return [storage = std::string()](const DocRecord& record, UnitWriter& out) mutable {
        record.forEachField(journalPrefix, [&](const DocField& field) {
            const std::string_view value = field.value(storage);
            const bool mustHaveComma = field.isOneLine();
            out.add(record, mustHaveComma ? journalTitleOf(value) : value.substr(0, value.find(',')));
        });
    };
}

Parser PublicationYear() {
    return [storage = std::string()](const DocRecord& record, UnitWriter& out) mutable {
        record.forEachField(journalPrefix, [&](const DocField& field) {
            out.add(record, publicationYearOf(field.value(storage, ValueEnd::ClosingBars)));
        });
    };
}

}  // namespace corvilan::prep
