#include "VdRsLabelEntityLine.h"

#include "VdRsLabelLayout.h"
#include "VdStConstants.h"
#include "vdstDrawFunctions.h"
#include "vdstLabelDrawFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

namespace vdRsLabelEntityLine
{
AcDbObjectId byBlockLinetype()
{
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? db->byBlockLinetype() : AcDbObjectId();
}

bool isUndefined(const AcGePoint2d& point)
{
    return point.isEqualTo(g_ptUndefined2d);
}
} // namespace vdRsLabelEntityLine

VdRsLabelEntityLine::VdRsLabelEntityLine(AcDbObject* owner)
    : VdRsLabelEntity(owner), m_startPointAnchorEntity(g_strObject, owner), m_startPointAnchorPoint(0, owner),
      m_useEndPointAnchor(0, owner), m_endPointAnchorEntity(g_strObject, owner), m_endPointAnchorPoint(0, owner),
      m_length(1.0, owner), m_angle(0.0, owner), m_startPointXOffset(0.0, owner), m_startPointYOffset(0.0, owner),
      m_endPointXOffset(0.0, owner), m_endPointYOffset(0.0, owner), m_color(AcCmColor(), owner),
      m_linetype(vdRsLabelEntityLine::byBlockLinetype(), owner),
      m_lineweight(static_cast<Adesk::UInt32>(AcDb::kLnWtByLayer), owner)
{
}

VdRsLabelEntityLine::VdRsLabelEntityLine(const VdRsLabelEntityLine& source) : VdRsLabelEntityLine(nullptr)
{
    *this = source;
}

VdRsLabelEntityLine& VdRsLabelEntityLine::operator=(const VdRsLabelEntityLine& source)
{
    if (this == &source)
        return *this;
    VdRsLabelEntity::operator=(source);
    m_startPointAnchorEntity = source.m_startPointAnchorEntity;
    m_startPointAnchorPoint = source.m_startPointAnchorPoint;
    m_useEndPointAnchor = source.m_useEndPointAnchor;
    m_endPointAnchorEntity = source.m_endPointAnchorEntity;
    m_endPointAnchorPoint = source.m_endPointAnchorPoint;
    m_length = source.m_length;
    m_angle = source.m_angle;
    m_startPointXOffset = source.m_startPointXOffset;
    m_startPointYOffset = source.m_startPointYOffset;
    m_endPointXOffset = source.m_endPointXOffset;
    m_endPointYOffset = source.m_endPointYOffset;
    m_color = source.m_color;
    m_linetype = source.m_linetype;
    m_lineweight = source.m_lineweight;
    return *this;
}

VdRsLabelEntityLine::~VdRsLabelEntityLine() = default;

// --- Properties ------------------------------------------------------------------------------

#define VD_LABEL_LINE_PROPERTY(Type, accessor, member)                                                                 \
    Type& VdRsLabelEntityLine::accessor()                                                                              \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return member;                                                                                                 \
    }                                                                                                                  \
    const Type& VdRsLabelEntityLine::accessor() const                                                                  \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return member;                                                                                                 \
    }

