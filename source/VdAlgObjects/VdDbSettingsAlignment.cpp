/*
 * Holds the default values behind new alignment objects and keeps them in plain members.
 * registerValues hands each member's name and address to the base class, and the read and write
 * methods here add just a version number after the base part. Object kinds and style kinds are
 * both turned into array positions, so the name, layer and style tables must keep the same order
 * as the member arrays. The constructors set values and bind them; createDefault later looks up
 * style ids in a drawing's style tree. Accessors check the open mode first, then read or change
 * one member.
 */
#include "VdDbSettingsAlignment.h"

#include "VdAgConstants.h"
#include "VdAgStyleManager.h"
#include "VdDbTreeNode.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

// The application description ends in a blank, which the token form of the registration
// macro cannot carry.
VD_ACRX_DEFINE_DESC(VdDbSettingsAlignment)
VD_ACRX_DEFINE_RXINIT(VdDbSettingsAlignment, VdDbSettings, 29, 6, 0,
                      []() -> AcRxObject* {
                          // The constructor ignores the database it gets, so an object made here
                          // has the plain defaults and null style ids whichever drawing is
                          // current.
                          return new VdDbSettingsAlignment(acdbHostApplicationServices()->workingDatabase());
                      },
                      ACRX_T("VDDBSETTINGSALIGNMENT"), ACRX_T("VdAlgObjects|Установки трассы "))

const VdAg::StyleType VdDbSettingsAlignment::kStyleKinds[kStyleKindCount] = {
    VdAg::kStyleAlignment,      VdAg::kStyleLabelSet,        VdAg::kStyleLabelStation,    VdAg::kStyleLabelHGP,
    VdAg::kStyleLabelPI,        VdAg::kStyleLabelEquation,   VdAg::kStyleLabelProfileVGP, VdAg::kStyleLabelProfilePVI,
    VdAg::kStyleLabelSO,        VdAg::kStyleLabelPointOn,    VdAg::kStyleLabelTangent,    VdAg::kStyleLabelCurve,
    VdAg::kStyleLabelSpiral,    VdAg::kStyleLabelBreak,      VdAg::kStyleError,           VdAg::kStyleCorridorSet,
    VdAg::kStyleCorridorPolyline, VdAg::kStyleCorridorSurface};

namespace vdDbSettingsAlignment
{
// The name suffixes of the object kinds, in kind order.
const wchar_t* const kKindNames[VdDbSettingsAlignment::kObjectKindCount] = {
    L"Alignment", L"Profile", L"ProfileView", L"SampleLine", L"Section", L"SectionView", L"Corridor"};

// Indexed by object kind like kKindNames, so both tables must change together. setPlainDefaults
// copies these strings into m_layerNames; no layer is created here.
const wchar_t* const kDefaultLayers[VdDbSettingsAlignment::kObjectKindCount] = {
    L"Т_ТРАССА", L"Т_ПРОФИЛЬ", L"Т_ОКНО_ПРОФИЛЯ", L"Т_ЛИНИЯ_СЕЧЕНИЯ", L"Т_СЕЧЕНИЕ", L"Т_ОКНО_СЕЧЕНИЯ", L"Т_КОРИДОР"};

// The registered names of the default styles, in the order of the style kinds.
const wchar_t* const kStyleNames[VdDbSettingsAlignment::kStyleKindCount] = {
    L"AlignmentObjectStyle",          L"AlignmentLabelSet",           L"AlignmentLabelStyleStation",
    L"AlignmentLabelStyleHGP",        L"AlignmentLabelStylePI",       L"AlignmentLabelStyleEquation",
    L"AlignmentLabelStyleProfileVGP", L"AlignmentLabelStyleProfilePVI", L"AlignmentLabelStyleSO",
    L"AlignmentLabelStylePointOn",    L"AlignmentLabelStyleTangent",  L"AlignmentLabelStyleCurve",
    L"AlignmentLabelStyleSpiral",     L"AlignmentLabelStyleBreak",    L"AlignmentErrorStyle",
    L"CorridorStyleSet",              L"CorridorStylePolyline",       L"CorridorStyleSurface"};

// Guards the arrays of kObjectKindCount entries: kinds 0 to 6 pass, while -1 and 7 are turned away
// before they can index past an end.
bool isObjectKind(VdAg::ObjectType kind)
{
    return kind >= 0 && kind < VdDbSettingsAlignment::kObjectKindCount;
}
} // namespace vdDbSettingsAlignment

