/*
 * Keeps one borehole of a geology site as a drawing entity: its place and dates, owned lists of
 * layer, water-level and sample records, ids of its column views, and three parallel lists of
 * static-probing readings. Depth is not stored but summed from the layers, and the bottom
 * elevation and the water-level check build on that sum. Changing methods call assertWriteEnabled
 * first, so the object must be open for write and its old state is saved for undo. Erasing carries
 * over to the site, the views and the extended data. Filing writes the fields in one fixed order,
 * which reading must follow exactly.
 */
#include "VdDbGeologyBorehole.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySite.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologyBoreholeProbe.h"
#include "vddbFunctions.h"
#include "vdgoFiling.h"
#include "vdgoNames.h"
#include "vdgoRegistration.h"
#include "vdutNumbers.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "win/WinGuid.h"

#include <algorithm>

// Registration gives the host a factory that makes an empty borehole, which dwgInFields then fills
// when a drawing is read. The quoted class name is stored in drawings, so changing it would cut
// existing boreholes off from this class.
VD_ACRX_DEFINE_DESC(VdDbGeologyBorehole)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyBorehole, VdDbStyleEntity, 29, 6, 0, []() -> AcRxObject* { return new VdDbGeologyBorehole(); },
    ACRX_T("VDDBGEOLOGYBOREHOLE"), VDGO_APP_TEXT(L"Выработка"))

namespace vdDbGeologyBorehole
{
// The smallest 32-bit int, spelled as a subtraction because 2147483648 does not fit an int literal
// before the minus is applied. It marks a picket that was not given.
constexpr int kNoPicket = -2147483647 - 1;
// Marks a plus or offset that was not given, and is also what the reading getters answer for an
// index out of range. It is compared exactly, so it must be passed on unrounded.
constexpr double kNotSet = -1e20;

// Bounds-checked access shared by the three record lists: an index out of range gives null, so
// callers have to test the result. The record stays owned by the list.
template <class Record> Record* recordAt(const AcArray<Record*>& records, int index)
{
    return index >= 0 && index < records.length() ? records[index] : nullptr;
}

// Deletes the records themselves, not just the pointers, so a list passed here must be the sole
// owner of what it holds.
template <class Record> void deleteAll(AcArray<Record*>& records)
{
    for (int i = 0; i < records.length(); ++i)
        delete records[i];
    // Emptying the list drops the dangling pointers; otherwise a later call, such as the one from
    // the destructor, would delete the same records twice.
    records.setLogicalLength(0);
}

// The exchange sort by depth: every later position whose depth is smaller than the depth now
// at i is swapped with i (equal depths are not swapped). `swap` exchanges positions i and k.
template <class DepthAt, class Swap> void exchangeSort(int count, DepthAt depthAt, Swap swap)
{
    // Depths 3, 1, 2 become 1, 3, 2 in the pass for i = 0 and 1, 2, 3 in the pass for i = 1. Equal
    // depths can still change their order when a smaller one is swapped past them: 2a, 2b, 1 ends
    // as 1, 2b, 2a. The work grows with the square of the count.
    for (int i = 0; i + 1 < count; ++i)
        for (int k = i + 1; k < count; ++k)
            if (depthAt(k) < depthAt(i))
                swap(i, k);
}

double valueAt(const AcGeDoubleArray& values, int index)
{
    return index >= 0 && index < values.length() ? values[index] : kNotSet;
}

// An index out of range is ignored without a report; the list never grows here.
void setValueAt(AcGeDoubleArray& values, int index, double value)
{
    if (index >= 0 && index < values.length())
        values[index] = value;
}

// A record list read whole: `count` records made with the owner, each reading its own fields.
// On failure the records read so far are deleted and `records` is untouched.
template <class Record>
Acad::ErrorStatus readRecords(AcDbDwgFiler* filer, AcDbObject* owner, AcArray<Record*>& records)
{
    // A failed count read leaves before anything is allocated, so there is nothing to delete yet.
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Every record holds at least its version.
    if (!vdgoCountFits(filer, count, 1))
        return Acad::eFilerError;
    // The records gather in a local list so that the caller's list changes only after complete
    // success.
    AcArray<Record*> read;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* record = new Record(owner);
        const Acad::ErrorStatus es = record->dwgInFields(filer);
        // The record joins the list before its status is tested, so that a record that failed
        // halfway is deleted with the others.
        read.append(record);
        // Both statuses are tested because a record may answer eOk while the filer itself is
        // already in error.
        if (es != Acad::eOk || filer->filerStatus() != Acad::eOk)
        {
            deleteAll(read);
            return es != Acad::eOk ? es : filer->filerStatus();
        }
    }
    // Only pointers are copied, and ownership passes to the caller's list. That list must be empty
    // beforehand, since records it held would be overwritten and not deleted.
    records = read;
    return Acad::eOk;
}

// Writes the count and then each record's own fields, the layout readRecords expects.
template <class Record> void writeRecords(AcDbDwgFiler* filer, const AcArray<Record*>& records)
{
    filer->writeInt32(static_cast<Adesk::Int32>(records.length()));
    for (int i = 0; i < records.length(); ++i)
        records[i]->dwgOutFields(filer);
}
} // namespace vdDbGeologyBorehole

