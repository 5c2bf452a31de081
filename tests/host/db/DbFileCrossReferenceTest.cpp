// Drawing files whose objects contradict each other (a block listing what is not its own
// entity, a table listing what is not its record, a dictionary of hard entries listing what
// it does not own, a required header id that is null) are refused whole: each would give a
// drawing whose DXF holds duplicate handles or a table among the entities.

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "win/WinString.h"

#include "DxfAudit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace dbFileCrossReferenceTest
{
namespace
{
// Tags of the host's memory filer (DwgMemoryFiler.cpp): hard ownership and soft pointer ids.
constexpr std::uint8_t kCrossRefHardOwnership = 14;

// Builds the nine bytes by which a reference is found in a filed stream: the tag, then the handle
// as eight bytes, lowest first. With tag 14, handle 0x1F2 becomes 14, F2, 01 and six zeros; a null
// id becomes the tag and eight zeros.
std::vector<std::uint8_t> taggedHandle(std::uint8_t tag, AcDbObjectId id)
{
    std::vector<std::uint8_t> bytes{tag};
    std::uint64_t value = id.isNull() ? 0 : id.handle().value();
    for (int i = 0; i < 8; ++i, value >>= 8)
        bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
    return bytes;
}

// Rewrites the object's stream with its first reference `from` (of the tag's kind) made to
// name `to` instead, as an edited file would hold it.
void redirectReference(AcDbDatabase& db, AcDbObjectId objectId, AcDbObjectId from, AcDbObjectId to)
{
    AcDbObject* object = nullptr;
    // Opened for write because the edited stream is read back into this same object below. The
    // helpers that add entities and records have closed their containers by the time they return,
    // so the open can succeed.
    ASSERT_EQ(acdbOpenAcDbObject(object, objectId, AcDb::kForWrite), Acad::eOk);
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, &db);
    ASSERT_EQ(object->dwgOutFields(&out), Acad::eOk);
    std::vector<std::uint8_t> bytes = out.bytes();
    const std::vector<std::uint8_t> was = taggedHandle(kCrossRefHardOwnership, from);
    const auto at = std::search(bytes.begin(), bytes.end(), was.begin(), was.end());
    // Without a match, `at` would be the end of the vector and the copy below would write past it.
    ASSERT_NE(at, bytes.end());
    const std::vector<std::uint8_t> now = taggedHandle(kCrossRefHardOwnership, to);
    // Both patterns are nine bytes long, so the overwrite shifts nothing and the rest of the
    // stream still parses.
    std::copy(now.begin(), now.end(), at);
    vdhost::DwgMemoryFiler in(AcDb::kFileFiler, &db);
    in.setBytes(bytes);
    // The damage now sits in the open drawing and reaches the file through the later saveAs. Only
    // the listing side changes: the object named by `to` keeps its own owner, and that is the
    // contradiction.
    ASSERT_EQ(object->dwgInFields(&in), Acad::eOk);
    object->close();
}

// Appends a line from (x, 0, 0) to (x + 1, 1, 0) and returns its id, which gives the block a
// reference that can be redirected. The block is closed when its pointer goes out of scope.
AcDbObjectId addCrossRefLine(AcDbObjectId blockId, double x)
{
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 1, 0));
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    return id;
}

