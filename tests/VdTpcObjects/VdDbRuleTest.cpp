// The rule and sign objects of the drawing: their registration, their DWG records with the
// version ladders (an older rule without a linetype, an old sign without data, the owner id of
// a WBLOCK clone), refused records that change nothing, the drawing file and the DXF form
// that carries no data.

#include "TopoTestSupport.h"

#include "VdDbRule.h"
#include "VdDbTrait.h"

#include "TempFolder.h"

#include "db/AcDbObjectPointer.h"
#include "db/DxfMemoryFiler.h"
#include "win/WinString.h"

#include <filesystem>
#include <memory>

namespace vdDbRuleTest
{
namespace
{
using vdTopoTest::doubles;
using vdTopoTest::makeView;
using vdTopoTest::text;

// The tests that need a drawing make their own AcDbDatabase, so each one starts from an empty one.
class VdDbRuleTest : public vdTopoTest::ModuleTest
{
};

CTpDataRule sampleRule()
{
    // The views differ in their number of lines, their offsets and their dashes, so that views
    // lost or swapped in a record show up when the text forms are compared.
    CTpDataRule rule;
    rule.SetName(L"Канава");
    CTpDataRuleView* first = makeView(1, {{0.0, 0.2, 0.0, {3.0, -2.0}}});
    rule.SetView(1, first);
    CTpDataRuleView* second = makeView(2, {{1.0, 0.0, 0.0, {1.0}}, {-1.0, 0.0, 0.5, {2.0, -1.0}}}, 0, 1, 0.3);
    rule.SetView(2, second);
    CTpDataRuleView* third = makeView(3, {{0.0, 0.0, 0.0, {}}});
    rule.SetView(3, third);
    return rule;
}

CTpDataTrait sampleSign()
{
    CTpDataTrait sign;
    sign.SetName(L"Колодец");
    // Three commands go in, yet the text form expected in ObjectsKeepTheirDataThroughTheDwgFiler
    // counts 2, so a call of AddCommand does not always add to the count.
    sign.AddCommand(3, doubles({0.0, 0.0, 0.5}));
    sign.AddCommand(14, doubles({0.0, 0.0, 0.5}));
    sign.AddCommand(8, doubles({1}));
    return sign;
}

// The object's filing through a plain file filer, for comparing states.
std::vector<std::uint8_t> stream(const AcDbObject& object)
{
    // The call is virtual, so the bytes hold the full record of the actual class. Equal bytes mean
    // equal filed state; anything an object does not file is not compared.
    vdhost::DwgMemoryFiler filer;
    object.dwgOutFields(&filer);
    return filer.bytes();
}

TEST_F(VdDbRuleTest, BothClassesAreRegisteredWithTheirNames)
{
    struct Case
    {
        AcRxClass* cls;
        const wchar_t* dxf;
        const wchar_t* app;
    };
    for (const Case& c : {Case{VdDbRule::desc(), L"VDDBRULE", L"VdTpcObjects|Object of VdDbRule"},
                          Case{VdDbTrait::desc(), L"VDDBTRAIT", L"VdTpcObjects|Object of VdDbTrait"}})
    {
        ASSERT_NE(c.cls, nullptr);
        SCOPED_TRACE(c.cls->name());
        EXPECT_EQ(c.cls->myParent(), AcDbObject::desc());
        EXPECT_STREQ(c.cls->dxfName(), c.dxf);
        EXPECT_STREQ(c.cls->appName(), c.app);
        EXPECT_EQ(c.cls->proxyFlags(), 3071);
        // The object is made through its class description, with no mention of the C++ type, and
        // belongs to the caller. isA() then shows that it reports the derived class and not its
        // parent.
        std::unique_ptr<AcRxObject> made(c.cls->create());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), c.cls);
    }
    // A second registration while registered changes nothing.
    AcRxClass* before = VdDbRule::desc();
    // The class object must stay the same one, since pointers to it obtained earlier are still
    // compared with desc().
    VdDbRule::rxInit();
    EXPECT_EQ(VdDbRule::desc(), before);
}

