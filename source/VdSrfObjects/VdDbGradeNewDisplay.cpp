// What a user sees of the grading object and how it answers the entity protocol: drawing by
// style component, the listing, grips, object snaps, copies, explode, and the entry points of
// an outside footprint editor.

#include "VdDbGradeNew.h"

#include "VdGiWorldDraw.h"
#include "VdRsDisplayStyle.h"
#include "vdsfEntityHelpers.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"
#include "vdutView.h"

#include "db/AcDbGripData.h"
#include "ed/AcAxUpdate.h"
#include "ed/acedOutput.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <memory>
#include <vector>

namespace vdDbGradeNewDisplay
{
// The one grade object the editor entry points at the end work on. SetRecalculateForEditor sets it
// and a null turns those calls into no-ops. Since nothing here tracks the object's lifetime,
// whoever registers it must reset the pointer before that object goes away.
VdDbGradeNew* g_editor = nullptr; // not owned

// The array holds untyped pointers, so each element must really be an AcGePolyline3d. The caller
// sets the traits first, because nothing here chooses colour or layer.
void drawLines(AcGiWorldDraw* draw, const AcGeVoidPointerArray& lines)
{
    for (const void* p : lines)
    {
        const auto* line = static_cast<const AcGePolyline3d*>(p);
        std::vector<AcGePoint3d> points;
        for (int i = 0; i < line->numFitPoints(); ++i)
            points.push_back(line->fitPointAt(i));
        // A polyline primitive needs two points; a line with none or one is skipped while the rest
        // still draw.
        if (points.size() >= 2)
            draw->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
    }
}

// Same contract as drawLines, but the elements must be AcGeLineSeg3d, each sent as its own
// two-point polyline.
void drawStrokes(AcGiWorldDraw* draw, const AcGeVoidPointerArray& strokes)
{
    for (const void* p : strokes)
    {
        const auto* s = static_cast<const AcGeLineSeg3d*>(p);
        const AcGePoint3d points[2] = {s->startPoint(), s->endPoint()};
        draw->geometry().polyline(2, points);
    }
}

void drawShell(AcGiWorldDraw* draw, const AcGePoint3dArray& points, const AcGeIntArray& i1, const AcGeIntArray& i2,
               const AcGeIntArray& i3)
{
    // The three index arrays run in parallel, one corner of a triangle in each. The shortest sets
    // the count, so uneven arrays are never read past their end.
    const int faces = std::min({i1.length(), i2.length(), i3.length()});
    if (points.isEmpty() || faces == 0)
        return;
    std::vector<Adesk::Int32> list;
    for (int t = 0; t < faces; ++t)
    {
        // A triangle that refers to a vertex outside the point array is dropped alone; its
        // neighbours are still drawn.
        if (i1[t] < 0 || i2[t] < 0 || i3[t] < 0 || i1[t] >= points.length() || i2[t] >= points.length() ||
            i3[t] >= points.length())
            continue;
        // The shell face list puts the corner count before the corners: triangle 0, 1, 2 becomes
        // 3, 0, 1, 2. The size passed below therefore counts integers, not faces, so two triangles
        // give 8.
        list.insert(list.end(), {3, i1[t], i2[t], i3[t]});
    }
    if (list.empty())
        return;
    draw->geometry().shell(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr(),
                           static_cast<Adesk::UInt32>(list.size()), list.data());
}

// The caption of a slope: vertical, horizontal, 1:m, or the percentage 100 / m.
CString slopeCaption(int type, double value)
{
    CString text;
    if (type == VdDbGradeNew::kSlopeVertical)
        return L"Вертикальный";
    if (type == VdDbGradeNew::kSlopeHorizontal)
        return L"Горизонтальный";
    if (type == VdDbGradeNew::kSlopeRatio)
    {
        text.Format(L"1:%s", static_cast<const wchar_t*>(vdutLinearToString(value)));
        return text;
    }
    // Any other type is shown as a percentage: a value of 4 gives 25, a value of 0.5 gives 200.
    return vdutLinearToString(100.0 / value);
}
} // namespace vdDbGradeNewDisplay

using namespace vdDbGradeNewDisplay;

