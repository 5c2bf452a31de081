// The corridor settings: the 42 keys in the filed order with their kinds and constructor
// values, the defaults (formats, layers, templates, the standard styles of a hand-made branch),
// the accessor rules, and filing (filer and drawing-file round trips, unknown and missing keys,
// a newer class version, refused reads, values the setters refuse).

#include "CorridorDrawingTest.h"

#include "VdCrStyleManager.h"
#include "VdStValueGrade.h"
#include "VdStValueDistance.h"
#include "VdStValueInteger.h"
#include "VdStValueStation.h"

#include "db/DwgMemoryFiler.h"
#include "mfc/CString.h"
#include "win/WinString.h"

#include "AbortRecorder.h"
#include "RefusedReads.h"
#include "TempFolder.h"

#include <string>
#include <variant>
#include <vector>

namespace vdDbSettingsCorridorTest
{
namespace
{
using Stored = std::variant<int, double, std::wstring, AcDbObjectId>;
// One filed key with its value. The alternatives of Stored stand in the order of the type numbers
// in the record: 0 int, 1 double, 2 string, 3 id. Comparing two values compares the alternative
// first, so 100 and 100.0 are different values; a row for a real must therefore be written with a
// decimal point.
struct Entry
{
    std::wstring key;
    Stored value;
};

// The keys in the filed order, each with the value the constructor gives (a null id for the
// two styles).
const std::vector<Entry> kConstructed = {
    {L"ShowSubassemblyTooltip", 1},
    {L"ShowRedSectionTooltip", 1},
    {L"SubassemblyTooltopContent", L""},
    {L"RedSectionTooltopContent", L""},
    {L"UpdateAutomatically", 1},
    {L"AssemblyStyle", AcDbObjectId::kNull},
    {L"AssemblyStyleSet", AcDbObjectId::kNull},
    {L"FormatInteger", L""},
    {L"FormatString", L""},
    {L"FormatDouble", L""},
    {L"FormatDistance", L""},
    {L"FormatCoordinate", L""},
    {L"FormatElevation", L""},
    {L"FormatAngle", L""},
    {L"FormatDirection", L""},
    {L"FormatArea", L""},
    {L"FormatGrade_Truncated", L""},
    {L"FormatSlope_Truncated", L""},
    {L"FormatStation", L""},
    {L"LayerAssembly", L""},
    {L"LayerRedSection", L""},
    {L"DeleteRealSurfaceWithSufrfaceDescription", 1},
    {L"DeleteRealSurfaceWithSufrfaceDescriptionEdit", 1},
    {L"NumMaxSubassemblyStrings", 2},
    {L"NumMaxRedSectionStrings", 2},
    {L"ShowSubassemblyGripPoints", 1},
    {L"ShowRedSectionGripPoints", 1},
    {L"HatchScaleType", 0},
    {L"LineScaleType", 0},
    {L"LabelScaleType", 0},
    {L"SurfacePrefix", L""},
    {L"SurfaceSeparator", L""},
    {L"TargetOffsetMaxDistanceLeft", 100.0},
    {L"TargetOffsetMaxDistanceRight", 100.0},
    {L"SubassemblyNameContent", L""},
    {L"SurfaceExtrapolateType", 2},
    {L"TransientCorridorBorderShowType", 1},
    {L"TransientCorridorBorderColor", 1},
    {L"TransientCorridorBorderWeight", 60},
    {L"TransientSampleLineShow", 1},
    {L"TransientSampleLineColor", 5},
    {L"TransientSampleLineWeight", 60},
};

// Reads one string and releases the buffer that the filer allocated for it. A null string comes
// back as an empty one, so the tests do not tell the two apart.
CString readText(vdhost::DwgMemoryFiler& filer)
{
    ACHAR* text = nullptr;
    filer.readString(&text);
    CString result = text != nullptr ? CString(text) : CString();
    // The text has already been copied into result, so the buffer can go before the return;
    // without this each string read would leak.
    acutDelString(text);
    return result;
}

// The values of a filed record in their filed order, and the class version after them.
std::vector<Entry> filedEntries(const VdDbSettingsCorridor& settings, Adesk::UInt32* classVersion = nullptr)
{
    // Writes the settings to memory and parses the bytes by hand, independently of the class's own
    // reading. The layout expected is the object part, the base version 30, a count, then key,
    // type number and value for each entry, and the class version last.
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(settings.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    // An empty record object serves only to step over the part that AcDbObject files. The
    // qualified call keeps AcDbXrecord's own reading out of it, so the filer stops exactly where
    // the settings' values begin.
    AcDbXrecord plain;
    EXPECT_EQ(plain.AcDbObject::dwgInFields(&filer), Acad::eOk);
    Adesk::UInt32 version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 30u);
    Adesk::Int32 count = 0;
    filer.readInt32(&count);
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i)
    {
        // The 0 is a placeholder; the type number read next decides which alternative replaces it.
        Entry entry{static_cast<const wchar_t*>(readText(filer)), 0};
        Adesk::Int32 type = -1;
        filer.readInt32(&type);
        if (type == 0)
        {
            Adesk::Int32 value = 0;
            filer.readInt32(&value);
            entry.value = static_cast<int>(value);
        }
        else if (type == 1)
        {
            double value = 0.0;
            filer.readDouble(&value);
            entry.value = value;
        }
        else if (type == 2)
            entry.value = std::wstring(static_cast<const wchar_t*>(readText(filer)));
        else
        {
            // This branch takes whatever is not 0, 1 or 2. The expectation does not stop the loop,
            // so after an unknown type the rest of the record is read out of step and later
            // failures follow from this first one.
            EXPECT_EQ(type, 3) << entry.key;
            AcDbHardPointerId id;
            filer.readHardPointerId(&id);
            entry.value = AcDbObjectId(id);
        }
        entries.push_back(entry);
    }
    // The class version follows the values, so it can be read only after every entry has been
    // consumed at its right length.
    Adesk::UInt32 own = 0;
    filer.readUInt32(&own);
    if (classVersion != nullptr)
        *classVersion = own;
    // Nothing may follow the class version. A value written with a wrong type or an extra field
    // shows here even when all the keys matched.
    EXPECT_TRUE(filer.atEnd());
    return entries;
}

// A record written by hand: the object part, the base's version and values, the class version.
std::vector<std::uint8_t> record(const std::vector<Entry>& entries, Adesk::UInt32 classVersion)
{
    // The mirror of filedEntries: both must keep the same layout, and a change of the filed format
    // has to be made in both. The entries may be any list, including unknown keys, wrong types or
    // only one key, which the class itself would never write.
    vdhost::DwgMemoryFiler filer;
    AcDbXrecord plain;
    EXPECT_EQ(plain.AcDbObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(30);
    filer.writeInt32(static_cast<Adesk::Int32>(entries.size()));
    for (const Entry& entry : entries)
    {
        filer.writeString(entry.key.c_str());
        // The alternative held picks the type number, so the literal in a test decides what is
        // filed: 5 goes out as type 0 with an integer, 5.0 as type 1 with a double.
        if (const int* integer = std::get_if<int>(&entry.value))
        {
            filer.writeInt32(0);
            filer.writeInt32(*integer);
        }
        else if (const double* real = std::get_if<double>(&entry.value))
        {
            filer.writeInt32(1);
            filer.writeDouble(*real);
        }
        else if (const std::wstring* text = std::get_if<std::wstring>(&entry.value))
        {
            filer.writeInt32(2);
            filer.writeString(text->c_str());
        }
        else
        {
            filer.writeInt32(3);
            filer.writeHardPointerId(std::get<AcDbObjectId>(entry.value));
        }
    }
    filer.writeUInt32(classVersion);
    return filer.bytes();
}

// Returns the status without checking it, because some tests expect the read to be refused. The
// settings object is the caller's, so what it held before the read can be compared with what it
// holds after.
Acad::ErrorStatus readRecord(VdDbSettingsCorridor& settings, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return settings.dwgInFields(&filer);
}

// Comparing the key lists whole checks number, names and order at once. The tests do this with an
// ASSERT before they walk two lists by one index, which would otherwise run past the end of the
// shorter one.
std::vector<std::wstring> keysOf(const std::vector<Entry>& entries)
{
    std::vector<std::wstring> keys;
    for (const Entry& entry : entries)
        keys.push_back(entry.key);
    return keys;
}

// The key as gtest prints it in a failure message.
const std::wstring& keyText(const std::wstring& key)
{
    return key;
}

class SettingsCorridorTest : public CorridorDrawingTest
{
protected:
    // A new object in the drawing, to stand for a style.
    AcDbObjectId anObject() const
    {
        // Every call adds another object, so two styles set from two calls have different ids and
        // a mix-up between them is seen. The database owns the object once it is added; close()
        // ends the opening that adding leaves, and only the id is used afterwards.
        auto* object = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    // Every value changed from both its constructor value and its default.
    void changeEverything(VdDbSettingsCorridor& settings) const
    {
        // EveryValueRoundTripsAndCopiesKeepThem compares each filed value with its row in
        // kConstructed and fails on one that is equal. A key added to the settings therefore needs
        // a row there and a setter call here, with a value that differs from the constructor's.
        settings.setShowSubassemblyTooltip(0);
        settings.setShowRedSectionTooltip(0);
        settings.setSubassemblyTooltipContent(L"<[Имя элемента конструкции]>");
        settings.setRedSectionTooltipContent(L"Сечение\r\n<[Слой]>");
        settings.setUpdateAutomatically(0);
        settings.setStyleId(VdCr::kStyleAssembly, anObject());
        settings.setStyleId(VdCr::kStyleSet, anObject());
        // The twelve kinds that have a format, one for each Format key. 9 and 12 are left out
        // because they have none, as AccessorRules checks.
        for (const int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13})
        {
            CString format;
            // The kind's number goes into its format, for example <[(P10)]> for kind 10, so no two
            // formats are alike and one stored under another's key is noticed.
            format.Format(L"<[(P%d)]>", type);
            settings.setValueFormat(static_cast<VdSt::ValueType>(type), format);
        }
        settings.setLayerName(VdCr::kObjectAssembly, L"Конструкции");
        settings.setLayerName(VdCr::kObjectRedSection, L"Сечения");
        settings.setDeleteRealSurfaceWithSufrfaceDescription(0);
        settings.setDeleteRealSurfaceWithSufrfaceDescriptionEdit(0);
        // Paired settings get different values, here 7 and 9, so that exchanging the two members
        // would not go unseen.
        settings.setNumMaxSubassemblyStrings(7);
        settings.setNumMaxRedSectionStrings(9);
        settings.setShowSubassemblyGripPoints(0);
        settings.setShowRedSectionGripPoints(0);
        settings.setScaleTypeHatch(VdCr::kScaleHorizontal);
        settings.setScaleTypeLine(VdCr::kScaleVertical);
        settings.setScaleTypeLabel(VdCr::kScaleHorizontal);
        settings.setSurfaceNamePrefix(L"_ПОВ");
        settings.setSurfaceNameSeparator(L"-");
        // Both distances have an exact binary form, so they can be compared for equality after
        // filing, without a tolerance.
        settings.setTargetOffsetMaxDistanceLeft(35.25);
        settings.setTargetOffsetMaxDistanceRight(1234567.5);
        settings.setSubassemblyNameContent(L"<[Направление(Cp)]>");
        // 0 is the only choice here: the setter accepts just 0 and 2, and 2 is the constructor's
        // value.
        EXPECT_EQ(settings.setSurfaceCalculationExtrapolateType(0), 1);
        settings.setTransientCorridorBorerShowType(static_cast<VdCr::CorridorBorderShowType>(3));
        settings.setTransientCorridorBorderColor(42);
        settings.setTransientCorridorBorderWeight(AcDb::kLnWt025);
        settings.setTransientSampleLineShow(0);
        settings.setTransientSampleLineColor(7);
        settings.setTransientSampleLineWeight(AcDb::kLnWt100);
    }
};

TEST_F(SettingsCorridorTest, TheKeysInTheFiledOrderWithTheConstructorValues)
{
    const VdDbSettingsCorridor settings;
    Adesk::UInt32 classVersion = 0;
    const std::vector<Entry> entries = filedEntries(settings, &classVersion);
    EXPECT_EQ(classVersion, 7u);
    // This has to stop the test on a difference, since the loop below uses the index of one list
    // in the other.
    ASSERT_EQ(keysOf(entries), keysOf(kConstructed));
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].value, kConstructed[i].value) << keyText(entries[i].key);
    EXPECT_STREQ(VdDbSettingsCorridor::desc()->dxfName(), L"VDDBSETTINGSCORRIDOR");
}

