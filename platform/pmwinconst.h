// Constants of the window services: messages, notifications, styles, frame flags,
// accelerator and key codes, message-box styles and answers, system values.
// Values are the platform's; code that stores or compares them relies on these numbers.
#pragma once

#include "platform/pmtypes.h"

// Special window handles.
inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_OBJECT = 2;
// HWND_TOP and HWND_BOTTOM are positions rather than windows: they go where a call takes
// insertBehind, as WinCreateWindow and WinSetWindowPos do. The special handles occupy 1 to 4, so a
// real window must not be given one of these numbers, and 0 stays free for NULLHANDLE.
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

// Window messages.
inline constexpr ULONG WM_NULL = 0x0000;
// Arrives while WinCreateWindow is still running, before the creator has the returned handle. A
// procedure must therefore work with the hwnd it is passed, not with a variable the creator fills
// from the result.
inline constexpr ULONG WM_CREATE = 0x0001;
// Children get theirs before the parent gets its own, so a parent's handler should not count on
// asking its children for anything. Read what is needed from them earlier, for example at
// WM_CLOSE.
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_ENABLE = 0x0004;
inline constexpr ULONG WM_SHOW = 0x0005;
inline constexpr ULONG WM_MOVE = 0x0006;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_ACTIVATE = 0x000D;
inline constexpr ULONG WM_SETFOCUS = 0x000F;
// WinDefDlgProc answers this by dismissing the dialog with the command id as its result. A dialog
// procedure whose button must leave the dialog open has to handle the message itself and not pass
// it on.
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_SYSCOMMAND = 0x0021;
inline constexpr ULONG WM_HELP = 0x0022;
// WinBeginPaint works only while this message is handled. To redraw at another moment, invalidate
// the area with WinInvalidateRect and draw when the message comes.
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;
// For a frame the default processing posts WM_QUIT, which ends the message loop. A program that
// wants to ask about unsaved work has to catch the message and pass it on only when closing may go
// ahead.
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
// The notification code is to be read together with the control's id, because the codes overlap
// between control kinds: 1 is BN_CLICKED, EN_SETFOCUS and LN_SELECT, and 4 is both EN_CHANGE and
// LN_SCROLL.
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_VSCROLL = 0x0031;
inline constexpr ULONG WM_HSCROLL = 0x0032;
inline constexpr ULONG WM_INITMENU = 0x0033;
inline constexpr ULONG WM_MENUSELECT = 0x0034;
inline constexpr ULONG WM_MENUEND = 0x0035;
// Sent by WinLoadDlg while the dialog is still hidden, so the controls can be filled without the
// user seeing it. Its mp2 is the one way createParams reaches the procedure, which must keep the
// pointer if later messages need it.
inline constexpr ULONG WM_INITDLG = 0x003B;
inline constexpr ULONG WM_MOUSEMOVE = 0x0070;
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
inline constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
// Each button has three consecutive codes in the order down, up, double click, so a button 2 code
// is the button 1 code plus 3: 0x0071 + 3 = 0x0074.
inline constexpr ULONG WM_BUTTON2DOWN = 0x0074;
inline constexpr ULONG WM_BUTTON2UP = 0x0075;
inline constexpr ULONG WM_CHAR = 0x007A;
// The owner's notification comes from the default processing of this message, not from
// WM_BUTTON1UP. A subclassed button procedure that does not pass it on silences the button.
inline constexpr ULONG WM_BUTTON1CLICK = 0x0413;
// Pointer messages of a client window: WM_MOUSEMOVE, WM_BUTTON1DOWN and WM_BUTTON1UP have
// mp1 = MPFROM2SHORT(x, y) in the window (signed; also outside it while button 1 is held) and
// mp2 = MPFROM2SHORT(0, the KC_* flags held). WM_MOUSELEAVE: the pointer has left the window.
// WM_BUTTON2DOWN and WM_BUTTON2UP (button 2, the right one) as those of button 1. A client that
// takes WM_BUTTON2DOWN (returns TRUE) owns that press: its WM_CONTEXTMENU by the pointer comes
// only after WM_BUTTON2UP, at the release, and only when the client does not take that too.
// WM_CONTEXTMENU: mp1 the position, mp2 = MPFROM2SHORT(0, TRUE when asked for by the pointer).
// WM_CHAR to a client: mp1 = MPFROMSH2CH(KC_* flags, repeat count, 0), mp2 = MPFROM2SHORT(the
// character, the VK_* code); a window that takes the key returns TRUE.
inline constexpr ULONG WM_MOUSELEAVE = 0x041F;
inline constexpr ULONG WM_CONTEXTMENU = 0x0424;
// The wheel has no message of the platform's own; this one is ours. mp1 as WM_MOUSEMOVE,
// mp2 = MPFROM2SHORT(the turn as a signed SHORT, 120 per notch and positive away from the user,
// the KC_SHIFT / KC_CTRL / KC_ALT flags held).
inline constexpr ULONG WM_MOUSEWHEEL = 0x04F0;
// Start of the range for a program's own messages. The messages above and the control and help
// messages below all have smaller numbers, the wheel's 0x04F0 included, so WM_USER + n cannot be
// mistaken for one of them.
inline constexpr ULONG WM_USER = 0x1000;

