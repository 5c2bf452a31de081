#pragma once
// VdBsDlgSelectColor: picks an AutoCAD colour index from a palette laid out like the host's
// index palette (standard colours 1..9, greys 250..255, the full palette 10..249), from the
// logical colours ByLayer (256), ByBlock (0) and by entity (257), or typed in. The caller sets
// the index and the two permissions, runs DoModal and reads the index on IDOK.

#include "VdBaseExport.h"

#include "CVdUiDialog.h"
#include "VdBsCtlColorButton.h"

#include "ui/CButton.h"
#include "ui/CEdit.h"

#include <memory>
#include <vector>

class VD_BASE_API VdBsDlgSelectColor : public CVdUiDialog
{
    DECLARE_DYNAMIC(VdBsDlgSelectColor)
public:
    static constexpr UINT kTemplateId = 100;
    // A palette cell's control id is this plus its colour index.
    static constexpr int kFirstCellId = 10000;

    explicit VdBsDlgSelectColor(CWnd* parent = nullptr);
    ~VdBsDlgSelectColor() override;

    int m_bLogicalColors = 1; // ByBlock and ByLayer (and by entity, if allowed) may be chosen
    int m_bByEntity = 1;      // by entity (257) may be chosen

    CEdit m_editIndex;                 // 2040
    VdBsCtlColorButton m_btnPreview;   // 2032
    CButton m_grpGray;                 // 2030
    CButton m_grpStandard;             // 2031
    CButton m_grpFull;                 // 2029

    int m_nColorIndex = 0; // in and out
    int m_nMinIndex = 0;
    int m_nMaxIndex = 257;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnCellClicked(UINT id);
    void OnCellDoubleClicked(UINT id);
    void OnByLayer();
    void OnByBlock();
    void OnByEntity();
    void OnByLayerDouble();
    void OnByBlockDouble();
    void OnByEntityDouble();
    void OnChangeIndex();
    void OnSetFocusIndex();
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

private:
    // The chosen index in the preview and in the edit.
    void choose(int index);
    // One palette cell for `index`, `size` pixels square with its corner at (x, y).
    void addCell(int index, int x, int y, int size);

    std::vector<std::unique_ptr<VdBsCtlColorButton>> m_cells;
};
