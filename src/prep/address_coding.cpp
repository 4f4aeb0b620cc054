// Countries and sectors for addresses of the form "Organisation/Department/City//Country". No menu item starts these.

#include <optional>

#include "common/multi_matcher.h"
#include "common/rows.h"
#include "common/text_index.h"
#include "import/countries.h"
#include "prep/commands.h"
#include "prep/field_values.h"

namespace corvilan::prep {
namespace {

/// Finds a sector by its keywords. Where several are found, the last sector wins.
class SectorKeywords {
public:
    static constexpr std::array<std::string_view, 4> sectors = {"Industry", "Government", "Hospital", "University"};

    SectorKeywords(LongWork& work, const std::array<Units, sectors.size()>& keywords) {
        for (const Units& ofSector : keywords) matchers_.emplace_back(work, ofSector);
    }

    std::optional<std::string_view> sectorOf(std::string_view address) const {
        for (std::size_t i = sectors.size(); i-- > 0;) {
            if (matchers_[i].occursIn(address)) return sectors[i];
        }
        return std::nullopt;
    }

private:
    std::vector<MultiMatcher> matchers_;
};

SectorKeywords organisationKeywords(LongWork& work) {
    return SectorKeywords(work, {
                                    Units({" ab/", " ab "}),
                                    Units({"natl ", "cty "}),
                                    Units({"hosp", "sjukhus"}),
                                    Units({"karolinska inst", "chalmers", "royal inst te", "univ"}),
                                });
}

SectorKeywords rowKeywords(LongWork& work) {
    return SectorKeywords(work, {
                                    Units({" ab/", "ABB ", "AB ", "ASTRA", "KABI", "PHARMACIA"}),
                                    Units({"natl ", "cty ", "CTR EPIDEMIOL", "EISCAT", "SWEDISH ENVIRONM RES INST",
                                           "SWEDISH INST INFECT DIS CONTROL", "SWEDISH INST SPACE PHYS",
                                           "SWEDISH MUSEUM NAT HIST", "SWEDISH PULP & PAPER RES INST"}),
                                    Units({"hosp", "sjukhus"}),
                                    Units({"karolinska", "BIOMED CTR", "LUDWIG", "ASTRON OBSERV", "CHEM CTR LUND",
                                           "FAC ", "chalmers", "INST SURFACE CHEM", "LINKOPING INST TECHNOL",
                                           "LUND INST TECHNOL", "LUND OBSERV", "royal inst te", "univ"}),
                                });
}

std::string_view countryOf(std::string_view address) {
    const std::size_t slashes = address.find("//");
    return slashes == npos ? "" : wholeCountry(address.substr(slashes + 2));
}

/// The user's look-up file: each line is a class, a TAB and any text that names organisations.
class OrganisationClasses {
public:
    explicit OrganisationClasses(LineReader reader)
        : work_(reader.work()), path_(reader.path()), lines_(reader.readAll()) {}

    /// From the first line that holds the address's organisation.
    std::optional<std::string_view> classOf(std::string_view address) {
        const std::size_t slash = address.find('/');
        if (slash == npos) {
            throw RowError(concat("the address ", inQuotes(address), " of the record that starts here has no \"/\""));
        }
        const std::string_view organisation = address.substr(0, slash);
        if (const auto* known = searched_.find(organisation)) return *known;
        return searched_[organisation] = search(organisation);
    }

private:
    std::optional<std::string_view> search(std::string_view organisation) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            work_.keepAlive();
            if (lines_[i].empty() || !containsText(lines_[i], organisation)) continue;
            if (docPrefix(lines_[i]).empty()) failAt(path_, static_cast<std::int64_t>(i) + 1, "the row has no TAB");
            return firstColumn(lines_[i]);
        }
        return std::nullopt;
    }

    LongWork& work_;
    Path path_;
    Rows lines_;
    TextMap<std::optional<std::string_view>> searched_;
};

