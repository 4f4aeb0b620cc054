// Front pages of US patents, copied as text from the patent office's web search.

#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"
#include "import/error_log.h"

namespace corvilan::importing {
namespace {

constexpr std::string_view pageHeading = "United States Patent";

/// Keeps the line last read, since the line that ends one block may be the heading of the next.
class PageLines {
public:
    explicit PageLines(LineReader& reader) : reader_(reader) {}

    bool advance() {
        const auto next = reader_.next();
        if (next) line_ = withoutByteOrderMark(*next);
        return next.has_value();
    }

    /// Reads the line that must follow a heading.
    std::string_view following() {
        if (!advance()) reader_.fail("the file ends after " + inQuotes(trim(line_)));
        return line_;
    }

    std::string_view line() const { return line_; }
    bool isAt(std::string_view heading) const { return equalText(trim(line_), heading); }

    /// Calls add(text, line) for each further line until one `ends` the block, and returns the text.
    template <class Ends, class Add>
    std::string gather(Ends ends, Add add) {
        std::string text;
        while (advance() && !ends(line())) add(text, line());
        return text;
    }

private:
    LineReader& reader_;
    std::string line_;
};

void addWords(std::string& text, std::string_view line) { appendTo(text, trim(line), ' '); }

/// The pages spell an a with a ring ".ang.".
void addNames(std::string& text, std::string_view line) { addWords(text, replaceText(line, ".ang.", "a")); }

void addInventors(std::string& text, std::string_view line) {
    std::string names;
    forEachPiece(line, ";", [&](std::string_view name) {
        if (!trim(name).empty()) addWords(names, name);
    });
    addNames(text, names);
}

/// Each inventor ends with a place in parentheses.
std::string separatedInventors(std::string_view text) {
    std::string separated;
    for (std::size_t close; (close = text.find(')')) != npos; text = trim(text.substr(close + 1))) {
        separated += text.substr(0, close);
        dropFinalBlanks(separated);
        separated += "); ";
    }
    return std::string(withoutFinal(separated += text, "; "));
}

void closeEntry(std::string& text) {
    dropFinalBlanks(text);
    text += "; ";
}

bool endsIndentedBlock(std::string_view line) { return !isIndented(line, 10); }

bool endsCitations(std::string_view line) {
    return (line.size() > 1 && trim(line).empty()) || containsText(line, "Primary Examiner");
}

enum class Layout { Old, New };

struct FrontPage {
    std::optional<std::string> number, year, title, inventors, assignee, filingYear;
    std::optional<std::string> internationalClasses, usClasses, citedPatents, otherReferences;
};

void writeFrontPage(LineWriter& writer, const FrontPage& page, std::int64_t runningNumber) {
    const auto valueOf = [](const std::optional<std::string>& value) {
        return value ? trim(*value) : std::string_view("Not Found");
    };
    writeField(writer, "AA- US patent front page");
    writeField(writer, "NO- ", runningNumber);
    writeField(writer, "PN- ", valueOf(page.number));
    writeField(writer, "PY- ", valueOf(page.year));
    writeField(writer, "TI- ", valueOf(page.title));
    writeField(writer, "IN- ", valueOf(page.inventors));
    writeField(writer, "AS- ", valueOf(page.assignee));
    writeField(writer, "PF- ", valueOf(page.filingYear));
    writeField(writer, "IC- ", valueOf(page.internationalClasses));
    writeField(writer, "UC- ", valueOf(page.usClasses));
    writeField(writer, "CP- ", withoutFinal(withoutFinal(valueOf(page.citedPatents), ";"), "/"));
    writeLastField(writer, concat("CD- ", withoutFinal(withoutFinal(valueOf(page.otherReferences), ";"), ".")));
}

class FrontPageConverter {
public:
    FrontPageConverter(LineReader& reader, LineWriter& writer, Layout layout)
        : lines_(reader), writer_(writer), isOld_(layout == Layout::Old) {}

    void convert() {
        while (isAtNextPage() || lines_.advance()) readBlocks();
        writeFrontPage(writer_, page_, ++pages_);
    }

    /// Of the page last begun.
    std::string numberField() const { return page_.number ? "PN- " + *page_.number : ""; }

private:
    bool isAtNextPage() const { return page_.number && lines_.isAt(pageHeading); }

    /// No block reaches into the next page.
    template <class Ends, class Add>
    std::string gather(Ends ends, Add add) {
        return lines_.gather([&](std::string_view line) { return ends(line) || isAtNextPage(); }, add);
    }

    /// The line that ends a block can open only one of those below it.
    void readBlocks() {
        if (lines_.isAt(pageHeading)) startPage();
        if (!page_.year) readYearAndTitle();
        if (page_.number && lines_.isAt("Design Claims")) *page_.number += "/Design Claims";
        if (lines_.isAt("Filed:")) readFilingYear();
        if (lines_.isAt("Inventors:")) readInventors();
        if (lines_.isAt("Assignee:")) page_.assignee = withoutFinal(gather(endsIndentedBlock, addNames), ". ");
        readClasses();
        if (lines_.isAt("U.S. Patent Documents")) readCitedPatents();
        if (lines_.isAt("Other References")) readOtherReferences();
    }

    void startPage() {
        const bool closesPage = page_.number.has_value();
        if (closesPage) writeFrontPage(writer_, page_, ++pages_);
        const std::string_view number = trim(lines_.following());
        if (closesPage) page_ = {};
        page_.number = number;
    }

