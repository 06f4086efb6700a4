// What a screen reader learns of the program through Qt's accessibility interfaces, on the
// offscreen platform: the tool-bar buttons named by their hints, the entry fields and list boxes
// by their labels (the group box around them their description), a list box without a label by
// its dialog's title, and the menu items by their text without the key, the key as their
// accelerator and as the key binding of their press action.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/pm.h"
#include "platform/qt/windows.h"
#include "platform/scripted_backend.h"
#include "platform/winsys.h"
#include "resources/resids.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/panel.h"

namespace {

std::string Utf8(const QString &text) { return text.toStdString(); }

// The name (and the description, after " | ", when there is one) of a widget's interface.
std::string Named(QWidget *widget)
{
    QAccessibleInterface *face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (!face)
        return "(no interface)";
    const QString description = face->text(QAccessible::Description);
    return Utf8(face->text(QAccessible::Name)) +
        (description.isEmpty() ? "" : " | " + Utf8(description));
}

std::string Named(HWND hwnd) { return Named(pmqt::WidgetOf(hwnd)); }

// Named of every entry field and list box below root, in the order of the widget tree.
std::vector<std::string> FieldNames(QWidget *root)
{
    std::vector<std::string> names;
    if (!root)
        return names;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QListWidget *>(w))
            names.push_back(Named(w));
    return names;
}

// Each item of a menu interface and its submenus, indented by depth: "name | accelerator",
// with " | binding" for the key binding of its press action.
void ListItems(QAccessibleInterface *menu, int depth, std::vector<std::string> &out)
{
    for (int i = 0; menu && i < menu->childCount(); ++i) {
        QAccessibleInterface *item = menu->child(i);
        if (!item || item->role() == QAccessible::Separator)
            continue;
        std::string line = std::string(static_cast<std::size_t>(2 * depth), ' ') +
            Utf8(item->text(QAccessible::Name)) + " | " +
            Utf8(item->text(QAccessible::Accelerator));
        if (QAccessibleActionInterface *actions = item->actionInterface()) {
            const QStringList keys =
                actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
            if (!keys.isEmpty())
                line += " | " + Utf8(keys.join(u','));
        }
        out.push_back(line);
        for (int j = 0; j < item->childCount(); ++j)
            ListItems(item->child(j), depth + 1, out);
    }
}

class AccessibilityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static pmqt::QtDesktop *desktop = new pmqt::QtDesktop;
        (void)desktop;
    }
    void SetUp() override
    {
        app_ = std::make_unique<TPlotApplication>(PROGRAM_TITLE);
        pm::ScopedDialogHook about([](HWND dialog) {
            WinSendMsg(WinWindowFromID(dialog, IDB_OK), BM_CLICK, nullptr, nullptr);
        });
        app_->InitMainWindow();
        ASSERT_TRUE(app_->MainWindow->Create());
        app_->MainWindow->InitMenuHints();
    }
    void TearDown() override
    {
        if (app_)
            app_->Done();
        app_.reset();
    }
    TMainWindow *Window() const { return static_cast<TMainWindow *>(app_->MainWindow); }
    void Command(USHORT id)
    {
        WinSendMsg(Window()->Frame(), WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, 0));
    }
    // The field names of the dialog the command opens, read while it is shown; it is left
    // undismissed (cancelled). A file dialog before it is answered with a file that is never
    // written.
    std::vector<std::string> DialogFieldNames(USHORT command)
    {
        std::vector<std::string> names;
        pm::ScopedDialogHook hook([&names](HWND dialog) {
            if (names.empty())
                names = FieldNames(pmqt::WidgetOf(dialog));
        });
        const std::string file =
            (std::filesystem::temp_directory_path() / "plotan-accessibility.DAT").string();
        pm::FileDialogHook previous = pm::SetFileDialogHook([&file](HWND, FILEDLG &d) {
            d.lReturn = DID_OK;
            d.path = file;
            return true;
        });
        Command(command);
        pm::SetFileDialogHook(std::move(previous));
        return names;
    }

    pm::ScriptedBackend boxes_;
    pm::ScopedBackend scope_ {boxes_};
    std::unique_ptr<TPlotApplication> app_;
};

