// Dialog templates of the about box (200) and the derivatives dialog (221).
#include <array>

#include "platform/pmcontrols.h"
#include "platform/pmgpi.h"
#include "platform/restypes.h"
#include "resources/dialogstyles.h"
#include "resources/resids.h"

namespace {

// Lacks WS_VISIBLE, so the controls that use it add that flag themselves.
constexpr std::uint32_t CenteredText = SS_TEXT | DT_CENTER | DT_VCENTER;

// About box ------------------------------------------------------------------------------------

constexpr std::array AboutPres {PresParam {PP_BACKGROUNDCOLORINDEX, CLR_BLACK}};
// A font entry has its value in the string and 0 in the number; a colour entry has the number
// alone. The black background matches the dialog's own in AboutPres.
constexpr std::array TitlePres {
    PresParam {PP_FONTNAMESIZE, 0, "27.Tms Rmn"},
    PresParam {PP_FOREGROUNDCOLORINDEX, CLR_CYAN},
    PresParam {PP_BACKGROUNDCOLORINDEX, CLR_BLACK},
};
constexpr std::array PlatformPres {
    PresParam {PP_FONTNAMESIZE, 0, "15.Tms Rmn Italic"},
    PresParam {PP_FOREGROUNDCOLORINDEX, CLR_RED},
    PresParam {PP_BACKGROUNDCOLORINDEX, CLR_BLACK},
};
constexpr std::array VersionPres {
    PresParam {PP_FONTNAMESIZE, 0, "15.Tms Rmn Italic"},
    PresParam {PP_FOREGROUNDCOLORINDEX, CLR_BLUE},
    PresParam {PP_BACKGROUNDCOLORINDEX, CLR_BLACK},
};
constexpr std::array OkPres {
    PresParam {PP_FONTNAMESIZE, 0, "15.Tms Rmn Italic"},
    PresParam {PP_FOREGROUNDCOLORINDEX, CLR_YELLOW},
    PresParam {PP_BACKGROUNDCOLORINDEX, CLR_BLACK},
};
// Sets no background colour, unlike the parameter lists of the other texts.
constexpr std::array CreditPres {
    PresParam {PP_FONTNAMESIZE, 0, "15.Tms Rmn Italic"},
    PresParam {PP_FOREGROUNDCOLORINDEX, CLR_BLUE},
};

// After the id come x, y, width and height, with y counted upwards: the OK button at y 9 is near
// the bottom, the title at 177 near the top. The group box spans x 20 to 280 and y 50 to 210
// inside the 300 by 220 dialog. The texts "#700" and "#701" name bitmaps by number and have to
// agree with BMP_ABOUTPICTURE and BMP_LOGO.
constexpr std::array AboutControls {
    ControlTemplate {WC_STATIC, "", 120, 20, 50, 260, 160, GROUP_BOX_STYLE},
    ControlTemplate {WC_STATIC, "#700", 100, 39, 60, 240, 144, WS_VISIBLE | SS_BITMAP},
    ControlTemplate {WC_STATIC, "#701", 105, 43, 61, 50, 20, WS_VISIBLE | SS_BITMAP},
    ControlTemplate {
        WC_STATIC, "Plotan", 105, 40, 177, 93, 26, WS_VISIBLE | CenteredText, TitlePres},
    ControlTemplate {WC_STATIC, "for OS/2 Warp", 14298, 46, 165, 81, 12, WS_VISIBLE | CenteredText,
        PlatformPres},
    ControlTemplate {
        WC_STATIC, "v1.0 Gamma", 103, 55, 146, 63, 19, WS_VISIBLE | CenteredText, VersionPres},
    ControlTemplate {WC_BUTTON, "~OK", IDB_OK, 109, 9, 83, 16, DEFAULT_BUTTON_STYLE, OkPres},
    ControlTemplate {
        WC_STATIC, "by Plotan-Team", 2011, 103, 31, 95, 12, WS_VISIBLE | CenteredText, CreditPres},
};

// FS_SCREENALIGN makes the position 40, 40 relative to the screen instead of the owner window.
constexpr DialogTemplate AboutDialog {
    DLG_ABOUT,
    "Plotan v1.0 Info",
    DIALOG_FRAME_STYLE | FS_SCREENALIGN,
    DIALOG_FRAME_FLAGS,
    40,
    40,
    300,
    220,
    AboutControls,
    AboutPres,
};

// Derivatives dialog -----------------------------------------------------------------------------
// Positions are relative to the whole dialog window: the top 10 units belong to the title bar.

constexpr std::array DerivativesControls {
    ControlTemplate {WC_STATIC, "Ableitungen", IDC_DERIVGROUP, 6, 2, 86, 43, GROUP_BOX_STYLE},
    ControlTemplate {WC_BUTTON, "f'", IDC_DERIV1, 14, 26, 70, 10,
        WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX},
    ControlTemplate {
        WC_BUTTON, "f''", IDC_DERIV2, 14, 15, 70, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    ControlTemplate {
        WC_BUTTON, "f'''", IDC_DERIV3, 14, 4, 70, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    ControlTemplate {WC_BUTTON, "~OK", IDB_OK, 99, 31, 48, 13, DEFAULT_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~Abbruch", IDB_CANCEL, 99, 17, 48, 13, PUSH_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~Hilfe", IDB_HELP, 99, 3, 48, 13, PUSH_BUTTON_STYLE},
};

// Without FS_SCREENALIGN the position is relative to the owner. Of the height 58 the title bar
// takes 10, which leaves 48 for controls; the group box ends at 2 + 43 = 45 and the OK button at
// 31 + 13 = 44.
constexpr DialogTemplate DerivativesDialog {
    DLG_DERIVATIVES,
    "Ableitungen",
    DIALOG_FRAME_STYLE,
    DIALOG_FRAME_FLAGS,
    120,
    100,
    153,
    58,
    DerivativesControls,
};

// The registry keeps the template's address under its id, so the templates need static storage. A
// later registration with the same id replaces the earlier one.
const DialogRegistration registerAbout(AboutDialog);
const DialogRegistration registerDerivatives(DerivativesDialog);

} // namespace