// Sources of WM_COMMAND (SHORT1FROMMP(mp2)).
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
// A push button, a menu item and an accelerator with the same id arrive as the same WM_COMMAND. A
// handler can switch on the id alone and look at the source only where the difference matters.
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;
inline constexpr USHORT CMDSRC_OTHER = 0;

// Dialog results of the platform's own dialogs (WinFileDlg, WinDismissDlg conventions).
inline constexpr ULONG DID_OK = 1;
// WinFileDlg returns a non-zero window even when the user cancels, so its return value does not
// say that a file was chosen. Compare lReturn with DID_OK before using the path.
inline constexpr ULONG DID_CANCEL = 2;
inline constexpr ULONG DID_ERROR = 0xFFFF;

// Button control: styles, notifications, messages.
inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_CHECKBOX = 0x0001;
inline constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
inline constexpr ULONG BS_RADIOBUTTON = 0x0003;
inline constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;
inline constexpr ULONG BS_3STATE = 0x0005;
inline constexpr ULONG BS_AUTO3STATE = 0x0006;
inline constexpr ULONG BS_USERBUTTON = 0x0007;
// The kinds 0 to 7 are numbers, not independent bits: BS_AUTO3STATE (6) contains the bits of
// BS_AUTOCHECKBOX (2). Mask the style with this value and compare for equality; the flags from
// 0x0040 up can be tested singly.
inline constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
inline constexpr ULONG BS_BITMAP = 0x0040;
inline constexpr ULONG BS_ICON = 0x0080;
inline constexpr ULONG BS_HELP = 0x0100;
inline constexpr ULONG BS_SYSCOMMAND = 0x0200;
inline constexpr ULONG BS_DEFAULT = 0x0400;
inline constexpr ULONG BS_NOPOINTERFOCUS = 0x0800;
inline constexpr ULONG BS_NOBORDER = 0x1000;
inline constexpr ULONG BS_NOCURSORSELECT = 0x2000;
inline constexpr ULONG BS_AUTOSIZE = 0x4000;

inline constexpr USHORT BN_CLICKED = 1;
inline constexpr USHORT BN_DBLCLICKED = 2;
inline constexpr USHORT BN_PAINT = 3;

inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECKINDEX = 0x0121;
inline constexpr ULONG BM_QUERYHILITE = 0x0122;
inline constexpr ULONG BM_SETHILITE = 0x0123;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
// A BS_AUTOCHECKBOX changes its own mark when clicked, while a BS_CHECKBOX leaves that to its
// owner, which sends this message on BN_CLICKED.
inline constexpr ULONG BM_SETCHECK = 0x0125;
inline constexpr ULONG BM_SETDEFAULT = 0x0126;

