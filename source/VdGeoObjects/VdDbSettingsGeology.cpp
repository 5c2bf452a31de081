/*
 * Holds a drawing's geology settings in member arrays: tooltip flags, style ids, value formats and
 * layer names, looked up by object, style or value kind. The constructors bind the members to text
 * keys, and the base class's filing then works on the bound members, so the filing methods here
 * add a version number and little else. Defaults come in three numbered steps, which createDefault
 * runs in full and upgradeDefault runs from the step a drawing has reached. That step number is
 * not filed: dwgInFields works it out from the keys it finds. After reading an older record,
 * upgradeDefault must therefore run before the later defaults are present.
 */
#include "VdDbSettingsGeology.h"

#include "VdGoStyleManager.h"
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
#include "vdgoRegistration.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxMembers.h"

#include <climits>

VD_ACRX_DEFINE_DESC(VdDbSettingsGeology)
VD_ACRX_DEFINE_RXINIT(VdDbSettingsGeology, VdDbSettings, 29, 6, 0,
                      []() -> AcRxObject* {
                          // The constructor binds members but takes nothing from the database
                          // passed here, so a new object has no default styles, formats or layer
                          // names until createDefault runs or a record is read.
                          return new VdDbSettingsGeology(acdbHostApplicationServices()->workingDatabase());
                      },
                      ACRX_T("VDDBSETTINGSGEOLOGY"), VDGO_APP_TEXT_NO_BLANK(L"Установки геологии "))

