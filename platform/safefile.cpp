#include "platform/safefile.h"

#include "platform/backend.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <ctime>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pm {

namespace {

std::atomic<TFileWriteCall> g_writeCall {nullptr};
std::atomic<long long> g_stallTimeoutMs {-1};

TFileWriteResult Done() { return {TFileWrite::Written, 0}; }
// Written into the regular file fd, at path.
TFileWriteResult DoneInto(int fd, const std::string &path)
{
    TFileWriteResult r = Done();
    struct stat st { };
    if (::fstat(fd, &st) == 0)
        r.File = {path, st.st_dev, st.st_ino};
    return r;
}
TFileWriteResult Refused(int error) { return {TFileWrite::CannotCreate, error}; }
TFileWriteResult Failed(int error) { return {TFileWrite::CannotWrite, error}; }

// A file-size limit would end the process by SIGXFSZ; ignored, the write fails with EFBIG. A
// handler someone installed is left alone.
void IgnoreFileSizeSignal()
{
    struct sigaction current { };
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
        current.sa_handler != SIG_DFL)
        return;
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

// Holds SIGPIPE back while a pipe is written: a reader that goes away makes the write fail with
// EPIPE instead of ending the process. A SIGPIPE raised meanwhile is taken away unless one was
// pending before.
class TPipeSignalHeld {
public:
    TPipeSignalHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
        sigset_t pending;
        wasPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~TPipeSignalHeld()
    {
        sigset_t pending;
        if (!wasPending_ && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now {0, 0};
            ::sigtimedwait(&pipe_, nullptr, &now);
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    TPipeSignalHeld(const TPipeSignalHeld &) = delete;
    TPipeSignalHeld &operator=(const TPipeSignalHeld &) = delete;

private:
    sigset_t pipe_ {};
    sigset_t previous_ {};
    bool wasPending_ = false;
};

std::chrono::milliseconds StallTimeout()
{
    const long long ms = g_stallTimeoutMs.load();
    return ms < 0 ? kWriteStallTimeout : std::chrono::milliseconds(ms);
}

// The waits of one write on a descriptor that does not block: each at most kWriteWaitSlice, the
// backend kept alive between them, and an end once nothing has been taken for the stall timeout.
class TOutputWait {
public:
    explicit TOutputWait(int fd) : fd_(fd) { }
    ~TOutputWait()
    {
        if (waiting_)
            CurrentBackend().WaitingForOutput(false);
    }
    TOutputWait(const TOutputWait &) = delete;
    TOutputWait &operator=(const TOutputWait &) = delete;

    void Progressed() { lastProgress_ = Clock::now(); }
    // Waits until fd may take bytes again, or a slice is over; 0, or ETIMEDOUT once nothing has
    // been taken for the stall timeout, or the errno of a failing poll.
    int Wait()
    {
        const auto left = StallTimeout() -
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress_);
        if (left <= std::chrono::milliseconds::zero())
            return ETIMEDOUT;
        waiting_ = true;
        CurrentBackend().WaitingForOutput(true);
        pollfd p {fd_, POLLOUT, 0};
        const auto slice = std::min(left, kWriteWaitSlice);
        if (::poll(&p, 1, static_cast<int>(slice.count())) < 0 && errno != EINTR)
            return errno;
        return 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    int fd_;
    Clock::time_point lastProgress_ = Clock::now();
    bool waiting_ = false;
};

// Writes all of bytes at the file position; 0, or the errno of the failing call. A descriptor
// that does not block is waited for (TOutputWait).
int WriteAll(int fd, std::string_view bytes)
{
    const TFileWriteCall call = g_writeCall.load();
    TOutputWait wait(fd);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = call ? call(fd, bytes.data() + done, bytes.size() - done)
                               : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            wait.Progressed();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const int error = wait.Wait())
                return error;
            continue;
        }
        if (n < 0)
            return errno != 0 ? errno : EIO;
        // Nothing taken of a block that is not empty, and no reason given: a failure, not a
        // reason to try again for ever.
        return EIO;
    }
    return 0;
}

