#pragma once

#include <QMainWindow>

#include "window/controls.h"
#include "window/desktop_host.h"
#include "window/presenter.h"

namespace corvilan {

/// The program's one window. It shows the workbench and forwards what the user does; it decides nothing.
class QuelmoSimple : public QMainWindow {
public:
    QuelmoSimple();
    ~QuelmoSimple() override;

    Presenter& presenter() { return presenter_; }

protected:
    /// A running command ends at its next turn or box.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    /// Sees the events of all the program's widgets before they do.
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool holdsBack(const QWidget& receiver, const QEvent& event);
    bool takesKey(const QWidget& receiver, const QKeyEvent& key);
    bool takesDoubleClick(const QWidget& receiver);
    void openHelp(const QWidget& focused);
    void showHint(const QWidget* widget, HintOn occasion);

    DesktopHost host_;
    Presenter presenter_;
};

}  // namespace corvilan