VD_LABEL_LINE_PROPERTY(VdStPropertyString, startPointAnchorEntity, m_startPointAnchorEntity)
VD_LABEL_LINE_PROPERTY(VdStPropertyEnum, startPointAnchorPoint, m_startPointAnchorPoint)
VD_LABEL_LINE_PROPERTY(VdStPropertyBoolean, useEndPointAnchor, m_useEndPointAnchor)
VD_LABEL_LINE_PROPERTY(VdStPropertyString, endPointAnchorEntity, m_endPointAnchorEntity)
VD_LABEL_LINE_PROPERTY(VdStPropertyEnum, endPointAnchorPoint, m_endPointAnchorPoint)
VD_LABEL_LINE_PROPERTY(VdStPropertyDouble, length, m_length)
VD_LABEL_LINE_PROPERTY(VdStPropertyDouble, angle, m_angle)
VD_LABEL_LINE_PROPERTY(VdStPropertyDouble, startPointXOffset, m_startPointXOffset)
VD_LABEL_LINE_PROPERTY(VdStPropertyDouble, startPointYOffset, m_startPointYOffset)
VD_LABEL_LINE_PROPERTY(VdStPropertyDouble, endPointXOffset, m_endPointXOffset)
VD_LABEL_LINE_PROPERTY(VdStPropertyDouble, endPointYOffset, m_endPointYOffset)
VD_LABEL_LINE_PROPERTY(VdStPropertyColor, color, m_color)
VD_LABEL_LINE_PROPERTY(VdStPropertyLinetype, linetype, m_linetype)
VD_LABEL_LINE_PROPERTY(VdStPropertyEnum, lineweight, m_lineweight)

#undef VD_LABEL_LINE_PROPERTY

// --- Anchors ---------------------------------------------------------------------------------

int VdRsLabelEntityLine::setStartPointAnchorEntity(const CString& name)
{
    assertWriteEnabled();
    Adesk::UInt32 point = m_startPointAnchorPoint.value();
    if (prepareAnchor(name, point) == 0)
        return 0;
    m_startPointAnchorPoint.setValue(point);
    m_startPointAnchorEntity.setValue(name);
    return 1;
}

int VdRsLabelEntityLine::setEndPointAnchorEntity(const CString& name)
{
    assertWriteEnabled();
    Adesk::UInt32 point = m_endPointAnchorPoint.value();
    if (prepareAnchor(name, point) == 0)
        return 0;
    m_endPointAnchorPoint.setValue(point);
    m_endPointAnchorEntity.setValue(name);
    return 1;
}

int VdRsLabelEntityLine::isAnchor(const CString& name) const
{
    assertReadEnabled();
    return m_startPointAnchorEntity.value() == name || m_endPointAnchorEntity.value() == name ? 1 : 0;
}

void VdRsLabelEntityLine::removeAnchor(const CString& name)
{
    assertWriteEnabled();
    const Adesk::UInt32 number = static_cast<Adesk::UInt32>(featureAnchorNumber());
    if (m_startPointAnchorEntity.value() == name)
    {
        m_startPointAnchorEntity.setValue(g_strObject);
        m_startPointAnchorPoint.setValue(number);
    }
    if (m_endPointAnchorEntity.value() == name)
    {
        m_endPointAnchorEntity.setValue(g_strObject);
        m_endPointAnchorPoint.setValue(number);
    }
}

int VdRsLabelEntityLine::checkAnchor(const CString& name) const
{
    assertReadEnabled();
    return checkAnchorEntities(name, {m_startPointAnchorEntity.value(), m_endPointAnchorEntity.value()});
}

// --- Kind ------------------------------------------------------------------------------------

void VdRsLabelEntityLine::setOwnerDbObject(AcDbObject* owner)
{
    VdRsLabelEntity::setOwnerDbObject(owner);
    m_startPointAnchorEntity.setOwnerDbObject(owner);
    m_startPointAnchorPoint.setOwnerDbObject(owner);
    m_useEndPointAnchor.setOwnerDbObject(owner);
    m_endPointAnchorEntity.setOwnerDbObject(owner);
    m_endPointAnchorPoint.setOwnerDbObject(owner);
    m_length.setOwnerDbObject(owner);
    m_angle.setOwnerDbObject(owner);
    m_startPointXOffset.setOwnerDbObject(owner);
    m_startPointYOffset.setOwnerDbObject(owner);
    m_endPointXOffset.setOwnerDbObject(owner);
    m_endPointYOffset.setOwnerDbObject(owner);
    m_color.setOwnerDbObject(owner);
    m_linetype.setOwnerDbObject(owner);
    m_lineweight.setOwnerDbObject(owner);
}

