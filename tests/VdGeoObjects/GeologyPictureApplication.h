#pragma once
// The one Qt application of the geology test program, made offscreen on first use, for the
// tests that render pictures through the host's graphics system: a second QApplication in one
// process breaks Qt at exit, so every picture test of the program takes it from here.

#include <QApplication>

inline QApplication& vdgoTestPictureApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_VdGeoObjects";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
