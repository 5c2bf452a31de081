// The sample line's fields, construction, copying, parameters and child lists.

#include "VdDbSampleLine.h"

#include "VdAg.h"
#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbSectionView.h"
#include "VdDbSections.h"
#include "VdRsProjectionSection.h"
#include "VdRsProjectionSectionSet.h"
#include "VdRsSamplePoint.h"
#include "vdgeFunctions.h"
#include "vdscNames.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/acedRedraw.h"
#include "rx/AcRxMembers.h"

#include <cmath>

// Registers the class with the runtime under the DXF name VDDBSAMPLELINE. The lambda makes an
// empty line through the default constructor, so that constructor must leave a complete object.
VD_ACRX_DEFINE_DESC(VdDbSampleLine)
VD_ACRX_DEFINE_RXINIT(VdDbSampleLine, VdDbStyleEntity, 29, 6, 0, []() -> AcRxObject* { return new VdDbSampleLine(); },
                      ACRX_T("VDDBSAMPLELINE"),
                      L"VdSecObjects|Product Desc:\tЛиния сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSampleLine
{
void removeFirst(AcDbObjectIdArray& ids, const AcDbObjectId& id)
{
    // Only the first match goes: removing A from A, B, A leaves B, A. An id that is not listed
    // changes nothing, since removeAt must not be given -1.
    const int at = ids.findFrom(id);
    if (at >= 0)
        ids.removeAt(at);
}
} // namespace vdDbSampleLine

// Both pointers are allocated here and belong to the object until the destructor; projectionSet()
// and the assignment use the set without a null test. The default crossing is a right angle, in
// radians.
VdDbSampleLine::VdDbSampleLine()
    : m_crossAngle(M_PI / 2.0), m_workingPolyline(new AcDbPolyline), m_projectionSet(new VdRsProjectionSectionSet(this))
{
}

// The default constructor runs first, because the assignment writes through m_projectionSet, which
// must already exist.
VdDbSampleLine::VdDbSampleLine(const VdDbSampleLine& source) : VdDbSampleLine()
{
    *this = source;
}

VdDbSampleLine& VdDbSampleLine::operator=(const VdDbSampleLine& source)
{
    // Needed for more than speed: assigning a line to itself would delete the sample points before
    // copying them.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source, true);
    VdDbStyleEntity::operator=(source);
    m_number = source.m_number;
    m_isValid = source.m_isValid;
    m_type = source.m_type;
    m_station = source.m_station;
    m_coordinate = source.m_coordinate;
    m_isDynamicName = source.m_isDynamicName;
    m_nameContent = source.m_nameContent;
    m_geometryType = source.m_geometryType;
    m_crossAngle = source.m_crossAngle;
    m_leftWidth = source.m_leftWidth;
    m_rightWidth = source.m_rightWidth;
    m_geometryPolyline = source.m_geometryPolyline;
    m_linePoints = source.m_linePoints;
    // The working polyline is not taken from the source, as each line owns its own; it is rebuilt
    // once the geometry fields and line points are in place.
    rebuildWorkingPolyline();
    m_lastNumber = source.m_lastNumber;
    samplePointRemoveAll();
    // The old points are gone by now, and each source point is cloned so the two lines never
    // delete the same record. The clone is given this line as its owner, whatever the copy
    // constructor took over.
    for (const VdRsSamplePoint* point : source.m_samplePoints)
    {
        VdRsSamplePoint* copy = new VdRsSamplePoint(*point);
        copy->setOwnerDbObject(this);
        m_samplePoints.append(copy);
    }
    // From here the links are copied as ids: the copy names the same sections, views and container
    // as the source, but they are not told of it.
    m_sectionIds = source.m_sectionIds;
    m_viewIds = source.m_viewIds;
    m_materialSectionIds = source.m_materialSectionIds;
    m_labelStyleId = source.m_labelStyleId;
    m_redSectionId = source.m_redSectionId;
    m_geologyDataId = source.m_geologyDataId;
    m_sectionsId = source.m_sectionsId;
    *m_projectionSet = *source.m_projectionSet;
    // The assignment above fills this line's own set through the pointer; the owner is set again
    // in case it brought the source's along.
    m_projectionSet->setOwnerDbObject(this);
    return *this;
}

VdDbSampleLine::~VdDbSampleLine()
{
    delete m_projectionSet;
    samplePointRemoveAll();
    delete m_workingPolyline;
    freeGripRecords();
}

AcRxObject* VdDbSampleLine::clone() const
{
    return new VdDbSampleLine(*this);
}

Acad::ErrorStatus VdDbSampleLine::copyFrom(const AcRxObject* other)
{
    if (const VdDbSampleLine* source = VdDbSampleLine::cast(other))
        *this = *source;
    return Acad::eOk;
}

// --- Placement and geometry parameters ---

long VdDbSampleLine::sampleLineNumber() const
{
    assertReadEnabled();
    return m_number;
}

void VdDbSampleLine::setSampleLineNumber(long number)
{
    assertWriteEnabled();
    m_number = number;
}

int VdDbSampleLine::isValid() const
{
    assertReadEnabled();
    return m_isValid;
}

VdSc::SampleLineType VdDbSampleLine::type() const
{
    assertReadEnabled();
    return m_type;
}

int VdDbSampleLine::setType(VdSc::SampleLineType type)
{
    assertWriteEnabled();
    m_type = type;
    return 1;
}

double VdDbSampleLine::station() const
{
    assertReadEnabled();
    return m_station;
}

void VdDbSampleLine::setStation(double station)
{
    assertWriteEnabled();
    m_station = station;
}

AcGePoint2d VdDbSampleLine::coordinate() const
{
    assertReadEnabled();
    return m_coordinate;
}

void VdDbSampleLine::setCoordinate(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_coordinate = point;
}

VdSc::SampleGeometryType VdDbSampleLine::geometryType() const
{
    assertReadEnabled();
    return m_geometryType;
}

int VdDbSampleLine::setGeometryPoints(double angle)
{
    // Changes the mode and the angle only; the widths and the stored polyline keep their values.
    assertWriteEnabled();
    m_geometryType = VdSc::kByPoints;
    m_crossAngle = angle;
    return 1;
}

int VdDbSampleLine::setGeometryWidth(double angle, double left, double right)
{
    assertWriteEnabled();
    m_geometryType = VdSc::kByWidth;
    m_crossAngle = angle;
    // Widths are stored signed, negative to the left, whatever sign the caller uses: left 15 and
    // right 20 are kept as -15 and 20, and left -15 and right -20 give the same.
    m_leftWidth = -std::fabs(left);
    m_rightWidth = std::fabs(right);
    return 1;
}

int VdDbSampleLine::setGeometryPolyline(const AcGePoint2dArray& points)
{
    assertWriteEnabled();
    m_geometryType = VdSc::kByPolyline;
    m_geometryPolyline = points;
    return 1;
}

double VdDbSampleLine::crossAngle() const
{
    assertReadEnabled();
    return m_crossAngle;
}

double VdDbSampleLine::leftWidth() const
{
    assertReadEnabled();
    return m_leftWidth;
}

double VdDbSampleLine::rightWidth() const
{
    assertReadEnabled();
    return m_rightWidth;
}

AcGePolyline2d VdDbSampleLine::polyline() const
{
    assertReadEnabled();
    return AcGePolyline2d(m_geometryPolyline);
}

// --- Sample points ---

int VdDbSampleLine::countSamplePoint() const
{
    assertReadEnabled();
    return m_samplePoints.length();
}

VdRsSamplePoint* VdDbSampleLine::samplePointAt(int index) const
{
    // The record still belongs to the line: the caller must not delete it, and the pointer ends
    // with samplePointRemoveAt on it, samplePointRemoveAll or an assignment to the line.
    assertReadEnabled();
    return m_samplePoints[index];
}

VdRsSamplePoint* VdDbSampleLine::samplePointAppend(double offset, double elevation)
{
    assertWriteEnabled();
    // The kind tells which field carries the position: m_offset here, m_coordinate in the overload
    // below. The other field is not set by either.
    VdRsSamplePoint* point = new VdRsSamplePoint(VdSc::kPointByOffset, this);
    // Takes the counter's value, then advances it: with m_lastNumber 4 the point gets 4 and the
    // next one 5. Removing a point does not lower the counter.
    point->m_number = m_lastNumber++;
    point->m_offset = offset;
    point->m_elevation = elevation;
    m_samplePoints.append(point);
    updateLine();
    return point;
}

VdRsSamplePoint* VdDbSampleLine::samplePointAppend(const AcGePoint2d& planPoint, double elevation)
{
    assertWriteEnabled();
    VdRsSamplePoint* point = new VdRsSamplePoint(VdSc::kPointByCoordinate, this);
    point->m_number = m_lastNumber++;
    point->m_coordinate = planPoint;
    point->m_elevation = elevation;
    m_samplePoints.append(point);
    updateLine();
    return point;
}

int VdDbSampleLine::samplePointAppend(VdRsSamplePoint* record)
{
    assertWriteEnabled();
    // The line takes the record over and deletes it later, so it must come from new and must not
    // be in another line's list.
    record->setOwnerDbObject(this);
    // -1 marks a record without a number. One that brings a number keeps it, and the counter does
    // not move.
    if (record->m_number == -1)
        record->m_number = m_lastNumber++;
    m_samplePoints.append(record);
    updateLine();
    return 1;
}

void VdDbSampleLine::samplePointRemoveAt(int index)
{
    assertWriteEnabled();
    delete m_samplePoints[index];
    m_samplePoints.removeAt(index);
    updateLine();
}

void VdDbSampleLine::samplePointRemoveAll()
{
    // The array holds bare pointers, so emptying it alone would leak the records. updateLine is
    // not called, which suits the destructor and the assignment, where the line is being taken
    // down or refilled.
    for (VdRsSamplePoint* point : m_samplePoints)
        delete point;
    m_samplePoints.setLogicalLength(0);
}

void VdDbSampleLine::setLastNumber(int number)
{
    assertReadEnabled();
    m_lastNumber = number;
}

// --- Cross sections ---

int VdDbSampleLine::sectionAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // No check for duplicates: an id appended twice is listed twice, and sectionRemove then takes
    // out one of them.
    m_sectionIds.append(id);
    return 1;
}

