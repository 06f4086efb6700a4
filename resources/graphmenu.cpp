// The context menu of the graph window (menu 2, menu 3 with "Weißer Hintergrund" checked): the
// picture saved, copied or printed, on white or not, and the ranges of the window's drawing
// restored; accelerator table 2: the keys of its entries (the
// graph window adds those of the main window's table).
#include <array>

#include "platform/pmcontrols.h"
#include "platform/restypes.h"
#include "resources/resids.h"

namespace {

constexpr MenuItem Separator {0, nullptr, MIS_SEPARATOR, 0};

template <std::uint16_t WhiteAttr>
constexpr std::array GraphItems {
    MenuItem {CM_PICTURESAVE, "Bild ~speichern...\tCtrl+G", MIS_TEXT, 0},
    MenuItem {CM_PICTURECOPY, "Bild ~kopieren\tCtrl+C", MIS_TEXT, 0},
    MenuItem {CM_PICTUREPRINT, "~Drucken...\tCtrl+D", MIS_TEXT, 0},
    MenuItem {CM_WHITEBACKGROUND,
        "~Wei\xE1"
        "er Hintergrund",
        MIS_TEXT, WhiteAttr},
    Separator,
    MenuItem {CM_ORIGINALVIEW, "~Urspr\x81nglicher Ausschnitt\tHome", MIS_TEXT, 0},
};
constexpr MenuTemplate GraphMenu {ID_GRAPHMENU, GraphItems<0>};
constexpr MenuTemplate GraphMenuWhite {ID_GRAPHMENU_WHITE, GraphItems<MIA_CHECKED>};

constexpr std::array GraphAccelEntries {
    AccelEntry {AF_CHAR | AF_CONTROL, 'g', CM_PICTURESAVE},
    AccelEntry {AF_CHAR | AF_CONTROL, 'c', CM_PICTURECOPY},
    AccelEntry {AF_CHAR | AF_CONTROL, 'd', CM_PICTUREPRINT},
};
constexpr AccelTable GraphAccelTable {ID_GRAPHMENU, 850, GraphAccelEntries};

const MenuRegistration registerGraphMenu(GraphMenu);
const MenuRegistration registerGraphMenuWhite(GraphMenuWhite);
const AccelRegistration registerGraphAccelTable(GraphAccelTable);

} // namespace