// The defaults: the standard styles of the branch where it has them, the default formats (the
// grade in per mille with its sign, the slope as 1:n), layers, templates and switches.
TEST_F(SettingsCorridorTest, TheDefaults)
{
    // The branch is built before createDefault runs, because the default styles are expected to be
    // the ids of the entries made here. DefaultsWithoutTheBranchGiveNullStyles covers the case
    // where they do not exist.
    const AcDbObjectId root = corridorRoot();
    const AcDbObjectId styleSets = node(node(root, L"Common"), L"Style_Set", 1);
    const AcDbObjectId assemblyStyles = node(node(root, L"Assembly"), L"Assembly_style", 1);
    const AcDbObjectId standardSet = entry(styleSets, L"Стандартный");
    const AcDbObjectId standardAssembly = entry(assemblyStyles, L"Стандартный");

    VdDbSettingsCorridor settings(db);
    // Many defaults equal the constructor's values, such as UpdateAutomatically 1 or the distances
    // 100.0. Changing everything first means that createDefault must really write each of them;
    // one it left out would keep the changed value and fail.
    changeEverything(settings);
    settings.createDefault(db);
    EXPECT_EQ(settings.styleId(VdCr::kStyleSet), standardSet);
    EXPECT_EQ(settings.styleId(VdCr::kStyleAssembly), standardAssembly);

    VdStValueGrade perMille;
    perMille.setFormat(VdSt::kGradeFormatPerMilleSign);
    const struct
    {
        int type;
        CString format;
    } formats[] = {
        {0, L"<[(Sn)]>"},
        {1, L"<[(Cp)]>"},
        {2, L"<[(P2|Rn|Sn|Ap|En|Of)]>"},
        {3, L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>"},
        {4, L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>"},
        {5, L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>"},
        {6, L"<[(Uan_deg|Fan_dms_s|P2|Rn|Sn|Ap|En|Of)]>"},
        {7, L"<[(Uan_deg|Fan_dms_s|Mms_a|P2|Rn|Sn|Ap|En|Of)]>"},
        {8, L"<[(Usq_m|P2|Rn|Sn|Ap|En|Of)]>"},
        {10, L"<[(Fgr_pm_s|P2|Rn|Sn|Ap|En|Of)]>"},
        {11, L"<[(Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Of)]>"},
        {13, L"<[(Fgr_rise|P2|Rn|Sn|Ap|En|Of)]>"},
        {9, L""},
        {12, L""},
    };
    // Kinds 9 and 12 are in the table with an empty text: they have no format even after the
    // defaults are set.
    for (const auto& c : formats)
        EXPECT_STREQ(settings.valueFormat(static_cast<VdSt::ValueType>(c.type)), c.format) << c.type;

    EXPECT_STREQ(settings.layerName(VdCr::kObjectAssembly), L"Т_КОРИДОРЫ_КОНСТРУКЦИИ");
    EXPECT_STREQ(settings.layerName(VdCr::kObjectRedSection), L"Т_КОРИДОРЫ_СЕЧЕНИЯ");
    EXPECT_STREQ(settings.subassemblyNameContent(),
                 L"<[Название элемента в библиотеке(Cp)]>(<[Направление(Cp)]>)");
    const CString tooltip =
        L"-------------------------- Элемент конструкции ----------------------\r\n"
        L"Имя: <[Имя элемента конструкции]>\r\n"
        L"Тип:  <[Название элемента в библиотеке]>\r\n"
        L"Слой: <[Слой]>\r\n"
        L"Набор стилей кодов: <[Набор стилей кодов]>\r\n"
        L"<[Тип объекта элемента конструкции]>: <[Коды объекта]>";
    EXPECT_STREQ(settings.subassemblyTooltipContent(), tooltip);
    EXPECT_STREQ(settings.redSectionTooltipContent(), tooltip);

    // Everything else by its key, as filed.
    const std::vector<Entry> defaults = {
        {L"ShowSubassemblyTooltip", 1},
        {L"ShowRedSectionTooltip", 1},
        {L"UpdateAutomatically", 1},
        {L"DeleteRealSurfaceWithSufrfaceDescription", 1},
        {L"DeleteRealSurfaceWithSufrfaceDescriptionEdit", 1},
        {L"NumMaxSubassemblyStrings", 2},
        {L"NumMaxRedSectionStrings", 2},
        {L"ShowSubassemblyGripPoints", 1},
        {L"ShowRedSectionGripPoints", 1},
        {L"HatchScaleType", 0},
        {L"LineScaleType", 0},
        {L"LabelScaleType", 0},
        {L"SurfacePrefix", L"_CRD"},
        {L"SurfaceSeparator", L"_"},
        {L"TargetOffsetMaxDistanceLeft", 100.0},
        {L"TargetOffsetMaxDistanceRight", 100.0},
        {L"SurfaceExtrapolateType", 2},
        {L"TransientCorridorBorderShowType", 1},
        {L"TransientCorridorBorderColor", 1},
        {L"TransientCorridorBorderWeight", 60},
        {L"TransientSampleLineShow", 1},
        {L"TransientSampleLineColor", 5},
        {L"TransientSampleLineWeight", 60},
    };
    // The list above holds 23 of the 42 keys. The other 19, which are the two styles, twelve
    // formats, two layers and three templates, were checked through their accessors.
    const std::vector<Entry> filed = filedEntries(settings);
    for (const Entry& expected : defaults)
    {
        // The values are looked up by key, not by position, and a key that is absent from the
        // record fails here instead of being passed over in silence.
        bool found = false;
        for (const Entry& entry : filed)
            if (entry.key == expected.key)
            {
                found = true;
                EXPECT_EQ(entry.value, expected.value) << keyText(expected.key);
            }
        EXPECT_TRUE(found) << keyText(expected.key);
    }
}

// Without the branch the defaults name no styles, and nothing ends the host.
TEST_F(SettingsCorridorTest, DefaultsWithoutTheBranchGiveNullStyles)
{
    // Made before the settings are touched, so that it is already in place when the defaults look
    // for the missing branch; the last line of the test expects it to have recorded nothing.
    AbortRecorder aborts;
    VdDbSettingsCorridor settings(db);
    // A style is set first, so that the null id found afterwards shows that the defaults cleared
    // it and did not merely leave it alone.
    settings.setStyleId(VdCr::kStyleSet, anObject());
    settings.setDefaultVersion1(db);
    EXPECT_TRUE(settings.styleId(VdCr::kStyleSet).isNull());
    EXPECT_TRUE(settings.styleId(VdCr::kStyleAssembly).isNull());
    // The constructor leaves the prefix empty, so this text shows that the missing styles did not
    // keep the remaining defaults from being set.
    EXPECT_STREQ(settings.surfaceNamePrefix(), L"_CRD");
    // A branch whose folders are missing is no different.
    node(corridorRoot(), L"Common");
    settings.setDefaultVersion1(db);
    EXPECT_TRUE(settings.styleId(VdCr::kStyleSet).isNull());
    EXPECT_TRUE(aborts.messages().empty());
}

TEST_F(SettingsCorridorTest, AccessorRules)
{
    VdDbSettingsCorridor settings;
    settings.createDefault(db);
    // Kept as a witness: if a setter call for a kind without a format fell through to a
    // neighbouring member, this one would be compared against it after the loop.
    const CString distance = settings.valueFormat(VdSt::kValueDistance);

    // Kinds without a format: empty, and their setter changes nothing of the others.
    for (const int type : {9, 12, 14, -1, 100})
    {
        settings.setValueFormat(static_cast<VdSt::ValueType>(type), L"<[(P5)]>");
        EXPECT_STREQ(settings.valueFormat(static_cast<VdSt::ValueType>(type)), L"") << type;
    }
    EXPECT_STREQ(settings.valueFormat(VdSt::kValueDistance), distance);

    // Extrapolation modes: 0 and 2 only.
    const struct
    {
        // The rows run on one object and depend on their order, since a refused mode leaves what
        // the row before stored. The defaults start at 2: mode 1 is refused and 2 stays, 0 is
        // taken, 3 and -2 are refused and 0 stays, then 2 is taken again.
        int type;
        int answer;
        int stored;
    } modes[] = {{1, 0, 2}, {0, 1, 0}, {3, 0, 0}, {-2, 0, 0}, {2, 1, 2}};
    for (const auto& c : modes)
    {
        EXPECT_EQ(settings.setSurfaceCalculationExtrapolateType(c.type), c.answer) << c.type;
        EXPECT_EQ(settings.surfaceCalculationExtrapolateType(), c.stored) << c.type;
    }

    // A negative limit is stored as its size, so -3 reads back as 3; the two limits differ so that
    // each is seen to go to its own member.
    settings.setNumMaxRedSectionStrings(-3);
    settings.setNumMaxSubassemblyStrings(-4);
    EXPECT_EQ(settings.numMaxRedSectionStrings(), 3);
    EXPECT_EQ(settings.numMaxSubassemblyStrings(), 4);

    // Layers by object kind: 0 and 1 share the assembly layer.
    settings.setLayerName(VdCr::kObjectSubassembly, L"Конструкции");
    // Neither of these two calls may reach a real layer: the table below still finds the assembly
    // layer set just before and the default section layer.
    settings.setLayerName(VdCr::kObjectNone, L"Ничей");
    settings.setLayerName(static_cast<VdCr::ObjectType>(-1), L"Ничей");
    const struct
    {
        int type;
        const wchar_t* layer;
    } layers[] = {{0, L"Конструкции"}, {1, L"Конструкции"}, {2, L"Т_КОРИДОРЫ_СЕЧЕНИЯ"}, {3, L""}, {4, L""},
                  {-1, L""}};
    for (const auto& c : layers)
        EXPECT_STREQ(settings.layerName(static_cast<VdCr::ObjectType>(c.type)), c.layer) << c.type;

    // Styles by kind: only the code style set and the assembly style.
    const AcDbObjectId set = anObject();
    const AcDbObjectId assembly = anObject();
    settings.setStyleId(VdCr::kStyleSet, set);
    settings.setStyleId(VdCr::kStyleAssembly, assembly);
    // A kind that the settings do not hold is set last, after the two real ones, so that a wrong
    // write into either of them would show in the next two lines.
    settings.setStyleId(VdCr::kStyleObjectPoint, anObject());
    EXPECT_EQ(settings.styleId(VdCr::kStyleSet), set);
    EXPECT_EQ(settings.styleId(VdCr::kStyleAssembly), assembly);
    for (const int type : {1, 10, 21, 50, 0})
        EXPECT_TRUE(settings.styleId(static_cast<VdCr::StyleType>(type)).isNull()) << type;
}

TEST_F(SettingsCorridorTest, EveryValueRoundTripsAndCopiesKeepThem)
{
    VdDbSettingsCorridor settings;
    changeEverything(settings);
    const std::vector<Entry> original = filedEntries(settings);
    // Guards the rest of the test: a value still equal to the constructor's would seem to survive
    // the round trip even if it were never read, because the object read into starts with that
    // same value.
    for (size_t i = 0; i < original.size(); ++i)
        EXPECT_NE(original[i].value, kConstructed[i].value) << keyText(original[i].key);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(settings.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbSettingsCorridor read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    const std::vector<Entry> back = filedEntries(read);
    ASSERT_EQ(keysOf(back), keysOf(kConstructed));
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].value, original[i].value) << keyText(back[i].key);
    // Records that match show only that writing and reading agree with each other. These accessors
    // also tie a few keys to the members they belong to.
    EXPECT_EQ(read.targetOffsetMaxDistanceRight(), 1234567.5);
    EXPECT_EQ(read.transientSampleLineWeight(), AcDb::kLnWt100);
    EXPECT_EQ(read.scaleTypeLine(), VdCr::kScaleVertical);

    const VdDbSettingsCorridor copy(settings);
    VdDbSettingsCorridor assigned;
    assigned = settings;
    // The cast gives both pointers one type, which a braced list in a range loop needs: copy is
    // const and assigned is not.
    for (const VdDbSettingsCorridor* other : {&copy, static_cast<const VdDbSettingsCorridor*>(&assigned)})
    {
        const std::vector<Entry> copied = filedEntries(*other);
        for (size_t i = 0; i < copied.size(); ++i)
            EXPECT_EQ(copied[i].value, original[i].value) << keyText(copied[i].key);
    }
}

// Saved into a drawing file under the branch and read back whole.
TEST_F(SettingsCorridorTest, ADrawingFileKeepsTheSettings)
{
    const AcDbObjectId id = addSettings();
    {
        // The inner block closes the object before it is opened for reading below and before the
        // drawing is saved.
        AcDbObjectPointer<VdDbSettingsCorridor> settings(id, AcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Acad::eOk);
        changeEverything(*settings.object());
    }
    std::vector<Entry> written;
    {
        AcDbObjectPointer<VdDbSettingsCorridor> settings(id, AcDb::kForRead);
        written = filedEntries(*settings.object());
    }
    TempFolder folder("vd-corridor-settings");
    const std::filesystem::path file = folder / "settings.vdw";
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    // The first argument leaves out the default drawing, since readDwgFile needs a database that
    // has not been filled.
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);

    AcDbObjectId readId;
    // Object ids belong to one database and change when the file is read again, while the handle
    // is kept in the file. It is what leads from the old object to the new one.
    ASSERT_EQ(again.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    // Declared after the database, this pointer is destroyed first and closes its object while the
    // database still exists.
    AcDbObjectPointer<VdDbSettingsCorridor> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    const std::vector<Entry> back = filedEntries(*read.object());
    ASSERT_EQ(back.size(), written.size());
    for (size_t i = 0; i < back.size(); ++i)
    {
        // The two styles are compared by handle for the same reason: their ids in the two
        // databases differ even when they name the same object.
        if (const auto* writtenId = std::get_if<AcDbObjectId>(&written[i].value))
            EXPECT_EQ(std::get<AcDbObjectId>(back[i].value).handle(), writtenId->handle()) << keyText(back[i].key);
        else
            EXPECT_EQ(back[i].value, written[i].value) << keyText(back[i].key);
    }
    // Found again through the branch of the read drawing.
    EXPECT_EQ(VdCrStyleManager().settings(&again), readId);
}

// Keys are found by name: unknown ones are skipped, missing ones keep what the object held
// (a drawing without "TransientSampleLineColor" reads 5), keys compare exactly.
TEST_F(SettingsCorridorTest, UnknownKeysAreSkippedAndMissingOnesKeepTheirValues)
{
    VdDbSettingsCorridor settings;
    const std::vector<Entry> entries = {
        {L"UpdateAutomatically", 0},          {L"FutureSwitch", 12},
        {L"surfacePrefix", L"_x"},            {L"SurfaceSeparator", L"~"},
        {L"TargetOffsetMaxDistanceLeft", 5},  // an integer stored into a double member
        {L"TransientSampleLineShow", 0},
    };
    // FutureSwitch has to be read through, type and value, although it is dropped, or every key
    // after it would be misread. The key surfacePrefix differs from the real one only in its first
    // letter and must count as unknown, so the prefix stays empty as constructed.
    ASSERT_EQ(readRecord(settings, record(entries, 7)), Acad::eOk);
    EXPECT_EQ(settings.updateAutomatically(), 0);
    EXPECT_STREQ(settings.surfaceNamePrefix(), L"");
    EXPECT_STREQ(settings.surfaceNameSeparator(), L"~");
    EXPECT_EQ(settings.targetOffsetMaxDistanceLeft(), 5.0);
    EXPECT_EQ(settings.transientSampleLineShow(), 0);
    EXPECT_EQ(settings.transientSampleLineColor(), 5);
    // Writing again gives the full set of 42 keys in the usual order, whatever the record read
    // held; the unknown key is not carried along.
    EXPECT_EQ(keysOf(filedEntries(settings)), keysOf(kConstructed));

    // Older class versions are read alike.
    VdDbSettingsCorridor old;
    // The value 2 is filed as a plain integer and comes back as the vertical scale, which fixes
    // the number of that enumerator in existing drawings.
    ASSERT_EQ(readRecord(old, record({{L"LabelScaleType", 2}}, 3)), Acad::eOk);
    EXPECT_EQ(old.scaleTypeLabel(), VdCr::kScaleVertical);
}

// A newer class version is refused with 301 after the values were read, and changes nothing.
TEST_F(SettingsCorridorTest, ANewerVersionIsRefusedAndChangesNothing)
{
    VdDbSettingsCorridor settings;
    changeEverything(settings);
    const std::vector<Entry> before = filedEntries(settings);
    const std::vector<Entry> entries = {{L"UpdateAutomatically", 1}, {L"SurfacePrefix", L"_new"},
                                        {L"TargetOffsetMaxDistanceRight", 3.0}};
    // 8 is the first version above the current 7. As the version stands behind the values, the new
    // ones have been read by the time it is known, and they must not have reached the object yet.
    for (const Adesk::UInt32 version : {8u, 1000u})
    {
        EXPECT_EQ(readRecord(settings, record(entries, version)), Acad::eMakeMeProxy) << version;
        const std::vector<Entry> after = filedEntries(settings);
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].value, before[i].value) << keyText(after[i].key) << " " << version;
    }
    // The same entries under version 7 are accepted, so the refusals above came from the version
    // alone and not from the values.
    EXPECT_EQ(readRecord(settings, record(entries, 7)), Acad::eOk);
    EXPECT_STREQ(settings.surfaceNamePrefix(), L"_new");
}

