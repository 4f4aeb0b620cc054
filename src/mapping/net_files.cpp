// The net-file: "*Vertices N", a line `number "label"` for each vertex, and sections ("*Edges" or "*Arcs") of lines
// `from to value`. The vel-file has the same first line, and then number and label as columns.

#include "common/numbers.h"
#include "common/rows.h"
#include "common/text_index.h"
#include "mapping/commands.h"
#include "mapping/vertex_labels.h"

namespace corvilan::mapping {
namespace {

/// The units of a pair file as vertices, numbered from 1 as they come, and each of its rows as a link.
class Network {
public:
    void link(std::string_view from, std::string_view to, std::string_view value) {
        // The index counts from 0 and the files from 1. A text that was seen before gets its old
        // number, so a unit that occurs in many rows is one vertex.
        const TextIndex::Id source = vertices_.intern(from) + 1;
        const TextIndex::Id target = vertices_.intern(to) + 1;
        // Links are kept as text because the file must begin with the vertices, which are complete
        // only after the last row. For the rows "100, Adams JK, Baker L" and "99, Adams JK, Clark
        // MN" this holds "1 2 100" and "1 3 99". The line ends are added here since the text is
        // later written in one piece.
        appendTo(linkLines_, source, ' ', target, ' ', value, "\r\n");
    }

    void writeNet(bool directed, LineWriter& out) {
        out.line("*Vertices ", vertices_.size());
        for (TextIndex::Id id = 0; id < vertices_.size(); ++id) out.line(id + 1, " \"", label(id), '"');
        // The direction changes only this heading; the link lines are the same for both kinds.
        out.line(directed ? "*Arcs" : "*Edges");
        out.write(linkLines_);
    }

    void writeVel(LineWriter& out) {
        out.line("*Vertices ", vertices_.size());
        // Uses the same ids as writeNet(), so a number means the same vertex in both files.
        for (TextIndex::Id id = 0; id < vertices_.size(); ++id) out.row(id + 1, label(id));
    }

private:
    // The label may be built in label_, which the next call uses again, so use the view before
    // calling again.
    std::string_view label(TextIndex::Id id) { return vertexLabel(vertices_[id], label_); }

