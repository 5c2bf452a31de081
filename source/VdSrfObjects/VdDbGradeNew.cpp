/*
 * Keeps a grading object along a footprint polyline: its settings, the region, slope and corner
 * arrays that go with the footprint, and the result curves and surfaces. An init overload drops
 * the old results and turns a source entity into the footprint; finishInit then cleans up the
 * vertices, rebuilds the target region and slope tags from the current settings and classifies the
 * corners. The result lists hold raw pointers owned by this object, which clearData deletes and
 * takeResults moves from one object to another. DWG reading goes through a staging object, so a
 * record that breaks off halfway leaves the settings and results as they were. DXF carries only a
 * version number beyond the base class fields.
 */
#include "VdDbGradeNew.h"

#include "vdstStoreFunctions.h"

#include "db/AcCmColor.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcGeDwgIO.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <cmath>
#include <memory>
#include <numbers>

// Registers the runtime class with ObjectARX under the DXF name VDDBGRADENEW. Stored drawings find
// the class by its registered names, so renaming them would turn existing objects into proxies.
ACRX_DXF_DEFINE_MEMBERS(VdDbGradeNew, VdDbEntity, 29, 6, 3071, VDDBGRADENEW, VdSrfObjects | Object of VdDbGradeNew)

int VdDbGradeNew::bBlock = 0;

namespace vdDbGradeNewImpl
{
// The ratio a slope type gives a slope tag: the value for types 0 and 1 (and any other), the
// vertical and horizontal marks for 2 and 3.
double slopeRatio(Adesk::UInt8 type, double value)
{
    // For the two fixed types the entered value is ignored, so a stored slope value has no effect
    // on the tags until the type goes back to one that uses it.
    if (type == VdDbGradeNew::kSlopeVertical)
        return VdDbGradeNew::kVerticalSlope;
    if (type == VdDbGradeNew::kSlopeHorizontal)
        return VdDbGradeNew::kHorizontalSlope;
    return value;
}

// Curve must be the type the pointers were created as: the list holds plain void pointers, and
// deleting one through an unrelated type is undefined behaviour.
template <class Curve> void deleteAll(AcGeVoidPointerArray& list)
{
    for (void* p : list)
        delete static_cast<Curve*>(p);
    // Dropping the length to 0 removes the dangling pointers, so clearing the same list again
    // deletes nothing twice.
    list.setLogicalLength(0);
}

// A result list read from a filer: count (Int32; negative reads as 0), then each curve. The
// curves belong to the list's holder, which deletes them when the read fails.
template <class Curve> Acad::ErrorStatus readCurves(AcDbDwgFiler* filer, AcGeVoidPointerArray& list)
{
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk)
        return filer->filerStatus();
    // Curves are added behind whatever the list already holds, so the caller passes an empty list.
    // A count larger than the data ends at the first curve that cannot be read.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // The curve stays with the unique_ptr until it has been read in full. One that fails is
        // freed here, while those already appended remain in the list for its holder to delete.
        auto curve = std::make_unique<Curve>();
        // The filer's own error is passed on when it has one. If only the curve read failed,
        // eEndOfFile is returned, so that an incomplete list is not reported as eOk.
        if (AcGeDwgIO::inFields(filer, *curve) != Acad::eOk || filer->filerStatus() != Acad::eOk)
            return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eEndOfFile;
        list.append(curve.release());
    }
    return filer->filerStatus();
}

template <class Curve> void writeCurves(AcDbDwgFiler* filer, const AcGeVoidPointerArray& list)
{
    // The count goes first because readCurves sizes its loop by it; both sides must use the same
    // curve type for the same list.
    filer->writeInt32(list.length());
    for (const void* p : list)
        AcGeDwgIO::outFields(filer, *static_cast<const Curve*>(p));
}

// Compares x and y only, within the default AcGe tolerance. Points one above the other, such as
// (0, 0, 5) and (0, 0, 7), count as the same.
bool samePlan(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return AcGePoint2d(a.x, a.y).isEqualTo(AcGePoint2d(b.x, b.y));
}
} // namespace vdDbGradeNewImpl

using namespace vdDbGradeNewImpl;

bool VdDbGradeNew::TargetRegion::operator==(const TargetRegion& o) const
{
    // The parameters, elevation and distance are compared exactly, without a tolerance, so regions
    // that differ by rounding alone are unequal.
    return startParam == o.startParam && endParam == o.endParam && target == o.target &&
           surfaceName == o.surfaceName && elevation == o.elevation && elevationType == o.elevationType &&
           distance == o.distance && distanceType == o.distanceType;
}

void VdDbGradeNew::Surface::clear()
{
    points.setLogicalLength(0);
    // The index arrays are emptied one by one and not removed, because the filing code walks
    // through them without storing how many there are.
    for (AcGeIntArray& i : index)
        i.setLogicalLength(0);
}

VdDbGradeNew::VdDbGradeNew() = default;

VdDbGradeNew::~VdDbGradeNew()
{
    // If this object is the one registered for the editor, the registration is withdrawn first;
    // otherwise it would go on pointing at a destroyed object.
    if (editorObject() == this)
        SetRecalculateForEditor(nullptr);
    clearData();
}

// ---- Settings ---------------------------------------------------------------------------------

CString VdDbGradeNew::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdDbGradeNew::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

CString VdDbGradeNew::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdDbGradeNew::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

VdDbGradeNew::GradeSide VdDbGradeNew::gradeSide() const
{
    assertReadEnabled();
    return static_cast<GradeSide>(m_gradeSide);
}

void VdDbGradeNew::setGradeSide(GradeSide side)
{
    assertWriteEnabled();
    m_gradeSide = side;
    // Corner types 1 and 2 depend on the side as well as on the turn, so they swap when the side
    // changes and have to be worked out again here.
    updateCornerType();
}

