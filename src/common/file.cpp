/*
 * Reads, writes, renames and rolls back files through system calls, keeping errno until failOn
 * reports it. An output that replaces a file normally goes first to a temporary file in the same
 * folder; close() then gives it the real name, by a plain rename or through a FileJournal that
 * keeps the old file. Appending goes straight to the file, with its former size noted for cutting
 * back. The journal's undo() works back through the first change of each path, and renameFile
 * falls back on OutputFile when a move has to become a copy.
 */
#include "common/file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "common/errors.h"
#include "common/long_work.h"
#include "common/text.h"

namespace corvilan {
namespace {

namespace fs = std::filesystem;

/// A device or a pipe can be written to, but no file may take its place.
bool isReplaceable(const Path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode);
}

// Must directly follow the failed call, because the message depends on the errno it left.
[[noreturn]] void failToRename(const Path& source, const Path& target) {
    if (errno == EEXIST) throw Error(target + " already exists.");
    if (target.empty()) throw Error("No new file name is given.");
    failOn(source, "renamed to " + target);
}

/// Keeps the permissions and the time too, where the target's file system can hold them.
void copyToDisk(LongWork& work, const Path& source, const Path& target) {
    OutputFile copy(target, WriteMode::Replace);
    InputFile(work, source).forEachBlock([&](std::string_view block) { copy.write(block); });
    copy.close();
    std::error_code ignored;
    fs::last_write_time(target, fs::last_write_time(source), ignored);
    fs::permissions(target, fs::status(source).permissions(), ignored);
    // The new name is an entry in the folder, so the folder is synced too before the caller
    // removes the source.
    const FileHandle folder(::open(fs::absolute(target).parent_path().c_str(), O_RDONLY | O_CLOEXEC));
    if (folder.isOpen()) ::fsync(folder.get());
}

/// Takes the name with an empty file first, so that what is then replaced is nobody else's.
void moveToNewName(LongWork& work, const Path& source, const Path& target) {
    // O_EXCL fails on an existing name, even a dangling link. The unnamed handle closes at once,
    // but has nothing to close after a failed open, so errno stays as it was.
    if (!FileHandle(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)).isOpen()) {
        failToRename(source, target);
    }
    try {
        if (std::rename(source.c_str(), target.c_str()) == 0) return;
        if (errno != EXDEV) failToRename(source, target);
        copyToDisk(work, source, target);
    } catch (...) {
        ::unlink(target.c_str());
        throw;
    }
    // Reached only after a completed copy: a plain rename has returned already, and a failure has
    // thrown with the source still in place.
    removeFile(source);
}

}  // namespace

// The descriptor becomes -1 before the system call, so a second close() or the destructor cannot
// hit a number reused since. Closing a closed handle succeeds.
bool FileHandle::close() { return !isOpen() || ::close(std::exchange(descriptor_, -1)) == 0; }

InputFile::InputFile(LongWork& work, const Path& path)
    : work_(&work), path_(locate(path)), handle_(::open(path_.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (!handle_.isOpen()) failOn(path_, "opened");
    if (folderExists(path_)) {
        errno = EISDIR;
        failOn(path_, "opened");
    }
    struct stat status {};
    if (::fstat(handle_.get(), &status) == 0 && S_ISREG(status.st_mode)) {
        const auto size = static_cast<std::uint64_t>(status.st_size);
        if (size >= bytesWorthReporting) size_ = size;
    }
}

std::string_view InputFile::read(std::span<char> buffer) {
    work_->keepAliveNow();
    std::size_t filled = 0;
    // One call may deliver less than asked, as with a pipe. Looping means that a block falls short
    // only at the end, and an empty one stops forEachBlock.
    while (filled < buffer.size()) {
        const ssize_t count = ::read(handle_.get(), buffer.data() + filled, buffer.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) failOn(path_, "read");
        if (count > 0) filled += count;
    }
    position_ += filled;
    if (size_ > 0) work_->report(position_, size_);
    return {buffer.data(), filled};
}

std::string InputFile::readAll() {
    std::string bytes;
    bytes.reserve(fileSize(path_));
    forEachBlock([&](std::string_view block) { bytes += block; });
    return bytes;
}

FileMapping::~FileMapping() { ::munmap(start_, size_); }

// Steps back over bytes that were already read, then down to a page boundary. With pages of 4096,
// a next read at 10000 and 500 unread, `from` is 9500, `start` is 8192 and the mapping skips 1308
// bytes.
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
    // Moved only once the mapping stands, so that a null result leaves the next read where it was.
    seek(size);
    return mapped;
}

