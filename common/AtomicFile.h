#pragma once

// A file replaced in one step: written to "<name>.tmp" beside it, flushed to the disk and
// renamed over it. Until commit() the file that was there is untouched, whatever fails
// (a full disk, a write error, a crash); a writer that goes away without committing
// removes its temporary file. A read-only file is refused rather than replaced.

#include <filesystem>
#include <string>
#include <string_view>

namespace torvane {

class AtomicFile {
public:
    // Throws FileError.
    // `mode`: the permissions of the new file (before the umask).
    explicit AtomicFile(std::filesystem::path file, unsigned mode = 0644);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Buffered; throws FileError.
    void write(std::string_view bytes);
    // Flushes, syncs and renames over the file. Throws FileError (the old file then stays).
    void commit();

private:
    void flush();
    [[noreturn]] void fail(int err);

    std::filesystem::path file_;
    std::string temp_;
    int fd_ = -1;
    std::string buffer_;
};

} // namespace torvane
