#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <QMessageBox>
#include <QTimer>

#include "runner/scratch_folder.h"
#include "window/main_window.h"
#include "window/panel_layout.h"

namespace corvilan {

/// A user at the real window, in a new folder and with settings of their own. Controls and menu items go by their
/// names. Each action returns when the command that it starts has ended.
class WindowDriver {
public:
    /// The files are a name and its bytes each.
    explicit WindowDriver(std::initializer_list<std::pair<std::string_view, std::string_view>> files = {});

    QuelmoSimple& window() { return *window_; }
    Path pathOf(std::string_view name) const { return joinPath(folder_, name); }

    template <class Widget = QWidget>
    Widget* control(std::string_view name) const {
        auto* found = controlNamed<Widget>(*window_, name);
        if (!found) qFatal("There is no such control: %s", qPrintable(asQString(name)));
        return found;
    }

    void chooseMenuItem(std::string_view name);
    void click(std::string_view buttonOrCheckBox);
    void choose(std::string_view choice, const QString& item);

    /// Replaces a text box's text.
    void type(std::string_view box, const QString& text);

    /// These go for The List and the three lists of the file browser.
    void clickRow(std::string_view list, const QString& text, Qt::KeyboardModifiers keys = {});
    void doubleClickRow(std::string_view list, const QString& text);
    QStringList rows(std::string_view list = "List1") const;
    QStringList markedRows(std::string_view list = "List1") const;

    void pickFile(const QString& name) { clickRow("File1", name); }

    /// Rows of The List, counted from 0.
    void markRows(std::initializer_list<int> rows);

    /// Of a label, a text box or a choice.
    QString text(std::string_view name) const;

    /// The coming boxes are dealt with in this order. Any further ones get their default button.
    void answer(QMessageBox::StandardButton button);
    void atBox(std::function<void(QMessageBox&)> action) { boxActions_.push_back(std::move(action)); }

    QStringList messages;  ///< of all boxes so far

private:
    void attendToBox();

    ScratchFolder home_;
    Path folder_ = home_ / "My Данные";
    std::optional<WorkingFolder> startFolder_;
    std::unique_ptr<QuelmoSimple> window_;
    std::deque<std::function<void(QMessageBox&)>> boxActions_;
    QTimer boxWatch_;
};

}  // namespace corvilan