// The getter casts because the enum settings are kept as plain integers, the form in which they
// are filed. The setter stores the value as given, with no range check, and does not touch the
// target regions or slope tags: those pick up the new settings the next time resetInternalArrays
// runs.
#define VD_GRADE_ACCESSORS(Type, getter, setter, member)                                                        \
    Type VdDbGradeNew::getter() const                                                                           \
    {                                                                                                           \
        assertReadEnabled();                                                                                    \
        return static_cast<Type>(member);                                                                       \
    }                                                                                                           \
    void VdDbGradeNew::setter(Type value)                                                                       \
    {                                                                                                           \
        assertWriteEnabled();                                                                                   \
        member = value;                                                                                         \
    }

VD_GRADE_ACCESSORS(double, baseElevation, setBaseElevation, m_baseElevation)
VD_GRADE_ACCESSORS(double, stepElevation, setStepElevation, m_stepElevation)
VD_GRADE_ACCESSORS(VdDbGradeNew::CoordType, coordType, setCoordType, m_coordType)
VD_GRADE_ACCESSORS(VdDbGradeNew::GradeTarget, gradeTarget, setGradeTarget, m_gradeTarget)
VD_GRADE_ACCESSORS(double, targetElevation, setTargetElevation, m_targetElevation)
VD_GRADE_ACCESSORS(VdDbGradeNew::ElevationType, targetElevationType, setTargetElevationType, m_targetElevationType)
VD_GRADE_ACCESSORS(double, targetDistance, setTargetDistance, m_targetDistance)
VD_GRADE_ACCESSORS(VdDbGradeNew::DistanceType, targetDistanceType, setTargetDistanceType, m_targetDistanceType)
VD_GRADE_ACCESSORS(double, minimalRegionLength, setMinimalRegionLength, m_minimalRegionLength)
VD_GRADE_ACCESSORS(VdDbGradeNew::SlopeType, cutSlopeType, setCutSlopeType, m_cutSlopeType)

double VdDbGradeNew::cutSlopeValue() const
{
    assertReadEnabled();
    return m_cutSlopeValue;
}

void VdDbGradeNew::setCutSlopeValue(double value)
{
    assertWriteEnabled();
    // Zero, negative, infinite and NaN values are ignored without notice and the old value stays.
    // A caller that needs to know whether the value was taken has to read it back.
    if (std::isfinite(value) && value > 0.0)
        m_cutSlopeValue = value;
}
VD_GRADE_ACCESSORS(VdDbGradeNew::SlopeType, fillSlopeType, setFillSlopeType, m_fillSlopeType)

double VdDbGradeNew::fillSlopeValue() const
{
    assertReadEnabled();
    return m_fillSlopeValue;
}

// Follows the same rule as the cut slope: a value that is not finite and positive leaves the old
// one in place.
void VdDbGradeNew::setFillSlopeValue(double value)
{
    assertWriteEnabled();
    if (std::isfinite(value) && value > 0.0)
        m_fillSlopeValue = value;
}

VD_GRADE_ACCESSORS(VdDbGradeNew::ConvexType, convexType, setConvexType, m_convexType)
VD_GRADE_ACCESSORS(VdDbGradeNew::GradeAccuracy, accuracyType, setAccuracyType, m_accuracyType)
VD_GRADE_ACCESSORS(double, stepLine, setStepLine, m_stepLine)
VD_GRADE_ACCESSORS(double, stepArc, setStepArc, m_stepArc)
VD_GRADE_ACCESSORS(int, shadingReserved, setShadingReserved, m_shadingReserved)
VD_GRADE_ACCESSORS(VdDbGradeNew::ContourOutMode, contourOutMode, setContourOutMode, m_contourOutMode)
VD_GRADE_ACCESSORS(VdDbGradeNew::ContourOutGradeType, contourOutGradeType, setContourOutGradeType,
                   m_contourOutGradeType)
VD_GRADE_ACCESSORS(VdDbGradeNew::ContourOutElevationType, contourOutElevationType, setContourOutElevationType,
                   m_contourOutElevationType)
VD_GRADE_ACCESSORS(int, updateFromObject, setUpdateFromObject, m_updateFromObject)

#undef VD_GRADE_ACCESSORS

VdDb3dPolyline* VdDbGradeNew::footprint()
{
    // This is the stored polyline itself, which stays owned by this object. Changing its vertices
    // through the pointer does not refresh the corner entries; updateCornerType has to be called
    // for that.
    return &m_footprint;
}

const VdDb3dPolyline* VdDbGradeNew::footprint() const
{
    return &m_footprint;
}

CString VdDbGradeNew::targetSurfaceName() const
{
    assertReadEnabled();
    return m_targetSurfaceName;
}

void VdDbGradeNew::setTargetSurfaceName(const CString& name)
{
    assertWriteEnabled();
    m_targetSurfaceName = name;
}

// Gives out the stored array, so edits by the caller change the object directly. They last until
// resetInternalArrays replaces the contents with a single region.
AcArray<VdDbGradeNew::TargetRegion>& VdDbGradeNew::targetRegions()
{
    assertReadEnabled();
    return m_targetRegions;
}

const AcArray<VdDbGradeNew::TargetRegion>& VdDbGradeNew::targetRegions() const
{
    assertReadEnabled();
    return m_targetRegions;
}

// In each tag that resetInternalArrays makes, x is the parameter along the footprint, y the cut
// ratio and z the fill ratio; the points are not positions in the drawing.
AcGePoint3dArray& VdDbGradeNew::slopeTags()
{
    assertReadEnabled();
    return m_slopeTags;
}

AcGeIntArray& VdDbGradeNew::convexTypes()
{
    assertReadEnabled();
    return m_convexTypes;
}

AcDbObjectId VdDbGradeNew::contourId() const
{
    assertReadEnabled();
    return m_contourId;
}

void VdDbGradeNew::setContourId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_contourId = id;
}

