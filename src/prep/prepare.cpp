// The Prep button: the questions, the choice of parser and the summary of each field kind.

#include "common/stop_words.h"
#include "import/formats.h"
#include "prep/commands.h"
#include "prep/field_kinds.h"
#include "prep/field_values.h"
#include "prep/parsers.h"

namespace corvilan::prep {
namespace {

constexpr std::string_view noFieldKind = "No kind of field is chosen in the list beside Prep.";

UnitOrder askUnitOrder(Workbench& bench) {
    const bool keep = bench.ask("Do you, for whatever reason, want to keep the ordering of units/words?");
    return keep ? UnitOrder::AsInField : UnitOrder::Ascending;
}

std::string askStopWordList(Workbench& bench) {
    const bool ownWords = bench.ask(
        "Do you wish to use your own list of stopwords? Then be sure that all words are listed in 'The List'!\r\r"
        "If you have frequencies+words in the first column of 'The List' you may select the words you wish to use as "
        "stopwords and then use 'Co-occurrence/Select units via list box', and the go back to this routine!");
    if (!ownWords) return std::string(builtInStopWords);
    const bool builtInToo =
        bench.askYesNo(concat("Do you wish to include these default stopwords? Answer Yes!: \r", builtInStopWords,
                              "\rOr do you only wish to include the words in the list? Answer No!"));
    std::string StopWordList(builtInToo ? builtInStopWords : " ");
    for (const std::string_view row : bench.list.rows()) appendTo(StopWordList, row, ' ');
    return StopWordList;
}

/// Mostly a mistyped tag, which would otherwise leave an empty out-file over the earlier one. A command that runs Prep
/// as its step goes on with the empty out-file.
void refuseMissingField(const Workbench& bench, const Path& docFile, std::string_view fieldPrefix) {
    if (bench.isCalled()) return;
    throw Refusal{concat("No record of ", fileNameOf(docFile), " holds the tag ", fieldPrefix.substr(0, 2),
                         ". Nothing is written."),
                  Refusal::Shown::InTheBox};
}

/// One run of Prep, from the moment its files are open.
class Preparation {
public:
    Preparation(Workbench& bench, const Path& input, const Path& output)
        : bench_(bench), reader_(bench.read(input)), writer_(bench.write(output)) {}

    void citedReferences() {
        parse(OutCRField(), referencesPrefix);
        finish(summary("", "  Look at:"));
    }

    void citedReferencesWithYear() {
        parse(CitedReferenceYear());
        if (units_.count() == 0) failWithoutReferences(reader_.path());
        finish(prepared(records_));
    }

    void separatedField() {
        const std::string prefix = tagPrefixOf(bench_.oldTag());
        parse(OutAnySeparated(prefix, askUnitOrder(bench_)), prefix);
        finish(summary("", " Look at:"));
    }

    void titleWords() {
        bench_.list.removeFirstColumn();
        const std::string StopWordList = askStopWordList(bench_);
        const std::string prefix = tagPrefixOf(bench_.oldTag());
        parse(OutTitleWords(prefix, StopWordList, askUnitOrder(bench_)), prefix);
        finish(summary());
    }

    void wholeField() {
        const std::string prefix = tagPrefixOf(bench_.oldTag());
        parse(WholeField(prefix), prefix);
        finish(summary());
    }

    void journal() { journalField(Journal()); }

    void journalField(const Parser& parser) {
        parse(parser, journalPrefix);
        const std::string count = units_.count() > 0 ? concat(units_.count()) : "";
        finish(concat(stopwatch_.secondsText(), " sec.   N of units: ", count));
    }

private:
    static std::string prepared(std::int64_t records) { return concat("Doc: ", records, " prepared"); }

    std::string summary(std::string_view beforeCount = " ", std::string_view beforePath = ". Look at: ") const {
        return concat(prepared(records_), ", n of units:", beforeCount, units_.count(), beforePath, writer_.path());
    }

    /// Counts every record, a last one without its end too, but not the empty lines after the last end. Where no
    /// record holds the field of `fieldPrefix`, if one is given, nothing is written.
    void parse(const Parser& parser, std::string_view fieldPrefix = {}) {
        bool someRecordHoldsTheField = fieldPrefix.empty();
        forEachRecord(reader_, [&](const DocRecord& record) {
            parser(record, units_);
            someRecordHoldsTheField = someRecordHoldsTheField || record.field(fieldPrefix).has_value();
            if (record.closed() || !record.isEmpty()) records_ = record.docnr;
            bench_.progress([&] { return prepared(record.docnr); });
        });
        if (!someRecordHoldsTheField) refuseMissingField(bench_, reader_.path(), fieldPrefix);
    }

    void finish(std::string finalText) {
        RefreshFileList();
        bench_.setBox(std::move(finalText));
    }

