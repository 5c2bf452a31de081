#include "VdRsLabelLayout.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsLabelLayout::VdRsLabelLayout(AcDbObject* owner)
    : m_textStyle(vdstStandardTextStyleId(), nullptr), m_layer(vdstLayerZeroId(), nullptr),
      m_planReadableBias(kDefaultPlanReadableBias), m_forceInsideCurve(0)
{
    setOwnerStyle(owner);
}

VdRsLabelLayout::VdRsLabelLayout(const VdRsLabelLayout& source) : VdRsLabelLayout(nullptr)
{
    *this = source;
}

VdRsLabelLayout& VdRsLabelLayout::operator=(const VdRsLabelLayout& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_textStyle = source.m_textStyle;
    m_visibility = source.m_visibility;
    m_displayMode = source.m_displayMode;
    m_useScale = source.m_useScale;
    m_layer = source.m_layer;
    m_orientationReference = source.m_orientationReference;
    m_planReadableText = source.m_planReadableText;
    m_planReadableBias = source.m_planReadableBias;
    m_forceInsertionType = source.m_forceInsertionType;
    m_forceInsideCurve = source.m_forceInsideCurve;
    m_entityAllowedType = source.m_entityAllowedType;
    m_allowDisplayTag = source.m_allowDisplayTag;
    m_allowInsideCurve = source.m_allowInsideCurve;
    m_allowStationData = source.m_allowStationData;
    setOwnerDbObject(m_pOwnerStyle);
    return *this;
}

VdRsLabelLayout::~VdRsLabelLayout() = default;

void VdRsLabelLayout::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    m_textStyle.setOwnerDbObject(owner);
    m_visibility.setOwnerDbObject(owner);
    m_displayMode.setOwnerDbObject(owner);
    m_useScale.setOwnerDbObject(owner);
    m_layer.setOwnerDbObject(owner);
    m_orientationReference.setOwnerDbObject(owner);
    m_planReadableText.setOwnerDbObject(owner);
    m_planReadableBias.setOwnerDbObject(owner);
    m_forceInsertionType.setOwnerDbObject(owner);
    m_forceInsideCurve.setOwnerDbObject(owner);
}

void VdRsLabelLayout::setOwnerStyle(AcDbObject* style)
{
    m_pOwnerStyle = style;
    setOwnerDbObject(style);
}

VdStPropertyTextStyle& VdRsLabelLayout::textStyle()
{
    assertReadEnabled();
    return m_textStyle;
}

const VdStPropertyTextStyle& VdRsLabelLayout::textStyle() const
{
    assertReadEnabled();
    return m_textStyle;
}

VdStPropertyBoolean& VdRsLabelLayout::visibility()
{
    assertReadEnabled();
    return m_visibility;
}

const VdStPropertyBoolean& VdRsLabelLayout::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

VdStPropertyEnum& VdRsLabelLayout::displayMode()
{
    assertReadEnabled();
    return m_displayMode;
}

const VdStPropertyEnum& VdRsLabelLayout::displayMode() const
{
    assertReadEnabled();
    return m_displayMode;
}

VdStPropertyBoolean& VdRsLabelLayout::useScale()
{
    assertReadEnabled();
    return m_useScale;
}

const VdStPropertyBoolean& VdRsLabelLayout::useScale() const
{
    assertReadEnabled();
    return m_useScale;
}

VdStPropertyLayer& VdRsLabelLayout::layer()
{
    assertReadEnabled();
    return m_layer;
}

const VdStPropertyLayer& VdRsLabelLayout::layer() const
{
    assertReadEnabled();
    return m_layer;
}

VdStPropertyEnum& VdRsLabelLayout::orientationReference()
{
    assertReadEnabled();
    return m_orientationReference;
}

const VdStPropertyEnum& VdRsLabelLayout::orientationReference() const
{
    assertReadEnabled();
    return m_orientationReference;
}

VdStPropertyBoolean& VdRsLabelLayout::planReadableText()
{
    assertReadEnabled();
    return m_planReadableText;
}

const VdStPropertyBoolean& VdRsLabelLayout::planReadableText() const
{
    assertReadEnabled();
    return m_planReadableText;
}

