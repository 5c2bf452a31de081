/*
 * Shows the layers of an open drawing and returns the ones the user picks as ids in the target
 * drawing, m_pDocument. The combo box switches m_pDatabase, the drawing being listed, while the
 * target stays the same. OK gathers the selected names and passes them to resolveSelection, which
 * takes the ids directly when both drawings are one and otherwise copies the layers into the
 * target, undoing the whole pass if it cannot finish. m_idLayer serves as input for the row to
 * select, is cleared after a fill, and on OK receives the first result.
 */
#include "VdBsDlgLayersTable.h"

#include "CVdUiBitmapButton.h"
#include "VdBsDlgGetLayer.h"
#include "VdBsLayersListCtrl.h"
#include "vdbsLayerResources.h"
#include "vdbsModalState.h"
#include "vdbsPickers.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcApDocumentIterator.h"
#include "mfc/CStringArray.h"
#include "ui/AfxDDX.h"
#include "ui/CBitmap.h"
#include "ui/CDataExchange.h"
#include "ui/CListCtrl.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"
#include "win/WinString.h"

#include <vector>

namespace vdBsDlgLayersTable
{
// The sort callback gets only two rows and a column, so it reaches the list through this pointer.
// The constructor sets it, and the latest dialog constructed wins.
VdBsDlgLayersTable* g_pCurrent = nullptr;

// Two rows by the text of the sort column, case-sensitively; a and b are item indexes.
int compareRows(LPARAM a, LPARAM b, LPARAM column)
{
    if (!g_pCurrent)
        return 0;
    const CListCtrl& list = g_pCurrent->m_lstLayers;
    return list.GetItemText(static_cast<int>(a), static_cast<int>(column))
        .Compare(list.GetItemText(static_cast<int>(b), static_cast<int>(column)));
}

// The open documents in the document manager's order.
std::vector<AcApDocument*> documents()
{
    // The order matters: the combo box selection is used as an index into a fresh call of this
    // function in OnSelChangeSource.
    std::vector<AcApDocument*> all;
    AcApDocumentIterator* iterator = acDocManager->newAcApDocumentIterator();
    for (; iterator && !iterator->done(); iterator->step())
        all.push_back(iterator->document());
    delete iterator;
    return all;
}

// The document whose layer table holds `layer`; null when no open drawing does.
AcApDocument* documentOfLayer(const AcDbObjectId& layer)
{
    AcDbDatabase* database = layer.isNull() ? nullptr : layer.database();
    AcApDocument* document = database ? acDocManager->document(database) : nullptr;
    if (!document)
        return nullptr;
    // An id may belong to any kind of object, so the record is opened as a layer and its owner
    // compared with the drawing's layer table.
    AcDbLayerTableRecord* record = nullptr;
    if (acdbOpenObject(record, layer, AcDb::kForRead) != Acad::eOk || !record)
        return nullptr;
    const bool held = record->ownerId() == database->layerTableId();
    record->close();
    return held ? document : nullptr;
}

// What a copy changed in the target drawing, to be put back when the copy does not finish.
struct CopiedLayer
{
    // For a created layer only id and created are filled in, since undoing it means erasing it.
    // The other fields are for replaced layers.
    AcDbObjectId id;
    bool created = false;
    CString name;
    AcCmColor color;
    AcDb::LineWeight weight = AcDb::kLnWtByLwDefault;
    bool plottable = true;
    bool off = false;
    bool locked = false;
    bool frozen = false;
};

// Has to run before copyProperties overwrites the record. created stays false, which makes
// undoCopies restore the properties instead of erasing the layer.
CopiedLayer snapshot(AcDbLayerTableRecord* record)
{
    CopiedLayer saved;
    saved.id = record->objectId();
    const ACHAR* name = nullptr;
    record->getName(name);
    saved.name = name ? name : L"";
    saved.color = record->color();
    saved.weight = record->lineWeight();
    saved.plottable = record->isPlottable();
    saved.off = record->isOff();
    saved.locked = record->isLocked();
    saved.frozen = record->isFrozen();
    return saved;
}

// Erases the layers a pass added and gives the replaced ones their properties back, latest
// first.
void undoCopies(const std::vector<CopiedLayer>& copies)
{
    for (auto it = copies.rbegin(); it != copies.rend(); ++it)
    {
        AcDbLayerTableRecord* record = nullptr;
        // A record that cannot be opened is passed over, so the remaining copies are still undone.
        if (acdbOpenObject(record, it->id, AcDb::kForWrite) != Acad::eOk || !record)
            continue;
        if (it->created)
            record->erase();
        else
        {
            record->setName(it->name);
            record->setColor(it->color);
            record->setLineWeight(it->weight);
            record->setIsPlottable(it->plottable);
            record->setIsOff(it->off);
            record->setIsLocked(it->locked);
            record->setIsFrozen(it->frozen);
        }
        record->close();
    }
}

// Gives the target record the source layer's properties (not its line type: a line type of
// another drawing does not apply there).
void copyProperties(const AcDbLayerTableRecord* source, AcDbLayerTableRecord* target, const CString& name)
{
    // Works on a record already in the table and on a new one not yet added; the new one needs its
    // name before it can be added.
    target->setName(name);
    target->setColor(source->color());
    target->setLineWeight(source->lineWeight());
    target->setIsPlottable(source->isPlottable());
    target->setIsOff(source->isOff());
    target->setIsLocked(source->isLocked());
    // plotStyleName returns a string the caller owns, so it is released once the target has been
    // given it.
    ACHAR* plotStyle = source->plotStyleName();
    target->setPlotStyleName(plotStyle);
    acutDelString(plotStyle);
    target->setIsFrozen(source->isFrozen());
}
} // namespace vdBsDlgLayersTable