int VdDbSampleLine::sectionCount() const
{
    assertReadEnabled();
    return m_sectionIds.length();
}

AcDbObjectId VdDbSampleLine::sectionAt(int index) const
{
    assertReadEnabled();
    return m_sectionIds[index];
}

VdDbCrossSection* VdDbSampleLine::section(int index, AcDb::OpenMode mode) const
{
    // The caller closes the section. The index is not checked here and must lie in 0 ...
    // sectionCount() - 1.
    assertReadEnabled();
    VdDbCrossSection* section = nullptr;
    if (acdbOpenObject(section, m_sectionIds[index], mode) != Acad::eOk)
        return nullptr;
    return section;
}

VdDbCrossSection* VdDbSampleLine::section(const CString& name, AcDb::OpenMode mode) const
{
    // The search closes each section it opened for read before returning, so the open below can
    // succeed for write too.
    const AcDbObjectId id = sectionAtName(name);
    if (id.isNull())
        return nullptr;
    VdDbCrossSection* section = nullptr;
    if (acdbOpenObject(section, id, mode) != Acad::eOk)
        return nullptr;
    return section;
}

AcDbObjectId VdDbSampleLine::sectionAtName(const CString& name) const
{
    assertReadEnabled();
    // An empty name never matches, so unnamed sections are not found by it and sectionIsNameExist
    // answers 0.
    if (name.IsEmpty())
        return AcDbObjectId::kNull;
    for (const AcDbObjectId& id : m_sectionIds)
    {
        AcDbObjectPointer<VdDbCrossSection> section(id, AcDb::kForRead);
        // A section that does not open is passed over, so sectionNextName may offer a name that
        // such a section bears.
        if (section.openStatus() == Acad::eOk && isStringEqual(section->name(), name, 1))
            return id;
    }
    return AcDbObjectId::kNull;
}

