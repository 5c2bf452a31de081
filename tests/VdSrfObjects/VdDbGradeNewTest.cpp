// The grading object's data: defaults, the reset of its regions, slope tags and convex types,
// the corner types, the footprint sources, the small polyline helpers, and filing: a full
// version 5 round trip, records of versions 1 to 4 written field by field, refused versions
// and records cut short, and DXF.

#include "VdDbGradeNew.h"
#include "VdRsDisplayStyle.h"

#include "SrfTestSupport.h"
#include "TempFolder.h"

#include "db/AcCmColor.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcGeDwgIO.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ed/acedOutput.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGeVector2d.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

namespace vdDbGradeNewTest
{
namespace
{
using vdSrfTest::SrfModuleTest;
using vdSrfTest::Vertex;

class VdDbGradeNewTest : public SrfModuleTest
{
};

// Returns a heap object that the caller must hand on or delete; the tests append it to a grading
// object's result arrays.
AcGePolyline3d* line3d(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray a;
    for (const AcGePoint3d& p : points)
        a.append(p);
    return new AcGePolyline3d(a);
}

// Takes a void pointer because the result arrays store their geometry that way. The cast is
// unchecked, so the pointer must really be an AcGePolyline3d; the projection arrays hold line
// segments and must not be passed here.
std::vector<AcGePoint3d> fitPoints(const void* polyline)
{
    const auto* p = static_cast<const AcGePolyline3d*>(polyline);
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < p->numFitPoints(); ++i)
        points.push_back(p->fitPointAt(i));
    return points;
}

// Returns one value per vertex, in vertex order; the bulge at index i shapes the segment that
// leaves vertex i.
std::vector<double> bulgesOf(const VdDb3dPolyline& line)
{
    std::vector<double> values;
    for (int i = 0; i < line.numVerts(); ++i)
    {
        double b = 0.0;
        line.getBulgeAt(i, b);
        values.push_back(b);
    }
    return values;
}

// A grading object on a closed counter-clockwise 10 x 10 square at elevations 1 to 4.
void squareFootprint(VdDbGradeNew& grade)
{
    VdDb3dPolyline square;
    // The third number is the vertex elevation, and the flag closes the line, so the square has
    // four segments and parameters from 0 to 4.
    vdSrfTest::addVertices(square, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}}, true);
    grade.init(&square, AcDbObjectId::kNull);
}

// Every setting of the object that filing carries, set away from its default, and results.
void fillEverything(VdDbGradeNew& g)
{
    // Has to come first: init clears the results and rebuilds the regions, slope tags, convex
    // types and corners, so it would wipe anything set before it.
    squareFootprint(g);
    g.setName(L"Площадка");
    g.setDescription(L"Насыпь под здание");
    g.setGradeSide(VdDbGradeNew::kLeftOrOutward);
    g.setBaseElevation(100.5);
    g.setStepElevation(0.25);
    g.setCoordType(VdDbGradeNew::kCartesian);
    g.setGradeTarget(VdDbGradeNew::kTargetDistance);
    g.setTargetSurfaceName(L"Рельеф");
    g.setTargetElevation(-2.0);
    g.setTargetElevationType(VdDbGradeNew::kAbsoluteElevation);
    g.setTargetDistance(6.0);
    g.setTargetDistanceType(VdDbGradeNew::kDistanceCut);
    // The two regions meet at parameter 2.5 and together cover the square's whole range from 0 to
    // 4. They differ in target, surface and limits, so mixed-up entries would show.
    VdDbGradeNew::TargetRegion first, second;
    first.startParam = 0.0;
    first.endParam = 2.5;
    first.target = VdDbGradeNew::kTargetSurface;
    first.surfaceName = L"EG";
    second.startParam = 2.5;
    second.endParam = 4.0;
    second.target = VdDbGradeNew::kTargetElevation;
    second.surfaceName = L"Проект";
    second.elevation = 7.5;
    second.elevationType = VdDbGradeNew::kAbsoluteElevation;
    second.distance = 3.0;
    second.distanceType = VdDbGradeNew::kDistanceCut;
    // init has already put one default region in the array; without the reset the object would end
    // up with three.
    g.targetRegions().setLogicalLength(0);
    g.targetRegions().append(first);
    g.targetRegions().append(second);
    g.setMinimalRegionLength(2.0);
    g.setCutSlopeType(VdDbGradeNew::kSlopePercent);
    g.setCutSlopeValue(2.0);
    g.setFillSlopeType(VdDbGradeNew::kSlopeVertical);
    g.setFillSlopeValue(3.0);
    // Drops the two tags that init made for the start and end of the footprint.
    g.slopeTags().setLogicalLength(0);
    // A tag holds the footprint parameter in x, the cut slope in y and the fill slope in z. The
    // middle one has 1e-200 and 1e200, the values a reset writes for vertical and horizontal
    // slopes, so filing must carry such extremes unchanged.
    for (const AcGePoint3d& t : {AcGePoint3d(0, 1.5, 2), AcGePoint3d(1.5, 1e-200, 1e200), AcGePoint3d(4, 3, 4)})
        g.slopeTags().append(t);
    g.setConvexType(7);
    // init appends one entry per vertex, so the four already there are removed before the distinct
    // values 1 to 4 go in.
    g.convexTypes().setLogicalLength(0);
    for (int v : {1, 2, 3, 4})
        g.convexTypes().append(v);
    g.setAccuracyType(VdDbGradeNew::kAccuracyAutomatic);
    g.setStepLine(2.5);
    g.setStepArc(0.5);
    g.setCutDeltaElevation(4.0);
    g.setFillDeltaElevation(1e-10);
    g.setSlopeLongLength(3.0);
    g.setSlopeLongPercent(0.7);
    g.setSlopeShortLength(1.0);
    g.setSlopeShortPercent(0.3);
    g.setSlopeLongLengthByPercent(1);
    g.setSlopeShortLengthByPercent(0); // the two flags differ: their order in the record shows
    g.setShadingReserved(9);
    g.setSlopeShadingStep(1.5);
    g.setContourSurfaceName(L"Контур");
    g.setContourOutMode(1);
    g.setContourOutGradeType(0);
    g.setContourOutElevationType(2);
    VdDb3dPolyline contour;
    // The second vertex carries a bulge, so the contour has an arc segment and expectSame can tell
    // whether bulges survive.
    vdSrfTest::addVertices(contour, {{-5, -5, 0}, {15, -5, 0, 0.5}, {15, 15, 0}});
    g.setContour(contour);
    g.setUpdateFromObject(0);
    // These indexes are valid because init made one corner entry for each of the square's four
    // vertices.
    g.cornerSlovingArray()[0].solving = 0;
    g.cornerSlovingArray()[1].secondaryMode = 5;
    g.cornerSlovingArray()[2].solving = 2;
    VdDbGradeNewStyle style;
    style.setFootprintTextHeight(3.25);
    style.displayStyle2dAt(VdDbGradeNewStyle::kSurfaceFill)->setVisible(1);
    g.setStyle(style);
    // The arrays store raw pointers. The test never deletes this geometry; it is left to the
    // grading object. The two cut lines have two and three points, so each line's own point count
    // matters on reading.
    g.cutDaylights().append(line3d({{-3, -3, 5}, {13, -3, 6}}));
    g.cutDaylights().append(line3d({{-3, 13, 5}, {13, 13, 6}, {14, 14, 7}}));
    g.fillDaylights().append(line3d({{1, 1, 0}, {2, 2, 0}}));
    // Projections are line segments, not polylines, and therefore need their own loops when they
    // are written and compared.
    g.cutProjections().append(new AcGeLineSeg3d(AcGePoint3d(0, 0, 1), AcGePoint3d(-1, -1, 2)));
    g.fillProjections().append(new AcGeLineSeg3d(AcGePoint3d(5, 0, 1), AcGePoint3d(5, -1, 0)));
    // A ring repeats its first point at the end. The fill polygons are left empty on purpose of
    // coverage: an empty list between filled ones must still write its count.
    g.cutPolygons().append(line3d({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}));
    g.reservedPolylines().append(line3d({{9, 9, 9}, {8, 8, 8}}));
    g.boundaries().append(line3d({{-3, -3, 0}, {13, -3, 0}, {13, 13, 0}, {-3, -3, 0}}));
    // Each surface gets three points, so the indexes 0 to 2 used below are in range for all of
    // them.
    for (AcGePoint3dArray* points : {&g.footprintSurfacePoints(), &g.fillSurfacePoints(), &g.cutSurfacePoints()})
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 1), AcGePoint3d(1, 0, 2), AcGePoint3d(0, 1, 3)})
            points->append(p);
    // Each surface is one triangle with its corners spread over three parallel arrays, which must
    // stay equally long. The order is 0, 1, 2 for fill, 2, 0, 1 for cut and 1, 2, 0 for the
    // footprint, so swapped arrays can't pass unnoticed.
    g.fillSurfaceIndex1().append(0);
    g.fillSurfaceIndex2().append(1);
    g.fillSurfaceIndex3().append(2);
    g.cutSurfaceIndex1().append(2);
    g.cutSurfaceIndex2().append(0);
    g.cutSurfaceIndex3().append(1);
    g.footprintSurfaceIndex1().append(1);
    g.footprintSurfaceIndex2().append(2);
    g.footprintSurfaceIndex3().append(0);
}

