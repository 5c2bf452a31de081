// AcDbDatabase::dxfOut: the drawing as an ASCII DXF of version AC1024.
//
// Sections: HEADER (the header variables), CLASSES (the classes of written objects that are
// not among the fixed DXF types), TABLES (built from the records' own values: the records
// file their DXF groups in the order the format wants them, which their dxfOutFields does not
// give), BLOCKS (BLOCK, the block's entities, ENDBLK; the entities of model and paper space go
// to ENTITIES), ENTITIES, OBJECTS (the named objects dictionary first, then every other object
// that is not a table, record or entity, each through its dxfOut). Objects under an erased
// owner are left out with it; a pointer to an erased object is written as 0; a dictionary
// lists only the entries it owns. A proxy is an
// ACAD_PROXY_OBJECT with its original class listed as was-a-proxy and its references (its
// data has no DXF form). Every object must be closed or open for read (the status of the
// failed read open otherwise, and no file is written).
//
// Handles: objects keep theirs. What the file needs and the database does not hold (BLOCK and
// ENDBLK of each block, the layouts of model and paper space with their dictionary when the
// drawing has no "ACAD_LAYOUT", the SEQEND after a block reference's attributes) gets handles
// from the handle seed upwards; the database is not changed and $HANDSEED is written past them.
//
// Dimensions: each gets an anonymous block ("*D1", "*D2" ... past the names the drawing has)
// holding its graphics as plain entities (lines, solids for filled arrows, arcs, circles,
// texts), drawn through the display context, and names it in its group 2; readers take the
// block as the dimension's picture.
//
// Entities that own entities: an old-style polyline or mesh is followed by its vertices and its
// sequence end, a block reference with attributes by its attributes and a SEQEND, each owned
// (330) by the entity before them.
//
// Text: UTF-8, as files of AC1021 and later are read; $DWGCODEPAGE says ANSI_1251, the
// drawing's code page for programs that store text in a code page.

#include "db/AcDbDatabase.h"

#include "db/AcCmColor.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimension.h"
#include "db/AcDbDimStyleTable.h"
#include "db/AcDbDimStyleTableRecord.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyFaceMesh.h"
#include "db/AcDbPolygonMesh.h"
#include "db/AcDbProxyObject.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbRegAppTableRecord.h"
#include "db/AcDbSequenceEnd.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbSymbolTableRecord.h"
#include "db/AcDbTableStyle.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcDbUCSTable.h"
#include "db/AcDbUCSTableRecord.h"
#include "db/AcDbViewTable.h"
#include "db/AcDbViewTableRecord.h"
#include "db/AcDbViewportTable.h"
#include "db/AcDbViewportTableRecord.h"
#include "db/DbDxfWriter.h"
#include "db/DbObjectAccess.h"
#include "db/DbProxyGraphics.h"
#include "db/DbSlot.h"
#include "db/DxfMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxClass.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vdhost
{
const DbTable* DbObjectAccess::objectTable(const AcDbDatabase* db)
{
    return db != nullptr ? db->m_impl : nullptr;
}

DbTable* DbObjectAccess::objectTable(AcDbDatabase* db)
{
    return db != nullptr ? db->m_impl : nullptr;
}
} // namespace vdhost

namespace
{
using vdhost::DbDxfWriter;
using vdhost::DxfMemoryFiler;

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// DXF types every reader knows: their classes need no CLASSES entry.
bool isFixedDxfType(const std::wstring& name)
{
    static const std::unordered_set<std::wstring> fixed = {
        L"DICTIONARY", L"XRECORD",  L"LAYOUT",           L"GROUP",
        L"LINE",       L"ARC",      L"CIRCLE",           L"LWPOLYLINE",
        L"POLYLINE",   L"VERTEX",   L"SEQEND",           L"TEXT",
        L"MTEXT",      L"INSERT",   L"ATTRIB",           L"ATTDEF",
        L"3DFACE",     L"POINT",    L"ELLIPSE",          L"SPLINE",
        L"XLINE",      L"RAY",      L"DIMENSION",        L"SOLID",
        L"TRACE",      L"VIEWPORT", L"ACAD_PROXY_ENTITY"};
    return fixed.count(name) != 0;
}

bool derivesFrom(const AcRxClass* cls, const wchar_t* name)
{
    for (; cls != nullptr; cls = cls->myParent())
        if (std::wcscmp(cls->name(), name) == 0)
            return true;
    return false;
}

// The DXF type of an object: its class's DXF name, else its class name in upper case.
std::wstring dxfTypeOf(const AcRxClass* cls)
{
    if (cls == nullptr)
        return L"ACAD_PROXY_OBJECT";
    if (cls->dxfName() != nullptr && cls->dxfName()[0] != 0)
        return cls->dxfName();
    return vdhost::toUpper(std::wstring_view(cls->name()));
}

// An object open for read for the life of the holder.
using ReadOpen = AcDbObjectPointer<AcDbObject>;

std::wstring recordName(AcDbObjectId id)
{
    ReadOpen open(id);
    const AcDbSymbolTableRecord* record = AcDbSymbolTableRecord::cast(open.object());
    return record != nullptr ? record->nameText() : std::wstring();
}

// Groups of the writer's own put after an object's groups, before its extended data.
void insertBeforeXData(std::vector<DxfMemoryFiler::Item>& items, const std::vector<DxfMemoryFiler::Item>& own)
{
    size_t at = 0;
    while (at < items.size() && items[at].code < 1000)
        ++at;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), own.begin(), own.end());
}

// A dictionary lists in DXF only the entries it owns: an object has one owner there, while a
// dictionary of soft entries may hold an object that another one owns.
void dropForeignEntries(std::vector<DxfMemoryFiler::Item>& items, AcDbObjectId dictionary)
{
    for (size_t i = 0; i + 1 < items.size();)
    {
        const DxfMemoryFiler::Item& value = items[i + 1];
        if (items[i].code == 3 && (value.code == 350 || value.code == 360))
        {
            ReadOpen entry(value.id());
            if (entry.object() != nullptr && entry.object()->ownerId() != dictionary)
            {
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i),
                            items.begin() + static_cast<std::ptrdiff_t>(i + 2));
                continue;
            }
        }
        ++i;
    }
}

// The paper-space flag (67 1) after the entity's subclass marker.
void markPaperSpace(std::vector<DxfMemoryFiler::Item>& items)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].code == 100 && items[i].text == L"AcDbEntity")
        {
            DxfMemoryFiler::Item flag;
            flag.code = 67;
            flag.integer = 1;
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(i) + 1, flag);
            break;
        }
}

// The picture of an entity of an application's class (a class with an application name: the
// modules' classes, not the host's own), for readers that do not know the class: its proxy
// graphics as group 92 (the byte count) and 310 (the bytes) at the end of its AcDbEntity part.
// The entity is drawn through the host's display context; one that draws nothing gets none.
void addProxyGraphics(std::vector<DxfMemoryFiler::Item>& items, const AcDbObject* object, AcDbDatabase* db)
{
    const AcDbEntity* entity = AcDbEntity::cast(object);
    const AcRxClass* cls = object->isA();
    if (entity == nullptr || cls == nullptr || cls->appName() == nullptr || cls->appName()[0] == 0)
        return;
    size_t at = 0;
    while (at < items.size() && !(items[at].code == 100 && items[at].text == L"AcDbEntity"))
        ++at;
    if (at == items.size())
        return;
    for (++at; at < items.size() && items[at].code != 100 && items[at].code < 1000;)
        ++at;
    vdhost::GiDisplayList picture;
    {
        vdhost::GiDisplayContext context(picture);
        context.setDatabase(db);
        context.draw(const_cast<AcDbEntity*>(entity));
    }
    std::vector<char> graphics = vdhost::proxyGraphicsOf(picture);
    if (graphics.empty())
        return;
    std::vector<DxfMemoryFiler::Item> own(2);
    own[0].code = 92;
    own[0].integer = static_cast<Adesk::Int64>(graphics.size());
    own[1].code = 310;
    own[1].binary = std::move(graphics);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), own.begin(), own.end());
}

