/*
 * Gives a bitmap button its picture from the base module and its tooltip from the window text.
 */
#include "CVdUiPickButton.h"

#include "vdbsResources.h"
#include "vdbsUiPictures.h"

#include "ed/AcApDocManager.h"

IMPLEMENT_DYNCREATE(CVdUiPickButton, CVdUiBitmapButton)

BEGIN_MESSAGE_MAP(CVdUiPickButton, CVdUiBitmapButton)
END_MESSAGE_MAP()

BOOL CVdUiPickButton::AutoLoad()
{
    vdbsEnsureUiPictures();
    // The pushed handle directs the resource lookup to this module; it must be popped again.
    acDocManager->pushResourceHandle(vdbsGetInstance());
    CString text;
    GetWindowText(text);
    SetTooltip(text);
    const BOOL loaded = SetImage(MAKEINTRESOURCEW(5005));
    acDocManager->popResourceHandle();
    return loaded;
}
