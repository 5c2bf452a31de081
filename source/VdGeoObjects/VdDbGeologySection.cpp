/*
 * Keeps a geological section as a drawing entity: for each of two draw modes a set of nodes,
 * strata and borders with its edge arrays, and beside them one label set and the lines, runs and
 * correlation data that are not split by mode. The section owns its records through raw pointers;
 * the append methods and the reading code bring records in, and the remove and clear methods also
 * undo links between records. Some links go by record number and some by pointer. Filing writes
 * the current layout, while reading accepts older versions, fills locals, checks them and then
 * replaces the members.
 */
#include "VdDbGeologySection.h"

#include "VdDbGeologyExtendedData.h"
#include "VdRsGeologySectionBorder.h"
#include "VdRsGeologySectionLabelSet.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"
#include "vdgoFiling.h"
#include "vdgoRegistration.h"
#include "vdobFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcGeDwgIO.h"
#include "win/WinGuid.h"

#include <memory>
#include <type_traits>
#include <vector>

// The factory given here makes an empty section, whose contents dwgInFields then fills in when a
// drawing is read.
VD_ACRX_DEFINE_DESC(VdDbGeologySection)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySection, VdDbStyleEntity, 29, 6, 0, []() -> AcRxObject* { return new VdDbGeologySection(); },
    ACRX_T("VDDBGEOLOGYSECTION"), VDGO_APP_TEXT(L"Разрез"))

namespace vdDbGeologySection
{
// Every pointer in the list must be owned by that list, since it is deleted here. No links are
// undone; callers that keep other records alive have to do that themselves.
template <class Record> void deleteAll(AcArray<Record*>& records)
{
    for (int i = 0; i < records.length(); ++i)
        delete records[i];
    // Dropping the pointers makes a second call harmless: the destructor may run after a clear and
    // finds nothing left to delete.
    records.setLogicalLength(0);
}

// The list of one kind of record (nodes, strata or borders) in a record set of the section;
// null for no set (a draw mode the section does not keep).
template <class Record, class Set> auto recordList(Set* set)
{
    using List = std::conditional_t<std::is_const_v<Set>, const AcArray<Record*>, AcArray<Record*>>;
    // A const set gives a const list, yet the pointers in it still lead to modifiable records.
    // That is how const getters such as pointAt can return records that the caller may change.
    List* list = nullptr;
    if (set == nullptr)
        return list;
    // Chosen at compile time. A type that is neither node nor stratum falls to the borders, and
    // for anything but the border record that assignment does not compile.
    if constexpr (std::is_same_v<Record, VdRsGeologySectionPoint>)
        list = &set->nodes;
    else if constexpr (std::is_same_v<Record, VdRsGeologySectionStratum>)
        list = &set->strata;
    else
        list = &set->borders;
    return list;
}

// Hands a record to its owning section and keeps it at the end of the list; a null record or
// list is ignored.
template <class Owner, class Record>
void appendRecord(Owner* owner, AcArray<Record*>* records, Record* record)
{
    // Nothing is deleted on this way out, so a record offered for a draw mode without a set still
    // belongs to the caller.
    if (records == nullptr || record == nullptr)
        return;
    record->setOwnerDbObject(owner);
    records->append(record);
}

// The record at a place of the list, or null for a place outside it.
template <class Record> Record* recordAtIndex(const AcArray<Record*>* records, int index)
{
    // With three records, index 2 gives the last one, while 3 and -1 give null.
    return records != nullptr && index >= 0 && index < records->length() ? (*records)[index] : nullptr;
}

// The first record carrying the given number, or null when none does.
template <class Record> Record* recordAtNumber(const AcArray<Record*>* records, long number)
{
    if (records == nullptr)
        return nullptr;
    // A linear search, so a lookup costs more as the list grows. Entries are dereferenced without
    // a test, which relies on appendRecord refusing null records.
    for (int i = 0; i < records->length(); ++i)
        if ((*records)[i]->number() == number)
            return (*records)[i];
    return nullptr;
}

// A null list counts as empty, so a loop over an unknown draw mode runs zero times.
template <class Record> int recordCount(const AcArray<Record*>* records)
{
    return records != nullptr ? records->length() : 0;
}

// Unlinks (`detach`), deletes and drops the record at a place of the list; a place outside
// it changes nothing.
template <class Record, class Detach> void removeRecordAt(AcArray<Record*>* records, int index, Detach detach)
{
    Record* record = recordAtIndex(records, index);
    if (record == nullptr)
        return;
    // The unlinking comes first because it reads the link lists of the record itself. Once the
    // record is deleted, the place in the list is removed too, and later records move down by one
    // index.
    detach(record);
    delete record;
    records->removeAt(index);
}

// The count goes first because readRecords needs it to know how many records follow. Results of
// the single writes are not looked at here; dwgOutFields answers with the filer's status at the
// end.
template <class Record> void writeRecords(AcDbDwgFiler* filer, const AcArray<Record*>& records)
{
    filer->writeInt32(static_cast<Adesk::Int32>(records.length()));
    for (int i = 0; i < records.length(); ++i)
        records[i]->dwgOutFields(filer);
}

// The smallest stored record of each kind is its version alone; a count is first checked
// against that many items, then every record is read whole into a new record (owned by the
// section, draw mode 0 until its own is read). A failing record ends the read.
template <class Record>
Acad::ErrorStatus readRecords(AcDbDwgFiler* filer, AcDbObject* owner, AcArray<Record*>& records)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // The count comes from the drawing, so it is checked before the loop allocates anything. One
    // item per record is the lower bound, as a record may be as short as its version.
    if (!vdgoCountFits(filer, count, 1))
        return Acad::eFilerError;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // The record is held by a unique_ptr while it is read, so either early return below frees
        // it. Only a completely read record is released to the list; those already listed stay
        // there for the caller to delete.
        auto record = std::make_unique<Record>(owner, VdGo::kSectionDrawModeMain);
        if (const Acad::ErrorStatus es = record->dwgInFields(filer); es != Acad::eOk)
            return es;
        // The filer is asked as well, so that a record whose reads failed without its own result
        // saying so is not kept.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        records.append(record.release());
    }
    return Acad::eOk;
}

