// Window classes and window/control styles of the platform, with the platform's values.
// Classes are numeric ids here (the platform's predefined class atoms), used by dialog
// templates and by WinCreateWindow.
#pragma once

#include <cstdint>

// Predefined window classes.
inline constexpr std::uint32_t WC_FRAME = 0xFFFF0001u;
inline constexpr std::uint32_t WC_COMBOBOX = 0xFFFF0002u;
inline constexpr std::uint32_t WC_BUTTON = 0xFFFF0003u;
inline constexpr std::uint32_t WC_MENU = 0xFFFF0004u;
inline constexpr std::uint32_t WC_STATIC = 0xFFFF0005u;
inline constexpr std::uint32_t WC_ENTRYFIELD = 0xFFFF0006u;
inline constexpr std::uint32_t WC_LISTBOX = 0xFFFF0007u;
inline constexpr std::uint32_t WC_SCROLLBAR = 0xFFFF0008u;
inline constexpr std::uint32_t WC_TITLEBAR = 0xFFFF0009u;
inline constexpr std::uint32_t WC_MLE = 0xFFFF000Au;
inline constexpr std::uint32_t WC_SPINBUTTON = 0xFFFF0020u;
inline constexpr std::uint32_t WC_CONTAINER = 0xFFFF0025u;
inline constexpr std::uint32_t WC_SLIDER = 0xFFFF0026u;
inline constexpr std::uint32_t WC_VALUESET = 0xFFFF0027u;
inline constexpr std::uint32_t WC_NOTEBOOK = 0xFFFF0028u;

// Window styles (upper half of a style word).
inline constexpr std::uint32_t WS_VISIBLE = 0x80000000u;
inline constexpr std::uint32_t WS_DISABLED = 0x40000000u;
inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x20000000u;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x10000000u;
inline constexpr std::uint32_t WS_PARENTCLIP = 0x08000000u;
inline constexpr std::uint32_t WS_SAVEBITS = 0x04000000u;
inline constexpr std::uint32_t WS_SYNCPAINT = 0x02000000u;
inline constexpr std::uint32_t WS_MINIMIZED = 0x01000000u;
inline constexpr std::uint32_t WS_MAXIMIZED = 0x00800000u;
inline constexpr std::uint32_t WS_ANIMATE = 0x00400000u;
inline constexpr std::uint32_t WS_GROUP = 0x00010000u;
inline constexpr std::uint32_t WS_TABSTOP = 0x00020000u;
inline constexpr std::uint32_t WS_MULTISELECT = 0x00040000u;

// Frame styles (dialog frames).
inline constexpr std::uint32_t FS_ICON = 0x0001u;
inline constexpr std::uint32_t FS_ACCELTABLE = 0x0002u;
inline constexpr std::uint32_t FS_SHELLPOSITION = 0x0004u;
inline constexpr std::uint32_t FS_TASKLIST = 0x0008u;
inline constexpr std::uint32_t FS_NOBYTEALIGN = 0x0010u;
inline constexpr std::uint32_t FS_NOMOVEWITHOWNER = 0x0020u;
inline constexpr std::uint32_t FS_SYSMODAL = 0x0040u;
inline constexpr std::uint32_t FS_DLGBORDER = 0x0080u;
inline constexpr std::uint32_t FS_BORDER = 0x0100u;
inline constexpr std::uint32_t FS_SCREENALIGN = 0x0200u;
inline constexpr std::uint32_t FS_MOUSEALIGN = 0x0400u;
inline constexpr std::uint32_t FS_SIZEBORDER = 0x0800u;
inline constexpr std::uint32_t FS_AUTOICON = 0x1000u;

