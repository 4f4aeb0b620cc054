#pragma once

// The controls of "Select file here". They go by position and keep each name's bytes, so that any name works.

#include <cstdint>
#include <string>
#include <vector>

#include <QComboBox>
#include <QFileSystemWatcher>
#include <QTreeWidget>

#include "window/presenter.h"
#include "window/row_view.h"

namespace corvilan {

/// Dir1: the way from the root down to the browser's folder, and the folders in that one.
class FolderTree : public QTreeWidget {
public:
    explicit FolderTree(Presenter& presenter);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void showFolders();
    QTreeWidgetItem* addFolder(QTreeWidgetItem* parent, const Path& path, QStyle::StandardPixmap icon);
    void scrollToFolder();
    void enter(const QTreeWidgetItem* item);

    Presenter& presenter_;
    QFileSystemWatcher watcher_;
    std::uint64_t shownRevision_ = 0;
    Path folder_;
    std::vector<std::string> subfolders_;
};

/// Drive1: the root and the mounted volumes.
class DriveList : public QComboBox {
public:
    explicit DriveList(Presenter& presenter);

    void showPopup() override;

private:
    void listVolumes();
    void showVolumeOfFolder();

    Path folder_;
};

/// File1
class FileList : public RowView {
public:
    explicit FileList(Presenter& presenter);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showFiles();
    void forwardSelection();

    Presenter& presenter_;
    std::uint64_t shownRevision_ = 0;
    std::vector<std::string> names_;
};

/// List4
class PatternList : public RowView {
public:
    explicit PatternList(Presenter& presenter);

private:
    void showPatterns(const FileBrowser& files);

    std::vector<std::string> patterns_;
};

}  // namespace corvilan
