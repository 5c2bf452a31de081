#pragma once
// The style that lays the section views of a view group out on the drawing: a grid of cells
// from a start corner, filled by one of four rules (a fixed number of views per row or per
// column, one row or one column per kilometre of stationing), with the start corner, the
// placement of a view inside its cell, uniform or per-row and per-column cell sizes and the
// spacing between rows and columns. The only effect of a layout is a new origin
// (VdDbSectionView::position) for each view that could be measured.
//
// Counts and the kilometre ratio are stored as given; the layout takes a count below 1 as 1,
// and a kilometre ratio of 0 as "no kilometres": every view then falls into one group (key
// -2147483648). Nothing divides by zero.
//
// Filing: the object style part; version (UInt32, 3); plot rule (UInt8), views per row,
// views per column (Int32), start corner, view alignment, cell size (UInt8), row and column
// spacing (Double), use band bounds (Boolean), kilometre ratio (Int32). Version 1 ends after
// the column spacing, version 2 after the band flag; version 0 reads nothing more; a newer
// version is refused with 301.

#include "VdSecObjectsExport.h"

#include "VdDbObjectStyle.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"

class VdDbAlignment;

class VD_SECOBJECTS_API VdDbGroupPlotStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGroupPlotStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

    enum PlotRule : Adesk::UInt8
    {
        kInRow = 0,          // inRowCount views per row, rows in the given order
        kInColumn = 1,       // inColumnCount views per column, columns in the given order
        kRowPerKilometre = 2, // one row per kilometre, views by station
        kColumnPerKilometre = 3
    };
    enum StartCorner : Adesk::UInt8
    {
        kLowerLeft = 0,
        kUpperLeft = 1,
        kLowerRight = 2,
        kUpperRight = 3
    };
    enum AlignView : Adesk::UInt8
    {
        kAlignLeft = 0,   // the window's left edge at the cell's left side
        kAlignCenter = 1, // the offset-0 lines of a column on one vertical line
        kAlignRight = 2   // the window's right edge at the cell's right side
    };
    enum CellSize : Adesk::UInt8
    {
        kCellUniform = 0,       // every cell as large as the largest view
        kCellRowsAndColumns = 1 // each column as wide as its widest view, each row as high as its highest
    };

    // One measured view of a layout, or one cell of its grid (viewId null: empty).
    struct ViewCell
    {
        double width = -1e20;
        double height = 0.0;
        double x = -1e20;
        double y = -1e20;
        AcDbObjectId viewId;
        double leftExtent = 0.0;   // drawing width left of the view's offset-0 line
        double rightExtent = 0.0;  // drawing width right of it
        double originInCell = -1e20;
        double station = 0.0;
        int kilometreKey = -2147483647 - 1;
    };

    // Rule 0, 3 views per row and per column, lower left, offset-0 lines aligned, per-row and
    // per-column cells, spacing 5 and 5, views measured with their bands, 10 hundreds a
    // kilometre.
    VdDbGroupPlotStyle();
    VdDbGroupPlotStyle(const VdDbGroupPlotStyle& source);
    // The object style part and every field. Itself: nothing changes.
    VdDbGroupPlotStyle& operator=(const VdDbGroupPlotStyle& source);
    ~VdDbGroupPlotStyle() override;

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    PlotRule plotRule() const;
    void setPlotRule(PlotRule rule);
    int inRowCount() const;
    void setInRowCount(int count);
    int inColumnCount() const;
    void setInColumnCount(int count);
    StartCorner startCorner() const;
    void setStartCorner(StartCorner corner);
    AlignView alignView() const;
    void setAlignView(AlignView align);
    CellSize cellSize() const;
    void setCellSize(CellSize size);
    double rowSpace() const;
    void setRowSpace(double space);
    double columnSpace() const;
    void setColumnSpace(double space);
    int useBandBound() const;
    void setUseBandBound(int use);
    int kilometreRatio() const;
    void setKilometreRatio(int ratio);

    // Read check only.
    void referenceUpdate() const override;
    // Lays the views out from the start point: measures each view that opens with its sample
    // line and an alignment (the given one, else the line's own; a view whose alignment does
    // not open is passed over), fills the grid by the rule and gives each placed view its new
    // origin. A rule outside 0..3 moves nothing.
    virtual void plotViews(const AcArray<AcDbObjectId>& views, const AcGePoint2d& start,
                           VdDbAlignment* alignment) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    // The measured record of one view; false when the view is passed over.
    bool measure(const AcDbObjectId& viewId, VdDbAlignment* alignment, ViewCell& cell) const;

    PlotRule m_plotRule = kInRow;
    int m_inRowCount = 3;
    int m_inColumnCount = 3;
    StartCorner m_startCorner = kLowerLeft;
    AlignView m_alignView = kAlignCenter;
    CellSize m_cellSize = kCellRowsAndColumns;
    double m_rowSpace = 5.0;
    double m_columnSpace = 5.0;
    int m_useBandBound = 1;
    int m_kilometreRatio = 10;
};
