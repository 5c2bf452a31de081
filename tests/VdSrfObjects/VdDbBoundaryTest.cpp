// Surface boundaries: types, copies, offsets, splits, labels, snaps, explode and filing.

#include "SrfTestSupport.h"
#include "VdDbBoundary.h"
#include "VdObSettingsDrawing.h"
#include "VdSfObjectsApp.h"
#include "vdobFunctions.h"
#include "vdsfFunctions.h"

#include "db/AcDbIdMapping.h"
#include "db/AcDbPolyline.h"
#include "db/DbOffsetGapType.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace vdDbBoundaryTest
{
namespace
{
// Polyline offsets round their outer corners while the guard lives (the default extends them).
struct RoundedOffsets
{
    // The gap type belongs to the host and not to one polyline, so it is put back by the
    // destructor even when a failed ASSERT leaves the test early. The destructor writes 0 and not
    // the earlier value, so guards should not be nested.
    RoundedOffsets() { vdhost::setOffsetGapType(1); }
    ~RoundedOffsets() { vdhost::setOffsetGapType(0); }
    // A copy would reset the gap type at its own end, while the first guard is still in use.
    RoundedOffsets(const RoundedOffsets&) = delete;
    RoundedOffsets& operator=(const RoundedOffsets&) = delete;
};

using vdSrfTest::addVertices;
using vdSrfTest::elevationsOf;
using vdSrfTest::SrfModuleTest;
using vdSrfTest::Vertex;

constexpr double kTol = 1e-9;

// The type is set before the vertices are added, and the result belongs to no drawing until a test
// adds it.
std::unique_ptr<VdDbBoundary> makeBoundary(int type, const std::vector<Vertex>& vertices, bool closed = false)
{
    auto boundary = std::make_unique<VdDbBoundary>(type);
    addVertices(*boundary, vertices, closed);
    return boundary;
}

class VdDbBoundaryTest : public SrfModuleTest
{
protected:
    // A reference into the fixture's own drawing: a change lasts until the end of the test, and
    // the next test starts with a new drawing.
    VdObSettingsDrawing& settings() { return *vdobSettingsDrawing(&m_db); }

    // Draws the boundary by itself into a list of primitives. The regeneration type has to be set
    // before the draw, since the boundary decides by it whether to draw at all.
    static vdhost::GiDisplayList drawn(VdDbBoundary& boundary, AcGiRegenType regen = kAcGiStandardDisplay)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setRegenType(regen);
        context.draw(&boundary);
        return list;
    }
};

TEST_F(VdDbBoundaryTest, TypesWithoutElevationsPutEveryVertexAtZero)
{
    const VdDbBoundary made;
    EXPECT_EQ(made.boundaryType(), 0);
    // A number of -1 stands for a boundary that has not been numbered; copies and refused reads
    // are compared with it below.
    EXPECT_EQ(made.number(), -1);
    EXPECT_EQ(made.surfaceName(), CString());
    EXPECT_EQ(made.description(), CString());
    EXPECT_EQ(made.approximateArc(), 1.0);
    EXPECT_EQ(made.approximateLine(), 0.0);

    const struct
    {
        int type;
        // Each row starts as type 2 with elevations 10.5 and 11 and is then switched. Types 0 and
        // 3 flatten both vertices to 0; types 1 and 2 keep them, and so does 200, a value outside
        // the named range of the table's other rows.
        std::vector<double> elevations;
    } cases[] = {{0, {0, 0}}, {1, {10.5, 11}}, {2, {10.5, 11}}, {3, {0, 0}}, {200, {10.5, 11}}};
    for (const auto& c : cases)
    {
        auto boundary = makeBoundary(2, {{0, 0, 10.5}, {10, 0, 11}});
        boundary->setBoundaryType(static_cast<Adesk::UInt8>(c.type));
        EXPECT_EQ(boundary->boundaryType(), c.type);
        EXPECT_EQ(elevationsOf(*boundary), c.elevations) << c.type;
    }
}

TEST_F(VdDbBoundaryTest, CopiesDropTheSurfaceAndNumberWhereClonesKeepThem)
{
    auto boundary = makeBoundary(1, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}}, true);
    boundary->setNumber(4);
    boundary->setSurfaceName(L"EG");
    boundary->setDescription(L"Граница");
    // The copy constructor makes a new boundary, so it resets what ties the original to a surface,
    // its number and surface name, and carries over description and type.
    const VdDbBoundary copy(*boundary);
    EXPECT_EQ(copy.number(), -1);
    EXPECT_EQ(copy.surfaceName(), CString());
    EXPECT_EQ(copy.description(), CString(L"Граница"));
    EXPECT_EQ(copy.boundaryType(), 1);
    // The clone is a new object owned by the caller. It keeps the number and the surface name, as
    // loadData does below.
    std::unique_ptr<VdDbBoundary> cloned(VdDbBoundary::cast(boundary->clone()));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->number(), 4);
    EXPECT_EQ(cloned->surfaceName(), CString(L"EG"));
    EXPECT_EQ(elevationsOf(*cloned), (std::vector<double>{1, 2, 3}));
    VdDbBoundary loaded;
    loaded.loadData(*boundary);
    EXPECT_EQ(loaded.number(), 4);
    EXPECT_EQ(loaded.boundaryType(), 1);

    // The drawing takes ownership here, hence the release; from now on the boundary is reached by
    // its id.
    const AcDbObjectId id = addToModel(m_db, boundary.release());
    AcDbObjectIdArray ids;
    ids.append(id);
    AcDbIdMapping idMap;
    ASSERT_EQ(m_db.deepCloneObjects(ids, m_db.currentSpaceId(), idMap), Acad::eOk);
    // Only the key is filled in; compute looks it up and supplies the id of the clone as the
    // value.
    AcDbIdPair pair(id, AcDbObjectId::kNull, true);
    ASSERT_TRUE(idMap.compute(pair));
    AcDbObjectPointer<VdDbBoundary> copied(pair.value(), AcDb::kForRead);
    ASSERT_EQ(copied.openStatus(), Acad::eOk);
    // A deep clone inside the drawing follows the rule of the copy constructor, not that of
    // clone(): number and surface are dropped.
    EXPECT_EQ(copied->number(), -1);
    EXPECT_EQ(copied->surfaceName(), CString());
    EXPECT_EQ(copied->description(), CString(L"Граница"));
}

