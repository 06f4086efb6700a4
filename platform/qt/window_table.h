// The window table of the Qt window system: one record per window handle, with what every window
// has (class, procedure, id, parent, owner, children, position, presentation parameters, its
// widget) and the record of its kind; and the registered window classes. While a tree of windows
// is destroyed its records are marked and no longer found, so a window found here is alive.
#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/restypes.h"

class QMenuBar;

namespace pmqt {

// Kinds of window views.
enum class Kind {
    Frame,
    Dialog,
    Client,
    Static,
    GroupBox,
    Bitmap,
    Button,
    CheckBox,
    Radio,
    Entry,
    ListBox,
    Notebook,
    Menu,
    Other
};

// Frames and dialogs: their frame flags, the decoration they draw and the frame parts they hold.
struct FrameRecord {
    ULONG flags = 0;      // FCF_*
    LONG border = 0;      // width of the frame's border
    LONG titleHeight = 0; // part of the platform height above the menu: border and title bar
    // A window manager decorates this top-level frame: border and title bar are the manager's,
    // and the widget covers only the platform rectangle inside them.
    bool managed = false;
    LONG menuHeight = 0;
    HWND menu = NULLHANDLE;
    QMenuBar *menuBar = nullptr;
    const AccelTable *accel = nullptr;
    ULONG resourceId = 0; // menu, accelerator table, icon and help table of a frame
    QPointer<QWidget> titleBar;
    QPointer<QWidget> sizeGrip;
    HWND focus = NULLHANDLE; // the window last given the keyboard in this frame, by choice
    QPointer<QWidget> icon;  // shown instead of the frame while it is minimised without a manager
};

// A dialog is a frame that is dismissed with a result.
struct DialogRecord : FrameRecord {
    ULONG dismiss = DID_ERROR;
};

// A client window: the presentation space and update rectangle of the WM_PAINT being sent.
struct ClientRecord {
    HPS paintPs = NULLHANDLE;
    RECTL paintRect {0, 0, 0, 0};
};

struct EntryRecord {
    int textLimit = 32;
};

// The menu of a frame has no widget of its own: it is the frame's menu bar.
struct MenuRecord {
    QMenuBar *bar = nullptr;
};

using KindRecord =
    std::variant<std::monostate, FrameRecord, DialogRecord, ClientRecord, EntryRecord, MenuRecord>;

struct Window {
    HWND handle = NULLHANDLE;
    Kind kind = Kind::Other;
    KindRecord record; // the kind's own state, set with SetKind
    ULONG classAtom = 0;
    std::string className;
    ULONG classStyle = 0;
    ULONG style = 0;
    USHORT id = 0;
    HWND parent = NULLHANDLE;
    HWND owner = NULLHANDLE;
    PFNWP proc = nullptr;
    PVOID user = nullptr;
    QPointer<QWidget> widget;
    LONG x = 0, y = 0, cx = 0, cy = 0; // platform position in the parent and size
    std::string text;                  // for views that do not hold their text
    std::string accessibleName;        // pm::SetAccessibleName's, CP850; "" for the view's own
    std::vector<HWND> children;        // in creation order (z order: first on top)
    bool destroying = false;

    // Presentation parameters set on this window (inherited by its children).
    bool hasFg = false, hasBg = false;
    LONG fg = 0, bg = 0;
    std::string font;
};

// Gives the window its kind and a fresh record of that kind.
void SetKind(Window &w, Kind kind);
template <class Record> Record *RecordOf(Window &w) { return std::get_if<Record>(&w.record); }
// The frame record of a frame or dialog, nullptr for other kinds.
FrameRecord *FrameOf(Window &w);
const FrameRecord *FrameOf(const Window &w);

class WindowTable {
public:
    // The newest table is the current one until it goes; going, it deletes the widgets of the
    // top-level windows.
    WindowTable();
    ~WindowTable();
    WindowTable(const WindowTable &) = delete;
    WindowTable &operator=(const WindowTable &) = delete;
    static WindowTable *Current();

    Window *Find(HWND hwnd);
    // A new record with the next handle, last child of its parent (HWND_DESKTOP for none).
    Window &Add(HWND parent, HWND owner);
    // Removes a record at once (its view could not be made).
    void Erase(HWND hwnd);
    // Removes the records marked destroying.
    void ForgetDestroyed();
    // The parent becomes the window's parent, the window its last child.
    void Reparent(Window &w, Window &parent);

    struct ClassInfo {
        PFNWP proc;
        ULONG style;
    };
    void RegisterClass(const std::string &name, ClassInfo info);
    const ClassInfo *FindClass(const std::string &name) const;

    // WinWindowFromID and WinQueryWindow on the tree.
    HWND WindowFromId(HWND parent, ULONG id);
    HWND Relative(HWND hwnd, LONG relation);

private:
    std::map<std::string, ClassInfo> classes_;
    std::map<HWND, std::unique_ptr<Window>> windows_;
    HWND next_ = 0x10000;
};

// The window in the current table, nullptr when there is none.
Window *FindWindow(HWND hwnd);
// The widget of the window's parent, nullptr for a top-level window.
QWidget *ParentWidgetOf(const Window &w);

} // namespace pmqt
