// The projection record of a sample line: its fields, naming and filing.

#include "VdRsProjectionSection.h"

#include "VdDbSampleLine.h"
#include "VdRsProjectionSectionSet.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

// Keeps a named list of projected points for a sample line, with its styles, a second list of
// entered points and an embedded source object that the record allocates and deletes. Edits go to
// both point lists by index, but the entered list may be shorter, so it is changed only where the
// index exists in it. The source's owner is kept equal to the record's owner whenever the record
// is built, copied or given a new owner. Filing puts the entered points last, and records below
// version 2, which lack them, get a copy of the main list.
VdRsProjectionSection::VdRsProjectionSection(const VdRsProjectionSource* source, AcDbObject* owner)
    : VdRsObject(owner), m_source(new VdRsProjectionSource(owner))
{
    if (source != nullptr)
        *m_source = *source;
    // Comes after the copy, so the source ends up with the owner passed in, whatever the
    // assignment did to its owner.
    m_source->setOwnerDbObject(owner);
}

// Starts with an empty source without an owner, because operator= copies into an existing object;
// the assignment then fills every field and sets the owner.
VdRsProjectionSection::VdRsProjectionSection(const VdRsProjectionSection& source)
    : VdRsObject(source), m_source(new VdRsProjectionSource(nullptr))
{
    *this = source;
}

VdRsProjectionSection& VdRsProjectionSection::operator=(const VdRsProjectionSection& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_name = source.m_name;
    m_description = source.m_description;
    m_type = source.m_type;
    m_points = source.m_points;
    m_enteredPoints = source.m_enteredPoints;
    m_visibility = source.m_visibility;
    m_styleId = source.m_styleId;
    m_pointLabelStyleId = source.m_pointLabelStyleId;
    m_segmentLabelStyleId = source.m_segmentLabelStyleId;
    *m_source = *source.m_source;
    // The copied source must belong to this record's owner, which the base assignment may just
    // have changed.
    m_source->setOwnerDbObject(ownerDbObject());
    return *this;
}

VdRsProjectionSection::~VdRsProjectionSection()
{
    delete m_source;
}

void VdRsProjectionSection::setOwnerDbObject(AcDbObject* owner)
{
    // Checked while the old owner is still in place, before either pointer changes.
    assertWriteEnabled();
    VdRsObject::setOwnerDbObject(owner);
    m_source->setOwnerDbObject(owner);
}

CString VdRsProjectionSection::name() const
{
    assertReadEnabled();
    return m_name;
}

int VdRsProjectionSection::setName(const CString& name)
{
    assertWriteEnabled();
    // Case is ignored, so renaming "Wall" to "WALL" counts as no change and returns 0.
    if (name.IsEmpty() || isStringEqual(name, m_name, 1) != 0)
        return 0;
    // A name must be unique within the sample line's projection set. Without a sample line as
    // owner there is no set to search, and any new non-empty name is accepted.
    if (const VdDbSampleLine* line = ownerSampleLine(); line != nullptr && line->projectionSet().contains(name) != 0)
        return 0;
    m_name = name;
    return 1;
}

CString VdRsProjectionSection::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsProjectionSection::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

int VdRsProjectionSection::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsProjectionSection::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

Adesk::UInt8 VdRsProjectionSection::type() const
{
    assertReadEnabled();
    return m_type;
}

// Stores any byte without checking it against a list of known types.
void VdRsProjectionSection::setType(Adesk::UInt8 type)
{
    assertWriteEnabled();
    m_type = type;
}

AcDbObjectId VdRsProjectionSection::styleId() const
{
    assertReadEnabled();
    return m_styleId;
}

void VdRsProjectionSection::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_styleId = id;
}

AcDbObjectId VdRsProjectionSection::pointLabelStyleId() const
{
    assertReadEnabled();
    return m_pointLabelStyleId;
}

void VdRsProjectionSection::setPointLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_pointLabelStyleId = id;
}

AcDbObjectId VdRsProjectionSection::segmentLabelStyleId() const
{
    assertReadEnabled();
    return m_segmentLabelStyleId;
}

void VdRsProjectionSection::setSegmentLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_segmentLabelStyleId = id;
}

// Returns the embedded object by reference, without a read or write assertion of its own. The
// reference must not outlive the record.
VdRsProjectionSource& VdRsProjectionSection::source()
{
    return *m_source;
}

const VdRsProjectionSource& VdRsProjectionSection::source() const
{
    return *m_source;
}

VdDbSampleLine* VdRsProjectionSection::ownerSampleLine() const
{
    return VdDbSampleLine::cast(ownerDbObject());
}

