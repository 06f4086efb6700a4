// Resources registered from other files are found by id; a later registration replaces.
#include <gtest/gtest.h>

#include <array>

#include "platform/pmcontrols.h"
#include "platform/restypes.h"

namespace {

constexpr std::array Controls {ControlTemplate {WC_STATIC, "x", 1, 0, 0, 10, 10, SS_TEXT}};
// Both templates share the id 9001 and differ in their titles, which tell the tests which one the
// registry returned.
constexpr DialogTemplate First {9001, "first", 0, 0, 0, 0, 10, 10, Controls};
constexpr DialogTemplate Second {9001, "second", 0, 0, 0, 0, 10, 10, Controls};
constexpr BitmapResource Picture {9002, ImageKind::Bitmap, 1, 1, "<svg/>"};
constexpr BitmapResource Icon {9002, ImageKind::Icon, 2, 2, "<svg/>"};

// These objects register while static objects are initialised, before main runs the tests.
const DialogRegistration registerFirst(First);
const BitmapRegistration registerPicture(Picture);
const BitmapRegistration registerIcon(Icon);

TEST(Registry, FindsStaticRegistrationsAndBuiltins)
{
    ASSERT_NE(FindDialogTemplate(9001), nullptr);
    EXPECT_STREQ(FindDialogTemplate(9001)->title, "first");
    EXPECT_NE(FindDialogTemplate(200), nullptr) << "builtins stay";
    EXPECT_EQ(FindDialogTemplate(9999), nullptr);
}

TEST(Registry, BitmapsAndIconsAreSeparateKinds)
{
    // Comparing addresses shows that the lookup returns the registered object itself, and that the
    // icon, registered later under the same id, did not replace the bitmap.
    EXPECT_EQ(FindBitmap(9002), &Picture);
    EXPECT_EQ(FindIcon(9002), &Icon);
}

TEST(Registry, LaterRegistrationReplaces)
{
    DialogRegistration again(Second);
    EXPECT_STREQ(FindDialogTemplate(9001)->title, "second");
    // Registers the first template again, because the registry outlasts this test and the first
    // test expects that title.
    DialogRegistration back(First);
}

} // namespace