BEGIN_MESSAGE_MAP(VdBsDlgLayersTable, CVdUiDialog)
ON_CBN_SELCHANGE(IDC_VDBS_LAYERS_SOURCE, &VdBsDlgLayersTable::OnSelChangeSource)
ON_BN_CLICKED(IDC_VDBS_LAYERS_BYBLOCK, &VdBsDlgLayersTable::OnByBlock)
ON_BN_CLICKED(IDC_VDBS_LAYERS_CREATE, &VdBsDlgLayersTable::OnCreate)
ON_NOTIFY(NM_DBLCLK, IDC_VDBS_LAYERS_LIST, &VdBsDlgLayersTable::OnDblClkList)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_VDBS_LAYERS_LIST, &VdBsDlgLayersTable::OnColumnClick)
ON_WM_SIZE()
END_MESSAGE_MAP()

VdBsDlgLayersTable::VdBsDlgLayersTable(CWnd* parent) : CVdUiDialog(IDD_VDBS_LAYERS_TABLE, parent)
{
    vdBsDlgLayersTable::g_pCurrent = this;
}

VdBsDlgLayersTable::~VdBsDlgLayersTable()
{
    // Clears the pointer only if it still refers to this dialog, so destroying an older one does
    // not disconnect a newer one.
    if (vdBsDlgLayersTable::g_pCurrent == this)
        vdBsDlgLayersTable::g_pCurrent = nullptr;
}

VdBsDlgLayersTable* VdBsDlgLayersTable::GetCurrent()
{
    return vdBsDlgLayersTable::g_pCurrent;
}

void VdBsDlgLayersTable::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VDBS_LAYERS_LIST, m_lstLayers);
    DDX_Control(dx, IDC_VDBS_LAYERS_SOURCE, m_cmbSource);
}

