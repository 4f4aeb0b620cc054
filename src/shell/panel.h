#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"

namespace corvilan {

/// The captions of the number boxes, which their labels show and their errors name.
inline constexpr std::string_view minNumberCaption = "Min number";
inline constexpr std::string_view maxNumberCaption = "Max number";
inline constexpr std::string_view anyNumberCaption = "Any number";

/// Check1 to Check4.
enum class Option { SortDescending, RemoveDuplicates, Fractionalize, MakeNewOutFile };

/// What the panel's controls hold, under the controls' names. Commands use the workbench's names for them.
class Panel {
public:
    std::string Text1;  ///< The Box
    std::string Text2;  ///< Min number
    std::string MaxNumber;
    std::string AnyNum;
    std::string Text3;    ///< Old Tag
    std::string Text4;    ///< New Tag
    std::string DirPath;  ///< "Type new file name here"
    std::string Combo1;   ///< unit type
    std::string Combo3;   ///< field kind
    std::string Label1;   ///< the current file or folder
    std::string Label15;  ///< the number of The List's current row

    std::string Label2{minNumberCaption};  ///< the caption of Text2

    bool isTicked(Option option) const { return checks_[static_cast<int>(option)]; }

    /// A change runs the box's rule, whoever makes it, and the rules run one another.
    void setTicked(Option option, bool ticked);

    // What the user types is Unicode, and is kept as such while the box holds it: each command gets it anew in the
    // encoding of the file that it reads, and the screen shows it as typed.

    using TextBox = std::string Panel::*;

    /// The user's text, in UTF-8 until a command encodes it.
    void type(TextBox box, std::string_view typed);

    /// Null once the box holds another text than the one typed.
    const TypedText* typed(TextBox box) const;

    /// The typed text while the box holds it, or else the box's bytes.
    std::string_view shown(TextBox box) const;

    bool holdsTypedBeyondAscii() const;
    void encodeTyped(Encoding encoding);

    bool operator==(const Panel&) const = default;

private:
    struct TypedBox {
        TextBox box;
        TypedText text;

        bool operator==(const TypedBox&) const = default;
    };

    bool holds(const TypedBox& typed) const { return this->*typed.box == typed.text.bytes(); }

    std::vector<TypedBox> typed_;
    void Check1_Click();
    void Check2_Click();
    void Check4_Click();

    std::array<bool, 4> checks_{};
};

/// What a text control of the panel is for, which decides how the window binds it.
enum class BoxKind {
    Label,     ///< shows a text, and takes none
    Text,      ///< several lines
    PathName,  ///< a path, which is never encoded
    Number,    ///< named by its caption in its errors
    Tag,
    Choice,  ///< one of its items, or a text typed in
};

struct PanelBox {
    std::string_view name;
    Panel::TextBox text;
    BoxKind kind;
    std::string_view caption = {};  ///< of a number box

    /// Not so for a label, which the user cannot type into, nor for a path.
    bool keepsWhatIsTyped() const { return kind != BoxKind::Label && kind != BoxKind::PathName; }
};

/// The text controls of the panel, under the names by which the window and scenarios know them. The items of a choice
/// are the subsystems' own: the unit types of Start and the field kinds of Prep.
inline constexpr PanelBox panelBoxes[] = {
    {"Label1", &Panel::Label1, BoxKind::Label},
    {"Label2", &Panel::Label2, BoxKind::Label},
    {"Label15", &Panel::Label15, BoxKind::Label},
    {"Text1", &Panel::Text1, BoxKind::Text},
    {"DirPath", &Panel::DirPath, BoxKind::PathName},
    {"Text2", &Panel::Text2, BoxKind::Number, minNumberCaption},
    {"MaxNumber", &Panel::MaxNumber, BoxKind::Number, maxNumberCaption},
    {"AnyNum", &Panel::AnyNum, BoxKind::Number, anyNumberCaption},
    {"Text3", &Panel::Text3, BoxKind::Tag},
    {"Text4", &Panel::Text4, BoxKind::Tag},
    {"Combo1", &Panel::Combo1, BoxKind::Choice},
    {"Combo3", &Panel::Combo3, BoxKind::Choice},
};

/// Null for a name that is no text control's.
const PanelBox* panelBoxNamed(std::string_view name);

/// One of the number boxes. A text that is no number is an Error that names the box.
class NumberBox {
public:
    NumberBox(Panel& panel, Panel::TextBox text);

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    void set(std::string_view text) { text_ = text; }

    /// Writes the default into an empty box, so that the user sees the value used.
    NumberBox& orDefault(std::string_view text);

    std::int64_t integer() const;
    double number() const;

    /// Throws the Error "CAPTION: PROBLEM".
    [[noreturn]] void fail(std::string_view problem) const;

private:
    template <class Convert>
    auto converted(Convert convert) const;

    std::string_view caption_;
    std::string& text_;
};

}  // namespace corvilan
