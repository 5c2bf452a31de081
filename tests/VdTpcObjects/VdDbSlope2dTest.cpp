// The 2-D slope entity: its setters and refusals, the version-10 record and the reader of every
// older layout (records written here by hand), copies and clones, transformation, LIST,
// plain models, explosion, object snap and grips.

#include "SlopeTestSupport.h"

#include "AbortRecorder.h"
#include "RefusedReads.h"

#include "VdTcStyleManager.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbFace.h"
#include "db/AcDbGripData.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbWipeout.h"
#include "db/AcGeDwgIO.h"
#include "db/DwgMemoryFiler.h"
#include "ed/EdSysVars.h"
#include "ed/acedColors.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vdDbSlope2dTest
{
namespace
{
using vdSlopeTest::edge;
using vdSlopeTest::plan;
using vdSlopeTest::slope;

class VdDbSlope2dTest : public vdSlopeTest::SlopeTest
{
protected:
    AcDbObjectId standardStyle() { return app->styleManager().styleStandard(VdTc::kStyleSlope2d, db); }
};

AcGePoint3d vertex(const VdDb3dPolyline& polyline, int index)
{
    AcGePoint3d point;
    polyline.getPointAt(index, point);
    return point;
}

void writeStrokes(vdhost::DwgMemoryFiler& filer, const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& strokes)
{
    filer.writeUInt32(static_cast<Adesk::UInt32>(strokes.size()));
    for (const auto& [start, end] : strokes)
    {
        filer.writePoint3d(start);
        filer.writePoint3d(end);
    }
}

void writeRegions(vdhost::DwgMemoryFiler& filer, const std::vector<std::vector<vdSlopeTest::PlanPoint>>& regions)
{
    filer.writeUInt32(static_cast<Adesk::UInt32>(regions.size()));
    for (const auto& points : regions)
        plan(points)->dwgOutFields(&filer);
}

// The parameter block of versions 6 to 10.
struct Parameters
{
    Adesk::UInt8 kinds[6] = {1, 0, 0, 2, 0, 0};
    double lengthLong = 1e10, lengthShort = 1.5, step = 2.0;
    Adesk::Int32 weights[4] = {-1, -1, -1, -1};
    AcDbObjectId up, down;
    Adesk::Int32 fill = 0;
    double weed = 0.0;
};

void writeParameters(vdhost::DwgMemoryFiler& filer, const Parameters& p, int version)
{
    for (Adesk::UInt8 kind : p.kinds)
        filer.writeUInt8(kind);
    filer.writeDouble(p.lengthLong);
    filer.writeDouble(p.lengthShort);
    filer.writeDouble(p.step);
    for (Adesk::Int32 weight : p.weights)
        filer.writeInt32(weight);
    filer.writeHardPointerId(p.up);
    filer.writeHardPointerId(p.down);
    if (version >= 7)
        filer.writeInt32(p.fill);
    if (version >= 8)
        filer.writeDouble(p.weed);
}

// The start of every record: the entity part and the version.
void header(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version)
{
    VdDbSlope2d probe;
    ASSERT_EQ(probe.VdDbEntity::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
}

// Crest and toe that cross: the recomputation after reading an old record keeps its strokes.
const std::vector<vdSlopeTest::PlanPoint> kCrest = {{0, 0}, {10, 0}};
const std::vector<vdSlopeTest::PlanPoint> kCrossingToe = {{0, -5}, {5, 5}, {10, -5}};
const std::vector<vdSlopeTest::PlanPoint> kToe = {{0, -5}, {10, -5}};

TEST_F(VdDbSlope2dTest, SettersRefuseValuesOutsideTheirRanges)
{
    VdDbSlope2d entity;
    EXPECT_EQ(entity.slopeType(), VdDbSlope2d::kSlopeLongShortDots);
    EXPECT_EQ(entity.lengthLong(), 1e10);
    EXPECT_EQ(entity.lengthShort(), 1.5);
    EXPECT_EQ(entity.backgroundFill(), 0);
    EXPECT_EQ(entity.linetypeUp(), db->continuousLinetype());
    EXPECT_EQ(entity.modelShade().isCalculated, 0);

    EXPECT_EQ(entity.setSlopeType(static_cast<VdDbSlope2d::SlopeType>(3)), Acad::eInvalidInput);
    EXPECT_EQ(entity.setBuildMethod(static_cast<VdDbSlope2d::BuildMethod>(2)), Acad::eInvalidInput);
    EXPECT_EQ(entity.setShadeDirection(static_cast<VdDbSlope2d::ShadeDirection>(2)), Acad::eInvalidInput);
    EXPECT_EQ(entity.setShadeDeadMethod(static_cast<VdDbSlope2d::ShadeDeadMethod>(3)), Acad::eInvalidInput);
    EXPECT_EQ(entity.setPercentMethodLong(static_cast<VdDbSlope2d::PercentMethod>(4)), Acad::eInvalidInput);
    EXPECT_EQ(entity.setPercentMethodShort(static_cast<VdDbSlope2d::PercentMethod>(4)), Acad::eInvalidInput);
    EXPECT_EQ(entity.setStepShading(0.0), Acad::eInvalidInput);
    EXPECT_EQ(entity.setStepShading(-1.0), Acad::eInvalidInput);
    EXPECT_EQ(entity.setLineWeightUp(static_cast<AcDb::LineWeight>(17)), Acad::eInvalidInput);
    EXPECT_EQ(entity.setStyleId(AcDbObjectId()), Acad::eInvalidInput);
    EXPECT_EQ(entity.setLinetypeDown(L"НетТакого"), Acad::eKeyNotFound);
    EXPECT_EQ(entity.slopeType(), VdDbSlope2d::kSlopeLongShortDots);
    EXPECT_EQ(entity.stepShading(), 2.0);
    EXPECT_EQ(entity.lineWeightUp(), AcDb::kLnWtByLayer);
    EXPECT_TRUE(entity.styleId().isNull());

    entity.setWeedAngle(0.6);
    EXPECT_EQ(entity.weedAngle(), 0.0);
    entity.setWeedAngle(0.5);
    EXPECT_EQ(entity.weedAngle(), 0.5);
    entity.setBackgroundFill(7);
    EXPECT_EQ(entity.backgroundFill(), 1);
    EXPECT_EQ(entity.setLengthLong(-30.0), Acad::eOk);
    EXPECT_EQ(entity.setLineWeightShort(AcDb::kLnWt050), Acad::eOk);
    const AcDbObjectId dashed = vdTopoTest::addLinetype(*db, L"Штрих2");
    EXPECT_EQ(entity.setLinetypeDown(L"Штрих2"), Acad::eOk);
    EXPECT_EQ(entity.linetypeDown(), dashed);
}

// Written and read back, an unstyled slope keeps every parameter and its hachure; a styled one
// files none of its parameters (they come from the style) but keeps its hachure.
TEST_F(VdDbSlope2dTest, TheRecordKeepsParametersOnlyWithoutAStyle)
{
    auto entity = slope(kCrest, kToe);
    entity->setSlopeType(VdDbSlope2d::kSlopeLongShort);
    entity->setBuildMethod(VdDbSlope2d::kBuildGuideCurve);
    entity->setLengthLong(4.0);
    entity->setLengthShort(-30.0);
    entity->setPercentMethodShort(VdDbSlope2d::kPercentMaxRegion);
    entity->setLineWeightLong(AcDb::kLnWt035);
    entity->setBackgroundFill(1);
    entity->setWeedAngle(0.25);
    ASSERT_EQ(entity->evaluateSlope(), 1);
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    ASSERT_EQ(entity->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbSlope2d copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(copy.slopeType(), VdDbSlope2d::kSlopeLongShort);
    EXPECT_EQ(copy.buildMethod(), VdDbSlope2d::kBuildGuideCurve);
    EXPECT_EQ(copy.lengthLong(), 4.0);
    EXPECT_EQ(copy.lengthShort(), -30.0);
    EXPECT_EQ(copy.percentMethodShort(), VdDbSlope2d::kPercentMaxRegion);
    EXPECT_EQ(copy.lineWeightLong(), AcDb::kLnWt035);
    EXPECT_EQ(copy.backgroundFill(), 1);
    EXPECT_EQ(copy.weedAngle(), 0.25);
    EXPECT_EQ(copy.modelShade().longTouches.length(), entity->modelShade().longTouches.length());
    EXPECT_EQ(copy.modelShade().shortTouches.length(), entity->modelShade().shortTouches.length());
    EXPECT_EQ(copy.modelShade().regions.length(), entity->modelShade().regions.length());
    EXPECT_TRUE(vertex(copy.crest(), 1).isEqualTo(AcGePoint3d(10, 0, 0)));

    ASSERT_EQ(entity->setStyleId(standardStyle()), Acad::eOk);
    vdhost::DwgMemoryFiler styled(AcDb::kFileFiler, db);
    ASSERT_EQ(entity->dwgOutFields(&styled), Acad::eOk);
    EXPECT_LT(styled.byteSize(), filer.byteSize());
    styled.rewind();
    VdDbSlope2d read;
    ASSERT_EQ(read.dwgInFields(&styled), Acad::eOk);
    EXPECT_EQ(read.styleId(), standardStyle());
    EXPECT_EQ(read.lengthLong(), 1e10); // the defaults until the style is loaded
    EXPECT_EQ(read.slopeType(), VdDbSlope2d::kSlopeLongShortDots);
    EXPECT_EQ(read.modelShade().longTouches.length(), entity->modelShade().longTouches.length());
    ASSERT_EQ(read.evaluateSlope(), 1);
    EXPECT_EQ(read.lengthLong(), 100.0);
    EXPECT_EQ(read.backgroundFill(), 1);
}

TEST_F(VdDbSlope2dTest, OlderRecordsReadThroughTheVersionLadder)
{
    // Version 1: toe, then crest, as plain polylines; step, short length, type in the low byte.
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        header(filer, 1);
        plan(kToe)->dwgOutFields(&filer);
        plan(kCrest)->dwgOutFields(&filer);
        filer.writeDouble(3.0);
        filer.writeDouble(2.5);
        filer.writeInt16(0x0302);
        filer.writeInt16(7);
        filer.rewind();
        VdDbSlope2d entity;
        ASSERT_EQ(entity.dwgInFields(&filer), Acad::eOk);
        EXPECT_TRUE(vertex(entity.crest(), 0).isEqualTo(AcGePoint3d(0, 0, 0)));
        EXPECT_TRUE(vertex(entity.toe(), 0).isEqualTo(AcGePoint3d(0, -5, 0)));
        EXPECT_EQ(entity.stepShading(), 3.0);
        EXPECT_EQ(entity.lengthShort(), 2.5);
        EXPECT_EQ(entity.slopeType(), VdDbSlope2d::kSlopeLongOnly);
        EXPECT_EQ(entity.modelShade().isCalculated, 1); // recomputed
        EXPECT_FALSE(entity.modelShade().longTouches.isEmpty());
    }
    // Version 3: lineweights in millimetres; strokes as line records; an odd pair count (3)
    // reads the pairs at 0 and 2.
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        header(filer, 3);
        edge(kCrest).dwgOutFields(&filer);
        edge(kCrossingToe).dwgOutFields(&filer);
        for (double weight : {0.5, 0.35, 0.3, 0.25})
            filer.writeDouble(weight);
        filer.writeDouble(2.0);
        filer.writeDouble(1.5);
        filer.writeUInt32(0x00000000);
        filer.writeBoolean(true);
        filer.writeUInt32(1);
        AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(1, -4, 0)).dwgOutFields(&filer);
        filer.writeUInt32(3);
        for (double x : {2.0, 4.0})
        {
            AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x, -1, 0)).dwgOutFields(&filer);
            AcDbPoint(AcGePoint3d(x, -2, 0)).dwgOutFields(&filer);
        }
        filer.writeUInt32(1);
        AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -5, 0)).dwgOutFields(&filer);
        filer.writeUInt32(0);
        filer.rewind();
        VdDbSlope2d entity;
        ASSERT_EQ(entity.dwgInFields(&filer), Acad::eOk);
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(entity.lineWeightUp(), AcDb::kLnWt050);
        EXPECT_EQ(entity.lineWeightDown(), AcDb::kLnWt035);
        EXPECT_EQ(entity.lineWeightLong(), AcDb::kLnWt030);
        EXPECT_EQ(entity.lineWeightShort(), AcDb::kLnWt025);
        EXPECT_EQ(entity.slopeType(), VdDbSlope2d::kSlopeLongShort);
        const VdDbSlope2d::ModelShade& shade = entity.modelShade();
        EXPECT_EQ(shade.crossingError, 1);
        ASSERT_EQ(shade.longTouches.length(), 1);
        EXPECT_TRUE(static_cast<const AcGeLineSeg3d*>(shade.longTouches[0])->endPoint().isEqualTo(AcGePoint3d(1, -4, 0)));
        EXPECT_EQ(shade.shortTouches.length(), 2);
        ASSERT_EQ(shade.dots.length(), 2);
        EXPECT_TRUE(shade.dots[1].isEqualTo(AcGePoint3d(4, -2, 0)));
    }
    // Version 4: packed type and build method; point strokes; a one-vertex region is kept.
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        header(filer, 4);
        edge(kCrest).dwgOutFields(&filer);
        edge(kCrossingToe).dwgOutFields(&filer);
        for (double weight : {0.0, 0.0, 0.0, 0.0})
            filer.writeDouble(weight);
        filer.writeDouble(2.0);
        filer.writeDouble(1.5);
        filer.writeUInt32(0x00010002);
        filer.writeBoolean(false);
        writeStrokes(filer, {{{1, -3, 0}, {1, 0, 0}}});
        writeStrokes(filer, {});
        AcGeDwgIO::outFields(&filer, AcGePoint3dArray());
        AcGeDwgIO::outFields(&filer, AcGePoint3dArray());
        writeRegions(filer, {{{0, 0}}, {{0, 0}, {10, 0}, {10, -5}}});
        filer.rewind();
        VdDbSlope2d entity;
        ASSERT_EQ(entity.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(entity.slopeType(), VdDbSlope2d::kSlopeLongOnly);
        EXPECT_EQ(entity.buildMethod(), VdDbSlope2d::kBuildGuideCurve);
        EXPECT_EQ(entity.lineWeightUp(), AcDb::kLnWt000);
        EXPECT_EQ(entity.modelShade().regions.length(), 2);
    }
    // Version 5: "slope2d_dot" gives the toe its linetype when the drawing has it; a short
    // length of -250 per cent becomes -100.
    for (bool withDot : {false, true})
    {
        const AcDbObjectId dot = withDot ? vdTopoTest::addLinetype(*db, L"slope2d_dot") : AcDbObjectId();
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        header(filer, 5);
        edge(kCrest).dwgOutFields(&filer);
        edge(kToe).dwgOutFields(&filer);
        filer.writeUInt32(0x00000001);
        filer.writeDouble(-250.0);
        filer.writeDouble(1.5);
        for (Adesk::Int32 weight : {13, 18, 20, 25})
            filer.writeInt32(weight);
        writeStrokes(filer, {});
        writeStrokes(filer, {});
        AcGeDwgIO::outFields(&filer, AcGePoint3dArray());
        AcGeDwgIO::outFields(&filer, AcGePoint3dArray());
        writeRegions(filer, {});
        filer.rewind();
        VdDbSlope2d entity;
        ASSERT_EQ(entity.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(entity.lengthShort(), -100.0);
        EXPECT_EQ(entity.lineWeightShort(), AcDb::kLnWt025);
        EXPECT_EQ(entity.linetypeDown(), withDot ? dot : db->continuousLinetype()) << withDot;
    }
    // Version 9: the stored hachure is kept as it is (a one-vertex region dropped); a weed
    // angle of 7.0 becomes 0; a percent method of 7 stays with a positive length; a null
    // linetype becomes the continuous one.
    for (Adesk::UInt32 version : {9u, 10u})
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        header(filer, version);
        if (version == 10)
            filer.writeHardPointerId(AcDbObjectId());
        edge(kCrest).dwgOutFields(&filer);
        edge(kToe).dwgOutFields(&filer);
        Parameters p;
        p.kinds[4] = 7;
        p.lengthLong = 5.0;
        p.fill = 3;
        p.weed = 7.0;
        writeParameters(filer, p, 9);
        filer.writeInt32(1);
        filer.writeInt32(0);
        plan(kCrest)->dwgOutFields(&filer);
        writeStrokes(filer, {{{3, 0, 0}, {3, -5, 0}}});
        writeStrokes(filer, {{{4, 0, 0}, {4, -1, 0}}});
        AcGePoint3dArray dots;
        dots.append(AcGePoint3d(4, -2, 0));
        AcGeDwgIO::outFields(&filer, dots);
        writeRegions(filer, {{{1, 1}}, {{0, 0}, {10, 0}, {10, -5}, {0, -5}, {0, 0}}});
        filer.rewind();
        VdDbSlope2d entity;
        ASSERT_EQ(entity.dwgInFields(&filer), Acad::eOk) << version;
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(entity.weedAngle(), 0.0);
        EXPECT_EQ(entity.percentMethodLong(), 7);
        EXPECT_EQ(entity.backgroundFill(), 1);
        EXPECT_EQ(entity.linetypeUp(), db->continuousLinetype());
        const VdDbSlope2d::ModelShade& shade = entity.modelShade();
        ASSERT_EQ(shade.longTouches.length(), 1);
        EXPECT_TRUE(static_cast<const AcGeLineSeg3d*>(shade.longTouches[0])->startPoint().isEqualTo(AcGePoint3d(3, 0, 0)));
        EXPECT_EQ(shade.dots.length(), 1);
        EXPECT_EQ(shade.regions.length(), 1);
        EXPECT_EQ(shade.upperBorder.numVerts(), 2u);
    }
}