VdDbGeologyBorehole::VdDbGeologyBorehole()
{
    // A new borehole carries the current local time as both its dates until the setters or a read
    // replace them.
    m_startDate.getLocalTime();
    m_endDate.getLocalTime();
}

// The base is copied by its own constructor, and the assignment does the rest; its deleteRecords
// finds the lists still empty.
VdDbGeologyBorehole::VdDbGeologyBorehole(const VdDbGeologyBorehole& source) : VdDbStyleEntity(source)
{
    *this = source;
}

VdDbGeologyBorehole& VdDbGeologyBorehole::operator=(const VdDbGeologyBorehole& source)
{
    // Without this test, self-assignment would delete the very records that are about to be
    // copied.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source);
    VdDbStyleEntity::operator=(source);
    m_siteId = source.m_siteId;
    m_position = source.m_position;
    m_boreholeType = source.m_boreholeType;
    m_startDate = source.m_startDate;
    m_endDate = source.m_endDate;
    m_isVirtual = source.m_isVirtual;
    m_positionType = source.m_positionType;
    m_picket = source.m_picket;
    m_plus = source.m_plus;
    m_offset = source.m_offset;
    m_alignmentId = source.m_alignmentId;
    m_depthExtrapolation = source.m_depthExtrapolation;
    m_viewIds = source.m_viewIds;
    m_labelStyleId = source.m_labelStyleId;
    m_markerRotationType = source.m_markerRotationType;
    m_markerRotation = source.m_markerRotation;
    // The old records go before the new ones are appended, as the appends below add to the end of
    // the lists.
    deleteRecords();
    // New records are made instead of sharing pointers, because each borehole deletes its own
    // records and a shared one would be deleted twice. The appends also make this borehole the
    // owner object of the copies.
    for (int i = 0; i < source.m_elements.length(); ++i)
        elementAppend(source.m_elements[i]->elementId(), source.m_elements[i]->power());
    for (int i = 0; i < source.m_aquifers.length(); ++i)
        aquiferAppend(source.m_aquifers[i]->aquiferId(), source.m_aquifers[i]->depth());
    for (int i = 0; i < source.m_probes.length(); ++i)
        probeAppend(source.m_probes[i]->depth(), source.m_probes[i]->probeType());
    return *this;
}

VdDbGeologyBorehole::~VdDbGeologyBorehole()
{
    deleteRecords();
}

void VdDbGeologyBorehole::deleteRecords()
{
    vdDbGeologyBorehole::deleteAll(m_elements);
    vdDbGeologyBorehole::deleteAll(m_aquifers);
    vdDbGeologyBorehole::deleteAll(m_probes);
}

// ---------------------------------------------------------------------------------------------
// Fields

AcDbObjectId VdDbGeologyBorehole::geologySiteId() const
{
    assertReadEnabled();
    return m_siteId;
}

// Only stores the id. The site learns of the borehole through updateReferences, and the list of a
// former site is not touched here.
void VdDbGeologyBorehole::setGeologySiteId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_siteId = id;
}

VdGo::BoreholeType VdDbGeologyBorehole::boreholeType() const
{
    assertReadEnabled();
    return static_cast<VdGo::BoreholeType>(m_boreholeType);
}

void VdDbGeologyBorehole::setBoreholeType(VdGo::BoreholeType type)
{
    assertWriteEnabled();
    // The cast keeps the low eight bits, so values must lie within -128 to 127; 200 would be kept
    // as -56.
    m_boreholeType = static_cast<Adesk::Int8>(type); // filed as a signed byte
}

AcGePoint3d VdDbGeologyBorehole::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbGeologyBorehole::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

double VdDbGeologyBorehole::elevation() const
{
    assertReadEnabled();
    return m_position.z;
}

// Changes z alone; the bottom elevation moves with it because it is computed from z on each call.
void VdDbGeologyBorehole::setElevation(double elevation)
{
    assertWriteEnabled();
    m_position.z = elevation;
}

AcDbDate VdDbGeologyBorehole::startDate() const
{
    assertReadEnabled();
    return m_startDate;
}

void VdDbGeologyBorehole::setStartDate(const AcDbDate& date)
{
    assertWriteEnabled();
    m_startDate = date;
}

AcDbDate VdDbGeologyBorehole::endDate() const
{
    assertReadEnabled();
    return m_endDate;
}

void VdDbGeologyBorehole::setEndDate(const AcDbDate& date)
{
    assertWriteEnabled();
    m_endDate = date;
}

CString VdDbGeologyBorehole::startDateString() const
{
    assertReadEnabled();
    return vdgoDateString(m_startDate);
}

CString VdDbGeologyBorehole::endDateString() const
{
    assertReadEnabled();
    return vdgoDateString(m_endDate);
}

int VdDbGeologyBorehole::isVirtual() const
{
    assertReadEnabled();
    return m_isVirtual;
}

void VdDbGeologyBorehole::setIsVirtual(int isVirtual)
{
    assertWriteEnabled();
    m_isVirtual = isVirtual;
}

VdGo::BoreholePositionType VdDbGeologyBorehole::positionType() const
{
    assertReadEnabled();
    return static_cast<VdGo::BoreholePositionType>(m_positionType);
}

void VdDbGeologyBorehole::setPositionType(VdGo::BoreholePositionType type)
{
    assertWriteEnabled();
    // Values must lie within 0 to 255; 300 would be kept as 44.
    m_positionType = static_cast<Adesk::UInt8>(type); // filed as an unsigned byte
}

