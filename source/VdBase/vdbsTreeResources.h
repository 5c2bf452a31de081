#pragma once
// The pictures of the folder tree control: the closed (3006) and open (3007) folder icons,
// 16 x 16, and its drag cursors: no drop (2013), copy (2014) and move (2015), 32 x 32.

#include "win/WinTypes.h"

enum : int
{
    IDI_VDBS_FOLDER_CLOSED = 3006,
    IDI_VDBS_FOLDER_OPEN = 3007,
    IDC_VDBS_DRAG_NODROP = 2013,
    IDC_VDBS_DRAG_COPY = 2014,
    IDC_VDBS_DRAG_MOVE = 2015,
};

// Enters the pictures into the module's tables for `instance`.
void vdbsRegisterTreeResources(HINSTANCE instance);
