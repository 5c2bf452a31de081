#pragma once
// The one Qt application of the test program, made offscreen on first use, for the tests that
// render pictures through the host's graphics system. Every picture test of the program takes it
// from here: a second QApplication in one process breaks Qt at exit.

#include <QApplication>

inline QApplication& vdpfTestPictureApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_VdPrfObjects";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
