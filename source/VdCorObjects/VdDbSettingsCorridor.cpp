/*
 * Keeps a drawing's corridor settings: tooltips, value formats, styles, layers, grips, surface
 * names and transient graphics. Each value is a member bound to a text key at construction, and
 * the base class is handed those bindings, while this class adds a version number behind the
 * base's data and checks what was read. The same set of members runs through registration, copying
 * and the defaults, and reading relies on the copy to undo a refused record. Construction binds
 * the keys, createDefault then fills in the values, and the accessors work on the members under
 * the usual read and write checks of a database object.
 */
#include "VdDbSettingsCorridor.h"

#include "VdCrStyleManager.h"
#include "VdStValueAngle.h"
#include "VdStValueArea.h"
#include "VdStValueDirection.h"
#include "VdStValueDistance.h"
#include "VdStValueDouble.h"
#include "VdStValueGrade.h"
#include "VdStValueInteger.h"
#include "VdStValueStation.h"
#include "VdStValueString.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxMembers.h"

#include <cstdlib>

// The application description is not a single token, which the token form of the
// registration macro needs.
VD_ACRX_DEFINE_DESC(VdDbSettingsCorridor)
VD_ACRX_DEFINE_RXINIT(VdDbSettingsCorridor, VdDbSettings, 29, 6, 0,
                      []() -> AcRxObject* {
                          // The factory by which the class registry makes an object. The working
                          // database is passed to satisfy the constructor, which does not use it;
                          // the defaults come from createDefault, not from here.
                          return new VdDbSettingsCorridor(acdbHostApplicationServices()->workingDatabase());
                      },
                      ACRX_T("VDDBSETTINGSCORRIDOR"), ACRX_T("VdCrObjects|Установки коридора"))

namespace vdDbSettingsCorridor
{
// The token of a value name without format codes.
CString token(const wchar_t* name)
{
    // The prefix is made a CString first because two wide literals or pointers cannot be added.
    // For the name Слой the result is <[Слой]>.
    return CString(L"<[") + name + L"]>";
}

// A grade format of the grade value's defaults with another grade form.
CString gradeFormat(VdSt::GradeFormatType form)
{
    // A temporary value serves as the format writer: everything but the form stays at the defaults
    // of VdStValueGrade, so the grade and slope formats differ in their form alone.
    VdStValueGrade grade;
    grade.setFormat(form);
    return grade.formatString();
}

// Only these extrapolation modes are handed to the outside surface calculation.
bool isExtrapolateTypeValid(int type)
{
    // So 1, 3 and negative numbers are refused. Both the setter and the reading of a record go
    // through this test, and the default of 2 passes it.
    return type == 0 || type == 2;
}
} // namespace vdDbSettingsCorridor

// Binds the keys to the members of this object and sets no defaults. The binding has to come
// before any filing, since the base reaches the values through it.
VdDbSettingsCorridor::VdDbSettingsCorridor(AcDbDatabase* /*db*/)
{
    registerValues();
}

// The base is built afresh rather than copied from the source. The keys are bound to addresses of
// members, so this object must register its own; the bindings of the source would lead back into
// the source.
VdDbSettingsCorridor::VdDbSettingsCorridor(const VdDbSettingsCorridor& source) : VdDbSettings()
{
    registerValues();
    copyValues(source);
}

VdDbSettingsCorridor::~VdDbSettingsCorridor() = default;

// Copies values and leaves the key bindings alone, as they already point at this object's members.
// The object must be open for write even when it is assigned to itself, because the check comes
// first.
VdDbSettingsCorridor& VdDbSettingsCorridor::operator=(const VdDbSettingsCorridor& source)
{
    assertWriteEnabled();
    if (this != &source)
        copyValues(source);
    return *this;
}