// Group 70 of a record: 16 for a record that depends on an external reference.
int isDependentFlag(const AcDbSymbolTableRecord* record)
{
    return record->isDependent() ? 16 : 0;
}

// Whether an owner up the chain of ownership is erased (what it owns goes with it, though
// the children a custom class owns are not erased with it, nor are they in a file read so).
bool ownedByErased(const AcDbObject* object)
{
    int depth = 0;
    for (AcDbObjectId owner = object->ownerId(); !owner.isNull() && depth < 1000; ++depth)
    {
        if (owner.isErased())
            return true;
        const AcDbObject* next = vdhost::DbObjectAccess::objectOf(owner);
        if (next == nullptr)
            return false;
        owner = next->ownerId();
    }
    return false;
}

// A CLASSES entry: the class of written objects, or the original class of proxies (was a
// proxy, 280 = 1).
struct ClassUse
{
    std::wstring className;
    std::wstring appName;
    int proxyFlags = 0;
    int count = 0;
    bool isEntity = false;
    bool wasProxy = false;
};

// The DXF type of proxies and their CLASSES entry.
constexpr const wchar_t* kProxyObjectType = L"ACAD_PROXY_OBJECT";
// The class id of proxy objects in group 90 of ACAD_PROXY_OBJECT.
constexpr int kProxyObjectClassId = 499;
// CLASSES entries are numbered from 500 in the order of the section.
constexpr int kFirstClassNumber = 500;

// The entities an entity owns, written after it: vertices and the sequence end of an old-style
// polyline, the attributes of a block reference (with a SEQEND of the writer's own).
struct OwnedEntities
{
    // An owned entity: an object of the database (id), or one its owner holds in memory
    // (entity, written with a handle of the writer's own).
    struct Item
    {
        AcDbObjectId id;
        const AcDbEntity* entity = nullptr;
        Adesk::UInt64 handle = 0;
    };
    std::vector<Item> items;
    AcDbObjectId sequenceEnd;         // the owner's own sequence end object
    Adesk::UInt64 newSequenceEnd = 0; // else a handle for one the writer makes
    std::wstring layer;               // the layer of the writer's SEQEND (the owner's)
};

// The items of an iterator (the caller's, deleted here).
void collectItems(AcDbObjectIterator* iterator, std::vector<OwnedEntities::Item>& items)
{
    if (iterator == nullptr)
        return;
    for (iterator->start(); !iterator->done(); iterator->step())
    {
        OwnedEntities::Item item;
        item.id = iterator->objectId();
        if (item.id.isNull())
            item.entity = iterator->entity();
        if (!item.id.isNull() || item.entity != nullptr)
            items.push_back(item);
    }
    delete iterator;
}

// What an entity owns; false when it owns nothing written after it.
template <class Polyline> bool ownedByPolyline(const Polyline* polyline, OwnedEntities& owned)
{
    if (polyline == nullptr)
        return false;
    collectItems(polyline->vertexIterator(), owned.items);
    AcDbSequenceEnd* sequenceEnd = nullptr;
    if (polyline->openSequenceEnd(sequenceEnd, AcDb::kForRead) == Acad::eOk)
    {
        owned.sequenceEnd = sequenceEnd->objectId();
        sequenceEnd->close();
    }
    return true;
}

bool ownedEntitiesOf(const AcDbObject* object, OwnedEntities& owned)
{
    if (ownedByPolyline(AcDb2dPolyline::cast(object), owned) ||
        ownedByPolyline(AcDb3dPolyline::cast(object), owned) ||
        ownedByPolyline(AcDbPolyFaceMesh::cast(object), owned) ||
        ownedByPolyline(AcDbPolygonMesh::cast(object), owned))
        return true;
    if (const AcDbBlockReference* reference = AcDbBlockReference::cast(object))
    {
        collectItems(reference->attributeIterator(), owned.items);
        return !owned.items.empty();
    }
    return false;
}

// The anonymous block of a dimension: its picture and the handles it is written with.
struct DimensionBlock
{
    std::wstring name;
    Adesk::UInt64 record = 0; // its BLOCK_RECORD
    Adesk::UInt64 begin = 0;  // BLOCK
    Adesk::UInt64 end = 0;    // ENDBLK
    vdhost::GiDisplayList picture;
    std::vector<Adesk::UInt64> handles; // one per entity written from the picture
};

// How many plain entities a primitive becomes: texts, circles and arcs in the plan one each,
// a filled polygon of three or four points one solid, anything else its outline's segments.
size_t entitiesOf(const vdhost::GiPrimitive& primitive)
{
    using vdhost::GiPrimitive;
    const bool plan = primitive.normal.isParallelTo(AcGeVector3d::kZAxis) && primitive.normal.z > 0.0;
    switch (primitive.kind)
    {
    case GiPrimitive::kText:
        return primitive.points.empty() ? 0 : 1;
    case GiPrimitive::kCircle:
    case GiPrimitive::kArc:
        if (plan && primitive.radius > 0.0 && !primitive.clipped)
            return 1;
        break;
    case GiPrimitive::kPolygon:
        if (primitive.filled && (primitive.points.size() == 3 || primitive.points.size() == 4))
            return 1;
        break;
    default:
        break;
    }
    const size_t n = primitive.points.size();
    if (n < 2)
        return 0;
    const bool closed = primitive.closed || primitive.kind == GiPrimitive::kPolygon ||
                        primitive.kind == GiPrimitive::kShellFace || primitive.kind == GiPrimitive::kCircle;
    return closed && n > 2 ? n : n - 1;
}

class DxfExport
{
public:
    DxfExport(AcDbDatabase* db, int precision) : m_db(db), m_out(precision) {}

    Acad::ErrorStatus run();
    std::string takeText() { return m_out.takeText(); }

private:
    Acad::ErrorStatus collect();
    void writeHeader();
    void writeClasses();
    Acad::ErrorStatus writeTables();
    Acad::ErrorStatus writeBlocks();
    Acad::ErrorStatus writeEntities();
    Acad::ErrorStatus writeObjects();
    void writeLayouts();

    // The DXF of one object: 0 type, 5 handle, the reactors, then its dxfOut groups.
    Acad::ErrorStatus writeObject(AcDbObjectId id, bool paperSpace);
    // An entity an owner holds in memory: its groups with the writer's handle and the owner.
    Acad::ErrorStatus writeHeldEntity(const AcDbEntity& entity, Adesk::UInt64 handle, AcDbObjectId owner,
                                      bool paperSpace);
    // An entity of a block, then what it owns.
    Acad::ErrorStatus writeEntity(AcDbObjectId id, bool paperSpace);
    // Notes what an entity owns (and the handle of a SEQEND the writer makes for it).
    Acad::ErrorStatus noteOwnedEntities(AcDbObjectId id);
    // Draws a dimension for its anonymous block and takes the block's handles.
    Acad::ErrorStatus noteDimension(AcDbObjectId id, const std::unordered_set<std::wstring>& blockNames);
    void writeDimensionBlock(const DimensionBlock& block);
    // The plain entities of one primitive of a dimension's picture.
    void writePrimitive(const vdhost::GiPrimitive& primitive, Adesk::UInt64 owner,
                        const Adesk::UInt64*& handle);
    void writeEntityStart(const char* type, Adesk::UInt64 handle, Adesk::UInt64 owner,
                          const vdhost::GiTraitValues& traits, const char* subclass);
    // The AcDbObject part of a record (extension dictionary, owner) after its 0 and 5 groups.
    Acad::ErrorStatus writeRecordStart(const AcDbObject* record, const wchar_t* type, const wchar_t* subclass,
                                       int handleCode = 5);
    void writeXData(const AcDbObject* object);
    template <class Table, class Record, class Body>
    Acad::ErrorStatus writeTable(AcDbObjectId tableId, const wchar_t* name, const wchar_t* subclass,
                                 Body body);

