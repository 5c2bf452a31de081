/*
 * Keeps a surface breakline as an entity: the inherited polyline with its elevations, a type, a
 * number, a description, a surface name and, for fault types, a second list of upper elevations.
 * Outside the fault types that list is empty; for a fault it runs parallel to the vertices, and
 * keepElevationsUpInStep restores this after edits and after reading. Drawing, snapping and
 * exploding build temporary lower and upper lines with getDownPolyline and getUpPolyline. Offsets
 * and splits work on the flat plan polyline, and both kinds of elevation are then read back from
 * this breakline by position. Filing handles the base class data first, in a fixed order.
 */
#include "VdDbBreakline.h"

#include "VdSfObjectsApp.h"
#include "VdObSettingsDrawing.h"
#include "vdedColors.h"
#include "vdobFunctions.h"
#include "vdsfEntityHelpers.h"
#include "vdsfFunctions.h"
#include "vdutDatabase.h"
#include "vdutNumbers.h"
#include "vdutView.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolyline.h"
#include "db/AcGeDwgIO.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <climits>
#include <cmath>
#include <memory>

// Registers the class with the ObjectARX runtime, which VdDbBreakline::cast relies on.
// VDDBBREAKLINE is the entity's name in DXF files and has to stay the same for existing files to
// load as this class.
ACRX_DXF_DEFINE_MEMBERS(VdDbBreakline, VdDb3dPolyline, 29, 6, 3071, VDDBBREAKLINE,
                        VdSrfObjects | Object of VdDbBreakline)

namespace vdDbBreaklineImpl
{
// Selection markers of the parts drawn.
constexpr Adesk::GsMarker kMarkerLine = 0;
// Marks the upper line of a fault, or its side line in plan view. subGetOsnapPoints takes any
// marker other than those of the line and the labels as a pick on this part.
constexpr Adesk::GsMarker kMarkerUpper = 1;
// A pick on a label snaps to the lower line, just as a pick on the line does.
constexpr Adesk::GsMarker kMarkerLabels = 3;
} // namespace vdDbBreaklineImpl

using namespace vdDbBreaklineImpl;

// Only the low 8 bits of the type are kept, so 257 becomes 1. The list of upper elevations needs
// no filling here, since there are no vertices yet.
VdDbBreakline::VdDbBreakline(int type)
    : VdDb3dPolyline(1.0, 0.0), m_breaklineType(static_cast<Adesk::UInt8>(type & 0xFF))
{
}

// The number and the surface name are not copied. takeSplitPieces sets both again on its pieces,
// and getOffsetCurves leaves them as the constructor made them.
VdDbBreakline::VdDbBreakline(const VdDbBreakline& source)
    : VdDb3dPolyline(source), m_breaklineType(source.m_breaklineType), m_elevationsUp(source.m_elevationsUp),
      m_description(source.m_description)
{
}

VdDbBreakline::~VdDbBreakline() = default;

// Copies the number and the surface name too, which the copy constructor does not. The type and
// the upper elevations are taken together, so the list still fits the type.
void VdDbBreakline::loadData(const VdDbBreakline& source)
{
    assertWriteEnabled();
    VdDb3dPolyline::loadData(source);
    m_breaklineType = source.m_breaklineType;
    m_elevationsUp = source.m_elevationsUp;
    m_number = source.m_number;
    m_description = source.m_description;
    m_surfaceName = source.m_surfaceName;
}

// ---------------------------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------------------------

Adesk::Int32 VdDbBreakline::number() const
{
    assertReadEnabled();
    return m_number;
}

// Takes any value unchecked. forgetSurface uses -1 for a clone, and takeSplitPieces gives INT_MIN
// to the pieces after the first.
Acad::ErrorStatus VdDbBreakline::setNumber(Adesk::Int32 number)
{
    assertWriteEnabled();
    m_number = number;
    return Acad::eOk;
}

CString VdDbBreakline::description() const
{
    assertReadEnabled();
    return m_description;
}

Acad::ErrorStatus VdDbBreakline::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
    return Acad::eOk;
}

CString VdDbBreakline::surfaceName() const
{
    assertReadEnabled();
    return m_surfaceName;
}

Acad::ErrorStatus VdDbBreakline::setSurfaceName(const CString& name)
{
    assertWriteEnabled();
    m_surfaceName = name;
    return Acad::eOk;
}

