// The views of windows. Each kind of window has one view factory (a ViewKind, defined in the
// kind's own unit): it makes the widget that shows a window of that kind, answers the messages
// of the kind's predefined class, shows a new window text and takes the window's colours. This
// unit chooses the kind of a new window, and does for every view what all views share: the
// window's handle on its widget, its place in the parent, its state and its font.
#pragma once

#include <QFont>
#include <QPixmap>

#include <string>

#include "platform/pm.h"
#include "platform/qt/window_table.h"
#include "platform/winsys.h"

class QWidget;

namespace pmqt {

// The colours a window's presentation parameters give it (its own or inherited).
struct Colors {
    bool hasFg = false, hasBg = false;
    LONG fg = 0, bg = 0;
};

struct ViewKind {
    // The new widget of w on parent (the parent window's widget, nullptr at the top level);
    // nullptr when the kind has no view of its own.
    QWidget *(*make)(Window &w, QWidget *parent, const std::string &text, ULONG style);
    // The messages of the predefined class; nullptr: the default window procedure.
    MRESULT (*proc)(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2);
    // Shows a new text on the widget; nullptr: the text is only kept in the record.
    void (*setText)(Window &w, QWidget &view, const std::string &text);
    // Applies the colours to the widget; nullptr: the kind shows none.
    void (*applyColors)(Window &w, QWidget &view, const Colors &colors);
};

// The view factories, one per kind (the three kinds of buttons share one).
extern const ViewKind kFrameView;    // frame_view.cpp
extern const ViewKind kDialogView;   // frame_view.cpp
extern const ViewKind kClientView;   // client_view.cpp
extern const ViewKind kStaticView;   // static_view.cpp
extern const ViewKind kGroupBoxView; // static_view.cpp
extern const ViewKind kBitmapView;   // static_view.cpp
extern const ViewKind kButtonView;   // button_view.cpp
extern const ViewKind kEntryView;    // entry_view.cpp
extern const ViewKind kListBoxView;  // listbox_view.cpp
extern const ViewKind kNotebookView; // notebook_view.cpp
extern const ViewKind kMenuView;     // menus.cpp

// A frame's menu, accelerator table and icon from its resources, as its frame flags ask
// (frame_view.cpp).
void AddFrameParts(Window &frame);
// The presentation space of the WM_PAINT a client window is answering, with the update
// rectangle; NULLHANDLE outside its painting (client_view.cpp).
HPS ClientPaintPs(Window &w, PRECTL update);

// The text an entry field shows now; false for other windows (entry_view.cpp).
bool QueryEntryText(const Window &w, std::string &text);

// The kind of a window of a predefined class (WC_*; 0 for a registered class) and style.
Kind KindOf(ULONG classAtom, ULONG style);
// Makes the view of w, of the kind it has or of its class's kind. False when the class has none.
bool MakeView(Window &w, const std::string &text, ULONG style);
// Shows a new window text on the view.
void SetViewText(Window &w, const std::string &text);
// Gives the view the colours, as its kind shows them.
void ApplyKindColors(Window &w, const Colors &colors);
// The procedure of the predefined classes: the kind's procedure.
MRESULT ClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT BuiltinProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Placement: platform positions are measured from the lower left of the parent (of the screen
// for a top-level window), Qt's from the upper left.
QSize ScreenPixels();
void Place(Window &w);
// Children keep their platform position when the window's size changes.
void PlaceChildren(Window &w);
// Brings a top-level widget to the front where the platform can (not offscreen).
void RaiseWindow(QWidget *widget);

// Presentation parameters (presparams.cpp). A window's colours and font are its own or its
// nearest ancestor's.
// Takes one parameter of a template or of WinSetPresParam; false for one the views do not know.
bool TakePresParam(Window &w, ULONG id, LONG value, const char *text);
// Applies the font and colours to the window's view (Deep: and to its children's views).
void ApplyPresParams(Window &w);
void ApplyPresParamsDeep(Window &w);
// The font the window's view shows: its presentation-parameter font, else the application's.
QFont ViewFont(const Window &w);
// The dialog units of a dialog: the character cell of its font, the default dialog font (DejaVu
// Sans at 12 pixels, what Qt's default font is here) counting as 8 by 20 pixels and any other in
// proportion to its average character width and height. A larger desktop font, or more dots
// per inch, makes every dialog larger.
pm::CharCell DialogCell(const Window &dialog);
// Helpers of the kinds: a CSS colour; the palette of a control (text and background roles); the
// window background of a frame or client.
QString CssColor(LONG color);
void ApplyControlPalette(QWidget &view, const Colors &colors, bool fillBackground);
void ApplyWindowBackground(QWidget &view, const Colors &colors, bool fillBackground);

// Bitmap resources (static_view.cpp): the resource id of a "#<id>" text (0 when the text is not
// of that form), and a bitmap drawn at a size.
ULONG BitmapIdOf(const std::string &text);
QPixmap RenderBitmap(const BitmapResource &bitmap, QSize size);

} // namespace pmqt
