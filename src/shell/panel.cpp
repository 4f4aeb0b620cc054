#include "shell/panel.h"

#include <utility>

#include "common/errors.h"
#include "common/numbers.h"
#include "common/text.h"

namespace corvilan {

void Panel::setTicked(Option option, bool ticked) {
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

NumberBox& NumberBox::orDefault(std::string_view text) {
    if (empty()) set(text);
    return *this;
}

template <class Convert>
auto NumberBox::converted(Convert convert) const {
    try {
        return convert(text_);
    } catch (const RowError& error) {
        fail(empty() ? "the box is empty" : error.what());
    }
}

std::int64_t NumberBox::integer() const { return converted(toInteger); }

double NumberBox::number() const {
    return converted([](std::string_view text) { return toNumber(text); });
}

void NumberBox::fail(std::string_view problem) const { throw Error(concat(caption_, ": ", problem)); }

}  // namespace corvilan
