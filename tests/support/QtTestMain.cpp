// main() of the unit, widget and lab test programs: a QApplication on the offscreen platform
// (unless another is asked for), then GoogleTest. Lab test programs refuse to run outside the
// network lab: they link LabTestsOnly.cpp, the others UnitTestsOnly.cpp, so that this file is
// compiled once for all of them.
#include "Lab.h"
#include "TestProgramKind.h"
#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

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
    QString why;
    if (testProgramNeedsLab() && !lab::insideLab(&why)) {
        std::fprintf(stderr, "refusing to run outside the network lab: %s\n", qPrintable(why));
        return 3;
    }
    const int failed = RUN_ALL_TESTS();
    // ctest runs a program whole or in shards (tests/CMakeLists.txt): a run whose cases all
    // skipped reports that with the exit code ctest takes for "skipped".
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (failed == 0 && run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count())
        return 77;
    return failed;
}
