/*
 * Keeps the state of one projected object, checks access to it, and copies and files it. Accessors
 * assert read or write access before touching the fields; of these only setName looks beyond the
 * record, asking the owner view's projection set whether the name is free. Setters just store: a
 * new elevation rule, delta or surface name shows in the elevation only after updateProjection has
 * run. Copying, writing and reading each go through the fields by hand, so a new field has to be
 * added to all three, and to the filing version as well.
 */
#include "VdRsSectionViewProjection.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewProjectionSet.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

namespace vdRsSectionViewProjection
{
// Compared exactly, which works because the marker is assigned as it stands and not computed. The
// constant used by updateProjection and the offset the projection set gives to records about to be
// read have to stay equal to it.
constexpr double kUndefined = -1e20;

// Indexed by the kind number that classify returns, so the order is bound to it. A new kind needs
// an entry here and in kLabelTypeNames, and a higher bound in objectTypeName and objectTypeLabel.
// The label table is separate because its wording differs, for example for kinds 0 and 13.
const wchar_t* const kTypeNames[14] = {L"Проекция",     L"Точка платформы", L"Блок платформы",  L"2D полилиния",
                                       L"3D полилиния", L"Сплайн",          L"Геоточка",        L"Геолиния",
                                       L"Линия платформы", L"Линия",        L"Дуга платформы",  L"Дуга",
                                       L"Клотоида",     L"Сеть"};
} // namespace vdRsSectionViewProjection

VdRsSectionViewProjection::VdRsSectionViewProjection(double offset, double elevation, AcDbObject* owner)
    : VdRsObject(owner), m_offset(offset), m_elevation(elevation)
{
}

// The base is default-constructed, which is what leaves the copy without an owner. The projection
// set clones records this way and takes each clone in afterwards.
VdRsSectionViewProjection::VdRsSectionViewProjection(const VdRsSectionViewProjection& source)
    : VdRsObject(), m_offset(source.m_offset), m_elevation(source.m_elevation)
{
    copyFields(source);
}

VdRsSectionViewProjection& VdRsSectionViewProjection::operator=(const VdRsSectionViewProjection& source)
{
    if (this != &source)
        copyFields(source);
    return *this;
}

VdRsSectionViewProjection::~VdRsSectionViewProjection() = default;

// Copies names and ids as they are, with no uniqueness test, so a copy carries the source's name
// and stands for the same drawing entity. The projection set renames on taking a copy in; other
// callers have to see to the name themselves.
void VdRsSectionViewProjection::copyFields(const VdRsSectionViewProjection& source)
{
    m_name = source.m_name;
    m_description = source.m_description;
    m_offset = source.m_offset;
    m_elevation = source.m_elevation;
    m_visibility = source.m_visibility;
    m_labelStyleId = source.m_labelStyleId;
    m_objectType = source.m_objectType;
    m_semanticMaterial = source.m_semanticMaterial;
    m_semanticDiameter = source.m_semanticDiameter;
    m_semanticCount = source.m_semanticCount;
    m_semanticNote = source.m_semanticNote;
    m_elevationType = source.m_elevationType;
    m_elevationDelta = source.m_elevationDelta;
    m_elevationSurface = source.m_elevationSurface;
    m_projectionEntityId = source.m_projectionEntityId;
    m_objectName = source.m_objectName;
    m_objectLayerName = source.m_objectLayerName;
}

CString VdRsSectionViewProjection::name() const
{
    assertReadEnabled();
    return m_name;
}

int VdRsSectionViewProjection::setName(const CString& name)
{
    assertWriteEnabled();
    // Tested before the set is asked, since the set may hold this very record. A change of letter
    // case alone is therefore refused too: "Pipe" to "PIPE" gives 0 and keeps "Pipe".
    if (name.IsEmpty() || isStringEqual(m_name, name, 1) != 0)
        return 0;
    // With no owner view there is no uniqueness test. The projection set relies on that when it
    // renames: it clears the owner first, then sets a name it has already found free.
    if (VdDbSectionView* view = ownerSectionView(); view != nullptr && view->projectionSet().contains(name) != 0)
        return 0;
    m_name = name;
    return 1;
}

