#pragma once
// The TrueType faces the host ships (resources/fonts/dejavu) as Qt's application fonts: every
// window, grid and control draws with them, whatever faces the machine has installed. A face
// name of a logical font maps to one of them as text styles map it (GiFontLibrary): Arial and
// other sans faces to DejaVu Sans, Arial Narrow to DejaVu Sans Condensed, Times New Roman and
// other serif faces to DejaVu Serif, Courier New and other fixed faces to DejaVu Sans Mono, any
// other name to DejaVu Sans.

#include <QFont>
#include <QString>
#include <QStringList>

namespace vdui
{
// Registers the shipped faces with Qt, once, when the application exists. The families Qt
// reads from them, in the order of the files; empty while there is no application or when the
// resource folder holds none (a broken installation, reported once on the standard error).
QStringList registerShippedFaces();
// The font of a face name with its weight and slant, from the shipped families only.
QFont shippedFont(const QString& faceName, bool bold, bool italic);
} // namespace vdui
