#include "VdDbGeologySampleLine.h"

#include "VdDbGeologySite.h"
#include "VdRsAlignmentPlan.h"
#include "vdgoRegistration.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGePolyline2d.h"

VD_ACRX_DEFINE_DESC(VdDbGeologySampleLine)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySampleLine, VdDbStyleEntity, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySampleLine(); }, ACRX_T("VDDBGEOLOGYSAMPLELINE"),
    VDGO_APP_TEXT_NO_BLANK(L"Линия геологического разреза"))

namespace vdDbGeologySampleLine
{
// Erases (or unerases) the object with the line as its parent for erase.
void eraseWith(VdDbGeologySampleLine* line, const AcDbObjectId& id, Adesk::Boolean erasing)
{
    AcDbObjectPointer<VdDbStyleEntity> child(id, AcDb::kForWrite, !erasing);
    if (child.openStatus() != Acad::eOk || child->isErased() == erasing)
        return;
    child->setParentForErase(line);
    child->erase(erasing);
    child->resetParentForErase();
}
} // namespace vdDbGeologySampleLine

VdDbGeologySampleLine::VdDbGeologySampleLine() = default;

VdDbGeologySampleLine::~VdDbGeologySampleLine() = default;

AcDbObjectId VdDbGeologySampleLine::geologySiteId() const
{
    assertReadEnabled();
    return m_siteId;
}

void VdDbGeologySampleLine::setGeologySiteId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_siteId = id;
    updateReferences();
}

void VdDbGeologySampleLine::updateReferences()
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbGeologySite> site(m_siteId, AcDb::kForWrite);
    if (site.openStatus() == Acad::eOk)
        site->sampleLineAppend(objectId());
}

AcDbObjectId VdDbGeologySampleLine::geologyExtendedDataId() const
{
    assertReadEnabled();
    return m_extendedDataId;
}

void VdDbGeologySampleLine::setGeologyExtendedDataId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_extendedDataId = id;
}

void VdDbGeologySampleLine::setVertices(const AcGePoint2dArray& points)
{
    assertWriteEnabled();
    m_vertices = points;
}

int VdDbGeologySampleLine::vertexCount() const
{
    assertReadEnabled();
    return m_vertices.length();
}

// Every conversion goes through a plan built afresh from the vertices and thrown away.
void VdDbGeologySampleLine::stationOffset(const AcGePoint2d& point, double& station, double& offset) const
{
    assertReadEnabled();
    VdRsAlignmentPlan plan;
    plan.append(AcGePolyline2d(m_vertices));
    plan.stationOffset(point, station, offset);
}

AcGePoint2d VdDbGeologySampleLine::stationOffset(const AcGePoint2d& point) const
{
    double station = 0.0;
    double offset = 0.0;
    stationOffset(point, station, offset);
    return AcGePoint2d(station, offset);
}

AcGePoint2d VdDbGeologySampleLine::pointLocation(double station, double offset) const
{
    assertReadEnabled();
    VdRsAlignmentPlan plan;
    plan.append(AcGePolyline2d(m_vertices));
    return plan.pointLocation(station, offset);
}

AcGePoint2d VdDbGeologySampleLine::pointLocation(const AcGePoint2d& stationOffset) const
{
    return pointLocation(stationOffset.x, stationOffset.y);
}

int VdDbGeologySampleLine::viewCount() const
{
    assertReadEnabled();
    return m_viewIds.length();
}

void VdDbGeologySampleLine::viewAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (!m_viewIds.contains(id))
        m_viewIds.append(id);
}

void VdDbGeologySampleLine::viewRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_viewIds.remove(id);
}

void VdDbGeologySampleLine::viewRemoveAll()
{
    assertWriteEnabled();
    m_viewIds.setLogicalLength(0);
}

void VdDbGeologySampleLine::viewGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_viewIds;
}

Acad::ErrorStatus VdDbGeologySampleLine::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = AcDbObject::subErase(erasing); es != Acad::eOk)
        return es;
    if (idParenForErase() != m_siteId)
    {
        AcDbObjectPointer<VdDbGeologySite> site(m_siteId, AcDb::kForWrite);
        if (site.openStatus() == Acad::eOk)
        {
            if (erasing)
                site->sampleLineRemove(objectId());
            else
                site->sampleLineAppend(objectId());
        }
    }
    vdDbGeologySampleLine::eraseWith(this, m_extendedDataId, erasing);
    for (int i = 0; i < m_viewIds.length(); ++i)
        vdDbGeologySampleLine::eraseWith(this, m_viewIds[i], erasing);
    return Acad::eOk;
}
