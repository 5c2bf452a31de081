#pragma once
// The line type picker (template 109): the line types of the working drawing, or the
// definitions of a line type file, in an owner-drawn list of names and descriptions.

#include "CVdUiDialog.h"
#include "VdBaseExport.h"
#include "VdBsLayersListCtrl.h"

#include "db/AcDbObjectId.h"
#include "ui/CButton.h"

struct NMHDR;

class VD_BASE_API VdBsDlgGetLineType : public CVdUiDialog
{
public:
    explicit VdBsDlgGetLineType(CWnd* parent = nullptr);

    CButton m_btnFromDrawing;
    VdBsLayersListCtrl m_lstLineTypes;
    // The line type file to list and, after OK, the file to load the choice from (empty when
    // the choice comes from the drawing). At construction the host's line type file, found on
    // its search path; empty when it is not found.
    CString m_strFileName;
    // In: a line type to select by name when no id is given; out: the chosen row's name.
    CString m_strName;
    // In: the line type to select at start.
    AcDbObjectId m_idLineType;
    // 0 leaves ByLayer and ByBlock out of the drawing's list.
    int m_bAllowLogical = 1;

    // Loads `name` from `file` (when given) into the working drawing, then answers the id of
    // `name` in the drawing's line type table, null when it has none.
    AcDbObjectId LoadLinetypeId(const CString& name, CString file);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFromDrawing();
    void OnFromFile();
    void OnBrowse();
    void OnDblClkList(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void fillFromDrawing();
    void fillFromFile(const CString& file);
};