// Leaves m_styleIds alone, so the ids stay null until createDefault, setStyleId or a read fills
// them.
VdDbSettingsAlignment::VdDbSettingsAlignment(AcDbDatabase* /*db*/)
{
    setPlainDefaults();
    registerValues();
}

// The base is default-constructed rather than copied, and this object then registers its own
// members. Bindings taken over from the source would hold the addresses of the source's members.
VdDbSettingsAlignment::VdDbSettingsAlignment(const VdDbSettingsAlignment& source) : VdDbSettings()
{
    registerValues();
    copyValues(source);
}

// Copies values and leaves the registrations alone, since they already point to this object's
// members. The object must be open for write even when it is assigned to itself.
VdDbSettingsAlignment& VdDbSettingsAlignment::operator=(const VdDbSettingsAlignment& source)
{
    assertWriteEnabled();
    if (this != &source)
        copyValues(source);
    return *this;
}

VdDbSettingsAlignment::~VdDbSettingsAlignment() = default;

// Called once by each constructor. It passes addresses of members, so the bindings hold for this
// object alone. Names per kind are joined from a prefix and a kind name: kind 1 gives
// "ShowTooltipProfile" and "LayerNameProfile". The blocks add up to 7 + 7 + 7 + 7 + 18 + 4 = 50
// values, and their order here is the order of filing.
void VdDbSettingsAlignment::registerValues()
{
    using namespace vdDbSettingsAlignment;
    for (int kind = 0; kind < kObjectKindCount; ++kind)
        registerValue(CString(L"ShowTooltip") + kKindNames[kind], &m_showTooltip[kind]);
    for (int kind = 0; kind < kObjectKindCount; ++kind)
        registerValue(CString(L"NewObjectTooltip") + kKindNames[kind], &m_newObjectTooltip[kind]);
    registerValue(L"UseCurrentAlignment", &m_useCurrentAlignment);
    registerValue(L"CurrentAlignment", &m_currentAlignment);
    registerValue(L"UseCurrentProfile", &m_useCurrentProfile);
    registerValue(L"CheckErrorAlignment", &m_checkErrorAlignment);
    registerValue(L"UseFullLength", &m_useFullLength);
    registerValue(L"UseFullLengthExcludeLength", &m_useFullLengthExcludeLast);
    registerValue(L"NegativeValue", &m_negativeSymbol);
    for (int kind = 0; kind < kObjectKindCount; ++kind)
        registerValue(CString(L"LayerName") + kKindNames[kind], &m_layerNames[kind]);
    // One index serves kStyleNames, kStyleKinds and m_styleIds: position 14 is
    // "AlignmentErrorStyle", kStyleError and the id of that style. An entry inserted in one table
    // must go to the same place in the other.
    for (int i = 0; i < kStyleKindCount; ++i)
        registerValue(kStyleNames[i], &m_styleIds[i]);
    registerValue(L"UseStationSnap", &m_useStationSnap);
    registerValue(L"StationSnapStep", &m_stationSnapStep);
    registerValue(L"UseOffsetSnap", &m_useOffsetSnap);
    registerValue(L"OffsetSnapStep", &m_offsetSnapStep);
}

// Everything createDefault sets but the default styles.
void VdDbSettingsAlignment::setPlainDefaults()
{
    for (int kind = 0; kind < kObjectKindCount; ++kind)
    {
        m_showTooltip[kind] = 1;
        m_newObjectTooltip[kind] = 1;
        m_layerNames[kind] = vdDbSettingsAlignment::kDefaultLayers[kind];
    }
    m_useCurrentAlignment = 0;
    m_currentAlignment = AcDbObjectId::kNull;
    m_useCurrentProfile = 0;
    m_checkErrorAlignment = 0;
    m_useFullLength = 0;
    m_useFullLengthExcludeLast = 0;
    m_useStationSnap = 0;
    // The step is set although the snap is off, so that switching the snap on finds a non-zero
    // step.
    m_stationSnapStep = 1.0;
    m_useOffsetSnap = 0;
    m_offsetSnapStep = 1.0;
    m_negativeSymbol = L"-";
}

