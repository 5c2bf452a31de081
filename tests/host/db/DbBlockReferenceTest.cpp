/*
 * Exercises block references against a small block built anew for each test. The tests go from the
 * placement matrix, built and taken apart again, to explode, extents, drawing and intersection
 * geometry, which must agree with it. Attributes are followed in two states: held inside a
 * reference that is not in a database, and as owned objects with ids once it is. The later tests
 * send references through DWG and DXF streams, deep cloning and whole files. Objects added to the
 * drawing have to be closed before another part of a test opens them by id.
 */
#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbText.h"
#include "db/DbEntityGeometry.h"
#include "db/DbMTextFormat.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "DxfAudit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace dbBlockReferenceTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

// Compares coordinate by coordinate, so a failure names the axis that is off. A mismatch does not
// end the calling test.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Owns what an explode hands over.
struct Pieces
{
    // The unique_ptrs delete the entities when the test leaves its scope, also when an ASSERT
    // returns early.
    std::vector<std::unique_ptr<AcDbEntity>> items;
    explicit Pieces(const AcDbVoidPtrArray& array)
    {
        // The array holds untyped pointers. From here on they belong to this object and must not
        // be deleted through the array as well.
        for (void* item : array)
            items.emplace_back(static_cast<AcDbEntity*>(item));
    }
};

// A drawing with block "POLE" (base point (1, 0, 0)): a line (1, 0)-(3, 0) and an attribute
// definition at (1, 1).
class DbBlockReferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord();
        block->setName(L"POLE");
        block->setOrigin(AcGePoint3d(1, 0, 0));
        // Adding the record gives it its id and leaves it open, so the entities can be appended
        // before it is closed.
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0));
        // lineId and blockId are filled by these calls. An appended entity stays open until its
        // own close.
        ASSERT_EQ(block->appendAcDbEntity(lineId, line), Acad::eOk);
        line->close();
        auto* definition = new AcDbAttributeDefinition(AcGePoint3d(1, 1, 0), L"?", L"NUMBER", L"Pole number");
        AcDbObjectId definitionId;
        block->appendAcDbEntity(definitionId, definition);
        definition->close();
        block->close();
    }
    // The database is a fixture member and is destroyed after this call, so the working database
    // must be reset first or it would point at a dead object.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    // A resident reference in model space, left closed.
    AcDbObjectId appendReference(AcDbBlockReference* reference)
    {
        // The drawing owns the reference once it is appended, and callers reopen it by the
        // returned id. Model space is held for writing just until the return, so a caller must not
        // have it open itself.
        AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, reference), Acad::eOk);
        reference->close();
        return id;
    }

    AcDbDatabase db;
    AcDbObjectId blockId;
    AcDbObjectId lineId;
};
} // namespace

// The transform takes the base point to the position, then scales, turns and lays the block
// into the plane of the normal; setBlockTransform takes such a transform apart again.
TEST_F(DbBlockReferenceTest, BlockTransformMapsTheBaseToThePosition)
{
    AcDbBlockReference reference(AcGePoint3d(10, 10, 0), blockId);
    reference.setRotation(kPi / 2);
    reference.setScaleFactors(AcGeScale3d(2, 2, 2));
    const AcGeMatrix3d m = reference.blockTransform();
    // For the line's end, (3, 0) less the base (1, 0) is (2, 0), scaled (4, 0), turned a quarter
    // (0, 4), and moved to (10, 14). The point (1, 1) goes through (0, 1), (0, 2) and (-2, 0) to
    // (8, 10).
    expectPoint(m * AcGePoint3d(1, 0, 0), AcGePoint3d(10, 10, 0));
    expectPoint(m * AcGePoint3d(3, 0, 0), AcGePoint3d(10, 14, 0));
    expectPoint(m * AcGePoint3d(1, 1, 0), AcGePoint3d(8, 10, 0));

    struct Case
    {
        AcGeVector3d normal;
        double rotation;
        AcGeScale3d scale;
    };
    // The cases cover unequal factors, a mirrored X with a rotation beyond half a turn, a reversed
    // normal, and an oblique normal that is not of unit length together with a negative Y.
    const Case cases[] = {
        {{0, 0, 1}, 0.3, {1, 2, 3}},
        {{0, 0, 1}, 4.0, {-1, 1, 1}},
        {{0, 0, -1}, 1.0, {2, 2, 2}},
        {{1, 2, 3}, 2.5, {0.5, -0.25, 4}},
    };
    for (const Case& c : cases)
    {
        AcDbBlockReference source(AcGePoint3d(4, -2, 7), blockId);
        source.setNormal(c.normal);
        source.setRotation(c.rotation);
        source.setScaleFactors(c.scale);
        // The target starts at the origin with default values, so whatever matches afterwards came
        // out of the matrix.
        AcDbBlockReference target(AcGePoint3d::kOrigin, blockId);
        ASSERT_EQ(target.setBlockTransform(source.blockTransform()), Acad::eOk);
        // The matrices are compared and not the separate values, because one matrix has several
        // splits: the scale (-1, 1, 1) equals (1, -1, 1) with half a turn more.
        EXPECT_TRUE(target.blockTransform().isEqualTo(source.blockTransform()));
    }
    // Starting from the identity, this entry makes x' = x + y. The axes are then no longer at
    // right angles, which no rotation with scale factors can express.
    AcGeMatrix3d shear;
    shear(0, 1) = 1.0;
    EXPECT_EQ(reference.setBlockTransform(shear), Acad::eNotApplicable);
    // A zero factor would flatten the block and leave a matrix without an inverse.
    EXPECT_EQ(reference.setScaleFactors(AcGeScale3d(1, 0, 1)), Acad::eInvalidInput);
}

