// Text that the user types meets the encoding of the file that a command reads.

#include "common/errors.h"
#include "shell/workbench.h"

namespace corvilan {
namespace {

/// Reads up to the first byte beyond ASCII, so a file that is ASCII throughout is read whole.
std::optional<Encoding> encodingOfFile(LongWork& work, const Path& path) {
    InputFile file(work, path);
    std::string buffer(64 << 10, '\0');
    std::string part;  ///< from the first block that holds a byte beyond ASCII
    for (std::string_view block; !(block = file.read(buffer)).empty();) {
        if (part.empty() && isAscii(block)) continue;
        part += block;
        if (const auto encoding = encodingShownBy(part, true)) return encoding;
    }
    return encodingShownBy(part);
}

}  // namespace

Encoding Workbench::typedTextEncoding() {
    const Path file = state.CurrentFile.empty() && !files.focusedName().empty() ? selectedFile() : state.CurrentFile;
    try {
        FileEncoding& seen = lastFileEncoding_;
        if (FileExist(file)) {
            const FileEncoding now{file, fileSize(file), lastChangeOf(file), std::nullopt};
            if (now.path != seen.path || now.size != seen.size || now.changed != seen.changed) {
                seen = now;
                const LongWork::Piece lookingAhead(*work_, 0);  // before the command's work, and no share of it
                seen.encoding = encodingOfFile(*work_, file);
            }
            if (seen.encoding) return *seen.encoding;
        }
    } catch (const Error&) {
        // A file that cannot be read tells nothing.
    }
    return list.encodingOfRows().value_or(Encoding::Windows1252);
}

void Workbench::encodeTypedText() {
    if (!panel.holdsTypedBeyondAscii() && !list.holdsTypedBeyondAscii()) return;
    const Encoding encoding = typedTextEncoding();
    panel.encodeTyped(encoding);
    list.encodeTyped(encoding);
}

}  // namespace corvilan
