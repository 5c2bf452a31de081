/*
 * Builds, copies and files a cross-section style made of six display components and three area
 * hatches. Two tables fix the indices, and both the constructor and the upgrade of older drawings
 * append from them, so new and upgraded styles end up with the same order. The class adds no data
 * of its own: copying and filing rest on the base part, followed only by a version number. Reading
 * ends with a check that the lists are long enough to be addressed by index.
 */
#include "VdDbSectionStyleVolume.h"

#include "VdAg.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdscStyleComponents.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbSectionStyleVolume)
VD_ACRX_DEFINE_RXINIT(VdDbSectionStyleVolume, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionStyleVolume(); }, ACRX_T("VDDBSECTIONSTYLEVOLUME"),
                      L"VdSecObjects|Product Desc:\tСтиль обемов сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSectionStyleVolume
{
// The components by index: name, plan visibility, colour index.
const VdScComponentDefault kComponents[VdDbSectionStyleVolume::kComponentCount] = {
    {L"Граница объема", 0, L"53"}, {L"Площадь объема", 1, L"252"}, {L"Граница насыпи", 0, L"53"},
    {L"Граница выемки", 0, L"53"}, {L"Площадь насыпи", 0, L"5"},   {L"Площадь выемки", 0, L"1"}};
// Hatch indices differ from component indices. Hatches 0, 1 and 2 carry the names of components 1,
// 4 and 5 in the table above, so the fill area is component 4 but hatch 1. Reordering either table
// would change what callers get for an index.
const wchar_t* const kHatchComponents[VdDbSectionStyleVolume::kHatchComponentCount] = {
    L"Площадь объема", L"Площадь насыпи", L"Площадь выемки"};
} // namespace vdDbSectionStyleVolume

// Components and hatches go into separate lists, each in table order, which is what makes the
// table rows usable as indices.
VdDbSectionStyleVolume::VdDbSectionStyleVolume()
{
    for (const VdScComponentDefault& component : vdDbSectionStyleVolume::kComponents)
        vdscAppendComponent(this, m_arrDisplayStyles2d, m_arrDisplayStyles3d, component);
    for (const wchar_t* name : vdDbSectionStyleVolume::kHatchComponents)
        vdscAppendHatchComponent(this, m_arrDisplayHatchStyles2d, m_arrDisplayHatchStyles3d, name);
}

// Only the base default constructor runs before the assignment, so the tables are not appended and
// the lists come from the source alone.
VdDbSectionStyleVolume::VdDbSectionStyleVolume(const VdDbSectionStyleVolume& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbSectionStyleVolume::~VdDbSectionStyleVolume() = default;

VdDbSectionStyleVolume& VdDbSectionStyleVolume::operator=(const VdDbSectionStyleVolume& source)
{
    assertWriteEnabled();
    // The base assignment is all there is to copy, and it is skipped when a style is assigned to
    // itself.
    if (this != &source)
        VdDbObjectStyle::operator=(source);
    return *this;
}

AcRxObject* VdDbSectionStyleVolume::clone() const
{
    assertReadEnabled();
    return new VdDbSectionStyleVolume(*this);
}

// A source of another class gives a null cast, leaves the style as it is and still returns eOk.
Acad::ErrorStatus VdDbSectionStyleVolume::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    if (const VdDbSectionStyleVolume* source = VdDbSectionStyleVolume::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

void VdDbSectionStyleVolume::referenceUpdate() const
{
    assertReadEnabled();
    vdscUpdateStyleUsers(*this, VdAg::kObjectSection);
}

Acad::ErrorStatus VdDbSectionStyleVolume::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // There are no fields after the version, so this single call writes the whole record.
    return vdscWriteStyleVersion(filer, *this, kCurrentVersionNumber);
}

// A refused record changes nothing: the host reads an object whole or restores it.
Acad::ErrorStatus VdDbSectionStyleVolume::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdDbSectionStyleVolume;
    assertWriteEnabled();
    // The lists must be restored before their length can show whether the drawing is an older one.
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    // A drawing of the boundary and area alone gains the fill and cut components and hatches.
    if (displayStyle2dCount() == kOldComponentCount)
    {
        // Components 2 to 5 are added to the stored 0 and 1, which makes six.
        for (int i = kOldComponentCount; i < kComponentCount; ++i)
            vdscAppendComponent(this, m_arrDisplayStyles2d, m_arrDisplayStyles3d, kComponents[i]);
        // The loop starts at 1 because the older drawing is taken to hold the hatch of the whole
        // area at index 0 already; adding the fill and cut hatches makes three.
        for (int i = 1; i < kHatchComponentCount; ++i)
            vdscAppendHatchComponent(this, m_arrDisplayHatchStyles2d, m_arrDisplayHatchStyles3d,
                                     kHatchComponents[i]);
    }
    // The version decides no branch here: the upgrade above goes by the length of the list, and
    // the number only lets a newer record be refused.
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version);
        es != Acad::eOk)
        return es;
    // Callers address the components and the three hatches by index in both lists.
    if (!vdscHasComponents(*this, kComponentCount) || displayHatchStyle2dCount() < kHatchComponentCount ||
        displayHatchStyle3dCount() < kHatchComponentCount)
        return Acad::eFilerError;
    return filer->filerStatus();
}
