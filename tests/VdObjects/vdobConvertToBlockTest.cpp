// Converting custom entities to anonymous blocks and erasing them afterwards: which entities
// are converted, the block and its reference, the layer modes, flattening onto the UCS, an
// owner that cannot be opened, and the erase flag.

#include "ElementTestSupport.h"

#include "VdDbArc.h"
#include "VdDbLine.h"
#include "vdobConvertToBlock.h"
#include "vdobFunctions.h"

#include "vdutDatabase.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdobConvertToBlockTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::modelSpaceIds;

// Absolute tolerance for the heights and plan coordinates compared below. The heights used, 0, 5
// and 7, lie so far apart that a match within it is unambiguous.
constexpr double kTol = 1e-9;

std::wstring layerNameOf(const AcDbEntity& entity)
{
    // The string returned by layer() belongs to the caller. It is copied into the wstring first
    // and then released with acutDelString; a null name becomes an empty string.
    ACHAR* name = entity.layer();
    std::wstring text = name != nullptr ? name : L"";
    acutDelString(name);
    return text;
}

// The entities of a block, opened for read one at a time and copied out as clones.
std::vector<std::unique_ptr<AcDbEntity>> blockContents(const AcDbObjectId& blockId)
{
    // Clones are handed out so that callers can inspect the elements after the block and its
    // entities are closed again. A block that cannot be opened gives the same empty result as an
    // empty block, so callers that need elements must check for that themselves.
    std::vector<std::unique_ptr<AcDbEntity>> copies;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk)
        return copies;
    // newIterator allocates the iterator and leaves it to the caller, hence the delete after the
    // loop.
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; !it->done(); it->step())
    {
        AcDbObjectId id;
        it->getEntityId(id);
        // The pointer closes its entity at the end of each pass, so the clone is the only thing
        // that survives. Entities that cannot be opened are left out without a report.
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk)
            copies.emplace_back(AcDbEntity::cast(entity->clone()));
    }
    delete it;
    return copies;
}

// The z of every vertex of a recorded plan or 3-D polyline and of every arc's centre.
std::vector<double> heightsOf(const std::vector<std::unique_ptr<AcDbEntity>>& entities)
{
    // A plan polyline has one elevation for all its vertices and an arc one centre, so each adds a
    // single value, while a 3-D polyline adds one per vertex. Other entity types add nothing. A
    // 3-D polyline from z 5 to z 7 therefore yields 5 and 7.
    std::vector<double> heights;
    for (const auto& entity : entities)
    {
        if (const auto* polyline = AcDbPolyline::cast(entity.get()))
            heights.push_back(polyline->elevation());
        else if (const auto* arc = AcDbArc::cast(entity.get()))
            heights.push_back(arc->center().z);
        else if (const auto* poly3d = AcDb3dPolyline::cast(entity.get()))
        {
            // The caller owns the vertex iterator; the unique_ptr frees it.
            std::unique_ptr<AcDbObjectIterator> it(poly3d->vertexIterator());
            for (it->start(); !it->done(); it->step())
                if (const auto* vertex = AcDb3dPolylineVertex::cast(it->entity()))
                    heights.push_back(vertex->position().z);
        }
    }
    return heights;
}