VdStPropertyDouble& VdRsLabelLayout::planReadableBias()
{
    assertReadEnabled();
    return m_planReadableBias;
}

const VdStPropertyDouble& VdRsLabelLayout::planReadableBias() const
{
    assertReadEnabled();
    return m_planReadableBias;
}

VdStPropertyEnum& VdRsLabelLayout::forceInsertionType()
{
    assertReadEnabled();
    return m_forceInsertionType;
}

const VdStPropertyEnum& VdRsLabelLayout::forceInsertionType() const
{
    assertReadEnabled();
    return m_forceInsertionType;
}

VdStPropertyBoolean& VdRsLabelLayout::forceInsideCurve()
{
    assertReadEnabled();
    return m_forceInsideCurve;
}

const VdStPropertyBoolean& VdRsLabelLayout::forceInsideCurve() const
{
    assertReadEnabled();
    return m_forceInsideCurve;
}

Adesk::UInt8 VdRsLabelLayout::entityAllowedType() const
{
    assertReadEnabled();
    return m_entityAllowedType;
}

void VdRsLabelLayout::setEntityAllowedType(Adesk::UInt8 mask)
{
    assertWriteEnabled();
    m_entityAllowedType = mask;
}

int VdRsLabelLayout::allowDisplayTag() const
{
    assertReadEnabled();
    return m_allowDisplayTag;
}

void VdRsLabelLayout::setAllowDisplayTag(int allow)
{
    assertWriteEnabled();
    m_allowDisplayTag = allow;
}

int VdRsLabelLayout::allowInsideCurve() const
{
    assertReadEnabled();
    return m_allowInsideCurve;
}

void VdRsLabelLayout::setAllowInsideCurve(int allow)
{
    assertWriteEnabled();
    m_allowInsideCurve = allow;
}

int VdRsLabelLayout::allowStationData() const
{
    assertReadEnabled();
    return m_allowStationData;
}

void VdRsLabelLayout::setAllowStationData(int allow)
{
    assertWriteEnabled();
    m_allowStationData = allow;
}

Acad::ErrorStatus VdRsLabelLayout::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Acad::eOk)
        return es;
    m_textStyle.dwgOutFields(filer);
    m_visibility.dwgOutFields(filer);
    m_displayMode.dwgOutFields(filer);
    m_useScale.dwgOutFields(filer);
    m_layer.dwgOutFields(filer);
    m_orientationReference.dwgOutFields(filer);
    m_planReadableText.dwgOutFields(filer);
    m_planReadableBias.dwgOutFields(filer);
    m_forceInsertionType.dwgOutFields(filer);
    m_forceInsideCurve.dwgOutFields(filer);
    filer->writeUInt8(m_entityAllowedType);
    filer->writeBoolean(m_allowDisplayTag != 0);
    filer->writeBoolean(m_allowInsideCurve != 0);
    filer->writeBoolean(m_allowStationData != 0);
    filer->writeInt32(0); // components
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsLabelLayout::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    m_textStyle.dwgInFields(filer);
    m_visibility.dwgInFields(filer);
    m_displayMode.dwgInFields(filer);
    m_useScale.dwgInFields(filer);
    m_layer.dwgInFields(filer);
    m_orientationReference.dwgInFields(filer);
    m_planReadableText.dwgInFields(filer);
    m_planReadableBias.dwgInFields(filer);
    m_forceInsertionType.dwgInFields(filer);
    m_forceInsideCurve.dwgInFields(filer);
    Adesk::UInt8 mask = 0;
    if (filer->readUInt8(&mask) == Acad::eOk)
        m_entityAllowedType = mask;
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_allowDisplayTag = flag ? 1 : 0;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_allowInsideCurve = flag ? 1 : 0;
    if (version >= 2 && filer->readBoolean(&flag) == Acad::eOk)
        m_allowStationData = flag ? 1 : 0;
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, 1))
        return Acad::eFilerError;
    if (count != 0)
        return Acad::eNotImplementedYet; // components are not kept by this layout
    return filer->filerStatus();
}
