/*
 * Stores the rules for laying out a group of section views and applies them, moving the views into
 * a grid that grows from a start point. plotViews does the work: measure reads each view's size
 * and station, one of the two fill functions assigns the measured views to grid cells, then column
 * and row positions are summed up and written to the views. The setters only store values, so a
 * changed style shows on the drawing at the next plotViews call. The drawing record is versioned,
 * and reading and writing must keep the same field order.
 */
#include "VdDbGroupPlotStyle.h"

#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdDbSections.h"
#include "VdStStationEquation.h"
#include "VdStStationEquations.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

VD_ACRX_DEFINE_DESC(VdDbGroupPlotStyle)
VD_ACRX_DEFINE_RXINIT(VdDbGroupPlotStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGroupPlotStyle(); }, ACRX_T("VDDBGROUPPLOTSTYLE"),
                      L"VdSecObjects|Product Desc:\tСтиль вычерчивания окон сечения|Company:\tVardino|WEB "
                      L"Address:\twww.vardino.ru")

namespace vdDbGroupPlotStyle
{
using ViewCell = VdDbGroupPlotStyle::ViewCell;

// The layout grid: rows x columns indexes into the measured views, row by row; -1 is an empty
// cell. Row 0 and column 0 lie at the start corner.
struct Grid
{
    int rows = 0;
    int columns = 0;
    std::vector<int> cells;

    // Sets the size and empties every cell, so earlier contents are lost. Both factors are widened
    // before the product, which would otherwise be computed in int.
    void resize(int r, int c)
    {
        rows = r;
        columns = c;
        cells.assign(static_cast<size_t>(r) * static_cast<size_t>(c), -1);
    }
    // No range check: r must be below rows and c below columns.
    int& at(int r, int c) { return cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + c]; }
    int at(int r, int c) const { return cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + c]; }
};

// Fixed count per row (byRow) or per column: a count below 1 counts as 1; the other dimension
// is the number of views divided by it, rounded up. Lines beyond the last view would stay
// empty and change no placement, so a count above the number of views is taken as that number.
void fillByCount(Grid& grid, int n, int count, bool byRow)
{
    // Needs n of at least 1, because k would otherwise be 0 and the next line divides by it;
    // plotViews returns early when nothing was measured. With 7 views and a count of 3 there are
    // (7 + 2) / 3 = 3 lines. With 4 views and a count of 10, k is 4 and there is one line.
    const int k = std::min(std::max(count, 1), n);
    const int lines = (n + k - 1) / k;
    if (byRow)
        grid.resize(lines, k);
    else
        grid.resize(k, lines);
    for (int i = 0; i < n; ++i)
    {
        // View 5 with k = 3 goes to row 1, column 2 when filling by rows, and to row 2, column 1
        // when filling by columns.
        if (byRow)
            grid.at(i / k, i % k) = i;
        else
            grid.at(i % k, i / k) = i;
    }
}

// One row (byRow) or column per run of equal kilometre keys, the views sorted by station first
// with the exchange sort whose order of equal stations the layout keeps (a group's views are
// few).
void fillByKilometre(Grid& grid, std::vector<ViewCell>& measured, bool byRow)
{
    // The sort reorders the caller's vector, and the grid indexes refer to the new order, so
    // measured must not be reordered afterwards. Equal stations may change their order: stations
    // 2a, 2b, 1 become 1, 2b, 2a. A stable sort would therefore give another layout.
    const int n = static_cast<int>(measured.size());
    for (int j = 0; j + 1 < n; ++j)
        for (int k = j + 1; k < n; ++k)
            if (measured[j].station > measured[k].station)
                std::swap(measured[j], measured[k]);
    // Keys 0, 0, 1, 1, 1, 3 give runs starting at 0, 2 and 5 with the longest 3, hence a 3 by 3
    // grid. A kilometre without views gets no line of its own. Only neighbours are compared, so a
    // key that returns after a different one starts a new run.
    std::vector<int> runStart;
    int longest = 0;
    for (int i = 0; i < n; ++i)
    {
        if (i == 0 || measured[i].kilometreKey != measured[i - 1].kilometreKey)
            runStart.push_back(i);
        longest = std::max(longest, i - runStart.back() + 1);
    }
    const int groups = static_cast<int>(runStart.size());
    if (byRow)
        grid.resize(groups, longest);
    else
        grid.resize(longest, groups);
    for (int g = 0; g < groups; ++g)
    {
        // A run ends where the next one starts, the last one at n; cells past the end of a shorter
        // run stay -1.
        const int end = g + 1 < groups ? runStart[g + 1] : n;
        for (int i = runStart[g]; i < end; ++i)
        {
            if (byRow)
                grid.at(g, i - runStart[g]) = i;
            else
                grid.at(i - runStart[g], g) = i;
        }
    }
}
} // namespace vdDbGroupPlotStyle

