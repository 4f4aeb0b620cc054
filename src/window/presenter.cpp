/*
 * Lets one user action at a time reach the workbench and then refreshes the views, while two flags
 * turn away the events that arise meanwhile.
 */
#include "window/presenter.h"

#include <QScopedValueRollback>

#include "commands/registry.h"

namespace corvilan {

void Presenter::updateViews() {
    const QScopedValueRollback updating(updating_, true);
    for (const auto& view : views_) view();
}

void Presenter::forward(const std::function<void(Workbench&)>& event) {
    if (busy_ || updating_) return;
    const QScopedValueRollback busy(busy_, true);
    try {
        event(bench_);
    } catch (const Interrupted&) {
        // An interrupted action ends here without a refresh.
        return;
    }
    updateViews();
}

void Presenter::run(std::string_view handlerName) {
    forward([&](Workbench& bench) { bench.start(findHandler(handlerName)); });
}

}  // namespace corvilan
