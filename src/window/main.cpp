/*
 * Starts Qt, sets the user's locale, then shows the window and runs the event loop until it ends.
 */
#include <QApplication>

#include "platform/system_locale.h"
#include "window/main_window.h"

int main(int, char** argv) {
    // Qt sees the program's name only, and keeps a reference to this count.
    int withoutOptions = 1;
    const QApplication application(withoutOptions, argv);
    QApplication::setDesktopFileName("corvilan");
    corvilan::useLocale(corvilan::userLocale());

    corvilan::QuelmoSimple window;
    window.show();
    return QApplication::exec();
}