VdSt::LabelEntityType VdRsLabelEntityLine::type() const
{
    assertReadEnabled();
    return VdSt::kLabelEntityLine;
}

VdRsLabelEntity* VdRsLabelEntityLine::clone() const
{
    return new VdRsLabelEntityLine(*this);
}

// --- Geometry --------------------------------------------------------------------------------

bool VdRsLabelEntityLine::isGraphReversed() const
{
    const VdRsLabelLayout* layout = ownerLayout();
    return layout != nullptr && layout->featureData().isGraphReversed() != 0;
}

AcGePoint2d VdRsLabelEntityLine::anchoredPoint(const CString& anchorEntity, Adesk::UInt32 anchorPoint, double xOffset,
                                               double yOffset) const
{
    AcGePoint2d point = anchorPointLocation(anchorEntity, anchorPoint);
    if (vdRsLabelEntityLine::isUndefined(point))
        return g_ptUndefined2d;
    AcGeVector2d direction = anchorDirection(anchorEntity, anchorPoint);
    direction.normalize();
    const double s = vdstLabelScaleFactor(ownerLayout());
    if (xOffset != 0.0)
    {
        // Along the graph: a reversed graph runs the other way.
        const AcGeVector2d along = isGraphReversed() ? -direction : direction;
        point += along * (s * xOffset);
    }
    if (yOffset != 0.0)
        point += direction.perpVector() * (s * yOffset);
    return point;
}

AcGePoint2d VdRsLabelEntityLine::acadStartPointLocation() const
{
    assertReadEnabled();
    return anchoredPoint(m_startPointAnchorEntity.value(), m_startPointAnchorPoint.value(),
                         m_startPointXOffset.value(), m_startPointYOffset.value());
}

AcGePoint2d VdRsLabelEntityLine::acadEndPointLocation() const
{
    assertReadEnabled();
    if (m_useEndPointAnchor.value() == 1)
        return anchoredPoint(m_endPointAnchorEntity.value(), m_endPointAnchorPoint.value(), m_endPointXOffset.value(),
                             m_endPointYOffset.value());
    const AcGePoint2d start = acadStartPointLocation();
    if (vdRsLabelEntityLine::isUndefined(start))
        return g_ptUndefined2d;
    // A free end: along the start anchor's direction turned by the angle.
    AcGeVector2d direction = anchorDirection(m_startPointAnchorEntity.value(), m_startPointAnchorPoint.value());
    direction.normalize();
    direction.rotateBy(m_angle.value());
    if (isGraphReversed())
        direction.negate();
    return start + direction * (vdstLabelScaleFactor(ownerLayout()) * m_length.value());
}