CString VdDbGradeNew::contourSurfaceName() const
{
    assertReadEnabled();
    return m_contourSurfaceName;
}

void VdDbGradeNew::setContourSurfaceName(const CString& name)
{
    assertWriteEnabled();
    m_contourSurfaceName = name;
}

VdDb3dPolyline* VdDbGradeNew::contour()
{
    assertReadEnabled();
    return &m_contour;
}

void VdDbGradeNew::setContour(const VdDb3dPolyline& contour)
{
    assertWriteEnabled();
    m_contour.loadData(contour);
}

AcDbObjectId VdDbGradeNew::footprintObjectId() const
{
    assertReadEnabled();
    return m_footprintObjectId;
}

void VdDbGradeNew::setFootprintObjectId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_footprintObjectId = id;
}

double VdDbGradeNew::footprintStartParam() const
{
    assertReadEnabled();
    return m_footprintStartParam;
}

double VdDbGradeNew::footprintEndParam() const
{
    assertReadEnabled();
    return m_footprintEndParam;
}

// updateCornerType brings this array to one entry per footprint vertex, in vertex order. The
// reference is to the stored array, so changes to the entries take effect at once.
AcArray<VdDbGradeNew::CornerSolving>& VdDbGradeNew::cornerSlovingArray()
{
    assertReadEnabled();
    return m_cornerSolving;
}

const AcArray<VdDbGradeNew::CornerSolving>& VdDbGradeNew::cornerSlovingArray() const
{
    assertReadEnabled();
    return m_cornerSolving;
}

VdDbGradeNewStyle* VdDbGradeNew::style()
{
    assertReadEnabled();
    return &m_style;
}

const VdDbGradeNewStyle* VdDbGradeNew::style() const
{
    assertReadEnabled();
    return &m_style;
}

void VdDbGradeNew::setStyle(const VdDbGradeNewStyle& style)
{
    assertWriteEnabled();
    m_style = style;
}

// ---- Results ----------------------------------------------------------------------------------

#define VD_GRADE_RESULT(getter, member)                                                                         \
    AcGeVoidPointerArray& VdDbGradeNew::getter()                                                                \
    {                                                                                                           \
        assertReadEnabled();                                                                                    \
        return member;                                                                                          \
    }

// The lists hold pointers owned by this object. A curve put into one must be allocated with new
// and be of the type clearData deletes for that list: AcGeLineSeg3d for the projections,
// AcGePolyline3d for the others.
VD_GRADE_RESULT(cutDaylights, m_cutDaylights)
VD_GRADE_RESULT(fillDaylights, m_fillDaylights)
VD_GRADE_RESULT(cutProjections, m_cutProjections)
VD_GRADE_RESULT(fillProjections, m_fillProjections)
VD_GRADE_RESULT(cutPolygons, m_cutPolygons)
VD_GRADE_RESULT(fillPolygons, m_fillPolygons)
VD_GRADE_RESULT(reservedPolylines, m_reservedPolylines)
VD_GRADE_RESULT(boundaries, m_boundaries)

#undef VD_GRADE_RESULT

void VdDbGradeNew::clearData()
{
    // Each list is deleted as the type it is filled with, which must match readCurves in
    // readRecord and writeCurves in dwgOutFields. Only results go; the settings, footprint and
    // contour stay.
    deleteAll<AcGePolyline3d>(m_fillDaylights);
    deleteAll<AcGePolyline3d>(m_cutDaylights);
    deleteAll<AcGeLineSeg3d>(m_cutProjections);
    deleteAll<AcGeLineSeg3d>(m_fillProjections);
    deleteAll<AcGePolyline3d>(m_cutPolygons);
    deleteAll<AcGePolyline3d>(m_fillPolygons);
    deleteAll<AcGePolyline3d>(m_reservedPolylines);
    deleteAll<AcGePolyline3d>(m_boundaries);
    m_fillSurface.clear();
    m_cutSurface.clear();
    m_footprintSurface.clear();
}

// ---- Set-up -----------------------------------------------------------------------------------

void VdDbGradeNew::resetInternalArrays()
{
    // A footprint that cannot give an end parameter, for instance because it has no vertices yet,
    // counts as having length 0, so the region and both slope tags collapse to parameter 0.
    double end = 0.0;
    if (m_footprint.getEndParam(end) != Acad::eOk)
        end = 0.0;
    // The whole footprint becomes one region with the object's general target settings. Any
    // division into several regions made before is lost.
    TargetRegion region;
    region.startParam = 0.0;
    region.endParam = end;
    region.target = m_gradeTarget;
    region.surfaceName = m_targetSurfaceName;
    region.elevation = m_targetElevation;
    region.elevationType = m_targetElevationType;
    region.distance = m_targetDistance;
    region.distanceType = m_targetDistanceType;
    m_targetRegions.setLogicalLength(0);
    m_targetRegions.append(region);
    // The slope type is resolved to a ratio here, so the tags hold the ratio in force at this
    // moment; a later change of type or value does not reach them.
    const double cut = slopeRatio(m_cutSlopeType, m_cutSlopeValue);
    const double fill = slopeRatio(m_fillSlopeType, m_fillSlopeValue);
    m_slopeTags.setLogicalLength(0);
    // Two equal tags at the start and the end give a constant slope over the whole line. With an
    // end parameter of 4, a cut ratio of 1.5 and a fill ratio of 2 they are (0, 1.5, 2) and (4,
    // 1.5, 2).
    m_slopeTags.append(AcGePoint3d(0.0, cut, fill));
    m_slopeTags.append(AcGePoint3d(end, cut, fill));
    for (int i = 0; i < m_footprint.numVerts(); ++i)
        m_convexTypes.append(1);
    m_fillSurface.clear();
    m_cutSurface.clear();
    m_footprintSurface.clear();
}