// Each run is filed as three integers after the count: id, first, last. readContents depends on
// exactly this order.
void writeContents(AcDbDwgFiler* filer, const AcArray<ContentsList>& contents)
{
    filer->writeInt32(static_cast<Adesk::Int32>(contents.length()));
    for (int i = 0; i < contents.length(); ++i)
    {
        filer->writeInt32(contents[i].id);
        filer->writeInt32(contents[i].first);
        filer->writeInt32(contents[i].last);
    }
}

// Runs are appended to what the array already holds, so the caller has to pass an empty one.
Acad::ErrorStatus readContents(AcDbDwgFiler* filer, AcArray<ContentsList>& contents)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Three is the number of integers filed for each run.
    if (!vdgoCountFits(filer, count, 3))
        return Acad::eFilerError;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // The fields start at zero and the three reads are checked together by the status test
        // below, so a run that was read in part is never appended.
        ContentsList record{};
        filer->readInt32(&record.id);
        filer->readInt32(&record.first);
        filer->readInt32(&record.last);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        contents.append(record);
    }
    return Acad::eOk;
}

// The stored order of a descriptive record's integers: first, third, second, fifth, fourth.
void writeDescriptive(AcDbDwgFiler* filer, const AcArray<DescriptiveAdjectives>& descriptive)
{
    filer->writeInt32(static_cast<Adesk::Int32>(descriptive.length()));
    for (int i = 0; i < descriptive.length(); ++i)
    {
        const DescriptiveAdjectives& record = descriptive[i];
        // For example, borehole 7, attribute1 1, elements 2, attribute3 3 and attribute4 4 are
        // filed as 7, 2, 1, 4, 3.
        filer->writeInt32(record.borehole);
        filer->writeInt32(record.elements);
        filer->writeInt32(record.attribute1);
        filer->writeInt32(record.attribute4);
        filer->writeInt32(record.attribute3);
    }
}

Acad::ErrorStatus readDescriptive(AcDbDwgFiler* filer, AcArray<DescriptiveAdjectives>& descriptive)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Five is the number of integers filed for each descriptive record.
    if (!vdgoCountFits(filer, count, 5))
        return Acad::eFilerError;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        DescriptiveAdjectives record{};
        // The order mirrors writeDescriptive. All five are plain integers, so a changed order
        // would raise no error and would silently exchange the values.
        filer->readInt32(&record.borehole);
        filer->readInt32(&record.elements);
        filer->readInt32(&record.attribute1);
        filer->readInt32(&record.attribute4);
        filer->readInt32(&record.attribute3);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        descriptive.append(record);
    }
    return Acad::eOk;
}

void writePolylines(AcDbDwgFiler* filer, const AcArray<AcGePolyline2d>& lines)
{
    filer->writeInt32(static_cast<Adesk::Int32>(lines.length()));
    for (int i = 0; i < lines.length(); ++i)
        AcGeDwgIO::outFields(filer, lines[i]);
}

// Lines are appended, so the array must be empty on entry. When a line fails, the ones before it
// stay in the array, which is why dwgInFields reads into a local.
Acad::ErrorStatus readPolylines(AcDbDwgFiler* filer, AcArray<AcGePolyline2d>& lines)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdgoCountFits(filer, count, 1))
        return Acad::eFilerError;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcGePolyline2d line;
        if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, line); es != Acad::eOk)
            return es;
        lines.append(line);
    }
    return Acad::eOk;
}
} // namespace vdDbGeologySection

// The label set exists from construction to destruction, so the other methods use m_labelSet
// without a null test.
VdDbGeologySection::VdDbGeologySection() : m_labelSet(new VdRsGeologySectionLabelSet(this)) {}

// The label set has to be created before the assignment in the body, because operator= copies into
// the existing one and does not create it.
VdDbGeologySection::VdDbGeologySection(const VdDbGeologySection& source)
    : VdDbStyleEntity(source), m_labelSet(new VdRsGeologySectionLabelSet(this))
{
    *this = source;
}

