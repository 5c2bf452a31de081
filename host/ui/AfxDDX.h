#pragma once
// Dialog data exchange (DDX_) and validation (DDV_) between a dialog's controls and its
// members, as DoDataExchange calls them. Numbers are written and read in the C locale: an
// int as "%d", a double as "%.15g"; reading accepts blanks around the number and nothing
// else, and a refused entry shows the class library's message through the message box and
// fails the exchange (the dialog stays open). Validation runs only when saving.

#include "mfc/CString.h"
#include "win/WinTypes.h"

class CDataExchange;
class CWnd;

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
// A check box: 0 cleared, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);
// A radio group starting at the control `id` (the group runs to the next control with
// WS_GROUP): the index of the checked button, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// A combo box's selected index (-1 for none).
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// A combo box's text: the edit text, or the selected item's of a drop-down list; loading a
// drop-down list selects the first item starting with the text.
void DDX_CBString(CDataExchange* dx, int id, CString& value);
// A list box's selected index (-1 for none).
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
// Binds a member control object to the dialog's control (once; later passes do nothing).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
