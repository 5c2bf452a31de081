// Drawing, object snap and grips of the 2-D slope. Drawing never computes: it reads the
// parameters (from the style first, when there is one) and the computed hachure.
//
// Selection markers: with nUp crest vertices and nDown toe vertices, crest pieces are 1, 2 ...,
// toe pieces nUp, nUp + 1 ..., and every stroke and dot nUp - 1 + nDown.

#include "VdDbSlope2d.h"

#include "VdDbSlope2dStyle.h"
#include "VdGiWorldDraw.h"
#include "VdRsDisplayStyle.h"
#include "VdTcObDataCache.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"
#include "vdobFunctions.h"
#include "vdutGeometry.h"
#include "vdutView.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbWipeout.h"
#include "db/acdbUcs.h"
#include "db/resbuf.h"
#include "ed/acedColors.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <memory>

// The application data of one grip.
struct VdDbSlope2d::GripRecord
{
    // Running number in the order the grips are made, starting again from 0 in each
    // subGetGripPoints call. With three crest vertices and an arc from the second to the third,
    // ids 0, 1 and 3 are the vertices and 2 is the arc's middle.
    int id = 0;
    int vertex = 0; // vertex index on the edge (an arc's first vertex); 0 for handles
    int kind = 0;   // 0 vertex, 1 arc middle, 2 crest handle, 3 toe handle
    int edge = 0;   // 0 crest, 1 toe
    CString name;   // the handles' tooltip
    AcGeVector3d direction; // handles: towards the other edge's centre
};

namespace vdDbSlope2dDraw
{
// Null when there are no host services or no current drawing, so callers that read from the result
// must test it first.
AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}

// Traits saved before drawing and restored after each element.
struct SavedTraits
{
    // Copies the values at construction, so the object has to be built before the first trait is
    // changed. It keeps a reference to the traits and must not outlive the draw call they belong
    // to.
    explicit SavedTraits(AcGiSubEntityTraits& traits)
        : traits(traits), linetypeScale(traits.lineTypeScale()), lineWeight(traits.lineWeight()),
          linetype(traits.lineTypeId()), colorIndex(traits.color()), trueColor(traits.trueColor())
    {
    }
    // Puts back line weight, linetype, linetype scale and colour index. The true colour is saved
    // as well but is not restored here; the background fill sets it back itself.
    void restore() const
    {
        traits.setLineWeight(lineWeight);
        traits.setLineType(linetype);
        traits.setLineTypeScale(linetypeScale);
        traits.setColor(colorIndex);
    }
    AcGiSubEntityTraits& traits;
    double linetypeScale;
    AcDb::LineWeight lineWeight;
    AcDbObjectId linetype;
    Adesk::UInt16 colorIndex;
    AcCmEntityColor trueColor;
};

// The middle of an arc: the point at the mean of the parameters of its end and start points.
AcGePoint3d arcMiddle(const AcGeCircArc3d& arc)
{
    // The parameter of a circular arc is its angle, so a quarter circle from 0 to 1.5708 is
    // evaluated at 0.7854. The result lies on the curve, not on the chord, and can therefore serve
    // as the third point when a bulge is rebuilt.
    return arc.evalPoint((arc.paramOf(arc.endPoint()) + arc.paramOf(arc.startPoint())) / 2.0);
}

// Plain mean of the vertices, without weighting by segment length: (0,0), (4,0) and (2,6) give
// (2,2). Closely spaced vertices pull the point towards them, and the bulge of arcs has no
// influence. An edge without vertices gives the origin instead of dividing by zero.
AcGePoint3d centre(const VdDb3dPolyline& edge)
{
    AcGeVector3d sum;
    const int n = edge.numVerts();
    for (int i = 0; i < n; ++i)
    {
        AcGePoint3d point;
        edge.getPointAt(i, point);
        sum += point.asVector();
    }
    return n > 0 ? AcGePoint3d::kOrigin + sum / n : AcGePoint3d::kOrigin;
}

// For integer variables only: a long is taken from rlong and every other result type is read as a
// short from rint. The fallback is returned when the variable cannot be read.
int systemInteger(const wchar_t* name, int fallback)
{
    resbuf value{};
    if (acedGetVar(name, &value) != RTNORM)
        return fallback;
    return value.restype == RTLONG ? static_cast<int>(value.resval.rlong) : value.resval.rint;
}
} // namespace vdDbSlope2dDraw

