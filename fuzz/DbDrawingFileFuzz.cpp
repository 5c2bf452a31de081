// The drawing file reader (.vdw). The first byte picks the mode:
//
//   even  the rest of the input is written as the file and read
//   odd   a valid drawing (dictionaries, an xrecord, layers, an entity in model space, an
//         erased object) is saved, then one row of it is changed by the input: the second byte
//         picks the table and the column, the third the row, the rest is the new value (as a
//         blob, or read as an integer or text when the second byte asks so)
//
// Every read must leave the target database as it was on failure (its objects, handle seed
// and a marker object), and on success the drawing must save and read back, twice, to the same
// number of objects, and write a DXF of sound structure (DxfStructure.h: no handle twice, no
// table or block among the entities).

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbXrecord.h"
#include "db/DbDrawingFile.h"
#include "db/resbuf.h"
#include "rx/AcRxMembers.h"
#include "win/WinString.h"

#include "DxfStructure.h"
#include "TempFolder.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// A plain entity: the common entity data and nothing else.
class FuzzDot : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(FuzzDot);
};
ACRX_DXF_DEFINE_MEMBERS(FuzzDot, AcDbEntity, 29, 6, 0, FUZZDOT, DrawingFileFuzz)

// Removed with its files when the fuzzer exits normally.
std::string folder()
{
    static const TempFolder temp("vdwfuzz");
    return temp.path().string();
}

std::wstring wide(const std::string& text)
{
    return vdhost::utf8ToWide(text);
}

void add(AcDbObjectId ownerDict, const wchar_t* key, AcDbObject* object, AcDbObjectId& id)
{
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, ownerDict, AcDb::kForWrite) != Acad::eOk)
        std::abort();
    if (dict->setAt(key, object, id) != Acad::eOk)
        std::abort();
    object->close();
    dict->close();
}

// The bytes of a valid drawing, made once.
const std::string& validFile()
{
    static const std::string bytes = []
    {
        FuzzDot::rxInit();
        AcDbDatabase db;
        AcDbObjectId sub;
        add(db.namedObjectsDictionaryId(), L"FUZZ", new AcDbDictionary(), sub);
        auto* xrecord = new AcDbXrecord();
        // A soft pointer is passed as the ads_name of its object, as acutBuildList takes it.
        ads_name layerTable{};
        if (acdbGetAdsName(layerTable, db.layerTableId()) != Acad::eOk)
            std::abort();
        resbuf* chain = acutBuildList(1, L"text", 40, 2.5, 70, 3, 330, layerTable, 0);
        xrecord->setFromRbChain(*chain);
        acutRelRb(chain);
        AcDbObjectId xrecordId;
        add(sub, L"ЗАПИСЬ", xrecord, xrecordId);
        AcDbObjectId erasedId;
        add(sub, L"ERASED", new AcDbXrecord(), erasedId);
        AcDbObject* erased = nullptr;
        if (acdbOpenAcDbObject(erased, erasedId, AcDb::kForWrite) == Acad::eOk)
        {
            erased->erase();
            erased->close();
        }
        AcDbLayerTable* layers = nullptr;
        if (db.getLayerTable(layers, AcDb::kForWrite) == Acad::eOk)
        {
            auto* layer = new AcDbLayerTableRecord();
            layer->setName(L"Слой");
            AcDbObjectId layerId;
            layers->add(layerId, layer);
            layer->close();
            layers->close();
        }
        AcDbBlockTableRecord* model = nullptr;
        if (acdbOpenObject(model, db.currentSpaceId(), AcDb::kForWrite) == Acad::eOk)
        {
            auto* entity = new FuzzDot();
            entity->setColorIndex(3);
            AcDbObjectId entityId;
            model->appendAcDbEntity(entityId, entity);
            entity->close();
            model->close();
        }
        const std::string path = folder() + "/valid.vdw";
        if (db.saveAs(wide(path).c_str()) != Acad::eOk)
            std::abort();
        return readFileBytes(path);
    }();
    return bytes;
}