Adesk::UInt8 VdDbBreakline::breaklineType() const
{
    assertReadEnabled();
    return m_breaklineType;
}

bool VdDbBreakline::isFault() const
{
    assertReadEnabled();
    return isFaultType(m_breaklineType);
}

// Types without elevations put every vertex at 0; a line becoming a fault gets its upper
// elevations half a unit above the vertices, one that stops being one loses them.
Acad::ErrorStatus VdDbBreakline::setBreaklineType(Adesk::UInt8 type)
{
    assertWriteEnabled();
    const int n = numVerts();
    switch (type)
    {
    case kStandard:
    case kFixedElevations:
        // Dropping the list loses the upper elevations for good: a later change back to a fault
        // type starts again from the default height.
        m_elevationsUp.setLogicalLength(0);
        break;
    case kNoElevations:
    case kNoElevationsOther:
        // The vertex elevations are overwritten, so a later change of type does not bring them
        // back.
        for (int i = 0; i < n; ++i)
            setElevationAt(static_cast<unsigned int>(i), 0.0);
        m_elevationsUp.setLogicalLength(0);
        break;
    case kFaultNegativeSide:
    case kFaultPositiveSide:
        // m_breaklineType still holds the old type here, which is why it is assigned after the
        // switch. Going from one fault type to the other keeps the upper elevations and changes
        // just the side. A standard line with vertices at 10 and 12 gets 10.5 and 12.5.
        if (!isFaultType(m_breaklineType))
        {
            m_elevationsUp.setLogicalLength(0);
            for (int i = 0; i < n; ++i)
                m_elevationsUp.append(elevationAt(static_cast<unsigned int>(i)) + kDefaultFaultHeight);
        }
        break;
    default:
        break;
    }
    m_breaklineType = type;
    // Covers types above the named ones, which reach the default branch and hold no upper
    // elevations.
    if (type > kNoElevationsOther)
        m_elevationsUp.setLogicalLength(0);
    return Acad::eOk;
}

// Restores the rule that a fault has one upper elevation per vertex and any other type has none.
// Surplus entries go from the end and missing ones are added at the end, so a caller that changes
// a vertex in the middle must first adjust that entry itself. With vertices at 1, 2 and 3 and the
// list {5}, the result is {5, 2.5, 3.5}.
void VdDbBreakline::keepElevationsUpInStep()
{
    if (!isFaultType(m_breaklineType))
    {
        m_elevationsUp.setLogicalLength(0);
        return;
    }
    const int n = numVerts();
    if (m_elevationsUp.length() > n)
        m_elevationsUp.setLogicalLength(n);
    // The list's own length is the index of the next vertex without an entry, so each pass fills
    // one and the loop ends at n.
    while (m_elevationsUp.length() < n)
        m_elevationsUp.append(elevationAt(static_cast<unsigned int>(m_elevationsUp.length())) + kDefaultFaultHeight);
}

// ---------------------------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbBreakline::addVertexAt(int index, const AcGePoint3d& point, double bulge, double elevationUp)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDb3dPolyline::addVertexAt(index, point, bulge);
    if (es == Acad::eOk && isFaultType(m_breaklineType))
    {
        // The entry goes in at the index of the new vertex: {5, 6} with 5.5 at index 1 becomes {5,
        // 5.5, 6}. Without this, the call below would add an entry at the end, and the entries
        // from the new vertex on would belong to the wrong vertices. An index equal to the length
        // appends.
        if (index >= 0 && index <= m_elevationsUp.length())
            m_elevationsUp.insertAt(index, elevationUp);
        keepElevationsUpInStep();
    }
    return es;
}

Acad::ErrorStatus VdDbBreakline::removeVertexAt(int index)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDb3dPolyline::removeVertexAt(index);
    if (es == Acad::eOk && isFaultType(m_breaklineType))
    {
        // Takes out the entry of the removed vertex. Trimming alone would drop the last entry and
        // leave the later ones one vertex off.
        if (index >= 0 && index < m_elevationsUp.length())
            m_elevationsUp.removeAt(index);
        keepElevationsUpInStep();
    }
    return es;
}

