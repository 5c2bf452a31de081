/*
 * Keeps an ordered list of volume materials that the set owns through raw pointers, and saves and
 * loads them with the style object. Copying is deep: the copy constructor, assignment, clone and
 * copyFrom all end in appendCopiesOf, so no two sets share a material. Appending passes names
 * through materialNext, and name lookups go through isStringEqual. Loading builds a separate list
 * first and swaps it in only after the whole record has been read.
 */
#include "VdDbVolumeMaterialSet.h"

#include "VdRsVolumeMaterial.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbVolumeMaterialSet)
VD_ACRX_DEFINE_RXINIT(VdDbVolumeMaterialSet, VdDbStyleObject, 29, 6, 3071,
                      []() -> AcRxObject* { return new VdDbVolumeMaterialSet(); },
                      ACRX_T("VDDBVOLUMECRITERIASET"),
                      L"\"VdVolObjects"
                      L"\t\t\t\t\t\t |Product Desc:     Набор стилей кодов"
                      L"\t\t\t\t\t\t |Company:          Vardino"
                      L"\t\t\t\t\t\t |WEB Address:      www.vardino.ru\"")

VdDbVolumeMaterialSet::VdDbVolumeMaterialSet() = default;

VdDbVolumeMaterialSet::VdDbVolumeMaterialSet(const VdDbVolumeMaterialSet& source) : VdDbStyleObject(source)
{
    appendCopiesOf(source);
}

VdDbVolumeMaterialSet& VdDbVolumeMaterialSet::operator=(const VdDbVolumeMaterialSet& source)
{
    // Without this check, self-assignment would delete the very materials it is about to copy.
    if (this == &source)
        return *this;
    VdDbStyleObject::operator=(source);
    // The old materials must go first, since appendCopiesOf only adds to the list.
    materialRemoveAll();
    appendCopiesOf(source);
    return *this;
}

// Copies of the source's materials, names as they stand, owned by this set.
void VdDbVolumeMaterialSet::appendCopiesOf(const VdDbVolumeMaterialSet& source)
{
    for (const VdRsVolumeMaterial* material : source.m_materials)
    {
        auto* copy = new VdRsVolumeMaterial(*material);
        // The owner is set explicitly so that the copy refers to this set, whatever the copy
        // constructor carried over.
        copy->setOwnerDbObject(this);
        m_materials.append(copy);
    }
}

VdDbVolumeMaterialSet::~VdDbVolumeMaterialSet()
{
    deleteMaterials();
}

void VdDbVolumeMaterialSet::deleteMaterials()
{
    for (VdRsVolumeMaterial* material : m_materials)
        delete material;
    // Emptying the list keeps deleted pointers from being reached when the set lives on, as it
    // does after materialRemoveAll or during a load.
    m_materials.setLogicalLength(0);
}

// The caller receives a new set with its own copies of the materials.
AcRxObject* VdDbVolumeMaterialSet::clone() const
{
    assertReadEnabled();
    return new VdDbVolumeMaterialSet(*this);
}

Acad::ErrorStatus VdDbVolumeMaterialSet::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // Null and foreign objects are turned away before anything changes, so a failed call leaves
    // the set as it was.
    if (other == nullptr)
        return Acad::eNullObjectPointer;
    const VdDbVolumeMaterialSet* source = VdDbVolumeMaterialSet::cast(other);
    if (source == nullptr)
        return Acad::eNotThatKindOfClass;
    *this = *source;
    return Acad::eOk;
}

// The style object's setName also renames the set's key in the tree node that owns it; the set
// keeps its key, so the owner is out of the base's sight while it assigns the name.
void VdDbVolumeMaterialSet::setName(const CString& name)
{
    assertWriteEnabled();
    const AcDbObjectId owner = ownerId();
    setOwnerId(AcDbObjectId::kNull);
    VdDbStyleObject::setName(name);
    setOwnerId(owner);
}

int VdDbVolumeMaterialSet::materialCount() const
{
    assertReadEnabled();
    return m_materials.length();
}

// The index must lie between 0 and materialCount() - 1. The set keeps ownership of the returned
// material, so the pointer is good only until that material is removed or the list is replaced by
// a load or an assignment.
VdRsVolumeMaterial* VdDbVolumeMaterialSet::materialAt(int index) const
{
    assertReadEnabled();
    return m_materials[index];
}

// Returns the first match in list order, or nullptr when no name matches.
VdRsVolumeMaterial* VdDbVolumeMaterialSet::materialAt(const CString& name) const
{
    assertReadEnabled();
    for (VdRsVolumeMaterial* material : m_materials)
        if (isStringEqual(material->name(), name, 1) != 0)
            return material;
    return nullptr;
}

int VdDbVolumeMaterialSet::materialContains(const CString& name) const
{
    return materialAt(name) != nullptr ? 1 : 0;
}

