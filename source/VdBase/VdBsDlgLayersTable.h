#pragma once
// The layers table (template 111): the layers of one open drawing with their colour, line type,
// line weight, plot style and plot flag; the drawing can be switched among the open ones. OK
// returns one or several layers of the target drawing, copying a layer chosen from another
// drawing into it first; the dialog can also offer ByBlock and the creation of a new layer.
// One layers table is open at a time (its list's sort comparison finds it).

#include "CCtrlResize.h"
#include "CVdUiDialog.h"
#include "CVdUiListCtrlEx.h"
#include "VdBaseExport.h"

#include "db/AcDbObjectId.h"
#include "ui/CComboBox.h"

class AcApDocument;
class AcDbDatabase;
struct NMHDR;

class VD_BASE_API VdBsDlgLayersTable : public CVdUiDialog
{
public:
    explicit VdBsDlgLayersTable(CWnd* parent = nullptr);
    ~VdBsDlgLayersTable() override;

    CVdUiListCtrlEx m_lstLayers;
    CComboBox m_cmbSource;
    // The name being resolved; after "Создать..." the new layer's name.
    CString m_strLayerName = L"0";
    // The chosen entry of the source combo box and the drawing whose layers are listed.
    int m_nSource = 0;
    AcDbDatabase* m_pDatabase = nullptr;
    // In: the layer selected at start; out: the chosen layer (null after "ПоБлоку").
    AcDbObjectId m_idLayer;
    int m_bAllowByBlock = 0;
    int m_bAllowSource = 1;
    int m_bAllowCreate = 1;
    int m_bByBlock = 0;
    // When given: every layer the dialog adds to the target drawing, and the line types loaded
    // while a new layer was defined.
    AcDbObjectIdArray* m_pCreatedLayers = nullptr;
    AcDbObjectIdArray* m_pLoadedLineTypes = nullptr;
    // The drawing that receives the result; null: the current document.
    AcApDocument* m_pDocument = nullptr;
    // The look of the create-layer dialog's property grid.
    int m_bAcadStyle = 1;
    int m_bVSDotNetLook = 1;
    int m_nSortColumn = 0;
    int m_bSingleSelection = 1;
    // The chosen layers of the target drawing, in list order.
    AcDbObjectIdArray m_arrResult{0, 8};

    // The layers table open now; null when none is.
    static VdBsDlgLayersTable* GetCurrent();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChangeSource();
    void OnByBlock();
    void OnCreate();
    void OnDblClkList(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    void fillList();
    // "Слой" and the smallest number from 1 whose text no row begins with (any case).
    CString proposedName() const;
    // The result ids of the selected layers, copying layers of another drawing into the
    // target; 1 done, 0 the user keeps the dialog open, -1 failed. What a pass that does not
    // finish copied or replaced is undone.
    int resolveSelection(const CStringArray& names);

    AcApDocument* m_pSourceDocument = nullptr;
    CCtrlResize m_resize;
};
