// The cross section's fields, construction, copying, points, overrides, filing and erase.

#include "VdDbCrossSection.h"

#include "VdDbCrossSectionLabelSet.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionStyleSection.h"
#include "VdRsCrossSectionOverride.h"
#include "VdRsCrossSectionPoint.h"
#include "vdbsCompare.h"
#include "vdgeFunctions.h"
#include "vdobFunctions.h"
#include "vdscFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <algorithm>
#include <cmath>

// Keeps the data of one cross section: a list of points ordered by offset, one override record per
// section view, a label set, and the ids of its sample line and source. The section owns the
// points, overrides and label set through raw pointers, so copying duplicates them, and removal,
// reading and destruction delete them. Appending a point restores the offset order, which the
// start and end offsets rely on. Style and label queries look for the view's override first and
// fall back to the section's own. Filing writes and reads the same sequence of fields, and erasing
// keeps the sample line's list of sections in step.
VD_ACRX_DEFINE_DESC(VdDbCrossSection)
VD_ACRX_DEFINE_RXINIT(VdDbCrossSection, VdDbStyleEntity, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCrossSection(); }, ACRX_T("VDDBCROSSSECTION"),
                      L"VdSecObjects|Product Desc:\tСечение|Company:\tVardino|WEB Address:\twww.vardino.ru")

int VdDbCrossSection::isEraseEnable = 0;

int VdDbCrossSection::eraseEnable()
{
    return isEraseEnable;
}

void VdDbCrossSection::setEraseEnable(int enable)
{
    // A plain flag, not a count: one reset turns it off however many times it was set.
    isEraseEnable = enable;
}

void VdDbCrossSection::resetEraseEnable()
{
    isEraseEnable = 0;
}

// The label set exists from construction on, so assignment, filing and labelSet() dereference it
// without a null test.
VdDbCrossSection::VdDbCrossSection() : m_labelSet(new VdDbCrossSectionLabelSet)
{
    m_labelSet->setOwnerDbObject(this);
}

// Runs the default constructor first because the assignment copies into an existing label set.
// Copying the raw pointers instead would make two sections delete the same records.
VdDbCrossSection::VdDbCrossSection(const VdDbCrossSection& source) : VdDbCrossSection()
{
    *this = source;
}

VdDbCrossSection& VdDbCrossSection::operator=(const VdDbCrossSection& source)
{
    // Without this test a self-assignment would delete the points and overrides it is about to
    // copy.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source, true);
    VdDbStyleEntity::operator=(source);
    m_sectionNumber = source.m_sectionNumber;
    m_sourceNumber = source.m_sourceNumber;
    m_sourceId = source.m_sourceId;
    m_sampleLineId = source.m_sampleLineId;
    pointRemoveAll();
    for (const VdRsCrossSectionPoint* point : source.m_points)
    {
        // Each record is duplicated and given this section as its owner, since both sections
        // delete their own records. The copies are appended in the source's order, without
        // sorting, so points of equal offset keep their places.
        VdRsCrossSectionPoint* copy = new VdRsCrossSectionPoint(*point);
        copy->setOwnerDbObject(this);
        m_points.append(copy);
    }
    overrideRemoveAll();
    for (const VdRsCrossSectionOverride* record : source.m_overrides)
    {
        VdRsCrossSectionOverride* copy = new VdRsCrossSectionOverride(*record);
        copy->setOwnerDbObject(this);
        m_overrides.append(copy);
    }
    *m_labelSet = *source.m_labelSet;
    m_showTooltip = source.m_showTooltip;
    m_isDinamicMode = source.m_isDinamicMode;
    return *this;
}

// The two remove-all calls make no write-enabled check, so they can run here whatever the open
// state of the object.
VdDbCrossSection::~VdDbCrossSection()
{
    for (int i = 0; i < m_gripData.length(); ++i)
        delete m_gripData[i];
    for (int i = 0; i < m_subentGripData.length(); ++i)
        delete m_subentGripData[i];
    delete m_labelSet;
    pointRemoveAll();
    overrideRemoveAll();
}

