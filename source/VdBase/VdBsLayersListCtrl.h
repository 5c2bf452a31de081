#pragma once
// VdBsLayersListCtrl: the report list of the base module's pick dialogs. Its rows are
// owner-drawn: a cell's text ends with an ellipsis when it does not fit, exactly those cells
// show their full text as a tooltip, and the cells of the colour columns start with a swatch
// of the colour their text names. The class also holds the pick dialogs' two conversions
// between colour texts and colours.
//
// The hosting template gives the list the report view, single selection, owner-drawn fixed rows
// and left alignment.

#include "VdBaseExport.h"

#include "db/AcCmColor.h"
#include "mfc/CList.h"
#include "mfc/CUIntArray.h"
#include "ui/CListCtrl.h"
#include "ui/CToolTipCtrl.h"

class VD_BASE_API VdBsLayersListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(VdBsLayersListCtrl)
public:
    // Truncation flags are kept for this many columns of each row.
    static constexpr int kFlagColumns = 6;

    VdBsLayersListCtrl() = default;
    ~VdBsLayersListCtrl() override;

    // The colour a text names: one of the host's colour names (ByBlock, the seven standard
    // colours, ByLayer) in any case, "257" (ByBlock), an index, "R,G,B", or "book|colour" of a
    // colour book the host knows; ByLayer for anything else.
    static AcCmColor StringToColor(const CString& text);
    // "book|colour" for a colour-book colour, else the colour's display name.
    static CString ColorToString(const AcCmColor& color);
    // Index of `column` in `columns`, -1 when absent.
    static int FindColorColumn(const CUIntArray& columns, int column);

    // Rebuilds the cell tooltips: one tool per cell, with the cell's text when it was cut at
    // the last painting and no text otherwise.
    void UpdateToolTips();
    // Whether the cell's text was cut when it was last painted; false outside the flags and for
    // columns past the flagged ones.
    bool IsCellTruncated(int row, int column) const;
    void SetCellTruncated(int row, int column, bool value);

    // The columns whose cells start with a colour swatch.
    void AddColorColumn(int column);
    void RemoveAllColorColumns() { m_arrColorColumns.RemoveAll(); }
    const CUIntArray& GetColorColumns() const { return m_arrColorColumns; }

    CToolTipCtrl& GetToolTipCtrl() { return m_ToolTip; }

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PreSubclassWindow() override;
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The flag index of a cell, -1 when the cell has no flag.
    static INT_PTR flagIndex(int row, int column);
    // Draws the colour swatch of `text` from `left` inside `cell`; answers where the text starts.
    static int drawSwatch(CDC* dc, const CString& text, int left, const CRect& cell);

    CToolTipCtrl m_ToolTip;
    int m_nToolId = 1;
    CList<bool, bool> m_listTruncated;
    CUIntArray m_arrColorColumns;
};
