#include "window/browser_views.h"

#include <algorithm>

#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>

#include "common/text.h"
#include "shell/panel_events.h"
#include "window/screen_text.h"

namespace corvilan {
namespace {

bool liesIn(const QString& path, const QString& folder) {
    return folder == "/" || path == folder || path.startsWith(folder + '/');
}

/// As opposed to the system's own mounts.
bool holdsUsersFiles(const QString& root) {
    if (liesIn(root, "/run/media")) return true;
    for (const char* system : {"/boot", "/dev", "/proc", "/run", "/snap", "/sys", "/var/lib", "/var/snap"}) {
        if (liesIn(root, system)) return false;
    }
    return QFileInfo(root).isDir();
}

std::optional<std::size_t> positionOf(const std::string& name, const std::vector<std::string>& names) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return found - names.begin();
}

}  // namespace

FolderTree::FolderTree(Presenter& presenter) : presenter_(presenter) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setIndentation(fontMetrics().averageCharWidth());
    setTextElideMode(Qt::ElideMiddle);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &FolderTree::enter);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderTree::showFolders);
    presenter.addView([this, &files = presenter.bench().files] {
        if (std::exchange(shownRevision_, files.revision()) != files.revision()) showFolders();
    });
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return enter(currentItem());
    QTreeWidget::keyPressEvent(event);
}

void FolderTree::showEvent(QShowEvent* event) {
    QTreeWidget::showEvent(event);
    scrollToFolder();
}

void FolderTree::showFolders() {
    const Path& folder = presenter_.bench().files.folder();
    std::vector<std::string> subfolders = folderNamesIn(folder);
    std::erase_if(subfolders, [](const std::string& name) { return name.starts_with('.'); });
    if (folder == folder_ && subfolders == subfolders_) return;
    subfolders_ = std::move(subfolders);
    if (std::exchange(folder_, folder) != folder) {
        if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
        watcher_.addPath(asQString(folder));
    }

    clear();
    Path path = "/";
    QTreeWidgetItem* open = addFolder(invisibleRootItem(), path, QStyle::SP_DriveHDIcon);
    forEachPiece(folder_, "/", [&](std::string_view name) {
        if (!name.empty()) open = addFolder(open, path = joinPath(path, name), QStyle::SP_DirOpenIcon);
    });
    for (const std::string& name : subfolders_) addFolder(open, joinPath(folder_, name), QStyle::SP_DirClosedIcon);
    QFont bold = font();
    bold.setBold(true);
    open->setFont(0, bold);
    expandAll();
    setCurrentItem(open);
    scrollToFolder();
}

QTreeWidgetItem* FolderTree::addFolder(QTreeWidgetItem* parent, const Path& path, QStyle::StandardPixmap icon) {
    auto* item = new QTreeWidgetItem(parent, {shownWithPaths(path == "/" ? path : fileNameOf(path))});
    item->setIcon(0, style()->standardIcon(icon));
    item->setData(0, Qt::UserRole, QByteArray::fromStdString(path));
    return item;
}

/// With the way up in sight too.
void FolderTree::scrollToFolder() {
    if (const QTreeWidgetItem* open = currentItem())
        scrollToItem(open->parent() ? open->parent() : open, PositionAtTop);
}

void FolderTree::enter(const QTreeWidgetItem* item) {
    if (!item) return;
    const Path folder = item->data(0, Qt::UserRole).toByteArray().toStdString();
    presenter_.forward([&](Workbench& bench) { Dir1_Change(bench, folder); });
}

DriveList::DriveList(Presenter& presenter) {
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    listVolumes();
    connect(this, &QComboBox::activated, this, [this, &presenter] {
        presenter.forward([&](Workbench& bench) { Drive1_Change(bench, currentText().toStdString()); });
    });
    presenter.addView([this, &files = presenter.bench().files] {
        if (std::exchange(folder_, files.folder()) != files.folder()) showVolumeOfFolder();
    });
}

void DriveList::showPopup() {
    listVolumes();
    showVolumeOfFolder();
    QComboBox::showPopup();
}

void DriveList::listVolumes() {
    QStringList roots{"/"};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (holdsUsersFiles(volume.rootPath())) roots << volume.rootPath();
    }
    roots.sort();
    roots.removeDuplicates();
    clear();
    for (const QString& root : roots) addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), root);
}

void DriveList::showVolumeOfFolder() {
    int innermost = count() - 1;
    while (!liesIn(asQString(folder_), itemText(innermost))) --innermost;
    setCurrentIndex(innermost);
}

FileList::FileList(Presenter& presenter)
    : RowView([this](std::size_t row) { return row < names_.size() ? shownWithPaths(names_[row]) : QString(); }),
      presenter_(presenter) {
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FileList::forwardSelection);
    connect(this, &QListView::clicked, this, &FileList::forwardSelection);
    connect(this, &QListView::doubleClicked, this, [this] { presenter_.forward(File1_DblClick); });
    presenter.addView([this] { showFiles(); });
}

void FileList::mousePressEvent(QMouseEvent* event) {
    if (event->modifiers() == Qt::ShiftModifier) presenter_.forward(File1_MouseDown);
    RowView::mousePressEvent(event);
}

void FileList::showFiles() {
    const FileBrowser& files = presenter_.bench().files;
    if (std::exchange(shownRevision_, files.revision()) == files.revision()) return;
    if (names_ != files.names()) {
        names_ = files.names();
        replaceRows(names_.size());
    }
    std::vector<bool> selected;
    for (const std::string& name : names_) selected.push_back(files.isSelected(name));
    if (selected == marks()) return;
    setMarks(selected);
    setCurrentRow(positionOf(files.focusedName(), names_));
}

void FileList::forwardSelection() {
    presenter_.forward([&](Workbench& bench) {
        const std::vector<bool> selected = marks();
        const std::optional<std::size_t> focused = currentRow();
        std::vector<std::string> names;
        for (std::size_t row = 0; row < selected.size(); ++row) {
            if (selected[row] && row != focused) names.push_back(names_[row]);
        }
        if (focused && selected[*focused]) names.push_back(names_[*focused]);
        File1_Click(bench, names);
    });
}

PatternList::PatternList(Presenter& presenter)
    : RowView([this](std::size_t row) { return row < patterns_.size() ? shownWithPaths(patterns_[row]) : QString(); }) {
    setSelectionMode(SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, &presenter] {
        if (!currentRow()) return;
        presenter.forward([&](Workbench& bench) { List4_Click(bench, patterns_[*currentRow()]); });
    });
    connect(this, &QListView::doubleClicked, this, [&presenter] { presenter.forward(List4_DblClick); });
    presenter.addView([this, &presenter] { showPatterns(presenter.bench().files); });
}

void PatternList::showPatterns(const FileBrowser& files) {
    if (!std::ranges::equal(patterns_, files.patterns())) {
        patterns_.assign(files.patterns().begin(), files.patterns().end());
        replaceRows(patterns_.size());
    }
    setHidden(patterns_.empty());
    const auto chosen = positionOf(files.pattern(), patterns_);
    if (chosen && chosen != currentRow()) setCurrentIndex(model()->index(static_cast<int>(*chosen), 0));
}

}  // namespace corvilan
