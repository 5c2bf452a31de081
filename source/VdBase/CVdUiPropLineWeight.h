#pragma once
// CVdUiPropLineWeight: a property row holding a line weight, shown as the base module names
// it ("Обычный", "ПоБлоку", "ПоСлою" or "0.25 мм"); its button opens the line weight picker.

#include "CVdUiProp.h"

#include "db/AcDb.h"

class VD_BASE_API CVdUiPropLineWeight : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropLineWeight)
public:
    CVdUiPropLineWeight(const CString& name, AcDb::LineWeight weight, int byLayerByBlockOffered,
                        const wchar_t* description = nullptr, DWORD data = 0);

    // Of the first value object when called on a row.
    AcDb::LineWeight GetLineWeight() const;
    void SetLineWeight(AcDb::LineWeight weight);

    CString FormatProperty() override;
    void OnClickButton(CPoint point) override;
    VdUiPropType GetType() const override { return VdUiPropLineWeightType; }
    CVdUiProp* GetCopy() override;

protected:
    // The picker's choice; false when cancelled.
    virtual bool ChooseWeight(AcDb::LineWeight& weight);

    AcDb::LineWeight m_weight;
    int m_bLogical = 0;
};