Adesk::Boolean VdDbGradeNew::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const int regen = worldDraw->regenType();
    // Regeneration types outside 2 to 6 draw nothing. Every path returns kTrue, which tells the
    // graphics system that no per-viewport drawing is needed.
    if (regen < 2 || regen > 6)
        return Adesk::kTrue;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // Selection markers link drawing to snapping: subGetOsnapPoints reads 1 as the footprint, 2 as
    // the cut daylight lines and 3 as the fill ones. Change both places together.
    traits.setSelectionMarker(1);
    m_style.displayFootprint(worldDraw)->setEntityProperties(&m_footprint, this);
    m_footprint.worldDraw(worldDraw);
    // Besides answering whether a component is drawn, this applies its traits. It must therefore
    // be called right before the geometry it governs, and a later call replaces the traits of an
    // earlier one.
    auto show = [&](VdRsDisplayStyle* component)
    {
        if (component == nullptr || !component->visible())
            return false;
        component->setSubEntityTraits(&traits, this);
        return true;
    };
    // While dragging, only lines and hatch strokes are drawn, with no plan view test, and the
    // shells and labels are left out. The strokes and daylights come from the stored arrays; the
    // grip handlers leave calculate() to dragStatus at the end of the drag.
    if (worldDraw->isDragging())
    {
        if (show(m_style.displayFootCut(worldDraw)))
            drawLines(worldDraw, m_cutDaylights);
        if (show(m_style.displayFootFill(worldDraw)))
            drawLines(worldDraw, m_fillDaylights);
        if (show(m_style.displayHatchCut(worldDraw)))
            drawStrokes(worldDraw, m_cutProjections);
        if (show(m_style.displayHatchFill(worldDraw)))
            drawStrokes(worldDraw, m_fillProjections);
        return Adesk::kTrue;
    }
    traits.setSelectionMarker(2);
    if (show(m_style.displayFootCut(worldDraw)))
        drawLines(worldDraw, m_cutDaylights);
    traits.setSelectionMarker(3);
    if (show(m_style.displayFootFill(worldDraw)))
        drawLines(worldDraw, m_fillDaylights);
    // Hatch strokes appear only in plan view. The flag is tested before show, so in other views
    // the hatch traits are not applied at all.
    const bool plan = vdutIsPlanView(worldDraw) != 0;
    if (plan && show(m_style.displayHatchCut(worldDraw)))
        drawStrokes(worldDraw, m_cutProjections);
    if (plan && show(m_style.displayHatchFill(worldDraw)))
        drawStrokes(worldDraw, m_fillProjections);
    // Only a closed footprint has an interior to shade, so an open one skips this shell even if
    // the component is visible.
    if (m_footprint.isClosed() && show(m_style.displaySurfaceFootprint(worldDraw)))
        drawShell(worldDraw, m_footprintSurface.points, m_footprintSurface.index[0], m_footprintSurface.index[1],
                  m_footprintSurface.index[2]);
    if (show(m_style.displaySurfaceCut(worldDraw)))
        drawShell(worldDraw, m_cutSurface.points, m_cutSurface.index[0], m_cutSurface.index[1], m_cutSurface.index[2]);
    if (show(m_style.displaySurfaceFill(worldDraw)))
        drawShell(worldDraw, m_fillSurface.points, m_fillSurface.index[0], m_fillSurface.index[1],
                  m_fillSurface.index[2]);
    if (show(m_style.displayFootpintLabel(worldDraw)))
    {
        // Precision, offset, direction and text style do not depend on the vertex, so they are
        // worked out once for all labels.
        const vdsf::ElevationLabels labels =
            vdsf::elevationLabels(database(), m_style.footprintTextStyle(), m_style.footprintTextHeight(), L"256",
                                  m_style.footprintTextOffsetX(), m_style.footprintTextOffsetY());
        traits.setSelectionMarker(3);
        for (int i = 0; i < m_footprint.numVerts(); ++i)
        {
            const AcGePoint3d vertex = m_footprint.positionAt(i);
            const CString text = vdutDoubleToStr(m_footprint.elevationAt(static_cast<unsigned>(i)), labels.precision, TRUE);
            // A length of -1 means the string is null-terminated, and kFalse for the raw flag lets
            // %% control codes be interpreted.
            worldDraw->geometry().text(vertex + labels.offset, AcGeVector3d::kZAxis, labels.direction, text, -1,
                                       Adesk::kFalse, labels.style);
        }
    }
    return Adesk::kTrue;
}

