/*
 * Keeps the shared data of styled design entities in one VdStStyledFields member and offers it
 * through getters and setters that check read or write access. Work such as building the draw
 * block, listing and exploding is handed, together with those fields, to the vdstStyled functions.
 * Data enters and leaves through dwgInFields and dwgOutFields, base class part first. Selection
 * markers sit in the same fields and are translated to edge sub-entity paths and back. The
 * parent-for-erase pair stays outside the fields and is set and cleared by whoever erases the
 * entity.
 */
#include "VdDbStyleEntity.h"

#include "vdstStoreFunctions.h"
#include "vdstStyledFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdDbStyleEntity, VdDbEntity)

VdDbStyleEntity::VdDbStyleEntity() = default;

// Delegates to the default constructor, so the members hold their initial values before the
// assignment copies into them. The virtual setName called by the assignment resolves to this
// class's version here, because no subclass part exists yet.
VdDbStyleEntity::VdDbStyleEntity(const VdDbStyleEntity& source) : VdDbStyleEntity()
{
    *this = source;
}

VdDbStyleEntity::~VdDbStyleEntity() = default;

VdDbStyleEntity& VdDbStyleEntity::operator=(const VdDbStyleEntity& source)
{
    if (this == &source)
        return *this;
    // Goes through the virtual setName before the other fields are taken over, so an override in a
    // subclass runs while m_fields still holds the old name.
    setName(source.m_fields.m_name);
    m_fields.assign(source.m_fields);
    return *this;
}

CString VdDbStyleEntity::name() const
{
    assertReadEnabled();
    return m_fields.m_name;
}

// Unlike VdDbStyleObject::setName, a rename here does not renew the modification stamp; a caller
// that wants that calls updateModified as well. "Road" and "ROAD" count as different names, so the
// new spelling is stored.
void VdDbStyleEntity::setName(const CString& name)
{
    assertWriteEnabled();
    if (m_fields.m_name.Compare(name) != 0)
        m_fields.m_name = name;
}

CString VdDbStyleEntity::description() const
{
    assertReadEnabled();
    return m_fields.m_description;
}

void VdDbStyleEntity::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_fields.m_description = description;
}

// Stamps the creator and then, through updateModified, the modifier, so a new object carries both.
// The clock is read separately for each, so the two times need not be identical.
void VdDbStyleEntity::updateCreated()
{
    assertWriteEnabled();
    m_fields.m_createdName = vdstLoginName();
    m_fields.m_createdDate.getLocalTime();
    updateModified();
}

void VdDbStyleEntity::updateModified()
{
    assertWriteEnabled();
    m_fields.m_modifiedName = vdstLoginName();
    m_fields.m_modifiedDate.getLocalTime();
}

// Does not go on to the modifier as updateCreated does; a caller that wants both defaults also
// calls updateModifiedDefault.
void VdDbStyleEntity::updateCreatedDefault()
{
    m_fields.m_createdName = L"Admin";
}

void VdDbStyleEntity::updateModifiedDefault()
{
    m_fields.m_modifiedName = L"Admin";
}

CString VdDbStyleEntity::createdName() const
{
    assertReadEnabled();
    return m_fields.m_createdName;
}

CString VdDbStyleEntity::modifiedName() const
{
    assertReadEnabled();
    return m_fields.m_modifiedName;
}

CString VdDbStyleEntity::createdDate() const
{
    assertReadEnabled();
    return vdstDateText(m_fields.m_createdDate);
}

CString VdDbStyleEntity::modifiedDate() const
{
    assertReadEnabled();
    return vdstDateText(m_fields.m_modifiedDate);
}

AcDbObjectId VdDbStyleEntity::styleId() const
{
    assertReadEnabled();
    return m_fields.m_styleId;
}

void VdDbStyleEntity::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_fields.m_styleId = id;
}

AcDbObjectId VdDbStyleEntity::drawBlockId() const
{
    assertReadEnabled();
    return m_fields.m_drawBlockId;
}

void VdDbStyleEntity::setDrawBlockId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_fields.m_drawBlockId = id;
}

unsigned long VdDbStyleEntity::objectClass() const
{
    assertReadEnabled();
    return m_fields.m_objectClass;
}

void VdDbStyleEntity::setObjectClass(unsigned long objectClass)
{
    assertWriteEnabled();
    // The value is kept in 32 bits. On Windows unsigned long has the same width, so the cast drops
    // nothing there.
    m_fields.m_objectClass = static_cast<Adesk::UInt32>(objectClass);
}

GUID VdDbStyleEntity::projectGUID() const
{
    assertReadEnabled();
    return m_fields.m_projectGuid;
}