void VdDbGeologyBorehole::picketPlusOffset(int& picket, double& plus, double& offset) const
{
    assertReadEnabled();
    picket = m_picket;
    plus = m_plus;
    offset = m_offset;
}

// Stores the three values without moving the borehole; updatePositionByStation turns them into x
// and y. Passing kNoPicket or kNotSet marks a value as not given and makes that method refuse.
void VdDbGeologyBorehole::setPicketPlusOffset(int picket, double plus, double offset)
{
    assertWriteEnabled();
    m_picket = picket;
    m_plus = plus;
    m_offset = offset;
}

AcDbObjectId VdDbGeologyBorehole::alignmentId() const
{
    assertReadEnabled();
    return m_alignmentId;
}

// Stored for reference only: updatePositionByStation works with the alignment id passed to it, not
// with this one.
void VdDbGeologyBorehole::setAlignmentId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_alignmentId = id;
}

AcDbObjectId VdDbGeologyBorehole::labelStyleId() const
{
    assertReadEnabled();
    return m_labelStyleId;
}

void VdDbGeologyBorehole::setLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleId = id;
}

VdGo::MarkerRotationType VdDbGeologyBorehole::individualMarkerRotationType() const
{
    assertReadEnabled();
    return static_cast<VdGo::MarkerRotationType>(m_markerRotationType);
}

void VdDbGeologyBorehole::setIndividualMarkerRotationType(VdGo::MarkerRotationType type)
{
    assertWriteEnabled();
    m_markerRotationType = type;
}

double VdDbGeologyBorehole::individualMarkerRotation() const
{
    assertReadEnabled();
    return m_markerRotation;
}

void VdDbGeologyBorehole::setIndividualMarkerRotation(double rotation)
{
    assertWriteEnabled();
    m_markerRotation = rotation;
}

int VdDbGeologyBorehole::depthExtrapolation() const
{
    assertReadEnabled();
    return m_depthExtrapolation;
}

void VdDbGeologyBorehole::setDepthExtrapolation(int extrapolation)
{
    assertWriteEnabled();
    m_depthExtrapolation = extrapolation;
}

// ---------------------------------------------------------------------------------------------
// Layers

void VdDbGeologyBorehole::elementAppend(VdRsGeologyBoreholeElement* record)
{
    assertWriteEnabled();
    if (record == nullptr)
        return;
    // From here on the borehole owns the record and will delete it, so it must come from new and
    // be in no other list. Its owner object is switched to this borehole, whatever it was made
    // with.
    record->setOwnerDbObject(this);
    m_elements.append(record);
}

// Makes the record itself, so the caller has nothing to release. The thickness adds to depth() at
// once.
void VdDbGeologyBorehole::elementAppend(const AcDbObjectId& elementId, double thickness)
{
    assertWriteEnabled();
    auto* record = new VdRsGeologyBoreholeElement(this);
    record->setElementId(elementId);
    record->setPower(thickness);
    m_elements.append(record);
}

void VdDbGeologyBorehole::elementRemoveAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= m_elements.length())
        return;
    // The record is deleted before its slot is removed, as removing the slot would lose the last
    // pointer to it. Pointers obtained earlier from elementAt become invalid.
    delete m_elements[index];
    m_elements.removeAt(index);
}

// Removes every layer that refers to this element, not just the first: A, B, A, C without A leaves
// B, C.
void VdDbGeologyBorehole::elementRemove(const AcDbObjectId& elementId)
{
    assertWriteEnabled();
    // One pass: the records that stay keep their order.
    int kept = 0;
    for (int i = 0; i < m_elements.length(); ++i)
    {
        if (m_elements[i]->elementId() == elementId)
            delete m_elements[i];
        else
            m_elements[kept++] = m_elements[i];
    }
    // Cuts off the tail, whose slots still hold pointers that were deleted or moved forward.
    m_elements.setLogicalLength(kept);
}

void VdDbGeologyBorehole::elementRemoveAll()
{
    assertWriteEnabled();
    vdDbGeologyBorehole::deleteAll(m_elements);
}

// `to` is the position the record has afterwards. Moving 0 to 2 in A, B, C, D first leaves B, C, D
// and then gives B, C, A, D.
void VdDbGeologyBorehole::elementMove(int from, int to)
{
    assertWriteEnabled();
    const int count = m_elements.length();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    VdRsGeologyBoreholeElement* record = m_elements[from];
    m_elements.removeAt(from);
    // `to` may equal the length of the shortened list, in which case the record goes to the end.
    m_elements.insertAt(to, record);
}

// The record remains the borehole's property and is valid until it is removed or the lists are
// replaced by an assignment or a read.
VdRsGeologyBoreholeElement* VdDbGeologyBorehole::elementAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologyBorehole::recordAt(m_elements, index);
}

int VdDbGeologyBorehole::elementCount() const
{
    assertReadEnabled();
    return m_elements.length();
}

// ---------------------------------------------------------------------------------------------
// Water levels

void VdDbGeologyBorehole::aquiferAppend(VdRsGeologyBoreholeAquifer* record)
{
    assertWriteEnabled();
    if (record == nullptr)
        return;
    // Takes over ownership on the same terms as the layer append.
    record->setOwnerDbObject(this);
    m_aquifers.append(record);
}