void VdDbGradeNew::subList() const
{
    assertReadEnabled();
    AcDbEntity::subList();
    // Turns a footprint parameter into a distance along it, the station printed throughout the
    // listing. The result starts at 0, so a lookup that fails without writing to it prints 0.
    auto distAt = [this](double param)
    {
        double d = 0.0;
        m_footprint.getDistAtParam(param, d);
        return d;
    };
    acutPrintf(L"        Имя: %s", static_cast<const wchar_t*>(m_name));
    acutPrintf(L"\n   Описание: %s", static_cast<const wchar_t*>(m_description));
    // The same m_gradeSide value reads differently by footprint: 0 is outward on a closed one and
    // left on an open one, other values are inward or right.
    const bool closed = m_footprint.isClosed();
    if (closed)
        acutPrintf(m_gradeSide == 0 ? L"\nНаправление: Наружу" : L"\nНаправление: Внутрь");
    else
        acutPrintf(m_gradeSide == 0 ? L"\nНаправление: Влево" : L"\nНаправление: Вправо");
    acutPrintf(m_accuracyType == 0 ? L"\n   Точность: Фиксированная" : L"\n   Точность: Автоматическая");
    acutPrintf(L"\n  Шаг точек: По прямым - %s, по дугам - %s", static_cast<const wchar_t*>(vdutLinearToString(m_stepLine)),
               static_cast<const wchar_t*>(vdutLinearToString(m_stepArc)));
    acutPrintf(L"\n");
    acutPrintf(closed ? L"\nПроектная бровка: Замкнута" : L"\nПроектная бровка: Разомкнута");
    acutPrintf(L"\n          Вершин: %d", m_footprint.numVerts());
    acutPrintf(L"\n      Координаты:");
    // Elevations are held relative to m_baseElevation, so 5 over a base of 120 prints as 125. In
    // geodetic mode the axes swap: point (100, 200) is listed as north 200, east 100.
    auto row = [this](const AcGePoint3d& p, double elevation, double station)
    {
        const CString x = vdutCoordinateToString(p.x), y = vdutCoordinateToString(p.y);
        const CString z = vdutElevationToString(elevation + m_baseElevation), s = vdutLinearToString(station);
        if (m_coordType == kGeodetic)
            acutPrintf(L"\nС: %s, В: %s, Z: %s, Пикет: %s", static_cast<const wchar_t*>(y),
                       static_cast<const wchar_t*>(x), static_cast<const wchar_t*>(z), static_cast<const wchar_t*>(s));
        else
            acutPrintf(L"\nX: %s, Y: %s, Z: %s, Пикет: %s", static_cast<const wchar_t*>(x),
                       static_cast<const wchar_t*>(y), static_cast<const wchar_t*>(z), static_cast<const wchar_t*>(s));
    };
    // The vertex index doubles as the curve parameter, so distAt(i) is the station of vertex i.
    for (int i = 0; i < m_footprint.numVerts(); ++i)
        row(m_footprint.positionAt(i), m_footprint.elevationAt(static_cast<unsigned>(i)), distAt(i));
    // A closed footprint lists its first vertex again at the end parameter, which shows the full
    // perimeter. A square with sides of 10 gives stations 0, 10, 20, 30 and then 40 for vertex 0.
    if (closed && m_footprint.numVerts() > 0)
    {
        double end = 0.0;
        m_footprint.getEndParam(end);
        row(m_footprint.positionAt(0), m_footprint.elevationAt(0), distAt(end));
    }
    acutPrintf(L"\n");
    acutPrintf(L"\nРегионов: %d", m_targetRegions.length());
    for (int i = 0; i < m_targetRegions.length(); ++i)
    {
        const TargetRegion& r = m_targetRegions[i];
        // Each region's own condition (empty for a target without one).
        CString condition;
        if (r.target == kTargetSurface)
            condition.Format(L"Поверхность <%s>", static_cast<const wchar_t*>(r.surfaceName));
        else if (r.target == kTargetElevation)
            condition.Format(r.elevationType != 0 ? L"Абсолютная отметка <%s>" : L"Относительная высота <%s>",
                             static_cast<const wchar_t*>(vdutElevationToString(r.elevation)));
        else if (r.target == kTargetDistance)
            condition.Format(r.distanceType == 1 ? L"Насыпь на расстояние <%s>" : L"Выемка на расстояние <%s>",
                             static_cast<const wchar_t*>(vdutLinearToString(r.distance)));
        acutPrintf(L"\nРегион: %d, Начальный пикет: %s, Конечный пикет: %s, Условие: %s", i + 1,
                   static_cast<const wchar_t*>(vdutLinearToString(distAt(r.startParam))),
                   static_cast<const wchar_t*>(vdutLinearToString(distAt(r.endParam))),
                   static_cast<const wchar_t*>(condition));
    }
    // Each polygon is copied into a temporary database polyline just to use its getArea. One whose
    // area cannot be computed adds nothing to the sum.
    auto polygonsArea = [](const AcGeVoidPointerArray& polygons)
    {
        double sum = 0.0;
        for (const void* p : polygons)
        {
            VdDb3dPolyline line(1.0, 0.0);
            convertGeToDbPolyline(static_cast<const AcGePolyline3d*>(p), line);
            double area = 0.0;
            if (line.getArea(area) == Acad::eOk)
                sum += area;
        }
        return sum;
    };
    // With no polygons the area line is omitted instead of printing 0.00; the fill area follows
    // the same rule.
    if (!m_cutPolygons.isEmpty())
        acutPrintf(L"\nПлощадь выемки: %.2f", polygonsArea(m_cutPolygons));
    if (!m_fillPolygons.isEmpty())
        acutPrintf(L"\nПлощадь насыпи: %.2f", polygonsArea(m_fillPolygons));
    acutPrintf(L"\n");
    acutPrintf(L"\nТочек изменения уклонов: %d", m_slopeTags.length());
    for (int i = 0; i < m_slopeTags.length(); ++i)
    {
        // Each tag's own slopes: its ratios, with the vertical and horizontal marks.
        auto caption = [](double m)
        {
            // Vertical and horizontal are stored as special values in the ratio itself, so they
            // must be caught before formatting or they would print as an ordinary 1:m.
            if (m == kVerticalSlope)
                return CString(L"Вертикальный");
            if (m == kHorizontalSlope)
                return CString(L"Горизонтальный");
            return slopeCaption(kSlopeRatio, m);
        };
        // A slope tag packs three numbers into a point: x is the footprint parameter, y the cut
        // ratio and z the fill ratio.
        acutPrintf(L"\nТочка: %d, Пикет: %s, Уклон выемки: %s, Уклон насыпи: %s", i + 1,
                   static_cast<const wchar_t*>(vdutLinearToString(distAt(m_slopeTags[i].x))),
                   static_cast<const wchar_t*>(caption(m_slopeTags[i].y)),
                   static_cast<const wchar_t*>(caption(m_slopeTags[i].z)));
    }
    acutPrintf(L"\n");
}

