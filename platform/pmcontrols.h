// Window classes, the control styles not in pmwinconst.h, menu item styles and presentation
// parameters, with the platform's values. Classes are numeric ids here (the platform's
// predefined class atoms), used by dialog templates and by WinCreateWindow.
#pragma once

#include <cstdint>

#include "platform/pmwinconst.h"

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

// Frame style beside those in pmwinconst.h.
inline constexpr std::uint32_t FS_AUTOICON = 0x1000u;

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

// List box style beside those in pmwinconst.h (no style bit: single selection).
inline constexpr std::uint32_t LS_EXTENDEDSEL = 0x0010u;

// Menu item styles (the attributes MIA_* are in pmwinconst.h).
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

// Presentation parameters of windows and controls.
inline constexpr std::uint32_t PP_FOREGROUNDCOLOR = 1;
inline constexpr std::uint32_t PP_FOREGROUNDCOLORINDEX = 2;
inline constexpr std::uint32_t PP_BACKGROUNDCOLOR = 3;
inline constexpr std::uint32_t PP_BACKGROUNDCOLORINDEX = 4;
inline constexpr std::uint32_t PP_FONTNAMESIZE = 15;
