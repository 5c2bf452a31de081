/*
 * Gives a curve entity the data of a styled object: name, creation and modification marks, style
 * and draw block ids, project state, references and graphics markers. The data sits in m_fields;
 * the accessors assert the open state and then read or change it. Building the draw block,
 * listing, exploding and following references are passed to shared functions that take the same
 * fields. The methods for children, links and models report nothing at this level. Filing runs the
 * curve part first and m_fields after it.
 */
#include "VdDbStyleCurve.h"

#include "vdstStoreFunctions.h"
#include "vdstStyledFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdDbStyleCurve, VdDbCurve)

VdDbStyleCurve::VdDbStyleCurve() = default;

// Delegates to the default constructor so that the object is fully built before the assignment
// calls its methods; the copying rules then stand in operator= alone.
VdDbStyleCurve::VdDbStyleCurve(const VdDbStyleCurve& source) : VdDbStyleCurve()
{
    *this = source;
}

VdDbStyleCurve::~VdDbStyleCurve() = default;

VdDbStyleCurve& VdDbStyleCurve::operator=(const VdDbStyleCurve& source)
{
    // Self-assignment returns before setName, so it does not need write access.
    if (this == &source)
        return *this;
    // setName comes first because it asserts write access before anything in the target changes.
    setName(source.m_fields.m_name);
    m_fields.assign(source.m_fields);
    return *this;
}

CString VdDbStyleCurve::name() const
{
    assertReadEnabled();
    return m_fields.m_name;
}

void VdDbStyleCurve::setName(const CString& name)
{
    assertWriteEnabled();
    // The comparison is case-sensitive, so going from Road to road counts as a change; an equal
    // name leaves the string untouched.
    if (m_fields.m_name.Compare(name) != 0)
        m_fields.m_name = name;
}

CString VdDbStyleCurve::description() const
{
    assertReadEnabled();
    return m_fields.m_description;
}

void VdDbStyleCurve::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_fields.m_description = description;
}

// Fills the creation marks and then the modification marks, so a new object starts with both. The
// clock is read twice, so the two times can differ slightly.
void VdDbStyleCurve::updateCreated()
{
    assertWriteEnabled();
    m_fields.m_createdName = vdstLoginName();
    m_fields.m_createdDate.getLocalTime();
    updateModified();
}

// The setters of this class do not call this; whoever changes the object and wants the change
// recorded has to call it too.
void VdDbStyleCurve::updateModified()
{
    assertWriteEnabled();
    m_fields.m_modifiedName = vdstLoginName();
    m_fields.m_modifiedDate.getLocalTime();
}

CString VdDbStyleCurve::createdName() const
{
    assertReadEnabled();
    return m_fields.m_createdName;
}

CString VdDbStyleCurve::modifiedName() const
{
    assertReadEnabled();
    return m_fields.m_modifiedName;
}

// The text is made from the stored date at each call; the date itself is kept as a date value.
CString VdDbStyleCurve::createdDate() const
{
    assertReadEnabled();
    return vdstDateText(m_fields.m_createdDate);
}

CString VdDbStyleCurve::modifiedDate() const
{
    assertReadEnabled();
    return vdstDateText(m_fields.m_modifiedDate);
}

AcDbObjectId VdDbStyleCurve::styleId() const
{
    assertReadEnabled();
    return m_fields.m_styleId;
}

void VdDbStyleCurve::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_fields.m_styleId = id;
}

AcDbObjectId VdDbStyleCurve::drawBlockId() const
{
    assertReadEnabled();
    return m_fields.m_drawBlockId;
}

void VdDbStyleCurve::setDrawBlockId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_fields.m_drawBlockId = id;
}

unsigned long VdDbStyleCurve::objectClass() const
{
    assertReadEnabled();
    return m_fields.m_objectClass;
}

void VdDbStyleCurve::setObjectClass(unsigned long objectClass)
{
    assertWriteEnabled();
    // Only the low 32 bits are kept: where unsigned long has 64 bits, 0x100000001 is stored as 1.
    m_fields.m_objectClass = static_cast<Adesk::UInt32>(objectClass);
}

GUID VdDbStyleCurve::projectGUID() const
{
    assertReadEnabled();
    return m_fields.m_projectGuid;
}