CString VdRsSectionViewProjection::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsSectionViewProjection::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

int VdRsSectionViewProjection::isValid() const
{
    assertReadEnabled();
    using vdRsSectionViewProjection::kUndefined;
    // One undefined coordinate is enough to make the point invalid. A record the set creates for
    // reading starts at (-1e20, 0), so it stays invalid until an offset is read or set.
    return m_offset != kUndefined && m_elevation != kUndefined ? 1 : 0;
}

AcGePoint2d VdRsSectionViewProjection::position() const
{
    assertReadEnabled();
    return AcGePoint2d(m_offset, m_elevation);
}

void VdRsSectionViewProjection::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_offset = position.x;
    m_elevation = position.y;
}

double VdRsSectionViewProjection::offset() const
{
    assertReadEnabled();
    return m_offset;
}

// Lasts only for a projection of kind 0; for other kinds updateProjection replaces it with the
// offset found on the sample line.
void VdRsSectionViewProjection::setOffset(double offset)
{
    assertWriteEnabled();
    m_offset = offset;
}

double VdRsSectionViewProjection::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

// Kept by updateProjection under elevation rule 1; under the other rules a successful update
// overwrites it.
void VdRsSectionViewProjection::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

int VdRsSectionViewProjection::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsSectionViewProjection::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

AcDbObjectId VdRsSectionViewProjection::labelStyleId() const
{
    assertReadEnabled();
    return m_labelStyleId;
}

void VdRsSectionViewProjection::setLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleId = id;
}

VdSt::ProjectionObjectType VdRsSectionViewProjection::objectType() const
{
    assertReadEnabled();
    return m_objectType;
}

CString VdRsSectionViewProjection::objectTypeName() const
{
    assertReadEnabled();
    // readFields casts the kind from a filed Int32 without a range test, so the index is checked
    // here: 13 gives the last name, 14 or -1 an empty string.
    const int type = m_objectType;
    return type >= 0 && type < 14 ? CString(vdRsSectionViewProjection::kTypeNames[type]) : CString();
}

CString VdRsSectionViewProjection::semanticMaterial() const
{
    assertReadEnabled();
    return m_semanticMaterial;
}

void VdRsSectionViewProjection::setSemanticMaterial(const CString& material)
{
    assertWriteEnabled();
    m_semanticMaterial = material;
}

double VdRsSectionViewProjection::semanticDiameter() const
{
    assertReadEnabled();
    return m_semanticDiameter;
}

void VdRsSectionViewProjection::setSemanticDiameter(double diameter)
{
    assertWriteEnabled();
    m_semanticDiameter = diameter;
}

int VdRsSectionViewProjection::semanticCount() const
{
    assertReadEnabled();
    return m_semanticCount;
}

void VdRsSectionViewProjection::setSemanticCount(long count)
{
    assertWriteEnabled();
    m_semanticCount = static_cast<int>(count);
}

CString VdRsSectionViewProjection::semanticNote() const
{
    assertReadEnabled();
    return m_semanticNote;
}

void VdRsSectionViewProjection::setSemanticNote(const CString& note)
{
    assertWriteEnabled();
    m_semanticNote = note;
}

VdSt::ProjectionElevationType VdRsSectionViewProjection::elevationType() const
{
    assertReadEnabled();
    return m_elevationType;
}

void VdRsSectionViewProjection::setElevationType(VdSt::ProjectionElevationType type)
{
    assertWriteEnabled();
    m_elevationType = type;
}

double VdRsSectionViewProjection::elevationDelta() const
{
    assertReadEnabled();
    return m_elevationDelta;
}

// Added under rules 0, 2, 3, 4 and 5 when their source gives an elevation. Rule 1 ignores it.
void VdRsSectionViewProjection::setElevationDelta(double delta)
{
    assertWriteEnabled();
    m_elevationDelta = delta;
}