// A plan mirror comes out as a negative X scale about the same normal.
TEST_F(DbBlockReferenceTest, MirrorBecomesANegativeXScale)
{
    AcDbBlockReference reference(AcGePoint3d(5, 0, 0), blockId);
    // The mirror plane passes through the origin with X as its normal, so x changes sign and the
    // position (5, 0, 0) goes to (-5, 0, 0).
    const AcGeMatrix3d mirror =
        AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
    // Has to be computed before transformBy, which changes the reference and with it
    // blockTransform.
    const AcGeMatrix3d expected = mirror * reference.blockTransform();
    ASSERT_EQ(reference.transformBy(mirror), Acad::eOk);
    EXPECT_TRUE(reference.normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_NEAR(reference.scaleFactors().sx, -1.0, kTol);
    EXPECT_NEAR(reference.scaleFactors().sy, 1.0, kTol);
    expectPoint(reference.position(), AcGePoint3d(-5, 0, 0));
    EXPECT_TRUE(reference.blockTransform().isEqualTo(expected));

    // The insertion point is the grip and the insertion snap; moving it carries the attributes.
    auto* attribute = new AcDbAttribute(AcGePoint3d(1, 1, 0), L"v", L"T");
    reference.appendAttribute(attribute);
    AcGePoint3dArray grips, snaps;
    AcDbIntArray modes, ids;
    ASSERT_EQ(reference.getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 1);
    expectPoint(grips[0], AcGePoint3d(-5, 0, 0));
    ASSERT_EQ(reference.getOsnapPoints(AcDb::kOsModeIns, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(),
                                       snaps, ids),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    expectPoint(snaps[0], AcGePoint3d(-5, 0, 0));
    AcDbIntArray first;
    // Grip indices count from 0, and this is the one grip found above. The offset is a
    // displacement, so (0, 2, 0) takes the attribute from (1, 1) to (1, 3).
    first.append(0);
    ASSERT_EQ(reference.moveGripPointsAt(first, AcGeVector3d(0, 2, 0)), Acad::eOk);
    expectPoint(reference.position(), AcGePoint3d(-5, 2, 0));
    expectPoint(attribute->position(), AcGePoint3d(1, 3, 0));
}

// Explode hands over the block's entities carried by the transform (the attribute definition
// as such) and each visible attribute as a text; extents and drawing agree with it.
TEST_F(DbBlockReferenceTest, ExplodeExtentsAndDrawingFollowTheTransform)
{
    // The same placement as in the transform test, so the line must again run from (10, 10) to
    // (10, 14).
    AcDbBlockReference reference(AcGePoint3d(10, 10, 0), blockId);
    reference.setRotation(kPi / 2);
    reference.setScaleFactors(AcGeScale3d(2, 2, 2));
    auto* shownAttribute = new AcDbAttribute(AcGePoint3d(20, 20, 0), L"P-17", L"NUMBER");
    auto* hiddenAttribute = new AcDbAttribute(AcGePoint3d(30, 30, 0), L"secret", L"CODE");
    // This attribute must leave no trace in the pieces, the extents or the drawing.
    hiddenAttribute->setInvisible(true);
    ASSERT_EQ(reference.appendAttribute(shownAttribute), Acad::eOk);
    ASSERT_EQ(reference.appendAttribute(hiddenAttribute), Acad::eOk);

    AcDbVoidPtrArray array;
    ASSERT_EQ(reference.explode(array), Acad::eOk);
    const Pieces pieces(array);
    // The line, the attribute definition and the visible attribute. The block's entities come
    // first in the order they were appended, and the attributes follow.
    ASSERT_EQ(pieces.items.size(), 3u);
    const AcDbLine* line = AcDbLine::cast(pieces.items[0].get());
    ASSERT_NE(line, nullptr);
    expectPoint(line->startPoint(), AcGePoint3d(10, 10, 0));
    expectPoint(line->endPoint(), AcGePoint3d(10, 14, 0));
    // isA gives the exact class, whereas cast also accepts derived ones. The definition passes
    // AcDbText::cast on the next line, so a cast alone could not tell it from a plain text.
    EXPECT_EQ(pieces.items[1]->isA(), AcDbAttributeDefinition::desc());
    expectPoint(AcDbText::cast(pieces.items[1].get())->position(), AcGePoint3d(8, 10, 0));
    EXPECT_EQ(pieces.items[2]->isA(), AcDbText::desc());
    EXPECT_STREQ(AcDbText::cast(pieces.items[2].get())->textStringConst(), L"P-17");

    // Extents: the line and the visible attribute's box.
    AcDbExtents expected;
    // Both calls work on one box, which ends as the union of the two pieces. The definition's
    // piece is left out: it stands at (8, 10), to the left of the line.
    line->getGeomExtents(expected);
    pieces.items[2]->getGeomExtents(expected);
    AcDbExtents extents;
    ASSERT_EQ(reference.getGeomExtents(extents), Acad::eOk);
    expectPoint(extents.minPoint(), expected.minPoint());
    expectPoint(extents.maxPoint(), expected.maxPoint());

    // Drawing: the line under the transform, no definition, the visible attribute.
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&reference);
    std::vector<std::wstring> texts;
    bool lineDrawn = false;
    // Anything other than a text that has two points is taken to be the line. The flag is needed
    // because the point checks would pass unnoticed if no such primitive came.
    for (const auto& primitive : list)
    {
        if (primitive.kind == vdhost::GiPrimitive::kText)
            texts.push_back(primitive.text);
        else if (primitive.points.size() == 2)
        {
            expectPoint(primitive.points[0], AcGePoint3d(10, 10, 0));
            expectPoint(primitive.points[1], AcGePoint3d(10, 14, 0));
            lineDrawn = true;
        }
    }
    EXPECT_TRUE(lineDrawn);
    // Comparing the whole list also rules out the hidden attribute's text and one drawn for the
    // definition.
    EXPECT_EQ(texts, std::vector<std::wstring>{L"P-17"});

    // Intersections see the exploded line.
    vdhost::DbEntityGeometry geometry;
    ASSERT_TRUE(vdhost::entityGeometry(reference, geometry));
    AcGePoint3d start;
    // The first piece is the block's line, so its start is the image of the base point.
    ASSERT_TRUE(geometry.pieces.front().curve->hasStartPoint(start));
    expectPoint(start, AcGePoint3d(10, 10, 0));
}

// A resident reference owns its attributes as objects; the iterator names them; transforms,
// property changes and erasing reach them.
TEST_F(DbBlockReferenceTest, ResidentAttributesAreOwnedObjects)
{
    auto* inside = new AcDbAttribute(AcGePoint3d(1, 0, 0), L"early", L"A");
    auto* reference = new AcDbBlockReference(AcGePoint3d(0, 0, 0), blockId);
    reference->appendAttribute(inside); // kept inside until the reference is resident
    // Appending the reference must bring the early attribute into the database too. The iterator
    // loop below checks this through its id and owner.
    const AcDbObjectId referenceId = appendReference(reference);

    AcDbObjectId attributeId;
    {
        AcDbObjectPointer<AcDbBlockReference> open(referenceId, AcDb::kForWrite);
        auto* attribute = new AcDbAttribute(AcGePoint3d(2, 0, 0), L"late", L"B");
        ASSERT_EQ(open->appendAttribute(attributeId, attribute), Acad::eOk);
        EXPECT_FALSE(attributeId.isNull());
        EXPECT_EQ(attribute->ownerId(), referenceId);
        attribute->close();
        // The same attribute a second time is refused, because it already has a place in the
        // database.
        EXPECT_EQ(open->appendAttribute(attribute), Acad::eAlreadyInDb);
        EXPECT_EQ(open->appendAttribute(nullptr), Acad::eNullEntityPointer);
    }
    {
        AcDbObjectPointer<AcDbBlockReference> open(referenceId, AcDb::kForRead);
        // The refused append must not take the attribute over, so the unique_ptr remains its owner
        // and deletes it.
        auto spare = std::make_unique<AcDbAttribute>();
        EXPECT_EQ(open->appendAttribute(spare.get()), Acad::eNotOpenForWrite);
    }

    std::vector<std::wstring> tags;
    {
        AcDbObjectPointer<AcDbBlockReference> open(referenceId, AcDb::kForRead);
        std::unique_ptr<AcDbObjectIterator> it(open->attributeIterator());
        // The iterator is put on the first attribute by start. For a resident reference it yields
        // ids, and each attribute is opened on its own.
        for (it->start(); !it->done(); it->step())
        {
            ASSERT_FALSE(it->objectId().isNull());
            AcDbObjectPointer<AcDbAttribute> attribute(it->objectId(), AcDb::kForRead);
            ASSERT_EQ(attribute.openStatus(), Acad::eOk);
            EXPECT_EQ(attribute->ownerId(), referenceId);
            tags.push_back(attribute->tagConst());
        }
    }
    // The attribute kept from before the reference was resident comes ahead of the one appended
    // later.
    EXPECT_EQ(tags, (std::vector<std::wstring>{L"A", L"B"}));

    {
        AcDbObjectPointer<AcDbBlockReference> open(referenceId, AcDb::kForWrite);
        ASSERT_EQ(open->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0))), Acad::eOk);
        ASSERT_EQ(open->setColorIndex(3), Acad::eOk);
    }
    {
        // The attribute is opened by its own id, which shows that the change reached the stored
        // object: (2, 0) moved by (0, 5) is (2, 5).
        AcDbObjectPointer<AcDbAttribute> attribute(attributeId, AcDb::kForRead);
        expectPoint(attribute->position(), AcGePoint3d(2, 5, 0));
        EXPECT_EQ(attribute->colorIndex(), 3);
    }
    // A clone of a resident reference takes copies of the attributes inside it.
    {
        AcDbObjectPointer<AcDbBlockReference> open(referenceId, AcDb::kForRead);
        // The clone belongs to no database, so the caller owns it, and the unique_ptr releases it.
        std::unique_ptr<AcDbBlockReference> copy(static_cast<AcDbBlockReference*>(open->clone()));
        ASSERT_NE(copy, nullptr);
        std::unique_ptr<AcDbObjectIterator> it(copy->attributeIterator());
        std::vector<std::wstring> copied;
        for (it->start(); !it->done(); it->step())
        {
            // The copies have neither id nor owner id. They can be reached through entity() and
            // not by opening an id.
            EXPECT_TRUE(it->objectId().isNull());
            const AcDbAttribute* attribute = AcDbAttribute::cast(it->entity());
            ASSERT_NE(attribute, nullptr);
            EXPECT_TRUE(attribute->ownerId().isNull());
            copied.push_back(attribute->tagConst());
        }
        EXPECT_EQ(copied, tags);
    }
    {
        AcDbObjectPointer<AcDbBlockReference> open(referenceId, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    // The id outlives the erasing and can still be asked for its state, though nothing here erased
    // the attribute directly.
    EXPECT_TRUE(attributeId.isErased());
}

// A non-resident reference keeps its attributes inside: the iterator hands them out, filing and
// cloning copy them.
TEST_F(DbBlockReferenceTest, NonResidentAttributesTravelInsideTheStream)
{
    AcDbBlockReference reference(AcGePoint3d(3, 4, 0), blockId);
    reference.setScaleFactors(AcGeScale3d(2, 3, 1));
    reference.setRotation(0.7);
    // The attributes are handed over without keeping a pointer, as the reference owns them from
    // this call on.
    reference.appendAttribute(new AcDbAttribute(AcGePoint3d(1, 0, 0), L"one", L"A"));
    reference.appendAttribute(new AcDbAttribute(AcGePoint3d(2, 0, 0), L"two", L"B"));

    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, &db);
    ASSERT_EQ(reference.dwgOutFields(&filer), Acad::eOk);
    // The filer stands behind the last item written, so it must go back before the same stream is
    // read.
    filer.rewind();
    AcDbBlockReference fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&filer), Acad::eOk);
    std::unique_ptr<AcDbBlockReference> cloned(static_cast<AcDbBlockReference*>(reference.clone()));
    ASSERT_NE(cloned, nullptr);

    // The copy read from the stream and the clone must pass the same checks. The casts give both
    // list elements one pointer type, which the braced list needs.
    for (const AcDbBlockReference* copy : {static_cast<const AcDbBlockReference*>(&fromDwg),
                                           static_cast<const AcDbBlockReference*>(cloned.get())})
    {
        EXPECT_EQ(copy->blockTableRecord(), blockId);
        EXPECT_TRUE(copy->blockTransform().isEqualTo(reference.blockTransform()));
        std::unique_ptr<AcDbObjectIterator> it(copy->attributeIterator());
        std::vector<std::wstring> texts;
        for (it->start(); !it->done(); it->step())
        {
            const AcDbAttribute* attribute = AcDbAttribute::cast(it->entity());
            ASSERT_NE(attribute, nullptr);
            EXPECT_TRUE(it->objectId().isNull());
            texts.push_back(attribute->textStringConst());
        }
        EXPECT_EQ(texts, (std::vector<std::wstring>{L"one", L"two"}));
    }

    // A stream cut inside the second attribute fails and keeps the reference as it was.
    std::vector<std::uint8_t> bytes = filer.bytes();
    bytes.resize(bytes.size() - 10);
    vdhost::DwgMemoryFiler cut;
    cut.setBytes(bytes);
    // The target has a position unlike the source's and no attributes. Both must still hold after
    // the failure, so a half read record must not show through.
    AcDbBlockReference target(AcGePoint3d(9, 9, 9), AcDbObjectId::kNull);
    EXPECT_NE(target.dwgInFields(&cut), Acad::eOk);
    expectPoint(target.position(), AcGePoint3d(9, 9, 9));
    std::unique_ptr<AcDbObjectIterator> it(target.attributeIterator());
    EXPECT_TRUE(it->done());
}

