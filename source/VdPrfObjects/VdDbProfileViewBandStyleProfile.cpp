// The profile-data band style: registration, fields, components, layouts, copying and filing.
// The layouts' connect routines and callbacks are in VdDbProfileViewBandStyleProfileLabels.cpp,
// the full drawing in ...Draw.cpp, the default styles in ...Default.cpp.

#include "VdDbProfileViewBandStyleProfile.h"

#include "VdPf.h"
#include "VdRsDisplayStyle.h"
#include "VdStValue.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxMembers.h"

#include <array>
#include <initializer_list>
#include <vector>

// Holds the settings of one band style: eighteen label layouts, a block of scalar fields and a
// component list in which the position gives the meaning. A new object appends its own components
// to the base's and connects its layouts; every copy goes through operator=, which connects them
// again. Saving writes the base part, a version number, the layouts and then the fields. Loading
// looks up what that version stored, reads it into copies, takes them over and last brings the
// component list to the present order. The version tables, the Field numbering and the component
// positions therefore have to change together.
VD_ACRX_DEFINE_DESC(VdDbProfileViewBandStyleProfile)
VD_ACRX_DEFINE_RXINIT(VdDbProfileViewBandStyleProfile, VdDbProfileViewBandStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbProfileViewBandStyleProfile(); },
                      ACRX_T("VDDBPROFILEVIEWBANDSTYLEPROFILE"),
                      VDPF_PROXY_DESCRIPTION(L"Стиль полоски данных профиля"))

namespace vdDbProfileViewBandStyleProfile
{
// The defaults of one display component, used when a new style is built. Records of older versions
// get their added components from upgradeComponents, which takes the name from here but passes a
// visibility of its own.
struct ComponentDefault
{
    const wchar_t* name;
    // 1 for shown, 0 for hidden.
    int visible;
};

// Components 3 to 28 of the plan-view list; 3 to 20 bear the captions of the layouts 0 to 17.
constexpr int kFirstOwnComponent = 3;
// The position in this table fixes the component number: entry 0 is component 3 and entry 25 is
// component 28. Moving or inserting an entry would shift the names used by connectLayouts and
// upgradeComponents as well as the positions read by the display accessors.
const ComponentDefault kComponents[VdDbProfileViewBandStyleProfile::kComponentCount - kFirstOwnComponent] = {
    {L"Точка начала", 1},
    {L"Километры", 1},
    {L"Пикеты", 1},
    {L"Дополнительные точки", 0},
    {L"Резаные пикеты", 1},
    {L"Неправильные пикеты", 0},
    {L"Точка конца", 1},
    {L"Вершины Профиля 1", 0},
    {L"Вершины Профиля 2", 0},
    {L"Точки ВГ Профиля 1", 0},
    {L"Точки ВГ Профиля 2", 0},
    {L"Точки нулевых работ", 0},
    {L"Экстремумы кривых Профиля 1 (+)", 0},
    {L"Экстремумы кривых Профиля 1 (-)", 0},
    {L"Экстремумы кривых Профиля 2 (+)", 0},
    {L"Экстремумы кривых Профиля 2 (-)", 0},
    {L"Пикетажные данные", 0},
    {L"Расстояния", 0},
    {L"Проектная графика – Километры", 1},
    {L"Проектная графика – Пикеты", 1},
    {L"Проектная графика – Отметки", 1},
    {L"Проектная графика – Рабочие отметки", 1},
    {L"Проектная графика – Расстояния – Подписи", 1},
    {L"Проектная графика – Расстояния – Границы", 1},
    {L"Проектная графика – Резаные пикеты – Подписи", 1},
    {L"Проектная графика – Резаные пикеты – Границы", 1},
};

// Takes the component number, not the table position: componentName(7) reads entry 4, "Резаные
// пикеты". The index has to lie within 3 to 28, since nothing is checked and the first three
// components, which belong to the base, have no entry here.
const wchar_t* componentName(int index)
{
    return kComponents[index - kFirstOwnComponent].name;
}

// The station format of the projection mode's station texts.
constexpr const wchar_t* kProjStationFormat = L"Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Ol_s";

// The scalar fields by their number in the record (20 to 68, the filing order).
enum Field : int
{
    // Only the values are filed, never these numbers, yet their order decides the record layout,
    // because range() walks them one by one. A new enumerator placed inside a range that an older
    // version uses would make that version's records read one value too many and shift everything
    // after it.
    fPrecision = 20,
    fKilometreRatio,
    fKilometreShift,
    fStationDigit,
    fStationShift,
    fPointInterval,
    fStationUse,
    fPointUse,
    fProfile1UsePVI,
    fProfile2UsePVI,
    fProfile1UseVGP,
    fProfile2UseVGP,
    fStationDataUse,
    fEquationUse,
    fMuteDistance,
    fDistanceSDPercent,
    fRoundDistance,
    fRoundDistancePrecision,
    fUseProjectGraphic,
    fProjectGraphicMode,
    fProjMinTextDist,
    fProjKilometreTextHeight,
    fProjStationTextHeight,
    fProjKilometreFormat,
    fProjStationFormat,
    fProjElevationTextHeight,
    fProjElevationFormat,
    fProjElevationDifferenceTextHeight,
    fProjElevationDifferenceFormat,
    fProjPointStart,
    fProjPointEnd,
    fProjPointKilometre,
    fProjPointStationMajor,
    fProjPointStationMinor,
    fProjPointStationMinorStep,
    fProjPointPVIProfile1,
    fProjPointPVIProfile2,
    fProjPointVGProfile1,
    fProjPointVGProfile2,
    fProjPointIntersect,
    fProjPointStationData,
    fProjPointExtremumProfile1,
    fProjPointExtremumProfile2,
    fProjDistanceTextHeight,
    fProjEquationTextHeight,
    fProjDistanceFormat,
    fProjEquationFormat,
    fProjMinTextHeight,
    // The last number is 68, so a full record holds 68 - 20 + 1 = 49 scalar fields.
    fIrregularPrecision // 68
};

// Tells readField and writeField which type stands behind the untyped pointer of a FieldRef and
// how it is filed. The two differ for Flag, an int in memory but a boolean in the record.
enum class Kind
{
    Int32,
    Flag,
    Double,
    String,
    Mode // ProjectGraphicMode, filed as Int32
};

// A typed reference to one member of a Fields object. It owns nothing and is valid only while that
// object lives, so the callers build it and use it within the same statement.
struct FieldRef
{
    Kind kind;
    // Cast back according to kind without any check. A kind that doesn't match the member would
    // read or write the wrong number of bytes, for instance eight for a Double over a four-byte
    // int.
    void* target;
};


// Both ends are included: range(20, 34) gives fifteen numbers. When first is greater than last the
// list is empty.
std::vector<int> range(int first, int last)
{
    std::vector<int> fields;
    for (int i = first; i <= last; ++i)
        fields.push_back(i);
    return fields;
}

// Joins the parts in the order given, which is the order of the record. Gaps between two parts are
// the fields a version didn't have yet.
std::vector<int> concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> fields;
    for (const std::vector<int>& part : parts)
        fields.insert(fields.end(), part.begin(), part.end());
    return fields;
}

