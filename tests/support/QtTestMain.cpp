// main() of the unit and widget test programs: a QApplication on the offscreen platform
// (unless another is asked for), then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#ifdef WIZARD_LAB_TESTS
#include "Lab.h"
#include <cstdio>
#endif

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
#ifdef WIZARD_LAB_TESTS
    QString why;
    if (!::testing::GTEST_FLAG(list_tests) && !lab::insideLab(&why)) {
        std::fprintf(stderr, "refusing to run outside the network lab: %s\n", qPrintable(why));
        return 3;
    }
#endif
    return RUN_ALL_TESTS();
}
