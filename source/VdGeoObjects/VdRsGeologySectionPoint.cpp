/*
 * Holds one node record as plain values and moves it to and from a drawing filer. The accessors
 * assert the read or write state and then touch a single field, with station and elevation being
 * the two halves of one stored point. Reading goes through readWhole, which is given the field
 * reader together with the matching writer, so dwgOutFields and readFields have to keep the same
 * field order. The border numbers and the draw mode live in the base class but are filed here with
 * the node's own fields.
 */
#include "VdRsGeologySectionPoint.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcGeDwgIO.h"

VdRsGeologySectionPoint::VdRsGeologySectionPoint(AcDbObject* owner, VdGo::SectionDrawMode mode)
    : VdRsGeologySectionBorderNumbers(owner, mode)
{
}

VdRsGeologySectionPoint::VdRsGeologySectionPoint(const VdRsGeologySectionPoint& source)
    : VdRsGeologySectionBorderNumbers()
{
    *this = source;
}

VdRsGeologySectionPoint& VdRsGeologySectionPoint::operator=(const VdRsGeologySectionPoint& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    // The border numbers and draw mode are the base's members and are left to its assignment; only
    // the fields declared in this class follow.
    VdRsGeologySectionBorderNumbers::operator=(source);
    m_number = source.m_number;
    m_type = source.m_type;
    m_position = source.m_position;
    m_boreholeId = source.m_boreholeId;
    m_topElementNumber = source.m_topElementNumber;
    m_bottomElementNumber = source.m_bottomElementNumber;
    return *this;
}

VdRsGeologySectionPoint::~VdRsGeologySectionPoint() = default;

long VdRsGeologySectionPoint::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsGeologySectionPoint::setNumber(long number)
{
    assertWriteEnabled();
    // Stored as Int32 to match the filed width; where long is wider, a value beyond 32 bits would
    // not survive the cast.
    m_number = static_cast<Adesk::Int32>(number);
}

VdRsGeologySectionPoint::Type VdRsGeologySectionPoint::type() const
{
    assertReadEnabled();
    // The type is kept as the integer that is filed, so the enum is restored here by a cast.
    return static_cast<Type>(m_type);
}

void VdRsGeologySectionPoint::setType(Type type)
{
    assertWriteEnabled();
    m_type = type;
}

AcGePoint2d VdRsGeologySectionPoint::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdRsGeologySectionPoint::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_position = position;
}

double VdRsGeologySectionPoint::station() const
{
    assertReadEnabled();
    return m_position.x;
}

void VdRsGeologySectionPoint::setStation(double station)
{
    assertWriteEnabled();
    // Changes only x of the shared point: a node at (120, 35.5) given station 125 is then at (125,
    // 35.5) for position() too.
    m_position.x = station;
}

double VdRsGeologySectionPoint::elevation() const
{
    assertReadEnabled();
    return m_position.y;
}

void VdRsGeologySectionPoint::setElevation(double elevation)
{
    assertWriteEnabled();
    m_position.y = elevation;
}

AcDbObjectId VdRsGeologySectionPoint::boreholeId() const
{
    assertReadEnabled();
    return m_boreholeId;
}

void VdRsGeologySectionPoint::setBoreholeId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_boreholeId = id;
}

long VdRsGeologySectionPoint::topElementNumber() const
{
    assertReadEnabled();
    return m_topElementNumber;
}

void VdRsGeologySectionPoint::setTopElementNumber(long number)
{
    assertWriteEnabled();
    m_topElementNumber = static_cast<Adesk::Int32>(number);
}

long VdRsGeologySectionPoint::bottomElementNumber() const
{
    assertReadEnabled();
    return m_bottomElementNumber;
}

void VdRsGeologySectionPoint::setBottomElementNumber(long number)
{
    assertWriteEnabled();
    m_bottomElementNumber = static_cast<Adesk::Int32>(number);
}

Acad::ErrorStatus VdRsGeologySectionPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeInt32(m_type);
    filer->writePoint2d(m_position);
    // A soft pointer lets the node refer to its borehole without protecting it from a purge.
    filer->writeSoftPointerId(m_boreholeId);
    filer->writeInt32(m_topElementNumber);
    filer->writeInt32(m_bottomElementNumber);
    AcGeDwgIO::outFields(filer, m_borderNumbers);
    filer->writeInt32(m_drawMode);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologySectionPoint::dwgInFields(AcDbDwgFiler* filer)
{
    // The reader and the writer are passed as a pair, so a field added to one has to be added to
    // the other at the same place.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologySectionPoint::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Nothing is assigned on this path, so the node keeps the values it had.
    if (version == 0)
        return filer->filerStatus();
    // Everything is read into locals first; a failure at any later step returns with the members
    // still untouched.
    Adesk::Int32 number = 0, type = 0, top = 0, bottom = 0, mode = 0;
    AcGePoint2d position;
    AcDbSoftPointerId borehole;
    AcGeIntArray borders;
    filer->readInt32(&number);
    filer->readInt32(&type);
    filer->readPoint2d(&position);
    filer->readSoftPointerId(&borehole);
    filer->readInt32(&top);
    filer->readInt32(&bottom);
    // One check covers the six reads above, and it comes before the border list so that the list
    // is not read from a filer that has already failed.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, borders); es != Acad::eOk)
        return es;
    filer->readInt32(&mode);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Reached only after the last read succeeded, so the members change together or not at all.
    m_number = number;
    m_type = type;
    m_position = position;
    m_boreholeId = borehole;
    m_topElementNumber = top;
    m_bottomElementNumber = bottom;
    m_borderNumbers = borders;
    m_drawMode = mode;
    return filer->filerStatus();
}
