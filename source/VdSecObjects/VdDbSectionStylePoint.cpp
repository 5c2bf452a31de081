/*
 * Implements a style with two components and no fields of its own. All its data sits in the
 * component lists of the base class, so copying hands over to the base and filing adds just a
 * version number. The constructor fills both lists from one table, and the accessors address them
 * by the table's row numbers, which is why reading refuses lists of another length.
 */
#include "VdDbSectionStylePoint.h"

#include "VdAg.h"
#include "VdRsDisplayStyle.h"
#include "vdscStyleComponents.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbSectionStylePoint)
VD_ACRX_DEFINE_RXINIT(VdDbSectionStylePoint, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionStylePoint(); }, ACRX_T("VDDBSECTIONSTYLEPOINT"),
                      L"VdSecObjects|Product Desc:\tСтиль точек сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSectionStylePoint
{
// The components by index: name, plan visibility, colour index.
const VdScComponentDefault kComponents[VdDbSectionStylePoint::kComponentCount] = {
    {L"Точка сечения", 1, L"6"},
    {L"Линия к низу окна", 0, L"6"}};
} // namespace vdDbSectionStylePoint

VdDbSectionStylePoint::VdDbSectionStylePoint()
{
    // Each row goes to both lists in one call, which keeps the index of a component the same in
    // plan and other views.
    for (const VdScComponentDefault& component : vdDbSectionStylePoint::kComponents)
        vdscAppendComponent(this, m_arrDisplayStyles2d, m_arrDisplayStyles3d, component);
}

// The component table is not run here; the assignment brings the lists from the source.
VdDbSectionStylePoint::VdDbSectionStylePoint(const VdDbSectionStylePoint& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbSectionStylePoint::~VdDbSectionStylePoint() = default;

VdDbSectionStylePoint& VdDbSectionStylePoint::operator=(const VdDbSectionStylePoint& source)
{
    assertWriteEnabled();
    // The base assignment is skipped for the same object, though write access has been demanded
    // already.
    if (this != &source)
        VdDbObjectStyle::operator=(source);
    return *this;
}

AcRxObject* VdDbSectionStylePoint::clone() const
{
    assertReadEnabled();
    return new VdDbSectionStylePoint(*this);
}

Acad::ErrorStatus VdDbSectionStylePoint::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // A source of another class casts to null; the style then stays unchanged and eOk is still
    // returned.
    if (const VdDbSectionStylePoint* source = VdDbSectionStylePoint::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

VdRsDisplayStyle* VdDbSectionStylePoint::displayPoint(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    return vdscDisplayFor(*this, context, 0);
}

VdRsDisplayStyle* VdDbSectionStylePoint::displayLineDown(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    // Index 1 is the second row of kComponents, the line to the bottom of the window.
    return vdscDisplayFor(*this, context, 1);
}

void VdDbSectionStylePoint::referenceUpdate() const
{
    assertReadEnabled();
    vdscUpdateStyleUsers(*this, VdAg::kObjectSection);
}

Acad::ErrorStatus VdDbSectionStylePoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // Nothing follows the version, so this one call writes the complete record.
    return vdscWriteStyleVersion(filer, *this, kCurrentVersionNumber);
}

// A refused record changes nothing: the host reads an object whole or restores it.
Acad::ErrorStatus VdDbSectionStylePoint::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    // The version is checked before the lists are judged, so a newer record is refused for its
    // version and not for its component count.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The accessors address the components by index in both lists.
    if (!vdscHasComponents(*this, kComponentCount))
        return Acad::eFilerError;
    return filer->filerStatus();
}