TEST_F(VdDbBoundaryTest, ClosedSplitsAreNumberedAndRecorded)
{
    VdSfObjectsApp* app = vdsfGetApplication();
    ASSERT_NE(app, nullptr);
    auto boundary = makeBoundary(1, {{0, 0, 0}, {10, 0, 10}, {10, 10, 20}, {0, 10, 30}}, true);
    boundary->setNumber(5);
    boundary->setSurfaceName(L"EG");
    boundary->setColorIndex(3);
    // The parameters are the middles of the first three sides: (5, 0), (10, 5) and (5, 10), with
    // elevations 5, 15 and 25. On a closed line three cuts give three pieces, because the part
    // running through the start vertex stays whole.
    AcGeDoubleArray params;
    for (const double p : {0.5, 1.5, 2.5})
        params.append(p);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(boundary->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    // The first piece inherits the number, and the others get INT_MIN as a mark that they still
    // need one.
    const Adesk::Int32 numbers[3] = {5, INT_MIN, INT_MIN};
    for (int i = 0; i < 3; ++i)
    {
        // The array holds bare pointers owned by the caller; the smart pointer frees each piece at
        // the end of its turn.
        std::unique_ptr<VdDbBoundary> piece(static_cast<VdDbBoundary*>(pieces[i]));
        EXPECT_EQ(piece->number(), numbers[i]) << i;
        EXPECT_TRUE(piece->isClosed()) << i;
        EXPECT_EQ(piece->surfaceName(), CString(L"EG"));
        EXPECT_EQ(piece->boundaryType(), 1);
        EXPECT_EQ(piece->colorIndex(), 3);
        // Elevations from the split boundary at each vertex of the piece.
        for (int j = 0; j < piece->numVerts(); ++j)
        {
            const AcGePoint3d vertex = piece->positionAt(j);
            EXPECT_NEAR(vertex.z, boundary->elevationAtPoint(vertex), kTol) << i << " " << j;
        }
    }
    // The split also leaves its number and closed state in the application object, which outlives
    // the call.
    EXPECT_EQ(app->m_nLastSplitBoundaryNumber, 5);
    EXPECT_EQ(app->m_bLastSplitClosed, 1);

    // A marker value: splitting boundaries numbered 0 and -1 must leave it alone, so only positive
    // numbers are recorded here.
    app->m_nLastSplitBoundaryNumber = 77;
    for (const Adesk::Int32 number : {0, -1})
    {
        boundary->setNumber(number);
        AcDbVoidPtrArray more;
        ASSERT_EQ(boundary->getSplitCurves(params, more), Acad::eOk);
        // The pieces are not looked at but still have to be freed, through their real type because
        // the array stores void pointers.
        for (int i = 0; i < more.length(); ++i)
            delete static_cast<VdDbBoundary*>(more[i]);
    }
    EXPECT_EQ(app->m_nLastSplitBoundaryNumber, 77);
}

TEST_F(VdDbBoundaryTest, OffsetsOfTypeOneKeepOrRederiveTheirElevations)
{
    // Outer corners rounded (OFFSETGAPTYPE 1): the arc gives the outer offset a vertex more.
    const RoundedOffsets rounded;
    // Offset to the inside of the corner the line keeps its three vertices and their
    // elevations; to the outside it gains an arc vertex at the corner and every elevation comes
    // from the nearest point of the boundary.
    auto boundary = makeBoundary(1, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}});
    boundary->setColorIndex(5);
    // The counters let the test accept either sign as the outer side while still requiring exactly
    // one offset of each sort.
    int kept = 0;
    int rederived = 0;
    for (const double distance : {1.0, -1.0})
    {
        AcDbVoidPtrArray offsets;
        ASSERT_EQ(boundary->getOffsetCurves(distance, offsets), Acad::eOk);
        ASSERT_EQ(offsets.length(), 1);
        std::unique_ptr<VdDbBoundary> offset(static_cast<VdDbBoundary*>(offsets[0]));
        EXPECT_EQ(offset->colorIndex(), 5);
        EXPECT_EQ(offset->boundaryType(), 1);
        EXPECT_EQ(offset->number(), -1);
        if (offset->numVerts() == 3)
        {
            ++kept;
            EXPECT_EQ(elevationsOf(*offset), (std::vector<double>{1, 2, 3}));
        }
        else
        {
            ++rederived;
            // The outer offset runs through (0, -1), (10, -1), (11, 0) and (11, 10). Both ends of
            // the arc are nearest to the corner (10, 0), so its elevation 2 appears twice.
            EXPECT_EQ(elevationsOf(*offset), (std::vector<double>{1, 2, 2, 3}));
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(rederived, 1);

    // A type-2 boundary keeps what the new plan gives (its plan elevation for a new count).
    boundary->setBoundaryType(2);
    // Set on the plan polyline and not on the vertices, so a 7 in the result can only have come
    // from the plan.
    boundary->polyline()->setElevation(7.0);
    int sevens = 0;
    for (const double distance : {1.0, -1.0})
    {
        AcDbVoidPtrArray offsets;
        ASSERT_EQ(boundary->getOffsetCurves(distance, offsets), Acad::eOk);
        std::unique_ptr<VdDbBoundary> offset(static_cast<VdDbBoundary*>(offsets[0]));
        // Only the outer offset, with its extra vertex, is checked; the one that keeps three
        // vertices is passed over.
        if (offset->numVerts() == 4)
        {
            ++sevens;
            EXPECT_EQ(elevationsOf(*offset), (std::vector<double>{7, 7, 7, 7}));
        }
    }
    EXPECT_EQ(sevens, 1);
}

TEST_F(VdDbBoundaryTest, LabelsShowTheVertexElevationsForTheDrawnRegenerationsOnly)
{
    settings().bBndShowText = 1;
    settings().strBndTextColor = L"170";
    // Both values test the rounding. 2.675 is stored slightly below its decimal value, so plain
    // formatting would give 2.67; 123456.125 is an exact tie, which rounding to even would turn
    // into 123456.12.
    auto boundary = makeBoundary(2, {{0, 0, 2.675}, {10, 0, 123456.125}});
    boundary->setDatabaseDefaults(&m_db);
    vdhost::GiDisplayList list = drawn(*boundary);
    std::vector<std::wstring> texts;
    for (const auto& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kText)
        {
            texts.push_back(primitive.text);
            EXPECT_EQ(primitive.traits.color.colorIndex(), 170);
            // Raw text is drawn as it stands, without reading control codes in it.
            EXPECT_TRUE(primitive.raw);
        }
    // Outside a drawing two decimals, rounded half away from zero.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"2.68", L"123456.13"}));
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline); // the line first

    EXPECT_EQ(drawn(*boundary, eAcGiRegenTypeInvalid).size(), 0u);
    settings().bBndShowText = 0;
    // With labels switched off one primitive is left, the line itself.
    EXPECT_EQ(drawn(*boundary).size(), 1u);
    // A boundary without vertices draws nothing, even with labels switched on.
    VdDbBoundary empty;
    settings().bBndShowText = 1;
    EXPECT_TRUE(drawn(empty).empty());

    // In a drawing, its linear precision.
    const AcDbObjectId id = addToModel(m_db, boundary.release());
    AcDbObjectPointer<VdDbBoundary> stored(id, AcDb::kForRead);
    ASSERT_EQ(stored.openStatus(), Acad::eOk);
    // Guards the expected texts below: they have four decimals only because the drawing's
    // precision is 4.
    ASSERT_EQ(vdobGetPrecision(&m_db), 4);
    texts.clear();
    for (const auto& primitive : drawn(*stored))
        if (primitive.kind == vdhost::GiPrimitive::kText)
            texts.push_back(primitive.text);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"2.6750", L"123456.1250"}));
}