void VdDbBreakline::reset(int numVerts)
{
    assertWriteEnabled();
    VdDb3dPolyline::reset(numVerts);
    // The list is cut to the requested count, with a negative count held to 0, and then matched to
    // the vertices that the base class really has.
    if (!isFaultType(m_breaklineType))
        m_elevationsUp.setLogicalLength(0);
    else if (m_elevationsUp.length() > numVerts)
        m_elevationsUp.setLogicalLength(numVerts < 0 ? 0 : numVerts);
    keepElevationsUpInStep();
}

void VdDbBreakline::setPolyline(AcDbPolyline* source)
{
    assertWriteEnabled();
    VdDb3dPolyline::setPolyline(source);
    if (source == nullptr)
        return;
    // When the count differs, the old entries cannot be matched to the new vertices, so each gets
    // the flat elevation of the source: 5 vertices at elevation 0 in place of 4 give five zeros.
    // With an equal count the old entries stay. getOffsetCurves and takeSplitPieces write their
    // own values over these afterwards.
    if (isFaultType(m_breaklineType) && m_elevationsUp.length() != static_cast<int>(source->numVerts()))
    {
        m_elevationsUp.setLogicalLength(0);
        for (unsigned int i = 0; i < source->numVerts(); ++i)
            m_elevationsUp.append(source->elevation());
    }
    // Needed for both paths: it empties the list of a line that is no fault and settles any
    // difference from the vertex count of the base class.
    keepElevationsUpInStep();
}

// ---------------------------------------------------------------------------------------------
// Upper elevations
// ---------------------------------------------------------------------------------------------

double VdDbBreakline::elevationUpAt(int index) const
{
    assertReadEnabled();
    // kNoUpperElevation is the answer for a line that is no fault and for an index outside the
    // list, so callers have to tell it from a real elevation.
    if (!isFaultType(m_breaklineType) || index < 0 || index >= m_elevationsUp.length())
        return kNoUpperElevation;
    return m_elevationsUp[index];
}

void VdDbBreakline::setElevationUpAt(int index, double elevation)
{
    // A call that has nothing to set returns before assertWriteEnabled, so it neither needs the
    // object open for write nor marks it as modified.
    if (!isFaultType(m_breaklineType) || index < 0 || index >= m_elevationsUp.length())
        return;
    assertWriteEnabled();
    m_elevationsUp[index] = elevation;
}

double VdDbBreakline::elevationDeltaAt(int index) const
{
    assertReadEnabled();
    if (!isFaultType(m_breaklineType) || index < 0 || index >= m_elevationsUp.length())
        return kNoUpperElevation;
    // Height of the fault at this vertex: 10.5 over 10 gives 0.5. It is negative where the upper
    // elevation lies below the vertex, the case that isValidFaultElevation reports.
    return m_elevationsUp[index] - elevationAt(static_cast<unsigned int>(index));
}

// Between vertices i and i + 1 (vertex 0 after the last one); the parameter is held to
// 0 ... n - 1 of an open line and 0 ... n of a closed one, so no entry outside the vertices
// is read.
double VdDbBreakline::elevationUpAtParam(double param) const
{
    assertReadEnabled();
    const int n = m_elevationsUp.length();
    if (!isFaultType(m_breaklineType) || n == 0)
        return kNoUpperElevation;
    // Infinity counts as 0 here as well as NaN, so a positive infinity gives the start of the line
    // and not its end. The test also keeps NaN out of the conversion to int below.
    if (!std::isfinite(param) || param < 0.0)
        param = 0.0;
    const double last = isClosed() ? static_cast<double>(n) : static_cast<double>(n - 1);
    if (param > last)
        param = last;
    int i = static_cast<int>(std::floor(param));
    // Reached by a closed line at its full parameter, where the end is vertex 0 again. With three
    // entries, parameter 3 becomes 0.
    if (i >= n)
    {
        i = 0;
        param = 0.0;
    }
    const double lower = m_elevationsUp[i];
    // The wrap to entry 0 serves the closing segment: for {10, 20, 30} closed, parameter 2.25
    // gives 30 + 0.25 * (10 - 30) = 25. On an open line parameter 2 also picks entry 0, but the
    // fraction is then 0 and the result stays 30.
    const double higher = i + 1 < n ? m_elevationsUp[i + 1] : m_elevationsUp[0];
    return lower + (param - i) * (higher - lower);
}

