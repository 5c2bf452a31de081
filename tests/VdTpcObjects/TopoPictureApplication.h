#pragma once
// The one Qt application of the module's picture tests (offscreen unless the environment
// names a platform); every picture test of the program shares it.

#include <QApplication>

namespace vdTopoTest
{
inline QApplication& pictureApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_VdTpcObjects";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
} // namespace vdTopoTest
