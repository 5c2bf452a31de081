/*
 * Holds a drawing's default profile styles, snap settings and fault styles as plain members that
 * are also registered by name with the VdDbSettings base. Both constructors register the members
 * before values are copied or read. The style ids sit in an array whose index ties together
 * kStyleKinds, kStyleNames and m_styleIds, so the three must keep one order. createDefault fills
 * an object from the standard styles, fixDatabase upgrades one by its content version, and the dwg
 * methods file a separate record version after the base part.
 */
#include "VdDbSettingsProfile.h"

#include "VdPfStyleManager.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

// The description's class text ends in a blank, which the token form of the registration
// macro cannot carry.
VD_ACRX_DEFINE_DESC(VdDbSettingsProfile)
VD_ACRX_DEFINE_RXINIT(VdDbSettingsProfile, VdDbSettings, 29, 6, 0,
                      []() -> AcRxObject* {
                          // The constructor ignores the database it is given, so an object made
                          // here has null style ids and snaps off until createDefault or a read
                          // fills it.
                          return new VdDbSettingsProfile(acdbHostApplicationServices()->workingDatabase());
                      },
                      ACRX_T("VDDBSETTINGSPROFILE"), VDPF_PROXY_DESCRIPTION(L"Установки профиля "))

const VdPf::StyleType VdDbSettingsProfile::kStyleKinds[kStyleKindCount] = {
    VdPf::kStyleProfile,      VdPf::kStyleLabelSet,       VdPf::kStyleLabelStation,
    VdPf::kStyleLabelPVI,     VdPf::kStyleLabelTangent,   VdPf::kStyleLabelCurve,
    VdPf::kStyleLabelHGP,     VdPf::kStyleLabelVGP,       VdPf::kStyleLabelStationData,
    VdPf::kStyleStationDataSet, VdPf::kStyleView,         VdPf::kStyleViewLabelStationElevation,
    VdPf::kStyleViewLabelDepth, VdPf::kStyleBandSet,      VdPf::kStyleBandProfile,
    VdPf::kStyleBandVG,       VdPf::kStyleBandHG,         VdPf::kStyleBandSD,
    VdPf::kStyleBandError};

namespace vdDbSettingsProfile
{
// The registered names of the default styles, in the order of the style kinds.
const wchar_t* const kStyleNames[VdDbSettingsProfile::kStyleKindCount] = {
    L"ProfileObjectStyle",       L"ProfileLabelSet",          L"ProfileLabelStyleStation",
    L"ProfileLabelStylePVI",     L"ProfileLabelStyleTangent", L"ProfileLabelStyleCurve",
    L"ProfileLabelStyleHGP",     L"ProfileLabelStyleVGP",     L"ProfileLabelStyleStationData",
    L"ProfileStationDataSet",    L"ViewObjectStyle",          L"ViewLabelStyleStationElevation",
    L"ViewLabelStyleDepth",      L"ViewBandSet",              L"ViewBandStyleProfile",
    L"ViewBandStyleVG",          L"ViewBandStyleHG",          L"ViewBandStyleSD",
    L"ViewBandStyleError"};

// The entry "Стандартный" of the node of the kind; null when the node is missing or does not
// open.
AcDbObjectId standardOf(VdPf::StyleType type, AcDbDatabase* db)
{
    return VdPfStyleManager().styleStandard(type, db);
}
} // namespace vdDbSettingsProfile

VdDbSettingsProfile::VdDbSettingsProfile(AcDbDatabase* /*db*/)
{
    registerValues();
}

// The base is default constructed, not copied from source. registerValues then binds this object's
// own members, and copyValues fills them.
VdDbSettingsProfile::VdDbSettingsProfile(const VdDbSettingsProfile& source) : VdDbSettings()
{
    registerValues();
    copyValues(source);
}

VdDbSettingsProfile::~VdDbSettingsProfile() = default;

VdDbSettingsProfile& VdDbSettingsProfile::operator=(const VdDbSettingsProfile& source)
{
    // The check comes before the self-assignment test, so even assigning an object to itself
    // requires it to be open for write.
    assertWriteEnabled();
    if (this != &source)
        copyValues(source);
    return *this;
}