// Checks the exact group sequence of a reference, reads it back, and then reads it again with a
// block name that the drawing does not have.
TEST_F(DbBlockReferenceTest, DxfWritesInsertGroupsAndReadsThemBack)
{
    AcDbBlockReference reference(AcGePoint3d(1, 2, 3), blockId);
    reference.setScaleFactors(AcGeScale3d(2, 2, 1));
    reference.setRotation(kPi / 4);
    reference.appendAttribute(new AcDbAttribute(AcGePoint3d(1, 0, 0), L"x", L"A"));
    vdhost::DxfMemoryFiler out(AcDb::kFileFiler, &db);
    ASSERT_EQ(reference.dxfOutFields(&out), Acad::eOk);
    std::vector<int> codes;
    // Collecting starts at the subclass marker, so the groups common to entities, which come
    // before it, do not enter the comparison.
    bool inInsert = false;
    for (const auto& item : out.items())
    {
        if (item.code == 100 && item.text == L"AcDbBlockReference")
            inInsert = true;
        if (inInsert)
            codes.push_back(item.code);
        if (item.code == 2)
        {
            EXPECT_EQ(item.text, L"POLE");
        }
        // The angle is set in radians but written in degrees, so pi / 4 has to appear as 45.
        if (item.code == 50)
        {
            EXPECT_NEAR(item.real[0], 45.0, 1e-9);
        }
    }
    // Group 66 announces the attribute, and 41 and 42 hold the X and Y factors of 2. The Z factor
    // of 1 and the default normal are expected to be left out, so there is no 43 or 210.
    EXPECT_EQ(codes, (std::vector<int>{100, 66, 2, 10, 41, 42, 50}));

    out.rewind();
    AcDbBlockReference back;
    ASSERT_EQ(back.dxfInFields(&out), Acad::eOk);
    // The matrix also covers the omitted groups, which must come back as their default values.
    EXPECT_TRUE(back.blockTransform().isEqualTo(reference.blockTransform()));

    // An unknown block fails and changes nothing.
    std::vector<vdhost::DxfMemoryFiler::Item> items = out.items();
    for (auto& item : items)
        if (item.code == 2)
            item.text = L"NOSUCH";
    vdhost::DxfMemoryFiler in(AcDb::kFileFiler, &db);
    in.setItems(items);
    AcDbBlockReference target(AcGePoint3d(9, 9, 9), AcDbObjectId::kNull);
    EXPECT_EQ(target.dxfInFields(&in), Acad::eKeyNotFound);
    expectPoint(target.position(), AcGePoint3d(9, 9, 9));
    EXPECT_TRUE(target.blockTableRecord().isNull());
}

