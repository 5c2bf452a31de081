/*
 * Implements a style with three components, reached by fixed index in an inherited plan list and
 * an inherited list for other views. The constructor builds both lists from one table, and reading
 * accepts only lists of that length. Beyond this common pattern, the class can take over component
 * values from the older surface style, copying them into its existing components so that list
 * lengths and indices stay as they were.
 */
#include "VdDbSectionStyleSection.h"

#include "VdAg.h"
#include "VdDbSectionStyleSurface.h"
#include "VdRsDisplayStyle.h"
#include "vdscStyleComponents.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

#include <algorithm>

VD_ACRX_DEFINE_DESC(VdDbSectionStyleSection)
VD_ACRX_DEFINE_RXINIT(VdDbSectionStyleSection, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionStyleSection(); }, ACRX_T("VDDBSECTIONSTYLESECTION"),
                      L"VdSecObjects|Product Desc:\tСтиль сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSectionStyleSection
{
// The components by index: name, plan visibility, colour index.
const VdScComponentDefault kComponents[VdDbSectionStyleSection::kComponentCount] = {
    {L"Точка сечения", 1, L"6"},
    {L"Линия сечения", 1, L"153"},
    {L"Линия к низу окна", 0, L"6"}};
} // namespace vdDbSectionStyleSection

VdDbSectionStyleSection::VdDbSectionStyleSection()
{
    // The rows become indices 0, 1 and 2, which the three display accessors use as literal
    // numbers; table and accessors must change together.
    for (const VdScComponentDefault& component : vdDbSectionStyleSection::kComponents)
        vdscAppendComponent(this, m_arrDisplayStyles2d, m_arrDisplayStyles3d, component);
}

VdDbSectionStyleSection::VdDbSectionStyleSection(const VdDbSectionStyleSection& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbSectionStyleSection::~VdDbSectionStyleSection() = default;

VdDbSectionStyleSection& VdDbSectionStyleSection::operator=(const VdDbSectionStyleSection& source)
{
    assertWriteEnabled();
    if (this != &source)
        VdDbObjectStyle::operator=(source);
    return *this;
}

AcRxObject* VdDbSectionStyleSection::clone() const
{
    assertReadEnabled();
    return new VdDbSectionStyleSection(*this);
}

Acad::ErrorStatus VdDbSectionStyleSection::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // When the cast gives null, because the source is of another class, nothing is copied and the
    // result is still eOk.
    if (const VdDbSectionStyleSection* source = VdDbSectionStyleSection::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

VdRsDisplayStyle* VdDbSectionStyleSection::displayPoint(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    return vdscDisplayFor(*this, context, 0);
}

VdRsDisplayStyle* VdDbSectionStyleSection::displaySurface(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    // Component 1 is the section line, the table row that converFromOldStyle names again after
    // copying.
    return vdscDisplayFor(*this, context, 1);
}

VdRsDisplayStyle* VdDbSectionStyleSection::displayLineDown(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    return vdscDisplayFor(*this, context, 2);
}

void VdDbSectionStyleSection::converFromOldStyle(const VdDbSectionStyleSurface* surface)
{
    assertWriteEnabled();
    // A null surface style is accepted and leaves this style as it is, though write access is
    // required even then.
    if (surface == nullptr)
        return;
    // Only the components both styles have are taken; a surface style with fewer (none that
    // this module makes or reads) leaves the rest as they are.
    const int count2d = std::min({kComponentCount, surface->displayStyle2dCount(), displayStyle2dCount()});
    // The limit is the smallest of three counts. A surface style with 5 components gives 3 rounds;
    // one with 2 gives 2 rounds, and component 2 here keeps its present values.
    for (int i = 0; i < count2d; ++i)
    {
        *displayStyle2dAt(i) = *surface->displayStyle2dAt(i);
        // Only values were copied into a component that stays in this list, so its owner is set to
        // this style and not left to what the assignment did.
        displayStyle2dAt(i)->setOwnerDbObject(this);
    }
    // The list for other views is counted separately, because its length need not equal that of
    // the plan list.
    const int count3d = std::min({kComponentCount, surface->displayStyle3dCount(), displayStyle3dCount()});
    for (int i = 0; i < count3d; ++i)
    {
        *displayStyle3dAt(i) = *surface->displayStyle3dAt(i);
        displayStyle3dAt(i)->setOwnerDbObject(this);
    }
    // Copying may have brought the surface style's name along, so the renaming must come after the
    // loops. With a count of 1 or 0, component 1 was not copied and keeps its own name.
    if (count2d > 1)
        displayStyle2dAt(1)->setName(L"Линия сечения");
    if (count3d > 1)
        displayStyle3dAt(1)->setName(L"Линия сечения");
}

void VdDbSectionStyleSection::referenceUpdate() const
{
    assertReadEnabled();
    vdscUpdateStyleUsers(*this, VdAg::kObjectSection);
}

Acad::ErrorStatus VdDbSectionStyleSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The style adds no fields, so the record ends with the version.
    return vdscWriteStyleVersion(filer, *this, kCurrentVersionNumber);
}

// A refused record changes nothing: the host reads an object whole or restores it.
Acad::ErrorStatus VdDbSectionStyleSection::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The accessors address the components by index in both lists.
    if (!vdscHasComponents(*this, kComponentCount))
        return Acad::eFilerError;
    // The last word belongs to the filer, so a read error that no earlier step returned is still
    // reported.
    return filer->filerStatus();
}