// Entry field control.
inline constexpr ULONG ES_LEFT = 0x0000;
// ES_LEFT is 0 and cannot be tested with a bit mask: an entry field is left-aligned when neither
// ES_CENTER nor ES_RIGHT is set.
inline constexpr ULONG ES_CENTER = 0x0001;
inline constexpr ULONG ES_RIGHT = 0x0002;
inline constexpr ULONG ES_AUTOSCROLL = 0x0004;
inline constexpr ULONG ES_MARGIN = 0x0008;
inline constexpr ULONG ES_AUTOTAB = 0x0010;
inline constexpr ULONG ES_READONLY = 0x0020;
inline constexpr ULONG ES_COMMAND = 0x0040;
inline constexpr ULONG ES_UNREADABLE = 0x0080;
inline constexpr ULONG ES_AUTOSIZE = 0x0200;

inline constexpr USHORT EN_SETFOCUS = 0x0001;
inline constexpr USHORT EN_KILLFOCUS = 0x0002;
inline constexpr USHORT EN_CHANGE = 0x0004;

inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
inline constexpr ULONG EM_QUERYSEL = 0x0141;
inline constexpr ULONG EM_SETSEL = 0x0142;
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;

// List box control.
inline constexpr ULONG LS_MULTIPLESEL = 0x0001;
inline constexpr ULONG LS_OWNERDRAW = 0x0002;
inline constexpr ULONG LS_NOADJUSTPOS = 0x0004;
inline constexpr ULONG LS_HORZSCROLL = 0x0008;

inline constexpr USHORT LN_SELECT = 1;
inline constexpr USHORT LN_SETFOCUS = 2;
inline constexpr USHORT LN_KILLFOCUS = 3;
inline constexpr USHORT LN_SCROLL = 4;
inline constexpr USHORT LN_ENTER = 5;

inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
// Inserting before existing items moves the later ones up by one, so stored indexes go stale. With
// one of the sort positions the text decides the place, and only the returned index tells where
// the item went.
inline constexpr ULONG LM_INSERTITEM = 0x0161;
inline constexpr ULONG LM_SETTOPINDEX = 0x0162;
inline constexpr ULONG LM_DELETEITEM = 0x0163;
inline constexpr ULONG LM_SELECTITEM = 0x0164;
// Returns LIT_NONE (-1) without a selection. The result must be narrowed to a signed SHORT before
// the comparison; left as 0xFFFF in a wider unsigned type it would look like a very large index.
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
inline constexpr ULONG LM_SETITEMTEXT = 0x0166;
inline constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
inline constexpr ULONG LM_DELETEALL = 0x016E;

inline constexpr SHORT LIT_END = -1;
// The LIT values share numbers, and their meaning depends on the direction. Passed in, -2 and -3
// ask for sorted insertion; as a result, the same -2 and -3 are LIT_MEMERROR and LIT_ERROR.
// Likewise -1 is LIT_END or LIT_FIRST as an argument and LIT_NONE as an answer.
inline constexpr SHORT LIT_SORTASCENDING = -2;
inline constexpr SHORT LIT_SORTDESCENDING = -3;
inline constexpr SHORT LIT_FIRST = -1;
inline constexpr SHORT LIT_NONE = -1;
inline constexpr SHORT LIT_ERROR = -3;
inline constexpr SHORT LIT_MEMERROR = -2;

// Menu control.
inline constexpr ULONG MM_INSERTITEM = 0x0180;
inline constexpr ULONG MM_DELETEITEM = 0x0181;
inline constexpr ULONG MM_QUERYITEM = 0x0182;
inline constexpr ULONG MM_SETITEM = 0x0183;
inline constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
inline constexpr ULONG MM_QUERYITEMATTR = 0x0191;
// The mask picks the attributes to change and the values give their new state, so others stay as
// they are. MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED) sets the check mark, MPFROM2SHORT(MIA_CHECKED,
// 0) removes it.
inline constexpr ULONG MM_SETITEMATTR = 0x0192;
inline constexpr USHORT MIA_NODISMISS = 0x0020;
inline constexpr USHORT MIA_FRAMED = 0x1000;
inline constexpr USHORT MIA_CHECKED = 0x2000;
// Enabling an item means clearing this bit: mask MIA_DISABLED, value 0.
inline constexpr USHORT MIA_DISABLED = 0x4000;
// Uses the top bit of a 16-bit value, so attributes must stay unsigned. In a signed SHORT this one
// is negative and spreads into the upper half when widened.
inline constexpr USHORT MIA_HILITED = 0x8000;

