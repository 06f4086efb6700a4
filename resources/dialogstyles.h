#pragma once
// The styles the program's dialog templates share: the frame of a dialog with a title bar, and
// the control styles that recur from template to template. A style only one template uses stays
// beside that template.
#include <cstdint>

#include "platform/pmcontrols.h"

// A movable dialog frame with a border; the frame flags give it a title bar and a system menu.
inline constexpr std::uint32_t DIALOG_FRAME_STYLE =
    WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_NOBYTEALIGN | FS_DLGBORDER;
inline constexpr std::uint32_t DIALOG_FRAME_FLAGS = FCF_TITLEBAR | FCF_SYSMENU;

// A push button in the tab order, and the one that starts a group and takes Enter.
inline constexpr std::uint32_t PUSH_BUTTON_STYLE = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr std::uint32_t DEFAULT_BUTTON_STYLE = PUSH_BUTTON_STYLE | WS_GROUP | BS_DEFAULT;

// A one-line text, left-aligned and centred vertically; a group box around controls.
inline constexpr std::uint32_t LABEL_STYLE = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER;
inline constexpr std::uint32_t GROUP_BOX_STYLE = WS_VISIBLE | SS_GROUPBOX;