    void RefreshFileList() { bench_.Selectfilnamnet(writer_.path()); }

    Workbench& bench_;
    WorkTime stopwatch_{bench_};
    LineReader reader_;
    LineWriter& writer_;
    UnitWriter units_{writer_};
    std::int64_t records_ = 0;
};

/// What a field kind asks of Old Tag before any question.
enum class OldTag { Unread, Checked, Required };

/// The field kinds that Prep knows, the typed one among them.
struct FieldKind {
    std::string_view caption;
    OldTag oldTag;
    void (Preparation::*prepare)();
};

constexpr FieldKind fieldKinds[] = {
    {fieldKind::citedReferences, OldTag::Unread, &Preparation::citedReferences},
    {fieldKind::citedReferencesWithYear, OldTag::Unread, &Preparation::citedReferencesWithYear},
    {fieldKind::separatedField, OldTag::Required, &Preparation::separatedField},
    {fieldKind::titleWords, OldTag::Checked, &Preparation::titleWords},
    {fieldKind::wholeField, OldTag::Checked, &Preparation::wholeField},
    {fieldKind::journal, OldTag::Unread, &Preparation::journal},
};

/// Null for a text that is no field kind, letter case aside.
const FieldKind* fieldKindOf(const Workbench& bench) {
    const auto found = std::ranges::find_if(
        fieldKinds, [&](const FieldKind& kind) { return equalText(bench.fieldKind(), kind.caption); });
    return found == std::end(fieldKinds) ? nullptr : &*found;
}

/// The field that the kind reads, where the panel tells it: with Old Tag PY, the year question may turn to the journal
/// field, and the references with their year say themselves that there are none.
std::optional<std::string> fieldToRead(const Workbench& bench) {
    const FieldKind* kind = fieldKindOf(bench);
    if (!kind || equalText(bench.oldTag(), "PY") || kind->prepare == &Preparation::citedReferencesWithYear) {
        return std::nullopt;
    }
    if (kind->prepare == &Preparation::citedReferences) return std::string(referencesPrefix);
    if (kind->prepare == &Preparation::journal) return std::string(journalPrefix);
    return tagPrefixOf(bench.oldTag());
}

/// What the file can tell before any question: that it is a doc-file, which Prep does not write over, and that a
/// record holds the field. A command that runs Prep as its step has checked its file.
void checkInput(Workbench& bench, const Path& input, const Path& output) {
    bench.checkFilesFirst({input}, {output});
    if (bench.isCalled()) return;
    importing::requireDocFile(bench, input);
    const std::optional<std::string> prefix = fieldToRead(bench);
    if (!prefix) return;
    LineReader reader = bench.read(input);
    DocRecord record;
    while (readRecord(reader, record)) {
        if (record.field(*prefix)) return;
    }
    refuseMissingField(bench, input, *prefix);
}

/// What the panel alone can tell, told before any question: a known field kind, and a fit tag for the kinds that need
/// one. The year question can make the field kind needless.
void checkPanel(const Workbench& bench) {
    const FieldKind* kind = fieldKindOf(bench);
    if (!kind && !equalText(bench.oldTag(), "PY")) throw Error(std::string(noFieldKind));
    if (!kind || kind->oldTag == OldTag::Unread) return;
    if (kind->oldTag == OldTag::Required) {
        checkedTagPrefix(bench.oldTag(), "You must type a field tag in the Old Tag box");
    } else {
        checkedTagPrefix(bench.oldTag());
    }
}

}  // namespace

/// Panel > Prep
void cmdPrepare_Click(Workbench& bench) {
    bench.describe(
        "This procedure makes an out-file (filename.out), that can be used for frequency calculations etc. It will "
        "have the form : recordnr+tab+data.\r\r"
        "Select field first. 'Any ; separated field' means that the units within the field are separated with a "
        "semicolon. Remember to fill in the field tag in the text box labeled 'Old Tag'! If there are several units "
        "in a field they will be sorted in ascending order, but duplicate units will not be deleted here.");
    bench.setTrapText("You did something wrong!");
    const Path output = bench.derivedPath("out");
    checkPanel(bench);
    const Path input = bench.currentFile();
    checkInput(bench, input, output);
    bench.confirmOverwrite(output);
    Preparation prepare(bench, input, output);

    bench.state.TagPrefix = tagPrefixOf(bench.oldTag());
    if (equalText(bench.oldTag(), "PY") && bench.ask(yearFromJournalQuestion)) {
        bench.state.TagPrefix = journalPrefix;
        return prepare.journalField(PublicationYear());
    }
    const FieldKind* kind = fieldKindOf(bench);
    if (!kind) throw Error(std::string(noFieldKind));
    (prepare.*kind->prepare)();
}

}  // namespace corvilan::prep
