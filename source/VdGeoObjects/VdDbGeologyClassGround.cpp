/*
 * Stores two hatch descriptions of a soil, one for its role as main soil and one as inclusion, and
 * files both with the drawing. Each description is a pattern name, an angle, a scale and a colour,
 * and no accessor of one touches the other. Setters need the object open for write and just store,
 * while referenceUpdate passes a change on to borehole views and sections. Writing and reading go
 * through the eight fields in the same order, main group first.
 */
#include "VdDbGeologyClassGround.h"

#include "VdGo.h"
#include "VdGoObjectManager.h"
#include "vdgoFiling.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VD_ACRX_DEFINE_DESC(VdDbGeologyClassGround)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyClassGround, VdDbStyleObject, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologyClassGround(); }, ACRX_T("VDDBGEOLOGYCLASSGROUND"),
    VDGO_APP_TEXT(L"Класс грунта"))

VdDbGeologyClassGround::VdDbGeologyClassGround()
{
    // The names, angles and scales get their defaults from initialisers in the class; the colours
    // need a call and get theirs here.
    m_colorMain.setColorIndex(7);
    m_colorInclude.setColorIndex(7);
}

// The members start from their defaults and the assignment then replaces them. A field missing
// from operator= would therefore keep its default in a copy, with no error to show it.
VdDbGeologyClassGround::VdDbGeologyClassGround(const VdDbGeologyClassGround& source) : VdDbStyleObject()
{
    *this = source;
}

VdDbGeologyClassGround& VdDbGeologyClassGround::operator=(const VdDbGeologyClassGround& source)
{
    if (this == &source)
        return *this;
    // Asserted before the base and the members are changed, so that undo records the state before
    // the assignment.
    assertWriteEnabled();
    VdDbStyleObject::operator=(source);
    m_hatchMainName = source.m_hatchMainName;
    m_hatchMainAngle = source.m_hatchMainAngle;
    m_hatchMainScale = source.m_hatchMainScale;
    m_colorMain = source.m_colorMain;
    m_hatchIncludeName = source.m_hatchIncludeName;
    m_hatchIncludeAngle = source.m_hatchIncludeAngle;
    m_hatchIncludeScale = source.m_hatchIncludeScale;
    m_colorInclude = source.m_colorInclude;
    return *this;
}

VdDbGeologyClassGround::~VdDbGeologyClassGround() = default;

CString VdDbGeologyClassGround::hatchMainName() const
{
    assertReadEnabled();
    return m_hatchMainName;
}

// The name is kept as text and is not looked up among the hatch patterns here.
void VdDbGeologyClassGround::setHatchMainName(const CString& name)
{
    assertWriteEnabled();
    m_hatchMainName = name;
}

double VdDbGeologyClassGround::hatchMainAngle() const
{
    assertReadEnabled();
    return m_hatchMainAngle;
}

// Neither limited nor reduced to one turn: 2 pi + 0.5 is kept as about 6.78 and not as 0.5.
void VdDbGeologyClassGround::setHatchMainAngle(double angle)
{
    assertWriteEnabled();
    m_hatchMainAngle = angle;
}

double VdDbGeologyClassGround::hatchMainScale() const
{
    assertReadEnabled();
    return m_hatchMainScale;
}

void VdDbGeologyClassGround::setHatchMainScale(double scale)
{
    assertWriteEnabled();
    m_hatchMainScale = scale;
}

AcCmColor VdDbGeologyClassGround::colorMain() const
{
    assertReadEnabled();
    return m_colorMain;
}

void VdDbGeologyClassGround::setColorMain(const AcCmColor& color)
{
    assertWriteEnabled();
    m_colorMain = color;
}

CString VdDbGeologyClassGround::hatchIncludeName() const
{
    assertReadEnabled();
    return m_hatchIncludeName;
}

void VdDbGeologyClassGround::setHatchIncludeName(const CString& name)
{
    assertWriteEnabled();
    m_hatchIncludeName = name;
}

double VdDbGeologyClassGround::hatchIncludeAngle() const
{
    assertReadEnabled();
    return m_hatchIncludeAngle;
}

// Independent of the main angle: turning the main hatch leaves the inclusion's hatch as it was.
void VdDbGeologyClassGround::setHatchIncludeAngle(double angle)
{
    assertWriteEnabled();
    m_hatchIncludeAngle = angle;
}

double VdDbGeologyClassGround::hatchIncludeScale() const
{
    assertReadEnabled();
    return m_hatchIncludeScale;
}

void VdDbGeologyClassGround::setHatchIncludeScale(double scale)
{
    assertWriteEnabled();
    m_hatchIncludeScale = scale;
}

AcCmColor VdDbGeologyClassGround::colorInclude() const
{
    assertReadEnabled();
    return m_colorInclude;
}

void VdDbGeologyClassGround::setColorInclude(const AcCmColor& color)
{
    assertWriteEnabled();
    m_colorInclude = color;
}

void VdDbGeologyClassGround::referenceUpdate() const
{
    if (referenceCount() <= 0)
        return;
    // The manager is a local helper used for these two calls, both on the drawing that holds the
    // class.
    VdGoObjectManager manager;
    manager.updateObjects(VdGo::kObjectBoreholeView, database());
    manager.updateObjects(VdGo::kObjectSection, database());
}

Acad::ErrorStatus VdDbGeologyClassGround::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Written ahead of the fields because the reader decides from it whether they follow.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The same four types are filed twice, so exchanging the groups, or an angle with a scale,
    // would still read without an error and show only as wrong hatches. Any change of order here
    // has to be made in dwgInFields too.
    filer->writeString(m_hatchMainName);
    filer->writeDouble(m_hatchMainAngle);
    filer->writeDouble(m_hatchMainScale);
    m_colorMain.dwgOut(filer);
    filer->writeString(m_hatchIncludeName);
    filer->writeDouble(m_hatchIncludeAngle);
    filer->writeDouble(m_hatchIncludeScale);
    m_colorInclude.dwgOut(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyClassGround::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The base record comes first in the file; reading it first brings the filer to this class's
    // version number.
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Nothing of this class follows a version 0, so the hatch settings keep the values they have.
    if (version == 0)
        return filer->filerStatus();
    // Read into locals: the class takes them only when the whole record was read.
    const CString mainName = vdstReadString(filer);
    // The zeros are placeholders for the read and not defaults of the class, whose scale starts at
    // 1; after a failed read they are dropped.
    double mainAngle = 0.0;
    double mainScale = 0.0;
    filer->readDouble(&mainAngle);
    filer->readDouble(&mainScale);
    AcCmColor mainColor;
    mainColor.dwgIn(filer);
    const CString includeName = vdstReadString(filer);
    double includeAngle = 0.0;
    double includeScale = 0.0;
    filer->readDouble(&includeAngle);
    filer->readDouble(&includeScale);
    AcCmColor includeColor;
    includeColor.dwgIn(filer);
    // One check serves the whole record, as the filer holds on to an error from an earlier read.
    // Past this point the eight assignments cannot be cut short by a filing error.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_hatchMainName = mainName;
    m_hatchMainAngle = mainAngle;
    m_hatchMainScale = mainScale;
    m_colorMain = mainColor;
    m_hatchIncludeName = includeName;
    m_hatchIncludeAngle = includeAngle;
    m_hatchIncludeScale = includeScale;
    m_colorInclude = includeColor;
    return filer->filerStatus();
}
