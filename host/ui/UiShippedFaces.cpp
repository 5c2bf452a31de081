/*
 * Loads the host's TrueType files into Qt's font database once and remembers which family each
 * file stem stands for. shippedFont first makes sure of that registration, then goes from face
 * name to file name to stem to family. Both share one process-wide ShippedFaces record.
 */
#include "ui/UiShippedFaces.h"

#include "gi/GiFontLibrary.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <mutex>

namespace
{
struct ShippedFaces
{
    std::once_flag once;
    QStringList families;
    // The family of each file's stem without its style ("DejaVuSansMono" -> "DejaVu Sans Mono").
    std::map<QString, QString> familyOfStem;
};

ShippedFaces& shippedFaces()
{
    static ShippedFaces faces;
    return faces;
}

// Cuts at the first dot, then at the first hyphen: "DejaVuSans-Bold.ttf" gives "DejaVuSans".
QString stemOf(const QString& fileName)
{
    QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    return stem.section(QLatin1Char('-'), 0, 0);
}
} // namespace

namespace vdui
{
QStringList registerShippedFaces()
{
    ShippedFaces& faces = shippedFaces();
    // Tested outside call_once, so a call made too early does not use up the single registration.
    if (!QGuiApplication::instance())
        return {};
    std::call_once(faces.once, [&faces] {
        const QDir folder(QString::fromStdWString(vdhost::GiFontLibrary::trueTypeFolder()));
        const QStringList files = folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        for (const QString& file : files)
        {
            const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
            const QStringList read = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
            if (read.isEmpty())
                continue;
            // A face may carry its wider family too ("DejaVu Sans" beside "DejaVu Sans
            // Condensed"): the one its file is named after is the face's own.
            const QString stem = stemOf(file);
            QString family = read.first();
            // Family names are compared without blanks: "DejaVu Sans Condensed" matches the stem
            // "DejaVuSansCondensed". With no match the first family stays.
            for (const QString& name : read)
                if (QString(name).remove(QLatin1Char(' ')) == stem)
                    family = name;
            if (!faces.families.contains(family))
                faces.families.append(family);
            // emplace keeps the first entry, so further styles of a stem change nothing.
            faces.familyOfStem.emplace(stem, family);
        }
        if (faces.families.isEmpty())
            std::fprintf(stderr, "vdhost: no TrueType face could be read from %s\n",
                         folder.absolutePath().toLocal8Bit().constData());
    });
    return faces.families;
}

QFont shippedFont(const QString& faceName, bool bold, bool italic)
{
    registerShippedFaces();
    // Asks for the plain file, because the stem drops the style anyway; weight and slant are set
    // on the QFont.
    const QString file = QString::fromStdWString(vdhost::GiFontLibrary::trueTypeFileName(faceName.toStdWString(), false, false));
    const ShippedFaces& faces = shippedFaces();
    const auto found = faces.familyOfStem.find(stemOf(file));
    QFont font(found != faces.familyOfStem.end() ? found->second : QStringLiteral("DejaVu Sans"));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
} // namespace vdui
