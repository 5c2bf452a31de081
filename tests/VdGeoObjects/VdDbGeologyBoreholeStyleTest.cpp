// The borehole style: what its marker forms draw (checked against the shape each size rule
// gives), the refused setters, and its filing.
#include "GeologyTestSupport.h"

#include "VdDbGeologyBoreholeStyle.h"
#include "VdDbGeologyElementStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbLayerTable.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace vdDbGeologyBoreholeStyleTest
{
// The primitives that drawMarker leaves, sorted by their kind of shape: two-point lines, the
// closed frame (five points) and the sampled ellipse (many points).
struct Drawn
{
    vdhost::GiDisplayList list;
    int result = -1;
    std::vector<std::vector<AcGePoint3d>> lines;
    std::vector<std::vector<AcGePoint3d>> frames;
    std::vector<std::vector<AcGePoint3d>> ellipses;
    int points = 0;
};

Drawn draw(const VdDbGeologyBoreholeStyle& style, const AcGePoint3d& at, double angle)
{
    Drawn drawn;
    vdhost::GiDisplayContext context(drawn.list);
    drawn.result = style.drawMarker(at, angle, &context.worldDraw());
    for (const vdhost::GiPrimitive& p : drawn.list)
    {
        if (p.kind == vdhost::GiPrimitive::kPoint)
            ++drawn.points;
        else if (p.kind != vdhost::GiPrimitive::kPolyline)
            continue;
        else if (p.points.size() == 2)
            drawn.lines.push_back(p.points);
        else if (p.points.size() == 5)
            drawn.frames.push_back(p.points);
        else
            drawn.ellipses.push_back(p.points);
    }
    return drawn;
}

class BoreholeStyleTest : public GeologyTest
{
};

// The default symbol: a cross of arms 0.15 in a circle of radius 0.3; with marker type 3 the
// cross turns into diagonals and a frame (bit 1) stays axis-parallel.
TEST_F(BoreholeStyleTest, DefaultCrossInCircleAndTurnedCrossInFrame)
{
    VdDbGeologyBoreholeStyle style;
    const AcGePoint3d at(10.0, 20.0, 5.0);
    const Drawn plain = draw(style, at, 0.0);
    EXPECT_EQ(plain.result, 1);
    ASSERT_EQ(plain.lines.size(), 2u);
    EXPECT_TRUE(plain.lines[0][0].isEqualTo(AcGePoint3d(10.15, 20.0, 5.0)));
    EXPECT_TRUE(plain.lines[0][1].isEqualTo(AcGePoint3d(9.85, 20.0, 5.0)));
    EXPECT_TRUE(plain.lines[1][0].isEqualTo(AcGePoint3d(10.0, 20.15, 5.0)));
    EXPECT_TRUE(plain.lines[1][1].isEqualTo(AcGePoint3d(10.0, 19.85, 5.0)));
    ASSERT_EQ(plain.ellipses.size(), 1u);
    for (const AcGePoint3d& p : plain.ellipses[0])
        EXPECT_NEAR(std::hypot(p.x - 10.0, p.y - 20.0), 0.3, 1e-9);
    EXPECT_TRUE(plain.frames.empty());

    style.setMarkerType(VdGo::kMarkerCrossTurned);
    style.setAdditionalMarkerType(VdDbGeologyBoreholeStyle::kAdditionalFrame);
    const Drawn turned = draw(style, AcGePoint3d(0.0, 0.0, 0.0), 0.0);
    ASSERT_EQ(turned.lines.size(), 2u);
    const double d = 0.15 / std::sqrt(2.0);
    EXPECT_TRUE(turned.lines[0][0].isEqualTo(AcGePoint3d(d, d, 0.0)));
    EXPECT_TRUE(turned.lines[1][0].isEqualTo(AcGePoint3d(-d, d, 0.0)));
    ASSERT_EQ(turned.frames.size(), 1u);
    const AcGePoint3d corners[5] = {{-0.3, -0.3, 0.0}, {-0.3, 0.3, 0.0}, {0.3, 0.3, 0.0}, {0.3, -0.3, 0.0},
                                    {-0.3, -0.3, 0.0}};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(turned.frames[0][i].isEqualTo(corners[i])) << i;
    EXPECT_TRUE(turned.ellipses.empty());
}

// Size type 3 takes the scale's X and Y: the cross is 2 wide and 1 high, the ellipse has its
// major axis along the longer side with ratio 0.5.
TEST_F(BoreholeStyleTest, ScaledSizeStretchesCrossAndEllipse)
{
    struct Case
    {
        double sx, sy;
        AcGeVector3d major;
    };
    for (const Case& c : {Case{2.0, 1.0, AcGeVector3d(2.0, 0.0, 0.0)}, Case{1.0, 2.0, AcGeVector3d(0.0, 2.0, 0.0)}})
    {
        VdDbGeologyBoreholeStyle style;
        style.setMarkerSizeType(VdGo::kMarkerSizeScaled);
        style.setMarkerSize(1.0);
        style.setMarkerScale(c.sx, c.sy, 1.0);
        const Drawn drawn = draw(style, AcGePoint3d::kOrigin, 0.0);
        ASSERT_EQ(drawn.lines.size(), 2u);
        EXPECT_NEAR(drawn.lines[0][0].distanceTo(drawn.lines[0][1]), c.sx, 1e-12);
        EXPECT_NEAR(drawn.lines[1][0].distanceTo(drawn.lines[1][1]), c.sy, 1e-12);
        ASSERT_EQ(drawn.ellipses.size(), 1u);
        // The sampled ellipse starts at the end of its major axis and every sample lies on the
        // ellipse of half axes sx and sy.
        EXPECT_TRUE((drawn.ellipses[0].front() - AcGePoint3d::kOrigin).isEqualTo(c.major)) << c.sx;
        for (const AcGePoint3d& p : drawn.ellipses[0])
            EXPECT_NEAR(p.x * p.x / (c.sx * c.sx) + p.y * p.y / (c.sy * c.sy), 1.0, 1e-9);
    }
}

// Which parts each setting draws: additional type 3 both, 0 neither; size 0 nothing; form 2 and
// form 0; a size type without a rule draws nothing and fails.
TEST_F(BoreholeStyleTest, WhatEachSettingDraws)
{
    struct Case
    {
        const char* name;
        int additional, form, sizeType;
        double size;
        int result;
        size_t lines, frames, ellipses;
        int points;
    };
    const Case cases[] = {
        {"both additional", 3, 1, 1, 0.3, 1, 2, 1, 1, 0},
        {"no additional", 0, 1, 1, 0.3, 1, 2, 0, 0, 0},
        {"size 0", 3, 1, 1, 0.0, 1, 0, 0, 0, 0},
        {"block form", 3, 2, 1, 0.3, 1, 0, 0, 0, 0},
        {"point form", 3, 0, 1, 0.3, 1, 0, 0, 0, 1},
        {"size type without a rule", 3, 1, 7, 0.3, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        VdDbGeologyBoreholeStyle style;
        style.setAdditionalMarkerType(static_cast<unsigned char>(c.additional));
        style.setMarkerForm(static_cast<VdGo::MarkerFormType>(c.form));
        style.setMarkerSizeType(static_cast<VdGo::MarkerSizeType>(c.sizeType));
        ASSERT_EQ(style.setMarkerSize(c.size), 1);
        const Drawn drawn = draw(style, AcGePoint3d(1.0, 2.0, 0.0), 0.0);
        EXPECT_EQ(drawn.result, c.result) << c.name;
        EXPECT_EQ(drawn.lines.size(), c.lines) << c.name;
        EXPECT_EQ(drawn.frames.size(), c.frames) << c.name;
        EXPECT_EQ(drawn.ellipses.size(), c.ellipses) << c.name;
        EXPECT_EQ(drawn.points, c.points) << c.name;
    }
    VdDbGeologyBoreholeStyle style;
    double sy = -1.0;
    double sx = -1.0;
    style.setMarkerSizeType(static_cast<VdGo::MarkerSizeType>(7));
    EXPECT_EQ(style.getMarkerSize(sy, sx), 0);
    EXPECT_EQ(sx, -1.0);
}

// A negative size and an id that is no block are refused and change nothing.
TEST_F(BoreholeStyleTest, RefusedSizeAndBlock)
{
    VdDbGeologyBoreholeStyle style;
    EXPECT_EQ(style.setMarkerSize(-1.0), 0);
    EXPECT_EQ(style.markerSize(), 0.3);
    EXPECT_EQ(style.setMarkerSize(0.0), 1);
    EXPECT_EQ(style.markerSize(), 0.0);

    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbObjectId layer;
    layers->getAt(L"0", layer);
    layers->close();
    EXPECT_EQ(style.setMarkerBlock(layer), 0);
    EXPECT_TRUE(style.markerBlock().isNull());
    AcDbObjectId modelSpace = db->currentSpaceId();
    EXPECT_EQ(style.setMarkerBlock(modelSpace), 1);
    EXPECT_EQ(style.markerBlock(), modelSpace);
}

// copyFrom takes another borehole style (clone makes one equal) and refuses anything else.
TEST_F(BoreholeStyleTest, CopyFromAndClone)
{
    VdDbGeologyBoreholeStyle source;
    source.setMarkerType(VdGo::kMarkerRadius);
    source.setMarkerSize(0.8);
    source.display2dView3d()->setVisible(1);
    std::unique_ptr<VdDbGeologyBoreholeStyle> clone(static_cast<VdDbGeologyBoreholeStyle*>(source.clone()));
    EXPECT_EQ(filed(*clone), filed(source));

    VdDbGeologyBoreholeStyle target;
    const std::vector<std::uint8_t> before = filed(target);
    EXPECT_EQ(target.copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(target.copyFrom(&target), Acad::eOk);
    VdDbGeologyElementStyle other;
    EXPECT_EQ(target.copyFrom(&other), Acad::eNotThatKindOfClass);
    EXPECT_EQ(filed(target), before);
    EXPECT_EQ(target.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(filed(target), filed(source));
    // The components are the target's own copies.
    EXPECT_NE(target.display2dView3d(), source.display2dView3d());
    EXPECT_EQ(target.display2dView3d()->visible(), 1);
}

// Every field files and reads back; a newer version (2) answers 301 and a negative stored size
// is refused, both leaving the style as it was.
TEST_F(BoreholeStyleTest, FilingRoundTripAndRefusedRecords)
{
    auto* source = new VdDbGeologyBoreholeStyle;
    source->setMarkerType(VdGo::kMarkerRadius);
    source->setAdditionalMarkerType(3);
    source->setMarkerRotationType(VdGo::kMarkerRotationUser);
    source->setMarkerRotation(0.75);
    source->setUseIndividualMarkerRotation(1);
    source->setMarkerSizeType(VdGo::kMarkerSizeScaled);
    source->setMarkerSize(1.25);
    source->setMarkerScale(2.0, 3.0, 4.0);
    source->setMarkerForm(VdGo::kMarkerFormBlock);
    source->setUseClassColor(0);
    const AcDbObjectId id = addObject(source);
    AcDbObjectPointer<VdDbGeologyBoreholeStyle> open(id, AcDb::kForRead);
    const std::vector<std::uint8_t> bytes = filed(*open.object());
    open.close();

    VdDbGeologyBoreholeStyle copy;
    ASSERT_EQ(readInto(copy, bytes), Acad::eOk);
    EXPECT_EQ(copy.markerType(), VdGo::kMarkerRadius);
    EXPECT_EQ(copy.additionalMarkerType(), 3);
    EXPECT_EQ(copy.markerRotationType(), VdGo::kMarkerRotationUser);
    EXPECT_EQ(copy.markerRotation(), 0.75);
    EXPECT_EQ(copy.useIndividualMarkerRotation(), 1);
    EXPECT_EQ(copy.markerSizeType(), VdGo::kMarkerSizeScaled);
    EXPECT_EQ(copy.markerSize(), 1.25);
    EXPECT_EQ(copy.markerScale().sz, 4.0);
    EXPECT_EQ(copy.markerForm(), VdGo::kMarkerFormBlock);
    EXPECT_EQ(copy.useClassColor(), 0);
    EXPECT_EQ(filed(copy), bytes);

    VdDbGeologyBoreholeStyle target;
    const std::vector<std::uint8_t> before = filed(target);
    // The version follows the object style's record: find it by filing the base alone.
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    target.VdDbObjectStyle::dwgOutFields(&base);
    const size_t at = base.bytes().size();
    std::vector<std::uint8_t> newer = bytes;
    newer[at + 1] = 2; // every item is a tag byte and its payload
    EXPECT_EQ(readInto(target, newer), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filed(target), before);

    // The size's payload follows the tagged version (5 bytes), three bytes (2 each), the
    // rotation (9), the flag (5), the size type (2) and its own tag: at + 28.
    std::vector<std::uint8_t> negative = bytes;
    const double minusOne = -1.0;
    std::memcpy(&negative[at + 28], &minusOne, sizeof minusOne);
    EXPECT_NE(readInto(target, negative), Acad::eOk);
    EXPECT_EQ(filed(target), before);
}
} // namespace vdDbGeologyBoreholeStyleTest