void InputFile::seek(std::uint64_t position) {
    if (::lseek(handle_.get(), static_cast<off_t>(position), SEEK_SET) < 0) failOn(path_, "read");
    position_ = position;
}

OutputFile::OutputFile(const Path& path, WriteMode mode, FileJournal* journal)
    : path_(locate(path)), durable_(mode == WriteMode::Replace), journal_(journal) {
    if (mode == WriteMode::Append) {
        // The journal and the stat below must look before the open, whose O_CREAT would make a
        // missing file seem to have been there.
        if (journal_) journal_->beforeAppending(path_);
        struct stat old {};
        if (::stat(path_.c_str(), &old) != 0) {
            undo_ = Undo::Removal;
        } else if (S_ISREG(old.st_mode)) {
            undo_ = Undo::CutBack;
            sizeBefore_ = old.st_size;
        }
        handle_ = FileHandle(::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    } else if (isReplaceable(path_)) {
        openBeside();
    }
    // A device, or a new file in a folder where no other file can be made, is written where it is.
    if (!isOpen() && mode != WriteMode::Append && (mode == WriteMode::Create || !isReplaceable(path_))) {
        // Replace comes here only for a device or the like, since O_TRUNC would empty a regular
        // file before the new bytes are on the disk.
        handle_ = FileHandle(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    }
    if (!isOpen()) failOn(path_, "written");
}

void OutputFile::openBeside() {
    struct stat old {};
    const bool exists = ::stat(path_.c_str(), &old) == 0;
    // A rename asks for rights to the folder, not to the file it replaces, so a write-protected
    // file has to be turned away here.
    if (path_.empty() || (exists && ::access(path_.c_str(), W_OK) != 0)) return;
    replaced_ = exists ? fs::canonical(path_).string() : path_;  // a link stays a link
    existed_ = exists;
    // Counts up from 0 until a name is free. This same process may hold earlier ones, as a journal
    // can keep a replaced file under its successor's temporary name. Staying in one folder lets
    // close() rename instead of copy.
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
    if (durable_ && !temporary_.empty()) ::sync_file_range(handle_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void OutputFile::close() {
    const bool beside = !temporary_.empty();
    // For a temporary file the order matters: sync, close, then rename, so an error up to here
    // leaves the old file under its name.
    if ((beside && durable_ && ::fsync(handle_.get()) != 0) || !handle_.close()) fail("written");
    if (beside) {
        // Where the journal already holds this path, undo() needs only what came before that first
        // change, so the version in between is overwritten by a plain rename.
        const bool kept = journal_ && !journal_->holds(replaced_);
        if (kept ? !journal_->replace(temporary_, replaced_)
                 : std::rename(temporary_.c_str(), replaced_.c_str()) != 0) {
            fail("replaced");
        }
    }
    temporary_.clear();
    undo_ = Undo::Nothing;
}

void OutputFile::abandon() {
    if (isOpen() && undo_ == Undo::Removal) ::unlink(path_.c_str());
    if (isOpen() && undo_ == Undo::CutBack) {
        [[maybe_unused]] const int ignored = ::ftruncate(handle_.get(), static_cast<off_t>(sizeBefore_));
    }
    undo_ = Undo::Nothing;
    handle_.close();
    if (!temporary_.empty()) ::unlink(std::exchange(temporary_, {}).c_str());
}

void OutputFile::fail(std::string_view verb) {
    const int reason = errno;
    // Must precede abandon(), which would otherwise cut the file back or remove it.
    undo_ = Undo::Nothing;  // what was appended before the failure stays
    abandon();
    errno = reason;
    failOn(path_, verb);
}

namespace {

// Lets different spellings of a path, through links or dots, compare equal, even where the file
// does not exist.
std::string journalKey(const Path& path) {
    std::error_code ignored;
    return fs::weakly_canonical(fs::absolute(path), ignored).string();
}

}  // namespace

bool FileJournal::holds(const Path& path) const {
    const std::string key = journalKey(path);
    return std::ranges::any_of(changes_, [&](const Change& change) { return journalKey(change.path) == key; });
}

bool FileJournal::replace(const Path& from, const Path& to) {
    struct stat old {};
    if (::lstat(to.c_str(), &old) != 0) {
        if (std::rename(from.c_str(), to.c_str()) != 0) return false;
        changes_.push_back({to, {}, {}});
        return true;
    }
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        // After the swap the old file lies under the name `from`, and `to` was at no moment
        // missing.
        changes_.push_back({to, from, {}});
        return true;
    }
#endif
    const Path kept = from + "-replaced";
    if (std::rename(to.c_str(), kept.c_str()) != 0) return false;
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        const int reason = errno;
        std::rename(kept.c_str(), to.c_str());
        errno = reason;
        return false;
    }
    changes_.push_back({to, kept, {}});
    return true;
}

void FileJournal::beforeAppending(const Path& path) {
    if (holds(path)) return;
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0) {
        changes_.push_back({path, {}, {}});
    } else if (S_ISREG(old.st_mode)) {
        // A size of 0 is still a value, so undo() empties such a file again, whereas it removes
        // one that was missing.
        changes_.push_back({path, {}, static_cast<std::uint64_t>(old.st_size)});
    }
}

void FileJournal::takeOver(FileJournal& later) {
    // If this journal keeps version 1 of a file and the later one version 2, undo() must bring
    // back version 1, so version 2 is deleted.
    for (Change& change : later.changes_) {
        if (!holds(change.path)) {
            changes_.push_back(std::move(change));
        } else if (!change.kept.empty()) {
            ::unlink(change.kept.c_str());
        }
    }
    // Without this the later journal's destructor would unlink kept files that now belong to this
    // one.
    later.changes_.clear();
}

void FileJournal::undo() {
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        if (change->appended) {
            [[maybe_unused]] const int ignored =
                ::truncate(change->path.c_str(), static_cast<off_t>(*change->appended));
        } else if (change->kept.empty()) {
            ::unlink(change->path.c_str());
        } else {
            std::rename(change->kept.c_str(), change->path.c_str());
        }
    }
    changes_.clear();
}

bool FileJournal::putBackReplaced(const Path& path) {
    const std::string key = journalKey(path);
    const auto change =
        std::ranges::find_if(changes_, [&](const Change& each) { return journalKey(each.path) == key; });
    if (change == changes_.end() || change->kept.empty()) return false;
    // A failed rename throws before the erase, so the entry stays and undo() can still try it.
    if (std::rename(change->kept.c_str(), change->path.c_str()) != 0) failOn(change->path, "put back");
    changes_.erase(change);
    return true;
}

void FileJournal::forget() {
    for (const Change& change : changes_) {
        if (!change.kept.empty()) ::unlink(change.kept.c_str());
    }
    changes_.clear();
}

void renameFile(LongWork& work, const Path& from, const Path& to) {
    const Path source = locate(from);
    const Path target = locate(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return;
    // These three mean another file system, or a flag that the file system or kernel lacks; the
    // longer way below can still succeed.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS) failToRename(source, target);
#endif
    moveToNewName(work, source, target);
}

}  // namespace corvilan