VdDbGeologySection& VdDbGeologySection::operator=(const VdDbGeologySection& source)
{
    // Without this test a self-assignment would delete the section's own records before copying
    // them.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    // Takes over the general entity properties, such as layer and colour, which the assignments
    // below do not name.
    setPropertiesFrom(&source);
    VdDbStyleEntity::operator=(source);
    m_isCorrect = source.m_isCorrect;
    *m_labelSet = *source.m_labelSet;
    // Set after the assignment, so that the label set names this section as its owner whatever the
    // assignment carried over.
    m_labelSet->setOwnerDbObject(this);
    m_descriptive = source.m_descriptive;
    m_contents = source.m_contents;
    // The draw mode doubles as the index into m_sets. Strata are cleared first, which empties the
    // stratum lists of the borders; nodes go next, while the borders they must be taken out of
    // still exist; the borders go last.
    for (int mode = VdGo::kSectionDrawModeMain; mode <= VdGo::kSectionDrawModeAlternative; ++mode)
    {
        const auto drawMode = static_cast<VdGo::SectionDrawMode>(mode);
        stratumClear(drawMode);
        pointClear(drawMode);
        borderClear(drawMode);
        const RecordSet& from = source.m_sets[mode];
        // Records are copied one by one, as copying the list would leave two sections owning the
        // same pointers. The append call makes this section the owner of the copy.
        for (int i = 0; i < from.strata.length(); ++i)
            stratumAppend(new VdRsGeologySectionStratum(*from.strata[i]), drawMode);
        for (int i = 0; i < from.nodes.length(); ++i)
            pointAppend(new VdRsGeologySectionPoint(*from.nodes[i]), drawMode);
        for (int i = 0; i < from.borders.length(); ++i)
            borderAppend(new VdRsGeologySectionBorder(*from.borders[i]), drawMode);
        m_sets[mode].edgeEnds = from.edgeEnds;
        m_sets[mode].edgeStarts = from.edgeStarts;
    }
    m_correlationPoints = source.m_correlationPoints;
    m_correlationIndexes = source.m_correlationIndexes;
    m_autoCorrelationMode = source.m_autoCorrelationMode;
    m_fragmentDescription = source.m_fragmentDescription;
    m_topLine = source.m_topLine;
    m_bottomLine = source.m_bottomLine;
    m_aquiferLines = source.m_aquiferLines;
    m_correlationElements = source.m_correlationElements;
    m_borderNodeList = source.m_borderNodeList;
    m_borderContents = source.m_borderContents;
    m_polygonPoints1 = source.m_polygonPoints1;
    m_polygonPoints2 = source.m_polygonPoints2;
    m_polygonIndexes = source.m_polygonIndexes;
    // The id is assigned directly and not through setGeologyExtendedDataId, so the extended data
    // object is not opened and its own section id stays as it was.
    m_extendedDataId = source.m_extendedDataId;
    m_profileIndexes = source.m_profileIndexes;
    return *this;
}

// The label set, the records of both modes and the grip records are owned through raw pointers, so
// each has to be deleted here.
VdDbGeologySection::~VdDbGeologySection()
{
    delete m_labelSet;
    deleteRecords();
    for (int i = 0; i < m_gripRecords.length(); ++i)
        delete m_gripRecords[i];
}

// Deletes without undoing links: nodes, strata and borders of both sets all go, so no record is
// left that could refer to a deleted one. To empty just one kind, use the clear methods.
void VdDbGeologySection::deleteRecords()
{
    for (RecordSet& set : m_sets)
    {
        vdDbGeologySection::deleteAll(set.strata);
        vdDbGeologySection::deleteAll(set.borders);
        vdDbGeologySection::deleteAll(set.nodes);
    }
}

AcRxObject* VdDbGeologySection::clone() const
{
    assertReadEnabled();
    return new VdDbGeologySection(*this);
}

// Passes to the base when a parent is named by pointer or by id, or when the general erase switch
// is on. Otherwise the request is refused with eNotImplementedYet, except during an undo, which
// gets eOk. The flag is only handed on, so erasing and unerasing follow the same rule.
Acad::ErrorStatus VdDbGeologySection::subErase(Adesk::Boolean erasing)
{
    // A section goes with the object that owns it (its extended data), never on its own.
    if (parenForErase() != nullptr || !idParenForErase().isNull() || vdobIsEraseEnabled() != 0)
        return AcDbObject::subErase(erasing);
    if (isUndoing())
        return Acad::eOk;
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbGeologySection::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{6B0E5C1A-2F4D-4C8B-9E27-3D51A0C4B7E2}", pClsid);
    return Acad::eOk;
}

void VdDbGeologySection::setStyleId(const AcDbObjectId& id)
{
    VdDbStyleEntity::setStyleId(id);
}

// ---------------------------------------------------------------------------------------------
// Record sets

