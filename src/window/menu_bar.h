#pragma once

#include "window/presenter.h"

class QAction;
class QMenuBar;

namespace corvilan {

/// Builds the menu tree, without its hidden items. Each action has its item's name as object name.
void buildMenus(QMenuBar& bar, Presenter& presenter);

int helpContextOf(const QAction* action);

}  // namespace corvilan
