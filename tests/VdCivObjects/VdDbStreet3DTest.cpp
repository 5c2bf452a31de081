// The 3-D street's data: vertices reading their sections, the offset count over the library,
// the record (colours whole, the library last) with its versions and damaged copies, copies,
// transformations and vertex editing against the library.

#include "Street3DTestData.h"
#include "StreetTestData.h"
#include "TempFolder.h"
#include "VdDbStreet3D.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vdDbStreet3DTest
{
namespace
{
using vdcvtest::fill3d;
using vdcvtest::makeSection;

// Adds nothing to its base, which loads the module; the class gives these tests their suite name.
class VdDbStreet3DTest : public vdcvtest::ModuleLoaded
{
};

// The street's whole record as bytes. The tests compare two such images to show that a street is
// unchanged, which also covers fields they do not read one by one.
std::vector<std::uint8_t> filed(const VdDbStreet3D& street)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(street.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Size of what the base class writes ahead of the street's own data. The qualified call bypasses
// the street's override, so the result is the offset at which the street's version item begins.
size_t entityPartSize(const VdDbStreet3D& street)
{
    vdhost::DwgMemoryFiler filer;
    street.AcDbEntity::dwgOutFields(&filer);
    return filer.byteSize();
}

// The library is the tail of the record, so taking this size from the record's length gives the
// place where the library starts.
size_t libraryRecordSize(const VdDbStreet3D& street)
{
    vdhost::DwgMemoryFiler filer;
    street.getSection().dwgOutFields(&filer);
    return filer.byteSize();
}

// Main: left bands 3.5 (slope 0.02, ACI 5) and 5.0 (slope 0.03, ACI 3); right band 2.0.
VdRsStreetSection::COneSection mainSection()
{
    // No two bands share a width, slope or colour, so a lookup that takes the wrong side or the
    // wrong band shows in the result.
    return makeSection(L"Main", {{3.5, 0.02, 5}, {5.0, 0.03, 3}}, {{2.0, -0.01, 2}});
}

TEST_F(VdDbStreet3DTest, VerticesReadTheirSectionsBands)
{
    VdDbStreet3D street;
    fill3d(street, {mainSection(), makeSection(L"Bare", {}, {})}, {{0, 0}, {20, 0}});
    const VdRsStreetVertex* vertex = street.getVertexAt(0);
    struct Case
    {
        int offset;
        int side;
        double width;
        double slope;
        int aci;
    };
    // Offset n from 1 up reads band n - 1 and stays on the last one: left offset 5 gives width
    // 5.0, right offset 3 gives 2.0. Offset -1 reads the first band. Offset 0 has no width and the
    // first band's colour, but the slope 0.03 of the second left band.
    const Case cases[] = {
        {0, 1, 0.0, 0.03, 5},  {1, 1, 3.5, 0.02, 5},   {2, 1, 5.0, 0.03, 3},   {5, 1, 5.0, 0.03, 3},
        {-1, 1, 3.5, 0.02, 5}, {1, -1, 2.0, -0.01, 2}, {3, -1, 2.0, -0.01, 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(vertex->getWidth(c.offset, c.side), c.width) << c.offset << " " << c.side;
        EXPECT_DOUBLE_EQ(vertex->getSlope(c.offset, c.side), c.slope) << c.offset << " " << c.side;
        EXPECT_EQ(vertex->getBandColor(c.offset, c.side).colorIndex(), c.aci) << c.offset << " " << c.side;
    }
    // The longer side counts: two left bands and the axis make 3. The section without bands does
    // not change the street's figure.
    EXPECT_EQ(vertex->WidthNum(), 3);
    EXPECT_EQ(street.getWidthNum(), 3);

    // A section without bands, and an index the library no longer holds, read as nothing.
    VdRsStreetVertex* bare = street.getVertexAt(1);
    // Set on the vertex directly, this index is not checked against the library, unlike a vertex
    // passed to the street's editing methods. The getters therefore have to cope with any index.
    bare->setSectionIndex(1);
    EXPECT_DOUBLE_EQ(bare->getWidth(1, 1), 0.0);
    EXPECT_DOUBLE_EQ(bare->getSlope(1, 1), 0.0);
    EXPECT_EQ(bare->getBandColor(1, 1).colorIndex(), AcCmEntityColor::kACIbyLayer);
    // The library holds sections 0 and 1 only, so 7 is kept by the vertex but finds no section:
    // width 0 and the ByLayer colour, with no failure.
    bare->setSectionIndex(7);
    EXPECT_DOUBLE_EQ(bare->getWidth(2, -1), 0.0);
    EXPECT_EQ(bare->getBandColor(2, -1).colorIndex(), AcCmEntityColor::kACIbyLayer);
    bare->setSectionIndex(0);

    // A free vertex is a plan vertex: no slope.
    std::unique_ptr<VdRsStreetVertex> free(vertex->clone());
    // The clone has no street as its owner and so no library to read a slope from, although it was
    // copied from a vertex whose slope here is 0.02.
    EXPECT_DOUBLE_EQ(free->getSlope(1, 1), 0.0);
    EXPECT_EQ(free->getSectionIndex(), 0);
}

TEST_F(VdDbStreet3DTest, TheOffsetCountRunsOverTheWholeLibraryAndTheAddedWidths)
{
    VdDbStreet3D street;
    // A street without sections counts no offsets at all, not even the axis.
    EXPECT_EQ(street.getWidthNum(), 0);
    fill3d(street,
           {makeSection(L"A", {{1}, {2}, {3}}, {{1}, {2}}), makeSection(L"B", {{1}}, {{1}, {2}, {3}, {4}})},
           {{0, 0, 0}, {30, 0, 1}});
    // The longest side of the library is B's right one with 4 bands; with the axis that makes 5.
    EXPECT_EQ(street.getWidthNum(), 5);
    // The added-width count's payload is the last 4 bytes before the library in the record.
    std::vector<std::uint8_t> bytes = filed(street);
    // Counted from the end, because the library's size can be measured while the part before it
    // varies with the vertices and colours.
    const size_t at = bytes.size() - libraryRecordSize(street) - 4;
    const std::int32_t two = 2;
    // The count is patched in the bytes and then read back, so the test reaches it through the
    // record alone.
    std::memcpy(bytes.data() + at, &two, 4);
    VdDbStreet3D read;
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    // The 5 from the library and the 2 added.
    EXPECT_EQ(read.getWidthNum(), 7);

    VdDbStreet3D emptyLibrary;
    // Index -1 goes with a library that has no section for a vertex to name.
    fill3d(emptyLibrary, {}, {{0, 0, -1}, {10, 0, -1}});
    bytes = filed(emptyLibrary);
    std::memcpy(bytes.data() + bytes.size() - libraryRecordSize(emptyLibrary) - 4, &two, 4);
    VdDbStreet3D readEmpty;
    vdhost::DwgMemoryFiler inEmpty;
    inEmpty.setBytes(bytes);
    ASSERT_EQ(readEmpty.dwgInFields(&inEmpty), Acad::eOk);
    // With no section there is no axis to count either, so the sum is 0 + 2 and not 1 + 2.
    EXPECT_EQ(readEmpty.getWidthNum(), 2);
}

// A street with two sections, true and index colours, a continuation and a changed view flag.
void populate(VdDbStreet3D& street)
{
    // Vertex 0 is on Main, vertices 1 and 2 on Side, so a record that loses the section indices
    // reads back wrong widths. The corner at vertex 1 has radius 4.
    fill3d(street, {mainSection(), makeSection(L"Side", {{2.5, 0.05, 6}}, {{2.5, 0.05, 6}})},
           {{0, 0, 0}, {20, 0, 1, 4.0, VdRsStreetVertex::kRoundJoin}, {20, 30, 1}});
    AcCmColor rgb;
    rgb.setRGB(255, 0, 0);
    // Entry 0 is already taken by a colour of index 1, so red becomes entry 1 and ByLayer entry 2,
    // the places at which the tests read them.
    street.addBorderColor(rgb);
    AcCmColor byLayer;
    byLayer.setColorIndex(AcCmEntityColor::kACIbyLayer);
    street.addBorderColor(byLayer);
    // A new street has this flag at 1, so 0 shows whether it was really stored.
    street.setShowVertex(0);
}

TEST_F(VdDbStreet3DTest, TheRecordReadsBackWithColoursWholeAndTheLibraryLast)
{
    VdDbStreet3D source;
    populate(source);
    const std::vector<std::uint8_t> whole = filed(source);
    VdDbStreet3D read;
    vdhost::DwgMemoryFiler in;
    in.setBytes(whole);
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    // Filing the street just read has to give the same bytes. That covers every filed item at
    // once; the checks below show that the getters see the values too.
    EXPECT_EQ(filed(read), whole);
    ASSERT_EQ(read.numVerts(), 3);
    EXPECT_EQ(read.getVertexAt(2)->getVertex(), AcGePoint3d(20, 30, 0));
    // Vertex 2 takes 2.5 from Side. The library comes after the vertices in the record, so the
    // width is right only if the vertex looks it up when asked.
    EXPECT_DOUBLE_EQ(read.getVertexAt(2)->getWidth(1, 1), 2.5);
    EXPECT_DOUBLE_EQ(read.getVertexAt(0)->getSlope(2, 1), 0.03);
    EXPECT_EQ(read.getSection().numSections(), 2);
    EXPECT_STREQ(read.getSection().getSectionAt(1).name, L"Side");
    EXPECT_EQ(read.getOffsetColorAt(0).colorIndex(), 1);
    EXPECT_TRUE(read.getOffsetColorAt(1).isByColor());
    EXPECT_EQ(read.getOffsetColorAt(1).red(), 255);
    EXPECT_TRUE(read.getOffsetColorAt(2).isByLayer());
    EXPECT_EQ(read.getShowVertex(), 0);

    // A colour block: 40 bytes, the colour word at 8, zeros around it.
    const std::uint32_t word = source.getOffsetColorAt(1).color();
    std::vector<std::uint8_t> block(40, 0);
    std::memcpy(block.data() + 8, &word, 4);
    // The block is searched for in the whole record, as its position depends on the items before
    // it.
    EXPECT_NE(std::search(whole.begin(), whole.end(), block.begin(), block.end()), whole.end());

    // Version 0 reads as version 1; version 2 is refused with the street unchanged. (Each
    // filer item is a tag byte and its payload.)
    std::vector<std::uint8_t> older = whole;
    const std::uint32_t zero = 0, two = 2;
    // The + 1 steps over the tag byte of the version item, so that the four bytes written are its
    // payload.
    std::memcpy(older.data() + entityPartSize(source) + 1, &zero, 4);
    VdDbStreet3D fromZero;
    vdhost::DwgMemoryFiler inZero;
    inZero.setBytes(older);
    ASSERT_EQ(fromZero.dwgInFields(&inZero), Acad::eOk);
    EXPECT_EQ(fromZero.numVerts(), 3);
    std::vector<std::uint8_t> newer = whole;
    std::memcpy(newer.data() + entityPartSize(source) + 1, &two, 4);
    VdDbStreet3D target;
    // The target has content of its own, so a refused read that had already replaced or cleared
    // something would change its bytes.
    fill3d(target, {makeSection(L"T", {{1}}, {{1}})}, {{5, 5}, {15, 5}});
    const std::vector<std::uint8_t> before = filed(target);
    vdhost::DwgMemoryFiler inNewer;
    inNewer.setBytes(newer);
    EXPECT_EQ(target.dwgInFields(&inNewer), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filed(target), before);

    // Cut anywhere after the entity part: refused, nothing changed.
    for (size_t cut = entityPartSize(source) + 1; cut < whole.size(); cut += 7)
    {
        vdhost::DwgMemoryFiler damaged;
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(cut)));
        EXPECT_NE(target.dwgInFields(&damaged), Acad::eOk) << cut;
        // The same target serves all cuts, so a street altered by one damaged record would also
        // fail the comparisons after it.
        EXPECT_EQ(filed(target), before) << cut;
    }
}

TEST_F(VdDbStreet3DTest, AStreetInADrawingComesBackFromTheDrawingFile)
{
    AcDbDatabase db;
    auto* street = new VdDbStreet3D;
    populate(*street);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, street), Acad::eOk);
    // The block record and the street are closed before saving; from the append on, the database
    // owns the street.
    space->close();
    street->close();

    const TempFolder folder;
    const std::string path = (folder / "street3d.vdw").string();
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(db.saveAs(wpath.c_str()), Acad::eOk);
    // Built without the default drawing contents, because reading the file supplies them.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(wpath.c_str()), Acad::eOk);
    AcDbObjectId readId;
    // An object id belongs to one open database, while the handle is stored in the file, so the
    // handle is what finds the same street again.
    ASSERT_EQ(reopened.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbStreet3D> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    EXPECT_EQ(read->numVerts(), 3);
    EXPECT_EQ(read->getWidthNum(), 3);
    EXPECT_TRUE(read->getOffsetColorAt(1).isByColor());
    EXPECT_EQ(read->getOffsetColorAt(1).red(), 255);
    EXPECT_DOUBLE_EQ(read->getVertexAt(1)->getWidth(1, -1), 2.5);
}

TEST_F(VdDbStreet3DTest, ACloneTakesTheLibraryVerticesAndContinuationButNoColoursOrJoins)
{
    VdDbStreet3D source;
    populate(source);
    // Set by hand so that the source has a join to lose; otherwise the check on the copy would
    // prove nothing.
    source.setEndJoin(VdDbStreet::kJoinedToItself);
    std::unique_ptr<VdDbStreet3D> copy(static_cast<VdDbStreet3D*>(source.clone()));
    ASSERT_EQ(copy->numVerts(), 3);
    EXPECT_NE(copy->getVertexAt(0), source.getVertexAt(0));
    // The copied vertices have to name the copy as their owner, since they read widths through the
    // owner's library. Left with the source, they would depend on a street that may be deleted
    // first.
    EXPECT_EQ(copy->getVertexAt(0)->ownerDbObject(), copy.get());
    EXPECT_DOUBLE_EQ(copy->getVertexAt(1)->getWidth(1, 1), 2.5); // from the copy's library
    EXPECT_EQ(copy->getSection().numSections(), 2);
    EXPECT_EQ(copy->getEndJoin(), VdDbStreet::kNotJoined);
    EXPECT_EQ(copy->getOffsetColorAt(0).colorIndex(), AcCmColor().colorIndex());
    // The source has 0 here, so 1 is a new street's own value and not a copied one.
    EXPECT_EQ(copy->getShowVertex(), 1);
}

TEST_F(VdDbStreet3DTest, TransformationsMirrorTheBandsScaleThemAndRefuseAStretch)
{
    VdDbStreet3D street;
    fill3d(street, {makeSection(L"A", {{3.0, 0.02, 5}}, {{2.0, 0.01, 2}})},
           {{0, 0}, {20, 0, 0, 4.0, VdRsStreetVertex::kRoundJoin}, {20, 20}});
    const std::vector<std::uint8_t> before = filed(street);
    AcGeMatrix3d stretch;
    stretch.setToScaling(1.0);
    // Doubling x alone turns the identity into a stretch, which a single factor for widths and
    // radii could not follow.
    stretch.entry[0][0] = 2.0;
    EXPECT_EQ(street.transformBy(stretch), Acad::eCannotScaleNonUniformly);
    EXPECT_EQ(filed(street), before);

    // Mirroring keeps the order of the vertices but swaps left and right of the direction of
    // travel. The bands therefore change sides: the left edge at y = 3 becomes the right edge at y
    // = -3.
    ASSERT_EQ(street.transformBy(AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis))),
              Acad::eOk);
    EXPECT_EQ(street.getVertexAt(2)->getVertex(), AcGePoint3d(20, -20, 0));
    VdRsStreetSection::COneSection section = street.getSection().getSectionAt(0);
    ASSERT_EQ(section.leftBands.length(), 1);
    EXPECT_DOUBLE_EQ(section.leftBands[0].width, 2.0);
    EXPECT_DOUBLE_EQ(section.rightBands[0].width, 3.0);

    // Applied to the mirrored street: widths 2 and 3 become 4 and 6, the radius 4 becomes 8, and
    // the vertex (20,0) moves to (40,0).
    ASSERT_EQ(street.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
    section = street.getSection().getSectionAt(0);
    EXPECT_DOUBLE_EQ(section.leftBands[0].width, 4.0);
    EXPECT_DOUBLE_EQ(section.rightBands[0].width, 6.0);
    EXPECT_DOUBLE_EQ(street.getVertexAt(1)->getRadius(), 8.0);
    EXPECT_EQ(street.getVertexAt(1)->getVertex(), AcGePoint3d(40, 0, 0));
}

