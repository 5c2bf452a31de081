/*
 * Implements a curve as a plan polyline plus one elevation per vertex. The owned AcDbPolyline
 * holds the plan points, bulges and closed flag, while m_elevations holds the heights under the
 * same indexes; the editing methods here have to keep the two in step, and elevationOrZero reads a
 * missing entry as 0. Many curve queries go to the plan polyline, and elevationAtParam supplies
 * the height by linear interpolation along a segment. Drawing, exploding and the 3-D model all
 * start from getSamplePoints, which divides segments by the line and arc steps. DWG reading builds
 * new values first and replaces the old ones only after the stream has been read without error.
 */
#include "VdDb3dPolyline.h"

#include "VdGiWorldDraw.h"


#include "vdutGeometry.h"
#include "vdutNumbers.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcGeDwgIO.h"
#include "ed/EdInputTrans.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/CString.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Registers the class with the runtime under its parent VdDbCurve. The cast in copyFrom depends on
// this registration, and drawings refer to the class by the DXF name given here, so that name must
// stay stable.
ACRX_DXF_DEFINE_MEMBERS(VdDb3dPolyline, VdDbCurve, 29, 6, 3071, VDDB3DPOLYLINE,
                        VdObjects | Class for 3D polylines with arc)

namespace vdDb3dPolylineImpl
{
// Step limits of both approximation steps (magnitudes).
constexpr double kMinStep = 0.1;
constexpr double kMaxStep = 10000.0;

// Zero means no subdivision and has to pass unchanged, or switching it off would turn into the
// smallest step. Thus 0.0 stays 0.0, 0.05 becomes 0.1 and 20000 becomes 10000.
double clampStep(double magnitude)
{
    if (magnitude == 0.0)
        return 0.0;
    return std::clamp(magnitude, kMinStep, kMaxStep);
}

bool inStepRange(double magnitude)
{
    // Both bounds are included. A negative value is out of range, so a caller that allows signed
    // steps has to pass the magnitude.
    return magnitude >= kMinStep && magnitude <= kMaxStep;
}

// The n points of the curve at equal parameter steps between its ends.
void appendEvenly(const AcGeCurve3d& curve, int n, AcGePoint3dArray& points)
{
    AcGeInterval range;
    curve.getInterval(range);
    const double from = range.lowerBound();
    const double to = range.upperBound();
    // With n = 5 over a range of 0 to 1 the parameters are 0, 0.25, 0.5, 0.75 and 1, both ends
    // included. A single point is taken at the start, which avoids dividing by n - 1 = 0.
    for (int j = 0; j < n; ++j)
        points.append(curve.evalPoint(n > 1 ? from + (to - from) * j / (n - 1) : from));
}

// The polyline's parameter of a point on it, or -1 when it has none.
double paramOn(const AcDbPolyline& plan, const AcGePoint3d& point)
{
    // The -1 cannot be mistaken for a real answer, because polyline parameters start at 0. Callers
    // test for param >= 0.
    double param = 0.0;
    return plan.getParamAtPoint(point, param) == Acad::eOk ? param : -1.0;
}
} // namespace vdDb3dPolylineImpl

using namespace vdDb3dPolylineImpl;

// ---------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------

VdDb3dPolyline::VdDb3dPolyline(double arcStep, double lineStep)
    : m_pPolyline(new AcDbPolyline), m_arcStep(arcStep), m_lineStep(lineStep)
{
}

// The delegated constructor allocates a polyline of its own before loadData fills it, so the copy
// and its source never share the plan pointer.
VdDb3dPolyline::VdDb3dPolyline(const VdDb3dPolyline& source) : VdDb3dPolyline(source.m_arcStep, source.m_lineStep)
{
    loadData(source);
    setPropertiesFrom(&source);
}

// The plan polyline is a private helper owned by this object, so it is deleted here directly.
VdDb3dPolyline::~VdDb3dPolyline()
{
    deleteAllGripAppData();
    delete m_pPolyline;
}

void VdDb3dPolyline::loadData(const VdDb3dPolyline& source)
{
    assertWriteEnabled();
    source.assertReadEnabled();
    m_arcStep = source.m_arcStep;
    m_lineStep = source.m_lineStep;
    const AcDbPolyline& from = *source.m_pPolyline;
    // With kFalse the old vertices are dropped and room for the new ones is reserved; the loop
    // then rebuilds them in order.
    m_pPolyline->reset(Adesk::kFalse, from.numVerts());
    m_elevations.setLogicalLength(0);
    for (unsigned int i = 0; i < from.numVerts(); ++i)
    {
        AcGePoint2d point;
        double bulge = 0.0;
        from.getPointAt(i, point);
        from.getBulgeAt(i, bulge);
        m_pPolyline->addVertexAt(i, point, bulge);
        // Reading through elevationOrZero fills gaps, so the copy has exactly one elevation per
        // vertex even when the source array is shorter.
        m_elevations.append(source.elevationOrZero(static_cast<int>(i)));
    }
    m_pPolyline->setElevation(from.elevation());
    m_pPolyline->setClosed(from.isClosed());
}

// Ownership stays with this object, and the caller must not delete the result. Adding or removing
// vertices through the pointer leaves m_elevations as it was, so the matching elevations then have
// to be set separately.
AcDbPolyline* VdDb3dPolyline::polyline() const
{
    assertReadEnabled();
    return m_pPolyline;
}

// Keeps the first numVerts vertices with their elevations; a negative count is treated as 0. The
// elevation array is only shortened here, never extended.
void VdDb3dPolyline::reset(int numVerts)
{
    assertWriteEnabled();
    const unsigned int keep = static_cast<unsigned int>(std::max(numVerts, 0));
    m_pPolyline->reset(Adesk::kTrue, keep);
    if (m_elevations.length() > static_cast<int>(keep))
        m_elevations.setLogicalLength(static_cast<int>(keep));
}

// Replaces the plan and closed flag but keeps the present elevations when the vertex count is
// unchanged. A line of 4 vertices given another 4-vertex source keeps its four heights; given one
// of 5 vertices, all five heights become the source's elevation. Callers that need other heights
// set them afterwards, as getOffsetCurves and getSplitCurves do.
void VdDb3dPolyline::setPolyline(AcDbPolyline* source)
{
    if (source == nullptr)
        return;
    assertWriteEnabled();
    const unsigned int count = source->numVerts();
    m_pPolyline->reset(Adesk::kFalse, count);
    for (unsigned int i = 0; i < count; ++i)
    {
        AcGePoint3d point;
        double bulge = 0.0;
        // This overload answers world coordinates; z is dropped because the heights are kept apart
        // from the plan.
        source->getPointAt(i, point);
        source->getBulgeAt(i, bulge);
        m_pPolyline->addVertexAt(i, AcGePoint2d(point.x, point.y), bulge);
    }
    m_pPolyline->setElevation(source->elevation());
    m_pPolyline->setClosed(source->isClosed());
    if (m_elevations.length() != static_cast<int>(count))
    {
        m_elevations.setLogicalLength(static_cast<int>(count));
        for (int i = 0; i < m_elevations.length(); ++i)
            m_elevations[i] = source->elevation();
    }
}

