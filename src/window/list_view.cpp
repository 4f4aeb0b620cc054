#include "window/list_view.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

/// Without a byte-order mark, and cut where no UTF-8 sequence is cut.
std::string_view shownPart(std::string_view row) {
    row = withoutByteOrderMark(row);
    if (row.size() <= longestShownRow) return row;
    std::size_t cut = longestShownRow;
    while (cut > longestShownRow - 3 && isUtf8ContinuationByte(row[cut])) --cut;
    return row.substr(0, cut);
}

/// What a character shows: itself, or a stand-in for one that would take no room. A mark combines with the character
/// before it as it was measured, even where the toolkit knows no such character. A stand-in takes the places of the
/// character that it stands for (placesOf).
char32_t glyphOf(char32_t character) {
    return isCombiningMark(character) || QChar::isPrint(character) ? character : U'□';
}

/// How a row's cells are measured: in bytes, or in places where the row shows as UTF-8.
class CellMeasure {
public:
    explicit CellMeasure(bool utf8) : utf8_(utf8) {}
    explicit CellMeasure(std::string_view row) : utf8_(showsAsUtf8(row)) {}

    bool isUtf8() const { return utf8_; }

    std::size_t placesOf(std::string_view cell) const { return utf8_ ? placesOfUtf8(cell) : cell.size(); }

private:
    bool utf8_;
};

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

    /// A cell takes at most as many places as it has bytes, so only a cell whose bytes pass the widest so far is
    /// measured, and only a row that such a cell is in is checked for UTF-8.
    explicit Columns(const TheList& list) {
        for (std::size_t row = 0; row < list.size(); ++row) widenFor(shownPart(list.shown(row)));
        for (std::size_t row = 0; row < list.size(); ++row) {
            const std::string_view text = shownPart(list.shown(row));
            if (extentOf(text, CellMeasure(false)) > width_) {
                width_ = std::max(width_, extentOf(text, CellMeasure(text)));
            }
        }
    }

    std::size_t width() const { return width_; }

    /// Visits each cell of a shown part of a row with the place where it starts and the places that it takes.
    template <class Visit>
    void forEachCell(std::string_view row, const CellMeasure& measure, Visit visit) const {
        Layout layout;
        forEachPiece(row, "\t", [&](std::string_view cell) {
            const std::size_t places = measure.placesOf(cell);
            visit(layout.start, places, cell);
            layout.pass(places, widths_);
        });
    }

private:
    struct Layout {
        std::size_t column = 0;
        std::size_t start = 0;
        std::size_t tabStop = 0;

        void pass(std::size_t places, const std::vector<std::size_t>& widths) {
            if (column < widths.size()) tabStop += widths[column++] + gapBetweenColumns;
            start = std::max(tabStop, start + places + gapBetweenColumns);
        }
    };

    /// A row's last cell has nothing to keep clear of.
    void widenFor(std::string_view row) {
        std::optional<CellMeasure> measure;
        std::string_view rest = row;
        for (std::size_t column = 0, tab = 0; (tab = rest.find('\t')) != npos; ++column) {
            if (column == widths_.size()) widths_.push_back(0);
            if (std::min(tab, widestColumn) > widths_[column]) {
                if (!measure) measure.emplace(row);
                const std::size_t places = measure->placesOf(rest.substr(0, tab));
                widths_[column] = std::max(widths_[column], std::min(places, widestColumn));
            }
            rest.remove_prefix(tab + 1);
        }
    }

    /// Where the row's last cell ends.
    std::size_t extentOf(std::string_view row, const CellMeasure& measure) const {
        std::size_t end = 0;
        Layout layout;
        forEachPiece(row, "\t", [&](std::string_view cell) {
            const std::size_t places = measure.placesOf(cell);
            end = std::max(end, layout.start + places);
            layout.pass(places, widths_);
        });
        return end;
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
        const std::string_view text = list_.shown(row);
        if (list_.showsPaths(row)) return painter.drawText(QPointF(left, baseline), shownWithPaths(text));

        const auto first = static_cast<std::size_t>(std::max(0.0, -left / step));
        const auto last = first + static_cast<std::size_t>(view_.viewport()->width() / step) + gapBetweenColumns;
        const std::string_view shown = shownPart(text);
        const CellMeasure measure(shown);
        ink.setAlphaF(0.35F);
        std::size_t end = 0;
        columns_.forEachCell(shown, measure, [&](std::size_t start, std::size_t places, std::string_view cell) {
            end = start + places;
            if (start > last || end < first) return;
            if (start > 0) painter.fillRect(QRectF(xOf(start - 1), option.rect.top(), 1, option.rect.height()), ink);
            const std::size_t from = std::max(start, first);
            if (!measure.isUtf8() || isAscii(cell)) {
                return painter.drawText(QPointF(xOf(from), baseline), glyphsOf(cell.substr(from - start, last - from)));
            }
            paintUtf8Cell(cell, start, {from, last}, [&](std::size_t place, const QString& run) {
                painter.drawText(QPointF(xOf(place), baseline), run);
            });
        });
        if (text.size() > longestShownRow && end <= last) painter.drawText(QPointF(xOf(end), baseline), "…");
    }

    /// Narrow glyphs are drawn in runs, and each wide one, or the stand-in for a wide character, at its own place, so
    /// the next glyph keeps to the grid.
    template <class Draw>
    static void paintUtf8Cell(std::string_view cell, std::size_t start, std::pair<std::size_t, std::size_t> inSight,
                              Draw draw) {
        QString run;
        std::size_t runStart = start;
        std::size_t place = start;
        const auto flush = [&] {
            if (!run.isEmpty()) draw(runStart, run);
            run.clear();
        };
        forEachCharacter(cell, [&](char32_t character) {
            const char32_t glyph = glyphOf(character);
            const std::size_t places = placesOf(character);  // as the cell was measured
            if (place > inSight.second) return;
            if (place + places <= inSight.first) {
                runStart = place += places;
                return;
            }
            if (places == 2) {
                flush();
                draw(place, QString::fromUcs4(&glyph, 1));
                runStart = place + places;
            } else if (QChar::requiresSurrogates(glyph)) {
                run += QChar(QChar::highSurrogate(glyph));
                run += QChar(QChar::lowSurrogate(glyph));
            } else {
                run += QChar(static_cast<char16_t>(glyph));
            }
            place += places;
        });
        flush();
    }

    const ListView& view_;
    const TheList& list_;
    Columns columns_;
};

ListView::ListView(Presenter& presenter)
    : RowView([this](std::size_t row) {
          if (row >= list_.size()) return QString();
          const std::string_view text = list_.shown(row);
          return list_.showsPaths(row) ? shownWithPaths(text) : shownLine(shownPart(text));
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
