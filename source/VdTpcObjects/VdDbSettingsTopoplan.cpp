/*
 * Keeps two settings of the 2-D slope, a layer name and a style id, and hands their addresses to
 * the base class under fixed names. Both constructors register them, createDefault fills them from
 * the working drawing, and the kind-based accessors answer for the slope kind alone. Filing adds a
 * version number after the base part.
 */
#include "VdDbSettingsTopoplan.h"

#include "VdTcStyleManager.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbSettingsTopoplan, VdDbSettings, 29, 6, 0, VdDbSettingsTopoplan,
                        VdTpcObjects | Установки топоплана)

VdDbSettingsTopoplan::VdDbSettingsTopoplan(AcDbDatabase*)
{
    registerValues();
}

// The base is default-constructed and the two values are copied here; registerValues then
// registers this object's own members, since the addresses registered by the source point into the
// source.
VdDbSettingsTopoplan::VdDbSettingsTopoplan(const VdDbSettingsTopoplan& source)
    : VdDbSettings(), m_layerNameSlope2d(source.m_layerNameSlope2d), m_slope2dStyle(source.m_slope2dStyle)
{
    registerValues();
}

VdDbSettingsTopoplan& VdDbSettingsTopoplan::operator=(const VdDbSettingsTopoplan& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    m_layerNameSlope2d = source.m_layerNameSlope2d;
    m_slope2dStyle = source.m_slope2dStyle;
    return *this;
}

VdDbSettingsTopoplan::~VdDbSettingsTopoplan() = default;

// Runs once per construction. The strings are the names under which the values are filed, so
// renaming one would lose that value in drawings already saved.
void VdDbSettingsTopoplan::registerValues()
{
    registerValue(L"LayerNameSlope2d", &m_layerNameSlope2d);
    registerValue(L"Slope2dStyle", &m_slope2dStyle);
}

void VdDbSettingsTopoplan::createDefault(AcDbDatabase*)
{
    assertWriteEnabled();
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* working = services != nullptr ? services->workingDatabase() : nullptr;
    VdTcStyleManager* manager = vdtcStyleManager();
    // Without a style manager or a working drawing the id stays null, while the layer name below
    // is set in either case.
    m_slope2dStyle = manager != nullptr && working != nullptr
                         ? manager->styleStandard(VdTc::kStyleSlope2d, working)
                         : AcDbObjectId();
    m_layerNameSlope2d = L"A_2D_ОТКОС";
}

CString VdDbSettingsTopoplan::layerName(VdTc::ObjectType type) const
{
    assertReadEnabled();
    return type == VdTc::kObjectSlope2d ? m_layerNameSlope2d : CString();
}

void VdDbSettingsTopoplan::setLayerName(VdTc::ObjectType type, const CString& name)
{
    if (type != VdTc::kObjectSlope2d)
        return;
    assertWriteEnabled();
    m_layerNameSlope2d = name;
}

AcDbObjectId VdDbSettingsTopoplan::styleId(VdTc::StyleType type) const
{
    assertReadEnabled();
    return type == VdTc::kStyleSlope2d ? m_slope2dStyle : AcDbObjectId();
}

void VdDbSettingsTopoplan::setStyleId(VdTc::StyleType type, const AcDbObjectId& id)
{
    if (type != VdTc::kStyleSlope2d)
        return;
    assertWriteEnabled();
    m_slope2dStyle = id;
}

Acad::ErrorStatus VdDbSettingsTopoplan::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = VdDbSettings::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // No value follows the version, because both go through the base by name.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSettingsTopoplan::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = VdDbSettings::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // The version comes after the base part, so that part has already been read when a newer
    // version is refused.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
