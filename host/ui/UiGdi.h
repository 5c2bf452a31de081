#pragma once
// The Qt side of the device contexts and drawing objects, for the .cpp files of ui/ only.

#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CFont.h"
#include "ui/VdUiResources.h"

#include <QColor>
#include <QFont>
#include <QImage>

struct CBitmapData
{
    QImage image; // Format_RGB32 or Format_ARGB32
};

namespace vdui
{
QColor colorOf(COLORREF color);
COLORREF colorRefOf(const QColor& color);
// The Qt font of a logical font: its face when installed, else the dialog face (DejaVu Sans).
QFont fontOf(const LOGFONT& logFont);
// The font windows and contexts use when none is selected.
QFont dialogFont();
// A picture of the current resource module's table; null when there is none.
QImage loadResourceImage(vdhost::UiResourceKind kind, UINT id);
QImage loadResourceImage(HINSTANCE module, vdhost::UiResourceKind kind, UINT id);
// The picture of an icon or cursor handle (LoadIconW, LoadCursorW); null for a null handle.
QImage imageOfIcon(HICON icon);
QImage imageOfCursor(HCURSOR cursor);
// True with Qt's shape for a system cursor (LoadCursorW(nullptr, IDC_WAIT)); false for any
// other handle, a module's cursor included.
bool systemCursorShape(HCURSOR cursor, Qt::CursorShape& shape);
// The picture of a bitmap LoadImageW made (WinImages.h), which goes with it; false for any
// other handle.
bool takeLoadedBitmap(HANDLE handle, QImage& image);
} // namespace vdui

// The private door of CDC for the painting code of ui/.
struct CDCAccess
{
    static void beginOn(CDC& dc, QPaintDevice* device) { dc.beginOn(device); }
    static void borrow(CDC& dc, QPainter* painter) { dc.borrow(painter); }
    static void end(CDC& dc) { dc.end(); }
    static QPainter* painter(CDC& dc);
    // The font the context measures and writes with while no font is selected.
    static void setBaseFont(CDC& dc, const QFont& font);
};
