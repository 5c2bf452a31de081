#pragma once
// CVdUiPropLayer: a property row holding a layer, shown by name, or by the grid's by-block
// label while it stands for the block's layer (a null id); its button opens the base module's
// layers table, whose created layers and loaded line types the grid then records.

#include "CVdUiProp.h"

#include "db/AcDbObjectId.h"

class VdBsDlgLayersTable;

class VD_BASE_API CVdUiPropLayer : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropLayer)
public:
    CVdUiPropLayer(const CString& name, AcDbObjectId layer, int byBlockAllowed, int sourceChoiceAllowed,
                   int creationAllowed, const wchar_t* description = nullptr, DWORD data = 0);

    AcDbObjectId GetPropLayerId() const { return m_id; }
    CString GetLayerName() const { return m_strLayer; }
    bool IsByBlock() const { return m_id.isNull(); }
    // The id and its name; the first value object of a row takes it first.
    void SetLayer(AcDbObjectId layer);
    // The layer's name, "Error id" when its record cannot be opened.
    static CString LayerNameFromId(AcDbObjectId layer);
    // The three settings of the layers table the button opens.
    void UpdateLabels(int byBlockAllowed, int sourceChoiceAllowed, int creationAllowed, int redraw);
    // While the layers table is shown the grid ignores presses.
    int IsDialogOpen() const { return m_bDialogOpen; }

    CString FormatProperty() override;
    void OnClickButton(CPoint point) override;
    VdUiPropType GetType() const override { return VdUiPropLayerType; }
    CVdUiProp* GetCopy() override;

protected:
    // Runs the prepared layers table; true on OK.
    virtual bool RunDialog(VdBsDlgLayersTable& dialog);

    CString m_strLayer;
    int m_bDialogOpen = 0;
    CString m_strByBlock;
    AcDbObjectId m_id;
    int m_bByBlock = 0;
    int m_bSourceChoice = 0;
    int m_bCreate = 0;
};