void VdDb3dPolyline::setPolyline(AcDb2dPolyline* source)
{
    if (source == nullptr)
        return;
    AcDbPolyline converted;
    AcDbEntity* old = source;
    // kFalse leaves the source entity's identity with the source, so it is only read. The separate
    // pointer variable is needed because convertFrom takes the pointer by reference.
    converted.convertFrom(old, Adesk::kFalse);
    setPolyline(&converted);
}

// Takes the plan and the height of each vertex from a 3-D polyline. The old vertices go first, and
// the new segments are straight because no bulge is passed.
void VdDb3dPolyline::setPolyline(AcDb3dPolyline* source)
{
    if (source == nullptr)
        return;
    reset(0);
    // The iterator is allocated for the caller, so the unique_ptr frees it on leaving the method.
    std::unique_ptr<AcDbObjectIterator> vertices(source->vertexIterator());
    for (vertices->start(); !vertices->done(); vertices->step())
    {
        AcGePoint3d position;
        AcDb3dPolylineVertex* vertex = nullptr;
        // Vertices of a polyline in a database are opened by id and closed again at once. For one
        // not in a database the open fails and the iterator hands out the vertex itself, which
        // must not be closed here. A vertex reachable neither way is passed over.
        if (acdbOpenObject(vertex, vertices->objectId(), AcDb::kForRead) == Acad::eOk)
        {
            position = vertex->position();
            vertex->close();
        }
        else if (auto* held = AcDb3dPolylineVertex::cast(vertices->entity()))
            position = held->position();
        else
            continue;
        const unsigned int index = m_pPolyline->numVerts();
        // The elevation is stored only once the plan has accepted the vertex, so a refused vertex
        // leaves no stray height behind.
        if (m_pPolyline->addVertexAt(index, AcGePoint2d(position.x, position.y)) == Acad::eOk)
            m_elevations.insertAt(std::min(static_cast<int>(index), m_elevations.length()), position.z);
    }
    m_pPolyline->setClosed(source->isClosed());
}

void VdDb3dPolyline::setClosed(int closed)
{
    assertWriteEnabled();
    m_pPolyline->setClosed(closed != 0);
}

void VdDb3dPolyline::setApproximate(double lineStep, double arcStep)
{
    setApproximateLine(lineStep);
    setApproximateArc(arcStep);
}

// The sign has no meaning for lines and is dropped: -0.05 is stored as 0.1. Values out of range
// are clamped silently; checkLineApproximationStep is the variant that reports them.
void VdDb3dPolyline::setApproximateLine(double step)
{
    assertWriteEnabled();
    m_lineStep = clampStep(std::fabs(step));
}

void VdDb3dPolyline::setApproximateArc(double step)
{
    assertWriteEnabled();
    const double magnitude = clampStep(std::fabs(step));
    m_arcStep = step < 0.0 ? -magnitude : magnitude;
}

double VdDb3dPolyline::approximateLine() const
{
    assertReadEnabled();
    return m_lineStep;
}

double VdDb3dPolyline::approximateArc() const
{
    assertReadEnabled();
    return m_arcStep;
}

// Unlike the setter this rejects instead of clamping, and a negative value fails because no
// magnitude is taken: -5 is refused here and accepted for arcs. The text is appended to whatever
// message already holds, and message may be null.
bool VdDb3dPolyline::checkLineApproximationStep(double value, CString* message)
{
    if (value == 0.0 || inStepRange(value))
        return true;
    if (message != nullptr)
        *message += L"Значение должно быть 0.0 или в диапазоне от 0.1 до 10000.0";
    return false;
}

// The magnitude is tested, so both signs pass: -5 and 5 are valid, while 0.05 and -20000 are not.
bool VdDb3dPolyline::checkArcApproximationStep(double value, CString* message)
{
    if (value == 0.0 || inStepRange(std::fabs(value)))
        return true;
    if (message != nullptr)
        *message += L"Значение должно быть 0.0 или в диапазоне от -10000.0 до -0.1 или от 0.1 до 10000.0";
    return false;
}

// ---------------------------------------------------------------------------------------------
// Vertices and segments
// ---------------------------------------------------------------------------------------------

int VdDb3dPolyline::numVerts() const
{
    assertReadEnabled();
    return static_cast<int>(m_pPolyline->numVerts());
}

Acad::ErrorStatus VdDb3dPolyline::addVertexAt(int index, const AcGePoint3d& point, double bulge)
{
    assertWriteEnabled();
    // A negative index has to be caught before the cast, which would turn it into a huge unsigned
    // number. The other index methods guard for the same reason.
    if (index < 0)
        return Acad::eInvalidIndex;
    const Acad::ErrorStatus es =
        m_pPolyline->addVertexAt(static_cast<unsigned int>(index), AcGePoint2d(point.x, point.y), bulge);
    if (es == Acad::eOk)
        m_elevations.insertAt(std::min(index, m_elevations.length()), point.z);
    return es;
}

Acad::ErrorStatus VdDb3dPolyline::removeVertexAt(int index)
{
    assertWriteEnabled();
    if (index < 0)
        return Acad::eInvalidIndex;
    const Acad::ErrorStatus es = m_pPolyline->removeVertexAt(static_cast<unsigned int>(index));
    // The array can be shorter than the vertex list, so a vertex without a stored elevation is
    // removed from the plan only.
    if (es == Acad::eOk && index < m_elevations.length())
        m_elevations.removeAt(index);
    return es;
}

// Compares in plan only, within the library's default tolerance, and answers the first match. Of
// two vertices one above the other, the lower index is found; -1 means none.
int VdDb3dPolyline::findVertex(const AcGePoint2d& point) const
{
    assertReadEnabled();
    for (unsigned int i = 0; i < m_pPolyline->numVerts(); ++i)
    {
        AcGePoint3d vertex;
        m_pPolyline->getPointAt(i, vertex);
        if (AcGePoint2d(vertex.x, vertex.y).isEqualTo(point))
            return static_cast<int>(i);
    }
    return -1;
}

