/*
 * Implements a property row whose value is a layer id with the layer's name cached beside it. The
 * constructor, SetLayer and OnClickButton set id and name together, so FormatProperty can paint
 * without opening a record. OnClickButton runs the modal layers table, takes its result, ends the
 * edit, and then hands the created layers and loaded line types to the owning grid.
 */
#include "CVdUiPropLayer.h"

#include "CVdUiPropManager.h"
#include "VdBsDlgLayersTable.h"
#include "vdbsResources.h"

#include "db/AcDbLayerTableRecord.h"
#include "ed/AcApDocManager.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiPropLayer, CVdUiProp)

CVdUiPropLayer::CVdUiPropLayer(const CString& name, AcDbObjectId layer, int byBlockAllowed, int sourceChoiceAllowed,
                               int creationAllowed, const wchar_t* description, DWORD data)
    : CVdUiProp(name, _variant_t(L"0"), description, data), m_strLayer(LayerNameFromId(layer)),
      m_strByBlock(L"ПоБлоку"), m_id(layer), m_bByBlock(byBlockAllowed), m_bSourceChoice(sourceChoiceAllowed),
      m_bCreate(creationAllowed)
{
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
    m_bByBlockLabel = 1;
}

CString CVdUiPropLayer::LayerNameFromId(AcDbObjectId layer)
{
    AcDbLayerTableRecord* record = nullptr;
    // A null id gives the error text too, so a by-block row caches "Error id" as its name.
    // FormatProperty therefore tests the id before it uses the name.
    if (layer.isNull() || acdbOpenObject(record, layer, AcDb::kForRead) != Acad::eOk || !record)
        return L"Error id";
    const ACHAR* name = nullptr;
    // The text is copied before close, because the pointer belongs to the open record.
    const CString text = record->getName(name) == Acad::eOk && name ? CString(name) : CString(L"Error id");
    record->close();
    return text;
}

void CVdUiPropLayer::SetLayer(AcDbObjectId layer)
{
    if (GetSubValuesCount() > 0)
        if (auto* first = dynamic_cast<CVdUiPropLayer*>(GetSubValue(0)); first && first != this)
            first->SetLayer(layer);
    m_id = layer;
    m_strLayer = LayerNameFromId(layer);
    m_bVaries = 0;
    Redraw();
}

void CVdUiPropLayer::UpdateLabels(int byBlockAllowed, int sourceChoiceAllowed, int creationAllowed, int redraw)
{
    m_bByBlock = byBlockAllowed;
    m_bSourceChoice = sourceChoiceAllowed;
    m_bCreate = creationAllowed;
    if (redraw)
        Redraw();
}

CString CVdUiPropLayer::FormatProperty()
{
    if (m_bVaries)
        return CVdUiPropManager::GetVariesItemText();
    if (!m_id.isNull())
        return m_strLayer;
    // The grid's label once the row stands in a grid.
    return m_pOwner ? m_pOwner->GetByBlockLabel() : m_strByBlock;
}

bool CVdUiPropLayer::RunDialog(VdBsDlgLayersTable& dialog)
{
    return dialog.DoModal() == IDOK;
}

void CVdUiPropLayer::OnClickButton(CPoint)
{
    if (!m_pOwner)
        return;
    acDocManager->pushResourceHandle(vdbsGetInstance());
    AcDbObjectIdArray created;
    AcDbObjectIdArray loaded;
    // Stays set until the lists below are recorded; the grid's OnLButtonDown drops presses
    // meanwhile.
    m_bDialogOpen = 1;
    m_bPressed = 1;
    m_pOwner->CWnd::Invalidate();
    ReleaseCapture();
    {
        VdBsDlgLayersTable dialog;
        dialog.m_idLayer = m_id;
        dialog.m_bAllowByBlock = m_bByBlock;
        dialog.m_bAllowSource = m_bSourceChoice;
        dialog.m_bAllowCreate = m_bCreate;
        dialog.m_pCreatedLayers = &created;
        dialog.m_pLoadedLineTypes = &loaded;
        dialog.m_bAcadStyle = m_pOwner->IsAcadStyle();
        dialog.m_bVSDotNetLook = m_pOwner->IsVSDotNetLook();
        if (RunDialog(dialog))
        {
            // By-block is stored as the null id, whatever layer was marked in the table.
            m_id = dialog.m_bByBlock ? AcDbObjectId() : dialog.m_idLayer;
            m_strLayer = LayerNameFromId(m_id);
            m_bVaries = 0;
            OnEndEdit();
        }
    }
    m_bPressed = 0;
    Redraw();
    // Runs after a cancel as well as after OK, so what the table gathered before it was closed is
    // recorded either way.
    for (int i = 0; i < loaded.length(); ++i)
        m_pOwner->AppendLineType(loaded[i]);
    for (int i = 0; i < created.length(); ++i)
        m_pOwner->AppendLayer(created[i]);
    m_bDialogOpen = 0;
    acDocManager->popResourceHandle();
}

CVdUiProp* CVdUiPropLayer::GetCopy()
{
    auto* copy = new CVdUiPropLayer(m_strName, m_id, m_bByBlock, m_bSourceChoice, m_bCreate, m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}