TEST_F(VdDbBoundaryTest, ExplodeAndSnapsGoThroughTheSamplePoints)
{
    // A bulge of 1 is a half circle, here from (0, 0) to (10, 0) while the elevation climbs from 0
    // to 10. It needs intermediate sample points, which is why more than two are required.
    auto boundary = makeBoundary(2, {{0, 0, 0, 1.0}, {10, 0, 10}});
    boundary->setDatabaseDefaults(&m_db);
    boundary->setColorIndex(4);
    AcGePoint3dArray samples;
    boundary->getSamplePoints(samples);
    ASSERT_GT(samples.length(), 2);
    AcDbVoidPtrArray parts;
    ASSERT_EQ(boundary->explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 1);
    std::unique_ptr<VdDb3dPolyline> line(static_cast<VdDb3dPolyline*>(parts[0]));
    ASSERT_EQ(line->numVerts(), samples.length());
    for (int i = 0; i < samples.length(); ++i)
        EXPECT_TRUE(line->positionAt(i).isEqualTo(samples[i])) << i;
    // The exploded line does not take over the colour of the boundary.
    EXPECT_NE(line->colorIndex(), 4);

    // Without plan snapping the midpoints are those of the chords.
    settings().bBndUsePlanOsnap = 0;
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(boundary->getOsnapPoints(AcDb::kOsModeMid, 0, samples[0], samples[0], AcGeMatrix3d::kIdentity, snaps,
                                       geomIds),
              Acad::eOk);
    // Each pair of neighbouring sample points is one chord, so n points give n - 1 midpoints.
    EXPECT_EQ(snaps.length(), samples.length() - 1);
    settings().bBndUsePlanOsnap = 1;
    // Emptied first, so that the next count holds only the points of the second call.
    snaps.setLogicalLength(0);
    ASSERT_EQ(boundary->getOsnapPoints(AcDb::kOsModeMid, 0, samples[0], samples[0], AcGeMatrix3d::kIdentity, snaps,
                                       geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1); // the arc's midpoint
    // The middle of the arc lies halfway along the climb from 0 to 10.
    EXPECT_NEAR(snaps[0].z, 5.0, kTol);
}

TEST_F(VdDbBoundaryTest, FilesEveryFieldToDwgAndDxfAndRefusesWhatItCannotRead)
{
    auto boundary = makeBoundary(1, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}}, true);
    boundary->setNumber(9);
    boundary->setDescription(L"Внешняя");
    boundary->setSurfaceName(L"EG");
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(boundary->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbBoundary back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // Reaching the end shows that reading consumes exactly what writing produced; a field left
    // over would shift everything filed after it.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.number(), 9);
    EXPECT_EQ(back.boundaryType(), 1);
    EXPECT_EQ(back.description(), CString(L"Внешняя"));
    EXPECT_EQ(back.surfaceName(), CString(L"EG"));
    EXPECT_EQ(elevationsOf(back), (std::vector<double>{1, 2, 3}));

    // A newer version and cut streams leave the own part as it was.
    vdhost::DwgMemoryFiler stream;
    // The qualified call writes the base class part alone, so its size marks the byte where the
    // boundary's own part begins.
    boundary->VdDb3dPolyline::dwgOutFields(&stream);
    const size_t own = stream.bytes().size();
    // Version 2 is newer than the class reads. The object asks to become a proxy and takes none of
    // the values that follow, so its number stays 9 and does not turn into 1.
    stream.writeUInt16(2);
    stream.writeInt32(1);
    stream.writeUInt8(0);
    stream.writeString(L"x");
    stream.writeString(L"y");
    filer.setBytes(stream.bytes());
    EXPECT_EQ(back.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(back.number(), 9);
    EXPECT_EQ(back.description(), CString(L"Внешняя"));
    vdhost::DwgMemoryFiler written;
    boundary->dwgOutFields(&written);
    const std::vector<std::uint8_t> whole = written.bytes();
    // Every cut keeps the base part whole and ends inside the boundary's own part, stepping by
    // three bytes to land within different fields.
    for (size_t cut = own + 1; cut < whole.size(); cut += 3)
    {
        filer.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        // Built as type 3, so an untouched type can be told from both the default 0 and the filed
        // 1.
        VdDbBoundary other(3);
        EXPECT_NE(other.dwgInFields(&filer), Acad::eOk) << cut;
        EXPECT_EQ(other.boundaryType(), 3) << cut;
        EXPECT_EQ(other.number(), -1) << cut;
        EXPECT_EQ(other.surfaceName(), CString()) << cut;
    }

    vdhost::DxfMemoryFiler dxf;
    ASSERT_EQ(boundary->dxfOutFields(&dxf), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = dxf.items();
    ASSERT_GE(items.size(), 6u);
    // The boundary's own items are the last six: the subclass marker, the version right after it,
    // and a final string with code 2.
    const size_t first = items.size() - 6;
    EXPECT_EQ(items[first].text, L"VdDbBoundary");
    dxf.rewind();
    VdDbBoundary fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(fromDxf.number(), 9);
    EXPECT_EQ(fromDxf.boundaryType(), 1);
    EXPECT_EQ(fromDxf.description(), CString(L"Внешняя"));
    EXPECT_EQ(fromDxf.surfaceName(), CString(L"EG"));

    items[first + 1].code = 71;
    dxf.setItems(items);
    VdDbBoundary refused;
    EXPECT_EQ(refused.dxfInFields(&dxf), Acad::eInvalidDxfCode);
    EXPECT_STREQ(dxf.errorMessage(), L"\nError: expected object version group code 70");
    // The version code is put right again, so that the second attempt gets past it and fails only
    // at the last item.
    items[first + 1].code = 70;
    items[first + 5].code = 3;
    dxf.setItems(items);
    EXPECT_EQ(refused.dxfInFields(&dxf), Acad::eInvalidDxfCode);
    EXPECT_STREQ(dxf.errorMessage(), L"\nError: expected group code 2");
    // The number comes before the faulty item, yet it is still -1: the fields are taken over only
    // once the whole record has been read.
    EXPECT_EQ(refused.number(), -1);
    EXPECT_EQ(refused.description(), CString());
}
} // namespace
} // namespace vdDbBoundaryTest
