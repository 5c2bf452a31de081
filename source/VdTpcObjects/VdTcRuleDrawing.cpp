/*
 * Draws the lines of a rule view along a curve. For each line VdTcRuleLayout turns the pieces into
 * stretches and signs, an offset curve carries both to the line's distance from the axis, and
 * LinePainter draws touching stretches as one polyline, followed by the signs. Lines are either
 * painted as soon as they are laid out or collected first, so that the element limit can be
 * checked before anything is drawn. The result is 1 when drawn and 0 when a layout did not finish
 * or the limit was reached.
 */
#include "VdTcRuleDrawing.h"

#include "CTpDataRuleLine.h"
#include "CTpDataRuleSign.h"
#include "VdDb3dPolylineParam.h"
#include "VdGeOffsetCurve3d.h"
#include "VdTcObDataCache.h"
#include "VdTcRuleLayout.h"
#include "VdTpGiTrait.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <memory>

namespace
{
// One line of the view, laid out and carried onto its offset.
struct DrawnLine
{
    std::vector<std::unique_ptr<AcGeCurve3d>> stretches;
    std::vector<VdTcPlacedSign> signs;
    double width = 0.0;
};

// The temporary polyline that draws the stretches of the lines, one run of touching stretches
// at a time.
class LinePainter
{
public:
    // The options are kept by reference and must outlive the painter, whose one polyline is reused
    // for every run.
    LinePainter(AcGiWorldDraw* worldDraw, AcDbDatabase* db, const VdTcRuleDrawing::Options& options)
        : m_worldDraw(worldDraw), m_db(db), m_options(options)
    {
        m_polyline.setPlinegen(Adesk::kTrue);
        m_polyline.setElevation(0.0);
        m_polyline.setLayer(options.layer);
        m_polyline.setColor(options.color);
        if (!options.eachLineAtOnce)
            m_polyline.setLinetype(db->continuousLinetype());
        m_color.setColor(options.color.color());
    }

    void draw(DrawnLine& line)
    {
        // While dragging, lines are drawn with width 0 and the signs are left out below.
        const double s = m_worldDraw->isDragging() ? 0.0 : line.width;
        AcGePoint3d previousEnd;
        for (const auto& stretch : line.stretches)
        {
            double bulge = 0.0;
            AcGePoint3d start, end;
            if (stretch->type() == AcGe::kCircArc3d)
            {
                const auto& arc = static_cast<const AcGeCircArc3d&>(*stretch);
                VdTpGiTrait::bulgeOfArc(arc, bulge);
                start = arc.startPoint();
                end = arc.endPoint();
            }
            else
            {
                // Whatever is not an arc is cast to a line segment unchecked, so the layout and
                // the offset may produce only these two types.
                const auto& segment = static_cast<const AcGeLineSeg3d&>(*stretch);
                start = segment.startPoint();
                end = segment.endPoint();
            }
            if (m_polyline.numVerts() > 0 && !start.isEqualTo(previousEnd))
                flush();
            if (m_polyline.numVerts() == 0)
            {
                m_polyline.addVertexAt(0, AcGePoint2d(start.x, start.y), bulge, s, s);
            }
            else
            {
                // A vertex holds the bulge and widths of the segment that starts at it. For
                // stretches A-B and B-C, B was appended as an end with bulge 0 and now takes the
                // values of B-C before C is added.
                m_polyline.setBulgeAt(m_polyline.numVerts() - 1, bulge);
                m_polyline.setWidthsAt(m_polyline.numVerts() - 1, s, s);
            }
            m_polyline.addVertexAt(m_polyline.numVerts(), AcGePoint2d(end.x, end.y), 0.0, -1.0, -1.0);
            previousEnd = end;
        }
        line.stretches.clear();
        if (!m_options.eachLineAtOnce)
            setTraits();
        flush();
        if (m_worldDraw->isDragging())
            return;
        for (const VdTcPlacedSign& placed : line.signs)
        {
            VdTpGiTrait trait(*placed.sign);
            trait.position = placed.position;
            trait.directionAngle = placed.directionAngle;
            trait.signAngle = placed.signAngle;
            trait.scale = placed.scale;
            trait.lineScale = placed.lineScale;
            trait.shift = placed.shift;
            trait.draw(m_worldDraw);
        }
    }

private:
    void flush()
    {
        if (m_polyline.numVerts() == 0)
            return;
        m_polyline.setElevation(0.0);
        m_worldDraw->geometry().draw(&m_polyline);
        // Emptying the polyline also makes numVerts 0, which tells draw that the next stretch
        // starts a new run.
        m_polyline.reset(Adesk::kFalse, 0);
    }

