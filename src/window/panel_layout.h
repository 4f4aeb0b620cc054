#pragma once

#include <QWidget>

#include "window/presenter.h"
#include "window/screen_text.h"

namespace corvilan {

/// Makes a widget for each of the panel's controls and arranges them on `panel`.
void buildPanel(QWidget& panel, Presenter& presenter);

template <class Widget = QWidget>
Widget* controlNamed(const QWidget& panel, std::string_view name) {
    return panel.findChild<Widget*>(asQString(name));
}

}  // namespace corvilan
