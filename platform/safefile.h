// The one way the program writes a file: complete or not at all, never blocking, every failure
// reported. Plain C++ on POSIX calls.
#pragma once

#include <chrono>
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

// The regular file a write left its bytes in, as it was when written.
struct TWrittenFile {
    std::string Path; // where links led to; empty when the bytes went to a device or a pipe
    dev_t Device = 0;
    ino_t Inode = 0;
};

struct TFileWriteResult {
    TFileWrite Outcome;
    int Error;              // errno of the step that failed; 0 when written
    TWrittenFile File = {}; // when written
};

// A write to a device or a named pipe that makes no progress for this long fails (ETIMEDOUT):
// a reader that never reads does not hold the program.
inline constexpr std::chrono::milliseconds kWriteStallTimeout {5000};
// While such a write waits, the installed backend is called at least this often
// (Backend::WaitingForOutput), so that the desktop stays alive.
inline constexpr std::chrono::milliseconds kWriteWaitSlice {50};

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
// a reader is written in place, and its write errors are reported. Such a write never blocks:
// while the device or pipe takes no bytes, the installed backend is kept alive
// (Backend::WaitingForOutput, at least every kWriteWaitSlice), and after kWriteStallTimeout
// without progress the write fails (CannotWrite, ETIMEDOUT). An existing regular file the caller
// may not write is refused. File tells which regular file holds the bytes.
//
// Before a temporary file is made, the temporary files of this writer in that folder whose
// process no longer runs (left by a writer that was killed) are removed; those of running
// processes are left alone.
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

// True when file's path (where the links led when it was written) still names that same regular
// file: not removed, replaced or turned into a link since.
bool IsStillWrittenFile(const TWrittenFile &file);

// For tests: the call through which the writer writes every block, in place of write(2); null
// restores write(2). A call may write part of a block or fail with errno set, as write(2) may.
using TFileWriteCall = ssize_t (*)(int fd, const void *data, std::size_t size);
void SetFileWriteCallForTests(TFileWriteCall call);
// For tests: the stall timeout in place of kWriteStallTimeout; a negative one restores it.
void SetWriteStallTimeoutForTests(std::chrono::milliseconds timeout);

} // namespace pm