Acad::ErrorStatus VdDbGradeNew::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                 AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // When m_updateFromObject is nonzero no grips are offered, yet the status is eOk, so the
    // footprint simply shows none. The other overload must keep the same test.
    if (m_updateFromObject == 0)
        m_footprint.getGripPoints(gripPoints, osnapModes, geomIds);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeNew::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                 const int gripSize, const AcGeVector3d& curViewDir,
                                                 const int bitflags) const
{
    assertReadEnabled();
    if (m_updateFromObject == 0)
        m_footprint.getGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeNew::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // Only the footprint supplies grips, so the indices pass to it unshifted. Duplicate points are
    // removed after the move, and corner types are updated last so they match the vertices that
    // remain.
    m_footprint.moveGripPointsAt(indices, offset);
    deleteDublicatePoint(m_footprint);
    updateCornerType();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeNew::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                    const int bitflags)
{
    assertWriteEnabled();
    // The grip data originates from the footprint's own getGripPoints and must go back to that
    // same polyline. The clean-up order matches the index overload.
    m_footprint.moveGripPointsAt(gripAppData, offset, bitflags);
    deleteDublicatePoint(m_footprint);
    updateCornerType();
    return Acad::eOk;
}

void VdDbGradeNew::dragStatus(const AcDb::DragStat status)
{
    // Recalculation waits for the end of the drag, so intermediate moves and other drag states do
    // not pay for it.
    if (status != AcDb::kDragEnd)
        return;
    // Remembers whether this call raised the open mode from read to write, so that only then is it
    // lowered again. An object already open for write stays that way.
    const bool reopened = isReadEnabled() && !isWriteEnabled() && upgradeOpen() == Acad::eOk;
    calculate();
    if (reopened)
        downgradeOpen();
}