int VdRsProjectionSection::pointCount() const
{
    assertReadEnabled();
    return m_points.length();
}

// The index must lie between 0 and pointCount() - 1; it is not checked here.
AcGePoint2d VdRsProjectionSection::pointAt(int index) const
{
    assertReadEnabled();
    return m_points[index];
}

void VdRsProjectionSection::setPointAt(int index, const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_points[index] = point;
    // The lists can differ in length after a read, as each has its own stored count. With 4 points
    // and 3 entered ones, index 3 changes the main list only.
    if (index < m_enteredPoints.length())
        m_enteredPoints[index] = point;
}

// The new point gets the same index in both lists only while their lengths are equal.
void VdRsProjectionSection::appendPoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_points.append(point);
    m_enteredPoints.append(point);
}

// Later points move down by one in each list, so a loop that removes several should run from the
// highest index to the lowest.
void VdRsProjectionSection::removePointAt(int index)
{
    assertWriteEnabled();
    m_points.removeAt(index);
    if (index < m_enteredPoints.length())
        m_enteredPoints.removeAt(index);
}

// Only the logical lengths drop to zero, so the arrays can reuse their storage for the next
// points.
void VdRsProjectionSection::removePointALL()
{
    assertWriteEnabled();
    m_points.setLogicalLength(0);
    m_enteredPoints.setLogicalLength(0);
}

int VdRsProjectionSection::enteredPointCount() const
{
    assertReadEnabled();
    return m_enteredPoints.length();
}

AcGePoint2d VdRsProjectionSection::enteredPointAt(int index) const
{
    assertReadEnabled();
    return m_enteredPoints[index];
}

Acad::ErrorStatus VdRsProjectionSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_name);
    filer->writeString(m_description);
    // The cast only changes how the byte is viewed. A type of 200 is written as -56, and the cast
    // back in readFields gives 200 again.
    filer->writeInt8(static_cast<Adesk::Int8>(m_type));
    // The count has to come before the points, as it is all that tells the reader where the list
    // ends.
    filer->writeInt32(m_points.length());
    for (const AcGePoint2d& point : m_points)
        filer->writePoint2d(point);
    filer->writeBoolean(m_visibility != 0);
    filer->writeHardPointerId(m_styleId);
    filer->writeHardPointerId(m_pointLabelStyleId);
    filer->writeHardPointerId(m_segmentLabelStyleId);
    if (const Acad::ErrorStatus es = m_source->dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Placed after the source so that everything before it matches the layout of records below
    // version 2, which end there.
    filer->writeInt32(m_enteredPoints.length());
    for (const AcGePoint2d& point : m_enteredPoints)
        filer->writePoint2d(point);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsProjectionSection::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProjectionSection::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A newer record is turned away before any member changes.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    Adesk::Int8 type = 0;
    filer->readInt8(&type);
    m_type = static_cast<Adesk::UInt8>(type);
    Adesk::Int32 count = 0;
    // Checked at once because the count controls the loop; the status of the smaller reads around
    // it can wait for a later check.
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Points are appended one by one (a stored count never sizes the list); a negative count
    // gives an empty list and the first failing read ends it.
    m_points.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcGePoint2d point;
        // With a count of 1000 but data for only 2 points, the third read fails and the method
        // returns with those 2 in the list and the name, description and type already replaced.
        if (const Acad::ErrorStatus es = filer->readPoint2d(&point); es != Acad::eOk)
            return es;
        m_points.append(point);
    }
    Adesk::Boolean visible = true;
    filer->readBoolean(&visible);
    m_visibility = visible ? 1 : 0;
    // One local serves three reads in a row, so each value must be stored before the next read
    // overwrites it.
    AcDbHardPointerId id;
    filer->readHardPointerId(&id);
    m_styleId = id;
    filer->readHardPointerId(&id);
    m_pointLabelStyleId = id;
    filer->readHardPointerId(&id);
    m_segmentLabelStyleId = id;
    // Catches a failure in the visibility or id reads before the source starts reading from the
    // same filer.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_source->dwgInFields(filer); es != Acad::eOk)
        return es;
    if (version < 2)
    {
        // Older records do not distinguish entered points from the main list. Copying the list
        // gives both the same length, so later edits by index reach both.
        m_enteredPoints = m_points;
        return filer->filerStatus();
    }
    // The variable is reused for a separate count, which need not equal the first one.
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    m_enteredPoints.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcGePoint2d point;
        if (const Acad::ErrorStatus es = filer->readPoint2d(&point); es != Acad::eOk)
            return es;
        m_enteredPoints.append(point);
    }
    return filer->filerStatus();
}
