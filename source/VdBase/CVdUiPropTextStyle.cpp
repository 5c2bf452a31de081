/*
 * Keeps a text style as a pair of name and object id and derives one from the other through the
 * drawing database. Both constructors and both SetTextStyle overloads fill the pair,
 * FormatProperty shows the name, and the button lets the user choose another name in a dialog. A
 * choice passes through SetTextStyle before OnEndEdit, so the new pair is in place when the edit
 * ends.
 */
#include "CVdUiPropTextStyle.h"

#include "CVdUiPropManager.h"
#include "VdBsDlgTextStyles.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "ed/AcApDocManager.h"
#include "mfc/AfxResources.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiPropTextStyle, CVdUiProp)

CVdUiPropTextStyle::CVdUiPropTextStyle(const CString& name, const AcDbObjectId& style, const wchar_t* description,
                                       DWORD data)
    : CVdUiProp(name, _variant_t(L""), description, data), m_strStyle(GetStyleName(style)), m_id(style)
{
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
}

CVdUiPropTextStyle::CVdUiPropTextStyle(const CString& name, const CString& styleName, const wchar_t* description,
                                       DWORD data)
    : CVdUiProp(name, _variant_t(L""), description, data), m_strStyle(styleName), m_id(GetTextStyleId(styleName))
{
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
}

CString CVdUiPropTextStyle::GetStyleName(AcDbObjectId style)
{
    AcDbTextStyleTableRecord* record = nullptr;
    // A null id is turned away before the open is tried; each failure gives the same text.
    if (style.isNull() || acdbOpenObject(record, style, AcDb::kForRead) != Acad::eOk || !record)
        return L"error style";
    const ACHAR* name = nullptr;
    // The name is copied into a CString before close, because the pointer refers to the record's
    // own storage.
    CString text = record->getName(name) == Acad::eOk && name ? CString(name) : CString(L"error style");
    record->close();
    return text;
}

AcDbObjectId CVdUiPropTextStyle::GetTextStyleId(const CString& styleName)
{
    AcDbObjectId id;
    // Without a current document the id stays null.
    if (!acDocManager || !acDocManager->curDocument())
        return id;
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* table = nullptr;
    if (!database || database->getSymbolTable(table, AcDb::kForRead) != Acad::eOk || !table)
        return id;
    // A name that is not in the table gives a null id, whatever getAt left in the variable.
    if (table->getAt(styleName, id) != Acad::eOk)
        id = AcDbObjectId();
    // The table was opened for read and must be closed on this path, found or not.
    table->close();
    return id;
}

void CVdUiPropTextStyle::SetTextStyle(AcDbObjectId style)
{
    m_id = style;
    m_strStyle = GetStyleName(style);
    m_bVaries = 0;
}

void CVdUiPropTextStyle::SetTextStyle(const CString& styleName)
{
    // The name is kept even when no such style exists; only the id is null then.
    m_strStyle = styleName;
    m_id = GetTextStyleId(styleName);
    m_bVaries = 0;
}

CString CVdUiPropTextStyle::FormatProperty()
{
    if (m_bVaries)
        return CVdUiPropManager::GetVariesItemText();
    return m_strStyle;
}

bool CVdUiPropTextStyle::ChooseStyle(CString& styleName)
{
    VdBsDlgTextStyles dialog;
    dialog.m_strName = styleName;
    if (dialog.DoModal() != IDOK)
        return false;
    styleName = dialog.m_strName;
    return true;
}

void CVdUiPropTextStyle::OnClickButton(CPoint)
{
    const HINSTANCE previous = AfxGetResourceHandle();
    // Makes the dialog load its resources from the base module. The previous handle must be put
    // back at the end, so do not add an early return between the two calls.
    AfxSetResourceHandle(vdbsGetInstance());
    if (m_pOwner)
    {
        m_bPressed = 1;
        m_pOwner->CWnd::Invalidate();
        // The dialog works on a copy, so cancelling leaves the stored style as it was.
        CString chosen = m_strStyle;
        const bool ok = ChooseStyle(chosen);
        ReleaseCapture();
        if (ok)
        {
            SetTextStyle(chosen);
            OnEndEdit();
        }
        m_bPressed = 0;
        Redraw();
    }
    AfxSetResourceHandle(previous);
}

CVdUiProp* CVdUiPropTextStyle::GetCopy()
{
    // The copy is built from the id, so its name is read from the drawing again.
    CVdUiPropTextStyle* copy = new CVdUiPropTextStyle(m_strName, m_id, m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}
