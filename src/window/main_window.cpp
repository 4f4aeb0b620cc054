/*
 * Puts the window together from menus and panel, and watches the events of the whole application
 * through one filter. While the presenter is busy with a command, the filter swallows what the
 * user does to this window. Otherwise it picks out F1, F5 and a double click on DirPath, and keeps
 * the hint line up to date. Closing the window interrupts the host, so a command that is still
 * running unwinds at its next wait.
 */
#include "window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>

#include "shell/panel_events.h"
#include "window/bindings.h"
#include "window/menu_bar.h"
#include "window/panel_layout.h"

namespace corvilan {
namespace {

constexpr QSize preferredSize(1180, 680);

/// The panel is light grey, unless the desktop is dark.
void colour(QWidget& panel) {
    // Asks the application and not the panel, whose palette may be the grey of an earlier call.
    // Lightness runs from 0 to 255.
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    QPalette grey;
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    panel.setPalette(dark ? QPalette() : grey);
    panel.setAutoFillBackground(true);

    // A check box takes its outline from this colour, and would have none to speak of in the dark.
    for (QCheckBox* box : panel.findChildren<QCheckBox*>()) box->setPalette(grey);
}

// Painting, timers and closing are not in the list, so the window still redraws and can be closed
// while a command runs.
bool isUserAction(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::Drop: return true;
        default: return false;
    }
}

}  // namespace

// The lambda names a presenter that does not exist yet, which works because the host only stores
// it at this point.
QuelmoSimple::QuelmoSimple() : host_(*this, [this] { presenter_.updateViews(); }), presenter_(host_) {
    setObjectName("QuelmoSimple");
    setWindowTitle("Corvilan - A toolbox for bibliometricians. Version 2016-02-20");
    setWindowIcon(QIcon(":/corvilan.png"));
    buildMenus(*menuBar(), presenter_);

    auto* panel = new QWidget;
    setCentralWidget(panel);
    buildPanel(*panel, presenter_);
    // Needs the finished panel, since it searches it for check boxes.
    colour(*panel);
    bindControls(*panel, presenter_);
    presenter_.updateViews();

    controlNamed(*panel, "File1")->setFocus();
    // On a screen with 1024 x 768 available, 92% is 942 x 707, and the window becomes 942 x 680.
    resize(preferredSize.boundedTo(screen()->availableSize() * 0.92));
    // Comes last, because the filter looks up controls by name and they have to exist by then.
    qApp->installEventFilter(this);
}

/// The widgets go first, since they refer to the presenter.
QuelmoSimple::~QuelmoSimple() {
    // Deleting widgets can send events, which must not reach a window that is being taken apart.
    qApp->removeEventFilter(this);
    // Left in place, the panel would be deleted by the base class, after the presenter is gone.
    delete takeCentralWidget();
}

void QuelmoSimple::closeEvent(QCloseEvent* event) {
    host_.interrupt();
    event->accept();
}

void QuelmoSimple::changeEvent(QEvent* event) {
    // The palette can change before there is a panel.
    if (event->type() == QEvent::PaletteChange && centralWidget()) colour(*centralWidget());
    QMainWindow::changeEvent(event);
}

bool QuelmoSimple::eventFilter(QObject* receiver, QEvent* event) {
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget) return false;
    // Tested first, so neither a key nor a hint gets through to a command's window while it is
    // busy.
    if (presenter_.isBusy()) return holdsBack(*widget, *event);
    // Comes before the test for this window, because an open menu is a window of its own and F1
    // has to work there too.
    if (event->type() == QEvent::KeyPress) return takesKey(*widget, static_cast<const QKeyEvent&>(*event));
    if (widget->window() != this || widget == menuBar()) return false;

    // A mouse event that a control leaves alone comes by again for each of its parents.
    const auto pointedAt = [&] {
        // Mapped to the window, the position finds the same control each time the event comes by.
        // The cast holds only for mouse events, so this is called in no other case.
        return childAt(widget->mapTo(this, static_cast<const QMouseEvent*>(event)->position().toPoint()));
    };
    switch (event->type()) {
        case QEvent::MouseMove: showHint(pointedAt(), HintOn::MouseMove); break;
        case QEvent::MouseButtonPress: showHint(pointedAt(), HintOn::MouseDown); break;
        case QEvent::FocusIn: showHint(widget, HintOn::Focus); break;
        case QEvent::MouseButtonDblClick: return takesDoubleClick(*widget);
        default: break;
    }
    return false;
}

/// While a command runs, only its message box listens to the user.
bool QuelmoSimple::holdsBack(const QWidget& receiver, const QEvent& event) {
    // The message box is a window of its own, so its events pass.
    if (!isUserAction(event.type()) || receiver.window() != this) return false;
    // A click or key on the window brings the box forward; mere pointer movement does not.
    if (host_.openBox() && event.type() != QEvent::MouseMove) host_.openBox()->activateWindow();
    return true;
}

bool QuelmoSimple::takesKey(const QWidget& receiver, const QKeyEvent& key) {
    if (key.key() == Qt::Key_F1) {
        openHelp(receiver);
    } else if (key.key() == Qt::Key_F5) {
        presenter_.forward(Form_KeyDown);
    } else {
        return false;
    }
    return true;
}

bool QuelmoSimple::takesDoubleClick(const QWidget& receiver) {
    auto* newFileName = controlNamed<QPlainTextEdit>(*this, "DirPath");
    // An editor gets its mouse events through its viewport, so that is the receiver to compare
    // with.
    if (&receiver != newFileName->viewport()) return false;
    presenter_.forward(DirPath_DblClick);
    newFileName->moveCursor(QTextCursor::End);
    return true;
}

void QuelmoSimple::openHelp(const QWidget& focused) {
    const auto* menu = qobject_cast<const QMenu*>(&focused);
    const Control* control = controlOf(&focused);
    // Worked out before the popups close, since a closed menu has no active action to ask for.
    const int context = menu ? helpContextOf(menu->activeAction()) : control ? control->helpContext : 0;
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    presenter_.forward([&](Workbench& bench) {
        try {
            host_.openHelp("corvilan.hlp", context);
        } catch (const Error& error) {
            bench.inform(error.what(), Icon::Information);
        }
    });
}

void QuelmoSimple::showHint(const QWidget* widget, HintOn occasion) {
    auto* hintLine = controlNamed<QLabel>(*this, "Label4");
    if (const Control* control = controlOf(widget)) {
        // Label9 has its hint on MouseDown: moving over it leaves the line alone, pressing shows
        // the hint.
        if (control->hintOn == occasion && !control->hint.empty()) hintLine->setText(asQString(control->hint));
    } else if (occasion == HintOn::MouseMove) {
        hintLine->setText(asQString(backgroundHint));
    }
}

}  // namespace corvilan