// The settings and results of two objects are the same.
void expectSame(VdDbGradeNew& a, VdDbGradeNew& b)
{
    EXPECT_STREQ(a.name(), b.name());
    EXPECT_STREQ(a.description(), b.description());
    EXPECT_EQ(a.gradeSide(), b.gradeSide());
    EXPECT_EQ(a.baseElevation(), b.baseElevation());
    EXPECT_EQ(a.stepElevation(), b.stepElevation());
    // Compares vertices exactly, with no tolerance: filing must hand doubles back unchanged.
    EXPECT_EQ(vdSrfTest::pointsOf(*a.footprint()), vdSrfTest::pointsOf(*b.footprint()));
    EXPECT_EQ(vdSrfTest::elevationsOf(*a.footprint()), vdSrfTest::elevationsOf(*b.footprint()));
    EXPECT_EQ(a.footprint()->isClosed(), b.footprint()->isClosed());
    EXPECT_EQ(a.coordType(), b.coordType());
    EXPECT_EQ(a.gradeTarget(), b.gradeTarget());
    EXPECT_STREQ(a.targetSurfaceName(), b.targetSurfaceName());
    EXPECT_EQ(a.targetElevation(), b.targetElevation());
    EXPECT_EQ(a.targetElevationType(), b.targetElevationType());
    EXPECT_EQ(a.targetDistance(), b.targetDistance());
    EXPECT_EQ(a.targetDistanceType(), b.targetDistanceType());
    // Equal lengths are required before the loop, because the index runs over a and is used on b
    // as well. A failure ends this helper, while the calling test goes on.
    ASSERT_EQ(a.targetRegions().length(), b.targetRegions().length());
    for (int i = 0; i < a.targetRegions().length(); ++i)
        EXPECT_TRUE(a.targetRegions()[i] == b.targetRegions()[i]) << "region " << i;
    EXPECT_EQ(a.minimalRegionLength(), b.minimalRegionLength());
    EXPECT_EQ(a.cutSlopeType(), b.cutSlopeType());
    EXPECT_EQ(a.cutSlopeValue(), b.cutSlopeValue());
    EXPECT_EQ(a.fillSlopeType(), b.fillSlopeType());
    EXPECT_EQ(a.fillSlopeValue(), b.fillSlopeValue());
    EXPECT_EQ(a.slopeTags(), b.slopeTags());
    EXPECT_EQ(a.convexType(), b.convexType());
    EXPECT_EQ(a.convexTypes(), b.convexTypes());
    EXPECT_EQ(a.accuracyType(), b.accuracyType());
    EXPECT_EQ(a.stepLine(), b.stepLine());
    EXPECT_EQ(a.stepArc(), b.stepArc());
    EXPECT_EQ(a.cutDeltaElevation(), b.cutDeltaElevation());
    EXPECT_EQ(a.fillDeltaElevation(), b.fillDeltaElevation());
    EXPECT_EQ(a.slopeLongLength(), b.slopeLongLength());
    EXPECT_EQ(a.slopeLongPercent(), b.slopeLongPercent());
    EXPECT_EQ(a.slopeShortLength(), b.slopeShortLength());
    EXPECT_EQ(a.slopeShortPercent(), b.slopeShortPercent());
    EXPECT_EQ(a.slopeLongLengthByPercent(), b.slopeLongLengthByPercent());
    EXPECT_EQ(a.slopeShortLengthByPercent(), b.slopeShortLengthByPercent());
    EXPECT_EQ(a.shadingReserved(), b.shadingReserved());
    EXPECT_EQ(a.slopeShadingStep(), b.slopeShadingStep());
    EXPECT_EQ(a.contourId(), b.contourId());
    EXPECT_STREQ(a.contourSurfaceName(), b.contourSurfaceName());
    EXPECT_EQ(a.contourOutMode(), b.contourOutMode());
    EXPECT_EQ(a.contourOutGradeType(), b.contourOutGradeType());
    EXPECT_EQ(a.contourOutElevationType(), b.contourOutElevationType());
    EXPECT_EQ(vdSrfTest::pointsOf(*a.contour()), vdSrfTest::pointsOf(*b.contour()));
    EXPECT_EQ(bulgesOf(*a.contour()), bulgesOf(*b.contour()));
    EXPECT_EQ(a.footprintObjectId(), b.footprintObjectId());
    EXPECT_EQ(a.updateFromObject(), b.updateFromObject());
    EXPECT_EQ(a.footprintStartParam(), b.footprintStartParam());
    EXPECT_EQ(a.footprintEndParam(), b.footprintEndParam());
    ASSERT_EQ(a.cornerSlovingArray().length(), b.cornerSlovingArray().length());
    for (int i = 0; i < a.cornerSlovingArray().length(); ++i)
        EXPECT_TRUE(a.cornerSlovingArray()[i] == b.cornerSlovingArray()[i]) << "corner " << i;
    // The style is checked by samples: one label setting, and the plan visibility of each
    // component.
    EXPECT_EQ(a.style()->footprintTextHeight(), b.style()->footprintTextHeight());
    for (int i = 0; i < VdDbGradeNewStyle::kComponentCount; ++i)
        EXPECT_EQ(a.style()->displayStyle2dAt(i)->visible(), b.style()->displayStyle2dAt(i)->visible()) << i;
    // Two objects never share result geometry, so comparing the stored pointers would fail for
    // equal data. The polylines behind them are compared point by point instead.
    for (auto [x, y] : {std::pair{&a.cutDaylights(), &b.cutDaylights()}, std::pair{&a.fillDaylights(), &b.fillDaylights()},
                        std::pair{&a.cutPolygons(), &b.cutPolygons()}, std::pair{&a.fillPolygons(), &b.fillPolygons()},
                        std::pair{&a.reservedPolylines(), &b.reservedPolylines()},
                        std::pair{&a.boundaries(), &b.boundaries()}})
    {
        ASSERT_EQ(x->length(), y->length());
        for (int i = 0; i < x->length(); ++i)
            EXPECT_EQ(fitPoints((*x)[i]), fitPoints((*y)[i]));
    }
    for (auto [x, y] : {std::pair{&a.cutProjections(), &b.cutProjections()},
                        std::pair{&a.fillProjections(), &b.fillProjections()}})
    {
        ASSERT_EQ(x->length(), y->length());
        // The casts rely on projection arrays holding nothing but line segments. isEqualTo
        // compares with the library's default tolerance, unlike the exact comparison of the
        // polylines above.
        for (int i = 0; i < x->length(); ++i)
            EXPECT_TRUE(static_cast<AcGeLineSeg3d*>((*x)[i])->isEqualTo(*static_cast<AcGeLineSeg3d*>((*y)[i])));
    }
    EXPECT_EQ(a.footprintSurfacePoints(), b.footprintSurfacePoints());
    EXPECT_EQ(a.fillSurfacePoints(), b.fillSurfacePoints());
    EXPECT_EQ(a.cutSurfacePoints(), b.cutSurfacePoints());
    EXPECT_EQ(a.fillSurfaceIndex1(), b.fillSurfaceIndex1());
    EXPECT_EQ(a.fillSurfaceIndex3(), b.fillSurfaceIndex3());
    EXPECT_EQ(a.cutSurfaceIndex2(), b.cutSurfaceIndex2());
    EXPECT_EQ(a.footprintSurfaceIndex1(), b.footprintSurfaceIndex1());
}

