// The block component of a label layout: its scale factors and copies against hand values
// from a small block definition, where its attachment puts the block, its anchor points, the
// reversed graph, drawing and filing through the DWG filer with its version ladder.

#include "VdRsLabelEntityBlock.h"

#include "VdRsLabelLayout.h"
#include "VdStConstants.h"
#include "VdStFeatureData.h"

#include "AbortRecorder.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vdRsLabelEntityBlockTest
{
namespace
{
// What the labelled object answers through the feature data's callbacks.
AcGePoint2d g_anchor(10, 20);
int g_reversed = 0;
std::map<CString, COleVariant> g_doubles;  // station data asked as doubles
std::map<CString, COleVariant> g_integers; // station data asked as integers

int locationAt(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity*)
{
    if (anchor != 0)
        return 0;
    point = g_anchor;
    return 1;
}

int stationData(const CString& name, VdSt::ValueType type, COleVariant& value)
{
    const auto& table = type == VdSt::kValueDouble ? g_doubles : g_integers;
    const auto it = table.find(name);
    if (it == table.end())
        return 0;
    value = it->second;
    return 1;
}

int graphReversed(int& reversed)
{
    reversed = g_reversed;
    return 1;
}

void expectNear(const AcGePoint2d& actual, const AcGePoint2d& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// The component's filing is protected: layouts call it. The tests call it directly.
class FiledBlock : public VdRsLabelEntityBlock
{
public:
    using VdRsLabelEntityBlock::dwgInFields;
    using VdRsLabelEntityBlock::dwgOutFields;
};

class VdRsLabelEntityBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        g_anchor.set(10, 20);
        g_reversed = 0;
        g_doubles.clear();
        g_integers.clear();
        // The block: one line from (-1, 0) to (3, 2) about its insertion point at the origin:
        // 4 wide, 2 high, its box from (-1, 0) to (3, 2).
        m_blockId = addBlock(L"Знак", {AcGePoint3d(-1, 0, 0), AcGePoint3d(3, 2, 0)});
        // A flat block: all on one horizontal line.
        m_flatId = addBlock(L"Черта", {AcGePoint3d(0, 1, 0), AcGePoint3d(5, 1, 0)});

        // Made in the test's drawing: its layer is that drawing's layer "0". Offsets are not
        // scaled, directions are the world X axis.
        m_layout = std::make_unique<VdRsLabelLayout>();
        m_layout->useScale().setValue(0);
        m_layout->orientationReference().setValue(2);
        VdStFeatureData& data = m_layout->featureData();
        data.setFeatureGetLocationFunc(&locationAt);
        data.setFeatureGetStationDataFunc(&stationData);
        data.setFeatureGetIsGraphReversedFunc(&graphReversed);
        data.locationAppend(L"Точка", 0);
    }
    void TearDown() override
    {
        m_layout.reset();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    AcDbObjectId addBlock(const wchar_t* name, const std::vector<AcGePoint3d>& line)
    {
        AcDbObjectId id;
        AcDbObjectPointer<AcDbBlockTable> table(m_db.blockTableId(), AcDb::kForWrite);
        auto* block = new AcDbBlockTableRecord();
        block->setName(name);
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        auto* entity = new AcDbLine(line[0], line[1]);
        EXPECT_EQ(block->appendAcDbEntity(entity), Acad::eOk);
        entity->close();
        block->close();
        return id;
    }

    // A block component of the block, appended to the layout (which owns it).
    VdRsLabelEntityBlock* addComponent(const AcDbObjectId& block)
    {
        auto* component = new VdRsLabelEntityBlock;
        component->block().setValue(block);
        EXPECT_EQ(m_layout->append(component), 1);
        return component;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId m_blockId;
    AcDbObjectId m_flatId;
    std::unique_ptr<VdRsLabelLayout> m_layout;
};

TEST_F(VdRsLabelEntityBlockTest, ScaleFactorsComeFromTheHeightOrTheScalesAndStationData)
{
    VdRsLabelEntityBlock* block = addComponent(m_blockId);
    // By default the block's own height 2 is stretched to 3.
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 1.5);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleVertical(), 1.5);
    block->height().setValue(5.0);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 2.5);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleVertical(), 2.5);

    struct Case
    {
        const char* what;
        double horizontal;
        double vertical;
        std::vector<std::pair<CString, double>> doubles;
        std::vector<std::pair<CString, long>> integers;
        double expectedHorizontal;
        double expectedVertical;
    };
    const std::vector<Case> cases{
        {"explicit factors", 2, 0.5, {}, {}, 2, 0.5},
        {"a double multiplies", 2, 1, {{L"Ш", 1.5}}, {}, 3, 1},
        {"a negative double is ignored", 2, 1, {{L"Ш", -1.0}}, {}, 2, 1},
        {"an integer when no double", 2, 1, {}, {{L"Ш", 3}}, 6, 1},
        {"a zero integer is ignored", 2, 1, {}, {{L"Ш", 0}}, 2, 1},
        {"the double wins over the integer", 2, 1, {{L"Ш", 0.5}}, {{L"Ш", 10}}, 1, 1},
        {"each factor has its own name", 2, 3, {{L"Ш", 2}, {L"В", 4}}, {}, 4, 12},
    };
    block->useScale().setValue(1);
    block->scaleHorizontalSD().setValue(L"Ш");
    block->scaleVerticalSD().setValue(L"В");
    for (const Case& c : cases)
    {
        g_doubles.clear();
        g_integers.clear();
        for (const auto& [name, value] : c.doubles)
            g_doubles[name] = COleVariant(value);
        for (const auto& [name, value] : c.integers)
            g_integers[name] = COleVariant(static_cast<LONG>(value));
        block->scaleHorizontal().setValue(c.horizontal);
        block->scaleVertical().setValue(c.vertical);
        EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), c.expectedHorizontal) << c.what;
        EXPECT_DOUBLE_EQ(block->acadBlockScaleVertical(), c.expectedVertical) << c.what;
    }

    // The station-data view scales of the layout multiply both factors when asked for.
    g_doubles.clear();
    block->scaleHorizontal().setValue(2);
    block->scaleVertical().setValue(3);
    m_layout->setViewScaleSD(10, 0.5);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 2);
    block->useScaleViewSD().setValue(1);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 20);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleVertical(), 1.5);
    block->useScale().setValue(0);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 25); // 5 / 2, times 10

    // A block without height cannot be stretched: it keeps its own size.
    VdRsLabelEntityBlock* flat = addComponent(m_flatId);
    EXPECT_EQ(flat->acadBlockScaleHorizontal(), 1.0);
    EXPECT_EQ(flat->acadBlockScaleVertical(), 1.0);
}

