/*
 * Keeps the geology top profile as a polyline in view coordinates and finds an elevation on it by
 * intersecting it with a vertical line. Setting replaces the vertices, clearing drops them, and
 * copying or assigning a view passes on the base part alone.
 */
#include "VdDbBaseView.h"

#include "db/AcDbXline.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxMembers.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdDbBaseView, VdDbStyleEntity)

namespace vdDbBaseView
{
constexpr double kUndefined = -1e20;
} // namespace vdDbBaseView

VdDbBaseView::VdDbBaseView() = default;

VdDbBaseView::VdDbBaseView(const VdDbBaseView& source) : VdDbStyleEntity(source) {}

VdDbBaseView::~VdDbBaseView() = default;

VdDbBaseView& VdDbBaseView::operator=(const VdDbBaseView& source)
{
    VdDbStyleEntity::operator=(source);
    return *this;
}

void VdDbBaseView::setGeologyTopProfile(const AcGePoint2dArray& points)
{
    m_geologyTopProfile.reset(false, 0);
    for (int i = 0; i < points.length(); ++i)
        m_geologyTopProfile.addVertexAt(static_cast<unsigned int>(i), points[i], 0.0, -1.0, -1.0);
}

void VdDbBaseView::clearGeologyTopProfile()
{
    assertWriteEnabled();
    m_geologyTopProfile.reset(false, 0);
}

double VdDbBaseView::geologyTopProfileElevationAt(double horizontal) const
{
    assertReadEnabled();
    AcDbXline vertical;
    vertical.setBasePoint(AcGePoint3d(horizontal, 0.0, 0.0));
    vertical.setUnitDir(AcGeVector3d::kYAxis);
    if (m_geologyTopProfile.numVerts() == 0)
        return vdDbBaseView::kUndefined;
    AcGePoint3dArray points;
    // The extension lets a value outside the profile be answered too: with vertices (0, 10) and
    // (10, 20), a horizontal value of 15 gives 25.
    m_geologyTopProfile.intersectWith(&vertical, AcDb::kExtendBoth, points);
    return points.isEmpty() ? vdDbBaseView::kUndefined : points[0].y;
}
