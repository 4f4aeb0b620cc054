#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QListView>

namespace corvilan {

/// A list that keeps no rows of its own but asks for the text of those in sight.
class RowView : public QListView {
public:
    explicit RowView(std::function<QString(std::size_t row)> textOf);

    /// Leaves the sideways position alone.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    /// Other rows altogether: nothing is marked or current, and the first one is in sight.
    void replaceRows(std::size_t count);

    /// The same rows, perhaps with other texts, and perhaps more of them.
    void updateRows(std::size_t count);

    std::vector<bool> marks() const;
    void setMarks(const std::vector<bool>& marked);
    std::optional<std::size_t> currentRow() const;
    void setCurrentRow(std::optional<std::size_t> row);

    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    class Model;

    Model* rows_;
    bool rowsMayHaveMoved_ = false;  ///< under the pointer, since the mouse button went down
};

}  // namespace corvilan
