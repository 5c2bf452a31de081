// The profile settings: defaults and the filed order of the 27 values, accessors by style kind,
// filing (round trip, newer class version, names this class does not know, records saved before
// the fault styles) and the standard styles that createDefault and fixDatabase name.

#include "VdDbSettingsProfile.h"
#include "VdDbProfileStyle.h"
#include "VdDbTreeNode.h"
#include "VdPfStyleManager.h"
#include "VdStStylesApp.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace vdDbSettingsProfileTest
{
namespace
{
// Exercises VdDbSettingsProfile through its accessors and through the bytes it files. The fixture
// loads the styles module for the suite and gives each test a fresh working drawing, in which
// plain Xrecords stand for styles. Two helpers mirror each other over a memory filer: filedEntries
// files an object and parses the bytes into name and value pairs, while record builds such bytes
// by hand for readRecord to feed to dwgInFields. The tests can thus produce records the class
// would not write itself, and compare what was filed independently of the getters. The tables
// kNames and kKinds tie the filed order to the style kinds.
class SettingsProfileTest : public ::testing::Test
{
protected:
    // The styles module sets the global point tolerance when it attaches; other suites of this
    // program run with the host's.
    static void SetUpTestSuite()
    {
        // Taken before the module loads, because loading changes the global tolerance and the
        // host's value could no longer be read afterwards.
        s_tolerance = AcGeContext::gTol;
        ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    }
    static void TearDownTestSuite()
    {
        // The modules are unloaded first and the tolerance is put back last, so the saved value is
        // what the next suite finds.
        vdhost::unloadAllModules();
        AcGeContext::gTol = s_tolerance;
    }
    static inline AcGeTol s_tolerance;
    void SetUp() override
    {
        // The host keeps only a pointer to the working drawing. TearDown puts the previous one
        // back while db still exists, since the members are destroyed after TearDown has run.
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    // A new object in the drawing, to stand for a style.
    AcDbObjectId anObject()
    {
        // After a successful add the drawing owns the object, so it is closed here and not
        // deleted. An object left open would block later opens, and only the id is needed by the
        // tests.
        auto* object = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db.addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
};

// The value names in the order of the Part's table.
const std::vector<std::wstring> kNames = {
    L"ProfileObjectStyle",  L"ProfileLabelSet",     L"ProfileLabelStyleStation",
    L"ProfileLabelStylePVI", L"ProfileLabelStyleTangent", L"ProfileLabelStyleCurve",
    L"ProfileLabelStyleHGP", L"ProfileLabelStyleVGP", L"ProfileLabelStyleStationData",
    L"ProfileStationDataSet", L"ViewObjectStyle",    L"ViewLabelStyleStationElevation",
    L"ViewLabelStyleDepth", L"ViewBandSet",         L"ViewBandStyleProfile",
    L"ViewBandStyleVG",     L"ViewBandStyleHG",     L"ViewBandStyleSD",
    L"ViewBandStyleError",  L"UseStationSnap",      L"StationSnapStep",
    L"UseElevationSnap",    L"ElevationSnapStep",   L"ViewStartFaultStyle",
    L"ViewMidFaultStyle",   L"ViewEndFaultStyle",   L"ProfileSavedSettingsVersion"};

// Runs parallel to the first 19 entries of kNames: index 0 pairs kStyleProfile with
// ProfileObjectStyle, index 18 pairs kStyleBandError with ViewBandStyleError. The tests use one
// index for both, so a kind added or moved here must sit at the position of its name.
const VdPf::StyleType kKinds[] = {
    VdPf::kStyleProfile,       VdPf::kStyleLabelSet,      VdPf::kStyleLabelStation,   VdPf::kStyleLabelPVI,
    VdPf::kStyleLabelTangent,  VdPf::kStyleLabelCurve,    VdPf::kStyleLabelHGP,       VdPf::kStyleLabelVGP,
    VdPf::kStyleLabelStationData, VdPf::kStyleStationDataSet, VdPf::kStyleView,       VdPf::kStyleViewLabelStationElevation,
    VdPf::kStyleViewLabelDepth, VdPf::kStyleBandSet,      VdPf::kStyleBandProfile,    VdPf::kStyleBandVG,
    VdPf::kStyleBandHG,        VdPf::kStyleBandSD,        VdPf::kStyleBandError};

// One stored value: integer, double or object id.
using Stored = std::variant<int, double, AcDbObjectId>;
// The alternative held by the variant decides the type tag in the record: int gives 0, double 1
// and an object id 3.
struct Entry
{
    std::wstring name;
    Stored value;
};

// The filer hands over an allocated string that the caller must free. The text is copied into the
// CString before acutDelString releases it, and a null string reads as empty.
CString readText(vdhost::DwgMemoryFiler& filer)
{
    ACHAR* text = nullptr;
    filer.readString(&text);
    CString result = text != nullptr ? CString(text) : CString();
    acutDelString(text);
    return result;
}

// The values of a filed record in their filed order, and the class version after them.
std::vector<Entry> filedEntries(const VdDbSettingsProfile& settings, Adesk::UInt32* classVersion = nullptr)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(settings.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    // The record begins with the data of the AcDbObject base. The qualified call reads just that
    // part through a throwaway object and leaves the filer at the base version; an unqualified
    // call would go on to read Xrecord data that is not there.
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
        // The name is read before the tag, as filed. The int 0 is a placeholder that one of the
        // branches below replaces.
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
        else
        {
            // Any other tag is reported but still read as a hard pointer, so after a failure here
            // the remaining values may be out of step with the bytes.
            EXPECT_EQ(type, 3) << static_cast<const wchar_t*>(entry.name.c_str());
            AcDbHardPointerId id;
            filer.readHardPointerId(&id);
            entry.value = AcDbObjectId(id);
        }
        entries.push_back(entry);
    }
    Adesk::UInt32 own = 0;
    filer.readUInt32(&own);
    if (classVersion != nullptr)
        *classVersion = own;
    // Nothing may follow the class version; leftover bytes would mean the layout assumed here
    // differs from the one filed.
    EXPECT_TRUE(filer.atEnd());
    return entries;
}

// A record written by hand: the object part, the base's version and values, the class version.
std::vector<std::uint8_t> record(const std::vector<Entry>& entries, Adesk::UInt32 classVersion)
{
    // Writes the same layout that filedEntries reads, so a change to one needs the same change to
    // the other.
    vdhost::DwgMemoryFiler filer;
    AcDbXrecord plain;
    EXPECT_EQ(plain.AcDbObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(30);
    filer.writeInt32(static_cast<Adesk::Int32>(entries.size()));
    for (const Entry& entry : entries)
    {
        filer.writeString(entry.name.c_str());
        // get_if gives null when the variant holds another type, so the literal in the test picks
        // the tag: 7.0 is filed as tag 1 and a double, whereas 7 would be filed as tag 0 and an
        // integer.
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
        else
        {
            filer.writeInt32(3);
            filer.writeHardPointerId(std::get<AcDbObjectId>(entry.value));
        }
    }
    // The class version comes last, so a reader meets every value before it can tell that the
    // record is too new.
    filer.writeUInt32(classVersion);
    return filer.bytes();
}

// The status is returned rather than checked, because one test expects a refusal.
Acad::ErrorStatus readRecord(VdDbSettingsProfile& settings, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return settings.dwgInFields(&filer);
}

std::vector<std::wstring> namesOf(const std::vector<Entry>& entries)
{
    std::vector<std::wstring> names;
    for (const Entry& entry : entries)
        names.push_back(entry.name);
    return names;
}

TEST_F(SettingsProfileTest, ConstructionDefaultsInTheFiledOrder)
{
    const VdDbSettingsProfile settings;
    Adesk::UInt32 classVersion = 0;
    const std::vector<Entry> entries = filedEntries(settings, &classVersion);
    EXPECT_EQ(namesOf(entries), kNames);
    EXPECT_EQ(classVersion, 1u);
    for (const Entry& entry : entries)
    {
        // std::get throws when the variant holds another type, so these comparisons check the
        // filed type as well as the value.
        if (entry.name == L"StationSnapStep" || entry.name == L"ElevationSnapStep")
            EXPECT_EQ(std::get<double>(entry.value), 1.0);
        else if (entry.name == L"UseStationSnap" || entry.name == L"UseElevationSnap" ||
                 entry.name == L"ProfileSavedSettingsVersion")
            EXPECT_EQ(std::get<int>(entry.value), 0);
        else
            EXPECT_TRUE(std::get<AcDbObjectId>(entry.value).isNull());
    }
    EXPECT_STREQ(VdDbSettingsProfile::desc()->dxfName(), L"VDDBSETTINGSPROFILE");
}

TEST_F(SettingsProfileTest, StyleIdsByKindAndTheKindsWithoutOne)
{
    VdDbSettingsProfile settings;
    std::vector<AcDbObjectId> ids;
    for (VdPf::StyleType kind : kKinds)
    {
        // Each kind gets an object of its own, so a value stored or filed in the wrong place shows
        // up as a wrong id.
        ids.push_back(anObject());
        settings.setStyleId(kind, ids.back());
    }
    // Kinds without a default style neither answer nor store.
    const AcDbObjectId stranger = anObject();
    // The enum is cast from plain numbers to reach these kinds. The comparison of the filed ids
    // below also shows that the stranger has not replaced a style of another kind.
    for (int kind : {0, 10, 30, 50, 70, 80, 99})
    {
        settings.setStyleId(static_cast<VdPf::StyleType>(kind), stranger);
        EXPECT_TRUE(settings.styleId(static_cast<VdPf::StyleType>(kind)).isNull()) << kind;
    }
    const std::vector<Entry> entries = filedEntries(settings);
    // One index serves the kinds, their ids and the filed entries, which works because the 19
    // style values are filed first and in the order of kKinds.
    for (size_t i = 0; i < std::size(kKinds); ++i)
    {
        EXPECT_EQ(settings.styleId(kKinds[i]), ids[i]) << kKinds[i];
        EXPECT_EQ(std::get<AcDbObjectId>(entries[i].value), ids[i]) << entries[i].name;
    }
}

TEST_F(SettingsProfileTest, EveryValueRoundTripsAndACopyKeepsThem)
{
    VdDbSettingsProfile settings;
    for (VdPf::StyleType kind : kKinds)
        settings.setStyleId(kind, anObject());
    settings.setUseStationSnap(1);
    settings.setStationSnapStep(2.5);
    settings.setUseElevationSnap(1);
    settings.setElevationSnapStep(-0.5); // stored as given
    settings.setStartFaultStyleId(anObject());
    settings.setMidFaultStyleId(anObject());
    settings.setEndFaultStyleId(anObject());

    // The object is read back from its own bytes, then both objects are filed again and compared
    // value by value, which covers values this test reads through no getter.
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(settings.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbSettingsProfile read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    const std::vector<Entry> original = filedEntries(settings);
    const std::vector<Entry> back = filedEntries(read);
    ASSERT_EQ(namesOf(back), kNames);
    for (size_t i = 0; i < kNames.size(); ++i)
        EXPECT_EQ(back[i].value, original[i].value) << kNames[i];
    EXPECT_EQ(read.elevationSnapStep(), -0.5);
    EXPECT_EQ(read.midFaultStyleId(), settings.midFaultStyleId());

    const VdDbSettingsProfile copy(settings);
    const std::vector<Entry> copied = filedEntries(copy);
    for (size_t i = 0; i < kNames.size(); ++i)
        EXPECT_EQ(copied[i].value, original[i].value) << kNames[i];
    // Assignment is checked apart from copy construction, on an object that already holds its
    // defaults.
    VdDbSettingsProfile assigned;
    assigned = settings;
    EXPECT_EQ(assigned.endFaultStyleId(), settings.endFaultStyleId());
    EXPECT_EQ(assigned.stationSnapStep(), 2.5);
}

TEST_F(SettingsProfileTest, ANewerClassVersionIsRefusedAndChangesNothing)
{
    VdDbSettingsProfile settings;
    const AcDbObjectId kept = anObject();
    settings.setStyleId(VdPf::kStyleProfile, kept);
    // Each value differs from what settings holds, so any one of them taken over from the refused
    // record would be noticed.
    std::vector<Entry> entries = {{L"ProfileObjectStyle", anObject()}, {L"UseStationSnap", 1},
                                  {L"StationSnapStep", 7.0}};
    EXPECT_EQ(readRecord(settings, record(entries, 2)), Acad::eMakeMeProxy);
    EXPECT_EQ(settings.styleId(VdPf::kStyleProfile), kept);
    EXPECT_EQ(settings.useStationSnap(), 0);
    EXPECT_EQ(settings.stationSnapStep(), 1.0);
    // The same entries under class version 1 are accepted, which shows that the version alone
    // caused the refusal.
    EXPECT_EQ(readRecord(settings, record(entries, 1)), Acad::eOk);
    EXPECT_EQ(settings.useStationSnap(), 1);
    EXPECT_EQ(settings.stationSnapStep(), 7.0);
}

TEST_F(SettingsProfileTest, UnknownNamesAreDroppedAndMissingOnesKeepTheirValues)
{
    VdDbSettingsProfile settings;
    const AcDbObjectId standard = anObject();
    // CurrentAlignment is a name the class does not know, and useStationSnap differs from a known
    // name only in its first letter. Both are dropped without failing the read, and the entry
    // after them still arrives.
    const std::vector<Entry> entries = {
        {L"ProfileObjectStyle", standard}, {L"CurrentAlignment", anObject()}, {L"useStationSnap", 1},
        {L"ElevationSnapStep", 0.25}};
    ASSERT_EQ(readRecord(settings, record(entries, 1)), Acad::eOk);
    EXPECT_EQ(settings.styleId(VdPf::kStyleProfile), standard);
    EXPECT_EQ(settings.useStationSnap(), 0); // names compare exactly
    EXPECT_EQ(settings.elevationSnapStep(), 0.25);
    EXPECT_EQ(settings.stationSnapStep(), 1.0);
    // Filed again, the record has exactly the 27 known names: the dropped ones are not carried
    // along and the missing ones are written with their current values.
    EXPECT_EQ(namesOf(filedEntries(settings)), kNames);
}

TEST_F(SettingsProfileTest, CreateDefaultNamesTheStandardStylesAndFixDatabaseCompletesOldContent)
{
    const VdPfStyleManager manager;
    ASSERT_EQ(manager.createDatabase(&db), 1);
    // A standard view style under node 60, so the fault styles have one to name.
    AcDbObjectId viewStandard = manager.styleStandard(VdPf::kStyleView, &db);
    if (viewStandard.isNull())
    {
        viewStandard = anObject();
        // The smart pointer closes the node at the end of this block, so it is no longer open for
        // write when createDefault looks up the styles.
        AcDbObjectPointer<VdDbTreeNode> node(manager.styleRoot(VdPf::kStyleView, &db), AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        node->setAt(L"Стандартный", viewStandard, false);
    }

    VdDbSettingsProfile settings(&db);
    // Moved away from the defaults of 0 and 1.0, so that the checks below show createDefault
    // resetting the snap values too.
    settings.setUseStationSnap(1);
    settings.setStationSnapStep(5.0);
    settings.createDefault(&db);
    for (VdPf::StyleType kind : kKinds)
        EXPECT_EQ(settings.styleId(kind), manager.styleStandard(kind, &db)) << kind;
    // The loop above would also pass with null on both sides, so two kinds are checked to have a
    // real style.
    EXPECT_FALSE(settings.styleId(VdPf::kStyleProfile).isNull());
    EXPECT_FALSE(settings.styleId(VdPf::kStyleLabelPVI).isNull());
    EXPECT_EQ(settings.startFaultStyleId(), viewStandard);
    EXPECT_EQ(settings.midFaultStyleId(), viewStandard);
    EXPECT_EQ(settings.endFaultStyleId(), viewStandard);
    EXPECT_EQ(settings.useStationSnap(), 0);
    EXPECT_EQ(settings.stationSnapStep(), 1.0);
    EXPECT_EQ(settings.savedSettingsVersion(), 1);

    // A record saved before the fault styles: no fault names, no content version.
    VdDbSettingsProfile old(&db);
    // Differs from the standard profile style, so the later check can tell that fixDatabase keeps
    // a style already chosen.
    const AcDbObjectId ownStyle = anObject();
    ASSERT_EQ(readRecord(old, record({{L"ProfileObjectStyle", ownStyle}, {L"UseElevationSnap", 1}}, 1)),
              Acad::eOk);
    EXPECT_EQ(old.savedSettingsVersion(), 0);
    EXPECT_TRUE(old.startFaultStyleId().isNull());
    // Content version 0 makes fixDatabase fill the three fault styles and raise the version to 1,
    // leaving the values read from the record alone.
    old.fixDatabase(&db);
    EXPECT_EQ(old.savedSettingsVersion(), 1);
    EXPECT_EQ(old.startFaultStyleId(), viewStandard);
    EXPECT_EQ(old.midFaultStyleId(), viewStandard);
    EXPECT_EQ(old.endFaultStyleId(), viewStandard);
    EXPECT_EQ(old.styleId(VdPf::kStyleProfile), ownStyle);
    EXPECT_EQ(old.useElevationSnap(), 1);

    // At the current content version fixDatabase changes nothing.
    const AcDbObjectId other = anObject();
    // Any id other than the standard view style would do: if fixDatabase filled the fault styles
    // again, this one would be overwritten.
    old.setStartFaultStyleId(other);
    old.fixDatabase(&db);
    EXPECT_EQ(old.startFaultStyleId(), other);
}

TEST_F(SettingsProfileTest, ADrawingWithoutTheBranchGivesNullStylesWithoutEndingTheHost)
{
    // createDatabase has not been called on this drawing, so there are no standard styles to find.
    // createDefault must cope with that and still set the content version to 1.
    VdDbSettingsProfile settings(&db);
    settings.createDefault(&db);
    for (VdPf::StyleType kind : kKinds)
        EXPECT_TRUE(settings.styleId(kind).isNull()) << kind;
    EXPECT_TRUE(settings.startFaultStyleId().isNull());
    EXPECT_EQ(settings.savedSettingsVersion(), 1);
}
} // namespace
} // namespace vdDbSettingsProfileTest
