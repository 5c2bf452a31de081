// Proxies: an object of a class that is not registered, or whose stream is newer than its
// class knows, is kept as a proxy, saved back unchanged and read as its class again.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbObject.h"
#include "db/AcDbProxyEntity.h"
#include "db/AcDbProxyObject.h"
#include "db/AcDbXrecord.h"
#include "db/DbProxyData.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dbProxyTest
{
namespace
{
// A custom object filing one item of every kind the file filer has.
class ProxyTestWidget : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(ProxyTestWidget);
    static inline Adesk::UInt32 writeVersion = 1;
    static inline Adesk::UInt32 knownVersion = 1;

    Adesk::Int8 small = 0;
    Adesk::Int16 shortValue = 0;
    Adesk::Int64 big = 0;
    double real = 0.0;
    AcGePoint2d point2;
    AcGePoint3d point3;
    AcGeVector2d vector2;
    AcGeVector3d vector3;
    AcGeScale3d scale{1, 1, 1};
    std::wstring text;
    std::array<char, 3> chunk{};
    AcDbHandle handle;
    std::array<std::uint8_t, 5> raw{};
    AcDbObjectId hard;
    AcDbObjectId soft;
    AcDbObjectId child;
    AcDbObjectId softOwned;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk)
            return es;
        filer->writeUInt32(writeVersion);
        filer->writeInt8(small);
        filer->writeInt16(shortValue);
        filer->writeInt64(big);
        filer->writeDouble(real);
        filer->writePoint2d(point2);
        filer->writePoint3d(point3);
        filer->writeVector2d(vector2);
        filer->writeVector3d(vector3);
        filer->writeScale3d(scale);
        filer->writeString(text.c_str());
        filer->writeBChunk(ads_binary{static_cast<short>(chunk.size()), const_cast<char*>(chunk.data())});
        filer->writeAcDbHandle(handle);
        filer->writeBytes(raw.data(), raw.size());
        filer->writeHardPointerId(AcDbHardPointerId(hard));
        filer->writeSoftPointerId(AcDbSoftPointerId(soft));
        filer->writeHardOwnershipId(AcDbHardOwnershipId(child));
        filer->writeSoftOwnershipId(AcDbSoftOwnershipId(softOwned));
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        if (version > knownVersion)
            return Acad::eMakeMeProxy;
        filer->readInt8(&small);
        filer->readInt16(&shortValue);
        filer->readInt64(&big);
        filer->readDouble(&real);
        filer->readPoint2d(&point2);
        filer->readPoint3d(&point3);
        filer->readVector2d(&vector2);
        filer->readVector3d(&vector3);
        filer->readScale3d(&scale);
        ACHAR* s = nullptr;
        filer->readString(&s);
        text = s != nullptr ? s : L"";
        acutDelString(s);
        ads_binary b{0, nullptr};
        filer->readBChunk(&b);
        if (b.buf != nullptr && b.clen == static_cast<short>(chunk.size()))
            std::copy(b.buf, b.buf + b.clen, chunk.begin());
        delete[] b.buf;
        filer->readAcDbHandle(&handle);
        filer->readBytes(raw.data(), raw.size());
        AcDbHardPointerId h;
        AcDbSoftPointerId sp;
        AcDbHardOwnershipId c;
        AcDbSoftOwnershipId so;
        filer->readHardPointerId(&h);
        filer->readSoftPointerId(&sp);
        filer->readHardOwnershipId(&c);
        filer->readSoftOwnershipId(&so);
        hard = h;
        soft = sp;
        child = c;
        softOwned = so;
        return filer->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(ProxyTestWidget, AcDbObject, 29, 6, 0, PROXYTESTWIDGET, ProxyTests | Widgets)

// A custom entity: the common properties, then a length and a pointer to another entity.
class ProxyTestShape : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(ProxyTestShape);
    double length = 0.0;
    AcDbObjectId neighbour;
    // Set: a version and a hard pointer filed before the common part, as a class may do.
    static inline bool leadingItems = false;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        if (leadingItems)
        {
            filer->writeUInt32(1);
            filer->writeHardPointerId(AcDbHardPointerId(neighbour));
        }
        if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk)
            return es;
        filer->writeUInt32(1);
        filer->writeDouble(length);
        filer->writeSoftPointerId(AcDbSoftPointerId(neighbour));
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        if (leadingItems)
        {
            Adesk::UInt32 version = 0;
            AcDbHardPointerId again;
            filer->readUInt32(&version);
            filer->readHardPointerId(&again);
        }
        if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        if (version > 1)
            return Acad::eMakeMeProxy;
        AcDbSoftPointerId id;
        filer->readDouble(&length);
        filer->readSoftPointerId(&id);
        neighbour = id;
        return filer->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(ProxyTestShape, AcDbEntity, 29, 6, 3071, PROXYTESTSHAPE, ProxyTests)