VdDbGeologySection::RecordSet* VdDbGeologySection::recordSet(VdGo::SectionDrawMode mode)
{
    // The mode is used as an array index, so any value but the two known ones must give null. The
    // list helpers turn that null into harmless results: append and remove do nothing, lookups
    // give null, counts give 0.
    return mode == VdGo::kSectionDrawModeMain || mode == VdGo::kSectionDrawModeAlternative ? &m_sets[mode]
                                                                                           : nullptr;
}

const VdDbGeologySection::RecordSet* VdDbGeologySection::recordSet(VdGo::SectionDrawMode mode) const
{
    return mode == VdGo::kSectionDrawModeMain || mode == VdGo::kSectionDrawModeAlternative ? &m_sets[mode]
                                                                                           : nullptr;
}

// On success the section owns the point and the caller must not delete it. The point is not linked
// to any border here.
void VdDbGeologySection::pointAppend(VdRsGeologySectionPoint* point, VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    vdDbGeologySection::appendRecord(
        this, vdDbGeologySection::recordList<VdRsGeologySectionPoint>(recordSet(mode)), point);
}

// The section keeps ownership of the returned record; the pointer is good until the point is
// removed or cleared, or the section is read or assigned anew.
VdRsGeologySectionPoint* VdDbGeologySection::pointAt(int index, VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    return vdDbGeologySection::recordAtIndex(
        vdDbGeologySection::recordList<VdRsGeologySectionPoint>(recordSet(mode)), index);
}

// A number is not an index: it stays with its record when others are removed, while the places of
// later records shift. Links between records therefore use numbers.
VdRsGeologySectionPoint* VdDbGeologySection::pointAtNumber(long number, VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    return vdDbGeologySection::recordAtNumber(
        vdDbGeologySection::recordList<VdRsGeologySectionPoint>(recordSet(mode)), number);
}

int VdDbGeologySection::pointCount(VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    return vdDbGeologySection::recordCount(
        vdDbGeologySection::recordList<VdRsGeologySectionPoint>(recordSet(mode)));
}

namespace vdDbGeologySection
{
// Takes the node out of the borders it names.
void detachPoint(const VdDbGeologySection* section, VdRsGeologySectionPoint* point,
                 VdGo::SectionDrawMode mode)
{
    // Border numbers are looked up in the set of the same draw mode, so a border with the same
    // number in the other set is not touched. A number that no border carries is skipped.
    for (int i = 0; i < point->borderCount(); ++i)
        if (VdRsGeologySectionBorder* border = section->borderAtNumber(point->borderNumberAt(i), mode))
            border->pointRemove(point);
}

// Takes the border's number out of the nodes and strata it names (the first occurrence each).
void detachBorder(const VdDbGeologySection* section, VdRsGeologySectionBorder* border,
                  VdGo::SectionDrawMode mode)
{
    const long number = border->number();
    // A border reaches its nodes by pointer, but names its strata by number. The nodes are thus
    // used directly, while each stratum below first has to be found in the set of the given mode.
    for (int i = 0; i < border->pointCount(); ++i)
        if (VdRsGeologySectionPoint* point = border->pointAt(i))
            point->borderRemove(number);
    for (int i = 0; i < border->stratumCount(); ++i)
        if (VdRsGeologySectionStratum* stratum = section->stratumAtNumber(border->stratumNumberAt(i), mode))
            stratum->borderRemove(number);
}
} // namespace vdDbGeologySection

// The lambda carries the section and the mode along, because the node holds just the numbers of
// its borders and detachPoint must search for them.
void VdDbGeologySection::pointRemoveAt(int index, VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    vdDbGeologySection::removeRecordAt(
        vdDbGeologySection::recordList<VdRsGeologySectionPoint>(recordSet(mode)), index,
        [this, mode](VdRsGeologySectionPoint* point) { vdDbGeologySection::detachPoint(this, point, mode); });
}

void VdDbGeologySection::pointRemoveAll(VdGo::SectionDrawMode mode)
{
    pointClear(mode);
}

void VdDbGeologySection::pointClear(VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    RecordSet* set = recordSet(mode);
    if (set == nullptr)
        return;
    // All nodes are unlinked before any is deleted. The borders reach their nodes by pointer, so a
    // node deleted while still listed would leave a border with a dangling pointer.
    for (int j = 0; j < set->nodes.length(); ++j)
        vdDbGeologySection::detachPoint(this, set->nodes[j], mode);
    vdDbGeologySection::deleteAll(set->nodes);
}

void VdDbGeologySection::borderAppend(VdRsGeologySectionBorder* border, VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    vdDbGeologySection::appendRecord(
        this, vdDbGeologySection::recordList<VdRsGeologySectionBorder>(recordSet(mode)), border);
}

VdRsGeologySectionBorder* VdDbGeologySection::borderAt(int index, VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    return vdDbGeologySection::recordAtIndex(
        vdDbGeologySection::recordList<VdRsGeologySectionBorder>(recordSet(mode)), index);
}

VdRsGeologySectionBorder* VdDbGeologySection::borderAtNumber(long number, VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    return vdDbGeologySection::recordAtNumber(
        vdDbGeologySection::recordList<VdRsGeologySectionBorder>(recordSet(mode)), number);
}

