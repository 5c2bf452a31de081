/*
 * Implements a property row whose value is a line type, kept as an id, a display name and an
 * optional file name. The picker in OnClickButton sets id and name together, while text typed in
 * the edit reaches only the name, through OnUpdateValue. GetLineTypeId goes the other way and
 * finds the id in the working drawing by name, after trying to load the line type from its file.
 */
#include "CVdUiPropLineType.h"

#include "CVdUiPropManager.h"
#include "vdbsPickers.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "ui/WinUser.h"

IMPLEMENT_DYNAMIC(CVdUiPropLineType, CVdUiProp)

CVdUiPropLineType::CVdUiPropLineType(const CString& name, AcDbObjectId lineType, int byLayerByBlockOffered,
                                     const wchar_t* description, DWORD data)
    : CVdUiProp(name, _variant_t(L"0"), description, data), m_strTypeName(GetLinetypeName(lineType)), m_id(lineType),
      m_bLogical(byLayerByBlockOffered)
{
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
}

CString CVdUiPropLineType::GetLinetypeName(const AcDbObjectId& lineType)
{
    CString text;
    AcDbLinetypeTableRecord* record = nullptr;
    if (lineType.isNull() || acdbOpenObject(record, lineType, AcDb::kForRead) != Acad::eOk || !record)
        return text;
    const ACHAR* name = nullptr;
    if (record->getName(name) == Acad::eOk && name)
        text = name;
    record->close();
    return text;
}

const CVdUiPropLineType* CVdUiPropLineType::Reached() const
{
    // Goes down through the first value objects to the last one; when that is no line type row,
    // the object asked answers for itself.
    const CVdUiProp* object = this;
    while (object->GetSubValuesCount() > 0)
        object = object->GetSubValue(0);
    const auto* lineType = dynamic_cast<const CVdUiPropLineType*>(object);
    return lineType ? lineType : this;
}

CString CVdUiPropLineType::GetTypeName() const
{
    return Reached()->m_strTypeName;
}

CString CVdUiPropLineType::GetFileName() const
{
    return Reached()->m_strFileName;
}

AcDbObjectId CVdUiPropLineType::GetLineTypeId()
{
    AcDbObjectId id;
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    if (!m_pOwner || !database)
        return id;
    // The logical line types are shown by their Russian names but filed by their own.
    CString name = m_strTypeName;
    if (name == vdbsLoadString(1002))
        name = L"ByBlock";
    else if (name == vdbsLoadString(1001))
        name = L"ByLayer";
    bool loaded = false;
    // A failed load does not end the search: the table is still asked below, so a name already in
    // the drawing is found, only not recorded as loaded.
    if (!m_strFileName.IsEmpty())
    {
        try
        {
            loaded = database->loadLineTypeFile(name, m_strFileName) == Acad::eOk;
        }
        catch (...)
        {
            loaded = false; // a failed load: the line type is not recorded
        }
    }
    AcDbLinetypeTable* table = nullptr;
    if (database->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk || !table)
        return id;
    // The id is set back to null on failure, so the caller never gets a half-set result.
    if (table->getAt(name, id) != Acad::eOk)
        id = AcDbObjectId();
    table->close();
    if (loaded && !id.isNull())
        m_pOwner->AppendLineType(id);
    return id;
}

CString CVdUiPropLineType::FormatProperty()
{
    if (m_bVaries)
        return CVdUiPropManager::GetVariesItemText();
    return m_strTypeName;
}

int CVdUiPropLineType::OnUpdateValue()
{
    CWnd* edit = GetInplaceEdit();
    if (!edit || !m_pOwner)
        return 1;
    CString text;
    edit->GetWindowText(text);
    if (text != m_strTypeName)
    {
        m_strTypeName = text;
        m_bVaries = 0;
        m_pOwner->OnPropertyChanged(this);
    }
    return 1;
}

bool CVdUiPropLineType::ChooseLineType(AcDbObjectId& lineType, int& loaded)
{
    return vdbsGetLineType(&lineType, m_bLogical, m_pOwner, &loaded) == 1;
}

void CVdUiPropLineType::OnClickButton(CPoint)
{
    if (!m_pOwner)
        return;
    m_bPressed = 1;
    m_pOwner->CWnd::Invalidate();
    // Paints the pressed button now, since the picker that follows is modal.
    m_pOwner->UpdateWindow();
    ReleaseCapture();
    AcDbObjectId chosen = m_id;
    int loaded = 0;
    if (ChooseLineType(chosen, loaded))
    {
        // Picking the same line type again leaves the name and the varies mark alone, but still
        // ends the edit.
        if (chosen != m_id)
        {
            if (loaded)
                m_pOwner->AppendLineType(chosen);
            m_id = chosen;
            m_strTypeName = GetLinetypeName(chosen);
            if (m_strTypeName == L"ByBlock")
                m_strTypeName = vdbsLoadString(1002); // "ПоБлоку"
            else if (m_strTypeName == L"ByLayer")
                m_strTypeName = vdbsLoadString(1001); // "ПоСлою"
            m_bVaries = 0;
        }
        OnEndEdit();
    }
    m_bPressed = 0;
    Redraw();
}

CVdUiProp* CVdUiPropLineType::GetCopy()
{
    auto* copy = new CVdUiPropLineType(m_strName, m_id, m_bLogical, m_strDescription, m_dwData);
    // The constructor derives the name from the id, which would lose a typed or Russian name, so
    // the shown text is copied over it.
    copy->m_strTypeName = m_strTypeName;
    copy->m_strFileName = m_strFileName;
    SetCopy(copy);
    return copy;
}
