/*
 * Holds the values of one material and the list of criteria it owns, and files both as one nested
 * record. A criterion enters the list by way of attach, which points it back to this material and
 * hands it the same owner object; a later change of owner is passed down the list. Taking a
 * criterion out deletes it, so a pointer got from criteriaAt is good only while the criterion
 * stays listed. Names are kept apart on two levels: setName looks at the other materials of the
 * set, criteriaNext at the criteria in this list.
 */
#include "VdRsVolumeMaterial.h"

#include "VdDbVolumeMaterialSet.h"
#include "VdRsVolumeMaterialCriteria.h"
#include "vdstStoreFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"

VdRsVolumeMaterial::VdRsVolumeMaterial(AcDbObject* owner) : VdRsObject(owner) {}

// The copy starts without an owner object, so its criteria have none either; setOwnerDbObject
// gives it to the material and the criteria together later on.
VdRsVolumeMaterial::VdRsVolumeMaterial(const VdRsVolumeMaterial& source)
    : VdRsObject(nullptr),
      m_name(source.m_name),
      m_styleId(source.m_styleId),
      m_type(source.m_type),
      m_coeffCut(source.m_coeffCut),
      m_coeffSlope(source.m_coeffSlope),
      m_coeffAdditionalSlope(source.m_coeffAdditionalSlope)
{
    copyCriteria(source);
}

VdRsVolumeMaterial& VdRsVolumeMaterial::operator=(const VdRsVolumeMaterial& source)
{
    // Without this test a self-assignment would delete the criteria below and then copy from the
    // emptied list.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    m_name = source.m_name;
    m_styleId = source.m_styleId;
    m_type = source.m_type;
    m_coeffCut = source.m_coeffCut;
    m_coeffSlope = source.m_coeffSlope;
    m_coeffAdditionalSlope = source.m_coeffAdditionalSlope;
    removeAllCriteria();
    copyCriteria(source);
    return *this;
}

VdRsVolumeMaterial::~VdRsVolumeMaterial()
{
    removeAllCriteria();
}

void VdRsVolumeMaterial::copyCriteria(const VdRsVolumeMaterial& source)
{
    for (const VdRsVolumeMaterialCriteria* criterion : source.m_criteria)
    {
        // The copied criterion has no material and no owner object, so it must be attached here
        // and cannot keep a link to the source material.
        auto* copy = new VdRsVolumeMaterialCriteria(*criterion);
        attach(copy);
        m_criteria.append(copy);
    }
}

void VdRsVolumeMaterial::removeAllCriteria()
{
    for (VdRsVolumeMaterialCriteria* criterion : m_criteria)
        delete criterion;
    // The length goes to zero because the list is used again after an assignment or a read; the
    // deleted pointers must not stay in it.
    m_criteria.setLogicalLength(0);
}

// The criterion belongs to this material and answers its checks through the same owner.
void VdRsVolumeMaterial::attach(VdRsVolumeMaterialCriteria* criterion)
{
    criterion->setOwnerVolumeMaterial(this, 1);
}

void VdRsVolumeMaterial::setOwnerDbObject(AcDbObject* owner)
{
    // The check runs before the owner changes, so it is the present owner that answers it, not the
    // new one.
    assertWriteEnabled();
    VdRsObject::setOwnerDbObject(owner);
    for (VdRsVolumeMaterialCriteria* criterion : m_criteria)
        criterion->setOwnerDbObject(owner);
}

CString VdRsVolumeMaterial::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsVolumeMaterial::setName(const CString& name)
{
    assertWriteEnabled();
    // The set is null without an owner object or with one of another class. There are then no
    // neighbours to compare with, and the name is taken as given.
    const VdDbVolumeMaterialSet* set = volumeMaterialSet();
    if (set == nullptr)
    {
        m_name = name;
        return;
    }
    CString candidate = name;
    int number = 0;
    for (int i = 0; i < set->materialCount(); ++i)
    {
        if (set->materialAt(i)->m_name.Compare(candidate) != 0)
            continue;
        // The number is put after the given name, not after the last candidate, so suffixes do not
        // pile up. With "Cut" and "Cut (1)" in the set, a third material given "Cut" tries "Cut",
        // then "Cut (1)", and ends as "Cut (2)".
        candidate = name + L" (" + vdutIntToStr(++number, 0) + L")";
        // The loop's increment turns this into 0. The scan must start over because a material
        // already passed may bear the new candidate.
        i = -1;
    }
    m_name = candidate;
}

