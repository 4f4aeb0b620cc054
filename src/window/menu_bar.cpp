/*
 * Turns a flat run of menu items, where the level alone tells the depth, into nested Qt menus
 * whose actions run handlers through the presenter by name.
 */
#include "window/menu_bar.h"

#include <algorithm>

#include <QMenu>
#include <QMenuBar>

#include "commands/menu_tree.h"
#include "commands/registry.h"
#include "window/screen_text.h"

namespace corvilan {
namespace {

/// A blank makes a poor access key, so the letter after it is taken.
QString captionOf(const MenuItem& item) { return asQString(item.caption).replace("& ", "&"); }

void addItems(QWidget& parent, std::span<const MenuItem> items, Presenter& presenter) {
    while (!items.empty()) {
        const MenuItem& item = items.front();
        // The children are the deeper items that follow: of the levels 0 1 2 1 0, the first item
        // takes the next three, and the search stops at the second 0.
        const auto next = std::find_if(items.begin() + 1, items.end(),
                                       [&](const MenuItem& later) { return later.level <= item.level; });
        const std::span children(items.begin() + 1, next);
        items = {next, items.end()};
        if (item.hidden) continue;

        // The connections keep references to the item and the presenter, so both must outlive the
        // menus.
        const auto run = [&] { presenter.run(item.handlerName()); };
        QAction* action = nullptr;
        if (children.empty()) {
            action = new QAction(captionOf(item), &parent);
            QObject::connect(action, &QAction::triggered, action, run);
        } else {
            auto* menu = new QMenu(captionOf(item), &parent);
            addItems(*menu, children, presenter);
            // A submenu may have a handler of its own, which runs just before it opens.
            if (findHandler(item.handlerName())) QObject::connect(menu, &QMenu::aboutToShow, menu, run);
            action = menu->menuAction();
        }
        action->setObjectName(asQString(item.name));
        action->setData(item.helpContext);
        parent.addAction(action);
    }
}

}  // namespace

void buildMenus(QMenuBar& bar, Presenter& presenter) { addItems(bar, menuTree(), presenter); }

int helpContextOf(const QAction* action) { return action ? action->data().toInt() : 0; }

}  // namespace corvilan