// Makes no open check, because the copy constructor calls it on an object still being built;
// operator= checks before the call. A new setting has to be added here as well as in
// setPlainDefaults and registerValues, or copies would lose it.
void VdDbSettingsAlignment::copyValues(const VdDbSettingsAlignment& source)
{
    for (int kind = 0; kind < kObjectKindCount; ++kind)
    {
        m_showTooltip[kind] = source.m_showTooltip[kind];
        m_newObjectTooltip[kind] = source.m_newObjectTooltip[kind];
        m_layerNames[kind] = source.m_layerNames[kind];
    }
    for (int i = 0; i < kStyleKindCount; ++i)
        m_styleIds[i] = source.m_styleIds[i];
    m_useCurrentAlignment = source.m_useCurrentAlignment;
    m_currentAlignment = source.m_currentAlignment;
    m_useCurrentProfile = source.m_useCurrentProfile;
    m_checkErrorAlignment = source.m_checkErrorAlignment;
    m_useFullLength = source.m_useFullLength;
    m_useFullLengthExcludeLast = source.m_useFullLengthExcludeLast;
    m_useStationSnap = source.m_useStationSnap;
    m_stationSnapStep = source.m_stationSnapStep;
    m_useOffsetSnap = source.m_useOffsetSnap;
    m_offsetSnapStep = source.m_offsetSnapStep;
    m_negativeSymbol = source.m_negativeSymbol;
}

// Turns a style kind into its position in m_styleIds by searching kStyleKinds. The kind values
// have gaps, so they cannot serve as indexes themselves. A kind not in the table gives -1, which
// callers must test before indexing.
int VdDbSettingsAlignment::styleIndex(VdAg::StyleType type)
{
    for (int i = 0; i < kStyleKindCount; ++i)
        if (kStyleKinds[i] == type)
            return i;
    return -1;
}

int VdDbSettingsAlignment::showTooltip(VdAg::ObjectType kind) const
{
    assertReadEnabled();
    return vdDbSettingsAlignment::isObjectKind(kind) ? m_showTooltip[kind] : 0;
}

// assertWriteEnabled stands before the change because it also records the object's state for undo;
// called afterwards, it would record the new value as the old one. The other setters keep the same
// order.
void VdDbSettingsAlignment::setShowTooltip(VdAg::ObjectType kind, int show)
{
    assertWriteEnabled();
    if (vdDbSettingsAlignment::isObjectKind(kind))
        m_showTooltip[kind] = show;
}

int VdDbSettingsAlignment::newObjectTooltip(VdAg::ObjectType kind) const
{
    assertReadEnabled();
    return vdDbSettingsAlignment::isObjectKind(kind) ? m_newObjectTooltip[kind] : 0;
}

void VdDbSettingsAlignment::setNewObjectTooltip(VdAg::ObjectType kind, int show)
{
    assertWriteEnabled();
    if (vdDbSettingsAlignment::isObjectKind(kind))
        m_newObjectTooltip[kind] = show;
}

CString VdDbSettingsAlignment::layerName(VdAg::ObjectType kind) const
{
    assertReadEnabled();
    return vdDbSettingsAlignment::isObjectKind(kind) ? m_layerNames[kind] : CString();
}

void VdDbSettingsAlignment::setLayerName(VdAg::ObjectType kind, const CString& name)
{
    assertWriteEnabled();
    if (vdDbSettingsAlignment::isObjectKind(kind))
        m_layerNames[kind] = name;
}

AcDbObjectId VdDbSettingsAlignment::styleId(VdAg::StyleType type) const
{
    assertReadEnabled();
    const int index = styleIndex(type);
    return index >= 0 ? m_styleIds[index] : AcDbObjectId::kNull;
}

// The id is stored as given: nothing here checks that it names a style of the requested kind.
void VdDbSettingsAlignment::setStyleId(VdAg::StyleType type, const AcDbObjectId& id)
{
    assertWriteEnabled();
    const int index = styleIndex(type);
    if (index >= 0)
        m_styleIds[index] = id;
}

int VdDbSettingsAlignment::useCurrentAlignment() const
{
    assertReadEnabled();
    return m_useCurrentAlignment;
}

// The number is stored as given and not reduced to 0 or 1; the other switches are handled the same
// way.
void VdDbSettingsAlignment::setUseCurrentAlignment(int use)
{
    assertWriteEnabled();
    m_useCurrentAlignment = use;
}

// Answers the stored id whether or not useCurrentAlignment is on. The mode and the id are set
// separately, and neither setter touches the other.
AcDbObjectId VdDbSettingsAlignment::currentAlignment() const
{
    assertReadEnabled();
    return m_currentAlignment;
}

void VdDbSettingsAlignment::setCurrentAlignment(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_currentAlignment = id;
}