AcRxObject* VdDbCrossSection::clone() const
{
    return new VdDbCrossSection(*this);
}

// --- References ---

AcDbObjectId VdDbCrossSection::sampleLineId() const
{
    assertReadEnabled();
    return m_sampleLineId;
}

void VdDbCrossSection::setSampleLineId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sampleLineId = id;
}

VdDbSampleLine* VdDbCrossSection::sampleLine(AcDb::OpenMode mode) const
{
    assertReadEnabled();
    VdDbSampleLine* line = nullptr;
    if (acdbOpenObject(line, m_sampleLineId, mode) != Acad::eOk)
        return nullptr;
    return line;
}

AcDbObjectId VdDbCrossSection::sourceId() const
{
    assertReadEnabled();
    return m_sourceId;
}

void VdDbCrossSection::setSourceId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sourceId = id;
}

VdDbCrossSectionSource* VdDbCrossSection::source(AcDb::OpenMode mode) const
{
    assertReadEnabled();
    VdDbCrossSectionSource* source = nullptr;
    if (acdbOpenObject(source, m_sourceId, mode) != Acad::eOk)
        return nullptr;
    return source;
}

VdSc::SectionSourceType VdDbCrossSection::sourceType() const
{
    // The pointer object closes the source on return. A source that does not open, such as a null
    // id, gives the default type and no error.
    AcDbObjectPointer<VdDbCrossSectionSource> source(sourceId(), AcDb::kForRead);
    if (source.openStatus() != Acad::eOk)
        return VdSc::kSourceDefault;
    return source->sourceType();
}

long VdDbCrossSection::sourceNumber() const
{
    assertReadEnabled();
    return m_sourceNumber;
}

void VdDbCrossSection::setSourceNumber(long number)
{
    assertWriteEnabled();
    m_sourceNumber = number;
}

long VdDbCrossSection::sectionNumber() const
{
    assertReadEnabled();
    return m_sectionNumber;
}

void VdDbCrossSection::setSectionNumber(long number)
{
    assertWriteEnabled();
    m_sectionNumber = number;
}

int VdDbCrossSection::showTooltip() const
{
    assertReadEnabled();
    return m_showTooltip;
}

void VdDbCrossSection::setShowTooltip(int show)
{
    assertWriteEnabled();
    m_showTooltip = show;
}

int VdDbCrossSection::isDinamicMode() const
{
    assertReadEnabled();
    return m_isDinamicMode;
}

void VdDbCrossSection::setIsDinamicMode(int dynamic)
{
    assertWriteEnabled();
    m_isDinamicMode = dynamic;
}

VdDbCrossSectionLabelSet& VdDbCrossSection::labelSet()
{
    return *m_labelSet;
}

const VdDbCrossSectionLabelSet& VdDbCrossSection::labelSet() const
{
    return *m_labelSet;
}

// Ties the section to its sample line from both sides. own is set only when the line is opened
// here, so a line passed in is neither closed nor has its reactor switch touched.
int VdDbCrossSection::updateReferences(VdDbSampleLine* line)
{
    VdDbSampleLine* own = nullptr;
    int lineReactor = 1;
    if (line == nullptr)
    {
        // Returns before the reactor switch is changed, so there is nothing to restore.
        if (acdbOpenObject(own, sampleLineId(), AcDb::kForWrite) != Acad::eOk)
            return 0;
        line = own;
        // The earlier state is saved and put back at the end, not simply set to 1, so a caller
        // that had already switched it off finds it still off.
        lineReactor = vdscIsLineRactorActive();
        vdscSetLineRactorActive(0);
    }
    for (int i = 0; i < line->viewCount(); ++i)
    {
        // A view that already has an override gives null and keeps its record, so a repeated call
        // adds no second one.
        if (VdRsCrossSectionOverride* added = overrideAppend(line->viewAt(i)))
            (void)added;
    }
    line->sectionAppend(objectId());
    if (own != nullptr)
    {
        // Closed before the switch is restored: the host sends its modification notices when an
        // object opened for write is closed, so they fall in the time the switch is off.
        own->close();
        vdscSetLineRactorActive(lineReactor);
    }
    return 1;
}