// Version 0 and versions above 10 are refused and change nothing; so is every cut or changed
// byte of a record.
TEST_F(VdDbSlope2dTest, RefusedRecordsChangeNothing)
{
    auto source = slope(kCrest, kToe);
    ASSERT_EQ(source->evaluateSlope(), 1);
    auto target = slope({{0, 0}, {4, 4}, {8, 0}}, {{0, -3}, {8, -3}});
    target->setLengthLong(3.0);
    ASSERT_EQ(target->evaluateSlope(), 1);
    const std::vector<std::uint8_t> before = refusedReadFiling(*target);
    for (Adesk::UInt32 version : {0u, 11u})
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        header(filer, version);
        filer.rewind();
        EXPECT_EQ(target->dwgInFieldsWhole(&filer), Acad::eMakeMeProxy) << version;
        EXPECT_EQ(refusedReadFiling(*target), before);
    }
    EXPECT_GT(checkRefusedReads(*source, *target, "slope"), 0);
}

TEST_F(VdDbSlope2dTest, CopiesAreDeepAndCloningIntoAnyOwnerKeepsTheSlope)
{
    auto entity = slope(kCrest, kToe);
    ASSERT_EQ(entity->setStyleId(standardStyle()), Acad::eOk);
    ASSERT_EQ(entity->evaluateSlope(), 1);
    const int strokes = entity->modelShade().longTouches.length();
    std::unique_ptr<AcRxObject> cloned(entity->clone());
    auto* copy = VdDbSlope2d::cast(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->styleId(), standardStyle());
    EXPECT_EQ(copy->lengthLong(), 100.0);
    entity.reset(); // nothing of the copy is shared
    EXPECT_EQ(copy->modelShade().longTouches.length(), strokes);
    EXPECT_FALSE(copy->modelShade().regions.isEmpty());
    {
        AbortRecorder aborts;
        AcDbLine line;
        EXPECT_NE(copy->copyFrom(&line), Acad::eOk);
        ASSERT_EQ(aborts.messages().size(), 1u);
        EXPECT_EQ(aborts.messages()[0], L"Class mismatch");
    }

    // WBLOCK into a new drawing and a deep clone into a block both keep the slope.
    const AcDbObjectId id = addToModelSpace(static_cast<VdDbSlope2d*>(cloned.release()));
    ASSERT_FALSE(id.isNull());
    AcDbObjectIdArray ids;
    ids.append(id);
    AcDbDatabase other(true, false);
    AcDbIdMapping map;
    ASSERT_EQ(other.wblockCloneObjects(ids, other.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
    AcDbIdPair pair(id, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    VdDbSlope2d* taken = nullptr;
    ASSERT_EQ(acdbOpenObject(taken, pair.value(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(taken->modelShade().longTouches.length(), strokes);
    EXPECT_FALSE(taken->styleId().isNull());
    EXPECT_EQ(taken->styleId().database(), &other);
    taken->close();

    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"Откосы");
    AcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    block->close();
    table->close();
    AcDbIdMapping deep;
    ASSERT_EQ(db->deepCloneObjects(ids, blockId, deep), Acad::eOk);
    AcDbIdPair inBlock(id, AcDbObjectId(), false);
    ASSERT_TRUE(deep.compute(inBlock));
    EXPECT_FALSE(inBlock.value().isNull());
}

TEST_F(VdDbSlope2dTest, MovingTheSlopeMovesItsHachure)
{
    auto entity = slope(kCrest, kToe);
    ASSERT_EQ(entity->evaluateSlope(), 1);
    const AcGePoint3d first = static_cast<const AcGeLineSeg3d*>(entity->modelShade().longTouches[0])->startPoint();
    const AcGeVector3d shift(100, 50, 0);
    ASSERT_EQ(entity->transformBy(AcGeMatrix3d::translation(shift)), Acad::eOk);
    EXPECT_TRUE(vertex(entity->crest(), 1).isEqualTo(AcGePoint3d(110, 50, 0)));
    EXPECT_TRUE(static_cast<const AcGeLineSeg3d*>(entity->modelShade().longTouches[0])
                    ->startPoint()
                    .isEqualTo(first + shift));
    AcGePoint3d border;
    entity->modelShade().upperBorder.getPointAt(0, border);
    EXPECT_TRUE(border.isEqualTo(AcGePoint3d(100, 50, 0)));
    // A linetype scale of 2 doubles the spacing of the strokes.
    const int before = entity->modelShade().longTouches.length() + entity->modelShade().shortTouches.length();
    ASSERT_EQ(entity->setLinetypeScale(2.0), Acad::eOk);
    const int after = entity->modelShade().longTouches.length() + entity->modelShade().shortTouches.length();
    EXPECT_LT(after, before);
}

// LIST prints each line as text: a "%" in a linetype name is no format, and a length that is
// not positive lists as a percentage of its method.
TEST_F(VdDbSlope2dTest, ListPrintsParametersAndVerticesAsText)
{
    const AcDbObjectId odd = vdTopoTest::addLinetype(*db, L"50%s%d");
    auto entity = slope({{0, 0}, {10, 0, 0.5}, {20, 0}}, kToe);
    entity->setLengthLong(0.0);
    entity->setLinetypeUp(odd);
    entity->setLineWeightShort(AcDb::kLnWt050);
    vdhost::clearCommandLine();
    entity->list();
    const std::wstring text = vdhost::commandLineText();
    CString zero;
    zero.Format(L"%.*f", static_cast<int>(db->luprec()), 0.0);
    const std::wstring percent =
        std::wstring(static_cast<const wchar_t*>(zero)) + L"% от текущей длины полного штриха";
    EXPECT_NE(text.find(L"Длина длинных штрихов: " + percent), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"Тип линии бровки: 50%s%d"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"Вес линии коротких штрихов: 0.50"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"Вес линии бровки: BYLAYER"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"Координаты точек бровки откоса:"), std::wstring::npos);
    EXPECT_NE(text.find(L"кривизна:"), std::wstring::npos);
    EXPECT_NE(text.find(L"радиус:"), std::wstring::npos);
    EXPECT_NE(text.find(L"точка 3:"), std::wstring::npos);
}

TEST_F(VdDbSlope2dTest, PlainModelsExplosionAndSnaps)
{
    auto entity = slope({{0, 0}, {10, 1}, {20, 0}}, {{0, -10}, {10, -9}, {20, -10}});
    entity->setLinetypeUp(vdTopoTest::addLinetype(*db, L"Точки"));
    ASSERT_EQ(entity->setStyleId(standardStyle()), Acad::eOk);
    ASSERT_EQ(entity->evaluateSlope(), 1);

    AcArray<void*> models;
    EXPECT_TRUE(entity->model2d(models));
    ASSERT_EQ(models.length(), 2);
    for (void* p : models)
    {
        auto* model = static_cast<AcDbEntity*>(p);
        EXPECT_EQ(model->linetypeId(), db->continuousLinetype());
        delete model;
    }

    // Explosion: a wipeout per region (the style fills), the edges as polylines and one
    // two-point polyline per stroke and dot.
    const VdDbSlope2d::ModelShade& shade = entity->modelShade();
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(entity->explode(pieces), Acad::eOk);
    int wipeouts = 0, edges = 0, strokes = 0;
    for (void* p : pieces)
    {
        auto* piece = static_cast<AcDbEntity*>(p);
        if (AcDbWipeout::cast(piece) != nullptr)
            ++wipeouts;
        else if (auto* polyline = AcDbPolyline::cast(piece))
            (polyline->numVerts() == 3 ? edges : strokes) += 1;
        delete piece;
    }
    EXPECT_EQ(wipeouts, shade.regions.length());
    EXPECT_EQ(edges, 2);
    EXPECT_EQ(strokes, shade.longTouches.length() + shade.shortTouches.length() + shade.dots.length());

    // A pick on a stroke (marker nUp - 1 + nDown) snaps to the nearer edge; a tie goes to the toe.
    struct Case
    {
        AcGePoint3d pick;
        double endY;
    };
    for (const Case& c : {Case{{4, -1, 0}, 0.0}, Case{{4, -8, 0}, -10.0}})
    {
        AcGePoint3dArray points;
        AcDbIntArray geometry;
        ASSERT_EQ(entity->getOsnapPoints(AcDb::kOsModeEnd, 5, c.pick, c.pick, AcGeMatrix3d(), points, geometry),
                  Acad::eOk);
        ASSERT_FALSE(points.isEmpty());
        EXPECT_NEAR(points[0].y, c.endY, 1e-9) << c.pick.y;
    }
}

TEST_F(VdDbSlope2dTest, GripsMoveVerticesArcsAndWholeEdges)
{
    auto entity = slope({{0, 0, 0.5}, {10, 0}, {20, 0}}, {{0, -10}, {20, -10}, {20, -20}, {0, -10}});
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(entity->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // Crest: 3 vertices and an arc middle; toe: 4 vertices; two handles.
    ASSERT_EQ(grips.length(), 10);
    EXPECT_EQ(std::wstring(VdDbSlope2d::GripToolTip(grips[8])), L"Бровка");
    EXPECT_EQ(std::wstring(VdDbSlope2d::GripToolTip(grips[9])), L"Подошва");
    auto move = [&](int index, const AcGeVector3d& offset) {
        AcDbVoidPtrArray data;
        data.append(grips[index]->appData());
        ASSERT_EQ(entity->moveGripPointsAt(data, offset, 0), Acad::eOk);
    };

    // The crest handle moves the crest and no bulge; the toe stays.
    move(8, AcGeVector3d(0, 1, 0));
    EXPECT_TRUE(vertex(entity->crest(), 2).isEqualTo(AcGePoint3d(20, 1, 0)));
    double bulge = 0.0;
    entity->crest().getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_TRUE(vertex(entity->toe(), 0).isEqualTo(AcGePoint3d(0, -10, 0)));

    // The arc's middle grip bends the arc through the moved middle.
    AcGeCircArc3d arc;
    entity->crest().getArcSegAt(0, arc);
    const AcGePoint3d middle = arc.evalPoint((arc.paramOf(arc.endPoint()) + arc.paramOf(arc.startPoint())) / 2.0);
    move(1, AcGeVector3d(0, -1, 0));
    entity->crest().getArcSegAt(0, arc);
    EXPECT_TRUE(arc.isOn(middle + AcGeVector3d(0, -1, 0)));

    // Vertex 1 after the arc: the arc keeps its middle.
    entity->crest().getArcSegAt(0, arc);
    const AcGePoint3d kept = arc.evalPoint((arc.paramOf(arc.endPoint()) + arc.paramOf(arc.startPoint())) / 2.0);
    move(2, AcGeVector3d(1, 0, 0));
    EXPECT_TRUE(vertex(entity->crest(), 1).isEqualTo(AcGePoint3d(11, 1, 0)));
    entity->crest().getArcSegAt(0, arc);
    EXPECT_TRUE(arc.isOn(kept));
    EXPECT_TRUE(arc.endPoint().isEqualTo(AcGePoint3d(11, 1, 0)));

    // The toe's ends coincide: vertex 0 takes the last vertex with it.
    move(4, AcGeVector3d(-1, 0, 0));
    EXPECT_TRUE(vertex(entity->toe(), 0).isEqualTo(AcGePoint3d(-1, -10, 0)));
    EXPECT_TRUE(vertex(entity->toe(), 3).isEqualTo(AcGePoint3d(-1, -10, 0)));

    // A record of a vertex the edge no longer has is ignored.
    entity->SetPolyline(plan({{0, 0}, {20, 0}}).get(), true);
    move(3, AcGeVector3d(5, 5, 0)); // crest vertex 2
    EXPECT_EQ(entity->crest().numVerts(), 2);
    EXPECT_TRUE(vertex(entity->crest(), 1).isEqualTo(AcGePoint3d(20, 0, 0)));

    entity->gripStatus(AcDb::kGripsToBeDeleted);
    for (AcDbGripData* grip : grips)
        delete grip;
}

// RecalcSlope replaces the named edge of the current slope and recomputes it.
TEST_F(VdDbSlope2dTest, RecalcSlopeReplacesTheEdgeOfTheCurrentSlope)
{
    auto* entity = slope(kCrest, kToe).release();
    const AcDbObjectId id = addToModelSpace(entity);
    ASSERT_FALSE(id.isNull());
    VdDbSlope2d* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    VdDbSlope2d::SetCurClass(opened, false);
    opened->close();
    auto toe = plan({{0, -8}, {10, -8}});
    VdDbSlope2d::RecalcSlope(*toe);
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(vertex(opened->toe(), 0).isEqualTo(AcGePoint3d(0, -8, 0)));
    EXPECT_EQ(opened->modelShade().isCalculated, 1);
    EXPECT_FALSE(opened->modelShade().longTouches.isEmpty());
    opened->close();
    VdDbSlope2d::SetCurClass(nullptr, true);
    VdDbSlope2d::RecalcSlope(*toe); // no current slope: nothing
}
} // namespace
} // namespace vdDbSlope2dTest

namespace vdDbSlope2dTest
{
namespace
{
class VdDbSlope2dDrawTest : public vdSlopeTest::SlopeTest
{
protected:
    vdhost::GiDisplayList drawWith(VdDbSlope2d& entity, bool dragging, bool plot,
                                   AcGiRegenType regen = kAcGiStandardDisplay)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.setRegenType(regen);
        context.setDragging(dragging);
        context.setPlotGeneration(plot);
        context.draw(&entity);
        return list;
    }
};

int count(const vdhost::GiDisplayList& list, vdhost::GiPrimitive::Kind kind)
{
    int n = 0;
    for (const auto& primitive : list)
        n += primitive.kind == kind ? 1 : 0;
    return n;
}

// The states of the picture: a record never computed adds the red box over the edges'
// extents; a drag draws the two edges; a view that is not straight down, or a hide or render
// pass, draws the region outlines only; the fill takes the background colour on screen and
// white in a plot.
TEST_F(VdDbSlope2dDrawTest, EachStateHasItsPicture)
{
    auto entity = slope({{0, 0}, {20, 0}}, {{0, -10}, {20, -12}});
    entity->setBackgroundFill(1);
    {
        const vdhost::GiDisplayList list = drawWith(*entity, false, false);
        bool box = false;
        for (const auto& primitive : list)
            if (primitive.kind == vdhost::GiPrimitive::kPolygon && primitive.filled)
            {
                box = true;
                EXPECT_EQ(primitive.traits.color.colorIndex(), 1);
                AcGePoint3d lo = primitive.points[0], hi = primitive.points[0];
                for (const AcGePoint3d& p : primitive.points)
                {
                    lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), 0.0);
                    hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), 0.0);
                }
                EXPECT_TRUE(lo.isEqualTo(AcGePoint3d(0, -12, 0)));
                EXPECT_TRUE(hi.isEqualTo(AcGePoint3d(20, 0, 0)));
            }
        EXPECT_TRUE(box);
    }
    ASSERT_EQ(entity->evaluateSlope(), 1);
    const int regions = entity->modelShade().regions.length();
    ASSERT_GT(regions, 0);

    // Dragging: the crest and the toe, nothing else.
    EXPECT_EQ(vdTopoTest::chains(drawWith(*entity, true, false)).size(), 2u);

    // The fill: a shell face per region in the model background, white in a plot.
    AcColorSettings colours{};
    acedGetCurrentColors(&colours);
    for (bool plot : {false, true})
    {
        const vdhost::GiDisplayList list = drawWith(*entity, false, plot);
        int faces = 0;
        for (const auto& primitive : list)
            if (primitive.kind == vdhost::GiPrimitive::kShellFace)
            {
                ++faces;
                const AcCmEntityColor colour = primitive.traits.color;
                const DWORD rgb = plot ? 0xffffff : colours.dwGfxModelBkColor;
                EXPECT_EQ(colour.red(), rgb & 0xff);
                EXPECT_EQ(colour.green(), (rgb >> 8) & 0xff);
                EXPECT_EQ(colour.blue(), (rgb >> 16) & 0xff);
            }
        EXPECT_GE(faces, regions) << plot;
        EXPECT_EQ(count(list, vdhost::GiPrimitive::kPolygon), 0) << plot; // no red box
    }

    // A hide pass and a view from aside: the region outlines only.
    const size_t outlines = vdTopoTest::chains(drawWith(*entity, false, false, kAcGiHideOrShadeCommand)).size();
    EXPECT_EQ(outlines, static_cast<size_t>(regions));
    vdhost::EdViewState state = vdhost::viewState();
    state.viewDir = AcGeVector3d(1, 1, 1);
    ASSERT_TRUE(vdhost::setViewState(state));
    EXPECT_EQ(vdTopoTest::chains(drawWith(*entity, false, false)).size(), static_cast<size_t>(regions));
    vdhost::resetSystemVariables();
}
} // namespace
} // namespace vdDbSlope2dTest

