#pragma once
// VdUtDlgPickLayers: the modal layer list "Список Слоев" (dialog 7000). The caller sets the
// caption and the two name arrays (not owned) after construction and before DoModal: every
// name of `m_pArrAllNames` is listed, sorted, and the names of `m_pArrChosenNames` are selected
// at the start; after OK `m_pArrChosenNames` holds the selected names in list order. Cancel
// leaves it as it was. A double click on a name confirms as OK does.
//
// Exported so that the list can be driven on its own, as the entity selection by layer does.

#include "VdUtilitiesExport.h"

#include "CVdUiDialog.h"

#include "mfc/CString.h"
#include "ui/CListBox.h"

class CStringArray;

class VD_UTILITIES_API VdUtDlgPickLayers : public CVdUiDialog
{
public:
    explicit VdUtDlgPickLayers(CWnd* parent = nullptr);
    ~VdUtDlgPickLayers() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strTitle;                         // the caption
    CStringArray* m_pArrChosenNames = nullptr; // in: to select; out after OK: selected
    CStringArray* m_pArrAllNames = nullptr;    // the names listed
    CListBox m_lbLayers;                       // control 4003

protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnSelectAll();
    void OnClearAll();
    void OnInvert();
    void OnDblclkLayers();

    DECLARE_MESSAGE_MAP()
};
