#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "runner/scenario.h"
#include "runner/scripted_host.h"
#include "shell/workbench.h"

namespace corvilan {

struct Failure {
    int lineNumber;
    std::string description;
};

/// Plays one case on a workbench of its own. A step that does not hold throws an Error.
class Player {
public:
    /// `folder` is the case's; `home` is the scenario file's; run times go to `times` unless it is null.
    Player(ScriptedHost& host, Path folder, Path home, std::ostream* times = nullptr);

    /// The first failure, which ends the case.
    std::optional<Failure> play(std::span<const Step> steps);

    Workbench& bench() { return bench_; }

private:
    void perform(const Step& step, const Step* next);
    void prepareFiles(const std::string& verb, Arguments& arguments);
    void touchPanel(const std::string& verb, Arguments& arguments);
    void prepareHost(const std::string& verb, Arguments& arguments);
    void select(Arguments& arguments);
    void mark(Arguments& arguments);
    void run(const std::string& name, bool errorIsExpected);

    // expectations.cpp
    void expect(Arguments& arguments);
    void expectOfFile(const std::string& kind, const Path& path, Arguments& arguments);
    void expectSelected(const std::string& name);

    Path inCaseFolder(const std::string& name) const;
    std::size_t listRow(const std::string& number) const;
    std::string& textControl(const std::string& name);
    static const PanelBox& textControlNamed(const std::string& name);
    static std::optional<Option> checkBox(std::string_view name);

    ScriptedHost& host_;
    Path folder_;
    Path home_;
    std::ostream* times_;
    WorkingFolder workingFolder_{folder_};
    Workbench bench_{host_};
    Outcome lastOutcome_ = Outcome::Completed;
};

}  // namespace corvilan
