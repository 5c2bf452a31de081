/*
 * Lets the user pick a line type by name, listing either the working drawing's line type table or
 * the headers of a line type file. The radio buttons switch between the two fills, and each fill
 * clears the list and builds it anew. OK hands back the row's name in m_strName and leaves
 * m_strFileName set only when the file list was showing. The caller can then pass both to
 * LoadLinetypeId, which loads from the file if one is given and looks the name up in the drawing.
 */
#include "VdBsDlgGetLineType.h"

#include "vdbsFiles.h"
#include "vdbsPickerResources.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLinetypeTable.h"
#include "db/resbuf.h"
#include "ed/acedFindFile.h"
#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"
#include "ui/CFileDialog.h"
#include "ui/CListCtrl.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"
#include "win/WinString.h"

#include <fstream>
#include <iterator>
#include <string>

namespace vdBsDlgGetLineType
{
// Lines of a line type file read at most.
constexpr size_t kMaxLines = 20000;

AcDbDatabase* workingDatabase()
{
    // Null both without host services and with no working drawing, so callers test one result.
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}

// The id of a line type of the working drawing by name; null when it has none.
AcDbObjectId lineTypeId(const wchar_t* name)
{
    // Starts null and is returned as it is when the table cannot be opened or getAt finds no such
    // name. The table is closed before returning; left open, it would block a later open for
    // writing.
    AcDbObjectId id;
    AcDbDatabase* database = workingDatabase();
    AcDbLinetypeTable* table = nullptr;
    if (database == nullptr || database->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    table->getAt(name, id);
    table->close();
    return id;
}

// The whole file as text; false when it cannot be read.
bool readText(const CString& path, std::wstring& text)
{
    // Binary mode keeps the bytes untouched, since decodeText has to work out the text from them;
    // line ends are dealt with later by splitLines.
    std::ifstream file(vdhost::wideToUtf8(static_cast<LPCTSTR>(path)), std::ios::binary);
    if (!file)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Tested after the read, because a stream that opened can still fail halfway and would leave a
    // truncated text.
    if (file.bad())
        return false;
    text = vdhost::decodeText(bytes);
    return true;
}
} // namespace vdBsDlgGetLineType

BEGIN_MESSAGE_MAP(VdBsDlgGetLineType, CVdUiDialog)
ON_BN_CLICKED(IDC_VDBS_LINETYPE_FROM_DRAWING, &VdBsDlgGetLineType::OnFromDrawing)
ON_BN_CLICKED(IDC_VDBS_LINETYPE_FROM_FILE, &VdBsDlgGetLineType::OnFromFile)
ON_BN_CLICKED(IDC_VDBS_LINETYPE_BROWSE, &VdBsDlgGetLineType::OnBrowse)
ON_NOTIFY(NM_DBLCLK, IDC_VDBS_LINETYPE_LIST, &VdBsDlgGetLineType::OnDblClkList)
END_MESSAGE_MAP()

VdBsDlgGetLineType::VdBsDlgGetLineType(CWnd* parent) : CVdUiDialog(IDD_VDBS_GET_LINETYPE, parent)
{
    // m_strFileName stays empty when the search fails, and fillFromFile then shows an empty list.
    ACHAR found[4096];
    if (acedFindFile(vdbsGetLinetypesFileName(), found) == RTNORM)
        m_strFileName = found;
}

void VdBsDlgGetLineType::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VDBS_LINETYPE_LIST, m_lstLineTypes);
    DDX_Control(dx, IDC_VDBS_LINETYPE_FROM_DRAWING, m_btnFromDrawing);
}