AcGePoint2d VdRsLabelEntityLine::acadMiddlePointLocation() const
{
    assertReadEnabled();
    const AcGePoint2d start = acadStartPointLocation();
    const AcGePoint2d end = acadEndPointLocation();
    if (vdRsLabelEntityLine::isUndefined(start) || vdRsLabelEntityLine::isUndefined(end))
        return g_ptUndefined2d;
    return AcGePoint2d((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);
}

AcGePoint2d VdRsLabelEntityLine::acadPointLocation(Adesk::UInt8 pointCode) const
{
    switch (pointCode)
    {
    case 0:
        return acadStartPointLocation();
    case 1:
        return acadMiddlePointLocation();
    case 2:
        return acadEndPointLocation();
    default:
        return g_ptUndefined2d;
    }
}

AcGeVector2d VdRsLabelEntityLine::acadDirection() const
{
    const AcGeVector2d direction = acadEndPointLocation() - acadStartPointLocation();
    return direction.isZeroLength() ? AcGeVector2d::kXAxis : direction;
}

AcDbEntity* VdRsLabelEntityLine::acadEntity() const
{
    const AcGePoint2d start = acadStartPointLocation();
    const AcGePoint2d end = acadEndPointLocation();
    if (vdRsLabelEntityLine::isUndefined(start) || vdRsLabelEntityLine::isUndefined(end))
        return nullptr;
    auto* line = new AcDbLine(AcGePoint3d(start.x, start.y, 0.0), AcGePoint3d(end.x, end.y, 0.0));
    line->setColor(m_color.value(), true);
    line->setLinetype(m_linetype.value(), true);
    line->setLineWeight(static_cast<AcDb::LineWeight>(static_cast<Adesk::Int32>(m_lineweight.value())), true);
    return line;
}

void VdRsLabelEntityLine::drawEntity(AcGiWorldDraw* worldDraw, AcDbEntity* labelled)
{
    assertReadEnabled();
    if (!vdstLabelIsDrawn(this, worldDraw))
        return;
    AcDbEntity* line = acadEntity();
    if (line == nullptr)
        return;
    if (AcDbLayerTableRecord* layer =
            vdstLabelOpenLayer(ownerLayout(), worldDraw, line, labelled, L"VdRsLabelEntityLine"))
    {
        // The drawn line carries the real properties as well: drawing it sets them as its traits.
        const AcCmColor color = vdstConvertLogicalToRealColor(m_color.value(), layer, labelled);
        const AcDbObjectId linetype = vdstConvertLogicalToRealLinetype(m_linetype.value(), layer, labelled);
        const AcDb::LineWeight weight = vdstConvertLogicalToRealLineweight(
            static_cast<AcDb::LineWeight>(static_cast<Adesk::Int32>(m_lineweight.value())), layer, labelled);
        AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
        traits.setTrueColor(color.entityColor());
        traits.setLineType(linetype);
        traits.setLineWeight(weight);
        line->setColor(color, true);
        line->setLinetype(linetype, true);
        line->setLineWeight(weight, true);
        worldDraw->geometry().draw(line);
        layer->close();
    }
    delete line;
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus VdRsLabelEntityLine::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = VdRsLabelEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    m_startPointAnchorEntity.dwgOutFields(filer);
    m_startPointAnchorPoint.dwgOutFields(filer);
    m_useEndPointAnchor.dwgOutFields(filer);
    m_endPointAnchorEntity.dwgOutFields(filer);
    m_endPointAnchorPoint.dwgOutFields(filer);
    m_length.dwgOutFields(filer);
    m_angle.dwgOutFields(filer);
    m_startPointXOffset.dwgOutFields(filer);
    m_startPointYOffset.dwgOutFields(filer);
    m_endPointXOffset.dwgOutFields(filer);
    m_endPointYOffset.dwgOutFields(filer);
    m_color.dwgOutFields(filer);
    m_linetype.dwgOutFields(filer);
    m_lineweight.dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsLabelEntityLine::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsLabelEntityLine::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsLabelEntityLine::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsLabelEntityLine::readFields(AcDbDwgFiler* filer)
{
    // A newer version puts back what the base part read, so that nothing changes.
    const VdRsLabelEntityLine before(*this);
    Acad::ErrorStatus es = VdRsLabelEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
    {
        *this = before;
        return Acad::eMakeMeProxy;
    }
    if (version == 0)
        return filer->filerStatus();
    m_startPointAnchorEntity.dwgInFields(filer);
    m_startPointAnchorPoint.dwgInFields(filer);
    m_useEndPointAnchor.dwgInFields(filer);
    m_endPointAnchorEntity.dwgInFields(filer);
    m_endPointAnchorPoint.dwgInFields(filer);
    m_length.dwgInFields(filer);
    m_angle.dwgInFields(filer);
    m_startPointXOffset.dwgInFields(filer);
    m_startPointYOffset.dwgInFields(filer);
    m_endPointXOffset.dwgInFields(filer);
    m_endPointYOffset.dwgInFields(filer);
    m_color.dwgInFields(filer);
    m_linetype.dwgInFields(filer);
    m_lineweight.dwgInFields(filer);
    return filer->filerStatus();
}