void writeFile(const std::string& path, const char* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

// Changes one row of the valid file.
void mutate(const std::string& path, const std::uint8_t* data, size_t size)
{
    const auto& valid = validFile();
    writeFile(path, valid.data(), valid.size());
    if (size < 2)
        return;
    struct Column
    {
        const char* table;
        const char* column;
    };
    static const Column columns[] = {
        {"objects", "stream"},   {"objects", "handle"},     {"objects", "class"}, {"objects", "owner"},
        {"objects", "erased"},   {"header", "value"},       {"header", "name"},   {"classes", "name"},
        {"classes", "isEntity"}, {"classes", "proxyFlags"}, {"meta", "value"},    {"refs", "target"},
    };
    const Column& column = columns[data[0] % (sizeof columns / sizeof columns[0])];
    const int as = (data[0] / 16) % 4; // 0 blob, 1 integer, 2 text, 3 null
    const int row = data[1];
    const std::uint8_t* value = data + 2;
    const size_t length = size - 2;

    sqlite3* file = nullptr;
    if (sqlite3_open(path.c_str(), &file) != SQLITE_OK)
        std::abort();
    const std::string sql = std::string("UPDATE ") + column.table + " SET " + column.column +
                            " = ?1 WHERE rowid = (SELECT rowid FROM " + column.table +
                            " ORDER BY rowid LIMIT 1 OFFSET ?2)";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(file, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    switch (as)
    {
    case 0:
        sqlite3_bind_blob(statement, 1, value, static_cast<int>(length), SQLITE_STATIC);
        break;
    case 1:
    {
        std::int64_t number = 0;
        std::memcpy(&number, value, std::min(length, sizeof number));
        sqlite3_bind_int64(statement, 1, number);
        break;
    }
    case 2:
        sqlite3_bind_text(statement, 1, reinterpret_cast<const char*>(value), static_cast<int>(length),
                          SQLITE_STATIC);
        break;
    default:
        sqlite3_bind_null(statement, 1);
        break;
    }
    sqlite3_bind_int(statement, 2, row % 64);
    sqlite3_step(statement); // a constraint may refuse the change: the file stays valid then
    sqlite3_finalize(statement);
    sqlite3_close(file);
}

struct Marker
{
    AcDbObjectId id;
    Adesk::UInt64 handseed = 0;
    std::int32_t objects = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    validFile(); // registers the entity class before any read
    const std::string path = folder() + "/input.vdw";
    if (data[0] % 2 == 0)
        writeFile(path, reinterpret_cast<const char*>(data + 1), size - 1);
    else
        mutate(path, data + 1, size - 1);

    vdhost::DbDrawingFileSummary summary;
    vdhost::DbDrawingFile::summarize(wide(path), summary);

    AcDbDatabase target(false, true);
    AcDbObjectId markerId;
    auto* marker = new AcDbXrecord();
    if (target.addAcDbObject(markerId, marker) != Acad::eOk)
        std::abort();
    marker->close();
    const Adesk::UInt64 seed = target.handseed().value();
    const std::int32_t count = target.approxNumObjects();

    const Acad::ErrorStatus es = target.readDwgFile(wide(path).c_str());
    if (es != Acad::eOk)
    {
        // Nothing of the file came in.
        if (!markerId.isValid() || target.handseed().value() != seed || target.approxNumObjects() != count)
            std::abort();
        return 0;
    }
    // What read must write as DXF.
    const std::string dxf = folder() + "/out.dxf";
    if (const Acad::ErrorStatus status = target.dxfOut(wide(dxf).c_str()); status != Acad::eOk)
    {
        std::fprintf(stderr, "dxfOut: status %d\n", static_cast<int>(status));
        std::abort();
    }
    if (const std::string fault = dxfcheck::checkDxfStructure(readFileBytes(dxf)); !fault.empty())
    {
        std::fprintf(stderr, "dxfOut: %s\n", fault.c_str());
        std::abort();
    }
    // What read must save and read back.
    const std::string again = folder() + "/again.vdw";
    if (target.saveAs(wide(again).c_str()) != Acad::eOk)
        std::abort();
    AcDbDatabase side(false, true);
    if (const Acad::ErrorStatus status = side.readDwgFile(wide(again).c_str()); status != Acad::eOk)
    {
        std::fprintf(stderr, "read back: status %d\n", static_cast<int>(status));
        std::abort();
    }
    // A read drawing may name handles of no object (a dictionary entry of a row that moved):
    // a save drops those, so the count is compared from the first drawing saved and read back on.
    const std::string third = folder() + "/third.vdw";
    if (side.saveAs(wide(third).c_str()) != Acad::eOk)
        std::abort();
    AcDbDatabase last(false, true);
    if (last.readDwgFile(wide(third).c_str()) != Acad::eOk)
        std::abort();
    if (last.approxNumObjects() != side.approxNumObjects())
    {
        std::fprintf(stderr, "objects: %d read back, %d saved\n", static_cast<int>(last.approxNumObjects()),
                     static_cast<int>(side.approxNumObjects()));
        std::abort();
    }
    return 0;
}
