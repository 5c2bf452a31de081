// Settings objects: the registry of named values, filing by name and type with its version
// ladder, values of another type, and the general settings with their formats and copies.

#include "VdDbSettings.h"
#include "VdDbSettingsGeneral.h"

#include "StoreTestSupport.h"

#include "db/AcDbXrecord.h"
#include "db/resbuf.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdDbSettingsTest
{
namespace
{
// A settings class of its own: two integers under one name (the first binding wins), a double,
// a string and an id; `extra` registers one name more.
class TestSettings : public VdDbSettings
{
public:
    // The registry is given the addresses of this object's own members, and entries are filed in
    // the order of these calls.
    explicit TestSettings(bool extra = false)
    {
        registerValue(L"Count", &count);
        // Ignored because the name is taken: "Count" stays bound to count, and a file holds 1, not
        // 2.
        registerValue(L"Count", &shadow);
        registerValue(L"Scale", &scale);
        registerValue(L"Name", VdDbSettings::kValueString, &name);
        registerValue(L"Style", &style);
        // The value 7 is no known type, so the call adds nothing and "Bad" does not appear in a
        // filed record.
        registerValue(L"Bad", static_cast<VdDbSettings::ValueType>(7), &shadow);
        // The only way shadow gets into a record. A reader built without it does not know the
        // name.
        if (extra)
            registerValue(L"Extra", &shadow);
    }
    int count = 1;
    int shadow = 2;
    double scale = 0.5;
    CString name = L"default";
    AcDbObjectId style;
};

CString readText(vdhost::DwgMemoryFiler& filer)
{
    // The filer allocates the string. It is copied into the CString before being freed, and a null
    // result turns into an empty string.
    ACHAR* text = nullptr;
    filer.readString(&text);
    CString result = text != nullptr ? CString(text) : CString();
    acutDelString(text);
    return result;
}

class VdDbSettingsTest : public vdStoreTest::StoreTest
{
};

TEST_F(VdDbSettingsTest, BothClassesAreRegisteredWithTheirDescriptions)
{
    EXPECT_EQ(VdDbSettings::desc()->myParent(), AcDbObject::desc());
    EXPECT_STREQ(VdDbSettings::desc()->dxfName(), L"VDDBSETTINGS");
    EXPECT_STREQ(VdDbSettings::desc()->appName(), L"VdStyles|Хранилище установок");
    EXPECT_EQ(VdDbSettingsGeneral::desc()->myParent(), VdDbSettings::desc());
    EXPECT_STREQ(VdDbSettingsGeneral::desc()->dxfName(), L"VDDBSETTINGSGENERAL");
    // The trailing space belongs to the registered text, so the comparison fails without it.
    EXPECT_STREQ(VdDbSettingsGeneral::desc()->appName(), L"VdStyles|Хранилище главных установок ");
    EXPECT_EQ(VdDbSettingsGeneral::desc()->proxyFlags(), 3071);
    // An object made through the descriptor belongs to the caller, so the pointer is wrapped at
    // once to be deleted at the end of the test.
    std::unique_ptr<AcRxObject> made(VdDbSettingsGeneral::desc()->create());
    EXPECT_NE(dynamic_cast<VdDbSettingsGeneral*>(made.get()), nullptr);
}

// Skips the object part that AcDbObject files, so the test reads the record's own layout.
void skipObjectPart(vdhost::DwgMemoryFiler& filer)
{
    // The xrecord serves only as a concrete object on which the base function can be called. The
    // qualified call reads the AcDbObject part and leaves the filer at the settings version.
    AcDbXrecord plain;
    ASSERT_EQ(plain.AcDbObject::dwgInFields(&filer), Acad::eOk);
}

TEST_F(VdDbSettingsTest, EveryBoundMemberIsFiledOnceByNameAndType)
{
    TestSettings settings;
    vdhost::DwgMemoryFiler filer;
    vdStoreTest::fileOut(settings, filer);
    skipObjectPart(filer);
    Adesk::UInt32 version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 30u);
    Adesk::Int32 count = 0;
    filer.readInt32(&count);
    // Six registrations leave four entries: the second "Count" and the one with the unknown type
    // drop out.
    ASSERT_EQ(count, 4);
    // The numbers are the stored types: 0 integer, 1 double, 2 string, 3 object id. The list
    // follows the order of registration.
    const std::vector<std::pair<const wchar_t*, int>> expected{{L"Count", 0}, {L"Scale", 1}, {L"Name", 2}, {L"Style", 3}};
    for (const auto& [name, type] : expected)
    {
        EXPECT_STREQ(readText(filer), name);
        Adesk::Int32 storedType = -1;
        filer.readInt32(&storedType);
        EXPECT_EQ(storedType, type);
        // Each entry is a name, a type and a value whose width depends on the type, so reading the
        // wrong kind would put every later read out of step.
        switch (type)
        {
        case 0: {
            Adesk::Int32 value = 0;
            filer.readInt32(&value);
            EXPECT_EQ(value, 1); // the first binding
            break;
        }
        case 1: {
            double value = 0;
            filer.readDouble(&value);
            EXPECT_EQ(value, 0.5);
            break;
        }
        case 2:
            EXPECT_STREQ(readText(filer), L"default");
            break;
        default: {
            AcDbHardPointerId id;
            // Ids are filed as hard pointers, and one that was not set reads back null.
            filer.readHardPointerId(&id);
            EXPECT_TRUE(id.isNull());
        }
        }
    }
    // Nothing may follow the last entry; a stray duplicate or extra field would leave data here.
    EXPECT_TRUE(filer.atEnd());
}

TEST_F(VdDbSettingsTest, UnknownNamesAreSkippedAndMissingNamesKeepTheirDefaults)
{
    TestSettings writer(true);
    writer.count = 10;
    // Only the writer registers "Extra", so the 77 has to be read past and dropped; the reader's
    // shadow keeps its initial 2.
    writer.shadow = 77; // "Extra"
    writer.scale = 2.5;
    writer.name = L"written";
    vdhost::DwgMemoryFiler filer;
    vdStoreTest::fileOut(writer, filer);
    TestSettings reader;
    ASSERT_EQ(reader.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(reader.count, 10);
    EXPECT_EQ(reader.shadow, 2);
    EXPECT_EQ(reader.scale, 2.5);
    EXPECT_STREQ(reader.name, L"written");
}

// Writes a record by hand: the object part, the version and the given entries.
template <class Fill> void writeRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, Fill&& fill)
{
    AcDbXrecord plain;
    plain.AcDbObject::dwgOutFields(&filer);
    filer.writeUInt32(version);
    // The callback writes the entry count and the entries itself, through the filer it captured.
    // The rewind after it makes the record ready for reading.
    fill();
    filer.rewind();
}

// A value is applied only where its stored type fits the member: integers and doubles convert,
// other kinds do not.
TEST_F(VdDbSettingsTest, StoredValuesApplyOnlyWhereTheirTypeFits)
{
    vdhost::DwgMemoryFiler filer;
    writeRecord(filer, 30, [&] {
        // Must equal the number of entries written below by hand, as the reader relies on it to
        // know where the list ends.
        filer.writeInt32(4);
        filer.writeString(L"Count");
        filer.writeInt32(1); // a double into the integer
        // Converted by rounding to the nearest integer, so 6.6 becomes 7, where truncation would
        // give 6.
        filer.writeDouble(6.6);
        filer.writeString(L"Scale");
        filer.writeInt32(0); // an integer into the double
        filer.writeInt32(3);
        filer.writeString(L"Name");
        filer.writeInt32(0); // an integer into the string: skipped
        // A value that does not fit must still be consumed, or the 5 would be taken for the start
        // of the "Style" entry.
        filer.writeInt32(5);
        filer.writeString(L"Style");
        filer.writeInt32(2); // a string into the id: skipped
        filer.writeString(L"text");
    });
    TestSettings settings;
    ASSERT_EQ(settings.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(settings.count, 7);
    EXPECT_EQ(settings.scale, 3.0);
    EXPECT_STREQ(settings.name, L"default");
    EXPECT_TRUE(settings.style.isNull());

    vdhost::DwgMemoryFiler huge;
    writeRecord(huge, 30, [&] {
        huge.writeInt32(1);
        huge.writeString(L"Count");
        huge.writeInt32(1);
        // Far beyond the range of an integer, so it is not applied. The reading still succeeds,
        // and count keeps the 7 left by the record before, since the same object is used again.
        huge.writeDouble(1e300);
    });
    ASSERT_EQ(settings.dwgInFields(&huge), Acad::eOk);
    EXPECT_EQ(settings.count, 7);
}

TEST_F(VdDbSettingsTest, VersionLadder)
{
    // Version 0 is accepted as a record with no entries. Both 1 and 31 are refused, on either side
    // of the current 30.
    for (const auto& [version, status] : std::vector<std::pair<Adesk::UInt32, Acad::ErrorStatus>>{
             {0, Acad::eOk}, {1, Acad::eMakeMeProxy}, {31, Acad::eMakeMeProxy}})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler filer;
        writeRecord(filer, version, [] {});
        TestSettings settings;
        // Set away from the initial 1, so a read that put the defaults back would be noticed.
        settings.count = 5;
        EXPECT_EQ(settings.dwgInFields(&filer), status);
        EXPECT_EQ(settings.count, 5);
    }
    // The general part's own version follows the base part: 2 is refused.
    vdhost::DwgMemoryFiler general;
    writeRecord(general, 30, [&] {
        // An empty base part: no entries, so the next number is already the general part's
        // version.
        general.writeInt32(0);
        general.writeUInt32(2);
    });
    VdDbSettingsGeneral reader;
    EXPECT_EQ(reader.dwgInFields(&general), Acad::eMakeMeProxy);
}

TEST_F(VdDbSettingsTest, GeneralSettingsHoldTheDefaultFormatOfEveryType)
{
    const VdDbSettingsGeneral settings;
    const wchar_t* const number = L"<[(P2|Rn|Sn|Ap|En|Of)]>";
    const wchar_t* const distance = L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>";
    // Indexed by the value type's number, so the order must follow the enumeration; a type added
    // or moved there needs the same change here.
    const wchar_t* const expected[] = {L"<[(Sn)]>",
                                       L"<[(Cp)]>",
                                       number,
                                       distance,
                                       distance,
                                       distance,
                                       L"<[(Uan_deg|Fan_dms_s|P2|Rn|Sn|Ap|En|Of)]>",
                                       L"<[(Uan_deg|Fan_dms_s|Mms_a|P2|Rn|Sn|Ap|En|Of)]>",
                                       L"<[(Usq_m|P2|Rn|Sn|Ap|En|Of)]>",
                                       L"<[(Ucb_m|P2|Rn|Sn|Ap|En|Of)]>",
                                       L"<[(Fgr_pm|P2|Rn|Sn|Ap|En|Of)]>",
                                       L"<[(Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Of)]>",
                                       number};
    for (int type = 0; type < 13; ++type)
        EXPECT_STREQ(settings.valueFormat(static_cast<VdSt::ValueType>(type)), expected[type]) << type;
    // The valid types are 0 to 12. A number past the end gives an empty string, not a null
    // pointer.
    EXPECT_STREQ(settings.valueFormat(static_cast<VdSt::ValueType>(13)), L"");
    EXPECT_EQ(settings.outputScale(), 1.0);

    VdDbSettingsGeneral changed;
    // Setting a format for a type out of range must do no harm; the valid change after it still
    // takes effect.
    changed.setValueFormat(static_cast<VdSt::ValueType>(13), L"x");
    changed.setValueFormat(VdSt::kValueGrade, L"<[(Fgr_pc|P1)]>");
    EXPECT_STREQ(changed.valueFormat(VdSt::kValueGrade), L"<[(Fgr_pc|P1)]>");
}

// A copy, filed and read back, carries the source's values: the copy registers its members.
TEST_F(VdDbSettingsTest, CopiesHoldAndFileTheSourceValues)
{
    VdDbSettingsGeneral source;
    source.setOutputScale(500.0);
    source.setValueFormat(VdSt::kValueStation, L"<[(P3)]>");
    VdDbSettingsGeneral copy(source);
    EXPECT_EQ(copy.outputScale(), 500.0);
    EXPECT_STREQ(copy.valueFormat(VdSt::kValueStation), L"<[(P3)]>");

    vdhost::DwgMemoryFiler filer;
    // Filing goes through the registry, so this shows that the copy's entries point at its own
    // members and not at nothing. The reader starts from a scale of 1.0, so 500 can only come from
    // the record.
    vdStoreTest::fileOut(copy, filer);
    VdDbSettingsGeneral reader;
    ASSERT_EQ(reader.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(reader.outputScale(), 500.0);
    EXPECT_STREQ(reader.valueFormat(VdSt::kValueStation), L"<[(P3)]>");

    VdDbSettingsGeneral assigned;
    // Assignment goes onto an object that already has its registry, a separate path from the copy
    // constructor.
    assigned = source;
    EXPECT_EQ(assigned.outputScale(), 500.0);
}

// Saved in a drawing and read again, the object keeps its values.
TEST_F(VdDbSettingsTest, SurvivesTheDrawingFile)
{
    TempFolder folder("vd-settings");
    const std::filesystem::path file = folder / "settings.vdw";
    {
        // The inner scope destroys the writing database before the file is opened again, so the
        // values below come from the file alone.
        AcDbDatabase db;
        auto* settings = new VdDbSettingsGeneral;
        settings->setOutputScale(250.0);
        settings->setValueFormat(VdSt::kValueArea, L"<[(Usq_hect|P4)]>");
        vdStoreTest::addUnder(db, vdStoreTest::addRoot(db), L"General", settings);
        ASSERT_EQ(db.saveAs(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    }
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    // The object is reached by name this time: the named objects dictionary leads to "Styles", and
    // that node leads to "General". Both names must match those used when the object was stored.
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
    AcDbObjectId rootId;
    named->getAt(L"Styles", rootId);
    // An object opened by hand has to be closed by hand; the smart pointers below close theirs
    // themselves.
    named->close();
    // If the dictionary had no "Styles" entry, rootId would stay null and the open status checked
    // next would report it.
    AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForRead);
    ASSERT_EQ(root.openStatus(), Acad::eOk);
    const AcDbObjectId id = root->at(CString(L"General"));
    root.close();
    AcDbObjectPointer<VdDbSettingsGeneral> settings(id, AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    EXPECT_EQ(settings->outputScale(), 250.0);
    EXPECT_STREQ(settings->valueFormat(VdSt::kValueArea), L"<[(Usq_hect|P4)]>");
}
} // namespace
} // namespace vdDbSettingsTest
