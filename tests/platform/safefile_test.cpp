// The safe file writer on real files: replacing and creating, links, devices, pipes and sockets,
// file-size limits, folders that refuse new files, and the in-place replacement with its restore.
#include "platform/safefile.h"

#include "platform/backend.h"
#include "tests/common/files.h"
#include "tests/common/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using pm::TFileWrite;
using pm::TFileWriteResult;
using testutil::ReadFile;

constexpr uid_t kNobody = 65534;

bool IsRoot() { return ::geteuid() == 0; }

// Runs write in a child process and hands back its result; Error -1 when the child did not
// report (it was killed or stopped by the alarm). With asNobody a child of root first becomes
// the user "nobody", whom permission bits bind as they bind any user. A file-size limit, when
// given, applies to the child alone, with SIGXFSZ at its default action.
TFileWriteResult InChild(
    const std::function<TFileWriteResult()> &write, bool asNobody, rlim_t sizeLimit = 0)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {TFileWrite::CannotCreate, -1};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(10);
        std::signal(SIGXFSZ, SIG_DFL);
        if (sizeLimit != 0) {
            rlimit limit {sizeLimit, sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(2);
        }
        if (asNobody && IsRoot() && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
        const TFileWriteResult r = write();
        const int report[2] = {static_cast<int>(r.Outcome), r.Error};
        const bool sent = ::write(fds[1], report, sizeof report) == sizeof report;
        ::_exit(sent ? 0 : 4);
    }
    ::close(fds[1]);
    int report[2] = {0, -1};
    const bool got = pid > 0 && ::read(fds[0], report, sizeof report) == sizeof report;
    ::close(fds[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    if (!got)
        return {TFileWrite::CannotCreate, -1};
    return {static_cast<TFileWrite>(report[0]), report[1]};
}

class SafeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = testutil::MakeTempDir("plotan-safefile");
        ASSERT_FALSE(dir_.empty());
        // Children that have become "nobody" must reach the files.
        ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    }
    void TearDown() override
    {
        pm::SetFileWriteCallForTests(nullptr);
        std::filesystem::remove_all(dir_);
    }
    std::string Path(const std::string &name) const { return dir_ + "/" + name; }
    static void Put(const std::string &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The names in folder (dir_ when empty), sorted and joined by blanks: a temporary file left
    // behind shows here.
    std::string Entries(const std::string &folder = "") const
    {
        return testutil::FolderEntries(folder.empty() ? dir_ : folder);
    }
    static mode_t Mode(const std::string &path)
    {
        struct stat st { };
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
    }
    // A folder in which "nobody" may not create files, holding a file "nobody" may write
    // (writable true) or only read; as any other user the folder is made read-only.
    std::string LockedFolderWithFile(bool writable)
    {
        const std::string folder = Path("locked");
        EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0);
        Put(folder + "/OLD.DAT", "old bytes");
        EXPECT_EQ(::chmod((folder + "/OLD.DAT").c_str(), writable ? 0644 : 0444), 0);
        if (IsRoot())
            EXPECT_EQ(::chown((folder + "/OLD.DAT").c_str(), kNobody, kNobody), 0);
        else
            EXPECT_EQ(::chmod(folder.c_str(), 0555), 0);
        return folder;
    }
    void Unlock(const std::string &folder) { ::chmod(folder.c_str(), 0755); }

    std::string dir_;
};

TEST_F(SafeFile, NewFileHoldsTheBytesWithTheUmaskApplied)
{
    const mode_t previous = ::umask(027);
    const TFileWriteResult r = pm::WriteFileSafely(Path("NEW.DAT"), "new\r\n");
    ::umask(previous);
    EXPECT_EQ(r.Outcome, TFileWrite::Written);
    EXPECT_EQ(r.Error, 0);
    EXPECT_EQ(ReadFile(Path("NEW.DAT")), "new\r\n");
    EXPECT_EQ(Mode(Path("NEW.DAT")) & 07777, 0640u);
    EXPECT_EQ(Entries(), "NEW.DAT");
}

