/*
 * Keeps the descriptive data of one projected drawing object and moves it to and from a drawing
 * stream. Most of the data are plain values behind getters and setters, but setName also consults
 * the owning set, so a name already used there is refused. The set fills in its back-pointer when
 * it takes the source over; that pointer is neither copied nor filed. Filing writes through
 * dwgOutFields and reads back through readFields, which must agree field by field. Two further
 * functions turn the stored type and entity id into display text.
 */
#include "VdRsProjectionSource.h"

#include "VdRsProjectionSourceSet.h"
#include "VdStConstants.h"
#include "vdstNameFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"

VdRsProjectionSource::VdRsProjectionSource(AcDbObject* owner) : VdRsObject(owner) {}

// The set pointer keeps its null initialiser here, so setName on the copy has no siblings to
// compare with until a set appends it.
VdRsProjectionSource::VdRsProjectionSource(const VdRsProjectionSource& source) : VdRsObject(source)
{
    copyFields(source);
}

// The set pointer is left alone, so a source that already sits in a set stays a member of it after
// taking over another source's values.
VdRsProjectionSource& VdRsProjectionSource::operator=(const VdRsProjectionSource& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsProjectionSource::~VdRsProjectionSource() = default;

// Shared by copying and assignment: a new field must be added here as well as in dwgOutFields and
// readFields. The values go in directly, so the name is not compared with the names in the set as
// setName would do.
void VdRsProjectionSource::copyFields(const VdRsProjectionSource& source)
{
    m_strName = source.m_strName;
    m_strDescription = source.m_strDescription;
    m_objectType = source.m_objectType;
    m_strMaterial = source.m_strMaterial;
    m_dDiameter = source.m_dDiameter;
    m_nCount = source.m_nCount;
    m_strNote = source.m_strNote;
    m_elevationType = source.m_elevationType;
    m_dElevationDelta = source.m_dElevationDelta;
    m_strElevationObjectName = source.m_strElevationObjectName;
    m_idProjectionEntity = source.m_idProjectionEntity;
    m_strObjectName = source.m_strObjectName;
}

CString VdRsProjectionSource::name() const
{
    assertReadEnabled();
    return m_strName;
}

int VdRsProjectionSource::setName(const CString& name)
{
    assertWriteEnabled();
    // The comparison ignores case, so with the current name "Pipe" both "Pipe" and "PIPE" return 0
    // and the spelling stays "Pipe". Testing this first also means that the set lookup below can
    // only match a different source.
    if (name.IsEmpty() || name.CompareNoCase(m_strName) == 0)
        return 0;
    // Without a set, any other non-empty name passes. In a set holding "A" and "B", renaming "A"
    // to "b" returns 0.
    if (m_pOwnerSet != nullptr && m_pOwnerSet->contains(name))
        return 0;
    m_strName = name;
    return 1;
}

CString VdRsProjectionSource::description() const
{
    assertReadEnabled();
    return m_strDescription;
}

void VdRsProjectionSource::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_strDescription = description;
}

VdSt::ProjectionObjectType VdRsProjectionSource::objectType() const
{
    assertReadEnabled();
    return m_objectType;
}

void VdRsProjectionSource::setObjectType(VdSt::ProjectionObjectType type)
{
    assertWriteEnabled();
    m_objectType = type;
}

CString VdRsProjectionSource::semanticMaterial() const
{
    assertReadEnabled();
    return m_strMaterial;
}

void VdRsProjectionSource::setSemanticMaterial(const CString& material)
{
    assertWriteEnabled();
    m_strMaterial = material;
}

double VdRsProjectionSource::semanticDiameter() const
{
    assertReadEnabled();
    return m_dDiameter;
}

void VdRsProjectionSource::setSemanticDiameter(double diameter)
{
    assertWriteEnabled();
    m_dDiameter = diameter;
}

int VdRsProjectionSource::semanticCount() const
{
    assertReadEnabled();
    return m_nCount;
}

void VdRsProjectionSource::setSemanticCount(int count)
{
    assertWriteEnabled();
    m_nCount = count;
}

CString VdRsProjectionSource::semanticNote() const
{
    assertReadEnabled();
    return m_strNote;
}

void VdRsProjectionSource::setSemanticNote(const CString& note)
{
    assertWriteEnabled();
    m_strNote = note;
}

VdSt::ProjectionElevationType VdRsProjectionSource::elevationType() const
{
    assertReadEnabled();
    return m_elevationType;
}

void VdRsProjectionSource::setElevationType(VdSt::ProjectionElevationType type)
{
    assertWriteEnabled();
    m_elevationType = type;
}

double VdRsProjectionSource::elevationDelta() const
{
    assertReadEnabled();
    return m_dElevationDelta;
}

void VdRsProjectionSource::setElevationDelta(double delta)
{
    assertWriteEnabled();
    m_dElevationDelta = delta;
}

CString VdRsProjectionSource::elevationObjectName() const
{
    assertReadEnabled();
    return m_strElevationObjectName;
}