// Notebook control: styles, messages and their attributes.
inline constexpr ULONG BKS_BACKPAGESBR = 0x00000001;
inline constexpr ULONG BKS_BACKPAGESBL = 0x00000002;
inline constexpr ULONG BKS_BACKPAGESTR = 0x00000004;
inline constexpr ULONG BKS_BACKPAGESTL = 0x00000008;
inline constexpr ULONG BKS_MAJORTABRIGHT = 0x00000010;
inline constexpr ULONG BKS_MAJORTABLEFT = 0x00000020;
inline constexpr ULONG BKS_MAJORTABTOP = 0x00000040;
inline constexpr ULONG BKS_MAJORTABBOTTOM = 0x00000080;
// Styles with the value 0 are what a notebook has when no other style of their group is set.
// Testing for them with & always gives 0; check that the alternatives, here 0x0100 and 0x0200, are
// absent.
inline constexpr ULONG BKS_SQUARETABS = 0x00000000;
inline constexpr ULONG BKS_ROUNDEDTABS = 0x00000100;
inline constexpr ULONG BKS_POLYGONTABS = 0x00000200;
inline constexpr ULONG BKS_SOLIDBIND = 0x00000000;
inline constexpr ULONG BKS_SPIRALBIND = 0x00000400;
inline constexpr ULONG BKS_STATUSTEXTLEFT = 0x00000000;
inline constexpr ULONG BKS_STATUSTEXTRIGHT = 0x00001000;
inline constexpr ULONG BKS_STATUSTEXTCENTER = 0x00002000;
inline constexpr ULONG BKS_TABTEXTLEFT = 0x00000000;
inline constexpr ULONG BKS_TABTEXTRIGHT = 0x00004000;
inline constexpr ULONG BKS_TABTEXTCENTER = 0x00008000;

inline constexpr ULONG BKM_CALCPAGERECT = 0x0353;
inline constexpr ULONG BKM_DELETEPAGE = 0x0354;
inline constexpr ULONG BKM_INSERTPAGE = 0x0355;
inline constexpr ULONG BKM_INVALIDATETABS = 0x0356;
inline constexpr ULONG BKM_TURNTOPAGE = 0x0357;
inline constexpr ULONG BKM_QUERYPAGECOUNT = 0x0358;
inline constexpr ULONG BKM_QUERYPAGEID = 0x0359;
inline constexpr ULONG BKM_QUERYPAGEDATA = 0x035A;
inline constexpr ULONG BKM_QUERYPAGEWINDOWHWND = 0x035B;
inline constexpr ULONG BKM_QUERYTABBITMAP = 0x035C;
inline constexpr ULONG BKM_QUERYTABTEXT = 0x035D;
inline constexpr ULONG BKM_SETDIMENSIONS = 0x035E;
inline constexpr ULONG BKM_SETPAGEDATA = 0x035F;
inline constexpr ULONG BKM_SETPAGEWINDOWHWND = 0x0360;
inline constexpr ULONG BKM_SETSTATUSLINETEXT = 0x0361;
inline constexpr ULONG BKM_SETTABBITMAP = 0x0362;
inline constexpr ULONG BKM_SETTABTEXT = 0x0363;
inline constexpr ULONG BKM_SETNOTEBOOKCOLORS = 0x0364;
inline constexpr ULONG BKM_QUERYPAGESTYLE = 0x0365;
inline constexpr ULONG BKM_QUERYSTATUSLINETEXT = 0x0366;

