// Journals looked up at the Sherpa Romeo service, one request for each row.

#include <algorithm>

#include "common/encoding.h"
#include "common/rows.h"
#include "docfile/commands.h"
#include "shell/web.h"

namespace corvilan::docfile {
namespace {

enum class SearchBy { Issn, Title };

bool reportsNoJournal(std::string_view reply) {
    return containsText(reply, "<outcome>notFound</outcome>") || containsText(reply, "<outcome>failed</outcome>");
}

/// The text of the reply's first such element, made fit for a column.
std::optional<std::string> elementText(std::string_view reply, std::string_view name) {
    const std::string openingTag = concat('<', name, '>');
    const std::size_t start = findText(reply, openingTag);
    if (start == npos) return std::nullopt;
    reply.remove_prefix(start + openingTag.size());
    const std::size_t end = findText(reply, concat("</", name, '>'));
    if (end == npos) throw RowError("the service's reply is cut off after " + openingTag);
    std::string text(reply.substr(0, end));
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

/// Title, ISSN and colour.
std::string journalColumns(std::string_view reply) {
    const auto title = elementText(reply, "jtitle");
    const auto issn = elementText(reply, "issn");
    const auto colour = elementText(reply, "romeocolour");
    if (!title && !issn && !colour) throw RowError("the service's reply says nothing of a journal");
    return concat(title.value_or("no title"), '\t', issn.value_or("No issn"), '\t', colour.value_or("No colour"));
}

void lookUpJournals(Workbench& bench, SearchBy searchBy) {
    const bool byIssn = searchBy == SearchBy::Issn;
    const std::string service = bench.requiredSetting("sherpa.url") + "/romeo/api29.php?";
    const std::string key = percentEncoded(bench.requiredSetting("sherpa.key"));
    bench.list.clear();
    LineReader reader = bench.read(bench.useSelectedFile());
    const Path output = bench.derivedPath(byIssn ? "isn" : "tit");
    LineWriter& writer = bench.write(output);

    LookUpCounts counts;
    const auto addressOf = [&](std::string_view line) {
        return concat(service, byIssn ? "issn=" : "jtitle=", percentEncoded(splitAtTab(line).rest), "&ak=", key);
    };
    const bool completed = lookUpEachLine(bench, reader, reportsNoJournal, counts, addressOf,
                                          [&](std::string_view line, std::string_view reply, bool foundNothing) {
                                              const std::string_view query = splitAtTab(line).rest;
                                              if (foundNothing) {
                                                  const std::string row = concat(
                                                      byIssn ? replaceText(query, "+", " ") : query, "\tZERO_RESULTS");
                                                  writer.line(row);
                                                  bench.setBox(row);
                                              } else {
                                                  const std::string row = concat(query, '\t', journalColumns(reply));
                                                  writer.line(row);
                                                  bench.setBox(concat("Found: ", counts.found, "  ", row));
                                              }
                                          });
    bench.showResult(output, counts.finalText(completed, output));
}

}  // namespace

/// Misc > Sherpa Romeo search by ISSN
void SherpaISSN_Click(Workbench& bench) {
    bench.describe(
        "This procedure goes to Sherpa RFomeo to search by ISSN to find journal title. Select a txt-file with ISSN in "
        "second column. The result will be in filname.isn");
    lookUpJournals(bench, SearchBy::Issn);
}

/// Misc > Sherpa Romeo search by journal title
void SherpaTitle_Click(Workbench& bench) {
    bench.describe(
        "This procedure goes to Sherpa RFomeo to search by journal title to find ISSN. Select a txt-file with journal "
        "title in second column. The result will be in filname.tit");
    lookUpJournals(bench, SearchBy::Title);
}

}  // namespace corvilan::docfile