int VdDbSampleLine::sectionIsNameExist(const CString& name) const
{
    return sectionAtName(name).isNull() ? 0 : 1;
}

CString VdDbSampleLine::sectionNextName(const CString& name) const
{
    return vdscNextFreeName(name, [this](const CString& candidate) { return sectionIsNameExist(candidate) != 0; });
}

AcDbObjectId VdDbSampleLine::sectionAtSource(const AcDbObjectId& sourceId) const
{
    assertReadEnabled();
    // Without this test a null id would match the first section that has no source.
    if (sourceId.isNull())
        return AcDbObjectId::kNull;
    for (const AcDbObjectId& id : m_sectionIds)
    {
        AcDbObjectPointer<VdDbCrossSection> section(id, AcDb::kForRead);
        if (section.openStatus() == Acad::eOk && section->sourceId() == sourceId)
            return id;
    }
    return AcDbObjectId::kNull;
}

void VdDbSampleLine::sectionGetCodeArray(AcArray<CString>& codes, int skipDynamic) const
{
    assertReadEnabled();
    codes.setLogicalLength(0);
    for (const AcDbObjectId& id : m_sectionIds)
    {
        AcDbObjectPointer<VdDbCrossSection> section(id, AcDb::kForRead);
        if (section.openStatus() != Acad::eOk)
            continue;
        // Left-out sections leave no gap, so a position in codes is not an index for sectionAt: of
        // three sections with the middle one skipped, the third lands at position 1.
        if (skipDynamic != 0 && section->isDinamicMode() != 0)
            continue;
        codes.append(section->name());
    }
}