// The result comes from the current view, unless the data cache reports a switched layout for the
// working database; then the cached view direction decides. That direction must have z exactly
// 1.0, so a view tilted even slightly does not count as plan. The draw context passed in is not
// used.
int VdDbSlope2d::IsPlanView(AcGiWorldDraw*) const
{
    int plan = vdutIsPlanView(nullptr);
    AcDbDatabase* db = vdDbSlope2dDraw::workingDatabase();
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    if (app != nullptr && app->dataCache() != nullptr && app->dataCache()->isSwitchedLayout(db) != 0)
        plan = app->dataCache()->lastViewDir(db).z == 1.0 ? 1 : 0;
    return plan;
}

// Draws an edge piece by piece so that each segment gets its own selection marker, counted up from
// firstMarker. subGetOsnapPoints turns these numbers back into segments, so both must change
// together. An open edge of 4 vertices started at 1 uses markers 1, 2 and 3.
void VdDbSlope2d::drawEdge(AcGiWorldDraw* worldDraw, const AcDbPolyline& edge, Adesk::GsMarker firstMarker) const
{
    // The program's own draw class receives the polyline whole, without markers.
    if (worldDraw->isA() == VdGiWorldDraw::desc())
    {
        worldDraw->geometry().pline(edge);
        return;
    }
    AcDbVoidPtrArray pieces;
    // explode hands over newly allocated entities that belong to the caller, hence the delete
    // after each one is drawn.
    edge.explode(pieces);
    Adesk::GsMarker marker = firstMarker;
    for (void* p : pieces)
    {
        auto* piece = static_cast<AcDbEntity*>(p);
        worldDraw->subEntityTraits().setSelectionMarker(marker++);
        piece->worldDraw(worldDraw);
        delete piece;
    }
}