TEST_F(VdRsLabelEntityBlockTest, TheAttachmentPointLandsOnTheLocationPoint)
{
    VdRsLabelEntityBlock* block = addComponent(m_blockId);
    const AcGePoint2d location(10, 20);
    // Scale 1.5: the box of a reference at p runs from p + (-1.5, 0) to p + (4.5, 3).
    struct Case
    {
        Adesk::UInt32 attachment;
        double angle;
        AcGePoint2d insertion; // by hand
    };
    const double right = std::numbers::pi / 2;
    const std::vector<Case> cases{
        {9, 0, {10, 20}},       // the block's own insertion point
        {6, 0, {11.5, 20}},     // bottom left (-1.5, 0) on the location
        {8, 0, {5.5, 20}},      // bottom right (4.5, 0)
        {0, 0, {11.5, 17}},     // top left (-1.5, 3)
        {4, 0, {8.5, 18.5}},    // centre (1.5, 1.5)
        {2, 0, {5.5, 17}},      // top right
        // Turned by 90 degrees: the block's X runs up, its Y to the left; the bottom right
        // corner (4.5, 0) of the block's frame lies at (0, 4.5) from the insertion point.
        {8, right, {10, 15.5}},
        {6, right, {10, 21.5}},
        {0, right, {13, 21.5}},
    };
    for (const Case& c : cases)
    {
        block->attachment().setValue(c.attachment);
        block->angle().setValue(c.angle);
        expectNear(block->acadPointLocation(), location, "location");
        expectNear(block->acadPointInsertion(), c.insertion, "insertion");

        // The reference built there has its attachment point on the location point: checked
        // through the reference's own extents (the block turned by 0 or 90 degrees).
        std::unique_ptr<AcDbEntity> entity(block->acadEntity());
        auto* reference = AcDbBlockReference::cast(entity.get());
        ASSERT_NE(reference, nullptr);
        EXPECT_NEAR(reference->rotation(), c.angle, 1e-12);
        EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 1.5);
        AcDbExtents extents;
        ASSERT_EQ(reference->getGeomExtents(extents), Acad::eOk);
        if (c.attachment == 8 && c.angle == 0)
            expectNear(AcGePoint2d(extents.maxPoint().x, extents.minPoint().y), location, "bottom right");
        if (c.attachment == 8 && c.angle == right)
            expectNear(AcGePoint2d(extents.maxPoint().x, extents.maxPoint().y), location, "turned bottom right");
    }

    // Offsets run along the reference direction and across it; the angle turns the block,
    // not the offsets.
    block->attachment().setValue(9);
    block->angle().setValue(right);
    block->offsetX().setValue(2);
    block->offsetY().setValue(1);
    expectNear(block->acadPointLocation(), AcGePoint2d(12, 21), "offsets");

    // No point from the labelled object: nothing is built.
    g_anchor.set(0, 0);
    block->anchorPoint().setValue(5); // the callback knows only anchor 0
    EXPECT_TRUE(block->acadPointInsertion().isEqualTo(g_ptUndefined2d));
    EXPECT_EQ(block->acadEntity(), nullptr);
    EXPECT_TRUE(block->acadPointLocation(12).isEqualTo(g_ptUndefined2d));
    // No block: nothing either.
    block->anchorPoint().setValue(0);
    block->block().setValue(AcDbObjectId::kNull);
    EXPECT_TRUE(block->acadPointInsertion().isEqualTo(g_ptUndefined2d));
    EXPECT_EQ(block->acadEntity(), nullptr);
}