// Writes bytes from the start of the file and cuts it to their length, synced; 0 or an errno.
int WriteWhole(int fd, std::string_view bytes)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    if (const int error = WriteAll(fd, bytes))
        return error;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

// The contents of fd from its start; false with errno set when they cannot be read.
bool ReadWhole(int fd, std::string &out)
{
    out.clear();
    char block[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, block, sizeof block, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(block, static_cast<std::size_t>(n));
        at += n;
    }
}

std::string Directory(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path a chain of symbolic links starting at path ends in (path itself when it is no link);
// exists tells whether something is there. False, with errno set, for a loop or a link that
// cannot be read.
bool FollowLinks(std::string &path, bool &exists)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st { };
        if (::lstat(path.c_str(), &st) != 0) {
            exists = false;
            return errno == ENOENT;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            return true;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) >= link.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<std::size_t>(n));
        path = link.front() == '/' ? link : Directory(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

constexpr std::string_view kTemporaryPrefix = ".plotan-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// A decimal number as std::to_string writes it: digits only, no leading zero, within max.
bool PlainDecimal(std::string_view text, unsigned long long max, unsigned long long &value)
{
    if (text.empty() || (text.size() > 1 && text.front() == '0'))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value <= max;
}

// The process whose temporary file name is exactly the one CreateTemporaryBeside makes:
// ".plotan-PID-N.tmp"; 0 for any other name.
pid_t TemporaryOwner(std::string_view name)
{
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return 0;
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dash = name.find('-');
    unsigned long long pid = 0, serial = 0;
    if (dash == std::string_view::npos || !PlainDecimal(name.substr(0, dash), INT_MAX, pid) ||
        !PlainDecimal(name.substr(dash + 1), UINT_MAX, serial))
        return 0;
    return static_cast<pid_t>(pid);
}

// Removes the temporary files in folder that writers left when they were killed: regular files
// of exactly this writer's names whose process no longer runs. A running process's files stay,
// whoever it belongs to (kill answers EPERM for it). Nothing is reported.
void RemoveStaleTemporaries(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> stale;
    const pid_t self = ::getpid();
    while (const dirent *entry = ::readdir(dir)) {
        const pid_t pid = TemporaryOwner(entry->d_name);
        if (pid <= 0 || pid == self)
            continue;
        struct stat st { };
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            stale.emplace_back(entry->d_name);
    }
    for (const std::string &name : stale)
        ::unlinkat(fd, name.c_str(), 0);
    ::closedir(dir);
}

// A new, empty, hidden file beside target, opened for writing with mode 0666 less the umask. Its
// name is short whatever the target's, so it stays within the folder's name limit. -1 with
// errno set when none can be created. Stale temporary files of the folder go first.
int CreateTemporaryBeside(const std::string &target, std::string &temp)
{
    static std::atomic<unsigned> serial {0};
    const std::string folder = Directory(target);
    RemoveStaleTemporaries(folder);
    const std::string prefix =
        folder + "/" + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = prefix + std::to_string(serial++) + std::string(kTemporarySuffix);
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The rename is made durable; a folder that cannot be synced does not undo it.
void SyncDirectory(const std::string &target)
{
    const int fd = ::open(Directory(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes the open temporary file fd, then renames it to target; the temporary file is removed
// when anything fails.
TFileWriteResult CompleteTemporary(int fd, const std::string &temp, const std::string &target,
    std::string_view bytes, const struct stat *replaced)
{
    int error = 0;
    if (replaced && ::fchmod(fd, replaced->st_mode & 07777) != 0)
        error = errno;
    if (error == 0)
        error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    const TFileWriteResult done = DoneInto(fd, target);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return Failed(error);
    }
    SyncDirectory(target);
    return done;
}

bool FolderRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// An existing regular file at target (no link), described by st.
TFileWriteResult ReplaceRegular(
    const std::string &target, std::string_view bytes, const struct stat &st)
{
    // A file the caller may not write is not replaced behind their back.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Refused(errno);
    std::string temp;
    const int fd = CreateTemporaryBeside(target, temp);
    if (fd < 0) {
        const int error = errno;
        return FolderRefuses(error) ? ReplaceFileInPlace(target, bytes) : Refused(error);
    }
    // A replacement that would change hands is not made: the file is written in place instead.
    struct stat made { };
    const bool sameOwner =
        ::fstat(fd, &made) == 0 && made.st_uid == st.st_uid && made.st_gid == st.st_gid;
    if (!sameOwner && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return ReplaceFileInPlace(target, bytes);
    }
    return CompleteTemporary(fd, temp, target, bytes, &st);
}

TFileWriteResult CreateNew(const std::string &target, std::string_view bytes)
{
    std::string temp;
    const int fd = CreateTemporaryBeside(target, temp);
    if (fd < 0)
        return Refused(errno);
    return CompleteTemporary(fd, temp, target, bytes, nullptr);
}

// A character device or a named pipe takes the bytes directly. Neither opening nor writing
// blocks: a pipe without a reader is refused, and one whose reader does not read is waited for
// in slices until the stall timeout (WriteAll).
TFileWriteResult WriteStream(const std::string &path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Refused(errno);
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        // Replaced by something else since it was looked at.
        ::close(fd);
        return Refused(EBUSY);
    }
    int error = 0;
    {
        const TPipeSignalHeld held;
        error = WriteAll(fd, bytes);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? Done() : Failed(error);
}

} // namespace

TFileWriteResult ReplaceFileInPlace(const std::string &path, std::string_view bytes)
{
    IgnoreFileSizeSignal();
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Refused(errno);
    struct stat st { };
    std::string old;
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    else if (!ReadWhole(fd, old))
        error = errno;
    if (error != 0) {
        ::close(fd);
        return Refused(error);
    }
    error = WriteWhole(fd, bytes);
    if (error == 0) {
        const TFileWriteResult done = DoneInto(fd, path);
        ::close(fd);
        return done;
    }
    const bool restored = WriteWhole(fd, old) == 0;
    ::close(fd);
    return {restored ? TFileWrite::CannotWrite : TFileWrite::NotRestored, error};
}

TFileWriteResult WriteFileSafely(const std::string &path, std::string_view bytes)
{
    IgnoreFileSizeSignal();
    struct stat st { };
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) {
            // Through links to the file itself, so that the links stay.
            std::string target = path;
            bool exists = false;
            if (!FollowLinks(target, exists) || !exists)
                target = path;
            return ReplaceRegular(target, bytes, st);
        }
        if (S_ISDIR(st.st_mode))
            return Refused(EISDIR);
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
            return WriteStream(path, bytes);
        return Refused(ENXIO); // a socket or a block device
    }
    if (errno != ENOENT)
        return Refused(errno);
    // Nothing there, or a dangling link: the file is created where the links lead.
    std::string target = path;
    bool exists = false;
    if (!FollowLinks(target, exists))
        return Refused(errno);
    if (exists)
        return Refused(EBUSY); // appeared since it was looked at
    return CreateNew(target, bytes);
}

bool IsStillWrittenFile(const TWrittenFile &file)
{
    struct stat st { };
    return !file.Path.empty() && ::lstat(file.Path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_dev == file.Device && st.st_ino == file.Inode;
}

void SetFileWriteCallForTests(TFileWriteCall call) { g_writeCall.store(call); }

void SetWriteStallTimeoutForTests(std::chrono::milliseconds timeout)
{
    g_stallTimeoutMs.store(timeout.count() < 0 ? -1 : timeout.count());
}

} // namespace pm