// Binds names to member addresses, not to values, so later changes of the members need no new
// registration. A new setting has to be added here, in copyValues and in createDefault.
void VdDbSettingsProfile::registerValues()
{
    // Name and id share the index: i = 1 binds "ProfileLabelSet" to the id of kStyleLabelSet.
    for (int i = 0; i < kStyleKindCount; ++i)
        registerValue(vdDbSettingsProfile::kStyleNames[i], &m_styleIds[i]);
    registerValue(L"UseStationSnap", &m_useStationSnap);
    registerValue(L"StationSnapStep", &m_stationSnapStep);
    registerValue(L"UseElevationSnap", &m_useElevationSnap);
    registerValue(L"ElevationSnapStep", &m_elevationSnapStep);
    registerValue(L"ViewStartFaultStyle", &m_startFaultStyleId);
    registerValue(L"ViewMidFaultStyle", &m_midFaultStyleId);
    registerValue(L"ViewEndFaultStyle", &m_endFaultStyleId);
    registerValue(L"ProfileSavedSettingsVersion", &m_savedSettingsVersion);
}

// Copies the values alone and leaves the registration untouched. It makes no open-state check of
// its own; the callers that change an existing object do that first.
void VdDbSettingsProfile::copyValues(const VdDbSettingsProfile& source)
{
    for (int i = 0; i < kStyleKindCount; ++i)
        m_styleIds[i] = source.m_styleIds[i];
    m_useStationSnap = source.m_useStationSnap;
    m_stationSnapStep = source.m_stationSnapStep;
    m_useElevationSnap = source.m_useElevationSnap;
    m_elevationSnapStep = source.m_elevationSnapStep;
    m_startFaultStyleId = source.m_startFaultStyleId;
    m_midFaultStyleId = source.m_midFaultStyleId;
    m_endFaultStyleId = source.m_endFaultStyleId;
    // The content version travels with the values, so a copy of an old object is still upgraded by
    // fixDatabase.
    m_savedSettingsVersion = source.m_savedSettingsVersion;
}

// Maps a style kind to its place in the parallel arrays by a linear search; kStyleView, for
// example, gives 10. The -1 for an unlisted kind must be tested before it is used as an index.
int VdDbSettingsProfile::styleIndex(VdPf::StyleType type)
{
    for (int i = 0; i < kStyleKindCount; ++i)
        if (kStyleKinds[i] == type)
            return i;
    return -1;
}

AcDbObjectId VdDbSettingsProfile::styleId(VdPf::StyleType type) const
{
    assertReadEnabled();
    const int index = styleIndex(type);
    return index >= 0 ? m_styleIds[index] : AcDbObjectId::kNull;
}

void VdDbSettingsProfile::setStyleId(VdPf::StyleType type, const AcDbObjectId& id)
{
    assertWriteEnabled();
    const int index = styleIndex(type);
    if (index >= 0)
        m_styleIds[index] = id;
}

int VdDbSettingsProfile::useStationSnap() const
{
    assertReadEnabled();
    return m_useStationSnap;
}

void VdDbSettingsProfile::setUseStationSnap(int use)
{
    assertWriteEnabled();
    m_useStationSnap = use;
}

double VdDbSettingsProfile::stationSnapStep() const
{
    assertReadEnabled();
    return m_stationSnapStep;
}

void VdDbSettingsProfile::setStationSnapStep(double step)
{
    assertWriteEnabled();
    m_stationSnapStep = step;
}

int VdDbSettingsProfile::useElevationSnap() const
{
    assertReadEnabled();
    return m_useElevationSnap;
}

void VdDbSettingsProfile::setUseElevationSnap(int use)
{
    assertWriteEnabled();
    m_useElevationSnap = use;
}

double VdDbSettingsProfile::elevationSnapStep() const
{
    assertReadEnabled();
    return m_elevationSnapStep;
}