// A value its setter refuses is refused on reading too: an extrapolation mode other than 0 and
// 2 keeps the mode before the read; negative tooltip limits are taken as their sizes.
TEST_F(SettingsCorridorTest, ReadingRefusesWhatTheSettersRefuse)
{
    VdDbSettingsCorridor settings;
    // Mode 0 differs from the constructor's 2, so the check after the read can tell a kept mode
    // from one that was reset.
    ASSERT_EQ(settings.setSurfaceCalculationExtrapolateType(0), 1);
    const std::vector<Entry> entries = {{L"SurfaceExtrapolateType", 1},
                                        {L"NumMaxSubassemblyStrings", -6},
                                        {L"NumMaxRedSectionStrings", -1}};
    // A refused value does not make the whole read fail: the status is still eOk, and the entries
    // after it are applied, -6 as 6 and -1 as 1.
    ASSERT_EQ(readRecord(settings, record(entries, 7)), Acad::eOk);
    EXPECT_EQ(settings.surfaceCalculationExtrapolateType(), 0);
    EXPECT_EQ(settings.numMaxSubassemblyStrings(), 6);
    EXPECT_EQ(settings.numMaxRedSectionStrings(), 1);
    // Shows that the reading does store a mode the setter accepts, so the 0 above was kept because
    // 1 was refused.
    ASSERT_EQ(readRecord(settings, record({{L"SurfaceExtrapolateType", 2}}, 7)), Acad::eOk);
    EXPECT_EQ(settings.surfaceCalculationExtrapolateType(), 2);
}

// Every cut and every changed byte of a record that is refused leaves the object as it was.
TEST_F(SettingsCorridorTest, ARefusedReadChangesNothing)
{
    VdDbSettingsCorridor source;
    changeEverything(source);
    VdDbSettingsCorridor target;
    // The target holds the defaults while the source has every value changed from them, so any
    // value that slips through from a refused record makes a visible difference.
    target.createDefault(db);
    checkRefusedRecordReads(source, target, "corridor settings");
}
} // namespace
} // namespace vdDbSettingsCorridorTest
