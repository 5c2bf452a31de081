#pragma once
// The CAD host's colour services for dialogs: the RGB value of an AutoCAD colour index and
// the true-colour dialog.

#include "db/AcCmColor.h"
#include "win/WinTypes.h"

// The colour of index 0..255 of the host's palette as a COLORREF (0 and 7, ByBlock and
// white, are both white here); black for an index outside 0..255.
COLORREF acedGetRGB(int colorIndex);

// The modal true-colour dialog: it starts on `color` and takes a colour as the colour
// commands name it (an index or its name, "R,G,B", or a colour-book colour "book|name");
// ByLayer and ByBlock only when allowMetaColor. OK with a name the dialog refuses keeps it
// open. true with the chosen colour in `color` when the user accepts; false (color
// unchanged) when the dialog is cancelled or closed. The current layer colour and the tabs
// (index, true colour, colour books) are taken and not shown: the host's dialog has one page.
bool acedSetColorDialogTrueColor(AcCmColor& color, Adesk::Boolean allowMetaColor, const AcCmColor& curLayerColor,
                                 int tabs = 7);
