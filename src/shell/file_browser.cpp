/*
 * Keeps the file list, its selection and its focus in step with the folder and the pattern.
 * Changes of either end in refresh, which rebuilds the names, prunes the selection to them and
 * raises the revision.
 */
#include "shell/file_browser.h"

#include <algorithm>
#include <iterator>

#include "common/text.h"

namespace corvilan {

void FileBrowser::setFolder(const Path& folder) {
    // Without this, a file of the same name in the new folder would remain selected.
    if (folder != folder_) select({});
    folder_ = folder;
    refresh();
}

void FileBrowser::refresh() {
    // "*.txt" becomes the ending ".txt". "*.*" is treated apart, since dropping its star would
    // demand names that end in ".*".
    const std::string_view ending = pattern_ == allFiles ? "" : dropFirst(pattern_, 1);
    names_ = fileNamesIn(folder_);
    std::erase_if(names_, [&](const std::string& name) {
        return name.starts_with('.') || !sameName(takeLast(name, ending.size()), ending);
    });
    const std::vector<std::string> stillListed = selectedNames();
    selected_ = {stillListed.begin(), stillListed.end()};
    if (!isSelected(focused_)) focused_.clear();
    ++revision_;
}

// An exact spelling wins over one that is merely the same by sameName. The pointer leads into
// names_ and is invalid after the next refresh.
const std::string* FileBrowser::find(std::string_view name) const {
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) {
        found = std::find_if(names_.begin(), names_.end(), [&](const auto& listed) { return sameName(listed, name); });
    }
    return found == names_.end() ? nullptr : &*found;
}

void FileBrowser::select(const std::vector<std::string>& names) {
    selected_ = {names.begin(), names.end()};
    focused_ = names.empty() ? "" : names.back();
    ++revision_;
}

std::vector<std::string> FileBrowser::selectedNames() const {
    std::vector<std::string> names;
    std::copy_if(names_.begin(), names_.end(), std::back_inserter(names),
                 [&](const std::string& name) { return isSelected(name); });
    return names;
}

void FileBrowser::setPattern(std::string_view pattern) {
    pattern_ = pattern;
    refresh();
}

void FileBrowser::openPatternList() {
    patterns_.emplace(allFiles);
    for (const std::string& name : names_) {
        // The ending starts at the first dot: "A.OUT.TXT" adds "*.out.txt".
        if (const std::size_t dot = name.find('.'); dot != npos) patterns_.insert('*' + toLower(name.substr(dot)));
    }
    setPattern(allFiles);
}

void FileBrowser::closePatternList() {
    patterns_.clear();
    ++revision_;
}

// The revision is not copied but counts on, so the change remains visible to whoever compares it.
void FileBrowser::putBack(const FileBrowser& earlier) {
    folder_ = earlier.folder_;
    pattern_ = earlier.pattern_;
    selected_ = earlier.selected_;
    focused_ = earlier.focused_;
    patterns_ = earlier.patterns_;
    refresh();
}

}  // namespace corvilan
