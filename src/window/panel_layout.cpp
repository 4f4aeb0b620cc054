/*
 * Builds the panel in two passes: each entry of panelControls() first becomes a widget with that
 * entry's name, then the layouts find the widgets by name and place them. Sizes, looks and tab
 * order follow, and they find their widgets by name too. A name written here must therefore belong
 * to an entry of the table, because a lookup that finds nothing gives null. The nested calls of
 * row, column and frame have the shape of the picture on the screen.
 */
#include "window/panel_layout.h"

#include <algorithm>
#include <variant>

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "window/browser_views.h"
#include "window/controls.h"
#include "window/list_view.h"

namespace corvilan {
namespace {

constexpr int spacing = 6;

/// A label that shortens a text that is too long for it.
class Readout : public QLabel {
public:
    Readout() {
        setTextFormat(Qt::PlainText);
        // Ignored lets the layout set the width whatever the text is, so a long text cannot push
        // the panel wider.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    // The height is one line and 6 pixels, which leaves 3 above and 3 below the centred text.
    QSize sizeHint() const override { return {0, fontMetrics().height() + spacing}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // QLabel's own painting is replaced altogether, so the frame has to be drawn here as well.
        drawFrame(&painter);
        const QRect room = contentsRect().adjusted(spacing / 2, 0, -spacing / 2, 0);
        painter.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
    }
};

/// A thin line around a group of controls, in a colour that suits any theme.
class Frame : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(0.3F);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(line);
        // A line one pixel wide is centred on its path, so the path lies half a pixel inside the
        // widget: at a width of 100 it runs from 0.5 to 99.5 and nothing is cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
};

QWidget* inBold(QWidget* widget) {
    QFont bold;
    // Only the weight is set on this font, so the family and the size are still inherited from the
    // parent that the widget gets later.
    bold.setBold(true);
    widget->setFont(bold);
    return widget;
}

QWidget* newTextBox() {
    auto* box = new QPlainTextEdit;
    // Tab moves on to the next control instead of entering a TAB character.
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFixedHeight(4 * box->fontMetrics().lineSpacing() + 2 * spacing);
    return box;
}

QWidget* newWidget(const Control& control, Presenter& presenter) {
    const QString caption = asQString(control.caption);
    switch (control.kind) {
        case ControlKind::Label: return new QLabel(caption);
        case ControlKind::Heading: return inBold(new QLabel(caption));
        case ControlKind::Readout: return new Readout;
        case ControlKind::Button: return new QPushButton(caption);
        case ControlKind::MainButton: return inBold(new QPushButton(caption));
        case ControlKind::CheckBox: return new QCheckBox(caption);
        case ControlKind::Choice: return new QComboBox;
        case ControlKind::LineBox: return new QLineEdit;
        case ControlKind::TextBox: return newTextBox();
        case ControlKind::Folders: return new FolderTree(presenter);
        case ControlKind::Drives: return new DriveList(presenter);
        case ControlKind::Files: return new FileList(presenter);
        case ControlKind::Patterns: return new PatternList(presenter);
        case ControlKind::List: return new ListView(presenter);
    }
    // buildPanel uses the result at once, so a new kind of control needs a case above.
    return nullptr;
}

/// What stands in a row or a column: a control's name, a frame, a further row or column, or nothing but room.
struct Item {
    // These constructors are not explicit, so that one braced list can mix plain names, widgets,
    // layouts and pairs such as {"Dir1", 1}. Without a share, an item gets none of the spare room
    // as long as a neighbour has one.
    Item(const char* name, int share = 0) : content(name), stretch(share) {}
    Item(QWidget* widget, int share = 0) : content(widget), stretch(share) {}
    Item(QLayout* layout, int share = 0) : content(layout), stretch(share) {}
    Item() = default;

    std::variant<std::monostate, const char*, QWidget*, QLayout*> content;
    int stretch = 1;  ///< its share of the room that is left over
};

// Stands for an empty stretch with a share of 1. Put between two items without a share, it pushes
// them to opposite ends.
const Item room;

// Works on the panel's existing children, so they must have their parent and their names before a
// layout is asked for.
class Arranger {
public:
    explicit Arranger(QWidget& panel) : panel_(panel) {}

    QLayout* wholePanel() const {
        QLayout* left = column({{fileFrame(), 1},
                                frequencyFrame(),
                                frame(row({"Label3", room, "Text3", "Command1"})),
                                frame(row({"Label5", room, "Text4", "Command22"}))});
        QLayout* right = column({commandFrames(), {listArea(), 1}});
        // Extra width goes to the right half, since the left has no share. Label4 runs below both
        // and keeps its own height.
        return column({{row({left, {right, 1}}, 2 * spacing), 1}, "Label4"});
    }

    /// In characters and lines, so that the sizes follow the font.
    void setSizes() const {
        const int character = panel_.fontMetrics().horizontalAdvance('0');
        for (const PanelBox& box : panelBoxes) {
            // With a zero 8 pixels wide, a Number box gets 88 pixels and a Tag box 56.
            if (box.kind == BoxKind::Number) named(box.name)->setFixedWidth(11 * character);
            if (box.kind == BoxKind::Tag) named(box.name)->setFixedWidth(7 * character);
        }
        for (const char* name : {"Dir1", "File1", "List4"}) {
            // Long lists would otherwise ask for sizes after their contents. Now they take what
            // the layout leaves them, and the minimum of five lines keeps them from being squeezed
            // away.
            named(name)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            named(name)->setMinimumHeight(5 * panel_.fontMetrics().lineSpacing());
        }
        for (QPushButton* button : panel_.findChildren<QPushButton*>()) {
            // The button's own font is measured, since some captions are bold. A caption of 60
            // pixels, with characters of 8, gets at least 84, or more if the style asks for it.
            button->setMinimumWidth(std::max(button->sizeHint().width(),
                                             button->fontMetrics().horizontalAdvance(button->text()) + 3 * character));
        }
        // Must come after the loop, since it copies the minimum that the loop gave to Command22.
        named("Command1")->setMinimumWidth(named("Command22")->minimumWidth());
        // Label6 stands in the left half, which has no share of extra width, so this sets a least
        // width for that half.
        named("Label6")->setMinimumWidth(52 * character);
    }

private:
    QWidget* fileFrame() const {
        // Folders and files get equal halves, and File1 and List4 divide theirs 3 to 2: of 200
        // pixels, 120 and 80, apart from the gap.
        QLayout* lists = row({{column({{"Dir1", 1}, "Drive1"}), 1}, {row({{"File1", 3}, {"List4", 2}}), 1}});
        return frame(column({"Label6", {lists, 1}, row({{"Label1", 1}, "cmdViewData"})}));
    }