std::vector<std::uint8_t> fileStream(AcDbObjectId id)
{
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    if (object == nullptr)
        return {};
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, id.database());
    EXPECT_EQ(object->dwgOutFields(&filer), Acad::eOk);
    object->close();
    return filer.bytes();
}

AcDbObjectId idOf(AcDbDatabase& db, AcDbHandle handle)
{
    AcDbObjectId id;
    EXPECT_EQ(db.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
}

class DbProxyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ProxyTestWidget::rxInit();
        ProxyTestShape::rxInit();
        ProxyTestWidget::writeVersion = 1;
        ProxyTestWidget::knownVersion = 1;
    }
    void TearDown() override
    {
        ProxyTestWidget::rxInit(); // registered again if a test took it away
        ProxyTestShape::rxInit();
        ProxyTestWidget::writeVersion = 1;
        ProxyTestWidget::knownVersion = 1;
    }
    std::wstring path(const char* name) const { return vdhost::utf8ToWide(folder + "/" + name); }

    // Saves a drawing with a widget in the named objects dictionary that points at layer "0",
    // the named objects dictionary, and owns two xrecords. Answers the handles and the
    // widget's stream.
    struct Saved
    {
        AcDbHandle widget, layer, named, child, softChild;
        std::vector<std::uint8_t> stream;
    };
    Saved saveWidgetDrawing(const std::wstring& file)
    {
        AcDbDatabase db;
        Saved saved;
        AcDbDictionary* named = nullptr;
        EXPECT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
        auto* widget = new ProxyTestWidget();
        widget->small = -5;
        widget->shortValue = 1234;
        widget->big = -(Adesk::Int64{1} << 40);
        widget->real = 0.1;
        widget->point2 = AcGePoint2d(1, 2);
        widget->point3 = AcGePoint3d(3, 4, 5);
        widget->vector2 = AcGeVector2d(0, 1);
        widget->vector3 = AcGeVector3d(0, 0, 1);
        widget->scale = AcGeScale3d(2, 3, 4);
        widget->text = L"трасса";
        widget->chunk = {'a', '\0', 'z'};
        widget->handle = AcDbHandle(0xABCD);
        widget->raw = {1, 2, 3, 4, 5};
        widget->hard = db.clayer();
        widget->soft = db.namedObjectsDictionaryId();
        AcDbObjectId widgetId;
        EXPECT_EQ(named->setAt(L"Widget", widget, widgetId), Acad::eOk);
        named->close();
        for (AcDbObjectId* owned : {&widget->child, &widget->softOwned})
        {
            auto* xrecord = new AcDbXrecord();
            EXPECT_EQ(db.addAcDbObject(*owned, xrecord), Acad::eOk);
            xrecord->setOwnerId(widgetId);
            xrecord->close();
        }
        widget->close();
        saved.widget = widgetId.handle();
        saved.layer = db.clayer().handle();
        saved.named = db.namedObjectsDictionaryId().handle();
        saved.child = widget->child.handle();
        saved.softChild = widget->softOwned.handle();
        saved.stream = fileStream(widgetId);
        EXPECT_EQ(db.saveAs(file.c_str()), Acad::eOk);
        return saved;
    }

    // Saves two shapes, reads them without their class (proxies), saves again and reads them
    // back with it.
    void unknownEntityRoundTrip(bool leading);

    TempFolder temp{"proxy"};
    const std::string folder = temp.path().string();
};

