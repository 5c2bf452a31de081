#pragma once
// The resources of the base module's layer dialogs: the templates of the create-layer dialog
// (108) and of the layers table (111), and the picture every row of the layers table shows.

#include "win/WinTypes.h"

// Enters the templates and the picture into the module's tables for `instance`.
void vdbsRegisterLayerResources(HINSTANCE instance);

enum : int
{
    IDD_VDBS_GET_LAYER = 108,
    IDD_VDBS_LAYERS_TABLE = 111,

    IDC_VDBS_LAYERS_LIST = 2035,
    IDC_VDBS_LAYERS_SOURCE = 2049,
    IDC_VDBS_LAYERS_CREATE = 2050,
    IDC_VDBS_LAYERS_BYBLOCK = 2051,
    IDC_VDBS_LAYERS_LABEL = 10051,
    IDC_VDBS_LAYER_GRID = 6004,

    // A layer: three stacked sheets, 16 x 16, on white (white is the transparent colour).
    IDB_LAYER = 5010,
};

// Texts of the base module's string table that the layer dialogs show.
enum : UINT
{
    IDS_VDBS_LAYER_NAME_INVALID = 1009, // "Недопустимое имя слоя."
    IDS_VDBS_LAYER_CHARS_INVALID = 1010,
    IDS_VDBS_LAYER_NAME_UNIQUE = 1011,
    IDS_VDBS_LAYER_CHARS_TITLE = 1029,
    IDS_VDBS_LAYER_CHARS_LIST = 1030,
    IDS_VDBS_LAYER_REPLACE = 1031,     // "Слой \"%s\" уже существует. ..."
    IDS_VDBS_LAYER_TABLE_FAILED = 1032, // the drawing's layer table cannot be opened
};
