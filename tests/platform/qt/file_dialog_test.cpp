// The standard file dialog: the record WinFileDlg completes from either name, and the Qt file
// dialog behind it, offscreen: the folder it opens in, its history of folders, the bytes of the
// chosen file, and that it leaves nothing in the user's folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pmwindow.h"
#include "platform/qt/windows.h"
#include "platform/winsys.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"

#ifndef FILE_DIALOG_RUN_PATH
#error "FILE_DIALOG_RUN_PATH must name the file_dialog_run executable"
#endif

namespace {

// What a hook gives back, and the record WinFileDlg hands to the program.
struct RecordCase {
    const char *name;
    LONG answer;
    std::string path;       // set by the hook, file-system bytes
    std::string fullFile;   // set by the hook, code page 850
    std::string expectPath; // in the record afterwards
    std::string expectFullFile;
};

TEST(FileDialogRecord, EitherNameMakesTheOther)
{
    const std::string longPath = "/" + std::string(299, 'l');
    const RecordCase cases[] = {
        {"path with a character CP850 lacks", DID_OK, "/d/\xE2\x82\xACuro.dat", "",
            "/d/\xE2\x82\xACuro.dat", "/d/?uro.dat"},
        {"path with umlauts", DID_OK, "/d/\xC3\x9C\x62ung.DAT", "", "/d/\xC3\x9C\x62ung.DAT",
            "/d/\x9A\x62ung.DAT"},
        {"long path: the text is cut, the path not", DID_OK, longPath, "", longPath,
            longPath.substr(0, CCHMAXPATH - 1)},
        {"CP850 text only", DID_OK, "", "/d/L\x94sche.DAT", "/d/L\xC3\xB6sche.DAT",
            "/d/L\x94sche.DAT"},
        {"cancelled", DID_CANCEL, "", "", "", "*.DAT"},
    };
    for (const RecordCase &c : cases) {
        SCOPED_TRACE(c.name);
        const pm::FileDialogHook previous = pm::SetFileDialogHook([&c](HWND, FILEDLG &fd) {
            fd.lReturn = c.answer;
            fd.path = c.path;
            if (!c.fullFile.empty())
                std::strcpy(fd.szFullFile, c.fullFile.c_str());
            return true;
        });
        FILEDLG fd {};
        fd.fl = FDS_SAVEAS_DIALOG;
        std::strcpy(fd.szFullFile, "*.DAT");
        EXPECT_NE(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), NULLHANDLE);
        EXPECT_EQ(fd.lReturn, c.answer);
        EXPECT_EQ(fd.path, c.expectPath);
        EXPECT_EQ(std::string(fd.szFullFile), c.expectFullFile);
        pm::SetFileDialogHook(previous);
    }
}

// The Qt file dialog with a person in front of it: each Choose runs one dialog, in which the
// person notes the folder it shows and its history, may go to another folder, and types a name
// and saves (or cancels when the name is empty).
class QtFileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::unique_ptr<pm::WindowSystem> windows = pmqt::CreateQtWindowSystem();
        previousWindows_ = pm::InstallWindowSystem(windows.get());
        home_ = testutil::MakeTempDir("plotan-file-dialog-home");
        ASSERT_FALSE(home_.empty());
        home_ = std::filesystem::canonical(home_).string();
        const char *home = std::getenv("HOME");
        previousHome_ = home ? std::optional<std::string>(home) : std::nullopt;
        setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override
    {
        if (previousHome_)
            setenv("HOME", previousHome_->c_str(), 1);
        else
            unsetenv("HOME");
        std::filesystem::remove_all(home_);
        pm::InstallWindowSystem(previousWindows_);
    }

    FILEDLG Choose(const QString &name, const QString &goTo = {})
    {
        shownFolder_.clear();
        shownHistory_.clear();
        QMetaObject::invokeMethod(
            qApp,
            [this, name, goTo] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                shownFolder_ = dialog->directory().absolutePath().toStdString();
                for (const QString &folder : dialog->history())
                    shownHistory_.push_back(folder.toStdString());
                if (!goTo.isEmpty())
                    dialog->setDirectory(goTo);
                if (name.isEmpty()) {
                    dialog->reject();
                    return;
                }
                dialog->selectFile(name);
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
            },
            Qt::QueuedConnection);
        FILEDLG fd {};
        fd.fl = FDS_SAVEAS_DIALOG | FDS_CENTER;
        std::strcpy(fd.szFullFile, "*.DAT");
        EXPECT_NE(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), NULLHANDLE);
        return fd;
    }

    std::string home_;
    std::string shownFolder_;
    std::vector<std::string> shownHistory_;