// A block holding a reference to itself is drawn and measured to a bounded depth.
TEST_F(DbBlockReferenceTest, SelfReferenceStopsAtTheNestingLimit)
{
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        // Placed on the block's own base point, the nested reference has the identity as its
        // transform. Every further level would fall exactly on the first.
        auto* nested = new AcDbBlockReference(AcGePoint3d(1, 0, 0), blockId);
        ASSERT_EQ(block->appendAcDbEntity(nested), Acad::eOk);
        nested->close();
    }
    AcDbBlockReference reference(AcGePoint3d(0, 0, 0), blockId);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&reference);
    EXPECT_FALSE(list.empty());
    AcDbExtents extents;
    EXPECT_EQ(reference.getGeomExtents(extents), Acad::eOk);
    // The base point (1, 0) moves to the origin, a shift of -1 in x, so the line from (1, 0) to
    // (3, 0) measures from (0, 0) to (2, 0). The attribute definition adds nothing.
    expectPoint(extents.minPoint(), AcGePoint3d(0, 0, 0));
    expectPoint(extents.maxPoint(), AcGePoint3d(2, 0, 0));
}

// A block holding two references to itself is entered once: drawing and measuring it ends at
// once (stopping only at a nesting depth would take 2^depth steps), with the same result.
TEST_F(DbBlockReferenceTest, TwoSelfReferencesAreEnteredOnce)
{
    AcDbBlockReference reference(AcGePoint3d(0, 0, 0), blockId);
    AcDbExtents before;
    // Measured while the block is still plain, which gives the box that must come out again once
    // it holds the references to itself.
    ASSERT_EQ(reference.getGeomExtents(before), Acad::eOk);
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        // The reference at 1 falls on the block itself. The one at -1 shifts by -2, so entering it
        // would move the box's minimum x from 0 to -2 and fail the comparison below.
        for (double x : {1.0, -1.0})
        {
            auto* nested = new AcDbBlockReference(AcGePoint3d(x, 0, 0), blockId);
            ASSERT_EQ(block->appendAcDbEntity(nested), Acad::eOk);
            nested->close();
        }
    }
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&reference);
    EXPECT_FALSE(list.empty());
    AcDbExtents after;
    EXPECT_EQ(reference.getGeomExtents(after), Acad::eOk);
    expectPoint(after.minPoint(), before.minPoint());
    expectPoint(after.maxPoint(), before.maxPoint());
}

