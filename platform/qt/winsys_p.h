// Internals of the Qt window system, shared by its source files.
#pragma once

#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/painter_surface.h"
#include "platform/qt/windows.h"
#include "platform/restypes.h"

class QEventLoop;
class QMenuBar;
class QAction;

namespace pmqt {

QString FromCp850(const std::string &text);
std::string ToCp850(const QString &text);
// "~Datei\tCtrl+D" -> "&Datei\tCtrl+D" ("&" doubled).
QString MnemonicText(const std::string &cp850);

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

struct Window {
    HWND handle = NULLHANDLE;
    Kind kind = Kind::Other;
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
    std::vector<HWND> children;        // in creation order (z order: first on top)
    bool destroying = false;

    // Presentation parameters set on this window (inherited by its children).
    bool hasFg = false, hasBg = false;
    LONG fg = 0, bg = 0;
    std::string font;

    // Frames and dialogs.
    ULONG frameFlags = 0;
    LONG border = 0;      // width of the frame's border
    LONG titleHeight = 0; // part of the platform height above the menu: border and title bar
    LONG menuHeight = 0;
    HWND menu = NULLHANDLE;
    const AccelTable *accel = nullptr;
    ULONG resourceId = 0; // menu, accelerator table, icon and help table of a frame
    ULONG dismiss = DID_ERROR;
    bool modalRunning = false;
    QEventLoop *loop = nullptr;

    // Entry fields.
    int textLimit = 32;

    // Painting.
    HPS paintPs = NULLHANDLE;
    RECTL paintRect {0, 0, 0, 0};

    QPointer<QWidget> titleBar;
    QPointer<QWidget> sizeGrip;

    // Menus: the bar of the frame.
    QMenuBar *menuBar = nullptr;
};

class QtWindows : public pm::WindowSystem {
public:
    QtWindows();
    ~QtWindows() override;

    static QtWindows *Instance(); // the installed one, or nullptr

    Window *Find(HWND hwnd);
    QWidget *ParentWidgetFor(Window &w);
    // The Qt rectangle of a platform rectangle (x, y, cx, cy) in parent.
    QRect ToQt(const Window *parent, LONG x, LONG y, LONG cx, LONG cy);
    LONG ContentHeight(const Window &w);
    void Place(Window &w);
    void ApplyColors(Window &w);
    // Frames and dialogs draw their own title bar and border, as the platform's frames do.
    void Decorate(Window &w);
    void LayoutDecoration(Window &w);
    // Resolved presentation parameters (own or inherited); false when none.
    bool ForegroundOf(const Window &w, LONG &color);
    bool BackgroundOf(const Window &w, LONG &color);
    std::string FontOf(const Window &w);
    void ApplyPresParamsDeep(Window &w);

    MRESULT ClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    MRESULT Notify(Window &control, USHORT code); // WM_CONTROL to the owner
    void Clicked(Window &button);                 // after WM_BUTTON1CLICK's default

    // Creation helpers.
    Window &NewWindow(HWND parent, HWND owner);
    bool MakeView(Window &w, const std::string &text, ULONG style);
    void BuildMenu(Window &frame, const MenuTemplate &menu);
    QAction *FindAction(Window &menu, USHORT id);
    HWND CreateFromTemplate(const DialogTemplate &tpl, HWND parent, HWND owner, PFNWP proc);

    // F1: help for the highlighted menu item, else the frame's extended help. True when taken.
    bool HelpKey(QWidget *focus);
    // Accelerators of the active frame.
    bool TranslateAccelerator(QWidget *focus, int key, Qt::KeyboardModifiers mods, bool execute);

    // Paint from a widget's paintEvent.
    void PaintWindow(Window &w, QWidget *widget, const QRect &rect);

