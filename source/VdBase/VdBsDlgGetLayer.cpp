/*
 * Lets the user describe a new layer in a property grid and adds that layer to the target
 * database. OnInitDialog turns the members into grid rows, OnOK checks the name and copies the
 * rows back into the members, and addLayer builds the record from them. addLayer also ends the
 * dialog, so OnOK does not call the base version. The caller gets IDOK with m_idLayer set, or
 * IDCANCEL when the layer table could not be opened or the record was not added; a bad or
 * duplicate name keeps the dialog open.
 */
#include "VdBsDlgGetLayer.h"

#include "CVdUiPropColor.h"
#include "CVdUiPropLineType.h"
#include "CVdUiPropLineWeight.h"
#include "vdbsLayerResources.h"
#include "vdbsModalState.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTable.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"

// A set for FindOneOf, not a sequence: a single one of these characters anywhere in the name
// refuses it.
const wchar_t* const VdBsDlgGetLayer::kRefusedCharacters = L"<>/\\\":;?*|,=`";

namespace vdBsDlgGetLayer
{
// Holds the target drawing's document for exclusive write unless it is locked already.
class TargetLock
{
public:
    explicit TargetLock(AcDbDatabase* database)
    {
        // A database without a document, or no database at all, needs no document lock and leaves
        // m_document null.
        AcApDocument* document = database ? acDocManager->document(database) : nullptr;
        if (!document || (document->myLockMode() != AcAp::kNone && document->myLockMode() != AcAp::kNotLocked))
            return;
        // m_document is set only when the lock was obtained, so the destructor releases just what
        // this object took and leaves a lock held by others in place.
        if (acDocManager->lockDocument(document, AcAp::kXWrite, L"Создание слоя", L"Создание слоя", true) == Acad::eOk)
            m_document = document;
    }
    ~TargetLock()
    {
        if (m_document)
            acDocManager->unlockDocument(m_document);
    }
    TargetLock(const TargetLock&) = delete;
    TargetLock& operator=(const TargetLock&) = delete;

private:
    AcApDocument* m_document = nullptr;
};

bool boolValue(CVdUiProp* row)
{
    return static_cast<bool>(row->GetValue());
}

CString textValue(CVdUiProp* row)
{
    // An empty _bstr_t may convert to a null pointer, hence the replacement by an empty string
    // below.
    const _bstr_t text = static_cast<_bstr_t>(row->GetValue());
    return CString(static_cast<const wchar_t*>(text) ? static_cast<const wchar_t*>(text) : L"");
}
} // namespace vdBsDlgGetLayer

VdBsDlgGetLayer::VdBsDlgGetLayer() : CVdUiDialog(IDD_VDBS_GET_LAYER, nullptr)
{
    m_color.setColorIndex(7);
}

void VdBsDlgGetLayer::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
}

BOOL VdBsDlgGetLayer::OnInitDialog()
{
    CVdUiDialog::OnInitDialog();
    // The grid is made in code, 407 by 205 pixels (422 - 15 by 220 - 15), so it must exist before
    // the rows are added.
    m_wndGrid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(15, 15, 422, 220), this, IDC_VDBS_LAYER_GRID, 1);
    m_wndGrid.EnableHeaderCtrl(TRUE, L"Property", L"Name");
    m_wndGrid.SetVSDotNetLook(m_bVSDotNetLook);
    m_wndGrid.SetAcadStyle(m_bAcadStyle);
    m_wndGrid.SetAlphabeticMode(TRUE);
    m_wndGrid.SetListStyle(TRUE);
    m_wndGrid.SetRowName(0, L"Свойства");
    m_wndGrid.SetRowName(1, L"Значения");

    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* working = services ? services->workingDatabase() : nullptr;
    // Stays null when there is no working database or the linetype is not found. This id only
    // gives the row its first value; OnOK looks the chosen type up again by name.
    AcDbObjectId continuous;
    if (working)
    {
        AcDbLinetypeTable* table = nullptr;
        if (working->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk && table)
        {
            if (table->getAt(L"Continuous", continuous) != Acad::eOk)
                continuous = AcDbObjectId();
            table->close();
        }
    }

    m_pGroup = new CVdUiProp(L"General", &m_wndGrid);
    m_pName = new CVdUiProp(L"Имя слоя", _variant_t(static_cast<LPCTSTR>(m_strLayerName)));
    m_pColor = new CVdUiPropColor(L"Цвет", m_color, 0);
    m_pLineType = new CVdUiPropLineType(L"Тип линии", continuous, 0);
    m_pLineWeight = new CVdUiPropLineWeight(L"Вес линии", m_lineWeight, 0);
    m_pLocked = new CVdUiProp(L"Блокировка", _variant_t(m_bLocked != 0));
    // The row shows "on" while the member holds "off", so the value is inverted here and again in
    // OnOK: m_bOff 0 shows true, and true is stored as 0.
    m_pOn = new CVdUiProp(L"Вкл", _variant_t(m_bOff == 0));
    // The starting value comes from m_bFreezeInitial, but OnOK stores the answer in m_bFrozen, so
    // the initial setting is not overwritten.
    m_pFrozen = new CVdUiProp(L"Заморозить на всех ВЭ", _variant_t(m_bFreezeInitial != 0));
    m_pPlotStyle = new CVdUiProp(L"Стиль печати", _variant_t(L"Стиль печати"));
    m_pPlottable = new CVdUiProp(L"Печать", _variant_t(m_bPlottable != 0));
    // The casts give the braced list a single element type; without them its type could not be
    // deduced from the mixed row pointers.
    for (CVdUiProp* row : {m_pName, static_cast<CVdUiProp*>(m_pColor), static_cast<CVdUiProp*>(m_pLineType),
                           static_cast<CVdUiProp*>(m_pLineWeight), m_pLocked, m_pOn, m_pFrozen, m_pPlotStyle,
                           m_pPlottable})
        m_pGroup->AddSubItem(row);
    m_pPlotStyle->Enable(FALSE);
    m_wndGrid.AddProperty(m_pGroup);
    return TRUE;
}

