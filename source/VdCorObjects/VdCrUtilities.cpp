// The corridor utilities' plane geometry on section polylines, the section frame at a station,
// interpolation of points along an alignment, ordering of sample lines and design sections by
// station, and the small services: layers, zoom, help topics of the subassembly kinds and the
// comparison of doubles for sorting.
//
// Every object is opened here and closed again before returning.

#include "VdCrUtilities.h"

#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdRsAlignmentPlan.h"
#include "VdUtAcadX.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGeRay2d.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <vector>

namespace vdCrUtilities
{
// The mark of a missing elevation on a section polyline (positive, unlike the rest of the
// system's -1e20).
constexpr double kNoElevation = 1e20;
// The plan's mark of a point or a station-offset pair it cannot give.
constexpr double kUndefined = -1e20;
// Stations nearer than this to the last point made are not interpolated.
constexpr double kMinStep = 0.001;

bool isUndefined(const AcGePoint2d& point)
{
    return point.isEqualTo(AcGePoint2d(kUndefined, kUndefined), AcGeContext::gTol);
}

// The crossing of the ray with the polyline's piece from vertex i - 1 to vertex i.
bool crossPiece(const AcGePolyline2d& polyline, int i, const AcGeRay2d& ray, AcGePoint2d& crossing)
{
    const AcGeLineSeg2d piece(polyline.fitPointAt(i - 1), polyline.fitPointAt(i));
    return ray.intersectWith(piece, crossing, AcGeContext::gTol);
}

// The list ordered by station as the station-ordering operations keep it: scanned from its end,
// the id goes right after the first entry of a smaller station, else to the front; equal
// stations therefore come out in reverse order of arrival.
struct StationOrder
{
    std::vector<AcDbObjectId> ids;
    std::vector<double> stations;

    void insert(const AcDbObjectId& id, double station)
    {
        size_t at = 0;
        for (size_t i = ids.size(); i > 0; --i)
            if (stations[i - 1] < station)
            {
                at = i;
                break;
            }
        ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), id);
        stations.insert(stations.begin() + static_cast<std::ptrdiff_t>(at), station);
    }

    void copyTo(AcDbObjectIdArray& out) const
    {
        out.removeAll();
        for (const AcDbObjectId& id : ids)
            out.append(id);
    }
};

// A point of the interpolation: its place on the alignment and its elevation.
struct StationPoint
{
    double station = 0.0;
    double offset = 0.0;
    double z = 0.0;
};

AcGePoint3d drawingPoint(const VdRsAlignmentPlan& plan, double station, double offset, double z)
{
    const AcGePoint2d at = plan.pointLocation(station, offset);
    return AcGePoint3d(at.x, at.y, z);
}

struct HelpTopic
{
    const wchar_t* kind;
    const wchar_t* topic;
};

const HelpTopic kHelpTopics[] = {
    {L"LinkSlopeToSurface", L"Vardino.chm::/zv2.htm"},
    {L"LinkOffsetAndElevation", L"Vardino.chm::/zv3.htm"},
    {L"LinkOffsetOnSurface", L"Vardino.chm::/zv4.htm"},
    {L"LinkWidthAndSlope", L"Vardino.chm::/zv1.htm"},
    {L"LotGrade", L"Vardino.chm::/zv5.htm"},
    {L"LinkHeightAndSlope", L"Vardino.chm::/zv_ukl_prevysh.htm"},
    {L"Daylight standart", L"Vardino.chm::/zv4a.htm"},
    {L"Daylight General", L"Vardino.chm::/common_vyhod.htm"},
    {L"FixedLateralSlope", L"Vardino.chm::/ukrepl_vyhod.htm"},
    {L"PolyLink", L"Vardino.chm::/posl_zvenev.htm"},
    {L"BallastSection", L"Vardino.chm::/prizma.htm"},
    {L"ConditionalCutOrFill", L"Vardino.chm::/zv6.htm"},
    {L"ConditionalHorizontalSurface", L"Vardino.chm::/usl_gor_targ.htm"},
    {L"ConditionalHorizontalTarget", L"Vardino.chm::/zv7.htm"},
    {L"ConditionalVerticalTarget", L"Vardino.chm::/vert_usl_el.htm"},
    {L"MarkerPoint", L"Vardino.chm::/pomech_point.htm"},
    {L"ConditionToMarker", L"Vardino.chm::/usl_el_pomech_tochk.htm"},
    {L"LinkSlopesToMarker", L"Vardino.chm::/otk_mez_tochk.htm"},
    {L"PointToMarker", L"Vardino.chm::/toch_priv.htm"},
    {L"BranchingBasePoint", L"Vardino.chm::/point_vetvl.htm"},
    {L"LinkSlopeBetweenMarkers", L"Vardino.chm::/zv_otk_mez_pomech_tochk.htm"},
    {L"LinkMarker", L"Vardino.chm::/zveno_to_point.htm"},
    {L"SimpleRoad", L"Vardino.chm::/prost_polosa.htm"},
    {L"SimpleSidewalk", L"Vardino.chm::/trotuar.htm"},
    {L"SimpleSidewalk2", L"Vardino.chm::/trotuar2.htm"},
    {L"SimpleBorder", L"Vardino.chm::/bordjur.htm"},
    {L"CrownedLane", L"Vardino.chm::/dvuskat_polosa.htm"},
    {L"OneSideLane", L"Vardino.chm::/odnoskat_polosa.htm"},
    {L"SuperLaneOutside", L"Vardino.chm::/odnosk_polosa_viraz.htm"},
    {L"SuperShoulderOutside", L"Vardino.chm::/oboch_ushirenie.htm"},
};