Acad::ErrorStatus VdDbGradeNew::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                  const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // The comma operator discards the footprint's own status and returns eOk. The footprint
    // receives marker 0, since the marker values used here mean nothing inside it.
    if (gsSelectionMark == 1)
        return m_footprint.getOsnapPoints(osnapMode, 0, pickPoint, lastPoint, viewXform, snapPoints, geomIds),
               Acad::eOk;
    if (gsSelectionMark != 2 && gsSelectionMark != 3)
        return Acad::eOk;
    const AcGeVoidPointerArray& lines = gsSelectionMark == 2 ? m_cutDaylights : m_fillDaylights;
    if (osnapMode == AcDb::kOsModeNear)
    {
        bool found = false;
        AcGePoint3d best;
        for (const void* p : lines)
        {
            const AcGePoint3d near = static_cast<const AcGePolyline3d*>(p)->closestPointTo(pickPoint);
            if (!found || near.distanceTo(pickPoint) < best.distanceTo(pickPoint))
                best = near;
            found = true;
        }
        if (found)
            snapPoints.append(best);
    }
    else if (osnapMode == AcDb::kOsModeEnd)
        for (const void* p : lines)
        {
            const auto* line = static_cast<const AcGePolyline3d*>(p);
            // End snaps to every fit point of each line, not just its two ends. Modes other than
            // Near and End add nothing for daylight lines.
            for (int i = 0; i < line->numFitPoints(); ++i)
                snapPoints.append(line->fitPointAt(i));
        }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeNew::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&, Adesk::GsMarker,
                                                 Adesk::GsMarker) const
{
    assertReadEnabled();
    // A status other than eOk with the point array untouched: this entity computes no
    // intersections itself. The overload with a plane answers the same way.
    return static_cast<Acad::ErrorStatus>(1);
}

Acad::ErrorStatus VdDbGradeNew::subIntersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&,
                                                 AcGePoint3dArray&, Adesk::GsMarker, Adesk::GsMarker) const
{
    assertReadEnabled();
    return static_cast<Acad::ErrorStatus>(1);
}

AcRxObject* VdDbGradeNew::clone() const
{
    assertReadEnabled();
    AcRxObject* copy = VdDbEntity::clone();
    // The base clone creates the object and assignSettings then brings over this grade's settings.
    // The cast skips that step for a null or differently typed result; the caller owns what is
    // returned.
    if (auto* grade = dynamic_cast<VdDbGradeNew*>(copy))
        grade->assignSettings(*this);
    return copy;
}

Acad::ErrorStatus VdDbGradeNew::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // The temporary copy is what gets drawn, and it is freed on every return path.
    std::unique_ptr<AcRxObject> copy(clone());
    auto* grade = dynamic_cast<VdDbGradeNew*>(copy.get());
    if (grade == nullptr)
        return Acad::eNotApplicable;
    // Exploding replays worldDraw into a recorder that turns the drawing calls into entities, so
    // the pieces follow the current display style: hidden components leave nothing. The recorder
    // must report a regeneration type from 2 to 6, or subWorldDraw draws nothing.
    VdGiWorldDraw recorder(const_cast<VdDbGradeNew*>(this));
    grade->worldDraw(&recorder);
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    entitySet.append(recorded);
    return Acad::eOk;
}

// ---- Editor entry points ------------------------------------------------------------------------

void VdDbGradeNew::SetRecalculateForEditor(VdDbGradeNew* grade)
{
    g_editor = grade;
}

VdDbGradeNew* VdDbGradeNew::editorObject()
{
    return g_editor;
}

void VdDbGradeNew::initForEditor(VdDb3dPolyline* polyline)
{
    if (g_editor == nullptr || polyline == nullptr)
        return;
    // Old results are cleared before the new footprint is loaded; the internal arrays and corner
    // types are then rebuilt against its vertices. Nothing here opens the object, so it must
    // already be open for write.
    g_editor->clearData();
    g_editor->m_footprint.loadData(*polyline);
    g_editor->resetInternalArrays();
    g_editor->updateCornerType();
}

void VdDbGradeNew::calculateForEditor()
{
    if (g_editor == nullptr)
        return;
    // Drops the previous results so calculate() starts fresh. ReCalculateGrade runs this after
    // loading the footprint, so clearData must leave the footprint in place.
    g_editor->clearData();
    g_editor->calculate();
    // An object not yet in a database has a null id and no screen image to refresh.
    if (!g_editor->objectId().isNull())
        AcAxUpdate(g_editor->objectId());
}

void VdDbGradeNew::ReCalculateGrade(VdDb3dPolyline& polyline)
{
    if (g_editor == nullptr)
        return;
    // The order matters: the footprint has to be loaded before the calculation that reads it.
    g_editor->initForEditor(&polyline);
    g_editor->calculateForEditor();
}