// The keys in the filed order; the misspelt keys are those drawings carry.
void VdDbSettingsCorridor::registerValues()
{
    // A new setting needs a line here, one in copyValues and one in setDefaultVersion1. Left out
    // of copyValues, it would be lost in copies and would not be restored after a refused record.
    // A changed key or order touches the filed form, so existing drawings have to be kept in mind.
    registerValue(L"ShowSubassemblyTooltip", &m_showSubassemblyTooltip);
    registerValue(L"ShowRedSectionTooltip", &m_showRedSectionTooltip);
    registerValue(L"SubassemblyTooltopContent", &m_subassemblyTooltipContent);
    registerValue(L"RedSectionTooltopContent", &m_redSectionTooltipContent);
    registerValue(L"UpdateAutomatically", &m_updateAutomatically);
    registerValue(L"AssemblyStyle", &m_assemblyStyleId);
    registerValue(L"AssemblyStyleSet", &m_styleSetId);
    registerValue(L"FormatInteger", &m_formatInteger);
    registerValue(L"FormatString", &m_formatString);
    registerValue(L"FormatDouble", &m_formatDouble);
    registerValue(L"FormatDistance", &m_formatDistance);
    registerValue(L"FormatCoordinate", &m_formatCoordinate);
    registerValue(L"FormatElevation", &m_formatElevation);
    registerValue(L"FormatAngle", &m_formatAngle);
    registerValue(L"FormatDirection", &m_formatDirection);
    registerValue(L"FormatArea", &m_formatArea);
    registerValue(L"FormatGrade_Truncated", &m_formatGrade);
    registerValue(L"FormatSlope_Truncated", &m_formatSlope);
    registerValue(L"FormatStation", &m_formatStation);
    registerValue(L"LayerAssembly", &m_layerAssembly);
    registerValue(L"LayerRedSection", &m_layerRedSection);
    registerValue(L"DeleteRealSurfaceWithSufrfaceDescription", &m_deleteRealSurface);
    registerValue(L"DeleteRealSurfaceWithSufrfaceDescriptionEdit", &m_deleteRealSurfaceEdit);
    registerValue(L"NumMaxSubassemblyStrings", &m_numMaxSubassemblyStrings);
    registerValue(L"NumMaxRedSectionStrings", &m_numMaxRedSectionStrings);
    registerValue(L"ShowSubassemblyGripPoints", &m_showSubassemblyGripPoints);
    registerValue(L"ShowRedSectionGripPoints", &m_showRedSectionGripPoints);
    // The scale types, like the border show type and the line weights below, are registered as
    // plain numbers; their accessors convert to and from the enumerations.
    registerValue(L"HatchScaleType", &m_scaleTypeHatch);
    registerValue(L"LineScaleType", &m_scaleTypeLine);
    registerValue(L"LabelScaleType", &m_scaleTypeLabel);
    registerValue(L"SurfacePrefix", &m_surfacePrefix);
    registerValue(L"SurfaceSeparator", &m_surfaceSeparator);
    registerValue(L"TargetOffsetMaxDistanceLeft", &m_targetOffsetMaxDistanceLeft);
    registerValue(L"TargetOffsetMaxDistanceRight", &m_targetOffsetMaxDistanceRight);
    registerValue(L"SubassemblyNameContent", &m_subassemblyNameContent);
    // The one number that is checked against a list of allowed values after reading; see
    // dwgInFields.
    registerValue(L"SurfaceExtrapolateType", &m_surfaceExtrapolateType);
    registerValue(L"TransientCorridorBorderShowType", &m_transientBorderShowType);
    registerValue(L"TransientCorridorBorderColor", &m_transientBorderColor);
    registerValue(L"TransientCorridorBorderWeight", &m_transientBorderWeight);
    registerValue(L"TransientSampleLineShow", &m_transientSampleLineShow);
    registerValue(L"TransientSampleLineColor", &m_transientSampleLineColor);
    registerValue(L"TransientSampleLineWeight", &m_transientSampleLineWeight);
}