double VdDbBreakline::elevationUpAtPoint(const AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!isFaultType(m_breaklineType))
        return kNoUpperElevation;
    // The point is turned into a parameter of the plan polyline, so it may lie beside the line; a
    // negative parameter is read as the start.
    const double param = vdsf::paramNearest(*polyline(), point);
    return elevationUpAtParam(param < 0.0 ? 0.0 : param);
}

int VdDbBreakline::isValidFaultElevation() const
{
    assertReadEnabled();
    // A line that is no fault has nothing to compare and counts as valid. For a fault, one vertex
    // above its upper elevation is enough for 0, while equal elevations pass.
    if (!isFaultType(m_breaklineType))
        return 1;
    for (int i = 0; i < numVerts() && i < m_elevationsUp.length(); ++i)
    {
        if (elevationAt(static_cast<unsigned int>(i)) > m_elevationsUp[i])
            return 0;
    }
    return 1;
}

void VdDbBreakline::getSapmleElevationsUp(AcGeDoubleArray& elevations) const
{
    assertReadEnabled();
    elevations.setLogicalLength(0);
    if (!isFaultType(m_breaklineType))
        return;
    // Copies just the base part of this breakline, so the plan, with its arcs, is the same and
    // only the elevations are replaced. The base class then does the sampling, and the z values
    // are the interpolated upper elevations.
    VdDb3dPolyline upper(*this);
    // Reads the list by vertex index without a check, so it depends on there being one entry per
    // vertex.
    for (int i = 0; i < upper.numVerts(); ++i)
        upper.setElevationAt(static_cast<unsigned int>(i), m_elevationsUp[i]);
    AcGePoint3dArray points;
    upper.getSamplePoints(points);
    for (int i = 0; i < points.length(); ++i)
        elevations.append(points[i].z);
}

// Replaces whatever the line held with an open chain of chords through the sample points at the
// lower elevations. It works for every type, not just faults, and always returns 1.
int VdDbBreakline::getDownPolyline(VdDb3dPolyline& line) const
{
    assertReadEnabled();
    line.reset(0);
    line.setClosed(0);
    AcGePoint3dArray points;
    getSamplePoints(points);
    // The qualified call stays with the base class version even when the line passed in is of a
    // derived class.
    for (int i = 0; i < points.length(); ++i)
        line.VdDb3dPolyline::addVertexAt(i, points[i], 0.0);
    // Overwrites the entity properties of the line, so a caller that wants its own colour or
    // linetype has to set them afterwards.
    line.setPropertiesFrom(this);
    return 1;
}