/// Copies the records with a new field after each "CS- " field: "$" and the code of each address that has one.
template <class CodeOf>
void addCodeField(LineReader& reader, LineWriter& writer, std::string_view newPrefix, CodeOf codeOfAddress) {
    std::string storage, codes;
    Units addresses;
    forEachRecord(reader, [&](const DocRecord& record) {
        auto uncopied = record.lines.begin();
        record.forEachField("CS- ", [&](const DocField& field) {
            const auto last =
                record.lines.begin() + (field.lineNumber - record.lineNumber + std::ssize(field.lines) - 1);
            const bool endsRecord = isRecordEnd(*last);
            writer.lines(std::span(std::exchange(uncopied, last + 1), last));
            // A field that ran into the record's "ER- ||" is closed, or it would take in the new field.
            if (endsRecord || (field.closed && !isFieldEnd(*last))) {
                writeField(writer, withoutClosingBars(*last));
            } else {
                writer.line(*last);
            }

            cutAtEach(field.value(storage, ValueEnd::ClosingBars), ";", addresses);
            codes = newPrefix;
            for (const std::string_view address : addresses) {
                writer.work().keepAlive();
                if (const std::optional<std::string_view> code = codeOfAddress(address)) appendTo(codes, '$', *code);
            }
            endsRecord ? writeLastField(writer, codes) : writeField(writer, codes);
        });
        writer.lines(std::span(uncopied, record.lines.end()));
    });
}

}  // namespace

/// Writes name.geo, with the countries of the addresses in a "GL- " field.
void GeographicLocation(Workbench& bench) {
    LineReader reader = bench.read(bench.currentFile());
    addCodeField(reader, bench.write(bench.derivedPath("geo")), "GL- ", countryOf);
}

/// Writes name.org, with the classes of the Swedish addresses in a "TY- " field. Those that neither a keyword nor
/// name.rst classifies are listed in name.not.
void Typeoforganization(Workbench& bench) {
    OrganisationClasses lookUp(bench.read(bench.derivedPath("rst")));
    LineReader reader = bench.read(bench.currentFile());
    bench.checkFilesFirst({}, {bench.derivedPath("org"), bench.derivedPath("not")});
    LineWriter& writer = bench.write(bench.derivedPath("org"));
    LineWriter& unclassified = bench.write(bench.derivedPath("not"));
    const SectorKeywords keywords = organisationKeywords(bench.work());
    addCodeField(reader, writer, "TY- ", [&](std::string_view address) -> std::optional<std::string_view> {
        if (!containsText(address, "sweden")) return std::nullopt;
        if (const auto sector = keywords.sectorOf(address)) return sector;
        if (startsWithText(address, "AB ")) return "Industry";
        if (const auto listed = lookUp.classOf(address)) return listed;
        unclassified.row("Other", address);
        return "Other";
    });
}

/// Splits name.out into name.oux, with the sector of each Swedish address that has a keyword, and name.nux.
void CodeSector(Workbench& bench) {
    LineReader reader = bench.read(bench.derivedPath("out"));
    bench.checkFilesFirst({}, {bench.derivedPath("oux"), bench.derivedPath("nux")});
    LineWriter& coded = bench.write(bench.derivedPath("oux"));
    LineWriter& uncoded = bench.write(bench.derivedPath("nux"));
    const SectorKeywords keywords = rowKeywords(bench.work());
    reader.forEach([&](std::string_view row) {
        constexpr std::size_t fixedKeyWidth = 8;
        const std::string_view key = docPrefix(row).empty() ? row.substr(0, fixedKeyWidth) : docPrefix(row);
        const auto sector = containsText(row, "//Sweden") ? keywords.sectorOf(row) : std::nullopt;
        sector ? coded.line(key, *sector) : uncoded.row("Uncoded", key, row.substr(key.size()));
    });
}

}  // namespace corvilan::prep