    // WindowSystem
    BOOL RegisterClass(PCSZ className, PFNWP proc, ULONG classStyle) override;
    HWND CreateWindow(HWND parent, ULONG classAtom, PCSZ className, PCSZ text, ULONG style, LONG x,
        LONG y, LONG cx, LONG cy, HWND owner, HWND insertBehind, ULONG id, PVOID ctlData,
        const PRESPARAMS *presParams) override;
    HWND CreateStdWindow(HWND parent, ULONG frameStyle, ULONG frameFlags, PCSZ clientClass,
        PCSZ title, ULONG clientStyle, ULONG resourceId, PHWND client) override;
    BOOL DestroyWindow(HWND hwnd) override;
    BOOL IsWindow(HWND hwnd) override;
    MRESULT DefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;
    PFNWP SubclassWindow(HWND hwnd, PFNWP proc) override;
    MRESULT SendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;
    BOOL PostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;
    BOOL GetMsg(PQMSG msg) override;
    HWND WindowFromID(HWND parent, ULONG id) override;
    HWND QueryWindow(HWND hwnd, LONG relation) override;
    USHORT QueryWindowId(HWND hwnd) override;
    BOOL SetWindowId(HWND hwnd, USHORT id) override;
    PVOID QueryWindowPtr(HWND hwnd, LONG index) override;
    BOOL SetWindowPtr(HWND hwnd, LONG index, PVOID value) override;
    BOOL SetWindowText(HWND hwnd, const std::string &text) override;
    bool QueryWindowText(HWND hwnd, std::string &text) override;
    BOOL EnableWindow(HWND hwnd, BOOL enable) override;
    BOOL IsWindowEnabled(HWND hwnd) override;
    BOOL ShowWindow(HWND hwnd, BOOL show) override;
    BOOL IsWindowVisible(HWND hwnd) override;
    BOOL SetFocus(HWND hwnd) override;
    HWND QueryFocus() override;
    HWND QueryActiveWindow() override;
    BOOL SetActiveWindow(HWND hwnd) override;
    BOOL SetWindowPos(
        HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) override;
    BOOL QueryWindowPos(HWND hwnd, LONG &x, LONG &y, LONG &cx, LONG &cy) override;
    BOOL CalcFrameRect(HWND frame, RECTL &rect, BOOL fClient) override;
    BOOL SetPresParam(HWND hwnd, ULONG id, ULONG size, PVOID value) override;
    BOOL InvalidateRect(HWND hwnd, const RECTL *rect, BOOL includeChildren) override;
    BOOL UpdateWindow(HWND hwnd) override;
    HPS BeginPaint(HWND hwnd, PRECTL update) override;
    BOOL EndPaint(HPS hps) override;
    HPS GetScreenPS() override;
    BOOL ReleasePS(HPS hps) override;
    BOOL LockWindowUpdate(HWND hwndLock) override;
    BOOL ShowPointer(BOOL show) override;
    BOOL QueryPointerPos(POINTL &point) override;
    HWND LoadDlg(HWND parent, HWND owner, PFNWP proc, ULONG id, PVOID createParams) override;
    ULONG ProcessDlg(HWND dialog) override;
    BOOL DismissDlg(HWND dialog, ULONG result) override;
    ULONG DismissResult(HWND dialog) override;
    MRESULT DefDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) override;
    bool FileDlg(HWND owner, FILEDLG &dialog) override;
    HWND CreateHelpInstance(const HELPINIT &init) override;
    BOOL DestroyHelpInstance(HWND helpInstance) override;
    BOOL AssociateHelpInstance(HWND helpInstance, HWND frame) override;

private:
    void DestroyTree(HWND hwnd);
    MRESULT ButtonProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2);
    MRESULT EntryProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2);
    MRESULT ListProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2);
    MRESULT MenuProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2);
    MRESULT NotebookProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2);

    struct ClassInfo {
        PFNWP proc;
        ULONG style;
    };
    std::map<std::string, ClassInfo> classes_;
    std::map<HWND, std::unique_ptr<Window>> windows_;
    HWND next_ = 0x10000;
    std::deque<QMSG> queue_;
    bool quit_ = false;
    std::unique_ptr<QObject> filter_;
    // The full-screen presentation space: an image of the screen shown over every window.
    struct ScreenPs {
        QImage image;
        std::unique_ptr<QPainter> painter;
        std::unique_ptr<PainterSurface> surface;
        HPS hps = NULLHANDLE;
    };
    std::unique_ptr<ScreenPs> screen_;
    QPointer<QWidget> overlay_;
    bool pointerHidden_ = false;
};

// The application event filter that translates the accelerator tables.
std::unique_ptr<QObject> MakeAccelFilter(QtWindows *ws);
QPixmap RenderBitmap(const BitmapResource &bitmap, QSize size);

// The view of a frame or dialog window, which draws its own border (frames.cpp).
QWidget *MakeFrameView(HWND hwnd, QWidget *parent, Qt::WindowFlags flags);
// The view of a client window, painted by its window procedure (frames.cpp).
QWidget *MakeClientView(HWND hwnd, QWidget *parent);

inline constexpr LONG kFrameBorder = 2;
inline constexpr LONG kTitleBarHeight = 22;

// A message box set up for a platform style: title, text, icon, buttons and default button;
// the buttons with the MBID_* each answers, in order.
struct BoxChoice {
    QMessageBox::StandardButton button;
    ULONG id;
};
std::vector<BoxChoice> SetUpMessageBox(
    QMessageBox &box, std::string_view caption, std::string_view text, ULONG style);

// Brings a top-level widget to the front where the platform can (not offscreen).
void RaiseWindow(QWidget *widget);

// The built-in window procedure of the predefined classes.
MRESULT BuiltinProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace pmqt