void VdDbSettingsProfile::setElevationSnapStep(double step)
{
    assertWriteEnabled();
    m_elevationSnapStep = step;
}

AcDbObjectId VdDbSettingsProfile::startFaultStyleId() const
{
    assertReadEnabled();
    return m_startFaultStyleId;
}

void VdDbSettingsProfile::setStartFaultStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_startFaultStyleId = id;
}

AcDbObjectId VdDbSettingsProfile::midFaultStyleId() const
{
    assertReadEnabled();
    return m_midFaultStyleId;
}

void VdDbSettingsProfile::setMidFaultStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_midFaultStyleId = id;
}

AcDbObjectId VdDbSettingsProfile::endFaultStyleId() const
{
    assertReadEnabled();
    return m_endFaultStyleId;
}

void VdDbSettingsProfile::setEndFaultStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_endFaultStyleId = id;
}

// The class has no setter for this value; createDefault and fixDatabase stamp it, and copying
// carries it over.
int VdDbSettingsProfile::savedSettingsVersion() const
{
    assertReadEnabled();
    return m_savedSettingsVersion;
}

void VdDbSettingsProfile::createDefault(AcDbDatabase* db)
{
    assertWriteEnabled();
    for (int i = 0; i < kStyleKindCount; ++i)
        m_styleIds[i] = vdDbSettingsProfile::standardOf(kStyleKinds[i], db);
    // The fault styles start out as the same id that the loop stored for kStyleView, at index 10,
    // but are separate values afterwards.
    m_startFaultStyleId = vdDbSettingsProfile::standardOf(VdPf::kStyleView, db);
    m_midFaultStyleId = vdDbSettingsProfile::standardOf(VdPf::kStyleView, db);
    m_endFaultStyleId = vdDbSettingsProfile::standardOf(VdPf::kStyleView, db);
    m_useStationSnap = 0;
    m_stationSnapStep = 1.0;
    m_useElevationSnap = 0;
    m_elevationSnapStep = 1.0;
    // Stamping the current version makes a later fixDatabase return at once and keep these values.
    m_savedSettingsVersion = kCurrentSettingsVersion;
}

void VdDbSettingsProfile::fixDatabase(AcDbDatabase* db)
{
    assertWriteEnabled();
    // This test keeps fault styles chosen by the user: once the version is stamped, further calls
    // change nothing. Content version 0 goes on to the upgrade.
    if (m_savedSettingsVersion == kCurrentSettingsVersion)
        return;
    m_startFaultStyleId = vdDbSettingsProfile::standardOf(VdPf::kStyleView, db);
    m_midFaultStyleId = vdDbSettingsProfile::standardOf(VdPf::kStyleView, db);
    m_endFaultStyleId = vdDbSettingsProfile::standardOf(VdPf::kStyleView, db);
    m_savedSettingsVersion = kCurrentSettingsVersion;
}

Acad::ErrorStatus VdDbSettingsProfile::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbSettings::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // This is the version of the record layout, not m_savedSettingsVersion. It follows the base
    // part, and dwgInFields has to read in the same order.
    es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// A refused record leaves the values as they were: they are kept before the base reads and
// put back when the record is not taken.
Acad::ErrorStatus VdDbSettingsProfile::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The copy binds its own members, so the base read that follows fills this object while the
    // copy keeps the old values.
    VdDbSettingsProfile before(*this);
    Acad::ErrorStatus es = VdDbSettings::dwgInFields(filer);
    Adesk::UInt32 version = 0;
    if (es == Acad::eOk)
        es = filer->readUInt32(&version);
    // Versions up to kCurrentVersionNumber are accepted; a 2 would turn the result into
    // eMakeMeProxy. The base part has been read by then, which is why the values need restoring
    // below.
    if (es == Acad::eOk && version > kCurrentVersionNumber)
        es = Acad::eMakeMeProxy;
    if (es == Acad::eOk)
        es = filer->filerStatus();
    // Covers every failure above alike: the base read, the version read, a version that is too new
    // and a bad filer status.
    if (es != Acad::eOk)
        copyValues(before);
    return es;
}
