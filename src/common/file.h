#pragma once

// Files as bytes. Commands get theirs from the workbench, which keeps outputs away from inputs.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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
    explicit InputFile(const Path& path);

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

private:
    Path path_;
    FileHandle handle_;
};

enum class WriteMode {
    Create,   ///< An existing file is emptied at once.
    Append,   ///< A missing file is created.
    Replace,  ///< A temporary file takes the file's place at close(); until then the file is as it was.
};

class OutputFile {
public:
    OutputFile(const Path& path, WriteMode mode);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { abandon(); }

    /// After a failure of either the file is abandoned, so that a replacement with a gap can never take its place.
    void write(std::string_view bytes);
    void close();

    /// Closes without a word, and drops a replacement.
    void abandon();

    bool isOpen() const { return handle_.isOpen(); }
    const Path& path() const { return path_; }

private:
    void openReplacement();
    [[noreturn]] void fail(std::string_view verb);

    Path path_;
    Path replaced_;
    Path temporary_;
    FileHandle handle_;
};

/// Never replaces an existing file. On the way to another file system the file stays until its copy is on the disk.
void renameFile(const Path& from, const Path& to);

}  // namespace corvilan