TEST_F(VdDbGradeNewTest, NewObjectHoldsItsDefaults)
{
    VdDbGradeNew g;
    EXPECT_EQ(g.gradeSide(), VdDbGradeNew::kRightOrInward);
    EXPECT_EQ(g.stepElevation(), 1.0);
    EXPECT_EQ(g.coordType(), VdDbGradeNew::kGeodetic);
    EXPECT_EQ(g.gradeTarget(), VdDbGradeNew::kTargetElevation);
    EXPECT_EQ(g.targetElevation(), 10.0);
    EXPECT_EQ(g.targetDistance(), 10.0);
    EXPECT_EQ(g.targetDistanceType(), VdDbGradeNew::kDistanceFill);
    EXPECT_EQ(g.cutSlopeValue(), 1.5);
    EXPECT_EQ(g.fillSlopeValue(), 1.5);
    EXPECT_EQ(g.convexType(), 1);
    EXPECT_EQ(g.stepLine(), 5.0);
    EXPECT_EQ(g.stepArc(), 1.0);
    EXPECT_EQ(g.cutDeltaElevation(), 1e-10);
    EXPECT_EQ(g.fillDeltaElevation(), 1e-10);
    EXPECT_EQ(g.getClockWise(), 1);
    EXPECT_EQ(g.slopeLongLength(), 2.0);
    EXPECT_EQ(g.slopeLongPercent(), 0.8);
    EXPECT_EQ(g.slopeShortLength(), 0.5);
    EXPECT_EQ(g.slopeShortPercent(), 0.2);
    EXPECT_EQ(g.slopeLongLengthByPercent(), 1);
    EXPECT_EQ(g.slopeShortLengthByPercent(), 1);
    EXPECT_EQ(g.shadingReserved(), 5);
    EXPECT_EQ(g.slopeShadingStep(), 1.0);
    EXPECT_EQ(g.contourOutGradeType(), 1);
    EXPECT_EQ(g.updateFromObject(), 1);
    // Both parameters still hold their initial value, because no footprint has been set.
    EXPECT_EQ(g.footprintStartParam(), -1e20);
    EXPECT_EQ(g.footprintEndParam(), -1e20);
    EXPECT_EQ(g.footprint()->numVerts(), 0);
    EXPECT_STREQ(g.style()->footprintTextStyle(), L"ESKD1");

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(g.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbGradeNew back;
    // The stored name is empty, so this one has to be overwritten; a reader that skipped empty
    // strings would leave it in place.
    back.setName(L"будет заменено");
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    expectSame(g, back);
    // An object without results must write zero counts and read back as empty arrays.
    EXPECT_TRUE(back.cutDaylights().isEmpty());
    EXPECT_TRUE(back.fillSurfacePoints().isEmpty());
}

TEST_F(VdDbGradeNewTest, VersionFiveRecordKeepsEveryFieldAndResult)
{
    VdDbGradeNew g;
    fillEverything(g);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(g.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbGradeNew back;
    back.cutDaylights().append(line3d({{5, 5, 5}, {6, 6, 6}})); // replaced, freed
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    expectSame(g, back);
    // Stated outright besides expectSame, because the flags are the pair of neighbouring fields
    // that is easiest to swap: short is 0, long is 1.
    EXPECT_EQ(back.slopeShortLengthByPercent(), 0);
    EXPECT_EQ(back.slopeLongLengthByPercent(), 1);
}

TEST_F(VdDbGradeNewTest, AFullObjectSurvivesASaveAndReopen)
{
    TempFolder folder("vd-srf-grade");
    const std::filesystem::path drawing = folder.path() / "grade.vdw";
    VdDbGradeNew expected;
    fillEverything(expected);
    {
        // The scope destroys the first database before the file is opened again, so what is
        // checked below comes from the file and not from memory.
        AcDbDatabase db;
        // Once added to model space the object belongs to the database, so the test doesn't delete
        // it.
        auto* g = new VdDbGradeNew;
        fillEverything(*g);
        addToModel(db, g);
        ASSERT_EQ(db.saveAs(drawing.wstring().c_str()), Acad::eOk);
    }
    // The first argument suppresses the default drawing, as readDwgFile needs an empty database to
    // read into; the second keeps the database free of any document.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(drawing.wstring().c_str()), Acad::eOk);
    AcDbObjectPointer<AcDbBlockTable> table(reopened.blockTableId(), AcDb::kForRead);
    AcDbBlockTableRecord* model = nullptr;
    // Opens the record for reading; it has to be closed by hand at the end, unlike the table,
    // which its smart pointer closes.
    ASSERT_EQ(table->getAt(L"*Model_Space", model, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(model->newIterator(it), Acad::eOk);
    int found = 0;
    for (; !it->done(); it->step())
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(it->getEntity(entity, AcDb::kForRead), Acad::eOk);
        // cast gives null for an entity of another class, so such an entity is passed over but
        // still closed below.
        if (auto* g = VdDbGradeNew::cast(entity))
        {
            ++found;
            expectSame(expected, *g);
        }
        entity->close();
    }
    // The iterator belongs to the caller and is deleted before the block record it walks is
    // closed.
    delete it;
    model->close();
    // Without the count, a drawing that lost its grading object would pass, since the comparison
    // in the loop would never run.
    EXPECT_EQ(found, 1);
}

// Writes items 2 to 15 of a record from the object, field by field, as the stored layout has
// them (independent of the object's own writer).
void writeHead(vdhost::DwgMemoryFiler& f, VdDbGradeNew& g, Adesk::UInt32 version)
{
    // The entity's base part precedes the version number, and the qualified call writes that part
    // alone.
    ASSERT_EQ(g.VdDbEntity::dwgOutFields(&f), Acad::eOk);
    f.writeUInt32(version);
    // From here on the order and width of each write are the stored format. A byte written where
    // the reader expects an Int32 would put all later fields out of step.
    f.writeString(g.name());
    f.writeString(g.description());
    f.writeUInt8(g.gradeSide());
    f.writeDouble(g.baseElevation());
    f.writeDouble(g.stepElevation());
    ASSERT_EQ(g.footprint()->dwgOutFields(&f), Acad::eOk);
    f.writeUInt8(g.coordType());
    f.writeUInt8(g.gradeTarget());
    f.writeString(g.targetSurfaceName());
    f.writeDouble(g.targetElevation());
    f.writeUInt8(g.targetElevationType());
    f.writeDouble(g.targetDistance());
    f.writeUInt8(g.targetDistanceType());
    // The count comes first and tells the reader how many regions of eight fields follow.
    f.writeInt32(g.targetRegions().length());
    for (const auto& r : g.targetRegions())
    {
        f.writeDouble(r.startParam);
        f.writeDouble(r.endParam);
        f.writeUInt8(r.target);
        f.writeString(r.surfaceName);
        f.writeDouble(r.elevation);
        f.writeUInt8(r.elevationType);
        f.writeDouble(r.distance);
        f.writeUInt8(r.distanceType);
    }
    f.writeDouble(g.minimalRegionLength());
    f.writeUInt8(g.cutSlopeType());
    f.writeDouble(g.cutSlopeValue());
    f.writeUInt8(g.fillSlopeType());
    f.writeDouble(g.fillSlopeValue());
    AcGeDwgIO::outFields(&f, g.slopeTags());
    // The overall convex type is a single byte, while the list after it is filed as an integer
    // array with its own length.
    f.writeUInt8(g.convexType());
    AcGeDwgIO::outFields(&f, g.convexTypes());
    f.writeUInt8(g.accuracyType());
    f.writeDouble(g.stepLine());
    f.writeDouble(g.stepArc());
}

void writeResults(vdhost::DwgMemoryFiler& f, VdDbGradeNew& g)
{
    // Lists are told apart by position alone: each is a count followed by its geometry, so their
    // order here must match the reader's. Daylights come first, then projections, then polygons,
    // reserved lines and boundaries.
    for (AcGeVoidPointerArray* list : {&g.cutDaylights(), &g.fillDaylights()})
    {
        f.writeInt32(list->length());
        for (void* p : *list)
            AcGeDwgIO::outFields(&f, *static_cast<AcGePolyline3d*>(p));
    }
    for (AcGeVoidPointerArray* list : {&g.cutProjections(), &g.fillProjections()})
    {
        f.writeInt32(list->length());
        for (void* p : *list)
            AcGeDwgIO::outFields(&f, *static_cast<AcGeLineSeg3d*>(p));
    }
    for (AcGeVoidPointerArray* list : {&g.cutPolygons(), &g.fillPolygons(), &g.reservedPolylines(), &g.boundaries()})
    {
        f.writeInt32(list->length());
        for (void* p : *list)
            AcGeDwgIO::outFields(&f, *static_cast<AcGePolyline3d*>(p));
    }
}

TEST_F(VdDbGradeNewTest, OlderVersionsReadTheirLadderAndKeepTheRest)
{
    VdDbGradeNew stored;
    fillEverything(stored);
    for (const Adesk::UInt32 version : {1u, 2u, 3u})
    {
        // The record is built by hand, because the object's own writer produces the current
        // version and can't make these older ones.
        vdhost::DwgMemoryFiler f;
        writeHead(f, stored, version);
        // The display block of the first versions: five (colour, linetype, switch), three
        // (colour, switch), three switches.
        AcCmColor color;
        // The reader has to step over this whole block to reach the results. The null linetype ids
        // and the mixed switches just need to be well-formed.
        color.setColorIndex(3);
        for (int i = 0; i < 5; ++i)
        {
            color.dwgOut(&f);
            f.writeSoftPointerId(AcDbObjectId::kNull);
            f.writeBoolean(true);
        }
        for (int i = 0; i < 3; ++i)
        {
            color.dwgOut(&f);
            f.writeBoolean(false);
        }
        for (int i = 0; i < 3; ++i)
            f.writeBoolean(true);
        // In these versions the results follow the display block directly, and the fields added
        // later come after them.
        writeResults(f, stored);
        // Each version adds its fields at the end: 1 stops at the results, 2 adds the two
        // elevation deltas, 3 also the slope shading settings.
        if (version >= 2)
        {
            f.writeDouble(stored.cutDeltaElevation());
            f.writeDouble(stored.fillDeltaElevation());
        }
        if (version >= 3)
        {
            for (double v : {stored.slopeLongLength(), stored.slopeLongPercent(), stored.slopeShortLength(),
                             stored.slopeShortPercent()})
                f.writeDouble(v);
            // The flag for the short length comes before the one for the long length. Stored as 0
            // and 1, they would read back exchanged if the order were reversed.
            f.writeInt32(stored.slopeShortLengthByPercent());
            f.writeInt32(stored.slopeLongLengthByPercent());
            f.writeInt32(stored.shadingReserved());
            f.writeDouble(stored.slopeShadingStep());
        }
        f.rewind();
        VdDbGradeNew back;
        // Marker values that match neither the defaults nor the stored data. A version 1 record
        // must leave -7.0, while versions 2 and 3 replace it with 4.0; the shading step stays -8.0
        // until version 3 brings 1.5.
        back.setCutDeltaElevation(-7.0);
        back.setSlopeShadingStep(-8.0);
        back.setContourSurfaceName(L"своё");
        back.setContourOutMode(4);
        back.style()->setFootprintTextHeight(9.0);
        ASSERT_EQ(back.dwgInFields(&f), Acad::eOk) << version;
        EXPECT_TRUE(f.atEnd()) << version;
        EXPECT_STREQ(back.name(), L"Площадка") << version;
        EXPECT_EQ(back.targetRegions().length(), 2) << version;
        EXPECT_EQ(back.slopeTags(), stored.slopeTags()) << version;
        EXPECT_EQ(back.cutDaylights().length(), 2) << version;
        EXPECT_EQ(back.boundaries().length(), 1) << version;
        EXPECT_EQ(back.cutDeltaElevation(), version >= 2 ? 4.0 : -7.0) << version;
        EXPECT_EQ(back.slopeShadingStep(), version >= 3 ? 1.5 : -8.0) << version;
        // Version 3 brings the stored 0; before that the constructor's default of 1 remains.
        EXPECT_EQ(back.slopeShortLengthByPercent(), version >= 3 ? 0 : 1) << version;
        // Later fields keep their values; the corners follow the footprint read.
        EXPECT_STREQ(back.contourSurfaceName(), L"своё") << version;
        EXPECT_EQ(back.contourOutMode(), 4) << version;
        EXPECT_EQ(back.style()->footprintTextHeight(), 9.0) << version;
        // These records hold no corner data, so the four entries must have been derived from the
        // square that was just read.
        ASSERT_EQ(back.cornerSlovingArray().length(), 4) << version;
        for (const auto& c : back.cornerSlovingArray())
            EXPECT_EQ(c.cornerType, 1) << version << ": outward along a counter-clockwise square";
    }

    // Version 4 has the version 5 layout.
    VdDbGradeNew v5;
    fillEverything(v5);
    vdhost::DwgMemoryFiler f;
    ASSERT_EQ(v5.dwgOutFields(&f), Acad::eOk);
    std::vector<std::uint8_t> bytes = f.bytes();
    vdhost::DwgMemoryFiler head;
    // The size of the base part alone gives the offset of the version number inside the full
    // record.
    ASSERT_EQ(v5.VdDbEntity::dwgOutFields(&head), Acad::eOk);
    bytes[head.byteSize() + 1] = 4; // the version's first (low) byte, after its tag
    f.setBytes(bytes);
    VdDbGradeNew back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    // One byte differs from an ordinary version 5 record, so a full match shows that both versions
    // take the same reading path.
    expectSame(v5, back);
}

TEST_F(VdDbGradeNewTest, RefusedVersionsAndShortRecordsChangeNothing)
{
    VdDbGradeNew stored;
    fillEverything(stored);
    vdhost::DwgMemoryFiler f;
    ASSERT_EQ(stored.dwgOutFields(&f), Acad::eOk);
    const std::vector<std::uint8_t> whole = f.bytes();
    vdhost::DwgMemoryFiler head;
    ASSERT_EQ(stored.VdDbEntity::dwgOutFields(&head), Acad::eOk);
    // The supported versions are 1 to 5; 6 and 0 are the nearest values outside that range.
    for (const std::uint8_t version : {std::uint8_t{6}, std::uint8_t{0}})
    {
        std::vector<std::uint8_t> bytes = whole;
        bytes[head.byteSize() + 1] = version;
        f.setBytes(bytes);
        VdDbGradeNew back;
        back.setName(L"Прежнее");
        // Gives the object a result of its own, so that a reader which clears its arrays before
        // checking the version is caught.
        back.cutDaylights().append(line3d({{5, 5, 5}, {6, 6, 6}}));
        EXPECT_EQ(back.dwgInFields(&f), Acad::eMakeMeProxy) << int(version);
        EXPECT_STREQ(back.name(), L"Прежнее");
        EXPECT_EQ(back.cutDaylights().length(), 1) << "the results stay";
    }
    // The version takes five bytes, a tag and four of data, so the first cut leaves it one byte
    // short. Steps of 97 then place the end of the data at many different points of the record, up
    // to just before its full length.
    for (std::size_t cut = head.byteSize() + 4; cut < whole.size(); cut += 97)
    {
        f.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        VdDbGradeNew back;
        back.setName(L"Прежнее");
        back.fillDaylights().append(line3d({{5, 5, 5}, {6, 6, 6}}));
        // The exact status is left open, since it may depend on the field where the data ends;
        // what matters is that reading fails.
        EXPECT_NE(back.dwgInFields(&f), Acad::eOk) << cut;
        EXPECT_STREQ(back.name(), L"Прежнее") << cut;
        // Holds even for cuts deep inside the results, so the reader must collect what it reads
        // apart from the object and hand it over after the last field has succeeded.
        EXPECT_EQ(back.fillDaylights().length(), 1) << cut;
        // This object never had a footprint and so starts with no regions; finding one here would
        // mean a half-read record had leaked in.
        EXPECT_TRUE(back.targetRegions().isEmpty()) << cut;
    }
}

// A stored slope that is not a number or runs backwards is refused as the setters refuse it,
// and the object keeps what it had; a stored 0 still reads (the computation answers it).
TEST_F(VdDbGradeNewTest, StoredSlopesThatAreNoSlopeAreRefused)
{
    VdDbGradeNew stored;
    fillEverything(stored);
    // A value with many digits, so that its bit pattern is unlikely to occur elsewhere in the
    // record; the searches below confirm that.
    const double mark = 1.2345678901234;
    stored.setFillSlopeValue(mark);
    vdhost::DwgMemoryFiler f;
    ASSERT_EQ(stored.dwgOutFields(&f), Acad::eOk);
    const std::vector<std::uint8_t> whole = f.bytes();
    // The fill slope is the one double of its value in the record: its eight bytes.
    std::uint8_t pattern[sizeof mark];
    // memcpy gives the bytes as they lie in memory, which is the form the search expects to find
    // in the record.
    std::memcpy(pattern, &mark, sizeof mark);
    const auto at = std::search(whole.begin(), whole.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(at, whole.end());
    // A second match would make it unclear which field is being patched, so the test stops there
    // instead of changing the wrong one.
    ASSERT_EQ(std::search(at + 1, whole.end(), std::begin(pattern), std::end(pattern)), whole.end());
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.5,
                               0.0})
    {
        std::vector<std::uint8_t> bytes = whole;
        // Replaces eight bytes with eight, so the record's length and the position of all other
        // fields stay the same.
        std::memcpy(&bytes[static_cast<std::size_t>(at - whole.begin())], &value, sizeof value);
        f.setBytes(bytes);
        VdDbGradeNew back;
        back.setName(L"Прежнее");
        // 2.5 is neither the default 1.5 nor the marker, so finding it later proves that the
        // refused record left the slope alone.
        back.setFillSlopeValue(2.5);
        const Acad::ErrorStatus es = back.dwgInFields(&f);
        // Zero passes the reading check and is really applied: it replaces the 2.5 set above. It
        // is handled apart because the refusal checks below don't hold for it.
        if (value == 0.0)
        {
            EXPECT_EQ(es, Acad::eOk);
            EXPECT_EQ(back.fillSlopeValue(), 0.0);
            continue;
        }
        EXPECT_EQ(es, Acad::eInvalidInput) << value;
        EXPECT_STREQ(back.name(), L"Прежнее") << value;
        EXPECT_EQ(back.fillSlopeValue(), 2.5) << value;
    }
}

TEST_F(VdDbGradeNewTest, DxfCarriesTheMarkerAndTheVersionOnly)
{
    VdDbGradeNew g;
    fillEverything(g);
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(g.dxfOutFields(&filer), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = filer.items();
    ASSERT_GE(items.size(), 2u);
    // The object's own part is the last two items, the subclass marker (100) and the version (90);
    // whatever comes before belongs to the base class.
    const std::size_t own = items.size() - 2;
    EXPECT_EQ(items[own].code, 100);
    EXPECT_EQ(items[own + 1].code, 90);
    EXPECT_EQ(items[own + 1].integer, 5);
    filer.rewind();
    VdDbGradeNew back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    EXPECT_STREQ(back.name(), L"") << "the settings stay out of DXF";
    // The written object had a distance of 6.0, so the default 10.0 here confirms that the setting
    // was not carried over.
    EXPECT_EQ(back.targetDistance(), 10.0);

    // A copy, so that items still has the proper group code when it is used for the newer version
    // below.
    std::vector<vdhost::DxfMemoryFiler::Item> changed = items;
    // The version is looked for under group code 90, so any other code in its place must be
    // refused with a message, not skipped.
    changed[own + 1].code = 70;
    filer.setItems(changed);
    VdDbGradeNew refused;
    EXPECT_EQ(refused.dxfInFields(&filer), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code 90 (version #)");
    items[own + 1].integer = 6;
    filer.setItems(items);
    VdDbGradeNew newer;
    EXPECT_EQ(newer.dxfInFields(&filer), Acad::eMakeMeProxy);
}

TEST_F(VdDbGradeNewTest, ResetFollowsTheFootprintAndTheSlopeTypes)
{
    VdDbGradeNew g;
    // Slope types and target are set before the footprint, because the reset inside init copies
    // them into the region and the tags.
    g.setCutSlopeType(VdDbGradeNew::kSlopeVertical);
    g.setFillSlopeType(VdDbGradeNew::kSlopeHorizontal);
    g.setGradeTarget(VdDbGradeNew::kTargetSurface);
    g.setTargetSurfaceName(L"EG");
    squareFootprint(g); // init resets: closed square, end parameter 4
    // One region spans the whole footprint. Four vertices and a closing segment give parameters 0
    // to 4.
    ASSERT_EQ(g.targetRegions().length(), 1);
    EXPECT_EQ(g.targetRegions()[0].startParam, 0.0);
    EXPECT_EQ(g.targetRegions()[0].endParam, 4.0);
    EXPECT_EQ(g.targetRegions()[0].target, VdDbGradeNew::kTargetSurface);
    EXPECT_STREQ(g.targetRegions()[0].surfaceName, L"EG");
    ASSERT_EQ(g.slopeTags().length(), 2);
    // y is the cut slope and z the fill slope. A vertical slope is written as 1e-200 and a
    // horizontal one as 1e200, so neither is stored as zero or infinity.
    EXPECT_EQ(g.slopeTags()[0], AcGePoint3d(0, 1e-200, 1e200));
    EXPECT_EQ(g.slopeTags()[1], AcGePoint3d(4, 1e-200, 1e200));
    EXPECT_EQ(g.convexTypes().length(), 4);
    g.fillSurfacePoints().append(AcGePoint3d(1, 1, 1));
    g.setCutSlopeType(VdDbGradeNew::kSlopePercent);
    g.setCutSlopeValue(2.5);
    // Changing a slope type or value does not touch existing tags; the test calls the reset itself
    // to bring them up to date.
    g.resetInternalArrays();
    EXPECT_EQ(g.convexTypes().length(), 8) << "appended to the entries already there";
    // The cut slope is no longer vertical, so its value 2.5 is used as it stands, while the fill
    // slope is still horizontal and keeps 1e200. The tags are rebuilt, not appended to as the
    // convex types are.
    EXPECT_EQ(g.slopeTags()[1], AcGePoint3d(4, 2.5, 1e200));
    EXPECT_TRUE(g.fillSurfacePoints().isEmpty());
}

TEST_F(VdDbGradeNewTest, CornerTypesFollowTheTurnAndTheSide)
{
    VdDbGradeNew g;
    g.setGradeSide(VdDbGradeNew::kLeftOrOutward);
    squareFootprint(g);
    // Captures the object by reference, so each call reads the corner types as they are at that
    // moment.
    auto types = [&g]()
    {
        std::vector<int> t;
        for (const auto& c : g.cornerSlovingArray())
            t.push_back(c.cornerType);
        return t;
    };
    // Each corner of a counter-clockwise square is a left turn; with the left side chosen that
    // gives type 1, and the right side turns the same corners into type 2.
    EXPECT_EQ(types(), (std::vector<int>{1, 1, 1, 1}));
    // 2 is not the initial value, which is 1, so the check after the side change can tell a kept
    // entry from a rebuilt one.
    g.cornerSlovingArray()[2].solving = 2;
    g.setGradeSide(VdDbGradeNew::kRightOrInward); // recomputes at once
    EXPECT_EQ(types(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(g.cornerSlovingArray()[2].solving, 2) << "kept entries keep their settings";

    // Open: the ends are no corners; a straight vertex neither; a right turn is kind 1 on side 1.
    VdDb3dPolyline open;
    // Vertex 1 lies on a straight run and gets 0. At vertex 2 the line turns from +X to -Y, a
    // right turn, type 1; at vertex 3 it turns back to +X, a left turn, type 2. The two ends stay
    // 0.
    vdSrfTest::addVertices(open, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, -5, 0}, {20, -5, 0}});
    g.init(&open, AcDbObjectId::kNull);
    EXPECT_EQ(types(), (std::vector<int>{0, 0, 1, 2, 0}));
    EXPECT_EQ(g.cornerSlovingArray()[1].secondaryMode, 2);
    EXPECT_EQ(g.cornerSlovingArray()[1].solving, 1);
}

TEST_F(VdDbGradeNewTest, PolylineHelpers)
{
    struct Turn
    {
        AcGeVector2d a, b;
        int expected;
    };
    // The expected values match the sign of a.x * b.y - a.y * b.x. For (1, 0) and (-1, -0.1) that
    // is -0.1, so -1: a turn of just over half a circle to the left counts as a right turn. (-1,
    // 1) and (1, 1) give -2, also -1.
    for (const Turn& t : {Turn{{1, 0}, {0, 1}, 1}, Turn{{0, 1}, {1, 0}, -1}, Turn{{1, 0}, {-1, -0.1}, -1},
                          Turn{{0, -1}, {1, 0.1}, 1}, Turn{{-1, 1}, {1, 1}, -1}})
        EXPECT_EQ(VdDbGradeNew::directionRound(t.a, t.b), t.expected) << t.a.x << "," << t.a.y;

    VdDb3dPolyline arc;
    // The bulge sits on the vertex at (10, 0), so the arc runs from there to (10, 10).
    vdSrfTest::addVertices(arc, {{0, 0, 1}, {10, 0, 2, 0.5}, {10, 10, 3}});
    VdDbGradeNew::reversePoly(arc);
    EXPECT_EQ(vdSrfTest::pointsOf(arc),
              (std::vector<AcGePoint3d>{{10, 10, 3}, {10, 0, 2}, {0, 0, 1}}));
    // After the reversal the arc starts at (10, 10), now vertex 0, so its bulge moves there. The
    // sign flips because the same arc is now travelled the other way.
    EXPECT_EQ(bulgesOf(arc), (std::vector<double>{-0.5, 0.0, 0.0})) << "the arc stays on its segment";

    VdDb3dPolyline twice;
    // The first two vertices share X and Y but differ by 5 in elevation. They still count as
    // duplicates, so the comparison is made in plan.
    vdSrfTest::addVertices(twice, {{0, 0, 0}, {0, 0, 5}, {1, 0, 0}});
    EXPECT_EQ(VdDbGradeNew::deleteDublicatePoint(twice), 1);
    EXPECT_EQ(twice.numVerts(), 2);
    VdDb3dPolyline closing;
    // The last vertex repeats the first on a line already flagged as closed, which would leave a
    // closing segment of zero length; the removal takes four vertices down to three.
    vdSrfTest::addVertices(closing, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}}, true);
    VdDbGradeNew::deleteDublicatePoint(closing);
    EXPECT_EQ(closing.numVerts(), 3);

    VdDb3dPolyline triangle;
    vdSrfTest::addVertices(triangle, {{0, 0, 1}, {4, 0, 2}, {0, 3, 3}}, true);
    // The converter returns a new object that the caller owns. A point list has no closed flag, so
    // closure is expressed by repeating the first vertex: three vertices become four points.
    std::unique_ptr<AcGePolyline3d> ge(VdDbGradeNew::convertDbToGePolyline(triangle));
    ASSERT_EQ(ge->numFitPoints(), 4);
    EXPECT_EQ(ge->fitPointAt(3), AcGePoint3d(0, 0, 1));
    EXPECT_EQ(ge->fitPointAt(1), AcGePoint3d(4, 0, 2));
    VdDb3dPolyline back;
    VdDbGradeNew::convertGeToDbPolyline(ge.get(), back);
    // The way back undoes this: the repeated end point is dropped and the closed flag set in its
    // place.
    EXPECT_EQ(back.numVerts(), 3);
    EXPECT_TRUE(back.isClosed());
    EXPECT_EQ(vdSrfTest::elevationsOf(back), (std::vector<double>{1, 2, 3}));
}

TEST_F(VdDbGradeNewTest, FootprintSources)
{
    VdDbGradeNew g;
    // A light-weight polyline: its elevation for every vertex, unless the vertex count stays.
    AcDbPolyline pl;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10)})
        pl.addVertexAt(pl.numVerts(), p);
    pl.setElevation(3.0);
    g.init(&pl, AcDbObjectId::kNull);
    EXPECT_EQ(vdSrfTest::elevationsOf(*g.footprint()), (std::vector<double>{3, 3, 3}));
    // Raises one vertex by hand, so that the next init has an individual elevation to keep or to
    // lose.
    g.footprint()->setElevationAt(1, 8.0);
    pl.setElevation(4.0);
    // The source still has three vertices, so the footprint's elevations 3, 8, 3 win over the new
    // polyline elevation 4.
    g.init(&pl, AcDbObjectId::kNull);
    EXPECT_EQ(vdSrfTest::elevationsOf(*g.footprint()), (std::vector<double>{3, 8, 3})) << "the old elevations stay";
    EXPECT_EQ(g.cornerSlovingArray().length(), 3);

    // An open polyline returning to its start is closed without the repeated vertex.
    pl.addVertexAt(pl.numVerts(), AcGePoint2d(0, 0));
    g.init(&pl, AcDbObjectId::kNull);
    EXPECT_EQ(g.footprint()->numVerts(), 3);
    EXPECT_TRUE(g.footprint()->isClosed());
    EXPECT_EQ(g.cornerSlovingArray().length(), 3);

    AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 5));
    // Puts a result in place so that the check after init has something to find removed.
    g.cutDaylights().append(line3d({{0, 0, 0}, {1, 1, 1}}));
    g.init(&line, AcDbObjectId::kNull);
    EXPECT_TRUE(g.cutDaylights().isEmpty()) << "init clears the results";
    EXPECT_EQ(vdSrfTest::pointsOf(*g.footprint()), (std::vector<AcGePoint3d>{{1, 2, 3}, {4, 6, 5}}));
    EXPECT_FALSE(g.footprint()->isClosed());
    // One segment between two vertices gives the single region an end parameter of 1.
    EXPECT_EQ(g.targetRegions()[0].endParam, 1.0);

    // A quarter arc: bulge tan(pi / 8).
    AcDbArc arc(AcGePoint3d(0, 0, 2), 5.0, 0.0, std::numbers::pi / 2);
    g.init(&arc, AcDbObjectId::kNull);
    ASSERT_EQ(g.footprint()->numVerts(), 2);
    EXPECT_NEAR(bulgesOf(*g.footprint())[0], std::tan(std::numbers::pi / 8), 1e-15);
    EXPECT_TRUE(g.footprint()->positionAt(1).isEqualTo(AcGePoint3d(0, 5, 2)));

    // A circle: a closed footprint of two half circles.
    AcDbCircle circle(AcGePoint3d(2, 3, 1), AcGeVector3d::kZAxis, 4.0);
    g.init(&circle, AcDbObjectId::kNull);
    // The vertices lie at opposite ends of the diameter along X: 2 + 4 = 6 and 2 - 4 = -2. A bulge
    // of 1 is a half circle, as tan(180 / 4 degrees) = 1.
    EXPECT_EQ(vdSrfTest::pointsOf(*g.footprint()), (std::vector<AcGePoint3d>{{6, 3, 1}, {-2, 3, 1}}));
    EXPECT_EQ(bulgesOf(*g.footprint()), (std::vector<double>{1.0, 1.0}));
    EXPECT_TRUE(g.footprint()->isClosed());
    double area = 0.0;
    ASSERT_EQ(g.footprint()->getArea(area), Acad::eOk);
    // The two vertices alone enclose nothing, so an area of 16 pi shows that both bulges bend
    // outward and count in the area.
    EXPECT_NEAR(area, std::numbers::pi * 16.0, 1e-9);
    EXPECT_EQ(g.cornerSlovingArray().length(), 2);
}
TEST_F(VdDbGradeNewTest, ListsAClosedFourVertexFootprintLineByLine)
{
    VdDbGradeNew g;
    squareFootprint(g); // elevations 1 to 4
    g.setName(L"Площадка");
    g.setDescription(L"Пример");
    // The listing adds the base elevation to each vertex's own: 100 + 1 gives the Z of 101 in the
    // first line.
    g.setBaseElevation(100.0);
    g.setCoordType(VdDbGradeNew::kCartesian);
    g.setAccuracyType(VdDbGradeNew::kAccuracyAutomatic);
    // This tag lies at parameter 4, the end of the square. The listing shows 1e-200 as the word
    // for vertical instead of a number.
    g.slopeTags()[1].y = 1e-200; // a vertical cut slope at the end
    g.slopeTags()[1].z = 2.0;
    VdDbGradeNew::TargetRegion contourRegion;
    contourRegion.target = VdDbGradeNew::kTargetContour;
    contourRegion.startParam = 2.0;
    contourRegion.endParam = 4.0;
    // Shortens the default region to make room for the second, so the two meet at parameter 2
    // without overlapping.
    g.targetRegions()[0].endParam = 2.0;
    g.targetRegions().append(contourRegion);
    // Drops earlier command line output, which would otherwise be part of the text compared below.
    vdhost::clearCommandLine();
    g.list();
    const std::wstring text = vdhost::commandLineText();
    // Stations are lengths in plan: each side counts as 10 although its ends differ in elevation.
    // Parameter 2 is therefore station 20, and the closed square lists its first vertex again at
    // station 40. The contour region prints nothing after its condition label.
    const std::wstring expected = L"        Имя: Площадка"
                                  L"\n   Описание: Пример"
                                  L"\nНаправление: Внутрь"
                                  L"\n   Точность: Автоматическая"
                                  L"\n  Шаг точек: По прямым - 5.0000, по дугам - 1.0000"
                                  L"\n"
                                  L"\nПроектная бровка: Замкнута"
                                  L"\n          Вершин: 4"
                                  L"\n      Координаты:"
                                  L"\nX: 0.0000, Y: 0.0000, Z: 101.0000, Пикет: 0.0000"
                                  L"\nX: 10.0000, Y: 0.0000, Z: 102.0000, Пикет: 10.0000"
                                  L"\nX: 10.0000, Y: 10.0000, Z: 103.0000, Пикет: 20.0000"
                                  L"\nX: 0.0000, Y: 10.0000, Z: 104.0000, Пикет: 30.0000"
                                  L"\nX: 0.0000, Y: 0.0000, Z: 101.0000, Пикет: 40.0000"
                                  L"\n"
                                  L"\nРегионов: 2"
                                  L"\nРегион: 1, Начальный пикет: 0.0000, Конечный пикет: 20.0000, Условие: "
                                  L"Относительная высота <10.0000>"
                                  L"\nРегион: 2, Начальный пикет: 20.0000, Конечный пикет: 40.0000, Условие: "
                                  L"\n"
                                  L"\nТочек изменения уклонов: 2"
                                  L"\nТочка: 1, Пикет: 0.0000, Уклон выемки: 1:1.5000, Уклон насыпи: 1:1.5000"
                                  L"\nТочка: 2, Пикет: 40.0000, Уклон выемки: Вертикальный, Уклон насыпи: 1:2.0000"
                                  L"\n";
    // Looks for the first own line, so that any text printed before it does not affect the
    // comparison; from there to the end the match must be exact.
    const std::size_t at = text.find(L"        Имя: ");
    // substr would throw with npos, so a missing line ends the test here and prints the text it
    // got.
    ASSERT_NE(at, std::wstring::npos) << vdhost::wideToUtf8(text);
    EXPECT_EQ(text.substr(at), expected) << vdhost::wideToUtf8(text.substr(at));
}
} // namespace
} // namespace vdDbGradeNewTest
