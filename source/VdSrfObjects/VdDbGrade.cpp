/*
 * Turns a footprint line into a slope entity that computes, draws, lists and files its geometry.
 * An init overload loads the footprint and lays out one target region, two slope tags and a convex
 * entry per vertex from the current settings; compute then hands the grade and its eight result
 * lists to the module's calculation object to be filled. Drawing and filing read those stored
 * lists and do not recalculate. A list's index settles the element type behind its untyped
 * pointers, so deletion, drawing and filing must agree on it. Settings belong before init, as the
 * plain setters leave arrays already built untouched.
 */
#include "VdDbGrade.h"

#include "VdGiWorldDraw.h"
#include "VdMtGrade.h"
#include "vdstStoreFunctions.h"
#include "vdsfFunctions.h"
#include "vdutDatabase.h"
#include "vdutFormat.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcGeDwgIO.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"
#include "ed/AcAxUpdate.h"
#include "ed/acedOutput.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

ACRX_DXF_DEFINE_MEMBERS(VdDbGrade, VdDbEntity, 29, 6, 3071, VDDBGRADE, VdSrfObjects | Object of VdDbGrade)

namespace vdDbGradeImpl
{
// Set by SetRecalculateForEditor and reset by the destructor of the grade it names. While it is
// null the editor methods do nothing.
VdDbGrade* g_editorTarget = nullptr; // not owned

// Gives the horizontal run per unit of height that a slope tag keeps. Types 2 and 3 ignore the
// value: a vertical slope becomes 1e-200 and a horizontal one 1e200, both finite and non-zero.
// subList compares tags with the same two literals to print the words, so they have to change
// together. With type 0 and value 1.5 the tag holds 1.5.
double tagRatio(Adesk::UInt8 type, double value)
{
    if (type == 2)
        return 1e-200;
    if (type == 3)
        return 1e200;
    return value;
}

// Whether result list k holds line segments (the projections) rather than polylines.
bool holdsSegments(int k)
{
    return k == 2 || k == 3;
}

// Frees the elements and empties the list. Deleting through a void pointer is undefined, so k must
// be the list's own index in m_results: 2 and 3 hold segments, the others polylines.
void deleteList(AcGeVoidPointerArray& list, int k)
{
    for (void* p : list)
    {
        if (holdsSegments(k))
            delete static_cast<AcGeLineSeg3d*>(p);
        else
            delete static_cast<AcGePolyline3d*>(p);
    }
    // Without this the list would keep dangling pointers, and the next clearData would delete them
    // a second time.
    list.setLogicalLength(0);
}

// Serves the constructor, where the new grade is not yet in a database of its own and the working
// one has to supply the id. With no working database the id is null.
AcDbObjectId byLayerOfWorkingDatabase()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? db->byLayerLinetype() : AcDbObjectId::kNull;
}

// Writes a slope for the listing. Types 2 and 3 give the words for vertical and horizontal and
// ignore the value. Type 0 gives a ratio, so 2 reads as 1:2; other types give the slope in per
// cent, so the same 2 becomes 100 / 2 = 50, without a per cent sign.
CString slopeText(Adesk::UInt8 type, double value)
{
    if (type == 2)
        return L"Вертикальный";
    if (type == 3)
        return L"Горизонтальный";
    CString text;
    if (type == 0)
        text.Format(L"1:%s", static_cast<const wchar_t*>(vdutLinearToString(value)));
    else
        text = vdutLinearToString(100.0 / value);
    return text;
}

// A result with fewer than two points draws nothing and is no error.
void drawPoints(AcGiWorldDraw* draw, const AcGePoint3dArray& points)
{
    if (points.length() >= 2)
        draw->geometry().polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
}

// One shell with one face through the points.
void drawFace(AcGiWorldDraw* draw, const AcGePoint3dArray& points)
{
    // A face needs at least three corners; shorter point lists are passed over in silence.
    if (points.length() < 3)
        return;
    // The face list starts with the corner count and goes on with the corner indices. Four points
    // give 4, 0, 1, 2, 3, so the size passed to shell is 5, one more than the number of points.
    std::vector<Adesk::Int32> faces{points.length()};
    for (int i = 0; i < points.length(); ++i)
        faces.push_back(i);
    draw->geometry().shell(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr(),
                           static_cast<Adesk::UInt32>(faces.size()), faces.data());
}

// The cast is unchecked: the pointer must come from a list for which holdsSegments is false. The
// points are copied out, so the result does not depend on the polyline living on.
AcGePoint3dArray fitPointsOf(const void* p)
{
    const auto* line = static_cast<const AcGePolyline3d*>(p);
    AcGePoint3dArray points;
    for (int i = 0; i < line->numFitPoints(); ++i)
        points.append(line->fitPointAt(i));
    return points;
}
} // namespace vdDbGradeImpl

using namespace vdDbGradeImpl;

// Colours follow the index order of the VD_GRADE_COLOR accessors. 256 is ByLayer for the footprint
// and 0 is ByBlock for the footprint surface; the cut parts get colour 5 and the fill parts colour
// 1. The linetypes start as ByLayer.
VdDbGrade::VdDbGrade()
{
    const Adesk::UInt16 colors[8] = {256, 5, 1, 5, 1, 0, 5, 1};
    for (int i = 0; i < 8; ++i)
        m_colors[i].setColorIndex(colors[i]);
    for (AcDbObjectId& id : m_linetypes)
        id = byLayerOfWorkingDatabase();
}

// Drops the editor's registration first, so that the editor methods cannot reach a deleted grade,
// then frees the result objects, which the grade owns.
VdDbGrade::~VdDbGrade()
{
    if (g_editorTarget == this)
        g_editorTarget = nullptr;
    clearData();
}

// ---- Set-up -----------------------------------------------------------------------------------