// The scalar fields a record of the version holds, in their stored order.
std::vector<int> fieldsOfVersion(Adesk::UInt32 version)
{
    // A layout that has once been filed must stay as it is here, since this list is the only
    // description of the old records. A new version needs its own case here and in
    // layoutsOfVersion: an unlisted number yields an empty list, and dwgOutFields would then write
    // no scalar field at all.
    switch (version)
    {
    case 10:
        // All 49 fields, 20 to 68.
        return range(fPrecision, fIrregularPrecision);
    case 9:
        // Leaves out roundDistance and roundDistancePrecision (36 and 37), so 47 fields are read.
        return concat({range(fPrecision, fDistanceSDPercent), range(fUseProjectGraphic, fIrregularPrecision)});
    case 8:
        // distanceSDPercent (35) is missing as well, which leaves 15 + 31 = 46 fields.
        return concat({range(fPrecision, fMuteDistance), range(fUseProjectGraphic, fIrregularPrecision)});
    case 7:
        // Besides 35 to 37, the fourteen projPoint fields (49 to 62) are missing: 15 + 11 + 6 = 32
        // fields.
        return concat({range(fPrecision, fMuteDistance), range(fUseProjectGraphic, fProjElevationDifferenceFormat),
                       range(fProjDistanceTextHeight, fIrregularPrecision)});
    case 6:
        // As version 7 but ending at projMinTextHeight, without irregularPrecision: 31 fields.
        return concat({range(fPrecision, fMuteDistance), range(fUseProjectGraphic, fProjElevationDifferenceFormat),
                       range(fProjDistanceTextHeight, fProjMinTextHeight)});
    case 5:
    case 4:
        // The fifteen fields 20 to 34, before the project graphic had any settings.
        return range(fPrecision, fMuteDistance);
    case 3:
        // The same fifteen fields as in version 4 but in another order: each profile's VGP switch
        // comes before its PVI switch, and profile 1 is complete before profile 2 starts. A
        // range() would swap these switches silently, as they are all booleans.
        return {fPrecision,     fKilometreRatio, fKilometreShift, fStationDigit,   fStationShift,
                fPointInterval, fStationUse,     fPointUse,       fProfile1UseVGP, fProfile1UsePVI,
                fProfile2UseVGP, fProfile2UsePVI, fStationDataUse, fEquationUse,    fMuteDistance};
    case 2:
        // The order of version 3 without the two shift switches, so thirteen fields.
        // kilometreShift and stationShift keep the values the object had before loading.
        return {fPrecision,      fKilometreRatio, fStationDigit,   fPointInterval, fStationUse,
                fPointUse,       fProfile1UseVGP, fProfile1UsePVI, fProfile2UseVGP, fProfile2UsePVI,
                fStationDataUse, fEquationUse,    fMuteDistance};
    case 1:
        // Two doubles, both read into the point interval: the second one stays.
        return {fPointInterval, fPointInterval};
    default:
        // Version 0 has no scalar part, and unknown numbers come out empty too.
        return {};
    }
}

// The layouts (member indices 0 to 17) a record of the version holds, in their stored order.
std::vector<int> layoutsOfVersion(Adesk::UInt32 version)
{
    // The indices are those of layoutAt. The lists agree with the component counts below: three
    // base components, one for each layout stored, and from version 6 on the eight of the project
    // graphic. Version 4, for example, has 3 + 10 = 13.
    switch (version)
    {
    case 10:
    case 9:
    case 8:
        return range(0, 17);
    case 7:
        // No layouts 11 to 15 yet, which are the intersection and the four extremum layouts.
        return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17};
    case 6:
    case 5:
        // Layout 5, the irregular one, is missing too, leaving twelve.
        return {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 16, 17};
    case 4:
        // Without the start and end point layouts, 0 and 6.
        return {1, 2, 3, 4, 7, 8, 9, 10, 16, 17};
    case 3:
    case 2:
        // Without the two PVI layouts, 7 and 8, which leaves eight.
        return {1, 2, 3, 4, 9, 10, 16, 17};
    case 1:
        // Station, point and the VGP layouts of both profiles. They match the four components that
        // follow the base's three in a version 1 list.
        return {2, 3, 9, 10};
    default:
        return {};
    }
}