void VdDbStyleCurve::setProjectGUID(const GUID& guid)
{
    assertWriteEnabled();
    m_fields.m_projectGuid = guid;
}

int VdDbStyleCurve::hasProject() const
{
    assertReadEnabled();
    return m_fields.m_hasProject;
}

void VdDbStyleCurve::setHasProject(int hasProject)
{
    assertWriteEnabled();
    m_fields.m_hasProject = hasProject;
}

int VdDbStyleCurve::autoUpdate() const
{
    assertReadEnabled();
    return m_fields.m_autoUpdate;
}

void VdDbStyleCurve::setAutoUpdate(int autoUpdate)
{
    assertWriteEnabled();
    m_fields.m_autoUpdate = autoUpdate;
}

int VdDbStyleCurve::isErasedFromProject() const
{
    assertReadEnabled();
    return m_fields.m_erasedFromProject;
}

void VdDbStyleCurve::setErasedFromProject(int erased)
{
    assertWriteEnabled();
    m_fields.m_erasedFromProject = erased;
}

long VdDbStyleCurve::number() const
{
    assertReadEnabled();
    return m_fields.m_number;
}

void VdDbStyleCurve::setNumber(long number)
{
    assertWriteEnabled();
    m_fields.m_number = number;
}

// Takes nothing over from the style at this level and reports 1 at once. The write assertion still
// holds, so callers must open the object for write.
int VdDbStyleCurve::updateDataByStyle()
{
    assertWriteEnabled();
    return 1;
}

int VdDbStyleCurve::createDrawBlock()
{
    assertWriteEnabled();
    return vdstStyledCreateDrawBlock(this, m_fields, L"VdDbStyleCurve");
}

// Leaves the array as passed in, so a caller collecting over several objects keeps what it already
// has.
int VdDbStyleCurve::getChildObjects(long /*kind*/, AcDbObjectIdArray& /*ids*/) const
{
    return 0;
}

void VdDbStyleCurve::updateData()
{
}

int VdDbStyleCurve::getLinkArray(AcDbObjectIdArray& /*links*/) const
{
    assertReadEnabled();
    return 0;
}

// getLinkArray reports no links at this level, so an erased one leaves nothing to undo.
void VdDbStyleCurve::linkErased(const AcDbObjectId& /*id*/)
{
    assertWriteEnabled();
}

// This and the two model methods below add no entities and answer false, leaving the caller's
// array as it was.
bool VdDbStyleCurve::modelLabels(AcArray<void*>& /*entities*/, int /*kind*/) const
{
    return false;
}

bool VdDbStyleCurve::model2d(AcArray<void*>& /*entities*/) const
{
    return false;
}

bool VdDbStyleCurve::model3d(AcArray<void*>& /*entities*/) const
{
    return false;
}

int VdDbStyleCurve::referenceCount() const
{
    assertReadEnabled();
    return m_fields.m_references.length();
}

int VdDbStyleCurve::referenceIsExist(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return m_fields.referenceIsExist(id) ? 1 : 0;
}

void VdDbStyleCurve::referenceAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_fields.referenceAppend(id);
}

void VdDbStyleCurve::referenceRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_fields.referenceRemove(id);
}

// Appending and removing a reference assert write access, whereas this method and
// referenceRemoveThis hand the list to shared functions and need this object open only for read.
void VdDbStyleCurve::referenceUpdateAll() const
{
    assertReadEnabled();
    vdstStyledReferenceUpdateAll(m_fields);
}

void VdDbStyleCurve::referenceRemoveThis() const
{
    assertReadEnabled();
    vdstStyledReferenceRemoveThis(this, m_fields, L"VdDbStyleCurve");
}

int VdDbStyleCurve::hasCrossLink(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return vdstStyledHasCrossLink(this, id);
}

int VdDbStyleCurve::gsMarkerCount() const
{
    assertReadEnabled();
    return m_fields.m_markers.length();
}

// Asserts read access although the marker list changes, so markers can be recorded while the
// entity is open only for read, as it is during drawing. gsMarkerRemoveAll follows the same rule.
int VdDbStyleCurve::gsMarkerAppend(long marker)
{
    assertReadEnabled();
    return m_fields.gsMarkerAppend(marker, true);
}