TEST_F(VdDbStreet3DTest, VertexEditingRefusesASectionTheLibraryLacks)
{
    VdDbStreet3D street;
    fill3d(street, {makeSection(L"A", {{3.0}}, {{3.0}})}, {{0, 0}, {20, 0}});
    // The third value is the section index: 3, where the library holds section 0 only.
    std::unique_ptr<VdRsStreetVertex> stray(vdcvtest::makeVertex3d({40, 0, 3}));
    EXPECT_EQ(street.appendVertex(stray.get()), 0);
    EXPECT_EQ(street.addVertexStart(stray.get()), 0);
    EXPECT_EQ(street.addVertexAt(1, stray.get()), 0);
    EXPECT_EQ(street.setVertexAt(1, stray.get()), 0);
    // A refused vertex stays with the caller and has no owner, so the unique_ptr goes on to delete
    // it.
    EXPECT_EQ(stray->ownerDbObject(), nullptr);
    EXPECT_EQ(street.numVerts(), 2);

    // A vertex of a section the library holds is taken.
    std::unique_ptr<VdRsStreetVertex> good(vdcvtest::makeVertex3d({40, 10, 0}));
    ASSERT_EQ(street.appendVertex(good.get()), 1);
    // Released only after the append has succeeded, as the street owns the vertex from then on.
    // Releasing earlier would leak a refused one, keeping it would delete it twice.
    good.release();
    EXPECT_EQ(street.numVerts(), 3);
    // Takes out (20,0), so the vertex just appended moves from index 2 to 1.
    street.removeVertexAt(1);
    EXPECT_EQ(street.numVerts(), 2);
    EXPECT_EQ(street.getVertexAt(1)->getVertex(), AcGePoint3d(40, 10, 0));
}