BOOL VdBsDlgLayersTable::OnInitDialog()
{
    using namespace vdBsDlgLayersTable;
    CVdUiDialog::OnInitDialog();
    CVdUiBitmapButton::EnableWinXPTheme(TRUE);

    struct Anchor
    {
        int id;
        int flags;
    };
    // Flags of CCtrlResize: the combo box stretches with the width, the two buttons follow the
    // right edge, the list stretches both ways, OK and Cancel follow the bottom edge and move
    // by half the width change.
    const Anchor anchors[] = {
        {IDC_VDBS_LAYERS_SOURCE, 0x07}, {IDC_VDBS_LAYERS_BYBLOCK, 0x05}, {IDC_VDBS_LAYERS_CREATE, 0x05},
        {IDC_VDBS_LAYERS_LIST, 0x0F},   {IDOK, 0x38},                    {IDCANCEL, 0x38},
    };
    // The resizer needs its parent before the controls are added, and each control is looked up by
    // its id.
    m_resize.SetParentWnd(this);
    for (const Anchor& anchor : anchors)
    {
        CRect rect;
        m_resize.AddControl(anchor.id, anchor.flags, rect);
    }
    m_resize.FixControls();

    m_lstLayers.Init(1, 1, 1, 1);
    m_lstLayers.SetDrawGrid(FALSE);
    if (m_bSingleSelection)
        m_lstLayers.ModifyStyle(0, LVS_SINGLESEL);
    CBitmap picture;
    // The picture goes in first and so gets image index 0, the one fillList gives to the rows.
    // White is passed as the mask colour.
    if (picture.LoadBitmap(IDB_LAYER))
        m_lstLayers.GetImageCtrl().Add(&picture, RGB(255, 255, 255));
    const struct
    {
        const wchar_t* caption;
        int width;
    } columns[] = {{L"Имя", 150},        {L"Цвет", 80},          {L"Тип линий", 120},
                   {L"Вес линий", 100}, {L"Стиль печати", 100}, {L"Печать", 60}};
    int column = 0;
    for (const auto& c : columns)
        m_lstLayers.InsertColumn(column++, c.caption, LVCFMT_LEFT, c.width);
    // Column 1 holds the text that ColorToString makes in fillList. The column numbers here follow
    // the order of the captions above and must match the SetItemText calls there.
    m_lstLayers.SetColumnDataType(1, CVdUiListCtrlEx::kColor);
    m_lstLayers.SetSortFuncCompare(&compareRows);
    m_lstLayers.SetSortParam(m_nSortColumn, 1);
    m_lstLayers.LoadColumnOrder(this);

    m_cmbSource.EnableWindow(m_bAllowSource ? TRUE : FALSE);
    if (CWnd* byBlock = GetDlgItem(IDC_VDBS_LAYERS_BYBLOCK))
    {
        byBlock->EnableWindow(m_bAllowByBlock ? TRUE : FALSE);
        byBlock->ShowWindow(m_bAllowByBlock ? SW_SHOW : SW_HIDE);
    }
    if (CWnd* create = GetDlgItem(IDC_VDBS_LAYERS_CREATE))
        create->EnableWindow(m_bAllowCreate ? TRUE : FALSE);

    // One entry per drawing; a title that an entry already begins with gives way to the file
    // name.
    const std::vector<AcApDocument*> all = documents();
    // FindString matches beginnings without regard to case. With "Plan2" already listed, a drawing
    // titled "Plan" is entered by its file name; in the opposite order both titles stay.
    for (AcApDocument* document : all)
    {
        if (!document->database())
            continue;
        const CString title = document->docTitle();
        m_cmbSource.AddString(m_cmbSource.FindString(-1, title) >= 0 ? CString(document->fileName()) : title);
    }
    // The drawing that holds the given layer comes first and also becomes the target. Next comes
    // the caller's document, if the manager still holds it, and last the current one. In all three
    // cases source and target start out the same, so OK copies nothing until another source is
    // chosen.
    AcApDocument* source = documentOfLayer(m_idLayer);
    if (source)
        m_pDocument = source;
    else if (m_pDocument && acDocManager->holds(m_pDocument))
        source = m_pDocument;
    else
        source = m_pDocument = acDocManager->curDocument();
    if (!source)
        m_idLayer = AcDbObjectId();
    m_pSourceDocument = source;
    m_pDatabase = source ? source->database() : nullptr;
    m_nSource = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == source)
            m_nSource = static_cast<int>(i);
    m_cmbSource.SetCurSel(m_nSource);

    // Needs m_idLayer to select the row. The id is cleared right after, so a cancelled dialog does
    // not hand the input back as a result.
    fillList();
    m_idLayer = AcDbObjectId();
    m_lstLayers.SetFocus();
    return FALSE;
}

