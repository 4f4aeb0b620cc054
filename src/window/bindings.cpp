#include "window/bindings.h"

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/text.h"
#include "frequency/unit_types.h"
#include "prep/field_kinds.h"
#include "window/controls.h"
#include "window/panel_layout.h"

namespace corvilan {
namespace {

using PanelText = std::string Panel::*;

/// Returns the function that takes the user's edit to the workbench. `show` is called only for a text that has come
/// from the workbench, so the user's caret stays put, and bytes that are merely shown are never converted back. What
/// the user types stays in the box as typed, in whichever encoding a command gets it.
auto linkText(Presenter& presenter, PanelText text, const std::function<void(std::string_view)>& show) {
    const auto shown = std::make_shared<std::string>();
    presenter.addView([=, &panel = presenter.bench().panel] {
        if (const std::string_view current = panel.shown(text); *shown != current) show(*shown = current);
    });
    return [=, &presenter](const std::string& edited) {
        presenter.forward([&](Workbench& bench) { bench.panel.type(text, *shown = edited); });
    };
}

void bindLabel(Presenter& presenter, QLabel* label, PanelText text) {
    linkText(presenter, text, [=](std::string_view bytes) { label->setText(shownWithPaths(bytes)); });
}

void bindLineBox(Presenter& presenter, QLineEdit* box, PanelText text) {
    const auto edit = linkText(presenter, text, [=](std::string_view bytes) { box->setText(shownText(bytes)); });
    QObject::connect(box, &QLineEdit::textChanged, box, [=] { edit(enteredText(box->text())); });
}

void bindTextBox(Presenter& presenter, QPlainTextEdit* box, PanelText text) {
    const auto edit =
        linkText(presenter, text, [=](std::string_view bytes) { box->setPlainText(shownWithPaths(bytes)); });
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [=] { edit(enteredText(box->document()->toRawText())); });
}

/// A path is never encoded: it is UTF-8, whatever the encoding of the files.
void bindPathBox(Presenter& presenter, QPlainTextEdit* box, PanelText text) {
    const auto shown = std::make_shared<std::string>();
    presenter.addView([=, &current = presenter.bench().panel.*text] {
        if (*shown != current) box->setPlainText(shownWithPaths(*shown = current));
    });
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [=, &presenter] {
        presenter.forward(
            [&](Workbench& bench) { bench.panel.*text = *shown = enteredPath(box->document()->toRawText()); });
    });
}

void bindChoice(Presenter& presenter, QComboBox* choice, PanelText text, std::span<const std::string_view> items) {
    for (const std::string_view item : items) choice->addItem(asQString(item));
    choice->setMaxVisibleItems(choice->count());
    choice->setCurrentIndex(-1);
    const auto edit = linkText(presenter, text, [=](std::string_view bytes) {
        choice->setCurrentIndex(choice->findText(shownText(bytes), Qt::MatchFixedString));
    });
    QObject::connect(choice, &QComboBox::currentTextChanged, choice,
                     [=](const QString& item) { edit(enteredText(item)); });
}

void bindCheckBox(Presenter& presenter, QCheckBox* box, Option option) {
    presenter.addView([=, &presenter] { box->setChecked(presenter.bench().isTicked(option)); });
    QObject::connect(box, &QCheckBox::clicked, box, [=, &presenter](bool ticked) {
        presenter.forward([&](Workbench& bench) { bench.setTicked(option, ticked); });
    });
}

/// A choice lists what its subsystem knows: Combo1 the unit types of Start, Combo3 the field kinds of Prep.
std::span<const std::string_view> itemsOf(PanelText choice) {
    if (choice == &Panel::Combo1) return frequency::unitTypeChoices();
    if (choice == &Panel::Combo3) return prep::fieldKind::choices;
    return {};
}

void bindBox(const QWidget& panel, Presenter& presenter, const PanelBox& box) {
    switch (box.kind) {
        case BoxKind::Label: return bindLabel(presenter, controlNamed<QLabel>(panel, box.name), box.text);
        case BoxKind::Text: return bindTextBox(presenter, controlNamed<QPlainTextEdit>(panel, box.name), box.text);
        case BoxKind::PathName: return bindPathBox(presenter, controlNamed<QPlainTextEdit>(panel, box.name), box.text);
        case BoxKind::Number:
        case BoxKind::Tag: return bindLineBox(presenter, controlNamed<QLineEdit>(panel, box.name), box.text);
        case BoxKind::Choice:
            return bindChoice(presenter, controlNamed<QComboBox>(panel, box.name), box.text, itemsOf(box.text));
    }
}

}  // namespace

void bindControls(const QWidget& panel, Presenter& presenter) {
    for (const PanelBox& box : panelBoxes) bindBox(panel, presenter, box);
    bindCheckBox(presenter, controlNamed<QCheckBox>(panel, "Check1"), Option::SortDescending);
    bindCheckBox(presenter, controlNamed<QCheckBox>(panel, "Check2"), Option::RemoveDuplicates);
    bindCheckBox(presenter, controlNamed<QCheckBox>(panel, "Check3"), Option::Fractionalize);
    bindCheckBox(presenter, controlNamed<QCheckBox>(panel, "Check4"), Option::MakeNewOutFile);

    for (const Control& control : panelControls()) {
        if (auto* button = controlNamed<QPushButton>(panel, control.name)) {
            QObject::connect(button, &QPushButton::clicked, button,
                             [&] { presenter.run(concat(control.name, "_Click")); });
        }
    }
}

}  // namespace corvilan