TEST_F(DbProxyTest, AnUnknownClassSurvivesReadAndSaveAndComesBackWithItsModule)
{
    const Saved saved = saveWidgetDrawing(path("a.vdw"));
    deleteAcRxClass(ProxyTestWidget::gpDesc); // the module is not loaded

    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile(path("a.vdw").c_str()), Acad::eOk);
        const AcDbObjectId id = idOf(db, saved.widget);
        AcDbProxyObject* proxy = nullptr;
        ASSERT_EQ(acdbOpenObject(proxy, id, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(proxy->isAProxy());
        EXPECT_STREQ(proxy->originalClassName(), L"ProxyTestWidget");
        EXPECT_STREQ(proxy->originalDxfName(), L"PROXYTESTWIDGET");
        EXPECT_STREQ(proxy->originalAppName(), L"ProxyTests|Widgets");
        EXPECT_EQ(proxy->proxyFlags(), 0);
        EXPECT_EQ(proxy->ownerId(), db.namedObjectsDictionaryId());

        // Its references are the drawing's objects of the saved handles, with their kinds.
        AcDbObjectIdArray ids;
        AcDbIntArray kinds;
        ASSERT_EQ(proxy->getReferences(ids, kinds), Acad::eOk);
        ASSERT_EQ(ids.length(), 4);
        const AcDbHandle expected[] = {saved.layer, saved.named, saved.child, saved.softChild};
        const int expectedKinds[] = {1, 0, 3, 2};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(ids[i], idOf(db, expected[i])) << i;
            EXPECT_EQ(kinds[i], expectedKinds[i]) << i;
        }

        // A copy through the proxy's own stream form keeps class and data.
        auto* copy = AcDbProxyObject::cast(proxy->clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->originalClassName(), L"ProxyTestWidget");
        AcDbObjectIdArray copyIds;
        AcDbIntArray copyKinds;
        copy->getReferences(copyIds, copyKinds);
        EXPECT_EQ(copyIds, ids);
        vdhost::DwgMemoryFiler copyStream(AcDb::kFileFiler, &db);
        EXPECT_EQ(copy->dwgOutFields(&copyStream), Acad::eOk);
        delete copy;
        proxy->close();
        // The saved stream comes back byte for byte, the owner's included.
        EXPECT_EQ(fileStream(id), saved.stream);
        // The copy has no owner: the rest of the stream is the same (after the 9-byte owner).
        ASSERT_GT(saved.stream.size(), 9u);
        EXPECT_EQ(std::vector<std::uint8_t>(copyStream.bytes().begin() + 9, copyStream.bytes().end()),
                  std::vector<std::uint8_t>(saved.stream.begin() + 9, saved.stream.end()));

        // The proxy's hard pointer counts with the layer table's ownership of the layer; its
        // class does not allow erasing.
        AcDbObjectIdArray layer;
        layer.append(idOf(db, saved.layer));
        Adesk::UInt32 count = 0;
        ASSERT_EQ(db.countHardReferences(layer, &count), Acad::eOk);
        EXPECT_EQ(count, 2u);
        ASSERT_EQ(acdbOpenObject(proxy, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(proxy->erase(), Acad::eNotApplicable);
        EXPECT_FALSE(proxy->isErased());
        proxy->close();

        ASSERT_EQ(db.saveAs(path("b.vdw").c_str()), Acad::eOk);
    }

    ProxyTestWidget::rxInit(); // the module is back
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(path("b.vdw").c_str()), Acad::eOk);
    const AcDbObjectId id = idOf(db, saved.widget);
    ProxyTestWidget* widget = nullptr;
    ASSERT_EQ(acdbOpenObject(widget, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(widget->small, -5);
    EXPECT_EQ(widget->shortValue, 1234);
    EXPECT_EQ(widget->big, -(Adesk::Int64{1} << 40));
    EXPECT_EQ(widget->real, 0.1);
    EXPECT_EQ(widget->point3, AcGePoint3d(3, 4, 5));
    EXPECT_EQ(widget->scale.sz, 4.0);
    EXPECT_EQ(widget->text, L"трасса");
    EXPECT_EQ(widget->chunk[2], 'z');
    EXPECT_EQ(widget->handle.value(), 0xABCDu);
    EXPECT_EQ(widget->raw[4], 5);
    EXPECT_EQ(widget->hard, idOf(db, saved.layer));
    EXPECT_EQ(widget->soft, db.namedObjectsDictionaryId());
    EXPECT_EQ(widget->child, idOf(db, saved.child));
    widget->close();
    EXPECT_EQ(fileStream(id), saved.stream);
}

TEST_F(DbProxyTest, ANewerStreamThanTheClassKnowsIsKeptIntact)
{
    ProxyTestWidget::writeVersion = 2;
    const Saved saved = saveWidgetDrawing(path("new.vdw"));
    ProxyTestWidget::knownVersion = 1; // an older module reads the newer drawing
    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile(path("new.vdw").c_str()), Acad::eOk);
        const AcDbObjectId id = idOf(db, saved.widget);
        EXPECT_EQ(id.objectClass(), AcDbProxyObject::desc());
        EXPECT_EQ(fileStream(id), saved.stream);
        ASSERT_EQ(db.saveAs(path("kept.vdw").c_str()), Acad::eOk);
    }
    ProxyTestWidget::knownVersion = 2; // the newer module again
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(path("kept.vdw").c_str()), Acad::eOk);
    const AcDbObjectId id = idOf(db, saved.widget);
    ProxyTestWidget* widget = nullptr;
    ASSERT_EQ(acdbOpenObject(widget, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(widget->text, L"трасса");
    EXPECT_EQ(widget->hard, idOf(db, saved.layer));
    widget->close();
    EXPECT_EQ(fileStream(id), saved.stream);
}
// Both streams: the common part first, and after a class's own leading items (kept aside,
// their references listed, filed back in their place and carried by copies).
TEST_F(DbProxyTest, AnUnknownEntityStaysAnEntityOfItsBlockWithItsProperties)
{
    for (const bool leading : {false, true})
    {
        ProxyTestShape::leadingItems = leading;
        SCOPED_TRACE(leading ? "leading items" : "common part first");
        unknownEntityRoundTrip(leading);
    }
    ProxyTestShape::leadingItems = false;
}

void DbProxyTest::unknownEntityRoundTrip(bool leading)
{
    AcDbHandle first, second, layer;
    std::vector<std::uint8_t> stream;
    {
        AcDbDatabase db;
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord();
        record->setName(L"Shapes");
        AcDbObjectId layerId;
        ASSERT_EQ(layers->add(layerId, record), Acad::eOk);
        record->close();
        layers->close();
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId ids[2];
        for (int i = 0; i < 2; ++i)
        {
            auto* shape = new ProxyTestShape();
            shape->length = 10.0 + i;
            shape->neighbour = ids[0];
            ASSERT_EQ(shape->setLayer(layerId), Acad::eOk);
            ASSERT_EQ(model->appendAcDbEntity(ids[i], shape), Acad::eOk);
            shape->close();
        }
        model->close();
        first = ids[0].handle();
        second = ids[1].handle();
        layer = layerId.handle();
        stream = fileStream(ids[1]);
        ASSERT_EQ(db.saveAs(path("shapes.vdw").c_str()), Acad::eOk);
    }
    deleteAcRxClass(ProxyTestShape::gpDesc);
    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile(path("shapes.vdw").c_str()), Acad::eOk);
        const AcDbObjectId id = idOf(db, second);
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        auto* proxy = AcDbProxyEntity::cast(entity);
        ASSERT_NE(proxy, nullptr);
        EXPECT_TRUE(entity->isAProxy());
        EXPECT_STREQ(proxy->originalClassName(), L"ProxyTestShape");
        EXPECT_EQ(proxy->proxyFlags(), 3071);
        EXPECT_EQ(entity->layerId(), idOf(db, layer));
        EXPECT_EQ(entity->blockId(), db.modelSpaceId());
        AcDbObjectIdArray ids;
        AcDbIntArray kinds;
        proxy->getReferences(ids, kinds);
        ASSERT_EQ(ids.length(), leading ? 2 : 1);
        EXPECT_EQ(ids[0], idOf(db, first));
        EXPECT_EQ(kinds[0], leading ? 1 : 0);
        // A copy (through the proxy's own form) keeps every item, the leading ones included.
        auto* copy = AcDbProxyEntity::cast(proxy->clone());
        ASSERT_NE(copy, nullptr);
        AcDbObjectIdArray copiedIds;
        AcDbIntArray copiedKinds;
        copy->getReferences(copiedIds, copiedKinds);
        EXPECT_TRUE(copiedIds == ids);
        EXPECT_TRUE(copiedKinds == kinds);
        delete copy;
        entity->close();
        EXPECT_EQ(fileStream(id), stream);
        ASSERT_EQ(db.saveAs(path("shapes2.vdw").c_str()), Acad::eOk);
    }
    ProxyTestShape::rxInit();
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(path("shapes2.vdw").c_str()), Acad::eOk);
    ProxyTestShape* shape = nullptr;
    ASSERT_EQ(acdbOpenObject(shape, idOf(db, second), AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(shape->isAProxy()); // read as its class again
    EXPECT_EQ(shape->length, 11.0);
    EXPECT_EQ(shape->neighbour, idOf(db, first));
    EXPECT_EQ(shape->layerId(), idOf(db, layer));
    shape->close();
}
} // namespace

