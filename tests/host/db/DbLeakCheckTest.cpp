// Drawings made, saved, read and closed under the leak checker of the sanitizer build: what a
// database holds is reachable while it lives (its objects come from the heap the checker
// watches, its slot table is a place the checker looks into) and gone once it is closed. In a
// build without AddressSanitizer the cases are skipped.

#include "db/AcDbDatabase.h"
#include "db/AcDbHandle.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbAddressSanitizer.h"
#include "db/DbObjectAccess.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if VDHOST_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>

// The sanitizers' runtime answers whether its heap handed out a block; GCC ships no header
// that declares it.
extern "C" int __sanitizer_get_ownership(const volatile void* p);
#endif

namespace dbLeakCheckTest
{
namespace
{
// Whether the run checks for leaks: the sanitizer build does unless ASAN_OPTIONS turns it off.
bool leaksChecked()
{
#if VDHOST_ADDRESS_SANITIZER
    const char* options = std::getenv("ASAN_OPTIONS");
    return options == nullptr || std::string(options).find("detect_leaks=0") == std::string::npos;
#else
    return false;
#endif
}

// The leak checker's verdict now: true when it finds memory no one can reach.
bool leaksFound()
{
#if VDHOST_ADDRESS_SANITIZER
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

// Whether the block is one the sanitizer's heap handed out (so the checker follows the
// pointers inside it).
bool fromCheckedHeap(const void* block)
{
#if VDHOST_ADDRESS_SANITIZER
    return __sanitizer_get_ownership(block) != 0;
#else
    (void)block;
    return false;
#endif
}

// The ids of the records of a symbol table of the database.
std::vector<AcDbObjectId> recordIds(AcDbSymbolTable* table)
{
    std::vector<AcDbObjectId> ids;
    AcDbSymbolTableIterator* raw = nullptr;
    if (table->newIterator(raw) != Acad::eOk)
        return ids;
    const std::unique_ptr<AcDbSymbolTableIterator> it(raw);
    for (; !it->done(); it->step())
    {
        AcDbObjectId id;
        if (it->getRecordId(id) == Acad::eOk)
            ids.push_back(id);
    }
    return ids;
}

// A layer with a long name (its text lives in a heap block of its own) added to the database.
void addLayer(AcDbDatabase& db, const wchar_t* name)
{
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    EXPECT_EQ(layer->setName(name), Acad::eOk);
    EXPECT_EQ(layers->add(layer.get()), Acad::eOk);
    if (layer->isDatabaseResident())
        layer.release()->close();
    layers->close();
}

class DbLeakCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!leaksChecked())
            GTEST_SKIP() << "this build or run does not check for leaks";
        ASSERT_FALSE(leaksFound()) << "memory was lost before this case";
    }
};

// The default drawing's tables and records (and their names and comments) come from the
// checked heap, and the checker finds them reachable while the database lives: through the
// slot table, which lies outside the heap.
TEST_F(DbLeakCheck, DefaultDrawingIsReachableWhileItsDatabaseLives)
{
    auto db = std::make_unique<AcDbDatabase>(true, true);
    addLayer(*db, L"Разбивочная сетка участка дороги номер один");
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    const std::vector<AcDbObjectId> layerIds = recordIds(layers);
    layers->close();
    AcDbLinetypeTable* linetypes = nullptr;
    ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForRead), Acad::eOk);
    const std::vector<AcDbObjectId> linetypeIds = recordIds(linetypes);
    EXPECT_TRUE(fromCheckedHeap(linetypes)) << "the linetype table";
    linetypes->close();
    ASSERT_GE(layerIds.size(), 2u);
    ASSERT_GE(linetypeIds.size(), 3u);
    for (const std::vector<AcDbObjectId>* ids : {&layerIds, &linetypeIds})
        for (const AcDbObjectId& id : *ids)
            EXPECT_TRUE(fromCheckedHeap(vdhost::DbObjectAccess::objectOf(id))) << "record " << id.handle().value();
    EXPECT_FALSE(leaksFound()) << "objects of a live database counted as lost";
    db.reset();
    EXPECT_FALSE(leaksFound()) << "a closed database left memory behind";
}

// New, saved, read back and closed, several times over: nothing is left behind.
TEST_F(DbLeakCheck, DrawingsOpenedAndClosedLeaveNothingBehind)
{
    TempFolder temp("leak-check");
    const std::wstring file = vdhost::utf8ToWide((temp.path() / "leak.vdw").string());
    for (int round = 0; round < 3; ++round)
    {
        {
            AcDbDatabase source(true, true);
            addLayer(source, L"Слой с именем длиннее короткой строки");
            ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);
        }
        {
            AcDbDatabase read(false, true);
            ASSERT_EQ(read.readDwgFile(file.c_str()), Acad::eOk);
            AcDbLayerTable* layers = nullptr;
            ASSERT_EQ(read.getLayerTable(layers, AcDb::kForRead), Acad::eOk);
            EXPECT_TRUE(layers->has(L"Слой с именем длиннее короткой строки"));
            layers->close();
        }
        EXPECT_FALSE(leaksFound()) << "round " << round;
    }
}
} // namespace
} // namespace dbLeakCheckTest
