#pragma once

#include <string>
#include <string_view>

#include "common/paths.h"

namespace corvilan {

/// A new empty folder that is deleted with all it holds.
class ScratchFolder {
public:
    ScratchFolder();
    explicit ScratchFolder(const Path& parent);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const Path& path() const { return path_; }
    Path operator/(std::string_view name) const { return joinPath(path_, name); }

private:
    Path path_;
};

/// Makes a folder the process's current one while it lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const Path& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    Path previous_;
};

// These take the name exactly as it is spelled, unlike the program's own files.

/// Makes missing folders.
void writeBytes(const Path& path, std::string_view bytes);
std::string bytesOf(const Path& path);

}  // namespace corvilan
