#pragma once
// A combo box of the layers of the working drawing (externally referenced ones left out) that
// never gives an empty layer name ("0" stands for it) and checks a typed name.

#include "VdBaseExport.h"

#include "ui/CComboBox.h"

class VD_BASE_API CVdUiLayerComboBox : public CComboBox
{
public:
    CVdUiLayerComboBox() = default;

    // Lists the layers and shows `current` ("0" when empty).
    void Init(const CString& current);
    void SetLayerName(const CString& name);
    // The text shown, "0" when empty.
    CString GetLayerName();
    // TRUE with the text in `name` when it is a valid layer name (no "|"); otherwise, with
    // showMessage, warns with the base module's message on forbidden characters, takes the
    // focus back and answers FALSE, `name` unchanged.
    BOOL GetLayerNameWithCheck(CString& name, BOOL showMessage);

    DECLARE_MESSAGE_MAP()

private:
    CString m_strLayerName;
};