    Adesk::UInt64 newHandle() { return m_nextHandle++; }

    AcDbDatabase* m_db;
    DbDxfWriter m_out;
    Adesk::UInt64 m_nextHandle = 1;
    std::vector<AcDbObjectId> m_blocks;           // block records in table order
    std::unordered_set<AcDbObjectId> m_entityIds; // entities of blocks
    std::vector<AcDbObjectId> m_objects;          // OBJECTS, the named objects dictionary first
    std::map<std::wstring, ClassUse> m_classes;   // by DXF type
    std::unordered_map<AcDbObjectId, Adesk::UInt64> m_blockBegin, m_blockEnd, m_layoutOf;
    std::unordered_map<AcDbObjectId, OwnedEntities> m_owned; // by owning entity
    std::vector<DimensionBlock> m_dimensionBlocks;
    std::unordered_map<AcDbObjectId, size_t> m_dimensionBlockOf; // dimension -> its block
    bool m_writeLayouts = false;
    Adesk::UInt64 m_layoutDict = 0;
};

void noteClass(std::map<std::wstring, ClassUse>& classes, const AcRxClass* cls, bool isEntity)
{
    const std::wstring type = dxfTypeOf(cls);
    if (cls == nullptr || isFixedDxfType(type))
        return;
    ClassUse& use = classes[type];
    use.className = cls->name();
    use.appName = cls->appName() != nullptr ? cls->appName() : L"";
    use.proxyFlags = cls->proxyFlags();
    use.isEntity = isEntity;
    ++use.count;
}

// The DXF type a proxy's original class is listed under.
std::wstring originalTypeOf(const AcDbProxyObject& proxy)
{
    const ACHAR* dxfName = proxy.originalDxfName();
    if (dxfName != nullptr && dxfName[0] != 0)
        return dxfName;
    return vdhost::toUpper(
        std::wstring_view(proxy.originalClassName() != nullptr ? proxy.originalClassName() : L""));
}

// A proxy counts under ACAD_PROXY_OBJECT and under its original class.
void noteProxy(std::map<std::wstring, ClassUse>& classes, const AcDbProxyObject& proxy)
{
    ClassUse& proxyUse = classes[kProxyObjectType];
    proxyUse.className = L"AcDbProxyObject";
    ++proxyUse.count;
    const std::wstring type = originalTypeOf(proxy);
    if (type.empty() || type == kProxyObjectType)
        return;
    ClassUse& use = classes[type];
    use.className = proxy.originalClassName() != nullptr ? proxy.originalClassName() : L"";
    use.appName = proxy.originalAppName() != nullptr ? proxy.originalAppName() : L"";
    use.proxyFlags = proxy.proxyFlags();
    use.wasProxy = true;
    ++use.count;
}

Acad::ErrorStatus DxfExport::collect()
{
    const vdhost::DbTable* table = vdhost::DbObjectAccess::objectTable(m_db);
    m_nextHandle = m_db->handseed().value();

    AcDbBlockTable* blockTable = nullptr;
    Acad::ErrorStatus es = m_db->getBlockTable(blockTable, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    for (const AcDbObjectId& id : blockTable->recordIds())
        if (!id.isErased())
            m_blocks.push_back(id);
    blockTable->close();
    std::unordered_set<std::wstring> blockNames;
    for (const AcDbObjectId& id : m_blocks)
        blockNames.insert(vdhost::toUpper(std::wstring_view(recordName(id))));

    for (const AcDbObjectId& blockId : m_blocks)
    {
        ReadOpen open(blockId);
        const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(open.object());
        if (block == nullptr)
            return open.openStatus() != Acad::eOk ? open.openStatus() : Acad::eWrongObjectType;
        for (const AcDbObjectId& id : block->entityIds())
            if (!id.isErased())
            {
                m_entityIds.insert(id);
                noteClass(m_classes, id.objectClass(), true);
                es = noteOwnedEntities(id);
                if (es == Acad::eOk)
                    es = noteDimension(id, blockNames);
                if (es != Acad::eOk)
                    return es;
            }
        m_blockBegin[blockId] = newHandle();
        m_blockEnd[blockId] = newHandle();
    }

    const AcDbObjectId root = m_db->namedObjectsDictionaryId();
    if (!root.isNull())
        m_objects.push_back(root);
    for (const vdhost::DbSlot* slot : table->slots)
    {
        if (slot->readsErased())
            continue;
        const AcDbObjectId id(const_cast<vdhost::DbSlot*>(slot));
        if (id == root || m_entityIds.count(id) != 0 || ownedByErased(slot->object))
            continue;
        const AcRxClass* cls = slot->object->isA();
        if (derivesFrom(cls, L"AcDbSymbolTable") || derivesFrom(cls, L"AcDbSymbolTableRecord") ||
            derivesFrom(cls, L"AcDbEntity"))
            continue;
        m_objects.push_back(id);
        if (derivesFrom(cls, L"AcDbProxyObject"))
        {
            ReadOpen open(id);
            const AcDbProxyObject* proxy = AcDbProxyObject::cast(open.object());
            if (proxy == nullptr)
                return open.openStatus() != Acad::eOk ? open.openStatus() : Acad::eWrongObjectType;
            noteProxy(m_classes, *proxy);
        }
        else
            noteClass(m_classes, cls, false);
    }

    // Layouts: written from the two spaces when the drawing keeps none of its own.
    AcDbDictionary* rootDict = nullptr;
    if (m_db->getNamedObjectsDictionary(rootDict, AcDb::kForRead) == Acad::eOk)
    {
        m_writeLayouts = !rootDict->has(L"ACAD_LAYOUT");
        rootDict->close();
    }
    if (m_writeLayouts)
    {
        m_layoutDict = newHandle();
        m_layoutOf[m_db->modelSpaceId()] = newHandle();
        m_layoutOf[m_db->paperSpaceId()] = newHandle();
    }
    return Acad::eOk;
}

void DxfExport::writeHeader()
{
    DbDxfWriter& o = m_out;
    auto var = [&](const char* name) { o.groupAscii(9, name); };
    auto point = [&](const char* name, const AcGePoint3d& p)
    {
        var(name);
        o.groupPoint(10, p.x, p.y, p.z);
    };
    auto vector = [&](const char* name, const AcGeVector3d& v)
    {
        var(name);
        o.groupPoint(10, v.x, v.y, v.z);
    };
    o.groupAscii(0, "SECTION");
    o.groupAscii(2, "HEADER");
    var("$ACADVER");
    o.groupAscii(1, "AC1024");
    var("$ACADMAINTVER");
    o.groupInt(70, 6);
    var("$DWGCODEPAGE");
    o.groupAscii(3, "ANSI_1251");
    point("$INSBASE", m_db->insbase());
    point("$EXTMIN", m_db->extmin());
    point("$EXTMAX", m_db->extmax());
    var("$LTSCALE");
    o.groupReal(40, m_db->ltscale());
    var("$TEXTSIZE");
    o.groupReal(40, m_db->textsize());
    var("$CLAYER");
    o.group(8, recordName(m_db->clayer()));
    var("$CELTYPE");
    o.group(6, recordName(m_db->celtype()));
    const AcCmColor color = m_db->cecolor();
    var("$CECOLOR");
    o.groupInt(62, color.colorIndex());
    var("$CELTSCALE");
    o.groupReal(40, m_db->celtscale());
    var("$CELWEIGHT");
    o.groupInt(370, m_db->celweight());
    var("$TEXTSTYLE");
    o.group(7, recordName(m_db->textstyle()));
    var("$DIMSTYLE");
    o.group(2, recordName(m_db->dimstyle()));
    var("$LUNITS");
    o.groupInt(70, m_db->lunits());
    var("$LUPREC");
    o.groupInt(70, m_db->luprec());
    var("$AUNITS");
    o.groupInt(70, m_db->aunits());
    var("$AUPREC");
    o.groupInt(70, m_db->auprec());
    var("$ELEVATION");
    o.groupReal(40, m_db->elevation());
    var("$THICKNESS");
    o.groupReal(40, m_db->thickness());
    var("$PDMODE");
    o.groupInt(70, m_db->pdmode());
    var("$PDSIZE");
    o.groupReal(40, m_db->pdsize());
    var("$TILEMODE");
    o.groupInt(70, m_db->tilemode() ? 1 : 0);
    var("$ISOLINES");
    o.groupInt(70, m_db->isolines());
    point("$UCSORG", m_db->ucsorg());
    vector("$UCSXDIR", m_db->ucsxdir());
    vector("$UCSYDIR", m_db->ucsydir());
    var("$INSUNITS");
    o.groupInt(70, m_db->insunits());
    var("$MEASUREMENT");
    o.groupInt(70, m_db->measurement());
    var("$LWDISPLAY");
    o.groupInt(290, 0);
    var("$HANDSEED");
    o.groupHandle(5, m_nextHandle);
    o.groupAscii(0, "ENDSEC");
}

void DxfExport::writeClasses()
{
    DbDxfWriter& o = m_out;
    o.groupAscii(0, "SECTION");
    o.groupAscii(2, "CLASSES");
    for (const auto& [type, use] : m_classes)
    {
        o.groupAscii(0, "CLASS");
        o.group(1, type);
        o.group(2, use.className);
        o.group(3, use.appName.empty() ? std::wstring(L"ObjectDBX Classes") : use.appName);
        o.groupInt(90, use.proxyFlags);
        o.groupInt(91, use.count);
        o.groupInt(280, use.wasProxy ? 1 : 0);
        o.groupInt(281, use.isEntity ? 1 : 0);
    }
    o.groupAscii(0, "ENDSEC");
}

void DxfExport::writeXData(const AcDbObject* object)
{
    resbuf* xdata = object->xData();
    if (xdata == nullptr)
        return;
    DxfMemoryFiler filer(AcDb::kFileFiler, m_db);
    for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext)
        filer.writeItem(*rb);
    acutRelRb(xdata);
    m_out.writeItems(filer.items());
}