TEST_F(VdRsLabelEntityBlockTest, PointCodesAreTheBoxPointsOrTheInsertionPoint)
{
    VdRsLabelEntityBlock* block = addComponent(m_blockId);
    // Inserted at (10, 20) with scale 1.5: the box runs from (8.5, 20) to (14.5, 23).
    const std::vector<std::pair<int, AcGePoint2d>> codes{
        {3, {8.5, 23}},    {4, {11.5, 23}},   {5, {14.5, 23}}, {6, {8.5, 21.5}}, {7, {11.5, 21.5}},
        {8, {14.5, 21.5}}, {9, {8.5, 20}},    {10, {11.5, 20}}, {11, {14.5, 20}}, {12, {10, 20}},
        {0, {10, 20}},     {2, {10, 20}},     {200, {10, 20}},
    };
    for (const auto& [code, point] : codes)
        expectNear(block->acadPointLocation(static_cast<Adesk::UInt8>(code)), point, std::to_string(code).c_str());

    // A text-like anchor: a second block anchored to the first one's top right corner takes
    // the point and the direction of the first.
    VdRsLabelEntityBlock* second = addComponent(m_blockId);
    ASSERT_EQ(second->setAnchorEntity(block->name()), 1);
    EXPECT_EQ(second->anchorPoint().value(), 12u); // a block anchor starts at the insertion point
    second->anchorPoint().setValue(5);
    expectNear(second->acadPointLocation(), AcGePoint2d(14.5, 23), "anchored");
    block->angle().setValue(std::numbers::pi / 2);
    EXPECT_NEAR(second->acadDirection().angle(), std::numbers::pi / 2, 1e-12);
    // The first may not anchor to the second now: that would close a loop.
    EXPECT_EQ(block->setAnchorEntity(second->name()), 0);
    EXPECT_STREQ(block->anchorEntity().value(), g_strObject);
    // Removing the first returns the second to the labelled object.
    m_layout->removeAt(block->name());
    EXPECT_STREQ(second->anchorEntity().value(), g_strObject);
    EXPECT_EQ(second->anchorPoint().value(), 0u);
}

