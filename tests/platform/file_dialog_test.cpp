// The standard file dialog: the record WinFileDlg completes from either name, and the Qt file
// dialog behind it, offscreen: the folder it opens in and the bytes of the chosen file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/pmwindow.h"
#include "platform/qt/windows.h"
#include "platform/winsys.h"
#include "tests/common/tempdir.h"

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
// person notes the folder it shows, may go to another folder, and types a name and saves (or
// cancels when the name is empty).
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
        QMetaObject::invokeMethod(
            qApp,
            [this, name, goTo] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                shownFolder_ = dialog->directory().absolutePath().toStdString();
                if (name.isEmpty()) {
                    dialog->reject();
                    return;
                }
                if (!goTo.isEmpty())
                    dialog->setDirectory(goTo);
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
