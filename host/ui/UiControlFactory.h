#pragma once
// The window object of a dialog template's control by its window class ("Button" makes a
// CButton, "Edit" a CEdit, ...; an unknown class a plain CWnd), for ui/ only. The caller owns it.

#include "win/WinTypes.h"

class CWnd;

namespace vdui
{
CWnd* makeControl(const wchar_t* windowClass);
}