TEST_F(SafeFile, ReplacementKeepsTheModeAndLeavesNoTemporary)
{
    Put(Path("OLD.DAT"), std::string(100000, 'x'));
    ASSERT_EQ(::chmod(Path("OLD.DAT").c_str(), 0604), 0);
    EXPECT_EQ(pm::WriteFileSafely(Path("OLD.DAT"), "new").Outcome, TFileWrite::Written);
    EXPECT_EQ(ReadFile(Path("OLD.DAT")), "new");
    EXPECT_EQ(Mode(Path("OLD.DAT")) & 07777, 0604u);
    EXPECT_EQ(Entries(), "OLD.DAT");
}

TEST_F(SafeFile, NamesUpToTheFileSystemLimit)
{
    for (std::size_t length : {250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        EXPECT_EQ(pm::WriteFileSafely(Path(name), "a").Outcome, TFileWrite::Written);
        EXPECT_EQ(pm::WriteFileSafely(Path(name), "b").Outcome, TFileWrite::Written);
        EXPECT_EQ(ReadFile(Path(name)), "b");
        EXPECT_EQ(Entries(), name);
        std::filesystem::remove(Path(name));
    }
}

// Links stay links: the file they lead to is replaced, or created when it is missing.
TEST_F(SafeFile, LinksLeadToTheFileWritten)
{
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::string>> links; // link, what it holds
        const char *written;                                    // the link written to
        const char *file;                                       // the file that gets the bytes
    };
    const std::string absolute = Path("abs.dat");
    const Case cases[] = {
        {"to an existing file", {{"LINK", "TARGET"}}, "LINK", "TARGET"},
        {"dangling", {{"LINK", "made.dat"}}, "LINK", "made.dat"},
        {"dangling, relative to the link's folder", {{"sub/LINK", "../up.dat"}}, "sub/LINK",
            "up.dat"},
        {"dangling chain", {{"A", "B"}, {"B", "sub/end.dat"}}, "A", "sub/end.dat"},
        {"dangling, absolute", {{"LINK", absolute}}, "LINK", "abs.dat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::filesystem::path> left;
        for (const auto &e : std::filesystem::directory_iterator(dir_))
            left.push_back(e.path());
        for (const auto &p : left)
            std::filesystem::remove_all(p);
        ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
        Put(Path("TARGET"), "old");
        ASSERT_EQ(::chmod(Path("TARGET").c_str(), 0640), 0);
        for (const auto &[link, to] : c.links)
            ASSERT_EQ(::symlink(to.c_str(), Path(link).c_str()), 0);
        EXPECT_EQ(pm::WriteFileSafely(Path(c.written), "new").Outcome, TFileWrite::Written);
        for (const auto &[link, to] : c.links)
            EXPECT_TRUE(S_ISLNK(Mode(Path(link)))) << link;
        EXPECT_EQ(ReadFile(Path(c.file)), "new");
        EXPECT_TRUE(S_ISREG(Mode(Path(c.file))));
        // The replaced file keeps its mode; untouched, it keeps it as well.
        EXPECT_EQ(Mode(Path("TARGET")) & 07777, 0640u);
        EXPECT_EQ(Entries(Path("sub")).find(".plotan"), std::string::npos);
        EXPECT_EQ(Entries().find(".plotan"), std::string::npos);
    }
}

// What cannot take a file is refused at once, and nothing is changed.
TEST_F(SafeFile, RefusedTargets)
{
    Put(Path("plain"), "keep");
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("nowhere/x.dat", Path("dangling").c_str()), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Path("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

    struct Case {
        const char *name;
        std::string path;
        int error;
    };
    const Case cases[] = {
        {"a folder", Path("folder"), EISDIR},
        {"below a file", Path("plain/OUT.DAT"), ENOTDIR},
        {"in a missing folder", Path("missing/OUT.DAT"), ENOENT},
        {"a named pipe without a reader", Path("pipe"), ENXIO},
        {"a socket", socketPath, ENXIO},
        {"a dangling link into a missing folder", Path("dangling"), ENOENT},
    };
    const std::string before = Entries();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // In a child with an alarm, so that a write that would wait fails instead of hanging.
        const TFileWriteResult r =
            InChild([&] { return pm::WriteFileSafely(c.path, "data"); }, false);
        EXPECT_EQ(r.Outcome, TFileWrite::CannotCreate);
        EXPECT_EQ(r.Error, c.error);
    }
    ::close(sock);
    EXPECT_EQ(ReadFile(Path("plain")), "keep");
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Entries(Path("folder")), "");
    EXPECT_TRUE(S_ISFIFO(Mode(Path("pipe"))));
    EXPECT_TRUE(S_ISLNK(Mode(Path("dangling"))));
}