// Needs at least one marker, so ask gsMarkerCount first. For gsMarkerAt the valid indexes run from
// 0 to that count minus 1.
long VdDbStyleCurve::gsMarkerFirst() const
{
    assertReadEnabled();
    return m_fields.m_markers.first();
}

long VdDbStyleCurve::gsMarkerAt(int index) const
{
    assertReadEnabled();
    return m_fields.m_markers.at(index);
}

void VdDbStyleCurve::gsMarkerRemoveAll()
{
    assertReadEnabled();
    m_fields.gsMarkerRemoveAll();
}

void VdDbStyleCurve::gsMarkerSubentPaths(AcDbFullSubentPathArray& paths) const
{
    assertReadEnabled();
    // The fields deliver the paths in an AcArray; they are then appended one by one to the
    // caller's own array type, whose earlier content stays.
    AcArray<AcDbFullSubentPath> made;
    m_fields.gsMarkerSubentPaths(objectId(), made);
    for (const AcDbFullSubentPath& path : made)
        paths.append(path);
}

// Start, end and abort of a drag are treated alike: the markers are dropped, so those recorded
// before a drag do not outlast it.
void VdDbStyleCurve::dragStatus(const AcDb::DragStat /*status*/)
{
    gsMarkerRemoveAll();
}

// The marker itself becomes the index of the edge, so marker 7 yields edge 7.
// subGetGsMarkersAtSubentPath turns edge 7 back into marker 7, and the two must stay inverse to
// each other.
Acad::ErrorStatus VdDbStyleCurve::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                               const AcGePoint3d& /*pickPoint*/,
                                                               const AcGeMatrix3d& /*viewXform*/, int& numPaths,
                                                               AcDbFullSubentPath*& subentPaths, int /*numInserts*/,
                                                               AcDbObjectId* /*entAndInsertStack*/) const
{
    assertReadEnabled();
    // The outputs are cleared before the test, so a refused request leaves the caller with no
    // paths and a null pointer.
    numPaths = 0;
    subentPaths = nullptr;
    // Marker 0 stands for no marker and so cannot name an edge.
    if (type != AcDb::kEdgeSubentType || gsMark == 0)
        return Acad::eInvalidInput;
    // Allocated as an array even for one path, because the caller takes ownership and frees it
    // with delete[].
    subentPaths = new AcDbFullSubentPath[1];
    subentPaths[0] = AcDbFullSubentPath(objectId(), AcDb::kEdgeSubentType, gsMark);
    numPaths = 1;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbStyleCurve::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                               AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kEdgeSubentType)
        return Acad::eWrongSubentityType;
    gsMarkers.append(subPath.subentId().index());
    return Acad::eOk;
}

// A null clone together with eOk tells the caller that nothing was cloned and that this is no
// error. The id map gets no entry for this object.
Acad::ErrorStatus VdDbStyleCurve::subDeepClone(AcDbObject* /*owner*/, AcDbObject*& clone, AcDbIdMapping& /*idMap*/,
                                                Adesk::Boolean /*isPrimary*/) const
{
    clone = nullptr;
    return Acad::eOk;
}

// Same answer as subDeepClone, so copying into another drawing leaves this object out as well.
Acad::ErrorStatus VdDbStyleCurve::subWblockClone(AcRxObject* /*owner*/, AcDbObject*& clone,
                                                  AcDbIdMapping& /*idMap*/, Adesk::Boolean /*isPrimary*/) const
{
    clone = nullptr;
    return Acad::eOk;
}

void VdDbStyleCurve::subList() const
{
    VdDbCurve::subList();
    vdstStyledList(m_fields);
}

Acad::ErrorStatus VdDbStyleCurve::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    return vdstStyledExplode(this, m_fields, false, entitySet);
}

Acad::ErrorStatus VdDbStyleCurve::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The fields follow the curve part directly, and dwgInFields has to take both in this same
    // order.
    return m_fields.dwgOut(filer);
}

Acad::ErrorStatus VdDbStyleCurve::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDbCurve::dwgInFields(filer);
    // After a failed curve part the filer no longer stands at the start of the fields, so they are
    // not read and keep their former content.
    if (es != Acad::eOk)
        return es;
    return m_fields.dwgIn(filer, true);
}
