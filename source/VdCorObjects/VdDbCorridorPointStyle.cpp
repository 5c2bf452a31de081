#include "VdDbCorridorPointStyle.h"

#include "VdRsDisplayStyle.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbCorridorPointStyle)
VD_ACRX_DEFINE_RXINIT(VdDbCorridorPointStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCorridorPointStyle(); }, ACRX_T("VDDBCORRIDORPOINTSTYLE"),
                      ACRX_T("VdCrObjects|Стиль точки"))

const unsigned long VdDbCorridorPointStyle::kCurrentVersionNumber = 0;

VdDbCorridorPointStyle::VdDbCorridorPointStyle()
    : m_marker(VdCr::kMarkerDot, VdCrMarker::kAdditionalCircle, VdCr::kMarkerSizeOutputScale, 0.02)
{
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Точка", this, 1));
    m_arrDisplayStyles3d.append(new VdRsDisplayStyle(L"Точка", this, 1));
}

VdDbCorridorPointStyle::VdDbCorridorPointStyle(const VdDbCorridorPointStyle& source)
    : VdDbObjectStyle(), m_marker(source.m_marker)
{
    VdDbObjectStyle::operator=(source);
}

VdDbCorridorPointStyle& VdDbCorridorPointStyle::operator=(const VdDbCorridorPointStyle& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_marker = source.m_marker;
    return *this;
}

VdDbCorridorPointStyle::~VdDbCorridorPointStyle() = default;

AcRxObject* VdDbCorridorPointStyle::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorPointStyle(*this);
}

Acad::ErrorStatus VdDbCorridorPointStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    if (other == nullptr)
        return Acad::eNullObjectPointer;
    if (other == this)
        return Acad::eOk;
    const VdDbCorridorPointStyle* source = VdDbCorridorPointStyle::cast(other);
    if (source == nullptr)
        return Acad::eNotThatKindOfClass;
    *this = *source;
    return Acad::eOk;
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
    if (!hasComponents(filer))
        return Acad::eFilerError;
    return m_marker.dwgInFields(filer);
}

VdCr::MarkerType VdDbCorridorPointStyle::markerType() const
{
    assertReadEnabled();
    return m_marker.markerType();
}

void VdDbCorridorPointStyle::setMarkerType(VdCr::MarkerType type)
{
    assertWriteEnabled();
    m_marker.setMarkerType(type);
}

unsigned char VdDbCorridorPointStyle::additionalMarkerType() const
{
    assertReadEnabled();
    return m_marker.additionalMarkerType();
}

void VdDbCorridorPointStyle::setAdditionalMarkerType(unsigned char type)
{
    assertWriteEnabled();
    m_marker.setAdditionalMarkerType(type);
}

VdCr::MarkerRotationType VdDbCorridorPointStyle::markerRotationType() const
{
    assertReadEnabled();
    return m_marker.markerRotationType();
}

bool VdDbCorridorPointStyle::setMarkerRotationType(VdCr::MarkerRotationType type)
{
    assertWriteEnabled();
    m_marker.setMarkerRotationType(type);
    return true;
}

double VdDbCorridorPointStyle::markerRotation() const
{
    assertReadEnabled();
    return m_marker.markerRotation();
}

void VdDbCorridorPointStyle::setMarkerRotation(double rotation)
{
    assertWriteEnabled();
    m_marker.setMarkerRotation(rotation);
}

int VdDbCorridorPointStyle::useIndividualMarkerRotation() const
{
    assertReadEnabled();
    return m_marker.useIndividualMarkerRotation();
}

void VdDbCorridorPointStyle::setUseIndividualMarkerRotation(int use)
{
    assertWriteEnabled();
    m_marker.setUseIndividualMarkerRotation(use);
}

VdCr::MarkerSizeType VdDbCorridorPointStyle::markerSizeType() const
{
    assertReadEnabled();
    return m_marker.markerSizeType();
}

void VdDbCorridorPointStyle::setMarkerSizeType(VdCr::MarkerSizeType type)
{
    assertWriteEnabled();
    m_marker.setMarkerSizeType(type);
}

double VdDbCorridorPointStyle::markerSize() const
{
    assertReadEnabled();
    return m_marker.markerSize();
}

int VdDbCorridorPointStyle::setMarkerSize(double size)
{
    if (!VdCrMarker::isSizeValid(size))
        return 0;
    assertWriteEnabled();
    m_marker.setMarkerSize(size);
    return 1;
}

AcGeScale3d VdDbCorridorPointStyle::markerScale() const
{
    assertReadEnabled();
    return m_marker.markerScale();
}

void VdDbCorridorPointStyle::setMarkerScale(double x, double y, double z)
{
    assertWriteEnabled();
    m_marker.setMarkerScale(x, y, z);
}

VdCr::MarkerFormType VdDbCorridorPointStyle::markerForm() const
{
    assertReadEnabled();
    return m_marker.markerForm();
}

void VdDbCorridorPointStyle::setMarkerForm(VdCr::MarkerFormType form)
{
    assertWriteEnabled();
    m_marker.setMarkerForm(form);
}

AcDbObjectId VdDbCorridorPointStyle::markerBlock() const
{
    assertReadEnabled();
    return m_marker.markerBlock();
}

int VdDbCorridorPointStyle::setMarkerBlock(const AcDbObjectId& block)
{
    if (!VdCrMarker::isBlockOfWorkingDatabase(block))
        return 0;
    assertWriteEnabled();
    m_marker.setMarkerBlock(block);
    return 1;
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

void VdDbCorridorPointStyle::drawPoint(AcGiWorldDraw* context, const AcGePoint3d& position) const
{
    assertReadEnabled();
    drawMarker(position, m_marker.markerRotation(), context);
}

int VdDbCorridorPointStyle::drawMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const
{
    return m_marker.drawMarker(
        position, rotation, context,
        [this](const AcGePoint3d& p, double r, AcGiWorldDraw* c) { return drawBaseMarker(p, r, c); },
        [this](const AcGePoint3d& p, double r, AcGiWorldDraw* c) { return drawAdditionalMarker(p, r, c); });
}

int VdDbCorridorPointStyle::getMarkerSize(double& height, double& width) const
{
    return m_marker.getMarkerSize(height, width);
}

int VdDbCorridorPointStyle::drawBaseMarker(const AcGePoint3d& position, double rotation,
                                           AcGiWorldDraw* context) const
{
    return m_marker.drawBaseMarker(position, rotation, context);
}

int VdDbCorridorPointStyle::drawAdditionalMarker(const AcGePoint3d& position, double rotation,
                                                 AcGiWorldDraw* context) const
{
    return m_marker.drawAdditionalMarker(position, rotation, context);
}

bool VdDbCorridorPointStyle::hasComponents(AcDbDwgFiler* filer) const
{
    if (displayStyle2dCount() >= kComponentCount && displayStyle3dCount() >= kComponentCount)
        return true;
    filer->setFilerStatus(Acad::eFilerError);
    return false;
}