void VdDbSampleLine::sectionGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_sectionIds;
}

void VdDbSampleLine::sectionRemove(const AcDbObjectId& id)
{
    assertReadEnabled();
    vdDbSampleLine::removeFirst(m_sectionIds, id);
}

void VdDbSampleLine::sectionRemoveAt(int index)
{
    assertReadEnabled();
    m_sectionIds.removeAt(index);
}

void VdDbSampleLine::sectionRemoveAll()
{
    assertReadEnabled();
    m_sectionIds.setLogicalLength(0);
}

// --- Section views ---

int VdDbSampleLine::viewCount() const
{
    assertReadEnabled();
    return m_viewIds.length();
}

AcDbObjectId VdDbSampleLine::viewAt(int index) const
{
    assertReadEnabled();
    return m_viewIds[index];
}

VdDbSectionView* VdDbSampleLine::view(int index, AcDb::OpenMode mode) const
{
    assertReadEnabled();
    VdDbSectionView* view = nullptr;
    if (acdbOpenObject(view, m_viewIds[index], mode) != Acad::eOk)
        return nullptr;
    return view;
}

int VdDbSampleLine::viewAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_viewIds.append(id);
    return 1;
}

void VdDbSampleLine::viewRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // Only this line's list changes; the view is neither opened nor erased.
    vdDbSampleLine::removeFirst(m_viewIds, id);
}

void VdDbSampleLine::viewRemoveAll()
{
    m_viewIds.setLogicalLength(0);
}

void VdDbSampleLine::viewGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_viewIds;
}

int VdDbSampleLine::viewIsNameExist(const CString& name) const
{
    assertReadEnabled();
    for (const AcDbObjectId& id : m_viewIds)
    {
        AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForRead);
        if (view.openStatus() == Acad::eOk && isStringEqual(view->name(), name, 1))
            return 1;
    }
    return 0;
}

CString VdDbSampleLine::viewNextName(const CString& name) const
{
    return vdscNextFreeName(name, [this](const CString& candidate) { return viewIsNameExist(candidate) != 0; });
}

void VdDbSampleLine::updateAllView()
{
    assertReadEnabled();
    for (const AcDbObjectId& id : m_viewIds)
    {
        AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForWrite);
        if (view.openStatus() != Acad::eOk)
            continue;
        // Dynamic offsets and elevations are brought up to date before the graphics are marked, so
        // the redraw uses the new values.
        if (view->isOffsetDynamic() != 0)
            view->updateOffsetDynamic();
        if (view->isElevationDynamic() != 0)
            view->updateElevationDynamic();
        view->recordGraphicsModified(true);
    }
}

// --- Container, alignment and other links ---

AcDbObjectId VdDbSampleLine::sectionsId() const
{
    assertReadEnabled();
    return m_sectionsId;
}

void VdDbSampleLine::setSectionsId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionsId = id;
}

VdDbSections* VdDbSampleLine::sections(AcDb::OpenMode mode) const
{
    assertReadEnabled();
    // A container that does not open (erased, held open elsewhere, never set) answers null:
    // every caller then does nothing that needs it, rather than ending the process.
    VdDbSections* container = nullptr;
    if (acdbOpenObject(container, m_sectionsId, mode) != Acad::eOk)
        return nullptr;
    return container;
}