void VdDbGrade::finishInit()
{
    // Common last step of the init overloads. It runs after the footprint is complete, because the
    // region, the tags and the convex entries are measured from it.
    resetInternalArrays();
}

// The init overloads share one pattern. A null source leaves the grade as it was; otherwise the
// old results are freed, since they belong to the former footprint, the new footprint is loaded,
// and the arrays are laid out afresh. Nothing is computed here, so the result lists stay empty
// until calculate is called.
void VdDbGrade::init(AcDbPolyline* source)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    m_footprint.setPolyline(source);
    finishInit();
}

void VdDbGrade::init(AcDb2dPolyline* source)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    m_footprint.setPolyline(source);
    finishInit();
}

void VdDbGrade::init(AcDb3dPolyline* source)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    m_footprint.setPolyline(source);
    finishInit();
}

void VdDbGrade::init(VdDb3dPolyline* source)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    // A polyline of the module's own type goes over through loadData, so no conversion from a host
    // polyline is needed.
    m_footprint.loadData(*source);
    finishInit();
}

void VdDbGrade::init(AcDbLine* source)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    // The footprint may still hold the vertices and the closed flag of an earlier source. Both are
    // reset before the two ends go in at indices 0 and 1; a bulge of 0.0 makes the piece between
    // them straight.
    m_footprint.reset(0);
    m_footprint.setClosed(0);
    m_footprint.addVertexAt(0, source->startPoint(), 0.0);
    m_footprint.addVertexAt(1, source->endPoint(), 0.0);
    finishInit();
}

void VdDbGrade::init(AcDbArc* source)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    // An arc that crosses angle zero has an end angle below its start angle, so whole turns are
    // added until the sweep is not negative. From 350 to 10 degrees the difference is -340, and
    // one turn makes it 20.
    double sweep = source->endAngle() - source->startAngle();
    while (sweep < 0.0)
        sweep += 2.0 * std::numbers::pi;
    AcGePoint3d s, e;
    source->getStartPoint(s);
    source->getEndPoint(e);
    m_footprint.reset(0);
    m_footprint.setClosed(0);
    // A bulge is the tangent of a quarter of the sweep, positive for a counter-clockwise piece. An
    // arc of 90 degrees gives tan(22.5 degrees), about 0.414. A normal pointing down makes the arc
    // run clockwise in plan, hence the minus sign. The bulge sits on the start vertex, as it
    // describes the piece that follows it.
    m_footprint.addVertexAt(0, s, std::fabs(std::tan(sweep / 4.0)) * (source->normal().z >= 0.0 ? 1.0 : -1.0));
    m_footprint.addVertexAt(1, e, 0.0);
    finishInit();
}

void VdDbGrade::init(AcDbCircle* source)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    const AcGePoint3d c = source->center();
    const AcGePoint3d start(c.x + source->radius(), c.y, c.z);
    m_footprint.reset(0);
    m_footprint.setClosed(0);
    m_footprint.addVertexAt(0, start, std::fabs(std::tan(std::numbers::pi / 2.0)) *
                                          (source->normal().z >= 0.0 ? 1.0 : -1.0));
    m_footprint.addVertexAt(1, start, 0.0);
    finishInit();
}

// Replaces the regions, slope tags and convex entries with defaults taken from the current
// settings and footprint, so entries edited one by one are lost. If the end parameter is 3, the
// region runs from 0 to 3 and the tags stand at 0 and 3.
void VdDbGrade::resetInternalArrays()
{
    double end = 0.0;
    // A footprint without an end parameter gives a region from 0 to 0 and two tags at 0, rather
    // than an undefined end.
    if (m_footprint.getEndParam(end) != Acad::eOk)
        end = 0.0;
    // The region takes a copy of the target settings. A later setTargetElevation, for example,
    // changes the default for the next layout but not this region.
    TargetRegion region;
    region.startParam = 0.0;
    region.endParam = end;
    region.gradeTarget = m_gradeTarget;
    region.surfaceName = m_targetSurfaceName;
    region.elevation = m_targetElevation;
    region.elevationType = m_targetElevationType;
    region.distance = m_targetDistance;
    region.distanceType = m_targetDistanceType;
    m_targetRegions.setLogicalLength(0);
    m_targetRegions.append(region);
    const double cut = tagRatio(m_cutSlopeType, m_cutSlopeValue), fill = tagRatio(m_fillSlopeType, m_fillSlopeValue);
    // In a tag, x is the parameter along the footprint, y the cut ratio and z the fill ratio. Both
    // ends start with the same ratios.
    m_slopeTags.setLogicalLength(0);
    m_slopeTags.append(AcGePoint3d(0.0, cut, fill));
    m_slopeTags.append(AcGePoint3d(end, cut, fill));
    // One entry per vertex, in vertex order, all starting at 3 whatever m_convexType holds.
    m_convexTypes.setLogicalLength(0);
    for (int i = 0; i < m_footprint.numVerts(); ++i)
        m_convexTypes.append(3);
}

// ---- Settings ---------------------------------------------------------------------------------

#define VD_GRADE_FIELD(Type, getter, setter, member)                                                            \
    Type VdDbGrade::getter() const                                                                              \
    {                                                                                                           \
        assertReadEnabled();                                                                                    \
        return member;                                                                                          \
    }                                                                                                           \
    void VdDbGrade::setter(Type value)                                                                          \
    {                                                                                                           \
        assertWriteEnabled();                                                                                   \
        member = value;                                                                                         \
    }

