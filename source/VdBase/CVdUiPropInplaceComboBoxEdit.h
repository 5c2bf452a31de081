#pragma once
// CVdUiPropInplaceComboBoxEdit: the edit part of the property grid's in-place combo box (an
// editable box's edit window, taken over when the box is made). Its losing the focus to
// anything but its own box reaches the box as the box's own WM_KILLFOCUS, so that the box
// decides whether the grid's editing ends.

#include "VdBaseExport.h"

#include "ui/CEdit.h"

class VD_BASE_API CVdUiPropInplaceComboBoxEdit : public CEdit
{
    DECLARE_DYNAMIC(CVdUiPropInplaceComboBoxEdit)
public:
    CVdUiPropInplaceComboBoxEdit() = default;
    ~CVdUiPropInplaceComboBoxEdit() override = default;

protected:
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()
};