Adesk::Boolean VdDbSlope2d::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    using namespace vdDbSlope2dDraw;
    assertReadEnabled();
    if (worldDraw == nullptr)
        return false;
    // Must come before paperScale and the line weights, linetypes and fill flag are read below, as
    // a style may replace the entity's own values.
    if (!m_styleId.isNull())
        LoadFromStyle();
    const bool dragging = worldDraw->isDragging();
    int plan = IsPlanView(nullptr);
    const double scale = paperScale();
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // Taken before the layer and colour are set, so restore returns to the traits as the caller
    // supplied them.
    const SavedTraits saved(traits);
    // Hide, shade and render regenerations are treated as non-plan views even when looking
    // straight down, which leads to the region outlines instead of the hachure.
    if (worldDraw->regenType() == kAcGiHideOrShadeCommand || worldDraw->regenType() == kAcGiRenderCommand)
        plan = 0;
    traits.setLayer(layerId());
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    // While dragging only the two bare edges are drawn. This agrees with subMoveGripPointsAt,
    // which leaves the hachure uncomputed for an object without a database id until the drag ends.
    if (dragging)
    {
        geometry.pline(*m_polylineUp.polyline());
        geometry.pline(*m_polylineDown.polyline());
        return false;
    }
    traits.setTrueColor(entityColor());

    // A record without a drawable result is marked by a red box over the edges.
    if (m_modelShade.isCalculated == 0)
    {
        AcDbExtents box, toeBox;
        // When the crest has extents the second call is skipped, so the toe is asked again inside
        // the block before its box is added. If only the toe succeeds, box is still the empty
        // default and adding toeBox makes it equal to the toe's extents.
        if (m_polylineUp.getGeomExtents(box) == Acad::eOk || m_polylineDown.getGeomExtents(toeBox) == Acad::eOk)
        {
            if (m_polylineDown.getGeomExtents(toeBox) == Acad::eOk)
                box.addExt(toeBox);
            const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
            // The corners run round the rectangle, not across it, and are flattened to z = 0
            // whatever the height of the edges.
            const AcGePoint3d corners[4] = {{lo.x, lo.y, 0.0}, {lo.x, hi.y, 0.0}, {hi.x, hi.y, 0.0}, {hi.x, lo.y, 0.0}};
            traits.setFillType(kAcGiFillAlways);
            traits.setColor(1);
            geometry.polygon(4, corners);
            // Colour and fill are put back at once because drawing goes on after the box; a fill
            // left on would affect the closed shapes drawn later.
            traits.setColor(saved.colorIndex);
            traits.setFillType(kAcGiFillNever);
        }
    }

    const int nUp = m_polylineUp.numVerts(), nDown = m_polylineDown.numVerts();
    // The style stays open while the elements are drawn, so every return below this line has to
    // close it first. A new early exit must do the same. Null means that the entity's own settings
    // apply.
    VdDbSlope2dStyle* drawStyle = m_styleId.isNull() ? nullptr : style();
    // A weight of kLnWtByLwDefault stands for "not set on this element" and is replaced by the
    // line weight of the whole entity; other values pass unchanged.
    auto ownWeight = [this](AcDb::LineWeight weight) { return weight == AcDb::kLnWtByLwDefault ? lineWeight() : weight; };

    // With a crossing error the original edges are drawn in their own weights and linetypes,
    // without strokes, dots or fill. This comes before the plan test, so it holds for every view
    // direction. The toe markers start at nUp, right after the nUp - 1 crest pieces.
    if (m_modelShade.crossingError == 1)
    {
        traits.setLineWeight(ownWeight(m_lineWeightUp));
        traits.setLineType(m_linetypeUp);
        drawEdge(worldDraw, *m_polylineUp.polyline(), 1);
        saved.restore();
        traits.setLineWeight(ownWeight(m_lineWeightDown));
        traits.setLineType(m_linetypeDown);
        drawEdge(worldDraw, *m_polylineDown.polyline(), nUp);
        saved.restore();
        if (drawStyle != nullptr)
            drawStyle->close();
        return false;
    }

    // Outside plan view the outlines of the computed regions stand for the whole slope; edges,
    // strokes and background are left out.
    if (plan == 0)
    {
        for (const void* p : m_modelShade.regions)
            geometry.pline(*static_cast<const AcDbPolyline*>(p));
        if (drawStyle != nullptr)
            drawStyle->close();
        return false;
    }

    // Background fill of the regions.
    if (m_backgroundFill == 1)
    {
        const bool recording = worldDraw->isA() == VdGiWorldDraw::desc();
        for (const void* p : m_modelShade.regions)
        {
            const auto* outline = static_cast<const AcDbPolyline*>(p);
            const int n = static_cast<int>(outline->numVerts());
            if (n < 2)
                continue;
            AcGePoint3dArray points;
            AcGePoint2dArray plane;
            AcArray<Adesk::Int32> faces;
            // A shell's face list holds the vertex count followed by the vertex indices, so a
            // region of 4 points gives 4, 0, 1, 2, 3.
            faces.append(n);
            for (int i = 0; i < n; ++i)
            {
                AcGePoint3d point;
                outline->getPointAt(i, point);
                points.append(point);
                plane.append(AcGePoint2d(point.x, point.y));
                faces.append(i);
            }
            if (recording)
            {
                // For the program's own draw class the region becomes a wipeout entity instead of
                // a coloured shell. It is needed only during the draw call and is freed right
                // after; a region for which none could be created is left out.
                std::unique_ptr<AcDbWipeout> wipeout(vdobCreateWipeout(plane));
                if (wipeout)
                    geometry.draw(wipeout.get());
                continue;
            }
            AcCmEntityColor background;
            // Plots are filled with white, as paper has no screen background. On screen the fill
            // takes the background colour of model space or of the layout, depending on tilemode,
            // so that it hides what lies beneath without being seen itself.
            if (worldDraw->context() != nullptr && worldDraw->context()->isPlotGeneration())
                background.setRGB(255, 255, 255);
            else
            {
                AcColorSettings colors{};
                acedGetCurrentColors(&colors);
                AcDbDatabase* db = workingDatabase();
                const DWORD rgb = db == nullptr || db->tilemode() ? colors.dwGfxModelBkColor : colors.dwGfxLayoutBkColor;
                // The colour is packed with red in the lowest byte: 0x00302010 gives red 0x10,
                // green 0x20 and blue 0x30.
                background.setRGB(static_cast<Adesk::UInt8>(rgb & 0xff), static_cast<Adesk::UInt8>((rgb >> 8) & 0xff),
                                  static_cast<Adesk::UInt8>((rgb >> 16) & 0xff));
            }
            traits.setFillType(kAcGiFillAlways);
            traits.setTrueColor(background);
            geometry.shell(static_cast<Adesk::UInt32>(n), points.asArrayPtr(), static_cast<Adesk::UInt32>(faces.length()),
                           faces.asArrayPtr(), nullptr, nullptr, nullptr, nullptr, false);
            traits.setFillType(kAcGiFillNever);
            // Needed here because SavedTraits::restore does not set the true colour.
            traits.setTrueColor(saved.trueColor);
        }
    }

    // One marker for all strokes and dots, just past the last toe piece. With 4 crest and 3 toe
    // vertices the crest uses 1 to 3, the toe 4 and 5, and the hachure 6.
    traits.setSelectionMarker(nUp - 1 + nDown);
    // A component of the style decides visibility and sets the traits; without a style (or
    // without that component) the entity's own settings apply. False: skip the element.
    auto prepare = [&](int index, AcDb::LineWeight ownLineWeight) {
        VdRsDisplayStyle* component = drawStyle != nullptr ? drawStyle->displayComponent(index, worldDraw) : nullptr;
        if (component != nullptr)
        {
            if (component->visibleForDraw(this) == 0)
                return false;
            component->setSubEntityTraits(&traits, this);
            return true;
        }
        traits.setLineWeight(ownWeight(ownLineWeight));
        return true;
    };
    if (prepare(3, m_lineWeightLong))
        for (const void* p : m_modelShade.longTouches)
        {
            const auto* stroke = static_cast<const AcGeLineSeg3d*>(p);
            const AcGePoint3d points[2] = {stroke->startPoint(), stroke->endPoint()};
            geometry.polyline(2, points);
        }
    saved.restore();
    if (prepare(2, m_lineWeightShort))
        for (const void* p : m_modelShade.shortTouches)
        {
            const auto* stroke = static_cast<const AcGeLineSeg3d*>(p);
            const AcGePoint3d points[2] = {stroke->startPoint(), stroke->endPoint()};
            geometry.polyline(2, points);
        }
    saved.restore();
    if (prepare(2, m_lineWeightShort))
        for (const AcGePoint3d& dot : m_modelShade.dots)
        {
            // A dot is a segment with both ends at the same point; having no length, it gets its
            // visible size from the line weight alone.
            const AcGePoint3d points[2] = {dot, dot};
            geometry.polyline(2, points);
        }
    saved.restore();

    // The crest as thinned for the hachure.
    if (drawStyle == nullptr || drawStyle->displayComponent(0, worldDraw) == nullptr)
    {
        traits.setLineWeight(ownWeight(m_lineWeightUp));
        traits.setLineType(m_linetypeUp);
        traits.setLineTypeScale(scale);
        drawEdge(worldDraw, m_modelShade.upperBorder, 1);
    }
    else if (prepare(0, m_lineWeightUp))
        drawEdge(worldDraw, m_modelShade.upperBorder, 1);
    saved.restore();

    // The toe with continuous linetype generation.
    const AcDb::LineWeight toeWeight = ownWeight(m_lineWeightDown);
    // Goes false only when the style has a component for the toe and that component is hidden.
    bool drawToe = true;
    if (drawStyle == nullptr || drawStyle->displayComponent(1, worldDraw) == nullptr)
    {
        traits.setLineTypeScale(scale);
        traits.setLineWeight(toeWeight);
        traits.setLineType(m_linetypeDown);
    }
    else
        drawToe = prepare(1, m_lineWeightDown);
    if (drawToe)
    {
        // The settings below are made on a clone, which is freed after drawing, so the stored toe
        // keeps its own weight, scale and linetype generation.
        std::unique_ptr<AcDbPolyline> toe(static_cast<AcDbPolyline*>(m_polylineDown.polyline()->clone()));
        if (toe)
        {
            toe->setLineWeight(toeWeight);
            toe->setLinetypeScale(scale);
            toe->setPlinegen(true);
            drawEdge(worldDraw, *toe, nUp);
        }
    }
    saved.restore();
    if (drawStyle != nullptr)
        drawStyle->close();
    return false;
}

