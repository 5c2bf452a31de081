#pragma once
// CVdUiPropLineType: a property row holding a line type, shown by name ("ПоБлоку" and
// "ПоСлою" for the logical ones); its button opens the base module's line type picker.

#include "CVdUiProp.h"

#include "db/AcDbObjectId.h"

class VD_BASE_API CVdUiPropLineType : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropLineType)
public:
    CVdUiPropLineType(const CString& name, AcDbObjectId lineType, int byLayerByBlockOffered,
                      const wchar_t* description = nullptr, DWORD data = 0);

    // The name and the line type file, of the first value object when called on a row.
    CString GetTypeName() const;
    CString GetFileName() const;
    // The line type's name; empty when its record cannot be opened.
    static CString GetLinetypeName(const AcDbObjectId& lineType);
    // The id of the row's line type in the host's working drawing, loaded first from the row's
    // file when it has one (a line type loaded so is recorded by the grid); null without a
    // grid or when the drawing has no line type of that name.
    AcDbObjectId GetLineTypeId();

    CString FormatProperty() override;
    int OnUpdateValue() override;
    void OnClickButton(CPoint point) override;
    VdUiPropType GetType() const override { return VdUiPropLineTypeType; }
    CVdUiProp* GetCopy() override;

protected:
    // The picker's choice: id in and out, loaded set when the choice was loaded from a file;
    // false when cancelled.
    virtual bool ChooseLineType(AcDbObjectId& lineType, int& loaded);
    const CVdUiPropLineType* Reached() const;

    CString m_strTypeName;
    CString m_strFileName;
    AcDbObjectId m_id;
    int m_bLogical = 0;
};