// BKM_INSERTPAGE: page style (SHORT1 of mp2) and order (SHORT2 of mp2).
inline constexpr USHORT BKA_STATUSTEXTON = 0x0001;
// Page style bits combine: a page with a major tab, a status line and automatic page size is
// BKA_MAJOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE = 0x0040 + 0x0001 + 0x0100 = 0x0141. The order
// goes in the other half of mp2, not into this sum.
inline constexpr USHORT BKA_MAJOR = 0x0040;
inline constexpr USHORT BKA_MINOR = 0x0080;
inline constexpr USHORT BKA_AUTOPAGESIZE = 0x0100;
inline constexpr USHORT BKA_END = 0x0200;
inline constexpr USHORT BKA_LAST = 0x0002;
inline constexpr USHORT BKA_FIRST = 0x0004;
// BKA_NEXT and BKA_PREV place the new page relative to the page id in mp1, so they need a valid
// one. BKA_FIRST and BKA_LAST name an end of the notebook and need no reference page.
inline constexpr USHORT BKA_NEXT = 0x0008;
inline constexpr USHORT BKA_PREV = 0x0010;
inline constexpr USHORT BKA_TOP = 0x0020;
// BKM_SETDIMENSIONS: which dimension (mp2).
inline constexpr USHORT BKA_MAJORTAB = 0x0001;
// These numbers are used again with other meanings: 0x0001 is also BKA_STATUSTEXTON, 0x0002 is
// BKA_LAST and 0x0100 is BKA_AUTOPAGESIZE. The message decides which is meant, and the compiler
// cannot catch a mix-up.
inline constexpr USHORT BKA_MINORTAB = 0x0002;
inline constexpr USHORT BKA_PAGEBUTTON = 0x0100;
// BKM_SETNOTEBOOKCOLORS: which colour (mp2).
inline constexpr ULONG BKA_BACKGROUNDPAGECOLORINDEX = 0x0001;
// A running number, not a set of bits, so these cannot be combined; each colour takes a message of
// its own. Odd numbers take a colour index in mp1, the even number after each takes the colour
// value for the same part.
inline constexpr ULONG BKA_BACKGROUNDPAGECOLOR = 0x0002;
inline constexpr ULONG BKA_BACKGROUNDMAJORCOLORINDEX = 0x0003;
inline constexpr ULONG BKA_BACKGROUNDMAJORCOLOR = 0x0004;
inline constexpr ULONG BKA_BACKGROUNDMINORCOLORINDEX = 0x0005;
inline constexpr ULONG BKA_BACKGROUNDMINORCOLOR = 0x0006;
inline constexpr ULONG BKA_FOREGROUNDMAJORCOLORINDEX = 0x0007;
inline constexpr ULONG BKA_FOREGROUNDMAJORCOLOR = 0x0008;
inline constexpr ULONG BKA_FOREGROUNDMINORCOLORINDEX = 0x0009;
inline constexpr ULONG BKA_FOREGROUNDMINORCOLOR = 0x000A;

// Window styles.
inline constexpr ULONG WS_VISIBLE = 0x80000000;
// The general styles use the upper 16 bits. The BS_, ES_, LS_ and BKS_ styles above stay below
// 0x00010000, so both sorts can be joined in the one style argument of WinCreateWindow.
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_PARENTCLIP = 0x08000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_SYNCPAINT = 0x02000000;
inline constexpr ULONG WS_MINIMIZED = 0x01000000;
inline constexpr ULONG WS_MAXIMIZED = 0x00800000;
inline constexpr ULONG WS_ANIMATE = 0x00400000;
inline constexpr ULONG WS_GROUP = 0x00010000;
// WS_TABSTOP makes a control a stop for the Tab key, while WS_GROUP marks the first control of a
// group within which the arrow keys move. The group runs up to the next control with WS_GROUP, so
// the creation order of the controls matters.
inline constexpr ULONG WS_TABSTOP = 0x00020000;
inline constexpr ULONG WS_MULTISELECT = 0x00040000;

// Window class styles.
inline constexpr ULONG CS_MOVENOTIFY = 0x00000001;
// Class styles go to WinRegisterClass and hold for all windows of the class. In a window's style
// argument the same bits mean something else: 0x00000004 is ES_AUTOSCROLL for an entry field.
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004;
inline constexpr ULONG CS_HITTEST = 0x00000008;
inline constexpr ULONG CS_SYNCPAINT = 0x02000000;

