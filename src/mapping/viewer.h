#pragma once

// The map viewer's state and what its controls do to it. The window has no widgets for it.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/workbench.h"

namespace corvilan::mapping {

using Colour = std::uint32_t;
inline constexpr Colour black = 0;
inline constexpr Colour white = 0xFFFFFF;

struct Point {
    double x = 0;
    double y = 0;
};

/// As it is made, it is also what the font dialog starts from.
struct Font {
    std::string name = "Arial";
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    Colour colour = black;
};

struct MapLabel {
    bool hidesOnShift = false;
    bool shown = true;
    Point position{};
    Font font{};
};

struct Surface {
    std::size_t width = 0;
    std::vector<Colour> pixels;  ///< row by row
};

struct MousePress {
    bool rightButton = false;
    bool shift = false;
    Point at{};
};

/// Kept by the workbench: bench.stateOf<Viewer>().
struct Viewer {
    enum class Control { Picture, TextBox, TagList, ChosenTags, SelectionList, LinkPanel, PrepButton, NewFileName };

    void show(std::initializer_list<Control> controls) { shown.insert(controls); }
    void hide(std::initializer_list<Control> controls);

    void clearPicture();
    void makeLinesThinner();

    /// With Shift and the right button, the area of one colour around the pointer takes the chosen colour.
    void pressOnPicture(const MousePress& press);

    void startDrag(std::size_t label, bool shift);
    void endDrag() { dragged.reset(); }
    void drop(Point at);

    // These take a dialog's result, which is none after Cancel.
    void chooseColour(std::optional<Colour> colour);
    void chooseFont(std::size_t label, const std::optional<Font>& font);

    std::set<Control> shown = {Control::PrepButton, Control::NewFileName};
    bool zoom = false;

    std::string picture;  ///< the bytes of an image file
    Surface surface;
    int drawWidth = 1;
    Colour drawColour = black;
    int sampleBorderWidth = 1;
    Colour sampleBorderColour = black;

    Colour ChosenColour = 0;
    Colour sampleBack = white;
    Colour pictureBack = white;
    Colour labelBack = white;
    Colour textBack = white;

    std::array<MapLabel, 5> labels{{{.hidesOnShift = true}, {.hidesOnShift = true}, {}, {}, {}}};
    std::optional<std::size_t> dragged;

    std::vector<std::string> tags;
    std::vector<std::string> chosenTags;
    std::vector<std::string> records;  ///< each with its lines joined by CR
    std::vector<std::string> selection;
    std::string text;
};

/// Also clears The List, which holds the links to colour.
void closeLinkPanel(Workbench& bench);

/// Shows the first lines of the data folder's select.txt beside the tags.
void openSelection(Workbench& bench);

void openViewerHelp(Workbench& bench);

}  // namespace corvilan::mapping