namespace vdDbSettingsGeology
{
// A style slot: its stored key and its style kind, in the order of m_styleIds (the binding
// order).
struct StyleSlot
{
    const wchar_t* key;
    VdGo::StyleType type;
};

// Row i describes m_styleIds[i], so kStyleLine in row 5 means m_styleIds[5]. A kind may appear
// once, because styleSlot stops at the first match. The array size is fixed separately: a row left
// out would leave a null key at the end for registerValues to bind.
const StyleSlot kStyleSlots[VdDbSettingsGeology::kStyleSlotCount] = {
    {L"ClassGround", VdGo::kStyleClassGround},
    {L"ClassGeoindex", VdGo::kStyleClassGeoindex},
    {L"ElementObjectStyle", VdGo::kStyleElement},
    {L"BoreholeObjectStyle", VdGo::kStyleBorehole},
    {L"BoreholeViewObjectStyle", VdGo::kStyleBoreholeView},
    {L"LineObjectStyle", VdGo::kStyleLine},
    {L"SectionObjectStyle", VdGo::kStyleSection},
    {L"SectionLabelStyleProbe", VdGo::kStyleSectionLabelProbe},
    {L"SectionLabelStyleAquifer", VdGo::kStyleSectionLabelAquifer},
    {L"SectionLabelStyleElement", VdGo::kStyleSectionLabelElement},
    {L"SectionLabelStyleBorehole", VdGo::kStyleSectionLabelBorehole},
    {L"SectionViewObjectStyle", VdGo::kStyleSectionView},
    {L"BoreholeLabelStyleBorehole", VdGo::kStyleBoreholeLabelBorehole},
    {L"LineLabelStyle", VdGo::kStyleLineLabelLine},
    {L"SectionViewLabelStylePoint", VdGo::kStyleSectionViewLabelPoint},
    {L"BoreholeViewColumnStyleElement", VdGo::kStyleBoreholeViewColumnElement},
    {L"BoreholeViewColumnStyleConsistency", VdGo::kStyleBoreholeViewColumnConsistency},
    {L"BoreholeViewColumnStyleProbe", VdGo::kStyleBoreholeViewColumnProbe},
    {L"BoreholeViewColumnStyleAquifer", VdGo::kStyleBoreholeViewColumnAquifer},
    {L"BoreholeViewColumnStyleGraph", VdGo::kStyleBoreholeViewColumnGraph},
    {L"SectionViewBandStyleSection", VdGo::kStyleSectionViewBandSection},
    {L"BoreholeViewColumnSet", VdGo::kStyleBoreholeViewColumnSet},
    {L"SectionViewBandSet", VdGo::kStyleSectionViewBandSet},
};

// The format keys by value kind 0 to 12.
const wchar_t* const kFormatKeys[VdDbSettingsGeology::kFormatCount] = {
    L"FormatInteger", L"FormatString", L"FormatDouble", L"FormatDistance", L"FormatCoordinate",
    L"FormatElevation", L"FormatAngle", L"FormatDirection", L"FormatArea", L"FormatVolume",
    L"FormatGrade", L"FormatStation", L"FormatPaper"};

// A layer slot: its key, its object kind and its default name, in the order of m_layers.
struct LayerSlot
{
    const wchar_t* key;
    VdGo::ObjectType type;
    // Copied into m_layers by setDefaultVersion1; setLayerName later changes the member and leaves
    // this table as it is.
    const wchar_t* name;
};

const LayerSlot kLayerSlots[VdDbSettingsGeology::kLayerCount] = {
    {L"LayerElement", VdGo::kObjectElement, L"Т_ГЕОЛОГИЯ_ИГЭ"},
    {L"LayerBorehole", VdGo::kObjectBorehole, L"Т_ГЕОЛОГИЯ_ВЫРАБОТКА"},
    {L"LayerBoreholeView", VdGo::kObjectBoreholeView, L"Т_ГЕОЛОГИЯ_ОКНО_КОЛОНКИ"},
    {L"LayerSampleLine", VdGo::kObjectSampleLine, L"Т_ГЕОЛОГИЯ_ЛИНИЯ_РАЗРЕЗА"},
    {L"LayerSection", VdGo::kObjectSection, L"Т_ГЕОЛОГИЯ_РАЗРЕЗ"},
    {L"LayerSectionView", VdGo::kObjectSectionView, L"Т_ГЕОЛОГИЯ_ОКНО_РАЗРЕЗА"},
};

// The default format of each value kind: the coordinate and elevation kinds take the distance
// kind's, the paper kind the double kind's.
CString defaultFormat(int type)
{
    // Several kinds share a format on purpose, so a change to the distance default also reaches
    // coordinates and elevations in newly created settings.
    switch (type)
    {
    case VdSt::kValueInteger:
        return VdStValueInteger::formatStringDefault();
    case VdSt::kValueString:
        return VdStValueString::formatStringDefault();
    case VdSt::kValueDouble:
    case VdSt::kValuePaper:
        return VdStValueDouble::formatStringDefault();
    case VdSt::kValueDistance:
    case VdSt::kValueCoordinate:
    case VdSt::kValueElevation:
        return VdStValueDistance::formatStringDefault();
    case VdSt::kValueAngle:
        return VdStValueAngle::formatStringDefault();
    case VdSt::kValueDirection:
        return VdStValueDirection::formatStringDefault();
    case VdSt::kValueArea:
        return VdStValueArea::formatStringDefault();
    case VdSt::kValueVolume:
        return VdStValueVolume::formatStringDefault();
    case VdSt::kValueGrade:
        return VdStValueGrade::formatStringDefault();
    case VdSt::kValueStation:
        return VdStValueStation::formatStringDefault();
    // A number outside the listed kinds gives an empty format.
    default:
        return CString();
    }
}

// The tooltip flags' object kinds, in the order of the flag arrays.
int flagIndex(VdGo::ObjectType type)
{
    switch (type)
    {
    case VdGo::kObjectSampleLine:
        return 0;
    case VdGo::kObjectSection:
        return 1;
    case VdGo::kObjectSectionView:
        return 2;
    // The borehole kind also ends here, because its flag is a member outside the arrays.
    // showTooltipSlot handles it before calling this function, and newObjectTooltip turns the -1
    // into 0.
    default:
        return -1;
    }
}

// Marks a flag that a read did not set: no stored 32-bit value is taken for it, since the
// settings file flags of 0 and 1 only.
constexpr int kNotRead = INT_MIN;
} // namespace vdDbSettingsGeology

VdDbSettingsGeology::VdDbSettingsGeology(AcDbDatabase* /*db*/)
{
    // The binding hands over addresses inside this very object, so it has to be done once for each
    // instance, copies included.
    registerValues();
}

