// The violation-check band style: limits, components, copies and filing. The check itself is in
// VdDbProfileViewBandStyleErrorValidate.cpp, the band drawing in VdDbProfileViewBandStyleErrorDraw.cpp.

#include "VdDbProfileViewBandStyleError.h"

#include "VdDbAlignmentErrorStyle.h"
#include "VdPf.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdedColors.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

// Holds the fourteen switches and limits of a violation-check band with the access, copying and
// DWG filing around them, and registers the class with the ObjectARX runtime. All of it works on
// the one m_limits record: the constructors fill it, the accessors read or change a single member,
// assignment copies it whole, and the filing pair writes and reads it in a fixed order. Copy
// construction, clone and copyFrom all end in operator=, so data kept outside Limits would have to
// be copied there. The component accessors rely on the order in which the default constructor
// appends the display styles.
VD_ACRX_DEFINE_DESC(VdDbProfileViewBandStyleError)
VD_ACRX_DEFINE_RXINIT(VdDbProfileViewBandStyleError, VdDbProfileViewBandStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbProfileViewBandStyleError(); },
                      ACRX_T("VDDBPROFILEVIEWBANDSTYLEERROR"),
                      VDPF_PROXY_DESCRIPTION(L"Стиль полоски контроля нарушений"))

namespace vdDbProfileViewBandStyleError
{
// Indices of the own components in the plan-view lists (after the base's three).
constexpr int kSign = 3;
// The indices must match the append order in the default constructor: the base's components take 0
// to 2, then sign, symbol and region follow.
constexpr int kSymbol = 4;
constexpr int kRegion = 5;
constexpr int kHatchRegion = 0;

// Bridges the filer's Boolean and the int switches of Limits. On a failed read it leaves value as
// it was and answers false, which stops the chain of reads in dwgInFields.
bool readFlag(AcDbDwgFiler* filer, int& value)
{
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) != Acad::eOk)
        return false;
    value = flag ? 1 : 0;
    return true;
}
} // namespace vdDbProfileViewBandStyleError

// The limits need no code here, because the member initialisers of Limits supply them. The
// components do: drawBand finds each by its index, so a change in the order of the appends would
// part the sign, symbol and region from their constants.
VdDbProfileViewBandStyleError::VdDbProfileViewBandStyleError()
{
    setHeight(5.0);
    setTitleTextContent(L"Контроль нарушений");
    auto* sign = new VdRsDisplayStyle(L"Значок ошибки", this, 1, 0);
    sign->setColor(vdedStringToColor(L"1"));
    m_arrDisplayStyles2d.append(sign);
    auto* symbol = new VdRsDisplayStyle(L"Символ ошибки", this, 1, 0);
    symbol->setColor(vdedStringToColor(L"5"));
    m_arrDisplayStyles2d.append(symbol);
    // The region and the hatch pattern are two components under one name: the first gives the
    // cell's visibility and properties, the second its pattern, angle and scale.
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Зона минимального уклона", this, 1, 0));
    m_arrDisplayHatchStyles2d.append(new VdRsDisplayHatchStyle(L"Зона минимального уклона", this));
}

// Copies the values once and keeps no link to the given style, which must not be null. Since no
// component is appended, the component accessors answer null and drawBand draws nothing for such a
// style.
VdDbProfileViewBandStyleError::VdDbProfileViewBandStyleError(const VdDbAlignmentErrorStyle* style)
{
    m_limits.checkGeometry = style->profileCheckGeometry();
    m_limits.checkGradeMinimum = style->profileCheckGradeMinimum();
    m_limits.gradeMinimum = style->profileGradeMinimum();
    m_limits.checkGrade = style->profileCheckGrade();
    m_limits.gradeIn = style->profileGradeIn();
    m_limits.gradeOut = style->profileGradeOut();
    m_limits.checkGradeChange = style->profileCheckGradeChange();
    m_limits.gradeChangeCrest = style->profileGradeChangeCrest();
    m_limits.gradeChangeSag = style->profileGradeChangeSag();
    m_limits.checkRadius = style->profileCheckRadius();
    m_limits.radiusCrest = style->profileRadiusCrest();
    m_limits.radiusSag = style->profileRadiusSag();
    m_limits.checkLength = style->profileCheckLength();
    m_limits.length = style->profileLength();
}

// The base is default-constructed and not copied; its data arrives through the assignment below,
// so copying has a single implementation.
VdDbProfileViewBandStyleError::VdDbProfileViewBandStyleError(const VdDbProfileViewBandStyleError& source)
    : VdDbProfileViewBandStyle()
{
    *this = source;
}