    QWidget* frequencyFrame() const {
        QLayout* unit = column({"Label12", row({{"Combo1", 1}, "Command2"})}, spacing / 2);
        QLayout* options = column({"Check1", "Check2", "Check4", "Check3"}, 0);
        // The room at the start of each row pushes the labels and boxes to the right edge, where
        // the boxes line up.
        QLayout* numbers = column(
            {row({room, "Label2", "Text2"}), row({room, "Label16", "MaxNumber"}), row({room, "Label9", "AnyNum"})});
        return frame(column({"Frekvenser", unit, row({options, room, numbers})}));
    }

    QLayout* commandFrames() const {
        auto* grid = new QGridLayout;
        grid->setSpacing(spacing);
        grid->addWidget(frame(column({"Label7", room, row({{"Combo3", 1}, "cmdPrepare"})})), 0, 0);
        // Two small frames share this one cell, stacked beside the single frame of the first
        // column.
        grid->addLayout(
            column({frame(row({"Label8", room, "cmdStartSelect"})), frame(row({"Label13", room, "Command4"}))}), 0, 1);
        grid->addWidget(frame(column({"Label14", "Text1"})), 1, 0);
        grid->addWidget(frame(column({"Label10", "DirPath"})), 1, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        return grid;
    }

    QLayout* listArea() const {
        // List1 alone has a share in this column, so it takes all the extra height.
        return column({row({"Label11", room, "Command6", "Command7", "Command3", "Command5", "Command9"}),
                       {"List1", 1},
                       row({{"Label15", 1}, "cmdCloseView", "Command8", "ViewWholeFile"})});
    }

    QLayout* row(std::initializer_list<Item> items, int gap = spacing) const {
        return filled(new QHBoxLayout, items, gap);
    }

    QLayout* column(std::initializer_list<Item> items, int gap = spacing) const {
        return filled(new QVBoxLayout, items, gap);
    }

    QLayout* filled(QBoxLayout* layout, std::initializer_list<Item> items, int gap) const {
        layout->setSpacing(gap);
        for (const auto& [content, stretch] : items) {
            if (const auto* name = std::get_if<const char*>(&content)) {
                layout->addWidget(named(*name), stretch);
            } else if (const auto* widget = std::get_if<QWidget*>(&content)) {
                layout->addWidget(*widget, stretch);
            } else if (const auto* inner = std::get_if<QLayout*>(&content)) {
                // The outer layout takes ownership of the inner one, so a layout can be placed
                // only once.
                layout->addLayout(*inner, stretch);
            } else {
                layout->addStretch(stretch);
            }
        }
        return layout;
    }

    QWidget* frame(QLayout* content) const {
        auto* widget = new Frame;
        widget->setParent(&panel_);
        content->setContentsMargins(spacing + 2, spacing, spacing + 2, spacing);
        // Installing the layout moves its widgets from the panel into the frame. Lookups by name
        // still work afterwards, because findChild searches at every depth.
        widget->setLayout(content);
        return widget;
    }

    QWidget* named(std::string_view name) const { return controlNamed(panel_, name); }

    QWidget& panel_;
};

void dress(const QWidget& panel) {
    auto* fileName = controlNamed<QLabel>(panel, "Label1");
    fileName->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A label fills no background by default, so the role shows only together with the automatic
    // fill below.
    fileName->setBackgroundRole(QPalette::Base);
    fileName->setAutoFillBackground(true);
    inBold(controlNamed(panel, "Text1"));
    controlNamed<QLabel>(panel, "Label7")->setWordWrap(true);
    // An explicit hide outlasts the showing of the panel, so the button stays out of sight until
    // it is shown itself.
    controlNamed(panel, "cmdCloseView")->hide();
}

void setTabOrder(const QWidget& panel) {
    QWidget* previous = nullptr;
    for (const Control& control : panelControls()) {
        QWidget* widget = controlNamed(panel, control.name);
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        // Qt links two widgets at a time, so `previous` carries the last one that takes the focus.
        // For a box, a label and a button in the table, the box is linked straight to the button.
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

}  // namespace

void buildPanel(QWidget& panel, Presenter& presenter) {
    for (const Control& control : panelControls()) {
        QWidget* widget = newWidget(control, presenter);
        // The lookups search the panel's children by object name, so both are set here, before the
        // Arranger starts.
        widget->setParent(&panel);
        widget->setObjectName(asQString(control.name));
        widget->setToolTip(asQString(control.toolTip));
    }
    const Arranger arranger(panel);
    panel.setLayout(arranger.wholePanel());
    // The margins are 8 pixels, but only 3 at the bottom, under Label4.
    panel.layout()->setContentsMargins(spacing + 2, spacing + 2, spacing + 2, spacing / 2);
    arranger.setSizes();
    dress(panel);
    setTabOrder(panel);
}

}  // namespace corvilan
