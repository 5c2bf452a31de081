#pragma once
// What the dialog bases share about their registered numeric edits and their tooltips.

#include "mfc/CObArray.h"
#include "mfc/CString.h"
#include "ui/UiToolTipNotify.h"

class CWnd;
class CVdUiNumericEdit;

// The entry of `edits` that is `window` and a CVdUiNumericEdit (the first such entry); null for
// a null window or none.
CVdUiNumericEdit* vdbsFindNumericEdit(const CObArray& edits, CWnd* window);
// The control id a tooltip request names: idFrom, or the id of the window idFrom holds when the
// flags carry TTF_IDISHWND (0 when that is no window).
int vdbsToolTipControlId(const NMTTDISPINFOW& info);
// The tip of child `id` of `owner`: a registered numeric edit's GetToolTip, else the window text
// of an owner-drawn bitmap button; empty for id 0, no such child or another kind of control.
CString vdbsControlToolTip(CWnd* owner, const CObArray& edits, int id);
// Hands the text to the request: copied into szText when it fits (79 characters and the
// terminator), else given whole through `store`, which the caller keeps alive.
void vdbsDeliverToolTip(NMTTDISPINFOW& info, const CString& text, CString& store);