// --- Points ---

int VdDbCrossSection::pointCount() const
{
    assertReadEnabled();
    return m_points.length();
}

VdRsCrossSectionPoint* VdDbCrossSection::pointAt(int index) const
{
    assertReadEnabled();
    return m_points[index];
}

// The section keeps ownership of the returned point. Its index is not always the last one, because
// the append is followed by a sort.
VdRsCrossSectionPoint* VdDbCrossSection::pointAppend(double offset, double elevation)
{
    assertWriteEnabled();
    VdRsCrossSectionPoint* point = new VdRsCrossSectionPoint(offset, elevation, this);
    m_points.append(point);
    sortAppended();
    return point;
}

VdRsCrossSectionPoint* VdDbCrossSection::pointAppend(const AcGePoint2d& point)
{
    return pointAppend(point.x, point.y);
}

int VdDbCrossSection::pointAppend(VdRsCrossSectionPoint* point)
{
    assertWriteEnabled();
    // A record of another object stays where it is: taking it would leave that object a
    // pointer to a record this section deletes.
    if (point == nullptr || (point->ownerDbObject() != nullptr && point->ownerDbObject() != this) ||
        m_points.contains(point))
        return 0;
    // Takes in a record without an owner, or one already naming this section but not in the list.
    // From here on the section deletes it.
    point->setOwnerDbObject(this);
    m_points.append(point);
    sortAppended();
    return 1;
}

int VdDbCrossSection::pointRemoveAt(int index)
{
    assertWriteEnabled();
    // The record is deleted while its slot can still be read; removeAt then shifts the later
    // points down, so indexes held by a caller past this one are out of date.
    delete m_points[index];
    m_points.removeAt(index);
    return 1;
}

void VdDbCrossSection::pointRemoveAll()
{
    for (VdRsCrossSectionPoint* point : m_points)
        delete point;
    // Releases the array's buffer as well, unlike overrideRemoveAll, which keeps it for reuse.
    m_points.setPhysicalLength(0);
}

// The exchange sort by offset: not stable, as stored sections were sorted.
void VdDbCrossSection::sortPoints()
{
    assertWriteEnabled();
    const int count = m_points.length();
    for (int i = 0; i + 1 < count; ++i)
    {
        for (int j = i + 1; j < count; ++j)
        {
            // Equal offsets are not swapped with each other directly, yet may change order: for
            // offsets 2 (a), 2 (b), 1 the first pass swaps a with 1 and gives 1, 2 (b), 2 (a).
            if (m_points[i]->offset() > m_points[j]->offset())
                std::swap(m_points[i], m_points[j]);
        }
    }
}

// The exchange sort after one point was appended to points it left in order: on such a list
// its only swaps are those of the last place with each earlier point of a greater offset, in
// list order, so one pass gives the same order (equal offsets included) as the whole sort.
void VdDbCrossSection::sortAppended()
{
    assertWriteEnabled();
    const int last = m_points.length() - 1;
    // Tests only the points before the new one. They can be out of order because reading and
    // assignment append without sorting; then the whole sort is needed.
    for (int i = 0; i + 1 < last; ++i)
    {
        if (m_points[i]->offset() > m_points[i + 1]->offset())
        {
            sortPoints();
            return;
        }
    }
    // The last slot carries the point still to be placed. Appending 2 to 1, 3, 5 swaps 3 out to
    // give 1, 2, 5, 3, then swaps 5 out to give 1, 2, 3, 5.
    for (int i = 0; i < last; ++i)
    {
        if (m_points[i]->offset() > m_points[last]->offset())
            std::swap(m_points[i], m_points[last]);
    }
}

int VdDbCrossSection::pointOffsetExist(double offset) const
{
    assertReadEnabled();
    for (const VdRsCrossSectionPoint* point : m_points)
    {
        if (isEqual(point->offset(), offset, AcGeContext::gTol))
            return 1;
    }
    return 0;
}