// A drawing with texts, a multiline text and a reference with attributes passes ezdxf's audit,
// and ezdxf reads the values back.
TEST_F(DbBlockReferenceTest, DxfOfTextsAndReferencesPassesTheAudit)
{
    {
        // This scope ends before appendReference is called, because that opens model space for
        // writing itself.
        AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
        auto* text = new AcDbText(AcGePoint3d(0, 0, 0), L"PK 2+40", AcDbObjectId::kNull, 2.0, 0.3);
        // The script later expects this mode as halign 4 and the alignment point's x as 5.0.
        text->setHorizontalMode(AcDb::kTextMid);
        text->setAlignmentPoint(AcGePoint3d(5, 5, 0));
        ASSERT_EQ(space->appendAcDbEntity(text), Acad::eOk);
        text->close();
        auto* mtext = new AcDbMText();
        mtext->setLocation(AcGePoint3d(0, 10, 0));
        mtext->setTextHeight(1.5);
        // The braces confine the doubled height to the first word, and \P starts a new paragraph.
        // The plain text is therefore Main and Street on two lines.
        mtext->setContents(L"{\\H2x;Main}\\PStreet");
        mtext->setAttachment(AcDbMText::kMiddleCenter);
        ASSERT_EQ(space->appendAcDbEntity(mtext), Acad::eOk);
        mtext->close();
    }
    auto* reference = new AcDbBlockReference(AcGePoint3d(20, 0, 0), blockId);
    reference->setRotation(kPi / 6);
    const AcDbObjectId referenceId = appendReference(reference);
    {
        // The reference was closed when it was appended, so it is opened again by id to receive
        // its attribute.
        AcDbObjectPointer<AcDbBlockReference> open(referenceId, AcDb::kForWrite);
        auto* attribute = new AcDbAttribute(AcGePoint3d(21, 1, 0), L"P-17", L"NUMBER");
        ASSERT_EQ(open->appendAttribute(attribute), Acad::eOk);
        attribute->close();
    }

    TempFolder folder("vd-e5-dxf");
    const std::filesystem::path path = folder / "texts.dxf";
    ASSERT_EQ(db.dxfOut(path.wstring().c_str()), Acad::eOk);
    expectAuditClean(path, folder);

    // Prints one line per fact for the searches below. The line break inside the multiline text
    // becomes a bar, so that its value stays on one line, and angles and coordinates are rounded
    // to hide floating point noise.
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "msp = doc.modelspace()\n"
        "t = msp.query('TEXT')[0]\n"
        "print('text', t.dxf.text, t.dxf.halign, round(t.dxf.align_point.x, 6))\n"
        "m = msp.query('MTEXT')[0]\n"
        "print('mtext', m.plain_text().replace(chr(10), '|'), m.dxf.attachment_point)\n"
        "i = msp.query('INSERT')[0]\n"
        "print('insert', i.dxf.name, round(i.dxf.rotation, 6))\n"
        "for a in i.attribs: print('attrib', a.dxf.tag, a.dxf.text)\n"
        "print('attdefs', len(doc.blocks.get('POLE').query('ATTDEF')))\n";
    std::string output;
    // A nonzero exit code ends the test with the script's output as the message, since the
    // searches would then say little.
    ASSERT_EQ(runDxfScript(script, path, folder, output), 0) << output;
    EXPECT_NE(output.find("text PK 2+40 4 5.0"), std::string::npos) << output;
    // The 5 is the attachment point for middle center, as set above.
    EXPECT_NE(output.find("mtext Main|Street 5"), std::string::npos) << output;
    EXPECT_NE(output.find("insert POLE 30.0"), std::string::npos) << output;
    EXPECT_NE(output.find("attrib NUMBER P-17"), std::string::npos) << output;
    // The definition must still be in the block, apart from the attribute that the reference
    // carries.
    EXPECT_NE(output.find("attdefs 1"), std::string::npos) << output;
}