// Covers every registered member, which the copy constructor, the assignment and the rollback in
// dwgInFields depend on. It makes no access check itself: the callers either hold a new object or
// have already asserted write access.
void VdDbSettingsCorridor::copyValues(const VdDbSettingsCorridor& source)
{
    m_showSubassemblyTooltip = source.m_showSubassemblyTooltip;
    m_showRedSectionTooltip = source.m_showRedSectionTooltip;
    m_subassemblyTooltipContent = source.m_subassemblyTooltipContent;
    m_redSectionTooltipContent = source.m_redSectionTooltipContent;
    m_updateAutomatically = source.m_updateAutomatically;
    // Ids are copied as they are, not translated. Copied into the settings of another drawing,
    // they would still name the styles of the source's drawing.
    m_assemblyStyleId = source.m_assemblyStyleId;
    m_styleSetId = source.m_styleSetId;
    m_formatDouble = source.m_formatDouble;
    m_formatDistance = source.m_formatDistance;
    m_formatInteger = source.m_formatInteger;
    m_formatString = source.m_formatString;
    m_formatCoordinate = source.m_formatCoordinate;
    m_formatElevation = source.m_formatElevation;
    m_formatAngle = source.m_formatAngle;
    m_formatDirection = source.m_formatDirection;
    m_formatArea = source.m_formatArea;
    m_formatGrade = source.m_formatGrade;
    m_formatStation = source.m_formatStation;
    m_formatSlope = source.m_formatSlope;
    m_layerAssembly = source.m_layerAssembly;
    m_layerRedSection = source.m_layerRedSection;
    m_subassemblyNameContent = source.m_subassemblyNameContent;
    m_deleteRealSurface = source.m_deleteRealSurface;
    m_deleteRealSurfaceEdit = source.m_deleteRealSurfaceEdit;
    m_numMaxSubassemblyStrings = source.m_numMaxSubassemblyStrings;
    m_numMaxRedSectionStrings = source.m_numMaxRedSectionStrings;
    m_showSubassemblyGripPoints = source.m_showSubassemblyGripPoints;
    m_showRedSectionGripPoints = source.m_showRedSectionGripPoints;
    m_scaleTypeHatch = source.m_scaleTypeHatch;
    m_scaleTypeLabel = source.m_scaleTypeLabel;
    m_scaleTypeLine = source.m_scaleTypeLine;
    m_surfacePrefix = source.m_surfacePrefix;
    m_surfaceSeparator = source.m_surfaceSeparator;
    m_targetOffsetMaxDistanceLeft = source.m_targetOffsetMaxDistanceLeft;
    m_targetOffsetMaxDistanceRight = source.m_targetOffsetMaxDistanceRight;
    m_surfaceExtrapolateType = source.m_surfaceExtrapolateType;
    m_transientBorderShowType = source.m_transientBorderShowType;
    m_transientBorderColor = source.m_transientBorderColor;
    m_transientBorderWeight = source.m_transientBorderWeight;
    m_transientSampleLineShow = source.m_transientSampleLineShow;
    m_transientSampleLineColor = source.m_transientSampleLineColor;
    m_transientSampleLineWeight = source.m_transientSampleLineWeight;
}

CString VdDbSettingsCorridor::defaultTooltipContent()
{
    using vdDbSettingsCorridor::token;
    // The leading CString makes the chain of additions legal. Each line pairs a caption with a
    // token, such as Слой: <[Слой]>, except the last, where a token stands on both sides of the
    // colon so that the caption too depends on the object. Lines are parted by \r\n, with none
    // after the last.
    return CString(L"-------------------------- Элемент конструкции ----------------------\r\n") +
           L"Имя: " + token(L"Имя элемента конструкции") + L"\r\n" + L"Тип:  " +
           token(L"Название элемента в библиотеке") + L"\r\n" + L"Слой: " + token(L"Слой") + L"\r\n" +
           L"Набор стилей кодов: " + token(L"Набор стилей кодов") + L"\r\n" +
           token(L"Тип объекта элемента конструкции") + L": " + token(L"Коды объекта");
}

CString VdDbSettingsCorridor::defaultSubassemblyNameContent()
{
    // Written out instead of built with token(), because both names carry the code (Cp). The round
    // brackets around the second token are plain text, so the name takes the form first(second).
    return L"<[Название элемента в библиотеке(Cp)]>(<[Направление(Cp)]>)";
}

// The entry point for filling new settings. It passes straight on to the version 1 defaults, so a
// later set of defaults would have to be called from here after them.
void VdDbSettingsCorridor::createDefault(AcDbDatabase* db)
{
    assertWriteEnabled();
    setDefaultVersion1(db);
}