// The list is not kept in depth order by appending; aquiferSort does that when called.
void VdDbGeologyBorehole::aquiferAppend(const AcDbObjectId& aquiferId, double depth)
{
    assertWriteEnabled();
    auto* record = new VdRsGeologyBoreholeAquifer(this);
    record->setAquiferId(aquiferId);
    record->setDepth(depth);
    m_aquifers.append(record);
}

void VdDbGeologyBorehole::aquiferRemoveAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= m_aquifers.length())
        return;
    delete m_aquifers[index];
    m_aquifers.removeAt(index);
}

// Removes all levels of the aquifer in a single compacting pass, as elementRemove does for layers.
void VdDbGeologyBorehole::aquiferRemove(const AcDbObjectId& aquiferId)
{
    assertWriteEnabled();
    int kept = 0;
    for (int i = 0; i < m_aquifers.length(); ++i)
    {
        if (m_aquifers[i]->aquiferId() == aquiferId)
            delete m_aquifers[i];
        else
            m_aquifers[kept++] = m_aquifers[i];
    }
    m_aquifers.setLogicalLength(kept);
}

void VdDbGeologyBorehole::aquiferRemoveAll()
{
    assertWriteEnabled();
    vdDbGeologyBorehole::deleteAll(m_aquifers);
}

VdRsGeologyBoreholeAquifer* VdDbGeologyBorehole::aquiferAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologyBorehole::recordAt(m_aquifers, index);
}

int VdDbGeologyBorehole::aquiferCount() const
{
    assertReadEnabled();
    return m_aquifers.length();
}

// Swaps pointers, not contents, so records already handed out stay valid while their indexes may
// change.
void VdDbGeologyBorehole::aquiferSort()
{
    assertWriteEnabled();
    vdDbGeologyBorehole::exchangeSort(
        m_aquifers.length(), [this](int i) { return m_aquifers[i]->depth(); },
        [this](int i, int k) { std::swap(m_aquifers[i], m_aquifers[k]); });
}

// Drops aquifers with a level below the bottom of the hole; a level exactly at the bottom stays.
// An aquifer goes as a whole, including its shallower levels. With no layers the depth is 0, so
// any level deeper than 0 removes its aquifer.
void VdDbGeologyBorehole::aquiferValidate()
{
    assertWriteEnabled();
    const double bottom = depth();
    // With a depth of 10 and levels A at 4, B at 12, A at 11, position 2 removes both A records
    // and leaves only B. Position 1 is then past the end and is skipped, and position 0 removes B.
    for (int i = m_aquifers.length() - 1; i >= 0; --i)
    {
        // Removing an aquifer may have shortened the list below this position.
        if (i >= m_aquifers.length())
            continue;
        if (m_aquifers[i]->depth() > bottom)
            aquiferRemove(m_aquifers[i]->aquiferId());
    }
}

// ---------------------------------------------------------------------------------------------
// Samples

void VdDbGeologyBorehole::probeAppend(VdRsGeologyBoreholeProbe* record)
{
    assertWriteEnabled();
    if (record == nullptr)
        return;
    // As with layers, the borehole now owns the record and deletes it.
    record->setOwnerDbObject(this);
    m_probes.append(record);
}

void VdDbGeologyBorehole::probeAppend(double depth, VdGo::ProbeType kind)
{
    assertWriteEnabled();
    auto* record = new VdRsGeologyBoreholeProbe(this);
    record->setDepth(depth);
    record->setProbeType(kind);
    m_probes.append(record);
}

void VdDbGeologyBorehole::probeRemoveAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= m_probes.length())
        return;
    delete m_probes[index];
    m_probes.removeAt(index);
}

void VdDbGeologyBorehole::probeRemoveAll()
{
    assertWriteEnabled();
    vdDbGeologyBorehole::deleteAll(m_probes);
}

VdRsGeologyBoreholeProbe* VdDbGeologyBorehole::probeAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologyBorehole::recordAt(m_probes, index);
}

int VdDbGeologyBorehole::probeCount() const
{
    assertReadEnabled();
    return m_probes.length();
}

// One more than the largest number in use, so gaps are not filled: 1, 2, 5 gives 6. An empty list
// gives 1.
int VdDbGeologyBorehole::probeNextNumber() const
{
    assertReadEnabled();
    long largest = 0;
    for (int i = 0; i < m_probes.length(); ++i)
        largest = std::max(largest, m_probes[i]->number());
    return static_cast<int>(largest) + 1;
}

int VdDbGeologyBorehole::probeIsNumberExist(int number) const
{
    assertReadEnabled();
    for (int i = 0; i < m_probes.length(); ++i)
        if (m_probes[i]->number() == number)
            return 1;
    return 0;
}

// Orders the samples by depth; their numbers travel with them and are not reassigned.
void VdDbGeologyBorehole::probeSort()
{
    assertWriteEnabled();
    vdDbGeologyBorehole::exchangeSort(
        m_probes.length(), [this](int i) { return m_probes[i]->depth(); },
        [this](int i, int k) { std::swap(m_probes[i], m_probes[k]); });
}

// ---------------------------------------------------------------------------------------------
// Column views

void VdDbGeologyBorehole::viewAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // Keeps the ids unique, which lets viewRemove stop at a single match.
    if (!m_viewIds.contains(id))
        m_viewIds.append(id);
}