// A deep clone (COPY) copies the attributes with the reference: the copy owns copies.
TEST_F(DbBlockReferenceTest, DeepCloneCopiesTheOwnedAttributes)
{
    // The reference is made resident first, so the attribute appended next gets an id of its own
    // to compare with the copy's.
    const AcDbObjectId referenceId = appendReference(new AcDbBlockReference(AcGePoint3d(2, 0, 0), blockId));
    AcDbObjectId attributeId;
    {
        AcDbObjectPointer<AcDbBlockReference> open(referenceId, AcDb::kForWrite);
        auto* attribute = new AcDbAttribute(AcGePoint3d(2, 1, 0), L"P-1", L"NUMBER");
        ASSERT_EQ(open->appendAttribute(attributeId, attribute), Acad::eOk);
        attribute->close();
    }
    AcDbObjectIdArray ids;
    ids.append(referenceId);
    AcDbIdMapping map;
    ASSERT_EQ(db.deepCloneObjects(ids, db.modelSpaceId(), map), Acad::eOk);
    // The pair goes in with just its key. compute looks the key up in the map and fills in the id
    // of the copy, or returns false if the source was not cloned.
    AcDbIdPair pair(referenceId, AcDbObjectId::kNull, false);
    ASSERT_TRUE(map.compute(pair));
    const AcDbObjectId copyId = pair.value();
    ASSERT_FALSE(copyId.isNull());
    ASSERT_NE(copyId, referenceId);

    AcDbObjectPointer<AcDbBlockReference> copy(copyId, AcDb::kForRead);
    ASSERT_EQ(copy.openStatus(), Acad::eOk);
    ASSERT_EQ(copy->attributeIds().size(), 1u);
    const AcDbObjectId copiedAttribute = copy->attributeIds()[0];
    // A different id shows that the attribute was copied and not shared, and the owner check below
    // ties the copy to the new reference.
    EXPECT_NE(copiedAttribute, attributeId);
    AcDbObjectPointer<AcDbAttribute> attribute(copiedAttribute, AcDb::kForRead);
    ASSERT_EQ(attribute.openStatus(), Acad::eOk);
    EXPECT_EQ(attribute->ownerId(), copyId);
    EXPECT_STREQ(attribute->textStringConst(), L"P-1");
}