TEST_F(VdDbRuleTest, ObjectsKeepTheirDataThroughTheDwgFiler)
{
    AcDbDatabase db;
    // The id needs a database that owns the linetype. The rule that refers to it need not be in
    // that database.
    const AcDbObjectId linetype = vdTopoTest::addLinetype(db, L"КАНАВА");
    const CTpDataRule data = sampleRule();
    VdDbRule rule(&data);
    rule.m_linetypeId = linetype;
    vdhost::DwgMemoryFiler filer;
    vdTopoTest::fileOut(rule, filer);
    // A fresh object holds neither data nor link, so what is compared below can only come from the
    // record.
    VdDbRule read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(text(read.m_rule), text(data));
    EXPECT_EQ(read.m_linetypeId, linetype);

    const CTpDataTrait signData = sampleSign();
    VdDbTrait sign(&signData);
    vdhost::DwgMemoryFiler signFiler;
    vdTopoTest::fileOut(sign, signFiler);
    VdDbTrait signRead;
    ASSERT_EQ(signRead.dwgInFields(&signFiler), Acad::eOk);
    // Written out in full instead of being compared with text(signData), so the border and bound
    // derived from the commands are checked as well.
    EXPECT_EQ(text(signRead.m_sign), L"sign 'Колодец' origin 0,0 border 2 -0.5,-0.5 0.5,0.5 bound -0.5,0.5 0.5,-0.5 commands 2");
    // The bytes also cover filed fields that the text form does not print.
    EXPECT_EQ(stream(signRead), stream(sign));
}