VdDbGroupPlotStyle::VdDbGroupPlotStyle() = default;

// The base is default constructed here; its data arrives through the assignment, which copies the
// base part as well.
VdDbGroupPlotStyle::VdDbGroupPlotStyle(const VdDbGroupPlotStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbGroupPlotStyle& VdDbGroupPlotStyle::operator=(const VdDbGroupPlotStyle& source)
{
    // Self-assignment leaves before the write check, so it needs no write access.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_plotRule = source.m_plotRule;
    m_inRowCount = source.m_inRowCount;
    m_inColumnCount = source.m_inColumnCount;
    m_startCorner = source.m_startCorner;
    m_alignView = source.m_alignView;
    m_cellSize = source.m_cellSize;
    m_rowSpace = source.m_rowSpace;
    m_columnSpace = source.m_columnSpace;
    m_useBandBound = source.m_useBandBound;
    m_kilometreRatio = source.m_kilometreRatio;
    return *this;
}

VdDbGroupPlotStyle::~VdDbGroupPlotStyle() = default;

AcRxObject* VdDbGroupPlotStyle::clone() const
{
    assertReadEnabled();
    return new VdDbGroupPlotStyle(*this);
}

// An object of another class is refused before anything is changed.
Acad::ErrorStatus VdDbGroupPlotStyle::copyFrom(const AcRxObject* other)
{
    const VdDbGroupPlotStyle* source = VdDbGroupPlotStyle::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    *this = *source;
    return Acad::eOk;
}

VdDbGroupPlotStyle::PlotRule VdDbGroupPlotStyle::plotRule() const
{
    assertReadEnabled();
    return m_plotRule;
}

void VdDbGroupPlotStyle::setPlotRule(PlotRule rule)
{
    // Must precede the assignment: it checks that the object is open for write and lets the
    // database record the old state for undo.
    assertWriteEnabled();
    m_plotRule = rule;
}

int VdDbGroupPlotStyle::inRowCount() const
{
    assertReadEnabled();
    return m_inRowCount;
}

// Keeps the number as given; the limits are applied to a copy during layout, so the getter returns
// exactly what was set.
void VdDbGroupPlotStyle::setInRowCount(int count)
{
    assertWriteEnabled();
    m_inRowCount = count;
}

int VdDbGroupPlotStyle::inColumnCount() const
{
    assertReadEnabled();
    return m_inColumnCount;
}

void VdDbGroupPlotStyle::setInColumnCount(int count)
{
    assertWriteEnabled();
    m_inColumnCount = count;
}

VdDbGroupPlotStyle::StartCorner VdDbGroupPlotStyle::startCorner() const
{
    assertReadEnabled();
    return m_startCorner;
}

void VdDbGroupPlotStyle::setStartCorner(StartCorner corner)
{
    assertWriteEnabled();
    m_startCorner = corner;
}

VdDbGroupPlotStyle::AlignView VdDbGroupPlotStyle::alignView() const
{
    assertReadEnabled();
    return m_alignView;
}

void VdDbGroupPlotStyle::setAlignView(AlignView align)
{
    assertWriteEnabled();
    m_alignView = align;
}

VdDbGroupPlotStyle::CellSize VdDbGroupPlotStyle::cellSize() const
{
    assertReadEnabled();
    return m_cellSize;
}

void VdDbGroupPlotStyle::setCellSize(CellSize size)
{
    assertWriteEnabled();
    m_cellSize = size;
}

double VdDbGroupPlotStyle::rowSpace() const
{
    assertReadEnabled();
    return m_rowSpace;
}

// Added between neighbouring rows, not before the first or after the last. The sign is not
// checked, and a negative value draws the rows together.
void VdDbGroupPlotStyle::setRowSpace(double space)
{
    assertWriteEnabled();
    m_rowSpace = space;
}

double VdDbGroupPlotStyle::columnSpace() const
{
    assertReadEnabled();
    return m_columnSpace;
}

void VdDbGroupPlotStyle::setColumnSpace(double space)
{
    assertWriteEnabled();
    m_columnSpace = space;
}

int VdDbGroupPlotStyle::useBandBound() const
{
    assertReadEnabled();
    return m_useBandBound;
}

// Any nonzero value means yes, but the drawing keeps only a Boolean, so 5 comes back as 1.
void VdDbGroupPlotStyle::setUseBandBound(int use)
{
    assertWriteEnabled();
    m_useBandBound = use;
}

int VdDbGroupPlotStyle::kilometreRatio() const
{
    assertReadEnabled();
    return m_kilometreRatio;
}

// Zero switches the station conversion off: all views then get the same key, and the kilometre
// rules put them in a single line.
void VdDbGroupPlotStyle::setKilometreRatio(int ratio)
{
    assertWriteEnabled();
    m_kilometreRatio = ratio;
}

void VdDbGroupPlotStyle::referenceUpdate() const
{
    assertReadEnabled();
}

// Fills the cell with everything the layout needs except the position. On false the cell is
// untouched, and plotViews drops the view without leaving a gap in the grid.
bool VdDbGroupPlotStyle::measure(const AcDbObjectId& viewId, VdDbAlignment* given, ViewCell& cell) const
{
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return false;
    AcDbObjectPointer<VdDbSampleLine> line(view->sampleLineId(), AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return false;
    // The line's own alignment through its container, when none is given: a container or an
    // alignment that does not open passes the view over.
    AcDbObjectPointer<VdDbAlignment> own;
    VdDbAlignment* alignment = given;
    if (alignment == nullptr)
    {
        // The inner block closes the container before the alignment is opened. The alignment
        // pointer itself is declared outside the branch, so the alignment stays open until its
        // equations have been used below.
        AcDbObjectId alignmentId;
        {
            AcDbObjectPointer<VdDbSections> container(line->sectionsId(), AcDb::kForRead);
            if (container.openStatus() == Acad::eOk)
                alignmentId = container->alignmentId();
        }
        if (alignmentId.isNull() || own.open(alignmentId, AcDb::kForRead) != Acad::eOk)
            return false;
        alignment = own.object();
    }
    // The dynamic ranges are brought up to date first, because the box and the offsets read below
    // go into the cell sizes.
    if (view->isElevationDynamic() != 0)
        view->updateElevationDynamic();
    if (view->isOffsetDynamic() != 0)
        view->updateOffsetDynamic();
    const AcGeBoundBlock2d box = m_useBandBound != 0 ? view->acadBoundFull() : view->acadBound();
    cell.width = std::fabs(box.maxPoint().x - box.minPoint().x);
    cell.height = std::fabs(box.maxPoint().y - box.minPoint().y);
    cell.viewId = viewId;
    cell.leftExtent = std::fabs(view->leftOffset() * view->scaleHorizontal());
    cell.rightExtent = std::fabs(view->rightOffset() * view->scaleHorizontal());
    cell.station = line->station();
    // Stays in place when there are no equations, the ratio is 0 or the conversion fails, so all
    // such views share one key.
    cell.kilometreKey = INT_MIN;
    int whole = 0;
    double rest = 0.0;
    const VdStStationEquations* equations = alignment->workEquations();
    // With a ratio of 10, a whole part of 23 gives key 2. Both -5 and 5 give 0, so views just
    // either side of zero share a key.
    if (equations != nullptr && m_kilometreRatio != 0 &&
        equations->at(VdSt::kDelimiterDigit2).externalStation(cell.station, whole, rest) != 0)
    {
        // Whole hundreds per kilometre, truncated toward zero (in 64 bits: INT_MIN / -1).
        const long long key = static_cast<long long>(whole) / m_kilometreRatio;
        cell.kilometreKey = static_cast<int>(std::clamp<long long>(key, INT_MIN, INT_MAX));
    }
    return true;
}

// Works in separate passes: measure all views, fill the grid, compute positions, then write them.
// Cell sizes depend on the whole group, so no view can be placed before the last one is measured.
// An id listed twice takes two cells, and the one later in row order decides its final position.
void VdDbGroupPlotStyle::plotViews(const AcArray<AcDbObjectId>& views, const AcGePoint2d& start,
                                   VdDbAlignment* alignment) const
{
    using vdDbGroupPlotStyle::Grid;
    assertReadEnabled();
    std::vector<ViewCell> measured;
    for (const AcDbObjectId& id : views)
    {
        ViewCell cell;
        if (measure(id, alignment, cell))
            measured.push_back(cell);
    }
    const int n = static_cast<int>(measured.size());
    if (n == 0)
        return;

    Grid grid;
    switch (m_plotRule)
    {
    case kInRow:
        vdDbGroupPlotStyle::fillByCount(grid, n, m_inRowCount, true);
        break;
    case kInColumn:
        vdDbGroupPlotStyle::fillByCount(grid, n, m_inColumnCount, false);
        break;
    case kRowPerKilometre:
        vdDbGroupPlotStyle::fillByKilometre(grid, measured, true);
        break;
    case kColumnPerKilometre:
        vdDbGroupPlotStyle::fillByKilometre(grid, measured, false);
        break;
    default:
        // With an unknown rule no view is moved.
        return;
    }

    // Column measures: greatest left and right extents and width; row measure: greatest height.
    std::vector<double> maxLeft(grid.columns, 0.0);
    std::vector<double> maxRight(grid.columns, 0.0);
    std::vector<double> maxWidth(grid.columns, 0.0);
    std::vector<double> maxHeight(grid.rows, 0.0);
    // Empty cells add nothing to the measures.
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c)
            if (const int i = grid.at(r, c); i >= 0)
            {
                maxLeft[c] = std::max(maxLeft[c], measured[i].leftExtent);
                maxRight[c] = std::max(maxRight[c], measured[i].rightExtent);
                maxWidth[c] = std::max(maxWidth[c], measured[i].width);
                maxHeight[r] = std::max(maxHeight[r], measured[i].height);
            }
    // Centring lines up the view origins, so a column must hold the greatest left and the greatest
    // right extent together. Views with extents 40 and 10, and 10 and 40, need 80, although each
    // is only 50 wide.
    const bool centred = m_alignView == kAlignCenter;
    // A column's width as cellSize 1 measures it.
    const auto columnWidth = [&](int c) { return centred ? maxLeft[c] + maxRight[c] : maxWidth[c]; };
    double uniformWidth = 0.0;
    double uniformHeight = 0.0;
    for (int c = 0; c < grid.columns; ++c)
        uniformWidth = std::max(uniformWidth, columnWidth(c));
    for (int r = 0; r < grid.rows; ++r)
        uniformHeight = std::max(uniformHeight, maxHeight[r]);
    // Otherwise every cell takes the largest width and height found in the grid.
    const bool perLine = m_cellSize == kCellRowsAndColumns;
    const auto cellWidth = [&](int c) { return perLine ? columnWidth(c) : uniformWidth; };
    const auto cellHeight = [&](int r) { return perLine ? maxHeight[r] : uniformHeight; };

    const bool rightHand = m_startCorner == kLowerRight || m_startCorner == kUpperRight;
    const bool upper = m_startCorner == kUpperLeft || m_startCorner == kUpperRight;
    // x is the left edge of the current column, so a right-hand start first steps back by the
    // width of column 0.
    double x = rightHand ? start.x - columnWidth(0) : start.x;
    for (int c = 0; c < grid.columns; ++c)
    {
        for (int r = 0; r < grid.rows; ++r)
        {
            const int i = grid.at(r, c);
            if (i < 0)
                continue;
            ViewCell& cell = measured[i];
            // Distance from the cell's left edge to the view origin. Centred views all use the
            // column's greatest left extent, so a view reaching 30 left in a column with 40 begins
            // 10 inside the cell. Right alignment with width 100 and right extent 45 gives 55.
            // Otherwise the view's left extent begins at the cell edge.
            if (m_alignView == kAlignCenter)
                cell.originInCell = maxLeft[c];
            else if (m_alignView == kAlignRight)
                cell.originInCell = (perLine ? maxWidth[c] : uniformWidth) - cell.rightExtent;
            else
                cell.originInCell = cell.leftExtent;
            cell.x = x + cell.originInCell;
        }
        // Going left, the step is the width of the next column; going right, that of the current
        // one. With per-column widths 100 and 60, spacing 10 and start 0, the left edges are 0 and
        // 110 from a left corner, and -100 and -170 from a right one.
        if (c + 1 < grid.columns)
            x = rightHand ? x - (cellWidth(c + 1) + m_columnSpace) : x + cellWidth(c) + m_columnSpace;
    }
    // The same scheme vertically, with y as the lower edge of the row. Per-row heights 50 and 30
    // with spacing 5 give 0 and 55 from a lower corner, and -50 and -85 from an upper one.
    double y = upper ? start.y - maxHeight[0] : start.y;
    for (int r = 0; r < grid.rows; ++r)
    {
        for (int c = 0; c < grid.columns; ++c)
            if (const int i = grid.at(r, c); i >= 0)
                measured[i].y = y;
        if (r + 1 < grid.rows)
            y = upper ? y - (cellHeight(r + 1) + m_rowSpace) : y + cellHeight(r) + m_rowSpace;
    }

    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c)
            if (const int i = grid.at(r, c); i >= 0)
            {
                // measure has closed its own read pointers by now, so they do not block opening
                // for write. A view that still cannot be opened keeps its old position, while its
                // cell remains reserved.
                AcDbObjectPointer<VdDbSectionView> view(measured[i].viewId, AcDb::kForWrite);
                if (view.openStatus() == Acad::eOk)
                    view->setPosition(AcGePoint3d(measured[i].x, measured[i].y, 0.0));
            }
}