TEST_F(AccessibilityTest, ToolBarButtonsAreNamedByTheirHints)
{
    TToolBar *bar = Window()->ToolBar();
    ASSERT_NE(bar, nullptr);
    struct Case {
        USHORT command;
        const char *name;
    };
    const Case cases[] = {
        {CM_EXIT, "Programm verlassen"},
        {CM_DRAW, "Schaubild zeichnen"},
        {CM_MODEFUNCTION, "In Standardfunktionsmodus wechseln"},
        {CM_MODEPARAM, "In Parameterfunktionsmodus wechseln"},
        {CM_OUTPUTWINDOW, "Ausgabe in Grafikfenster"},
        {CM_OUTPUTFULLSCREEN, "Ausgabe auf Gesamtbildschirm"},
        {CM_SETTINGS, "Grafeinstellungen"},
        {CM_EXPORT, "Daten in Datei auslagern"},
        {CM_HELPCONTENTS, "Inhalt der Online-Hilfe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Named(bar->Button(c.command)), c.name);
    }
    // A button added after its command's hint was registered is named as well.
    EXPECT_EQ(Named(bar->AddButton(300, BMP_DRAW, CM_ZEROS)), "Nullstellen");
}

// The labels are made before and after their fields; the parametric panel renames f(x) and
// adds y(t). The group boxes give the description.
TEST_F(AccessibilityTest, PanelFieldsAreNamedByTheirLabels)
{
    const std::vector<std::string> ranges = {"Min t | t-Werte", "Max t | t-Werte",
        "Delta t | t-Werte", "Min x | x-Grenzen", "Max x | x-Grenzen", "Min y | y-Grenzen",
        "Max y | y-Grenzen"};
    std::vector<std::string> standard = {"f(x)"}, parametric = {"x(t)"};
    standard.insert(standard.end(), ranges.begin(), ranges.end());
    parametric.insert(parametric.end(), ranges.begin(), ranges.end());
    parametric.push_back("y(t)");
    EXPECT_EQ(FieldNames(pmqt::WidgetOf(Window()->Client())), standard);
    Command(CM_MODEPARAM);
    EXPECT_EQ(FieldNames(pmqt::WidgetOf(Window()->Client())), parametric);
    Command(CM_MODEFUNCTION);
    EXPECT_EQ(FieldNames(pmqt::WidgetOf(Window()->Client())), standard);
}

// Labels on the left of a field and labels above a list; a result list, which has none, is
// named by its dialog's title (with the count of findings).
TEST_F(AccessibilityTest, DialogFieldsAreNamedByTheirLabels)
{
    EXPECT_EQ(
        DialogFieldNames(CM_EXPORT), (std::vector<std::string> {"Trenner", "St\xC3\xBCtzwerte"}));
    EXPECT_EQ(DialogFieldNames(CM_ZEROS), (std::vector<std::string> {"1 Nullstellen"}));
    EXPECT_EQ(DialogFieldNames(CM_ERRORLIST), (std::vector<std::string> {"0 Fehler"}));
    EXPECT_EQ(DialogFieldNames(CM_SETTINGS),
        (std::vector<std::string> {"Farbe", "Farbe", "Farbe", "X | Schrittweite",
            "Y | Schrittweite", "X | Anzahl", "Y | Anzahl", "Nachkommastellen | Beschriftung",
            "X-Raster | Raster", "Y-Raster | Raster"}));
}

// Each item is named by its text up to the tab, without the mnemonic; the key after the tab is
// its accelerator and the key binding of its press action. A submenu's title has its mnemonic
// key as the accelerator, as in Qt's own menus.
TEST_F(AccessibilityTest, MenuItemsAreNamedWithoutTheirKeys)
{
    auto *bar = pmqt::WidgetOf(Window()->Frame())->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> items;
    ListItems(QAccessible::queryAccessibleInterface(bar), 0, items);
    EXPECT_EQ(items,
        (std::vector<std::string> {
            "Programm | Alt+P",
            "  About... | Ctrl+A | Ctrl+A",
            "  \xC3\x96"
            "ffnen... | Ctrl+O | Ctrl+O",
            "  Speichern | Ctrl+S | Ctrl+S",
            "  Speichern unter... | Alt+u",
            "  Ende... | Alt+X | Alt+X",
            "Funktion | Alt+F",
            "  Modus | Alt+M",
            "    Funktion | Ctrl+F | Ctrl+F",
            "    Parameterfunktion | Ctrl+P | Ctrl+P",
            "  Schaubild zeichnen | F2 | F2",
            "  Funktion behalten | Ctrl+B | Ctrl+B",
            "  Funktionsliste... | Ctrl+L | Ctrl+L",
            "  Kurvendiskussion | Alt+K",
            "    Nullstellen | Ctrl+0 | Ctrl+0",
            "    Extrempunkte | Ctrl+X | Ctrl+X",
            "    Wendepunkte | Ctrl+W | Ctrl+W",
            "    Fehlerliste | Ctrl+E | Ctrl+E",
            "    Schnittpunkte | Ctrl+T | Ctrl+T",
            "  Integral... | Ctrl+I | Ctrl+I",
            "  Daten auslagern | F3 | F3",
            "Graf | Alt+G",
            "  Einstellungen | F4 | F4",
            "  Ausgabe | Alt+A",
            "    Vollbildschirm | Ctrl+F2 | Ctrl+F2",
            "    Fenster | Ctrl+F3 | Ctrl+F3",
            "Hilfe | Alt+H",
            "  Inhalt | Cntl+F1 | Cntl+F1",
            "  Index | Alt+I",
            "  Hilfe verwenden | Alt+H",
            "  Hotkeys | Alt+o",
        }));
    // The item's interface is the one its menu reaches, and leads back to that menu.
    QAccessibleInterface *program = QAccessible::queryAccessibleInterface(bar)->child(0);
    ASSERT_NE(program, nullptr);
    QAccessibleInterface *menu = program->child(0);
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface *about = menu->child(0);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->role(), QAccessible::MenuItem);
    EXPECT_EQ(about->parent()->object(), menu->object());
    EXPECT_EQ(menu->indexOfChild(about), 0);
}

} // namespace
