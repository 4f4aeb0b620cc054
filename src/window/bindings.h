#pragma once

#include "window/presenter.h"

class QWidget;

namespace corvilan {

/// Ties the panel's boxes, choices, labels and buttons to the workbench. The lists do that for themselves.
void bindControls(const QWidget& panel, Presenter& presenter);

}  // namespace corvilan
