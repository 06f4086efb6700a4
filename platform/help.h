// The help manager: help libraries, help instances and the help window behind them.
//
// A help library is a UTF-8 text file of panels:
//
//   # a comment line (only outside a panel's text, i.e. before the first panel)
//   @panel <id> <level> <title>      starts panel <id>; its level (1 to 3) places it in the
//   contents
//                                    (level n+1 below the last panel of level n)
//   @index <term>                    an index entry leading to the panel (any number of them)
//   text ...                         the panel's text, up to the next @panel
//
// In a panel's text a blank line separates paragraphs, "== " starts a heading, "- " a list
// item, a line indented by two blanks is shown as typed (formulas, examples), and
// [[<id>|<text>]] is a link to panel <id>.
//
// A help instance belongs to the window system (WinCreateHelpInstance); it is addressed by its
// handle with WinSendMsg: HM_DISPLAY_HELP (mp1 = panel id, or 0 for the help on using help),
// HM_HELP_CONTENTS, HM_HELP_INDEX, HM_KEYS_HELP (shows the keys panel set with
// SetKeysHelpPanel). Each answers 0 when the request was shown, else non-zero. The library is
// looked for beside the executable, then in the installed data folder; when it cannot be read
// the first request shows one message box and every request then fails without a box.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pmwindow.h"

namespace pm {

struct HelpPanel {
    USHORT id = 0;
    int level = 1;
    std::string title;              // UTF-8
    std::vector<std::string> index; // index terms, UTF-8
    std::string text;               // UTF-8, in the markup described above
};

struct HelpIndexEntry {
    std::string term;
    USHORT panel;
};

class HelpLibrary {
public:
    // Parses a library; on a malformed line returns nullopt and, if given, sets *error to
    // "line N: ..." (German is not needed: only developers see it).
    static std::optional<HelpLibrary> Parse(std::string_view text, std::string *error = nullptr);
    static std::optional<HelpLibrary> Load(const std::string &path, std::string *error = nullptr);

    const HelpPanel *Find(USHORT id) const;
    // Panels in file order, which is the order of the contents.
    const std::vector<HelpPanel> &Panels() const { return panels_; }
    // Every index term with its panel, sorted alphabetically (case-insensitive, umlauts as their
    // base letters).
    std::vector<HelpIndexEntry> Index() const;

private:
    std::vector<HelpPanel> panels_;
    std::map<USHORT, std::size_t> byId_;
};

// Where the help library of that file name is found: beside the executable, then in the data
// folder of the installation (<prefix>/share/plotan); "" when in neither.
std::string FindHelpLibrary(const std::string &fileName);
// Directories searched by FindHelpLibrary, in order; for tests a directory can be put first.
std::vector<std::string> HelpLibrarySearchPath();
void SetHelpLibraryDirectoryForTests(const std::string &directory);

// A panel's text as HTML for the help window: the title as heading, paragraphs, headings,
// lists, preformatted lines, and links as <a href="panel:ID">.
std::string HelpPanelHtml(const HelpPanel &panel);

// The help on using help, the help manager's own panel (id 0).
const HelpPanel &HelpForHelpPanel();

// What a help instance was last asked to show (the seam for tests).
enum class HelpRequestKind { None, Panel, Contents, Index, HelpForHelp };
struct HelpRequest {
    HelpRequestKind kind = HelpRequestKind::None;
    USHORT panel = 0; // for Panel
};
HelpRequest LastHelpRequest();
// The panel shown last by any help instance (0 for none yet); only successful requests count.
USHORT LastShownHelpPanel();
void ResetHelpRecord();

// Shows the panels of a help instance on screen. The Qt help window is one; without a viewer
// the requests are only checked and recorded.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // title: the help window title (CP850). panel is nullptr for the contents and index views.
    virtual void ShowPanel(HWND instance, const std::string &title, const HelpLibrary &library,
        const HelpPanel &panel) = 0;
    virtual void ShowContents(
        HWND instance, const std::string &title, const HelpLibrary &library) = 0;
    virtual void ShowIndex(HWND instance, const std::string &title, const HelpLibrary &library) = 0;
    virtual void Close(HWND instance) = 0;
};
HelpViewer *InstallHelpViewer(HelpViewer *viewer); // returns the previous one; not owned

// The help instances, for window systems. Handles are distinct from every window handle.
HWND CreateHelpInstance(const HELPINIT &init);
BOOL DestroyHelpInstance(HWND instance);
BOOL AssociateHelpInstance(HWND instance, HWND frame);
bool IsHelpInstance(HWND handle);
// Handles the HM_* messages sent to a help instance.
MRESULT HelpInstanceMessage(HWND instance, ULONG msg, MPARAM mp1, MPARAM mp2);
// The panel HM_KEYS_HELP shows (the frame's keys help panel).
void SetKeysHelpPanel(HWND instance, USHORT panel);
// The help instance associated with a frame, NULLHANDLE when none.
HWND HelpInstanceOfFrame(HWND frame);
// The panel the instance's help table gives for a menu item of the associated frame, 0 if none.
USHORT HelpPanelForItem(HWND instance, USHORT itemId);

} // namespace pm
