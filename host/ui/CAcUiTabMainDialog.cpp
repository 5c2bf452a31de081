/*
 * Passes the template id, parent and resources to CAdUiTabMainDialog, with no further setup here.
 */
#include "ui/CAcUiTabMainDialog.h"

IMPLEMENT_DYNAMIC(CAcUiTabMainDialog, CAdUiTabMainDialog)

CAcUiTabMainDialog::CAcUiTabMainDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CAdUiTabMainDialog(templateId, parent, resources)
{
}

CAcUiTabMainDialog::~CAcUiTabMainDialog() = default;