// Forgets the id only; the view object itself is not erased, and a later erase of the borehole
// will no longer reach it.
void VdDbGeologyBorehole::viewRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_viewIds.remove(id);
}

void VdDbGeologyBorehole::viewRemoveAt(int index)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_viewIds.length())
        m_viewIds.removeAt(index);
}

void VdDbGeologyBorehole::viewRemoveAll()
{
    assertWriteEnabled();
    m_viewIds.setLogicalLength(0);
}

AcDbObjectId VdDbGeologyBorehole::viewAt(int index) const
{
    assertReadEnabled();
    // The null id stands for an index out of range.
    return index >= 0 && index < m_viewIds.length() ? m_viewIds[index] : AcDbObjectId::kNull;
}

int VdDbGeologyBorehole::viewCount() const
{
    assertReadEnabled();
    return m_viewIds.length();
}

void VdDbGeologyBorehole::viewObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // Replaces whatever the caller's array held; it does not add to it.
    ids = m_viewIds;
}

int VdDbGeologyBorehole::viewIsNameExist(const CString& name) const
{
    assertReadEnabled();
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        AcDbObjectPointer<VdDbStyleEntity> view(m_viewIds[i], AcDb::kForRead);
        // A view that cannot be opened, such as an erased one, does not hold its name. Case is
        // ignored, so "View" and "VIEW" clash.
        if (view.openStatus() == Acad::eOk && view->name().CompareNoCase(name) == 0)
            return 1;
    }
    return 0;
}

CString VdDbGeologyBorehole::viewNextName(const CString& base) const
{
    assertReadEnabled();
    // The names are collected once, so each candidate costs one pass over them.
    AcArray<CString> names;
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        // Each view is open just for its own turn in the loop, and its name is copied out before
        // it closes.
        AcDbObjectPointer<VdDbStyleEntity> view(m_viewIds[i], AcDb::kForRead);
        if (view.openStatus() == Acad::eOk)
            names.append(view->name());
    }
    const auto taken = [&names](const CString& candidate)
    {
        for (int i = 0; i < names.length(); ++i)
            if (names[i].CompareNoCase(candidate) == 0)
                return true;
        return false;
    };
    // The helper tries names built from base against `taken`, which uses the same case-blind
    // comparison as viewIsNameExist.
    return vdgoNextNumberedName(base, taken);
}

// ---------------------------------------------------------------------------------------------
// Static probing

void VdDbGeologyBorehole::addResistancelData(double depth, double lateral, double frontal)
{
    // One reading is one index across the three lists, so all three are always extended together.
    assertWriteEnabled();
    m_resistanceDepths.append(depth);
    m_lateralValues.append(lateral);
    m_frontalValues.append(frontal);
}

int VdDbGeologyBorehole::resistanceCount() const
{
    assertReadEnabled();
    return m_resistanceDepths.length();
}

double VdDbGeologyBorehole::resistanceDepthAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologyBorehole::valueAt(m_resistanceDepths, index);
}

double VdDbGeologyBorehole::lateralValueAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologyBorehole::valueAt(m_lateralValues, index);
}

double VdDbGeologyBorehole::frontalValueAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologyBorehole::valueAt(m_frontalValues, index);
}

// Changes the depth in place without reordering; resistanceSort has to be called if the order
// matters.
void VdDbGeologyBorehole::setResistanceDepthAt(int index, double depth)
{
    assertWriteEnabled();
    vdDbGeologyBorehole::setValueAt(m_resistanceDepths, index, depth);
}

void VdDbGeologyBorehole::setLateralValueAt(int index, double value)
{
    assertWriteEnabled();
    vdDbGeologyBorehole::setValueAt(m_lateralValues, index, value);
}

void VdDbGeologyBorehole::setFrontalValueAt(int index, double value)
{
    assertWriteEnabled();
    vdDbGeologyBorehole::setValueAt(m_frontalValues, index, value);
}

void VdDbGeologyBorehole::removeResistanceAt(int index)
{
    assertWriteEnabled();
    if (index < 0)
        return;
    // The same index is taken out of all three lists to keep the readings aligned; each list is
    // checked against its own length.
    for (AcGeDoubleArray* values : {&m_resistanceDepths, &m_lateralValues, &m_frontalValues})
        if (index < values->length())
            values->removeAt(index);
}

double VdDbGeologyBorehole::nextResistanceDepth(double step) const
{
    assertReadEnabled();
    // Starting from 0 makes an empty list answer just the step. Depths 0.2, 0.6, 0.4 with a step
    // of 0.2 give 0.8, so the list need not be sorted.
    double largest = 0.0;
    for (int i = 0; i < m_resistanceDepths.length(); ++i)
        largest = std::max(largest, m_resistanceDepths[i]);
    return largest + step;
}

// Gives one common range for the lateral and frontal values; depths serve only to count the
// readings. Laterals 2 and 5 with frontals 1 and 9 give 1 to 9.
void VdDbGeologyBorehole::resistanceRange(double& min, double& max) const
{
    assertReadEnabled();
    const int count = m_resistanceDepths.length();
    if (count == 0)
    {
        // Without readings a range of 0 to 10 is returned, so the caller still gets one with a
        // width.
        min = 0.0;
        max = 10.0;
        return;
    }
    // The starting limits are reversed extremes, so that the first reading replaces both.
    min = 1e300;
    max = -1e300;
    // Only readings with all three values count (the lists are filled together).
    for (int i = 0; i < count && i < m_lateralValues.length() && i < m_frontalValues.length(); ++i)
    {
        min = std::min({min, m_lateralValues[i], m_frontalValues[i]});
        max = std::max({max, m_lateralValues[i], m_frontalValues[i]});
    }
}