    void readYearAndTitle() {
        std::size_t date = lines_.line().find(", 20");
        if (date == npos) date = lines_.line().find(", 19");
        if (date == npos) return;
        page_.year = lines_.line().substr(date + 2, 4);
        page_.title = gather([](std::string_view line) { return isIndented(line, 5); }, addWords);
    }

    void readFilingYear() {
        const std::string_view date = lines_.following();
        page_.filingYear = date.substr(date.find(',') + 1);
    }

    void readInventors() {
        const auto isHeading = [](std::string_view line) {
            return line.size() > 1 && line[0] == ' ' && isLetter(line[1]);
        };
        page_.inventors = separatedInventors(withoutFinal(gather(isHeading, addInventors), ". "));
    }

    /// The two layouts have the two kinds in opposite order.
    void readClasses() {
        const auto readUnder = [&](std::optional<std::string>& classes, std::string_view heading,
                                   std::string_view newer) {
            if (lines_.isAt(heading) || (!isOld_ && lines_.isAt(newer))) {
                classes = gather(endsIndentedBlock, addWords);
            }
        };
        const auto readInternational = [&] { readUnder(page_.internationalClasses, "Intl. Cl. :", "Intern'l Class:"); };
        if (isOld_) readInternational();
        readUnder(page_.usClasses, "Current U.S. Cl.:", "Current U.S. Class:");
        if (!isOld_) readInternational();
    }

    void readCitedPatents() {
        const auto ends = [&](std::string_view line) {
            return isOld_ ? !isIndented(line, 5) : endsCitations(line) || lines_.isAt("Foreign Patent Documents");
        };
        page_.citedPatents = gather(ends, [&](std::string& text, std::string_view line) {
            appendTo(text, trim(line), '/');
            if (isOld_ ? line.find('/') != npos : line.ends_with(' ')) closeEntry(text);
        });
    }

    void readOtherReferences() {
        const auto ends = [&](std::string_view line) {
            return isOld_ ? line.size() > 1 && !isIndented(line, 5) : endsCitations(line);
        };
        const std::string references = gather(ends, [&](std::string& text, std::string_view line) {
            addWords(text, replaceText(line, ";", ","));
            if (isOld_ ? line.empty() : line.ends_with(' ')) closeEntry(text);
        });
        // In the old layout an empty line follows the heading, and closes an entry that is none.
        const bool startsWithSeparator = isOld_ && !page_.otherReferences && references.starts_with(';');
        page_.otherReferences = dropFirst(references, startsWithSeparator ? 1 : 0);
    }

    PageLines lines_;
    LineWriter& writer_;
    bool isOld_;
    FrontPage page_;
    std::int64_t pages_ = 0;
};

void convertFrontPages(Workbench& bench, Layout layout) {
    bench.describe(concat(
        layout == Layout::Old ? "This procedure converts old screen dumps using Netscape from from"
                              : "This procedure converts screen dumps using Netscape from",
        " USPTO www-server (https://patents.uspto.gov/access/search-adv.html), into what almost looks like a "
        "Dialog-format.\r"
        "To copy from USPTO in Netscape, view the first patent, be sure 'document done' shows, press Ctrl+A, then "
        "Ctrl+C, switch to Word and Ctrl+V, then go back to Netscape and view next patent."));
    convertToDocFile(bench, [&](LineReader& reader, LineWriter& writer) {
        FrontPageConverter converter(reader, writer, layout);
        try {
            converter.convert();
        } catch (const Error&) {
            logFailure(bench, "Something is wrong in the file you are freading!",
                       "Well, somethings wrong in this patent!", "Patnr: " + converter.numberField());
            throw;
        }
    });
}

void addAbstractLine(std::string& text, std::string_view line) {
    appendTo(text, trim(line).empty() ? "" : withoutFinal(line, " "), ' ');
}

}  // namespace

void ConvertPatentFrontPagesOld(Workbench& bench) { convertFrontPages(bench, Layout::Old); }

void ConvertPatentFrontPages(Workbench& bench) { convertFrontPages(bench, Layout::New); }

void PatentAbstracts(Workbench& bench) {
    bench.describe(
        "If you wish to study, or add, abstracts to patents this procedure takes out patent number and abstract from "
        "each front-page and puts the result in filename.abs.");
    convertDownload(bench, "abs", [&](LineReader& reader, LineWriter& writer) {
        PageLines lines(reader);
        std::string number;
        std::int64_t pages = 0;
        bool pageHasAbstract = false;
        const auto isAtInventors = [&](std::string_view = {}) { return lines.isAt("Inventors:"); };
        while (lines.advance()) {
            if (lines.isAt(pageHeading)) {
                pageHasAbstract = false;
                ++pages;
                number = trim(lines.following());
            }
            if (lines.isAt("Abstract")) {
                pageHasAbstract = true;
                lines.following();
                const std::string abstract = lines.gather(isAtInventors, addAbstractLine);
                if (!isAtInventors()) break;
                writer.row(number, abstract);
                bench.setBox(concat("Read: ", pages, " patents"));
            }
            if (!pageHasAbstract && isAtInventors()) writer.row(number, "No abstract found");
        }
    });
    bench.refreshFiles();
}

}  // namespace corvilan::importing