int VdDbGradeNew::updateCornerType()
{
    const int n = m_footprint.numVerts();
    // The array is fitted to the vertex count without being rebuilt. Entries that remain keep
    // their secondaryMode and solving values, and only cornerType is set below; after vertices are
    // inserted or removed, an entry belongs to whichever vertex now has its index.
    if (m_cornerSolving.length() > n)
        m_cornerSolving.setLogicalLength(n);
    while (m_cornerSolving.length() < n)
        m_cornerSolving.append(CornerSolving{});
    const bool closed = m_footprint.isClosed();
    for (int i = 0; i < n; ++i)
    {
        CornerSolving& entry = m_cornerSolving[i];
        // The ends of an open line have just one neighbour and so no corner. In a closed line they
        // wrap round to each other, but only from three vertices on, since with two both
        // neighbours would be the same point.
        const bool hasBefore = i > 0 || (closed && n > 2);
        const bool hasAfter = i + 1 < n || (closed && n > 2);
        if (!hasBefore || !hasAfter)
        {
            entry.cornerType = 0;
            continue;
        }
        // Only vertex positions in plan count: the sides are taken as straight chords, and neither
        // bulges nor heights affect the turn.
        const AcGePoint3d p = m_footprint.positionAt(i);
        const AcGePoint3d before = m_footprint.positionAt(i > 0 ? i - 1 : n - 1);
        const AcGePoint3d after = m_footprint.positionAt(i + 1 < n ? i + 1 : 0);
        const AcGeVector3d d1 = p - before, d2 = after - p;
        // The angle from d1 to d2 about Z, in [0, 2 pi): its sine and cosine decide the turn.
        const double cross = d1.x * d2.y - d1.y * d2.x;
        // For (0, 0), (10, 0), (10, 10) the sides are (10, 0) and (0, 10), so the cross product is
        // 100 and the dot product 0. That is a left turn, and the middle vertex gets type 1 with
        // kLeftOrOutward and type 2 with the other side.
        const double dot = d1.x * d2.x + d1.y * d2.y;
        // The test is for exactly zero, so a side that bends by mere rounding already counts as a
        // turn. The dot product separates going straight on from turning back, which also gives a
        // cross product of 0.
        if (cross == 0.0 && dot > 0.0)
            entry.cornerType = 0; // straight on
        else if (cross > 0.0)
            entry.cornerType = m_gradeSide == kLeftOrOutward ? 1 : 2; // a left turn
        else if (cross < 0.0)
            entry.cornerType = m_gradeSide == kLeftOrOutward ? 2 : 1; // a right turn
        // A turn back (half a turn) or a zero-length side leaves the entry as it was.
    }
    return 1;
}

int VdDbGradeNew::directionRound(const AcGeVector2d& first, const AcGeVector2d& second)
{
    // Returns 1 when the shorter way from first to second is counter-clockwise and -1 when it is
    // clockwise. Angles of 6.1 and 0.2 differ by 5.9, more than pi, so the shorter way crosses the
    // X axis and the answer is 1. Equal directions give -1; for exactly opposite ones the answer
    // depends on which angle is larger.
    const double a1 = first.angle(), a2 = second.angle();
    if (a2 > a1)
        return a2 - a1 < std::numbers::pi ? 1 : -1;
    return a1 - a2 < std::numbers::pi ? -1 : 1;
}

void VdDbGradeNew::reversePoly(VdDb3dPolyline& polyline)
{
    const int n = polyline.numVerts();
    if (n < 2)
        return;
    // Positions and bulges are copied out first because the polyline is emptied before it is
    // filled again in the opposite order.
    std::vector<AcGePoint3d> points(static_cast<std::size_t>(n));
    std::vector<double> bulges(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i)
    {
        points[static_cast<std::size_t>(i)] = polyline.positionAt(i);
        polyline.getBulgeAt(i, bulges[static_cast<std::size_t>(i)]);
    }
    // The closed flag is read before the reset and set again at the end, so the result does not
    // depend on what the reset does to it.
    const int closed = polyline.isClosed() ? 1 : 0;
    polyline.reset(0);
    // A bulge belongs to the segment that starts at its vertex and changes sign when that segment
    // is run backwards. Three vertices with bulges a, b, c therefore come back with -b, -a, -c.
    // For an open line the last one has no segment, but it is kept, so reversing twice restores
    // the line.
    for (int j = 0; j < n; ++j)
    {
        // Segment j of the reversed line is old segment n - 2 - j, run backwards; the closing
        // segment (last index) is the old closing segment, run backwards.
        const double bulge = j + 1 < n ? -bulges[static_cast<std::size_t>(n - 2 - j)] : -bulges[static_cast<std::size_t>(n - 1)];
        polyline.addVertexAt(j, points[static_cast<std::size_t>(n - 1 - j)], bulge);
    }
    polyline.setClosed(closed);
}

int VdDbGradeNew::deleteDublicatePoint(VdDb3dPolyline& polyline)
{
    if (polyline.numVerts() < 2)
        return 1;
    // Each vertex is compared with the last one kept, so of a run of points at the same place in
    // plan the first survives, along with its height. From (0, 0, 5), (0, 0, 7), (4, 0, 5) the
    // second is removed.
    AcGePoint3d kept = polyline.positionAt(0);
    for (int i = 1; i < polyline.numVerts();)
    {
        const AcGePoint3d p = polyline.positionAt(i);
        if (samePlan(p, kept))
        {
            // The index does not advance after a removal, because the next vertex has moved into
            // this position. A removal that fails ends the method with 0, leaving the earlier
            // removals in place.
            if (polyline.removeVertexAt(i) != Acad::eOk)
                return 0;
            continue;
        }
        kept = p;
        ++i;
    }
    const int n = polyline.numVerts();
    // The closed flag already supplies the segment back to the start, so a repeated first point at
    // the end would only add a side of zero length. Unlike the run above, this test includes the
    // height.
    if (polyline.isClosed() && n > 1 && polyline.positionAt(0).isEqualTo(polyline.positionAt(n - 1)))
        if (polyline.removeVertexAt(n - 1) != Acad::eOk)
            return 0;
    return 1;
}

