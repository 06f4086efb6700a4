/*
 * Drives the PM and DOS calls of the platform layer and checks what reaches the backend behind
 * them. Most tests build a backend on the stack, install it with pm::ScopedBackend and call the
 * public function, so the outcome shows in the return value, in the backend's records or on
 * stderr. The backend is declared before its scope, so the scope ends first and the previous
 * backend is current again before the object dies. The DosDelete tests need no backend of their
 * own: they work on real entries in a temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/pmdos.h"
#include "platform/pmwin.h"
#include "platform/scripted_backend.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using pm::MessageBoxRecord;

TEST(ScriptedBackend, RecordsEveryBoxAndAnswersFromTheScript)
{
    pm::ScriptedBackend desktop;
    pm::ScopedBackend installed(desktop);
    // Answers are used up in order, one for each box: the first box gets MBID_NO, the second
    // MBID_CANCEL, and nothing is left for the third and fourth.
    desktop.Answer({MBID_NO, MBID_CANCEL});
    const HWND owner = 0x1234;

    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner, "Wollen Sie das Programm wirklich verlassen?",
                  "Programm beenden", 0, MB_YESNO | MB_WARNING | MB_MOVEABLE),
        MBID_NO);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner, "Maus bewegen um Graf zu beenden",
                  "Graf Information", 1000, MB_OKCANCEL | MB_INFORMATION),
        MBID_CANCEL);
    // Script used up: the default button answers, and the test can see that it happened.
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner,
                  "Datei existiert bereits. \x9A"
                  "berschreiben ?",
                  "Daten auslagern - C:\\A.DAT", 0, MB_YESNO | MB_ICONQUESTION),
        MBID_YES);
    // Null text and null caption are accepted and recorded as empty strings, as the last record
    // below shows.
    EXPECT_EQ(
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, nullptr, 0, MB_OK | MB_ERROR), MBID_OK);

    // A record puts the caption before the text, the reverse of the call, and leaves out the box
    // id such as 1000. The style is kept whole: MB_YESNO, MB_WARNING and MB_MOVEABLE combine to
    // 0x4024. The literal is split after \x9A because b and e are hex digits too and would be read
    // as part of the escape.
    EXPECT_EQ(desktop.boxes(),
        (std::vector<MessageBoxRecord> {
            {owner, "Programm beenden", "Wollen Sie das Programm wirklich verlassen?", 0x4024},
            {owner, "Graf Information", "Maus bewegen um Graf zu beenden", 0x0031},
            {owner, "Daten auslagern - C:\\A.DAT",
                "Datei existiert bereits. \x9A"
                "berschreiben ?",
                0x0014},
            {HWND_DESKTOP, "", "", 0x0040},
        }));
    // Four boxes against two scripted answers leave two unscripted. A pending answer would mean
    // that fewer boxes came up than the script expected.
    EXPECT_EQ(desktop.unscriptedBoxes(), 2);
    EXPECT_EQ(desktop.pendingAnswers(), 0u);
}

TEST(ScriptedBackend, ScopedInstallationRestoresThePreviousBackend)
{
    // Kept as an address, so the last check proves that the very same object is back and not just
    // an equal one.
    pm::Backend *before = &pm::CurrentBackend();
    {
        pm::ScriptedBackend outer;
        pm::ScopedBackend a(outer);
        {
            pm::ScriptedBackend inner;
            pm::ScopedBackend b(inner);
            // Only the innermost backend may see this box; outer is checked for an empty record
            // once inner is gone.
            WinMessageBox(HWND_DESKTOP, 1, "x", "y", 0, MB_OK);
            EXPECT_EQ(inner.boxes().size(), 1u);
        }
        EXPECT_EQ(&pm::CurrentBackend(), &outer);
        EXPECT_TRUE(outer.boxes().empty());
    }
    EXPECT_EQ(&pm::CurrentBackend(), before);
}

struct DefaultCase {
    // Becomes the suffix of the test's name, so googletest needs it unique and free of blanks and
    // punctuation.
    const char *name;
    ULONG style;
    ULONG answer;
};

class DefaultButtonTest : public testing::TestWithParam<DefaultCase> { };

TEST_P(DefaultButtonTest, AnswersWithTheDefaultButtonOfTheStyle)
{
    EXPECT_EQ(pm::DefaultButton(GetParam().style), GetParam().answer);
}

// The default is chosen by position in the button set: the second of MB_ABORTRETRYIGNORE is
// MBID_RETRY. A position the set lacks falls back to the first button, so MB_YESNO with
// MB_DEFBUTTON3 gives MBID_YES, and a style whose button set is unknown gives MBID_OK.
INSTANTIATE_TEST_SUITE_P(Styles, DefaultButtonTest,
    testing::Values(DefaultCase {"Ok", MB_OK | MB_ERROR | MB_MOVEABLE, MBID_OK},
        DefaultCase {"OkCancel", MB_OKCANCEL | MB_INFORMATION, MBID_OK},
        DefaultCase {"OkCancelSecond", MB_OKCANCEL | MB_DEFBUTTON2, MBID_CANCEL},
        DefaultCase {"YesNo", MB_YESNO | MB_WARNING | MB_MOVEABLE, MBID_YES},
        DefaultCase {"YesNoSecond", MB_YESNO | MB_DEFBUTTON2, MBID_NO},
        DefaultCase {"YesNoThirdMissing", MB_YESNO | MB_DEFBUTTON3, MBID_YES},
        DefaultCase {"YesNoCancelThird", MB_YESNOCANCEL | MB_DEFBUTTON3, MBID_CANCEL},
        DefaultCase {"RetryCancel", MB_RETRYCANCEL, MBID_RETRY},
        DefaultCase {"AbortRetryIgnoreSecond", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, MBID_RETRY},
        DefaultCase {"Cancel", MB_CANCEL, MBID_CANCEL}, DefaultCase {"Enter", MB_ENTER, MBID_ENTER},
        DefaultCase {"EnterCancelSecond", MB_ENTERCANCEL | MB_DEFBUTTON2, MBID_CANCEL},
        DefaultCase {"UnknownButtonSet", 0x000C, MBID_OK}),
    [](const testing::TestParamInfo<DefaultCase> &info) { return std::string(info.param.name); });

TEST(ConsoleBackend, PrintsCaptionAndTextAsUtf8AndAnswersTheDefault)
{
    pm::ConsoleBackend console;
    pm::ScopedBackend installed(console);
    // Capturing has to start before the first box and runs until GetCapturedStderr, so the output
    // of both boxes is compared as one string.
    testing::internal::CaptureStderr();
    const ULONG first = WinMessageBox(HWND_DESKTOP, 1, "Falsches Zahlenformat im Feld 'X-Min'",
        "Eingabefehler", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    // Byte 0x94 is the o umlaut in code page 850 and must come out as UTF-8, in the caption as
    // well as in the text.
    const ULONG second = WinMessageBox(HWND_DESKTOP, 1, "L\x94sche C:\\A.DAT ?",
        "Daten auslagern - Datei l\x94schen", 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Eingabefehler: Falsches Zahlenformat im Feld 'X-Min'\n"
        "Daten auslagern - Datei löschen: Lösche C:\\A.DAT ?\n");
    EXPECT_EQ(first, MBID_OK);
    EXPECT_EQ(second, MBID_NO);
}

TEST(WinQuerySysValue, ScreenSizeComesFromTheBackend)
{
    pm::ScriptedBackend desktop;
    pm::ScopedBackend installed(desktop);
    desktop.SetScreenSize({1280, 1024});
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1280);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 1024);
    // An index other than the two screen sizes, here the pointer width and a negative one, yields
    // 0.
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXPOINTER), 0);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, -1), 0);
}

TEST(WinQuerySysValue, ConsoleScreenIsFullHd)
{
    pm::ConsoleBackend console;
    pm::ScopedBackend installed(console);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1920);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 1080);
}

TEST(DosGetDateTime, ReturnsTheBackendsClock)
{
    pm::ScriptedBackend desktop;
    pm::ScopedBackend installed(desktop);
    // The values all differ, so two fields swapped on the way would show. Weekdays count from
    // Sunday as 0, which makes 24 December 1996, a Tuesday, a 2.
    DATETIME fixed {};
    fixed.hours = 9;
    fixed.minutes = 5;
    fixed.seconds = 3;
    fixed.hundredths = 7;
    fixed.day = 24;
    fixed.month = 12;
    fixed.year = 1996;
    fixed.weekday = 2;
    desktop.SetNow(fixed);
    DATETIME dt {};
    ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
    EXPECT_EQ(std::vector<int>({dt.hours, dt.minutes, dt.seconds, dt.hundredths, dt.day, dt.month,
                  dt.year, dt.weekday}),
        std::vector<int>({9, 5, 3, 7, 24, 12, 1996, 2}));
    EXPECT_EQ(DosGetDateTime(nullptr), ERROR_INVALID_PARAMETER);
}

// Installs no backend, so the time comes from the one that is current by default. The year check
// relies on the machine's clock being set.
TEST(DosGetDateTime, SystemClockGivesAPlausibleDate)
{
    DATETIME dt {};
    ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
    EXPECT_GE(dt.year, 2024);
    EXPECT_TRUE(dt.month >= 1 && dt.month <= 12);
    EXPECT_TRUE(dt.day >= 1 && dt.day <= 31);
    EXPECT_LT(dt.hours, 24);
    EXPECT_LT(dt.hundredths, 100);
}

TEST(DosDelete, DeletesFilesOnly)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const fs::path dir =
        fs::temp_directory_path() / ("plotan_dosdelete_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "A.DAT";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is deleted.
    std::ofstream(file) << "x";
    // The name is the bytes on disk: the CP850 spelling of the umlaut names another file.
    const fs::path umlaut = dir / "L\xC3\xB6sche \xE2\x82\xAC.DAT";
    std::ofstream(umlaut) << "x";

    EXPECT_EQ(DosDelete(file.string().c_str()), NO_ERROR);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(DosDelete(file.string().c_str()), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(
        DosDelete((dir.string() + "/L\x94sche \xE2\x82\xAC.DAT").c_str()), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(fs::exists(umlaut));
    EXPECT_EQ(DosDelete(umlaut.string().c_str()), NO_ERROR);
    EXPECT_FALSE(fs::exists(umlaut));
    // Both files are gone by now, so the directory is refused for being a directory and not for
    // having contents.
    EXPECT_EQ(DosDelete(dir.string().c_str()), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::exists(dir));
    EXPECT_EQ(DosDelete(nullptr), ERROR_INVALID_PARAMETER);
    fs::remove_all(dir);
}

// What is no file stays: a named pipe, a socket, a device node. A link is deleted itself, and the
// file it leads to stays.
TEST(DosDelete, LeavesWhatIsNoFile)
{
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("plotan_dosnofile_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string pipe = (dir / "PIPE").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string socketPath = (dir / "SOCKET").string();
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Strictly less, because copy writes no terminating zero: the last byte must stay the zero
    // that the initialisation put there.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the file system.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    const std::string device = (dir / "NULL").string();
    // Making a device node takes root's rights; for other users the node is not made and the loop
    // below passes over it.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    }
    std::ofstream(dir / "TARGET") << "x";
    // The relative target is resolved from the link's own directory, so it leads to the TARGET
    // beside it.
    fs::create_symlink("TARGET", dir / "LINK");

    for (const std::string &path : {pipe, socketPath, device}) {
        if (path == device && !root)
            continue;
        SCOPED_TRACE(path);
        EXPECT_EQ(DosDelete(path.c_str()), ERROR_ACCESS_DENIED);
        // symlink_status looks at the entry itself. For the link further down this matters: exists
        // on the plain path would follow it and tell about TARGET instead.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
    }
    EXPECT_EQ(DosDelete((dir / "LINK").string().c_str()), NO_ERROR);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "LINK")));
    EXPECT_TRUE(fs::is_regular_file(dir / "TARGET"));
    ::close(sock);
    fs::remove_all(dir);
}

} // namespace