// The base is default-constructed rather than copied, so that this object binds its own members
// instead of sharing the source's addresses. The values follow once the binding is in place.
VdDbSettingsGeology::VdDbSettingsGeology(const VdDbSettingsGeology& source) : VdDbSettings()
{
    registerValues();
    copyValues(source);
}

VdDbSettingsGeology::~VdDbSettingsGeology() = default;

VdDbSettingsGeology& VdDbSettingsGeology::operator=(const VdDbSettingsGeology& source)
{
    // Must come before the first change: it checks that the object is open for write and lets the
    // host record the state for undo.
    assertWriteEnabled();
    if (this != &source)
        copyValues(source);
    return *this;
}

// The binding order is the filed order.
void VdDbSettingsGeology::registerValues()
{
    using namespace vdDbSettingsGeology;
    // Indices 0, 1 and 2 must match what flagIndex answers for the sample line, section and
    // section view kinds, since the accessors reach the same arrays through it.
    registerValue(L"ShowTooltipSampleLine", &m_showTooltip[0]);
    registerValue(L"ShowTooltipSection", &m_showTooltip[1]);
    registerValue(L"ShowTooltipSectionView", &m_showTooltip[2]);
    registerValue(L"NewObjectTooltipSampleLine", &m_newObjectTooltip[0]);
    registerValue(L"NewObjectTooltipSection", &m_newObjectTooltip[1]);
    registerValue(L"NewObjectTooltipSectionView", &m_newObjectTooltip[2]);
    for (int i = 0; i < kStyleSlotCount; ++i)
        registerValue(kStyleSlots[i].key, &m_styleIds[i]);
    for (int i = 0; i < kFormatCount; ++i)
        registerValue(kFormatKeys[i], &m_formats[i]);
    for (int i = 0; i < kLayerCount; ++i)
        registerValue(kLayerSlots[i].key, &m_layers[i]);
    registerValue(L"ShowTooltipBorehole", &m_showTooltipBorehole);
}

// Assigns value by value into the existing members, so the addresses bound by registerValues stay
// valid.
void VdDbSettingsGeology::copyValues(const VdDbSettingsGeology& source)
{
    for (int i = 0; i < 3; ++i)
    {
        m_showTooltip[i] = source.m_showTooltip[i];
        m_newObjectTooltip[i] = source.m_newObjectTooltip[i];
    }
    for (int i = 0; i < kFormatCount; ++i)
        m_formats[i] = source.m_formats[i];
    for (int i = 0; i < kStyleSlotCount; ++i)
        m_styleIds[i] = source.m_styleIds[i];
    for (int i = 0; i < kLayerCount; ++i)
        m_layers[i] = source.m_layers[i];
    m_showTooltipBorehole = source.m_showTooltipBorehole;
}

int VdDbSettingsGeology::defaultsVersion() const
{
    assertReadEnabled();
    return m_defaultsVersion;
}

// Overwrites whatever the settings held. Step 1 leaves out the section borehole label style, so
// step 2 is needed even for a new drawing.
void VdDbSettingsGeology::createDefault(AcDbDatabase* db)
{
    assertWriteEnabled();
    setDefaultVersion1(db);
    setDefaultVersion2(db);
    setDefaultVersion3(db);
    m_defaultsVersion = kCurrentDefaultsVersion;
}

// Adds just the defaults a drawing lacks and leaves its other styles, formats and layer names as
// the user set them. From version 1 steps 2 and 3 run, from version 2 step 3 alone, and version 3
// changes nothing.
void VdDbSettingsGeology::upgradeDefault(AcDbDatabase* db)
{
    assertWriteEnabled();
    if (m_defaultsVersion == 1)
        setDefaultVersion2(db);
    // The version is still 1 after step 2 has run above, which is why both numbers are tested
    // here.
    if (m_defaultsVersion == 1 || m_defaultsVersion == 2)
    {
        setDefaultVersion3(db);
        m_defaultsVersion = kCurrentDefaultsVersion;
    }
}

