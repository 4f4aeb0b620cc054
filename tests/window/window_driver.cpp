/*
 * Turns names and texts into real mouse, key and input events on the window, and reads the result
 * back from its widgets. Rows are looked up by their shown text, scrolled into view and clicked at
 * their place in the viewport. A one-millisecond timer runs beside all this: when a command waits
 * in a message box, the tick presses a button in it, so answers must be queued before the action
 * that raises the box.
 */
#include "window_driver.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace corvilan {
namespace {

// Every text contains the empty string, so this match returns each row, with -1 for no limit on
// the hits and the recursion for tree views.
QModelIndexList indexesIn(const QAbstractItemView& view) {
    const QAbstractItemModel& model = *view.model();
    if (model.rowCount() == 0) return {};
    return model.match(model.index(0, 0), Qt::DisplayRole, "", -1, Qt::MatchContains | Qt::MatchRecursive);
}

QModelIndex indexOf(const QAbstractItemView& view, const QString& text) {
    for (const QModelIndex& index : indexesIn(view)) {
        if (index.data() == text) return index;
    }
    qFatal("There is no such row: %s", qPrintable(text));
}

// A row can be wider than the viewport. Its rectangle is clipped first, as its middle could
// otherwise lie out of sight, where a click would miss.
QPoint bringIntoSight(QAbstractItemView& view, const QModelIndex& index) {
    view.scrollTo(index);
    return view.visualRect(index).intersected(view.viewport()->rect()).center();
}

}  // namespace

WindowDriver::WindowDriver(std::initializer_list<std::pair<std::string_view, std::string_view>> files) {
    // The environment and the folder with its files must be ready before the window is built.
    qputenv("XDG_CONFIG_HOME", (home_ / "config").c_str());
    qputenv("XDG_DATA_HOME", (home_ / "data").c_str());
    makeFolder(folder_);
    for (const auto& [name, bytes] : files) writeBytes(pathOf(name), bytes);
    startFolder_.emplace(folder_);
    window_ = std::make_unique<QuelmoSimple>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QObject::connect(&boxWatch_, &QTimer::timeout, [this] { attendToBox(); });
    boxWatch_.start(1);
}

void WindowDriver::chooseMenuItem(std::string_view name) { control<QAction>(name)->trigger(); }

void WindowDriver::click(std::string_view buttonOrCheckBox) {
    QWidget* button = control(buttonOrCheckBox);
    // A check box reacts on its mark and label, not over its full width, so the click lands near
    // the left edge.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void WindowDriver::choose(std::string_view choice, const QString& item) {
    control<QComboBox>(choice)->setCurrentText(item);
    QCOMPARE(text(choice), item);
}

void WindowDriver::type(std::string_view box, const QString& text) {
    QTest::keySequence(control(box), QKeySequence::SelectAll);
    QTest::keyClick(control(box), Qt::Key_Delete);
    // Committed text needs no key for its characters, so Cyrillic and line feeds arrive too.
    QInputMethodEvent typing;
    typing.setCommitString(text);
    QCoreApplication::sendEvent(control(box), &typing);
}

void WindowDriver::clickRow(std::string_view list, const QString& text, Qt::KeyboardModifiers keys) {
    auto& view = *control<QAbstractItemView>(list);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, bringIntoSight(view, indexOf(view, text)));
}

void WindowDriver::doubleClickRow(std::string_view list, const QString& text) {
    clickRow(list, text);
    auto& view = *control<QAbstractItemView>(list);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, bringIntoSight(view, indexOf(view, text)));
}

QStringList WindowDriver::rows(std::string_view list) const {
    QStringList texts;
    for (const QModelIndex& index : indexesIn(*control<QAbstractItemView>(list))) texts << index.data().toString();
    return texts;
}

QStringList WindowDriver::markedRows(std::string_view list) const {
    const auto& view = *control<QAbstractItemView>(list);
    QStringList texts;
    for (const QModelIndex& index : indexesIn(view)) {
        if (view.selectionModel()->isSelected(index)) texts << index.data().toString();
    }
    return texts;
}

void WindowDriver::markRows(std::initializer_list<int> rows) {
    auto& view = *control<QAbstractItemView>("List1");
    // The first click has no modifier and so drops any earlier marks; the later ones add to it
    // with Ctrl.
    Qt::KeyboardModifiers keys;
    for (const int row : rows) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, bringIntoSight(view, view.model()->index(row, 0)));
        keys = Qt::ControlModifier;
    }
}

QString WindowDriver::text(std::string_view name) const {
    // A property that the widget lacks gives an invalid value, so the first one that exists is
    // taken, even if it is empty.
    for (const char* property : {"plainText", "currentText", "text"}) {
        if (const QVariant value = control(name)->property(property); value.isValid()) return value.toString();
    }
    return {};
}

void WindowDriver::answer(QMessageBox::StandardButton button) {
    atBox([button](QMessageBox& box) { QTest::mouseClick(box.button(button), Qt::LeftButton); });
}

void WindowDriver::attendToBox() {
    auto* box = window_->findChild<QMessageBox*>();
    if (!box || !box->isVisible()) return;
    messages << box->text();
    if (boxActions_.empty()) return QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
    // The action leaves the queue before it runs, so the queue already stands at the next answer
    // meanwhile.
    const auto action = std::move(boxActions_.front());
    boxActions_.pop_front();
    action(*box);
}

}  // namespace corvilan