void VdRsProjectionSource::setElevationObjectName(const CString& name)
{
    assertWriteEnabled();
    m_strElevationObjectName = name;
}

AcDbObjectId VdRsProjectionSource::projectionEntityId() const
{
    assertReadEnabled();
    return m_idProjectionEntity;
}

void VdRsProjectionSource::setProjectionEntityId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idProjectionEntity = id;
}

CString VdRsProjectionSource::objectName() const
{
    assertReadEnabled();
    return m_strObjectName;
}

void VdRsProjectionSource::setObjectName(const CString& name)
{
    m_strObjectName = name;
}

VdRsProjectionSourceSet* VdRsProjectionSource::ownerSet() const
{
    assertReadEnabled();
    return m_pOwnerSet;
}

// Called by the set's append. The pointer is not owned and serves the name check in setName, so it
// must not outlive the set.
void VdRsProjectionSource::setOwnerSet(VdRsProjectionSourceSet* set)
{
    m_pOwnerSet = set;
}

CString VdRsProjectionSource::objectTypeName() const
{
    return objectTypeName(m_objectType);
}

// Takes a plain int because readFields casts the stored number to the enum without a range check,
// so a value outside the table can arrive here.
CString VdRsProjectionSource::objectTypeName(int type)
{
    // The position in the table is the numeric value of the type, so the order must follow
    // VdSt::ProjectionObjectType and new names go at the end.
    static const wchar_t* const kNames[] = {
        L"Проекция",    L"Точка платформы", L"Блок платформы", L"2D полилиния", L"3D полилиния",
        L"Сплайн",      L"Геоточка",        L"Геолиния",       L"Линия платформы", L"Линия",
        L"Дуга платформы", L"Дуга",         L"Клотоида",       L"Сеть"};
    // The bound is computed from the table and grows with it. With its 14 names, type 13 gives the
    // last one, while -1 and 14 both fall back to the first.
    if (type < 0 || type >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
        return kNames[0];
    return kNames[type];
}

// The layer is looked up in the drawing at each call and not stored, so it follows later changes
// to the entity. A null or erased id fails to open and yields the caption.
CString VdRsProjectionSource::objectLayerName() const
{
    AcDbObjectPointer<AcDbEntity> entity(projectionEntityId(), AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk)
        return g_strNoValueCaption;
    // The layer id is taken while the entity is open, and the entity is closed before the layer
    // name is fetched, so it is not held open during that lookup.
    const AcDbObjectId layerId = entity->layerId();
    entity.close();
    return vdstGetLayerName(layerId);
}

// The order and types of these writes are the stored format: any change needs a new version number
// and a matching branch in readFields. Only the first write is checked at once; a failure in a
// later one shows in the filer status returned at the end.
Acad::ErrorStatus VdRsProjectionSource::dwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_strName);
    filer->writeString(m_strDescription);
    filer->writeInt32(m_objectType);
    filer->writeString(m_strMaterial);
    filer->writeDouble(m_dDiameter);
    filer->writeInt32(m_nCount);
    filer->writeString(m_strNote);
    filer->writeInt32(m_elevationType);
    filer->writeDouble(m_dElevationDelta);
    filer->writeString(m_strElevationObjectName);
    // A soft pointer records the reference without owning the entity or protecting it from
    // purging, so the id may later lead to nothing; objectLayerName allows for that.
    filer->writeSoftPointerId(m_idProjectionEntity);
    filer->writeString(m_strObjectName);
    return filer->filerStatus();
}

// Hands readWhole both the reader and the writer of the same fields, which is one more reason to
// keep the two in step.
Acad::ErrorStatus VdRsProjectionSource::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsProjectionSource::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsProjectionSource::dwgOutFields(out); });
}

// The version is settled before any member is touched, so a refused version and version 0 both
// leave the current values in place.
Acad::ErrorStatus VdRsProjectionSource::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    // The filer fills typed 32-bit integers and a typed soft pointer id, so these values pass
    // through locals and are converted to the member types after the last read.
    Adesk::Int32 objectType = 0;
    Adesk::Int32 count = 0;
    Adesk::Int32 elevationType = 0;
    AcDbSoftPointerId entity;
    m_strName = vdstReadString(filer);
    m_strDescription = vdstReadString(filer);
    filer->readInt32(&objectType);
    m_strMaterial = vdstReadString(filer);
    filer->readDouble(&m_dDiameter);
    filer->readInt32(&count);
    m_strNote = vdstReadString(filer);
    filer->readInt32(&elevationType);
    filer->readDouble(&m_dElevationDelta);
    m_strElevationObjectName = vdstReadString(filer);
    filer->readSoftPointerId(&entity);
    m_strObjectName = vdstReadString(filer);
    m_objectType = static_cast<VdSt::ProjectionObjectType>(objectType);
    m_nCount = count;
    m_elevationType = static_cast<VdSt::ProjectionElevationType>(elevationType);
    m_idProjectionEntity = entity;
    return filer->filerStatus();
}