AcDbObjectId addCrossRefBlock(AcDbDatabase& db, const ACHAR* name)
{
    AcDbObjectPointer<AcDbBlockTable> blocks(db.blockTableId(), AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord();
    block->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(blocks->add(id, block), Acad::eOk);
    block->close();
    return id;
}

AcDbObjectId addCrossRefLayer(AcDbDatabase& db, const ACHAR* name)
{
    AcDbObjectPointer<AcDbLayerTable> layers(db.layerTableId(), AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(layers->add(id, layer), Acad::eOk);
    layer->close();
    return id;
}

// A dictionary under the named objects one holding an xrecord that another object owns.
void addForeignEntry(AcDbDatabase& db, bool hard)
{
    // The dictionary and its xrecord are filed in the normal way first, so the wrong owner set at
    // the end is the only inconsistency.
    AcDbObjectPointer<AcDbDictionary> named(db.namedObjectsDictionaryId(), AcDb::kForWrite);
    auto* dict = new AcDbDictionary();
    dict->setTreatElementsAsHard(hard);
    AcDbObjectId dictId;
    ASSERT_EQ(named->setAt(L"Чужие", dict, dictId), Acad::eOk);
    auto* xrecord = new AcDbXrecord();
    AcDbObjectId xrecordId;
    ASSERT_EQ(dict->setAt(L"Запись", xrecord, xrecordId), Acad::eOk);
    // Must follow setAt, which makes the dictionary the owner. The entry stays in the dictionary
    // while the xrecord now names the named objects dictionary as its owner.
    xrecord->setOwnerId(db.namedObjectsDictionaryId());
    xrecord->close();
    dict->close();
}

// Changes the owner recorded in the object alone; the container that lists it is not touched, so
// the two sides disagree.
void setCrossRefOwner(AcDbObjectId id, AcDbObjectId owner)
{
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(object->setOwnerId(owner), Acad::eOk);
    object->close();
}

// Each test gets a fresh fixture and so its own folder, and file names cannot collide between
// tests.
class DbFileCrossReference : public ::testing::Test
{
protected:
    std::wstring path(const std::string& name) const { return vdhost::utf8ToWide((temp / name).string()); }
    TempFolder temp{"vd-xref"};
};
} // namespace

TEST_F(DbFileCrossReference, ContradictoryObjectsAreRefused)
{
    struct Case
    {
        const char* name;
        // Applied to a new default drawing before it is saved.
        std::function<void(AcDbDatabase&)> damage;
    };
    const Case cases[] = {
        {"model space lists the layer table",
         [](AcDbDatabase& db)
         {
             const AcDbObjectId line = addCrossRefLine(db.modelSpaceId(), 0);
             redirectReference(db, db.modelSpaceId(), line, db.layerTableId());
         }},
        {"an entity listed twice",
         [](AcDbDatabase& db)
         {
             const AcDbObjectId first = addCrossRefLine(db.modelSpaceId(), 0);
             const AcDbObjectId second = addCrossRefLine(db.modelSpaceId(), 5);
             // The list goes from first, second to first, first. The second line still names model
             // space as its owner but is no longer listed there.
             redirectReference(db, db.modelSpaceId(), second, first);
         }},
        {"model space lists another block's entity",
         [](AcDbDatabase& db)
         {
             const AcDbObjectId line = addCrossRefLine(db.modelSpaceId(), 0);
             const AcDbObjectId other = addCrossRefLine(addCrossRefBlock(db, L"Знак"), 5);
             // The other line is then listed by two blocks, while its owner is still the block it
             // was appended to.
             redirectReference(db, db.modelSpaceId(), line, other);
         }},
        {"the layer table lists a linetype",
         [](AcDbDatabase& db)
         {
             const AcDbObjectId layer = addCrossRefLayer(db, L"Оси");
             // The id is valid and names a table record, but one of the wrong class that belongs
             // to another table.
             redirectReference(db, db.layerTableId(), layer, db.continuousLinetype());
         }},
        {"the layer table lists a layer it does not own",
         [](AcDbDatabase& db) { setCrossRefOwner(addCrossRefLayer(db, L"Оси"), db.blockTableId()); }},
        {"the layer table lists a layer twice",
         [](AcDbDatabase& db)
         {
             const AcDbObjectId first = addCrossRefLayer(db, L"Оси");
             const AcDbObjectId second = addCrossRefLayer(db, L"Знаки");
             redirectReference(db, db.layerTableId(), second, first);
         }},
        {"a dictionary of hard entries lists an object it does not own",
         [](AcDbDatabase& db) { addForeignEntry(db, true); }},
    };
    // Numbers the files damaged0.vdw to damaged6.vdw, one for each case.
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcDbDatabase db;
        c.damage(db);
        const std::wstring file = path("damaged" + std::to_string(n++) + ".vdw");
        // The save has to succeed on the damaged drawing, so that the refusal checked below comes
        // from reading.
        ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk);
        // Built without the default drawing, so the count of zero after the failed read shows that
        // no object from the file was kept.
        AcDbDatabase side(false, true);
        EXPECT_EQ(side.readDwgFile(file.c_str()), Acad::eDwgNotRecoverable);
        EXPECT_EQ(side.approxNumObjects(), 0);
    }

    // A dictionary of soft entries may list what another object owns; the drawing reads and
    // writes a DXF that ezdxf audits clean.
    AcDbDatabase db;
    // Same contradiction as in the last case above; only the hard flag differs, so that flag alone
    // decides between refusal and acceptance.
    addForeignEntry(db, false);
    addCrossRefLine(db.modelSpaceId(), 0);
    ASSERT_EQ(db.saveAs(path("soft.vdw").c_str()), Acad::eOk);
    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(path("soft.vdw").c_str()), Acad::eOk);
    ASSERT_EQ(side.dxfOut(path("soft.dxf").c_str()), Acad::eOk);
    expectAuditClean(temp / "soft.dxf", temp);
}

TEST_F(DbFileCrossReference, ANullRequiredHeaderIdIsRefused)
{
    // The header rows are edited from outside through Python's sqlite3 module, so the test cannot
    // run without the interpreter.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";
    AcDbDatabase db;
    addCrossRefLine(db.modelSpaceId(), 0);
    // A null id as the header files it: a soft pointer (tag 17) to handle 0.
    const char* const names[] = {"modelSpace", "blockTable", "layerTable", "namedObjects", "continuousLinetype"};
    // With -c, sys.argv[0] is "-c" and the trailing x fills sys.argv[1], so the files start at
    // index 2. Each argument is a path without its extension, and its last part is also the name
    // of the header row to overwrite.
    std::string command = "python3 -c \"import sqlite3,sys\n"
                          "for f in sys.argv[2:]:\n"
                          "    c = sqlite3.connect(f + '.vdw')\n"
                          "    c.execute('UPDATE header SET value = ? WHERE name = ?', (bytes([17]) + bytes(8), f.split('/')[-1]))\n"
                          "    c.commit()\" x";
    for (const char* name : names)
    {
        // The same intact drawing is saved once under each header name, so every file ends up with
        // exactly one null id.
        ASSERT_EQ(db.saveAs(path(std::string(name) + ".vdw").c_str()), Acad::eOk);
        command += " '" + (temp / name).string() + "'";
    }
    // One run edits all the files; an exception in the script gives a nonzero status and stops the
    // test before any file is read.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        AcDbDatabase side(false, true);
        EXPECT_EQ(side.readDwgFile(path(std::string(name) + ".vdw").c_str()), Acad::eDwgNotRecoverable);
        EXPECT_EQ(side.approxNumObjects(), 0);
    }
}
} // namespace dbFileCrossReferenceTest