Acad::ErrorStatus DxfExport::writeRecordStart(const AcDbObject* record, const wchar_t* type,
                                              const wchar_t* subclass, int handleCode)
{
    AcDbHandle handle;
    record->getAcDbHandle(handle);
    m_out.group(0, type);
    m_out.groupHandle(handleCode, handle.value());
    DxfMemoryFiler filer(AcDb::kFileFiler, m_db);
    const Acad::ErrorStatus es = record->AcDbObject::dxfOutFields(&filer);
    if (es != Acad::eOk)
        return es;
    m_out.writeItems(filer.items());
    m_out.groupAscii(100, "AcDbSymbolTableRecord");
    m_out.group(100, subclass);
    const AcDbSymbolTableRecord* named = AcDbSymbolTableRecord::cast(record);
    m_out.group(2, named->nameText());
    return Acad::eOk;
}

template <class Table, class Record, class Body>
Acad::ErrorStatus DxfExport::writeTable(AcDbObjectId tableId, const wchar_t* name, const wchar_t* subclass,
                                        Body body)
{
    ReadOpen open(tableId);
    const Table* table = Table::cast(open.object());
    if (table == nullptr)
        return open.openStatus() != Acad::eOk ? open.openStatus() : Acad::eWrongObjectType;
    std::vector<AcDbObjectId> records;
    for (const AcDbObjectId& id : table->recordIds())
        if (!id.isErased())
            records.push_back(id);
    m_out.groupAscii(0, "TABLE");
    m_out.group(2, name);
    m_out.groupId(5, tableId);
    m_out.groupAscii(330, "0");
    m_out.groupAscii(100, "AcDbSymbolTable");
    const bool blockRecords = std::wcscmp(name, L"BLOCK_RECORD") == 0;
    m_out.groupInt(70,
                   static_cast<Adesk::Int64>(records.size() + (blockRecords ? m_dimensionBlocks.size() : 0)));
    if (std::wcscmp(name, L"DIMSTYLE") == 0)
    {
        m_out.groupAscii(100, "AcDbDimStyleTable");
        m_out.groupInt(71, 0);
    }
    for (const AcDbObjectId& id : records)
    {
        ReadOpen recordOpen(id);
        const Record* record = Record::cast(recordOpen.object());
        if (record == nullptr)
            return recordOpen.openStatus() != Acad::eOk ? recordOpen.openStatus() : Acad::eWrongObjectType;
        Acad::ErrorStatus es =
            writeRecordStart(record, name, subclass, std::wcscmp(name, L"DIMSTYLE") == 0 ? 105 : 5);
        if (es != Acad::eOk)
            return es;
        body(*record, isDependentFlag(record));
        writeXData(record);
    }
    // The records of the dimensions' anonymous blocks.
    for (size_t k = 0; blockRecords && k < m_dimensionBlocks.size(); ++k)
    {
        const DimensionBlock& block = m_dimensionBlocks[k];
        m_out.groupAscii(0, "BLOCK_RECORD");
        m_out.groupHandle(5, block.record);
        m_out.groupId(330, tableId);
        m_out.groupAscii(100, "AcDbSymbolTableRecord");
        m_out.groupAscii(100, "AcDbBlockTableRecord");
        m_out.group(2, block.name);
        m_out.groupAscii(340, "0");
        m_out.groupInt(70, m_db->insunits());
        m_out.groupInt(280, 1);
        m_out.groupInt(281, 0);
    }
    m_out.groupAscii(0, "ENDTAB");
    return Acad::eOk;
}

