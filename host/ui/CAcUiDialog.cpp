/*
 * Hands the constructor arguments on to CAdUiDialog and adds no steps.
 */
#include "ui/CAcUiDialog.h"

IMPLEMENT_DYNAMIC(CAcUiDialog, CAdUiDialog)

CAcUiDialog::CAcUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CAdUiDialog(templateId, parent, resources)
{
}

CAcUiDialog::~CAcUiDialog() = default;