AcGePolyline3d* VdDbGradeNew::convertDbToGePolyline(const VdDb3dPolyline& polyline)
{
    // An AcGePolyline3d has no closed flag here, so closure is expressed by repeating the first
    // point. Only vertices are passed on, so arc segments become chords. The caller owns the
    // returned object and has to delete it.
    AcGePoint3dArray points;
    getPolylinePoints(polyline, points);
    if (polyline.isClosed() && points.length() > 0)
        points.append(points[0]);
    return new AcGePolyline3d(points);
}

void VdDbGradeNew::convertGeToDbPolyline(const AcGePolyline3d* source, VdDb3dPolyline& target)
{
    if (source == nullptr)
        return;
    const int n = source->numFitPoints();
    if (target.numVerts() > n)
        target.reset(n);
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint3d p = source->fitPointAt(i);
        // The reverse of convertDbToGePolyline: a last point equal to the first becomes the closed
        // flag in place of a vertex. Five fit points whose last equals the first add four
        // vertices. The bulges are 0, as the source has straight segments only.
        if (i == n - 1 && n > 1 && p.isEqualTo(source->fitPointAt(0)))
        {
            target.setClosed(1);
            break;
        }
        target.addVertexAt(i, p, 0.0);
    }
}

int VdDbGradeNew::getPolylinePoints(const AcGePolyline3d* polyline, AcGePoint3dArray& points)
{
    // Points are added behind those already in the array, so several lines can be collected in
    // one; a null polyline adds nothing.
    if (polyline != nullptr)
        for (int i = 0; i < polyline->numFitPoints(); ++i)
            points.append(polyline->fitPointAt(i));
    return 1;
}

int VdDbGradeNew::getPolylinePoints(const VdDb3dPolyline& polyline, AcGePoint3dArray& points)
{
    for (int i = 0; i < polyline.numVerts(); ++i)
    {
        AcGePoint3d p = polyline.positionAt(i);
        // The height comes from elevationAtPoint and not from the vertex position, so the points
        // carry the elevation the polyline reports at that place.
        p.z = polyline.elevationAtPoint(p);
        points.append(p);
    }
    return 1;
}

// ---- Filing -----------------------------------------------------------------------------------

Acad::ErrorStatus VdDbGradeNew::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{491A39F8-AAC8-46E4-8B22-2007D255A5C6}", pClsid);
    return Acad::eOk;
}

// Copies what is not a computed result. dwgInFields goes through this method twice, to the staging
// object and back, so a new setting left out here would be lost on every read even if it were
// filed correctly.
void VdDbGradeNew::assignSettings(const VdDbGradeNew& s)
{
    m_name = s.m_name;
    m_description = s.m_description;
    m_gradeSide = s.m_gradeSide;
    m_baseElevation = s.m_baseElevation;
    m_stepElevation = s.m_stepElevation;
    m_footprint.loadData(s.m_footprint);
    m_coordType = s.m_coordType;
    m_footprintObjectId = s.m_footprintObjectId;
    m_updateFromObject = s.m_updateFromObject;
    m_footprintStartParam = s.m_footprintStartParam;
    m_footprintEndParam = s.m_footprintEndParam;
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
    m_cutDeltaElevation = s.m_cutDeltaElevation;
    m_fillDeltaElevation = s.m_fillDeltaElevation;
    // This value is not in the DWG record. It survives a read only because the staging object
    // receives it from this object here and hands it back.
    m_clockWise = s.m_clockWise;
    m_slopeLongLength = s.m_slopeLongLength;
    m_slopeLongPercent = s.m_slopeLongPercent;
    m_slopeShortLength = s.m_slopeShortLength;
    m_slopeShortPercent = s.m_slopeShortPercent;
    m_slopeLongLengthByPercent = s.m_slopeLongLengthByPercent;
    m_slopeShortLengthByPercent = s.m_slopeShortLengthByPercent;
    m_shadingReserved = s.m_shadingReserved;
    m_slopeShadingStep = s.m_slopeShadingStep;
    m_contourId = s.m_contourId;
    m_contourSurfaceName = s.m_contourSurfaceName;
    m_contourOutMode = s.m_contourOutMode;
    m_contourOutGradeType = s.m_contourOutGradeType;
    m_contourOutElevationType = s.m_contourOutElevationType;
    m_contour.loadData(s.m_contour);
    m_cornerSolving = s.m_cornerSolving;
    m_style = s.m_style;
}

void VdDbGradeNew::takeResults(VdDbGradeNew& s)
{
    // The lists of this object are emptied first, since overwriting them would leak their curves.
    // For the same reason s must be a different object, or its results would be deleted before
    // they could be taken.
    clearData();
    auto take = [](AcGeVoidPointerArray& to, AcGeVoidPointerArray& from)
    {
        // Copying the array copies only the pointers, so for a moment both lists hold the same
        // curves. Cutting the source to length 0 leaves a single owner; without it the destructor
        // of s would delete curves this object now uses.
        to = from;
        from.setLogicalLength(0);
    };
    take(m_cutDaylights, s.m_cutDaylights);
    take(m_fillDaylights, s.m_fillDaylights);
    take(m_cutProjections, s.m_cutProjections);
    take(m_fillProjections, s.m_fillProjections);
    take(m_cutPolygons, s.m_cutPolygons);
    take(m_fillPolygons, s.m_fillPolygons);
    take(m_reservedPolylines, s.m_reservedPolylines);
    take(m_boundaries, s.m_boundaries);
    // The surfaces hold plain values, so they are copied and the source is then cleared.
    for (auto [to, from] : {std::pair{&m_footprintSurface, &s.m_footprintSurface},
                            std::pair{&m_fillSurface, &s.m_fillSurface}, std::pair{&m_cutSurface, &s.m_cutSurface}})
    {
        *to = *from;
        from->clear();
    }
}