// Frame styles (dialog templates) and frame creation flags.
inline constexpr ULONG FS_ICON = 0x00000001;
// FS_ and FCF_ flags with like names have different values and must not be exchanged:
// FS_ACCELTABLE is 0x00000002, which as a creation flag is FCF_SYSMENU, and FS_BORDER (0x00000100)
// equals FCF_DLGBORDER.
inline constexpr ULONG FS_ACCELTABLE = 0x00000002;
inline constexpr ULONG FS_SHELLPOSITION = 0x00000004;
inline constexpr ULONG FS_TASKLIST = 0x00000008;
inline constexpr ULONG FS_NOBYTEALIGN = 0x00000010;
inline constexpr ULONG FS_NOMOVEWITHOWNER = 0x00000020;
inline constexpr ULONG FS_SYSMODAL = 0x00000040;
inline constexpr ULONG FS_DLGBORDER = 0x00000080;
inline constexpr ULONG FS_BORDER = 0x00000100;
inline constexpr ULONG FS_SCREENALIGN = 0x00000200;
inline constexpr ULONG FS_MOUSEALIGN = 0x00000400;
inline constexpr ULONG FS_SIZEBORDER = 0x00000800;

inline constexpr ULONG FCF_TITLEBAR = 0x00000001;
inline constexpr ULONG FCF_SYSMENU = 0x00000002;
inline constexpr ULONG FCF_MENU = 0x00000004;
inline constexpr ULONG FCF_SIZEBORDER = 0x00000008;
inline constexpr ULONG FCF_MINBUTTON = 0x00000010;
inline constexpr ULONG FCF_MAXBUTTON = 0x00000020;
// Both buttons at once: FCF_MINBUTTON | FCF_MAXBUTTON = 0x10 + 0x20. A test with & is also
// non-zero when just one of them is set.
inline constexpr ULONG FCF_MINMAX = 0x00000030;
inline constexpr ULONG FCF_VERTSCROLL = 0x00000040;
inline constexpr ULONG FCF_HORZSCROLL = 0x00000080;
inline constexpr ULONG FCF_DLGBORDER = 0x00000100;
inline constexpr ULONG FCF_BORDER = 0x00000200;
inline constexpr ULONG FCF_SHELLPOSITION = 0x00000400;
inline constexpr ULONG FCF_TASKLIST = 0x00000800;
inline constexpr ULONG FCF_NOBYTEALIGN = 0x00001000;
inline constexpr ULONG FCF_NOMOVEWITHOWNER = 0x00002000;
inline constexpr ULONG FCF_ICON = 0x00004000;
inline constexpr ULONG FCF_ACCELTABLE = 0x00008000;
inline constexpr ULONG FCF_SYSMODAL = 0x00010000;
inline constexpr ULONG FCF_SCREENALIGN = 0x00020000;
inline constexpr ULONG FCF_MOUSEALIGN = 0x00040000;
inline constexpr ULONG FCF_AUTOICON = 0x40000000;
// The sum of title bar, system menu, menu, size border and both buttons (0x003F), shell position
// and task list (0x0C00), and icon and accelerator table (0xC000). Menu, icon and table come from
// the resource id given to WinCreateStdWindow; clear those bits for a frame that has no such
// resources.
inline constexpr ULONG FCF_STANDARD = 0x0000CC3F;

// Accelerator table flags.
inline constexpr USHORT AF_CHAR = 0x0001;
inline constexpr USHORT AF_VIRTUALKEY = 0x0002;
inline constexpr USHORT AF_SCANCODE = 0x0004;
// The key kinds and the Shift, Ctrl and Alt bits equal their KC_ counterparts, so the modifiers of
// an accelerator and of a WM_CHAR can be compared under the common mask 0x0038.
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;
// Here the likeness to the KC_ flags ends: 0x0040 is KC_KEYUP in a key message, and KC_LONEKEY
// (0x0100) is AF_SYSCOMMAND in an accelerator. Whole flag words must not be copied from one to the
// other.
inline constexpr USHORT AF_LONEKEY = 0x0040;
inline constexpr USHORT AF_SYSCOMMAND = 0x0100;
inline constexpr USHORT AF_HELP = 0x0200;

// WM_CHAR key flags.
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
// Marks the release of a key. A handler that acts on key presses has to leave such messages out,
// or one keystroke would count twice.
inline constexpr USHORT KC_KEYUP = 0x0040;
// The key was already down before this message, as with automatic repeat. Check it where holding a
// key must not repeat an action.
inline constexpr USHORT KC_PREVDOWN = 0x0080;
inline constexpr USHORT KC_LONEKEY = 0x0100;