TEST_F(VdRsLabelEntityBlockTest, AReversedGraphMirrorsTheAttachmentAndTheAlongOffset)
{
    VdRsLabelEntityBlock* block = addComponent(m_blockId);
    block->attachment().setValue(0); // top left
    block->offsetX().setValue(2);
    const AcGePoint2d plain = block->acadPointInsertion();
    expectNear(plain, AcGePoint2d(13.5, 17), "plain"); // location (12, 20), top left (-1.5, 3)
    g_reversed = 1;
    // Location (8, 20); attachment 0 behaves as 2: top right (4.5, 3) on it.
    expectNear(block->acadPointLocation(), AcGePoint2d(8, 20), "reversed location");
    expectNear(block->acadPointInsertion(), AcGePoint2d(3.5, 17), "reversed insertion");
    // Turned by 90 degrees, top and bottom swap instead: 0 behaves as 6 (bottom left).
    block->angle().setValue(std::numbers::pi / 2);
    block->offsetX().setValue(0);
    expectNear(block->acadPointInsertion(), AcGePoint2d(10, 21.5), "reversed turned");
    // Any other angle keeps the attachment: 0 stays top left, the box corner (-1.5, 3) turned
    // by 45 degrees.
    const double a = std::numbers::pi / 4;
    block->angle().setValue(a);
    const AcGePoint2d corner(-1.5 * std::cos(a) - 3 * std::sin(a), -1.5 * std::sin(a) + 3 * std::cos(a));
    expectNear(block->acadPointInsertion(), AcGePoint2d(10 - corner.x, 20 - corner.y), "reversed 45");
}

TEST_F(VdRsLabelEntityBlockTest, CopiesStandSideBySideAlongTheWorldXAxis)
{
    AcDbObjectId labelledId;
    {
        AcDbObjectPointer<AcDbBlockTable> table(m_db.blockTableId(), AcDb::kForRead);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        ASSERT_EQ(space->appendAcDbEntity(labelledId, line), Acad::eOk);
        line->close();
        space->close();
    }
    VdRsLabelEntityBlock* block = addComponent(m_blockId);
    block->step().setValue(5);
    // The x of each drawn line's start: the block's line starts at (-1.5, 0) from each
    // copy's insertion point (10, 20).
    auto drawnStarts = [&]() {
        std::vector<double> starts;
        AcDbObjectPointer<AcDbLine> labelled(labelledId, AcDb::kForRead);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        block->drawEntity(&context.worldDraw(), labelled.object());
        for (const auto& primitive : list)
        {
            if (primitive.kind != vdhost::GiPrimitive::kPolyline || primitive.points.empty())
                continue;
            EXPECT_NEAR(primitive.points.front().y, 20, 1e-9);
            starts.push_back(primitive.points.front().x);
        }
        std::sort(starts.begin(), starts.end());
        return starts;
    };
    struct Case
    {
        const char* what;
        int count;
        std::vector<std::pair<CString, long>> integers;
        std::vector<double> starts;
    };
    const std::vector<Case> cases{
        {"one copy", 1, {}, {8.5}},
        {"three copies 5 apart", 3, {}, {3.5, 8.5, 13.5}},
        {"two copies", 2, {}, {6, 11}},
        {"station data replaces the count", 3, {{L"N", 4}}, {1, 6, 11, 16}},
        {"station data of 0 leaves the count", 3, {{L"N", 0}}, {3.5, 8.5, 13.5}},
        {"no count drawn as one", 0, {}, {8.5}},
    };
    block->countSD().setValue(L"N");
    for (const Case& c : cases)
    {
        g_integers.clear();
        for (const auto& [name, value] : c.integers)
            g_integers[name] = COleVariant(static_cast<LONG>(value));
        block->count().setValue(c.count);
        const std::vector<double> starts = drawnStarts();
        ASSERT_EQ(starts.size(), c.starts.size()) << c.what;
        for (std::size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i], c.starts[i], 1e-9) << c.what;
    }

    // Nothing is drawn when the component is hidden or its layer is off.
    block->count().setValue(1);
    block->visibility().setValue(0);
    EXPECT_TRUE(drawnStarts().empty());
    block->visibility().setValue(1);
    {
        AcDbObjectPointer<AcDbLayerTable> layers(m_db.layerTableId(), AcDb::kForRead);
        AcDbObjectId zero;
        ASSERT_EQ(layers->getAt(L"0", zero), Acad::eOk);
        AcDbObjectPointer<AcDbLayerTableRecord> layer(zero, AcDb::kForWrite);
        layer->setIsOff(true);
    }
    EXPECT_TRUE(drawnStarts().empty());
}

