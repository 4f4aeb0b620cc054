#pragma once

// Files as bytes. Commands get theirs from the workbench, which keeps outputs away from inputs.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/long_work.h"
#include "common/paths.h"

namespace corvilan {

/// An open file descriptor.
class FileHandle {
public:
    explicit FileHandle(int descriptor = -1) : descriptor_(descriptor) {}
    FileHandle(FileHandle&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~FileHandle() { close(); }

    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }

    /// False if the system reported an error.
    bool close();

private:
    int descriptor_;
};

/// A file's bytes from some position to its end, mapped read-only: they cost neither a copy nor fresh memory. A
/// replacement may take the file's name meanwhile, as the mapping keeps the old bytes.
class FileMapping {
public:
    FileMapping(void* start, std::size_t size, std::size_t skipped)
        : start_(start), size_(size), bytes_(static_cast<const char*>(start) + skipped, size - skipped) {}
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping();

    std::string_view bytes() const { return bytes_; }

private:
    void* start_;
    std::size_t size_;
    std::string_view bytes_;
};

class InputFile {
public:
    /// The reading reports to `work` how far it has come, for a file large enough to be worth it.
    InputFile(LongWork& work, const Path& path);

    /// Fills the buffer, or as much of it as the file still has, and returns that part.
    std::string_view read(std::span<char> buffer);

    template <class Visit>
    void forEachBlock(Visit visit) {
        std::string buffer(128 << 10, '\0');
        for (std::string_view block; !(block = read(buffer)).empty();) visit(block);
    }

    std::string readAll();

    /// Maps the bytes from `unread` bytes before the next read to the end, and moves the next read to the end. Null
    /// for a file that cannot be mapped, such as a pipe or an empty rest; the next read then stays where it was.
    std::shared_ptr<const FileMapping> mapRest(std::uint64_t unread);

    /// The next read starts that many bytes into the file.
    void seek(std::uint64_t position);

    const Path& path() const { return path_; }
    LongWork& work() const { return *work_; }

private:
    LongWork* work_;
    Path path_;
    FileHandle handle_;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;  ///< of a file large enough to report how far it has been read
};

/// What is written takes effect at close(): until then the file is as it was, and abandon() leaves it so.
enum class WriteMode {
    Create,   ///< The new file takes the place of an existing one at close(); a failed write leaves the old one.
    Append,   ///< A missing file is created; a failed write leaves what was appended.
    Replace,  ///< Like Create, and the new bytes are on the disk before they take the file's place.
};

/// What the outputs of a command replaced, created or appended to, so that all of it can be put back as it was. The
/// files that were replaced lie hidden beside their successors meanwhile.
class FileJournal {
public:
    FileJournal() = default;
    FileJournal(const FileJournal&) = delete;
    FileJournal& operator=(const FileJournal&) = delete;
    ~FileJournal() { forget(); }

    /// Only the first change of a file counts: undo() puts back what was there before it.
    bool holds(const Path& path) const;
    bool empty() const { return changes_.empty(); }

    /// Moves `from` to `to` and keeps what `to` held. False, with errno set, if either is left as it was.
    bool replace(const Path& from, const Path& to);

    /// Before the first byte is appended to a file, which may be missing.
    void beforeAppending(const Path& path);

    /// The earlier changes of a file count, and a later one's journal is taken over.
    void takeOver(FileJournal& later);

    /// Every file as it was before its first change, the latest change first.
    void undo();

    /// The file that a change replaced takes the place of what replaced it, and the change is forgotten. False, with
    /// nothing changed, where the change replaced no file; an Error where the file cannot be put back.
    bool putBackReplaced(const Path& path);

    /// Removes what was kept: the changes stand.
    void forget();

private:
    struct Change {
        Path path;
        Path kept;                              ///< the file that was replaced, or empty
        std::optional<std::uint64_t> appended;  ///< the size before appending
    };
    std::vector<Change> changes_;
};

class OutputFile {
public:
    /// With a journal, the output's change of the file is entered into it.
    OutputFile(const Path& path, WriteMode mode, FileJournal* journal = nullptr);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { abandon(); }

    void write(std::string_view bytes);
    void close();

    /// Closes without a word. A new file is dropped, and what was appended is cut off again.
    void abandon();

    bool isOpen() const { return handle_.isOpen(); }
    const Path& path() const { return path_; }

    /// Whether close() would replace a file that exists.
    bool replacesExistingFile() const { return !temporary_.empty() && existed_; }

private:
    void openBeside();
    [[noreturn]] void fail(std::string_view verb);

    Path path_;
    Path replaced_;
    Path temporary_;  ///< where the bytes go until close()
    FileHandle handle_;
    bool durable_ = false;
    bool existed_ = false;
    FileJournal* journal_;
    enum class Undo { Nothing, Removal, CutBack } undo_ = Undo::Nothing;  ///< what abandon() does to an appended file
    std::uint64_t sizeBefore_ = 0;
};

/// Never replaces an existing file. On the way to another file system the file stays until its copy is on the disk.
void renameFile(LongWork& work, const Path& from, const Path& to);

}  // namespace corvilan
