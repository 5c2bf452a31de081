// The geology settings: the 49 values in their stored order under their stored keys, the
// defaults of a new drawing, the kinds each accessor serves, the defaults version of a read
// object and its one upgrade, filing, newer versions and refused reads.

#include "GeologyTestSupport.h"

#include "AbortRecorder.h"
#include "VdDbSettingsGeology.h"
#include "VdGoStyleManager.h"
#include "VdStValueDistance.h"
#include "VdStValueDouble.h"
#include "VdStValueInteger.h"
#include "VdStValueStation.h"
#include "VdStValueString.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbUndo.h"
#include "db/resbuf.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vdDbSettingsGeologyTest
{
namespace
{
struct Key
{
    const wchar_t* key;
    int kind; // 0 integer, 2 string, 3 object id
};

const Key kKeys[] = {{L"ShowTooltipSampleLine", 0},
                     {L"ShowTooltipSection", 0},
                     {L"ShowTooltipSectionView", 0},
                     {L"NewObjectTooltipSampleLine", 0},
                     {L"NewObjectTooltipSection", 0},
                     {L"NewObjectTooltipSectionView", 0},
                     {L"ClassGround", 3},
                     {L"ClassGeoindex", 3},
                     {L"ElementObjectStyle", 3},
                     {L"BoreholeObjectStyle", 3},
                     {L"BoreholeViewObjectStyle", 3},
                     {L"LineObjectStyle", 3},
                     {L"SectionObjectStyle", 3},
                     {L"SectionLabelStyleProbe", 3},
                     {L"SectionLabelStyleAquifer", 3},
                     {L"SectionLabelStyleElement", 3},
                     {L"SectionLabelStyleBorehole", 3},
                     {L"SectionViewObjectStyle", 3},
                     {L"BoreholeLabelStyleBorehole", 3},
                     {L"LineLabelStyle", 3},
                     {L"SectionViewLabelStylePoint", 3},
                     {L"BoreholeViewColumnStyleElement", 3},
                     {L"BoreholeViewColumnStyleConsistency", 3},
                     {L"BoreholeViewColumnStyleProbe", 3},
                     {L"BoreholeViewColumnStyleAquifer", 3},
                     {L"BoreholeViewColumnStyleGraph", 3},
                     {L"SectionViewBandStyleSection", 3},
                     {L"BoreholeViewColumnSet", 3},
                     {L"SectionViewBandSet", 3},
                     {L"FormatInteger", 2},
                     {L"FormatString", 2},
                     {L"FormatDouble", 2},
                     {L"FormatDistance", 2},
                     {L"FormatCoordinate", 2},
                     {L"FormatElevation", 2},
                     {L"FormatAngle", 2},
                     {L"FormatDirection", 2},
                     {L"FormatArea", 2},
                     {L"FormatVolume", 2},
                     {L"FormatGrade", 2},
                     {L"FormatStation", 2},
                     {L"FormatPaper", 2},
                     {L"LayerElement", 2},
                     {L"LayerBorehole", 2},
                     {L"LayerBoreholeView", 2},
                     {L"LayerSampleLine", 2},
                     {L"LayerSection", 2},
                     {L"LayerSectionView", 2},
                     {L"ShowTooltipBorehole", 0}};

// The style kind read through each id key, in key order from "ClassGround".
const VdGo::StyleType kStyleKinds[] = {
    VdGo::kStyleClassGround,
    VdGo::kStyleClassGeoindex,
    VdGo::kStyleElement,
    VdGo::kStyleBorehole,
    VdGo::kStyleBoreholeView,
    VdGo::kStyleLine,
    VdGo::kStyleSection,
    VdGo::kStyleSectionLabelProbe,
    VdGo::kStyleSectionLabelAquifer,
    VdGo::kStyleSectionLabelElement,
    VdGo::kStyleSectionLabelBorehole,
    VdGo::kStyleSectionView,
    VdGo::kStyleBoreholeLabelBorehole,
    VdGo::kStyleLineLabelLine,
    VdGo::kStyleSectionViewLabelPoint,
    VdGo::kStyleBoreholeViewColumnElement,
    VdGo::kStyleBoreholeViewColumnConsistency,
    VdGo::kStyleBoreholeViewColumnProbe,
    VdGo::kStyleBoreholeViewColumnAquifer,
    VdGo::kStyleBoreholeViewColumnGraph,
    VdGo::kStyleSectionViewBandSection,
    VdGo::kStyleBoreholeViewColumnSet,
    VdGo::kStyleSectionViewBandSet,
};

struct Layer
{
    VdGo::ObjectType type;
    const wchar_t* name;
};

const Layer kLayers[] = {{VdGo::kObjectElement, L"Т_ГЕОЛОГИЯ_ИГЭ"},
                         {VdGo::kObjectBorehole, L"Т_ГЕОЛОГИЯ_ВЫРАБОТКА"},
                         {VdGo::kObjectBoreholeView, L"Т_ГЕОЛОГИЯ_ОКНО_КОЛОНКИ"},
                         {VdGo::kObjectSampleLine, L"Т_ГЕОЛОГИЯ_ЛИНИЯ_РАЗРЕЗА"},
                         {VdGo::kObjectSection, L"Т_ГЕОЛОГИЯ_РАЗРЕЗ"},
                         {VdGo::kObjectSectionView, L"Т_ГЕОЛОГИЯ_ОКНО_РАЗРЕЗА"}};

class SettingsGeologyTest : public GeologyTest
{
protected:
    void load() const { ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); }

    // A settings record of the values given (key, kind, writer), then the class version.
    using Value = std::pair<const wchar_t*, std::pair<int, std::function<void(AcDbDwgFiler&)>>>;
    std::vector<std::uint8_t> record(const std::vector<Value>& values, Adesk::UInt32 version = 2) const
    {
        const VdDbSettingsGeology shape;
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        shape.AcDbObject::dwgOutFields(&filer);
        filer.writeUInt32(30);
        filer.writeInt32(static_cast<Adesk::Int32>(values.size()));
        for (const auto& [key, value] : values)
        {
            filer.writeString(key);
            filer.writeInt32(value.first);
            value.second(filer);
        }
        filer.writeUInt32(version);
        return filer.bytes();
    }
    static Value id(const wchar_t* key, const AcDbObjectId& value)
    {
        return {key, {3, [value](AcDbDwgFiler& f) { f.writeHardPointerId(value); }}};
    }
    static Value integer(const wchar_t* key, int value)
    {
        return {key, {0, [value](AcDbDwgFiler& f) { f.writeInt32(value); }}};
    }
    static Value text(const wchar_t* key, const wchar_t* value)
    {
        return {key, {2, [value](AcDbDwgFiler& f) { f.writeString(value); }}};
    }

    // The object's own filing: what follows its AcDbObject part (whose handle differs between
    // an object in the drawing and one outside it).
    std::vector<std::uint8_t> body(const AcDbObject& object) const
    {
        vdhost::DwgMemoryFiler head(AcDb::kFileFiler, db);
        object.AcDbObject::dwgOutFields(&head);
        vdhost::DwgMemoryFiler whole(AcDb::kFileFiler, db);
        EXPECT_EQ(object.dwgOutFields(&whole), Acad::eOk);
        std::vector<std::uint8_t> bytes = whole.bytes();
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.bytes().size()));
        return bytes;
    }

    // The settings that the load made.
    AcDbObjectId settingsId() const { return VdGoStyleManager::settings(db); }

    // Reads the bytes whole or not at all, ids resolved in the drawing (the object may be
    // outside it).
    Acad::ErrorStatus readFrom(AcDbObject& object, const std::vector<std::uint8_t>& bytes) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(bytes);
        return object.dwgInFieldsWhole(&filer);
    }
};

