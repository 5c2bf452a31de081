#pragma once
// What the plain editable list control and the list view share: the per-column arrays, the
// painting of one item, the editable cell under the mouse, opening an in-place editor for a
// click and committing or cancelling it. The lists keep the arrays and the open editors;
// these functions work on them. Internal to the base module.

#include "mfc/CDWordArray.h"
#include "mfc/CStringArray.h"
#include "ui/CListCtrl.h"

#include <functional>

class CVdUiListCtrlEdit;
class CVdUiListCtrlCombo;

struct VdbsListColumns
{
    CDWordArray types;
    CDWordArray editables;
    CDWordArray lowers; // non-zero: the cell of item 0 is shaded and not editable
};

// The value at the column; 0 outside the array.
int vdbsListColumnValue(const CDWordArray& array, int column);
// Stores the value at the column, growing the array with zeros; a negative column is ignored.
void vdbsListSetColumnValue(CDWordArray& array, int column, int value);
void vdbsListDrawItem(CListCtrl& list, const VdbsListColumns& columns, LPDRAWITEMSTRUCT draw);
// The editable cell at the point (client coordinates), the cell of item 0 in a lower column
// excluded; false when there is none.
bool vdbsListEditableCellAt(CListCtrl& list, const VdbsListColumns& columns, CPoint point, int& item, int& column);
// A click at the point: opens the editor of the cell or toggles a check cell (Algorithm of
// the list's WM_LBUTTONDOWN without the default processing). `view` goes into the editor.
void vdbsListClick(CListCtrl& list, const VdbsListColumns& columns, CPoint point, int view, CVdUiListCtrlEdit*& edit,
                   CVdUiListCtrlCombo*& combo,
                   const std::function<void(int, int, CStringArray&, int&)>& getListArray,
                   const std::function<void(const CString&, int, int)>& processData);
// Commits an open editor that was changed through processData, then closes it. The editor's
// window is closed through a posted WM_CLOSE and the editor deletes itself when its window is
// gone, so a commit that starts in the editor's own handler (Enter, focus loss) never frees
// the object whose handler is running.
void vdbsListSaveData(CVdUiListCtrlEdit*& edit, CVdUiListCtrlCombo*& combo,
                      const std::function<void(const CString&, int, int)>& processData);
// Closes an open editor without reporting, in the same deferred way.
void vdbsListCancelData(CVdUiListCtrlEdit*& edit, CVdUiListCtrlCombo*& combo);
// Fills the clip box with the colour of index 253.
BOOL vdbsListEraseBackground(CDC* dc);
// The list's WM_SETCURSOR over the client area: the plus cursor over an editable cell.
BOOL vdbsListSetCursor(CListCtrl& list, const VdbsListColumns& columns);
