/*
 * Lists, tests, measures, makes and removes files and folders whose names may be typed in another
 * letter case than the disk has. The functions that act on one file or folder first pass its path
 * through locate, which finds the spelling on the disk. Those that throw on failure do it through
 * failOn, so errno must still hold the reason when failOn is called.
 */
#include "common/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/encoding.h"
#include "common/errors.h"
#include "common/text.h"

namespace corvilan {
namespace {

namespace fs = std::filesystem;

template <class Visit>
void forEachEntry(const Path& folder, Visit visit) {
    std::error_code error;
    // With an error code the iterator does not throw: a folder that cannot be opened has no
    // entries, and a failure on the way ends the loop early.
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        visit(*entry);
    }
}

template <class IsWanted>
std::vector<std::string> namesIn(const Path& folder, IsWanted isWanted) {
    std::vector<std::string> names;
    forEachEntry(folder, [&](const fs::directory_entry& entry) {
        std::error_code ignored;
        if (isWanted(entry, ignored)) names.push_back(entry.path().filename());
    });
    // Byte order decides between names that lessText holds equal, since the stable sort keeps it.
    // The result then does not depend on the order in which the system lists the folder.
    std::sort(names.begin(), names.end());
    std::stable_sort(names.begin(), names.end(), lessText);
    return names;
}

// lstat does not follow links, so a link whose target is gone still exists here. On failure locate
// reads errno.
bool entryExists(const Path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

/// Of several namesakes, the first in byte order.
std::string spellingIn(const Path& folder, std::string_view name) {
    std::string found;
    forEachEntry(folder, [&](const fs::directory_entry& entry) {
        std::string candidate = entry.path().filename();
        if (sameName(candidate, name) && (found.empty() || candidate < found)) found = std::move(candidate);
    });
    return found.empty() ? std::string(name) : found;
}

std::string_view withoutLastCharacter(std::string_view name) {
    // Takes off a whole UTF-8 sequence of two to four bytes if the name ends in one, else one
    // byte. The name must not be empty.
    for (std::size_t length = 2; length <= std::min<std::size_t>(4, name.size()); ++length) {
        if (utf8SequenceLength(name, name.size() - length) == length) return dropLast(name, length);
    }
    return dropLast(name, 1);
}

}  // namespace

Path joinPath(std::string_view folder, std::string_view name) {
    return concat(folder, folder.empty() || folder.ends_with('/') ? "" : "/", name);
}

std::string_view fileNameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view folderOf(std::string_view path) {
    const std::size_t separator = path.rfind('/');
    // Keeps the root: "/a" gives "/" and not an empty folder.
    return separator == npos ? "" : path.substr(0, std::max<std::size_t>(separator, 1));
}

bool endsWithSeparator(std::string_view path) { return path.ends_with('/') || path.ends_with('\\'); }

bool sameName(std::string_view a, std::string_view b) { return equalText(a, b) && toLower(a) == toLower(b); }

Path locate(const Path& path) {
    // c_str() would end the path at the NUL, and another file would be meant.
    if (path.find('\0') != npos) throw Error("A file name cannot hold a NUL character.");
    // After another error, such as a denied permission, the path stays as it is, and the caller's
    // own call meets the error.
    if (entryExists(path) || errno != ENOENT) return path;
    Path located = path.starts_with('/') ? "/" : "";
    forEachPiece(path, "/", [&](std::string_view name) {
        const Path exact = joinPath(located, name);
        // At each level an exact name wins over its namesakes. A name that is not found stays as
        // typed, so a file yet to be made gets the spelling it was given.
        located = entryExists(exact) ? exact : joinPath(located, spellingIn(located, name));
    });
    return located;
}

Path withEnding(const Path& file, std::string_view ending) {
    std::string_view base = fileNameOf(file);
    for (int cut = 0; cut < 3; ++cut) {
        // Tested before each cut, so a name of exactly three characters passes and leaves the
        // ending alone.
        if (base.empty()) throw Error(concat("The file name ", inQuotes(fileNameOf(file)), " is too short."));
        base = withoutLastCharacter(base);
    }
    return locate(joinPath(folderOf(file), concat(toLower(base), ending)));
}

bool FileExist(const Path& path) {
    std::error_code ignored;
    return fs::exists(locate(path), ignored) && !folderExists(path);
}

bool folderExists(const Path& path) {
    std::error_code ignored;
    return fs::is_directory(locate(path), ignored);
}

bool sameFile(const Path& a, const Path& b) {
    std::error_code ignored;
    return fs::equivalent(locate(a), locate(b), ignored);
}

std::vector<std::string> fileNamesIn(const Path& folder) {
    return namesIn(folder, [](const auto& entry, std::error_code& error) { return entry.is_regular_file(error); });
}

std::vector<std::string> folderNamesIn(const Path& folder) {
    return namesIn(folder, [](const auto& entry, std::error_code& error) { return entry.is_directory(error); });
}

double bytesToRead(const Path& path) {
    struct stat status {};
    return ::stat(locate(path).c_str(), &status) == 0 ? static_cast<double>(status.st_size) : 0;
}

std::uint64_t fileSize(const Path& path) {
    struct stat status {};
    if (::stat(locate(path).c_str(), &status) != 0) failOn(path, "opened");
    return static_cast<std::uint64_t>(status.st_size);
}

std::time_t lastChangeOf(const Path& path) {
    struct stat status {};
    if (::stat(locate(path).c_str(), &status) != 0) failOn(path, "opened");
    return status.st_mtime;
}

void removeFile(const Path& path) {
    if (::unlink(locate(path).c_str()) != 0) failOn(path, "deleted");
}

void makeFolder(const Path& path) {
    if (::mkdir(locate(path).c_str(), 0777) != 0) failOn(path, "made");
}

void makeMissingFolders(const Path& path) {
    std::error_code error;
    fs::create_directories(locate(path), error);
    // failOn takes its reason from errno, which create_directories does not promise to set.
    errno = error.value();
    if (error) failOn(path, "made");
}

void removeEmptyFolder(const Path& path) {
    if (::rmdir(locate(path).c_str()) != 0) failOn(path, "removed");
}

void failOn(const Path& path, std::string_view verb) {
    // Read first, because building the message may change errno.
    const std::string reason = std::strerror(errno);
    if (path.empty()) throw Error("No file name is given.");
    throw Error(concat(path, " could not be ", verb, ": ", reason));
}

}  // namespace corvilan