// Through a drawing file: the reference finds its block and its attributes again, and a text
// and a multiline text come back whole.
TEST_F(DbBlockReferenceTest, DrawingFileKeepsReferencesAttributesAndTexts)
{
    auto* reference = new AcDbBlockReference(AcGePoint3d(7, 8, 0), blockId);
    reference->setRotation(1.25);
    const AcDbObjectId referenceId = appendReference(reference);
    {
        AcDbObjectPointer<AcDbBlockReference> open(referenceId, AcDb::kForWrite);
        auto* attribute = new AcDbAttribute(AcGePoint3d(8, 8, 0), L"P-9", L"NUMBER");
        ASSERT_EQ(open->appendAttribute(attribute), Acad::eOk);
        attribute->close();
        // Model space and the reference are separate objects, so both can be open for writing at
        // once.
        AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
        auto* mtext = new AcDbMText();
        // The backslash and P form a paragraph break, so the text is two and lines. The raw
        // contents, with the code in them, are what must come back.
        mtext->setContents(L"two\\Plines");
        ASSERT_EQ(space->appendAcDbEntity(mtext), Acad::eOk);
        mtext->close();
    }
    TempFolder folder("vd-e5-file");
    const std::wstring file = (folder / "refs.vdw").wstring();
    ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk);

    // A second database without a default drawing takes the file. The fixture's database stays the
    // working one.
    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(file.c_str()), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    AcDbObjectPointer<AcDbBlockTableRecord> space(side.modelSpaceId(), AcDb::kForRead);
    ASSERT_EQ(space->newIterator(it), Acad::eOk);
    // The caller owns the iterator that newIterator hands out. Declared after the space, this
    // pointer is destroyed before the space is closed.
    std::unique_ptr<AcDbBlockTableRecordIterator> owner(it);
    // The checks in the loop run just for entities of the right class. Without these counts a file
    // read back empty would pass.
    int references = 0, mtexts = 0;
    for (; !it->done(); it->step())
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(it->getEntity(entity, AcDb::kForRead), Acad::eOk);
        if (const AcDbBlockReference* read = AcDbBlockReference::cast(entity))
        {
            ++references;
            EXPECT_NEAR(read->rotation(), 1.25, kTol);
            expectPoint(read->position(), AcGePoint3d(7, 8, 0));
            // The new database has ids of its own, so blockId cannot be compared here and the
            // block is recognised by its name.
            EXPECT_EQ(vdhost::dbRecordName(read->blockTableRecord()), L"POLE");
            std::unique_ptr<AcDbObjectIterator> attributes(read->attributeIterator());
            int count = 0;
            // The count goes up together with the step, and it shows afterwards that the one
            // attribute was there.
            for (attributes->start(); !attributes->done(); attributes->step(), ++count)
            {
                AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
                ASSERT_EQ(attribute.openStatus(), Acad::eOk);
                EXPECT_STREQ(attribute->textStringConst(), L"P-9");
                EXPECT_EQ(attribute->ownerId(), read->objectId());
            }
            EXPECT_EQ(count, 1);
        }
        if (const AcDbMText* read = AcDbMText::cast(entity))
        {
            ++mtexts;
            EXPECT_STREQ(read->contentsConst(), L"two\\Plines");
        }
        // getEntity returned an open entity that nothing closes automatically, so it is closed
        // before the next step.
        entity->close();
    }
    EXPECT_EQ(references, 1);
    EXPECT_EQ(mtexts, 1);
}
} // namespace dbBlockReferenceTest
