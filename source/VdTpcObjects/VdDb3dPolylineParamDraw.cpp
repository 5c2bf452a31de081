// Drawing of the parametric 3-D polyline: the plain polyline, or in a plan view of its normal
// every line of its rule view at its offset, with its dashes and signs.

#include "VdDb3dPolylineParam.h"

#include "CTpDataRule.h"
#include "VdGeOffsetCurve3d.h"
#include "VdTcObDataCache.h"
#include "VdTcRuleLayout.h"
#include "VdTpGiTrait.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace vdDb3dPolylineParamDraw
{
AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}

VdTcObDataCache* cache()
{
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    return app != nullptr ? app->dataCache() : nullptr;
}

// One line of the view, laid out and carried onto its offset.
struct DrawnLine
{
    std::vector<std::unique_ptr<AcGeCurve3d>> stretches;
    std::vector<VdTcPlacedSign> signs;
    double width = 0.0;
};
} // namespace vdDb3dPolylineParamDraw

using vdDb3dPolylineParamDraw::DrawnLine;

int VdDb3dPolylineParam::isViewPlan() const
{
    resbuf value{};
    double z = 0.0;
    if (acedGetVar(L"VIEWDIR", &value) == RTNORM)
    {
        const AcGeVector3d direction(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
        z = direction.isZeroLength() ? 0.0 : direction.normal().z;
    }
    AcDbDatabase* db = vdDb3dPolylineParamDraw::workingDatabase();
    VdTcObDataCache* data = vdDb3dPolylineParamDraw::cache();
    if (data != nullptr && db != nullptr && data->isSwitchedLayout(db) != 0)
        z = data->lastViewDir(db).z;
    // The Z axis of the drawing's current UCS.
    const AcGeVector3d zAxis =
        db != nullptr ? db->ucsxdir().crossProduct(db->ucsydir()) : AcGeVector3d(AcGeVector3d::kZAxis);
    const bool parallel = !zAxis.isZeroLength() && zAxis.isParallelTo(m_normal);
    return parallel && std::fabs(std::fabs(z) - 1.0) <= AcGeContext::gTol.equalVector() ? 1 : 0;
}

Acad::ErrorStatus VdDb3dPolylineParam::GetDataOnPlane(AcGeCompositeCurve3d& curve, AcGePlane& plane) const
{
    const int n = numVerts();
    if (n < 2)
        return Acad::eInvalidInput;
    plane = AcGePlane(AcGePoint3d::kOrigin, m_normal);
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(plane);
    const auto onPlane = [&](int index)
    {
        AcGePoint3d point = toPlane * positionAt(index);
        point.z = 0.0;
        return point;
    };
    const int segments = n + (isClosed() ? 1 : 0) - 1;
    std::vector<std::unique_ptr<AcGeCurve3d>> pieces;
    for (int i = 0; i < segments; ++i)
    {
        const AcGePoint3d start = onPlane(i);
        const AcGePoint3d end = onPlane(i + 1 < n ? i + 1 : 0);
        const VdSegType type = segType(i);
        if (type == kLine || type == kCoincident)
        {
            pieces.push_back(std::make_unique<AcGeLineSeg3d>(start, end));
        }
        else if (type == kArc)
        {
            double bulge = 0.0;
            getBulgeAt(i, bulge);
            AcGeCircArc3d arc;
            if (!VdTpGiTrait::arcFromBulge(arc, AcGeLineSeg3d(start, end), bulge))
                continue;
            const AcGePoint3d middle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
            pieces.push_back(std::make_unique<AcGeCircArc3d>(arc.startPoint(), middle, arc.endPoint()));
        }
    }
    AcGeVoidPointerArray list;
    for (const auto& piece : pieces)
        list.append(piece.get());
    curve.setCurveList(list);
    return Acad::eOk;
}

Adesk::Boolean VdDb3dPolylineParam::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    AcDbDatabase* db = vdDb3dPolylineParamDraw::workingDatabase();
    if (m_ruleId.isNull())
    {
        AcDbObjectId rule;
        VdTcObDataCache* data = vdDb3dPolylineParamDraw::cache();
        if (data == nullptr || data->getRuleIdByLinetypeId(rule, linetypeId(), db) == 0)
            return VdDb3dPolyline::subWorldDraw(worldDraw);
        // Recovered from the linetype without marking the entity modified.
        const_cast<VdDb3dPolylineParam*>(this)->m_ruleId = rule;
    }
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setLayer(layerId());
    traits.setLineType(db != nullptr ? db->continuousLinetype() : AcDbObjectId());
    const AcGiRegenType regen = worldDraw->regenType();
    if (regen < kAcGiStandardDisplay || regen > kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
    if (isViewPlan() != 0 && DrawAuto(worldDraw) != 0)
        return Adesk::kTrue;
    return VdDb3dPolyline::subWorldDraw(worldDraw);
}

int VdDb3dPolylineParam::DrawAuto(AcGiWorldDraw* worldDraw)
{
    if (!m_ruleId.isValid())
        return 0;
    AcDbDatabase* db = vdDb3dPolylineParamDraw::workingDatabase();
    VdTcObDataCache* data = vdDb3dPolylineParamDraw::cache();
    if (db == nullptr || data == nullptr)
        return 0;
    const bool dragging = worldDraw->isDragging();
    const double Q = linetypeScale() * db->ltscale();
    CTpDataRule* rule = nullptr;
    if (data->GetDataRule(rule, m_ruleId, db) == 0)
        return 0;
    CTpDataRuleView* view = rule->GetView(m_graphView);
    if (view == nullptr)
        return 0;
    AcGeCompositeCurve3d curve;
    AcGePlane plane;
    if (GetDataOnPlane(curve, plane) != Acad::eOk)
        return 0;
    if (data->isGraphOptimizeByAngle(db) != 0)
        VdTpGiTrait::optimizeGraphByAngle(curve, data->getValueGraphOptimizeByAngle(db, true));
    if (data->isGraphOptimizeByDistance(db) != 0)
        VdTpGiTrait::optimizeGraphByDistance(curve, data->getValueGraphOptimizeByDistance(db));
    AcGeVoidPointerArray pieceList;
    curve.getCurveList(pieceList);
    std::vector<std::unique_ptr<AcGeCurve3d>> owned;
    std::vector<const AcGeCurve3d*> pieces;
    for (int i = 0; i < pieceList.length(); ++i)
    {
        owned.emplace_back(static_cast<AcGeCurve3d*>(pieceList[i]));
        pieces.push_back(owned.back().get());
    }
    if (pieces.empty())
        return 0;

    AcGiWorldGeometry& geometry = worldDraw->geometry();
    geometry.pushModelTransform(AcGeMatrix3d::planeToWorld(plane));
    const double border = view->GetPlinegen() != 0 ? view->GetVertexBorder() * Q : 0.0;
    // A view whose lines all lie on the axis has no width to scale: its offsets stay.
    double factor = 1.0;
    if (view->GetOffsetRequest() != 0 && view->width() != 0.0)
        factor = (m_userWidth != 0.0 ? m_userWidth : 1.0) / view->width();
    const double shift = justificationShift(*view, m_justification);
    VdGeOffsetCurve3d offset(curve, 0.0);
    const auto signSource = [&](const AcDbObjectId& id) -> const CTpDataTrait*
    {
        CTpDataTrait* sign = nullptr;
        return data->GetDataTrait(sign, id, db) != 0 ? sign : nullptr;
    };
    const Adesk::UInt32 limit = static_cast<Adesk::UInt32>(data->getMaxElements(db));
    std::vector<DrawnLine> lines;
    size_t stretchCount = 0;
    const int lineCount = view->GetCountLine();
    for (int i = 0; i < lineCount; ++i)
    {
        CTpDataRuleLine* line = view->GetLine(i);
        const double o = (shift + line->GetOffset()) * Q * factor;
        if (line->GetCountSubObject() == 0)
        {
            // A line without elements is drawn solid.
            auto* solid = new CTpDataRuleSign(1.0, 1);
            line->AddSubObject(solid);
        }
        offset.SetOffsetDistance(o);
        VdTcRuleLayout layout(*line, Q, line->GetIndent() * Q, border, signSource);
        // The spans of a line bound its work as the element limit bounds its stretches.
        layout.setSpanLimit(limit > (std::numeric_limits<Adesk::UInt32>::max() - 64) / 4
                                ? std::numeric_limits<size_t>::max()
                                : static_cast<size_t>(limit) * 4 + 64);
        const VdTcRuleLayout::Result result = layout.layout(pieces);
        if (result != VdTcRuleLayout::kDone)
        {
            geometry.popModelTransform();
            return 0;
        }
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
        stretchCount += drawn.stretches.size();
        lines.push_back(std::move(drawn));
    }
    if (stretchCount >= limit)
    {
        geometry.popModelTransform();
        return 0;
    }

    AcDbPolyline polyline;
    polyline.setPlinegen(Adesk::kTrue);
    polyline.setElevation(0.0);
    polyline.setLayer(layerId());
    polyline.setColor(color());
    polyline.setLinetype(db->continuousLinetype());
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    AcCmEntityColor entityColor;
    entityColor.setColor(color().color());
    const auto setTraits = [&]()
    {
        traits.setLayer(layerId());
        traits.setLineType(db->byLayerLinetype());
        traits.setTrueColor(entityColor);
    };
    for (DrawnLine& line : lines)
    {
        const double s = dragging ? 0.0 : line.width;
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
                const auto& segment = static_cast<const AcGeLineSeg3d&>(*stretch);
                start = segment.startPoint();
                end = segment.endPoint();
            }
            const unsigned int count = polyline.numVerts();
            if (count > 0 && !start.isEqualTo(previousEnd))
            {
                polyline.setElevation(0.0);
                geometry.draw(&polyline);
                polyline.reset(Adesk::kFalse, 0);
            }
            if (polyline.numVerts() == 0)
            {
                polyline.addVertexAt(0, AcGePoint2d(start.x, start.y), bulge, s, s);
            }
            else
            {
                polyline.setBulgeAt(polyline.numVerts() - 1, bulge);
                polyline.setWidthsAt(polyline.numVerts() - 1, s, s);
            }
            polyline.addVertexAt(polyline.numVerts(), AcGePoint2d(end.x, end.y), 0.0, -1.0, -1.0);
            previousEnd = end;
        }
        line.stretches.clear();
        setTraits();
        if (polyline.numVerts() > 0)
        {
            polyline.setElevation(0.0);
            geometry.draw(&polyline);
            polyline.reset(Adesk::kFalse, 0);
        }
        if (!dragging)
        {
            for (const VdTcPlacedSign& placed : line.signs)
            {
                VdTpGiTrait trait(*placed.sign);
                trait.position = placed.position;
                trait.directionAngle = placed.directionAngle;
                trait.signAngle = placed.signAngle;
                trait.scale = placed.scale;
                trait.lineScale = placed.lineScale;
                trait.shift = placed.shift;
                trait.draw(worldDraw);
            }
        }
    }
    geometry.popModelTransform();
    return 1;
}