// Whether a component list of this length can have been filed with the version.
bool componentCountFits(Adesk::UInt32 version, int count)
{
    // The lengths are the starting points upgradeComponents counts on, since its insert positions
    // are fixed numbers. Any other length would put components in the wrong places or reach beyond
    // the list.
    switch (version)
    {
    case 1:
        return count == 7;
    case 2:
    case 3:
        return count == 11;
    case 4:
        return count == 13;
    case 5:
        return count == 15;
    case 6:
        return count == 23;
    case 7:
        // Both lengths occur with version 7: the list either lacks the component "Неправильные
        // пикеты" (23) or already has it (24). upgradeComponents tells the two apart by the
        // length.
        return count == 23 || count == 24;
    default:
        // Covers version 8 and later as well as version 0, for which no adaptation is made, so the
        // list must already be complete.
        return count == VdDbProfileViewBandStyleProfile::kComponentCount;
    }
}

// Reads one value in the form writeField gives it and returns false if the filer refuses. The
// target is changed only after a successful read for the flag, mode and string kinds, which pass
// through a local first.
bool readField(AcDbDwgFiler* filer, const FieldRef& ref)
{
    switch (ref.kind)
    {
    case Kind::Int32:
        return filer->readInt32(static_cast<Adesk::Int32*>(ref.target)) == Acad::eOk;
    case Kind::Flag:
    {
        // The target is an int while the filer fills an Adesk::Boolean, so the value goes through
        // a local of the right type and arrives as exactly 0 or 1.
        Adesk::Boolean flag = false;
        if (filer->readBoolean(&flag) != Acad::eOk)
            return false;
        *static_cast<int*>(ref.target) = flag ? 1 : 0;
        return true;
    }
    case Kind::Double:
        return filer->readDouble(static_cast<double*>(ref.target)) == Acad::eOk;
    case Kind::Mode:
    {
        // Read as a 32-bit integer and then cast, so that the record doesn't depend on the size
        // the compiler gives the enum.
        Adesk::Int32 mode = 0;
        if (filer->readInt32(&mode) != Acad::eOk)
            return false;
        *static_cast<VdDbProfileViewBandStyleProfile::ProjectGraphicMode*>(ref.target) =
            static_cast<VdDbProfileViewBandStyleProfile::ProjectGraphicMode>(mode);
        return true;
    }
    case Kind::String:
    {
        // The filer allocates the text and the caller has to release it. The CString takes its own
        // copy first, which is why acutDelString may follow; a null text becomes an empty string.
        ACHAR* text = nullptr;
        if (filer->readString(&text) != Acad::eOk)
            return false;
        *static_cast<CString*>(ref.target) = text != nullptr ? text : L"";
        acutDelString(text);
        return true;
    }
    }
    return false;
}

// The counterpart of readField: both must treat a kind alike, or each value after the first
// difference would be read from the wrong place. Write results aren't returned; dwgOutFields asks
// the filer for its status at the end.
void writeField(AcDbDwgFiler* filer, const FieldRef& ref)
{
    switch (ref.kind)
    {
    case Kind::Int32:
        filer->writeInt32(*static_cast<const Adesk::Int32*>(ref.target));
        break;
    case Kind::Flag:
        // Any value other than 0 is filed as true, so a switch set to 5 comes back as 1 after
        // saving and loading.
        filer->writeBoolean(*static_cast<const int*>(ref.target) != 0);
        break;
    case Kind::Double:
        filer->writeDouble(*static_cast<const double*>(ref.target));
        break;
    case Kind::Mode:
        filer->writeInt32(*static_cast<const VdDbProfileViewBandStyleProfile::ProjectGraphicMode*>(ref.target));
        break;
    case Kind::String:
        filer->writeString(static_cast<const CString*>(ref.target)->GetString());
        break;
    }
}

// Looks up the settings of the working database, not those of the database the style may later
// belong to. Without a database or a settings value the result is an empty string, so callers need
// no check of their own.
CString settingsFormat(VdSt::ValueType type)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const VdStValue* value = db != nullptr ? vdstSettingsValue(type, db, nullptr) : nullptr;
    return value != nullptr ? value->formatString() : CString();
}
} // namespace vdDbProfileViewBandStyleProfile

// The record's fields by number.
struct VdDbProfileViewBandStyleProfileFiling
{
    // The reference returned points into f, so f has to outlive it. f is not const because the
    // same mapping serves reading and writing.
    static vdDbProfileViewBandStyleProfile::FieldRef fieldOf(VdDbProfileViewBandStyleProfile::Fields& f, int field);
};

