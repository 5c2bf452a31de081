// Drawing files (.vdw): round trip of a whole drawing, refusal of damaged and foreign files
// with nothing loaded, and a save killed half way.

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObject.h"
#include "db/AcDbXrecord.h"
#include "db/DbDrawingFile.h"
#include "db/DbObjectAccess.h"
#include "db/DbSlot.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace dbFileTest
{
namespace
{
// A custom object with a value, a text, a hard pointer, a soft pointer and an owned child.
// extraItems makes its stream carry items its reader does not take (a damaged stream).
class FileTestPart : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(FileTestPart);
    static inline int extraItems = 0;

    double value = 0.0;
    std::wstring text;
    AcDbObjectId hard;
    AcDbObjectId soft;
    AcDbObjectId child;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk)
            return es;
        filer->writeUInt32(1);
        filer->writeDouble(value);
        filer->writeString(text.c_str());
        filer->writeHardPointerId(AcDbHardPointerId(hard));
        filer->writeSoftPointerId(AcDbSoftPointerId(soft));
        filer->writeHardOwnershipId(AcDbHardOwnershipId(child));
        for (int i = 0; i < extraItems; ++i)
            filer->writeInt16(7);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        if (version > 1)
            return Acad::eMakeMeProxy;
        ACHAR* s = nullptr;
        AcDbHardPointerId h;
        AcDbSoftPointerId sp;
        AcDbHardOwnershipId c;
        filer->readDouble(&value);
        filer->readString(&s);
        filer->readHardPointerId(&h);
        filer->readSoftPointerId(&sp);
        filer->readHardOwnershipId(&c);
        text = s != nullptr ? s : L"";
        acutDelString(s);
        hard = h;
        soft = sp;
        child = c;
        return filer->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(FileTestPart, AcDbObject, 29, 6, 1, FILETESTPART, FileTests)

std::wstring wide(const std::string& path)
{
    return vdhost::utf8ToWide(path);
}

// Each object's stream through a file filer of its database (ids as handles), by handle:
// two databases with equal maps hold the same objects with the same fields and references.
std::map<Adesk::UInt64, std::pair<std::wstring, std::vector<std::uint8_t>>> snapshot(AcDbDatabase* db)
{
    std::map<Adesk::UInt64, std::pair<std::wstring, std::vector<std::uint8_t>>> out;
    for (Adesk::UInt64 h = 1; h < db->handseed().value(); ++h)
    {
        AcDbObjectId id;
        if (db->getAcDbObjectId(id, false, AcDbHandle(h)) != Acad::eOk)
            continue;
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, id, AcDb::kForRead, true) != Acad::eOk)
            continue;
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(object->dwgOutFields(&filer), Acad::eOk);
        std::wstring name = object->isA()->name();
        if (object->isErased())
            name += L" (erased)";
        out[h] = {name, filer.bytes()};
        object->close();
    }
    return out;
}

class DbFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FileTestPart::rxInit();
        FileTestPart::extraItems = 0;
    }
    void TearDown() override
    {
        vdhost::DbDrawingFile::setRowHook(nullptr, 0);
        FileTestPart::extraItems = 0;
    }

    // A default drawing with a layer, a linetype, a dictionary of xrecords, custom objects
    // pointing at them and owning a child, changed header values and an erased object.
    struct Built
    {
        AcDbObjectId layer, xrecord, part, child, erased;
    };
    static Built populate(AcDbDatabase& db)
    {
        Built b;
        AcDbLayerTable* layers = nullptr;
        EXPECT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(L"Оси A.B");
        AcCmColor red;
        red.setColorIndex(1);
        layer->setColor(red);
        EXPECT_EQ(layers->add(b.layer, layer), Acad::eOk);
        layer->close();
        layers->close();

        AcDbDictionary* named = nullptr;
        EXPECT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
        auto* dict = new AcDbDictionary();
        AcDbObjectId dictId;
        EXPECT_EQ(named->setAt(L"VARDINO_TEST", dict, dictId), Acad::eOk);
        named->close();
        auto* xrecord = new AcDbXrecord();
        const double point[3] = {1, 2, 3};
        ads_name layerName;
        EXPECT_EQ(acdbGetAdsName(layerName, b.layer), Acad::eOk);
        resbuf* chain = acutBuildList(1, L"текст", 40, 2.5, 70, 12, 10, point, 340, layerName, 0);
        EXPECT_EQ(xrecord->setFromRbChain(*chain), Acad::eOk);
        acutRelRb(chain);
        EXPECT_EQ(dict->setAt(L"Data", xrecord, b.xrecord), Acad::eOk);
        xrecord->close();

        auto* child = new FileTestPart();
        child->value = -1.0;
        EXPECT_EQ(db.addAcDbObject(b.child, child), Acad::eOk);
        auto* part = new FileTestPart();
        part->value = 12.75;
        part->text = L"пикет 1+00";
        part->hard = b.layer;
        part->soft = b.xrecord;
        part->child = b.child;
        EXPECT_EQ(dict->setAt(L"Part", part, b.part), Acad::eOk);
        child->setOwnerId(b.part);
        child->close();
        part->close();

        auto* gone = new FileTestPart();
        EXPECT_EQ(dict->setAt(L"Gone", gone, b.erased), Acad::eOk);
        EXPECT_EQ(gone->erase(), Acad::eOk);
        gone->close();
        dict->close();

        EXPECT_EQ(db.setLuprec(6), Acad::eOk);
        EXPECT_EQ(db.setInsunits(4), Acad::eOk);
        EXPECT_EQ(db.setClayer(b.layer), Acad::eOk);
        AcCmColor blue;
        blue.setColorIndex(5);
        EXPECT_EQ(db.setCecolor(blue), Acad::eOk);
        EXPECT_EQ(db.setUcs(AcGePoint3d(10, 20, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)),
                  Acad::eOk);
        return b;
    }

    std::wstring path(const char* name) const { return wide(folder + "/" + name); }

    TempFolder temp{"vdw"};
    const std::string folder = temp.path().string();
};