// Moves the vertex in plan and leaves its elevation alone; the 3-D overload changes both.
Acad::ErrorStatus VdDb3dPolyline::setPointAt(unsigned int index, const AcGePoint2d& point)
{
    assertWriteEnabled();
    return m_pPolyline->setPointAt(index, point);
}

Acad::ErrorStatus VdDb3dPolyline::setPointAt(unsigned int index, const AcGePoint3d& point)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = m_pPolyline->setPointAt(index, AcGePoint2d(point.x, point.y));
    if (es == Acad::eOk)
        setElevationAt(index, point.z);
    return es;
}

Acad::ErrorStatus VdDb3dPolyline::getPointAt(int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index < 0)
        return Acad::eInvalidIndex;
    AcGePoint3d world;
    const Acad::ErrorStatus es = m_pPolyline->getPointAt(static_cast<unsigned int>(index), world);
    if (es != Acad::eOk)
        return es;
    // The z of the plan point is the polyline's single elevation, so it is replaced by the
    // vertex's own. The output stays untouched on failure.
    point.set(world.x, world.y, elevationOrZero(index));
    return Acad::eOk;
}

// An invalid index gives the origin, which cannot be told from a vertex really lying there;
// getPointAt reports the difference.
AcGePoint3d VdDb3dPolyline::positionAt(int index) const
{
    AcGePoint3d point;
    return getPointAt(index, point) == Acad::eOk ? point : AcGePoint3d::kOrigin;
}

// An index beyond the last vertex is ignored. A short array is first filled with zeros: with 2
// elevations stored on a 6-vertex line, setting index 4 appends three zeros and then writes entry
// 4.
void VdDb3dPolyline::setElevationAt(unsigned int index, double elevation)
{
    assertWriteEnabled();
    if (index >= m_pPolyline->numVerts())
        return;
    while (m_elevations.length() <= static_cast<int>(index))
        m_elevations.append(0.0);
    m_elevations[static_cast<int>(index)] = elevation;
}

// Answers kNoElevation for an index without a vertex or without a stored height, so the caller can
// tell that from a real height of 0. Internal calculations use elevationOrZero instead.
double VdDb3dPolyline::elevationAt(unsigned int index) const
{
    assertReadEnabled();
    if (index >= m_pPolyline->numVerts() || static_cast<int>(index) >= m_elevations.length())
        return kNoElevation;
    return m_elevations[static_cast<int>(index)];
}

double VdDb3dPolyline::elevationOrZero(int index) const
{
    return index >= 0 && index < m_elevations.length() ? m_elevations[index] : 0.0;
}

// The height at the end of segment index. After the last vertex it wraps to vertex 0, which serves
// the closing segment: on a 4-vertex line, index 3 reads vertex 0. It does not ask whether the
// line is closed, so callers limit the index.
double VdDb3dPolyline::endElevationOf(int index) const
{
    const int n = static_cast<int>(m_pPolyline->numVerts());
    return elevationOrZero(index + 1 >= n ? 0 : index + 1);
}

Acad::ErrorStatus VdDb3dPolyline::getBulgeAt(int index, double& bulge) const
{
    assertReadEnabled();
    if (index < 0)
        return Acad::eInvalidIndex;
    return m_pPolyline->getBulgeAt(static_cast<unsigned int>(index), bulge);
}

Acad::ErrorStatus VdDb3dPolyline::setBulgeAt(int index, double bulge)
{
    assertWriteEnabled();
    if (index < 0)
        return Acad::eInvalidIndex;
    return m_pPolyline->setBulgeAt(static_cast<unsigned int>(index), bulge);
}

// Maps the plan polyline's segment kinds to this class's own enumeration; a negative index and any
// other kind become kEmpty. The kind is judged in plan, so two vertices that differ only in height
// count as coincident.
VdDb3dPolyline::VdSegType VdDb3dPolyline::segType(int index) const
{
    assertReadEnabled();
    if (index < 0)
        return kEmpty;
    switch (m_pPolyline->segType(static_cast<unsigned int>(index)))
    {
    case AcDbPolyline::kLine:
        return kLine;
    case AcDbPolyline::kArc:
        return kArc;
    case AcDbPolyline::kCoincident:
        return kCoincident;
    case AcDbPolyline::kPoint:
        return kPoint;
    default:
        return kEmpty;
    }
}