int VdDbGeologyBorehole::depthExists(double depth) const
{
    assertReadEnabled();
    // The match is exact, with no tolerance: a depth computed as 0.1 + 0.2 is not found when 0.3
    // is stored.
    return m_resistanceDepths.contains(depth) ? 1 : 0;
}

void VdDbGeologyBorehole::resistanceSort()
{
    assertWriteEnabled();
    // The shortest length bounds the sort, so no swap can reach past the end of any of the lists.
    const int count =
        std::min({m_resistanceDepths.length(), m_lateralValues.length(), m_frontalValues.length()});
    vdDbGeologyBorehole::exchangeSort(
        count, [this](int i) { return m_resistanceDepths[i]; },
        [this](int i, int k)
        {
            // All three values move together; swapping the depths alone would attach the
            // resistances to other depths.
            std::swap(m_resistanceDepths[i], m_resistanceDepths[k]);
            std::swap(m_lateralValues[i], m_lateralValues[k]);
            std::swap(m_frontalValues[i], m_frontalValues[k]);
        });
}

// ---------------------------------------------------------------------------------------------
// Station, site and depth

int VdDbGeologyBorehole::updatePositionByStation(const AcDbObjectId& alignmentId)
{
    // Returns 1 only if the borehole was moved; every 0 leaves the position as it was.
    assertWriteEnabled();
    if (m_picket == vdDbGeologyBorehole::kNoPicket || m_plus == vdDbGeologyBorehole::kNotSet ||
        m_offset == vdDbGeologyBorehole::kNotSet)
        return 0;
    AcGePoint2d point;
    {
        // The inner block closes the alignment as soon as the point is known, before the borehole
        // is changed.
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return 0;
        // The picket and plus are joined into station text, picket 12 and plus 34.5 reading as
        // 12+34.5 apart from the number format, so that the alignment's own stationing decides the
        // conversion.
        const CString text = vdutIntToStr(m_picket, 0) + L"+" + vdutDoubleToStr(m_plus, 10, TRUE);
        double station = 0.0;
        vddbStringToStation(text, station, alignment.object());
        point = alignment->plan().pointLocation(station, m_offset);
    }
    // The point (-1e20, -1e20) is taken as the answer that no location exists for this station and
    // offset.
    if (point.isEqualTo(AcGePoint2d(-1e20, -1e20)))
        return 0;
    // Only x and y come from the alignment; the elevation in z is kept.
    m_position.x = point.x;
    m_position.y = point.y;
    return 1;
}

void VdDbGeologyBorehole::updateReferences()
{
    // Read access is enough, because the change is made in the site and not here. The borehole
    // must already be in the database, since its object id is what gets listed.
    assertReadEnabled();
    AcDbObjectPointer<VdDbGeologySite> site(m_siteId, AcDb::kForWrite);
    if (site.openStatus() == Acad::eOk)
        site->boreholeAppend(objectId());
}

AcDbObjectIdArray VdDbGeologyBorehole::extendedDataArray() const
{
    assertReadEnabled();
    AcDbObjectIdArray result;
    AcDbObjectIdArray dataIds;
    {
        // The site is closed once its ids are copied, so it is not held open while the data
        // objects are opened in turn.
        AcDbObjectPointer<VdDbGeologySite> site(m_siteId, AcDb::kForRead);
        if (site.openStatus() != Acad::eOk)
            return result;
        site->extendedDataObjectIdArray(dataIds);
    }
    for (int i = 0; i < dataIds.length(); ++i)
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(dataIds[i], AcDb::kForRead);
        // Only data that lists this borehole is returned, in the site's order; an object that
        // cannot be opened is left out.
        if (data.openStatus() == Acad::eOk && data->boreholeContains(objectId()))
            result.append(dataIds[i]);
    }
    return result;
}

// Layers of 1.5, 2.0 and 3.5 give 7.0, and no layers give 0. The sum is made anew on each call, so
// it follows every change to the layers.
double VdDbGeologyBorehole::depth() const
{
    assertReadEnabled();
    double sum = 0.0;
    for (int i = 0; i < m_elements.length(); ++i)
        sum += m_elements[i]->power();
    return sum;
}

double VdDbGeologyBorehole::bottomElevation() const
{
    assertReadEnabled();
    // A top at 120 with layers totalling 7 gives 113.
    return m_position.z - depth();
}

// ---------------------------------------------------------------------------------------------
// Erase and geometry

