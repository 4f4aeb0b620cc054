#include <algorithm>

#include "common/letter_case.h"
#include "common/rows.h"
#include "import/cited_reference.h"
#include "normalise/commands.h"
#include "normalise/row_commands.h"

namespace corvilan::normalise {
namespace {

/// "SMITH J. A., 1999" becomes "SMITH J, 1999". The initials are the name's last word.
void writeWithFirstInitial(std::string_view row, LineWriter& out) {
    std::string_view name = row.substr(0, row.find(", "));
    const std::string_view rest = row.substr(name.size());
    std::string joined;
    if (name.find(". ") != npos) name = joined = replaceText(name, ". ", "");
    if (const std::size_t blank = name.rfind(' '); blank != npos) {
        name = name.substr(0, blank + 1 + initialOf(name.substr(blank + 1)).size());
    }
    out.line(name, rest);
}

struct Particle {
    std::string_view apart, joined;
};

/// They are joined in this order, each to what the ones before have left.
constexpr Particle particles[] = {
    {"van den ", "VanDen"}, {"van de ", "VanDe"}, {"van der ", "VanDer"}, {"von den ", "VonDen"},
    {"von der ", "VonDer"}, {"von de ", "VonDe"}, {"van ", "Van"},        {"von ", "Von"},
    {"de la ", "Dela"},     {"al ", "Al"},        {"da ", "Da"},          {"de ", "De"},
    {"dela ", "Dela"},      {"di ", "Di"},        {"do ", "Do"},          {"du ", "Du"},
    {"el ", "El"},          {"el ", "El"},        {"la ", "La"},          {"le ", "Le"},
    {"lo ", "Lo"},          {"st ", "St"},        {"abd ", "Abd"},        {"abu ", "Abu"},
    {"ben ", "Ben"},        {"dal ", "Dal"},      {"del ", "Del"},        {"dei ", "Dei"},
    {"den ", "Den"},        {"der ", "Der"},      {"dos ", "Dos"},        {"mac ", "Mac"},
    {"mc ", "Mc"},          {"san ", "San"},      {"ten ", "Ten"},
};

bool startsWithParticle(std::string_view column) {
    constexpr std::size_t longestFirstWord = 4;
    const std::string_view start = column.substr(0, longestFirstWord + 1);
    if (std::ranges::count(start, ' ') == 0) return false;
    return std::ranges::any_of(particles, [&](const Particle& p) { return startsWithText(column, p.apart); });
}

bool anyColumnStartsWithParticle(std::string_view columns) {
    for (std::size_t tab; !startsWithParticle(columns); columns.remove_prefix(tab + 1)) {
        if ((tab = columns.find('\t')) == npos) return false;
    }
    return true;
}

/// Brings the author that starts a row's unit into the form "Vanderkorvald AB".
class AuthorFormatter {
public:
    /// With `namesOnly` the whole unit is the name; otherwise it ends at the first comma.
    AuthorFormatter(bool namesOnly, bool keepDoi) : namesOnly_(namesOnly), keepDoi_(keepDoi) {}

    void operator()(std::string_view row, LineWriter& out) {
        if (!keepDoi_) row = row.substr(0, importing::doiStart(row));
        const std::size_t start = row.find('\t') + 1;
        if (start == 0) return out.line(row, '\t');
        if (start == row.size()) return out.line(row);

        std::size_t comma = std::min(row.find(','), row.size());
        if (comma >= start + shortestNameWithParticle && anyColumnStartsWithParticle(row.substr(start))) {
            row = withParticlesJoined(row);
            comma = std::min(row.find(','), row.size());
        }
        const std::size_t end = namesOnly_ ? row.size() : comma;
        if (end < start) throw RowError("the row has a comma before its first TAB");
        out.line(row.substr(0, start), formatted(row.substr(start, end - start)), row.substr(end));
    }

private:
    /// In a shorter name, such as "Le VT", the particle is the surname.
    static constexpr std::size_t shortestNameWithParticle = 6;

    std::string_view withParticlesJoined(std::string_view row) {
        joined_ = row;
        for (const Particle& particle : particles) {
            for (std::size_t column = 0; (column = joined_.find('\t', column) + 1) != 0;) {
                if (!startsWithText(dropFirst(joined_, column), particle.apart)) continue;
                joined_.replace(column, particle.apart.size(), particle.joined);
                break;
            }
        }
        return joined_;
    }

    /// The surname runs to the first blank that follows no full stop. The capitals after it are the initials.
    std::string_view formatted(std::string_view name) {
        name_.clear();
        std::size_t i = 0;
        for (char before = 0; i < name.size() && (name[i] != ' ' || before == '.'); before = name[i++]) {
            if (name[i] != ' ' && name[i] != '.' && name[i] != '-') name_ += name[i];
        }
        capitalise(name_);
        if (i == name.size()) return name_;

        if (name_.empty()) throw RowError("the name begins with a blank");
        std::erase(name_, ',');
        name_ += ' ';
        for (const char c : name.substr(i)) {
            if (isAsciiCapital(c)) name_ += c;
        }
        return name_;
    }

    bool namesOnly_;
    bool keepDoi_;
    std::string joined_;
    std::string name_;
};

}  // namespace

/// Edit out-files > Keep only author's first initial
void Authorinitial_Click(Workbench& bench) {
    bench.describe("Makes a new out-file with author+1st initial (One character after first blank).");
    editIntoDerivedFile(bench, bench.useSelectedFile(), "1st", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        writeWithFirstInitial);
}

/// Edit out-files > Convert Upper Lower Case > Good for author/cited author in out-file
void UpLowAuthor_Click(Workbench& bench) {
    bench.describe(
        "This procedure changes strings from:\r'KORVALD AB'\rto 'Korvald AB'\r"
        "It also removes hyphens, periods etc from author names, resorts elements in cited references.\r"
        "Look at filename.loa!");
    bench.checkFilesFirst({bench.currentFile()}, {bench.derivedPath("loa")});
    const bool namesOnly = bench.askYesNo(
        "Does your list only contain author names, and no extra characters to the the right of author names?");
    const bool keepDoi = bench.askYesNo("Do you wish to keep DOI at the end of reference strings?");
    deriveRecasedFile(bench, "loa", AuthorFormatter(namesOnly, keepDoi));
}

}  // namespace corvilan::normalise
