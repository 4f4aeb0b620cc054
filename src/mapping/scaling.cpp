// Files for outside programs that do multidimensional scaling. They have fixed names in the start-up folder: map.ma2
// holds the values of a lower-left matrix one to a line, and mapk.dat a line of coordinates for each point.

#include "mapping/commands.h"
#include "pairs/pair_matrix.h"

namespace corvilan::mapping {
namespace {

// Passes matrix values to scaling programs and brings the points' coordinates back for the map.
// The Systat way writes the values and a script, then starts the program and leaves the rest to
// it. The ALSCAL way builds the matrix from a pair file, runs the program and reads its report
// through a ReportLayout, as the Pathfinder way does with an existing layout file. Saving and
// restoring a map copies the values and the coordinates together. Since the names in the start-up
// folder are fixed, a new map replaces the one before.
constexpr std::string_view valuesName = "map.ma2";
constexpr std::string_view coordinatesName = "mapk.dat";

Path inStartFolder(const Workbench& bench, std::string_view name) {
    return locate(joinPath(bench.state.StartFolder, name));
}

// Outside programs

/// What is typed for a program goes to its standard input.
void PressKey(Program& program, char key) { program.input += key; }

void TypeString(Program& program, std::string_view text) {
    for (const char key : text) PressKey(program, key);
}

// Only prepares the program; the callers start it. The answer to its prompt is typed ahead,
// newline included.
Program programOfStartFolder(const Workbench& bench, std::string_view name, std::string_view typedAtPrompt) {
    Program program{inStartFolder(bench, name), {}, bench.state.StartFolder, ""};
    TypeString(program, typedAtPrompt);
    PressKey(program, '\n');
    return program;
}

struct Copy {
    Path from;
    Path to;
};

/// The two files belong together, so neither is replaced unless both can be read.
void copyBoth(Workbench& bench, const Copy& first, const Copy& second) {
    InputFile firstSource = bench.readBytes(first.from);
    InputFile secondSource = bench.readBytes(second.from);
    const auto copy = [&](InputFile& source, const Path& target) {
        bench.checkFilesFirst({}, {target});
        copyBytes(source, bench.rewrite(target));
    };
    copy(firstSource, first.to);
    copy(secondSource, second.to);
    // In MDSAlscal_Click the next step starts a program that reads these copies, so they must be
    // complete on disk by now.
    bench.closeOutputs();
}

// Coordinates

/// How a program's report shows its points: in blocks of lines below a heading.
struct ReportLayout {
    bool (*isHeading)(std::string_view line);
    bool (*endsBlock)(std::string_view line);
    std::string (*coordinates)(std::string_view line);
};

// A block ends at the first line that does not begin with five spaces, an empty one included. Of a
// point's line the first 16 characters are dropped, the next 12 are the first coordinate and the
// rest, from the 29th on, is the second.
constexpr ReportLayout alscalReport{
    [](std::string_view line) { return equalText(line, "     STIMULUS           1           2"); },
    [](std::string_view line) { return !line.starts_with("     "); },
    [](std::string_view line) { return concat(dropFirst(line, 16).substr(0, 12), ',', dropFirst(line, 28)); },
};

// The first coordinate is characters 1 to 7 and the second 11 to 16, if the line is that long;
// what stands between and after is left out.
constexpr ReportLayout pathfinderReport{
    [](std::string_view line) { return endsWithText(line, "max y"); },
    [](std::string_view line) { return startsWithText(line, "PFNET"); },
    [](std::string_view line) { return concat(line.substr(0, 7), ",  ", takeLast(line.substr(0, 16), 6)); },
};

/// The report comes from an outside program, so its lines may end in any way.
void extractCoordinates(Workbench& bench, const Path& report, const ReportLayout& layout) {
    // The pair has to be replaced before the lone return. The other way round, each \r\n would
    // become two line ends, and the empty line between them would end an ALSCAL block right after
    // its heading.
    std::string text = replaceText(replaceText(bench.readBytes(report).readAll(), "\r\n", "\n"), "\r", "\n");
    // Otherwise an empty last piece in a Pathfinder block that runs to the end of the report would
    // be written as one more point.
    if (text.ends_with('\n')) text.pop_back();
    LineWriter& out = bench.write(inStartFolder(bench, coordinatesName));
    bool inBlock = false;
    forEachPiece(text, "\n", [&](std::string_view line) {
        out.work().keepAlive();
        if (!inBlock) {
            inBlock = layout.isHeading(line);
        } else if (layout.endsBlock(line)) {
            // This line is not tested as a heading. The points of a later block are added to the
            // same file.
            inBlock = false;
        } else {
            out.line(layout.coordinates(line));
        }
    });
}

// Systat

/// Returns the number of points.
std::int64_t writeMatrixValues(LineReader& matrix, LineWriter& out) {
    matrix.requireLines();
    // The first row is skipped and the second must hold a single value, hence the search for a
    // tab. A matrix of four points then has rows of 1, 2 and 3 values, which gives 6 lines, and
    // the number of lines read, the skipped one included, is the 4 that is returned.
    matrix.next();
    if (matrix.peek().value_or("").find('\t') != npos) throw Refusal{"This is not a lower left matrix!"};
    matrix.forEach(
        [&](std::string_view row) { forEachPiece(row, "\t", [&](std::string_view value) { out.line(value); }); });
    return matrix.lineNumber();
}

std::vector<std::string> systatScript(std::int64_t points) {
    std::string input = "Input F1";
    // Three points give Input F1,F2,F3. The line is broken before F26 and F51, so this one string
    // can hold up to three lines of the script.
    for (std::int64_t k = 2; k <= points; ++k) appendTo(input, k == 26 || k == 51 ? ",\nF" : ",F", k);

    // The file named here has to stay that of valuesName, and the data saved as map is what the
    // mds part below uses.
    std::vector<std::string> lines = {"Save map", input, "type=similarity", "diagonal = absent", "get map.ma2", "run"};
    const auto addAfterGap = [&](std::initializer_list<std::string> module) {
        lines.resize(lines.size() + 9);
        lines.insert(lines.end(), module);
    };
    addAfterGap({"mds", "use map", "save mapk/config", "output mdsout.txt", "Scale"});
    addAfterGap({"Data", "use mapk", "put mapk", "run", "quit"});
    return lines;
}

// ALSCAL

/// The program reads fixed columns, so a longer text would shift every later value of its line.
std::string rightAligned(std::string_view text, std::size_t width) {
    // Without this check the unsigned subtraction below would wrap round to a huge width.
    if (text.size() > width) throw Error(concat(inQuotes(text), " does not fit in ", width, " columns."));
    return concat(std::string(width - text.size(), ' '), text);
}

void writeAlscalInput(const pairs::PairMatrix& matrix, LineWriter& input, LineWriter& values) {
    const std::string size = rightAligned(concat(matrix.size()), 4);
    input.line("RATIO DATA, GOOD START");
    input.line(size, size, "   1   1   1");
    input.line("       2   2     200.0000001.0000001");
    input.line("   1   1           1");
    // The width of 9 matches the rightAligned call below, and the number before it is the cells of
    // the longest row: 12 units give (11F9.0).
    input.line('(', matrix.size() - 1, "F9.0)");
    // Row 0 has nothing below the diagonal. Each cell goes to both files, in the same order.
    for (std::size_t row = 1; row < matrix.size(); ++row) {
        for (const std::string_view cell : matrix.lowerLeftRow(row)) {
            input.write(rightAligned(cell, 9));
            values.line(cell);
        }
        input.line();
    }
}

void runAlscal(Workbench& bench, const Path& report) {
    // With an old report gone, extractCoordinates cannot take the points of an earlier run for new
    // ones.
    if (FileExist(report)) removeFile(report);
    const Program alscal = programOfStartFolder(bench, "alscal.exe", "alscal.dat");
    const int status = bench.host().runProgram(bench.work(), alscal);
    if (status != 0) throw Error(concat(alscal.path, " failed with exit status ", status, '.'));
}

}  // namespace

/// Analyze > Make map/Systat cmd-file (hidden)
void MakeMap_Click(Workbench& bench) {
    bench.describe(
        "This is for Systat users who wish to make an MDS-based map of the matrix. You must select an matrix ma2-file, "
        "which must be a lower left matrix! Then this procedure will make a cmd-file that can be submitted within "
        "Systat/Data. The file mapk.dat will hold the MDS-coordinates!");
    bench.setTrapText("You did something wrong!");
    LineReader matrix = bench.read(bench.pathFromFirstDot("ma2"));
    const Path scriptPath = inStartFolder(bench, "map.cmd");
    const Path valuesPath = inStartFolder(bench, valuesName);
    auto [values, scriptFile] = bench.writeAll(valuesPath, scriptPath);
    const std::vector<std::string> script = systatScript(writeMatrixValues(matrix, values));
    scriptFile.lines(script);
    bench.closeOutputs();
    bench.setTrapText("");

    bench.list.clear();
    bench.list.add("THIS IS WHAT YOUR SYSTAT CMD-FILE (MAP.CMD)LOOK LIKE");
    for (const std::string& line : script) bench.list.add(line);
    bench.inform(concat("Your Systat/Cmd-file is: ", scriptPath, "\rStart Systat/Data and submit ",
                        inStartFolder(bench, "map.dat"), " will contain the coordinates!"),
                 Icon::Information);
    if (!bench.goOn("Clicking OK will start Systat - at the prompt type 'submit map' and press return.")) {
        return bench.setBox(concat("Systat is not started. The map files are kept: ", valuesPath, " and ", scriptPath));
    }
    // No exit status is looked at here, unlike with ALSCAL: the submitted script itself saves the
    // coordinates.
    bench.host().startProgram(programOfStartFolder(bench, "data.exe", "submit map"));
}

/// Scales the selected pair file among the units of The List.
void MDSAlscal_Click(Workbench& bench) {
    bench.describe(
        "You must select a pair file (freq+tab+unit+tab+unit) in order to make a matrix! But first, view the cit-file "
        "and select the units that you wish to include in the matrix. Also note when alscal.exe starts you only need "
        "to press return key when promted in the dos-window!");
    bench.setTrapText("You must select a coc-file file and also select units from the coc-file");
    LineReader reader = bench.read(bench.selectedFile());
    const Path labels = bench.pathFromFirstDot("lab");
    const Copy input{bench.pathFromFirstDot("ma3"), inStartFolder(bench, "alscal.dat")};
    const Copy values{bench.pathFromFirstDot("ma4"), inStartFolder(bench, valuesName)};
    const Path report = inStartFolder(bench, "alscal.out");
    const Path coordinates = inStartFolder(bench, coordinatesName);
    // Every target of the run is checked before The List is cleared and anything is written.
    bench.checkFilesFirst({}, {labels, input.from, input.to, values.from, values.to, report, coordinates});

    // Takes the units from The List, so it has to come before the clearing. The lab-file then gets
    // the labels in the matrix's own order, which tells which unit a row stands for.
    pairs::PairMatrix matrix(bench.work(), bench.list.rows(), pairs::LabelOrder::Text);
    bench.list.clear();
    bench.write(labels).lines(matrix.labels());
    reader.forEach([&](std::string_view row) { matrix.enter(splitPairRow(row)); });
    LineWriter& inputFile = bench.write(input.from);
    writeAlscalInput(matrix, inputFile, bench.write(values.from));
    bench.showResult(input.from, input.from + " contains the matrix");
    bench.setTrapText("");

    copyBoth(bench, input, values);
    runAlscal(bench, report);
    extractCoordinates(bench, report, alscalReport);
}

/// Takes the coordinates from the layout file of a Pathfinder network.
void PCKNOTLO_Click(Workbench& bench) {
    bench.describe(
        "This procedure copies the PKNOT-coordinates in the selected filename.lo to be used by the Show map command. "
        "Be sure that you have a lo-file-type!");
    extractCoordinates(bench, bench.currentFile(), pathfinderReport);
}

/// Makes a saved map the present one.
void CopyMapCoordinates(Workbench& bench) {
    bench.describe(
        "This procedure copies the MDS-coordinates in the selected filename to be used by the Show map command. Be "
        "sure that you have a map-file-type!");
    // The reverse of SaveMapCoordinates: the map-file goes to mapk.dat and the lnk-file to
    // map.ma2.
    copyBoth(bench, {withEnding(bench.currentFile(), "map"), inStartFolder(bench, coordinatesName)},
             {withEnding(bench.currentFile(), "lnk"), inStartFolder(bench, valuesName)});
}

/// Saves the present map beside the current file.
void SaveMapCoordinates(Workbench& bench) {
    bench.describe(
        "This procedure saves the last made MDS-coordinates in filename.map. Please, first select the corresponding "
        "filename by for example clicking on filename.ma2. Later you may change name on the map-coordinate file using "
        "File/Copy");
    copyBoth(bench, {inStartFolder(bench, coordinatesName), withEnding(bench.currentFile(), "map")},
             {inStartFolder(bench, valuesName), withEnding(bench.currentFile(), "lnk")});
    bench.refreshFiles();
}

}  // namespace corvilan::mapping
