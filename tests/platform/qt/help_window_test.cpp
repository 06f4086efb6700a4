// The Qt help window, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <filesystem>

#include "platform/help.h"
#include "platform/qt/display.h"
#include "platform/qt/helpwindow.h"
#include "platform/scripted_backend.h"

namespace {

// Drives one help instance through HM_ messages, as a program would, and checks what the Qt viewer
// then shows. Each test sends a message, asks the viewer for the window belonging to the instance
// handle, and finds its widgets by object name. The window exists only after a first message has
// displayed something, so tests send before they look. A scripted backend stands in for the
// desktop and records message boxes.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pm::ResetHelpRecord();
        // The instance below names its library without a folder, so the folder is taken from the
        // path the build passes in.
        pm::SetHelpLibraryDirectoryForTests(
            std::filesystem::path(PLOTAN_HELP_LIBRARY).parent_path().string());
        HELPINIT init {sizeof(HELPINIT), 1, "Hilfe zu Plotan", "Plotan.HLP"};
        help = pm::CreateHelpInstance(init);
    }
    void TearDown() override
    {
        pm::DestroyHelpInstance(help);
        pm::SetHelpLibraryDirectoryForTests("");
    }
    // The panel number travels in mp1, and mp2 marks it as a resource number. The tests take a
    // null result as success.
    MRESULT Send(ULONG msg, ULONG mp1 = 0)
    {
        return pm::HelpInstanceMessage(help, msg, MPFROMLONG(mp1), MPFROMSHORT(HM_RESOURCEID));
    }
    // Needs a displayed window, since the pointer is not checked. The text starts with the panel's
    // title and a line break, which is what the tests compare.
    QString ShownText()
    {
        return viewer.Viewer().Window(help)->findChild<QTextBrowser *>("helpText")->toPlainText();
    }

    // Members are destroyed in reverse order, so the viewer goes before the backend it was set up
    // under. TearDown runs earlier still, while both exist.
    pm::ScriptedBackend desktop;
    pm::ScopedBackend scoped {desktop};
    pmqt::ScopedQtHelpViewer viewer;
    HWND help = NULLHANDLE;
};

TEST_F(HelpWindowTest, ShowsThePanelWithTitleAndContents)
{
    EXPECT_EQ(viewer.Viewer().Window(help), nullptr);
    ASSERT_EQ(Send(HM_DISPLAY_HELP, 103), nullptr);
    QWidget *window = viewer.Viewer().Window(help);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Hilfe zu Plotan"));
    EXPECT_TRUE(ShownText().startsWith(QString::fromUtf8("Ableitungen\n")));
    auto *contents = window->findChild<QTreeWidget *>("helpContents");
    ASSERT_NE(contents->currentItem(), nullptr);
    EXPECT_EQ(contents->currentItem()->text(0), QString::fromUtf8("Ableitungen"));
    EXPECT_EQ(contents->topLevelItem(0)->text(0), QString::fromUtf8("Plotan – Überblick"));

    // Levels nest: the output panels lie below "Ausgabe" below "Menü Graf".
    ASSERT_EQ(Send(HM_DISPLAY_HELP, 19), nullptr);
    // The tree found after the first display is read again, so a second display must reuse the
    // same window.
    QTreeWidgetItem *fullScreen = contents->currentItem();
    ASSERT_NE(fullScreen, nullptr);
    ASSERT_NE(fullScreen->parent(), nullptr);
    EXPECT_EQ(fullScreen->parent()->text(0), QString::fromUtf8("Ausgabe"));
    ASSERT_NE(fullScreen->parent()->parent(), nullptr);
    EXPECT_EQ(fullScreen->parent()->parent()->text(0), QString::fromUtf8("Menü Graf"));
}

TEST_F(HelpWindowTest, LinksAndIndexSearchLeadToPanels)
{
    ASSERT_EQ(Send(HM_DISPLAY_HELP, 13), nullptr);
    QWidget *window = viewer.Viewer().Window(help);
    auto *text = window->findChild<QTextBrowser *>("helpText");
    // Emitting the signal stands in for a mouse click; the number after "panel:" is the panel to
    // show.
    emit text->anchorClicked(QUrl("panel:103"));
    EXPECT_TRUE(ShownText().startsWith(QString::fromUtf8("Ableitungen\n")));

    ASSERT_EQ(Send(HM_HELP_INDEX), nullptr);
    auto *search = window->findChild<QLineEdit *>("helpSearch");
    auto *index = window->findChild<QListWidget *>("helpIndex");
    search->setText(QString::fromUtf8("Wende"));
    // The search hides entries instead of removing them, so count() still covers the whole index
    // and the visible ones are counted singly.
    int visible = 0;
    for (int i = 0; i < index->count(); ++i)
        visible += index->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(visible, 1);
    emit search->returnPressed();
    EXPECT_TRUE(ShownText().startsWith(QString::fromUtf8("Kurvendiskussion\n")));
}

TEST_F(HelpWindowTest, HelpForHelpAndContents)
{
    ASSERT_EQ(Send(HM_HELP_CONTENTS), nullptr);
    EXPECT_TRUE(ShownText().startsWith(QString::fromUtf8("Plotan – Überblick\n")));
    ASSERT_EQ(Send(HM_DISPLAY_HELP, 0), nullptr);
    EXPECT_TRUE(ShownText().startsWith(QString::fromUtf8("Hilfe verwenden\n")));
    EXPECT_TRUE(desktop.boxes().empty());
}

TEST_F(HelpWindowTest, UsableWhileAModalDialogRunsAndStaysAfterIt)
{
    QWidget dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    ASSERT_EQ(Send(HM_DISPLAY_HELP, 103), nullptr);
    QWidget *window = viewer.Viewer().Window(help);
    // Qt blocks input to windows outside an application-modal dialog but not to the dialog's own
    // children, hence the change of parent.
    EXPECT_EQ(window->parentWidget(), &dialog)
        << "a window of the modal dialog is not blocked by it";
    EXPECT_TRUE(window->isVisible());

    // The window must leave the dialog here: as a child it would be hidden along with it and later
    // deleted with it.
    dialog.hide();
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
}

TEST_F(HelpWindowTest, ClosedWindowStaysClosedWhenItsDialogEnds)
{
    QWidget dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(Send(HM_DISPLAY_HELP, 14), nullptr);
    QWidget *window = viewer.Viewer().Window(help);
    // Closing must keep the widget alive, as the same pointer is used below, and the end of the
    // dialog must not show it again.
    window->close();
    dialog.hide();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(Send(HM_DISPLAY_HELP, 15), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(ShownText().startsWith(QString::fromUtf8("Daten auslagern\n")));
}

TEST_F(HelpWindowTest, UnderAWindowManagerTheWindowWearsItsDecorationInsteadOfOurs)
{
    for (bool manager : {false, true}) {
        SCOPED_TRACE(manager ? "manager" : "none");
        // Set before the display, because the flags and caption bar are checked on the window that
        // display brings up.
        pmqt::SetWindowManagerRuns(manager);
        ASSERT_EQ(Send(HM_DISPLAY_HELP, 14), nullptr);
        QWidget *window = viewer.Viewer().Window(help);
        EXPECT_EQ(bool(window->windowFlags() & Qt::FramelessWindowHint), !manager);
        EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("captionBar")) != nullptr, !manager);
        viewer.Viewer().Close(help);
    }
    // The setting outlives the fixture, so it is cleared for the tests that follow.
    pmqt::SetWindowManagerRuns(std::nullopt);
}

} // namespace