// Builds the upper line in four steps: sample this line, make a flat polyline of chords, move it
// sideways by the offset, then give each vertex the upper elevation found at its nearest place on
// this line. It returns 0 when there is no usable result. For a line that is no fault the target
// is then untouched; in the later failures it has already been emptied.
int VdDbBreakline::getUpPolyline(VdDb3dPolyline& line, double offset) const
{
    assertReadEnabled();
    if (!isFaultType(m_breaklineType))
        return 0;
    line.reset(0);
    line.setClosed(0);
    AcGePoint3dArray samples;
    getSamplePoints(samples);
    AcDbPolyline plan;
    for (int i = 0; i < samples.length(); ++i)
        plan.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(samples[i].x, samples[i].y));
    plan.setElevation(polyline()->elevation());
    AcDbVoidPtrArray curves;
    if (plan.numVerts() > 1)
    {
        if (offset != 0.0)
        {
            // The breakline type alone picks the side; the sign passed in is dropped. For
            // kFaultNegativeSide both 0.2 and -0.2 become -0.2, for kFaultPositiveSide both become
            // 0.2.
            const double distance = m_breaklineType == kFaultNegativeSide ? -std::fabs(offset) : std::fabs(offset);
            if (plan.getOffsetCurves(distance, curves) != Acad::eOk)
                vdsf::deleteEntities(curves);
        }
        else
        {
            // Without an offset a heap copy stands in for the result, because plan lives on the
            // stack and the entries of curves are handed to deleteEntities below.
            auto* copy = new AcDbPolyline;
            for (unsigned int i = 0; i < plan.numVerts(); ++i)
            {
                AcGePoint2d vertex;
                plan.getPointAt(i, vertex);
                copy->addVertexAt(i, vertex);
            }
            copy->setElevation(plan.elevation());
            curves.append(copy);
        }
    }
    AcGePoint3dArray points;
    bool built = false;
    // An offset can fall apart into several curves or vanish altogether; neither can be shown as
    // one line, so both end in the return of 0.
    if (curves.length() == 1)
    {
        if (auto* result = AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])); result != nullptr)
        {
            if (result->isClosed() && result->numVerts() > 1)
            {
                AcGePoint2d first;
                AcGePoint2d last;
                result->getPointAt(0, first);
                result->getPointAt(result->numVerts() - 1, last);
                // The result is about to be opened, which would lose its closing segment.
                // Repeating the first vertex at the end keeps it: a closed square of 4 vertices
                // becomes an open line of 5. If the ends already meet, nothing is added.
                if (!first.isEqualTo(last))
                    result->addVertexAt(result->numVerts(), first);
            }
            result->setClosed(Adesk::kFalse);
            for (unsigned int i = 0; i < result->numVerts(); ++i)
            {
                AcGePoint2d vertex;
                result->getPointAt(i, vertex);
                AcGePoint3d point(vertex.x, vertex.y, 0.0);
                // The vertex may have been moved sideways, so the elevation comes from the nearest
                // place on this breakline and not from an index.
                point.z = elevationUpAtPoint(point);
                points.append(point);
            }
            built = true;
        }
    }
    // The points are already copied out of the result, so the curves can go before the line is
    // filled.
    vdsf::deleteEntities(curves);
    if (!built)
        return 0;
    for (int i = 0; i < points.length(); ++i)
        line.VdDb3dPolyline::addVertexAt(i, points[i], 0.0);
    line.setPropertiesFrom(this);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Offsets and splits
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbBreakline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    AcDbVoidPtrArray planCurves;
    if (polyline()->getOffsetCurves(offsetDist, planCurves) != Acad::eOk)
    {
        vdsf::deleteEntities(planCurves);
        return Acad::eInvalidInput; // status 1
    }
    // Types without elevations are left out, as there is nothing to interpolate for them. A fault
    // needs both its lower and its upper elevations derived.
    const bool rederive = m_breaklineType == kStandard || m_breaklineType == kFixedElevations ||
                          isFaultType(m_breaklineType);
    AcDbVoidPtrArray lines;
    for (int i = 0; i < planCurves.length(); ++i)
    {
        auto* plan = AcDbPolyline::cast(static_cast<AcRxObject*>(planCurves[i]));
        if (plan == nullptr)
            continue;
        auto* line = new VdDbBreakline(*this);
        line->setPolyline(plan);
        // One result with the same number of vertices is taken to match this line vertex by
        // vertex, so nothing is derived. If 3 vertices turn into 2 or 4, or several curves come
        // back, each vertex is looked up.
        if (rederive && (planCurves.length() > 1 || line->numVerts() != numVerts()))
        {
            for (int j = 0; j < line->numVerts(); ++j)
            {
                AcGePoint3d vertex;
                line->getPointAt(j, vertex);
                AcGePoint3d nearest;
                // The search runs at the plan polyline's elevation, so the height of the vertex
                // plays no part, and kFalse confines it to the curve itself. On failure the vertex
                // keeps both of its elevations.
                if (polyline()->getClosestPointTo(AcGePoint3d(vertex.x, vertex.y, polyline()->elevation()), nearest,
                                                  Adesk::kFalse) != Acad::eOk)
                    continue;
                line->setElevationAt(static_cast<unsigned int>(j), elevationAtPoint(nearest));
                if (isFaultType(m_breaklineType))
                    line->setElevationUpAt(j, elevationUpAtPoint(nearest));
            }
        }
        line->setPropertiesFrom(this);
        lines.append(line);
    }
    vdsf::deleteEntities(planCurves);
    // The results are appended behind whatever offsetCurves already holds, and the caller owns
    // them from here on.
    offsetCurves.append(lines);
    return Acad::eOk;
}

