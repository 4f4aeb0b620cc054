#include "window/list_view.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "common/encoding.h"
#include "common/text.h"
#include "shell/panel_events.h"
#include "window/screen_text.h"

namespace corvilan {
namespace {

// Widths and positions are counted in characters: the font has a fixed pitch, so nothing needs to be measured, and
// only the part of a row that is in sight is drawn.
constexpr std::size_t longestShownRow = 30'000;
constexpr std::size_t widestColumn = 64;  ///< a longer cell pushes its neighbours to the right
constexpr std::size_t gapBetweenColumns = 2;

std::string_view shownPart(std::string_view row) { return row.substr(0, longestShownRow); }

/// One character for each byte. Those that would take no room get a stand-in.
QString glyphsOf(std::string_view text) {
    QString glyphs;
    for (const char byte : text) {
        const QChar character(unicodeOf(byte));
        glyphs += character.isPrint() ? character : QChar(u'□');
    }
    return glyphs;
}

/// Where the cells of The List's rows begin.
class Columns {
public:
    Columns() = default;

    explicit Columns(const TheList& list) {
        for (std::size_t row = 0; row < list.size(); ++row) widenFor(shownPart(list[row]));
        for (std::size_t row = 0; row < list.size(); ++row) {
            forEachCell(list[row], [&](std::size_t start, std::string_view cell) {
                width_ = std::max(width_, start + cell.size());
            });
        }
    }

    std::size_t width() const { return width_; }

    template <class Visit>
    void forEachCell(std::string_view row, Visit visit) const {
        std::size_t column = 0;
        std::size_t start = 0;
        std::size_t tabStop = 0;
        forEachPiece(shownPart(row), "\t", [&](std::string_view cell) {
            visit(start, cell);
            if (column < widths_.size()) tabStop += widths_[column++] + gapBetweenColumns;
            start = std::max(tabStop, start + cell.size() + gapBetweenColumns);
        });
    }

private:
    /// A row's last cell has nothing to keep clear of.
    void widenFor(std::string_view row) {
        for (std::size_t column = 0, tab = 0; (tab = row.find('\t')) != npos; ++column) {
            if (column == widths_.size()) widths_.push_back(0);
            widths_[column] = std::max(widths_[column], std::min(tab, widestColumn));
            row.remove_prefix(tab + 1);
        }
    }

    std::vector<std::size_t> widths_;
    std::size_t width_ = 0;
};

}  // namespace

class ListView::Painter : public QStyledItemDelegate {
public:
    explicit Painter(ListView& view) : QStyledItemDelegate(&view), view_(view), list_(view.list_) {}

    void measure() { columns_ = Columns(list_); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const double width = static_cast<double>(columns_.width() + gapBetweenColumns) * pitch(option);
        return {static_cast<int>(std::ceil(width)), option.fontMetrics.height() + 3};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto row = static_cast<std::size_t>(index.row());
        if (row >= list_.size()) return;
        const bool marked = option.state.testFlag(QStyle::State_Selected);
        const QColor ink = option.palette.color(marked ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        painter->setFont(option.font);
        if (marked) painter->fillRect(option.rect, option.palette.highlight());
        paintCells(*painter, option, row, ink);
        if (index == view_.currentIndex() && !marked) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

private:
    static double pitch(const QStyleOptionViewItem& option) {
        return QFontMetricsF(option.font).horizontalAdvance('0');
    }

    void paintCells(QPainter& painter, const QStyleOptionViewItem& option, std::size_t row, QColor ink) const {
        const double step = pitch(option);
        const double left = option.rect.left() + step / 2;
        const double baseline = option.rect.top() + 1 + option.fontMetrics.ascent();
        const auto xOf = [&](std::size_t position) { return left + static_cast<double>(position) * step; };
        painter.setPen(ink);
        if (list_.showsPaths(row)) return painter.drawText(QPointF(left, baseline), shownWithPaths(list_[row]));

        const auto first = static_cast<std::size_t>(std::max(0.0, -left / step));
        const auto last = first + static_cast<std::size_t>(view_.viewport()->width() / step) + gapBetweenColumns;
        ink.setAlphaF(0.35F);
        std::size_t end = 0;
        columns_.forEachCell(list_[row], [&](std::size_t start, std::string_view cell) {
            end = start + cell.size();
            if (start > last || end < first) return;
            if (start > 0) painter.fillRect(QRectF(xOf(start - 1), option.rect.top(), 1, option.rect.height()), ink);
            const std::size_t from = std::max(start, first);
            painter.drawText(QPointF(xOf(from), baseline), glyphsOf(cell.substr(from - start, last - from)));
        });
        if (list_[row].size() > longestShownRow && end <= last) painter.drawText(QPointF(xOf(end), baseline), "…");
    }

    const ListView& view_;
    const TheList& list_;
    Columns columns_;
};

ListView::ListView(Presenter& presenter)
    : RowView([this](std::size_t row) {
          if (row >= list_.size()) return QString();
          return list_.showsPaths(row) ? shownWithPaths(list_[row]) : shownText(shownPart(list_[row]));
      }),
      presenter_(presenter),
      list_(presenter.bench().list),
      painter_(new Painter(*this)) {
    QFont fixedPitch = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixedPitch.setStyleHint(QFont::Monospace);
    setFont(fixedPitch);
    setItemDelegate(painter_);
    setAlternatingRowColors(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(ScrollPerPixel);
    horizontalScrollBar()->setSingleStep(4 * fontMetrics().averageCharWidth());
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::forwardMarks);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &ListView::forwardMarks);
    presenter.addView([this] { showList(); });
}

void ListView::showList() {
    if (std::exchange(shownRevision_, list_.revision()) != list_.revision()) {
        painter_->measure();
        if (std::exchange(shownGeneration_, list_.generation()) != list_.generation()) {
            replaceRows(list_.size());
        } else {
            updateRows(list_.size());
        }
    }
    std::vector<bool> marked(list_.size());
    for (std::size_t row = 0; row < marked.size(); ++row) marked[row] = list_.isMarked(row);
    if (marked != marks()) setMarks(marked);
    if (list_.current() != currentRow()) setCurrentRow(list_.current());
}

void ListView::forwardMarks() {
    presenter_.forward([&](Workbench& bench) {
        const std::vector<bool> marked = marks();
        for (std::size_t row = 0; row < marked.size(); ++row) bench.list.setMarked(row, marked[row]);
        List1_Click(bench, currentRow());
    });
}

void ListView::keyPressEvent(QKeyEvent* event) {
    const auto press = [&](int character) {
        presenter_.forward([&](Workbench& bench) { List1_KeyPress(bench, character); });
    };
    if (event->matches(QKeySequence::Copy)) return press(controlC);
    if (event->matches(QKeySequence::Paste)) return press(controlV);
    if (!event->text().isEmpty()) press(event->text().front().unicode());
    RowView::keyPressEvent(event);
}

}  // namespace corvilan
