// What the test driver's files share in Qt's terms.
#pragma once

#include <Qt>

namespace pmqt::testing {

// The Qt modifiers of KEY_CTRL, KEY_ALT and KEY_SHIFT (platform/qt/testdriver.h).
Qt::KeyboardModifiers QtModifiers(unsigned modifiers);

} // namespace pmqt::testing