VdDbAlignment* VdDbSampleLine::alignment(AcDb::OpenMode mode) const
{
    VdDbSections* container = sections(AcDb::kForRead);
    if (container == nullptr)
        return nullptr;
    // The container is held just long enough to reach the alignment, which is returned open in the
    // given mode for the caller to close.
    VdDbAlignment* result = container->alignment(mode);
    container->close();
    return result;
}

AcDbObjectId VdDbSampleLine::alignmentId() const
{
    VdDbSections* container = sections(AcDb::kForRead);
    if (container == nullptr)
        return AcDbObjectId::kNull;
    const AcDbObjectId id = container->alignmentId();
    container->close();
    return id;
}

AcDbObjectId VdDbSampleLine::labelStyleId() const
{
    assertReadEnabled();
    return m_labelStyleId;
}

void VdDbSampleLine::setLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleId = id;
}

AcDbObjectId VdDbSampleLine::redSectionId() const
{
    assertReadEnabled();
    return m_redSectionId;
}

void VdDbSampleLine::setRedSectionId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_redSectionId = id;
}

void VdDbSampleLine::updateRedSection() const
{
    assertReadEnabled();
    ads_name name;
    // acdbEntUpd, which redraws the entity on screen, takes an ads_name, so the object id is
    // translated first.
    const Acad::ErrorStatus es = acdbGetAdsName(name, m_redSectionId);
    if (es != Acad::eOk)
    {
        vdstAbortOnStatus(L"VdDbSampleLine.cpp", __LINE__, es);
        return;
    }
    acdbEntUpd(name);
}

int VdDbSampleLine::volumeMaterialSectionCount() const
{
    assertReadEnabled();
    return m_materialSectionIds.length();
}

AcDbObjectId VdDbSampleLine::volumeMaterialSectionId(int index) const
{
    assertReadEnabled();
    return m_materialSectionIds[index];
}

AcDbObjectId& VdDbSampleLine::volumeMaterialSectionId(int index)
{
    // Gives the entry itself: assigning to the result replaces the id in the list. The reference
    // holds only until the list is changed, as the array may move its entries.
    assertReadEnabled();
    return m_materialSectionIds[index];
}

void VdDbSampleLine::addVolumeMaterialSectionId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_materialSectionIds.append(id);
}

void VdDbSampleLine::removeVolumeMaterialSectionId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    vdDbSampleLine::removeFirst(m_materialSectionIds, id);
}

void VdDbSampleLine::removeVolumeMaterialSectionId(int index)
{
    assertWriteEnabled();
    m_materialSectionIds.removeAt(index);
}

void VdDbSampleLine::volumeMaterialSectionIdRemoveAll()
{
    assertWriteEnabled();
    m_materialSectionIds.setLogicalLength(0);
}

AcDbObjectId VdDbSampleLine::geologyExtendedDataId() const
{
    assertReadEnabled();
    return m_geologyDataId;
}

void VdDbSampleLine::setGeologyExtendedDataId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_geologyDataId = id;
}

VdRsProjectionSectionSet& VdDbSampleLine::projectionSet()
{
    // The same set object lasts for the line's whole life, since an assignment refills it in
    // place, so the reference stays good until the line is deleted.
    return *m_projectionSet;
}

const VdRsProjectionSectionSet& VdDbSampleLine::projectionSet() const
{
    return *m_projectionSet;
}

int VdDbSampleLine::isDynamicName() const
{
    assertReadEnabled();
    return m_isDynamicName;
}

void VdDbSampleLine::setIsDynamicName(int dynamic)
{
    assertWriteEnabled();
    m_isDynamicName = dynamic;
}

CString VdDbSampleLine::nameContent() const
{
    assertReadEnabled();
    return m_nameContent;
}

void VdDbSampleLine::setNameContent(const CString& content)
{
    assertWriteEnabled();
    m_nameContent = content;
}

int VdDbSampleLine::getChildObjects(long kind, AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // ids is rewritten in each branch, and a kind other than these two empties it. Material
    // sections, the red section and the geology data are not reported as children.
    if (kind == VdAg::kObjectSection)
        ids = m_sectionIds;
    else if (kind == VdAg::kObjectSectionView)
        ids = m_viewIds;
    else
        ids.setLogicalLength(0);
    return ids.isEmpty() ? 0 : 1;
}