// Turns the flat pieces from either getSplitCurves overload into breaklines and releases the
// pieces. The results are appended to curveSegments and owned by the caller.
Acad::ErrorStatus VdDbBreakline::takeSplitPieces(AcDbVoidPtrArray& pieces, AcDbVoidPtrArray& curveSegments) const
{
    // Only a line with a number above 0 is recorded as the last one split. Boundary splits share
    // the closed flag but have a number field of their own.
    if (m_number > 0 && pieces.length() > 0)
    {
        if (VdSfObjectsApp* app = vdsfGetApplication())
        {
            app->m_nLastSplitBreaklineNumber = m_number;
            app->m_bLastSplitClosed = isClosed() ? 1 : 0;
        }
    }
    int made = 0;
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* plan = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[i]));
        if (plan == nullptr)
            continue;
        auto* line = new VdDbBreakline(*this);
        // The first breakline made keeps the number and the others get INT_MIN. Counting by made
        // means that a skipped piece does not take the number.
        line->setNumber(made == 0 ? m_number : INT_MIN);
        line->setSurfaceName(m_surfaceName);
        line->setPolyline(plan);
        const int n = line->numVerts();
        for (int j = 0; j < n; ++j)
        {
            AcGePoint3d vertex;
            line->getPointAt(j, vertex);
            line->setElevationAt(static_cast<unsigned int>(j), elevationAtPoint(vertex));
            // Direct access is in range because setPolyline has just brought the list to one entry
            // per vertex. The value is interpolated on the unsplit line, so the pieces meet at the
            // same upper elevation where they were cut.
            if (isFaultType(m_breaklineType))
                line->m_elevationsUp[j] = elevationUpAtPoint(vertex);
        }
        line->setLayer(layerId());
        curveSegments.append(line);
        ++made;
    }
    vdsf::deleteEntities(pieces);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBreakline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    // Splits the plan polyline at curve parameters; the overload below does the same with points.
    // If it fails, pieces already made are released and curveSegments stays unchanged.
    if (polyline()->getSplitCurves(params, pieces) != Acad::eOk)
    {
        vdsf::deleteEntities(pieces);
        return Acad::eInvalidInput;
    }
    return takeSplitPieces(pieces, curveSegments);
}

Acad::ErrorStatus VdDbBreakline::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    if (polyline()->getSplitCurves(points, pieces) != Acad::eOk)
    {
        vdsf::deleteEntities(pieces);
        return Acad::eInvalidInput;
    }
    return takeSplitPieces(pieces, curveSegments);
}

// ---------------------------------------------------------------------------------------------
// Drawing, snapping, explode
// ---------------------------------------------------------------------------------------------

Adesk::Boolean VdDbBreakline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const VdObSettingsDrawing settings = vdsf::drawingSettings(database());
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    VdDb3dPolyline lower(1.0, 0.0);
    // The extra parts of a fault depend on the view: from above, where upper and lower line would
    // coincide, an optional side line is drawn; in other views the wall between the two lines and
    // the upper line.
    if (isFaultType(m_breaklineType))
    {
        getDownPolyline(lower);
        AcDbObjectId continuous;
        vddbGetLinetypeIdFromString(L"CONTINUOUS", continuous);
        if (vdutIsPlanView(worldDraw) != 0)
        {
            VdDb3dPolyline side(1.0, 0.0);
            if (settings.bBrkFaultShowSide != 0 && getUpPolyline(side, settings.dBrkFaultSideOffset) != 0)
            {
                AcCmColor color = vdedStringToColor(settings.strBrkFaultSideColor);
                if (color.isByBlock())
                    color = this->color();
                // Colour and linetype are set after getUpPolyline, which has copied the properties
                // of the breakline onto the side line. A setting of ByBlock means the breakline's
                // own colour.
                side.setColor(color);
                side.setLinetype(continuous);
                traits.setSelectionMarker(kMarkerUpper);
                worldDraw->geometry().draw(&side);
            }
        }
        else
        {
            VdDb3dPolyline upper(1.0, 0.0);
            if (getUpPolyline(upper, 0.0) != 0)
            {
                traits.setLineType(continuous);
                traits.setTrueColor(entityColor());
                // The two lines are built separately, so the smaller count bounds the loop and no
                // position beyond either end is read. With 3 vertices each there are 2 wall
                // panels.
                const int n = lower.numVerts() < upper.numVerts() ? lower.numVerts() : upper.numVerts();
                // A shell face list starts with the number of corners, followed by their indices:
                // one face with corners 0, 1, 2 and 3.
                const Adesk::Int32 faces[5] = {4, 0, 1, 2, 3};
                for (int i = 1; i < n; ++i)
                {
                    // The corners go up at one end, along the top, and down at the other end. Any
                    // other order round the panel would make its edges cross.
                    const AcGePoint3d wall[4] = {lower.positionAt(i - 1), upper.positionAt(i - 1), upper.positionAt(i),
                                                 lower.positionAt(i)};
                    worldDraw->geometry().shell(4, wall, 5, faces);
                }
                traits.setSelectionMarker(kMarkerUpper);
                worldDraw->geometry().draw(&upper);
            }
        }
    }
    if (settings.bBrkShowText != 0)
    {
        const vdsf::ElevationLabels labels =
            vdsf::elevationLabels(database(), settings.strBrkTextStyle, settings.dBrkTextHeight,
                                  settings.strBrkTextColor, settings.dBrkTextSpaceX, settings.dBrkTextSpaceY);
        traits.setTrueColor(labels.color.entityColor());
        traits.setSelectionMarker(kMarkerLabels);
        // Labels go to the real vertices, not to the sample points, so an arc gets labels at its
        // ends only.
        for (int i = 0; i < numVerts(); ++i)
        {
            const AcGePoint3d vertex = positionAt(i);
            const CString text = vdutDoubleToStr(vertex.z, labels.precision, TRUE);
            worldDraw->geometry().text(vertex + labels.offset, AcGeVector3d::kZAxis, labels.direction, text, -1,
                                       Adesk::kTrue, labels.style);
            if (isFaultType(m_breaklineType) && i < m_elevationsUp.length())
            {
                const CString upper = vdutDoubleToStr(m_elevationsUp[i], labels.precision, TRUE);
                // The upper elevation is written as a second text line, one lineStep from the
                // first, at the position of the lower vertex.
                worldDraw->geometry().text(vertex + labels.offset + labels.lineStep, AcGeVector3d::kZAxis,
                                           labels.direction, upper, -1, Adesk::kTrue, labels.style);
            }
        }
    }
    // The marker is put back to that of the line so that a pick on the polyline drawn next is not
    // taken for a label or the upper line.
    traits.setSelectionMarker(kMarkerLine);
    return VdDb3dPolyline::subWorldDraw(worldDraw);
}

