/*
 * Builds, copies, files and draws the marker style of a corridor's coded points. The marker's
 * values sit in m_marker, while its appearance comes from one display component in each list, so a
 * caller fetches the component for the view, applies it and then has the marker drawn. Writing
 * runs base part, version, marker; reading has to take the same order, since the values are filed
 * without names.
 */
#include "VdDbCorridorPointStyle.h"

#include "VdRsDisplayStyle.h"
#include "vdcrCopyFrom.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbCorridorPointStyle)
VD_ACRX_DEFINE_RXINIT(VdDbCorridorPointStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCorridorPointStyle(); }, ACRX_T("VDDBCORRIDORPOINTSTYLE"),
                      ACRX_T("VdCrObjects|Стиль точки"))

const unsigned long VdDbCorridorPointStyle::kCurrentVersionNumber = 0;

VdDbCorridorPointStyle::VdDbCorridorPointStyle()
    : VdCrMarkerStyle(VdCr::kMarkerDot, VdCrMarker::kAdditionalCircle, VdCr::kMarkerSizeOutputScale, 0.02)
{
    // The display accessors address index 0, so this component has to come first. The two lists
    // get separate objects, which lets the plan and the other views be set differently.
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Точка", this, 1));
    m_arrDisplayStyles3d.append(new VdRsDisplayStyle(L"Точка", this, 1));
}

VdDbCorridorPointStyle::VdDbCorridorPointStyle(const VdDbCorridorPointStyle& source)
    : VdCrMarkerStyle(source)
{
    // Takes the VdDbObjectStyle part, components included as copies, after the marker base was
    // built from the source.
    VdDbObjectStyle::operator=(source);
}

VdDbCorridorPointStyle& VdDbCorridorPointStyle::operator=(const VdDbCorridorPointStyle& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdCrMarkerStyle::operator=(source);
    return *this;
}

VdDbCorridorPointStyle::~VdDbCorridorPointStyle() = default;

AcRxObject* VdDbCorridorPointStyle::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorPointStyle(*this);
}

// Write access is asserted before the argument is looked at, so even copying the style onto itself
// needs it open for write.
Acad::ErrorStatus VdDbCorridorPointStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    return vdcrCopyFrom(*this, other);
}

Acad::ErrorStatus VdDbCorridorPointStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return m_marker.dwgOutFields(filer);
}

Acad::ErrorStatus VdDbCorridorPointStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The base read has filled the lists by now, so they can be counted. Stopping here leaves
    // m_marker as it was.
    if (!hasComponents(filer))
        return Acad::eFilerError;
    return m_marker.dwgInFields(filer);
}

VdRsDisplayStyle* VdDbCorridorPointStyle::displayMarker(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    return isView2D(context) ? displayStyle2dAt(0) : displayStyle3dAt(0);
}

VdRsDisplayStyle* VdDbCorridorPointStyle::displayView3d(AcGiWorldDraw* context) const
{
    return displayMarker(context);
}

VdRsDisplayStyle* VdDbCorridorPointStyle::display2dMarker() const
{
    assertReadEnabled();
    return displayStyle2dAt(0);
}

VdRsDisplayStyle* VdDbCorridorPointStyle::display2dView3d() const
{
    return display2dMarker();
}

VdRsDisplayStyle* VdDbCorridorPointStyle::display3dMarker() const
{
    assertReadEnabled();
    return displayStyle3dAt(0);
}

VdRsDisplayStyle* VdDbCorridorPointStyle::display3dView3d() const
{
    return display3dMarker();
}

// Looks at no visibility and sets no traits itself, so the component has to be applied before the
// call.
void VdDbCorridorPointStyle::drawPoint(AcGiWorldDraw* context, const AcGePoint3d& position) const
{
    assertReadEnabled();
    drawMarker(position, m_marker.markerRotation(), context);
}

bool VdDbCorridorPointStyle::hasComponents(AcDbDwgFiler* filer) const
{
    if (displayStyle2dCount() >= kComponentCount && displayStyle3dCount() >= kComponentCount)
        return true;
    filer->setFilerStatus(Acad::eFilerError);
    return false;
}
