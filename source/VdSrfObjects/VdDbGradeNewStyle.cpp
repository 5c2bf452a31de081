/*
 * Holds the display settings of a grading object: one list of components for plan view and one for
 * 3-D, plus the text settings of the footprint labels. A table of defaults fills whatever
 * positions the lists lack, and this runs on construction, assignment and reading from a drawing,
 * so that the display getters can go straight to a component by its position. Those getters share
 * one lookup that picks the list from the kind of view being drawn. The text settings are stored
 * after the base class data under a version number of their own.
 */
#include "VdDbGradeNewStyle.h"

#include "VdRsDisplayStyle.h"
#include "vdstStoreFunctions.h"

#include "db/AcCmColor.h"
#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbGradeNewStyle, VdDbObjectStyle, 29, 6, 0, VdDbGradeNewStyle, VdGeoObjects | Стиль отокса)

namespace vdDbGradeNewStyle
{
// One row describes the same component for both views: captions and visibility are separate, the
// colour is shared.
struct ComponentDefault
{
    const wchar_t* caption2d;
    int visible2d;
    const wchar_t* caption3d;
    int visible3d;
    Adesk::UInt16 colorIndex; // 256: by layer
};

// The row number is the component's position in both lists, which is also how Component values
// address it. Add new rows at the end: shorter lists are completed from their own length onward,
// so a row put in the middle would shift the meaning of stored components. Hatches start visible
// in plan only, surfaces in 3-D only. Colour 1 is red, for fill, and 5 is blue, for cut.
const ComponentDefault kComponents[VdDbGradeNewStyle::kComponentCount] = {
    {L"Бровка", 1, L"Бровка", 1, 256},
    {L"Линии выхода насыпи", 1, L"Линии выхода насыпи", 1, 1},
    {L"Линии выхода выемки", 1, L"Линии выхода выемки", 1, 5},
    {L"Штриховка насыпи", 1, L"Штриховка насыпи", 0, 1},
    {L"Штриховка выемки", 1, L"Штриховка выемки", 0, 5},
    {L"Поверхность по бровке", 0, L"Поверхность по бровке", 1, 256},
    {L"Поверхность насыпи", 0, L"Поверхность насыпи", 1, 256},
    {L"Поверхность выемки", 0, L"Поверхность выемки", 1, 256},
    {L"Подписи бровки", 1, L"Подписи броки", 0, 256},
};
} // namespace vdDbGradeNewStyle

VdDbGradeNewStyle::VdDbGradeNewStyle()
{
    completeComponents();
}

VdDbGradeNewStyle::VdDbGradeNewStyle(const VdDbGradeNewStyle& source) : VdDbObjectStyle()
{
    // The base part is default-built and then assigned. Completing comes after it, so a source
    // with short lists still yields a full copy. A new text setting has to be added here, in
    // operator= and in both dwg methods.
    VdDbObjectStyle::operator=(source);
    completeComponents();
    m_footprintTextStyle = source.m_footprintTextStyle;
    m_footprintTextHeight = source.m_footprintTextHeight;
    m_footprintTextOffsetX = source.m_footprintTextOffsetX;
    m_footprintTextOffsetY = source.m_footprintTextOffsetY;
}

VdDbGradeNewStyle& VdDbGradeNewStyle::operator=(const VdDbGradeNewStyle& source)
{
    // Assigning a style to itself returns before the write check and so needs no write access.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    completeComponents();
    m_footprintTextStyle = source.m_footprintTextStyle;
    m_footprintTextHeight = source.m_footprintTextHeight;
    m_footprintTextOffsetX = source.m_footprintTextOffsetX;
    m_footprintTextOffsetY = source.m_footprintTextOffsetY;
    return *this;
}

VdDbGradeNewStyle::~VdDbGradeNewStyle() = default;

AcRxObject* VdDbGradeNewStyle::clone() const
{
    assertReadEnabled();
    return new VdDbGradeNewStyle(*this);
}