// The topic of the kinds in general, for a name the table does not hold.
const wchar_t* const kGeneralHelpTopic = L"Vardino.chm::/el_konstr.htm";

int compareDoubles(const void* a, const void* b)
{
    const double left = *static_cast<const double*>(a);
    const double right = *static_cast<const double*>(b);
    if (left == right)
        return 0;
    return left < right ? -1 : 1;
}
} // namespace vdCrUtilities

using namespace vdCrUtilities;

double VdCrUtilities::getPolyElevationAt(const AcGePolyline2d& polyline, double x)
{
    const int count = polyline.numFitPoints();
    // Written so that an x that is not a number is outside as well.
    if (count < 2 || !(x >= polyline.fitPointAt(0).x && x <= polyline.fitPointAt(count - 1).x))
        return kNoElevation;
    // The piece that ends at the first vertex not to the left of x (the last vertex is not).
    int i = 1;
    while (i < count - 1 && polyline.fitPointAt(i).x < x)
        ++i;
    const AcGeLine2d vertical(AcGePoint2d(x, 0.0), AcGePoint2d(x, 1.0));
    const AcGeLineSeg2d piece(polyline.fitPointAt(i - 1), polyline.fitPointAt(i));
    AcGePoint2d crossing;
    if (!vertical.intersectWith(piece, crossing, AcGeContext::gTol))
        return kNoElevation;
    return crossing.y;
}

int VdCrUtilities::getIntersPointPolyRay(const AcGePolyline2d& polyline, const AcGePoint2d& origin,
                                         const AcGeVector2d& direction, AcGePoint2d& point)
{
    const AcGeRay2d ray(origin, direction);
    bool found = false;
    double nearest = 0.0;
    for (int i = 1; i < polyline.numFitPoints(); ++i)
    {
        AcGePoint2d crossing;
        if (!crossPiece(polyline, i, ray, crossing))
            continue;
        // Strictly nearer only: of equally near crossings the earlier piece's stays.
        const double distance = origin.distanceTo(crossing);
        if (!found || distance < nearest)
        {
            point = crossing;
            nearest = distance;
            found = true;
        }
    }
    return found ? 1 : 0;
}

int VdCrUtilities::getIntersPointPolyLineSeg(const AcGePolyline2d& polyline, const AcGePoint2d& start,
                                             const AcGePoint2d& end, AcGePoint2d& point)
{
    if (!getIntersPointPolyRay(polyline, start, end - start, point))
        return 0;
    const AcGeLineSeg2d segment(start, end);
    return segment.isOn(point, AcGeContext::gTol) ? 1 : 0;
}

int VdCrUtilities::getIntersPointsPolyRay(const AcGePolyline2d& polyline, const AcGePoint2d& origin,
                                          const AcGeVector2d& direction, AcGePoint2dArray& points)
{
    points.removeAll();
    const AcGeRay2d ray(origin, direction);
    for (int i = 1; i < polyline.numFitPoints(); ++i)
    {
        AcGePoint2d crossing;
        if (crossPiece(polyline, i, ray, crossing))
            points.append(crossing);
    }
    return points.isEmpty() ? 0 : 1;
}

int VdCrUtilities::getTransformMatrix(AcGeMatrix3d& matrix, const AcDbObjectId& alignmentId, double station,
                                      const AcGePoint3d& origin)
{
    if (alignmentId.isNull())
        return 0;
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return 0;
    const AcGeVector2d direction = alignment->direction(station);
    const AcGePoint2d right = alignment->plan().pointLocation(station, 1.0);
    alignment.close();
    // A station the plan cannot place has no frame: its x axis would point at the plan's mark
    // of an undefined point.
    if (isUndefined(right))
        return 0;
    matrix.setCoordSystem(origin, AcGeVector3d(right.x - origin.x, right.y - origin.y, 0.0), AcGeVector3d::kZAxis,
                          AcGeVector3d(direction.x, direction.y, 0.0));
    return 1;
}