// A byte item of a proxy's own stream form (copies, undo, clones) whose count says more than
// the stream holds is refused before anything is allocated for it: the process's peak memory
// does not grow by the count's two gigabytes.
TEST(DbProxyData, AByteCountBeyondTheStreamIsRefusedBeforeAllocating)
{
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    filer.writeString(L"LostClass");
    filer.writeString(L"LOSTCLASS");
    filer.writeString(L"LostApp");
    filer.writeInt32(0);
    filer.writeUInt32(1); // one item
    filer.writeUInt8(static_cast<Adesk::UInt8>(vdhost::ProxyItem::Kind::kBytes));
    filer.writeUInt64(std::uint64_t{1} << 31);
    const std::uint8_t few[4] = {1, 2, 3, 4};
    filer.writeBytes(few, sizeof few);
    filer.rewind();

    vdhost::ProxyData data;
    data.className = L"Kept";
    rusage before{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &before), 0);
    EXPECT_EQ(data.read(&filer), Acad::eEndOfFile);
    rusage after{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &after), 0);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256L * 1024) << "KiB of peak memory grown";
    EXPECT_EQ(data.className, L"Kept");
    EXPECT_TRUE(data.items.empty());

    // A count the stream holds reads back.
    vdhost::DwgMemoryFiler whole(AcDb::kCopyFiler);
    vdhost::ProxyData written;
    written.className = L"LostClass";
    vdhost::ProxyItem item;
    item.kind = vdhost::ProxyItem::Kind::kBytes;
    item.bytes = {9, 8, 7};
    written.items.push_back(item);
    ASSERT_EQ(written.write(&whole), Acad::eOk);
    whole.rewind();
    ASSERT_EQ(data.read(&whole), Acad::eOk);
    ASSERT_EQ(data.items.size(), 1u);
    EXPECT_EQ(data.items[0].bytes, item.bytes);
}
} // namespace dbProxyTest