// These setters only store the value. They neither recalculate nor update the regions and tags
// that resetInternalArrays has built, so a caller changes the settings first, then runs init and
// calculate. The nested types are written with the class name because a return type stands outside
// the class scope.
VD_GRADE_FIELD(double, baseElevation, setBaseElevation, m_baseElevation)
VD_GRADE_FIELD(double, stepElevation, setStepElevation, m_stepElevation)
VD_GRADE_FIELD(double, targetElevation, setTargetElevation, m_targetElevation)
VD_GRADE_FIELD(double, targetDistance, setTargetDistance, m_targetDistance)
VD_GRADE_FIELD(double, minimalRegionLength, setMinimalRegionLength, m_minimalRegionLength)
VD_GRADE_FIELD(double, cutSlopeValue, setCutSlopeValue, m_cutSlopeValue)
VD_GRADE_FIELD(double, fillSlopeValue, setFillSlopeValue, m_fillSlopeValue)
VD_GRADE_FIELD(double, stepLine, setStepLine, m_stepLine)
VD_GRADE_FIELD(double, stepArc, setStepArc, m_stepArc)
VD_GRADE_FIELD(VdDbGrade::GradeSide, gradeSide, setGradeSide, m_gradeSide)
VD_GRADE_FIELD(VdDbGrade::CoordType, coordType, setCoordType, m_coordType)
VD_GRADE_FIELD(VdDbGrade::GradeTarget, gradeTarget, setGradeTarget, m_gradeTarget)
VD_GRADE_FIELD(VdDbGrade::ElevationType, targetElevationType, setTargetElevationType, m_targetElevationType)
VD_GRADE_FIELD(VdDbGrade::DistanceType, targetDistanceType, setTargetDistanceType, m_targetDistanceType)
VD_GRADE_FIELD(VdDbGrade::SlopeType, cutSlopeType, setCutSlopeType, m_cutSlopeType)
VD_GRADE_FIELD(VdDbGrade::SlopeType, fillSlopeType, setFillSlopeType, m_fillSlopeType)
VD_GRADE_FIELD(VdDbGrade::ConvexType, convexType, setConvexType, m_convexType)
VD_GRADE_FIELD(VdDbGrade::GradeAccuracy, accuracyType, setAccuracyType, m_accuracyType)

#undef VD_GRADE_FIELD

#define VD_GRADE_STRING(getter, setter, member)                                                                 \
    CString VdDbGrade::getter() const                                                                           \
    {                                                                                                           \
        assertReadEnabled();                                                                                    \
        return member;                                                                                          \
    }                                                                                                           \
    void VdDbGrade::setter(const CString& value)                                                                \
    {                                                                                                           \
        assertWriteEnabled();                                                                                   \
        member = value;                                                                                         \
    }

VD_GRADE_STRING(name, setName, m_name)
VD_GRADE_STRING(description, setDescription, m_description)
VD_GRADE_STRING(targetSurfaceName, setTargetSurfaceName, m_targetSurfaceName)

#undef VD_GRADE_STRING

AcArray<VdDbGrade::TargetRegion>& VdDbGrade::targetRegions()
{
    assertReadEnabled();
    return m_targetRegions;
}

// Gives the tags in the layout of resetInternalArrays: parameter, cut ratio, fill ratio. A
// vertical or horizontal slope has to be stored as the tagRatio literal for the listing to name
// it.
AcGePoint3dArray& VdDbGrade::slopeTags()
{
    assertReadEnabled();
    return m_slopeTags;
}

// Entry i belongs to footprint vertex i, as laid out by resetInternalArrays.
AcGeIntArray& VdDbGrade::convexTypes()
{
    assertReadEnabled();
    return m_convexTypes;
}

// Makes a getter and two setters for colour k, one taking a full colour and one a colour index.
// The k given here is also the index that drawing and filing use, so the numbers cannot be
// reordered on their own.
#define VD_GRADE_COLOR(getter, setter, k)                                                                       \
    AcCmColor VdDbGrade::getter() const                                                                         \
    {                                                                                                           \
        assertReadEnabled();                                                                                    \
        return m_colors[k];                                                                                     \
    }                                                                                                           \
    void VdDbGrade::setter(const AcCmColor& color)                                                              \
    {                                                                                                           \
        assertWriteEnabled();                                                                                   \
        m_colors[k] = color;                                                                                    \
    }                                                                                                           \
    void VdDbGrade::setter(Adesk::UInt16 index)                                                                 \
    {                                                                                                           \
        assertWriteEnabled();                                                                                   \
        m_colors[k].setColorIndex(index);                                                                       \
    }

// Index 0 is the footprint, 1 to 4 are the lines and 5 to 7 the surfaces. The visibility switches
// run one lower, as the footprint itself has none: colour 3 goes with switch 2.
VD_GRADE_COLOR(colorFootprint, setColorFootprint, 0)
VD_GRADE_COLOR(colorCutProjection, setColorCutProjection, 1)
VD_GRADE_COLOR(colorFillProjection, setColorFillProjection, 2)
VD_GRADE_COLOR(colorCutDaylight, setColorCutDaylight, 3)
VD_GRADE_COLOR(colorFillDaylight, setColorFillDaylight, 4)
VD_GRADE_COLOR(colorFootprintSurface, setColorFootprintSurface, 5)
VD_GRADE_COLOR(colorCutSurface, setColorCutSurface, 6)
VD_GRADE_COLOR(colorFillSurface, setColorFillSurface, 7)

#undef VD_GRADE_COLOR

AcDbObjectId VdDbGrade::shownLinetype(const AcDbObjectId& stored) const
{
    // Resolves ByBlock to the linetype of the grade itself and leaves other ids as they are.
    // ByBlock is looked up in the grade's own database, or in the working one while the grade is
    // in none. Filing uses the stored id, so ByBlock survives saving, whereas setting back what a
    // getter answered would store the resolved linetype.
    AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
    if (db != nullptr && stored == db->byBlockLinetype())
        return linetypeId();
    return stored;
}