Acad::ErrorStatus VdDbBreakline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                   AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    const VdObSettingsDrawing settings = vdsf::drawingSettings(database());
    // The marker tells which part was picked: the line and the labels lead to the lower line, any
    // other marker to the upper one.
    if (gsSelectionMark == kMarkerLine || gsSelectionMark == kMarkerLabels)
    {
        if (settings.bBrkUsePlanOsnap != 0)
            return VdDb3dPolyline::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                                     snapPoints, geomIds);
        VdDb3dPolyline lower(1.0, 0.0);
        getDownPolyline(lower);
        lower.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
        return Acad::eOk;
    }
    VdDb3dPolyline upper(1.0, 0.0);
    // A line that is no fault has no upper line, so no snap points are added and the call still
    // reports success.
    if (getUpPolyline(upper, settings.dBrkFaultOffset) != 0)
        upper.getOsnapPoints(osnapMode, kMarkerLine, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBreakline::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const VdObSettingsDrawing settings = vdsf::drawingSettings(database());
    auto* lower = new VdDb3dPolyline(1.0, 0.0);
    getDownPolyline(*lower);
    entitySet.append(lower);
    // Held by a unique_ptr until it is known that there is an upper line; it is freed when
    // getUpPolyline returns 0 and handed to entitySet otherwise. A fault can thus explode into two
    // polylines, any other type into one.
    auto upper = std::make_unique<VdDb3dPolyline>(1.0, 0.0);
    if (getUpPolyline(*upper, settings.dBrkFaultOffset) != 0)
        entitySet.append(upper.release());
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Identity and cloning
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbBreakline::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{F752B7B3-331B-4937-8176-A3A0EF1CD270}", pClsid);
    return Acad::eOk;
}

// Leaves the clone without a surface, so that it does not pass for the numbered line it was copied
// from. The description, type and elevations stay.
void VdDbBreakline::forgetSurface(AcDbObject* clone)
{
    if (auto* line = VdDbBreakline::cast(clone))
    {
        line->setSurfaceName(CString());
        line->setNumber(-1);
    }
}