AcGePoint3dArray VdCrUtilities::interpolate(const AcDbObjectId& alignmentId, const AcGePoint3dArray& points,
                                            const AcGeDoubleArray& stations)
{
    AcGePoint3dArray result;
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return result;
    const VdRsAlignmentPlan& plan = alignment->plan();

    std::vector<StationPoint> kept;
    for (const AcGePoint3d& point : points)
    {
        const AcGePoint2d stationOffset = plan.stationOffset(AcGePoint2d(point.x, point.y));
        if (isUndefined(stationOffset))
            continue;
        kept.push_back({stationOffset.x, stationOffset.y, point.z});
    }
    if (kept.empty())
        return result;
    std::stable_sort(kept.begin(), kept.end(),
                     [](const StationPoint& a, const StationPoint& b) { return a.station < b.station; });

    for (size_t k = 0; k + 1 < kept.size(); ++k)
    {
        const StationPoint& from = kept[k];
        const StationPoint& to = kept[k + 1];
        result.append(drawingPoint(plan, from.station, from.offset, from.z));
        // The stations between the two, in the caller's order, walked from the first point with
        // offset and elevation linear in the station. A station behind the last point made (or
        // less than the least step ahead of it) is passed over, so the points made run ahead; so
        // is one less than the least step before the next point (a station that came back from
        // the plan a hair below that point's would give the point twice).
        double station = from.station;
        double offset = from.offset;
        double z = from.z;
        for (double wanted : stations)
        {
            if (!(wanted > from.station && wanted < to.station))
                continue;
            const double step = wanted - station;
            if (step < kMinStep || to.station - wanted < kMinStep)
                continue;
            station += step;
            offset += step * (to.offset - from.offset) / (to.station - from.station);
            z += step * (to.z - from.z) / (to.station - from.station);
            result.append(drawingPoint(plan, station, offset, z));
        }
    }
    const StationPoint& last = kept.back();
    result.append(drawingPoint(plan, last.station, last.offset, last.z));
    return result;
}

void VdCrUtilities::sortSampleLines(AcDbObjectIdArray& sampleLineIds)
{
    StationOrder order;
    for (const AcDbObjectId& id : sampleLineIds)
    {
        AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForRead);
        if (line.openStatus() == Acad::eOk)
            order.insert(id, line->station());
    }
    order.copyTo(sampleLineIds);
}

void VdCrUtilities::getSortedRedSections(const AcDbObjectIdArray& sampleLineIds, AcDbObjectIdArray& redSectionIds)
{
    StationOrder order;
    for (const AcDbObjectId& id : sampleLineIds)
    {
        AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk || line->redSectionId().isNull())
            continue;
        order.insert(line->redSectionId(), line->station());
    }
    order.copyTo(redSectionIds);
}

AcDbObjectId VdCrUtilities::getLayerId(const CString& name, int create, AcDbDatabase* database)
{
    AcDbObjectId id;
    if (database == nullptr)
        return id;
    AcDbLayerTable* table = nullptr;
    if (database->getLayerTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
        return id;
    if (table->getAt(name, id) == Acad::eOk || !create)
    {
        table->close();
        return id;
    }
    id = AcDbObjectId::kNull;
    if (table->upgradeOpen() == Acad::eOk)
    {
        auto* layer = new AcDbLayerTableRecord;
        if (layer->setName(name) == Acad::eOk && table->add(id, layer) == Acad::eOk)
            layer->close();
        else
        {
            delete layer;
            id = AcDbObjectId::kNull;
        }
    }
    table->close();
    return id;
}

void VdCrUtilities::zoomObject(const AcDbObjectId& entityId)
{
    AcDbExtents extents;
    {
        AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk || entity->getGeomExtents(extents) != Acad::eOk)
            return;
    }
    const AcGePoint3d low = extents.minPoint();
    const AcGePoint3d high = extents.maxPoint();
    if (low.isEqualTo(high, AcGeContext::gTol))
        return;
    const double dx = high.x - low.x;
    const double dy = high.y - low.y;
    VdUtAcadX acad;
    acad.ZoomWindow(AcGePoint3d(low.x - 0.1 * dx, low.y - 0.1 * dy, low.z),
                    AcGePoint3d(high.x + 0.1 * dx, high.y + 0.1 * dy, high.z));
}

CString VdCrUtilities::getSubassemblyHelpTheme(const CString& kindName)
{
    for (const HelpTopic& entry : kHelpTopics)
        if (std::wcscmp(static_cast<const wchar_t*>(kindName), entry.kind) == 0)
            return CString(entry.topic);
    return CString(kGeneralHelpTopic);
}

int VdCrUtilities::compareDbl(const void* a, const void* b)
{
    return compareDoubles(a, b);
}

int vdcrDblCmp(const void* a, const void* b)
{
    return compareDoubles(a, b);
}
