#pragma once
// A picture of a whole top-level window: its frame, painted as the window paints its
// non-client area (WM_NCPAINT, the window's own drawing through GetWindowDC included), round its
// client area as it shows now. The host's screen shows client areas only; this is where a
// window's frame is seen (tests save such pictures). Needs Qt: for tests and the .cpp files of
// ui/, not for the modules' headers.

#include <QImage>

class CWnd;
class QPainter;
class QWidget;

namespace vdhost
{
// The window's picture, as large as its window rectangle; a null image without a window.
QImage windowPicture(CWnd* wnd);
} // namespace vdhost

namespace vdui
{
// The painter the frame of `widget`'s window is painted through now (inside windowPicture or
// paintChildFrames), or null.
QPainter* framePainter(const QWidget* widget);
// Paints the frames of the visible child windows of `parent` on it (WM_NCPAINT of each child
// with a frame); called inside the parent's paint event, after the parent painted.
void paintChildFrames(QWidget* parent);
} // namespace vdui