void VdBsDlgLayersTable::fillList()
{
    m_lstLayers.DeleteAllItems();
    AcDbLayerTable* table = nullptr;
    if (!m_pDatabase || m_pDatabase->getLayerTable(table, AcDb::kForRead) != Acad::eOk || !table)
        return;
    AcDbLayerTableIterator* iterator = nullptr;
    if (table->newIterator(iterator) != Acad::eOk || !iterator)
    {
        table->close();
        return;
    }
    const CString yes = L"Да";
    const CString no = L"Нет";
    int row = 0;
    for (; !iterator->done(); iterator->step())
    {
        AcDbLayerTableRecord* record = nullptr;
        if (iterator->getRecord(record, AcDb::kForRead) != Acad::eOk || !record)
            continue;
        // Erased layers and those of external references are not offered.
        if (record->isErased() || record->isDependent())
        {
            record->close();
            continue;
        }
        const ACHAR* name = nullptr;
        record->getName(name);
        const int item = m_lstLayers.InsertItem(row, name ? name : L"", 0);
        m_lstLayers.SetItemText(item, 1, VdBsLayersListCtrl::ColorToString(record->color()));
        // Stays empty when the line type record cannot be opened, and the layer is listed all the
        // same.
        CString lineType;
        AcDbLinetypeTableRecord* type = nullptr;
        if (acdbOpenObject(type, record->linetypeObjectId(), AcDb::kForRead) == Acad::eOk && type)
        {
            const ACHAR* typeName = nullptr;
            if (type->getName(typeName) == Acad::eOk && typeName)
                lineType = typeName;
            type->close();
        }
        m_lstLayers.SetItemText(item, 2, lineType);
        m_lstLayers.SetItemText(item, 3, vdbsLineWeightToString(record->lineWeight()));
        ACHAR* plotStyle = record->plotStyleName();
        m_lstLayers.SetItemText(item, 4, plotStyle ? plotStyle : L"");
        acutDelString(plotStyle);
        m_lstLayers.SetItemText(item, 5, record->isPlottable() ? yes : no);
        // The object id travels with the row through sorting, so the layer can be found again
        // whatever its position.
        m_lstLayers.SetItemData(item, static_cast<DWORD_PTR>(record->objectId().asOldId()));
        ++row;
        record->close();
    }
    delete iterator;
    table->close();

    // Each fill goes back to sorting by name. The sort has to come before the search below,
    // because the index found there is used to select the row.
    m_lstLayers.SetSortParam(0, 1);
    m_lstLayers.Sort(-1, true);
    // The first row is selected when m_idLayer is null or not in this drawing, so a list with rows
    // has a selection after a fill.
    int selected = 0;
    for (int i = 0; i < m_lstLayers.GetItemCount(); ++i)
        if (!m_idLayer.isNull() && m_lstLayers.GetItemData(i) == static_cast<DWORD_PTR>(m_idLayer.asOldId()))
            selected = i;
    if (m_lstLayers.GetItemCount() > 0)
    {
        m_lstLayers.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_lstLayers.EnsureVisible(selected, FALSE);
    }
}

CString VdBsDlgLayersTable::proposedName() const
{
    // Takes the first number for which no row begins with the candidate, ignoring case. With
    // "Слой1" and "Слой25" listed, 1 is taken, 2 is taken because "Слой25" begins with "Слой2",
    // and the answer is "Слой3". The loop ends because a finite list can rule out only so many
    // candidates.
    for (int number = 1;; ++number)
    {
        CString name;
        name.Format(L"Слой%d", number);
        const std::wstring_view prefix(static_cast<LPCTSTR>(name));
        bool taken = false;
        for (int i = 0; i < m_lstLayers.GetItemCount() && !taken; ++i)
        {
            const CString text = m_lstLayers.GetItemText(i, 0);
            const std::wstring_view row(static_cast<LPCTSTR>(text));
            taken = row.size() >= prefix.size() && vdhost::equalsNoCase(row.substr(0, prefix.size()), prefix);
        }
        if (!taken)
            return name;
    }
}

