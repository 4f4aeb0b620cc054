#include "common/file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "common/errors.h"
#include "common/heartbeat.h"
#include "common/text.h"

namespace corvilan {
namespace {

namespace fs = std::filesystem;

/// A device or a pipe can be written to, but no file may take its place.
bool isReplaceable(const Path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode);
}

[[noreturn]] void failToRename(const Path& source, const Path& target) {
    if (errno == EEXIST) throw Error(target + " already exists.");
    if (target.empty()) throw Error("No new file name is given.");
    failOn(source, "renamed to " + target);
}

/// Keeps the permissions and the time too, where the target's file system can hold them.
void copyToDisk(const Path& source, const Path& target) {
    OutputFile copy(target, WriteMode::Replace);
    InputFile(source).forEachBlock([&](std::string_view block) { copy.write(block); });
    copy.close();
    std::error_code ignored;
    fs::last_write_time(target, fs::last_write_time(source), ignored);
    fs::permissions(target, fs::status(source).permissions(), ignored);
    const FileHandle folder(::open(fs::absolute(target).parent_path().c_str(), O_RDONLY | O_CLOEXEC));
    if (folder.isOpen()) ::fsync(folder.get());
}

/// Takes the name with an empty file first, so that what is then replaced is nobody else's.
void moveToNewName(const Path& source, const Path& target) {
    if (!FileHandle(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)).isOpen()) {
        failToRename(source, target);
    }
    try {
        if (std::rename(source.c_str(), target.c_str()) == 0) return;
        if (errno != EXDEV) failToRename(source, target);
        copyToDisk(source, target);
    } catch (...) {
        ::unlink(target.c_str());
        throw;
    }
    removeFile(source);
}

}  // namespace

bool FileHandle::close() { return !isOpen() || ::close(std::exchange(descriptor_, -1)) == 0; }

InputFile::InputFile(const Path& path) : path_(locate(path)), handle_(::open(path_.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (!handle_.isOpen()) failOn(path_, "opened");
    if (folderExists(path_)) {
        errno = EISDIR;
        failOn(path_, "opened");
    }
}

std::string_view InputFile::read(std::span<char> buffer) {
    keepAliveNow();
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count = ::read(handle_.get(), buffer.data() + filled, buffer.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) failOn(path_, "read");
        if (count > 0) filled += count;
    }
    return {buffer.data(), filled};
}

std::string InputFile::readAll() {
    std::string bytes;
    bytes.reserve(fileSize(path_));
    forEachBlock([&](std::string_view block) { bytes += block; });
    return bytes;
}

FileMapping::~FileMapping() { ::munmap(start_, size_); }

std::shared_ptr<const FileMapping> InputFile::mapRest(std::uint64_t unread) {
    struct stat status {};
    const off_t next = ::lseek(handle_.get(), 0, SEEK_CUR);
    if (::fstat(handle_.get(), &status) != 0 || !S_ISREG(status.st_mode) || next < 0) return nullptr;
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (static_cast<std::uint64_t>(next) < unread) return nullptr;
    const std::uint64_t from = static_cast<std::uint64_t>(next) - unread;
    if (size <= from) return nullptr;
    const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t start = from - from % pageSize;  // a mapping starts at a page
    const std::size_t length = size - start;
#ifdef MAP_POPULATE
    constexpr int flags = MAP_PRIVATE | MAP_POPULATE;
#else
    constexpr int flags = MAP_PRIVATE;
#endif
    void* const mapping = ::mmap(nullptr, length, PROT_READ, flags, handle_.get(), static_cast<off_t>(start));
    if (mapping == MAP_FAILED) return nullptr;
    auto mapped = std::make_shared<const FileMapping>(mapping, length, from - start);
    seek(size);
    return mapped;
}

void InputFile::seek(std::uint64_t position) {
    if (::lseek(handle_.get(), static_cast<off_t>(position), SEEK_SET) < 0) failOn(path_, "read");
}

OutputFile::OutputFile(const Path& path, WriteMode mode) : path_(locate(path)) {
    if (mode == WriteMode::Replace && isReplaceable(path_)) {
        openReplacement();
    } else {
        const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
        handle_ = FileHandle(::open(path_.c_str(), flags, 0666));
    }
    if (!isOpen()) failOn(path_, "written");
}

void OutputFile::openReplacement() {
    struct stat old {};
    const bool exists = ::stat(path_.c_str(), &old) == 0;
    if (path_.empty() || (exists && ::access(path_.c_str(), W_OK) != 0)) return;
    replaced_ = exists ? fs::canonical(path_).string() : path_;  // a link stays a link
    for (int attempt = 0; !isOpen(); ++attempt) {
        const Path temporary = joinPath(folderOf(replaced_), concat(".corvilan-", ::getpid(), '-', attempt));
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) return;
        handle_ = FileHandle(descriptor);
        if (isOpen()) temporary_ = temporary;
    }
    if (exists) ::fchmod(handle_.get(), old.st_mode & 0777);
}

void OutputFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(handle_.get(), bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) fail("written");
        if (count > 0) bytes.remove_prefix(count);
    }
#ifdef __linux__
    // Sets the disk to work now, so that the window does not stand still for the fsync at the end.
    if (!temporary_.empty()) ::sync_file_range(handle_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void OutputFile::close() {
    const bool replacing = !temporary_.empty();
    if ((replacing && ::fsync(handle_.get()) != 0) || !handle_.close()) fail("written");
    if (replacing && std::rename(temporary_.c_str(), replaced_.c_str()) != 0) fail("replaced");
    temporary_.clear();
}

void OutputFile::abandon() {
    handle_.close();
    if (!temporary_.empty()) ::unlink(std::exchange(temporary_, {}).c_str());
}

void OutputFile::fail(std::string_view verb) {
    const int reason = errno;
    abandon();
    errno = reason;
    failOn(path_, verb);
}

void renameFile(const Path& from, const Path& to) {
    const Path source = locate(from);
    const Path target = locate(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS) failToRename(source, target);
#endif
    moveToNewName(source, target);
}

}  // namespace corvilan
