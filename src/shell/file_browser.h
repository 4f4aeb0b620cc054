#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/paths.h"

namespace corvilan {

/// The folder of the folder tree (Dir1), its files (File1) and the pattern list (List4).
class FileBrowser {
public:
    static constexpr std::string_view allFiles = "*.*";

    const Path& folder() const { return folder_; }
    void setFolder(const Path& folder);

    /// The files that the pattern lets through, in text order, without those whose name begins with a dot.
    const std::vector<std::string>& names() const { return names_; }

    /// Reads the folder again. Files that are still listed stay selected.
    void refresh();

    /// The listed spelling of a name, or null.
    const std::string* find(std::string_view name) const;

    /// The last one gets the focus.
    void select(const std::vector<std::string>& names);
    bool isSelected(const std::string& name) const { return selected_.contains(name); }
    std::vector<std::string> selectedNames() const;

    /// The selected name that has the focus; empty if there is none.
    const std::string& focusedName() const { return focused_; }

    const std::string& pattern() const { return pattern_; }
    void setPattern(std::string_view pattern);

    /// The pattern list is shown while it has entries.
    const std::set<std::string>& patterns() const { return patterns_; }
    void openPatternList();
    void closePatternList();

    /// Takes the folder, the pattern and the selection of an earlier copy, and reads the folder again.
    void putBack(const FileBrowser& earlier);

    /// Changes whenever anything above does.
    std::uint64_t revision() const { return revision_; }

private:
    Path folder_;
    std::string pattern_{allFiles};
    std::vector<std::string> names_;
    std::set<std::string> selected_;
    std::string focused_;
    std::set<std::string> patterns_;
    std::uint64_t revision_ = 0;
};

}  // namespace corvilan