// Finds the edge and the 1-based segment behind a selection marker and passes the query on to that
// polyline. Crest and toe markers are converted directly; a marker of the hachure says nothing
// about a segment, so the edge nearest to the pick point is used.
Acad::ErrorStatus VdDbSlope2d::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    const int nUp = m_polylineUp.numVerts(), nDown = m_polylineDown.numVerts();
    // The crest is snapped on the polyline it is drawn with (the thinned one in plan).
    const AcDbPolyline& crest = m_modelShade.crossingError == 0 && m_modelShade.upperBorder.numVerts() >= 2
                                    ? m_modelShade.upperBorder
                                    : *m_polylineUp.polyline();
    const AcDbPolyline& toe = *m_polylineDown.polyline();
    const AcDbPolyline* chosen = nullptr;
    Adesk::GsMarker marker = 0;
    if (gsSelectionMark < nUp)
    {
        chosen = &crest;
        marker = gsSelectionMark;
    }
    else if (gsSelectionMark <= nUp + nDown - 2)
    {
        chosen = &toe;
        // Reverses the numbering of drawEdge for the toe: with nUp = 4, marker 4 is toe segment 1
        // and marker 5 is segment 2.
        marker = gsSelectionMark - nUp + 1;
    }
    else
    {
        // Both edges are projected along Z and compared by plan distance, so a height difference
        // between crest and toe does not affect the choice. An edge whose projection fails gets
        // 1e300 and loses; at equal distances the toe is taken. If both fail, no snap points are
        // added and the call still reports success.
        AcGePoint3d onCrest, onToe;
        const bool crestOk = crest.getClosestPointTo(pickPoint, AcGeVector3d::kZAxis, onCrest, false) == Acad::eOk;
        const bool toeOk = toe.getClosestPointTo(pickPoint, AcGeVector3d::kZAxis, onToe, false) == Acad::eOk;
        const double dCrest = crestOk ? AcGePoint2d(onCrest.x, onCrest.y).distanceTo(AcGePoint2d(pickPoint.x, pickPoint.y)) : 1e300;
        const double dToe = toeOk ? AcGePoint2d(onToe.x, onToe.y).distanceTo(AcGePoint2d(pickPoint.x, pickPoint.y)) : 1e300;
        if (!crestOk && !toeOk)
            return Acad::eOk;
        chosen = dCrest < dToe ? &crest : &toe;
        double param = 0.0;
        chosen->getParamAtPoint(dCrest < dToe ? onCrest : onToe, param);
        // The whole part of a polyline parameter is the 0-based segment index, while markers count
        // from 1: parameter 2.4 lies on segment 3.
        marker = static_cast<Adesk::GsMarker>(std::floor(param)) + 1;
    }
    chosen->getOsnapPoints(osnapMode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return Acad::eOk;
}