void VdDbSettingsGeology::setDefaultVersion1(AcDbDatabase* db)
{
    using namespace vdDbSettingsGeology;
    assertWriteEnabled();
    for (int i = 0; i < 3; ++i)
    {
        m_showTooltip[i] = 1;
        m_newObjectTooltip[i] = 1;
    }
    // The kinds in slot order: the section borehole label style belongs to version 2.
    for (int i = 0; i < kStyleSlotCount; ++i)
        if (kStyleSlots[i].type != VdGo::kStyleSectionLabelBorehole)
            m_styleIds[i] = VdGoStyleManager::styleStandard(kStyleSlots[i].type, db);
    // The index doubles as the value kind, the same rule valueFormat relies on when it reads the
    // array.
    for (int i = 0; i < kFormatCount; ++i)
        m_formats[i] = defaultFormat(i);
    for (int i = 0; i < kLayerCount; ++i)
        m_layers[i] = kLayerSlots[i].name;
}

// The slot is dereferenced without a null test, which holds as long as kStyleSlots keeps a row for
// this kind.
void VdDbSettingsGeology::setDefaultVersion2(AcDbDatabase* db)
{
    assertWriteEnabled();
    *styleSlot(VdGo::kStyleSectionLabelBorehole) =
        VdGoStyleManager::styleStandard(VdGo::kStyleSectionLabelBorehole, db);
}

// Needs nothing from the drawing, as it just switches the borehole tooltip on.
void VdDbSettingsGeology::setDefaultVersion3(AcDbDatabase* /*db*/)
{
    assertWriteEnabled();
    m_showTooltipBorehole = 1;
}

// The one place that maps a kind to its flag, shared by getter and setter. A section gives index 1
// and so &m_showTooltip[1]; a kind without a flag gives null.
int* VdDbSettingsGeology::showTooltipSlot(VdGo::ObjectType type)
{
    if (type == VdGo::kObjectBorehole)
        return &m_showTooltipBorehole;
    const int index = vdDbSettingsGeology::flagIndex(type);
    return index >= 0 ? &m_showTooltip[index] : nullptr;
}

int VdDbSettingsGeology::showTooltip(VdGo::ObjectType type) const
{
    assertReadEnabled();
    // The cast lets a const method use the lookup that the setter writes through; the flag is just
    // read here.
    const int* flag = const_cast<VdDbSettingsGeology*>(this)->showTooltipSlot(type);
    return flag != nullptr ? *flag : 0;
}

void VdDbSettingsGeology::setShowTooltip(VdGo::ObjectType type, int value)
{
    assertWriteEnabled();
    if (int* flag = showTooltipSlot(type); flag != nullptr)
        *flag = value;
}

int VdDbSettingsGeology::newObjectTooltip(VdGo::ObjectType type) const
{
    assertReadEnabled();
    const int index = vdDbSettingsGeology::flagIndex(type);
    // A borehole answers 0 here even when its showTooltip flag is on, because it has no new-object
    // flag.
    return index >= 0 ? m_newObjectTooltip[index] : 0;
}

CString VdDbSettingsGeology::valueFormat(VdSt::ValueType type) const
{
    assertReadEnabled();
    const int index = static_cast<int>(type);
    // An index equal to kFormatCount is already out of range and answers an empty string.
    return index >= 0 && index < kFormatCount ? m_formats[index] : CString();
}

void VdDbSettingsGeology::setValueFormat(VdSt::ValueType type, const CString& format)
{
    assertWriteEnabled();
    const int index = static_cast<int>(type);
    if (index >= 0 && index < kFormatCount)
        m_formats[index] = format;
}

// Answers an address inside this object, so the pointer must not outlive it. A kind without a row
// gives null, which callers passing an arbitrary kind have to test.
AcDbObjectId* VdDbSettingsGeology::styleSlot(VdGo::StyleType type)
{
    for (int i = 0; i < kStyleSlotCount; ++i)
        if (vdDbSettingsGeology::kStyleSlots[i].type == type)
            return &m_styleIds[i];
    return nullptr;
}

AcDbObjectId VdDbSettingsGeology::styleId(VdGo::StyleType type) const
{
    assertReadEnabled();
    const AcDbObjectId* id = const_cast<VdDbSettingsGeology*>(this)->styleSlot(type);
    // Null stands both for a kind without a slot and for a slot with no style set; the caller
    // cannot tell them apart.
    return id != nullptr ? *id : AcDbObjectId::kNull;
}

