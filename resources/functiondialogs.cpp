// Dialog templates of the kept functions' list (222) and the integral (224).
#include <array>

#include "platform/pmcontrols.h"
#include "platform/restypes.h"
#include "resources/dialogstyles.h"
#include "resources/resids.h"

namespace {

// WS_GROUP makes each list a group of its own for the cursor keys. LS_NOADJUSTPOS keeps the height
// given in the template; without it PM may shrink the box to a whole number of lines and open a
// gap in the layout.
constexpr std::uint32_t List = WS_VISIBLE | WS_TABSTOP | WS_GROUP | LS_NOADJUSTPOS;
// ES_AUTOSCROLL lets the text grow longer than the visible field.
constexpr std::uint32_t Entry =
    WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_AUTOSCROLL | ES_MARGIN;
// PM's font notation: point size, a dot, then the face name.
constexpr std::array GamePres {PresParam {PP_FONTNAMESIZE, 0, "15.Game-Italic"}};

// Kept functions ------------------------------------------------------------------------------
// The list of the kept functions with the colours beside it; below, the check box and the
// buttons acting on the selected one, then OK and help.

constexpr std::array KeptListControls {
    ControlTemplate {WC_STATIC, "Behaltene Funktionen:", 106, 6, 144, 200, 8, LABEL_STYLE},
    ControlTemplate {WC_LISTBOX, "", IDK_LIST, 6, 58, 204, 84, List | LS_HORZSCROLL},
    ControlTemplate {WC_STATIC, "Farbe:", 107, 216, 144, 78, 8, LABEL_STYLE},
    ControlTemplate {WC_LISTBOX, "", IDK_COLORS, 216, 58, 78, 84, List},
    ControlTemplate {WC_BUTTON, "~sichtbar", IDK_VISIBLE, 6, 42, 80, 10,
        WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX},
    ControlTemplate {WC_BUTTON, "\x9A~bernehmen", IDK_TAKE, 6, 22, 64, 14, PUSH_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~Entfernen", IDK_REMOVE, 76, 22, 64, 14, PUSH_BUTTON_STYLE},
    ControlTemplate {
        WC_BUTTON, "~Alle entfernen", IDK_REMOVEALL, 146, 22, 64, 14, PUSH_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~OK", IDB_OK, 6, 4, 50, 14, DEFAULT_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~Hilfe", IDB_HELP, 244, 4, 50, 14, PUSH_BUTTON_STYLE},
};

// PM counts y upwards from the bottom edge, so the buttons at y = 4 are the lowest row and the
// labels at y = 144 stand just above the lists, which end at 58 + 84 = 142. The right margin is 6
// units: 216 + 78 = 294 of 300. The check box starts a group that the three buttons after it join,
// as they lack WS_GROUP; OK starts the next one.
constexpr DialogTemplate KeptListDialog {
    DLG_KEPTLIST,
    "Funktionsliste",
    DIALOG_FRAME_STYLE,
    DIALOG_FRAME_FLAGS,
    40,
    50,
    300,
    164,
    KeptListControls,
};

// Integral ------------------------------------------------------------------------------------
// The function, the bounds, the result lines; "Berechnen" takes Enter.

constexpr std::array IntegralControls {
    ControlTemplate {WC_STATIC, " f(x) =", 105, 6, 128, 40, 14, LABEL_STYLE, GamePres},
    ControlTemplate {WC_STATIC, "", IDI_TEXT, 46, 128, 168, 14, LABEL_STYLE, GamePres},
    ControlTemplate {WC_STATIC, "a =", 106, 6, 112, 16, 10, LABEL_STYLE},
    ControlTemplate {WC_ENTRYFIELD, "", IDI_A, 24, 112, 80, 10, Entry},
    ControlTemplate {WC_STATIC, "b =", 107, 116, 112, 16, 10, LABEL_STYLE},
    ControlTemplate {WC_ENTRYFIELD, "", IDI_B, 134, 112, 80, 10, Entry},
    ControlTemplate {WC_LISTBOX, "", IDI_RESULTS, 6, 24, 208, 82, List | LS_HORZSCROLL},
    ControlTemplate {WC_BUTTON, "~Berechnen", IDI_COMPUTE, 6, 4, 50, 14, DEFAULT_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~OK", IDB_OK, 62, 4, 50, 14, PUSH_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~Hilfe", IDB_HELP, 164, 4, 50, 14, PUSH_BUTTON_STYLE},
};

// The widest rows end at x = 214, such as the result list with 6 + 208, which leaves 6 of the 220
// units as margin. OK has the plain button style here, because a dialog should have just one
// default button.
constexpr DialogTemplate IntegralDialog {
    DLG_INTEGRAL,
    "Integral",
    DIALOG_FRAME_STYLE,
    DIALOG_FRAME_FLAGS,
    60,
    60,
    220,
    158,
    IntegralControls,
};

// The templates are constexpr, so they are complete before any constructor runs at start-up,
// whatever the order of the source files.
const DialogRegistration registerKeptList(KeptListDialog);
const DialogRegistration registerIntegral(IntegralDialog);

} // namespace
