/*
 * Binds an output scale and thirteen format strings to names in the inherited registry, so the
 * base filing calls carry them and this class adds just a version number behind them. Both
 * constructors fill the members first and register them last; from then on the accessors and the
 * filing calls work on the same members. The format array, the name table and the value types
 * share one index, so their orders have to change together.
 */
#include "VdDbSettingsGeneral.h"

#include "VdStValueAngle.h"
#include "VdStValueArea.h"
#include "VdStValueDirection.h"
#include "VdStValueDistance.h"
#include "VdStValueDouble.h"
#include "VdStValueGrade.h"
#include "VdStValueInteger.h"
#include "VdStValueStation.h"
#include "VdStValueString.h"
#include "VdStValueVolume.h"

#include "db/AcDbDwgFiler.h"

// The application description ends in a blank, which the token form of the registration
// macro cannot carry.
VD_ACRX_DEFINE_DESC(VdDbSettingsGeneral)
VD_ACRX_DEFINE_RXINIT(VdDbSettingsGeneral, VdDbSettings, 29, 6, 3071,
                      []() -> AcRxObject* { return new VdDbSettingsGeneral(); }, ACRX_T("VDDBSETTINGSGENERAL"),
                      ACRX_T("VdStyles|Хранилище главных установок "))

namespace vdDbSettingsGeneral
{
// The registered names of the formats, in value-type order.
const wchar_t* const kFormatNames[VdDbSettingsGeneral::kFormatCount] = {
    L"FormatInteger", L"FormatString",    L"FormatDouble", L"FormatDistance", L"FormatCoordinate",
    L"FormatElevation", L"FormatAngle",   L"FormatDirection", L"FormatArea", L"FormatVolume",
    L"FormatGrade",   L"FormatStation",   L"FormatPaper"};

// The value type serves directly as an array index, so this range test keeps both format accessors
// inside m_strFormats. It relies on the types being consecutive from kValueInteger to kValuePaper.
bool isFormatType(VdSt::ValueType type)
{
    return type >= VdSt::kValueInteger && type <= VdSt::kValuePaper;
}
} // namespace vdDbSettingsGeneral

VdDbSettingsGeneral::VdDbSettingsGeneral()
{
    // Coordinates and elevations take the distance default, paper the number one.
    m_strFormats[VdSt::kValueInteger] = VdStValueInteger::formatStringDefault();
    m_strFormats[VdSt::kValueString] = VdStValueString::formatStringDefault();
    m_strFormats[VdSt::kValueDouble] = VdStValueDouble::formatStringDefault();
    m_strFormats[VdSt::kValueDistance] = VdStValueDistance::formatStringDefault();
    m_strFormats[VdSt::kValueCoordinate] = VdStValueDistance::formatStringDefault();
    m_strFormats[VdSt::kValueElevation] = VdStValueDistance::formatStringDefault();
    m_strFormats[VdSt::kValueAngle] = VdStValueAngle::formatStringDefault();
    m_strFormats[VdSt::kValueDirection] = VdStValueDirection::formatStringDefault();
    m_strFormats[VdSt::kValueArea] = VdStValueArea::formatStringDefault();
    m_strFormats[VdSt::kValueVolume] = VdStValueVolume::formatStringDefault();
    m_strFormats[VdSt::kValueGrade] = VdStValueGrade::formatStringDefault();
    m_strFormats[VdSt::kValueStation] = VdStValueStation::formatStringDefault();
    m_strFormats[VdSt::kValuePaper] = VdStValueDouble::formatStringDefault();
    // The registry takes addresses, not contents, so a format set later is the one that gets
    // filed.
    registerValues();
}

// The base is default-constructed instead of copied: a copied registry would hold the addresses of
// the source's members. registerValues then binds the members of this object.
VdDbSettingsGeneral::VdDbSettingsGeneral(const VdDbSettingsGeneral& source)
    : VdDbSettings(), m_dOutputScale(source.m_dOutputScale)
{
    for (int i = 0; i < kFormatCount; ++i)
        m_strFormats[i] = source.m_strFormats[i];
    registerValues();
}

// The base part is left out on purpose of the registry: it already points at this object's
// members, and the source's addresses would make this object file and overwrite the other one's
// values.
VdDbSettingsGeneral& VdDbSettingsGeneral::operator=(const VdDbSettingsGeneral& source)
{
    assertWriteEnabled();
    if (this == &source)
        return *this;
    m_dOutputScale = source.m_dOutputScale;
    for (int i = 0; i < kFormatCount; ++i)
        m_strFormats[i] = source.m_strFormats[i];
    return *this;
}

VdDbSettingsGeneral::~VdDbSettingsGeneral() = default;

// The names are the keys in the drawing, so after a rename the values stored under the old name
// would no longer be found. A new value registered here needs no new version number, because the
// named list carries its own count.
void VdDbSettingsGeneral::registerValues()
{
    registerValue(L"OutputScale", &m_dOutputScale);
    // Index 0 binds FormatInteger and index 12 binds FormatPaper, which gives fourteen registered
    // values together with the scale.
    for (int i = 0; i < kFormatCount; ++i)
        registerValue(vdDbSettingsGeneral::kFormatNames[i], &m_strFormats[i]);
}

double VdDbSettingsGeneral::outputScale() const
{
    assertReadEnabled();
    return m_dOutputScale;
}

void VdDbSettingsGeneral::setOutputScale(double scale)
{
    assertWriteEnabled();
    m_dOutputScale = scale;
}

CString VdDbSettingsGeneral::valueFormat(VdSt::ValueType type) const
{
    return vdDbSettingsGeneral::isFormatType(type) ? m_strFormats[type] : CString();
}

void VdDbSettingsGeneral::setValueFormat(VdSt::ValueType type, const CString& format)
{
    // The assertion stands before the range test, so even a call that changes nothing needs write
    // access.
    assertWriteEnabled();
    if (vdDbSettingsGeneral::isFormatType(type))
        m_strFormats[type] = format;
}

Acad::ErrorStatus VdDbSettingsGeneral::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = VdDbSettings::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSettingsGeneral::dwgInFields(AcDbDwgFiler* filer)
{
    // The base consumes the whole named list, which leaves the filer at this class's version
    // number. The members have therefore already been overwritten when that number is tested.
    Acad::ErrorStatus es = VdDbSettings::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
