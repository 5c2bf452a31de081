/*
 * Loads the select picture and sets the tooltip while the base module's resource handle is pushed,
 * then pops that handle whether or not the picture loaded.
 */
#include "CVdUiSelectButton.h"

#include "vdbsResources.h"
#include "vdbsUiPictures.h"

#include "ed/AcApDocManager.h"

IMPLEMENT_DYNCREATE(CVdUiSelectButton, CVdUiBitmapButton)

BEGIN_MESSAGE_MAP(CVdUiSelectButton, CVdUiBitmapButton)
END_MESSAGE_MAP()

BOOL CVdUiSelectButton::AutoLoad()
{
    vdbsEnsureUiPictures();
    acDocManager->pushResourceHandle(vdbsGetInstance());
    CString text;
    GetWindowText(text);
    SetTooltip(text);
    const BOOL loaded = SetImage(MAKEINTRESOURCEW(5006));
    acDocManager->popResourceHandle();
    return loaded;
}