void VdBsDlgGetLayer::OnOK()
{
    using namespace vdBsDlgGetLayer;
    // Without rows there is nothing to read, and the code below dereferences the row pointers.
    if (!m_pGroup || m_pGroup->GetSubPropsCount() == 0)
        return;
    const CString name = textValue(m_pName);
    // The trimmed copy serves only the emptiness test: three spaces are refused, while a name with
    // other characters goes on exactly as typed.
    CString trimmed = name;
    trimmed.Trim();
    if (trimmed.IsEmpty())
    {
        // No name: the user corrects it here rather than losing the rows to a cancelled dialog.
        vdbsMessageBox(vdbsLoadString(IDS_VDBS_LAYER_NAME_INVALID), MB_OK | MB_ICONWARNING);
        return;
    }
    // FindOneOf gives the position of the first refused character or -1: "A/B" gives 1 and is
    // refused.
    if (name.FindOneOf(kRefusedCharacters) >= 0)
    {
        CString text;
        text.Format(L"%s\n\n%s\n%s", static_cast<LPCTSTR>(vdbsLoadString(IDS_VDBS_LAYER_CHARS_INVALID)),
                    static_cast<LPCTSTR>(vdbsLoadString(IDS_VDBS_LAYER_CHARS_TITLE)),
                    static_cast<LPCTSTR>(vdbsLoadString(IDS_VDBS_LAYER_CHARS_LIST)));
        vdbsMessageBox(text, MB_OK | MB_ICONWARNING);
        return;
    }
    // From here on the members are overwritten, even if addLayer then finds the name taken; the
    // next OK reads all rows again.
    m_strLayerName = name;
    m_color = m_pColor->GetAcadColor();
    // Null unless the lookup succeeds; addLayer then sets no linetype on the record.
    m_idLineType = AcDbObjectId();
    if (m_pDatabase)
    {
        AcDbLinetypeTable* table = nullptr;
        if (m_pDatabase->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk && table)
        {
            // Object ids belong to one database, and the row was set up from the working one, so
            // the type is resolved by name in the target.
            if (table->getAt(m_pLineType->GetTypeName(), m_idLineType) != Acad::eOk)
                m_idLineType = AcDbObjectId();
            table->close();
        }
    }
    m_lineWeight = m_pLineWeight->GetLineWeight();
    m_bLocked = boolValue(m_pLocked) ? 1 : 0;
    m_bOff = boolValue(m_pOn) ? 0 : 1;
    m_bFrozen = boolValue(m_pFrozen) ? 1 : 0;
    m_strPlotStyle = textValue(m_pPlotStyle);
    m_bPlottable = boolValue(m_pPlottable) ? 1 : 0;
    // The result is not needed: addLayer has either ended the dialog or left it open for another
    // name.
    addLayer();
}

// Returns true once the dialog has been ended, which does not mean a layer was made; false only
// for a name already in the table. On success the new record's id is in m_idLayer.
bool VdBsDlgGetLayer::addLayer()
{
    // Declared first so that it is destroyed last: the document stays locked until the table and
    // the record are closed, on each return path.
    vdBsDlgGetLayer::TargetLock lock(m_pDatabase);
    AcDbLayerTable* table = nullptr;
    if (!m_pDatabase || m_pDatabase->getLayerTable(table, AcDb::kForWrite) != Acad::eOk || !table)
    {
        // Without the table no layer can be made: the caller must not take this for one.
        vdbsMessageBox(vdbsLoadString(IDS_VDBS_LAYER_TABLE_FAILED), MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return true;
    }
    if (table->has(m_strLayerName))
    {
        // Closed before the message box, so the table is not held open for write while the user
        // reads.
        table->close();
        CString text;
        text.Format(L"%s\n\n%s", static_cast<LPCTSTR>(vdbsLoadString(IDS_VDBS_LAYER_NAME_INVALID)),
                    static_cast<LPCTSTR>(vdbsLoadString(IDS_VDBS_LAYER_NAME_UNIQUE)));
        vdbsMessageBox(text, MB_OK | MB_ICONWARNING);
        return false;
    }
    auto* record = new AcDbLayerTableRecord;
    // Only this result decides whether the record is added; the setters below do not affect it.
    Acad::ErrorStatus es = record->setName(m_strLayerName);
    record->setColor(m_color);
    record->setLineWeight(m_lineWeight);
    record->setIsPlottable(m_bPlottable != 0);
    record->setIsOff(m_bOff != 0);
    record->setIsLocked(m_bLocked != 0);
    record->setPlotStyleName(m_strPlotStyle); // a drawing without that plot style keeps its own
    record->setIsFrozen(m_bFrozen != 0);
    if (!m_idLineType.isNull())
        record->setLinetypeObjectId(m_idLineType);
    AcDbObjectId id;
    // A successful add hands the record to the database: it must then be closed, not deleted.
    // After a failure, or when the name was refused and add was skipped, it still belongs to this
    // method, which deletes it.
    if (es == Acad::eOk)
        es = table->add(id, record);
    table->close();
    if (es != Acad::eOk)
    {
        delete record;
        EndDialog(IDCANCEL);
        return true;
    }
    record->close();
    m_idLayer = id;
    EndDialog(IDOK);
    return true;
}