void VdDbStyleEntity::setProjectGUID(const GUID& guid)
{
    assertWriteEnabled();
    m_fields.m_projectGuid = guid;
}

int VdDbStyleEntity::hasProject() const
{
    assertReadEnabled();
    return m_fields.m_hasProject;
}

void VdDbStyleEntity::setHasProject(int hasProject)
{
    assertWriteEnabled();
    m_fields.m_hasProject = hasProject;
}

int VdDbStyleEntity::autoUpdate() const
{
    assertReadEnabled();
    return m_fields.m_autoUpdate;
}

void VdDbStyleEntity::setAutoUpdate(int autoUpdate)
{
    assertWriteEnabled();
    m_fields.m_autoUpdate = autoUpdate;
}

int VdDbStyleEntity::isErasedFromProject() const
{
    assertReadEnabled();
    return m_fields.m_erasedFromProject;
}

void VdDbStyleEntity::setErasedFromProject(int erased)
{
    assertWriteEnabled();
    m_fields.m_erasedFromProject = erased;
}

long VdDbStyleEntity::number() const
{
    assertReadEnabled();
    return m_fields.m_number;
}

void VdDbStyleEntity::setNumber(long number)
{
    assertWriteEnabled();
    m_fields.m_number = number;
}

// Changes nothing, yet the caller must still have the object open for write.
int VdDbStyleEntity::updateDataByStyle()
{
    assertWriteEnabled();
    return 1;
}

int VdDbStyleEntity::createDrawBlock()
{
    assertWriteEnabled();
    return vdstStyledCreateDrawBlock(this, m_fields, L"VdDbStyleEntity");
}

// The array is left as the caller passed it, so it must not be taken as emptied when the result is
// 0.
int VdDbStyleEntity::getChildObjects(long /*kind*/, AcDbObjectIdArray& /*ids*/) const
{
    return 0;
}

void VdDbStyleEntity::updateData()
{
}

// Zero goes with an untouched array: ids collected in it by earlier calls are still there.
int VdDbStyleEntity::getLinkArray(AcDbObjectIdArray& /*links*/) const
{
    assertReadEnabled();
    return 0;
}

void VdDbStyleEntity::linkErased(const AcDbObjectId& /*id*/)
{
    assertWriteEnabled();
}

// False means that nothing was added and the array is as it came; model2d and model3d below answer
// the same way.
bool VdDbStyleEntity::modelLabels(AcArray<void*>& /*entities*/, int /*kind*/) const
{
    return false;
}

bool VdDbStyleEntity::model2d(AcArray<void*>& /*entities*/) const
{
    return false;
}

bool VdDbStyleEntity::model3d(AcArray<void*>& /*entities*/) const
{
    return false;
}

int VdDbStyleEntity::referenceCount() const
{
    assertReadEnabled();
    return m_fields.m_references.length();
}

int VdDbStyleEntity::referenceIsExist(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return m_fields.referenceIsExist(id) ? 1 : 0;
}

void VdDbStyleEntity::referenceAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_fields.referenceAppend(id);
}

void VdDbStyleEntity::referenceRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_fields.referenceRemove(id);
}

void VdDbStyleEntity::referenceUpdateAll() const
{
    assertReadEnabled();
    vdstStyledReferenceUpdateAll(m_fields);
}

void VdDbStyleEntity::referenceRemoveThis() const
{
    assertReadEnabled();
    vdstStyledReferenceRemoveThis(this, m_fields, L"VdDbStyleEntity");
}

int VdDbStyleEntity::hasCrossLink(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return vdstStyledHasCrossLink(this, id);
}

// Records the parent both as a pointer, for use while it is open, and as an id, which can be
// compared without touching the parent. The pointer is not owned and is good only as long as the
// parent stays open, so resetParentForErase has to follow once the erase is done. A null parent
// clears both, just like the reset.
void VdDbStyleEntity::setParentForErase(AcDbObject* parent)
{
    m_parentForErase = parent;
    m_parentForEraseId = parent != nullptr ? parent->objectId() : AcDbObjectId::kNull;
}

void VdDbStyleEntity::resetParentForErase()
{
    m_parentForErase = nullptr;
    m_parentForEraseId = AcDbObjectId::kNull;
}

AcDbObjectId VdDbStyleEntity::idParenForErase() const
{
    return m_parentForEraseId;
}

AcDbObject* VdDbStyleEntity::parenForErase() const
{
    return m_parentForErase;
}

int VdDbStyleEntity::gsMarkerCount() const
{
    assertReadEnabled();
    return m_fields.m_markers.length();
}