CString VdRsSectionViewProjection::elevationSurface() const
{
    assertReadEnabled();
    return m_elevationSurface;
}

// Read as a cross-section name under rule 2 and as a relief surface name under rule 3; the other
// rules do not use it.
void VdRsSectionViewProjection::setElevationSurface(const CString& name)
{
    assertWriteEnabled();
    m_elevationSurface = name;
}

// May name an entity that can no longer be opened: setProjectionEntityId then resets the kind and
// names but keeps this id, so a later update can try it again.
AcDbObjectId VdRsSectionViewProjection::projectionEntityId() const
{
    assertReadEnabled();
    return m_projectionEntityId;
}

CString VdRsSectionViewProjection::objectName() const
{
    assertReadEnabled();
    return m_objectName;
}

CString VdRsSectionViewProjection::objectLayerName() const
{
    assertReadEnabled();
    return m_objectLayerName;
}

// Null when there is no owner or the owner is not a section view; callers have to test for it.
VdDbSectionView* VdRsSectionViewProjection::ownerSectionView() const
{
    return VdDbSectionView::cast(ownerDbObject());
}

// The order of the writes is the file format and has to match readFields step by step. A new field
// goes at the end, with a higher version number and a version test in the reader.
Acad::ErrorStatus VdRsSectionViewProjection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    // Filed as a flag, so any non-zero visibility comes back as 1.
    filer->writeBoolean(m_visibility != 0);
    filer->writeHardPointerId(m_labelStyleId);
    filer->writeInt32(m_objectType);
    filer->writeString(m_semanticMaterial);
    filer->writeDouble(m_semanticDiameter);
    filer->writeInt32(m_semanticCount);
    filer->writeString(m_semanticNote);
    filer->writeInt32(m_elevationType);
    filer->writeDouble(m_elevationDelta);
    filer->writeString(m_elevationSurface);
    filer->writeSoftPointerId(m_projectionEntityId);
    filer->writeString(m_objectName);
    filer->writeString(m_objectLayerName);
    // The single writes above are not checked; the filer's own status answers for them here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSectionViewProjection::dwgInFields(AcDbDwgFiler* filer)
{
    // readFields assigns members as it goes, so a failure halfway would leave old and new values
    // mixed. The read therefore goes through readWhole, which is given the writer along with the
    // reader.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSectionViewProjection::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Tested before any member is touched, since the layout of a newer version is unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Locals take the values whose filed type differs from the member's; they are converted and
    // stored after the last read.
    Adesk::Boolean visibility = true;
    AcDbHardPointerId style;
    Adesk::Int32 type = 0;
    Adesk::Int32 elevationType = 1;
    AcDbSoftPointerId entity;
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    filer->readDouble(&m_offset);
    filer->readDouble(&m_elevation);
    filer->readBoolean(&visibility);
    filer->readHardPointerId(&style);
    filer->readInt32(&type);
    m_semanticMaterial = vdstReadString(filer);
    filer->readDouble(&m_semanticDiameter);
    filer->readInt32(&m_semanticCount);
    m_semanticNote = vdstReadString(filer);
    filer->readInt32(&elevationType);
    filer->readDouble(&m_elevationDelta);
    m_elevationSurface = vdstReadString(filer);
    filer->readSoftPointerId(&entity);
    // A version 1 record has no names, so these members keep what they hold, which is empty in a
    // new record. updateProjection fills them from the entity.
    if (version >= 2)
    {
        m_objectName = vdstReadString(filer);
        m_objectLayerName = vdstReadString(filer);
    }
    m_visibility = visibility ? 1 : 0;
    m_labelStyleId = style;
    m_objectType = static_cast<VdSt::ProjectionObjectType>(type);
    m_elevationType = static_cast<VdSt::ProjectionElevationType>(elevationType);
    m_projectionEntityId = entity;
    return filer->filerStatus();
}