// Overwrites every registered value, including those a user has changed, so it suits new settings
// and not a repair of existing ones. The database serves just to find the standard styles.
void VdDbSettingsCorridor::setDefaultVersion1(AcDbDatabase* db)
{
    assertWriteEnabled();
    m_showSubassemblyTooltip = 1;
    m_showRedSectionTooltip = 1;
    m_updateAutomatically = 1;

    m_formatInteger = VdStValueInteger::formatStringDefault();
    m_formatString = VdStValueString::formatStringDefault();
    m_formatDouble = VdStValueDouble::formatStringDefault();
    m_formatDistance = VdStValueDistance::formatStringDefault();
    // Coordinates and elevations start from the distance format but have members of their own, so
    // changing one later does not touch the others.
    m_formatCoordinate = VdStValueDistance::formatStringDefault();
    m_formatElevation = VdStValueDistance::formatStringDefault();
    m_formatAngle = VdStValueAngle::formatStringDefault();
    m_formatDirection = VdStValueDirection::formatStringDefault();
    m_formatArea = VdStValueArea::formatStringDefault();
    // Grade and slope are the same kind of value in two forms, per mille for the grade and rise
    // for the slope. They are filed under separate keys and reached through separate value types.
    m_formatGrade = vdDbSettingsCorridor::gradeFormat(VdSt::kGradeFormatPerMilleSign);
    m_formatSlope = vdDbSettingsCorridor::gradeFormat(VdSt::kGradeFormatRise);
    m_formatStation = VdStValueStation::formatStringDefault();

    const VdCrStyleManager styles;
    // The styles are looked up in the given database, so the ids stored here belong to that
    // drawing. Passing another database would leave the settings pointing outside their own.
    m_assemblyStyleId = styles.styleStandard(VdCr::kStyleAssembly, db);
    m_styleSetId = styles.styleStandard(VdCr::kStyleSet, db);

    m_layerAssembly = L"Т_КОРИДОРЫ_КОНСТРУКЦИИ";
    m_layerRedSection = L"Т_КОРИДОРЫ_СЕЧЕНИЯ";

    m_subassemblyNameContent = defaultSubassemblyNameContent();
    // The two tooltips start with the same text but are stored apart and can be edited separately.
    m_subassemblyTooltipContent = defaultTooltipContent();
    m_redSectionTooltipContent = defaultTooltipContent();

    m_deleteRealSurface = 1;
    m_deleteRealSurfaceEdit = 1;
    m_numMaxSubassemblyStrings = 2;
    m_numMaxRedSectionStrings = 2;
    m_showSubassemblyGripPoints = 1;
    m_showRedSectionGripPoints = 1;
    m_scaleTypeHatch = VdCr::kScaleNone;
    m_scaleTypeLabel = VdCr::kScaleNone;
    m_scaleTypeLine = VdCr::kScaleNone;
    m_surfacePrefix = L"_CRD";
    m_surfaceSeparator = L"_";
    m_targetOffsetMaxDistanceLeft = 100.0;
    m_targetOffsetMaxDistanceRight = 100.0;
    // Assigned directly, past the check in the setter, so a new default here must itself be one of
    // the accepted values, 0 or 2.
    m_surfaceExtrapolateType = 2;
    m_transientBorderShowType = 1;
    m_transientBorderColor = 1;
    // Line weights count hundredths of a millimetre, so this is 0.60 mm.
    m_transientBorderWeight = AcDb::kLnWt060;
    m_transientSampleLineShow = 1;
    m_transientSampleLineColor = 5;
    m_transientSampleLineWeight = AcDb::kLnWt060;
}

// Changes no value at present, yet still demands that the object be open for write, as
// createDefault does.
void VdDbSettingsCorridor::upgradeDefault(AcDbDatabase* /*db*/)
{
    assertWriteEnabled();
}

// The base's data go first and the version number follows them. dwgInFields reads in the same
// order, so the two must change together; one field added on one side alone would shift everything
// read after it.
Acad::ErrorStatus VdDbSettingsCorridor::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbSettings::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Acad::eOk)
        return es;
    // A filer remembers a failed write, so its final status also reports trouble that the single
    // calls did not return.
    return filer->filerStatus();
}