int VdDbCrossSection::pointIsContains(const CString& code) const
{
    assertReadEnabled();
    for (const VdRsCrossSectionPoint* point : m_points)
    {
        if (isStringEqual(point->code(), code, 1) != 0)
            return 1;
    }
    return 0;
}

// Relies on the offset order: the first point is the leftmost and, in endOffset, the last is the
// rightmost. An empty section gives 0.0 for both, which is also a valid offset, so pointCount()
// has to tell the two cases apart.
double VdDbCrossSection::startOffset() const
{
    assertReadEnabled();
    return m_points.isEmpty() ? 0.0 : m_points.first()->offset();
}

double VdDbCrossSection::endOffset() const
{
    assertReadEnabled();
    return m_points.isEmpty() ? 0.0 : m_points.last()->offset();
}

double VdDbCrossSection::minElevation() const
{
    assertReadEnabled();
    // An empty section is told by the undefined value here and in maxElevation, not by 0.0 as for
    // the offsets.
    if (m_points.isEmpty())
        return -1e20;
    double least = 1e10;
    for (const VdRsCrossSectionPoint* point : m_points)
        least = std::min(least, point->elevation());
    return least;
}

double VdDbCrossSection::maxElevation() const
{
    assertReadEnabled();
    if (m_points.isEmpty())
        return -1e20;
    double greatest = -1e10;
    for (const VdRsCrossSectionPoint* point : m_points)
        greatest = std::max(greatest, point->elevation());
    return greatest;
}

int VdDbCrossSection::polyline(AcGePoint2dArray& points, int visibleOnly) const
{
    assertReadEnabled();
    // The caller's array is emptied first, so with no points, or none visible, it comes back empty
    // while the result is still 1.
    points.setLogicalLength(0);
    for (const VdRsCrossSectionPoint* point : m_points)
    {
        if (visibleOnly != 0 && point->visibility() == 0)
            continue;
        // No test for -1e20 is made, so a point with an undefined coordinate reaches the caller
        // like any other.
        points.append(point->position());
    }
    return 1;
}

AcDbPolyline* VdDbCrossSection::polyline(int visibleOnly) const
{
    AcGePoint2dArray points;
    if (polyline(points, visibleOnly) == 0)
        return nullptr;
    // A section without points gives a polyline with no vertices, not null. The length passed only
    // reserves room.
    AcDbPolyline* result = new AcDbPolyline(static_cast<unsigned int>(points.length()));
    // Inserting at index i each time appends, which keeps the list order; bulge 0.0 makes each
    // segment straight.
    for (int i = 0; i < points.length(); ++i)
        result->addVertexAt(static_cast<unsigned int>(i), points[i], 0.0, -1.0, -1.0);
    return result;
}

// --- Per-view overrides ---

int VdDbCrossSection::overrideCount() const
{
    assertReadEnabled();
    return m_overrides.length();
}

VdRsCrossSectionOverride* VdDbCrossSection::overrideAt(int index) const
{
    assertReadEnabled();
    return m_overrides[index];
}

// The lookup behind the other per-view methods: a linear search by view id. Null means that the
// view has no record and the section's own settings apply.
VdRsCrossSectionOverride* VdDbCrossSection::override(const AcDbObjectId& viewId) const
{
    assertReadEnabled();
    for (VdRsCrossSectionOverride* record : m_overrides)
    {
        if (record->sourceObjectId() == viewId)
            return record;
    }
    return nullptr;
}

int VdDbCrossSection::isOverrideContains(const AcDbObjectId& viewId) const
{
    return override(viewId) != nullptr ? 1 : 0;
}

VdRsCrossSectionOverride* VdDbCrossSection::overrideAppend(const AcDbObjectId& viewId)
{
    assertWriteEnabled();
    // Both append forms keep at most one record per view, which is what lets the lookup stop at
    // the first match.
    if (override(viewId) != nullptr)
        return nullptr;
    VdRsCrossSectionOverride* record = new VdRsCrossSectionOverride(viewId, this);
    record->createDefault();
    m_overrides.append(record);
    return record;
}