Acad::ErrorStatus DxfExport::writeTables()
{
    DbDxfWriter& o = m_out;
    o.groupAscii(0, "SECTION");
    o.groupAscii(2, "TABLES");
    Acad::ErrorStatus es = writeTable<AcDbViewportTable, AcDbViewportTableRecord>(
        m_db->viewportTableId(), L"VPORT", L"AcDbViewportTableRecord",
        [&](const AcDbViewportTableRecord& r, int flags)
        {
            o.groupInt(70, flags);
            const AcGePoint2d lowerLeft = r.lowerLeftCorner();
            const AcGePoint2d upperRight = r.upperRightCorner();
            const AcGePoint2d center = r.centerPoint();
            const AcGePoint3d target = r.target();
            const AcGeVector3d direction = r.viewDirection();
            o.groupPoint2d(10, lowerLeft.x, lowerLeft.y);
            o.groupPoint2d(11, upperRight.x, upperRight.y);
            o.groupPoint2d(12, center.x, center.y);
            o.groupPoint2d(13, 0.0, 0.0);
            o.groupPoint2d(14, 10.0, 10.0);
            o.groupPoint2d(15, 10.0, 10.0);
            o.groupPoint(16, direction.x, direction.y, direction.z);
            o.groupPoint(17, target.x, target.y, target.z);
            o.groupReal(40, r.height());
            o.groupReal(41, r.height() > 0.0 ? r.width() / r.height() : 1.0);
            o.groupReal(42, r.lensLength());
            o.groupReal(43, 0.0);
            o.groupReal(44, 0.0);
            o.groupReal(50, 0.0);
            o.groupReal(51, r.viewTwist() * kDegreesPerRadian);
            o.groupInt(71, 0);
            o.groupInt(72, 1000);
            o.groupInt(73, 1);
            o.groupInt(74, 3);
            o.groupInt(75, 0);
            o.groupInt(76, 0);
            o.groupInt(77, 0);
            o.groupInt(78, 0);
        });
    if (es == Acad::eOk)
        es = writeTable<AcDbLinetypeTable, AcDbLinetypeTableRecord>(
            m_db->linetypeTableId(), L"LTYPE", L"AcDbLinetypeTableRecord",
            [&](const AcDbLinetypeTableRecord& r, int flags)
            {
                o.groupInt(70, flags);
                o.group(3, r.comments() != nullptr ? r.comments() : L"");
                o.groupInt(72, 65);
                o.groupInt(73, r.numDashes());
                o.groupReal(40, r.patternLength());
                for (int i = 0; i < r.numDashes(); ++i)
                {
                    o.groupReal(49, r.dashLengthAt(i));
                    const ACHAR* text = r.textAt(i);
                    const bool hasText = text != nullptr && text[0] != 0;
                    const bool hasShape = !hasText && r.shapeNumberAt(i) != 0;
                    if (!hasText && !hasShape)
                    {
                        o.groupInt(74, 0);
                        continue;
                    }
                    // 1: rotation absolute (not along the line), 2: text, 4: shape.
                    o.groupInt(74, (r.shapeIsUcsOrientedAt(i) ? 1 : 0) | (hasText ? 2 : 4));
                    o.groupInt(75, hasText ? 0 : r.shapeNumberAt(i));
                    o.groupId(340, r.shapeStyleAt(i));
                    o.groupReal(46, r.shapeScaleAt(i));
                    o.groupReal(50, r.shapeRotationAt(i) * kDegreesPerRadian);
                    o.groupReal(44, r.shapeOffsetAt(i).x);
                    o.groupReal(45, r.shapeOffsetAt(i).y);
                    if (hasText)
                        o.group(9, text);
                }
            });
    if (es == Acad::eOk)
        es = writeTable<AcDbLayerTable, AcDbLayerTableRecord>(
            m_db->layerTableId(), L"LAYER", L"AcDbLayerTableRecord",
            [&](const AcDbLayerTableRecord& r, int flags)
            {
                o.groupInt(70, flags | (r.isFrozen() ? 1 : 0) | (r.isLocked() ? 4 : 0));
                const AcCmColor color = r.color();
                const int index =
                    color.colorIndex() >= 1 && color.colorIndex() <= 255 ? color.colorIndex() : 7;
                o.groupInt(62, r.isOff() ? -index : index);
                if (color.isByColor())
                    o.groupInt(420, static_cast<Adesk::Int64>((color.red() << 16) | (color.green() << 8) |
                                                              color.blue()));
                const std::wstring linetype = recordName(r.linetypeObjectId());
                o.group(6, linetype.empty() ? std::wstring(L"Continuous") : linetype);
                o.groupInt(290, r.isPlottable() ? 1 : 0);
                o.groupInt(370, r.lineWeight());
            });
    if (es == Acad::eOk)
        es = writeTable<AcDbTextStyleTable, AcDbTextStyleTableRecord>(
            m_db->textStyleTableId(), L"STYLE", L"AcDbTextStyleTableRecord",
            [&](const AcDbTextStyleTableRecord& r, int flags)
            {
                o.groupInt(70, flags | (r.isShapeFile() ? 1 : 0) | (r.isVertical() ? 4 : 0));
                o.groupReal(40, r.textSize());
                o.groupReal(41, r.xScale());
                o.groupReal(50, r.obliquingAngle() * kDegreesPerRadian);
                o.groupInt(71, 0);
                o.groupReal(42, r.priorSize());
                o.group(3, r.fileName() != nullptr ? r.fileName() : L"");
                o.group(4, r.bigFontFileName() != nullptr ? r.bigFontFileName() : L"");
            });
    if (es == Acad::eOk)
        es = writeTable<AcDbViewTable, AcDbViewTableRecord>(
            m_db->viewTableId(), L"VIEW", L"AcDbViewTableRecord",
            [&](const AcDbViewTableRecord& r, int flags)
            {
                o.groupInt(70, flags | (r.isPaperspaceView() ? 1 : 0));
                const AcGePoint2d center = r.centerPoint();
                const AcGePoint3d target = r.target();
                const AcGeVector3d direction = r.viewDirection();
                o.groupReal(40, r.height());
                o.groupPoint2d(10, center.x, center.y);
                o.groupReal(41, r.width());
                o.groupPoint(11, direction.x, direction.y, direction.z);
                o.groupPoint(12, target.x, target.y, target.z);
                o.groupReal(42, r.lensLength());
                o.groupReal(43, 0.0);
                o.groupReal(44, 0.0);
                o.groupReal(50, r.viewTwist() * kDegreesPerRadian);
                o.groupInt(71, 0);
                o.groupInt(281, 0);
                o.groupInt(72, 0);
            });
    if (es == Acad::eOk)
        es = writeTable<AcDbUCSTable, AcDbUCSTableRecord>(m_db->UCSTableId(), L"UCS", L"AcDbUCSTableRecord",
                                                          [&](const AcDbUCSTableRecord& r, int flags)
                                                          {
                                                              o.groupInt(70, flags);
                                                              const AcGePoint3d origin = r.origin();
                                                              const AcGeVector3d xAxis = r.xAxis();
                                                              const AcGeVector3d yAxis = r.yAxis();
                                                              o.groupPoint(10, origin.x, origin.y, origin.z);
                                                              o.groupPoint(11, xAxis.x, xAxis.y, xAxis.z);
                                                              o.groupPoint(12, yAxis.x, yAxis.y, yAxis.z);
                                                              o.groupInt(79, 0);
                                                              o.groupReal(146, 0.0);
                                                          });
    if (es == Acad::eOk)
        es = writeTable<AcDbRegAppTable, AcDbRegAppTableRecord>(
            m_db->regAppTableId(), L"APPID", L"AcDbRegAppTableRecord",
            [&](const AcDbRegAppTableRecord&, int flags) { o.groupInt(70, flags); });
    if (es == Acad::eOk)
        es = writeTable<AcDbDimStyleTable, AcDbDimStyleTableRecord>(
            m_db->dimStyleTableId(), L"DIMSTYLE", L"AcDbDimStyleTableRecord",
            [&](const AcDbDimStyleTableRecord& r, int flags)
            {
                o.groupInt(70, flags);
                o.group(3, r.dimpost());
                o.groupReal(40, r.dimscale());
                o.groupReal(41, r.dimasz());
                o.groupReal(42, r.dimexo());
                o.groupReal(44, r.dimexe());
                o.groupReal(45, r.dimrnd());
                o.groupReal(140, r.dimtxt());
                o.groupReal(141, r.dimcen());
                o.groupReal(144, r.dimlfac());
                o.groupReal(147, r.dimgap());
                o.groupInt(73, r.dimtih() ? 1 : 0);
                o.groupInt(74, r.dimtoh() ? 1 : 0);
                o.groupInt(75, r.dimse1() ? 1 : 0);
                o.groupInt(76, r.dimse2() ? 1 : 0);
                o.groupInt(77, r.dimtad());
                o.groupInt(78, r.dimzin());
                o.groupInt(176, r.dimclrd().colorIndex());
                o.groupInt(177, r.dimclre().colorIndex());
                o.groupInt(178, r.dimclrt().colorIndex());
                o.groupInt(179, r.dimadec());
                o.groupInt(271, r.dimdec());
                o.groupInt(275, r.dimaunit());
                o.groupInt(277, r.dimlunit());
                o.groupInt(281, r.dimsd1() ? 1 : 0);
                o.groupInt(282, r.dimsd2() ? 1 : 0);
                if (!r.dimtxsty().isNull())
                    o.groupId(340, r.dimtxsty());
                o.groupInt(371, r.dimlwd());
                o.groupInt(372, r.dimlwe());
            });
    if (es == Acad::eOk)
        es = writeTable<AcDbBlockTable, AcDbBlockTableRecord>(
            m_db->blockTableId(), L"BLOCK_RECORD", L"AcDbBlockTableRecord",
            [&](const AcDbBlockTableRecord& r, int)
            {
                const auto layout = m_layoutOf.find(r.objectId());
                if (layout != m_layoutOf.end())
                    o.groupHandle(340, layout->second);
                else
                    o.groupId(340, r.getLayoutId());
                o.groupInt(70, m_db->insunits());
                o.groupInt(280, 1);
                o.groupInt(281, 0);
            });
    if (es != Acad::eOk)
        return es;
    o.groupAscii(0, "ENDSEC");
    return Acad::eOk;
}