// A refused record leaves the values as they were: they are kept before the base reads and
// put back when the record is not taken.
Acad::ErrorStatus VdDbSettingsCorridor::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // This copy registers its own members and is not in the database; it serves as the store for
    // the rollback below.
    const VdDbSettingsCorridor before(*this);
    Acad::ErrorStatus es = VdDbSettings::dwgInFields(filer);
    Adesk::UInt32 version = 0;
    if (es == Acad::eOk)
        es = filer->readUInt32(&version);
    // The version becomes known after the base has already overwritten the members, which is why a
    // refusal has to restore them. A record newer than this class is answered with eMakeMeProxy,
    // by which the host keeps the data as a proxy instead of losing it.
    if (es == Acad::eOk && version > kCurrentVersionNumber)
        es = Acad::eMakeMeProxy;
    // Asked just when nothing has failed so far, so that the first error is the one returned.
    if (es == Acad::eOk)
        es = filer->filerStatus();
    if (es != Acad::eOk)
    {
        copyValues(before);
        return es;
    }
    // An unknown extrapolation type does not refuse the record; that one value falls back to what
    // the object held before. If the record brings 1 and the object held 2, it stays 2 while the
    // other values are taken from the record.
    if (!vdDbSettingsCorridor::isExtrapolateTypeValid(m_surfaceExtrapolateType))
        m_surfaceExtrapolateType = before.m_surfaceExtrapolateType;
    // The same rule as in the setters: a filed -3 becomes 3.
    m_numMaxSubassemblyStrings = std::abs(m_numMaxSubassemblyStrings);
    m_numMaxRedSectionStrings = std::abs(m_numMaxRedSectionStrings);
    return es;
}

// The accessors from here on follow one pattern: a getter asserts that the object is open for
// read, a setter that it is open for write. The write assertion must come before the member
// changes, because it is what lets the database record the old state for undo and mark the object
// modified.
int VdDbSettingsCorridor::showSubassemblyTooltip() const
{
    assertReadEnabled();
    return m_showSubassemblyTooltip;
}

// The number is stored as given, not reduced to 0 or 1. The same goes for the other on/off
// settings here, so test them against zero rather than against 1.
void VdDbSettingsCorridor::setShowSubassemblyTooltip(int show)
{
    assertWriteEnabled();
    m_showSubassemblyTooltip = show;
}

int VdDbSettingsCorridor::showRedSectionTooltip() const
{
    assertReadEnabled();
    return m_showRedSectionTooltip;
}

void VdDbSettingsCorridor::setShowRedSectionTooltip(int show)
{
    assertWriteEnabled();
    m_showRedSectionTooltip = show;
}

CString VdDbSettingsCorridor::subassemblyTooltipContent() const
{
    assertReadEnabled();
    return m_subassemblyTooltipContent;
}

void VdDbSettingsCorridor::setSubassemblyTooltipContent(const CString& content)
{
    assertWriteEnabled();
    m_subassemblyTooltipContent = content;
}

CString VdDbSettingsCorridor::redSectionTooltipContent() const
{
    assertReadEnabled();
    return m_redSectionTooltipContent;
}

void VdDbSettingsCorridor::setRedSectionTooltipContent(const CString& content)
{
    assertWriteEnabled();
    m_redSectionTooltipContent = content;
}

int VdDbSettingsCorridor::updateAutomatically() const
{
    assertReadEnabled();
    return m_updateAutomatically;
}

void VdDbSettingsCorridor::setUpdateAutomatically(int update)
{
    assertWriteEnabled();
    m_updateAutomatically = update;
}

// Two style types have a place in these settings. Any other type yields a null id, which callers
// must expect.
AcDbObjectId VdDbSettingsCorridor::styleId(VdCr::StyleType type) const
{
    assertReadEnabled();
    if (type == VdCr::kStyleSet)
        return m_styleSetId;
    if (type == VdCr::kStyleAssembly)
        return m_assemblyStyleId;
    return AcDbObjectId::kNull;
}