Acad::ErrorStatus VdDbGeologyBorehole::subErase(Adesk::Boolean erasing)
{
    // If the base refuses, nothing linked to the borehole has been touched yet.
    if (const Acad::ErrorStatus es = AcDbObject::subErase(erasing); es != Acad::eOk)
        return es;
    const AcDbObjectId self = objectId();
    // When the site itself drives the erase, its list is left alone; otherwise the site would be
    // opened for write and its list changed in the middle of its own work.
    if (idParenForErase() != m_siteId)
    {
        // The site closes at the end of this block, which lets extendedDataArray open it for read
        // further down.
        AcDbObjectPointer<VdDbGeologySite> site(m_siteId, AcDb::kForWrite);
        if (site.openStatus() == Acad::eOk)
        {
            if (erasing)
                site->boreholeRemove(self);
            else
                site->boreholeAppend(self);
        }
    }
    // The views follow the borehole both ways; the list is kept so an unerase finds them.
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        // On unerase the views are still erased, so the open must accept erased objects; on erase
        // it must not.
        AcDbObjectPointer<VdDbStyleEntity> view(m_viewIds[i], AcDb::kForWrite, !erasing);
        // Views already in the wanted state are skipped, as are those that cannot be opened.
        if (view.openStatus() != Acad::eOk || view->isErased() == erasing)
            continue;
        // Marks the borehole as the one driving the view's erase, and the mark is cleared right
        // after the call whatever its outcome.
        view->setParentForErase(this);
        view->erase(erasing);
        view->resetParentForErase();
    }
    // This step runs for an erase only. The data ids are collected first, and then each object is
    // reopened for write to drop its entry for this borehole.
    if (erasing)
    {
        const AcDbObjectIdArray dataIds = extendedDataArray();
        for (int i = 0; i < dataIds.length(); ++i)
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> data(dataIds[i], AcDb::kForWrite);
            if (data.openStatus() == Acad::eOk)
                data->boreholeRemoveAt(data->boreholeFind(self));
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBorehole::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{F1044DEA-F0ED-4710-A765-78F0DDB1A395}", pClsid);
    return Acad::eOk;
}

// Moves the insertion point only; the stored picket, plus, offset and marker rotation keep their
// values.
Acad::ErrorStatus VdDbGeologyBorehole::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBorehole::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                             AcDbEntity*& entity) const
{
    // The clone is not in a database and belongs to the caller on success.
    entity = AcDbEntity::cast(clone());
    if (entity == nullptr)
        return static_cast<Acad::ErrorStatus>(1); // the copy could not be made
    const Acad::ErrorStatus es = entity->transformBy(xform);
    if (es != Acad::eOk)
    {
        // A copy that could not be transformed is deleted and the pointer cleared, so the caller
        // never receives a half-made entity.
        delete entity;
        entity = nullptr;
    }
    return es;
}

Acad::ErrorStatus VdDbGeologyBorehole::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                        const double /*curViewUnitSize*/,
                                                        const int /*gripSize*/,
                                                        const AcGeVector3d& /*curViewDir*/,
                                                        const int /*bitflags*/) const
{
    assertReadEnabled();
    // The grip's application data stays null, and subMoveGripPointsAt recognises the grip by that.
    // The host takes over the grip object through the array.
    auto* grip = new AcDbGripData();
    grip->setGripPoint(m_position);
    grips.append(grip);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBorehole::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                           const AcGeVector3d& offset, const int /*bitflags*/)
{
    assertWriteEnabled();
    // There is a single grip, so the first entry decides; an empty array or an entry with data
    // leaves the point where it is.
    if (!gripAppData.isEmpty() && gripAppData[0] == nullptr)
        m_position += offset;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBorehole::subIntersectWith(const AcDbEntity* /*entity*/,
                                                        AcDb::Intersect /*intType*/,
                                                        AcGePoint3dArray& /*points*/,
                                                        Adesk::GsMarker /*thisGsMarker*/,
                                                        Adesk::GsMarker /*otherGsMarker*/) const
{
    // Intersections are not offered: the points array is left untouched and a status other than
    // eOk is returned.
    return static_cast<Acad::ErrorStatus>(1);
}

Acad::ErrorStatus VdDbGeologyBorehole::subIntersectWith(
    const AcDbEntity* /*entity*/, AcDb::Intersect /*intType*/, const AcGePlane& /*projPlane*/,
    AcGePoint3dArray& /*points*/, Adesk::GsMarker /*thisGsMarker*/, Adesk::GsMarker /*otherGsMarker*/) const
{
    return static_cast<Acad::ErrorStatus>(1);
}

// ---------------------------------------------------------------------------------------------
// Filing

Acad::ErrorStatus VdDbGeologyBorehole::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base fields come first in the record, and reading starts with them as well.
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // readFields expects a further id list after the views for versions up to 2. None is written
    // here, so this number has to stay above 2, and any change of layout needs a new one.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_siteId);
    filer->writeInt8(static_cast<Adesk::Int8>(m_boreholeType));
    filer->writePoint3d(m_position);
    m_startDate.dwgOut(filer);
    m_endDate.dwgOut(filer);
    // Stored as a yes or no, so any non-zero value comes back as 1.
    filer->writeBoolean(m_isVirtual != 0);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_positionType));
    filer->writeInt32(m_picket);
    filer->writeDouble(m_plus);
    filer->writeDouble(m_offset);
    // The alignment and the views are soft pointers, which do not keep their targets from being
    // purged, unlike the hard pointers to the site and the label style.
    filer->writeSoftPointerId(m_alignmentId);
    vdDbGeologyBorehole::writeRecords(filer, m_elements);
    vdDbGeologyBorehole::writeRecords(filer, m_aquifers);
    vdDbGeologyBorehole::writeRecords(filer, m_probes);
    vdgoWriteIds(filer, m_viewIds, VdGoIdKind::kSoftPointer);
    filer->writeHardPointerId(m_labelStyleId);
    // Only the low eight bits are filed: 0x101 would come back as 1.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_markerRotationType & 0xFF));
    filer->writeDouble(m_markerRotation);
    vdgoWriteDoubles(filer, m_resistanceDepths);
    vdgoWriteDoubles(filer, m_lateralValues);
    vdgoWriteDoubles(filer, m_frontalValues);
    filer->writeBoolean(m_depthExtrapolation != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBorehole::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Version 0 holds nothing after the number, so the members keep the values they had.
    if (version == 0)
        return filer->filerStatus();
    return readFields(filer, version);
}