VdDbProfileViewBandStyleError& VdDbProfileViewBandStyleError::operator=(const VdDbProfileViewBandStyleError& source)
{
    assertWriteEnabled();
    if (this == &source)
        return *this;
    VdDbProfileViewBandStyle::operator=(source);
    m_limits = source.m_limits;
    return *this;
}

VdDbProfileViewBandStyleError::~VdDbProfileViewBandStyleError() = default;

AcRxObject* VdDbProfileViewBandStyleError::clone() const
{
    assertReadEnabled();
    auto* copy = new VdDbProfileViewBandStyleError(*this);
    return copy;
}

Acad::ErrorStatus VdDbProfileViewBandStyleError::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // The cast answers null for a null pointer as well as for an object of another class, so both
    // end in eWrongObjectType.
    const VdDbProfileViewBandStyleError* source = VdDbProfileViewBandStyleError::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    *this = *source;
    return Acad::eOk;
}

void VdDbProfileViewBandStyleError::createDefault()
{
    assertWriteEnabled();
}

int VdDbProfileViewBandStyleError::checkGeometry() const
{
    assertReadEnabled();
    return m_limits.checkGeometry;
}

// The setters assert write access before they touch the limit, so that ObjectARX can record the
// earlier state for undo. The switch is kept as given: setCheckGeometry(2) makes the getter answer
// 2, and validateProfile only tests it against 0.
void VdDbProfileViewBandStyleError::setCheckGeometry(int check)
{
    assertWriteEnabled();
    m_limits.checkGeometry = check;
}

int VdDbProfileViewBandStyleError::checkGradeMinimum() const
{
    assertReadEnabled();
    return m_limits.checkGradeMinimum;
}

void VdDbProfileViewBandStyleError::setCheckGradeMinimum(int check)
{
    assertWriteEnabled();
    m_limits.checkGradeMinimum = check;
}

double VdDbProfileViewBandStyleError::gradeMinimum() const
{
    assertReadEnabled();
    return m_limits.gradeMinimum;
}

// With 0.005 a tangent at 0.004 is reported and one at exactly 0.005 is not. Within vertical
// curves the value works as a symmetric zone from -0.005 to +0.005.
void VdDbProfileViewBandStyleError::setGradeMinimum(double grade)
{
    assertWriteEnabled();
    m_limits.gradeMinimum = grade;
}

int VdDbProfileViewBandStyleError::checkGrade() const
{
    assertReadEnabled();
    return m_limits.checkGrade;
}

void VdDbProfileViewBandStyleError::setCheckGrade(int check)
{
    assertWriteEnabled();
    m_limits.checkGrade = check;
}

double VdDbProfileViewBandStyleError::gradeIn() const
{
    assertReadEnabled();
    return m_limits.gradeIn;
}

// validateProfile compares magnitudes, so the sign of the limit has no effect, and a descending
// tangent of -0.02 is checked like a climbing one of 0.02.
void VdDbProfileViewBandStyleError::setGradeIn(double grade)
{
    assertWriteEnabled();
    m_limits.gradeIn = grade;
}

double VdDbProfileViewBandStyleError::gradeOut() const
{
    assertReadEnabled();
    return m_limits.gradeOut;
}

void VdDbProfileViewBandStyleError::setGradeOut(double grade)
{
    assertWriteEnabled();
    m_limits.gradeOut = grade;
}

int VdDbProfileViewBandStyleError::checkGradeChange() const
{
    assertReadEnabled();
    return m_limits.checkGradeChange;
}

void VdDbProfileViewBandStyleError::setCheckGradeChange(int check)
{
    assertWriteEnabled();
    m_limits.checkGradeChange = check;
}

// Applies where the grade does not rise at the PVI, for example 0.010 in and -0.005 out, a
// difference of 0.015.
double VdDbProfileViewBandStyleError::gradeChangeCrest() const
{
    assertReadEnabled();
    return m_limits.gradeChangeCrest;
}

void VdDbProfileViewBandStyleError::setGradeChangeCrest(double grade)
{
    assertWriteEnabled();
    m_limits.gradeChangeCrest = grade;
}

double VdDbProfileViewBandStyleError::gradeChangeSag() const
{
    assertReadEnabled();
    return m_limits.gradeChangeSag;
}

void VdDbProfileViewBandStyleError::setGradeChangeSag(double grade)
{
    assertWriteEnabled();
    m_limits.gradeChangeSag = grade;
}

int VdDbProfileViewBandStyleError::checkRadius() const
{
    assertReadEnabled();
    return m_limits.checkRadius;
}

void VdDbProfileViewBandStyleError::setCheckRadius(int check)
{
    assertWriteEnabled();
    m_limits.checkRadius = check;
}

double VdDbProfileViewBandStyleError::radiusCrest() const
{
    assertReadEnabled();
    return m_limits.radiusCrest;
}