Acad::ErrorStatus VdDb3dPolyline::getLineSegAt(int index, AcGeLineSeg3d& line) const
{
    assertReadEnabled();
    if (index < 0)
        return Acad::eInvalidIndex;
    AcGeLineSeg3d plan;
    const Acad::ErrorStatus es = m_pPolyline->getLineSegAt(static_cast<unsigned int>(index), plan);
    if (es != Acad::eOk)
        return es;
    AcGePoint3d start = plan.startPoint();
    AcGePoint3d end = plan.endPoint();
    // The plan segment is flat, so both ends receive their vertex heights before the result is
    // set. On a closing segment the end height is that of vertex 0.
    start.z = elevationOrZero(index);
    end.z = endElevationOf(index);
    line.set(start, end);
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolyline::getLineSegAt(int index, AcGeLineSeg2d& line) const
{
    assertReadEnabled();
    return index < 0 ? Acad::eInvalidIndex : m_pPolyline->getLineSegAt(static_cast<unsigned int>(index), line);
}

Acad::ErrorStatus VdDb3dPolyline::getArcSegAt(int index, AcGeCircArc2d& arc) const
{
    assertReadEnabled();
    return index < 0 ? Acad::eInvalidIndex : m_pPolyline->getArcSegAt(static_cast<unsigned int>(index), arc);
}

// The arc stays in the plane of the plan polyline, since a circular arc cannot hold two different
// end heights. Code that needs heights along it interpolates them, as getSamplePoints does.
Acad::ErrorStatus VdDb3dPolyline::getArcSegAt(int index, AcGeCircArc3d& arc) const
{
    assertReadEnabled();
    return index < 0 ? Acad::eInvalidIndex : m_pPolyline->getArcSegAt(static_cast<unsigned int>(index), arc);
}

// ---------------------------------------------------------------------------------------------
// Sampling, elevations, length
// ---------------------------------------------------------------------------------------------

// k = ceil(L / step) as an integer; k points when k >= 2, else k + 1. Capped so that a tiny
// step over a long segment cannot exhaust memory.
int VdDb3dPolyline::pointCountFor(double length, double step)
{
    // Length 10 with step 3 gives k = 4, hence 4 points and three pieces of 3.33. Length 2 with
    // step 3 gives k = 1, hence the 2 ends.
    const double k = std::ceil(length / step);
    // Written as a negation so that NaN is caught as well as a negative quotient; both fall back
    // to the two ends.
    if (!(k >= 0.0))
        return 2;
    // The comparison is made in double before the cast, because converting a value too large for
    // int is undefined.
    const int count = k >= static_cast<double>(kMaxSamplePoints) ? kMaxSamplePoints : static_cast<int>(k);
    return count >= 2 ? count : count + 1;
}

// Builds one run of 3-D points for the whole line: each vertex once, followed by the inner points
// of the segment that starts there. A segment with a step of 0 adds no inner points, so an arc
// then appears as its chord. No further segment is started once the point limit is reached.
void VdDb3dPolyline::getSamplePoints(AcGePoint3dArray& points) const
{
    assertReadEnabled();
    const int n = static_cast<int>(m_pPolyline->numVerts());
    for (int i = 0; i < n && points.length() < kMaxSamplePoints; ++i)
    {
        points.append(positionAt(i));
        const double e0 = elevationOrZero(i);
        const double e1 = endElevationOf(i);
        AcGePoint3dArray inner;
        const VdSegType type = segType(i);
        if (type == kArc && m_arcStep != 0.0)
        {
            AcGeCircArc3d arc;
            m_pPolyline->getArcSegAt(static_cast<unsigned int>(i), arc);
            // A positive step divides the arc into equal pieces by length; a negative one is
            // handed on as a sagitta with its sign removed.
            if (m_arcStep > 0.0)
            {
                const double length =
                    arc.length(arc.paramOf(arc.startPoint()), arc.paramOf(arc.endPoint()));
                appendEvenly(arc, pointCountFor(length, m_arcStep), inner);
            }
            else
                getSamplePoints(arc, -m_arcStep, inner);
        }
        else if (type == kLine && m_lineStep != 0.0)
        {
            AcGeLineSeg3d line;
            getLineSegAt(i, line);
            appendEvenly(line, pointCountFor(line.length(), m_lineStep), inner);
        }
        const int count = inner.length();
        // The first and last sample are skipped because they are the segment's vertices, which
        // positionAt supplies with their exact coordinates. Fewer than three samples therefore add
        // nothing.
        for (int j = 1; j + 1 < count; ++j)
        {
            AcGePoint3d point = inner[j];
            // The height rises evenly by sample number. From 2 to 6 over 5 samples, the three
            // inner points get 3, 4 and 5.
            point.z = e0 + j * (e1 - e0) / (count - 1);
            points.append(point);
        }
    }
    // A closed line ends on its first point again, so a plain point run draws the closing segment.
    // The test avoids a duplicate when the last sample already lies there.
    if (n > 0 && isClosed())
    {
        const AcGePoint3d first = positionAt(0);
        if (!points.last().isEqualTo(first))
            points.append(first);
    }
}

// Divides an arc so that a full chord departs from it by the given sagitta. The half angle of such
// a chord is acos((r - sagitta) / r): with r = 10 and sagitta 1, one chord spans about 9.02 of
// arc, and an arc 25 long gets its start, points at 9.02 and 18.04, and its end. Heights are left
// to the caller.
void VdDb3dPolyline::getSamplePoints(const AcGeCircArc3d& arc, double sagitta, AcGePoint3dArray& points) const
{
    const double r = std::fabs(arc.radius());
    // A sagitta that is not positive, is NaN or exceeds the radius adds no points at all.
    // getSamplePointsAt recognises this by the unchanged length of the array.
    if (!(sagitta > 0.0) || sagitta > r)
        return;
    AcGeInterval range;
    arc.getInterval(range);
    const double from = range.lowerBound();
    const double total = arc.length(from, range.upperBound());
    // The arc length that one chord of that sagitta spans.
    const double chordArc = 2.0 * r * std::acos((r - sagitta) / r);
    points.append(arc.startPoint());
    // A sagitta tiny against the radius can round the chord arc to 0, and the loop would then make
    // no progress along the arc; the finite length and the point limit bound it too. The end point
    // is added separately because the last piece is usually shorter.
    if (chordArc > 0.0 && std::isfinite(total))
        for (int d = 1; d * chordArc < total && d < kMaxSamplePoints; ++d)
            points.append(arc.evalPoint(arc.paramAtLength(from, d * chordArc)));
    points.append(arc.endPoint());
}

// Samples one segment and appends to points, both ends included, whereas getSamplePoints takes the
// ends from the vertices. Kinds other than line and arc, and invalid indexes, answer
// eInvalidIndex.
Acad::ErrorStatus VdDb3dPolyline::getSamplePointsAt(int index, AcGePoint3dArray& points) const
{
    assertReadEnabled();
    const VdSegType type = segType(index);
    if (type == kArc)
    {
        const double e0 = elevationOrZero(index);
        const double e1 = endElevationOf(index);
        AcGeCircArc3d arc;
        m_pPolyline->getArcSegAt(static_cast<unsigned int>(index), arc);
        // Remembers where this segment's points begin, so that heights are not written over points
        // the caller already had.
        const int first = points.length();
        if (m_arcStep > 0.0)
        {
            const double length = arc.length(arc.paramOf(arc.startPoint()), arc.paramOf(arc.endPoint()));
            // Two points are added to the usual count: length 10 with step 3 gives 4 + 2 = 6
            // points, five pieces of 2. Taking 2 off the cap first keeps the sum within
            // kMaxSamplePoints.
            appendEvenly(arc, std::min(pointCountFor(length, m_arcStep), kMaxSamplePoints - 2) + 2, points);
        }
        else if (m_arcStep < 0.0)
        {
            getSamplePoints(arc, -m_arcStep, points);
            if (points.length() == first) // a sagitta beyond the radius: the arc's ends
            {
                points.append(arc.startPoint());
                points.append(arc.endPoint());
            }
        }
        else
        {
            points.append(arc.startPoint());
            points.append(arc.endPoint());
        }
        // The branches above leave at least two new points, so m - 1 is never 0. The first gets e0
        // and the last e1.
        const int m = points.length() - first;
        for (int j = 0; j < m; ++j)
            points[first + j].z = e0 + j * (e1 - e0) / (m - 1);
        return Acad::eOk;
    }
    if (type == kLine)
    {
        // The 3-D segment already carries both end heights, so evenly spaced points on it need no
        // separate interpolation.
        AcGeLineSeg3d line;
        getLineSegAt(index, line);
        if (m_lineStep == 0.0)
        {
            points.append(line.startPoint());
            points.append(line.endPoint());
        }
        else
            appendEvenly(line, std::min(pointCountFor(line.length(), m_lineStep), kMaxSamplePoints - 2) + 2, points);
        return Acad::eOk;
    }
    return Acad::eInvalidIndex;
}

// Answers 1 with a new polyline that the caller owns, or 0 with the pointer untouched when fewer
// than two points remain. Arcs become straight pieces and heights are dropped.
int VdDb3dPolyline::getSamplePolyline2d(AcDbPolyline*& polyline) const
{
    AcGePoint3dArray points;
    getSamplePoints(points);
    // The sampled run of a closed line ends with its first point; it is removed because setClosed
    // draws that last segment itself.
    if (points.length() > 1 && isClosed())
        points.removeLast();
    if (points.length() <= 1)
        return 0;
    polyline = new AcDbPolyline(static_cast<unsigned int>(points.length()));
    for (int i = 0; i < points.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
    polyline->setClosed(isClosed());
    return 1;
}

// The same as getSamplePolyline2d but with the sampled heights kept. The caller owns the new
// polyline when the answer is 1.
int VdDb3dPolyline::getSamplePolyline3d(AcDb3dPolyline*& polyline) const
{
    AcGePoint3dArray points;
    getSamplePoints(points);
    if (points.length() > 1 && isClosed())
        points.removeLast();
    if (points.length() <= 1)
        return 0;
    polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, Adesk::kFalse);
    if (isClosed())
        polyline->makeClosed();
    return 1;
}

// The whole part of the parameter names the segment and the fraction the position within it. With
// heights 10, 20 and 14, parameter 1.25 gives 20 + 0.25 * (14 - 20) = 18.5.
double VdDb3dPolyline::elevationAtParam(double param) const
{
    assertReadEnabled();
    const int n = static_cast<int>(m_pPolyline->numVerts());
    if (n == 0)
        return 0.0;
    // Outside the line the elevation of its nearest end.
    const int last = isClosed() ? n : n - 1;
    // Covers a single open vertex, parameters at or before the start, and NaN, which fails every
    // comparison.
    if (last == 0 || !(param > 0.0))
        return elevationOrZero(0);
    const double p = std::min(param, static_cast<double>(last));
    // At the very end the segment index would be one too high, so it is held at the last segment
    // and the fraction becomes 1. On a closed line of 4 vertices, parameter 4 gives segment 3 and
    // thus the height of vertex 0.
    const int i = std::min(static_cast<int>(std::floor(p)), last - 1);
    const double ea = elevationOrZero(i);
    const double eb = endElevationOf(i);
    return ea + (p - i) * (eb - ea);
}

double VdDb3dPolyline::elevationAtPoint(const AcGePoint3d& point) const
{
    assertReadEnabled();
    double param = 0.0;
    // The point is first dropped to the plan polyline's elevation, because a parameter is found
    // only for a point lying on the curve; the caller's z has no influence on the result.
    if (m_pPolyline->getParamAtPoint(AcGePoint3d(point.x, point.y, m_pPolyline->elevation()), param) != Acad::eOk)
    {
        // Off the line: the elevation at its nearest point.
        AcGePoint3d nearest;
        // The search looks along Z, so nearness is judged in plan. When even this fails the answer
        // is 0.0.
        if (m_pPolyline->getClosestPointTo(point, AcGeVector3d::kZAxis, nearest) != Acad::eOk ||
            m_pPolyline->getParamAtPoint(nearest, param) != Acad::eOk)
            return 0.0;
    }
    return elevationAtParam(param);
}

// The distance is measured along the plan polyline, not along the sloping line that length()
// measures.
double VdDb3dPolyline::elevationAtDist(double dist) const
{
    assertReadEnabled();
    double param = 0.0;
    if (m_pPolyline->getParamAtDist(dist, param) != Acad::eOk)
    {
        // Beyond the line: the elevation of the end nearer the distance.
        double end = 0.0;
        m_pPolyline->getEndParam(end);
        param = dist > 0.0 ? end : 0.0;
    }
    return elevationAtParam(param);
}

// Adds up spatial lengths: each segment's plan length and its rise form a right triangle, so a
// plan length of 3 with a rise of 4 counts 5.
double VdDb3dPolyline::length() const
{
    assertReadEnabled();
    const int n = static_cast<int>(m_pPolyline->numVerts());
    // One segment fewer than vertices, plus the closing one when closed. An empty open line gives
    // -1 and the loop does not run.
    const int segments = n + (isClosed() ? 1 : 0) - 1;
    double total = 0.0;
    for (int i = 0; i < segments; ++i)
    {
        const double dz = endElevationOf(i) - elevationOrZero(i);
        if (segType(i) == kArc)
        {
            AcGeCircArc3d arc;
            m_pPolyline->getArcSegAt(static_cast<unsigned int>(i), arc);
            AcGeInterval range;
            arc.getInterval(range);
            const double s = arc.length(range.lowerBound(), range.upperBound());
            // The arc is treated as unrolled with an even rise, so the same right triangle applies
            // to its arc length.
            total += std::sqrt(s * s + dz * dz);
        }
        else
        {
            AcGePoint3d a;
            AcGePoint3d b;
            m_pPolyline->getPointAt(static_cast<unsigned int>(i), a);
            m_pPolyline->getPointAt(static_cast<unsigned int>(i + 1 >= n ? 0 : i + 1), b);
            a.z = elevationOrZero(i);
            b.z = endElevationOf(i);
            total += a.distanceTo(b);
        }
    }
    return total;
}

// ---------------------------------------------------------------------------------------------
// Curve protocol
// ---------------------------------------------------------------------------------------------

Adesk::Boolean VdDb3dPolyline::isClosed() const
{
    assertReadEnabled();
    return m_pPolyline->isClosed();
}

Adesk::Boolean VdDb3dPolyline::isPeriodic() const
{
    assertReadEnabled();
    return m_pPolyline->isPeriodic();
}

// Answers for the plan polyline only; different vertex heights play no part.
Adesk::Boolean VdDb3dPolyline::isPlanar() const
{
    assertReadEnabled();
    return m_pPolyline->isPlanar();
}

Acad::ErrorStatus VdDb3dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    return m_pPolyline->getPlane(plane, planarity);
}