// Everything is read into locals (records into lists of their own) and taken only when the
// whole record was read; a refused read deletes what it made.
Acad::ErrorStatus VdDbGeologyBorehole::readFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    AcDbHardPointerId siteId;
    Adesk::Int8 type = 0;
    AcGePoint3d position;
    AcDbDate start;
    AcDbDate end;
    Adesk::Boolean isVirtual = false;
    Adesk::UInt8 positionType = 0;
    Adesk::Int32 picket = 0;
    double plus = 0.0;
    double offset = 0.0;
    AcDbSoftPointerId alignmentId;
    filer->readHardPointerId(&siteId);
    filer->readInt8(&type);
    filer->readPoint3d(&position);
    start.dwgIn(filer);
    end.dwgIn(filer);
    filer->readBoolean(&isVirtual);
    filer->readUInt8(&positionType);
    filer->readInt32(&picket);
    filer->readDouble(&plus);
    filer->readDouble(&offset);
    filer->readSoftPointerId(&alignmentId);
    // One check covers the whole run of reads above, because the filer keeps its error status. It
    // comes before any record exists, so a plain return is enough.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();

    AcArray<VdRsGeologyBoreholeElement*> elements;
    AcArray<VdRsGeologyBoreholeAquifer*> aquifers;
    AcArray<VdRsGeologyBoreholeProbe*> probes;
    // Frees the records of all three lists, whichever of them were filled, and passes the status
    // through to be returned.
    const auto refuse = [&](Acad::ErrorStatus es)
    {
        vdDbGeologyBorehole::deleteAll(elements);
        vdDbGeologyBorehole::deleteAll(aquifers);
        vdDbGeologyBorehole::deleteAll(probes);
        return es;
    };
    // From here each step runs only while es is eOk, so the first failure skips the rest and
    // reaches the single refusal below.
    Acad::ErrorStatus es = vdDbGeologyBorehole::readRecords(filer, this, elements);
    if (es == Acad::eOk)
        es = vdDbGeologyBorehole::readRecords(filer, this, aquifers);
    if (es == Acad::eOk)
        es = vdDbGeologyBorehole::readRecords(filer, this, probes);
    AcDbObjectIdArray views;
    if (es == Acad::eOk)
        es = vdgoReadIds(filer, views, VdGoIdKind::kSoftPointer);
    // The ids have to be read even though they are discarded, or the label style and all that
    // follows would be read from the wrong place.
    if (es == Acad::eOk && version <= 2)
    {
        AcDbObjectIdArray dropped; // a list of ids no release reads
        es = vdgoReadIds(filer, dropped, VdGoIdKind::kSoftPointer);
    }
    AcDbHardPointerId labelStyleId;
    Adesk::UInt8 rotationType = 0;
    double rotation = 0.0;
    if (es == Acad::eOk)
    {
        filer->readHardPointerId(&labelStyleId);
        filer->readUInt8(&rotationType);
        filer->readDouble(&rotation);
        es = filer->filerStatus();
    }
    AcGeDoubleArray depths;
    AcGeDoubleArray laterals;
    AcGeDoubleArray frontals;
    if (es == Acad::eOk)
        es = vdgoReadDoubles(filer, depths);
    if (es == Acad::eOk)
        es = vdgoReadDoubles(filer, laterals);
    if (es == Acad::eOk)
        es = vdgoReadDoubles(filer, frontals);
    // Version 2 adds the trailing depth-extrapolation flag; version 1 keeps the present value.
    Adesk::Boolean extrapolation = m_depthExtrapolation != 0;
    if (es == Acad::eOk && version >= 2)
        es = filer->readBoolean(&extrapolation);
    if (es == Acad::eOk)
        es = filer->filerStatus();
    if (es != Acad::eOk)
        return refuse(es);

    // Nothing below can fail, so the borehole ends up either wholly new or, on an earlier return,
    // unchanged apart from its base fields.
    m_siteId = siteId;
    m_boreholeType = type;
    m_position = position;
    m_startDate = start;
    m_endDate = end;
    m_isVirtual = isVirtual ? 1 : 0;
    m_positionType = positionType;
    m_picket = picket;
    m_plus = plus;
    m_offset = offset;
    m_alignmentId = alignmentId;
    // The old records must be deleted before the lists are overwritten, or their pointers would be
    // lost.
    deleteRecords();
    // The pointers move into the members, which now own the records; the local arrays end without
    // deleting what they point to.
    m_elements = elements;
    m_aquifers = aquifers;
    m_probes = probes;
    m_viewIds = views;
    m_labelStyleId = labelStyleId;
    m_markerRotationType = rotationType;
    m_markerRotation = rotation;
    m_resistanceDepths = depths;
    m_lateralValues = laterals;
    m_frontalValues = frontals;
    m_depthExtrapolation = extrapolation ? 1 : 0;
    return filer->filerStatus();
}