int VdDbSettingsAlignment::useCurrentProfile() const
{
    assertReadEnabled();
    return m_useCurrentProfile;
}

void VdDbSettingsAlignment::setUseCurrentProfile(int use)
{
    assertWriteEnabled();
    m_useCurrentProfile = use;
}

int VdDbSettingsAlignment::checkErrorAlignment() const
{
    assertReadEnabled();
    return m_checkErrorAlignment;
}

void VdDbSettingsAlignment::setCheckErrorAlignment(int check)
{
    assertWriteEnabled();
    m_checkErrorAlignment = check;
}

int VdDbSettingsAlignment::useFullLength() const
{
    assertReadEnabled();
    return m_useFullLength;
}

void VdDbSettingsAlignment::setUseFullLength(int use)
{
    assertWriteEnabled();
    m_useFullLength = use;
}

int VdDbSettingsAlignment::useFullLengthExcludeLast() const
{
    assertReadEnabled();
    return m_useFullLengthExcludeLast;
}

void VdDbSettingsAlignment::setUseFullLengthExcludeLast(int exclude)
{
    assertWriteEnabled();
    m_useFullLengthExcludeLast = exclude;
}

int VdDbSettingsAlignment::useStationSnap() const
{
    assertReadEnabled();
    return m_useStationSnap;
}

void VdDbSettingsAlignment::setUseStationSnap(int use)
{
    assertWriteEnabled();
    m_useStationSnap = use;
}

double VdDbSettingsAlignment::stationSnapStep() const
{
    assertReadEnabled();
    return m_stationSnapStep;
}

// No range check is made, so zero or a negative step comes back unchanged from the getter.
// setOffsetSnapStep does the same.
void VdDbSettingsAlignment::setStationSnapStep(double step)
{
    assertWriteEnabled();
    m_stationSnapStep = step;
}

int VdDbSettingsAlignment::useOffsetSnap() const
{
    assertReadEnabled();
    return m_useOffsetSnap;
}

void VdDbSettingsAlignment::setUseOffsetSnap(int use)
{
    assertWriteEnabled();
    m_useOffsetSnap = use;
}

double VdDbSettingsAlignment::offsetSnapStep() const
{
    assertReadEnabled();
    return m_offsetSnapStep;
}

void VdDbSettingsAlignment::setOffsetSnapStep(double step)
{
    assertWriteEnabled();
    m_offsetSnapStep = step;
}

CString VdDbSettingsAlignment::negativeSymbol() const
{
    assertReadEnabled();
    return m_negativeSymbol;
}

void VdDbSettingsAlignment::setNegativeSymbol(const CString& symbol)
{
    assertWriteEnabled();
    m_negativeSymbol = symbol;
}

// Resets the plain values first, then takes the style kinds in table order: find the kind's folder
// in db, open it for read, and keep the id it holds under g_strAgStandard.
void VdDbSettingsAlignment::createDefault(AcDbDatabase* db)
{
    assertWriteEnabled();
    setPlainDefaults();
    const VdAgStyleManager manager;
    for (int i = 0; i < kStyleKindCount; ++i)
    {
        const AcDbObjectId folderId = manager.styleRoot(kStyleKinds[i], db);
        // The pointer lives for one pass of the loop, so its destructor closes the folder before
        // the next one is opened.
        AcDbObjectPointer<VdDbTreeNode> node(folderId, AcDb::kForRead);
        if (node.openStatus() != Acad::eOk)
        {
            // A missing folder is fatal; one that exists but does not open names no style.
            if (folderId.isNull())
            {
                // Should the abort call return, the loop stops here, and the ids from position i
                // on keep their former values.
                vdstAbortOnStatus(L"VdAgStyleManager", __LINE__, node.openStatus());
                return;
            }
            // Cleared explicitly because setPlainDefaults does not touch the style ids; on a
            // repeated call an id from before would otherwise remain.
            m_styleIds[i] = AcDbObjectId::kNull;
            continue;
        }
        m_styleIds[i] = node->at(g_strAgStandard);
    }
}

// The order, base part and then version, must match dwgInFields, as the filer reads back values in
// the sequence in which they were written.
Acad::ErrorStatus VdDbSettingsAlignment::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbSettings::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// The version follows the base part in the record, so it is known only after the base has been
// read. With the current number 1, versions 0 and 1 are accepted and 2 is refused.
Acad::ErrorStatus VdDbSettingsAlignment::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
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
