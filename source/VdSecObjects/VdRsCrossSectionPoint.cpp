// The cross-section point record: fields, the code rule and its filing.

#include "VdRsCrossSectionPoint.h"

#include "VdDbCrossSection.h"
#include "VdDbSectionStylePoint.h"
#include "VdDbSectionView.h"
#include "VdRsDisplayStyle.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGi.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

// Stores one offset and elevation pair with its code, description and visibility, and draws it
// through a point style. The point reaches its section through the owner pointer and works without
// one: the section is needed only to re-sort after an offset change and to keep codes unique.
// Setters that touch the offset store first and sort afterwards, so the section sees the new
// value. Drawing converts section coordinates to drawing coordinates through the view and leaves
// the point itself unchanged.
VdRsCrossSectionPoint::VdRsCrossSectionPoint(double offset, double elevation, AcDbObject* owner)
    : VdRsObject(owner), m_offset(offset), m_elevation(elevation)
{
}

// The base constructor already takes over the base part, so only this class's own fields are left
// to copy.
VdRsCrossSectionPoint::VdRsCrossSectionPoint(const VdRsCrossSectionPoint& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsCrossSectionPoint& VdRsCrossSectionPoint::operator=(const VdRsCrossSectionPoint& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsCrossSectionPoint::~VdRsCrossSectionPoint() = default;

// Covers just the fields of this class; the callers handle the base part, including the owner. It
// assigns members directly, so copying does not re-sort a section. A new field has to be added
// here as well as in dwgOutFields and readFields.
void VdRsCrossSectionPoint::copyFields(const VdRsCrossSectionPoint& source)
{
    m_code = source.m_code;
    m_description = source.m_description;
    m_offset = source.m_offset;
    m_elevation = source.m_elevation;
    m_visibility = source.m_visibility;
}

double VdRsCrossSectionPoint::offset() const
{
    assertReadEnabled();
    return m_offset;
}

double VdRsCrossSectionPoint::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

AcGePoint2d VdRsCrossSectionPoint::position() const
{
    assertReadEnabled();
    return AcGePoint2d(m_offset, m_elevation);
}

CString VdRsCrossSectionPoint::code() const
{
    assertReadEnabled();
    return m_code;
}

CString VdRsCrossSectionPoint::description() const
{
    assertReadEnabled();
    return m_description;
}

int VdRsCrossSectionPoint::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

// Null when there is no owner or the owner is not a cross section, so callers test the result
// before using it.
VdDbCrossSection* VdRsCrossSectionPoint::ownerSection() const
{
    return VdDbCrossSection::cast(ownerDbObject());
}

// The re-sort can move this point within its section. With offsets -5, 0 and 5, setting the first
// to 3 gives the order 0, 3, 5, so an index taken before the call may then mean another point.
int VdRsCrossSectionPoint::setOffset(double offset)
{
    assertWriteEnabled();
    m_offset = offset;
    if (VdDbCrossSection* section = ownerSection())
        section->sortPoints();
    return 1;
}

// Both coordinates are stored before the single sort, so the section never sorts a half-changed
// position.
int VdRsCrossSectionPoint::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_offset = position.x;
    m_elevation = position.y;
    if (VdDbCrossSection* section = ownerSection())
        section->sortPoints();
    return 1;
}

// Needs no sort, because the section orders its points by offset alone.
int VdRsCrossSectionPoint::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
    return 1;
}

void VdRsCrossSectionPoint::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

void VdRsCrossSectionPoint::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

int VdRsCrossSectionPoint::setCode(const CString& code)
{
    assertWriteEnabled();
    // The comparison ignores case, so a change of case alone is refused too: with "cl" stored,
    // "CL" returns 0 and "cl" stays.
    if (code.IsEmpty() || isStringEqual(m_code, code, 1) != 0)
        return 0;
    // Uniqueness can be checked only through the section. A point without one accepts any new
    // non-empty code, so a duplicate is not noticed here if the point joins a section later.
    if (const VdDbCrossSection* section = ownerSection(); section != nullptr && section->pointIsContains(code) != 0)
        return 0;
    m_code = code;
    return 1;
}

Acad::ErrorStatus VdRsCrossSectionPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The order of these writes is the record layout, and readFields has to take the values back
    // in the same sequence.
    filer->writeString(m_code);
    filer->writeString(m_description);
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    filer->writeBoolean(m_visibility != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCrossSectionPoint::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsCrossSectionPoint::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // A version 0 record carries no fields, so the point keeps the values it had.
    if (version == 0)
        return filer->filerStatus();
    // These reads fill the members directly and only the final filerStatus reports a problem, so
    // an error from this method can come with some members already replaced.
    m_code = vdstReadString(filer);
    m_description = vdstReadString(filer);
    filer->readDouble(&m_offset);
    filer->readDouble(&m_elevation);
    Adesk::Boolean visible = true;
    filer->readBoolean(&visible);
    m_visibility = visible ? 1 : 0;
    return filer->filerStatus();
}

void VdRsCrossSectionPoint::drawObject(AcGiWorldDraw* worldDraw, const VdDbSectionStylePoint* style,
                                       const VdDbSectionView* view) const
{
    assertReadEnabled();
    // The undefined point is matched within the global tolerance, not bit for bit. The test comes
    // before the view converts any coordinates.
    if (style == nullptr || view == nullptr ||
        AcGePoint2d(m_offset, m_elevation).isEqualTo(AcGePoint2d(-1e20, -1e20), AcGeContext::gTol))
        return;
    VdDbCrossSection* section = ownerSection();
    const AcGePoint3d at = view->transToAcad(m_offset, m_elevation, 0);
    if (const VdRsDisplayStyle* point = style->displayPoint(worldDraw); point != nullptr && point->visibleForDraw(section) != 0)
    {
        // Set before the style's traits are applied, so that the circle is drawn as an outline.
        worldDraw->subEntityTraits().setFillType(kAcGiFillNever);
        point->setSubEntityTraits(&worldDraw->subEntityTraits(), section);
        worldDraw->geometry().circle(at, 1.0, AcGeVector3d::kZAxis);
    }
    if (const VdRsDisplayStyle* down = style->displayLineDown(worldDraw); down != nullptr && down->visibleForDraw(section) != 0)
    {
        down->setSubEntityTraits(&worldDraw->subEntityTraits(), section);
        // Both ends share the offset and differ only in elevation. For offset 10, elevation 105
        // and a datum of 95, the line runs from (10, 105) to (10, 95) in section coordinates, each
        // end converted by the view.
        const AcGePoint3d ends[2] = {at, view->transToAcad(m_offset, view->datumElevation(), 0)};
        worldDraw->geometry().polyline(2, ends, nullptr, -1);
    }
}
