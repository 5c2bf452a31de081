#pragma once
// The one Qt application of the civil objects tests (offscreen), made on first use: the
// pictures are rendered through the host's graphics system, which needs it.

#include <QApplication>

namespace vdcvtest
{
inline QApplication& application()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_VdCivObjects";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
} // namespace vdcvtest