void VdDb3dPolyline::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    m_pPolyline->getEcs(retVal);
}

Acad::ErrorStatus VdDb3dPolyline::getStartParam(double& param) const
{
    assertReadEnabled();
    return m_pPolyline->getStartParam(param);
}

Acad::ErrorStatus VdDb3dPolyline::getEndParam(double& param) const
{
    assertReadEnabled();
    return m_pPolyline->getEndParam(param);
}

Acad::ErrorStatus VdDb3dPolyline::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_pPolyline->getStartPoint(point);
}

Acad::ErrorStatus VdDb3dPolyline::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_pPolyline->getEndPoint(point);
}

// The plan point receives the interpolated height, so the result lies on the line in space. The
// output is left alone when the parameter has no plan point.
Acad::ErrorStatus VdDb3dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    AcGePoint3d plan;
    const Acad::ErrorStatus es = m_pPolyline->getPointAtParam(param, plan);
    if (es != Acad::eOk)
        return es;
    point.set(plan.x, plan.y, elevationAtParam(param));
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    return m_pPolyline->getParamAtPoint(point, param);
}

// Distances here and in getParamAtDist run along the plan polyline. On a sloping line they are
// shorter than the matching part of length().
Acad::ErrorStatus VdDb3dPolyline::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    return m_pPolyline->getDistAtParam(param, dist);
}