// Gives each test a fresh drawing and makes it the working database. That matters because the
// conversion and layer functions are called without a database argument, while the helpers here
// read m_db directly: both must mean the same drawing.
class VdobConvertToBlock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        // The layer has to exist before addOnRoad runs, because setLayer by name fails for a name
        // missing from the layer table.
        AcDbObjectId road;
        ASSERT_EQ(vddbAddLayer(L"ROAD", road, 2, AcDb::kLnWtByLwDefault), Acad::eOk);
    }
    void TearDown() override
    {
        // m_db is destroyed after TearDown, so the host must stop pointing at it here or it would
        // keep a dangling working database.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::unloadAllModules();
    }

    // Layer and colour are set while the entity is still outside the drawing, so it needs no
    // reopening. The default colour 3 lets a test recognise a property taken over from the source.
    AcDbObjectId addOnRoad(AcDbEntity* entity, Adesk::UInt16 color = 3)
    {
        entity->setLayer(L"ROAD");
        entity->setColorIndex(color);
        return appendToModelSpace(m_db, entity);
    }

    // The block references of model space.
    std::vector<AcDbObjectId> references()
    {
        // The order of model space is kept. The tests depend on it: they take the last entries as
        // the newest references and match them by index to their sources.
        std::vector<AcDbObjectId> found;
        for (const AcDbObjectId& id : modelSpaceIds(m_db))
        {
            // Opening with the block reference type doubles as the type test: any other entity
            // gives a status different from eOk and is passed over.
            AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
            if (reference.openStatus() == Acad::eOk)
                found.push_back(id);
        }
        return found;
    }

    // The anonymous blocks of the drawing that are not erased.
    int anonymousBlocks()
    {
        int count = 0;
        AcDbObjectPointer<AcDbBlockTable> table(m_db.blockTableId(), AcDb::kForRead);
        AcDbBlockTableIterator* it = nullptr;
        // A block table iterator skips erased records by default, which is why a block that was
        // made and then erased again is not counted.
        table->newIterator(it);
        for (; !it->done(); it->step())
        {
            // getRecord hands back a plain open pointer, so unlike the smart pointers elsewhere it
            // must be closed by hand on each pass.
            AcDbBlockTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk)
                continue;
            count += record->isAnonymous() ? 1 : 0;
            record->close();
        }
        delete it;
        return count;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdobConvertToBlock, OnlyCustomEntitiesBecomeBlocksHoldingWhatTheyDraw)
{
    const AcDbObjectId line = addOnRoad(new VdDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0)));
    const AcDbObjectId plain = addOnRoad(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    const AcDbObjectId arc =
        addOnRoad(new VdDbArc(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), 0), 5);
    // The array is both input and output: four ids go in, and the conversion drops the plain line
    // and the null id, leaving the line and the arc in their original order.
    AcArray<AcDbObjectId> ids;
    for (const AcDbObjectId& id : {line, plain, AcDbObjectId::kNull, arc})
        ids.append(id);
    // Dropping ids is no failure, so the result is still eOk. Mode 0 needs no layer name, prefix
    // or suffix, hence the three null pointers.
    ASSERT_EQ(vdobConvertVdEntityToBlock(ids, 0, nullptr, nullptr, nullptr, false, false), Acad::eOk);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], line);
    EXPECT_EQ(ids[1], arc);
    EXPECT_EQ(anonymousBlocks(), 2);

    const auto inserted = references();
    ASSERT_EQ(inserted.size(), 2u);
    // References are expected in the order of the ids, so index i pairs a source with its
    // reference and its colour: 3 is the default of addOnRoad, 5 was passed for the arc.
    const AcDbObjectId sources[2] = {line, arc};
    const Adesk::UInt16 colors[2] = {3, 5};
    for (std::size_t i = 0; i < 2; ++i)
    {
        AcDbObjectPointer<AcDbBlockReference> reference(inserted[i], AcDb::kForRead);
        // An insertion at the origin without rotation means the block holds its elements in
        // drawing coordinates. The extents below can therefore be compared without a transform.
        EXPECT_EQ(reference->position(), AcGePoint3d::kOrigin);
        EXPECT_EQ(reference->rotation(), 0.0);
        EXPECT_EQ(reference->normal(), AcGeVector3d::kZAxis);
        EXPECT_EQ(layerNameOf(*reference), L"ROAD");
        EXPECT_EQ(reference->colorIndex(), colors[i]);
        EXPECT_EQ(reference->ownerId(), m_db.currentSpaceId());

        // Exploding the reference gives what the source explodes into: the recorded graphics.
        AcDbVoidPtrArray fromBlock, fromSource;
        ASSERT_EQ(reference->explode(fromBlock), Acad::eOk);
        {
            AcDbObjectPointer<AcDbEntity> source(sources[i], AcDb::kForRead);
            ASSERT_EQ(source->explode(fromSource), Acad::eOk);
        }
        ASSERT_EQ(fromBlock.length(), fromSource.length());
        // Two empty results would also have equal lengths, so this makes sure that something is
        // really compared.
        ASSERT_GT(fromBlock.length(), 0);
        for (int k = 0; k < fromBlock.length(); ++k)
        {
            // explode leaves the new entities to the caller as bare pointers; the unique_ptrs take
            // them over so that each pair is freed after its comparison.
            std::unique_ptr<AcDbEntity> a(static_cast<AcDbEntity*>(fromBlock[k]));
            std::unique_ptr<AcDbEntity> b(static_cast<AcDbEntity*>(fromSource[k]));
            EXPECT_EQ(a->isA(), b->isA());
            AcDbExtents ea, eb;
            ASSERT_EQ(a->getGeomExtents(ea), Acad::eOk);
            ASSERT_EQ(b->getGeomExtents(eb), Acad::eOk);
            EXPECT_TRUE(ea.minPoint().isEqualTo(eb.minPoint()));
            EXPECT_TRUE(ea.maxPoint().isEqualTo(eb.maxPoint()));
        }
    }
    // The sources stay until they are erased.
    AcDbObjectPointer<VdDbLine> still(line, AcDb::kForRead);
    EXPECT_EQ(still.openStatus(), Acad::eOk);
}