    void setTraits()
    {
        AcGiSubEntityTraits& traits = m_worldDraw->subEntityTraits();
        traits.setLayer(m_options.layer);
        traits.setLineType(m_db->byLayerLinetype());
        traits.setTrueColor(m_color);
    }

    AcGiWorldDraw* m_worldDraw;
    AcDbDatabase* m_db;
    const VdTcRuleDrawing::Options& m_options;
    AcDbPolyline m_polyline;
    AcCmEntityColor m_color;
};
} // namespace

int VdTcRuleDrawing::draw(AcGiWorldDraw* worldDraw, CTpDataRuleView& view, const AcGeCompositeCurve3d& curve,
                          const std::vector<const AcGeCurve3d*>& pieces, AcDbDatabase* db, VdTcObDataCache& cache,
                          const Options& options)
{
    const double Q = options.scale;
    const double border = view.GetPlinegen() != 0 ? view.GetVertexBorder() * Q : 0.0;
    // A view whose lines all lie on the axis has no width to scale: its offsets stay.
    double factor = 1.0;
    // With an offset request the offsets are scaled to the wanted total width: view width 4 and
    // user width 2 give 0.5, while a user width of 0 counts as 1 and gives 0.25.
    if (view.GetOffsetRequest() != 0 && view.width() != 0.0)
        factor = (options.userWidth != 0.0 ? options.userWidth : 1.0) / view.width();
    const double shift = VdDb3dPolylineParam::justificationShift(view, options.justification);
    VdGeOffsetCurve3d offset(curve, 0.0);
    const auto signSource = [&](const AcDbObjectId& id) -> const CTpDataTrait*
    {
        CTpDataTrait* sign = nullptr;
        return cache.GetDataTrait(sign, id, db) != 0 ? sign : nullptr;
    };
    LinePainter painter(worldDraw, db, options);
    std::vector<DrawnLine> lines;
    size_t stretchCount = 0;
    const int lineCount = view.GetCountLine();
    for (int i = 0; i < lineCount; ++i)
    {
        CTpDataRuleLine* line = view.GetLine(i);
        // Shift 1, offset 2, scale 10 and factor 0.5 give 15: the justification shift is scaled
        // along with the offset.
        const double o = (shift + line->GetOffset()) * Q * factor;
        // A line without sub-objects gets one before the layout runs; it is added to the line the
        // view hands out, not to a copy.
        if (line->GetCountSubObject() == 0)
        {
            auto* solid = new CTpDataRuleSign(1.0, 1);
            line->AddSubObject(solid);
        }
        offset.SetOffsetDistance(o);
        VdTcRuleLayout layout(*line, Q, line->GetIndent() * Q, border, signSource);
        layout.setSpanLimit(options.spanLimit);
        // With eachLineAtOnce the lines before this one are already drawn when 0 is returned;
        // otherwise nothing is.
        if (layout.layout(pieces) != VdTcRuleLayout::kDone)
            return 0;
        DrawnLine drawn;
        drawn.width = line->GetWidth() * Q;
        for (const auto& stretch : layout.stretches())
        {
            AcGeCurve3d* mapped = nullptr;
            if (offset.shift_translate(*stretch, mapped) != 0)
                drawn.stretches.emplace_back(mapped);
        }
        for (VdTcPlacedSign sign : layout.signs())
        {
            AcGePoint3d moved;
            if (offset.shift_translate(sign.position, moved) == 0)
                continue;
            sign.position = moved;
            drawn.signs.push_back(sign);
        }
        if (options.eachLineAtOnce)
        {
            painter.draw(drawn);
            continue;
        }
        stretchCount += drawn.stretches.size();
        lines.push_back(std::move(drawn));
    }
    if (options.eachLineAtOnce)
        return 1;
    // The total over all lines must stay below the limit: with 500, 499 stretches are drawn and
    // 500 are refused. Lines painted at once never reach this test.
    if (stretchCount >= static_cast<Adesk::UInt32>(options.elementLimit))
        return 0;
    for (DrawnLine& line : lines)
        painter.draw(line);
    return 1;
}