// The getter answers the resolved linetype, the setters store what they are given. The setter by
// name falls back to ByLayer when the name is null or the lookup fails, and to a null id when
// there is no database either, so the caller gets no error.
#define VD_GRADE_LINETYPE(getter, setter, k)                                                                    \
    AcDbObjectId VdDbGrade::getter() const                                                                      \
    {                                                                                                           \
        assertReadEnabled();                                                                                    \
        return shownLinetype(m_linetypes[k]);                                                                   \
    }                                                                                                           \
    void VdDbGrade::setter(const AcDbObjectId& id)                                                              \
    {                                                                                                           \
        assertWriteEnabled();                                                                                   \
        m_linetypes[k] = id;                                                                                    \
    }                                                                                                           \
    void VdDbGrade::setter(const wchar_t* name)                                                                 \
    {                                                                                                           \
        assertWriteEnabled();                                                                                   \
        AcDbObjectId id;                                                                                        \
        if (name == nullptr || vddbGetLinetypeIdFromString(name, id) != Acad::eOk)                              \
        {                                                                                                       \
            AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase(); \
            id = db != nullptr ? db->byLayerLinetype() : AcDbObjectId::kNull;                                   \
        }                                                                                                       \
        m_linetypes[k] = id;                                                                                    \
    }

// Only the footprint and the four kinds of lines have a linetype of their own, with the same
// indices as their colours. Surfaces are drawn without one of these.
VD_GRADE_LINETYPE(linetypeFootprint, setLinetypeFootprint, 0)
VD_GRADE_LINETYPE(linetypeCutProjection, setLinetypeCutProjection, 1)
VD_GRADE_LINETYPE(linetypeFillProjection, setLinetypeFillProjection, 2)
VD_GRADE_LINETYPE(linetypeCutDaylight, setLinetypeCutDaylight, 3)
VD_GRADE_LINETYPE(linetypeFillDaylight, setLinetypeFillDaylight, 4)

#undef VD_GRADE_LINETYPE

#define VD_GRADE_SWITCH(getter, setter, array, k)                                                               \
    bool VdDbGrade::getter() const                                                                              \
    {                                                                                                           \
        assertReadEnabled();                                                                                    \
        return array[k] != 0;                                                                                   \
    }                                                                                                           \
    void VdDbGrade::setter(bool value)                                                                          \
    {                                                                                                           \
        assertWriteEnabled();                                                                                   \
        array[k] = value ? 1 : 0;                                                                               \
    }

VD_GRADE_SWITCH(visibleCutProjection, setVisibleCutProjection, m_visible, 0)
VD_GRADE_SWITCH(visibleFillProjection, setVisibleFillProjection, m_visible, 1)
VD_GRADE_SWITCH(visibleCutDaylight, setVisibleCutDaylight, m_visible, 2)
VD_GRADE_SWITCH(visibleFillDaylight, setVisibleFillDaylight, m_visible, 3)
VD_GRADE_SWITCH(visibleFootprintSurface, setVisibleFootprintSurface, m_visible, 4)
VD_GRADE_SWITCH(visibleCutSurface, setVisibleCutSurface, m_visible, 5)
VD_GRADE_SWITCH(visibleFillSurface, setVisibleFillSurface, m_visible, 6)
VD_GRADE_SWITCH(gripFootprint, setGripFootprint, m_grips, 0)
VD_GRADE_SWITCH(gripTargetRegion, setGripTargetRegion, m_grips, 1)
VD_GRADE_SWITCH(gripSlopeTag, setGripSlopeTag, m_grips, 2)
VD_GRADE_SWITCH(gripSlopeValue, setGripSlopeValue, m_grips, 3)

#undef VD_GRADE_SWITCH

// ---- Computation ------------------------------------------------------------------------------

void VdDbGrade::clearData()
{
    // Passes the list index along, because deleteList chooses the element type by it.
    for (int k = 0; k < 8; ++k)
        deleteList(m_results[k], k);
}

// Frees the old results, then lends the calculation object pointers to the eight lists. What lands
// in them is owned by this grade and freed by clearData. When the module has no calculation object
// the lists simply stay empty.
void VdDbGrade::compute(bool notify)
{
    clearData();
    VdMtGrade* mathematics = vdsfGetMathematicsGrade();
    if (mathematics == nullptr)
        return;
    mathematics->m_pGrade = this;
    // The slot numbers are a contract with deleteList, drawing and filing: 2 and 3 must receive
    // AcGeLineSeg3d objects and the others AcGePolyline3d objects, allocated with new. Swapping
    // two slots would also change the meaning of drawings already saved.
    mathematics->m_pCutDaylights = &m_results[0];
    mathematics->m_pFillDaylights = &m_results[1];
    mathematics->m_pCutProjections = &m_results[2];
    mathematics->m_pFillProjections = &m_results[3];
    mathematics->m_pCutPolygons = &m_results[4];
    mathematics->m_pFillPolygons = &m_results[5];
    mathematics->m_pExtraLines = &m_results[6];
    mathematics->m_pBoundaries = &m_results[7];
    mathematics->calculate();
    // The update needs an object id, so a grade that is not in a database is computed without it.
    // Only the editor path asks for it; calculate passes false.
    if (notify && !objectId().isNull())
        AcAxUpdate(objectId());
}

void VdDbGrade::calculate()
{
    assertWriteEnabled();
    compute(false);
}

// Registers the grade that the editor methods act on, without taking ownership. Null ends the
// registration.
void VdDbGrade::SetRecalculateForEditor(VdDbGrade* grade)
{
    g_editorTarget = grade;
}

VdDbGrade* VdDbGrade::editorTarget()
{
    return g_editorTarget;
}

// Works on the registered grade, not on the object it is called through. The regions, tags and
// convex entries go back to the defaults, since parameters along the old footprint need not fit
// the new one.
void VdDbGrade::initForEditor(VdDb3dPolyline* polyline)
{
    if (g_editorTarget == nullptr || polyline == nullptr)
        return;
    g_editorTarget->clearData();
    g_editorTarget->m_footprint.loadData(*polyline);
    g_editorTarget->resetInternalArrays();
}