// Items 2 to 34 of the record (the version, item 1, written by the caller).
Acad::ErrorStatus VdDbGradeNew::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version follows the base class fields directly, because dwgInFields needs it before it
    // can choose the layout of the rest. Whatever is added or moved below needs a new version
    // number and a matching branch in readRecord.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeUInt8(m_gradeSide);
    filer->writeDouble(m_baseElevation);
    filer->writeDouble(m_stepElevation);
    // Embedded objects write their own fields and report their own status, so it is checked on the
    // spot. The plain writes are not checked one by one; the filer's status at the end answers for
    // them.
    if ((es = m_footprint.dwgOutFields(filer)) != Acad::eOk)
        return es;
    filer->writeUInt8(m_coordType);
    filer->writeUInt8(m_gradeTarget);
    filer->writeString(m_targetSurfaceName);
    filer->writeDouble(m_targetElevation);
    filer->writeUInt8(m_targetElevationType);
    filer->writeDouble(m_targetDistance);
    filer->writeUInt8(m_targetDistanceType);
    filer->writeInt32(m_targetRegions.length());
    for (const TargetRegion& r : m_targetRegions)
    {
        filer->writeDouble(r.startParam);
        filer->writeDouble(r.endParam);
        filer->writeUInt8(r.target);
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
    writeCurves<AcGePolyline3d>(filer, m_cutDaylights);
    writeCurves<AcGePolyline3d>(filer, m_fillDaylights);
    writeCurves<AcGeLineSeg3d>(filer, m_cutProjections);
    writeCurves<AcGeLineSeg3d>(filer, m_fillProjections);
    writeCurves<AcGePolyline3d>(filer, m_cutPolygons);
    writeCurves<AcGePolyline3d>(filer, m_fillPolygons);
    writeCurves<AcGePolyline3d>(filer, m_reservedPolylines);
    writeCurves<AcGePolyline3d>(filer, m_boundaries);
    filer->writeDouble(m_cutDeltaElevation);
    filer->writeDouble(m_fillDeltaElevation);
    filer->writeDouble(m_slopeLongLength);
    filer->writeDouble(m_slopeLongPercent);
    filer->writeDouble(m_slopeShortLength);
    filer->writeDouble(m_slopeShortPercent);
    filer->writeInt32(m_slopeShortLengthByPercent); // the short flag first
    filer->writeInt32(m_slopeLongLengthByPercent);
    filer->writeInt32(m_shadingReserved);
    filer->writeDouble(m_slopeShadingStep);
    // The contour and the footprint source are filed as soft pointers: they are references that
    // own nothing and do not keep the entities from being erased.
    filer->writeSoftPointerId(m_contourId);
    if ((es = m_contour.dwgOutFields(filer)) != Acad::eOk)
        return es;
    filer->writeString(m_contourSurfaceName);
    filer->writeInt32(m_contourOutMode);
    filer->writeInt32(m_contourOutGradeType);
    filer->writeInt32(m_contourOutElevationType);
    filer->writeSoftPointerId(m_footprintObjectId);
    // Filed as a boolean, so any value other than 0 comes back as 1; a 2, for example, does not
    // survive saving and loading.
    filer->writeBoolean(m_updateFromObject != 0);
    filer->writeDouble(m_footprintStartParam);
    filer->writeDouble(m_footprintEndParam);
    filer->writeInt32(m_cornerSolving.length());
    for (const CornerSolving& c : m_cornerSolving)
    {
        filer->writeInt32(c.cornerType);
        filer->writeInt32(c.secondaryMode);
        filer->writeInt32(c.solving);
    }
    if ((es = m_style.dwgOutFields(filer)) != Acad::eOk)
        return es;
    // Here the order is footprint, fill, cut, whereas the curve lists put cut before fill. The
    // number of index arrays is not filed, so the reader must walk through the same number in the
    // same order.
    for (const Surface* s : {&m_footprintSurface, &m_fillSurface, &m_cutSurface})
    {
        AcGeDwgIO::outFields(filer, s->points);
        for (const AcGeIntArray& i : s->index)
            AcGeDwgIO::outFields(filer, i);
    }
    return filer->filerStatus();
}

