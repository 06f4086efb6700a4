#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// One QApplication for the whole test binary, on the offscreen platform unless the
// environment chooses another (so gtest_discover_tests also works without a display).
int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