vdDbProfileViewBandStyleProfile::FieldRef
VdDbProfileViewBandStyleProfileFiling::fieldOf(VdDbProfileViewBandStyleProfile::Fields& f, int field)
{
    using namespace vdDbProfileViewBandStyleProfile;
    // This mapping has no influence on the order of the record; that comes from fieldsOfVersion.
    // Each Field enumerator needs a case here whose kind fits the declared type of the member.
    switch (field)
    {
    case fPrecision: return {Kind::Int32, &f.precision};
    case fKilometreRatio: return {Kind::Int32, &f.kilometreRatio};
    case fKilometreShift: return {Kind::Flag, &f.kilometreShift};
    case fStationDigit: return {Kind::Int32, &f.stationDigit};
    case fStationShift: return {Kind::Flag, &f.stationShift};
    case fPointInterval: return {Kind::Double, &f.pointInterval};
    case fStationUse: return {Kind::Flag, &f.stationUse};
    case fPointUse: return {Kind::Flag, &f.pointUse};
    case fProfile1UsePVI: return {Kind::Flag, &f.profile1UsePVI};
    case fProfile2UsePVI: return {Kind::Flag, &f.profile2UsePVI};
    case fProfile1UseVGP: return {Kind::Flag, &f.profile1UseVGP};
    case fProfile2UseVGP: return {Kind::Flag, &f.profile2UseVGP};
    case fStationDataUse: return {Kind::Flag, &f.stationDataUse};
    case fEquationUse: return {Kind::Flag, &f.equationUse};
    case fMuteDistance: return {Kind::Double, &f.muteDistance};
    case fDistanceSDPercent: return {Kind::Double, &f.distanceSDPercent};
    case fRoundDistance: return {Kind::Flag, &f.roundDistance};
    case fRoundDistancePrecision: return {Kind::Int32, &f.roundDistancePrecision};
    case fUseProjectGraphic: return {Kind::Flag, &f.useProjectGraphic};
    case fProjectGraphicMode: return {Kind::Mode, &f.projectGraphicMode};
    case fProjMinTextDist: return {Kind::Double, &f.projMinTextDist};
    case fProjKilometreTextHeight: return {Kind::Double, &f.projKilometreTextHeight};
    case fProjStationTextHeight: return {Kind::Double, &f.projStationTextHeight};
    case fProjKilometreFormat: return {Kind::String, &f.projKilometreFormat};
    case fProjStationFormat: return {Kind::String, &f.projStationFormat};
    case fProjElevationTextHeight: return {Kind::Double, &f.projElevationTextHeight};
    case fProjElevationFormat: return {Kind::String, &f.projElevationFormat};
    case fProjElevationDifferenceTextHeight: return {Kind::Double, &f.projElevationDifferenceTextHeight};
    case fProjElevationDifferenceFormat: return {Kind::String, &f.projElevationDifferenceFormat};
    case fProjPointStart: return {Kind::Flag, &f.projPointStart};
    case fProjPointEnd: return {Kind::Flag, &f.projPointEnd};
    case fProjPointKilometre: return {Kind::Flag, &f.projPointKilometre};
    case fProjPointStationMajor: return {Kind::Flag, &f.projPointStationMajor};
    case fProjPointStationMinor: return {Kind::Flag, &f.projPointStationMinor};
    case fProjPointStationMinorStep: return {Kind::Double, &f.projPointStationMinorStep};
    case fProjPointPVIProfile1: return {Kind::Flag, &f.projPointPVIProfile1};
    case fProjPointPVIProfile2: return {Kind::Flag, &f.projPointPVIProfile2};
    case fProjPointVGProfile1: return {Kind::Flag, &f.projPointVGProfile1};
    case fProjPointVGProfile2: return {Kind::Flag, &f.projPointVGProfile2};
    case fProjPointIntersect: return {Kind::Flag, &f.projPointIntersect};
    case fProjPointStationData: return {Kind::Flag, &f.projPointStationData};
    case fProjPointExtremumProfile1: return {Kind::Flag, &f.projPointExtremumProfile1};
    case fProjPointExtremumProfile2: return {Kind::Flag, &f.projPointExtremumProfile2};
    case fProjDistanceTextHeight: return {Kind::Double, &f.projDistanceTextHeight};
    case fProjEquationTextHeight: return {Kind::Double, &f.projEquationTextHeight};
    case fProjDistanceFormat: return {Kind::String, &f.projDistanceFormat};
    case fProjEquationFormat: return {Kind::String, &f.projEquationFormat};
    case fProjMinTextHeight: return {Kind::Double, &f.projMinTextHeight};
    case fIrregularPrecision: return {Kind::Double, &f.irregularPrecision};
    // A null target stands for an unknown number. readField and writeField don't test for it, so
    // only numbers from fieldsOfVersion should be passed in.
    default: return {Kind::Int32, nullptr};
    }
}

// --- Construction, copying ---

VdDbProfileViewBandStyleProfile::VdDbProfileViewBandStyleProfile()
{
    using namespace vdDbProfileViewBandStyleProfile;
    // The order matters for the component list alone: the base constructor has already put in
    // components 0 to 2, so the first one appended below lands at position 3, where
    // displayStartPoint looks for it.
    setHeight(10.0);
    setTitleTextContent(L"Данные профиля");
    for (const ComponentDefault& component : kComponents)
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(component.name, this, component.visible, 0));
    // Needed for each new object, since the layouts are plain members and get their captions and
    // their connection only here.
    connectLayouts();
    // The scalar defaults are the initialisers of Fields; the settings-based formats need a
    // current document.
    m_fields.projStationFormat = kProjStationFormat;
    // The style can also be created with no document open, for instance while a class is being
    // loaded. The formats below then keep the initial values from Fields.
    if (acDocManagerPtr() != nullptr && acDocManagerPtr()->curDocument() != nullptr)
    {
        m_fields.projKilometreFormat = settingsFormat(VdSt::kValueInteger);
        m_fields.projElevationFormat = settingsFormat(VdSt::kValueElevation);
        // Two formats are shared: the elevation format serves the elevation differences too, and
        // the distance format serves the equations. They are copies, so changing one later leaves
        // the other alone.
        m_fields.projElevationDifferenceFormat = m_fields.projElevationFormat;
        m_fields.projDistanceFormat = settingsFormat(VdSt::kValueDistance);
        m_fields.projEquationFormat = m_fields.projDistanceFormat;
    }
}

// The base is built by its default constructor and everything is then copied by operator=, so that
// there is only one copying routine to maintain. No components are appended here; the list is left
// to the base's assignment.
VdDbProfileViewBandStyleProfile::VdDbProfileViewBandStyleProfile(const VdDbProfileViewBandStyleProfile& source)
    : VdDbProfileViewBandStyle()
{
    *this = source;
}

// Copies the base part, the eighteen layouts and the scalar block. A new member of Fields is
// copied without further work, while a new layout has to be entered in layoutAt to be included.
VdDbProfileViewBandStyleProfile& VdDbProfileViewBandStyleProfile::operator=(
    const VdDbProfileViewBandStyleProfile& source)
{
    // Comes before the self-assignment test, so even assigning an object to itself requires it to
    // be open for write.
    assertWriteEnabled();
    if (this == &source)
        return *this;
    VdDbProfileViewBandStyle::operator=(source);
    for (int i = 0; i < kLayoutCount; ++i)
        *layoutAt(i) = *source.layoutAt(i);
    // The layouts have just been overwritten with those of another object. Connecting them again
    // binds them through this object, whatever the assignment brought along.
    connectLayouts();
    m_fields = source.m_fields;
    return *this;
}