TEST_F(VdRsLabelEntityBlockTest, RoundTripsAndReadsItsLadder)
{
    VdRsLabelEntityBlock source;
    source.setName(L"Блок.7");
    source.anchorEntity().setValue(L"Текст.1");
    source.anchorPoint().setValue(4);
    source.block().setValue(m_blockId);
    source.height().setValue(7.5);
    source.angle().setValue(0.25);
    source.attachment().setValue(3);
    source.offsetX().setValue(-1);
    source.offsetY().setValue(2);
    source.useScale().setValue(1);
    source.scaleHorizontal().setValue(1.25);
    source.scaleVertical().setValue(0.75);
    source.count().setValue(4);
    source.step().setValue(2.5);
    source.lineweight().setValue(static_cast<Adesk::UInt32>(AcDb::kLnWt050));
    source.scaleHorizontalSD().setValue(L"ш");
    source.scaleVerticalSD().setValue(L"в");
    source.countSD().setValue(L"к");
    source.useScaleViewSD().setValue(1);
    source.height().setLocked(1);

    auto expectAll = [&](const VdRsLabelEntityBlock& back, int version) {
        EXPECT_STREQ(back.name(), L"Блок.7");
        EXPECT_STREQ(back.anchorEntity().value(), L"Текст.1");
        EXPECT_EQ(back.anchorPoint().value(), 4u);
        EXPECT_EQ(back.block().value(), m_blockId);
        EXPECT_EQ(back.height().value(), 7.5);
        EXPECT_EQ(back.height().locked(), 1);
        EXPECT_EQ(back.angle().value(), 0.25);
        EXPECT_EQ(back.attachment().value(), 3u);
        EXPECT_EQ(back.offsetX().value(), -1.0);
        EXPECT_EQ(back.offsetY().value(), 2.0);
        EXPECT_EQ(back.lineweight().value(), static_cast<Adesk::UInt32>(AcDb::kLnWt050));
        // What the version does not hold keeps the defaults of a new component.
        EXPECT_EQ(back.useScale().value(), version >= 2 ? 1 : 0);
        EXPECT_EQ(back.scaleHorizontal().value(), version >= 2 ? 1.25 : 1.0);
        EXPECT_EQ(back.scaleVertical().value(), version >= 2 ? 0.75 : 1.0);
        EXPECT_EQ(back.count().value(), version >= 2 ? 4 : 1);
        EXPECT_EQ(back.step().value(), version >= 2 ? 2.5 : 5.0);
        EXPECT_STREQ(back.scaleHorizontalSD().value(), version >= 2 ? L"ш" : L"");
        EXPECT_STREQ(back.countSD().value(), version >= 2 ? L"к" : L"");
        EXPECT_EQ(back.useScaleViewSD().value(), version >= 3 ? 1 : 0);
    };

    // The current version through the layout, which stores the kind before the component.
    {
        vdhost::DwgMemoryFiler filer;
        VdRsLabelLayout layout;
        ASSERT_EQ(layout.append(new VdRsLabelEntityBlock(source)), 1);
        ASSERT_EQ(layout.dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        VdRsLabelLayout back;
        ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
        ASSERT_EQ(back.count(), 1);
        ASSERT_NE(back.at(0)->asBlock(), nullptr);
        expectAll(*back.at(0)->asBlock(), 3);
        EXPECT_EQ(back.at(0)->ownerLayout(), &back);
    }

    // Older versions, written field by field: the base part, the version and the properties
    // that version had.
    for (const Adesk::UInt32 version : {1u, 2u})
    {
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(2); // the base part's version
        filer.writeString(L"Блок.7");
        filer.writeString(L"");
        source.visibility().dwgOutFields(&filer);
        source.isPlotGeneration().dwgOutFields(&filer);
        source.displayMode().dwgOutFields(&filer);
        source.elevationSD().dwgOutFields(&filer);
        source.startElevationSD().dwgOutFields(&filer);
        source.endElevationSD().dwgOutFields(&filer);
        filer.writeUInt32(version);
        for (const VdStProperty* property : std::vector<const VdStProperty*>{
                 &source.anchorEntity(), &source.anchorPoint(), &source.block(), &source.height(), &source.angle(),
                 &source.attachment(), &source.offsetX(), &source.offsetY()})
            property->dwgOutFields(&filer);
        if (version >= 2)
            for (const VdStProperty* property : std::vector<const VdStProperty*>{
                     &source.useScale(), &source.scaleHorizontal(), &source.scaleVertical(), &source.count(),
                     &source.step()})
                property->dwgOutFields(&filer);
        source.color().dwgOutFields(&filer);
        source.linetype().dwgOutFields(&filer);
        source.lineweight().dwgOutFields(&filer);
        if (version >= 2)
            for (const VdStProperty* property :
                 std::vector<const VdStProperty*>{&source.scaleHorizontalSD(), &source.scaleVerticalSD(), &source.countSD()})
                property->dwgOutFields(&filer);
        filer.rewind();
        FiledBlock back;
        ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk) << version;
        expectAll(back, static_cast<int>(version));
        // Exactly what was written has been read.
        Adesk::UInt32 after = 0;
        EXPECT_NE(filer.readUInt32(&after), Acad::eOk) << version;
    }

    // A newer version answers 301 and reads nothing of the block's own part.
    {
        FiledBlock current;
        current.height().setValue(9);
        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(static_cast<const FiledBlock&>(current).dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        FiledBlock reader;
        ASSERT_EQ(reader.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(reader.height().value(), 9.0);

        vdhost::DwgMemoryFiler newer;
        newer.writeUInt32(2);
        newer.writeString(L"Новый");
        newer.writeString(L"");
        current.visibility().dwgOutFields(&newer);
        current.isPlotGeneration().dwgOutFields(&newer);
        current.displayMode().dwgOutFields(&newer);
        current.elevationSD().dwgOutFields(&newer);
        current.startElevationSD().dwgOutFields(&newer);
        current.endElevationSD().dwgOutFields(&newer);
        newer.writeUInt32(4);
        current.anchorEntity().dwgOutFields(&newer);
        newer.rewind();
        EXPECT_EQ(reader.dwgInFields(&newer), Acad::eMakeMeProxy);
        EXPECT_EQ(reader.height().value(), 9.0);
        EXPECT_STREQ(reader.anchorEntity().value(), g_strObject);
    }
}
} // namespace
} // namespace vdRsLabelEntityBlockTest