Acad::ErrorStatus VdDb3dPolyline::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    return m_pPolyline->getParamAtDist(dist, param);
}

Acad::ErrorStatus VdDb3dPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    assertReadEnabled();
    return m_pPolyline->getDistAtPoint(point, dist);
}

Acad::ErrorStatus VdDb3dPolyline::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_pPolyline->getPointAtDist(dist, point);
}

Acad::ErrorStatus VdDb3dPolyline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return m_pPolyline->getFirstDeriv(param, firstDeriv);
}

Acad::ErrorStatus VdDb3dPolyline::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return m_pPolyline->getFirstDeriv(point, firstDeriv);
}

Acad::ErrorStatus VdDb3dPolyline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return m_pPolyline->getSecondDeriv(param, secDeriv);
}

Acad::ErrorStatus VdDb3dPolyline::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return m_pPolyline->getSecondDeriv(point, secDeriv);
}

Acad::ErrorStatus VdDb3dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
    assertReadEnabled();
    return m_pPolyline->getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Acad::ErrorStatus VdDb3dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                    AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    return m_pPolyline->getClosestPointTo(givenPoint, direction, pointOnCurve, extend);
}

// The projection is made from the plan polyline, without the vertex heights. The caller owns the
// resulting curve.
Acad::ErrorStatus VdDb3dPolyline::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return m_pPolyline->getOrthoProjectedCurve(plane, projectedCurve);
}

Acad::ErrorStatus VdDb3dPolyline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                                    AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return m_pPolyline->getProjectedCurve(plane, projectionDir, projectedCurve);
}

Acad::ErrorStatus VdDb3dPolyline::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    return m_pPolyline->getSpline(spline);
}

Acad::ErrorStatus VdDb3dPolyline::extend(double newParam)
{
    assertWriteEnabled();
    return m_pPolyline->extend(newParam);
}

Acad::ErrorStatus VdDb3dPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    return m_pPolyline->extend(extendStart, toPoint);
}

Acad::ErrorStatus VdDb3dPolyline::getArea(double& area) const
{
    assertReadEnabled();
    return m_pPolyline->getArea(area);
}

// Each vertex of the target takes the elevation of this line at the plan point of this line
// nearest to it; vertices without a nearest point keep theirs.
void VdDb3dPolyline::takeElevationsFromNearest(VdDb3dPolyline& target) const
{
    const int n = static_cast<int>(target.m_pPolyline->numVerts());
    for (int j = 0; j < n; ++j)
    {
        AcGePoint3d vertex;
        AcGePoint3d nearest;
        target.m_pPolyline->getPointAt(static_cast<unsigned int>(j), vertex);
        if (m_pPolyline->getClosestPointTo(vertex, nearest, Adesk::kFalse) == Acad::eOk)
            target.setElevationAt(static_cast<unsigned int>(j), elevationAtPoint(nearest));
    }
}

// Offsets the plan and then gives each resulting polyline heights from this line. The output array
// is emptied before it takes the new curves, which the caller owns; on failure it keeps its
// contents.
Acad::ErrorStatus VdDb3dPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    AcDbVoidPtrArray planCurves;
    if (m_pPolyline->getOffsetCurves(offsetDist, planCurves) != Acad::eOk)
    {
        // Whatever was produced before the failure belongs to this method and would leak
        // otherwise.
        for (int i = 0; i < planCurves.length(); ++i)
            delete static_cast<AcDbEntity*>(planCurves[i]);
        return Acad::eNotImplementedYet;
    }
    AcDbVoidPtrArray lines;
    for (int i = 0; i < planCurves.length(); ++i)
    {
        auto* plan = static_cast<AcDbEntity*>(planCurves[i]);
        auto* planLine = AcDbPolyline::cast(plan);
        if (planLine != nullptr)
        {
            // Copying this line first carries over the steps and properties; setPolyline then
            // exchanges the plan.
            auto* line = new VdDb3dPolyline(*this);
            line->setPolyline(planLine);
            // One result with the same number of vertices is taken to correspond vertex by vertex,
            // so the heights are copied by index. Several pieces, or vertices added or lost by the
            // offset, break that match, and the nearest plan point decides instead.
            if (planCurves.length() == 1 && line->m_pPolyline->numVerts() == m_pPolyline->numVerts())
            {
                for (unsigned int j = 0; j < m_pPolyline->numVerts(); ++j)
                    line->setElevationAt(j, elevationOrZero(static_cast<int>(j)));
            }
            else
                takeElevationsFromNearest(*line);
            line->setPropertiesFrom(this);
            lines.append(line);
        }
        // The plan curve was only an intermediate; a result that is not an AcDbPolyline is dropped
        // here too.
        delete plan;
    }
    offsetCurves.setLogicalLength(0);
    offsetCurves.append(lines);
    return Acad::eOk;
}

// Splits the plan and gives each piece the heights this line has at the piece's vertices. Heights
// 0 and 10 split at parameter 0.5 yield pieces running 0 to 5 and 5 to 10. New pieces are
// appended, so earlier entries of curveSegments stay.
Acad::ErrorStatus VdDb3dPolyline::getSplitCurves(const AcGeDoubleArray& params,
                                                 AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    if (m_pPolyline->getSplitCurves(params, pieces) != Acad::eOk)
    {
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbEntity*>(pieces[i]);
        return Acad::eNotImplementedYet;
    }
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* plan = static_cast<AcDbEntity*>(pieces[i]);
        auto* planLine = AcDbPolyline::cast(plan);
        VdDb3dPolyline* line = nullptr;
        if (planLine != nullptr)
        {
            line = new VdDb3dPolyline(*this);
            line->setPolyline(planLine);
            const int n = static_cast<int>(planLine->numVerts());
            // The length is set first because the loop writes by index, and it replaces the
            // heights inherited from the copy.
            line->m_elevations.setLogicalLength(n);
            for (int j = 0; j < n; ++j)
            {
                AcGePoint3d vertex;
                planLine->getPointAt(static_cast<unsigned int>(j), vertex);
                // The parameter is sought on this line, not on the piece, whose own parameters
                // start again at 0.
                const double param = paramOn(*m_pPolyline, vertex);
                line->m_elevations[j] = param >= 0.0 ? elevationAtParam(param) : 0.0;
            }
            line->setLayer(layerId());
        }
        delete plan;
        if (line != nullptr)
            curveSegments.append(line);
    }
    return Acad::eOk;
}

