// The base module loaded through the host's linker: what it loads and registers, and the
// product dictionary it gives each drawing loaded.

#include "VdBaseDrawing.h"
#include "VdBsApp.h"
#include "VdBsCommandWatcherReactor.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/EdCommandRunner.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vdBsBaseAppTest
{
namespace
{
using vdbstest::commandRecordId;
using vdbstest::commandRecordText;
using vdbstest::namedObject;

// The dictionary must be open for write, and the new record is closed again before the return, so
// the caller can reopen it through the returned id. A null text leaves the record without data.
// The check inside is an EXPECT because an ASSERT cannot be used in a function that returns a
// value.
AcDbObjectId addXrecord(AcDbDictionary* dict, const wchar_t* key, const wchar_t* text)
{
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    // From here the database owns the record, which is why it is closed below and not deleted.
    EXPECT_EQ(dict->setAt(key, record, id), Acad::eOk);
    if (text != nullptr)
    {
        resbuf* chain = acutBuildList(1000, text, 0);
        // The record takes its own copy of the chain, so the chain is still this function's to
        // release.
        record->setFromRbChain(*chain);
        acutRelRb(chain);
    }
    record->close();
    return id;
}

// Adds an entry to the named objects dictionary (a command's work).
void touchNamedObjects()
{
    AcDbDatabase* db = acDocManager->curDocument()->database();
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    // The count lasts across runs and tests, so the keys go TOUCHED1, TOUCHED2 and so on. A
    // repeated key would replace an entry instead of adding one.
    static int made = 0;
    addXrecord(nod, (L"TOUCHED" + std::to_wstring(++made)).c_str(), nullptr);
    nod->close();
}

// Gives each test one fresh open document. The module is left for the test to load, because some
// tests must shape the drawing or register a command first.
class VdBsBaseAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        doc = acDocManager->createDocument();
        db = doc->database();
    }
    void TearDown() override
    {
        // The command stack belongs to the host and outlives the test, so a TOUCH left there would
        // still be registered when the next test adds its own.
        acedRegCmds->removeGroup(L"VDBSTEST");
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

TEST_F(VdBsBaseAppTest, TheBaseModuleLoadsTheMathematicsModuleFirstAndRegistersItsEmptyGroup)
{
    ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
    // The whole list is compared in load order, so a module loaded too late, or one too many,
    // fails here.
    EXPECT_EQ(vdhost::loadedModules(), (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx"}));
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(L"VdBase10.arx"));
    EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(L"VdBase10.arx"));
    // The group holds no command (the host's command stack keeps no empty group).
    EXPECT_TRUE(acedRegCmds->commandNames(L"VdBase").empty());

    ASSERT_TRUE(acrxUnloadModule(L"VdBase10.arx"));
    // Only the base module was unloaded by name; the mathematics module it brought in has to go
    // with it.
    EXPECT_TRUE(vdhost::loadedModules().empty());
    // The map is read after the unload, so its entries must outlast the module. VdMathematicsEx is
    // mapped to its file although the list above shows that it was not loaded.
    for (const auto& [name, file] :
         {std::pair{L"VdBase", L"VdBase10.arx"}, std::pair{L"VdMathematics", L"VdMathematics10.arx"},
          std::pair{L"VdMathematicsEx", L"VdMathematicsEx10.arx"}})
    {
        CString mapped;
        EXPECT_TRUE(VdBsApp::g_mapModules.Lookup(name, mapped)) << name;
        EXPECT_STREQ(mapped, file);
    }
}

TEST_F(VdBsBaseAppTest, ALoadedDrawingGetsTheMissingPartsOfTheProductDictionaryOnly)
{
    struct Case
    {
        const char* what;
        // Runs with the named objects dictionary open for write, before the load message is sent.
        // An ASSERT that fails inside it leaves only the lambda, not the test.
        std::function<void(AcDbDictionary* nod)> prepare;
        std::wstring record; // the record's text afterwards
        bool keepsProductId; // an existing product dictionary stays the same object
    };
    const Case cases[] = {
        {"new drawing", [](AcDbDictionary*) {}, L"", false},
        {"product dictionary without the record",
         [](AcDbDictionary* nod)
         {
             auto* product = new AcDbDictionary;
             AcDbObjectId id;
             ASSERT_EQ(nod->setAt(L"Vardino", product, id), Acad::eOk);
             addXrecord(product, L"Other", L"OTHER");
             product->close();
         },
         L"", true},
        {"both present",
         [](AcDbDictionary* nod)
         {
             auto* product = new AcDbDictionary;
             AcDbObjectId id;
             ASSERT_EQ(nod->setAt(L"Vardino", product, id), Acad::eOk);
             addXrecord(product, L"Command", L"KEPT");
             product->close();
         },
         L"KEPT", true},
    };
    ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
    for (const Case& c : cases)
    {
        acDocManager->closeAll();
        doc = acDocManager->createDocument();
        db = doc->database();
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        c.prepare(nod);
        nod->close();
        // Both ids are taken after the preparation and before the message. For the new drawing
        // both are null; for the second case only the record's id is null, which is why the
        // comparisons below are conditional.
        const AcDbObjectId productBefore = namedObject(db, L"Vardino");
        const AcDbObjectId recordBefore = commandRecordId(db);

        ASSERT_TRUE(db->undoRecording());
        EXPECT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)) << c.what;
        // Recording was on before the message, so a handler that switches it off while it writes
        // must switch it on again.
        EXPECT_TRUE(db->undoRecording()) << c.what;

        ASSERT_FALSE(commandRecordId(db).isNull()) << c.what;
        EXPECT_EQ(commandRecordText(db), c.record) << c.what;
        if (c.keepsProductId)
        {
            EXPECT_EQ(namedObject(db, L"Vardino"), productBefore) << c.what;
        }
        if (!recordBefore.isNull())
        {
            EXPECT_EQ(commandRecordId(db), recordBefore) << c.what;
        }
        AcDbObjectPointer<AcDbDictionary> product(namedObject(db, L"Vardino"), AcDb::kForRead);
        ASSERT_EQ(product.openStatus(), Acad::eOk);
        // A new drawing ends with the Command record alone, 1 entry. The second case keeps Other
        // and gains Command, 2 entries. The third had Command already and stays at 1, which shows
        // that no duplicate was added.
        EXPECT_EQ(product->numEntries(), c.record.empty() && c.keepsProductId ? 2u : 1u) << c.what;
    }
}