// ---- Grips -------------------------------------------------------------------------------------

void VdDbSlope2d::clearGrips() const
{
    // The entity owns these records and the grips only carry pointers to them as application data.
    // Deleting them earlier than the grips would leave GripWorldDraw and GripToolTip reading freed
    // memory.
    for (GripRecord* record : m_gripData)
        delete record;
    m_gripData.setLogicalLength(0);
}

// Makes a grip for each vertex of both edges, one for the middle of each arc segment, and at the
// end two handles that move a whole edge. Records are appended to m_gripData, where they stay
// until clearGrips, and come back as application data in subMoveGripPointsAt.
Acad::ErrorStatus VdDbSlope2d::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                                const AcGeVector3d&, const int) const
{
    using namespace vdDbSlope2dDraw;
    assertReadEnabled();
    int id = 0;
    auto add = [&](const AcGePoint3d& point, int vertex, int kind, int edge, const wchar_t* name,
                   const AcGeVector3d& direction) {
        auto* record = new GripRecord{id++, vertex, kind, edge, CString(name), direction};
        m_gripData.append(record);
        auto* grip = new AcDbGripData;
        grip->setGripPoint(point);
        grip->setAppData(record);
        // Plain vertex grips get no draw function and keep the standard look; arc middles and
        // handles are drawn by GripWorldDraw.
        if (kind != 0)
            grip->setWorldDraw(&VdDbSlope2d::GripWorldDraw);
        if (kind >= 2)
            grip->setToolTipFunc(&VdDbSlope2d::GripToolTip);
        grips.append(grip);
    };
    for (int edge = 0; edge < 2; ++edge)
    {
        const VdDb3dPolyline& polyline = edge == 0 ? m_polylineUp : m_polylineDown;
        for (int i = 0; i < polyline.numVerts(); ++i)
        {
            AcGePoint3d point;
            polyline.getPointAt(i, point);
            add(point, i, 0, edge, L"", AcGeVector3d());
            AcGeCircArc3d arc;
            if (polyline.segType(i) == VdDb3dPolyline::kArc && polyline.getArcSegAt(i, arc) == Acad::eOk)
                add(arcMiddle(arc), i, 1, edge, L"", AcGeVector3d());
        }
    }
    const AcGePoint3d crestCentre = centre(m_polylineUp), toeCentre = centre(m_polylineDown);
    add(crestCentre, 0, 2, 0, L"Бровка", (toeCentre - crestCentre).normal());
    add(toeCentre, 0, 3, 1, L"Подошва", (crestCentre - toeCentre).normal());
    return Acad::eOk;
}