Acad::ErrorStatus DxfExport::writeObject(AcDbObjectId id, bool paperSpace)
{
    ReadOpen open(id);
    const AcDbObject* object = open.object();
    if (object == nullptr)
        return open.openStatus();
    DxfMemoryFiler filer(AcDb::kFileFiler, m_db);
    filer.setPrecision(-1);
    Acad::ErrorStatus es = object->dxfOut(&filer);
    if (es != Acad::eOk)
        return es;
    std::vector<DxfMemoryFiler::Item> items = filer.items();
    if (AcDbDictionary::cast(object) != nullptr)
        dropForeignEntries(items, id);
    std::wstring type = dxfTypeOf(object->isA());
    // A proxy: its original class's number and its references (its data has no DXF form).
    if (const AcDbProxyObject* proxy = AcDbProxyObject::cast(object))
    {
        type = kProxyObjectType;
        int classNumber = kFirstClassNumber;
        const std::wstring originalType = originalTypeOf(*proxy);
        for (const auto& entry : m_classes)
        {
            if (entry.first == originalType)
                break;
            ++classNumber;
        }
        std::vector<DxfMemoryFiler::Item> own(7);
        own[0].code = 100;
        own[0].text = L"AcDbProxyObject";
        own[1].code = 90;
        own[1].integer = kProxyObjectClassId;
        own[2].code = 91;
        own[2].integer = m_classes.count(originalType) != 0 ? classNumber : 0;
        own[3].code = 95;
        own[3].integer = 0;
        own[4].code = 70;
        own[4].integer = 0;
        own[5].code = 93;
        own[5].integer = 0; // no binary data
        AcDbObjectIdArray ids;
        AcDbIntArray kinds;
        if (proxy->getReferences(ids, kinds) == Acad::eOk)
            for (int i = 0; i < ids.length() && i < kinds.length(); ++i)
            {
                DxfMemoryFiler::Item reference;
                reference.code = 330 + 10 * (kinds[i] >= 0 && kinds[i] <= 3 ? kinds[i] : 0);
                reference.integer = ids[i].asOldId();
                own.insert(own.end() - 1, reference);
            }
        own.back().code = 94;
        own.back().integer = 0;
        insertBeforeXData(items, own);
    }
    // Classes of the host without DXF groups of their own.
    if (const AcDbTableStyle* style = AcDbTableStyle::cast(object))
    {
        std::vector<DxfMemoryFiler::Item> own(2);
        own[0].code = 100;
        own[0].text = L"AcDbTableStyle";
        own[1].code = 3;
        own[1].text = style->description() != nullptr ? style->description() : L"";
        insertBeforeXData(items, own);
    }
    // A dimension names its anonymous block in the first group 2 after its marker.
    if (const auto dimension = m_dimensionBlockOf.find(id); dimension != m_dimensionBlockOf.end())
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].code == 100 && items[i].text == L"AcDbDimension")
            {
                for (size_t k = i + 1; k < items.size() && items[k].code != 100; ++k)
                    if (items[k].code == 2)
                    {
                        items[k].text = m_dimensionBlocks[dimension->second].name;
                        break;
                    }
                break;
            }
    addProxyGraphics(items, object, m_db);
    // A paper-space entity says so after its entity marker.
    if (paperSpace)
        markPaperSpace(items);
    // The root dictionary lists the layouts written for it.
    if (m_writeLayouts && id == m_db->namedObjectsDictionaryId())
    {
        size_t at = 0;
        while (at < items.size() && items[at].code < 1000)
            ++at;
        DxfMemoryFiler::Item key;
        key.code = 3;
        key.text = L"ACAD_LAYOUT";
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), key);
        // The entry's value is a handle the database does not know.
        m_out.group(0, type);
        m_out.groupId(5, id);
        for (size_t i = 0; i <= at; ++i)
            m_out.writeItem(items[i]);
        m_out.groupHandle(350, m_layoutDict);
        for (size_t i = at + 1; i < items.size(); ++i)
            m_out.writeItem(items[i]);
        return Acad::eOk;
    }
    m_out.group(0, type);
    m_out.groupId(5, id);
    // An object of the OBJECTS section has its owner among its persistent reactors (a
    // dictionary for its entries, an object for its extension dictionary).
    if (!object->ownerId().isNull() && !object->ownerId().isErased() && m_entityIds.count(id) == 0)
    {
        m_out.groupAscii(102, "{ACAD_REACTORS");
        m_out.groupId(330, object->ownerId());
        m_out.groupAscii(102, "}");
    }
    m_out.writeItems(items);
    return Acad::eOk;
}

Acad::ErrorStatus DxfExport::noteOwnedEntities(AcDbObjectId id)
{
    ReadOpen open(id);
    const AcDbObject* object = open.object();
    if (object == nullptr)
        return open.openStatus();
    OwnedEntities owned;
    if (!ownedEntitiesOf(object, owned))
        return Acad::eOk;
    for (OwnedEntities::Item& item : owned.items)
    {
        noteClass(m_classes, item.entity != nullptr ? item.entity->isA() : item.id.objectClass(), true);
        if (item.entity != nullptr)
            item.handle = newHandle();
    }
    if (owned.sequenceEnd.isNull())
    {
        owned.newSequenceEnd = newHandle();
        const AcDbEntity* entity = AcDbEntity::cast(object);
        owned.layer = entity != nullptr ? recordName(entity->layerId()) : std::wstring();
        if (owned.layer.empty())
            owned.layer = L"0";
    }
    m_owned.emplace(id, std::move(owned));
    return Acad::eOk;
}

Acad::ErrorStatus DxfExport::noteDimension(AcDbObjectId id,
                                           const std::unordered_set<std::wstring>& blockNames)
{
    if (!derivesFrom(id.objectClass(), L"AcDbDimension"))
        return Acad::eOk;
    ReadOpen open(id);
    AcDbObject* object = const_cast<AcDbObject*>(open.object());
    AcDbDimension* dimension = AcDbDimension::cast(object);
    if (dimension == nullptr)
        return open.openStatus() != Acad::eOk ? open.openStatus() : Acad::eWrongObjectType;
    DimensionBlock block;
    for (size_t number = m_dimensionBlocks.size() + 1;; ++number)
    {
        block.name = L"*D" + std::to_wstring(number);
        if (blockNames.count(block.name) == 0)
            break;
    }
    {
        vdhost::GiDisplayContext context(block.picture);
        context.setDatabase(m_db);
        context.draw(dimension);
    }
    block.record = newHandle();
    block.begin = newHandle();
    block.end = newHandle();
    for (const vdhost::GiPrimitive& primitive : block.picture)
        for (size_t k = entitiesOf(primitive); k > 0; --k)
            block.handles.push_back(newHandle());
    m_dimensionBlockOf[id] = m_dimensionBlocks.size();
    m_dimensionBlocks.push_back(std::move(block));
    return Acad::eOk;
}

