#pragma once
// The create-layer dialog (template 108): a new layer's name, colour, line type, line weight,
// lock, visibility, freeze and plotting in a property grid; OK checks the name and adds the
// layer to the target drawing's layer table under a document lock.

#include "CVdUiDialog.h"
#include "CVdUiPropManager.h"
#include "VdBaseExport.h"

#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"

class AcDbDatabase;
class CVdUiPropColor;
class CVdUiPropLineType;
class CVdUiPropLineWeight;

class VD_BASE_API VdBsDlgGetLayer : public CVdUiDialog
{
public:
    VdBsDlgGetLayer();

    CVdUiPropManager m_wndGrid;
    BYTE m_bFrozen = 0;
    BYTE m_bLocked = 0;
    BYTE m_bOff = 0;
    BYTE m_bFreezeInitial = 0;
    BYTE m_bPlottable = 1;
    // After OK: the chosen line type in the target drawing (null when it has none of that
    // name) and the new layer.
    AcDbObjectId m_idLineType;
    AcDbObjectId m_idLayer;
    CString m_strLayerName = L"Слой";
    CString m_strPlotStyle;
    AcCmColor m_color;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
    // The drawing that receives the layer; set by the caller.
    AcDbDatabase* m_pDatabase = nullptr;
    int m_bAcadStyle = 1;
    int m_bVSDotNetLook = 1;

    // The characters a layer name cannot hold.
    static const wchar_t* const kRefusedCharacters;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Adds the layer; false when the dialog is to stay open.
    bool addLayer();

    CVdUiProp* m_pGroup = nullptr;
    CVdUiProp* m_pName = nullptr;
    CVdUiPropColor* m_pColor = nullptr;
    CVdUiPropLineType* m_pLineType = nullptr;
    CVdUiPropLineWeight* m_pLineWeight = nullptr;
    CVdUiProp* m_pLocked = nullptr;
    CVdUiProp* m_pOn = nullptr;
    CVdUiProp* m_pFrozen = nullptr;
    CVdUiProp* m_pPlotStyle = nullptr;
    CVdUiProp* m_pPlottable = nullptr;
};