TEST_F(VdobConvertToBlock, LayerModesNameTheTargetLayer)
{
    // Arguments a mode should not use are filled with telling text such as IGNORED, so that using
    // them would show in the layer name. Mode 2 builds prefix, source layer and suffix: EXP_ +
    // ROAD + _B gives EXP_ROAD_B, and with a null prefix ROAD_B. Mode 5 ends on layer 0.
    const struct
    {
        int mode;
        const wchar_t* name;
        const wchar_t* prefix;
        const wchar_t* suffix;
        bool putOnLayer;
        const wchar_t* expected;
    } cases[] = {
        {0, L"IGNORED", L"P_", L"_S", false, L"ROAD"},         {1, L"GIVEN", L"P_", L"_S", true, L"GIVEN"},
        {2, L"IGNORED", L"EXP_", L"_B", false, L"EXP_ROAD_B"}, {2, nullptr, nullptr, L"_B", true, L"ROAD_B"},
        {5, L"IGNORED", nullptr, nullptr, true, L"0"},
    };
    for (const auto& c : cases)
    {
        // All cases run in the same drawing, so entities and references of earlier cases are still
        // there; the last reference is the one made by this case.
        const AcDbObjectId id = addOnRoad(new VdDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
        AcArray<AcDbObjectId> ids;
        ids.append(id);
        ASSERT_EQ(vdobConvertVdEntityToBlock(ids, c.mode, c.name, c.prefix, c.suffix, c.putOnLayer, false),
                  Acad::eOk);
        const auto inserted = references();
        ASSERT_FALSE(inserted.empty());
        AcDbObjectPointer<AcDbBlockReference> reference(inserted.back(), AcDb::kForRead);
        EXPECT_EQ(layerNameOf(*reference), c.expected) << c.mode;
        // A layer made for the conversion has colour 7.
        AcDbObjectId layerId;
        ASSERT_EQ(vddbGetLayerIdFromString(c.expected, layerId), Acad::eOk);
        // ROAD comes from the fixture and layer 0 exists in every drawing, so the colour of a
        // newly made layer can be checked only for the other names.
        if (std::wstring(c.expected) != L"ROAD" && std::wstring(c.expected) != L"0")
        {
            AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId, AcDb::kForRead);
            EXPECT_EQ(layer->color().colorIndex(), 7);
        }
        // The elements inside keep the layer they were drawn on unless moved to the target.
        for (const auto& element : blockContents(reference->blockTableRecord()))
            EXPECT_EQ(layerNameOf(*element), c.putOnLayer ? std::wstring(c.expected) : L"ROAD") << c.mode;
    }
}

TEST_F(VdobConvertToBlock, FlatteningProjectsTheElementsOntoTheUcsPlane)
{
    // The pass without flattening is the control: it shows that heights 5 and 7 are present when
    // nothing is projected, so their absence in the second pass means something.
    for (const bool flatten : {false, true})
    {
        // The line slopes from z 5 to z 7 while the arc lies level at z 5, so both a varying and a
        // constant height are covered.
        const AcDbObjectId line = addOnRoad(new VdDbLine(AcGePoint3d(0, 0, 5), AcGePoint3d(10, 0, 7)));
        const AcDbObjectId arc =
            addOnRoad(new VdDbArc(AcGePoint3d(10, 0, 5), AcGePoint3d(0, 0, 5), AcGePoint3d(0, 10, 5), 0));
        AcArray<AcDbObjectId> ids;
        ids.append(line);
        ids.append(arc);
        ASSERT_EQ(vdobConvertVdEntityToBlock(ids, 0, nullptr, nullptr, nullptr, false, flatten), Acad::eOk);
        const auto inserted = references();
        // Guards the unsigned subtraction below, which would wrap around with fewer than two
        // references.
        ASSERT_GE(inserted.size(), 2u);
        std::vector<std::unique_ptr<AcDbEntity>> elements;
        // Only the last two references belong to this pass. In the second pass there are four, so
        // the loop visits indexes 2 and 3.
        for (std::size_t i = inserted.size() - 2; i < inserted.size(); ++i)
        {
            AcDbObjectPointer<AcDbBlockReference> reference(inserted[i], AcDb::kForRead);
            for (auto& element : blockContents(reference->blockTableRecord()))
                elements.push_back(std::move(element));
        }
        const std::vector<double> heights = heightsOf(elements);
        // Without any height the flattened checks would pass with nothing tested.
        ASSERT_FALSE(heights.empty());
        bool sawFive = false, sawSeven = false;
        for (const double z : heights)
        {
            if (flatten)
            {
                // No UCS is set in this test, so its plane is the world XY plane and each
                // projected height is 0.
                EXPECT_NEAR(z, 0.0, kTol);
            }
            sawFive = sawFive || std::abs(z - 5.0) < kTol;
            sawSeven = sawSeven || std::abs(z - 7.0) < kTol;
        }
        EXPECT_EQ(sawFive, !flatten);
        EXPECT_EQ(sawSeven, !flatten);
        // The line from (0, 0, 5) to (10, 0, 7) keeps its plan ends.
        bool sawStart = false, sawEnd = false;
        for (const auto& element : elements)
            if (const auto* poly3d = AcDb3dPolyline::cast(element.get()))
            {
                std::unique_ptr<AcDbObjectIterator> it(poly3d->vertexIterator());
                for (it->start(); !it->done(); it->step())
                    if (const auto* vertex = AcDb3dPolylineVertex::cast(it->entity()))
                    {
                        const AcGePoint3d p = vertex->position();
                        sawStart = sawStart || (std::abs(p.x) < kTol && std::abs(p.y) < kTol);
                        sawEnd = sawEnd || (std::abs(p.x - 10) < kTol && std::abs(p.y) < kTol);
                    }
            }
        EXPECT_TRUE(sawStart);
        EXPECT_TRUE(sawEnd);
    }
}

