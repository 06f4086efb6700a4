// The one way the program writes a file: complete or not at all, never blocking, every failure
// reported. Plain C++ on POSIX calls.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace pm {

// What became of a write.
enum class TFileWrite {
    Written,      // the target holds the bytes
    CannotCreate, // nothing was written: the target or its folder refused; an existing file is
                  // unchanged
    CannotWrite,  // writing failed part way; an existing file is unchanged
    NotRestored,  // writing in place failed and the old contents could not be put back
};

struct TFileWriteResult {
    TFileWrite Outcome;
    int Error; // errno of the step that failed; 0 when written
};

// Writes bytes to path (a file-system path, bytes as the file system takes them).
//
// A regular file, new or existing, is replaced as a whole: the bytes go to a temporary file
// beside it (a short name of its own, so any legal target name works), are synced, and the
// temporary file is renamed over the target only when complete; on any failure it is removed and
// an existing file keeps its bytes. A new file gets mode 0666 less the umask; a replaced one
// keeps its mode and owner. When the folder refuses the temporary file (EACCES, EPERM, EROFS), or
// the owner could not be kept, an existing file the caller may write is replaced in place: its
// old bytes are kept in memory and written back if the new ones cannot be written.
//
// A symbolic link is followed: the file it names is replaced and the link stays; a dangling
// link gets the file it names created. A folder, a socket, a block device and a named pipe
// without a reader are refused at once (CannotCreate); a character device or a named pipe with
// a reader is written in place, and its write errors are reported. An existing regular file the
// caller may not write is refused.
//
// SIGXFSZ is set to be ignored (when it has its default action), so a file-size limit makes the
// write fail with EFBIG instead of ending the process; SIGPIPE is held back while a pipe is
// written.
TFileWriteResult WriteFileSafely(const std::string &path, std::string_view bytes);

// The in-place replacement of WriteFileSafely on its own: path must be an existing regular file
// the caller may read and write. The new bytes are written over the old ones and the file is cut
// to their length; when that fails the old bytes are written back (CannotWrite), and when even
// that fails the result is NotRestored. Refused (CannotCreate, nothing changed) when the file
// cannot be opened or read.
TFileWriteResult ReplaceFileInPlace(const std::string &path, std::string_view bytes);

// For tests: the call through which the writer writes every block, in place of write(2); null
// restores write(2). A call may write part of a block or fail with errno set, as write(2) may.
using TFileWriteCall = ssize_t (*)(int fd, const void *data, std::size_t size);
void SetFileWriteCallForTests(TFileWriteCall call);

} // namespace pm
