// Drawing of the parametric 3-D polyline: the plain polyline, or in a plan view of its normal
// every line of its rule view at its offset, with its dashes and signs.

#include "VdDb3dPolylineParam.h"

#include "CTpDataRule.h"
#include "VdGeOffsetCurve3d.h"
#include "VdTcObDataCache.h"
#include "VdTcRuleDrawing.h"
#include "VdTpGiTrait.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/acdbUcs.h"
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

} // namespace vdDb3dPolylineParamDraw

// Returns 1 when the view direction has a z of 1 or -1 and the Z axis of the current UCS is
// parallel to m_normal, otherwise 0. subWorldDraw lays the rule out only on 1.
int VdDb3dPolylineParam::isViewPlan() const
{
    resbuf value{};
    double z = 0.0;
    // VIEWDIR is given in the UCS and need not have unit length, so it is normalized first:
    // (0,0,5) gives a z of 1, (1,0,1) about 0.707, which fails the test at the end. When the
    // variable cannot be read z stays 0, which means no plan view unless the cache supplies a
    // direction.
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
    AcGeMatrix3d ucs;
    acdbUcsMatrix(ucs, db);
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    ucs.getCoordSystem(origin, xAxis, yAxis, zAxis);
    // Opposite directions count as parallel too, just as the absolute value of z below accepts a
    // view from underneath.
    const bool parallel = !zAxis.isZeroLength() && zAxis.isParallelTo(m_normal);
    return parallel && std::fabs(std::fabs(z) - 1.0) <= AcGeContext::gTol.equalVector() ? 1 : 0;
}

// Projects the polyline onto the plane through the world origin with normal m_normal, in plane
// coordinates. Heights drop out: a segment with a run of 3 and a rise of 4 becomes 3 long, not 5,
// so the rule is laid out by plan length. Segments that are neither line nor arc, and arcs that
// cannot be built, give no piece, so eOk may come with an empty curve.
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
    // Four vertices make 3 segments when open and 4 when closed; the closing one runs from vertex
    // 3 back to vertex 0.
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
            // The piece is built through the arc's start, its point at the mean angle and its end;
            // for an arc from 0 to 90 degrees the middle lies at 45.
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
    // Without a rule id the cache is asked for the rule that belongs to the linetype. If it has
    // none, the base class draws before the traits below are touched.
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
    // The rule brings its own dashes, so the linetype is made continuous; the entity's linetype
    // would break the pieces a second time.
    traits.setLayer(layerId());
    traits.setLineType(db != nullptr ? db->continuousLinetype() : AcDbObjectId());
    const AcGiRegenType regen = worldDraw->regenType();
    if (regen < kAcGiStandardDisplay || regen > kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
    if (isViewPlan() != 0 && DrawAuto(worldDraw) != 0)
        return Adesk::kTrue;
    return VdDb3dPolyline::subWorldDraw(worldDraw);
}

// A missing rule, view, database, cache or curve returns 0 before anything is drawn, so the caller
// can still draw the plain polyline.
int VdDb3dPolylineParam::DrawAuto(AcGiWorldDraw* worldDraw)
{
    if (!m_ruleId.isValid())
        return 0;
    AcDbDatabase* db = vdDb3dPolylineParamDraw::workingDatabase();
    VdTcObDataCache* data = vdDb3dPolylineParamDraw::cache();
    if (db == nullptr || data == nullptr)
        return 0;
    // An entity scale of 0.5 under an LTSCALE of 1000 gives 500.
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
    // Both optimizations change the curve, so they must come before its pieces are listed;
    // otherwise the curve and the pieces handed to the drawing would differ.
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
        // owned deletes the listed pieces on return; pieces holds the same objects as plain
        // pointers, valid only while owned lives.
        owned.emplace_back(static_cast<AcGeCurve3d*>(pieceList[i]));
        pieces.push_back(owned.back().get());
    }
    if (pieces.empty())
        return 0;

    VdTcRuleDrawing::Options options;
    options.scale = Q;
    options.userWidth = m_userWidth;
    options.justification = m_justification;
    options.layer = layerId();
    options.color = color();
    options.elementLimit = data->getMaxElements(db);
    // The spans of a line bound its work as the element limit bounds its stretches.
    const auto limit = static_cast<Adesk::UInt32>(options.elementLimit);
    // A limit of 1000 gives 4064 spans and a limit of 0 still gives 64. Above 1073741807, four
    // times the limit plus 64 would no longer fit 32 bits, so the largest size_t is used instead.
    options.spanLimit = limit > (std::numeric_limits<Adesk::UInt32>::max() - 64) / 4
                            ? std::numeric_limits<size_t>::max()
                            : static_cast<size_t>(limit) * 4 + 64;
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    // The layout is in plane coordinates, which this transform takes back to the world. Each push
    // needs its pop, so no return may come between them.
    geometry.pushModelTransform(AcGeMatrix3d::planeToWorld(plane));
    const int drawn = VdTcRuleDrawing::draw(worldDraw, *view, curve, pieces, db, *data, options);
    geometry.popModelTransform();
    return drawn;
}