// A free name comes back unchanged; otherwise numbered suffixes are tried from 1 upwards. With
// "Fill" and "Fill (1)" in the set, asking for "Fill" gives "Fill (2)".
CString VdDbVolumeMaterialSet::materialNext(const CString& name) const
{
    assertReadEnabled();
    if (materialContains(name) == 0)
        return name;
    for (int number = 1; number < kLastNextNumber; ++number)
    {
        const CString candidate = name + L" (" + vdutIntToStr(number, 0) + L")";
        if (materialContains(candidate) == 0)
            return candidate;
    }
    return name + L" (" + vdutIntToStr(kLastNextNumber, 0) + L")";
}

VdRsVolumeMaterial* VdDbVolumeMaterialSet::materialAppend(const CString& name)
{
    assertWriteEnabled();
    auto* material = new VdRsVolumeMaterial(this);
    // The name is settled before the material joins the list, so the search sees only the
    // materials already there.
    material->setName(materialNext(name));
    m_materials.append(material);
    return material;
}

VdRsVolumeMaterial* VdDbVolumeMaterialSet::materialAppend(const VdRsVolumeMaterial* material)
{
    assertWriteEnabled();
    if (material == nullptr)
        return nullptr;
    auto* copy = new VdRsVolumeMaterial(*material);
    copy->setOwnerDbObject(this);
    // The copy still carries the source's name here; it may get a suffix if this set already holds
    // that name, while the source material stays untouched.
    copy->setName(materialNext(material->name()));
    m_materials.append(copy);
    return copy;
}

int VdDbVolumeMaterialSet::materialRename(int index, const CString& name)
{
    assertWriteEnabled();
    VdRsVolumeMaterial* material = m_materials[index];
    const CString current = material->name();
    if (isStringEqual(current, name, 1) != 0)
        return current.Compare(name) != 0 ? 1 : 0;
    // The new name already differs from the current one under the same comparison, so a match here
    // belongs to another material and the rename is refused with 0.
    if (materialContains(name) != 0)
        return 0;
    material->setName(name);
    return 1;
}

int VdDbVolumeMaterialSet::materialRemoveAt(int index)
{
    assertWriteEnabled();
    // Delete before removeAt: once the entry is removed, the later ones move down and this index
    // stands for the next material.
    delete m_materials[index];
    m_materials.removeAt(index);
    return 1;
}

int VdDbVolumeMaterialSet::materialRemoveAt(const CString& name)
{
    assertWriteEnabled();
    for (int i = 0; i < m_materials.length(); ++i)
        if (isStringEqual(m_materials[i]->name(), name, 1) != 0)
            return materialRemoveAt(i);
    return 0;
}

void VdDbVolumeMaterialSet::materialRemoveAll()
{
    assertWriteEnabled();
    deleteMaterials();
}

Acad::ErrorStatus VdDbVolumeMaterialSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version and count come before the materials, and readFields must take them in this same
    // order.
    filer->writeInt32(static_cast<Adesk::Int32>(kCurrentVersionNumber));
    filer->writeInt32(static_cast<Adesk::Int32>(m_materials.length()));
    for (const VdRsVolumeMaterial* material : m_materials)
        material->dwgOutFields(filer);
    // Errors from the writes above are not checked one by one; the filer's status reports them
    // here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbVolumeMaterialSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // readFields changes the style object's part before the materials are known to be readable, so
    // readWhole is also given dwgOutFields, with which the earlier state can be recorded and put
    // back after a refusal.
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The materials are read aside and taken only when the whole record was read; a newer version
// is refused before the materials are touched. A material record holds at least eight filer
// items (version, name, style, kind, criterion count, three coefficients).
Acad::ErrorStatus VdDbVolumeMaterialSet::readFields(AcDbDwgFiler* filer)
{
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // A version 0 record carries no material count, so loading it leaves the set empty.
    if (version == 0)
    {
        deleteMaterials();
        return filer->filerStatus();
    }
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // The count is checked before anything is allocated: a count of 100 needs at least 800 items
    // left in the filer, otherwise the record is refused.
    if (!vdstFilerHolds(filer, count, 8))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcArray<VdRsVolumeMaterial*> materials;
    Acad::ErrorStatus es = Acad::eOk;
    for (Adesk::Int32 i = 0; i < count && es == Acad::eOk; ++i)
    {
        auto* material = new VdRsVolumeMaterial(this);
        // Listed before it is read, so that a material whose own read fails is freed by the
        // cleanup below with the others.
        materials.append(material);
        es = material->dwgInFields(filer);
    }
    // The filer may hold an error even though each material reported success.
    if (es == Acad::eOk)
        es = filer->filerStatus();
    if (es != Acad::eOk)
    {
        for (VdRsVolumeMaterial* material : materials)
            delete material;
        return es;
    }
    // The old materials are freed before their pointers are overwritten. Ownership of the new ones
    // passes to the set with the assignment, as the local array drops only its pointers when it
    // goes out of scope.
    deleteMaterials();
    m_materials = materials;
    return Acad::eOk;
}