int VdDbCrossSection::overrideAppend(VdRsCrossSectionOverride* record)
{
    assertWriteEnabled();
    if (record == nullptr || override(record->sourceObjectId()) != nullptr)
        return 0;
    record->setOwnerDbObject(this);
    m_overrides.append(record);
    return 1;
}

void VdDbCrossSection::overrideRemoveAt(const AcDbObjectId& viewId)
{
    assertWriteEnabled();
    for (int i = 0; i < m_overrides.length(); ++i)
    {
        if (m_overrides[i]->sourceObjectId() == viewId)
        {
            delete m_overrides[i];
            m_overrides.removeAt(i);
            // Leaves at once: the view has one record, and the removal has shifted the later ones
            // under the loop index.
            return;
        }
    }
}

void VdDbCrossSection::overrideRemoveAll()
{
    for (VdRsCrossSectionOverride* record : m_overrides)
        delete record;
    m_overrides.setLogicalLength(0);
}

int VdDbCrossSection::overrideDrawSection(const AcDbObjectId& viewId) const
{
    const VdRsCrossSectionOverride* record = override(viewId);
    // A view without an override draws the section.
    return record == nullptr ? 1 : record->drawSection();
}

VdDbSectionStyleSection* VdDbCrossSection::style() const
{
    assertReadEnabled();
    VdDbSectionStyleSection* style = nullptr;
    if (acdbOpenObject(style, styleId(), AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return style;
}

VdDbSectionStyleSection* VdDbCrossSection::overrideStyle(const AcDbObjectId& viewId) const
{
    assertReadEnabled();
    const VdRsCrossSectionOverride* record = override(viewId);
    // Having a record is not enough; its style switch must be on too. The record's style is then
    // returned as it comes, even null, with no fall-back to the section's own.
    if (record != nullptr && record->overrideStyle() != 0)
        return record->style();
    return style();
}

// Makes the same choice as overrideStyle but opens nothing; the two conditions have to stay alike,
// or the id and the opened style would disagree.
AcDbObjectId VdDbCrossSection::overrideStyleId(const AcDbObjectId& viewId) const
{
    const VdRsCrossSectionOverride* record = override(viewId);
    if (record != nullptr && record->overrideStyle() != 0)
        return record->styleId();
    return styleId();
}

// The reference is to the live set. When the view does not switch its labels, a change made
// through it alters the section's own set, and so the other views that use that set.
VdDbCrossSectionLabelSet& VdDbCrossSection::overrideLabelSet(const AcDbObjectId& viewId)
{
    VdRsCrossSectionOverride* record = override(viewId);
    if (record != nullptr && record->overrideLabelSet() != 0)
        return record->labelSet();
    return *m_labelSet;
}

bool VdDbCrossSection::modelLabels(AcArray<void*>&, int) const
{
    return true;
}

Adesk::Boolean VdDbCrossSection::isPlanar() const
{
    return Adesk::kTrue;
}

Acad::ErrorStatus VdDbCrossSection::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{3D10B1E0-D00C-4679-92DE-693EEE6CF8C2}", pClsid);
    return Acad::eOk;
}

// --- Filing ---

Acad::ErrorStatus VdDbCrossSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base record comes first, then the version, so that readFields can choose by version what
    // follows. Any change to the order here must be matched there and, for a new field, by a
    // higher version number.
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_labelSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    // These single writes are not checked one by one; the filer's status, returned at the end,
    // tells of a failure.
    filer->writeInt32(m_sectionNumber);
    filer->writeInt32(m_sourceNumber);
    // A hard pointer also keeps the source from being purged while the section refers to it.
    filer->writeHardPointerId(m_sourceId);
    filer->writeInt32(m_points.length());
    for (const VdRsCrossSectionPoint* point : m_points)
    {
        if (const Acad::ErrorStatus es = point->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    filer->writeHardPointerId(m_sampleLineId);
    // Stored as a Boolean, so any non-zero value comes back as 1.
    filer->writeBoolean(m_showTooltip != 0);
    filer->writeBoolean(m_isDinamicMode != 0);
    filer->writeInt32(m_overrides.length());
    for (const VdRsCrossSectionOverride* record : m_overrides)
    {
        if (const Acad::ErrorStatus es = record->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

// A refused read leaves the section as it was: the host reads an object whole or puts it
// back; a newer version is refused before anything is touched.
Acad::ErrorStatus VdDbCrossSection::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // With this status the host keeps the object's data as a proxy instead of loading it through
    // this class.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // The host also reads into objects that already hold data, as in undo, so the old records go
    // first; otherwise the ones read would be added to them.
    pointRemoveAll();
    overrideRemoveAll();
    if (version == 0)
        return filer->filerStatus();
    if (const Acad::ErrorStatus es = readFields(filer, version); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// Reads the fields in the order dwgOutFields writes them. The caller has already read the base
// record and version and emptied both lists, which this method only appends to.
Acad::ErrorStatus VdDbCrossSection::readFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    if (const Acad::ErrorStatus es = m_labelSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    m_labelSet->setOwnerDbObject(this);
    Adesk::Int32 number = -1;
    filer->readInt32(&number);
    m_sectionNumber = number;
    filer->readInt32(&number);
    m_sourceNumber = number;
    AcDbHardPointerId id;
    filer->readHardPointerId(&id);
    m_sourceId = id;

    // Records are appended one by one (a stored count never sizes the list); a negative count
    // gives an empty list and the first record that fails ends the read with its status.
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        VdRsCrossSectionPoint* point = new VdRsCrossSectionPoint(0.0, 0.0, this);
        if (const Acad::ErrorStatus es = point->dwgInFields(filer); es != Acad::eOk)
        {
            // The point is not in the list yet, so nothing else would delete it.
            delete point;
            return es;
        }
        // Appended without sorting, so the stored order stays as it is; the unstable sort could
        // exchange points of equal offset.
        m_points.append(point);
    }
    filer->readHardPointerId(&id);
    m_sampleLineId = id;
    Adesk::Boolean flag = true;
    filer->readBoolean(&flag);
    m_showTooltip = flag ? 1 : 0;
    // A version 1 record goes straight from the tooltip flag to the override count, so reading a
    // flag there would put all later reads out of place. The mode then keeps its present value, 1
    // in a new section.
    if (version >= 2)
    {
        filer->readBoolean(&flag);
        m_isDinamicMode = flag ? 1 : 0;
    }
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // The null view id only holds the place until the record reads its own fields.
        VdRsCrossSectionOverride* record = new VdRsCrossSectionOverride(AcDbObjectId::kNull, this);
        if (const Acad::ErrorStatus es = record->dwgInFields(filer); es != Acad::eOk)
        {
            delete record;
            return es;
        }
        m_overrides.append(record);
    }
    return filer->filerStatus();
}

// --- Erase ---

Acad::ErrorStatus VdDbCrossSection::subErase(Adesk::Boolean erasing)
{
    const AcDbObjectId parent = idParenForErase();
    // When the erase is run for the sample line itself, only the base erase is done: the line is
    // not opened for write and its section list is left alone.
    if (!parent.isNull() && parent == m_sampleLineId)
        return VdDbStyleEntity::subErase(erasing);
    // With no parent id, one of the two erase switches must be on. A non-null parent other than
    // the sample line passes without them and goes on to the update of the line's list.
    if (parent.isNull() && isEraseEnable == 0 && vdobIsEraseEnabled() == 0)
        return isUndoing() ? Acad::eOk : static_cast<Acad::ErrorStatus>(1);
    // The base class goes first, so when it refuses, the line's list still names the section.
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    // Keeps the line's list in step in both directions: erasing takes the id out, unerasing puts
    // it back. A line that does not open is passed over and the erase still succeeds.
    AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForWrite);
    if (line.openStatus() == Acad::eOk)
    {
        if (erasing)
            line->sectionRemove(objectId());
        else
            line->sectionAppend(objectId());
    }
    return Acad::eOk;
}