VdDbProfileViewBandStyleProfile::~VdDbProfileViewBandStyleProfile() = default;

// The copy is a new object that belongs to the caller.
AcRxObject* VdDbProfileViewBandStyleProfile::clone() const
{
    assertReadEnabled();
    return new VdDbProfileViewBandStyleProfile(*this);
}

// Both refusals come before assertWriteEnabled, so a null or unsuitable source leaves the object
// untouched. The cast also accepts classes derived from this one; only the part known here is
// copied.
Acad::ErrorStatus VdDbProfileViewBandStyleProfile::copyFrom(const AcRxObject* other)
{
    if (other == nullptr)
        return Acad::eNullObjectPointer;
    const VdDbProfileViewBandStyleProfile* source = VdDbProfileViewBandStyleProfile::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    assertWriteEnabled();
    *this = *source;
    return Acad::eOk;
}

// Forwards to the const overload so that the member table exists only once. Casting the const away
// is legitimate because this overload is called on a non-const object.
VdRsLabelLayout* VdDbProfileViewBandStyleProfile::layoutAt(int index)
{
    return const_cast<VdRsLabelLayout*>(static_cast<const VdDbProfileViewBandStyleProfile*>(this)->layoutAt(index));
}

// Gives the layouts a number, so that copying and filing can loop over them. Index i belongs to
// component 3 + i: index 4 is the equation layout and component 7 carries its name. Outside 0 to
// 17 the result is null.
const VdRsLabelLayout* VdDbProfileViewBandStyleProfile::layoutAt(int index) const
{
    // The order is part of the file format, since dwgOutFields writes the layouts in it and
    // layoutsOfVersion refers to it. Pointers to members are used so that one static table serves
    // all objects.
    static constexpr VdRsLabelLayout VdDbProfileViewBandStyleProfile::* kMembers[kLayoutCount] = {
        &VdDbProfileViewBandStyleProfile::m_layoutStartPoint,
        &VdDbProfileViewBandStyleProfile::m_layoutKilometre,
        &VdDbProfileViewBandStyleProfile::m_layoutStation,
        &VdDbProfileViewBandStyleProfile::m_layoutPoint,
        &VdDbProfileViewBandStyleProfile::m_layoutEquation,
        &VdDbProfileViewBandStyleProfile::m_layoutIrregular,
        &VdDbProfileViewBandStyleProfile::m_layoutEndPoint,
        &VdDbProfileViewBandStyleProfile::m_layoutProfile1PVI,
        &VdDbProfileViewBandStyleProfile::m_layoutProfile2PVI,
        &VdDbProfileViewBandStyleProfile::m_layoutProfile1VGP,
        &VdDbProfileViewBandStyleProfile::m_layoutProfile2VGP,
        &VdDbProfileViewBandStyleProfile::m_layoutIntersect,
        &VdDbProfileViewBandStyleProfile::m_layoutProfile1ExtremumPlus,
        &VdDbProfileViewBandStyleProfile::m_layoutProfile1ExtremumMinus,
        &VdDbProfileViewBandStyleProfile::m_layoutProfile2ExtremumPlus,
        &VdDbProfileViewBandStyleProfile::m_layoutProfile2ExtremumMinus,
        &VdDbProfileViewBandStyleProfile::m_layoutStationData,
        &VdDbProfileViewBandStyleProfile::m_layoutDistance,
    };
    return index >= 0 && index < kLayoutCount ? &(this->*kMembers[index]) : nullptr;
}

// Each layout gets the connect routine for its kind of label, and six different ones plus the
// general connectToLayout are not interchangeable by position alone. It is called after
// construction and after each assignment.
void VdDbProfileViewBandStyleProfile::connectLayouts()
{
    using vdDbProfileViewBandStyleProfile::componentName;
    // Layout i bears the name of component 3 + i.
    connectToLayoutStation(&m_layoutStartPoint, componentName(3));
    connectToLayoutKilometre(&m_layoutKilometre, componentName(4));
    connectToLayoutStation(&m_layoutStation, componentName(5));
    connectToLayout(&m_layoutPoint, componentName(6));
    connectToLayoutEquation(&m_layoutEquation, componentName(7));
    connectToLayoutIrregular(&m_layoutIrregular, componentName(8));
    connectToLayoutStation(&m_layoutEndPoint, componentName(9));
    connectToLayoutPVI(&m_layoutProfile1PVI, componentName(10));
    connectToLayoutPVI(&m_layoutProfile2PVI, componentName(11));
    connectToLayout(&m_layoutProfile1VGP, componentName(12));
    connectToLayout(&m_layoutProfile2VGP, componentName(13));
    connectToLayout(&m_layoutIntersect, componentName(14));
    connectToLayout(&m_layoutProfile1ExtremumPlus, componentName(15));
    connectToLayout(&m_layoutProfile1ExtremumMinus, componentName(16));
    connectToLayout(&m_layoutProfile2ExtremumPlus, componentName(17));
    connectToLayout(&m_layoutProfile2ExtremumMinus, componentName(18));
    connectToLayout(&m_layoutStationData, componentName(19));
    connectToLayoutDistance(&m_layoutDistance, componentName(20));
}

// --- Scalar fields ---

