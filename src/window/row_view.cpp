/*
 * Shows rows whose texts come from a callback, so the model holds only their count. Replacing the
 * rows resets the model, and with it the selection and the current row, while an update leaves
 * both alone. Marks are the view's selection, read and written as one flag per row, and the
 * current row is set without touching them. One flag tells the mouse handlers that the rows were
 * replaced since the last press.
 */
#include "window/row_view.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QFocusEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace corvilan {
namespace {

class RoomyRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // A width of 1 keeps long texts from widening the contents, so they are shortened instead.
        // A font 16 pixels high gives rows of 20.
        return {1, option.fontMetrics.height() + 4};
    }
};

}  // namespace

class RowView::Model : public QAbstractListModel {
public:
    Model(std::function<QString(std::size_t)> textOf, QObject* parent)
        : QAbstractListModel(parent), textOf_(std::move(textOf)) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }

    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole && index.isValid() ? textOf_(index.row()) : QVariant();
    }

    void replace(int count) {
        beginResetModel();
        count_ = count;
        endResetModel();
    }

    void growTo(int count) {
        if (count <= count_) return;
        // Qt wants the first and the last new row, both inclusive: growing from 3 rows to 5
        // announces rows 3 to 4.
        beginInsertRows({}, count_, count - 1);
        count_ = count;
        endInsertRows();
    }

private:
    std::function<QString(std::size_t)> textOf_;
    int count_ = 0;
};

RowView::RowView(std::function<QString(std::size_t)> textOf) : rows_(new Model(std::move(textOf), this)) {
    setModel(rows_);
    setItemDelegate(new RoomyRows(this));
    setUniformItemSizes(true);
    setSelectionMode(ExtendedSelection);
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void RowView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int sideways = horizontalScrollBar()->value();
    QListView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}

void RowView::replaceRows(std::size_t count) {
    rowsMayHaveMoved_ = true;
    rows_->replace(static_cast<int>(count));
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void RowView::updateRows(std::size_t count) {
    rows_->growTo(static_cast<int>(count));
    // No dataChanged is sent for rows whose text is new, so this layout is what gets them drawn
    // again.
    scheduleDelayedItemsLayout();
}

std::vector<bool> RowView::marks() const {
    std::vector<bool> marked(rows_->rowCount());
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        // A range from row 2 to row 4 has the height 3 and sets the flags 2, 3 and 4.
        std::fill_n(marked.begin() + range.top(), range.height(), true);
    }
    return marked;
}

void RowView::setMarks(const std::vector<bool>& marked) {
    const auto indexAt = [&](auto position) { return rows_->index(static_cast<int>(position - marked.begin())); };
    QItemSelection runs;
    for (auto first = marked.begin(); (first = std::find(first, marked.end(), true)) != marked.end();) {
        const auto end = std::find(first, marked.end(), false);
        // Each run of marked rows becomes one range, whose end is inclusive: the flags 0 1 1 0 1
        // give the ranges 1 to 2 and 4 to 4.
        runs.select(indexAt(first), indexAt(end - 1));
        first = end;
    }
    selectionModel()->select(runs, QItemSelectionModel::ClearAndSelect);
}

std::optional<std::size_t> RowView::currentRow() const {
    if (!currentIndex().isValid()) return std::nullopt;
    return currentIndex().row();
}

void RowView::setCurrentRow(std::optional<std::size_t> row) {
    const QModelIndex index = row ? rows_->index(static_cast<int>(*row)) : QModelIndex();
    // NoUpdate keeps the marks as they are. Without a row the index is invalid, which leaves no
    // row current.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

/// QListView would make the first row current, and a search would then pass it over.
void RowView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call)
    viewport()->update();
}

void RowView::mousePressEvent(QMouseEvent* event) {
    rowsMayHaveMoved_ = false;
    QListView::mousePressEvent(event);
}

/// A tremble of the hand must not mark a row that the click itself brought under the pointer.
void RowView::mouseMoveEvent(QMouseEvent* event) {
    // After a replacement, moves with a button held are dropped until the next press clears the
    // flag. Moves without a button still pass.
    if (!rowsMayHaveMoved_ || event->buttons() == Qt::NoButton) QListView::mouseMoveEvent(event);
}

}  // namespace corvilan