// The record holds the 49 keys in the bound order, each with its kind, then the class version 2.
TEST_F(SettingsGeologyTest, TheRecordListsTheKeysInOrder)
{
    const VdDbSettingsGeology settings;
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    filer.setBytes(filed(settings));
    VdDbSettingsGeology skip;
    ASSERT_EQ(skip.AcDbObject::dwgInFields(&filer), Acad::eOk);
    Adesk::UInt32 version = 0;
    Adesk::Int32 count = 0;
    filer.readUInt32(&version);
    filer.readInt32(&count);
    EXPECT_EQ(version, 30u);
    ASSERT_EQ(count, 49);
    for (const Key& expected : kKeys)
    {
        ACHAR* key = nullptr;
        Adesk::Int32 kind = -1;
        filer.readString(&key);
        filer.readInt32(&kind);
        EXPECT_STREQ(key, expected.key);
        EXPECT_EQ(kind, expected.kind) << expected.key;
        acutDelString(key);
        if (kind == 0)
        {
            Adesk::Int32 flag = 0;
            filer.readInt32(&flag);
            EXPECT_EQ(flag, 1) << expected.key; // a new object's flags are on
        }
        else if (kind == 2)
        {
            ACHAR* value = nullptr;
            filer.readString(&value);
            EXPECT_STREQ(value, L"") << expected.key;
            acutDelString(value);
        }
        else
        {
            AcDbHardPointerId value;
            filer.readHardPointerId(&value);
            EXPECT_TRUE(value.isNull()) << expected.key;
        }
    }
    filer.readUInt32(&version);
    EXPECT_EQ(version, 2u);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

// A new drawing's settings name the standard style of every kind, the default formats and the
// layers, with every flag on and the newest defaults version.
TEST_F(SettingsGeologyTest, ANewDrawingsSettingsHoldTheDefaults)
{
    load();
    AcDbObjectPointer<VdDbSettingsGeology> settings(settingsId(), AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    EXPECT_EQ(settings->defaultsVersion(), 3);
    for (VdGo::StyleType kind : kStyleKinds)
        EXPECT_EQ(settings->styleId(kind), VdGoStyleManager::styleStandard(kind, db)) << static_cast<int>(kind);
    // The kinds whose classes are built have their standard style.
    for (VdGo::StyleType kind : {VdGo::kStyleElement, VdGo::kStyleBorehole, VdGo::kStyleSectionLabelBorehole,
                                 VdGo::kStyleBoreholeViewColumnGraph, VdGo::kStyleBoreholeViewColumnSet,
                                 VdGo::kStyleSection, VdGo::kStyleSectionViewLabelPoint})
        EXPECT_FALSE(settings->styleId(kind).isNull()) << static_cast<int>(kind);
    // No soil or geoindex class is made, so those two stay null.
    EXPECT_TRUE(settings->styleId(VdGo::kStyleClassGround).isNull());
    for (const Layer& layer : kLayers)
        EXPECT_STREQ(settings->layerName(layer.type), layer.name);
    for (VdGo::ObjectType type : {VdGo::kObjectBorehole, VdGo::kObjectSampleLine, VdGo::kObjectSection,
                                  VdGo::kObjectSectionView})
        EXPECT_EQ(settings->showTooltip(type), 1);
    for (VdGo::ObjectType type : {VdGo::kObjectSampleLine, VdGo::kObjectSection, VdGo::kObjectSectionView})
        EXPECT_EQ(settings->newObjectTooltip(type), 1);

    // Formats: each kind's own default; coordinates and elevations as distances, paper as
    // doubles.
    EXPECT_STREQ(settings->valueFormat(VdSt::kValueInteger), VdStValueInteger::formatStringDefault());
    EXPECT_STREQ(settings->valueFormat(VdSt::kValueString), VdStValueString::formatStringDefault());
    EXPECT_STREQ(settings->valueFormat(VdSt::kValueStation), VdStValueStation::formatStringDefault());
    const CString distance = VdStValueDistance::formatStringDefault();
    EXPECT_FALSE(distance.IsEmpty());
    EXPECT_STREQ(settings->valueFormat(VdSt::kValueDistance), distance);
    EXPECT_STREQ(settings->valueFormat(VdSt::kValueCoordinate), distance);
    EXPECT_STREQ(settings->valueFormat(VdSt::kValueElevation), distance);
    EXPECT_STREQ(settings->valueFormat(VdSt::kValuePaper), VdStValueDouble::formatStringDefault());
    EXPECT_STRNE(settings->valueFormat(VdSt::kValuePaper), distance);
    for (int type = 0; type <= 12; ++type)
        EXPECT_FALSE(settings->valueFormat(static_cast<VdSt::ValueType>(type)).IsEmpty()) << type;
}

// Each accessor serves its own kinds; any other kind reads empty and its setter changes nothing.
TEST_F(SettingsGeologyTest, AccessorsServeTheirKindsOnly)
{
    load();
    AcDbObjectPointer<VdDbSettingsGeology> settings(settingsId(), AcDb::kForWrite);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    const std::vector<std::uint8_t> before = filed(*settings);
    const AcDbObjectId anything = settingsId();
    for (int kind : {0, 1, 10, 11, 13, 20, 32, 42, 62, 72, 74, 99})
    {
        settings->setStyleId(static_cast<VdGo::StyleType>(kind), anything);
        EXPECT_TRUE(settings->styleId(static_cast<VdGo::StyleType>(kind)).isNull()) << kind;
    }
    for (VdGo::ObjectType type : {VdGo::kObjectSite, VdGo::kObjectAquifer, VdGo::kObjectExtendedData,
                                  VdGo::kObjectUnknown})
    {
        settings->setLayerName(type, L"Чужой");
        EXPECT_STREQ(settings->layerName(type), L"") << static_cast<int>(type);
    }
    for (VdGo::ObjectType type : {VdGo::kObjectSite, VdGo::kObjectElement, VdGo::kObjectBoreholeView})
    {
        settings->setShowTooltip(type, 0);
        EXPECT_EQ(settings->newObjectTooltip(type), 0);
    }
    settings->setValueFormat(static_cast<VdSt::ValueType>(13), L"<[x(P0)]>");
    settings->setValueFormat(static_cast<VdSt::ValueType>(-1), L"<[x(P0)]>");
    EXPECT_STREQ(settings->valueFormat(static_cast<VdSt::ValueType>(13)), L"");
    EXPECT_EQ(filed(*settings), before);

    // The kinds served are set.
    settings->setStyleId(VdGo::kStyleSectionViewBandSet, anything);
    EXPECT_EQ(settings->styleId(VdGo::kStyleSectionViewBandSet), anything);
    settings->setShowTooltip(VdGo::kObjectBorehole, 0);
    EXPECT_EQ(settings->showTooltip(VdGo::kObjectBorehole), 0);
    settings->setLayerName(VdGo::kObjectSection, L"Разрезы");
    EXPECT_STREQ(settings->layerName(VdGo::kObjectSection), L"Разрезы");
}

// A changed layer name needs the object open for write and goes back with undo.
TEST_F(SettingsGeologyTest, ALayerNameChangeChecksWriteAccessAndIsUndone)
{
    load();
    vdhost::beginUndoGroup(db);
    {
        AcDbObjectPointer<VdDbSettingsGeology> settings(settingsId(), AcDb::kForWrite);
        settings->setLayerName(VdGo::kObjectBorehole, L"Новый");
    }
    vdhost::endUndoGroup(db);
    {
        AcDbObjectPointer<VdDbSettingsGeology> settings(settingsId(), AcDb::kForRead);
        EXPECT_STREQ(settings->layerName(VdGo::kObjectBorehole), L"Новый");
    }
    ASSERT_EQ(vdhost::undoLastGroup(db), Acad::eOk);
    AcDbObjectPointer<VdDbSettingsGeology> settings(settingsId(), AcDb::kForRead);
    EXPECT_STREQ(settings->layerName(VdGo::kObjectBorehole), L"Т_ГЕОЛОГИЯ_ВЫРАБОТКА");
    AbortRecorder aborts;
    settings->setLayerName(VdGo::kObjectBorehole, L"Новый");
    EXPECT_FALSE(aborts.messages().empty());
}

// Every value comes back; assignment copies the values but not the defaults version.
TEST_F(SettingsGeologyTest, ValuesRoundTripAndCopy)
{
    load();
    AcDbObjectPointer<VdDbSettingsGeology> settings(settingsId(), AcDb::kForWrite);
    settings->setShowTooltip(VdGo::kObjectSection, 0);
    settings->setShowTooltip(VdGo::kObjectBorehole, 0);
    settings->setValueFormat(VdSt::kValueGrade, L"<[Уклон(P3)]>");
    settings->setLayerName(VdGo::kObjectSampleLine, L"Линии");
    settings->setStyleId(VdGo::kStyleClassGround, settingsId());
    const std::vector<std::uint8_t> bytes = filed(*settings);

    VdDbSettingsGeology got;
    ASSERT_EQ(readFrom(got, bytes), Acad::eOk);
    EXPECT_EQ(got.showTooltip(VdGo::kObjectSection), 0);
    EXPECT_EQ(got.showTooltip(VdGo::kObjectBorehole), 0);
    EXPECT_STREQ(got.valueFormat(VdSt::kValueGrade), L"<[Уклон(P3)]>");
    EXPECT_STREQ(got.layerName(VdGo::kObjectSampleLine), L"Линии");
    EXPECT_EQ(got.styleId(VdGo::kStyleClassGround), settingsId());
    EXPECT_EQ(got.defaultsVersion(), 3);
    // Every value came.
    const std::vector<std::uint8_t> again = body(got);
    EXPECT_EQ(again, body(*settings));

    VdDbSettingsGeology copy;
    copy = got;
    EXPECT_EQ(body(copy), again);
    EXPECT_EQ(copy.defaultsVersion(), 0);
    const VdDbSettingsGeology constructed(got);
    EXPECT_EQ(body(constructed), again);
}

// Keys a record lacks keep what the object held; keys no member is bound to are dropped; the
// defaults version follows from the two keys that came with versions 2 and 3.
TEST_F(SettingsGeologyTest, ARecordsKeysDecideItsDefaultsVersion)
{
    load();
    const AcDbObjectId label = VdGoStyleManager::styleStandard(VdGo::kStyleSectionLabelBorehole, db);
    ASSERT_FALSE(label.isNull());
    struct Case
    {
        const char* what;
        std::vector<Value> values;
        int version;
    };
    const Case cases[] = {
        {"neither key", {integer(L"ShowTooltipSection", 0), text(L"LayerSection", L"Р")}, 1},
        {"the label style", {id(L"SectionLabelStyleBorehole", label), text(L"LayerSection", L"Р")}, 2},
        {"both", {id(L"SectionLabelStyleBorehole", label), integer(L"ShowTooltipBorehole", 0)}, 3},
        {"the flag only", {integer(L"ShowTooltipBorehole", 0), text(L"Unbound", L"x")}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VdDbSettingsGeology got;
        ASSERT_EQ(readFrom(got, record(c.values)), Acad::eOk);
        EXPECT_EQ(got.defaultsVersion(), c.version);
        // Missing ids stay null, missing strings empty, a missing flag keeps its default.
        EXPECT_TRUE(got.styleId(VdGo::kStyleElement).isNull());
        EXPECT_STREQ(got.layerName(VdGo::kObjectBorehole), L"");
        EXPECT_EQ(got.showTooltip(VdGo::kObjectSampleLine), 1);
    }
    // The unbound value is dropped: the object files as one that was only given the flag.
    VdDbSettingsGeology got;
    ASSERT_EQ(readFrom(got, record(cases[3].values)), Acad::eOk);
    VdDbSettingsGeology expected;
    expected.setShowTooltip(VdGo::kObjectBorehole, 0);
    EXPECT_EQ(filed(got), filed(expected));
}

// The upgrade brings versions 1 and 2 to 3 once; version 3 and a new object are left alone.
TEST_F(SettingsGeologyTest, TheDefaultsAreUpgradedOnce)
{
    load();
    const AcDbObjectId label = VdGoStyleManager::styleStandard(VdGo::kStyleSectionLabelBorehole, db);
    const AcDbObjectId other = VdGoStyleManager::styleStandard(VdGo::kStyleSectionLabelElement, db);
    struct Case
    {
        const char* what;
        std::vector<Value> values;
        AcDbObjectId labelAfter;
        int flagAfter;
    };
    const Case cases[] = {
        {"version 1", {integer(L"ShowTooltipSection", 0)}, label, 1},
        {"version 2", {id(L"SectionLabelStyleBorehole", other)}, other, 1},
        {"version 3", {id(L"SectionLabelStyleBorehole", other), integer(L"ShowTooltipBorehole", 0)}, other, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VdDbSettingsGeology got;
        ASSERT_EQ(readFrom(got, record(c.values)), Acad::eOk);
        got.setShowTooltip(VdGo::kObjectBorehole, 0);
        got.upgradeDefault(db);
        EXPECT_EQ(got.styleId(VdGo::kStyleSectionLabelBorehole), c.labelAfter);
        EXPECT_EQ(got.showTooltip(VdGo::kObjectBorehole), c.flagAfter);
        EXPECT_EQ(got.defaultsVersion(), 3);
        // Once: a second upgrade keeps what the user set since.
        got.setShowTooltip(VdGo::kObjectBorehole, 0);
        got.setStyleId(VdGo::kStyleSectionLabelBorehole, AcDbObjectId());
        got.upgradeDefault(db);
        EXPECT_EQ(got.showTooltip(VdGo::kObjectBorehole), 0);
        EXPECT_TRUE(got.styleId(VdGo::kStyleSectionLabelBorehole).isNull());
    }
    VdDbSettingsGeology fresh;
    fresh.setShowTooltip(VdGo::kObjectBorehole, 0);
    fresh.upgradeDefault(db);
    EXPECT_EQ(fresh.showTooltip(VdGo::kObjectBorehole), 0);
    EXPECT_EQ(fresh.defaultsVersion(), 0);
}

// A newer class version, a refused base record or a cut record change nothing.
TEST_F(SettingsGeologyTest, RefusedRecordsChangeNothing)
{
    load();
    AcDbObjectPointer<VdDbSettingsGeology> settings(settingsId(), AcDb::kForWrite);
    settings->setLayerName(VdGo::kObjectSection, L"Мои разрезы");
    const std::vector<std::uint8_t> before = filed(*settings);
    const std::vector<Value> values = {text(L"LayerSection", L"Чужие"), integer(L"ShowTooltipBorehole", 0)};
    std::vector<std::uint8_t> cut = record(values);
    cut.resize(cut.size() - 3);
    for (const auto& bytes : {record(values, 3), cut})
    {
        EXPECT_NE(readFrom(*settings, bytes), Acad::eOk);
        EXPECT_EQ(filed(*settings), before);
        EXPECT_EQ(settings->defaultsVersion(), 3);
    }
    EXPECT_EQ(readFrom(*settings, record(values, 3)), Acad::eMakeMeProxy);
}
} // namespace
} // namespace vdDbSettingsGeologyTest