// Virtual keys.
inline constexpr USHORT VK_BUTTON1 = 0x01;
inline constexpr USHORT VK_BUTTON2 = 0x02;
inline constexpr USHORT VK_BUTTON3 = 0x03;
inline constexpr USHORT VK_BREAK = 0x04;
inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
// Shift+Tab has a code of its own, so code that moves backwards looks for VK_BACKTAB rather than
// for VK_TAB with KC_SHIFT.
inline constexpr USHORT VK_BACKTAB = 0x07;
// The Enter key of the main keyboard; VK_ENTER is the one on the numeric keypad. Code that reacts
// to Enter normally has to accept both.
inline constexpr USHORT VK_NEWLINE = 0x08;
inline constexpr USHORT VK_SHIFT = 0x09;
inline constexpr USHORT VK_CTRL = 0x0A;
inline constexpr USHORT VK_ALT = 0x0B;
inline constexpr USHORT VK_ALTGRAF = 0x0C;
inline constexpr USHORT VK_PAUSE = 0x0D;
inline constexpr USHORT VK_CAPSLOCK = 0x0E;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_PRINTSCRN = 0x19;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_SCRLLOCK = 0x1C;
inline constexpr USHORT VK_NUMLOCK = 0x1D;
inline constexpr USHORT VK_ENTER = 0x1E;
inline constexpr USHORT VK_SYSRQ = 0x1F;
inline constexpr USHORT VK_F1 = 0x20;
// The function keys run without gaps, so Fn is VK_F1 + n - 1: F10 is 0x20 + 9 = 0x29. The codes
// overlap with character codes (0x20 is also the blank), so KC_VIRTUALKEY must be checked before a
// code is read as a key.
inline constexpr USHORT VK_F2 = 0x21;
inline constexpr USHORT VK_F3 = 0x22;
inline constexpr USHORT VK_F4 = 0x23;
inline constexpr USHORT VK_F5 = 0x24;
inline constexpr USHORT VK_F6 = 0x25;
inline constexpr USHORT VK_F7 = 0x26;
inline constexpr USHORT VK_F8 = 0x27;
inline constexpr USHORT VK_F9 = 0x28;
inline constexpr USHORT VK_F10 = 0x29;
inline constexpr USHORT VK_F11 = 0x2A;
inline constexpr USHORT VK_F12 = 0x2B;

// Help manager messages.
inline constexpr ULONG HM_DISMISS_WINDOW = 0x0221;
inline constexpr ULONG HM_DISPLAY_HELP = 0x0222;
inline constexpr ULONG HM_EXT_HELP = 0x0223;
inline constexpr ULONG HM_SET_ACTIVE_WINDOW = 0x0224;
inline constexpr ULONG HM_LOAD_HELP_TABLE = 0x0225;
inline constexpr ULONG HM_SET_HELP_WINDOW_TITLE = 0x0227;
inline constexpr ULONG HM_HELP_INDEX = 0x022A;
inline constexpr ULONG HM_HELP_CONTENTS = 0x022B;
inline constexpr ULONG HM_KEYS_HELP = 0x022C;
inline constexpr ULONG HM_ERROR = 0x022E;
// HM_DISPLAY_HELP: kind of the id in mp1 (mp2).
inline constexpr USHORT HM_RESOURCEID = 0;
// HM_RESOURCEID is 0, so an mp2 left at zero makes mp1 a numeric panel id. With HM_PANELNAME mp1
// is a panel's name instead, and the two must be set together.
inline constexpr USHORT HM_PANELNAME = 1;

// Standard file dialog flags and results.
inline constexpr ULONG FDS_CENTER = 0x00000001;
inline constexpr ULONG FDS_CUSTOM = 0x00000002;
inline constexpr ULONG FDS_FILTERUNION = 0x00000004;
inline constexpr ULONG FDS_HELPBUTTON = 0x00000008;
inline constexpr ULONG FDS_APPLYBUTTON = 0x00000010;
inline constexpr ULONG FDS_PRELOAD_VOLINFO = 0x00000020;
inline constexpr ULONG FDS_MODELESS = 0x00000040;
inline constexpr ULONG FDS_INCLUDE_EAS = 0x00000080;
inline constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;
// Choose either this or FDS_OPEN_DIALOG: they select the kind of dialog, while the other flags add
// to it.
inline constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200;
inline constexpr ULONG FDS_MULTIPLESEL = 0x00000400;
inline constexpr ULONG FDS_ENABLEFILELB = 0x00000800;
inline constexpr LONG FDS_SUCCESSFUL = 0;

