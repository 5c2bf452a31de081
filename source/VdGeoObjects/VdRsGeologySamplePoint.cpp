/*
 * Turns a sample line point into a drawing position and into a distance along its owner line, and
 * files its four fields. The type decides which fields matter: position() takes either the
 * borehole's place or the stored coordinate, and station() looks that result up on the owner's
 * polyline. The borehole and coordinate setters store their value first and then ask the owner to
 * rebuild, so updateLine() already finds the new value in the record. Reading passes through
 * readWhole(), which calls back into readFields() for the decoding.
 */
#include "VdRsGeologySamplePoint.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologySampleLine.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"

namespace vdRsGeologySamplePoint
{
// The position and station of a point that has none.
constexpr double kUndefined = -1e20;
} // namespace vdRsGeologySamplePoint

VdRsGeologySamplePoint::VdRsGeologySamplePoint(AcDbObject* owner) : VdRsObject(owner)
{
}

VdRsGeologySamplePoint::VdRsGeologySamplePoint(const VdRsGeologySamplePoint& source) : VdRsObject(nullptr)
{
    *this = source;
}

VdRsGeologySamplePoint& VdRsGeologySamplePoint::operator=(const VdRsGeologySamplePoint& source)
{
    if (this == &source)
        return *this;
    // The fields are copied directly and not through the setters, so assigning to a point does not
    // make its line rebuild.
    m_type = source.m_type;
    m_boreholeId = source.m_boreholeId;
    m_coordinate = source.m_coordinate;
    m_elevation = source.m_elevation;
    return *this;
}

VdRsGeologySamplePoint::~VdRsGeologySamplePoint() = default;

VdGo::SamplePointType VdRsGeologySamplePoint::type() const
{
    assertReadEnabled();
    return static_cast<VdGo::SamplePointType>(m_type);
}

void VdRsGeologySamplePoint::setType(VdGo::SamplePointType type)
{
    // Changes the type alone; the borehole and coordinate stay stored and no rebuild is requested.
    // The order of calls matters when switching to a borehole: with type 0 set first,
    // setBoreholeId() then rebuilds the line, while in the reverse order it still sees the old
    // type and does not.
    assertWriteEnabled();
    m_type = type;
}

AcDbObjectId VdRsGeologySamplePoint::boreholeId() const
{
    assertReadEnabled();
    return m_boreholeId;
}

void VdRsGeologySamplePoint::setBoreholeId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_boreholeId = id;
    if (m_type == VdGo::kSamplePointBorehole)
        updateOwner();
}

AcGePoint2d VdRsGeologySamplePoint::coordinate() const
{
    assertReadEnabled();
    return m_coordinate;
}

void VdRsGeologySamplePoint::setCoordinate(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_coordinate = point;
    if (m_type == VdGo::kSamplePointCoordinate)
        updateOwner();
}

double VdRsGeologySamplePoint::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

void VdRsGeologySamplePoint::setElevation(double elevation)
{
    // No rebuild here: station() flattens the point to Z 0, so a new elevation leaves the distance
    // along the line unchanged.
    assertWriteEnabled();
    m_elevation = elevation;
}

void VdRsGeologySamplePoint::updateOwner() const
{
    if (VdDbGeologySampleLine* line = ownerSampleLine())
        line->updateLine();
}

AcGePoint3d VdRsGeologySamplePoint::position() const
{
    assertReadEnabled();
    using vdRsGeologySamplePoint::kUndefined;
    if (m_type == VdGo::kSamplePointCoordinate || m_type == VdGo::kSamplePointCoordinateFixed)
        return AcGePoint3d(m_coordinate.x, m_coordinate.y, m_elevation);
    // readFields() accepts any type byte, so a value outside 0 to 2 can get this far and is
    // answered as undefined.
    if (m_type != VdGo::kSamplePointBorehole)
        return AcGePoint3d(kUndefined, kUndefined, 0.0);
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(m_boreholeId, AcDb::kForRead);
    if (borehole.openStatus() != Acad::eOk)
        return AcGePoint3d(kUndefined, kUndefined, 0.0);
    return borehole->position();
}

double VdRsGeologySamplePoint::station() const
{
    const VdDbGeologySampleLine* line = ownerSampleLine();
    if (line == nullptr)
        return vdRsGeologySamplePoint::kUndefined;
    const AcGePoint3d at = position();
    double distance = 0.0;
    // The lookup is made in plan: a point at (10, 5, 132.4) is sought as (10, 5, 0).
    if (line->polyline().getDistAtPoint(AcGePoint3d(at.x, at.y, 0.0), distance) != Acad::eOk)
        return vdRsGeologySamplePoint::kUndefined;
    return distance;
}

VdDbGeologySampleLine* VdRsGeologySamplePoint::ownerSampleLine() const
{
    return VdDbGeologySampleLine::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsGeologySamplePoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_type));
    filer->writeHardPointerId(m_boreholeId);
    filer->writePoint2d(m_coordinate);
    filer->writeDouble(m_elevation);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologySamplePoint::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologySamplePoint::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // The values are read into locals in the order dwgOutFields() writes them. If the stream fails
    // at the elevation, for instance, the status check returns before any member has changed.
    Adesk::UInt8 type = 0;
    AcDbHardPointerId borehole;
    AcGePoint2d coordinate;
    double elevation = 0.0;
    filer->readUInt8(&type);
    filer->readHardPointerId(&borehole);
    filer->readPoint2d(&coordinate);
    filer->readDouble(&elevation);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_type = type;
    m_boreholeId = borehole;
    m_coordinate = coordinate;
    m_elevation = elevation;
    return filer->filerStatus();
}
