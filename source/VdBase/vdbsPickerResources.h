#pragma once
// The resources of the base module's pick dialogs and of the graphics preview control: the
// dialog templates of the line type (109), line weight (110), text style (112) and hatch
// pattern (113) pickers, the preview's context menu (4001) and its four mouse cursors (zoom
// 2009, select 2010, orbit 2011, pan 2012).

#include "win/WinTypes.h"

// Enters the templates, the menu and the cursors into the module's tables for `instance`;
// vdbsUnregisterResources takes them back with the rest of the module's tables.
void vdbsRegisterPickerResources(HINSTANCE instance);

// Ids of the pick dialogs' controls and of the preview's menu.
enum : int
{
    IDD_VDBS_GET_LINETYPE = 109,
    IDD_VDBS_GET_LINEWEIGHT = 110,
    IDD_VDBS_TEXT_STYLES = 112,
    IDD_VDBS_SELECT_HATCH = 113,

    IDC_VDBS_LINETYPE_LIST = 2041,
    IDC_VDBS_LINEWEIGHT_LIST = 2042,
    IDC_VDBS_LINETYPE_FROM_DRAWING = 2043,
    IDC_VDBS_LINETYPE_FROM_FILE = 2044,
    IDC_VDBS_LINETYPE_FILE = 2045,
    IDC_VDBS_LINETYPE_BROWSE = 2046,
    IDC_VDBS_LINEWEIGHT_CURRENT = 2047,
    IDC_VDBS_LINEWEIGHT_NEW = 2048,
    IDC_VDBS_HATCH_NAME = 2053,
    IDC_VDBS_HATCH_PREVIEW = 2054,
    IDC_VDBS_TEXT_STYLE_LIST = 10048,

    IDC_VDGS_CURSOR_ZOOM = 2009,
    IDC_VDGS_CURSOR_SELECT = 2010,
    IDC_VDGS_CURSOR_ORBIT = 2011,
    IDC_VDGS_CURSOR_PAN = 2012,

    IDR_VDGS_VIEWER_MENU = 4001,
    ID_VDGS_SELECT = 6002,
    ID_VDGS_PAN = 6003,
    ID_VDGS_ZOOM = 6004,
    ID_VDGS_ORBIT = 6005,
    ID_VDGS_CANCEL = 6006,
    ID_VDGS_REFRESH = 6010,
};

// Texts of the base module's string table that the pickers show.
enum : UINT
{
    IDS_VDBS_LINETYPE_COLUMN = 1301,    // "Тип линии"
    IDS_VDBS_LINETYPE_COMMENT = 1302,   // "Пояснение"
    IDS_VDBS_LINETYPE_LOADING = 1303,   // the command name of the load's document lock
    IDS_VDBS_LINETYPE_FILTER = 1304,    // the file dialog's filter
    IDS_VDBS_STYLE_NAME = 1305,         // "Имя"
    IDS_VDBS_STYLE_FONT = 1306,         // "Шрифт"
    IDS_VDBS_LINEWEIGHT_CURRENT = 1307, // "Текущий:\t%s"
    IDS_VDBS_LINEWEIGHT_NEW = 1308,     // "Новый:\t\t%s"
    IDS_VDBS_LINEWEIGHT_DEFAULT = 1309, // "Обычный"
    IDS_VDBS_LINEWEIGHT_MM = 1310,      // "%s мм"
};
