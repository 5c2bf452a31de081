/*
 * Lays out design sections in a grid of framed cells and draws them with exaggerated heights.
 * append() stores a cell and recomputes the whole layout, filling one origin and one frame per
 * cell; subWorldDraw() then reads the three lists by the same index. The layout measures with the
 * same exaggeration the drawing uses, so the contents fit their frames. The sections are borrowed
 * and must outlive the sheet's drawing.
 */
#include "VdCrDemoSheet.h"

#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>

namespace vdCrDemoSheet
{
// Drawing units (metres of offset) between cells, above a cell for its two title lines, and
// the title's text height.
constexpr double kGap = 10.0;
constexpr double kTitleRoom = 8.0;
constexpr double kTextHeight = 1.0;
constexpr double kFrameMargin = 3.0;
// Colours: frame and axis grey, ground green, titles white/black.
constexpr Adesk::UInt16 kFrameColor = 8;
constexpr Adesk::UInt16 kGroundColor = 3;
constexpr Adesk::UInt16 kTitleColor = 7;
constexpr int kColumns = 2;

struct Box
{
    // Starting at zero instead of at the first point is what keeps the origin inside; a cell with
    // no content gives a box of no size.
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    void add(double x, double y)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// The box of the cells from first to last (not included) about their origins, heights
// exaggerated (the origin always inside).
Box boxOf(const std::vector<VdCrDemoSheet::Cell>& cells, std::size_t first, std::size_t last, double exaggeration)
{
    Box box;
    for (std::size_t i = first; i < last; ++i)
    {
        const VdCrDemoSheet::Cell& cell = cells[i];
        AcGePoint2d low, high;
        // A section without extents adds nothing here, and its ground line alone then sizes the
        // cell.
        if (cell.section->getMinMax2DPoints(low, high) != 0)
        {
            box.add(low.x, low.y * exaggeration);
            box.add(high.x, high.y * exaggeration);
        }
        for (const AcGePoint2d& point : cell.ground)
            box.add(point.x, point.y * exaggeration);
    }
    return box;
}

void line(AcGiWorldDraw* context, std::vector<AcGePoint3d> points)
{
    context->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
}
} // namespace vdCrDemoSheet

VdCrDemoSheet::VdCrDemoSheet(const AcDbObjectId& codeStyleSet, double exaggeration)
    : m_codeStyleSet(codeStyleSet), m_exaggeration(exaggeration)
{
}

void VdCrDemoSheet::append(const Cell& cell)
{
    m_cells.push_back(cell);
    // One new cell can widen every column and heighten its row, so earlier origins and frames are
    // recomputed as well.
    layOut();
}

AcGePoint2d VdCrDemoSheet::cellOrigin(int index) const
{
    // The index is not checked; it must lie from 0 to cellCount() - 1.
    return m_origins[static_cast<std::size_t>(index)];
}

void VdCrDemoSheet::layOut()
{
    using namespace vdCrDemoSheet;
    // Columns as wide as the widest cell; each row as high as its own cells.
    const Box all = boxOf(m_cells, 0, m_cells.size(), m_exaggeration);
    // One column step is the content width, a margin on both sides and the gap: contents from -10
    // to 10 give 20 + 6 + 10 = 36.
    const double pitchX = all.maxX - all.minX + 2.0 * kFrameMargin + kGap;
    m_origins.clear();
    m_frames.clear();
    double top = 0.0;
    for (std::size_t first = 0; first < m_cells.size(); first += kColumns)
    {
        const std::size_t last = std::min(m_cells.size(), first + kColumns);
        const Box row = boxOf(m_cells, first, last, m_exaggeration);
        for (std::size_t i = first; i < last; ++i)
        {
            // Subtracting all.minX lines up the left edges of the columns. With contents from -10
            // to 10 the origins fall at x = 10 and 46 and the frames span -3 to 23 and 33 to 59,
            // leaving the gap of 10 between them.
            const AcGePoint2d origin(static_cast<double>(i - first) * pitchX - all.minX,
                                     top - kTitleRoom - kFrameMargin - row.maxY);
            m_origins.push_back(origin);
            m_frames.push_back({origin.x + all.minX - kFrameMargin, origin.x + all.maxX + kFrameMargin,
                                origin.y + row.minY - kFrameMargin, top});
        }
        // Rows grow downward. A row with heights from -4 to 2 that starts at 0 has its origin at y
        // = -13 and its frame bottom at -20, and the next row starts at -30.
        top -= row.maxY - row.minY + 2.0 * kFrameMargin + kTitleRoom + kGap;
    }
}

Adesk::Boolean VdCrDemoSheet::subWorldDraw(AcGiWorldDraw* context)
{
    using namespace vdCrDemoSheet;
    // Opened once for all cells. If this fails, frames, titles and ground lines are still drawn
    // and only the section elements are left out.
    AcDbObjectPointer<VdDbCorridorCodeStyleSet> styles(m_codeStyleSet, AcDb::kForRead);
    const AcGeVector3d normal = AcGeVector3d::kZAxis, across = AcGeVector3d::kXAxis;
    for (std::size_t i = 0; i < m_cells.size(); ++i)
    {
        const Cell& cell = m_cells[i];
        const AcGePoint2d o = m_origins[i];
        const Frame& frame = m_frames[i];
        const double left = frame.left, right = frame.right, bottom = frame.bottom, top = frame.top;
        context->subEntityTraits().setColor(kFrameColor);
        line(context, {{left, bottom, 0.0}, {right, bottom, 0.0}, {right, top, 0.0}, {left, top, 0.0},
                       {left, bottom, 0.0}});
        // The road's axis through the origin.
        line(context, {{o.x, bottom + kFrameMargin, 0.0}, {o.x, top - kTitleRoom - kFrameMargin, 0.0}});
        context->subEntityTraits().setColor(kTitleColor);
        // Only the first line break splits the title; without one the whole text goes on the upper
        // line.
        const int split = cell.title.Find(L'\n');
        const CString first = split < 0 ? cell.title : cell.title.Left(split);
        const CString second = split < 0 ? CString() : cell.title.Mid(split + 1);
        context->geometry().text(AcGePoint3d(left + 1.0, top - 1.0 - kTextHeight, 0.0), normal, across, kTextHeight,
                                 1.0, 0.0, first);
        if (!second.IsEmpty())
            context->geometry().text(AcGePoint3d(left + 1.0, top - 2.0 - 2.0 * kTextHeight, 0.0), normal, across,
                                     kTextHeight, 1.0, 0.0, second);
        context->subEntityTraits().setColor(kGroundColor);
        std::vector<AcGePoint3d> ground;
        for (const AcGePoint2d& point : cell.ground)
            ground.emplace_back(o.x + point.x, o.y + point.y * m_exaggeration, 0.0);
        if (ground.size() > 1)
            line(context, ground);
        if (styles.openStatus() != Acad::eOk)
            continue;
        // The elements through the code style set, heights exaggerated for the drawing only.
        VdRsAppliedAssembly& applied = cell.section->appliedAssembly();
        // This scales the section's own data, not a copy, so nothing may leave the loop body
        // before the inverse scaling below. A factor of 5 is undone by 0.2, which is why the
        // exaggeration must not be zero.
        applied.transformBy(AcGeMatrix3d::kIdentity, m_exaggeration, 1.0);
        // The elements are drawn about the section's origin, so the transform moves them into the
        // cell. Each push needs its pop, or later cells would be shifted as well.
        context->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(o.x, o.y, 0.0)));
        styles->drawAll(context, cell.section, nullptr, 0);
        context->geometry().popModelTransform();
        applied.transformBy(AcGeMatrix3d::kIdentity, 1.0 / m_exaggeration, 1.0);
    }
    return Adesk::kTrue;
}