// Runs the calculation on the registered grade and asks for the update, unlike calculate. It uses
// the footprint left by initForEditor.
void VdDbGrade::calculateForEditor()
{
    if (g_editorTarget != nullptr)
        g_editorTarget->compute(true);
}

// Carries out one editor change in the required order: first the new footprint and its arrays,
// then the calculation that reads them.
void VdDbGrade::ReCalculateGrade(VdDb3dPolyline& polyline)
{
    if (g_editorTarget == nullptr)
        return;
    g_editorTarget->initForEditor(&polyline);
    g_editorTarget->calculateForEditor();
}

// ---- Display ----------------------------------------------------------------------------------

Adesk::Boolean VdDbGrade::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const int regen = worldDraw->regenType();
    // Other regeneration types draw nothing, and kTrue tells the host that no drawing per viewport
    // is needed.
    if (regen < 2 || regen > 6)
        return Adesk::kTrue;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // Sets colour and linetype for the lines drawn next. The traits stay in force until changed,
    // so this has to come before the geometry calls.
    auto lineTraits = [&](int color, int linetype)
    {
        traits.setTrueColor(m_colors[color].entityColor());
        traits.setLineType(shownLinetype(m_linetypes[linetype]));
    };
    // Faces take the continuous linetype of the grade's database. A grade outside a database keeps
    // whatever linetype was set last.
    auto surfaceTraits = [&](int color)
    {
        traits.setTrueColor(m_colors[color].entityColor());
        if (database() != nullptr)
            traits.setLineType(database()->continuousLinetype());
    };
    // The footprint has no visibility switch and is drawn even when the result lists are empty.
    // Its sample points are kept for the footprint face further down.
    lineTraits(0, 0);
    AcGePoint3dArray samples;
    m_footprint.getSamplePoints(samples);
    drawPoints(worldDraw, samples);
    // k is 0 for cut and 1 for fill. Daylights come from lists 0 and 1 with switches 2 and 3 and
    // colours 3 and 4; projections come from lists 2 and 3 with switches 0 and 1 and colours 1 and
    // 2.
    const int daylightLists[2] = {0, 1}, projectionLists[2] = {2, 3};
    for (int k = 0; k < 2; ++k)
        if (m_visible[2 + k])
        {
            lineTraits(3 + k, 3 + k);
            for (const void* p : m_results[daylightLists[k]])
                drawPoints(worldDraw, fitPointsOf(p));
        }
    for (int k = 0; k < 2; ++k)
        if (m_visible[k])
        {
            lineTraits(1 + k, 1 + k);
            for (const void* p : m_results[projectionLists[k]])
            {
                // Lists 2 and 3 hold plain segments, so the ends are taken directly instead of
                // through fitPointsOf.
                const auto* s = static_cast<const AcGeLineSeg3d*>(p);
                const AcGePoint3d points[2] = {s->startPoint(), s->endPoint()};
                worldDraw->geometry().polyline(2, points);
            }
        }
    // An open footprint encloses no area, so its face is left out even when the switch is on.
    if (m_visible[4] && m_footprint.isClosed())
    {
        surfaceTraits(5);
        drawFace(worldDraw, samples);
    }
    // The cut polygons are list 4 and the fill polygons list 5, one face per polygon. Lists 6 and
    // 7 are filed but not drawn here.
    if (m_visible[5])
    {
        surfaceTraits(6);
        for (const void* p : m_results[4])
            drawFace(worldDraw, fitPointsOf(p));
    }
    if (m_visible[6])
    {
        surfaceTraits(7);
        for (const void* p : m_results[5])
            drawFace(worldDraw, fitPointsOf(p));
    }
    return Adesk::kTrue;
}