void VdBsDlgLayersTable::OnSelChangeSource()
{
    const int index = m_cmbSource.GetCurSel();
    // Choosing the same entry again keeps the list and its selection as they are.
    if (index < 0 || index == m_nSource)
        return;
    m_nSource = index;
    const std::vector<AcApDocument*> all = vdBsDlgLayersTable::documents();
    if (all.empty())
        return;
    // The documents are enumerated anew, and an index past the end, as after a drawing was closed,
    // falls back to the first one.
    AcApDocument* source = static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)] : all.front();
    m_pSourceDocument = source;
    m_pDatabase = source->database();
    if (CWnd* create = GetDlgItem(IDC_VDBS_LAYERS_CREATE))
        create->EnableWindow(source == m_pDocument && m_bAllowCreate ? TRUE : FALSE);
    fillList();
}

void VdBsDlgLayersTable::OnByBlock()
{
    // ByBlock is not a layer, so the dialog ends with OK and a null id; m_bByBlock tells the
    // caller what was chosen.
    m_idLayer = AcDbObjectId();
    m_bByBlock = 1;
    EndDialog(IDOK);
}

void VdBsDlgLayersTable::OnCreate()
{
    // Makes this module's resources current while the create dialog is loaded and shown. The inner
    // block destroys the dialog before the handle is popped.
    acDocManager->pushResourceHandle(vdbsGetInstance());
    {
        VdBsDlgGetLayer dialog;
        dialog.m_pDatabase = m_pDatabase;
        dialog.m_strLayerName = proposedName();
        dialog.m_bAcadStyle = m_bAcadStyle;
        dialog.m_bVSDotNetLook = m_bVSDotNetLook;
        // A dialog that ends with OK but made no layer is not taken for one.
        if (dialog.DoModal() == IDOK && !dialog.m_idLayer.isNull())
        {
            m_strLayerName = dialog.m_strLayerName;
            if (m_pCreatedLayers)
                m_pCreatedLayers->append(dialog.m_idLayer);
            // Set only for the duration of the fill, so that the new layer's row is selected; the
            // final result is set in OnOK.
            m_idLayer = dialog.m_idLayer;
            fillList();
            m_idLayer = AcDbObjectId();
        }
        // Done after Cancel too, since it depends on what the grid loaded and not on whether a
        // layer was made.
        if (m_pLoadedLineTypes)
            m_pLoadedLineTypes->append(dialog.m_wndGrid.GetLoadedLineTypes());
    }
    acDocManager->popResourceHandle();
}

void VdBsDlgLayersTable::OnDblClkList(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    // A double click beside the rows must not reach OnOK with nothing selected, which would cancel
    // the dialog.
    if (m_lstLayers.GetNextItem(-1, LVNI_SELECTED) >= 0)
        OnOK();
}

void VdBsDlgLayersTable::OnColumnClick(NMHDR* header, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* info = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!info)
        return;
    // Kept in the member so that OnInitDialog can use it as the starting sort column.
    m_nSortColumn = info->iSubItem;
    m_lstLayers.Sort(m_nSortColumn, true);
}

void VdBsDlgLayersTable::OnSize(UINT type, int cx, int cy)
{
    // The base class handles the message first, then the resizer moves the controls by the flags
    // given in OnInitDialog.
    CVdUiDialog::OnSize(type, cx, cy);
    m_resize.OnSize();
}

void VdBsDlgLayersTable::OnOK()
{
    if (!m_pDatabase || m_lstLayers.GetNextItem(-1, LVNI_SELECTED) < 0)
    {
        OnCancel();
        return;
    }
    // Names are gathered rather than ids, because a layer is matched by name in the target
    // drawing. Each search continues after the previous hit, so the names keep the order of the
    // list.
    CStringArray names;
    for (int i = m_lstLayers.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_lstLayers.GetNextItem(i, LVNI_SELECTED))
        names.Add(m_lstLayers.GetItemText(i, 0));
    m_arrResult.removeAll();
    // 0 means the user declined a replacement, and the dialog stays open for another choice; a
    // negative value means the copy could not be done, and the dialog ends as cancelled.
    const int done = resolveSelection(names);
    if (done == 0)
        return;
    if (done < 0)
    {
        EndDialog(IDCANCEL);
        return;
    }
    if (m_arrResult.length() > 0)
        m_idLayer = m_arrResult[0];
    m_lstLayers.SaveColumnOrder(this);
    EndDialog(IDOK);
}