// Reads what follows the version, in the order of dwgOutFields. It is meant for a staging object:
// fields are overwritten as they arrive, and those an old version lacks keep the value they had
// before the call.
Acad::ErrorStatus VdDbGradeNew::readRecord(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    Acad::ErrorStatus es = Acad::eOk;
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    filer->readUInt8(&m_gradeSide);
    filer->readDouble(&m_baseElevation);
    filer->readDouble(&m_stepElevation);
    // The reads above are not checked singly; the filer's status is tested at certain points, and
    // always before an embedded object or a counted list whose size would otherwise be in doubt.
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
        filer->readUInt8(&r.target);
        r.surfaceName = vdstReadString(filer);
        filer->readDouble(&r.elevation);
        filer->readUInt8(&r.elevationType);
        filer->readDouble(&r.distance);
        filer->readUInt8(&r.distanceType);
        // Testing the status for every region ends the loop at the first failed read, so a
        // damaged, far too large count does not fill the array with default regions. A negative
        // count gives an empty array.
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
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // A slope run that is not a number or points backwards has no meaning (0 is kept: the
    // computation answers it with its own exit).
    for (const double m : {m_cutSlopeValue, m_fillSlopeValue})
        if (!std::isfinite(m) || m < 0.0)
            return Acad::eInvalidInput;
    if (version <= 3)
    {
        // The display settings of the first versions, read and dropped.
        AcCmColor color;
        AcDbSoftPointerId id;
        Adesk::Boolean flag = false;
        // These values must be read even though nothing uses them, since the curve lists come
        // directly after them in the record. They are five groups of colour, id and flag, three of
        // colour and flag, and then three single flags.
        for (int i = 0; i < 5; ++i)
        {
            color.dwgIn(filer);
            filer->readSoftPointerId(&id);
            filer->readBoolean(&flag);
        }
        for (int i = 0; i < 3; ++i)
        {
            color.dwgIn(filer);
            filer->readBoolean(&flag);
        }
        for (int i = 0; i < 3; ++i)
            filer->readBoolean(&flag);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
    }
    // The chain stops at the first list that fails and keeps its status in es. Curves read up to
    // then stay in the lists of this staging object and are deleted with it.
    if ((es = readCurves<AcGePolyline3d>(filer, m_cutDaylights)) != Acad::eOk ||
        (es = readCurves<AcGePolyline3d>(filer, m_fillDaylights)) != Acad::eOk ||
        (es = readCurves<AcGeLineSeg3d>(filer, m_cutProjections)) != Acad::eOk ||
        (es = readCurves<AcGeLineSeg3d>(filer, m_fillProjections)) != Acad::eOk ||
        (es = readCurves<AcGePolyline3d>(filer, m_cutPolygons)) != Acad::eOk ||
        (es = readCurves<AcGePolyline3d>(filer, m_fillPolygons)) != Acad::eOk ||
        (es = readCurves<AcGePolyline3d>(filer, m_reservedPolylines)) != Acad::eOk ||
        (es = readCurves<AcGePolyline3d>(filer, m_boundaries)) != Acad::eOk)
        return es;
    // The record grew by stages: version 1 has neither of the next two blocks, version 2 has the
    // two elevation differences, and version 3 adds the slope line values.
    if (version >= 2)
    {
        filer->readDouble(&m_cutDeltaElevation);
        filer->readDouble(&m_fillDeltaElevation);
    }
    if (version >= 3)
    {
        filer->readDouble(&m_slopeLongLength);
        filer->readDouble(&m_slopeLongPercent);
        filer->readDouble(&m_slopeShortLength);
        filer->readDouble(&m_slopeShortPercent);
        Adesk::Int32 value = 0;
        // The integers pass through an Int32 because the filer needs an address of exactly that
        // type. The short flag comes before the long one, as it is written.
        filer->readInt32(&value);
        m_slopeShortLengthByPercent = value;
        filer->readInt32(&value);
        m_slopeLongLengthByPercent = value;
        filer->readInt32(&value);
        m_shadingReserved = value;
        filer->readDouble(&m_slopeShadingStep);
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (version <= 3)
    {
        // Records up to version 3 end here and hold no corner entries, so the corner types are
        // worked out from the footprint and side just read. Later versions take them from the
        // record instead.
        updateCornerType();
        return Acad::eOk;
    }
    AcDbSoftPointerId contourId, footprintObjectId;
    filer->readSoftPointerId(&contourId);
    m_contourId = contourId;
    if ((es = m_contour.dwgInFields(filer)) != Acad::eOk)
        return es;
    m_contourSurfaceName = vdstReadString(filer);
    Adesk::Int32 value = 0;
    filer->readInt32(&value);
    m_contourOutMode = value;
    filer->readInt32(&value);
    m_contourOutGradeType = value;
    filer->readInt32(&value);
    m_contourOutElevationType = value;
    filer->readSoftPointerId(&footprintObjectId);
    m_footprintObjectId = footprintObjectId;
    Adesk::Boolean update = true;
    filer->readBoolean(&update);
    m_updateFromObject = update ? 1 : 0;
    filer->readDouble(&m_footprintStartParam);
    filer->readDouble(&m_footprintEndParam);
    Adesk::Int32 corners = 0;
    if (filer->readInt32(&corners) != Acad::eOk)
        return filer->filerStatus();
    m_cornerSolving.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < corners; ++i)
    {
        Adesk::Int32 t = 0, m = 0, v = 0;
        filer->readInt32(&t);
        filer->readInt32(&m);
        // The status is tested for each entry, so no half-read entry is appended and an excessive
        // count ends with the data.
        if (filer->readInt32(&v) != Acad::eOk)
            return filer->filerStatus();
        // The order t, m, v stands for cornerType, secondaryMode and solving, as dwgOutFields
        // writes them.
        m_cornerSolving.append(CornerSolving{t, m, v});
    }
    if ((es = m_style.dwgInFields(filer)) != Acad::eOk)
        return es;
    for (Surface* s : {&m_footprintSurface, &m_fillSurface, &m_cutSurface})
    {
        AcGeDwgIO::inFields(filer, s->points);
        for (AcGeIntArray& i : s->index)
            AcGeDwgIO::inFields(filer, i);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGradeNew::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // With eMakeMeProxy AutoCAD keeps the object as a proxy together with its data, so a drawing
    // from a newer program version can be saved again without losing it. Version 0 is refused too,
    // as numbering starts at 1.
    if (version == 0 || version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Read into a staging object holding this object's settings (a version lacks some), then
    // taken over whole.
    VdDbGradeNew staged;
    // The staging object starts with the present settings, so whatever an older record lacks is
    // handed back unchanged. On failure it is destroyed along with the curves it has read, and
    // only the base class fields of this object have changed.
    staged.assignSettings(*this);
    if ((es = staged.readRecord(filer, version)) != Acad::eOk)
        return es;
    assignSettings(staged);
    takeResults(staged);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeNew::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The marker text must match the one dxfInFields asks for with atSubclassData. The settings
    // are not written, so an object that comes back from DXF does not carry them.
    filer->writeString(AcDb::kDxfSubclass, L"VdDbGradeNew");
    filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(kCurrentVersionNumber));
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGradeNew::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfInFields(filer);
    // A missing subclass marker is not an error in itself: the filer's status is returned,
    // whatever it is at this point.
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbGradeNew"))
        return filer->filerStatus();
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk || item.restype != AcDb::kDxfInt32)
    {
        // The value is released before the item goes back, since the filer supplies the item again
        // on the next read. The 90 in the message is the group code of kDxfInt32.
        vdhost::freeResbufValue(item);
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d (version #)", 90);
        return filer->filerStatus();
    }
    const int version = item.resval.rlong;
    vdhost::freeResbufValue(item);
    if (version > static_cast<int>(kCurrentVersionNumber))
        return Acad::eMakeMeProxy;
    // One more item: it belongs to the next subclass and goes back.
    resbuf next{};
    const Acad::ErrorStatus status = filer->readItem(&next);
    vdhost::freeResbufValue(next);
    if (status == Acad::eOk)
    {
        filer->pushBackItem();
        return Acad::eOk;
    }
    // Reaching the end of the file after the version is normal for the last object, so it counts
    // as success; other failures are reported as eInvalidResBuf.
    return status == Acad::eEndOfFile ? Acad::eOk : Acad::eInvalidResBuf;
}

// ---- Footprint sources ------------------------------------------------------------------------

void VdDbGradeNew::finishInit(const AcDbObjectId& id, bool closeReturning)
{
    // The order matters: the vertices must be final before resetInternalArrays takes the end
    // parameter and updateCornerType sizes its entries by the vertex count.
    deleteDublicatePoint(m_footprint);
    if (closeReturning && !m_footprint.isClosed() && m_footprint.numVerts() >= 2)
    {
        bool removed = false;
        // An open line that returns to its start loses the repeated end point and becomes closed:
        // (0, 0), (10, 0), (10, 10), (0, 0) turns into three vertices. The bulge of the returning
        // segment is stored at the vertex before the removed one, so it is kept as that of the
        // closing segment. The heights must agree as well, so a line that comes back at another
        // level stays open.
        while (m_footprint.numVerts() >= 2 &&
               m_footprint.positionAt(0).isEqualTo(m_footprint.positionAt(m_footprint.numVerts() - 1)))
        {
            m_footprint.removeVertexAt(m_footprint.numVerts() - 1);
            removed = true;
        }
        if (removed)
            m_footprint.setClosed(1);
    }
    m_footprintObjectId = id;
    resetInternalArrays();
    updateCornerType();
}

void VdDbGradeNew::init(AcDbPolyline* source, const AcDbObjectId& id)
{
    // A null source is ignored before anything changes, so the old footprint and results stay.
    if (source == nullptr)
        return;
    assertWriteEnabled();
    // The results belong to the old footprint, so they go before the new one is loaded.
    clearData();
    m_footprint.setPolyline(source);
    finishInit(id, true);
}

void VdDbGradeNew::init(AcDb3dPolyline* source, const AcDbObjectId& id)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    m_footprint.setPolyline(source);
    finishInit(id, true);
}

