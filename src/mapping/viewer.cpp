/*
 * Carries out what the map viewer's controls do, by changing the one Viewer that the workbench
 * keeps. Member functions work on the pixel surface, the labels and the colours. The loading
 * commands fetch the Viewer through stateOf, switch the set of shown controls and fill its
 * picture, text, selection or records from a file. ChosenColour links two steps: chooseColour sets
 * it, and a later press on the picture paints with it, once pixelAt has turned the pointer
 * position into an index. A drag keeps its label's index from startDrag through drop until
 * endDrag.
 */
#include "mapping/viewer.h"

#include <algorithm>
#include <cmath>

#include "common/text_index.h"
#include "import/doc_file.h"
#include "mapping/commands.h"

namespace corvilan::mapping {
namespace {

using enum Viewer::Control;

/// Spreads to the four neighbours of each pixel.
void floodFill(Surface& surface, std::size_t start, Colour colour) {
    const Colour old = surface.pixels[start];
    // Painting marks a pixel as done by making it differ from the old colour. With equal colours
    // nothing would ever count as done and the loop would not end.
    if (old == colour) return;
    std::vector<std::size_t> open = {start};
    while (!open.empty()) {
        const std::size_t at = open.back();
        open.pop_back();
        // An index can be stacked several times before it is painted, and the one below the last
        // row lies past the end; both are dropped here.
        if (at >= surface.pixels.size() || surface.pixels[at] != old) continue;
        surface.pixels[at] = colour;
        // The column tests stop the fill from wrapping into the next row: at width 4, pixel 4 is
        // in column 0 and does not push 3, and pixel 3 does not push 4.
        if (at % surface.width > 0) open.push_back(at - 1);
        if ((at + 1) % surface.width > 0) open.push_back(at + 1);
        if (at >= surface.width) open.push_back(at - surface.width);
        open.push_back(at + surface.width);
    }
}

std::optional<std::size_t> pixelAt(const Surface& surface, Point point) {
    const double x = std::nearbyint(point.x);
    const double y = std::nearbyint(point.y);
    const auto width = static_cast<double>(surface.width);
    const double index = y * width + x;
    // x needs its own bound, since at width 4 the point (5, 0) would otherwise give index 5, a
    // pixel of the second row. Testing as doubles comes before the cast, which is undefined for
    // values that do not fit; NaN fails the tests too.
    if (x >= 0 && x < width && y >= 0 && index < static_cast<double>(surface.pixels.size())) {
        return static_cast<std::size_t>(index);
    }
    return std::nullopt;
}

bool isImageName(std::string_view name) {
    return std::ranges::any_of(std::array{".jpg", ".jpeg", ".bmp", ".ico", ".gif", ".wmf"},
                               [&](std::string_view extension) { return endsWithText(name, extension); });
}

}  // namespace

void Viewer::hide(std::initializer_list<Control> controls) {
    for (const Control control : controls) shown.erase(control);
}

void Viewer::clearPicture() { std::ranges::fill(surface.pixels, pictureBack); }

void Viewer::makeLinesThinner() {
    // At width 1 the picture is left uncleared as well.
    if (drawWidth <= 1) return;
    sampleBorderWidth = --drawWidth;
    sampleBorderColour = drawColour;
    clearPicture();
}

void Viewer::pressOnPicture(const MousePress& press) {
    if (!press.shift || !press.rightButton) return;
    // A press outside the surface paints nothing, so floodFill gets only valid indexes.
    if (const auto pixel = pixelAt(surface, press.at)) floodFill(surface, *pixel, ChosenColour);
}

void Viewer::startDrag(std::size_t label, bool shift) {
    // at() throws for a bad index before dragged is set, which lets drop index without a check. A
    // label hidden here is still the one dragged.
    if (labels.at(label).hidesOnShift && shift) labels[label].shown = false;
    dragged = label;
}

void Viewer::drop(Point at) {
    // The drag stays open after a drop, so another drop moves the same label until endDrag.
    if (dragged) labels[*dragged].position = at;
}

void Viewer::chooseColour(std::optional<Colour> colour) {
    if (colour) sampleBack = ChosenColour = *colour;
}

void Viewer::chooseFont(std::size_t label, const std::optional<Font>& font) {
    if (font) labels.at(label).font = *font;
}

void closeLinkPanel(Workbench& bench) {
    bench.list.clear();
    bench.stateOf<Viewer>().hide({LinkPanel});
}

void openSelection(Workbench& bench) {
    constexpr std::size_t longestSelection = 501;
    Viewer& viewer = bench.stateOf<Viewer>();
    viewer.show({PrepButton, SelectionList, TagList});
    viewer.hide({Picture, TextBox, NewFileName});
    LineReader reader = bench.read(bench.inDataFolder("select.txt"));
    // Cleared only once the reader exists, so an exception while opening keeps the earlier
    // selection.
    viewer.selection.clear();
    while (viewer.selection.size() < longestSelection && !reader.atEnd()) viewer.selection.emplace_back(*reader.next());
}

void openViewerHelp(Workbench& bench) { bench.host().openHelp("wquelmo.hlp", 0); }

/// Loads the current file as the viewer's picture.
void Command18_Click(Workbench& bench) {
    Viewer& viewer = bench.stateOf<Viewer>();
    viewer.show({Picture});
    if (!isImageName(bench.currentFile())) throw Refusal{"Not an image file!"};
    // Only the file's bytes are replaced; the pixels in surface stay as they are.
    viewer.picture = bench.readBytes(bench.currentFile()).readAll();
}

/// Loads the records and tags of the selected doc-file.
void Command32_Click(Workbench& bench) {
    if (!endsWithText(bench.selectedName(), "doc")) {
        throw Refusal{
            "This is perhaps not a doc-file in the desired format!? The file should have the desired spike-format and "
            "the extension 'doc'!"};
    }
    LineReader reader = bench.read(bench.selectedFile());
    Viewer& viewer = bench.stateOf<Viewer>();
    viewer.show({TagList, ChosenTags});
    viewer.tags.clear();
    // The list starts with one entry of blanks, as wide as a tag prefix, rather than empty.
    viewer.chosenTags = {std::string(tagPrefixLength, ' ')};
    viewer.records.clear();
    TextIndex seen;
    forEachRecord(reader, [&](const DocRecord& record) {
        // Lines ahead of the record's first field are left out of both the tags and the stored
        // text.
        const std::span lines(std::ranges::find_if(record.lines, startsAnyField), record.lines.end());
        // Tested before the end of the record is, so a record without fields is skipped and not
        // reported as an error.
        if (lines.empty()) return;
        if (!record.closed()) throw RowError("the record has no end");
        for (const std::string_view line : lines) {
            const std::string_view prefix = line.substr(0, tagPrefixLength);
            // Continuation lines add no tag, and a repeated tag is listed once, in order of first
            // appearance: C1, RP, C1 gives C1, RP.
            if (startsAnyField(line) && seen.insert(prefix).isNew) viewer.tags.emplace_back(prefix);
        }
        viewer.records.push_back(join(lines, "\r"));
        bench.panel.Label2 = concat("Read: ", viewer.records.size(), " docs");
    });
}

/// Loads the selected file as the viewer's text.
void Command35_Click(Workbench& bench) {
    Viewer& viewer = bench.stateOf<Viewer>();
    viewer.show({TextBox});
    viewer.text = bench.readBytes(bench.selectedFile()).readAll();
}

void MapHelp1(Workbench& bench) {
    bench.inform(
        "This is for flexible circle design.\r"
        "First press Make circles.\r"
        "Tick zoom to change size and press Make circles.\r"
        "If zoom is ticked, size will increase, if not decrease.\r"
        "Put frequencies+labels in The List and press Circle size\r"
        "and the circles will be proportional.\r"
        "Click on Set Colors to change default color.\r"
        "Click on Make circles and color will change.\r"
        "You may also double-click on the labels in the map to change colours.\r"
        "The Set color button will change colours of lines and circles");
}

void MapHelp2(Workbench& bench) {
    bench.inform(
        "When you have selected and loaded the doc-file. You may select tags and then press Shift while clicking on a "
        "label to find all records containing it!");
}

void MapHelp3(Workbench& bench) {
    bench.inform(
        "Click will change color and paint it next time you press Lines or Make circles\r"
        "If you dbl-click on right mouse button at a given label then it's circle will take the chosen color!");
}

void MapHelp4(Workbench& bench) {
    bench.inform(
        "Load any selected file. Pressing Shift+RightMouseDown on a label will find its occurences in the file!");
}

void MapHelp5(Workbench& bench) {
    bench.inform(concat(
        "This procedure draws lines between labels. If set, min strength will be applied. You must have ",
        joinPath(bench.state.StartFolder, "map.ma2"),
        " that has the values - one per row. The values must be listed as they would be if read row by row from a "
        "lower-left-matrix (empty diagonal).\r"
        "Note that you can change color of a link by clicking on two nodes using Alt+RightMouseButton! Set color will "
        "change link color."));
}

void MapHelp6(Workbench& bench) {
    bench.inform(
        "Us this if you wish to color certain links according to Set Color. These links must be listed in The List in "
        "the form:\rlabel+tab+label");
}

}  // namespace corvilan::mapping
