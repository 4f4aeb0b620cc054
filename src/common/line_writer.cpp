#include "common/line_writer.h"

#include "common/errors.h"

namespace corvilan {

LineWriter::LineWriter(LongWork& work, const Path& path, WriteMode mode, FileJournal* journal)
    : work_(&work), mode_(mode), file_(path, mode, journal) {}

LineWriter::~LineWriter() {
    try {
        if (!isReplacement()) close();
    } catch (const Error&) {
        // Only a command that is failing already leaves a writer open, and its own error is the one to show.
    }
}

void LineWriter::close() {
    if (!file_.isOpen()) return;
    flush();
    used_ = capacity;  // a write after this goes straight to the closed file, and fails
    file_.close();
}

void LineWriter::abandon() {
    file_.abandon();
    used_ = capacity;
}

void LineWriter::putAfterFlushing(std::string_view text) {
    do {
        flush();
        used_ = text.copy(buffer_.get(), capacity);
        text.remove_prefix(used_);
        work_->keepAliveNow();
    } while (!text.empty());
}

void LineWriter::flush() {
    flushedAny_ = flushedAny_ || used_ > 0;
    file_.write({buffer_.get(), std::exchange(used_, 0)});
}

}  // namespace corvilan