#define VDPF_BAND_PROFILE_FIELD(TYPE, GETTER, SETTER)                                                     \
    TYPE VdDbProfileViewBandStyleProfile::GETTER() const                                                  \
    {                                                                                                     \
        assertReadEnabled();                                                                              \
        return m_fields.GETTER;                                                                           \
    }                                                                                                     \
    void VdDbProfileViewBandStyleProfile::SETTER(TYPE value)                                              \
    {                                                                                                     \
        assertWriteEnabled();                                                                             \
        m_fields.GETTER = value;                                                                          \
    }

// The text variant takes the value by const reference and returns a copy, so a caller's string
// stays valid after the style is changed or closed. GETTER names both the method and the member of
// Fields, so the two can only be renamed together.
#define VDPF_BAND_PROFILE_TEXT(GETTER, SETTER)                                                            \
    CString VdDbProfileViewBandStyleProfile::GETTER() const                                               \
    {                                                                                                     \
        assertReadEnabled();                                                                              \
        return m_fields.GETTER;                                                                           \
    }                                                                                                     \
    void VdDbProfileViewBandStyleProfile::SETTER(const CString& value)                                    \
    {                                                                                                     \
        assertWriteEnabled();                                                                             \
        m_fields.GETTER = value;                                                                          \
    }

// Each line generates a getter, which requires the object to be open for read, and a setter, which
// requires it to be open for write. Values are stored as given, without a range check. A new
// scalar also needs an enumerator, a case in fieldOf and a place in the version tables, or it
// won't be filed.
VDPF_BAND_PROFILE_FIELD(Adesk::Int32, precision, setPrecision)
VDPF_BAND_PROFILE_FIELD(Adesk::Int32, kilometreRatio, setKilometreRatio)
VDPF_BAND_PROFILE_FIELD(int, kilometreShift, setKilometreShift)
VDPF_BAND_PROFILE_FIELD(Adesk::Int32, stationDigit, setStationDigit)
VDPF_BAND_PROFILE_FIELD(int, stationShift, setStationShift)
VDPF_BAND_PROFILE_FIELD(double, pointInterval, setPointInterval)
VDPF_BAND_PROFILE_FIELD(int, stationUse, setStationUse)
VDPF_BAND_PROFILE_FIELD(int, pointUse, setPointUse)
VDPF_BAND_PROFILE_FIELD(int, profile1UsePVI, setProfile1UsePVI)
VDPF_BAND_PROFILE_FIELD(int, profile2UsePVI, setProfile2UsePVI)
VDPF_BAND_PROFILE_FIELD(int, profile1UseVGP, setProfile1UseVGP)
VDPF_BAND_PROFILE_FIELD(int, profile2UseVGP, setProfile2UseVGP)
VDPF_BAND_PROFILE_FIELD(int, stationDataUse, setStationDataUse)
VDPF_BAND_PROFILE_FIELD(int, equationUse, setEquationUse)
VDPF_BAND_PROFILE_FIELD(double, muteDistance, setMuteDistance)
VDPF_BAND_PROFILE_FIELD(int, useProjectGraphic, setUseProjectGraphic)
VDPF_BAND_PROFILE_FIELD(VdDbProfileViewBandStyleProfile::ProjectGraphicMode, projectGraphicMode,
                        setProjectGraphicMode)
VDPF_BAND_PROFILE_FIELD(double, projMinTextDist, setProjMinTextDist)
VDPF_BAND_PROFILE_FIELD(double, projKilometreTextHeight, setProjKilometreTextHeight)
VDPF_BAND_PROFILE_FIELD(double, projStationTextHeight, setProjStationTextHeight)
VDPF_BAND_PROFILE_TEXT(projKilometreFormat, setProjKilometreFormat)
VDPF_BAND_PROFILE_TEXT(projStationFormat, setProjStationFormat)
VDPF_BAND_PROFILE_FIELD(double, projElevationTextHeight, setProjElevationTextHeight)
VDPF_BAND_PROFILE_TEXT(projElevationFormat, setProjElevationFormat)
VDPF_BAND_PROFILE_FIELD(double, projElevationDifferenceTextHeight, setProjElevationDifferenceTextHeight)
VDPF_BAND_PROFILE_TEXT(projElevationDifferenceFormat, setProjElevationDifferenceFormat)
VDPF_BAND_PROFILE_FIELD(int, projPointStart, setProjPointStart)
VDPF_BAND_PROFILE_FIELD(int, projPointEnd, setProjPointEnd)
VDPF_BAND_PROFILE_FIELD(int, projPointKilometre, setProjPointKilometre)
VDPF_BAND_PROFILE_FIELD(int, projPointStationMajor, setProjPointStationMajor)
VDPF_BAND_PROFILE_FIELD(int, projPointStationMinor, setProjPointStationMinor)
VDPF_BAND_PROFILE_FIELD(double, projPointStationMinorStep, setProjPointStationMinorStep)
VDPF_BAND_PROFILE_FIELD(int, projPointPVIProfile1, setProjPointPVIProfile1)
VDPF_BAND_PROFILE_FIELD(int, projPointPVIProfile2, setProjPointPVIProfile2)
VDPF_BAND_PROFILE_FIELD(int, projPointVGProfile1, setProjPointVGProfile1)
VDPF_BAND_PROFILE_FIELD(int, projPointVGProfile2, setProjPointVGProfile2)
VDPF_BAND_PROFILE_FIELD(int, projPointStationData, setProjPointStationData)
VDPF_BAND_PROFILE_FIELD(int, projPointIntersect, setProjPointIntersect)
VDPF_BAND_PROFILE_FIELD(int, projPointExtremumProfile1, setProjPointExtremumProfile1)
VDPF_BAND_PROFILE_FIELD(int, projPointExtremumProfile2, setProjPointExtremumProfile2)
VDPF_BAND_PROFILE_FIELD(double, projDistanceTextHeight, setProjDistanceTextHeight)
VDPF_BAND_PROFILE_FIELD(double, projEquationTextHeight, setProjEquationTextHeight)
VDPF_BAND_PROFILE_TEXT(projDistanceFormat, setProjDistanceFormat)
VDPF_BAND_PROFILE_TEXT(projEquationFormat, setProjEquationFormat)
VDPF_BAND_PROFILE_FIELD(double, projMinTextHeight, setProjMinTextHeight)
VDPF_BAND_PROFILE_FIELD(double, irregularPrecision, setIrregularPrecision)
VDPF_BAND_PROFILE_FIELD(double, distanceSDPercent, setDistanceSDPercent)
VDPF_BAND_PROFILE_FIELD(int, roundDistance, setRoundDistance)
VDPF_BAND_PROFILE_FIELD(Adesk::Int32, roundDistancePrecision, setRoundDistancePrecision)