private:
    pm::WindowSystem *previousWindows_ = nullptr;
    std::optional<std::string> previousHome_;
};

TEST_F(QtFileDialog, OpensAtHomeThenWhereTheLastFileWasChosen)
{
    const std::string data = home_ + "/Daten";
    std::filesystem::create_directory(data);

    FILEDLG fd = Choose(QString::fromUtf8("\xE2\x82\xACuro.dat"));
    EXPECT_EQ(shownFolder_, home_);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
    EXPECT_EQ(fd.path, home_ + "/\xE2\x82\xACuro.dat");
    EXPECT_EQ(std::string(fd.szFullFile), home_ + "/?uro.dat");

    fd = Choose(QStringLiteral("A.DAT"), QString::fromStdString(data));
    EXPECT_EQ(shownFolder_, home_);
    EXPECT_EQ(fd.path, data + "/A.DAT");

    fd = Choose({});
    EXPECT_EQ(shownFolder_, data);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
    EXPECT_EQ(fd.path, "");

    fd = Choose(QStringLiteral("B.DAT"));
    EXPECT_EQ(shownFolder_, data);
    EXPECT_EQ(fd.path, data + "/B.DAT");

    // A folder that has gone since is not offered.
    std::filesystem::remove(data);
    Choose({});
    EXPECT_EQ(shownFolder_, home_);
}

// The folders the dialogs before were left in, cancelled or not, are the next one's history,
// followed by the folder it shows (the dialogs of earlier tests stand before them).
TEST_F(QtFileDialog, KeepsItsHistoryOfFoldersWithinTheRun)
{
    const std::string data = home_ + "/Daten", other = home_ + "/Andere";
    std::filesystem::create_directory(data);
    std::filesystem::create_directory(other);
    const auto last = [this](std::size_t n) {
        return std::vector<std::string>(
            shownHistory_.end() - std::min(n, shownHistory_.size()), shownHistory_.end());
    };

    Choose({}, QString::fromStdString(data));
    Choose({}, QString::fromStdString(other));
    EXPECT_EQ(last(2), (std::vector<std::string> {data, home_}));
    Choose({});
    EXPECT_EQ(last(3), (std::vector<std::string> {data, other, home_}));
}

// Qt keeps the file dialog's state in a settings file of its own; the program writes none. A run
// with its own empty configuration and home folder opens the dialog, cancels it and ends, and the
// folder is empty afterwards.
TEST(QtFileDialogRun, LeavesNothingInTheUsersFolders)
{
    const std::string home = testutil::MakeTempDir("plotan-file-dialog-config");
    ASSERT_FALSE(home.empty());
    const testutil::CliResult r = testutil::RunCli(
        "/usr/bin/env", {"XDG_CONFIG_HOME=" + home, "HOME=" + home, FILE_DIALOG_RUN_PATH});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(home))
        left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>());
    std::filesystem::remove_all(home);
}

TEST_F(QtFileDialog, LongPathIsGivenWhole)
{
    const std::string folder = home_ + "/" + std::string(200, 'o');
    std::filesystem::create_directory(folder);
    const std::string name = std::string(90, 'n') + ".DAT";
    const FILEDLG fd = Choose(QString::fromStdString(name), QString::fromStdString(folder));
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
    EXPECT_EQ(fd.path, folder + "/" + name);
    EXPECT_GT(fd.path.size(), std::size_t(CCHMAXPATH));
    EXPECT_EQ(std::string(fd.szFullFile), fd.path.substr(0, CCHMAXPATH - 1));
}

} // namespace
