/*
 * Keeps the panel's boxes beside a record of what the user typed into them, and runs the rules
 * that tie the tick boxes together. A typed record counts only while its bytes equal the box's, so
 * commands may write to a box directly without reporting it. Encoding therefore has to change box
 * and record together. Number boxes are read through a wrapper that turns conversion failures into
 * errors bearing the box's caption.
 */
#include "shell/panel.h"

#include <algorithm>
#include <utility>

#include "common/errors.h"
#include "common/numbers.h"
#include "common/text.h"

namespace corvilan {

void Panel::setTicked(Option option, bool ticked) {
    // The new state is stored before any rule runs. The rules call back into this method, and the
    // chain ends here as soon as a box already has the state asked for.
    if (std::exchange(checks_[static_cast<int>(option)], ticked) == ticked) return;
    if (option == Option::SortDescending) Check1_Click();
    if (option == Option::RemoveDuplicates) Check2_Click();
    if (option == Option::MakeNewOutFile) Check4_Click();
}

void Panel::Check1_Click() {
    setTicked(Option::RemoveDuplicates, false);
    setTicked(Option::MakeNewOutFile, false);
}

void Panel::Check2_Click() { setTicked(Option::SortDescending, false); }

void Panel::Check4_Click() { setTicked(Option::SortDescending, false); }

void Panel::type(TextBox box, std::string_view typed) {
    this->*box = typed;
    const auto found = std::ranges::find(typed_, box, &TypedBox::box);
    // A box has at most one record, so typing again replaces it, even one that no longer matched
    // the box.
    if (found == typed_.end()) {
        typed_.push_back({box, TypedText(typed)});
    } else {
        found->text = TypedText(typed);
    }
}

const TypedText* Panel::typed(TextBox box) const {
    const auto found = std::ranges::find(typed_, box, &TypedBox::box);
    // A stale record is passed over, not erased: it counts again if the box gets the same bytes
    // back.
    return found == typed_.end() || !holds(*found) ? nullptr : &found->text;
}

std::string_view Panel::shown(TextBox box) const {
    const TypedText* text = typed(box);
    return text ? text->utf8() : this->*box;
}

bool Panel::holdsTypedBeyondAscii() const {
    return std::ranges::any_of(typed_,
                               [this](const TypedBox& typed) { return holds(typed) && typed.text.isBeyondAscii(); });
}

void Panel::encodeTyped(Encoding encoding) {
    for (TypedBox& typed : typed_) {
        // Without the assignment the box would still hold the old bytes, and the record would no
        // longer count as typed. Stale records are skipped so that a command's own text is not
        // overwritten.
        if (holds(typed) && typed.text.encodeIn(encoding)) this->*typed.box = typed.text.bytes();
    }
}

// Labels and The Box keep what they hold now; the other boxes listed in panelBoxes go back to
// their earlier text.
void Panel::putBackSettings(const Panel& before) {
    const auto isSetting = [](TextBox box) {
        const auto found = std::ranges::find(panelBoxes, box, &PanelBox::text);
        return found != std::end(panelBoxes) && found->kind != BoxKind::Label && box != &Panel::Text1;
    };
    for (const PanelBox& box : panelBoxes) {
        if (isSetting(box.text)) this->*box.text = before.*box.text;
    }
    // The typed records must follow the restored bytes, so those of the settings are replaced by
    // the earlier ones, while The Box's record stays.
    std::erase_if(typed_, [&](const TypedBox& typed) { return isSetting(typed.box); });
    for (const TypedBox& typed : before.typed_) {
        if (isSetting(typed.box)) typed_.push_back(typed);
    }
    // Copied directly, as setTicked would run the rules and could change other ticks.
    checks_ = before.checks_;
}

const PanelBox* panelBoxNamed(std::string_view name) {
    const auto found = std::ranges::find(panelBoxes, name, &PanelBox::name);
    return found == std::end(panelBoxes) ? nullptr : &*found;
}

// The text must be one of panelBoxes, since the search result is used unchecked. text_ refers to
// the panel's own string, so the panel must outlive this object.
NumberBox::NumberBox(Panel& panel, Panel::TextBox text)
    : caption_(std::ranges::find(panelBoxes, text, &PanelBox::text)->caption), text_(panel.*text) {}

NumberBox& NumberBox::orDefault(std::string_view text) {
    if (empty()) set(text);
    return *this;
}

template <class Convert>
auto NumberBox::converted(Convert convert) const {
    try {
        return convert(text_);
    } catch (const RowError& error) {
        // An empty Text2 gives "Min number: the box is empty"; other bad text gives the
        // converter's own message after the caption.
        fail(empty() ? "the box is empty" : error.what());
    }
}

std::int64_t NumberBox::integer() const { return converted(toInteger); }

double NumberBox::number() const {
    return converted([](std::string_view text) { return toNumber(text); });
}

void NumberBox::fail(std::string_view problem) const { throw Error(concat(caption_, ": ", problem)); }

}  // namespace corvilan