// A type other than the two is ignored without a sign to the caller. The id is stored without
// checking that it names a style of that type.
void VdDbSettingsCorridor::setStyleId(VdCr::StyleType type, const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (type == VdCr::kStyleSet)
        m_styleSetId = id;
    else if (type == VdCr::kStyleAssembly)
        m_assemblyStyleId = id;
}

// Maps a value type to the member holding its format, and returns null for a type without one.
// valueFormat and setValueFormat both go through it, so a new format needs one case here to be
// readable and writable alike.
CString VdDbSettingsCorridor::*VdDbSettingsCorridor::formatMember(int type)
{
    switch (type)
    {
    case VdSt::kValueInteger:
        return &VdDbSettingsCorridor::m_formatInteger;
    case VdSt::kValueString:
        return &VdDbSettingsCorridor::m_formatString;
    case VdSt::kValueDouble:
        return &VdDbSettingsCorridor::m_formatDouble;
    case VdSt::kValueDistance:
        return &VdDbSettingsCorridor::m_formatDistance;
    case VdSt::kValueCoordinate:
        return &VdDbSettingsCorridor::m_formatCoordinate;
    case VdSt::kValueElevation:
        return &VdDbSettingsCorridor::m_formatElevation;
    case VdSt::kValueAngle:
        return &VdDbSettingsCorridor::m_formatAngle;
    case VdSt::kValueDirection:
        return &VdDbSettingsCorridor::m_formatDirection;
    case VdSt::kValueArea:
        return &VdDbSettingsCorridor::m_formatArea;
    case VdSt::kValueGrade:
        return &VdDbSettingsCorridor::m_formatGrade;
    case VdSt::kValueStation:
        return &VdDbSettingsCorridor::m_formatStation;
    // The slope uses a constant of this class, not one of VdSt, which an int parameter lets the
    // switch mix with the others. Its number must differ from those of the VdSt cases, or the
    // switch would not compile.
    case kValueSlope:
        return &VdDbSettingsCorridor::m_formatSlope;
    default:
        return nullptr;
    }
}

// An empty string is the answer for a type without a format, and also for a format that was set
// empty; the two cannot be told apart from the result.
CString VdDbSettingsCorridor::valueFormat(VdSt::ValueType type) const
{
    assertReadEnabled();
    CString VdDbSettingsCorridor::*member = formatMember(type);
    return member != nullptr ? this->*member : CString();
}

// A type without a format changes nothing and raises no error. The text is not checked for being a
// valid format of that type.
void VdDbSettingsCorridor::setValueFormat(VdSt::ValueType type, const CString& format)
{
    assertWriteEnabled();
    if (CString VdDbSettingsCorridor::*member = formatMember(type))
        this->*member = format;
}

// Assemblies and subassemblies share one layer, while design sections have their own. Other object
// types give an empty name.
CString VdDbSettingsCorridor::layerName(VdCr::ObjectType type) const
{
    assertReadEnabled();
    if (type == VdCr::kObjectSubassembly || type == VdCr::kObjectAssembly)
        return m_layerAssembly;
    if (type == VdCr::kObjectRedSection)
        return m_layerRedSection;
    return CString();
}

// Because the layer is shared, setting it for a subassembly changes what layerName returns for an
// assembly too, and the last call wins. Other types are ignored. The name is merely stored; no
// layer is created here.
void VdDbSettingsCorridor::setLayerName(VdCr::ObjectType type, const CString& layer)
{
    assertWriteEnabled();
    if (type == VdCr::kObjectSubassembly || type == VdCr::kObjectAssembly)
        m_layerAssembly = layer;
    else if (type == VdCr::kObjectRedSection)
        m_layerRedSection = layer;
}

int VdDbSettingsCorridor::deleteRealSurfaceWithSufrfaceDescription() const
{
    assertReadEnabled();
    return m_deleteRealSurface;
}

void VdDbSettingsCorridor::setDeleteRealSurfaceWithSufrfaceDescription(int value)
{
    assertWriteEnabled();
    m_deleteRealSurface = value;
}