Acad::ErrorStatus VdDbBreakline::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                              Adesk::Boolean isPrimary) const
{
    VdDb3dPolyline::subDeepClone(owner, clone, idMap, isPrimary);
    // clone may still be null after the base class call, when nothing was cloned.
    if (clone != nullptr)
        forgetSurface(clone);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBreakline::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const
{
    VdDb3dPolyline::subWblockClone(owner, clone, idMap, isPrimary);
    if (clone != nullptr)
        forgetSurface(clone);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Filing
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbBreakline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDb3dPolyline::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt16(kCurrentVersionNumber);
    filer->writeInt32(m_number);
    filer->writeUInt8(m_breaklineType);
    filer->writeString(m_description);
    filer->writeString(m_surfaceName);
    // The list is written for faults only, and its type has gone out before it, so the reader
    // knows whether a list follows.
    if (isFaultType(m_breaklineType))
        AcGeDwgIO::outFields(filer, m_elevationsUp);
    return filer->filerStatus();
}

// The own part is read into locals and taken only when whole; a fault then holds one upper
// elevation per vertex whatever the stream held.
Acad::ErrorStatus VdDbBreakline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDb3dPolyline::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if ((es = filer->readUInt16(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // The locals start from the present members, so data of version 0, which has no own fields,
    // leaves them as they are.
    Adesk::Int32 number = m_number;
    Adesk::UInt8 type = m_breaklineType;
    CString description = m_description;
    CString surfaceName = m_surfaceName;
    AcGeDoubleArray elevationsUp;
    if (version == 1)
    {
        filer->readInt32(&number);
        filer->readUInt8(&type);
        description = vdsf::readDwgString(filer);
        surfaceName = vdsf::readDwgString(filer);
        // Tests the type just read and not the member, since that type decided whether a list was
        // written.
        if (isFaultType(type))
            AcGeDwgIO::inFields(filer, elevationsUp);
        if ((es = filer->filerStatus()) != Acad::eOk)
            return es;
    }
    else if (isFaultType(type))
        elevationsUp = m_elevationsUp;
    m_number = number;
    m_breaklineType = type;
    m_description = description;
    m_surfaceName = surfaceName;
    m_elevationsUp = elevationsUp;
    // Needs the new type and the vertices read by the base class, so it comes last. If a fault has
    // 4 vertices and the stream gave 3 upper elevations, the fourth becomes its vertex elevation +
    // 0.5.
    keepElevationsUpInStep();
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbBreakline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDb3dPolyline::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // dxfInFields searches for this marker and then expects the groups 70, 90, 280, 1 and 2 in
    // this order.
    filer->writeString(AcDb::kDxfSubclass, L"VdDbBreakline");
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersionNumber));
    filer->writeInt32(AcDb::kDxfInt32, m_number);
    filer->writeUInt8(AcDb::kDxfInt8, m_breaklineType);
    filer->writeString(AcDb::kDxfText, m_description);
    filer->writeString(AcDb::kDxfShapeName, m_surfaceName);
    return Acad::eOk;
}

// The record is taken whole or not at all. DXF carries no upper elevations: a fault keeps
// those it holds for its vertices and gets the vertex elevation + 0.5 for the others.
Acad::ErrorStatus VdDbBreakline::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDb3dPolyline::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbBreakline"))
        return filer->filerStatus();
    vdsf::DxfItem item;
    if (!item.next(filer, AcDb::kDxfInt16, true))
        return filer->filerStatus();
    // A version above the current one makes AutoCAD keep the object as a proxy; the own members
    // are still unchanged at this point.
    if (item.item().resval.rint > static_cast<int>(kCurrentVersionNumber))
        return Acad::eMakeMeProxy;
    if (!item.next(filer, AcDb::kDxfInt32))
        return filer->filerStatus();
    const Adesk::Int32 number = item.item().resval.rlong;
    if (!item.next(filer, AcDb::kDxfInt8))
        return filer->filerStatus();
    const auto type = static_cast<Adesk::UInt8>(item.item().resval.rint);
    if (!item.next(filer, AcDb::kDxfText))
        return filer->filerStatus();
    const CString description = item.text();
    if (!item.next(filer, AcDb::kDxfShapeName))
        return filer->filerStatus();
    m_number = number;
    // Checks the old type, so it has to come before the new one is assigned; entries of a line
    // that was no fault must not pass for upper elevations. A former fault with {7, 8} that now
    // has a third vertex at 4 ends up with {7, 8, 4.5}.
    if (!isFaultType(m_breaklineType))
        m_elevationsUp.setLogicalLength(0);
    m_breaklineType = type;
    m_description = description;
    m_surfaceName = item.text();
    keepElevationsUpInStep();
    return filer->filerStatus();
}
