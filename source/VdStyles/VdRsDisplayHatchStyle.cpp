/*
 * Keeps the description of one hatch pattern and files it to and from a drawing. Getters assert
 * read access and setters assert write access before touching a field, and the two text forms go
 * through the getters, so they assert as well. dwgOutFields writes a version number and then the
 * fields in a fixed order, which readFields repeats; dwgInFields passes both to readWhole.
 */
#include "VdRsDisplayHatchStyle.h"

#include "vdstNumberText.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

#include <cmath>

VdRsDisplayHatchStyle::VdRsDisplayHatchStyle(const CString& name, AcDbObject* owner)
    : VdRsObject(owner), m_name(name), m_hatchName(L"SOLID")
{
}

VdRsDisplayHatchStyle::VdRsDisplayHatchStyle(AcDbObject* owner) : VdRsObject(owner) {}

VdRsDisplayHatchStyle::VdRsDisplayHatchStyle(const VdRsDisplayHatchStyle& source) = default;

// Fields are copied by hand here, while the copy constructor is defaulted: a field added to the
// class is picked up there by itself but must be added to this list.
VdRsDisplayHatchStyle& VdRsDisplayHatchStyle::operator=(const VdRsDisplayHatchStyle& source)
{
    VdRsObject::operator=(source);
    m_name = source.m_name;
    m_type = source.m_type;
    m_hatchName = source.m_hatchName;
    m_angle = source.m_angle;
    m_scale = source.m_scale;
    return *this;
}

VdRsDisplayHatchStyle::~VdRsDisplayHatchStyle() = default;

CString VdRsDisplayHatchStyle::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsDisplayHatchStyle::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

AcDbHatch::HatchPatternType VdRsDisplayHatchStyle::type() const
{
    assertReadEnabled();
    return m_type;
}

void VdRsDisplayHatchStyle::setVisible(AcDbHatch::HatchPatternType type)
{
    assertWriteEnabled();
    m_type = type;
}

CString VdRsDisplayHatchStyle::hatchName() const
{
    assertReadEnabled();
    return m_hatchName;
}

void VdRsDisplayHatchStyle::setHatchName(const CString& name)
{
    assertWriteEnabled();
    m_hatchName = name;
}

double VdRsDisplayHatchStyle::angle() const
{
    assertReadEnabled();
    return m_angle;
}

void VdRsDisplayHatchStyle::setAngle(double angle)
{
    assertWriteEnabled();
    m_angle = angle;
}

CString VdRsDisplayHatchStyle::angleString() const
{
    return vdstDoubleToString(angle(), 4, 0, L'0');
}

double VdRsDisplayHatchStyle::scale() const
{
    assertReadEnabled();
    return m_scale;
}

void VdRsDisplayHatchStyle::setScale(double scale)
{
    assertWriteEnabled();
    // The sign is dropped, so -2.5 is kept as 2.5; zero stays zero.
    m_scale = std::fabs(scale);
}

CString VdRsDisplayHatchStyle::scaleString() const
{
    return vdstDoubleToString(scale(), 4, 0, L'0');
}

Acad::ErrorStatus VdRsDisplayHatchStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first so that readFields can accept or refuse the record before it touches
    // a field.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name);
    filer->writeInt32(static_cast<Adesk::Int32>(m_type));
    filer->writeString(m_hatchName);
    filer->writeDouble(m_angle);
    filer->writeDouble(m_scale);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsDisplayHatchStyle::dwgInFields(AcDbDwgFiler* filer)
{
    // The class-qualified calls bypass virtual dispatch, so an override in a derived class is not
    // entered from here and the reader and writer stay a matching pair.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsDisplayHatchStyle::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsDisplayHatchStyle::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsDisplayHatchStyle::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    const Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk)
        return es;
    // Returning here leaves the fields as they were, since none has been assigned yet.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    m_name = vdstReadString(filer);
    Adesk::Int32 type = 0;
    // A value that names no pattern type (a damaged record) reads as predefined, a new
    // component's.
    if (filer->readInt32(&type) == Acad::eOk)
        m_type = type >= AcDbHatch::kUserDefined && type <= AcDbHatch::kCustomDefined
                     ? static_cast<AcDbHatch::HatchPatternType>(type)
                     : AcDbHatch::kPreDefined;
    m_hatchName = vdstReadString(filer);
    // Shared by both reads below; a field is assigned only when its own read succeeds, so a failed
    // read keeps the earlier value.
    double value = 0.0;
    if (filer->readDouble(&value) == Acad::eOk)
        m_angle = value;
    if (filer->readDouble(&value) == Acad::eOk)
        m_scale = value;
    // Failures of the single reads are not returned where they happen; the filer's status reports
    // them to the caller.
    return filer->filerStatus();
}