void DxfExport::writeEntityStart(const char* type, Adesk::UInt64 handle, Adesk::UInt64 owner,
                                 const vdhost::GiTraitValues& traits, const char* subclass)
{
    m_out.groupAscii(0, type);
    m_out.groupHandle(5, handle);
    m_out.groupHandle(330, owner);
    m_out.groupAscii(100, "AcDbEntity");
    const std::wstring layer = traits.layer.isNull() ? std::wstring() : recordName(traits.layer);
    m_out.group(8, layer.empty() ? std::wstring(L"0") : layer);
    if (traits.color.isByACI() && !traits.color.isByLayer())
        m_out.groupInt(62, traits.color.colorIndex());
    m_out.groupAscii(100, subclass);
}

void DxfExport::writePrimitive(const vdhost::GiPrimitive& primitive, Adesk::UInt64 owner,
                               const Adesk::UInt64*& handle)
{
    using vdhost::GiPrimitive;
    DbDxfWriter& o = m_out;
    const size_t count = entitiesOf(primitive);
    if (count == 0)
        return;
    const vdhost::GiTraitValues& traits = primitive.traits;
    const auto angleOf = [](const AcGeVector3d& v) { return std::atan2(v.y, v.x) * kDegreesPerRadian; };
    if (primitive.kind == GiPrimitive::kText)
    {
        const AcGePoint3d& at = primitive.points.front();
        writeEntityStart("TEXT", *handle++, owner, traits, "AcDbText");
        o.groupPoint(10, at.x, at.y, at.z);
        o.groupReal(40, primitive.height);
        o.group(1, primitive.text);
        if (const double rotation = angleOf(primitive.direction); rotation != 0.0)
            o.groupReal(50, rotation);
        if (primitive.widthFactor != 1.0)
            o.groupReal(41, primitive.widthFactor);
        o.groupAscii(100, "AcDbText");
        return;
    }
    if ((primitive.kind == GiPrimitive::kCircle || primitive.kind == GiPrimitive::kArc) && count == 1)
    {
        const AcGePoint3d& c = primitive.center;
        const bool full = primitive.kind == GiPrimitive::kCircle;
        writeEntityStart(full ? "CIRCLE" : "ARC", *handle++, owner, traits, "AcDbCircle");
        o.groupPoint(10, c.x, c.y, c.z);
        o.groupReal(40, primitive.radius);
        if (!full)
        {
            double start = angleOf(primitive.startVector);
            double end = start + primitive.sweep * kDegreesPerRadian;
            if (end < start)
                std::swap(start, end);
            o.groupAscii(100, "AcDbArc");
            o.groupReal(50, start);
            o.groupReal(51, end);
        }
        return;
    }
    const std::vector<AcGePoint3d>& p = primitive.points;
    if (primitive.kind == GiPrimitive::kPolygon && count == 1)
    {
        // A solid's corners run 1, 2, then 4, 3 across; a triangle repeats its last.
        writeEntityStart("SOLID", *handle++, owner, traits, "AcDbTrace");
        const AcGePoint3d corners[4] = {p[0], p[1], p.size() == 4 ? p[3] : p[2], p[2]};
        for (int k = 0; k < 4; ++k)
            o.groupPoint(10 + k, corners[k].x, corners[k].y, corners[k].z);
        return;
    }
    for (size_t k = 0; k < count; ++k)
    {
        const AcGePoint3d& a = p[k];
        const AcGePoint3d& b = p[(k + 1) % p.size()];
        writeEntityStart("LINE", *handle++, owner, traits, "AcDbLine");
        o.groupPoint(10, a.x, a.y, a.z);
        o.groupPoint(11, b.x, b.y, b.z);
    }
}

void DxfExport::writeDimensionBlock(const DimensionBlock& block)
{
    DbDxfWriter& o = m_out;
    o.groupAscii(0, "BLOCK");
    o.groupHandle(5, block.begin);
    o.groupHandle(330, block.record);
    o.groupAscii(100, "AcDbEntity");
    o.groupAscii(8, "0");
    o.groupAscii(100, "AcDbBlockBegin");
    o.group(2, block.name);
    o.groupInt(70, 1);
    o.groupPoint(10, 0.0, 0.0, 0.0);
    o.group(3, block.name);
    o.groupAscii(1, "");
    const Adesk::UInt64* handle = block.handles.data();
    for (const vdhost::GiPrimitive& primitive : block.picture)
        writePrimitive(primitive, block.record, handle);
    o.groupAscii(0, "ENDBLK");
    o.groupHandle(5, block.end);
    o.groupHandle(330, block.record);
    o.groupAscii(100, "AcDbEntity");
    o.groupAscii(8, "0");
    o.groupAscii(100, "AcDbBlockEnd");
}

Acad::ErrorStatus DxfExport::writeHeldEntity(const AcDbEntity& entity, Adesk::UInt64 handle,
                                             AcDbObjectId owner, bool paperSpace)
{
    DxfMemoryFiler filer(AcDb::kFileFiler, m_db);
    filer.setPrecision(-1);
    const Acad::ErrorStatus es = entity.dxfOut(&filer);
    if (es != Acad::eOk)
        return es;
    std::vector<DxfMemoryFiler::Item> items = filer.items();
    for (size_t i = 0; i < items.size() && items[i].code != 100; ++i)
        if (items[i].code == 330)
        {
            items[i].integer = owner.asOldId();
            break;
        }
    if (paperSpace)
        markPaperSpace(items);
    m_out.group(0, dxfTypeOf(entity.isA()));
    m_out.groupHandle(5, handle);
    m_out.writeItems(items);
    return Acad::eOk;
}

Acad::ErrorStatus DxfExport::writeEntity(AcDbObjectId id, bool paperSpace)
{
    Acad::ErrorStatus es = writeObject(id, paperSpace);
    const auto owned = m_owned.find(id);
    if (es != Acad::eOk || owned == m_owned.end())
        return es;
    for (const OwnedEntities::Item& item : owned->second.items)
    {
        if (item.entity != nullptr)
            es = writeHeldEntity(*item.entity, item.handle, id, paperSpace);
        else if (!item.id.isErased())
            es = writeObject(item.id, paperSpace);
        if (es != Acad::eOk)
            return es;
    }
    if (!owned->second.sequenceEnd.isNull())
        return writeObject(owned->second.sequenceEnd, paperSpace);
    // 0 SEQEND with the common entity groups of its owner's layer.
    m_out.groupAscii(0, "SEQEND");
    m_out.groupHandle(5, owned->second.newSequenceEnd);
    m_out.groupId(330, id);
    m_out.groupAscii(100, "AcDbEntity");
    if (paperSpace)
        m_out.groupInt(67, 1);
    m_out.group(8, owned->second.layer);
    return Acad::eOk;
}

