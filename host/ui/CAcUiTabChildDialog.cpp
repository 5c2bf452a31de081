/*
 * Passes parent and resources to CAdUiTabChildDialog, with no further setup here.
 */
#include "ui/CAcUiTabChildDialog.h"

IMPLEMENT_DYNAMIC(CAcUiTabChildDialog, CAdUiTabChildDialog)

CAcUiTabChildDialog::CAcUiTabChildDialog(CWnd* parent, HINSTANCE resources) : CAdUiTabChildDialog(parent, resources) {}

CAcUiTabChildDialog::~CAcUiTabChildDialog() = default;
