#pragma once

#include <span>
#include <string_view>

class QWidget;

namespace corvilan {

enum class ControlKind {
    Label,
    Heading,  ///< a bold label, alone or at the top of a frame
    Readout,  ///< a label whose text comes and goes, and never widens the window
    Button,   ///< runs the command NAME_Click
    MainButton,
    CheckBox,
    Choice,
    LineBox,
    TextBox,
    Folders,
    Drives,
    Files,
    Patterns,
    List,
};

enum class HintOn { MouseMove, MouseDown, Focus };

/// A control of the panel. Its widget has its name as object name.
struct Control {
    std::string_view name;
    ControlKind kind;
    std::string_view caption;
    int helpContext = 0;
    std::string_view toolTip;
    std::string_view hint;  ///< for the hint line; without one the line stays as it is
    HintOn hintOn = HintOn::MouseMove;
};

inline constexpr std::string_view backgroundHint = "Move pointer to object or Press F1 for more help";

/// In the order of the Tab key.
std::span<const Control> panelControls();

/// The control that the widget is, or is a part of; null for the background.
const Control* controlOf(const QWidget* widget);

}  // namespace corvilan