void VdDbGradeNew::init(AcDb2dPolyline* source, const AcDbObjectId& id)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    m_footprint.setPolyline(source);
    finishInit(id, true);
}

void VdDbGradeNew::init(VdDb3dPolyline* source, const AcDbObjectId& id)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    m_footprint.loadData(*source);
    finishInit(id, true);
}

void VdDbGradeNew::init(AcDbLine* source, const AcDbObjectId& id)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    m_footprint.reset(0);
    // A line has two distinct ends, so finishInit is told not to look for a return to the start,
    // and the closed flag left by an earlier footprint is taken off here.
    m_footprint.setClosed(0);
    m_footprint.addVertexAt(0, source->startPoint(), 0.0);
    m_footprint.addVertexAt(1, source->endPoint(), 0.0);
    finishInit(id, false);
}

void VdDbGradeNew::init(AcDbArc* source, const AcDbObjectId& id)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    double sweep = source->endAngle() - source->startAngle();
    // An arc that passes the zero direction has an end angle below its start angle. From 3 pi / 2
    // to pi / 2 the difference is -pi, and adding a full turn gives the true sweep of pi.
    while (sweep < 0.0)
        sweep += 2.0 * std::numbers::pi;
    // The bulge is the tangent of a quarter of the sweep, so a sweep of pi gives tan(pi / 4) = 1.
    // Arc angles run counter-clockwise about the arc's own normal; with the normal pointing down
    // the arc runs clockwise in plan, which a negative bulge expresses.
    const double bulge = std::fabs(std::tan(sweep / 4.0)) * (source->normal().z >= 0.0 ? 1.0 : -1.0);
    AcGePoint3d start, end;
    source->getStartPoint(start);
    source->getEndPoint(end);
    m_footprint.reset(0);
    m_footprint.setClosed(0);
    // The bulge belongs to the start vertex, as that is where the only segment begins; the end
    // vertex of an open line has no segment, hence 0.
    m_footprint.addVertexAt(0, start, bulge);
    m_footprint.addVertexAt(1, end, 0.0);
    finishInit(id, false);
}

void VdDbGradeNew::init(AcDbCircle* source, const AcDbObjectId& id)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    clearData();
    const AcGePoint3d c = source->center();
    const double r = source->radius();
    // Two half circles make up the circle, each with a sweep of pi and so a bulge of 1, or -1 when
    // the normal points down.
    const double bulge = source->normal().z >= 0.0 ? 1.0 : -1.0;
    m_footprint.reset(0);
    // The vertices lie opposite each other on the X direction through the centre: centre (5, 5)
    // and radius 2 give (7, 5) and (3, 5). Both need the bulge, because the closing segment is the
    // second half.
    m_footprint.addVertexAt(0, AcGePoint3d(c.x + r, c.y, c.z), bulge);
    m_footprint.addVertexAt(1, AcGePoint3d(c.x - r, c.y, c.z), bulge);
    m_footprint.setClosed(1);
    finishInit(id, false);
}
