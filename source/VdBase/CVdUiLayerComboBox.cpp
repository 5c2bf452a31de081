/*
 * Fills a combo box with the layer names of the working database and passes a layer name in and
 * out through its text. Init comes first, to list the names and show one; the getters then read
 * whatever the box shows. GetLayerName refreshes the member from the box, while the checked getter
 * leaves the member alone.
 */
#include "CVdUiLayerComboBox.h"

#include "vdbsModalState.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbSymbolUtilities.h"
#include "win/WinHost.h"

BEGIN_MESSAGE_MAP(CVdUiLayerComboBox, CComboBox)
END_MESSAGE_MAP()

void CVdUiLayerComboBox::Init(const CString& current)
{
    ResetContent();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* table = nullptr;
    if (db && db->getLayerTable(table, AcDb::kForRead) == Acad::eOk)
    {
        AcDbLayerTableIterator* iterator = nullptr;
        if (table->newIterator(iterator, true, true) == Acad::eOk)
        {
            for (; !iterator->done(); iterator->step())
            {
                AcDbLayerTableRecord* record = nullptr;
                // A record that does not open is passed over without a close; the loop header
                // still steps on to the next one.
                if (iterator->getRecord(record, AcDb::kForRead) != Acad::eOk)
                    continue;
                const ACHAR* name = nullptr;
                if (!record->isErased() && !record->isDependent() && record->getName(name) == Acad::eOk && name)
                    AddString(name);
                record->close();
            }
            delete iterator;
        }
        table->close();
    }
    // Shown after the filling, because ResetContent empties the edit field too; this happens even
    // when there is no database to list from.
    SetLayerName(current);
}

void CVdUiLayerComboBox::SetLayerName(const CString& name)
{
    m_strLayerName = name.IsEmpty() ? CString(L"0") : name;
    SetWindowText(m_strLayerName);
}

CString CVdUiLayerComboBox::GetLayerName()
{
    GetWindowText(m_strLayerName);
    if (m_strLayerName.IsEmpty())
        m_strLayerName = L"0";
    return m_strLayerName;
}

BOOL CVdUiLayerComboBox::GetLayerNameWithCheck(CString& name, BOOL showMessage)
{
    CString text;
    GetWindowText(text);
    if (acdbSNValid(text, 0) == 5100) // RTNORM
    {
        name = text;
        return TRUE;
    }
    if (showMessage)
        vdbsMessageBox(vdbsLoadString(1028), MB_OK | MB_ICONWARNING);
    SetFocus();
    return FALSE;
}