// Applies the offset to each selected grip in turn, so a later grip sees the edge as the earlier
// ones left it. Where a vertex moves, adjoining arcs are rebuilt through their old middle points,
// because keeping the old bulge would shift the whole arc.
Acad::ErrorStatus VdDbSlope2d::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                   const int)
{
    using namespace vdDbSlope2dDraw;
    assertWriteEnabled();
    for (void* p : gripAppData)
    {
        const auto* record = static_cast<const GripRecord*>(p);
        if (record == nullptr)
            continue;
        VdDb3dPolyline& edge = record->edge == 0 ? m_polylineUp : m_polylineDown;
        const int n = edge.numVerts();
        const int d = record->vertex;
        if (record->kind == 2 || record->kind == 3)
        {
            (record->kind == 2 ? m_polylineUp : m_polylineDown).transformBy(AcGeMatrix3d::translation(offset));
            continue;
        }
        // A record of a vertex the edge no longer has is ignored.
        if (d < 0 || d >= n)
            continue;
        if (record->kind == 1)
        {
            AcGeCircArc3d arc;
            if (edge.segType(d) == VdDb3dPolyline::kArc && edge.getArcSegAt(d, arc) == Acad::eOk)
            {
                double bulge = 0.0;
                // The arc keeps both end points and is bent through its shifted middle; only the
                // bulge changes, so the neighbouring segments stay as they are.
                vdutGetBulgeFrom3Point(arc.startPoint(), arcMiddle(arc) + offset, arc.endPoint(), bulge);
                edge.setBulgeAt(d, bulge);
            }
            continue;
        }
        if (record->kind != 0)
            continue;
        AcGePoint3d point;
        edge.getPointAt(d, point);
        const AcGePoint3d moved = point + offset;
        if (d > 0)
        {
            // Vertex d lies between segments d - 1 and d. The segment before must be a line or an
            // arc; kPoint is accepted only for the one after. In other cases the vertex is left
            // where it is.
            const VdDb3dPolyline::VdSegType after = edge.segType(d), before = edge.segType(d - 1);
            const bool afterOk = after == VdDb3dPolyline::kLine || after == VdDb3dPolyline::kArc ||
                                 after == VdDb3dPolyline::kPoint;
            if ((before != VdDb3dPolyline::kLine && before != VdDb3dPolyline::kArc) || !afterOk)
                continue;
            AcGeCircArc3d arcBefore, arcAfter;
            // Both arcs are read before setPointAt, since afterwards the edge would return arcs
            // that already end at the new point and the old middles would be lost.
            const bool hasBefore = before == VdDb3dPolyline::kArc && edge.getArcSegAt(d - 1, arcBefore) == Acad::eOk;
            const bool hasAfter = after == VdDb3dPolyline::kArc && edge.getArcSegAt(d, arcAfter) == Acad::eOk;
            edge.setPointAt(d, moved);
            double bulge = 0.0;
            if (hasAfter)
            {
                vdutGetBulgeFrom3Point(moved, arcMiddle(arcAfter), arcAfter.endPoint(), bulge);
                edge.setBulgeAt(d, bulge);
            }
            if (hasBefore)
            {
                vdutGetBulgeFrom3Point(arcBefore.startPoint(), arcMiddle(arcBefore), moved, bulge);
                edge.setBulgeAt(d - 1, bulge);
            }
            continue;
        }
        // Vertex 0; on an edge whose ends coincide the last vertex moves with it.
        AcGePoint3d last;
        edge.getPointAt(n - 1, last);
        AcGeCircArc3d closing, first;
        // The ring is recognised by coinciding first and last points, not by a closed flag. Its
        // closing segment is therefore n - 2: with 5 vertices it is segment 3, from vertex 3 to
        // vertex 4.
        const bool ring = n > 1 && point.isEqualTo(last);
        const bool hasClosing = ring && n >= 2 && edge.segType(n - 2) == VdDb3dPolyline::kArc &&
                                edge.getArcSegAt(n - 2, closing) == Acad::eOk;
        const bool hasFirst = edge.segType(0) == VdDb3dPolyline::kArc && edge.getArcSegAt(0, first) == Acad::eOk;
        double bulge = 0.0;
        if (ring)
        {
            edge.setPointAt(n - 1, moved);
            if (hasClosing)
            {
                vdutGetBulgeFrom3Point(closing.startPoint(), arcMiddle(closing), moved, bulge);
                edge.setBulgeAt(n - 2, bulge);
            }
        }
        edge.setPointAt(0, moved);
        if (hasFirst)
        {
            vdutGetBulgeFrom3Point(moved, arcMiddle(first), first.endPoint(), bulge);
            edge.setBulgeAt(0, bulge);
        }
    }
    // The hachure is recalculated at once for an object with a database id. For one without, such
    // as a copy being dragged, it waits until dragStatus has reported the end of the drag; the
    // flag is then cleared so that it counts once.
    if (m_dragEnded != 0 || objectId().isValid())
    {
        calculateModelShade();
        m_dragEnded = 0;
    }
    return Acad::eOk;
}

