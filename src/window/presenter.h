#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "shell/workbench.h"

namespace corvilan {

/// Stands between the widgets and the workbench: events go one way through forward(), and the workbench's contents
/// come back through the views.
class Presenter {
public:
    explicit Presenter(Host& host) : bench_(host) {}

    const Workbench& bench() const { return bench_; }

    /// A view brings its widget up to date with the workbench. It runs often, so it must be quick when nothing is new.
    void addView(std::function<void()> view) { views_.push_back(std::move(view)); }
    void updateViews();

    /// Hands an action of the user's to the workbench and shows the outcome. It is ignored while another is being
    /// handled, and so are the changes that the views make themselves.
    void forward(const std::function<void(Workbench&)>& event);
    bool isBusy() const { return busy_; }

    /// Forwards the command that has this name in the registry.
    void run(std::string_view handlerName);

private:
    Workbench bench_;
    std::vector<std::function<void()>> views_;
    bool busy_ = false;
    bool updating_ = false;
};

}  // namespace corvilan