// Prints the settings, the footprint vertices, the regions and the slope tags. It reads the stored
// arrays, so it shows what the next calculation would start from, even if the current results are
// older.
void VdDbGrade::subList() const
{
    assertReadEnabled();
    AcDbEntity::subList();
    // Converts a footprint parameter into a station, the distance along the line. When the lookup
    // fails and leaves d alone, 0 is printed.
    auto distAt = [this](double param)
    {
        double d = 0.0;
        m_footprint.getDistAtParam(param, d);
        return d;
    };
    acutPrintf(L"        Имя: %s", static_cast<const wchar_t*>(m_name));
    acutPrintf(L"\n   Описание: %s", static_cast<const wchar_t*>(m_description));
    const bool closed = m_footprint.isClosed();
    // The same side value reads differently by footprint: 0 is outwards for a closed one and left
    // for an open one, other values inwards or right.
    if (closed)
        acutPrintf(m_gradeSide == 0 ? L"\nНаправление: Наружу" : L"\nНаправление: Внутрь");
    else
        acutPrintf(m_gradeSide == 0 ? L"\nНаправление: Влево" : L"\nНаправление: Вправо");
    acutPrintf(m_accuracyType != 0 ? L"\n   Точность: Автоматическая" : L"\n   Точность: Фиксированная");
    acutPrintf(L"\n  Шаг точек: По прямым - %s, по дугам - %s", static_cast<const wchar_t*>(vdutLinearToString(m_stepLine)),
               static_cast<const wchar_t*>(vdutLinearToString(m_stepArc)));
    acutPrintf(L"\n");
    acutPrintf(closed ? L"\nПроектная бровка: Замкнута" : L"\nПроектная бровка: Разомкнута");
    acutPrintf(L"\n          Вершин: %d", m_footprint.numVerts());
    acutPrintf(L"\n      Координаты:");
    // Elevations are printed with the base elevation added: a vertex at 2 with a base of 100 shows
    // 102. Coordinate type 1 puts y first, labelled as north, then x as east; other types print x
    // and y in the usual order.
    auto row = [this](const AcGePoint3d& p, double elevation, double station)
    {
        const CString x = vdutCoordinateToString(p.x), y = vdutCoordinateToString(p.y);
        const CString z = vdutElevationToString(elevation + m_baseElevation), s = vdutLinearToString(station);
        if (m_coordType == 1)
            acutPrintf(L"\nС: %s, В: %s, Z: %s, Пикет: %s", static_cast<const wchar_t*>(y),
                       static_cast<const wchar_t*>(x), static_cast<const wchar_t*>(z), static_cast<const wchar_t*>(s));
        else
            acutPrintf(L"\nX: %s, Y: %s, Z: %s, Пикет: %s", static_cast<const wchar_t*>(x),
                       static_cast<const wchar_t*>(y), static_cast<const wchar_t*>(z), static_cast<const wchar_t*>(s));
    };
    for (int i = 0; i < m_footprint.numVerts(); ++i)
        row(m_footprint.positionAt(i), m_footprint.elevationAt(static_cast<unsigned>(i)), distAt(i));
    // A closed footprint ends where it began, so vertex 0 is printed once more, this time with the
    // station at the end parameter. That row therefore shows the full length of the line.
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
        // Stays empty for a target other than 0, 1 or 2, and the region is then listed with a
        // blank condition. Distance type 1 reads as fill, others as cut.
        CString condition;
        if (r.gradeTarget == 0)
            condition.Format(L"Поверхность <%s>", static_cast<const wchar_t*>(r.surfaceName));
        else if (r.gradeTarget == 1)
            condition.Format(r.elevationType == 0 ? L"Относительная высота <%s>" : L"Абсолютная отметка <%s>",
                             static_cast<const wchar_t*>(vdutElevationToString(r.elevation)));
        else if (r.gradeTarget == 2)
            condition.Format(r.distanceType == 1 ? L"Насыпь на расстояние <%s>" : L"Выемка на расстояние <%s>",
                             static_cast<const wchar_t*>(vdutLinearToString(r.distance)));
        acutPrintf(L"\nРегион: %d, Начальный пикет: %s, Конечный пикет: %s, Условие: %s", i + 1,
                   static_cast<const wchar_t*>(vdutLinearToString(distAt(r.startParam))),
                   static_cast<const wchar_t*>(vdutLinearToString(distAt(r.endParam))),
                   static_cast<const wchar_t*>(condition));
    }
    acutPrintf(L"\n");
    acutPrintf(L"\nТочек изменения уклонов: %d", m_slopeTags.length());
    for (int i = 0; i < m_slopeTags.length(); ++i)
    {
        // Each tag's own slopes.
        auto caption = [](double m)
        {
            // Exact comparison is right here: tagRatio stores these very literals and filing
            // writes the doubles unchanged. Other values are plain ratios whatever the slope type
            // of the grade, hence type 0 in the call below.
            if (m == 1e-200)
                return CString(L"Вертикальный");
            if (m == 1e200)
                return CString(L"Горизонтальный");
            return slopeText(0, m);
        };
        acutPrintf(L"\nТочка: %d, Пикет: %s, Уклон выемки: %s, Уклон насыпи: %s", i + 1,
                   static_cast<const wchar_t*>(vdutLinearToString(distAt(m_slopeTags[i].x))),
                   static_cast<const wchar_t*>(caption(m_slopeTags[i].y)),
                   static_cast<const wchar_t*>(caption(m_slopeTags[i].z)));
    }
    acutPrintf(L"\n");
}

// Offers the footprint's grips when their switch is on, otherwise none. No grips of other kinds
// are added, so the indices the host hands back fit the footprint directly.
Acad::ErrorStatus VdDbGrade::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                              AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    if (m_grips[0])
        m_footprint.getGripPoints(gripPoints, osnapModes, geomIds);
    return Acad::eOk;
}

// The results were built from the footprint before the move, so they are recalculated at once. The
// regions, tags and convex entries are kept, unlike in init.
Acad::ErrorStatus VdDbGrade::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    if (m_grips[0])
        m_footprint.moveGripPointsAt(indices, offset);
    calculate();
    return Acad::eOk;
}

// Explodes into what the grade draws: a recorder takes the place of the display and turns the
// drawing calls into entities. Parts whose switch is off are not drawn and so leave nothing
// behind. The drawing runs on a temporary clone, because worldDraw cannot be called on a const
// object.
Acad::ErrorStatus VdDbGrade::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    std::unique_ptr<AcRxObject> copy(clone());
    auto* grade = dynamic_cast<VdDbGrade*>(copy.get());
    if (grade == nullptr)
        return Acad::eNotApplicable;
    VdGiWorldDraw recorder(const_cast<VdDbGrade*>(this));
    grade->worldDraw(&recorder);
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    // Appending keeps the entities that the caller's array already holds.
    entitySet.append(recorded);
    return Acad::eOk;
}

// Copies the settings, the footprint and the arrays laid out from it, but not m_results: those are
// owning pointers, and a plain copy would have two grades delete the same objects. Both clone and
// dwgInFields rely on this list, so a new setting has to be added here as well as to dwgOutFields
// and readRecord, or it is lost on reading.
void VdDbGrade::assignSettings(const VdDbGrade& s)
{
    m_name = s.m_name;
    m_description = s.m_description;
    m_gradeSide = s.m_gradeSide;
    m_baseElevation = s.m_baseElevation;
    m_stepElevation = s.m_stepElevation;
    m_footprint.loadData(s.m_footprint);
    m_coordType = s.m_coordType;
    m_gradeTarget = s.m_gradeTarget;
    m_targetSurfaceName = s.m_targetSurfaceName;
    m_targetElevation = s.m_targetElevation;
    m_targetElevationType = s.m_targetElevationType;
    m_targetDistance = s.m_targetDistance;
    m_targetDistanceType = s.m_targetDistanceType;
    m_targetRegions = s.m_targetRegions;
    m_minimalRegionLength = s.m_minimalRegionLength;
    m_cutSlopeType = s.m_cutSlopeType;
    m_cutSlopeValue = s.m_cutSlopeValue;
    m_fillSlopeType = s.m_fillSlopeType;
    m_fillSlopeValue = s.m_fillSlopeValue;
    m_slopeTags = s.m_slopeTags;
    m_convexType = s.m_convexType;
    m_convexTypes = s.m_convexTypes;
    m_accuracyType = s.m_accuracyType;
    m_stepLine = s.m_stepLine;
    m_stepArc = s.m_stepArc;
    for (int i = 0; i < 8; ++i)
        m_colors[i] = s.m_colors[i];
    for (int i = 0; i < 5; ++i)
        m_linetypes[i] = s.m_linetypes[i];
    for (int i = 0; i < 7; ++i)
        m_visible[i] = s.m_visible[i];
    for (int i = 0; i < 4; ++i)
        m_grips[i] = s.m_grips[i];
}