// Button styles; the low four bits are the primary style.
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0000u;
inline constexpr std::uint32_t BS_CHECKBOX = 0x0001u;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x0002u;
inline constexpr std::uint32_t BS_RADIOBUTTON = 0x0003u;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x0004u;
inline constexpr std::uint32_t BS_3STATE = 0x0005u;
inline constexpr std::uint32_t BS_AUTO3STATE = 0x0006u;
inline constexpr std::uint32_t BS_USERBUTTON = 0x0007u;
inline constexpr std::uint32_t BS_PRIMARYSTYLES = 0x000Fu;
inline constexpr std::uint32_t BS_BITMAP = 0x0040u;
inline constexpr std::uint32_t BS_ICON = 0x0080u;
inline constexpr std::uint32_t BS_HELP = 0x0100u;
inline constexpr std::uint32_t BS_SYSCOMMAND = 0x0200u;
inline constexpr std::uint32_t BS_DEFAULT = 0x0400u;
inline constexpr std::uint32_t BS_NOPOINTERFOCUS = 0x0800u;
inline constexpr std::uint32_t BS_NOBORDER = 0x1000u;
inline constexpr std::uint32_t BS_NOCURSORSELECT = 0x2000u;
inline constexpr std::uint32_t BS_AUTOSIZE = 0x4000u;

// Static control styles; the low seven bits are the primary style, DT_* give the text layout.
inline constexpr std::uint32_t SS_TEXT = 0x0001u;
inline constexpr std::uint32_t SS_GROUPBOX = 0x0002u;
inline constexpr std::uint32_t SS_ICON = 0x0003u;
inline constexpr std::uint32_t SS_BITMAP = 0x0004u;
inline constexpr std::uint32_t SS_FGNDRECT = 0x0005u;
inline constexpr std::uint32_t SS_HALFTONERECT = 0x0006u;
inline constexpr std::uint32_t SS_BKGNDRECT = 0x0007u;
inline constexpr std::uint32_t SS_FGNDFRAME = 0x0008u;
inline constexpr std::uint32_t SS_HALFTONEFRAME = 0x0009u;
inline constexpr std::uint32_t SS_BKGNDFRAME = 0x000Au;
inline constexpr std::uint32_t SS_SYSICON = 0x000Bu;
inline constexpr std::uint32_t SS_AUTOSIZE = 0x0040u;
inline constexpr std::uint32_t SS_PRIMARYSTYLES = 0x003Fu;

inline constexpr std::uint32_t DT_LEFT = 0x0000u;
inline constexpr std::uint32_t DT_QUERYEXTENT = 0x0002u;
inline constexpr std::uint32_t DT_UNDERSCORE = 0x0010u;
inline constexpr std::uint32_t DT_STRIKEOUT = 0x0020u;
inline constexpr std::uint32_t DT_TEXTATTRS = 0x0040u;
inline constexpr std::uint32_t DT_EXTERNALLEADING = 0x0080u;
inline constexpr std::uint32_t DT_CENTER = 0x0100u;
inline constexpr std::uint32_t DT_RIGHT = 0x0200u;
inline constexpr std::uint32_t DT_TOP = 0x0000u;
inline constexpr std::uint32_t DT_VCENTER = 0x0400u;
inline constexpr std::uint32_t DT_BOTTOM = 0x0800u;
inline constexpr std::uint32_t DT_HALFTONE = 0x1000u;
inline constexpr std::uint32_t DT_MNEMONIC = 0x2000u;
inline constexpr std::uint32_t DT_WORDBREAK = 0x4000u;
inline constexpr std::uint32_t DT_ERASERECT = 0x8000u;

// Entry field styles.
inline constexpr std::uint32_t ES_LEFT = 0x0000u;
inline constexpr std::uint32_t ES_CENTER = 0x0001u;
inline constexpr std::uint32_t ES_RIGHT = 0x0002u;
inline constexpr std::uint32_t ES_AUTOSCROLL = 0x0004u;
inline constexpr std::uint32_t ES_MARGIN = 0x0008u;
inline constexpr std::uint32_t ES_AUTOTAB = 0x0010u;
inline constexpr std::uint32_t ES_READONLY = 0x0020u;
inline constexpr std::uint32_t ES_COMMAND = 0x0040u;
inline constexpr std::uint32_t ES_UNREADABLE = 0x0080u;
inline constexpr std::uint32_t ES_AUTOSIZE = 0x0200u;