namespace vdDbSlope2dTest
{
namespace
{
// The crest pieces are snapped on the thinned crest they are drawn from: with a weed angle of
// 0.1 the crest (0,0), (5,0.1), (10,0), (10,10) draws two pieces, and marker 2 is the second.
TEST_F(VdDbSlope2dDrawTest, CrestSnapsFollowTheThinnedCrest)
{
    auto entity = slope({{0, 0}, {5, 0.1}, {10, 0}, {10, 10}}, {{0, -5}, {15, -5}, {15, 10}});
    entity->setWeedAngle(0.1);
    ASSERT_EQ(entity->evaluateSlope(), 1);
    AcGePoint3dArray points;
    AcDbIntArray geometry;
    const AcGePoint3d pick(10.5, 5, 0);
    ASSERT_EQ(entity->getOsnapPoints(AcDb::kOsModeEnd, 2, pick, pick, AcGeMatrix3d(), points, geometry), Acad::eOk);
    bool top = false;
    for (const AcGePoint3d& point : points)
    {
        EXPECT_FALSE(point.isEqualTo(AcGePoint3d(5, 0.1, 0)));
        top = top || point.isEqualTo(AcGePoint3d(10, 10, 0));
    }
    EXPECT_TRUE(top);
}

// The end of a drag makes the next move recompute the hachure; a move without it keeps the
// hachure (moved with the slope).
TEST_F(VdDbSlope2dDrawTest, TheEndOfADragRecomputesOnTheNextMove)
{
    auto entity = slope({{0, 0}, {20, 0}}, {{0, -10}, {20, -10}});
    ASSERT_EQ(entity->evaluateSlope(), 1);
    const int strokes = entity->modelShade().longTouches.length();
    entity->setLinetypeScale(1.0);
    ASSERT_EQ(entity->modelShade().longTouches.length(), strokes);
    // A scale about the origin: without a recomputation the strokes scale with the slope.
    entity->transformBy(AcGeMatrix3d::scaling(2.0));
    EXPECT_EQ(entity->modelShade().longTouches.length(), strokes);
    entity->dragStatus(AcDb::kDragEnd);
    entity->transformBy(AcGeMatrix3d::scaling(1.0));
    EXPECT_GT(entity->modelShade().longTouches.length(), strokes); // twice as long at the same step
}

// Arc middles are drawn as filled circles, handles as filled triangles pointing away from the
// other edge; vertex grips are left to the grip editor.
TEST_F(VdDbSlope2dDrawTest, GripGlyphs)
{
    auto entity = slope({{0, 0, 0.5}, {10, 0}}, {{0, -10}, {10, -10}});
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(entity->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 7);
    EXPECT_EQ(grips[0]->worldDraw(), nullptr);
    ASSERT_NE(grips[1]->worldDraw(), nullptr);
    vdhost::GiDisplayList list;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        EXPECT_TRUE(grips[1]->worldDraw()(grips[1], &context.worldDraw(), AcDbObjectId(),
                                          AcDbGripOperations::kWarmGrip, nullptr, 0.5));
        EXPECT_TRUE(grips[5]->worldDraw()(grips[5], &context.worldDraw(), AcDbObjectId(),
                                          AcDbGripOperations::kHotGrip, nullptr, 0.5));
    }
    int circles = 0, triangles = 0;
    for (const auto& primitive : list)
    {
        circles += primitive.kind == vdhost::GiPrimitive::kCircle ? 1 : 0;
        if (primitive.kind == vdhost::GiPrimitive::kPolygon && primitive.points.size() == 3)
        {
            ++triangles;
            // The tip lies above the crest's centre, away from the toe.
            double top = -1e9;
            for (const AcGePoint3d& p : primitive.points)
                top = std::max(top, p.y);
            EXPECT_GT(top, 0.0);
        }
    }
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(triangles, 2);
    entity->gripStatus(AcDb::kGripsToBeDeleted);
    for (AcDbGripData* grip : grips)
        delete grip;
}

// The partition's long strokes come out ordered along the crest, and no stroke of a fan at a
// corner runs along the crest.
TEST_F(VdDbSlope2dDrawTest, ThePartitionOrdersItsLongStrokesAlongTheCrest)
{
    auto entity = slope({{0, 0}, {20, 0}, {20, -20}}, {{0, -6}, {14, -6}, {14, -20}});
    entity->setLengthLong(3.0);
    ASSERT_EQ(entity->evaluateSlope(), 1);
    const VdDbSlope2d::ModelShade& shade = entity->modelShade();
    ASSERT_GT(shade.longTouches.length(), 5);
    double last = -1.0;
    for (const void* p : shade.longTouches)
    {
        const auto* stroke = static_cast<const AcGeLineSeg3d*>(p);
        double param = 0.0;
        ASSERT_EQ(entity->crest().getParamAtPoint(stroke->startPoint(), param), Acad::eOk);
        EXPECT_GE(param, last - 1e-9);
        last = param;
        const AcGeVector3d along = stroke->endPoint() - stroke->startPoint();
        EXPECT_FALSE(along.isParallelTo(AcGeVector3d::kXAxis) && std::fabs(stroke->startPoint().y) < 1e-9);
    }
}
} // namespace
} // namespace vdDbSlope2dTest