int VdDbSettingsCorridor::deleteRealSurfaceWithSufrfaceDescriptionEdit() const
{
    assertReadEnabled();
    return m_deleteRealSurfaceEdit;
}

// Stored apart from the flag without Edit in its name, so switching one leaves the other as it
// was.
void VdDbSettingsCorridor::setDeleteRealSurfaceWithSufrfaceDescriptionEdit(int value)
{
    assertWriteEnabled();
    m_deleteRealSurfaceEdit = value;
}

int VdDbSettingsCorridor::numMaxSubassemblyStrings() const
{
    assertReadEnabled();
    return m_numMaxSubassemblyStrings;
}

// The sign is dropped instead of the call being refused: -2 is stored as 2, and 0 stays 0. Reading
// a record does the same, so both ways in keep the count from being negative.
void VdDbSettingsCorridor::setNumMaxSubassemblyStrings(int count)
{
    assertWriteEnabled();
    m_numMaxSubassemblyStrings = std::abs(count);
}

int VdDbSettingsCorridor::numMaxRedSectionStrings() const
{
    assertReadEnabled();
    return m_numMaxRedSectionStrings;
}

void VdDbSettingsCorridor::setNumMaxRedSectionStrings(int count)
{
    assertWriteEnabled();
    m_numMaxRedSectionStrings = std::abs(count);
}

int VdDbSettingsCorridor::showSubassemblyGripPoints() const
{
    assertReadEnabled();
    return m_showSubassemblyGripPoints;
}

void VdDbSettingsCorridor::setShowSubassemblyGripPoints(int show)
{
    assertWriteEnabled();
    m_showSubassemblyGripPoints = show;
}

// The section's grip code reads this before it collects the grips of the subassembly kinds: at
// zero those are left out, while the assembly's base grip is still offered.
int VdDbSettingsCorridor::showRedSectionGripPoints() const
{
    assertReadEnabled();
    return m_showRedSectionGripPoints;
}

void VdDbSettingsCorridor::setShowRedSectionGripPoints(int show)
{
    assertWriteEnabled();
    m_showRedSectionGripPoints = show;
}

// The member is a plain number and the cast does not check it. dwgInFields does not check it
// either, so a number outside the enumeration in a drawing would come through here unchanged; a
// switch on the result needs a default.
VdCr::ScaleType VdDbSettingsCorridor::scaleTypeHatch() const
{
    assertReadEnabled();
    return static_cast<VdCr::ScaleType>(m_scaleTypeHatch);
}

void VdDbSettingsCorridor::setScaleTypeHatch(VdCr::ScaleType type)
{
    assertWriteEnabled();
    m_scaleTypeHatch = type;
}

VdCr::ScaleType VdDbSettingsCorridor::scaleTypeLine() const
{
    assertReadEnabled();
    return static_cast<VdCr::ScaleType>(m_scaleTypeLine);
}

void VdDbSettingsCorridor::setScaleTypeLine(VdCr::ScaleType type)
{
    assertWriteEnabled();
    m_scaleTypeLine = type;
}

VdCr::ScaleType VdDbSettingsCorridor::scaleTypeLabel() const
{
    assertReadEnabled();
    return static_cast<VdCr::ScaleType>(m_scaleTypeLabel);
}

void VdDbSettingsCorridor::setScaleTypeLabel(VdCr::ScaleType type)
{
    assertWriteEnabled();
    m_scaleTypeLabel = type;
}

CString VdDbSettingsCorridor::surfaceNamePrefix() const
{
    assertReadEnabled();
    return m_surfacePrefix;
}

void VdDbSettingsCorridor::setSurfaceNamePrefix(const CString& prefix)
{
    assertWriteEnabled();
    m_surfacePrefix = prefix;
}

CString VdDbSettingsCorridor::surfaceNameSeparator() const
{
    assertReadEnabled();
    return m_surfaceSeparator;
}

void VdDbSettingsCorridor::setSurfaceNameSeparator(const CString& separator)
{
    assertWriteEnabled();
    m_surfaceSeparator = separator;
}

double VdDbSettingsCorridor::targetOffsetMaxDistanceLeft() const
{
    assertReadEnabled();
    return m_targetOffsetMaxDistanceLeft;
}