TEST_F(DbFileTest, DrawingRoundTripsWithEveryFieldAndReference)
{
    AcDbDatabase source;
    const Built b = populate(source);
    const std::wstring file = path("round.vdw");
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);
    const ACHAR* name = nullptr;
    ASSERT_EQ(source.getFilename(name), Acad::eOk);
    EXPECT_EQ(std::wstring(name), file);

    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(file.c_str(), AcDbDatabase::kForReadAndDenyWrite), Acad::eOk);
    ASSERT_EQ(side.getFilename(name), Acad::eOk);
    EXPECT_EQ(std::wstring(name), file);

    // Every object with the same class, erased state and stream under the same handle.
    EXPECT_EQ(snapshot(&side), snapshot(&source));
    EXPECT_EQ(side.handseed().value(), source.handseed().value());

    // References come back as the objects of the same handles.
    AcDbObjectId partId;
    ASSERT_EQ(side.getAcDbObjectId(partId, false, b.part.handle()), Acad::eOk);
    FileTestPart* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, partId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(part->value, 12.75);
    EXPECT_EQ(part->text, L"пикет 1+00");
    EXPECT_EQ(part->hard.database(), &side);
    EXPECT_EQ(part->hard.handle().value(), b.layer.handle().value());
    EXPECT_EQ(part->soft.handle().value(), b.xrecord.handle().value());
    const AcDbObjectId childId = part->child;
    part->close();
    FileTestPart* child = nullptr;
    ASSERT_EQ(acdbOpenObject(child, childId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(child->ownerId(), partId);
    EXPECT_EQ(child->value, -1.0);
    child->close();

    // Lookups by name through the tables and dictionaries read back.
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(side.getLayerTable(layers), Acad::eOk);
    AcDbObjectId layerId;
    EXPECT_EQ(layers->getAt(L"оси a.b", layerId), Acad::eOk);
    layers->close();
    EXPECT_EQ(side.clayer(), layerId);
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(side.getNamedObjectsDictionary(named), Acad::eOk);
    EXPECT_TRUE(named->has(L"vardino_test"));
    named->close();
    AcDbObjectId erasedId;
    ASSERT_EQ(side.getAcDbObjectId(erasedId, false, b.erased.handle()), Acad::eOk);
    EXPECT_TRUE(erasedId.isErased());

    // Header values.
    EXPECT_EQ(side.luprec(), 6);
    EXPECT_EQ(side.insunits(), 4);
    EXPECT_EQ(side.cecolor().colorIndex(), 5);
    EXPECT_EQ(side.ucsxdir(), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(side.ucsorg(), AcGePoint3d(10, 20, 0));
    EXPECT_EQ(side.modelSpaceId().handle().value(), source.modelSpaceId().handle().value());

    // The read drawing takes new objects after the highest handle and saves again the same.
    AcDbObjectId added;
    auto* extra = new FileTestPart();
    ASSERT_EQ(side.addAcDbObject(added, extra), Acad::eOk);
    extra->close();
    EXPECT_GE(added.handle().value(), source.handseed().value());
    const std::wstring again = path("again.vdw");
    ASSERT_EQ(side.saveAs(again.c_str()), Acad::eOk);
    AcDbDatabase third(false, true);
    ASSERT_EQ(third.readDwgFile(again.c_str()), Acad::eOk);
    EXPECT_EQ(snapshot(&third), snapshot(&side));
}

// A stream may name a handle whose row comes later (the child's owner) or that no row has:
// the read drawing still lists its objects in handle order, as the drawing saved did, so its
// DXF is the same file byte for byte, and it holds as many slots.
TEST_F(DbFileTest, AReadDrawingListsItsObjectsAsTheDrawingSaved)
{
    AcDbDatabase source;
    populate(source);
    AcDbObjectId nowhere;
    ASSERT_EQ(source.getAcDbObjectId(nowhere, true, AcDbHandle(source.handseed().value() + 40)), Acad::eOk);
    auto* pointing = new FileTestPart();
    pointing->soft = nowhere;
    AcDbObjectId pointingId;
    ASSERT_EQ(source.addAcDbObject(pointingId, pointing), Acad::eOk);
    pointing->close();
    const std::wstring file = path("order.vdw");
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);

    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_EQ(side.approxNumObjects(), source.approxNumObjects());
    const auto dxfOf = [&](AcDbDatabase& db, const char* name)
    {
        const std::string out = folder + "/" + name;
        EXPECT_EQ(db.dxfOut(wide(out).c_str()), Acad::eOk);
        std::ifstream in(out, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string written = dxfOf(source, "source.dxf");
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(dxfOf(side, "side.dxf"), written);
}

// Drawings of a few parts whose pointers name other parts (by index, >= 0) or handles that
// no object has (kEmpty - k: the k-th such handle, given out in falling handle order so that
// handle order and the order of naming differ). Each part names its hard pointer, then its
// soft one, then its owner.
struct LinkedParts
{
    struct Links
    {
        int hard = kNone;
        int soft = kNone;
        int owner = kNone;
    };
    static constexpr int kNone = -1000;
    static constexpr int kEmpty = -1; // kEmpty - k: the k-th handle without an object
    static constexpr int kEmptyHandles = 4;

    std::vector<AcDbObjectId> parts;
    std::vector<AcDbObjectId> empties;

    LinkedParts(AcDbDatabase& db, const std::vector<Links>& links)
    {
        for (size_t i = 0; i < links.size(); ++i)
        {
            auto* part = new FileTestPart();
            part->value = static_cast<double>(i);
            AcDbObjectId id;
            EXPECT_EQ(db.addAcDbObject(id, part), Acad::eOk);
            part->close();
            parts.push_back(id);
        }
        const Adesk::UInt64 past = db.handseed().value() + 100;
        for (int k = 0; k < kEmptyHandles; ++k)
        {
            AcDbObjectId id;
            EXPECT_EQ(db.getAcDbObjectId(id, true, AcDbHandle(past - 10 * static_cast<Adesk::UInt64>(k))),
                      Acad::eOk);
            empties.push_back(id);
        }
        for (size_t i = 0; i < links.size(); ++i)
        {
            FileTestPart* part = nullptr;
            EXPECT_EQ(acdbOpenObject(part, parts[i], AcDb::kForWrite), Acad::eOk);
            part->hard = idOf(links[i].hard);
            part->soft = idOf(links[i].soft);
            EXPECT_EQ(part->setOwnerId(idOf(links[i].owner)), Acad::eOk);
            part->close();
        }
    }
    AcDbObjectId idOf(int link) const
    {
        if (link == kNone)
            return AcDbObjectId();
        return link >= 0 ? parts[static_cast<size_t>(link)] : empties[static_cast<size_t>(kEmpty - link)];
    }
};

// The handles of a database's object table, in its order, and whether each holds an object.
std::vector<std::pair<Adesk::UInt64, bool>> tableOrder(AcDbDatabase& db)
{
    std::vector<std::pair<Adesk::UInt64, bool>> out;
    for (const vdhost::DbSlot* slot : vdhost::DbObjectAccess::objectTable(&db)->slots)
        out.emplace_back(slot->handle.value(), slot->object != nullptr);
    return out;
}

// A read lists the objects in handle order, then the handles named with no object in the
// order the streams (read in handle order) named them first, whatever the streams name ahead
// of their rows: later objects, handles without objects, or both.
TEST_F(DbFileTest, AReadListsObjectsInHandleOrderThenEmptyHandlesAsFirstNamed)
{
    using Links = LinkedParts::Links;
    constexpr int E = LinkedParts::kEmpty;
    struct Case
    {
        const char* name;
        std::vector<Links> links;
    };
    const Case cases[] = {
        {"each part names the one before", {{}, {0, 0}, {1}, {2, 1}}},
        {"each part names the one after", {{1}, {2, 3}, {3}, {}}},
        {"the first part names the last", {{4, E - 1}, {}, {}, {}, {}}},
        {"handles without objects named against their order",
         {{LinkedParts::kNone, E - 2}, {E - 0}, {E - 2, E - 1}, {}}},
        {"forward names, handles without objects and owners mixed",
         {{3, E - 1, 2}, {E - 3, E - 3}, {E - 0, 4}, {1, E - 2, 4}, {0, 0, E - 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcDbDatabase source;
        const LinkedParts made(source, c.links);
        const std::wstring file = path("linked.vdw");
        ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);

        // The truth: every object of the source by handle, then the parts' empty handles as
        // the parts (the newest objects, read last) name them, each once.
        std::vector<std::pair<Adesk::UInt64, bool>> expected;
        for (const auto& [handle, hasObject] : tableOrder(source))
            if (hasObject)
                expected.emplace_back(handle, true);
        std::sort(expected.begin(), expected.end());
        std::vector<Adesk::UInt64> named;
        for (const Links& links : c.links)
            for (const int link : {links.hard, links.soft, links.owner})
                if (link != LinkedParts::kNone && link < 0)
                {
                    const Adesk::UInt64 handle = made.idOf(link).handle().value();
                    if (std::find(named.begin(), named.end(), handle) == named.end())
                        named.push_back(handle);
                }
        for (const Adesk::UInt64 handle : named)
            expected.emplace_back(handle, false);

        AcDbDatabase side(false, true);
        ASSERT_EQ(side.readDwgFile(file.c_str()), Acad::eOk);
        EXPECT_EQ(tableOrder(side), expected);
        EXPECT_EQ(snapshot(&side), snapshot(&source));
    }
}

// Ownership read from a file ends at no owner or at a handle without an object; a chain that
// comes back to an object it passed is damage, however far ahead of their rows the owners are.
TEST_F(DbFileTest, OwnershipThatGoesRoundIsRefusedWhereverTheChainStarts)
{
    using Links = LinkedParts::Links;
    constexpr int N = LinkedParts::kNone;
    constexpr int E = LinkedParts::kEmpty;
    struct Case
    {
        const char* name;
        std::vector<Links> links;
        Acad::ErrorStatus read;
    };
    const Case cases[] = {
        {"a chain owned forward to a root", {{N, N, 1}, {N, N, 2}, {N, N, 3}, {}}, Acad::eOk},
        {"a chain owned backward to a root", {{}, {N, N, 0}, {N, N, 1}, {N, N, 2}}, Acad::eOk},
        {"a chain ending at a handle without an object", {{N, N, 2}, {N, N, 0}, {N, N, E - 0}}, Acad::eOk},
        {"two chains meeting", {{N, N, 2}, {N, N, 2}, {N, N, 3}, {}}, Acad::eOk},
        {"a chain owned backward, then one owned forward", {{}, {N, N, 0}, {N, N, 1}, {N, N, 4}, {N, N, 1}},
         Acad::eOk},
        {"an object owning itself", {{}, {N, N, 1}, {}}, Acad::eDwgNotRecoverable},
        {"a cycle of three owned forward", {{N, N, 1}, {N, N, 2}, {N, N, 0}}, Acad::eDwgNotRecoverable},
        {"a cycle of three owned backward", {{N, N, 2}, {N, N, 0}, {N, N, 1}}, Acad::eDwgNotRecoverable},
        {"a chain running into a cycle", {{N, N, 1}, {N, N, 2}, {N, N, 3}, {N, N, 2}},
         Acad::eDwgNotRecoverable},
        {"a chain owned backward, then a cycle", {{}, {N, N, 0}, {N, N, 4}, {N, N, 1}, {N, N, 2}},
         Acad::eDwgNotRecoverable},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcDbDatabase source;
        LinkedParts(source, c.links);
        const std::wstring file = path("owners.vdw");
        ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);
        AcDbDatabase side(false, true);
        EXPECT_EQ(side.readDwgFile(file.c_str()), c.read);
        if (c.read == Acad::eOk)
            EXPECT_EQ(snapshot(&side), snapshot(&source));
        else
            EXPECT_EQ(side.approxNumObjects(), 0);
    }
}

// Handles far apart: the objects after an id made for a handle near 2^40 take handles beyond
// it, and a file of a few objects whose handles run that far reads back whole (the room made
// for the rows follows the file's size, not its largest handle).
TEST_F(DbFileTest, HandlesFarApartReadBackWhole)
{
    AcDbDatabase source;
    const Adesk::UInt64 farHandle = Adesk::UInt64{1} << 40;
    AcDbObjectId far;
    ASSERT_EQ(source.getAcDbObjectId(far, true, AcDbHandle(farHandle)), Acad::eOk);
    std::vector<Adesk::UInt64> handles;
    AcDbObjectId previous;
    for (int i = 0; i < 3; ++i)
    {
        auto* part = new FileTestPart();
        part->value = i + 0.5;
        part->soft = previous;
        ASSERT_EQ(source.addAcDbObject(previous, part), Acad::eOk);
        part->close();
        handles.push_back(previous.handle().value());
    }
    ASSERT_GT(handles.front(), farHandle);
    const std::wstring file = path("far.vdw");
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);

    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_EQ(side.approxNumObjects(), source.approxNumObjects() - 1); // the far id has no object
    for (size_t i = 0; i < handles.size(); ++i)
    {
        AcDbObjectId id;
        ASSERT_EQ(side.getAcDbObjectId(id, false, AcDbHandle(handles[i])), Acad::eOk);
        FileTestPart* part = nullptr;
        ASSERT_EQ(acdbOpenObject(part, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(part->value, static_cast<double>(i) + 0.5);
        EXPECT_EQ(part->soft.isNull() ? 0 : part->soft.handle().value(), i == 0 ? 0 : handles[i - 1]);
        part->close();
    }
}

// Rows are taken from the file in batches while the objects of the rows before are made: a
// drawing of thousands of objects, one of them with a stream of megabytes, reads back whole,
// each object pointing at the one made before it; damage far into the rows (a flag of another
// type, a cut stream) refuses the read with its status and the drawing read into keeps what
// it had.
TEST_F(DbFileTest, ALargeDrawingReadsWholeAndDamageFarIntoItIsRefused)
{
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";
    AcDbDatabase source;
    populate(source);
    AcDbObjectId previous;
    AcDbObjectId large;
    for (int i = 0; i < 7000; ++i)
    {
        auto* part = new FileTestPart();
        part->value = i * 0.25;
        part->soft = previous;
        if (i == 3000)
            part->text.assign(400000, L'ж'); // 1.6 MB of stream
        ASSERT_EQ(source.addAcDbObject(previous, part), Acad::eOk);
        part->close();
        if (i == 3000)
            large = previous;
    }
    const std::wstring file = path("large.vdw");
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);

    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_EQ(snapshot(&side), snapshot(&source));
    EXPECT_EQ(side.approxNumObjects(), source.approxNumObjects());
    AcDbObjectId last;
    ASSERT_EQ(side.getAcDbObjectId(last, false, previous.handle()), Acad::eOk);
    int chain = 0;
    for (AcDbObjectId at = last; !at.isNull(); ++chain)
    {
        FileTestPart* part = nullptr;
        ASSERT_EQ(acdbOpenObject(part, at, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(part->value, (6999 - chain) * 0.25);
        EXPECT_EQ(part->text.size(), at.handle() == large.handle() ? 400000u : 0u);
        at = part->soft;
        part->close();
    }
    EXPECT_EQ(chain, 7000);

    struct Case
    {
        const char* name;
        const char* sql;
        Acad::ErrorStatus expected;
    };
    const Case cases[] = {
        {"lateflag", "UPDATE objects SET erased = 'no' WHERE handle = (SELECT max(handle) - 5 FROM objects)",
         Acad::eDwgNotRecoverable},
        {"latecut",
         "UPDATE objects SET stream = substr(stream, 1, length(stream) - 3)"
         " WHERE handle = (SELECT max(handle) - 5 FROM objects)",
         Acad::eDwgObjectImproperlyRead},
    };
    std::string command =
        "python3 -c \"import sqlite3,sys\n"
        "for i in range(1, len(sys.argv), 2):\n"
        "    c = sqlite3.connect(sys.argv[i]); c.executescript(sys.argv[i + 1]); c.commit()\"";
    for (const Case& c : cases)
    {
        const std::string name = folder + "/" + c.name + ".vdw";
        std::filesystem::copy_file(folder + "/large.vdw", name);
        command += " '" + name + "' \"" + c.sql + "\"";
    }
    ASSERT_EQ(std::system(command.c_str()), 0);
    AcDbDatabase target;
    populate(target);
    const auto before = snapshot(&target);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(target.readDwgFile(wide(folder + "/" + c.name + ".vdw").c_str()), c.expected);
        EXPECT_EQ(snapshot(&target), before);
    }
}

TEST_F(DbFileTest, ReadReplacesADefaultDrawingAndKeepsItsReactorsAndUndoSwitch)
{
    AcDbDatabase source;
    populate(source);
    const std::wstring file = path("default.vdw");
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);

    AcDbDatabase target; // a fresh default drawing: its objects are replaced
    const AcDbObjectId oldModel = target.modelSpaceId();
    ASSERT_EQ(target.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_FALSE(oldModel.isValid());
    EXPECT_EQ(snapshot(&target), snapshot(&source));
    EXPECT_TRUE(target.undoRecording());
}

// Files that are not whole drawings are refused and the database keeps what it had.
TEST_F(DbFileTest, DamagedAndForeignFilesAreRefusedAndNothingIsLoaded)
{
    AcDbDatabase source;
    populate(source);
    const std::wstring good = path("good.vdw");
    ASSERT_EQ(source.saveAs(good.c_str()), Acad::eOk);
    std::ifstream in(folder + "/good.vdw", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4096u);

    std::mt19937 random(7);
    std::vector<char> noise(bytes.size());
    for (char& c : noise)
        c = static_cast<char>(random());
    std::vector<char> scrambled = bytes; // the header page kept, the rest overwritten
    for (size_t i = 4096; i < scrambled.size(); ++i)
        scrambled[i] = static_cast<char>(random());
    const std::string text = "not a drawing\n";

    struct Case
    {
        const char* name;
        std::vector<char> content;
        Acad::ErrorStatus expected;
    };
    const std::vector<Case> cases = {
        {"truncated", std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() / 2),
         Acad::eDwgNotRecoverable},
        {"zeroed", std::vector<char>(bytes.size(), 0), Acad::eDwgNotRecoverable},
        {"random", noise, Acad::eDwgNotRecoverable},
        {"scrambled", scrambled, Acad::eDwgNotRecoverable},
        {"empty", {}, Acad::eDwgNotRecoverable},
        {"text", std::vector<char>(text.begin(), text.end()), Acad::eDwgNotRecoverable},
    };

    AcDbDatabase target;
    AcDbObjectId marker;
    auto* part = new FileTestPart();
    part->value = 99.0;
    ASSERT_EQ(target.addAcDbObject(marker, part), Acad::eOk);
    part->close();
    const auto before = snapshot(&target);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = folder + "/" + c.name + ".vdw";
        std::ofstream(name, std::ios::binary)
            .write(c.content.data(), static_cast<std::streamsize>(c.content.size()));
        const Acad::ErrorStatus es = target.readDwgFile(wide(name).c_str());
        // A scrambled file may also fail in an object's stream.
        if (std::string(c.name) == "scrambled")
            EXPECT_NE(es, Acad::eOk);
        else
            EXPECT_EQ(es, c.expected);
        EXPECT_TRUE(marker.isValid());
        EXPECT_EQ(snapshot(&target), before);
    }
    EXPECT_EQ(target.readDwgFile(path("missing.vdw").c_str()), Acad::eFileNotFound);
    EXPECT_EQ(target.readDwgFile(wide(folder).c_str()), Acad::eFileAccessErr);
    EXPECT_EQ(snapshot(&target), before);
}

// Edits made with python's sqlite3 module, when it is there: a foreign database, a newer
// format, and one object's stream cut short.
TEST_F(DbFileTest, EditedFilesAreRefusedWithTheirStatus)
{
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";
    AcDbDatabase source;
    const Built built = populate(source);
    struct Case
    {
        const char* name;
        const char* sql;
        Acad::ErrorStatus expected;
    };
    const Case cases[] = {
        {"foreign", "DROP TABLE meta; CREATE TABLE meta(key, value)", Acad::eDwgNotRecoverable},
        {"otherformat", "UPDATE meta SET value = 'xyz' WHERE key = 'format'", Acad::eDwgNotRecoverable},
        {"newer", "UPDATE meta SET value = 2 WHERE key = 'version'", Acad::eInvalidDwgVersion},
        {"cutstream",
         "UPDATE objects SET stream = substr(stream, 1, length(stream) - 3)"
         " WHERE handle = (SELECT max(handle) FROM objects)",
         Acad::eDwgObjectImproperlyRead},
        {"longstream", "UPDATE objects SET stream = CAST(stream || x'0107' AS BLOB) WHERE handle = 1",
         Acad::eDwgObjectImproperlyRead},
        {"nosuchclass", "UPDATE objects SET class = 'Nowhere' WHERE handle = 1", Acad::eDwgNotRecoverable},
        {"wrongowner", "UPDATE objects SET owner = owner + 1 WHERE owner <> 0", Acad::eDwgNotRecoverable},
        {"noheader", "DELETE FROM header WHERE name = 'blockTable'", Acad::eDwgNotRecoverable},
        {"badheader", "UPDATE header SET value = x'00' WHERE name = 'luprec'", Acad::eDwgNotRecoverable},
    };
    // One python run edits every file (its start-up is slow).
    std::string command =
        "python3 -c \"import sqlite3,sys\n"
        "for i in range(1, len(sys.argv), 2):\n"
        "    c = sqlite3.connect(sys.argv[i]); c.executescript(sys.argv[i + 1]); c.commit()\"";
    for (const Case& c : cases)
    {
        const std::string name = folder + "/" + c.name + ".vdw";
        ASSERT_EQ(source.saveAs(wide(name).c_str()), Acad::eOk);
        command += " '" + name + "' \"" + c.sql + "\"";
    }
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcDbDatabase side(false, true);
        const std::wstring file = wide(folder + "/" + c.name + ".vdw");
        const unsigned long before = vdhost::DbDrawingFile::lastDamagedObject().serial;
        EXPECT_EQ(side.readDwgFile(file.c_str()), c.expected);
        EXPECT_EQ(side.approxNumObjects(), 0);
        // An object whose stream does not read back is named: the file, its row's class and
        // handle (the last row's, or the first's).
        const vdhost::DbDamagedObject damaged = vdhost::DbDrawingFile::lastDamagedObject();
        if (c.expected != Acad::eDwgObjectImproperlyRead)
        {
            EXPECT_EQ(damaged.serial, before);
            continue;
        }
        EXPECT_EQ(damaged.serial, before + 1);
        EXPECT_EQ(damaged.file, file);
        const AcDbHandle handle = std::string(c.name) == "cutstream" ? built.erased.handle() : AcDbHandle(1);
        EXPECT_EQ(damaged.handle, handle.value());
        AcDbObjectId id;
        ASSERT_EQ(source.getAcDbObjectId(id, false, handle), Acad::eOk);
        EXPECT_EQ(damaged.className, id.objectClass()->name());
    }
}

// Files whose schema or rows were made by hand to mislead the reader: each is refused as
// damaged, quickly and without reading what the file does not hold, and nothing is loaded.
TEST_F(DbFileTest, HostileSchemasAndRowsAreRefused)
{
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";
    AcDbDatabase source;
    populate(source);
    struct Case
    {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        // Rows without end, or a gigabyte computed per row.
        {"endlessview",
         "ALTER TABLE objects RENAME TO stored; CREATE VIEW Objects AS WITH RECURSIVE n(x) AS"
         " (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS handle, 'AcDbXrecord' AS class,"
         " 0 AS owner, 0 AS erased, x'' AS stream FROM n"},
        {"generated", "ALTER TABLE objects RENAME TO stored; CREATE TABLE objects(handle INTEGER PRIMARY KEY,"
                      " class TEXT, owner INTEGER, erased INTEGER, stream BLOB AS (zeroblob(900000000)));"
                      " INSERT INTO objects(handle, class, owner, erased)"
                      " SELECT handle, class, owner, erased FROM stored"},
        {"metaview", "ALTER TABLE meta RENAME TO stored; CREATE VIEW meta AS SELECT * FROM stored"},
        {"nocolumn", "ALTER TABLE objects DROP COLUMN erased"},
        // Values of the wrong type or out of range.
        {"nullstream", "UPDATE objects SET stream = NULL WHERE handle = 1"},
        {"textstream", "UPDATE objects SET stream = CAST(stream AS TEXT) WHERE handle = 1"},
        {"texterased", "UPDATE objects SET erased = 'yes' WHERE erased = 1"},
        {"nullclass", "UPDATE objects SET class = NULL WHERE handle = 1"},
        {"negativehandle",
         "UPDATE objects SET handle = -handle WHERE handle = (SELECT max(handle) FROM objects)"},
        {"duplicatehandle", "CREATE TABLE copied AS SELECT * FROM objects; DROP TABLE objects;"
                            " CREATE TABLE objects(handle INTEGER, class TEXT, owner INTEGER, erased INTEGER,"
                            " stream BLOB); INSERT INTO objects SELECT * FROM copied;"
                            " INSERT INTO objects SELECT * FROM copied WHERE handle = 1"},
        // Classes: a used class without its row, an empty name, the proxy classes themselves.
        {"noclassrow", "DELETE FROM classes WHERE name = 'FileTestPart'"},
        {"emptyclass", "UPDATE classes SET name = '' WHERE name = 'FileTestPart';"
                       " UPDATE objects SET class = '' WHERE class = 'FileTestPart'"},
        {"proxyclass", "UPDATE classes SET name = 'AcDbProxyObject' WHERE name = 'FileTestPart';"
                       " UPDATE objects SET class = 'AcDbProxyObject' WHERE class = 'FileTestPart'"},
        // Header values of another kind, and a table id naming an object of another class.
        {"headertype", "UPDATE header SET value = (SELECT value FROM header WHERE name = 'luprec')"
                       " WHERE name = 'clayer'"},
        {"tableclass", "UPDATE header SET value = (SELECT value FROM header WHERE name = 'layerTable')"
                       " WHERE name = 'blockTable'"},
        // A line weight of 19018 (tag 2, Int16 little-endian): no value of the enumeration.
        {"lineweight", "UPDATE header SET value = x'024A4A' WHERE name = 'celweight'"},
    };
    std::string command =
        "python3 -c \"import sqlite3,sys\n"
        "for i in range(1, len(sys.argv), 2):\n"
        "    c = sqlite3.connect(sys.argv[i]); c.executescript(sys.argv[i + 1]); c.commit()\"";
    for (const Case& c : cases)
    {
        const std::string name = folder + "/" + c.name + ".vdw";
        ASSERT_EQ(source.saveAs(wide(name).c_str()), Acad::eOk);
        command += " '" + name + "' \"" + c.sql + "\"";
    }
    ASSERT_EQ(std::system(command.c_str()), 0);
    AcDbDatabase target;
    const auto before = snapshot(&target);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring file = wide(folder + "/" + c.name + ".vdw");
        EXPECT_EQ(target.readDwgFile(file.c_str()), Acad::eDwgNotRecoverable);
        EXPECT_EQ(snapshot(&target), before);
        vdhost::DbDrawingFileSummary summary;
        if (std::string(c.name) == "endlessview" || std::string(c.name) == "metaview" ||
            std::string(c.name) == "proxyclass")
        {
            EXPECT_EQ(vdhost::DbDrawingFile::summarize(file, summary), Acad::eDwgNotRecoverable);
        }
    }
}

// An ownership cycle (each object owned by the other) reaches no root: the file is damaged.
TEST_F(DbFileTest, AnOwnershipCycleIsRefused)
{
    AcDbDatabase source;
    const Built b = populate(source);
    FileTestPart* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, b.part, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(part->setOwnerId(b.child), Acad::eOk);
    part->close();
    const std::wstring file = path("cycle.vdw");
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);
    AcDbDatabase side(false, true);
    EXPECT_EQ(side.readDwgFile(file.c_str()), Acad::eDwgNotRecoverable);
    EXPECT_EQ(side.approxNumObjects(), 0);

    // Owned by an erased object is no cycle: it reads.
    ASSERT_EQ(acdbOpenObject(part, b.part, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(part->setOwnerId(b.erased), Acad::eOk);
    part->close();
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);
    ASSERT_EQ(side.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_EQ(snapshot(&side), snapshot(&source));
}

TEST_F(DbFileTest, AnObjectStreamThatDoesNotReadBackWholeIsRefused)
{
    AcDbDatabase source;
    populate(source);
    FileTestPart::extraItems = 1;
    const std::wstring file = path("extra.vdw");
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);
    FileTestPart::extraItems = 0;
    AcDbDatabase side(false, true);
    EXPECT_EQ(side.readDwgFile(file.c_str()), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(side.approxNumObjects(), 0);
}

TEST_F(DbFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    AcDbDatabase source;
    populate(source);
    EXPECT_EQ(source.saveAs(path("no/such/folder/x.vdw").c_str()), Acad::eFileAccessErr);

    // The target is a folder: the rename fails after the whole file was written.
    std::filesystem::create_directory(folder + "/taken.vdw");
    EXPECT_EQ(source.saveAs(path("taken.vdw").c_str()), Acad::eFileAccessErr);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1); // only the folder named taken.vdw
    const ACHAR* name = nullptr;
    source.getFilename(name);
    EXPECT_EQ(std::wstring(name), L""); // never saved
}

// A child saves a big drawing over a file and is killed half way: the file is still the old
// drawing.
TEST_F(DbFileTest, AKilledSaveLeavesThePreviousFileReadable)
{
    const std::wstring file = path("kept.vdw");
    AcDbDatabase small;
    populate(small);
    ASSERT_EQ(small.saveAs(file.c_str()), Acad::eOk);
    const auto expected = snapshot(&small);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        AcDbDatabase big;
        for (int i = 0; i < 20000; ++i)
        {
            auto* part = new FileTestPart();
            part->value = i;
            if (big.addAcDbObject(part) != Acad::eOk)
                ::_exit(3);
            part->close();
        }
        vdhost::DbDrawingFile::setRowHook(
            [](std::int64_t rows)
            {
                if (rows >= 10000)
                    ::kill(::getpid(), SIGKILL);
            },
            1000);
        big.saveAs(file.c_str());
        ::_exit(4); // not reached: killed in the save
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_EQ(snapshot(&side), expected);
}

TEST_F(DbFileTest, SummaryListsClassesAndObjectCounts)
{
    AcDbDatabase source;
    populate(source);
    const std::wstring file = path("summary.vdw");
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);
    vdhost::DbDrawingFileSummary summary;
    ASSERT_EQ(vdhost::DbDrawingFile::summarize(file, summary), Acad::eOk);
    EXPECT_EQ(summary.version, 1);
    std::int64_t total = 0;
    bool sawPart = false;
    for (const auto& entry : summary.classes)
    {
        total += entry.objects;
        if (entry.name == L"FileTestPart")
        {
            sawPart = true;
            EXPECT_EQ(entry.objects, 3); // part, child, erased one
            EXPECT_EQ(entry.erased, 1);
            EXPECT_EQ(entry.dxfName, L"FILETESTPART");
            EXPECT_EQ(entry.appName, L"FileTests");
            EXPECT_TRUE(entry.registered);
        }
    }
    EXPECT_TRUE(sawPart);
    EXPECT_EQ(total, summary.objects);
    EXPECT_EQ(summary.objects, static_cast<std::int64_t>(snapshot(&source).size()));
}
} // namespace
} // namespace dbFileTest