// Message-box styles.
inline constexpr ULONG MB_OK = 0x0000;
inline constexpr ULONG MB_OKCANCEL = 0x0001;
inline constexpr ULONG MB_RETRYCANCEL = 0x0002;
inline constexpr ULONG MB_ABORTRETRYIGNORE = 0x0003;
inline constexpr ULONG MB_YESNO = 0x0004;
inline constexpr ULONG MB_YESNOCANCEL = 0x0005;
inline constexpr ULONG MB_CANCEL = 0x0006;
inline constexpr ULONG MB_ENTER = 0x0007;
inline constexpr ULONG MB_ENTERCANCEL = 0x0008;
// The button sets are numbers from 0 to 8, so take them out with this mask and compare:
// MB_ABORTRETRYIGNORE (3) holds the bits of both MB_OKCANCEL (1) and MB_RETRYCANCEL (2).
inline constexpr ULONG MB_BUTTONMASK = 0x000F;
inline constexpr ULONG MB_NOICON = 0x0000;
inline constexpr ULONG MB_ICONQUESTION = 0x0010;
inline constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
inline constexpr ULONG MB_ICONASTERISK = 0x0030;
inline constexpr ULONG MB_ICONHAND = 0x0040;
// Icons are numbered in steps of 0x10 in the same way: MB_ICONASTERISK (0x30) has the bits of the
// question and exclamation icons, so a single-bit test would confuse them.
inline constexpr ULONG MB_ICONMASK = 0x00F0;
inline constexpr ULONG MB_QUERY = MB_ICONQUESTION;
inline constexpr ULONG MB_WARNING = MB_ICONEXCLAMATION;
inline constexpr ULONG MB_INFORMATION = MB_ICONASTERISK;
inline constexpr ULONG MB_CRITICAL = MB_ICONHAND;
inline constexpr ULONG MB_ERROR = MB_CRITICAL;
inline constexpr ULONG MB_DEFBUTTON1 = 0x0000;
// Button set, icon, default button and the remaining flags have separate digits and are joined
// with |. A movable yes/no question with No as default is MB_YESNO | MB_QUERY | MB_DEFBUTTON2 |
// MB_MOVEABLE = 0x4114.
inline constexpr ULONG MB_DEFBUTTON2 = 0x0100;
inline constexpr ULONG MB_DEFBUTTON3 = 0x0200;
inline constexpr ULONG MB_APPLMODAL = 0x0000;
inline constexpr ULONG MB_SYSTEMMODAL = 0x1000;
inline constexpr ULONG MB_HELP = 0x2000;
inline constexpr ULONG MB_MOVEABLE = 0x4000;

// Message-box answers.
inline constexpr ULONG MBID_OK = 1;
inline constexpr ULONG MBID_CANCEL = 2;
inline constexpr ULONG MBID_ABORT = 3;
inline constexpr ULONG MBID_RETRY = 4;
inline constexpr ULONG MBID_IGNORE = 5;
inline constexpr ULONG MBID_YES = 6;
// Answers are plain numbers and none of them is 0, No included. Compare with the expected answer;
// a bare truth test would take No for Yes.
inline constexpr ULONG MBID_NO = 7;
inline constexpr ULONG MBID_HELP = 8;
inline constexpr ULONG MBID_ENTER = 9;
// The box could not be shown, so nobody has answered. Code that treats whatever is not MBID_NO as
// consent would go ahead on this value too.
inline constexpr ULONG MBID_ERROR = 0xFFFF;

// System values (WinQuerySysValue).
inline constexpr LONG SV_CXSCREEN = 20;
inline constexpr LONG SV_CYSCREEN = 21;
inline constexpr LONG SV_CXPOINTER = 22;
inline constexpr LONG SV_CYPOINTER = 23;