// Turns the points into parameters and hands them to the overload above. One point that does not
// lie on the line in plan makes the whole call fail before anything is split.
Acad::ErrorStatus VdDb3dPolyline::getSplitCurves(const AcGePoint3dArray& points,
                                                 AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i)
    {
        // The caller's z is replaced by the plan's elevation, so points taken from the sloping
        // line are found as well.
        AcGePoint3d onPlan(points[i].x, points[i].y, m_pPolyline->elevation());
        double param = 0.0;
        if (m_pPolyline->getParamAtPoint(onPlan, param) != Acad::eOk)
            return Acad::eNotImplementedYet;
        params.append(param);
    }
    // The points may come in any order, while the split needs its parameters in increasing order
    // along the line.
    std::sort(params.begin(), params.end());
    return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus VdDb3dPolyline::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                              const AcGePoint3d& pickPoint,
                                                              const AcGeMatrix3d& viewXform, int& numPaths,
                                                              AcDbFullSubentPath*& subentPaths, int numInserts,
                                                              AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    return m_pPolyline->getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths,
                                                 numInserts, entAndInsertStack);
}

Acad::ErrorStatus VdDb3dPolyline::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                              AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    return m_pPolyline->getGsMarkersAtSubentPath(subPath, gsMarkers);
}

AcDbEntity* VdDb3dPolyline::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    return m_pPolyline->subentPtr(id);
}

Acad::ErrorStatus VdDb3dPolyline::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                   AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                   Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    // The array may already hold points from earlier calls; only those added by this intersection
    // have their heights replaced.
    const int first = points.length();
    const Acad::ErrorStatus es = m_pPolyline->intersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
    for (int i = first; i < points.length(); ++i)
    {
        // The intersection is found on the flat plan polyline, so the line's height at that plan
        // position is put in afterwards.
        const double param = paramOn(*m_pPolyline, AcGePoint3d(points[i].x, points[i].y, m_pPolyline->elevation()));
        // A point on the extension of the line takes the elevation of its nearest point.
        points[i].z = param >= 0.0 ? elevationAtParam(param) : elevationAtPoint(points[i]);
    }
    return es;
}

Acad::ErrorStatus VdDb3dPolyline::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                   const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                   Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return m_pPolyline->intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

// Lets the plan polyline find the snap points and then raises those lying on the line to its
// height there.
Acad::ErrorStatus VdDb3dPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    AcGePoint3dArray planPoints;
    m_pPolyline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, planPoints, geomIds);
    for (int i = 0; i < planPoints.length(); ++i)
    {
        AcGePoint3d nearest;
        if (m_pPolyline->getClosestPointTo(planPoints[i], nearest, Adesk::kFalse) != Acad::eOk)
            continue;
        // A point away from the curve, such as an arc's centre, has no height on the line and is
        // passed on as found.
        if (planPoints[i].isEqualTo(nearest))
        {
            const double param = paramOn(*m_pPolyline, nearest);
            nearest.z = param >= 0.0 ? elevationAtParam(param) : nearest.z;
            snapPoints.append(nearest);
        }
        else
            snapPoints.append(planPoints[i]);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    return m_pPolyline->transformBy(xform);
}

Acad::ErrorStatus VdDb3dPolyline::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const
{
    assertReadEnabled();
    return m_pPolyline->getTransformedCopy(xform, entity);
}

Acad::ErrorStatus VdDb3dPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return m_pPolyline->getGeomExtents(extents);
}

Acad::ErrorStatus VdDb3dPolyline::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{C07A5D2A-4A62-4719-A1ED-6B341B696E3E}", pClsid);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------------------------

bool VdDb3dPolyline::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    // The caller's array is emptied, not freed: entities it still pointed to stay the caller's
    // concern. The new copy belongs to the caller as well.
    entities.setLogicalLength(0);
    auto* plan = new AcDbPolyline;
    // Copies the plan polyline instead of sampling it, so arcs remain true arcs in the flat model.
    plan->copyFrom(m_pPolyline);
    plan->setLayer(layerId());
    plan->setElevation(0.0);
    entities.append(plan);
    return true;
}

bool VdDb3dPolyline::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    getSamplePoints(points);
    // Tested before the array is cleared, so an answer of false leaves the caller's entities in
    // place.
    if (points.length() < 2)
        return false;
    entities.setLogicalLength(0);
    auto* line = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, isClosed());
    line->setPropertiesFrom(this);
    // Has to follow setPropertiesFrom, which would otherwise put this line's own linetype back.
    // Without a working database that linetype is kept.
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
        line->setLinetype(db->continuousLinetype());
    entities.append(line);
    return true;
}

// Obtains the parts by drawing into a recorder, so the exploded result follows what subWorldDraw
// shows. The new entities are appended to entitySet.
Acad::ErrorStatus VdDb3dPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // Drawing is not a const operation, so a copy on the stack is drawn instead of this object.
    // The cast below only supplies the recorder with its non-const source.
    VdDb3dPolyline copy(*this);
    VdGiWorldDraw recorder(const_cast<VdDb3dPolyline*>(this));
    copy.worldDraw(&recorder);
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    entitySet.append(recorded);
    return Acad::eOk;
}

Adesk::Boolean VdDb3dPolyline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const AcGiRegenType regen = worldDraw->regenType();
    // Only regeneration types from standard display up to proxy graphics are drawn. kTrue tells
    // the display system that no per-viewport drawing is needed.
    if (regen < kAcGiStandardDisplay || regen > kAcGiSaveWorldDrawForProxy)
        return Adesk::kTrue;
    AcGePoint3dArray points;
    getSamplePoints(points);
    if (points.length() < 2)
        return Adesk::kTrue;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setLayer(layerId());
    traits.setLineType(linetypeId());
    traits.setTrueColor(entityColor());
    // The primitive draws an open run; a closed line looks closed because getSamplePoints repeats
    // its first point at the end.
    worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr(), nullptr, -1);
    return Adesk::kTrue;
}