TEST_F(VdobConvertToBlock, AnOwnerThatCannotBeOpenedLeavesNoBlockBehind)
{
    const AcDbObjectId line = addOnRoad(new VdDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
    AcArray<AcDbObjectId> ids;
    ids.append(line);
    {
        // Model space held open for write: the conversion cannot append its reference.
        AcDbObjectPointer<AcDbBlockTableRecord> model(m_db.currentSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(model.openStatus(), Acad::eOk);
        // An entity whose reference cannot be placed does not turn the result into an error; a
        // caller sees it only from the missing reference.
        EXPECT_EQ(vdobConvertVdEntityToBlock(ids, 0, nullptr, nullptr, nullptr, false, false), Acad::eOk);
    }
    EXPECT_TRUE(references().empty());
    // A block without a reference would be left over in the drawing, so none may remain after the
    // failure.
    EXPECT_EQ(anonymousBlocks(), 0);
    // The id stays in the list although nothing was inserted for it, so the list alone does not
    // tell which entities were converted.
    EXPECT_EQ(ids.length(), 1);
}

TEST_F(VdobConvertToBlock, ErasingEnablesErasureAndRestoresTheFlag)
{
    // Both starting values are needed: with 0 a flag left switched on would be noticed, with 1 a
    // flag simply reset to 0.
    for (const int flagBefore : {0, 1})
    {
        const AcDbObjectId first = addOnRoad(new VdDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
        const AcDbObjectId second = addOnRoad(new VdDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(4, 1, 0)));
        {
            // The second entity is erased beforehand, so the list holds one id that is already
            // gone. It must count as done, not as failed.
            AcDbObjectPointer<AcDbEntity> erased(second, AcDb::kForWrite);
            ASSERT_EQ(erased->erase(), Acad::eOk);
        }
        vdobSetEraseEnabled(flagBefore);
        AcArray<AcDbObjectId> ids, failed;
        ids.append(first);
        ids.append(second);
        failed.append(first); // emptied first
        EXPECT_TRUE(vdobEraseEntitiesForConvertToBlock(ids, &failed));
        EXPECT_TRUE(failed.isEmpty());
        EXPECT_EQ(vdobIsEraseEnabled(), flagBefore);
        AcDbObjectPointer<AcDbEntity> gone(first, AcDb::kForRead);
        EXPECT_EQ(gone.openStatus(), Acad::eWasErased);
    }
    // An entity that cannot be opened for write is reported; the others are erased anyway.
    const AcDbObjectId busy = addOnRoad(new VdDbLine(AcGePoint3d(0, 2, 0), AcGePoint3d(4, 2, 0)));
    const AcDbObjectId idle = addOnRoad(new VdDbLine(AcGePoint3d(0, 3, 0), AcGePoint3d(4, 3, 0)));
    // The busy entity comes first, so the idle one is erased only if the loop carries on after a
    // failure.
    AcArray<AcDbObjectId> ids, failed;
    ids.append(busy);
    ids.append(idle);
    {
        // Holding the entity for write makes the function's own attempt to open it fail. The scope
        // ends before the results are checked.
        AcDbObjectPointer<AcDbEntity> held(busy, AcDb::kForWrite);
        EXPECT_FALSE(vdobEraseEntitiesForConvertToBlock(ids, &failed));
    }
    ASSERT_EQ(failed.length(), 1);
    EXPECT_EQ(failed[0], busy);
    AcDbObjectPointer<AcDbEntity> erased(idle, AcDb::kForRead);
    EXPECT_EQ(erased.openStatus(), Acad::eWasErased);
    // An empty list counts as success, and the array for failed ids may be null.
    EXPECT_TRUE(vdobEraseEntitiesForConvertToBlock(AcArray<AcDbObjectId>(), nullptr));
}
} // namespace
} // namespace vdobConvertToBlockTest