#undef VDPF_BAND_PROFILE_FIELD
#undef VDPF_BAND_PROFILE_TEXT

// --- Layouts and components ---

VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutStartPoint() { return m_layoutStartPoint; }
// The layout accessors return references to the members themselves and assert nothing. The caller
// has to open the style for write before changing a layout through them.
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutKilometre() { return m_layoutKilometre; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutStation() { return m_layoutStation; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutPoint() { return m_layoutPoint; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutEquation() { return m_layoutEquation; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutIrregular() { return m_layoutIrregular; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutEndPoint() { return m_layoutEndPoint; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutProfile1PVI() { return m_layoutProfile1PVI; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutProfile2PVI() { return m_layoutProfile2PVI; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutProfile1VGP() { return m_layoutProfile1VGP; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutProfile2VGP() { return m_layoutProfile2VGP; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutIntersect() { return m_layoutIntersect; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutProfile1ExtremumPlus() { return m_layoutProfile1ExtremumPlus; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutProfile1ExtremumMinus() { return m_layoutProfile1ExtremumMinus; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutProfile2ExtremumPlus() { return m_layoutProfile2ExtremumPlus; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutProfile2ExtremumMinus() { return m_layoutProfile2ExtremumMinus; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutStationData() { return m_layoutStationData; }
VdRsLabelLayout& VdDbProfileViewBandStyleProfile::layoutDistance() { return m_layoutDistance; }

// The display accessors rely on fixed positions in the component list, so they are right only for
// a list with all its components in the present order, as the constructor builds it and
// upgradeComponents restores it.
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayStartPoint() const { return displayStyle2dAt(3); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayKilometre() const { return displayStyle2dAt(4); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayStation() const { return displayStyle2dAt(5); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayPoint() const { return displayStyle2dAt(6); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayEquation() const { return displayStyle2dAt(7); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayIrregular() const { return displayStyle2dAt(8); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayEndPoint() const { return displayStyle2dAt(9); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProfile1PVI() const { return displayStyle2dAt(10); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProfile2PVI() const { return displayStyle2dAt(11); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProfile1VGP() const { return displayStyle2dAt(12); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProfile2VGP() const { return displayStyle2dAt(13); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayIntersect() const { return displayStyle2dAt(14); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProfile1ExtremumPlus() const { return displayStyle2dAt(15); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProfile1ExtremumMinus() const { return displayStyle2dAt(16); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProfile2ExtremumPlus() const { return displayStyle2dAt(17); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProfile2ExtremumMinus() const { return displayStyle2dAt(18); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayStationData() const { return displayStyle2dAt(19); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayDistance() const { return displayStyle2dAt(20); }
// Components 21 to 28 belong to the project graphic and have no label layout. Their text heights
// and formats are in the scalar fields.
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProjKilometre() const { return displayStyle2dAt(21); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProjStation() const { return displayStyle2dAt(22); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProjElevation() const { return displayStyle2dAt(23); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProjElevationDifference() const { return displayStyle2dAt(24); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProjDistanceLabel() const { return displayStyle2dAt(25); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProjDistanceBorder() const { return displayStyle2dAt(26); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProjEquationLabel() const { return displayStyle2dAt(27); }
VdRsDisplayStyle* VdDbProfileViewBandStyleProfile::displayProjEquationBorder() const { return displayStyle2dAt(28); }

// --- Filing ---

Acad::ErrorStatus VdDbProfileViewBandStyleProfile::dwgOutFields(AcDbDwgFiler* filer) const
{
    using namespace vdDbProfileViewBandStyleProfile;
    // Writes in the order dwgInFields reads: the base part with the component list, the version,
    // the layouts, the scalar fields.
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version stands before everything it describes, since the reader needs it to choose the
    // lists of layouts and fields.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // Writes all eighteen in index order, which has to equal what layoutsOfVersion gives for the
    // current version.
    for (int i = 0; i < kLayoutCount; ++i)
        layoutAt(i)->dwgOutFields(filer);
    // This method is const while fieldOf wants a Fields it may change, so the references are taken
    // on a copy.
    Fields fields = m_fields;
    for (int field : fieldsOfVersion(kCurrentVersionNumber))
        writeField(filer, VdDbProfileViewBandStyleProfileFiling::fieldOf(fields, field));
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileViewBandStyleProfile::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdDbProfileViewBandStyleProfile;
    assertWriteEnabled();
    // The base part is read first and fills the component list in the form it had when saved, with
    // fewer components for older versions.
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record from a newer program has an unknown layout. With eMakeMeProxy the object is kept as
    // a proxy and its data isn't lost, whereas reading on would misinterpret it.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // The component list came with the base part: a length the version cannot have filed would
    // send the adaptation (and every component accessor) past its end.
    if (!componentCountFits(version, displayStyle2dCount()))
        return Acad::eDwgObjectImproperlyRead;
    // Nothing follows the version number in such a record, so the layouts and fields keep their
    // present values.
    if (version == 0)
        return filer->filerStatus();

    // Layouts and fields are read into copies and taken only when the record was read whole.
    std::vector<std::pair<int, VdRsLabelLayout>> layouts;
    // Each copy starts from the present layout and is stored with its index, because the lists
    // have gaps: for version 1 the second entry is layout 3. Layouts the version didn't store
    // remain as the constructor left them in a new object.
    for (int index : layoutsOfVersion(version))
        layouts.emplace_back(index, *layoutAt(index));
    for (auto& [index, layout] : layouts)
    {
        // Stops at the first layout that can't be read, as the position in the record is then
        // lost. If the filer itself reports no error, eFilerError is returned so that the failure
        // still reaches the caller.
        if (layout.dwgInFields(filer) != Acad::eOk)
            return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    }
    // Starting from the present values gives the fields that the version lacks a meaningful
    // content.
    Fields fields = m_fields;
    for (int field : fieldsOfVersion(version))
    {
        // The single result isn't looked at here; the filer status after the loop decides whether
        // the copy is used. In version 1 pointInterval comes up twice, so of stored values 5.0 and
        // 20.0 the object ends up with 20.0.
        readField(filer, VdDbProfileViewBandStyleProfileFiling::fieldOf(fields, field));
        // Before version 9 the switch was stored the other way round.
        if (field == fEquationUse && version >= 2 && version <= 8)
            fields.equationUse = fields.equationUse == 0 ? 1 : 0;
    }
    // Up to this point neither the layouts nor the scalar fields of the object have been changed,
    // so leaving here keeps both as they were.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();

    for (auto& [index, layout] : layouts)
        *layoutAt(index) = layout;
    m_fields = fields;
    // Has to run exactly once for each record read, and on the list as it was filed: a second run
    // would insert the same components again.
    upgradeComponents(version);
    return filer->filerStatus();
}

// Brings the component list of an older record to the present 29 entries. The positions are those
// valid at the moment of each step, so the steps can't be reordered. Version 4 as an example: 13
// entries, plus 2 for the start and end points, plus 1 irregular, plus 8 for the project graphic
// make 24, and the last loop adds 5.
void VdDbProfileViewBandStyleProfile::upgradeComponents(Adesk::UInt32 version)
{
    using vdDbProfileViewBandStyleProfile::componentName;
    AcArray<VdRsDisplayStyle*>& list = m_arrDisplayStyles2d;
    // Uses the index both as position and as name number, so it fits only where the component
    // already lands in its final place.
    auto insert = [&](int index, int visible) {
        list.insertAt(index, new VdRsDisplayStyle(componentName(index), this, visible, 0));
    };
    auto append = [&](int index, int visible) {
        list.append(new VdRsDisplayStyle(componentName(index), this, visible, 0));
    };
    // Position and name number are separate here because an old component may still have to move.
    // The existing object is kept, so its other properties survive the renaming.
    auto rename = [&](int index, int nameIndex) { list[index]->setName(componentName(nameIndex)); };

    // Each older version's steps, then those of the next version up (fall-through).
    switch (version)
    {
    case 1:
        // Starts with seven entries: the base's three, then stations, points and the two VGP
        // components at 3 to 6. The insertion at 3 moves the stations to 4, which is where they
        // are renamed.
        list.insertAt(3, new VdRsDisplayStyle(componentName(4), this, 1, 0));  // "Километры"
        rename(4, 5);                                                          // "Пикеты"
        rename(5, 6);                                                          // "Дополнительные точки"
        // Pushes the two VGP components from 6 and 7 to 7 and 8, as the next two lines expect.
        list.insertAt(6, new VdRsDisplayStyle(componentName(7), this, 1, 0));  // "Резаные пикеты"
        rename(7, 12);                                                         // "Точки ВГ Профиля 1"
        rename(8, 13);                                                         // "Точки ВГ Профиля 2"
        // With this and the next one the list reaches eleven entries, the length of versions 2 and
        // 3.
        list.append(new VdRsDisplayStyle(componentName(19), this, 1, 0));      // "Пикетажные данные"
        list.append(new VdRsDisplayStyle(componentName(20), this, 1, 0));      // "Расстояния"
        [[fallthrough]];
    case 2:
    case 3:
        // The VGP components stand at 7 and 8 and move to 9 and 10. The names have numbers 10 and
        // 11, which don't match the positions yet, so the insert helper can't be used.
        list.insertAt(7, new VdRsDisplayStyle(componentName(10), this, 0, 0)); // "Вершины Профиля 1"
        list.insertAt(8, new VdRsDisplayStyle(componentName(11), this, 0, 0)); // "Вершины Профиля 2"
        [[fallthrough]];
    case 4:
        // Everything from the kilometres on moves up by one, which gives components 3 to 7 their
        // final places.
        insert(3, 1);                                                          // "Точка начала"
        // Only provisionally at 8: the irregular component is put in front of it in the next step
        // and moves it to 9.
        list.insertAt(8, new VdRsDisplayStyle(componentName(9), this, 1, 0));  // "Точка конца"
        [[fallthrough]];
    case 5:
        insert(8, 1); // "Неправильные пикеты"
        // At this moment they land at positions 16 to 23; the five insertions after the switch
        // move them to 21 to 28, the numbers used for their names. They are added hidden, unlike
        // in a new style, so an old drawing keeps its appearance.
        for (int index = 21; index <= 28; ++index)
            append(index, 0);
        break;
    case 6:
        // The eight project graphic components are already in this list, so only the irregular one
        // is missing: 23 becomes 24.
        insert(8, 1);
        break;
    case 7:
        // A list of 24 already has the irregular component, and inserting it again would shift all
        // those behind it.
        if (list.length() == 23)
            insert(8, 1);
        break;
    default:
        // From version 8 on the list is complete, and the return also skips the insertions below.
        return;
    }
    // The zero-work and extremum steps of versions 1 to 7.
    for (int index = 14; index <= 18; ++index)
        insert(index, 0);
}
