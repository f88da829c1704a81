// main() of the unit and widget test programs: a QApplication on the offscreen platform
// (unless another is asked for), then GoogleTest. Lab test programs refuse to run outside the
// network lab.
#include <QApplication>
#include <gtest/gtest.h>

#ifdef WIZARD_LAB_TESTS
#include "Lab.h"
#include <cstdio>
#endif

// The sanitizers read their options before main(): leaks in Qt's own start-up are not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {
void setDefault(const char* name, const char* value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}
} // namespace

int main(int argc, char* argv[])
{
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("WIZARD_RESOURCES", WIZARD_RESOURCES_DEFAULT);
    setDefault("WIZARD_SOURCE_DIR", WIZARD_SOURCE_DIR_DEFAULT);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
#ifdef WIZARD_LAB_TESTS
    QString why;
    if (!lab::insideLab(&why)) {
        std::fprintf(stderr, "refusing to run outside the network lab: %s\n", qPrintable(why));
        return 3;
    }
#endif
    return RUN_ALL_TESTS();
}