// Returns 1 when every name has an id in m_arrResult, 0 when the user refuses a replacement and -1
// on failure. It is all or nothing: in the last two cases earlier copies are undone and
// m_arrResult is emptied.
int VdBsDlgLayersTable::resolveSelection(const CStringArray& names)
{
    using namespace vdBsDlgLayersTable;
    AcApDocument* target = m_pDocument ? m_pDocument : acDocManager->curDocument();
    AcDbDatabase* targetDatabase = target ? target->database() : nullptr;
    if (!targetDatabase)
        return -1;
    const bool sameDrawing = targetDatabase == m_pDatabase;
    std::vector<CopiedLayer> copies;
    AcDbObjectIdArray created;
    // Each path closes the tables and records it opened before calling this, because undoCopies
    // opens the changed layers for writing.
    const auto fail = [&](int code) {
        undoCopies(copies);
        m_arrResult.removeAll();
        return code;
    };
    for (INT_PTR n = 0; n < names.GetSize(); ++n)
    {
        const CString name = names.GetAt(n);
        AcDbLayerTable* sourceTable = nullptr;
        if (m_pDatabase->getLayerTable(sourceTable, AcDb::kForRead) != Acad::eOk || !sourceTable)
            return fail(-1);
        AcDbObjectId sourceId;
        const Acad::ErrorStatus found = sourceTable->getAt(name, sourceId);
        sourceTable->close();
        if (found != Acad::eOk)
            return fail(-1);
        // Within one drawing the ids already are the result, so nothing is copied or asked.
        if (sameDrawing)
        {
            m_arrResult.append(sourceId);
            continue;
        }

        AcDbLayerTableRecord* source = nullptr;
        if (acdbOpenObject(source, sourceId, AcDb::kForRead) != Acad::eOk || !source)
            return fail(-1);
        AcDbLayerTable* table = nullptr;
        if (targetDatabase->getLayerTable(table, AcDb::kForWrite) != Acad::eOk || !table)
        {
            source->close();
            return fail(-1);
        }
        AcDbObjectId id;
        // The target has a layer of this name, so its properties are replaced only after the user
        // agrees. Its id stays, and entities on that layer take on the new look.
        if (table->getAt(name, id) == Acad::eOk)
        {
            CString question;
            question.Format(vdbsLoadString(IDS_VDBS_LAYER_REPLACE), static_cast<LPCTSTR>(name));
            if (vdbsMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            {
                table->close();
                source->close();
                return fail(0);
            }
            AcDbLayerTableRecord* record = nullptr;
            if (acdbOpenObject(record, id, AcDb::kForWrite) != Acad::eOk || !record)
            {
                table->close();
                source->close();
                return fail(-1);
            }
            // The old state is recorded before the first change, so a failure at a later name can
            // still bring it back.
            copies.push_back(snapshot(record));
            copyProperties(source, record, name);
            record->close();
        }
        else
        {
            auto* record = new AcDbLayerTableRecord;
            copyProperties(source, record, name);
            // Until add succeeds the record belongs to this code and is deleted on failure.
            // Afterwards the database owns it, and it must only be closed.
            if (table->add(id, record) != Acad::eOk)
            {
                delete record;
                table->close();
                source->close();
                return fail(-1);
            }
            CopiedLayer added;
            added.id = id;
            added.created = true;
            copies.push_back(added);
            created.append(id);
            record->close();
        }
        table->close();
        source->close();
        m_arrResult.append(id);
    }
    // Reported only after the last name went through, so the caller's list does not receive layers
    // that were undone. Replaced layers are not in it.
    if (m_pCreatedLayers)
        m_pCreatedLayers->append(created);
    return 1;
}
