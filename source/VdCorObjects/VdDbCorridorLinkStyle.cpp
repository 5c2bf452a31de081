/*
 * Draws a corridor link as a single two-point polyline and keeps its look in display styles, one
 * list for 2D views and one for 3D, both held by the base class. The getters take the style at
 * index 0 of either list, so construction fills both and reading refuses a record that leaves one
 * too short. Drawing applies neither style: it changes only the linetype scale, and the other
 * traits stay as the context holds them.
 */
#include "VdDbCorridorLinkStyle.h"

#include "VdDbSectionView.h"
#include "VdDbSettingsCorridor.h"
#include "VdRsDisplayStyle.h"
#include "vdcrCopyFrom.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbCorridorLinkStyle)
VD_ACRX_DEFINE_RXINIT(VdDbCorridorLinkStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCorridorLinkStyle(); }, ACRX_T("VDDBCORRIDORLINKSTYLE"),
                      ACRX_T("VdCrObjects|Стиль звена"))

const unsigned long VdDbCorridorLinkStyle::kCurrentVersionNumber = 0;

VdDbCorridorLinkStyle::VdDbCorridorLinkStyle()
{
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Звено", this, 1));
    m_arrDisplayStyles3d.append(new VdRsDisplayStyle(L"Звено", this, 1));
}

// The base starts default-constructed and its assignment brings the styles over, so the two styles
// of the default constructor are not appended first.
VdDbCorridorLinkStyle::VdDbCorridorLinkStyle(const VdDbCorridorLinkStyle& source) : VdDbObjectStyle()
{
    VdDbObjectStyle::operator=(source);
}

VdDbCorridorLinkStyle& VdDbCorridorLinkStyle::operator=(const VdDbCorridorLinkStyle& source)
{
    // Self-assignment returns before the write check, so it needs no write access.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    return *this;
}

VdDbCorridorLinkStyle::~VdDbCorridorLinkStyle() = default;

AcRxObject* VdDbCorridorLinkStyle::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorLinkStyle(*this);
}

Acad::ErrorStatus VdDbCorridorLinkStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    return vdcrCopyFrom(*this, other);
}

Acad::ErrorStatus VdDbCorridorLinkStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base record goes first and the version after it, the reverse of VdDbCorridorData;
    // dwgInFields has to read in this same order.
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCorridorLinkStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The style counts are known only after the base record is read, so they are checked here and
    // not earlier.
    if (!hasComponents(filer))
        return Acad::eFilerError;
    return filer->filerStatus();
}

VdRsDisplayStyle* VdDbCorridorLinkStyle::displayView3d(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    return isView2D(context) ? displayStyle2dAt(0) : displayStyle3dAt(0);
}

VdRsDisplayStyle* VdDbCorridorLinkStyle::display2dView3d() const
{
    assertReadEnabled();
    return displayStyle2dAt(0);
}

VdRsDisplayStyle* VdDbCorridorLinkStyle::display3dView3d() const
{
    assertReadEnabled();
    return displayStyle3dAt(0);
}

void VdDbCorridorLinkStyle::drawLink(AcGiWorldDraw* context, const AcGePoint3d& start, const AcGePoint3d& end,
                                     VdDbSectionView* view, VdDbSettingsCorridor* settings) const
{
    assertReadEnabled();
    if (context == nullptr)
        return;
    // Without both a view and settings the line keeps the linetype scale already set. Otherwise
    // the chosen view scale multiplies it: 2.0 with a horizontal scale of 0.5 gives 1.0. Other
    // scale types leave it alone.
    if (view != nullptr && settings != nullptr)
    {
        AcGiSubEntityTraits& traits = context->subEntityTraits();
        const VdCr::ScaleType type = settings->scaleTypeLine();
        if (type == VdCr::kScaleHorizontal)
            traits.setLineTypeScale(traits.lineTypeScale() * view->scaleHorizontal());
        else if (type == VdCr::kScaleVertical)
            traits.setLineTypeScale(traits.lineTypeScale() * view->scaleVertical());
    }
    const AcGePoint3d line[2] = {start, end};
    context->geometry().polyline(2, line);
}

bool VdDbCorridorLinkStyle::hasComponents(AcDbDwgFiler* filer) const
{
    if (displayStyle2dCount() >= kComponentCount && displayStyle3dCount() >= kComponentCount)
        return true;
    // The error is set on the filer too, so code that looks only at filerStatus also sees the
    // refusal.
    filer->setFilerStatus(Acad::eFilerError);
    return false;
}