// The left and right limits are independent, and both are stored with the sign and size given. The
// defaults are 100.0 on either side.
void VdDbSettingsCorridor::setTargetOffsetMaxDistanceLeft(double distance)
{
    assertWriteEnabled();
    m_targetOffsetMaxDistanceLeft = distance;
}

double VdDbSettingsCorridor::targetOffsetMaxDistanceRight() const
{
    assertReadEnabled();
    return m_targetOffsetMaxDistanceRight;
}

void VdDbSettingsCorridor::setTargetOffsetMaxDistanceRight(double distance)
{
    assertWriteEnabled();
    m_targetOffsetMaxDistanceRight = distance;
}

CString VdDbSettingsCorridor::subassemblyNameContent() const
{
    assertReadEnabled();
    return m_subassemblyNameContent;
}

void VdDbSettingsCorridor::setSubassemblyNameContent(const CString& content)
{
    assertWriteEnabled();
    m_subassemblyNameContent = content;
}

int VdDbSettingsCorridor::surfaceCalculationExtrapolateType() const
{
    assertReadEnabled();
    return m_surfaceExtrapolateType;
}

// Returns 1 when the type is stored and 0 when it is refused, in which case the old type stays:
// passing 1 gives 0, passing 2 gives 1. Write access is asserted before the test, so even a
// refused call needs the object open for write.
int VdDbSettingsCorridor::setSurfaceCalculationExtrapolateType(int type)
{
    assertWriteEnabled();
    if (!vdDbSettingsCorridor::isExtrapolateTypeValid(type))
        return 0;
    m_surfaceExtrapolateType = type;
    return 1;
}

VdCr::CorridorBorderShowType VdDbSettingsCorridor::transientCorridorBorderShowType() const
{
    assertReadEnabled();
    return static_cast<VdCr::CorridorBorderShowType>(m_transientBorderShowType);
}

// The pair of transientCorridorBorderShowType; the enumeration value is kept as a number and cast
// back by the getter.
void VdDbSettingsCorridor::setTransientCorridorBorerShowType(VdCr::CorridorBorderShowType type)
{
    assertWriteEnabled();
    m_transientBorderShowType = type;
}

int VdDbSettingsCorridor::transientCorridorBorderColor() const
{
    assertReadEnabled();
    return m_transientBorderColor;
}

void VdDbSettingsCorridor::setTransientCorridorBorderColor(int color)
{
    assertWriteEnabled();
    m_transientBorderColor = color;
}

AcDb::LineWeight VdDbSettingsCorridor::transientCorridorBorderWeight() const
{
    assertReadEnabled();
    return static_cast<AcDb::LineWeight>(m_transientBorderWeight);
}

// Kept as the number behind AcDb::LineWeight, so the named weight kLnWt060 is stored as 60. The
// sample line's weight is held in the same way in a member of its own.
void VdDbSettingsCorridor::setTransientCorridorBorderWeight(AcDb::LineWeight weight)
{
    assertWriteEnabled();
    m_transientBorderWeight = weight;
}

int VdDbSettingsCorridor::transientSampleLineShow() const
{
    assertReadEnabled();
    return m_transientSampleLineShow;
}

// The sample line's show flag, colour and weight are separate from the border's; changing one set
// does not affect the other.
void VdDbSettingsCorridor::setTransientSampleLineShow(int show)
{
    assertWriteEnabled();
    m_transientSampleLineShow = show;
}

int VdDbSettingsCorridor::transientSampleLineColor() const
{
    assertReadEnabled();
    return m_transientSampleLineColor;
}

void VdDbSettingsCorridor::setTransientSampleLineColor(int color)
{
    assertWriteEnabled();
    m_transientSampleLineColor = color;
}

AcDb::LineWeight VdDbSettingsCorridor::transientSampleLineWeight() const
{
    assertReadEnabled();
    return static_cast<AcDb::LineWeight>(m_transientSampleLineWeight);
}

void VdDbSettingsCorridor::setTransientSampleLineWeight(AcDb::LineWeight weight)
{
    assertWriteEnabled();
    m_transientSampleLineWeight = weight;
}