int VdDbGeologySection::borderCount(VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    return vdDbGeologySection::recordCount(
        vdDbGeologySection::recordList<VdRsGeologySectionBorder>(recordSet(mode)));
}

// Takes the border's number out of its nodes and strata before the border is deleted, so that they
// do not go on naming a border that is gone.
void VdDbGeologySection::borderRemoveAt(int index, VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    vdDbGeologySection::removeRecordAt(
        vdDbGeologySection::recordList<VdRsGeologySectionBorder>(recordSet(mode)), index,
        [this, mode](VdRsGeologySectionBorder* border)
        { vdDbGeologySection::detachBorder(this, border, mode); });
}

void VdDbGeologySection::borderRemoveAll(VdGo::SectionDrawMode mode)
{
    borderClear(mode);
}

void VdDbGeologySection::borderClear(VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    RecordSet* set = recordSet(mode);
    if (set == nullptr)
        return;
    // Unlinking needs the borders alive, since the node and stratum lists are read from them;
    // deletion follows in a separate step.
    for (int i = 0; i < set->borders.length(); ++i)
        vdDbGeologySection::detachBorder(this, set->borders[i], mode);
    vdDbGeologySection::deleteAll(set->borders);
}

void VdDbGeologySection::stratumAppend(VdRsGeologySectionStratum* stratum, VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    vdDbGeologySection::appendRecord(
        this, vdDbGeologySection::recordList<VdRsGeologySectionStratum>(recordSet(mode)), stratum);
}

VdRsGeologySectionStratum* VdDbGeologySection::stratumAt(int index, VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    return vdDbGeologySection::recordAtIndex(
        vdDbGeologySection::recordList<VdRsGeologySectionStratum>(recordSet(mode)), index);
}

VdRsGeologySectionStratum* VdDbGeologySection::stratumAtNumber(long number, VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    return vdDbGeologySection::recordAtNumber(
        vdDbGeologySection::recordList<VdRsGeologySectionStratum>(recordSet(mode)), number);
}

int VdDbGeologySection::stratumCount(VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    return vdDbGeologySection::recordCount(
        vdDbGeologySection::recordList<VdRsGeologySectionStratum>(recordSet(mode)));
}

void VdDbGeologySection::stratumRemoveAt(int index, VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    vdDbGeologySection::removeRecordAt(
        vdDbGeologySection::recordList<VdRsGeologySectionStratum>(recordSet(mode)), index,
        [](VdRsGeologySectionStratum* stratum) { stratum->borderRemoveAll(); });
}

void VdDbGeologySection::stratumRemoveAll(VdGo::SectionDrawMode mode)
{
    stratumClear(mode);
}

// Empties the strata and also the stratum list of every border in the same set; the nodes are left
// alone.
void VdDbGeologySection::stratumClear(VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    RecordSet* set = recordSet(mode);
    if (set == nullptr)
        return;
    // Here deletion may come first, unlike in pointClear: borders name their strata by number, so
    // no pointer is left dangling before the loop below empties those lists.
    vdDbGeologySection::deleteAll(set->strata);
    for (int i = 0; i < set->borders.length(); ++i)
        set->borders[i]->stratumRemoveAll();
}

// Returned by value, so changing the result does not change the section. A draw mode without a set
// gives an empty array, the same answer as a set without edges.
AcGeIntArray VdDbGeologySection::edgeEnds(VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    const RecordSet* set = recordSet(mode);
    return set != nullptr ? set->edgeEnds : AcGeIntArray();
}

AcGeIntArray VdDbGeologySection::edgeStarts(VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    const RecordSet* set = recordSet(mode);
    return set != nullptr ? set->edgeStarts : AcGeIntArray();
}

// ---------------------------------------------------------------------------------------------
// Arrays and settings

AcArray<DescriptiveAdjectives> VdDbGeologySection::descriptive() const
{
    assertReadEnabled();
    return m_descriptive;
}

AcArray<ContentsList> VdDbGeologySection::contents() const
{
    assertReadEnabled();
    return m_contents;
}

AcGePoint2dArray VdDbGeologySection::topLine() const
{
    assertReadEnabled();
    return m_topLine;
}

AcGePoint2dArray VdDbGeologySection::bottomLine() const
{
    assertReadEnabled();
    return m_bottomLine;
}

AcArray<AcGePolyline2d> VdDbGeologySection::aquiferLines() const
{
    assertReadEnabled();
    return m_aquiferLines;
}

AcGeIntArray VdDbGeologySection::borderNodeList() const
{
    assertReadEnabled();
    return m_borderNodeList;
}

AcArray<ContentsList> VdDbGeologySection::borderContents() const
{
    assertReadEnabled();
    return m_borderContents;
}

AcGeIntArray VdDbGeologySection::fragmentDescription() const
{
    assertReadEnabled();
    return m_fragmentDescription;
}

// The reference leads to the section's own label set and not to a copy, and stays valid as long as
// the section does, because reading and assigning copy into the same object. Only read access is
// asserted, so a caller who changes labels has to see to write access.
VdRsGeologySectionLabelSet& VdDbGeologySection::labelSet() const
{
    assertReadEnabled();
    return *m_labelSet;
}

