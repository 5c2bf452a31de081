/*
 * Lists the text styles of the working drawing once, when the dialog opens, and hands back the
 * name of the chosen row. The list is filled straight from the style table, whose records are open
 * only while being read. A double click on a row and OK share one exit, which stores the name
 * before closing.
 */
#include "VdBsDlgTextStyles.h"

#include "vdbsPickerResources.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbTextStyleTable.h"
#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"
#include "ui/CListCtrl.h"
#include "ui/WinUser.h"

BEGIN_MESSAGE_MAP(VdBsDlgTextStyles, CVdUiDialog)
ON_NOTIFY(NM_DBLCLK, IDC_VDBS_TEXT_STYLE_LIST, &VdBsDlgTextStyles::OnDblClkList)
END_MESSAGE_MAP()

VdBsDlgTextStyles::VdBsDlgTextStyles() : CVdUiDialog(IDD_VDBS_TEXT_STYLES, nullptr)
{
}

void VdBsDlgTextStyles::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VDBS_TEXT_STYLE_LIST, m_lstStyles);
}

BOOL VdBsDlgTextStyles::OnInitDialog()
{
    CVdUiDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // With a client width of 300 the columns get 100 and 160 pixels, leaving 40 free.
    m_lstStyles.InsertColumn(0, vdbsLoadString(IDS_VDBS_STYLE_NAME), LVCFMT_LEFT, client.Width() / 3);
    m_lstStyles.InsertColumn(1, vdbsLoadString(IDS_VDBS_STYLE_FONT), LVCFMT_LEFT, client.Width() * 2 / 3 - 40);
    fill();
    return TRUE;
}

void VdBsDlgTextStyles::fill()
{
    m_lstStyles.DeleteAllItems();
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
    AcDbTextStyleTable* table = nullptr;
    // Without a working drawing or its style table the list just stays empty.
    if (database == nullptr || database->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbTextStyleTableIterator* iterator = nullptr;
    if (table->newIterator(iterator) != Acad::eOk)
    {
        // The table is open from here on, so every way out has to close it.
        table->close();
        return;
    }
    int row = 0;
    for (; !iterator->done(); iterator->step())
    {
        AcDbTextStyleTableRecord* record = nullptr;
        if (iterator->getRecord(record, AcDb::kForRead) != Acad::eOk)
            continue;
        // The name belongs to the record, so it is used only before the record is closed. Styles
        // that come from external references are left out.
        const ACHAR* name = nullptr;
        record->getName(name);
        // Shape files are entries without a name.
        if (!record->isDependent() && name != nullptr && *name != L'\0')
        {
            const int item = m_lstStyles.InsertItem(row, name);
            m_lstStyles.SetItemText(item, 1, record->fileName());
            m_lstStyles.SetItemData(item, static_cast<DWORD_PTR>(row));
            // The comparison is case-sensitive; if no style matches, no row is selected.
            if (m_strName == name)
                m_lstStyles.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ++row;
        }
        record->close();
    }
    delete iterator;
    table->close();
}

void VdBsDlgTextStyles::OnDblClkList(NMHDR*, LRESULT* result)
{
    if (result != nullptr)
        *result = 0;
    // A double click on the empty part of the list does not close the dialog.
    if (m_lstStyles.GetNextItem(-1, LVNI_SELECTED) >= 0)
        OnOK();
}

void VdBsDlgTextStyles::OnOK()
{
    // The last selected row, should there be several.
    int chosen = -1;
    for (int row = m_lstStyles.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_lstStyles.GetNextItem(row, LVNI_SELECTED))
        chosen = row;
    // OK with nothing selected acts as a cancel and leaves m_strName as it was.
    if (chosen < 0)
    {
        OnCancel();
        return;
    }
    m_strName = m_lstStyles.GetItemText(chosen, 0);
    CVdUiDialog::OnOK();
}