    TextIndex vertices_;
    std::string linkLines_;
    std::string label_;
};

bool isSectionLine(std::string_view line) { return line.starts_with('*'); }

/// Visits the lines up to the next section line, which stays unread.
template <class Visit>
void forEachVertexLine(LineReader& reader, Visit visit) {
    // The end of the file also ends the loop. A caller that needs a section afterwards must test
    // atEnd(), as mergeNetworks() does for its first file.
    reader.located([&] {
        while (!reader.atEnd() && !isSectionLine(*reader.peek())) visit(*reader.next());
    });
}

std::size_t openingQuote(std::string_view vertexLine) {
    const std::size_t quote = vertexLine.find('"');
    if (quote == npos) throw RowError("the vertex has no label in double quotes");
    return quote;
}

// For `1 "Adams JK" 0.5 0.5` the quotes are at 2 and 11, which gives the columns 1 and Adams JK.
// Whatever follows the closing quote, such as coordinates, is left out.
void writeVelRow(std::string_view vertexLine, LineWriter& out) {
    const std::size_t opening = openingQuote(vertexLine);
    const std::size_t closing = vertexLine.find('"', opening + 1);
    // Must come before the row is written: with the quote at 0, opening - 1 would wrap around to a
    // huge length and take the whole line as the number. The character before the quote counts as
    // a separator.
    if (opening == 0) throw RowError("the vertex has no number");
    if (closing == npos) throw RowError("the label has no closing double quote");
    out.row(trimLeft(vertexLine.substr(0, opening - 1)),
            trimRight(vertexLine.substr(opening + 1, closing - opening - 1)));
}

// Takes the first line from the reader, so the vertex lines come next. "*Vertices 120" gives 120.
std::int64_t readVertexCount(LineReader& reader) {
    reader.requireLines();
    const std::string_view line = *reader.next();
    const std::size_t blank = line.find(' ');
    if (blank == npos) reader.fail("the line does not give the number of vertices");
    return reader.located([&] { return toInteger(line.substr(blank + 1)); });
}

/// Other sections, such as "*Arcslist", do not hold one link to a line.
bool startsLinks(std::string_view line) {
    // The whole first word is compared, not just its beginning, so "*Arcslist" does not pass as
    // "*Arcs". A line without a blank is compared as a whole.
    const std::string_view keyword = line.substr(0, line.find(' '));
    return equalText(keyword, "*Arcs") || equalText(keyword, "*Edges");
}

/// Other programs part the fields of a line by any run of blanks and TABs.
std::string_view trimSpace(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // A text of nothing but blanks gives an empty view; without this test, substr() would throw
    // for a start at npos.
    return first == npos ? std::string_view() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void writeShiftedLink(std::string_view line, std::int64_t shift, LineWriter& out) {
    // Each call cuts one number off the front of the line, so the next call finds the following
    // field.
    const auto takeVertex = [&] {
        line = trimSpace(line);
        const std::size_t space = line.find_first_of(" \t");
        // A blank must follow each of the two numbers. In "1 2" the second number is the last
        // field, so the line is refused for lack of a value.
        if (space == npos) throw RowError("the line does not hold two vertex numbers and a value");
        const std::int64_t vertex = checkedSum(toInteger(line.substr(0, space)), shift);
        line.remove_prefix(space);
        return vertex;
    };
    // Two separate statements, because the order in which the arguments of one call are evaluated
    // is not fixed, and the numbers could change places. With a shift of 10, "1 2 5" becomes "11
    // 12  5".
    const std::int64_t from = takeVertex();
    const std::int64_t to = takeVertex();
    out.line(from, "  ", to, "  ", trimSpace(line));
}

/// The second network stands beside the first: its vertices are numbered on, whatever their labels.
void mergeNetworks(LineReader& first, LineReader& second, LineWriter& out) {
    // The size of the first network is the shift for the second. With 3 and 2 vertices the heading
    // says 5, and the second network's vertex 1 becomes 4.
    const std::int64_t shift = readVertexCount(first);
    out.line("*Vertices ", second.located([&] { return checkedSum(shift, readVertexCount(second)); }));
    forEachVertexLine(first, [&](std::string_view line) { out.line(line); });
    // The second network's vertices go between the first one's vertices and its links, so the
    // first file must have a section line to mark that place.
    if (first.atEnd()) first.fail("no *Edges or *Arcs line follows the vertices");
    forEachVertexLine(second, [&](std::string_view line) {
        const std::size_t quote = openingQuote(line);
        // Only the number is rewritten. The rest is copied from the quote on, so anything after
        // the label is kept.
        out.line(' ', checkedSum(shift, toInteger(trimSpace(line.substr(0, quote)))), ' ', line.substr(quote));
    });
    // Starts with the section line that forEachVertexLine() left unread, and copies the links
    // unchanged because the first network keeps its numbers.
    first.forEach([&](std::string_view line) { out.line(line); });

    // Takes the section line at which the second file's vertices ended; the heading written next
    // stands in its place.
    second.next();
    out.line("*Arcs");
    second.forEach(
        [&](std::string_view line) { startsLinks(line) ? out.line(line) : writeShiftedLink(line, shift, out); });
}

}  // namespace

/// Mapping > Create net-file for Pajek, VOSviewer, Mapequation, NetDraw, Ucinet etc
void MakeNetPajek_Click(Workbench& bench) {
    bench.describe(
        "Select a file like filename.coc, with 3 tab delimited columns:\r\r"
        "100\tAdams JK\tBaker L\r"
        "99\tAdams JK\tClark MN");
    LineReader reader = bench.read(bench.currentFile());
    const Path netPath = withEnding(bench.currentFile(), "net");
    const Path velPath = withEnding(bench.currentFile(), "vel");
    // Both outputs are named before the questions are asked and before either file is opened for
    // writing.
    bench.checkFilesFirst({}, {netPath, velPath});
    const bool directed = bench.askYesNo("Do you have data for directed arcs, like A cites B?");
    const bool zeroToOne = bench.askYesNo("Shall I replace line values=0 with 1?");
    auto [net, vel] = bench.writeAll(netPath, velPath);

    Network network;
    reader.requireLines();
    reader.forEach([&](std::string_view row) {
        const PairRow pair = splitPairRow(row);
        // Only the exact text "0" is replaced; a value such as "0.0" stays as it is.
        network.link(pair.left, pair.right, zeroToOne && pair.value == "0" ? "1" : pair.value);
    });
    // Writing starts after the last row, when each vertex has its number.
    network.writeNet(directed, net);
    network.writeVel(vel);
    bench.showResult(net.path(), lookAt(net.path()));
}

/// Mapping > Create vel-file from net-file
void PajekVelFromVec_Click(Workbench& bench) {
    bench.describe(
        "Provided you have made a net-file, for example by saving it from within Pajek, you can make a vel-file from "
        "that net-file.\rSelect the filename.net\r\r"
        "The vel-file is needed for a list of vertices related to a net-file, and once it is there you may create a "
        "new vec-file and a new clu-file.");
    LineReader reader = bench.read(bench.currentFile());
    LineWriter& out = bench.write(bench.derivedPath("vel"));
    reader.requireLines();
    // The heading is copied as it stands, since the vel-file begins with the same line.
    out.line(*reader.next());
    forEachVertexLine(reader, [&](std::string_view line) { writeVelRow(line, out); });
    out.close();
    bench.setBox("I have now made a vel-file, next use Pajek/Make vec-file");
}

/// Mapping > Merge two net-files
void PajekMerge_Click(Workbench& bench) {
    bench.describe(
        "This procedure adds two net-files. Select the first file and write the second file name in 'New file name'. "
        "The combined net-file will be in filenamemerged.net!");
    const Path current = bench.currentFile();
    LineReader first = bench.read(current);
    LineReader second = bench.read(bench.typedPath());
    // Takes off four characters for the ending ".net": "Test.net" becomes "testmerged.net", in the
    // folder of the first file.
    const std::string name = toLower(dropLast(fileNameOf(current), 4)) + "merged.net";
    LineWriter& out = bench.write(joinPath(folderOf(current), name));
    mergeNetworks(first, second, out);
    bench.refreshFiles();
    bench.setBox(lookAt(out.path()));
}

}  // namespace corvilan::mapping