int VdDbStyleEntity::gsMarkerAppend(long marker)
{
    assertReadEnabled();
    return m_fields.gsMarkerAppend(marker, false);
}

// Needs at least one marker, so ask gsMarkerCount first.
long VdDbStyleEntity::gsMarkerFirst() const
{
    assertReadEnabled();
    return m_fields.m_markers.first();
}

// The index is handed on unchecked and has to lie between 0 and gsMarkerCount() - 1.
long VdDbStyleEntity::gsMarkerAt(int index) const
{
    assertReadEnabled();
    return m_fields.m_markers.at(index);
}

void VdDbStyleEntity::gsMarkerRemoveAll()
{
    assertReadEnabled();
    m_fields.gsMarkerRemoveAll();
}

// Collects the paths for this entity's own id in a local array and appends them, so entries
// already in the caller's array stay. With 2 paths there and 3 made here the caller ends up with
// 5.
void VdDbStyleEntity::gsMarkerSubentPaths(AcDbFullSubentPathArray& paths) const
{
    assertReadEnabled();
    AcArray<AcDbFullSubentPath> made;
    m_fields.gsMarkerSubentPaths(objectId(), made);
    for (const AcDbFullSubentPath& path : made)
        paths.append(path);
}

void VdDbStyleEntity::dragStatus(const AcDb::DragStat /*status*/)
{
    // Called through the virtual method, so a subclass that overrides the marker handling has its
    // own version run.
    gsMarkerRemoveAll();
}

// Answers a marker with a single path: an edge of this entity whose index is the marker itself.
// Marker 7 gives edge 7, and subGetGsMarkersAtSubentPath turns edge 7 back into marker 7, so the
// two methods must keep the same numbering. The insert stack is not used; the path holds only this
// entity's id.
Acad::ErrorStatus VdDbStyleEntity::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                               const AcGePoint3d& /*pickPoint*/,
                                                               const AcGeMatrix3d& /*viewXform*/, int& numPaths,
                                                               AcDbFullSubentPath*& subentPaths, int /*numInserts*/,
                                                               AcDbObjectId* /*entAndInsertStack*/) const
{
    assertReadEnabled();
    // Both outputs are set before the checks, so a refused request leaves the caller with zero
    // paths and no array to free.
    numPaths = 0;
    subentPaths = nullptr;
    // Edges are the one sub-entity type offered, and marker 0 stands for no sub-entity.
    if (type != AcDb::kEdgeSubentType || gsMark == 0)
        return Acad::eInvalidInput;
    // Allocated with new[] and passed to the caller, who releases it with delete[].
    subentPaths = new AcDbFullSubentPath[1];
    subentPaths[0] = AcDbFullSubentPath(objectId(), AcDb::kEdgeSubentType, gsMark);
    numPaths = 1;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbStyleEntity::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                               AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    // Just the sub-entity type is tested; the object ids in the path are not compared with this
    // entity.
    if (subPath.subentId().type() != AcDb::kEdgeSubentType)
        return Acad::eWrongSubentityType;
    // Appended rather than assigned, so markers already in the array are kept.
    gsMarkers.append(subPath.subentId().index());
    return Acad::eOk;
}

// A null clone with eOk tells the cloning code that the object was skipped on purpose, whereas an
// error status would be reported as a failed clone. The id mapping gets no entry from here. A
// subclass that wants copies has to override this and subWblockClone both.
Acad::ErrorStatus VdDbStyleEntity::subDeepClone(AcDbObject* /*owner*/, AcDbObject*& clone, AcDbIdMapping& /*idMap*/,
                                                Adesk::Boolean /*isPrimary*/) const
{
    clone = nullptr;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbStyleEntity::subWblockClone(AcRxObject* /*owner*/, AcDbObject*& clone,
                                                  AcDbIdMapping& /*idMap*/, Adesk::Boolean /*isPrimary*/) const
{
    clone = nullptr;
    return Acad::eOk;
}

void VdDbStyleEntity::subList() const
{
    VdDbEntity::subList();
    vdstStyledList(m_fields);
}

Acad::ErrorStatus VdDbStyleEntity::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    return vdstStyledExplode(this, m_fields, true, entitySet);
}

// The base part goes first and dwgInFields reads in the same order, so the two methods have to
// change together. When the base fails, none of the fields are written.
Acad::ErrorStatus VdDbStyleEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    return m_fields.dwgOut(filer);
}

Acad::ErrorStatus VdDbStyleEntity::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // After a base failure the filer no longer stands at the start of these fields, so reading on
    // would fill them from the wrong place.
    const Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    return m_fields.dwgIn(filer, false);
}