BOOL VdBsDlgGetLineType::OnInitDialog()
{
    CVdUiDialog::OnInitDialog();

    CRect list;
    m_lstLineTypes.GetWindowRect(&list);
    // The columns share the list's width 2 to 3, multiplying before dividing to keep the integer
    // loss small: a width of 333 gives 133 and 199.
    m_lstLineTypes.InsertColumn(0, vdbsLoadString(IDS_VDBS_LINETYPE_COLUMN), LVCFMT_LEFT, list.Width() * 2 / 5);
    m_lstLineTypes.InsertColumn(1, vdbsLoadString(IDS_VDBS_LINETYPE_COMMENT), LVCFMT_LEFT, list.Width() * 3 / 5);

    CheckRadioButton(IDC_VDBS_LINETYPE_FROM_DRAWING, IDC_VDBS_LINETYPE_FROM_FILE, IDC_VDBS_LINETYPE_FROM_DRAWING);
    SetDlgItemText(IDC_VDBS_LINETYPE_FILE, vdbsGetLinetypesFileName());

    // A given id wins over a name. The name may be one of the localized captions the list shows
    // for the logical line types, so it is turned back into the table's own ByLayer or ByBlock
    // before the lookup.
    if (m_idLineType.isNull() && !m_strName.IsEmpty())
    {
        CString name = m_strName;
        if (name == vdbsLoadString(1001)) // "ПоСлою"
            name = L"ByLayer";
        else if (name == vdbsLoadString(1002)) // "ПоБлоку"
            name = L"ByBlock";
        m_idLineType = vdBsDlgGetLineType::lineTypeId(name);
    }

    // Must run while m_idLineType is still set, since the fill uses it to select the row. The id
    // is cleared below, so later fills select nothing by themselves.
    fillFromDrawing();
    GetDlgItem(IDC_VDBS_LINETYPE_FILE)->EnableWindow(FALSE);
    GetDlgItem(IDC_VDBS_LINETYPE_BROWSE)->EnableWindow(FALSE);
    m_idLineType = AcDbObjectId::kNull;
    m_lstLineTypes.UpdateToolTips();
    m_lstLineTypes.SetFocus();
    // FALSE tells the dialog manager that the focus was already set, here to the list; TRUE would
    // move it to the first control.
    return FALSE;
}

