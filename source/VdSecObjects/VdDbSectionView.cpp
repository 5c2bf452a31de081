#include "VdDbSectionView.h"

#include "VdDbCrossSection.h"
#include "VdDbSampleLine.h"
#include "VdRsCrossSectionPoint.h"
#include "VdScObjectsApp.h"
#include "VdSecObjectsModule.h"

#include "db/AcDbObjectPointer.h"

#include <algorithm>
#include <cmath>

// Registered without a constructor until the view's drawing and filing are part of it.
ACRX_NO_CONS_DEFINE_MEMBERS(VdDbSectionView, VdDbBaseView)

namespace vdDbSectionView
{
constexpr double kUndefined = -1e20;

// Widens [datum, maximum] to take in [lower, upper]; an undefined window becomes it.
void widen(double& datum, double& maximum, double lower, double upper)
{
    if (datum == kUndefined || maximum == kUndefined)
    {
        datum = lower;
        maximum = upper;
        return;
    }
    datum = std::min(datum, lower);
    maximum = std::max(maximum, upper);
}
} // namespace vdDbSectionView

VdDbSectionView::VdDbSectionView() = default;

VdDbSectionView::VdDbSectionView(const VdDbSectionView& source) : VdDbBaseView()
{
    *this = source;
}

VdDbSectionView& VdDbSectionView::operator=(const VdDbSectionView& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source);
    VdDbBaseView::operator=(source);
    m_position = source.m_position;
    m_leftOffset = source.m_leftOffset;
    m_rightOffset = source.m_rightOffset;
    m_datumElevation = source.m_datumElevation;
    m_maximumElevation = source.m_maximumElevation;
    m_offsetDynamic = source.m_offsetDynamic;
    m_elevationDynamic = source.m_elevationDynamic;
    m_scaleHorizontal = source.m_scaleHorizontal;
    m_scaleVertical = source.m_scaleVertical;
    m_sampleLineId = source.m_sampleLineId;
    m_sectionViewGroupId = source.m_sectionViewGroupId;
    return *this;
}

VdDbSectionView::~VdDbSectionView() = default;

AcGePoint3d VdDbSectionView::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbSectionView::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

double VdDbSectionView::scaleHorizontal() const
{
    assertReadEnabled();
    return m_scaleHorizontal;
}

void VdDbSectionView::setScaleHorizontal(double scale)
{
    assertWriteEnabled();
    m_scaleHorizontal = scale;
}

double VdDbSectionView::scaleVertical() const
{
    assertReadEnabled();
    return m_scaleVertical;
}

void VdDbSectionView::setScaleVertical(double scale)
{
    assertWriteEnabled();
    m_scaleVertical = scale;
}

void VdDbSectionView::setScale(double horizontal, double vertical)
{
    assertWriteEnabled();
    m_scaleHorizontal = horizontal;
    m_scaleVertical = vertical;
}

double VdDbSectionView::leftOffset() const
{
    assertReadEnabled();
    return m_leftOffset;
}

int VdDbSectionView::setLeftOffset(double offset)
{
    assertWriteEnabled();
    if (offset > 0.0)
        return 0;
    m_leftOffset = offset;
    return 1;
}

double VdDbSectionView::rightOffset() const
{
    assertReadEnabled();
    return m_rightOffset;
}

int VdDbSectionView::setRightOffset(double offset)
{
    assertWriteEnabled();
    if (offset < 0.0)
        return 0;
    m_rightOffset = offset;
    return 1;
}

double VdDbSectionView::width() const
{
    assertReadEnabled();
    return m_rightOffset - m_leftOffset;
}

double VdDbSectionView::datumElevation() const
{
    assertReadEnabled();
    return m_datumElevation;
}

int VdDbSectionView::setDatumElevation(double elevation)
{
    assertWriteEnabled();
    if (elevation > m_maximumElevation)
        return 0;
    m_datumElevation = elevation;
    return 1;
}

double VdDbSectionView::maximumElevation() const
{
    assertReadEnabled();
    return m_maximumElevation;
}

int VdDbSectionView::setMaximumElevation(double elevation)
{
    assertWriteEnabled();
    if (elevation < m_datumElevation)
        return 0;
    m_maximumElevation = elevation;
    return 1;
}

int VdDbSectionView::setElevationRange(double datum, double maximum)
{
    assertWriteEnabled();
    if (datum > maximum)
        return 0;
    m_datumElevation = datum;
    m_maximumElevation = maximum;
    return 1;
}

int VdDbSectionView::setOffsetElevation(double left, double right, double datum, double maximum)
{
    assertWriteEnabled();
    m_leftOffset = left;
    m_rightOffset = right;
    m_datumElevation = datum;
    m_maximumElevation = maximum;
    return 1;
}

int VdDbSectionView::isOffsetValid(double offset) const
{
    assertReadEnabled();
    return m_leftOffset - 1e-10 <= offset && offset <= m_rightOffset + 1e-10 ? 1 : 0;
}

int VdDbSectionView::isElevationValid(double elevation) const
{
    assertReadEnabled();
    return m_datumElevation - 1e-10 <= elevation && elevation <= m_maximumElevation + 1e-10 ? 1 : 0;
}

int VdDbSectionView::isOffsetDynamic() const
{
    assertReadEnabled();
    return m_offsetDynamic;
}

void VdDbSectionView::setOffsetDynamic(int dynamic)
{
    assertWriteEnabled();
    m_offsetDynamic = dynamic;
}

