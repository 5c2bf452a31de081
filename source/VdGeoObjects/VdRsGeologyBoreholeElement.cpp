/*
 * Keeps one layer of a borehole and derives its place from its position in the owner's list. The
 * four elevation methods share the private upper(), which walks that list from the mouth down;
 * nothing is cached, so reordering layers or changing a thickness shows at the next call. Loading
 * goes from dwgInFields through readWhole to readFields, whose field order has to match
 * dwgOutFields.
 */
#include "VdRsGeologyBoreholeElement.h"

#include "VdDbGeologyBorehole.h"
#include "vdgoFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

namespace vdRsGeologyBoreholeElement
{
// Marks the lack of a place; callers have to test for it before using an elevation in arithmetic.
constexpr double kNoElevation = -1e20;
} // namespace vdRsGeologyBoreholeElement

VdRsGeologyBoreholeElement::VdRsGeologyBoreholeElement(AcDbObject* owner) : VdRsObject(owner) {}

VdRsGeologyBoreholeElement::VdRsGeologyBoreholeElement(const VdRsGeologyBoreholeElement& source)
    : VdRsObject()
{
    *this = source;
}

VdRsGeologyBoreholeElement& VdRsGeologyBoreholeElement::operator=(const VdRsGeologyBoreholeElement& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdRsObject::operator=(source);
    m_elementId = source.m_elementId;
    m_power = source.m_power;
    return *this;
}

VdRsGeologyBoreholeElement::~VdRsGeologyBoreholeElement() = default;

AcDbObjectId VdRsGeologyBoreholeElement::elementId() const
{
    assertReadEnabled();
    return m_elementId;
}

void VdRsGeologyBoreholeElement::setElementId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_elementId = id;
}

double VdRsGeologyBoreholeElement::power() const
{
    assertReadEnabled();
    return m_power;
}

void VdRsGeologyBoreholeElement::setPower(double power)
{
    assertWriteEnabled();
    m_power = power;
}

VdDbGeologyBorehole* VdRsGeologyBoreholeElement::ownerBorehole() const
{
    return VdDbGeologyBorehole::cast(ownerDbObject());
}

// Starts at the mouth and takes off each thickness until it meets this layer. With the mouth at
// 100 and layers of 2, 3 and 4, the third gets upper = 100 - 2 - 3 = 95; its bottom is then 91,
// and the relative values are -5 and -9. For a layer the owner does not list, both outputs have
// been written although the result is false, so callers must go by the result.
bool VdRsGeologyBoreholeElement::upper(double& upper, double& mouth) const
{
    const VdDbGeologyBorehole* borehole = ownerBorehole();
    if (borehole == nullptr)
        return false;
    mouth = borehole->elevation();
    upper = mouth;
    for (int i = 0; i < borehole->elementCount(); ++i)
    {
        const VdRsGeologyBoreholeElement* layer = borehole->elementAt(i);
        // The match is by address, not by content: two layers of the same element and thickness
        // stay distinct, and a copy outside the list is not found even though it has the same
        // owner.
        if (layer == this)
            return true;
        upper -= layer->m_power;
    }
    return false; // not listed by its owner
}

double VdRsGeologyBoreholeElement::elevationUpperAbsolute() const
{
    assertReadEnabled();
    double top = 0.0;
    double mouth = 0.0;
    return upper(top, mouth) ? top : vdRsGeologyBoreholeElement::kNoElevation;
}

double VdRsGeologyBoreholeElement::elevationBottomAbsolute() const
{
    assertReadEnabled();
    double top = 0.0;
    double mouth = 0.0;
    return upper(top, mouth) ? top - m_power : vdRsGeologyBoreholeElement::kNoElevation;
}

double VdRsGeologyBoreholeElement::elevationUpperRelative() const
{
    assertReadEnabled();
    double top = 0.0;
    double mouth = 0.0;
    // Taking the mouth off again leaves only the thicknesses above, so the first layer gives 0
    // whatever the mouth elevation.
    return upper(top, mouth) ? top - mouth : vdRsGeologyBoreholeElement::kNoElevation;
}

double VdRsGeologyBoreholeElement::elevationBottomRelative() const
{
    assertReadEnabled();
    double top = 0.0;
    double mouth = 0.0;
    return upper(top, mouth) ? top - m_power - mouth : vdRsGeologyBoreholeElement::kNoElevation;
}

Acad::ErrorStatus VdRsGeologyBoreholeElement::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_elementId);
    filer->writeDouble(m_power);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologyBoreholeElement::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologyBoreholeElement::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    // The members change only after both reads have succeeded; a failed read leaves the old
    // element and thickness paired.
    AcDbHardPointerId id;
    double power = 0.0;
    filer->readHardPointerId(&id);
    filer->readDouble(&power);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_elementId = id;
    m_power = power;
    return filer->filerStatus();
}