AcDbObjectId VdDbGeologySection::geologyExtendedDataId() const
{
    assertReadEnabled();
    return m_extendedDataId;
}

// Links both ways: the section keeps the id, and the extended data object is told the id of this
// section. The section should already be in the database, as objectId() is null before that.
void VdDbGeologySection::setGeologyExtendedDataId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_extendedDataId = id;
    AcDbObjectPointer<VdDbGeologyExtendedData> data(id, AcDb::kForWrite);
    // The id is kept even when the object cannot be opened, for instance for a null id, which
    // clears the link on this side. The smart pointer closes the object on leaving.
    if (data.openStatus() == Acad::eOk)
        data->setSecionId(objectId());
}

// The object is returned open for read, so the caller has to close it. A null or unopenable id
// gives a null pointer.
VdDbGeologyExtendedData* VdDbGeologySection::extendedData() const
{
    assertReadEnabled();
    VdDbGeologyExtendedData* data = nullptr;
    if (acdbOpenObject(data, m_extendedDataId, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return data;
}

VdGo::AutoCorrelationMode VdDbGeologySection::autoCorrelationMode() const
{
    assertReadEnabled();
    return static_cast<VdGo::AutoCorrelationMode>(m_autoCorrelationMode);
}

void VdDbGeologySection::setAutoCorrelationMode(VdGo::AutoCorrelationMode mode)
{
    assertWriteEnabled();
    m_autoCorrelationMode = mode;
}

// The array holds int, hence the cast; on Windows long has the same 32 bits and nothing is lost.
// Duplicates are not filtered.
void VdDbGeologySection::correlationElementAppend(long number)
{
    assertWriteEnabled();
    m_correlationElements.append(static_cast<int>(number));
}

// The index is not tested here, in contrast to the record getters: it must lie from 0 to
// correlationElementCount() - 1.
long VdDbGeologySection::correlationElementAt(int index) const
{
    assertReadEnabled();
    return m_correlationElements[index];
}

// The index must be valid. Later elements move down by one, so a loop that removes several should
// run from the end.
void VdDbGeologySection::correlationElementRemoveAt(int index)
{
    assertWriteEnabled();
    m_correlationElements.removeAt(index);
}

void VdDbGeologySection::correlationElementRemoveAll()
{
    assertWriteEnabled();
    m_correlationElements.setLogicalLength(0);
}

long VdDbGeologySection::correlationElementCount() const
{
    assertReadEnabled();
    return m_correlationElements.length();
}

int VdDbGeologySection::isBoreholeElementDraging() const
{
    assertReadEnabled();
    return m_isElementDragging;
}

// Ending the drag with 0 also forgets which borehole and elements were dragged and their
// thicknesses, so the next drag starts empty. A nonzero value leaves these as they are.
void VdDbGeologySection::setBoreholeElementDraging(int dragging)
{
    assertWriteEnabled();
    m_isElementDragging = dragging;
    if (dragging == 0)
    {
        m_dragBoreholeId = AcDbObjectId::kNull;
        m_dragElementIndexes.setLogicalLength(0);
        m_dragThicknesses.setLogicalLength(0);
    }
}

// ---------------------------------------------------------------------------------------------
// Filing

Acad::ErrorStatus VdDbGeologySection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version number precedes everything of this class, because dwgInFields decides by it
    // which fields to expect. A field added below needs a higher version and a matching branch
    // there.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // Both sets are written in a fixed order without a mark of their mode, so the reader tells
    // them apart by position alone.
    for (const RecordSet& set : m_sets)
    {
        vdDbGeologySection::writeRecords(filer, set.nodes);
        vdDbGeologySection::writeRecords(filer, set.strata);
        vdDbGeologySection::writeRecords(filer, set.borders);
        AcGeDwgIO::outFields(filer, set.edgeEnds);
        AcGeDwgIO::outFields(filer, set.edgeStarts);
    }
    filer->writeBoolean(m_isCorrect != 0);
    if (const Acad::ErrorStatus es = m_labelSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    vdDbGeologySection::writeDescriptive(filer, m_descriptive);
    vdDbGeologySection::writeContents(filer, m_contents);
    AcGeDwgIO::outFields(filer, m_correlationPoints);
    AcGeDwgIO::outFields(filer, m_correlationIndexes);
    // The fields from here on joined the layout in later versions. They are written
    // unconditionally, because the version written above is the current one.
    filer->writeInt32(m_autoCorrelationMode);
    AcGeDwgIO::outFields(filer, m_fragmentDescription);
    AcGeDwgIO::outFields(filer, m_topLine);
    AcGeDwgIO::outFields(filer, m_bottomLine);
    vdDbGeologySection::writePolylines(filer, m_aquiferLines);
    AcGeDwgIO::outFields(filer, m_correlationElements);
    AcGeDwgIO::outFields(filer, m_borderNodeList);
    vdDbGeologySection::writeContents(filer, m_borderContents);
    AcGeDwgIO::outFields(filer, m_polygonPoints1);
    AcGeDwgIO::outFields(filer, m_polygonPoints2);
    AcGeDwgIO::outFields(filer, m_polygonIndexes);
    // Filed as a hard pointer, so the filer treats it as an object reference and can translate it
    // when the section is copied along with its data.
    filer->writeHardPointerId(m_extendedDataId);
    AcGeDwgIO::outFields(filer, m_profileIndexes);
    // The filer keeps its error state, so a failed write whose own result was not tested above
    // still shows up here.
    return filer->filerStatus();
}

namespace vdDbGeologySection
{
// Everything a stored record may hold, read into locals first.
struct ReadState
{
    // Deletes what a failed read left behind, so dwgInFields may return at any point. After a
    // successful read the lists have been emptied and nothing is deleted.
    ~ReadState()
    {
        for (auto& set : sets)
        {
            deleteAll(set.nodes);
            deleteAll(set.strata);
            deleteAll(set.borders);
        }
    }
    // Holds the same lists as the section's record set, with the index in sets matching the index
    // in m_sets.
    struct Set
    {
        AcArray<VdRsGeologySectionPoint*> nodes;
        AcArray<VdRsGeologySectionStratum*> strata;
        AcArray<VdRsGeologySectionBorder*> borders;
        AcGeIntArray edgeEnds;
        AcGeIntArray edgeStarts;
    } sets[2];
};
} // namespace vdDbGeologySection

Acad::ErrorStatus VdDbGeologySection::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Version 0 holds no fields of this class. The members stay as they are; just the base part
    // has been read by now.
    if (version == 0)
        return filer->filerStatus();

    // Everything is read into locals and taken only when the whole record was read; the
    // records held until then are deleted when they are replaced.
    AcDbObjectId legacy = m_legacyId;
    // Versions up to 5 begin with this pointer; later ones lack it and m_legacyId keeps its value.
    // As an example, version 4 has this id, the record sets and common arrays, then the blocks of
    // versions 2, 3 and 4, and skips the polygon arrays, the extended data id and the profile
    // indexes.
    if (version <= 5)
    {
        AcDbHardPointerId id;
        if (const Acad::ErrorStatus es = filer->readHardPointerId(&id); es != Acad::eOk)
            return es;
        legacy = id;
    }
    vdDbGeologySection::ReadState read;
    for (auto& set : read.sets)
    {
        // The order nodes, strata, borders, edge ends, edge starts must equal that of
        // dwgOutFields. Each step runs only if the one before succeeded, so the first error is the
        // one returned.
        Acad::ErrorStatus es = vdDbGeologySection::readRecords(filer, this, set.nodes);
        if (es == Acad::eOk)
            es = vdDbGeologySection::readRecords(filer, this, set.strata);
        if (es == Acad::eOk)
            es = vdDbGeologySection::readRecords(filer, this, set.borders);
        if (es == Acad::eOk)
            es = AcGeDwgIO::inFields(filer, set.edgeEnds);
        if (es == Acad::eOk)
            es = AcGeDwgIO::inFields(filer, set.edgeStarts);
        if (es != Acad::eOk)
            return es;
    }
    Adesk::Boolean correct = false;
    if (const Acad::ErrorStatus es = filer->readBoolean(&correct); es != Acad::eOk)
        return es;
    // Read into a temporary label set, so that a failure leaves the section's own labels
    // untouched.
    VdRsGeologySectionLabelSet labels(this);
    if (const Acad::ErrorStatus es = labels.dwgInFields(filer); es != Acad::eOk)
        return es;
    AcArray<DescriptiveAdjectives> descriptive;
    AcArray<ContentsList> contents;
    AcGePoint2dArray correlationPoints;
    AcGeIntArray correlationIndexes;
    Acad::ErrorStatus es = vdDbGeologySection::readDescriptive(filer, descriptive);
    if (es == Acad::eOk)
        es = vdDbGeologySection::readContents(filer, contents);
    if (es == Acad::eOk)
        es = AcGeDwgIO::inFields(filer, correlationPoints);
    if (es == Acad::eOk)
        es = AcGeDwgIO::inFields(filer, correlationIndexes);
    if (es != Acad::eOk)
        return es;
    // Members of later versions keep what they hold when the stored version lacks them.
    Adesk::Int32 mode = m_autoCorrelationMode;
    AcGeIntArray fragments = m_fragmentDescription;
    if (version >= 2)
    {
        // The status is tested before the array is read, as the result of readInt32 itself is not
        // looked at.
        filer->readInt32(&mode);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        if (es = AcGeDwgIO::inFields(filer, fragments); es != Acad::eOk)
            return es;
    }
    AcGePoint2dArray top = m_topLine, bottom = m_bottomLine;
    AcArray<AcGePolyline2d> aquifers = m_aquiferLines;
    if (version >= 3)
    {
        // The copies made above serve the case of an older version. For version 3 and later they
        // have to be emptied, since readPolylines appends and would otherwise put the stored lines
        // behind the present ones.
        top.setLogicalLength(0);
        bottom.setLogicalLength(0);
        aquifers.setLogicalLength(0);
        es = AcGeDwgIO::inFields(filer, top);
        if (es == Acad::eOk)
            es = AcGeDwgIO::inFields(filer, bottom);
        if (es == Acad::eOk)
            es = vdDbGeologySection::readPolylines(filer, aquifers);
        if (es != Acad::eOk)
            return es;
    }
    AcGeIntArray correlationElements = m_correlationElements, borderNodes = m_borderNodeList;
    AcArray<ContentsList> borderContents = m_borderContents;
    if (version >= 4)
    {
        // readContents appends too, so the present runs must go before the stored ones are read.
        borderContents.setLogicalLength(0);
        es = AcGeDwgIO::inFields(filer, correlationElements);
        if (es == Acad::eOk)
            es = AcGeDwgIO::inFields(filer, borderNodes);
        if (es == Acad::eOk)
            es = vdDbGeologySection::readContents(filer, borderContents);
        if (es != Acad::eOk)
            return es;
    }
    AcGePoint2dArray polygonPoints1 = m_polygonPoints1, polygonPoints2 = m_polygonPoints2;
    AcGeIntArray polygonIndexes = m_polygonIndexes;
    if (version >= 5)
    {
        es = AcGeDwgIO::inFields(filer, polygonPoints1);
        if (es == Acad::eOk)
            es = AcGeDwgIO::inFields(filer, polygonPoints2);
        if (es == Acad::eOk)
            es = AcGeDwgIO::inFields(filer, polygonIndexes);
        if (es != Acad::eOk)
            return es;
    }
    AcDbObjectId dataId = m_extendedDataId;
    if (version >= 6)
    {
        // From version 6 on the reference to the extended data is stored here, near the end, while
        // the older pointer at the start of the record is no longer present.
        AcDbHardPointerId id;
        if (es = filer->readHardPointerId(&id); es != Acad::eOk)
            return es;
        dataId = id;
    }
    AcGeIntArray profileIndexes = m_profileIndexes;
    if (version >= 7)
        if (es = AcGeDwgIO::inFields(filer, profileIndexes); es != Acad::eOk)
            return es;
    // The last check of the filer. What follows tests just the values, and after those tests
    // nothing can make the method return halfway through the replacement.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Numbers that name nodes, runs and list places must name ones the record holds: the
    // mathematics would take them as the lengths of its arrays.
    for (const auto& set : read.sets)
        if (!edgesNameNodes(set.edgeEnds, set.edgeStarts, set.nodes.length()))
            return Acad::eInvalidInput;
    // The runs and the border node list are checked against the nodes of the first set, and the
    // border runs against the length of the border node list, in which they name places. With 12
    // nodes and 5 list entries, the limits are 12, 12 and 5. Lists kept because the stored version
    // lacks them are tested as well.
    const int nodeCount = read.sets[0].nodes.length();
    if (!vdmt::geologyRunsName(contents, nodeCount) ||
        !vdmt::geologyListNames(borderNodes, nodeCount, false, false) ||
        !vdmt::geologyRunsName(borderContents, borderNodes.length()))
        return Acad::eInvalidInput;

    // From here on the members are replaced. The old records are deleted directly without
    // unlinking, because all three lists of a set go together.
    for (int i = 0; i < 2; ++i)
    {
        RecordSet& target = m_sets[i];
        auto& source = read.sets[i];
        vdDbGeologySection::deleteAll(target.nodes);
        vdDbGeologySection::deleteAll(target.strata);
        vdDbGeologySection::deleteAll(target.borders);
        target.nodes = source.nodes;
        target.strata = source.strata;
        target.borders = source.borders;
        // The assignments above copied the pointers, so for a moment both lists hold the same
        // records. Emptying the source hands over ownership; otherwise the destructor of the read
        // state would delete records the section now uses.
        source.nodes.setLogicalLength(0);
        source.strata.setLogicalLength(0);
        source.borders.setLogicalLength(0);
        target.edgeEnds = source.edgeEnds;
        target.edgeStarts = source.edgeStarts;
    }
    m_legacyId = legacy;
    m_isCorrect = correct ? 1 : 0;
    *m_labelSet = labels;
    // The temporary set was made with the same owner, but the owner is set again so that it does
    // not depend on what the assignment copies.
    m_labelSet->setOwnerDbObject(this);
    m_descriptive = descriptive;
    m_contents = contents;
    m_correlationPoints = correlationPoints;
    m_correlationIndexes = correlationIndexes;
    m_autoCorrelationMode = mode;
    m_fragmentDescription = fragments;
    m_topLine = top;
    m_bottomLine = bottom;
    m_aquiferLines = aquifers;
    m_correlationElements = correlationElements;
    m_borderNodeList = borderNodes;
    m_borderContents = borderContents;
    m_polygonPoints1 = polygonPoints1;
    m_polygonPoints2 = polygonPoints2;
    m_polygonIndexes = polygonIndexes;
    m_extendedDataId = dataId;
    m_profileIndexes = profileIndexes;
    return filer->filerStatus();
}