int VdDbSectionView::isElevationDynamic() const
{
    assertReadEnabled();
    return m_elevationDynamic;
}

void VdDbSectionView::setElevationDynamic(int dynamic)
{
    assertWriteEnabled();
    m_elevationDynamic = dynamic;
}

AcDbObjectId VdDbSectionView::sampleLineId() const
{
    assertReadEnabled();
    return m_sampleLineId;
}

void VdDbSectionView::setSampleLineId(const AcDbObjectId& id)
{
    m_sampleLineId = id;
}

AcDbObjectId VdDbSectionView::sectionViewGroupId() const
{
    assertReadEnabled();
    return m_sectionViewGroupId;
}

void VdDbSectionView::setSectionViewGroupId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionViewGroupId = id;
}

int VdDbSectionView::isGroupView() const
{
    assertReadEnabled();
    return m_sectionViewGroupId.isNull() ? 0 : 1;
}

AcGePoint3d VdDbSectionView::transToAcad(double offset, double elevation, int /*useBreaks*/) const
{
    assertReadEnabled();
    return AcGePoint3d(m_position.x + offset * m_scaleHorizontal,
                       m_position.y + (elevation - m_datumElevation) * m_scaleVertical, 0.0);
}

AcGePoint3d VdDbSectionView::transToAcad(const AcGePoint2d& point, int useBreaks) const
{
    return transToAcad(point.x, point.y, useBreaks);
}

AcGePoint2d VdDbSectionView::transToOfEl(const AcGePoint3d& point) const
{
    assertReadEnabled();
    return AcGePoint2d((point.x - m_position.x) / m_scaleHorizontal,
                       (point.y - m_position.y) / m_scaleVertical + m_datumElevation);
}

AcGePoint2d VdDbSectionView::transToView(const AcGePoint3d& point) const
{
    return transToOfEl(point);
}

AcGeBoundBlock2d VdDbSectionView::bound() const
{
    assertReadEnabled();
    return AcGeBoundBlock2d(AcGePoint2d(m_leftOffset, m_datumElevation),
                            AcGePoint2d(m_rightOffset, m_maximumElevation));
}

AcGeBoundBlock2d VdDbSectionView::acadBound() const
{
    const AcGePoint3d low = transToAcad(leftOffset(), datumElevation(), 0);
    const AcGePoint3d high = transToAcad(rightOffset(), maximumElevation(), 0);
    return AcGeBoundBlock2d(AcGePoint2d(low.x, low.y), AcGePoint2d(high.x, high.y));
}

void VdDbSectionView::updateOffsetDynamic()
{
    AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return;
    m_leftOffset = line->leftOffset();
    m_rightOffset = line->rightOffset();
}

void VdDbSectionView::updateElevationDynamic()
{
    using vdDbSectionView::kUndefined;
    AcDbObjectIdArray sections;
    AcDbObjectId redSectionId;
    AcDbObjectId geologyId;
    {
        AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return;
        line->sectionGetObjectIdArray(sections);
        redSectionId = line->redSectionId();
        geologyId = line->geologyExtendedDataId();
    }
    double datum = kUndefined;
    double maximum = kUndefined;
    for (int i = 0; i < sections.length(); ++i)
    {
        AcDbObjectPointer<VdDbCrossSection> section(sections[i], AcDb::kForRead);
        if (section.openStatus() != Acad::eOk)
            continue;
        for (int j = 0; j < section->pointCount(); ++j)
        {
            const double z = section->pointAt(j)->elevation();
            vdDbSectionView::widen(datum, maximum, z, z);
        }
    }
    const VdScObjectsApp* app = vdscModuleApp();
    // The design section: (least offset, greatest elevation) and (greatest offset, least
    // elevation).
    if (app != nullptr && app->redSectionBoundFunc != nullptr)
    {
        AcGePoint2d upperLeft(0.0, 0.0);
        AcGePoint2d lowerRight(0.0, 0.0);
        if (app->redSectionBoundFunc(redSectionId, upperLeft, lowerRight) != 0)
            vdDbSectionView::widen(datum, maximum, lowerRight.y, upperLeft.y);
    }
    // The geological section: the lower elevation first, the upper second.
    if (app != nullptr && app->geologySectionBorderFunc != nullptr)
    {
        AcGePoint2d low(0.0, 0.0);
        AcGePoint2d high(0.0, 0.0);
        if (app->geologySectionBorderFunc(geologyId, low, high) != 0)
            vdDbSectionView::widen(datum, maximum, low.y, high.y);
    }
    if (datum == kUndefined || maximum == kUndefined)
    {
        m_datumElevation = 0.0;
        m_maximumElevation = 20.0;
        return;
    }
    roundElevationWindow(datum, maximum);
    m_datumElevation = datum;
    m_maximumElevation = maximum;
}

void VdDbSectionView::roundElevationWindow(double& datum, double& maximum)
{
    // k is the whole number of 5-unit steps in |v|, truncated toward zero.
    const auto steps = [](double v) { return std::trunc(std::fabs(v) / 5.0); };
    const double kd = steps(datum);
    datum = datum >= 0.0 ? 5.0 * (kd - 1.0) : -5.0 * (kd + 2.0);
    const double km = steps(maximum);
    maximum = maximum >= 0.0 ? 5.0 * (km + 2.0) : 5.0 * (1.0 - km);
}