// List box styles (no style bit: single selection).
inline constexpr std::uint32_t LS_MULTIPLESEL = 0x0001u;
inline constexpr std::uint32_t LS_OWNERDRAW = 0x0002u;
inline constexpr std::uint32_t LS_NOADJUSTPOS = 0x0004u;
inline constexpr std::uint32_t LS_HORZSCROLL = 0x0008u;
inline constexpr std::uint32_t LS_EXTENDEDSEL = 0x0010u;

// Notebook styles.
inline constexpr std::uint32_t BKS_BACKPAGESBR = 0x0001u;
inline constexpr std::uint32_t BKS_BACKPAGESBL = 0x0002u;
inline constexpr std::uint32_t BKS_BACKPAGESTR = 0x0004u;
inline constexpr std::uint32_t BKS_BACKPAGESTL = 0x0008u;
inline constexpr std::uint32_t BKS_MAJORTABRIGHT = 0x0010u;
inline constexpr std::uint32_t BKS_MAJORTABLEFT = 0x0020u;
inline constexpr std::uint32_t BKS_MAJORTABTOP = 0x0040u;
inline constexpr std::uint32_t BKS_MAJORTABBOTTOM = 0x0080u;
inline constexpr std::uint32_t BKS_SQUARETABS = 0x0000u;
inline constexpr std::uint32_t BKS_ROUNDEDTABS = 0x0100u;
inline constexpr std::uint32_t BKS_POLYGONTABS = 0x0200u;
inline constexpr std::uint32_t BKS_SOLIDBIND = 0x0000u;
inline constexpr std::uint32_t BKS_SPIRALBIND = 0x0400u;
inline constexpr std::uint32_t BKS_STATUSTEXTLEFT = 0x0000u;
inline constexpr std::uint32_t BKS_STATUSTEXTRIGHT = 0x1000u;
inline constexpr std::uint32_t BKS_STATUSTEXTCENTER = 0x2000u;
inline constexpr std::uint32_t BKS_TABTEXTLEFT = 0x0000u;
inline constexpr std::uint32_t BKS_TABTEXTRIGHT = 0x4000u;
inline constexpr std::uint32_t BKS_TABTEXTCENTER = 0x8000u;

// Menu item styles and attributes.
inline constexpr std::uint16_t MIS_TEXT = 0x0001u;
inline constexpr std::uint16_t MIS_BITMAP = 0x0002u;
inline constexpr std::uint16_t MIS_SEPARATOR = 0x0004u;
inline constexpr std::uint16_t MIS_OWNERDRAW = 0x0008u;
inline constexpr std::uint16_t MIS_SUBMENU = 0x0010u;
inline constexpr std::uint16_t MIS_MULTMENU = 0x0020u;
inline constexpr std::uint16_t MIS_SYSCOMMAND = 0x0040u;
inline constexpr std::uint16_t MIS_HELP = 0x0080u;
inline constexpr std::uint16_t MIS_STATIC = 0x0100u;
inline constexpr std::uint16_t MIS_BUTTONSEPARATOR = 0x0200u;
inline constexpr std::uint16_t MIS_BREAK = 0x0400u;
inline constexpr std::uint16_t MIS_BREAKSEPARATOR = 0x0800u;

inline constexpr std::uint16_t MIA_NODISMISS = 0x0020u;
inline constexpr std::uint16_t MIA_FRAMED = 0x1000u;
inline constexpr std::uint16_t MIA_CHECKED = 0x2000u;
inline constexpr std::uint16_t MIA_DISABLED = 0x4000u;
inline constexpr std::uint16_t MIA_HILITED = 0x8000u;

// Presentation parameters of windows and controls.
inline constexpr std::uint32_t PP_FOREGROUNDCOLOR = 1;
inline constexpr std::uint32_t PP_FOREGROUNDCOLORINDEX = 2;
inline constexpr std::uint32_t PP_BACKGROUNDCOLOR = 3;
inline constexpr std::uint32_t PP_BACKGROUNDCOLORINDEX = 4;
inline constexpr std::uint32_t PP_FONTNAMESIZE = 15;