// Records as earlier versions wrote them: the object part, the version, then the fields of that
// version.
TEST_F(VdDbRuleTest, OlderRecordsReadThroughTheVersionLadder)
{
    AcDbDatabase db;
    const AcDbObjectId linetype = vdTopoTest::addLinetype(db, L"КАНАВА");
    const CTpDataRule data = sampleRule();
    for (Adesk::UInt16 version : {1, 2, 3})
    {
        SCOPED_TRACE(version);
        VdDbRule blank;
        vdhost::DwgMemoryFiler filer;
        // The qualified call bypasses the override and writes the AcDbObject part only. This lets
        // the test put a version of its own behind it; the normal call would write the current
        // one.
        ASSERT_EQ(blank.AcDbObject::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt16(version);
        // The three versions share one layout here: the rule's data follows the number directly
        // and no linetype id comes after it.
        data.dwgOutFields(&filer);
        filer.rewind();
        VdDbRule read;
        read.m_linetypeId = linetype; // no link in the record: it stays
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(text(read.m_rule), text(data));
        EXPECT_EQ(read.m_linetypeId, linetype);
    }

    const CTpDataTrait signData = sampleSign();
    VdDbTrait blankSign;
    vdhost::DwgMemoryFiler old;
    ASSERT_EQ(blankSign.AcDbObject::dwgOutFields(&old), Acad::eOk);
    old.writeUInt16(1);
    old.rewind();
    // The object starts with a filled sign. The empty sign expected afterwards thus shows that
    // reading a version 1 record clears the data and does not just leave it.
    VdDbTrait oldRead(&signData);
    ASSERT_EQ(oldRead.dwgInFields(&old), Acad::eOk);
    EXPECT_EQ(text(oldRead.m_sign), text(CTpDataTrait())); // an empty sign
    for (Adesk::UInt16 version : {2, 3})
    {
        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(blankSign.AcDbObject::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt16(version);
        signData.dwgOutFields(&filer);
        filer.rewind();
        VdDbTrait read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(text(read.m_sign), text(signData));
    }
}

TEST_F(VdDbRuleTest, NewerAndDamagedRecordsAreRefusedWithoutChange)
{
    const CTpDataRule data = sampleRule();
    const CTpDataTrait signData = sampleSign();
    // Both objects hold data from the start, so a refused record that cleared or partly overwrote
    // them would change their bytes.
    VdDbRule rule(&data);
    VdDbTrait sign(&signData);
    const std::vector<std::uint8_t> ruleBefore = stream(rule);
    const std::vector<std::uint8_t> signBefore = stream(sign);

    struct Case
    {
        const char* name;
        bool isRule;
        Adesk::UInt16 version;
        Acad::ErrorStatus status;
    };
    // The data behind the number is complete and well formed, so the refusal can only come from
    // the version. A rule has a lower limit too: 0 is refused just like 5.
    for (const Case& c : {Case{"rule 5", true, 5, Acad::eMakeMeProxy}, Case{"rule 0", true, 0, Acad::eMakeMeProxy},
                          Case{"sign 5", false, 5, Acad::eMakeMeProxy}})
    {
        SCOPED_TRACE(c.name);
        // The blank rule serves for the sign as well, because only the AcDbObject part is taken
        // from it.
        VdDbRule blank;
        vdhost::DwgMemoryFiler filer;
        blank.AcDbObject::dwgOutFields(&filer);
        filer.writeUInt16(c.version);
        c.isRule ? sampleRule().dwgOutFields(&filer) : sampleSign().dwgOutFields(&filer);
        filer.rewind();
        if (c.isRule)
            EXPECT_EQ(rule.dwgInFields(&filer), c.status);
        else
            EXPECT_EQ(sign.dwgInFields(&filer), c.status);
    }
    // Streams cut inside the data: nothing read is taken.
    for (size_t cut : {4u, 40u, 100u})
    {
        VdDbRule otherRule;
        std::vector<std::uint8_t> bytes = stream(VdDbRule(&data));
        // The three lengths end the stream in different places, near the end of the record and
        // further inside the data.
        bytes.resize(bytes.size() - cut);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(bytes);
        // Any error will do here, as the status depends on the field at which the bytes run out.
        EXPECT_NE(rule.dwgInFields(&filer), Acad::eOk) << cut;
        std::vector<std::uint8_t> signBytes = stream(VdDbTrait(&signData));
        // The sign's record is shorter, so at most 30 bytes are taken off: the cuts are 4, 30 and
        // 30.
        signBytes.resize(signBytes.size() - std::min<size_t>(cut, 30));
        vdhost::DwgMemoryFiler signFiler;
        signFiler.setBytes(signBytes);
        EXPECT_NE(sign.dwgInFields(&signFiler), Acad::eOk) << cut;
    }
    // One comparison after all the refusals is enough, because a change made by one of them would
    // still be there.
    EXPECT_EQ(stream(rule), ruleBefore);
    EXPECT_EQ(stream(sign), signBefore);
}

// A WBLOCK clone carries the owning dictionary: the rule's record holds the owner id in front
// of the rule, which the reader of such a filer skips.
TEST_F(VdDbRuleTest, AWblockCloneRecordCarriesTheOwnerInFrontOfTheRule)
{
    AcDbDatabase db;
    const CTpDataRule data = sampleRule();
    // The rule has to stand in a dictionary of the drawing, for otherwise it would have no owner
    // to put into the record.
    const AcDbObjectId id = vdTopoTest::addTopo(db, L"Rule", L"1", new VdDbRule(&data));
    AcDbObjectPointer<VdDbRule> rule(id, AcDb::kForRead);
    ASSERT_EQ(rule.openStatus(), Acad::eOk);
    vdhost::DwgMemoryFiler clone(AcDb::kWblockCloneFiler);
    vdTopoTest::fileOut(*rule, clone);
    vdhost::DwgMemoryFiler plain;
    vdTopoTest::fileOut(*rule, plain);
    // The same object gives a longer record here, so the type of the filer decides whether the
    // owner is written.
    EXPECT_GT(clone.byteSize(), plain.byteSize());
    VdDbRule read;
    // The filer still has the clone type, and by that the reader knows that it has to skip an id
    // first.
    ASSERT_EQ(read.dwgInFields(&clone), Acad::eOk);
    EXPECT_TRUE(clone.atEnd());
    EXPECT_EQ(text(read.m_rule), text(data));
    // Read as a plain record the owner id stands where the name should be.
    clone.rewind();
    // The bytes stay the same and only the type changes. The reader then skips nothing, fails on
    // the id, and must leave the rule without a view.
    clone.setFilerType(AcDb::kFileFiler);
    VdDbRule wrong;
    EXPECT_NE(wrong.dwgInFields(&clone), Acad::eOk);
    EXPECT_EQ(wrong.m_rule.GetCountView(), 0);
}

TEST_F(VdDbRuleTest, TheDrawingFileKeepsRulesSignsAndTheLinetypeLink)
{
    TempFolder folder("vd-topo-rule");
    const std::filesystem::path file = folder / "topo.vdw";
    const CTpDataRule data = sampleRule();
    const CTpDataTrait signData = sampleSign();
    // Object ids hold for one database only. Handles are stored in the file, so they are what
    // finds the objects again after loading.
    AcDbHandle ruleHandle, signHandle, linetypeHandle;
    {
        // This database is gone before the file is read, so nothing below can be answered from the
        // objects still in memory.
        AcDbDatabase db;
        auto* rule = new VdDbRule(&data);
        rule->m_linetypeId = vdTopoTest::addLinetype(db, L"КАНАВА");
        linetypeHandle = rule->m_linetypeId.handle();
        ruleHandle = vdTopoTest::addTopo(db, L"Rule", L"Канава", rule).handle();
        signHandle = vdTopoTest::addTopo(db, L"Sign", L"Колодец", new VdDbTrait(&signData)).handle();
        ASSERT_EQ(db.saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    }
    // Built without the default contents, as readDwgFile expects of a database it is to fill.
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbObjectId ruleId, signId, linetypeId;
    ASSERT_EQ(db.getAcDbObjectId(ruleId, false, ruleHandle), Acad::eOk);
    ASSERT_EQ(db.getAcDbObjectId(signId, false, signHandle), Acad::eOk);
    ASSERT_EQ(db.getAcDbObjectId(linetypeId, false, linetypeHandle), Acad::eOk);
    AcDbObjectPointer<VdDbRule> rule(ruleId, AcDb::kForRead);
    ASSERT_EQ(rule.openStatus(), Acad::eOk);
    EXPECT_EQ(text(rule->m_rule), text(data));
    // The link must lead to the linetype of the newly read database, found by its handle, and not
    // keep the id from the one that was saved.
    EXPECT_EQ(rule->m_linetypeId, linetypeId);
    AcDbObjectPointer<VdDbTrait> sign(signId, AcDb::kForRead);
    ASSERT_EQ(sign.openStatus(), Acad::eOk);
    EXPECT_EQ(text(sign->m_sign), text(signData));
}

TEST_F(VdDbRuleTest, TheDxfFormCarriesNoData)
{
    AcDbDatabase db;
    const CTpDataRule data = sampleRule();
    const CTpDataTrait signData = sampleSign();
    const AcDbObjectId ruleId = vdTopoTest::addTopo(db, L"Rule", L"1", new VdDbRule(&data));
    const AcDbObjectId signId = vdTopoTest::addTopo(db, L"Sign", L"1", new VdDbTrait(&signData));
    for (const AcDbObjectId& id : {ruleId, signId})
    {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
        vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
        EXPECT_EQ(object->dxfOutFields(&filer), Acad::eOk);
        vdhost::DxfMemoryFiler plain(AcDb::kFileFiler, &db);
        // The qualified call writes the groups of the base class only. An equal number of items
        // from both filers shows that the class adds none of its own.
        object->AcDbObject::dxfOutFields(&plain);
        // Taken while the object is open, since it is not touched again after close().
        AcRxClass* cls = object->isA();
        object->close();
        EXPECT_EQ(filer.items().size(), plain.items().size());
        filer.rewind();
        std::unique_ptr<AcDbObject> read(static_cast<AcDbObject*>(cls->create()));
        // Reading such a form succeeds and leaves the object empty. Of the two casts below only
        // one fits the object in each pass.
        EXPECT_EQ(read->dxfInFields(&filer), Acad::eOk);
        if (auto* readRule = VdDbRule::cast(read.get()))
        {
            EXPECT_EQ(readRule->m_rule.GetCountView(), 0);
        }
        if (auto* readSign = VdDbTrait::cast(read.get()))
        {
            EXPECT_EQ(readSign->m_sign.GetCountCommand(), 0);
        }
    }
}
} // namespace
} // namespace vdDbRuleTest