TEST_F(SafeFile, NamedPipeWithAReaderGetsTheBytes)
{
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    const int reader = ::open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(pm::WriteFileSafely(Path("pipe"), "through\r\n").Outcome, TFileWrite::Written);
    char buffer[32] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 9);
    EXPECT_STREQ(buffer, "through\r\n");
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(Mode(Path("pipe"))));
}

TEST_F(SafeFile, CharacterDevicesAreWrittenInPlace)
{
    EXPECT_EQ(pm::WriteFileSafely("/dev/null", "data").Outcome, TFileWrite::Written);
    struct stat before { };
    ASSERT_EQ(::stat("/dev/full", &before), 0);
    const TFileWriteResult full = pm::WriteFileSafely("/dev/full", "data\r\n");
    EXPECT_EQ(full.Outcome, TFileWrite::CannotWrite);
    EXPECT_EQ(full.Error, ENOSPC);
    struct stat after { };
    ASSERT_EQ(::stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

// A file-size limit ends the write with EFBIG (the process is not ended by SIGXFSZ); the old
// file keeps its bytes and no temporary file is left.
TEST_F(SafeFile, FileSizeLimitKeepsTheOldFile)
{
    Put(Path("OLD.PNG"), "old bytes");
    const TFileWriteResult r = InChild(
        [&] { return pm::WriteFileSafely(Path("OLD.PNG"), std::string(8192, 'n')); }, false, 4096);
    EXPECT_EQ(r.Outcome, TFileWrite::CannotWrite);
    EXPECT_EQ(r.Error, EFBIG);
    EXPECT_EQ(ReadFile(Path("OLD.PNG")), "old bytes");
    EXPECT_EQ(Entries(), "OLD.PNG");
}

// A folder that refuses new files: a file that may be written is replaced in place, with its
// mode; one that may not, and a new file, are refused and change nothing.
TEST_F(SafeFile, FolderThatRefusesNewFiles)
{
    struct Case {
        const char *name;
        bool writable;       // OLD.DAT may be written
        const char *written; // the name written to, in the folder
        TFileWrite outcome;
        int error;
        const char *after; // OLD.DAT's bytes afterwards
        mode_t mode;       // and its mode
    };
    const Case cases[] = {
        {"a file that may be written", true, "OLD.DAT", TFileWrite::Written, 0, "new", 0644},
        {"a new file", true, "NEW.DAT", TFileWrite::CannotCreate, EACCES, "old bytes", 0644},
        {"a file that may not be written", false, "OLD.DAT", TFileWrite::CannotCreate, EACCES,
            "old bytes", 0444},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = LockedFolderWithFile(c.writable);
        const TFileWriteResult r =
            InChild([&] { return pm::WriteFileSafely(folder + "/" + c.written, "new"); }, true);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(r.Error, c.error);
        EXPECT_EQ(ReadFile(folder + "/OLD.DAT"), c.after);
        EXPECT_EQ(Mode(folder + "/OLD.DAT") & 07777, c.mode);
        EXPECT_EQ(Entries(folder), "OLD.DAT");
        Unlock(folder);
        std::filesystem::remove_all(folder);
    }
}

// A folder the writer may write in does not let it replace a file it may not write: the check is
// the writer's own, the folder would allow the rename.
TEST_F(SafeFile, FileThatMayNotBeWrittenInAWritableFolderIsRefused)
{
    struct Case {
        const char *name;
        const char *written; // the name written to, in the folder
    };
    const Case cases[] = {{"the file itself", "OLD.DAT"}, {"through a link", "LINK"}};
    const std::string folder = Path("open");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    if (IsRoot()) {
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::symlink("OLD.DAT", (folder + "/LINK").c_str()), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Put(folder + "/OLD.DAT", "old bytes");
        ASSERT_EQ(::chmod((folder + "/OLD.DAT").c_str(), 0444), 0);
        if (IsRoot()) {
            ASSERT_EQ(::chown((folder + "/OLD.DAT").c_str(), kNobody, kNobody), 0);
        }
        const TFileWriteResult r =
            InChild([&] { return pm::WriteFileSafely(folder + "/" + c.written, "new"); }, true);
        EXPECT_EQ(r.Outcome, TFileWrite::CannotCreate);
        EXPECT_EQ(r.Error, EACCES);
        EXPECT_EQ(ReadFile(folder + "/OLD.DAT"), "old bytes");
        EXPECT_EQ(Mode(folder + "/OLD.DAT") & 07777, 0444u);
        EXPECT_EQ(Entries(folder), "LINK OLD.DAT");
        ::unlink((folder + "/OLD.DAT").c_str());
    }
}

// A replacement would belong to the writer; a file of someone else is written in place instead,
// so that it keeps its owner.
TEST_F(SafeFile, FileOfAnotherOwnerKeepsItsOwner)
{
    if (!IsRoot())
        GTEST_SKIP() << "needs root to give a file to another user";
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    Put(Path("SHARED.DAT"), "old bytes");
    ASSERT_EQ(::chown(Path("SHARED.DAT").c_str(), 1234, 4321), 0);
    ASSERT_EQ(::chmod(Path("SHARED.DAT").c_str(), 0666), 0);
    const TFileWriteResult r =
        InChild([&] { return pm::WriteFileSafely(Path("SHARED.DAT"), "new"); }, true);
    EXPECT_EQ(r.Outcome, TFileWrite::Written);
    struct stat st { };
    ASSERT_EQ(::stat(Path("SHARED.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 4321u);
    EXPECT_EQ(ReadFile(Path("SHARED.DAT")), "new");
    EXPECT_EQ(Entries(), "SHARED.DAT");
}

// In place under a file-size limit: the new bytes stop at the limit, the old ones are written
// back and the file is cut to its old length.
TEST_F(SafeFile, InPlaceFailureRestoresTheOldBytes)
{
    const std::string old(100, 'o');
    Put(Path("OLD.DAT"), old);
    const TFileWriteResult r =
        InChild([&] { return pm::ReplaceFileInPlace(Path("OLD.DAT"), std::string(8192, 'n')); },
            false, 4096);
    EXPECT_EQ(r.Outcome, TFileWrite::CannotWrite);
    EXPECT_EQ(r.Error, EFBIG);
    EXPECT_EQ(ReadFile(Path("OLD.DAT")), old);
}

// Writes fail once the allowance is used up (partial writes up to it), after the first
// failure only when failForGood.
std::size_t g_allowance = 0;
bool g_failForGood = false;
bool g_failed = false;
ssize_t LimitedWrite(int fd, const void *data, std::size_t size)
{
    if (g_allowance == 0 && (!g_failed || g_failForGood)) {
        g_failed = true;
        errno = EIO;
        return -1;
    }
    const std::size_t n = g_failed ? size : std::min(size, g_allowance);
    if (!g_failed)
        g_allowance -= n;
    return ::write(fd, data, n);
}

TEST_F(SafeFile, InPlaceRestoreAndItsFailure)
{
    struct Case {
        const char *name;
        bool failForGood;
        TFileWrite outcome;
        const char *after;
    };
    const Case cases[] = {
        {"the old bytes are written back", false, TFileWrite::CannotWrite, "OLD CONTENT"},
        {"writing them back fails as well", true, TFileWrite::NotRestored, "new bONTENT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Put(Path("OLD.DAT"), "OLD CONTENT");
        g_allowance = 5;
        g_failForGood = c.failForGood;
        g_failed = false;
        pm::SetFileWriteCallForTests(LimitedWrite);
        const TFileWriteResult r = pm::ReplaceFileInPlace(Path("OLD.DAT"), "new bytes, longer");
        pm::SetFileWriteCallForTests(nullptr);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(r.Error, EIO);
        EXPECT_EQ(ReadFile(Path("OLD.DAT")), c.after);
    }
}

// A write(2) that takes nothing of a block that is not empty, without an error: the write fails
// (it is not tried again for ever), the old file keeps its bytes and no temporary file is left.
ssize_t WriteNothing(int, const void *, std::size_t) { return 0; }

TEST_F(SafeFile, WriteThatTakesNothingIsAFailure)
{
    struct Case {
        const char *name;
        const char *old; // the file's bytes before, nullptr for none
    };
    const Case cases[] = {{"replacing a file", "old bytes"}, {"creating one", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Path("OUT.DAT"));
        if (c.old)
            Put(Path("OUT.DAT"), c.old);
        pm::SetFileWriteCallForTests(WriteNothing);
        // In a child with an alarm: a writer that tried again would never return.
        const TFileWriteResult r =
            InChild([&] { return pm::WriteFileSafely(Path("OUT.DAT"), "new bytes"); }, false);
        pm::SetFileWriteCallForTests(nullptr);
        EXPECT_EQ(r.Outcome, TFileWrite::CannotWrite);
        EXPECT_EQ(r.Error, EIO);
        EXPECT_EQ(Entries(), c.old ? "OUT.DAT" : "");
        EXPECT_EQ(ReadFile(Path("OUT.DAT")), c.old ? c.old : "");
    }
}

// What the writer tells of the file it wrote: the regular file where links led, as long as it is
// that file; nothing for a device.
TEST_F(SafeFile, WrittenFileIsTheFileThatHoldsTheBytes)
{
    ASSERT_EQ(::symlink("TARGET.DAT", Path("LINK").c_str()), 0);
    const TFileWriteResult created = pm::WriteFileSafely(Path("LINK"), "first");
    ASSERT_EQ(created.Outcome, TFileWrite::Written);
    EXPECT_EQ(created.File.Path, Path("TARGET.DAT"));
    EXPECT_TRUE(pm::IsStillWrittenFile(created.File));
    const TFileWriteResult replaced = pm::WriteFileSafely(Path("LINK"), "second");
    EXPECT_EQ(replaced.File.Path, Path("TARGET.DAT"));
    EXPECT_TRUE(pm::IsStillWrittenFile(replaced.File));
    EXPECT_FALSE(pm::IsStillWrittenFile(created.File)) << "replaced since";
    const TFileWriteResult inPlace = pm::ReplaceFileInPlace(Path("TARGET.DAT"), "third");
    EXPECT_EQ(inPlace.File.Inode, replaced.File.Inode);
    EXPECT_TRUE(pm::IsStillWrittenFile(inPlace.File));
    const TFileWriteResult device = pm::WriteFileSafely("/dev/null", "data");
    EXPECT_EQ(device.Outcome, TFileWrite::Written);
    EXPECT_EQ(device.File.Path, "");
    EXPECT_FALSE(pm::IsStillWrittenFile(device.File));
}

// A named pipe whose reader takes nothing: the write does not block, and ends with ETIMEDOUT
// once it has made no progress for the stall timeout (here none at all).
TEST_F(SafeFile, ReaderThatNeverReadsEndsTheWrite)
{
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    const int reader = ::open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    pm::SetWriteStallTimeoutForTests(std::chrono::milliseconds(0));
    const TFileWriteResult r = InChild(
        [&] { return pm::WriteFileSafely(Path("pipe"), std::string(1 << 20, 'p')); }, false);
    pm::SetWriteStallTimeoutForTests(std::chrono::milliseconds(-1));
    ::close(reader);
    EXPECT_EQ(r.Outcome, TFileWrite::CannotWrite);
    EXPECT_EQ(r.Error, ETIMEDOUT);
    EXPECT_TRUE(S_ISFIFO(Mode(Path("pipe"))));
}

// A backend that reads the pipe whenever it is kept alive, as a desktop that goes on painting
// while the reader (here the same process) catches up; every call is recorded.
class DrainingBackend : public pm::ConsoleBackend {
public:
    explicit DrainingBackend(int reader) : reader_(reader) { }
    void WaitingForOutput(bool goesOn) override
    {
        calls_ += goesOn ? 'w' : 'e';
        char block[65536];
        for (ssize_t n; goesOn && (n = ::read(reader_, block, sizeof block)) > 0;)
            read_.append(block, static_cast<std::size_t>(n));
    }
    const std::string &Read() const { return read_; }
    const std::string &Calls() const { return calls_; }

private:
    int reader_;
    std::string read_;
    std::string calls_;
};

// While the pipe is full the backend is kept alive between waits; the write goes on as the
// reader reads, and the backend is told once when it is over.
TEST_F(SafeFile, BackendIsKeptAliveWhileTheReaderCatchesUp)
{
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    const int reader = ::open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string bytes(1 << 20, ' ');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 23);
    // In a child with an alarm, so that a blocking write fails instead of hanging; the child
    // reports Error -2 when the reader did not get exactly the bytes, or the backend's calls
    // were not some waits and then one end.
    const TFileWriteResult r = InChild(
        [&] {
            DrainingBackend desktop(reader);
            const pm::ScopedBackend installed(desktop);
            TFileWriteResult written = pm::WriteFileSafely(Path("pipe"), bytes);
            char block[65536];
            std::string rest = desktop.Read();
            for (ssize_t n; (n = ::read(reader, block, sizeof block)) > 0;)
                rest.append(block, static_cast<std::size_t>(n));
            const std::string &calls = desktop.Calls();
            const bool waitsThenEnd = calls.size() >= 2 && calls.back() == 'e' &&
                calls.find_first_not_of('w') == calls.size() - 1;
            if (rest != bytes || !waitsThenEnd)
                written.Error = -2;
            return written;
        },
        false);
    ::close(reader);
    EXPECT_EQ(r.Outcome, TFileWrite::Written);
    EXPECT_EQ(r.Error, 0);
}

// Temporary files left by a writer that was killed go with the next write into that folder;
// anything else stays: the temporary files of running processes (this one too), names that only
// resemble the writer's, and what is no regular file.
TEST_F(SafeFile, TemporariesOfKilledWritersAreRemoved)
{
    Put(Path("OLD.DAT"), "old bytes");
    const pid_t killed = ::fork();
    if (killed == 0) {
        pm::SetFileWriteCallForTests([](int, const void *, std::size_t) -> ssize_t {
            ::kill(::getpid(), SIGKILL);
            return -1;
        });
        pm::WriteFileSafely(Path("OLD.DAT"), std::string(100000, 'n'));
        ::_exit(0);
    }
    ASSERT_GT(killed, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string dead = std::to_string(killed);
    std::vector<std::string> names = testutil::FolderNames(dir_);
    ASSERT_EQ(names.size(), 2u);
    const std::string left = names[0];
    ASSERT_EQ(left.rfind(".plotan-" + dead + "-", 0), 0u) << left;

    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(running, 0);
    const std::string live = std::to_string(running);
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> stay = {
        ".plotan-" + live + "-0.tmp",
        ".plotan-" + self + "-4000000000.tmp",
        ".plotan-" + dead + "-1.tmp~",
        ".plotan-0" + dead + "-1.tmp",
        ".plotan-" + dead + "-01.tmp",
        ".plotan-" + dead + "-.tmp",
        ".plotan-" + dead + "-1x.tmp",
        ".plotan-" + dead + ".tmp",
        "plotan-" + dead + "-1.tmp",
        ".plotan-" + dead + "-99999999999.tmp",
    };
    for (const std::string &name : stay)
        Put(Path(name), "keep");
    ASSERT_EQ(::mkdir(Path(".plotan-" + dead + "-2.tmp").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("OLD.DAT", Path(".plotan-" + dead + "-3.tmp").c_str()), 0);
    ASSERT_EQ(::mkfifo(Path(".plotan-" + dead + "-5.tmp").c_str(), 0644), 0);
    names = testutil::FolderNames(dir_);

    EXPECT_EQ(pm::WriteFileSafely(Path("NEW.DAT"), "new").Outcome, TFileWrite::Written);
    ::kill(running, SIGKILL);
    ::waitpid(running, &status, 0);
    names.erase(std::find(names.begin(), names.end(), left));
    names.push_back("NEW.DAT");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(testutil::FolderNames(dir_), names);
    EXPECT_EQ(ReadFile(Path("OLD.DAT")), "old bytes");
    for (const std::string &name : stay)
        EXPECT_EQ(ReadFile(Path(name)), "keep") << name;
}

TEST_F(SafeFile, InPlaceRefusesWhatItCannotRead)
{
    Put(Path("WRITEONLY.DAT"), "old");
    ASSERT_EQ(::chmod(Path("WRITEONLY.DAT").c_str(), 0222), 0);
    const TFileWriteResult r =
        InChild([&] { return pm::ReplaceFileInPlace(Path("WRITEONLY.DAT"), "new"); }, true);
    EXPECT_EQ(r.Outcome, TFileWrite::CannotCreate);
    EXPECT_EQ(r.Error, EACCES);
    ASSERT_EQ(::chmod(Path("WRITEONLY.DAT").c_str(), 0644), 0);
    EXPECT_EQ(ReadFile(Path("WRITEONLY.DAT")), "old");
    EXPECT_EQ(
        pm::ReplaceFileInPlace(Path("folder-missing"), "x").Outcome, TFileWrite::CannotCreate);
}

} // namespace