AcDbObjectId VdRsVolumeMaterial::styleId() const
{
    assertReadEnabled();
    return m_styleId;
}

void VdRsVolumeMaterial::setStyleId(const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    m_styleId = styleId;
}

VdVl::CriteriaType VdRsVolumeMaterial::type() const
{
    assertReadEnabled();
    return m_type;
}

void VdRsVolumeMaterial::setType(VdVl::CriteriaType type)
{
    assertWriteEnabled();
    m_type = type;
}

double VdRsVolumeMaterial::coeffCut() const
{
    assertReadEnabled();
    return m_coeffCut;
}

void VdRsVolumeMaterial::setCoeffCut(double coeff)
{
    assertWriteEnabled();
    m_coeffCut = coeff;
}

double VdRsVolumeMaterial::coeffSlope() const
{
    assertReadEnabled();
    return m_coeffSlope;
}

void VdRsVolumeMaterial::setCoeffSlope(double coeff)
{
    assertWriteEnabled();
    m_coeffSlope = coeff;
}

double VdRsVolumeMaterial::coeffAdditionalSlope() const
{
    assertReadEnabled();
    return m_coeffAdditionalSlope;
}

void VdRsVolumeMaterial::setCoeffAdditionalSlope(double coeff)
{
    assertWriteEnabled();
    m_coeffAdditionalSlope = coeff;
}

int VdRsVolumeMaterial::crieriaCount() const
{
    assertReadEnabled();
    return m_criteria.length();
}

// The criterion keeps the name it comes with, even when another in the list has the same; only the
// overload that takes a name makes it unique. After a null the caller still has nothing to free,
// and after success the criterion must not be deleted outside.
int VdRsVolumeMaterial::addCriteria(VdRsVolumeMaterialCriteria* criterion)
{
    assertWriteEnabled();
    if (criterion == nullptr)
        return -1;
    attach(criterion);
    m_criteria.append(criterion);
    return m_criteria.length() - 1;
}

VdRsVolumeMaterialCriteria* VdRsVolumeMaterial::addCriteria(const CString& name)
{
    assertWriteEnabled();
    auto* criterion = new VdRsVolumeMaterialCriteria(ownerDbObject());
    // The name is chosen before the criterion joins the list, so it is not compared with itself.
    criterion->setName(criteriaNext(name));
    addCriteria(criterion);
    return criterion;
}

VdRsVolumeMaterialCriteria* VdRsVolumeMaterial::criteriaAt(int index) const
{
    assertReadEnabled();
    return m_criteria[index];
}

VdRsVolumeMaterialCriteria* VdRsVolumeMaterial::criteriaAt(const CString& name) const
{
    assertReadEnabled();
    // The match here is case-sensitive while criteriaContains ignores case: with "Fill" in the
    // list, asking for "fill" gives null here and 1 there.
    for (VdRsVolumeMaterialCriteria* criterion : m_criteria)
        if (criterion->name().Compare(name) == 0)
            return criterion;
    return nullptr;
}

void VdRsVolumeMaterial::criteriaRemoveAt(int index)
{
    assertWriteEnabled();
    // The object is deleted while the list still holds its pointer; removeAt then closes the gap,
    // and the criteria behind it move down by one index.
    delete m_criteria[index];
    m_criteria.removeAt(index);
}

void VdRsVolumeMaterial::criteriaRemoveAt(const CString& name)
{
    assertWriteEnabled();
    for (int i = 0; i < m_criteria.length(); ++i)
    {
        if (m_criteria[i]->name().Compare(name) == 0)
        {
            delete m_criteria[i];
            m_criteria.removeAt(i);
            // Leaving at once means the loop does not go on over the shifted list, and a later
            // criterion of the same name stays.
            return;
        }
    }
}

