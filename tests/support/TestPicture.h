#pragma once
// Saves what a test drew (a window or an image) as a PNG under the build's test-pictures
// folder, one subfolder per test program, so a reviewer can look at every dialog and view the
// tests drive. Answers the file's path, or an empty string when the picture could not be
// written (a test may check that).

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace vdtest
{
inline QString pictureFolder()
{
    const char* suite = std::getenv("VD_TEST_SUITE");
    QString folder = QString::fromUtf8(VD_TEST_PICTURE_DIR);
    if (suite && *suite)
        folder += QLatin1Char('/') + QString::fromUtf8(suite);
    QDir().mkpath(folder);
    return folder;
}

inline QString savePicture(const QImage& image, const QString& name)
{
    const QString path = pictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    return image.save(path, "PNG") ? path : QString();
}

// The widget as it is shown now, children included (it is laid out and polished first).
inline QString savePicture(QWidget* widget, const QString& name)
{
    if (!widget)
        return QString();
    widget->ensurePolished();
    return savePicture(widget->grab().toImage(), name);
}
} // namespace vdtest