TEST_F(VdBsBaseAppTest, AProductEntryOfAnotherClassIsLeftAlone)
{
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    // The product's key is taken by an Xrecord, so code that opens the entry as a dictionary
    // cannot succeed, and replacing it would change the id compared below.
    const AcDbObjectId foreign = addXrecord(nod, L"Vardino", L"NOT A DICTIONARY");
    nod->close();

    ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
    EXPECT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(namedObject(db, L"Vardino"), foreign);
    EXPECT_TRUE(commandRecordId(db).isNull());

    // Commands still run, and nothing is written anywhere.
    ASSERT_EQ(acedRegCmds->addCommand(L"VDBSTEST", L"TOUCH", L"TOUCH", 0, &touchNamedObjects), Acad::eOk);
    // TOUCH changes the database, which is what makes the watcher write a name when a Command
    // record exists. Here there is none, and the run must still end normally.
    EXPECT_EQ(vdhost::runCommand(L"TOUCH"), RTNORM);
    AcDbObjectPointer<AcDbXrecord> record(foreign, AcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Acad::eOk);
    resbuf* chain = nullptr;
    // The chain handed out is a copy that the caller must release.
    ASSERT_EQ(record->rbChain(&chain), Acad::eOk);
    ASSERT_NE(chain, nullptr);
    EXPECT_STREQ(chain->resval.rstring, L"NOT A DICTIONARY");
    acutRelRb(chain);
}

TEST_F(VdBsBaseAppTest, TheWatcherLeavesTheDrawingWhenItIsUnloadedOrTheModuleGoes)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"VDBSTEST", L"TOUCH", L"TOUCH", 0, &touchNamedObjects), Acad::eOk);
    ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(vdhost::runCommand(L"TOUCH"), RTNORM);
    // Shows that the watcher works at first; without this, the unchanged text further down would
    // prove nothing.
    EXPECT_EQ(commandRecordText(db), L"TOUCH");

    // After the drawing's unload message the watcher writes nothing there.
    vdbsSetCurrentCommand(L"BEFORE");
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kUnloadDwgMsg, nullptr));
    EXPECT_EQ(vdhost::runCommand(L"TOUCH"), RTNORM);
    EXPECT_EQ(commandRecordText(db), L"BEFORE");

    // The module unloads while the watcher still watches the drawing: the drawing must not
    // call a watcher that is gone.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    ASSERT_TRUE(acrxUnloadModule(L"VdBase10.arx"));
    EXPECT_EQ(vdhost::runCommand(L"TOUCH"), RTNORM);
    EXPECT_EQ(commandRecordText(db), L"BEFORE");
}
} // namespace
} // namespace vdBsBaseAppTest