// As the plan street: a vertex of impossible numbers is refused by every edit, the street as it
// was.
TEST_F(VdDbStreet3DTest, VertexEditingRefusesImpossibleNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A coordinate that is not a number, an infinite one, a negative radius and a radius that is
    // not a number. The last needs a test of its own, since NaN < 0 is false.
    const vdcvtest::Vertex3dData bad[] = {{nan, 5.0}, {15.0, -inf}, {15.0, 5.0, 0, -2.0}, {15.0, 5.0, 0, nan}};
    for (const vdcvtest::Vertex3dData& data : bad)
    {
        VdDbStreet3D street;
        // Filled anew for each case, so one wrongly accepted vertex cannot affect the next.
        fill3d(street, {makeSection(L"A", {{3.0}}, {{3.0}})}, {{0, 0}, {10, 0, 0, 1.0}, {10, 10}});
        std::unique_ptr<VdRsStreetVertex> vertex(vdcvtest::makeVertex3d(data));
        EXPECT_EQ(street.appendVertex(vertex.get()), 0) << data.x << "," << data.y << " r " << data.radius;
        EXPECT_EQ(street.addVertexStart(vertex.get()), 0);
        EXPECT_EQ(street.addVertexAt(1, vertex.get()), 0);
        EXPECT_EQ(street.setVertexAt(1, vertex.get()), 0);
        EXPECT_EQ(vertex->ownerDbObject(), nullptr);
        // Stops here on a wrong count, before the vertex at index 1 is read.
        ASSERT_EQ(street.numVerts(), 3);
        EXPECT_EQ(street.getVertexAt(1)->getVertex(), AcGePoint3d(10, 0, 0));
    }
}
} // namespace
} // namespace vdDbStreet3DTest