// Assigns the settings once more on top of what the base class copied. The caller owns the
// returned object.
AcRxObject* VdDbGrade::clone() const
{
    assertReadEnabled();
    AcRxObject* copy = VdDbEntity::clone();
    if (auto* grade = dynamic_cast<VdDbGrade*>(copy))
        grade->assignSettings(*this);
    return copy;
}

// ---- Filing -----------------------------------------------------------------------------------

Acad::ErrorStatus VdDbGrade::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order and widths written here must match readRecord step by step, as the stream has no
    // field names. A change to either needs a new version number and a branch for the older
    // records.
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeUInt8(m_gradeSide);
    filer->writeDouble(m_baseElevation);
    filer->writeDouble(m_stepElevation);
    // The footprint files its own fields in the middle of this record, so a change in its format
    // moves everything after it.
    if ((es = m_footprint.dwgOutFields(filer)) != Acad::eOk)
        return es;
    filer->writeUInt8(m_coordType);
    filer->writeUInt8(m_gradeTarget);
    filer->writeString(m_targetSurfaceName);
    filer->writeDouble(m_targetElevation);
    filer->writeUInt8(m_targetElevationType);
    filer->writeDouble(m_targetDistance);
    filer->writeUInt8(m_targetDistanceType);
    // The count goes first so that the reader knows how many regions follow.
    filer->writeInt32(m_targetRegions.length());
    for (const TargetRegion& r : m_targetRegions)
    {
        filer->writeDouble(r.startParam);
        filer->writeDouble(r.endParam);
        filer->writeUInt8(r.gradeTarget);
        filer->writeString(r.surfaceName);
        filer->writeDouble(r.elevation);
        filer->writeUInt8(r.elevationType);
        filer->writeDouble(r.distance);
        filer->writeUInt8(r.distanceType);
    }
    filer->writeDouble(m_minimalRegionLength);
    filer->writeUInt8(m_cutSlopeType);
    filer->writeDouble(m_cutSlopeValue);
    filer->writeUInt8(m_fillSlopeType);
    filer->writeDouble(m_fillSlopeValue);
    AcGeDwgIO::outFields(filer, m_slopeTags);
    filer->writeUInt8(m_convexType);
    AcGeDwgIO::outFields(filer, m_convexTypes);
    filer->writeUInt8(m_accuracyType);
    filer->writeDouble(m_stepLine);
    filer->writeDouble(m_stepArc);
    m_colors[0].dwgOut(filer);
    // Soft pointers let the host translate the reference when objects are copied between drawings,
    // without keeping the linetype from being purged.
    filer->writeSoftPointerId(m_linetypes[0]);
    // Switch, colour and linetype alternate here, with colour and linetype one index ahead of the
    // switch. For k = 2 this writes switch 2, colour 3 and linetype 3, the cut daylight. The
    // surfaces below have no linetype.
    for (int k = 0; k < 4; ++k)
    {
        filer->writeBoolean(m_visible[k] != 0);
        m_colors[1 + k].dwgOut(filer);
        filer->writeSoftPointerId(m_linetypes[1 + k]);
    }
    for (int k = 0; k < 3; ++k)
    {
        filer->writeBoolean(m_visible[4 + k] != 0);
        m_colors[5 + k].dwgOut(filer);
    }
    for (int k = 0; k < 4; ++k)
        filer->writeBoolean(m_grips[k] != 0);
    // The results are filed too, so a grade read back can be drawn without being calculated again.
    // Each list is a count followed by its elements, whose type depends on the index.
    for (int k = 0; k < 8; ++k)
    {
        filer->writeInt32(m_results[k].length());
        for (const void* p : m_results[k])
        {
            if (holdsSegments(k))
                AcGeDwgIO::outFields(filer, *static_cast<const AcGeLineSeg3d*>(p));
            else
                AcGeDwgIO::outFields(filer, *static_cast<const AcGePolyline3d*>(p));
        }
    }
    return filer->filerStatus();
}