void VdDbProfileViewBandStyleError::setRadiusCrest(double radius)
{
    assertWriteEnabled();
    m_limits.radiusCrest = radius;
}

double VdDbProfileViewBandStyleError::radiusSag() const
{
    assertReadEnabled();
    return m_limits.radiusSag;
}

void VdDbProfileViewBandStyleError::setRadiusSag(double radius)
{
    assertWriteEnabled();
    m_limits.radiusSag = radius;
}

int VdDbProfileViewBandStyleError::checkLength() const
{
    assertReadEnabled();
    return m_limits.checkLength;
}

void VdDbProfileViewBandStyleError::setCheckLength(int check)
{
    assertWriteEnabled();
    m_limits.checkLength = check;
}

double VdDbProfileViewBandStyleError::length() const
{
    assertReadEnabled();
    return m_limits.length;
}

// One value serves two checks in validateProfile: the projection of a vertical curve and the
// length of the tangent that leaves a PVI.
void VdDbProfileViewBandStyleError::setLength(double length)
{
    assertWriteEnabled();
    m_limits.length = length;
}

// A style made from an alignment error style holds only the base's components: past the end of
// the list the accessors answer null.
VdRsDisplayStyle* VdDbProfileViewBandStyleError::displaySign() const
{
    return displayComponentAt(vdDbProfileViewBandStyleError::kSign);
}

VdRsDisplayStyle* VdDbProfileViewBandStyleError::displaySymbol() const
{
    return displayComponentAt(vdDbProfileViewBandStyleError::kSymbol);
}

VdRsDisplayStyle* VdDbProfileViewBandStyleError::displayRegion() const
{
    return displayComponentAt(vdDbProfileViewBandStyleError::kRegion);
}

VdRsDisplayHatchStyle* VdDbProfileViewBandStyleError::displayHatchRegion() const
{
    assertReadEnabled();
    return vdDbProfileViewBandStyleError::kHatchRegion < displayHatchStyle2dCount()
               ? displayHatchStyle2dAt(vdDbProfileViewBandStyleError::kHatchRegion)
               : nullptr;
}

Acad::ErrorStatus VdDbProfileViewBandStyleError::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    const Limits& l = m_limits;
    // This sequence is the file format and has to match the read chain in dwgInFields item by
    // item. A further field needs a higher kCurrentVersionNumber and a read branch of its own, or
    // existing drawings would be read out of step.
    filer->writeBoolean(l.checkGeometry != 0);
    filer->writeBoolean(l.checkGradeMinimum != 0);
    filer->writeDouble(l.gradeMinimum);
    filer->writeBoolean(l.checkGrade != 0);
    filer->writeDouble(l.gradeIn);
    filer->writeDouble(l.gradeOut);
    filer->writeBoolean(l.checkGradeChange != 0);
    filer->writeDouble(l.gradeChangeCrest);
    filer->writeDouble(l.gradeChangeSag);
    filer->writeBoolean(l.checkRadius != 0);
    filer->writeDouble(l.radiusCrest);
    filer->writeDouble(l.radiusSag);
    filer->writeBoolean(l.checkLength != 0);
    filer->writeDouble(l.length);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileViewBandStyleError::dwgInFields(AcDbDwgFiler* filer)
{
    using vdDbProfileViewBandStyleError::readFlag;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A newer record is refused before any own field changes.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // A version 0 record holds no limits, so the object keeps those it has.
    if (version == 1)
    {
        // Read into a copy; taken only when the record was read whole.
        Limits l = m_limits;
        // The && chain stops at the first failed read, so nothing is read after it. The order is
        // that of dwgOutFields.
        const bool ok = readFlag(filer, l.checkGeometry) && readFlag(filer, l.checkGradeMinimum) &&
                        filer->readDouble(&l.gradeMinimum) == Acad::eOk && readFlag(filer, l.checkGrade) &&
                        filer->readDouble(&l.gradeIn) == Acad::eOk && filer->readDouble(&l.gradeOut) == Acad::eOk &&
                        readFlag(filer, l.checkGradeChange) &&
                        filer->readDouble(&l.gradeChangeCrest) == Acad::eOk &&
                        filer->readDouble(&l.gradeChangeSag) == Acad::eOk && readFlag(filer, l.checkRadius) &&
                        filer->readDouble(&l.radiusCrest) == Acad::eOk &&
                        filer->readDouble(&l.radiusSag) == Acad::eOk && readFlag(filer, l.checkLength) &&
                        filer->readDouble(&l.length) == Acad::eOk;
        // A read can fail while the filer still reports eOk; eFilerError then keeps the failure
        // from being returned as success.
        if (!ok || filer->filerStatus() != Acad::eOk)
            return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
        m_limits = l;
    }
    return filer->filerStatus();
}