Acad::ErrorStatus VdDbGradeNewStyle::copyFrom(const AcRxObject* other)
{
    // A null pointer fails the cast as well and gives eWrongObjectType, with this style untouched.
    const auto* source = dynamic_cast<const VdDbGradeNewStyle*>(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    assertWriteEnabled();
    *this = *source;
    return Acad::eOk;
}

// Appends the default component of every position a list lacks (all of them for a new style).
void VdDbGradeNewStyle::completeComponents()
{
    using vdDbGradeNewStyle::kComponents;
    for (int plan = 1; plan >= 0; --plan)
    {
        // A reference, so the components are appended to the member list itself.
        AcArray<VdRsDisplayStyle*>& list = plan ? m_arrDisplayStyles2d : m_arrDisplayStyles3d;
        // Starting at the current length leaves existing components alone: a list of 7 gets only
        // rows 7 and up, and a full list gets nothing, so repeated calls do no harm.
        for (int i = list.length(); i < kComponentCount; ++i)
        {
            const auto& d = kComponents[i];
            auto* c = new VdRsDisplayStyle(plan ? d.caption2d : d.caption3d, this, plan ? d.visible2d : d.visible3d, 0);
            // For 256 the component keeps the colour it was constructed with.
            if (d.colorIndex != 256)
            {
                AcCmColor color;
                color.setColorIndex(d.colorIndex);
                c->setColor(color);
            }
            list.append(c);
        }
    }
}

VdRsDisplayStyle* VdDbGradeNewStyle::component(AcGiWorldDraw* context, Component which) const
{
    assertReadEnabled();
    // The same position is used in either list, so both must hold every component;
    // completeComponents sees to that.
    return isView2D(context) ? displayStyle2dAt(which) : displayStyle3dAt(which);
}

VdRsDisplayStyle* VdDbGradeNewStyle::displayFootprint(AcGiWorldDraw* context) const
{
    return component(context, kFootprint);
}

VdRsDisplayStyle* VdDbGradeNewStyle::displayFootFill(AcGiWorldDraw* context) const
{
    return component(context, kFootFill);
}

VdRsDisplayStyle* VdDbGradeNewStyle::displayFootCut(AcGiWorldDraw* context) const
{
    return component(context, kFootCut);
}

VdRsDisplayStyle* VdDbGradeNewStyle::displayHatchFill(AcGiWorldDraw* context) const
{
    return component(context, kHatchFill);
}

VdRsDisplayStyle* VdDbGradeNewStyle::displayHatchCut(AcGiWorldDraw* context) const
{
    return component(context, kHatchCut);
}

VdRsDisplayStyle* VdDbGradeNewStyle::displaySurfaceFootprint(AcGiWorldDraw* context) const
{
    return component(context, kSurfaceFootprint);
}

VdRsDisplayStyle* VdDbGradeNewStyle::displaySurfaceFill(AcGiWorldDraw* context) const
{
    return component(context, kSurfaceFill);
}

VdRsDisplayStyle* VdDbGradeNewStyle::displaySurfaceCut(AcGiWorldDraw* context) const
{
    return component(context, kSurfaceCut);
}

VdRsDisplayStyle* VdDbGradeNewStyle::displayFootpintLabel(AcGiWorldDraw* context) const
{
    return component(context, kFootprintLabel);
}

CString VdDbGradeNewStyle::footprintTextStyle() const
{
    assertReadEnabled();
    return m_footprintTextStyle;
}

void VdDbGradeNewStyle::setFootprintTextStyle(const CString& name)
{
    assertWriteEnabled();
    m_footprintTextStyle = name;
}

double VdDbGradeNewStyle::footprintTextHeight() const
{
    assertReadEnabled();
    return m_footprintTextHeight;
}

void VdDbGradeNewStyle::setFootprintTextHeight(double height)
{
    assertWriteEnabled();
    m_footprintTextHeight = height;
}

double VdDbGradeNewStyle::footprintTextOffsetX() const
{
    assertReadEnabled();
    return m_footprintTextOffsetX;
}

void VdDbGradeNewStyle::setFootprintOffsetX(double offset)
{
    // Sets the value that footprintTextOffsetX returns, though the names differ;
    // setFootprintOffsetY is paired with footprintTextOffsetY in the same way.
    assertWriteEnabled();
    m_footprintTextOffsetX = offset;
}

double VdDbGradeNewStyle::footprintTextOffsetY() const
{
    assertReadEnabled();
    return m_footprintTextOffsetY;
}

void VdDbGradeNewStyle::setFootprintOffsetY(double offset)
{
    assertWriteEnabled();
    m_footprintTextOffsetY = offset;
}

Acad::ErrorStatus VdDbGradeNewStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes before the fields so that the reader can decide what follows. dwgInFields
    // reads in exactly this order, and a change to the layout needs a higher number.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_footprintTextStyle);
    filer->writeDouble(m_footprintTextHeight);
    filer->writeDouble(m_footprintTextOffsetX);
    filer->writeDouble(m_footprintTextOffsetY);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGradeNewStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The base result is checked only after the lists are completed, so even a failed read leaves
    // every component in place.
    Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer);
    // Whatever the base read left, the accessors find every position.
    completeComponents();
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data from a newer version has an unknown layout. eMakeMeProxy makes the database keep the
    // object as a proxy, with its data preserved, instead of misreading it.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 carries no text settings, so nothing more is read and the current values stay.
    if (version == 0)
        return filer->filerStatus();
    // Read aside, taken when whole.
    const CString textStyle = vdstReadString(filer);
    double height = 0.0, offsetX = 0.0, offsetY = 0.0;
    filer->readDouble(&height);
    filer->readDouble(&offsetX);
    filer->readDouble(&offsetY);
    // One check covers the string and the three numbers. On an error the members still hold their
    // earlier values, never a mix of old and new.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_footprintTextStyle = textStyle;
    m_footprintTextHeight = height;
    m_footprintTextOffsetX = offsetX;
    m_footprintTextOffsetY = offsetY;
    return Acad::eOk;
}
