#pragma once
// The window object of a dialog template's control by its window class ("Button" makes a
// CButton, "Edit" a CEdit, ...; an unknown class a plain CWnd), for ui/ only. The caller owns it.

#include "win/WinTypes.h"

#include <vector>

class CWnd;

namespace vdhost
{
struct UiDialogTemplate;
}

namespace vdui
{
CWnd* makeControl(const wchar_t* windowClass);
// Makes the controls of a dialog template as children of `parent` (a dialog, a form view),
// placed by their dialog units; the caller owns them. A control whose window cannot be made is
// left out. `defaultId` takes the id of the first default push button when it is 0.
std::vector<CWnd*> makeTemplateControls(CWnd* parent, const vdhost::UiDialogTemplate& layout, UINT& defaultId);
} // namespace vdui