// The host's notice that the grips are about to go is the point where their records are released.
void VdDbSlope2d::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
        clearGrips();
}

void VdDbSlope2d::dragStatus(const AcDb::DragStat status)
{
    assertReadEnabled();
    // Computes nothing itself; the flag lets the next subMoveGripPointsAt recalculate the hachure.
    if (status == AcDb::kDragEnd)
        m_dragEnded = 1;
}

// Draws arc middles as circles and handles as triangles, each filled in the colour of the grip's
// state and then outlined in colour 8. Grips without a record, and vertex grips, draw nothing
// here.
bool VdDbSlope2d::GripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId&,
                                AcDbGripOperations::DrawType type, AcGePoint3d*, double gripSize)
{
    using namespace vdDbSlope2dDraw;
    if (grip == nullptr || worldDraw == nullptr)
        return true;
    const auto* record = static_cast<const GripRecord*>(grip->appData());
    if (record == nullptr)
        return true;
    // Warm and hover grips have their own variables; every other draw type takes the hot colour.
    // Colour 1 is used when the variable cannot be read.
    const wchar_t* variable = type == AcDbGripOperations::kWarmGrip    ? L"GRIPCOLOR"
                              : type == AcDbGripOperations::kHoverGrip ? L"GRIPHOVER"
                                                                       : L"GRIPHOT";
    const auto colour = static_cast<Adesk::UInt16>(systemInteger(variable, 1));
    const AcGePoint3d point = grip->gripPoint();
    AcGeMatrix3d ucs;
    // Only the UCS normal is used, so the circles lie parallel to the current UCS plane and not
    // necessarily to the world XY plane.
    acdbUcsMatrix(ucs, workingDatabase());
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, normal;
    ucs.getCoordSystem(origin, xAxis, yAxis, normal);
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    if (record->kind == 1)
    {
        traits.setFillType(kAcGiFillAlways);
        traits.setColor(colour);
        geometry.circle(point, gripSize, normal);
        traits.setFillType(kAcGiFillNever);
        traits.setColor(8);
        geometry.circle(point, gripSize, normal);
    }
    else if (record->kind == 2 || record->kind == 3)
    {
        // With gripSize 10, c is about 14.14. For a grip at the origin with d along X and q along
        // Y, the corners are (7.07, 14.14), (-21.21, 0) and (7.07, -14.14): the long tip lies
        // opposite to d. The shape is symmetric about d, so the sign of q does not matter.
        const double c = std::sqrt(2.0) * gripSize;
        const AcGeVector3d d = record->direction;
        const AcGeVector3d q = d.perpVector();
        const AcGePoint3d base = point + d * (c / 2.0);
        const AcGePoint3d triangle[3] = {base + q * c, base - d * (2.0 * c), base - q * c};
        traits.setFillType(kAcGiFillAlways);
        traits.setColor(colour);
        geometry.polygon(3, triangle);
        traits.setFillType(kAcGiFillNever);
        traits.setColor(8);
        geometry.polygon(3, triangle);
    }
    return true;
}

const ACHAR* VdDbSlope2d::GripToolTip(AcDbGripData* grip)
{
    const auto* record = grip != nullptr ? static_cast<const GripRecord*>(grip->appData()) : nullptr;
    // The returned text belongs to the record and is valid only until clearGrips deletes it. A
    // missing grip or record gives an empty string, not null.
    return record != nullptr ? static_cast<const ACHAR*>(record->name) : L"";
}
