/*
 * Puts the database object's access checks around a marker held by value: getters assert read
 * access and setters assert write access before passing to m_marker, which does the actual work.
 * The two setters that can refuse a value test it first and only then ask for write access.
 * Drawing enters through drawMarker, which leaves the choice of form to the marker and comes back
 * through two virtual drawers, while the size and drawer functions go straight to m_marker.
 */
#include "VdCrMarkerStyle.h"

VdCrMarkerStyle::VdCrMarkerStyle(VdCr::MarkerType type, unsigned char additionalType, VdCr::MarkerSizeType sizeType,
                                 double size)
    : m_marker(type, additionalType, sizeType, size)
{
}

// The base is default-constructed here, whereas assignment below does copy the base part.
VdCrMarkerStyle::VdCrMarkerStyle(const VdCrMarkerStyle& source) : VdDbObjectStyle(), m_marker(source.m_marker)
{
}

VdCrMarkerStyle& VdCrMarkerStyle::operator=(const VdCrMarkerStyle& source)
{
    // Assigning a style to itself ends here, before the base part is touched.
    if (this == &source)
        return *this;
    VdDbObjectStyle::operator=(source);
    m_marker = source.m_marker;
    return *this;
}

VdCrMarkerStyle::~VdCrMarkerStyle() = default;

VdCr::MarkerType VdCrMarkerStyle::markerType() const
{
    assertReadEnabled();
    return m_marker.markerType();
}

void VdCrMarkerStyle::setMarkerType(VdCr::MarkerType type)
{
    // Has to come before the change, here and in the other setters: assertWriteEnabled records the
    // object's state for undo and marks it modified, so a change made earlier would already be in
    // the undo record.
    assertWriteEnabled();
    m_marker.setMarkerType(type);
}

unsigned char VdCrMarkerStyle::additionalMarkerType() const
{
    assertReadEnabled();
    return m_marker.additionalMarkerType();
}

void VdCrMarkerStyle::setAdditionalMarkerType(unsigned char type)
{
    assertWriteEnabled();
    m_marker.setAdditionalMarkerType(type);
}

VdCr::MarkerRotationType VdCrMarkerStyle::markerRotationType() const
{
    assertReadEnabled();
    return m_marker.markerRotationType();
}

bool VdCrMarkerStyle::setMarkerRotationType(VdCr::MarkerRotationType type)
{
    assertWriteEnabled();
    m_marker.setMarkerRotationType(type);
    return true;
}

double VdCrMarkerStyle::markerRotation() const
{
    assertReadEnabled();
    return m_marker.markerRotation();
}

void VdCrMarkerStyle::setMarkerRotation(double rotation)
{
    assertWriteEnabled();
    m_marker.setMarkerRotation(rotation);
}

int VdCrMarkerStyle::useIndividualMarkerRotation() const
{
    assertReadEnabled();
    return m_marker.useIndividualMarkerRotation();
}

void VdCrMarkerStyle::setUseIndividualMarkerRotation(int use)
{
    assertWriteEnabled();
    m_marker.setUseIndividualMarkerRotation(use);
}

VdCr::MarkerSizeType VdCrMarkerStyle::markerSizeType() const
{
    assertReadEnabled();
    return m_marker.markerSizeType();
}

void VdCrMarkerStyle::setMarkerSizeType(VdCr::MarkerSizeType type)
{
    assertWriteEnabled();
    m_marker.setMarkerSizeType(type);
}

double VdCrMarkerStyle::markerSize() const
{
    assertReadEnabled();
    return m_marker.markerSize();
}

int VdCrMarkerStyle::setMarkerSize(double size)
{
    // Tested before write access, so a refused size leaves no undo record and no modified flag:
    // -1.0 and NaN answer 0, while 0.0 is accepted.
    if (!VdCrMarker::isSizeValid(size))
        return 0;
    assertWriteEnabled();
    m_marker.setMarkerSize(size);
    return 1;
}

AcGeScale3d VdCrMarkerStyle::markerScale() const
{
    assertReadEnabled();
    return m_marker.markerScale();
}

void VdCrMarkerStyle::setMarkerScale(double x, double y, double z)
{
    assertWriteEnabled();
    m_marker.setMarkerScale(x, y, z);
}

VdCr::MarkerFormType VdCrMarkerStyle::markerForm() const
{
    assertReadEnabled();
    return m_marker.markerForm();
}

void VdCrMarkerStyle::setMarkerForm(VdCr::MarkerFormType form)
{
    assertWriteEnabled();
    m_marker.setMarkerForm(form);
}

AcDbObjectId VdCrMarkerStyle::markerBlock() const
{
    assertReadEnabled();
    return m_marker.markerBlock();
}

int VdCrMarkerStyle::setMarkerBlock(const AcDbObjectId& block)
{
    // As with the size, a refused block returns before the object is marked as modified.
    if (!VdCrMarker::isBlockOfWorkingDatabase(block))
        return 0;
    assertWriteEnabled();
    m_marker.setMarkerBlock(block);
    return 1;
}

int VdCrMarkerStyle::drawMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const
{
    // The lambdas call the virtual drawers on this object, so an override in a derived style is
    // used; passing VdCrMarker's own drawers would bypass it. The marker calls them only for the
    // drawn form, and a 0 from the first keeps the second from running.
    return m_marker.drawMarker(
        position, rotation, context,
        [this](const AcGePoint3d& p, double r, AcGiWorldDraw* c) { return drawBaseMarker(p, r, c); },
        [this](const AcGePoint3d& p, double r, AcGiWorldDraw* c) { return drawAdditionalMarker(p, r, c); });
}

int VdCrMarkerStyle::getMarkerSize(double& height, double& width) const
{
    return m_marker.getMarkerSize(height, width);
}

int VdCrMarkerStyle::drawBaseMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const
{
    return m_marker.drawBaseMarker(position, rotation, context);
}

int VdCrMarkerStyle::drawAdditionalMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const
{
    return m_marker.drawAdditionalMarker(position, rotation, context);
}