void VdBsDlgGetLineType::fillFromDrawing()
{
    m_lstLineTypes.DeleteAllItems();
    AcDbDatabase* database = vdBsDlgGetLineType::workingDatabase();
    AcDbLinetypeTable* table = nullptr;
    if (database == nullptr || database->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbLinetypeTableIterator* iterator = nullptr;
    if (table->newIterator(iterator) != Acad::eOk)
    {
        table->close();
        return;
    }
    const CString byLayer = vdbsLoadString(1001);
    const CString byBlock = vdbsLoadString(1002);
    int row = 0;
    // The row number advances only for records that are listed, so skipped ones leave no gaps. A
    // record that fails to open is passed over, and one that opens is closed whether or not it was
    // listed.
    for (; !iterator->done(); iterator->step())
    {
        AcDbLinetypeTableRecord* record = nullptr;
        if (iterator->getRecord(record, AcDb::kForRead) != Acad::eOk)
            continue;
        const ACHAR* name = nullptr;
        record->getName(name);
        const CString recordName = name != nullptr ? name : L"";
        // Tested on the table's own names, before they are replaced by the localized captions for
        // display.
        const bool logical = recordName == L"ByBlock" || recordName == L"ByLayer";
        // Line types that come from external references are left out, and ByLayer and ByBlock too
        // when m_bAllowLogical is 0.
        if (!record->isDependent() && (m_bAllowLogical || !logical))
        {
            const CString shown = recordName == L"ByBlock" ? byBlock : recordName == L"ByLayer" ? byLayer : recordName;
            const int item = m_lstLineTypes.InsertItem(row, shown);
            m_lstLineTypes.SetItemText(item, 1, record->comments());
            m_lstLineTypes.SetItemData(item, static_cast<DWORD_PTR>(row));
            if (!m_idLineType.isNull() && record->objectId() == m_idLineType)
                m_lstLineTypes.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ++row;
        }
        record->close();
    }
    // The caller owns the iterator that newIterator returns, so it is deleted here, before its
    // table is closed.
    delete iterator;
    table->close();
}

void VdBsDlgGetLineType::fillFromFile(const CString& file)
{
    m_lstLineTypes.DeleteAllItems();
    if (file.IsEmpty())
        return;
    std::wstring text;
    if (!vdBsDlgGetLineType::readText(file, text))
        return;
    // Lines end at LF, a CR before it dropped; the last line counts without an end.
    const std::vector<std::wstring_view> lines = vdhost::splitLines(std::wstring_view(text));
    int row = 0;
    // The limit counts lines read, not rows added, so pattern lines use it up too.
    for (size_t i = 0; i < lines.size() && i < vdBsDlgGetLineType::kMaxLines; ++i)
    {
        const std::wstring_view line = lines[i];
        // A definition starts with a header such as "*DASHED,Dashed __ __": star is 0 and comma is
        // 7, so the name is the 6 characters from index 1, "DASHED", and the rest is the
        // description. Only the first comma after the star splits, so the description may hold
        // more. A pattern line such as "A,.5,-.25" has no star and is skipped.
        const size_t star = line.find(L'*');
        const size_t comma = star == std::wstring_view::npos ? star : line.find(L',', star + 1);
        if (comma == std::wstring_view::npos)
            continue; // comments and pattern lines
        const CString name(std::wstring(line.substr(star + 1, comma - star - 1)).c_str());
        const CString description(std::wstring(line.substr(comma + 1)).c_str());
        const int item = m_lstLineTypes.InsertItem(row, name);
        m_lstLineTypes.SetItemText(item, 1, description);
        m_lstLineTypes.SetItemData(item, static_cast<DWORD_PTR>(row));
        ++row;
    }
}

void VdBsDlgGetLineType::OnFromDrawing()
{
    fillFromDrawing();
    GetDlgItem(IDC_VDBS_LINETYPE_FILE)->EnableWindow(FALSE);
    GetDlgItem(IDC_VDBS_LINETYPE_BROWSE)->EnableWindow(FALSE);
}

void VdBsDlgGetLineType::OnFromFile()
{
    // Reads the file again on each switch, using the path found at construction or picked since
    // with Browse.
    fillFromFile(m_strFileName);
    GetDlgItem(IDC_VDBS_LINETYPE_FILE)->EnableWindow(TRUE);
    GetDlgItem(IDC_VDBS_LINETYPE_BROWSE)->EnableWindow(TRUE);
}

void VdBsDlgGetLineType::OnBrowse()
{
    const CString filter = vdbsLoadString(IDS_VDBS_LINETYPE_FILTER);
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, filter, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    m_strFileName = dialog.GetPathName();
    if (m_strFileName.Right(4) == L".lin")
    {
        fillFromFile(m_strFileName);
        SetDlgItemText(IDC_VDBS_LINETYPE_FILE, m_strFileName);
    }
}

void VdBsDlgGetLineType::OnDblClkList(NMHDR*, LRESULT* result)
{
    if (result != nullptr)
        *result = 0;
    // A double click on the empty part of the list arrives here as well. Without the check OnOK
    // would find no row and cancel the dialog.
    if (m_lstLineTypes.GetNextItem(-1, LVNI_SELECTED) >= 0)
        OnOK();
}

void VdBsDlgGetLineType::OnOK()
{
    // OK with nothing selected counts as Cancel, and m_strName keeps its value.
    const int row = m_lstLineTypes.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
    {
        OnCancel();
        return;
    }
    m_strName = m_lstLineTypes.GetItemText(row, 0);
    // An empty file name tells LoadLinetypeId that the name is already in the drawing and nothing
    // needs loading.
    if (GetCheckedRadioButton(IDC_VDBS_LINETYPE_FROM_DRAWING, IDC_VDBS_LINETYPE_FROM_FILE) == IDC_VDBS_LINETYPE_FROM_DRAWING)
        m_strFileName.Empty();
    CVdUiDialog::OnOK();
}

AcDbObjectId VdBsDlgGetLineType::LoadLinetypeId(const CString& name, CString file)
{
    AcDbDatabase* database = vdBsDlgGetLineType::workingDatabase();
    if (database == nullptr)
        return AcDbObjectId::kNull;
    // The load's status is not looked at; the lookup below decides. A name the drawing already
    // holds therefore still gives its id, and one that is not there gives null.
    if (!file.IsEmpty())
        database->loadLineTypeFile(name, file);
    return vdBsDlgGetLineType::lineTypeId(name);
}
