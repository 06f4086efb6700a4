// The message boxes of the Qt desktop: a QMessageBox with Qt's own (German) button texts, the
// platform's caption bar over it, the icon, buttons and default button a platform style asks
// for; the backend that shows them modally and answers the MBID_* of the button chosen.
#pragma once

#include <QMessageBox>

#include <string_view>
#include <vector>

#include "platform/pmtypes.h"

namespace pmqt {

// A button of a message box and the MBID_* it answers.
struct BoxChoice {
    QMessageBox::StandardButton button;
    ULONG id;
};
// Sets up the box for the platform style; the buttons with their answers, in order.
std::vector<BoxChoice> SetUpMessageBox(
    QMessageBox &box, std::string_view caption, std::string_view text, ULONG style);

} // namespace pmqt