Acad::ErrorStatus VdDbGroupPlotStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version goes ahead of the fields because the reader decides from it which of them
    // follow. A new field belongs at the end, together with a higher version number and a matching
    // condition in dwgInFields.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt8(m_plotRule);
    filer->writeInt32(m_inRowCount);
    filer->writeInt32(m_inColumnCount);
    filer->writeUInt8(m_startCorner);
    filer->writeUInt8(m_alignView);
    filer->writeUInt8(m_cellSize);
    filer->writeDouble(m_rowSpace);
    filer->writeDouble(m_columnSpace);
    filer->writeBoolean(m_useBandBound != 0);
    filer->writeInt32(m_kilometreRatio);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGroupPlotStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record from a newer version is left to the database to keep as a proxy, rather than being
    // read with an unknown layout.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 has no fields after the number; the members keep their present values.
    if (version == 0)
        return filer->filerStatus();
    // The enumerations are stored as single bytes, so they are read into bytes and converted
    // afterwards.
    Adesk::UInt8 rule = 0;
    Adesk::UInt8 corner = 0;
    Adesk::UInt8 align = 0;
    Adesk::UInt8 size = 0;
    filer->readUInt8(&rule);
    filer->readInt32(&m_inRowCount);
    filer->readInt32(&m_inColumnCount);
    filer->readUInt8(&corner);
    filer->readUInt8(&align);
    filer->readUInt8(&size);
    filer->readDouble(&m_rowSpace);
    filer->readDouble(&m_columnSpace);
    m_plotRule = static_cast<PlotRule>(rule);
    m_startCorner = static_cast<StartCorner>(corner);
    m_alignView = static_cast<AlignView>(align);
    m_cellSize = static_cast<CellSize>(size);
    // Version 1 ends after the column spacing, version 2 adds the band switch and version 3 the
    // kilometre ratio. Whatever an older record lacks keeps the value the object already had.
    if (version >= 2)
    {
        Adesk::Boolean use = true;
        filer->readBoolean(&use);
        m_useBandBound = use ? 1 : 0;
    }
    if (version >= 3)
        filer->readInt32(&m_kilometreRatio);
    return filer->filerStatus();
}
