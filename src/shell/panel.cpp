#include "shell/panel.h"

#include <algorithm>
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

void Panel::type(TextBox box, std::string_view typed) {
    this->*box = typed;
    Typed* record = typedRecord(box);
    if (!record) record = &typed_.emplace_back(Typed{box, "", ""});
    record->unicode = record->bytes = typed;
}

const Panel::Typed* Panel::typedRecord(TextBox box) const {
    const auto found = std::ranges::find(typed_, box, &Typed::box);
    return found == typed_.end() ? nullptr : &*found;
}

Panel::Typed* Panel::typedRecord(TextBox box) {
    return const_cast<Typed*>(std::as_const(*this).typedRecord(box));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

const std::string* Panel::typed(TextBox box) const {
    const Typed* record = typedRecord(box);
    return record && this->*box == record->bytes ? &record->unicode : nullptr;
}

std::string_view Panel::shown(TextBox box) const {
    const std::string* text = typed(box);
    return text ? *text : this->*box;
}

bool Panel::holdsTypedBeyondAscii() const {
    return std::ranges::any_of(
        typed_, [this](const Typed& record) { return this->*record.box == record.bytes && !isAscii(record.unicode); });
}

void Panel::encodeTyped(Encoding encoding) {
    for (Typed& record : typed_) {
        if (this->*record.box == record.bytes) this->*record.box = record.bytes = typedIn(encoding, record.unicode);
    }
}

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