Acad::ErrorStatus DxfExport::writeBlocks()
{
    DbDxfWriter& o = m_out;
    o.groupAscii(0, "SECTION");
    o.groupAscii(2, "BLOCKS");
    for (const AcDbObjectId& blockId : m_blocks)
    {
        std::wstring name;
        AcGePoint3d origin;
        bool anonymous = false;
        std::vector<AcDbObjectId> entities;
        {
            ReadOpen open(blockId);
            const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(open.object());
            if (block == nullptr)
                return open.openStatus() != Acad::eOk ? open.openStatus() : Acad::eWrongObjectType;
            name = block->nameText();
            origin = block->origin();
            anonymous = block->isAnonymous();
            for (const AcDbObjectId& id : block->entityIds())
                if (!id.isErased())
                    entities.push_back(id);
        }
        const bool paper = blockId == m_db->paperSpaceId();
        const bool space = paper || blockId == m_db->modelSpaceId();
        o.groupAscii(0, "BLOCK");
        o.groupHandle(5, m_blockBegin[blockId]);
        o.groupId(330, blockId);
        o.groupAscii(100, "AcDbEntity");
        if (paper)
            o.groupInt(67, 1);
        o.groupAscii(8, "0");
        o.groupAscii(100, "AcDbBlockBegin");
        o.group(2, name);
        o.groupInt(70, anonymous ? 1 : 0);
        o.groupPoint(10, origin.x, origin.y, origin.z);
        o.group(3, name);
        o.groupAscii(1, "");
        if (!space)
            for (const AcDbObjectId& id : entities)
            {
                const Acad::ErrorStatus es = writeEntity(id, false);
                if (es != Acad::eOk)
                    return es;
            }
        o.groupAscii(0, "ENDBLK");
        o.groupHandle(5, m_blockEnd[blockId]);
        o.groupId(330, blockId);
        o.groupAscii(100, "AcDbEntity");
        if (paper)
            o.groupInt(67, 1);
        o.groupAscii(8, "0");
        o.groupAscii(100, "AcDbBlockEnd");
    }
    for (const DimensionBlock& block : m_dimensionBlocks)
        writeDimensionBlock(block);
    o.groupAscii(0, "ENDSEC");
    return Acad::eOk;
}

Acad::ErrorStatus DxfExport::writeEntities()
{
    m_out.groupAscii(0, "SECTION");
    m_out.groupAscii(2, "ENTITIES");
    for (const AcDbObjectId& spaceId : {m_db->modelSpaceId(), m_db->paperSpaceId()})
    {
        if (spaceId.isNull())
            continue;
        std::vector<AcDbObjectId> entities;
        {
            ReadOpen open(spaceId);
            const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(open.object());
            if (block == nullptr)
                return open.openStatus() != Acad::eOk ? open.openStatus() : Acad::eWrongObjectType;
            for (const AcDbObjectId& id : block->entityIds())
                if (!id.isErased())
                    entities.push_back(id);
        }
        for (const AcDbObjectId& id : entities)
        {
            const Acad::ErrorStatus es = writeEntity(id, spaceId == m_db->paperSpaceId());
            if (es != Acad::eOk)
                return es;
        }
    }
    m_out.groupAscii(0, "ENDSEC");
    return Acad::eOk;
}

// The layouts of model and paper space (when the drawing keeps none): their dictionary and
// one LAYOUT each, with the plot settings at their defaults.
void DxfExport::writeLayouts()
{
    DbDxfWriter& o = m_out;
    const Adesk::UInt64 root = DbDxfWriter::handleOf(m_db->namedObjectsDictionaryId());
    o.groupAscii(0, "DICTIONARY");
    o.groupHandle(5, m_layoutDict);
    o.groupAscii(102, "{ACAD_REACTORS");
    o.groupHandle(330, root);
    o.groupAscii(102, "}");
    o.groupHandle(330, root);
    o.groupAscii(100, "AcDbDictionary");
    o.groupInt(281, 1);
    o.groupAscii(3, "Layout1");
    o.groupHandle(350, m_layoutOf[m_db->paperSpaceId()]);
    o.groupAscii(3, "Model");
    o.groupHandle(350, m_layoutOf[m_db->modelSpaceId()]);
    struct Layout
    {
        AcDbObjectId block;
        const char* name;
        int flags;
        int tab;
    };
    for (const Layout& layout :
         {Layout{m_db->modelSpaceId(), "Model", 1, 0}, Layout{m_db->paperSpaceId(), "Layout1", 0, 1}})
    {
        o.groupAscii(0, "LAYOUT");
        o.groupHandle(5, m_layoutOf[layout.block]);
        o.groupAscii(102, "{ACAD_REACTORS");
        o.groupHandle(330, m_layoutDict);
        o.groupAscii(102, "}");
        o.groupHandle(330, m_layoutDict);
        o.groupAscii(100, "AcDbPlotSettings");
        o.groupAscii(1, "");
        o.groupAscii(4, "");
        o.groupAscii(6, "");
        for (int code = 40; code <= 49; ++code)
            o.groupReal(code, 0.0);
        o.groupReal(140, 0.0);
        o.groupReal(141, 0.0);
        o.groupReal(142, 1.0);
        o.groupReal(143, 1.0);
        o.groupInt(70, 688);
        o.groupInt(72, 0);
        o.groupInt(73, 0);
        o.groupInt(74, 5);
        o.groupAscii(7, "");
        o.groupInt(75, 16);
        o.groupInt(76, 0);
        o.groupInt(77, 2);
        o.groupInt(78, 300);
        o.groupReal(147, 1.0);
        o.groupReal(148, 0.0);
        o.groupReal(149, 0.0);
        o.groupAscii(100, "AcDbLayout");
        o.groupAscii(1, layout.name);
        o.groupInt(70, layout.flags);
        o.groupInt(71, layout.tab);
        o.groupPoint2d(10, 0.0, 0.0);
        o.groupPoint2d(11, 420.0, 297.0);
        o.groupPoint(12, 0.0, 0.0, 0.0);
        o.groupPoint(14, 0.0, 0.0, 0.0);
        o.groupPoint(15, 0.0, 0.0, 0.0);
        o.groupReal(146, 0.0);
        o.groupPoint(13, 0.0, 0.0, 0.0);
        o.groupPoint(16, 1.0, 0.0, 0.0);
        o.groupPoint(17, 0.0, 1.0, 0.0);
        o.groupInt(76, 0);
        o.groupId(330, layout.block);
    }
}

Acad::ErrorStatus DxfExport::writeObjects()
{
    m_out.groupAscii(0, "SECTION");
    m_out.groupAscii(2, "OBJECTS");
    for (const AcDbObjectId& id : m_objects)
    {
        const Acad::ErrorStatus es = writeObject(id, false);
        if (es != Acad::eOk)
            return es;
    }
    if (m_writeLayouts)
        writeLayouts();
    m_out.groupAscii(0, "ENDSEC");
    return Acad::eOk;
}

Acad::ErrorStatus DxfExport::run()
{
    Acad::ErrorStatus es = collect();
    if (es != Acad::eOk)
        return es;
    writeHeader();
    writeClasses();
    es = writeTables();
    if (es == Acad::eOk)
        es = writeBlocks();
    if (es == Acad::eOk)
        es = writeEntities();
    if (es == Acad::eOk)
        es = writeObjects();
    if (es != Acad::eOk)
        return es;
    m_out.groupAscii(0, "EOF");
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus AcDbDatabase::dxfOut(const ACHAR* fileName, int precision)
{
    if (fileName == nullptr || fileName[0] == 0 || precision < 0 || precision > 16)
        return Acad::eInvalidInput;
    DxfExport exporter(this, precision);
    const Acad::ErrorStatus es = exporter.run();
    if (es != Acad::eOk)
        return es;
    const std::string path = vdhost::nativeFileName(fileName);
    // The drawing's own file is never replaced by its DXF, whatever path or link names it.
    if (!m_impl->fileName.empty())
    {
        std::error_code error;
        if (std::filesystem::equivalent(path, vdhost::nativeFileName(m_impl->fileName), error))
            return Acad::eInvalidInput;
    }
    // Written beside the target and renamed over it when whole: a failed write leaves what was
    // there.
    if (vdhost::replaceFileContents(path, exporter.takeText()) != 0)
        return Acad::eFileAccessErr;
    return Acad::eOk;
}
