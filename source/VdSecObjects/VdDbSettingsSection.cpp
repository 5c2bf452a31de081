/*
 * Keeps a drawing's defaults for sections as plain members whose addresses are registered with the
 * base class under stored keys, so the base reads and writes them by key. One table ties each
 * style kind to its key and its place in the style id array, and registration, lookup by kind and
 * the default routines all work from it. A new object starts with null styles and content version
 * 0; createDefault fills it from the drawing's standard styles, while fixDatabase brings an older
 * content version up to date. Reading a record is all or nothing: a copy taken beforehand is put
 * back on failure.
 */
#include "VdDbSettingsSection.h"

#include "VdScStyleManager.h"
#include "VdSt.h"
#include "VdStValue.h"
#include "VdStValueStation.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxMembers.h"

#include <memory>

// The description's class text ends in a blank.
VD_ACRX_DEFINE_DESC(VdDbSettingsSection)
VD_ACRX_DEFINE_RXINIT(VdDbSettingsSection, VdDbSettings, 29, 6, 0,
                      []() -> AcRxObject* {
                          // An object made here and then read from a record keeps the
                          // constructor's state for every value the record lacks, so that state
                          // acts as the fallback.
                          return new VdDbSettingsSection(acdbHostApplicationServices()->workingDatabase());
                      },
                      ACRX_T("VDDBSETTINGSSECTION"),
                      L"VdSecObjects|Product Desc:\tУстановки сечения |Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSettingsSection
{
// A style slot: its stored key and the kind that reaches it.
struct Slot
{
    // The key is the name the value is filed under. Changing its spelling, even where it looks
    // odd, would cut the link to values already stored in drawings.
    const wchar_t* key;
    VdSc::StyleType type;
};

// The style slots in the order of m_styleIds: the thirteen stored first, the label set, then
// the four added with the content version.
const Slot kSlots[VdDbSettingsSection::kStyleSlotCount] = {
    {L"LineIbjectStyle", VdSc::kStyleLineObject},
    {L"LineLabelStyleLine", VdSc::kStyleLineLabelLine},
    {L"SectionObjectStylePoint", VdSc::kStyleSectionObjectPoint},
    {L"SectionObjectStyleSurface", VdSc::kStyleSectionObjectSection},
    {L"SectionLabelStylePoint", VdSc::kStyleSectionLabelPoint},
    {L"SectionLabelStyleSurface", VdSc::kStyleSectionLabelSurface},
    {L"SectionLabelStyleOffset", VdSc::kStyleSectionLabelOffset},
    {L"ViewObjectStyle", VdSc::kStyleViewObject},
    {L"ViewLabelStyleGrade", VdSc::kStyleViewLabelGrade},
    {L"ViewBandSet", VdSc::kStyleViewBandSet},
    {L"ViewBandStyleSection", VdSc::kStyleViewBandSection},
    {L"ViewBandStyleSegment", VdSc::kStyleViewBandSegment},
    {L"ViewGroupPlotStyle", VdSc::kStyleViewGroupPlot},
    {L"SectionLabelSet", VdSc::kStyleSectionLabelSet},
    {L"ViewLabelStyleOffsetElevation", VdSc::kStyleViewLabelOffsetElevation},
    {L"ViewLabelStyleAxe", VdSc::kStyleViewLabelAlignment},
    {L"ViewLabelStyleIntertracs", VdSc::kStyleViewLabelIntertrack},
    {L"ViewLabelStyleProjection", VdSc::kStyleViewLabelProjection},
};
// A count, not an index: slots 0 to 12 are registered ahead of the switches and slots 13 to 17
// after the templates and the content version.
constexpr int kStoredFirst = 13; // the slots registered before the switches
// An index into kSlots and m_styleIds. It equals kStoredFirst because the label set is the first
// slot of the second batch; moving table rows means adjusting both constants.
constexpr int kLabelSetSlot = 13;

// The kinds whose standard style createDefault takes, in its order.
const VdSc::StyleType kDefaultKinds[] = {
    VdSc::kStyleLineObject,          VdSc::kStyleLineLabelLine,      VdSc::kStyleSectionObjectPoint,
    VdSc::kStyleSectionObjectSection, VdSc::kStyleSectionLabelPoint, VdSc::kStyleSectionLabelSurface,
    VdSc::kStyleSectionLabelOffset,  VdSc::kStyleViewObject,         VdSc::kStyleViewLabelOffsetElevation,
    VdSc::kStyleViewLabelGrade,      VdSc::kStyleViewBandSet,        VdSc::kStyleViewBandSection,
    VdSc::kStyleViewBandSegment,     VdSc::kStyleViewGroupPlot,      VdSc::kStyleViewLabelAlignment,
    VdSc::kStyleViewLabelIntertrack, VdSc::kStyleViewLabelProjection};

// The token of a default value of the type and name; a station value may be given its minimal
// display width.
CString token(VdSt::ValueType type, const wchar_t* name, int stationWidth = 0)
{
    // The value object is owned here and freed on return; only its format text leaves the
    // function.
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    // Without a value the token is empty, so a template built from it shrinks to its fixed prefix,
    // for example "ПК - " alone.
    if (!value)
        return CString();
    // A width of 0 leaves the station's own setting alone, and a width given for a value that is
    // not a station is ignored.
    if (stationWidth > 0)
        if (VdStValueStation* station = value->asStation(); station != nullptr)
            station->setMinimalDisplayWidth(static_cast<VdSt::StationMinimalWidthType>(stationWidth));
    return value->formatString();
}
} // namespace vdDbSettingsSection

// The regeneration switches and automatic creation stay 0 from their member initialisers, and so
// does the content version. A later fixDatabase therefore does its work unless createDefault or a
// record has set the version to 1.
VdDbSettingsSection::VdDbSettingsSection(AcDbDatabase* /*db*/)
{
    registerValues();
    // The switches a drawing lacks read as their defaults.
    m_updateSectionSurface = 1;
    m_updateViewProjection = 1;
    m_updateViewAlignment = 1;
    setDefaultTemplates();
}

// The base is default-constructed on purpose. Its registrations hold addresses of members, so the
// copy must register its own; taking over the source's would tie the copy to the source's members.
VdDbSettingsSection::VdDbSettingsSection(const VdDbSettingsSection& source) : VdDbSettings()
{
    registerValues();
    copyValues(source);
}

VdDbSettingsSection::~VdDbSettingsSection() = default;

VdDbSettingsSection& VdDbSettingsSection::operator=(const VdDbSettingsSection& source)
{
    assertWriteEnabled();
    if (this != &source)
        copyValues(source);
    return *this;
}

// Registers 13 styles, 10 other values and 5 styles, 28 in all. The order is the filed order, and
// the members must stay at their addresses as long as the object lives.
void VdDbSettingsSection::registerValues()
{
    using vdDbSettingsSection::kSlots;
    for (int i = 0; i < vdDbSettingsSection::kStoredFirst; ++i)
        registerValue(kSlots[i].key, &m_styleIds[i]);
    registerValue(L"UpdateSectionOnRegenAll", &m_updateSectionOnRegenAll);
    registerValue(L"UpdateSectionSurface", &m_updateSectionSurface);
    registerValue(L"UpdateViewOnRegenAll", &m_updateViewOnRegenAll);
    registerValue(L"UpdateViewProjection", &m_updateViewProjection);
    registerValue(L"UpdateViewAlignment", &m_updateViewAlignment);
    registerValue(L"AutoCreateSection", &m_autoCreateSection);
    registerValue(L"SampleLineNameContent", &m_sampleLineNameContent);
    registerValue(L"SectionViewNameContent", &m_sectionViewNameContent);
    registerValue(L"SampleGroupNameContent", &m_sampleGroupNameContent);
    registerValue(L"SectionSavedSettingsVersion", &m_savedSettingsVersion);
    for (int i = vdDbSettingsSection::kStoredFirst; i < kStyleSlotCount; ++i)
        registerValue(kSlots[i].key, &m_styleIds[i]);
}

// Copies values only, never registrations. A newly added value must be listed here too, or
// copying, assignment and the rollback in dwgInFields would all lose it.
void VdDbSettingsSection::copyValues(const VdDbSettingsSection& source)
{
    for (int i = 0; i < kStyleSlotCount; ++i)
        m_styleIds[i] = source.m_styleIds[i];
    m_updateSectionOnRegenAll = source.m_updateSectionOnRegenAll;
    m_updateSectionSurface = source.m_updateSectionSurface;
    m_updateViewOnRegenAll = source.m_updateViewOnRegenAll;
    m_updateViewProjection = source.m_updateViewProjection;
    m_updateViewAlignment = source.m_updateViewAlignment;
    m_autoCreateSection = source.m_autoCreateSection;
    m_sampleLineNameContent = source.m_sampleLineNameContent;
    m_sectionViewNameContent = source.m_sectionViewNameContent;
    m_sampleGroupNameContent = source.m_sampleGroupNameContent;
    m_savedSettingsVersion = source.m_savedSettingsVersion;
}

void VdDbSettingsSection::setDefaultTemplates()
{
    using vdDbSettingsSection::token;
    // Only this template asks for a minimal station width, 9; the section view name uses the same
    // station value with its default width.
    m_sampleLineNameContent = CString(L"ПК - ") + token(VdSt::kValueStation, L"Пикет линии сечения", 9);
    m_sectionViewNameContent = CString(L"Окно сечения - ") + token(VdSt::kValueStation, L"Пикет линии сечения");
    m_sampleGroupNameContent = CString(L"ГЛС - ") + token(VdSt::kValueInteger, L"Следующий счетчик");
}

// Returns a pointer into this object's own array, or null for a kind that is not in the table, so
// callers with an arbitrary kind must test it.
AcDbObjectId* VdDbSettingsSection::slot(VdSc::StyleType type)
{
    for (int i = 0; i < kStyleSlotCount; ++i)
        if (vdDbSettingsSection::kSlots[i].type == type)
            return &m_styleIds[i];
    return nullptr;
}

AcDbObjectId VdDbSettingsSection::styleId(VdSc::StyleType type) const
{
    assertReadEnabled();
    // The cast only reaches the non-const lookup; the id is read through a const pointer and
    // nothing is changed.
    const AcDbObjectId* id = const_cast<VdDbSettingsSection*>(this)->slot(type);
    return id != nullptr ? *id : AcDbObjectId::kNull;
}

void VdDbSettingsSection::setStyleId(VdSc::StyleType type, const AcDbObjectId& id)
{
    // The write check comes before the change because it also records the old state for undo. The
    // other setters keep the same order.
    assertWriteEnabled();
    // The old volume label kind shares the label set's slot.
    if (type == VdSc::kStyleSectionLabelVolume)
        type = VdSc::kStyleSectionLabelSet;
    if (AcDbObjectId* target = slot(type); target != nullptr)
        *target = id;
}

int VdDbSettingsSection::updateSectionOnRegenAll() const
{
    assertReadEnabled();
    return m_updateSectionOnRegenAll;
}

void VdDbSettingsSection::setUpdateSectionOnRegenAll(int value)
{
    assertWriteEnabled();
    // Stored as given, with no reduction to 0 or 1; this holds for all the switches.
    m_updateSectionOnRegenAll = value;
}

int VdDbSettingsSection::updateSectionSurface() const
{
    assertReadEnabled();
    return m_updateSectionSurface;
}

void VdDbSettingsSection::setUpdateSectionSurface(int value)
{
    assertWriteEnabled();
    m_updateSectionSurface = value;
}

int VdDbSettingsSection::updateViewOnRegenAll() const
{
    assertReadEnabled();
    return m_updateViewOnRegenAll;
}

void VdDbSettingsSection::setUpdateViewOnRegenAll(int value)
{
    assertWriteEnabled();
    m_updateViewOnRegenAll = value;
}

int VdDbSettingsSection::updateViewProjection() const
{
    assertReadEnabled();
    return m_updateViewProjection;
}

void VdDbSettingsSection::setUpdateViewProjection(int value)
{
    assertWriteEnabled();
    m_updateViewProjection = value;
}

int VdDbSettingsSection::updateViewAlignment() const
{
    assertReadEnabled();
    return m_updateViewAlignment;
}

void VdDbSettingsSection::setUpdateViewAlignment(int value)
{
    assertWriteEnabled();
    m_updateViewAlignment = value;
}

int VdDbSettingsSection::autoCreateSection() const
{
    assertReadEnabled();
    return m_autoCreateSection;
}

void VdDbSettingsSection::setAutoCreateSection(int value)
{
    assertWriteEnabled();
    m_autoCreateSection = value;
}

CString VdDbSettingsSection::sampleLineNameContent() const
{
    assertReadEnabled();
    return m_sampleLineNameContent;
}

void VdDbSettingsSection::setSampleLineNameContent(const CString& content)
{
    assertWriteEnabled();
    // The text is taken unchecked, so a template without a token is accepted as well.
    m_sampleLineNameContent = content;
}

CString VdDbSettingsSection::sectionViewNameContent() const
{
    assertReadEnabled();
    return m_sectionViewNameContent;
}

void VdDbSettingsSection::setSectionViewNameContent(const CString& content)
{
    assertWriteEnabled();
    m_sectionViewNameContent = content;
}

CString VdDbSettingsSection::sampleGroupNameContent() const
{
    assertReadEnabled();
    return m_sampleGroupNameContent;
}

void VdDbSettingsSection::setSampleGroupNameContent(const CString& content)
{
    assertWriteEnabled();
    m_sampleGroupNameContent = content;
}

// There is no setter: the number changes through createDefault, fixDatabase, a copy or a record
// read.
int VdDbSettingsSection::savedSettingsVersion() const
{
    assertReadEnabled();
    return m_savedSettingsVersion;
}

void VdDbSettingsSection::createDefault(AcDbDatabase* db)
{
    assertWriteEnabled();
    // The result of slot is used without a null test, which holds because each kind in
    // kDefaultKinds has a row in kSlots. A kind added to the list needs a row as well.
    for (VdSc::StyleType type : vdDbSettingsSection::kDefaultKinds)
        *slot(type) = VdScStyleManager::styleStandard(type, db);
    m_updateSectionOnRegenAll = 0;
    m_updateSectionSurface = 1;
    m_updateViewOnRegenAll = 0;
    m_updateViewProjection = 1;
    m_updateViewAlignment = 1;
    m_autoCreateSection = 0;
    setDefaultTemplates();
    // The loop leaves the label set out, so an id held from before has to be cleared here.
    m_styleIds[vdDbSettingsSection::kLabelSetSlot] = AcDbObjectId::kNull;
    // Marks the content as current, so a following fixDatabase returns at once.
    m_savedSettingsVersion = kCurrentSettingsVersion;
}

void VdDbSettingsSection::fixDatabase(AcDbDatabase* db)
{
    if (m_savedSettingsVersion == kCurrentSettingsVersion)
        return;
    m_styleIds[vdDbSettingsSection::kLabelSetSlot] = AcDbObjectId::kNull;
    // Replaces slots 6, 15, 16 and 17 whatever they held; the remaining styles, switches and
    // templates stay. All four kinds have rows in the table, so the pointer is never null.
    for (VdSc::StyleType type : {VdSc::kStyleSectionLabelOffset, VdSc::kStyleViewLabelAlignment,
                                 VdSc::kStyleViewLabelIntertrack, VdSc::kStyleViewLabelProjection})
        *slot(type) = VdScStyleManager::styleStandard(type, db);
    // Makes the call repeatable: a second one finds version 1 and leaves styles chosen in the
    // meantime alone.
    m_savedSettingsVersion = kCurrentSettingsVersion;
}

Acad::ErrorStatus VdDbSettingsSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbSettings::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // This number describes the record's layout and decides whether it can be read. The content
    // version is filed separately among the registered values and only steers fixDatabase.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// A refused record leaves the values as they were: they are kept before the base reads and
// put back when the record is not taken.
Acad::ErrorStatus VdDbSettingsSection::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The copy has its own registrations, so the base's reading into this object cannot touch the
    // saved values.
    VdDbSettingsSection before(*this);
    Acad::ErrorStatus es = VdDbSettings::dwgInFields(filer);
    Adesk::UInt32 version = 0;
    if (es == Acad::eOk)
        es = filer->readUInt32(&version);
    // The version follows the base part, so by now the registered values may already be
    // overwritten. A record of version 2, for example, gives 2 > 1, becomes eMakeMeProxy and ends
    // in the rollback below.
    if (es == Acad::eOk && version > kCurrentVersionNumber)
        es = Acad::eMakeMeProxy;
    if (es == Acad::eOk)
        es = filer->filerStatus();
    // Covers each failure alike: the base part, the version read, a newer version or a bad filer
    // status.
    if (es != Acad::eOk)
        copyValues(before);
    return es;
}