int VdRsVolumeMaterial::criteriaContains(const CString& name) const
{
    assertReadEnabled();
    for (const VdRsVolumeMaterialCriteria* criterion : m_criteria)
        if (criterion->name().CompareNoCase(name) == 0)
            return 1;
    return 0;
}

CString VdRsVolumeMaterial::criteriaNext(const CString& name) const
{
    assertReadEnabled();
    if (criteriaContains(name) == 0)
        return name;
    // With "Cut" and "cut (1)" in the list, "CUT" is taken, "CUT (1)" is taken too since case is
    // ignored, and "CUT (2)" is the answer.
    for (int number = 1; number < kLastNextNumber; ++number)
    {
        const CString candidate = name + L" (" + vdutIntToStr(number, 0) + L")";
        if (criteriaContains(candidate) == 0)
            return candidate;
    }
    return name + L" (" + vdutIntToStr(kLastNextNumber, 0) + L")";
}

VdDbVolumeMaterialSet* VdRsVolumeMaterial::volumeMaterialSet() const
{
    return VdDbVolumeMaterialSet::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsVolumeMaterial::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // readFields takes the items in exactly this order, with the coefficients behind the criteria;
    // a change to one needs the same change in the other.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name);
    filer->writeHardPointerId(m_styleId);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_type));
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_criteria.length()));
    for (const VdRsVolumeMaterialCriteria* criterion : m_criteria)
        criterion->dwgOutFields(filer);
    filer->writeDouble(m_coeffCut);
    filer->writeDouble(m_coeffSlope);
    filer->writeDouble(m_coeffAdditionalSlope);
    return Acad::eOk;
}

Acad::ErrorStatus VdRsVolumeMaterial::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The fields and criteria are read aside and taken only when the whole record was read. A
// criterion record holds at least three filer items (version, name, item count).
Acad::ErrorStatus VdRsVolumeMaterial::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    const CString name = vdstReadString(filer);
    AcDbHardPointerId styleId;
    filer->readHardPointerId(&styleId);
    Adesk::UInt32 type = 0;
    filer->readUInt32(&type);
    Adesk::UInt32 count = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk)
        return es;
    // The results of the name, style and kind reads were not looked at one by one; the filer's
    // status is tested for them here, before the count is used.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The count comes from the record, so it is tested before a criterion is allocated for it.
    if (!vdstFilerHolds(filer, count, 3))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcArray<VdRsVolumeMaterialCriteria*> criteria;
    Acad::ErrorStatus es = Acad::eOk;
    for (Adesk::UInt32 i = 0; i < count && es == Acad::eOk; ++i)
    {
        auto* criterion = new VdRsVolumeMaterialCriteria();
        // Listed before it is read, so that the clean-up below also deletes a criterion whose own
        // read failed.
        criteria.append(criterion);
        es = criterion->dwgInFields(filer);
    }
    double coeffs[3] = {1.0, 1.0, 1.0};
    for (int i = 0; i < 3 && es == Acad::eOk; ++i)
        es = filer->readDouble(&coeffs[i]);
    if (es == Acad::eOk)
        es = filer->filerStatus();
    if (es != Acad::eOk)
    {
        // The new criteria belong to this function until they are taken over, so a failed read
        // must delete them here.
        for (VdRsVolumeMaterialCriteria* criterion : criteria)
            delete criterion;
        return es;
    }
    // No read follows from here on, so the old values and criteria are given up only now.
    m_name = name;
    m_styleId = styleId;
    m_type = static_cast<VdVl::CriteriaType>(type);
    m_coeffCut = coeffs[0];
    m_coeffSlope = coeffs[1];
    m_coeffAdditionalSlope = coeffs[2];
    removeAllCriteria();
    for (VdRsVolumeMaterialCriteria* criterion : criteria)
    {
        attach(criterion);
        m_criteria.append(criterion);
    }
    return Acad::eOk;
}