void VdDb3dPolyline::subList() const
{
    assertReadEnabled();
    VdDbCurve::subList();
    const bool closed = isClosed();
    acutPrintf(L"\n%24s", closed ? L"Замкнутая" : L"Разомкнутая");
    int precision = 4;
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
        precision = db->luprec();
    CString format;
    // Builds one format from another: the doubled percent sign leaves a single one, so precision 4
    // yields "%-12.4f", left-aligned and 12 characters wide.
    format.Format(L"%%-12.%df", precision);
    const auto number = [&format](double value) {
        CString text;
        text.Format(format, value);
        return text;
    };
    acutPrintf(L"\n%24s  %s", closed ? L"Периметр" : L"Длина", static_cast<const wchar_t*>(number(length())));
    const auto printPoint = [&number](const wchar_t* label, const AcGePoint3d& world) {
        ads_point in = {world.x, world.y, world.z};
        ads_point ucs = {0.0, 0.0, 0.0};
        // The last argument false converts a position, so the origin of the user coordinate system
        // is taken into account.
        acdbWcs2Ucs(in, ucs, false);
        acutPrintf(L"\n%16s  X= %s  Y= %s  Z= %s", label, static_cast<const wchar_t*>(number(ucs[0])),
                   static_cast<const wchar_t*>(number(ucs[1])), static_cast<const wchar_t*>(number(ucs[2])));
    };
    const auto ucsAngle = [](const AcGeVector3d& direction) {
        ads_point in = {direction.x, direction.y, direction.z};
        ads_point ucs = {0.0, 0.0, 0.0};
        // Here true converts a direction, which only turns with the user coordinate system and is
        // not shifted by its origin. The angle lies between -180 and 180 degrees.
        acdbWcs2Ucs(in, ucs, true);
        return vdutRadToDeg(std::atan2(ucs[1], ucs[0]));
    };
    const int n = numVerts();
    for (int i = 0; i < n; ++i)
    {
        CString label;
        label.Format(L"вершина %d:", i + 1);
        printPoint(label, positionAt(i));
        // Straight segments need nothing beyond their vertex; the lines below describe the arc
        // starting at this one.
        if (segType(i) != kArc)
            continue;
        AcGeCircArc3d arc;
        m_pPolyline->getArcSegAt(static_cast<unsigned int>(i), arc);
        double bulge = 0.0;
        vdutGetBulgeFromCurve3d(&arc, bulge);
        acutPrintf(L"\n%16s  %s", L"кривизна:", static_cast<const wchar_t*>(number(bulge)));
        printPoint(L"центр:", arc.center());
        acutPrintf(L"\n%16s  %s", L"радиус:", static_cast<const wchar_t*>(number(arc.radius())));
        acutPrintf(L"\n%16s  %s", L"начальный угол:",
                   static_cast<const wchar_t*>(number(ucsAngle((arc.startPoint() - arc.center()).normal()))));
        acutPrintf(L"\n%16s  %s", L"конечный угол:",
                   static_cast<const wchar_t*>(number(ucsAngle((arc.endPoint() - arc.center()).normal()))));
    }
}

Acad::ErrorStatus VdDb3dPolyline::copyFrom(const AcRxObject* other)
{
    // The cast answers null for a null argument and for an object of another class, so both are
    // refused before anything changes.
    const VdDb3dPolyline* source = VdDb3dPolyline::cast(other);
    if (source == nullptr)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::copyFrom(other);
    if (es != Acad::eOk)
        return es;
    source->assertReadEnabled();
    // Copies the contents into this object's own polyline; the two pointers stay separate.
    m_pPolyline->copyFrom(source->m_pPolyline);
    m_arcStep = source->m_arcStep;
    m_lineStep = source->m_lineStep;
    // Emptied first because append adds to what is there, which would leave the old heights in
    // front of the new ones.
    m_elevations.setLogicalLength(0);
    m_elevations.append(source->m_elevations);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Filing
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version comes directly after the base class's data, followed by plan, elevations, arc
    // step and line step. dwgInFields reads in this same order, so a change to one needs the other
    // and a new version number.
    filer->writeUInt32(kCurrentVersion);
    if ((es = m_pPolyline->dwgOutFields(filer)) != Acad::eOk)
        return es;
    AcGeDwgIO::outFields(filer, m_elevations);
    filer->writeDouble(m_arcStep);
    filer->writeDouble(m_lineStep);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDb3dPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A record from a newer version cannot be interpreted here, so the host is asked to keep it as
    // a proxy. Version 0 carries no further items and leaves the members as they are.
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Read whole into new values; taken only when the stream is sound.
    auto plan = std::make_unique<AcDbPolyline>();
    // The unique_ptr frees the half-read polyline on each early return below.
    if ((es = plan->dwgInFields(filer)) != Acad::eOk)
        return es;
    AcGeDoubleArray elevations;
    AcGeDwgIO::inFields(filer, elevations);
    double arcStep = 0.0;
    double lineStep = 0.0;
    filer->readDouble(&arcStep);
    filer->readDouble(&lineStep);
    // One check covers the elevation and step reads above; an error returns before the members
    // below are replaced.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    // Gives a vertex without a stored height the value 0.0, so every index of the plan has an
    // entry. Surplus heights are not cut off.
    while (elevations.length() < static_cast<int>(plan->numVerts()))
        elevations.append(0.0);
    // Stored bulges are kept as they are, major arcs (|bulge| > 1) included: the grips make
    // them. The plan polyline refuses a bulge that is not a number as a damaged stream.
    delete m_pPolyline;
    // Ownership passes to the member only now, after the last point at which reading can fail.
    m_pPolyline = plan.release();
    m_elevations = elevations;
    m_arcStep = arcStep;
    m_lineStep = lineStep;
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("VdDb3dPolyline"));
    // Follows the subclass marker directly, because dxfInFields expects the version as the first
    // item after it.
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersion));
    return filer->filerStatus();
}

Acad::ErrorStatus VdDb3dPolyline::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Without this class's marker at the current position there is nothing to read, and the
    // filer's own status is the answer.
    if (!filer->atSubclassData(ACRX_T("VdDb3dPolyline")))
        return filer->filerStatus();
    resbuf rb;
    es = filer->readItem(&rb);
    if (es != Acad::eOk)
        return es;
    if (rb.restype != AcDb::kDxfInt16)
    {
        // The unexpected item is returned to the stream, so it is not lost to whoever reads next,
        // before the error is set.
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: expected group code %d (version #)"),
                        AcDb::kDxfInt16);
        return filer->filerStatus();
    }
    // The unsigned cast makes a negative version very large, so it is turned away along with the
    // newer ones.
    if (static_cast<Adesk::UInt32>(rb.resval.rint) > kCurrentVersion)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