// Reads the fields after the version number into this object. It may stop halfway and leave a
// mixture of old and new values, which is why dwgInFields calls it on a temporary grade.
Acad::ErrorStatus VdDbGrade::readRecord(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    Acad::ErrorStatus es = Acad::eOk;
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    filer->readUInt8(&m_gradeSide);
    filer->readDouble(&m_baseElevation);
    filer->readDouble(&m_stepElevation);
    // The single reads above are not checked one by one; the filer's status is looked at before
    // the footprint takes over the stream.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if ((es = m_footprint.dwgInFields(filer)) != Acad::eOk)
        return es;
    filer->readUInt8(&m_coordType);
    filer->readUInt8(&m_gradeTarget);
    m_targetSurfaceName = vdstReadString(filer);
    filer->readDouble(&m_targetElevation);
    filer->readUInt8(&m_targetElevationType);
    filer->readDouble(&m_targetDistance);
    filer->readUInt8(&m_targetDistanceType);
    Adesk::Int32 regions = 0;
    if (filer->readInt32(&regions) != Acad::eOk)
        return filer->filerStatus();
    m_targetRegions.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < regions; ++i)
    {
        TargetRegion r;
        filer->readDouble(&r.startParam);
        filer->readDouble(&r.endParam);
        filer->readUInt8(&r.gradeTarget);
        r.surfaceName = vdstReadString(filer);
        filer->readDouble(&r.elevation);
        filer->readUInt8(&r.elevationType);
        filer->readDouble(&r.distance);
        filer->readUInt8(&r.distanceType);
        // Checked once per region, so a damaged count stops the loop at the first failed read
        // instead of appending empty regions.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        m_targetRegions.append(r);
    }
    filer->readDouble(&m_minimalRegionLength);
    filer->readUInt8(&m_cutSlopeType);
    filer->readDouble(&m_cutSlopeValue);
    filer->readUInt8(&m_fillSlopeType);
    filer->readDouble(&m_fillSlopeValue);
    AcGeDwgIO::inFields(filer, m_slopeTags);
    filer->readUInt8(&m_convexType);
    AcGeDwgIO::inFields(filer, m_convexTypes);
    filer->readUInt8(&m_accuracyType);
    filer->readDouble(&m_stepLine);
    filer->readDouble(&m_stepArc);
    m_colors[0].dwgIn(filer);
    AcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    m_linetypes[0] = id;
    Adesk::Boolean flag = false;
    for (int k = 0; k < 4; ++k)
    {
        filer->readBoolean(&flag);
        m_visible[k] = flag ? 1 : 0;
        m_colors[1 + k].dwgIn(filer);
        filer->readSoftPointerId(&id);
        m_linetypes[1 + k] = id;
    }
    for (int k = 0; k < 3; ++k)
    {
        filer->readBoolean(&flag);
        m_visible[4 + k] = flag ? 1 : 0;
        m_colors[5 + k].dwgIn(filer);
    }
    for (int k = 0; k < 4; ++k)
    {
        filer->readBoolean(&flag);
        m_grips[k] = flag ? 1 : 0;
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Version 1 records end after seven lists. Reading an eighth would run into the data that
    // follows, so the boundaries stay empty for them.
    const int lists = version >= 2 ? 8 : 7;
    for (int k = 0; k < lists; ++k)
    {
        Adesk::Int32 count = 0;
        if (filer->readInt32(&count) != Acad::eOk)
            return filer->filerStatus();
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            if (holdsSegments(k))
            {
                // The unique pointer frees the element if its read fails; only a fully read one is
                // released into the list, which then owns it.
                auto s = std::make_unique<AcGeLineSeg3d>();
                // If the element could not be read although the filer reports no error, eEndOfFile
                // is answered, so that the failure is not mistaken for success.
                if (AcGeDwgIO::inFields(filer, *s) != Acad::eOk || filer->filerStatus() != Acad::eOk)
                    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eEndOfFile;
                m_results[k].append(s.release());
            }
            else
            {
                auto p = std::make_unique<AcGePolyline3d>();
                if (AcGeDwgIO::inFields(filer, *p) != Acad::eOk || filer->filerStatus() != Acad::eOk)
                    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eEndOfFile;
                m_results[k].append(p.release());
            }
        }
    }
    return filer->filerStatus();
}

// Reads into a temporary grade and takes the outcome over only after the whole record has been
// read. On a failure the settings and results of this grade stay as they were, and the destructor
// of the temporary one frees the lists read so far. The base entity data is read directly, before
// that.
Acad::ErrorStatus VdDbGrade::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Asks the host to keep a record of an unknown version as a proxy, which preserves its data
    // instead of misreading it.
    if (version != 1 && version != 2)
        return Acad::eMakeMeProxy;
    // Read into a staging object, taken over whole.
    VdDbGrade staged;
    if ((es = staged.readRecord(filer, version)) != Acad::eOk)
        return es;
    assignSettings(staged);
    // The old results go only now that the new ones are complete. Doing this before the read would
    // lose them on an error.
    clearData();
    for (int k = 0; k < 8; ++k)
    {
        // Copies the pointers, not the objects, so for a moment both grades hold them. Emptying
        // the temporary list right after makes this grade the sole owner; otherwise the destructor
        // of staged would delete the objects in use here.
        m_results[k] = staged.m_results[k];
        staged.m_results[k].setLogicalLength(0);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGrade::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // After the base entity's groups come just the subclass marker and the version number. The
    // settings, the footprint and the results are not written to DXF.
    filer->writeString(AcDb::kDxfSubclass, L"VdDbGrade");
    filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(kCurrentVersionNumber));
    return filer->filerStatus();
}

// Reads the counterpart of dxfOutFields: the marker, then the version as the first group. The
// settings keep the values they had.
Acad::ErrorStatus VdDbGrade::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbGrade"))
        return filer->filerStatus();
    resbuf item{};
    // A group other than the version is put back for the next reader, and the error is set on the
    // filer, whose status is then returned.
    if (filer->readItem(&item) != Acad::eOk || item.restype != AcDb::kDxfInt32)
    {
        vdhost::freeResbufValue(item);
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d (version #)", 90);
        return filer->filerStatus();
    }
    const int version = item.resval.rlong;
    vdhost::freeResbufValue(item);
    // A version newer than this code knows is left to the host as a proxy; older numbers are
    // accepted.
    if (version > static_cast<int>(kCurrentVersionNumber))
        return Acad::eMakeMeProxy;
    // Reads one group ahead to learn whether the data ends here. A group that was found is pushed
    // back, so that whoever reads next still gets it. The end of the data is a normal outcome and
    // answers the filer's own status; other failures become eInvalidResBuf.
    resbuf next{};
    const Acad::ErrorStatus status = filer->readItem(&next);
    vdhost::freeResbufValue(next);
    if (status == Acad::eOk)
    {
        filer->pushBackItem();
        return Acad::eOk;
    }
    return status == Acad::eEndOfFile ? filer->filerStatus() : Acad::eInvalidResBuf;
}