void VdDbSettingsGeology::setStyleId(VdGo::StyleType type, const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (AcDbObjectId* slot = styleSlot(type); slot != nullptr)
        *slot = id;
}

CString* VdDbSettingsGeology::layerSlot(VdGo::ObjectType type)
{
    for (int i = 0; i < kLayerCount; ++i)
        if (vdDbSettingsGeology::kLayerSlots[i].type == type)
            return &m_layers[i];
    return nullptr;
}

CString VdDbSettingsGeology::layerName(VdGo::ObjectType type) const
{
    assertReadEnabled();
    const CString* name = const_cast<VdDbSettingsGeology*>(this)->layerSlot(type);
    return name != nullptr ? *name : CString();
}

// A changed layer name is a change of the drawing: it is undone with it and saved.
void VdDbSettingsGeology::setLayerName(VdGo::ObjectType type, const CString& name)
{
    // This call is what brings the change into undo and saving. Just the stored text changes; no
    // layer of the drawing is renamed here.
    assertWriteEnabled();
    if (CString* slot = layerSlot(type); slot != nullptr)
        *slot = name;
}

Acad::ErrorStatus VdDbSettingsGeology::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbSettings::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Follows the base class's part, and dwgInFields must read in the same order. This is the
    // version of the record layout, not m_defaultsVersion.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// The defaults version follows from the keys the record held: the borehole tooltip flag came
// with version 3 and the section borehole label style with version 2. A record without the
// flag keeps the flag's value; the style's key is taken as missing when the record leaves the
// style null (a version-2 object holds a null style only when its drawing had no standard one,
// and applying version 2 again looks for it once more), and the style then keeps its value.
Acad::ErrorStatus VdDbSettingsGeology::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // Both old values are saved before the marks below overwrite them, because a record without
    // the keys must leave them unchanged.
    const int flagBefore = m_showTooltipBorehole;
    const AcDbObjectId labelBefore = *styleSlot(VdGo::kStyleSectionLabelBorehole);
    // The marks have to be set before the base class reads, since it writes through the bound
    // addresses. A mark still there afterwards shows that the key was absent.
    m_showTooltipBorehole = vdDbSettingsGeology::kNotRead;
    *styleSlot(VdGo::kStyleSectionLabelBorehole) = AcDbObjectId::kNull;
    Acad::ErrorStatus es = VdDbSettings::dwgInFields(filer);
    Adesk::UInt32 version = 0;
    if (es == Acad::eOk)
        es = filer->readUInt32(&version);
    // A record from a newer layout is refused with eMakeMeProxy, so the host can keep it as a
    // proxy instead of having it misread.
    if (es == Acad::eOk && version > kCurrentVersionNumber)
        es = Acad::eMakeMeProxy;
    if (es == Acad::eOk)
        es = filer->filerStatus();
    // Has to be worked out before the next step, which puts the old flag back and so removes the
    // mark.
    const bool flagRead = m_showTooltipBorehole != vdDbSettingsGeology::kNotRead;
    if (!flagRead)
        m_showTooltipBorehole = flagBefore;
    if (es != Acad::eOk)
    {
        // The host reads the object back from its own filing; these two go back at once.
        *styleSlot(VdGo::kStyleSectionLabelBorehole) = labelBefore;
        return es;
    }
    // The newest key is tested first: a record with the flag counts as version 3 even if its label
    // style is null, and that style then stays null.
    if (flagRead)
        m_defaultsVersion = 3;
    else if (!styleSlot(VdGo::kStyleSectionLabelBorehole)->isNull())
        m_defaultsVersion = 2;
    else
    {
        // Neither key was found. For such a record upgradeDefault later looks up the label style
        // and sets the borehole flag to 1, replacing the values kept here.
        m_defaultsVersion = 1;
        *styleSlot(VdGo::kStyleSectionLabelBorehole) = labelBefore;
    }
    // No defaults are filled in while reading; m_defaultsVersion just tells a later upgradeDefault
    // which steps remain.
    return Acad::eOk;
}
