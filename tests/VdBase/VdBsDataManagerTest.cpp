// The per-document record manager driven through the host's document manager: when records
// appear, which one is current, and when they go.

#include "VdBsDataManager.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdBsDataManagerTest
{
namespace
{
// A record that notes what it saw when it was made, and how many records live.
struct Record
{
    explicit Record(AcDbDatabase* db) : database(db), undoWhileLoading(db != nullptr && db->undoRecording())
    {
        ++alive;
    }
    ~Record() { --alive; }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    AcDbDatabase* database;
    bool undoWhileLoading;
    static int alive;
};
int Record::alive = 0;

using Manager = VdBsDataManager<Record>;

class VdBsDataManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        Record::alive = 0;
    }
    void TearDown() override { acDocManager->closeAll(); }
};

TEST_F(VdBsDataManagerTest, ANewDocumentGetsItsRecordWithUndoRecordingOffAndKeepsItsUndoState)
{
    Manager manager;
    for (const bool recording : {true, false})
    {
        auto* db = new AcDbDatabase(true, false);
        db->disableUndoRecording(!recording);
        AcApDocument* doc = acDocManager->createDocument(db);
        Record* record = manager.findData(db);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->database, db);
        EXPECT_FALSE(record->undoWhileLoading);
        EXPECT_EQ(db->undoRecording(), recording);
        // Asking again hands out the same record, by document and by database.
        EXPECT_EQ(manager.docData(doc), record);
        EXPECT_EQ(manager.docData(db), record);
    }
    EXPECT_EQ(manager.length(), 2);
    EXPECT_EQ(Record::alive, 2);
}

TEST_F(VdBsDataManagerTest, TheCurrentRecordFollowsTheCurrentDocumentAndClosingEmptiesTheManager)
{
    Manager manager;
    AcApDocument* first = acDocManager->createDocument();
    AcApDocument* second = acDocManager->createDocument();
    Record* firstRecord = manager.findData(first->database());
    Record* secondRecord = manager.findData(second->database());
    ASSERT_NE(firstRecord, nullptr);
    ASSERT_NE(secondRecord, nullptr);
    EXPECT_EQ(manager.curData(), secondRecord);

    ASSERT_EQ(acDocManager->activateDocument(first), Acad::eOk);
    EXPECT_EQ(manager.curData(), firstRecord);
    // The arrays stay index-aligned.
    for (int i = 0; i < manager.length(); ++i)
        EXPECT_EQ(manager.documentAt(i)->database(), manager.databaseAt(i));

    // Closing the current document clears the current record (the host then makes the other
    // document current, whose record becomes current again).
    ASSERT_EQ(acDocManager->closeDocument(first), Acad::eOk);
    EXPECT_EQ(manager.length(), 1);
    EXPECT_EQ(Record::alive, 1);
    EXPECT_EQ(manager.curData(), secondRecord);
    ASSERT_EQ(acDocManager->closeDocument(second), Acad::eOk);
    EXPECT_EQ(manager.length(), 0);
    EXPECT_EQ(manager.curData(), nullptr);
    EXPECT_EQ(Record::alive, 0);
}

TEST_F(VdBsDataManagerTest, DocumentsOpenBeforeTheManagerGetRecordsOnLookupOrWhenTheyBecomeCurrent)
{
    AcApDocument* first = acDocManager->createDocument();
    AcApDocument* second = acDocManager->createDocument();
    Manager manager;
    EXPECT_EQ(manager.length(), 0);
    EXPECT_EQ(manager.findData(first->database()), nullptr);
    EXPECT_EQ(manager.length(), 0);

    // Lookup by document (null: the current one, the second).
    Record* secondRecord = manager.docData(static_cast<AcApDocument*>(nullptr));
    ASSERT_NE(secondRecord, nullptr);
    EXPECT_EQ(secondRecord->database, second->database());
    EXPECT_TRUE(secondRecord->undoWhileLoading); // a lookup does not switch undo recording
    EXPECT_EQ(manager.length(), 1);

    // An unmanaged document becoming current is added and its record is current.
    ASSERT_EQ(acDocManager->activateDocument(first), Acad::eOk);
    EXPECT_EQ(manager.length(), 2);
    Record* firstRecord = manager.findData(first->database());
    ASSERT_NE(firstRecord, nullptr);
    EXPECT_EQ(manager.curData(), firstRecord);
    EXPECT_EQ(manager.documentAt(1), first);
    // A null database means the working database, the first document's.
    EXPECT_EQ(manager.docData(static_cast<AcDbDatabase*>(nullptr)), firstRecord);
}

TEST_F(VdBsDataManagerTest, ADatabaseOfNoDocumentIsFiledUnderTheCurrentDocumentUntilItIsDeleted)
{
    Manager manager;
    AcApDocument* doc = acDocManager->createDocument();
    auto* side = new AcDbDatabase(true, false);
    Record* sideRecord = manager.docData(side);
    ASSERT_NE(sideRecord, nullptr);
    EXPECT_EQ(sideRecord->database, side);
    EXPECT_EQ(manager.length(), 2);
    EXPECT_EQ(manager.documentAt(1), doc);
    EXPECT_EQ(manager.curData(), sideRecord);

    // The side database goes: its record goes with it, so a database made later at the same
    // address cannot inherit it.
    delete side;
    EXPECT_EQ(manager.length(), 1);
    EXPECT_EQ(Record::alive, 1);
    EXPECT_EQ(manager.curData(), nullptr);

    // A side database still open when its document closes leaves with the document.
    auto* another = new AcDbDatabase(true, false);
    ASSERT_NE(manager.docData(another), nullptr);
    EXPECT_EQ(manager.length(), 2);
    ASSERT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
    EXPECT_EQ(manager.length(), 0);
    EXPECT_EQ(Record::alive, 0);
    delete another; // no entry, no reactor left on it
}

TEST_F(VdBsDataManagerTest, TheManagerDeletesItsRecordsAndStopsListening)
{
    auto manager = std::make_unique<Manager>();
    AcApDocument* doc = acDocManager->createDocument();
    auto* side = new AcDbDatabase(true, false);
    ASSERT_NE(manager->docData(side), nullptr);
    EXPECT_EQ(Record::alive, 2);
    manager.reset();
    EXPECT_EQ(Record::alive, 0);
    delete side; // the manager's watch is off this database
    // Documents made, switched and closed after the manager went reach no manager.
    AcApDocument* other = acDocManager->createDocument();
    ASSERT_EQ(acDocManager->activateDocument(doc), Acad::eOk);
    ASSERT_EQ(acDocManager->closeDocument(other), Acad::eOk);
    EXPECT_EQ(Record::alive, 0);
    // Without any document or database nothing is made.
    acDocManager->closeAll();
    Manager empty;
    EXPECT_EQ(empty.docData(static_cast<AcDbDatabase*>(nullptr)), nullptr);
    EXPECT_EQ(empty.docData(static_cast<AcApDocument*>(nullptr)), nullptr);
    EXPECT_EQ(empty.length(), 0);
}
} // namespace
} // namespace vdBsDataManagerTest
