#pragma once
// Pictures loaded by name and drawn: LoadImageW gives a bitmap or an icon of a module's table
// (by id) or, with LR_LOADFROMFILE, of a picture file (BMP, PNG, ICO, ...). A bitmap comes as a
// handle of its own: a CBitmap takes it over with Attach, or DeleteObject frees it. An icon
// from a file stays valid until DestroyIcon; one from a table as long as the table.
// LR_LOADMAP3DCOLORS gives the three greys of 3-D pictures the system's 3-D colours: dark grey
// RGB(128,128,128) the shadow, grey RGB(192,192,192) the face and light grey RGB(223,223,223)
// the light colour.

#include "win/WinTypes.h"

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1

#define LR_DEFAULTCOLOR 0x00000000
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003

// Null when there is no such picture (a missing file, one that is no picture, an unknown id).
// The sizes are ignored: a picture keeps its own.
HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
// Frees an icon LoadImageW read from a file; FALSE for any other handle.
BOOL DestroyIcon(HICON icon);
// Frees a bitmap LoadImageW made and nobody took over; FALSE for any other handle.
BOOL DeleteObject(HANDLE object);
// Draws the icon with its top-left corner at (x, y), stretched to cx x cy (0 for its own
// width or height); FALSE without an icon or a context that paints.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags);
