// The context menu of the graph window (menu 2): the picture saved, copied or printed, and the
// ranges of the window's drawing restored.
#include <array>

#include "platform/pmcontrols.h"
#include "platform/restypes.h"
#include "resources/resids.h"

namespace {

constexpr MenuItem Separator {0, nullptr, MIS_SEPARATOR, 0};

constexpr std::array GraphItems {
    MenuItem {CM_PICTURESAVE, "Bild ~speichern...", MIS_TEXT, 0},
    MenuItem {CM_PICTURECOPY, "Bild ~kopieren", MIS_TEXT, 0},
    MenuItem {CM_PICTUREPRINT, "~Drucken...", MIS_TEXT, 0},
    Separator,
    MenuItem {CM_ORIGINALVIEW, "~Urspr\x81nglicher Ausschnitt", MIS_TEXT, 0},
};
constexpr MenuTemplate GraphMenu {ID_GRAPHMENU, GraphItems};

const MenuRegistration registerGraphMenu(GraphMenu);

} // namespace
