/*
 * Makes folders that last as long as an object does, and reads and writes files for the runner.
 * Both destructors pass an error code, because an exception that left them would end the program.
 */
#include "runner/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/errors.h"
#include "common/file.h"

namespace corvilan {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : ScratchFolder(fs::temp_directory_path()) {}

ScratchFolder::ScratchFolder(const Path& parent) : path_(fs::canonical(parent) / "corvilan-XXXXXX") {
    // mkdtemp replaces the six X in place, so path_ then holds the real name.
    if (!::mkdtemp(path_.data())) failOn(path_, "made");
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

WorkingFolder::WorkingFolder(const Path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

void writeBytes(const Path& path, std::string_view bytes) {
    fs::create_directories(fs::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    // The flush brings a write error to light here, as the stream's destructor would not report
    // it.
    if (!(file << bytes << std::flush)) failOn(path, "written");
}

std::string bytesOf(const Path& path) {
    if (!fs::is_regular_file(path)) throw Error("there is no file " + path);
    LongWork reading;
    return InputFile(reading, path).readAll();
}

}  // namespace corvilan
