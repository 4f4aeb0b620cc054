#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace corvilan {

/// A path in the bytes that the operating system uses, so that it can stand in a message as it is.
using Path = std::string;

Path joinPath(std::string_view folder, std::string_view name);
std::string_view fileNameOf(std::string_view path);

/// Empty for a bare name.
std::string_view folderOf(std::string_view path);

/// Whether a typed path ends with a slash or a backslash.
bool endsWithSeparator(std::string_view path);

/// File names are equal whatever their letter case, but letters of other scripts are never confused.
bool sameName(std::string_view a, std::string_view b);

/// The path as it is spelled on the disk: each name in it that does not exist exactly is looked up without regard
/// to case. Everything that opens or tests a file does this itself.
Path locate(const Path& path);

/// The file beside `file` whose name is the lower-cased name of `file` with `ending` in place of its last three
/// characters: Data.DOC and "out" give data.out. A shorter name is an Error.
Path withEnding(const Path& file, std::string_view ending);

bool FileExist(const Path& path);
bool folderExists(const Path& path);

/// Whether both exist and are one file or folder, however they are reached.
bool sameFile(const Path& a, const Path& b);

/// The names of the regular files, in text order. A folder that cannot be read has none.
std::vector<std::string> fileNamesIn(const Path& folder);

/// The same for the folders in it.
std::vector<std::string> folderNamesIn(const Path& folder);

/// The file's size, as the time of a stage that reads it (LongWork::Stages): 0 for a missing file, which its reader
/// then refuses.
double bytesToRead(const Path& path);

// These throw an Error that names the path.

std::uint64_t fileSize(const Path& path);
std::time_t lastChangeOf(const Path& path);
void removeFile(const Path& path);
void makeFolder(const Path& path);
void makeMissingFolders(const Path& path);
void removeEmptyFolder(const Path& path);

/// Throws "PATH could not be VERB: REASON", with the reason that errno holds.
[[noreturn]] void failOn(const Path& path, std::string_view verb);

}  // namespace corvilan
