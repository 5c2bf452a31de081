#pragma once
// A combo box listing the hatch pattern names of a pattern file ("acadiso.pat" in a folder).

#include "VdBaseExport.h"

#include "ui/CComboBox.h"

class VD_BASE_API CVdUiHatchComboBox : public CComboBox
{
public:
    CVdUiHatchComboBox() = default;

    // Fills the list with the names of every "*name[, description]" header of folder +
    // "acadiso.pat" (the list stays empty when the file cannot be read) and shows `current`.
    void Init(const CString& current, const wchar_t* folder);

    DECLARE_MESSAGE_MAP()
};
