// The cross section: its sorted points, queries against hand values, overrides, filing and
// erase rules.

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"
#include "VdDbCrossSectionLabelSet.h"
#include "VdRsCrossSectionOverride.h"
#include "VdRsCrossSectionPoint.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"

#include <climits>
#include <memory>
#include <vector>

namespace vdDbCrossSectionTest
{
using CrossSectionFilingTest = SectionsModuleTest;
using CrossSectionQueriesTest = SectionsModuleTest;
using CrossSectionPointsTest = SectionsModuleTest;
using CrossSectionInDrawing = SampleLineTest;

// Elevations serve as labels in the sorting tests: they tell apart points that share an offset.
std::vector<double> elevationsOf(const VdDbCrossSection& section)
{
    std::vector<double> elevations;
    for (int i = 0; i < section.pointCount(); ++i)
        elevations.push_back(section.pointAt(i)->elevation());
    return elevations;
}

// The points keep sorted by offset with an exchange sort that is not stable.
TEST_F(CrossSectionPointsTest, SortOnEveryAppend)
{
    VdDbCrossSection section;
    section.pointAppend(1.0, 10.0);
    section.pointAppend(3.0, 31.0); // A
    section.pointAppend(3.0, 32.0); // B
    // Before this append the order is 1, A, B. The sort compares A with the new point at 2 and
    // exchanges them, which puts A at the very end, behind B; hence 32 comes before 31.
    section.pointAppend(2.0, 20.0);
    EXPECT_EQ(elevationsOf(section), (std::vector<double>{10.0, 20.0, 32.0, 31.0}));

    VdDbCrossSection other;
    other.pointAppend(5.0, 51.0);
    other.pointAppend(2.0, 20.0);
    // The new point has the same offset as the last one, and equal offsets are not exchanged, so
    // 52 stays behind 51.
    other.pointAppend(AcGePoint2d(5.0, 52.0));
    EXPECT_EQ(elevationsOf(other), (std::vector<double>{20.0, 51.0, 52.0}));

    // A changed offset re-sorts; a changed elevation does not.
    other.pointAt(0)->setOffset(9.0);
    // The point moved to 9 is exchanged with each of the two points at 5 in turn and ends last.
    // Index 0 now names a different point, so an index must not be reused after an offset change.
    EXPECT_EQ(elevationsOf(other), (std::vector<double>{51.0, 52.0, 20.0}));
    // Offsets are matched with a tolerance: a difference of 1e-12 counts as the same offset.
    EXPECT_EQ(other.pointOffsetExist(9.0 + 1e-12), 1);
    EXPECT_EQ(other.pointOffsetExist(8.0), 0);
}

// Appending keeps exactly the order the whole exchange sort gives, ties included: checked
// against the sort itself over offsets with many equal values.
TEST_F(CrossSectionPointsTest, AppendsSortLikeTheWholeExchangeSort)
{
    std::vector<std::pair<double, int>> reference; // (offset, order of appending)
    VdDbCrossSection section;
    // A fixed seed repeats the same sequence in each run. The remainder by 23 less 11 gives
    // offsets from -11 to 11, so 300 points must share 23 values and ties are frequent.
    unsigned state = 12345u;
    for (int n = 0; n < 300; ++n)
    {
        state = state * 1103515245u + 12345u;
        const double offset = static_cast<double>((state >> 16) % 23) - 11.0;
        reference.emplace_back(offset, n);
        // The reference is sorted after each append and not once at the end, because the order of
        // ties depends on the exchanges made in the earlier rounds.
        for (size_t i = 0; i + 1 < reference.size(); ++i)
            for (size_t j = i + 1; j < reference.size(); ++j)
                if (reference[i].first > reference[j].first)
                    std::swap(reference[i], reference[j]);
        // The elevation holds the number of the append, so the final order can be compared point
        // by point with the reference.
        section.pointAppend(offset, static_cast<double>(n));
    }
    ASSERT_EQ(section.pointCount(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(section.pointAt(i)->elevation(), static_cast<double>(reference[static_cast<size_t>(i)].second)) << i;
}

TEST_F(CrossSectionPointsTest, CodesAreUniqueIgnoringCase)
{
    VdDbCrossSection section;
    VdRsCrossSectionPoint* a = section.pointAppend(0.0, 1.0);
    VdRsCrossSectionPoint* b = section.pointAppend(1.0, 1.0);
    EXPECT_EQ(a->setCode(L"Ось"), 1);
    // The code differs from the first point's only in case, so it counts as taken and the second
    // point gets no code.
    EXPECT_EQ(b->setCode(L"оСЬ"), 0);
    EXPECT_EQ(b->setCode(L""), 0);
    // A point's own code in another case is refused too; the uniqueness check does not leave out
    // the point being changed.
    EXPECT_EQ(a->setCode(L"ОСЬ"), 0);
    EXPECT_EQ(b->setCode(L"Бровка"), 1);
    EXPECT_EQ(section.pointIsContains(L"бровка"), 1);
    EXPECT_EQ(b->ownerSection(), &section);
}

// A record of another section is not taken (the other section would keep a pointer to it).
TEST_F(CrossSectionPointsTest, RecordOfAnotherSectionIsRefused)
{
    VdDbCrossSection first;
    VdDbCrossSection second;
    VdRsCrossSectionPoint* point = first.pointAppend(1.0, 2.0);
    // Refusal returns 0 and moves nothing: the record stays with its first owner, which remains
    // responsible for it.
    EXPECT_EQ(second.pointAppend(point), 0);
    EXPECT_EQ(second.pointCount(), 0);
    EXPECT_EQ(point->ownerSection(), &first);
    EXPECT_EQ(first.pointAppend(point), 0); // already held
    EXPECT_EQ(first.pointCount(), 1);
    // A record without an owner is accepted and belongs to the section from then on, so the test
    // does not delete it.
    auto* loose = new VdRsCrossSectionPoint(4.0, 5.0);
    EXPECT_EQ(second.pointAppend(loose), 1);
    EXPECT_EQ(loose->ownerSection(), &second);
}

TEST_F(CrossSectionQueriesTest, EmptySection)
{
    VdDbCrossSection section;
    // -1e20 is the mark for an undefined elevation or grade, while the offsets of an empty section
    // are plain 0.
    EXPECT_EQ(section.elevationAt(0.0), -1e20);
    EXPECT_EQ(section.gradeAt(0.0), -1e20);
    EXPECT_EQ(section.startOffset(), 0.0);
    EXPECT_EQ(section.endOffset(), 0.0);
    EXPECT_EQ(section.minElevation(), -1e20);
    EXPECT_EQ(section.maxElevation(), -1e20);
    AcGeDoubleArray offsets;
    EXPECT_EQ(section.getPointOffset(offsets, 0.5, 0), 0);
    offsets.append(7.0);
    // The result tells whether the array holds anything after the call, not whether points were
    // added: the 7 put in beforehand is enough for 1.
    EXPECT_EQ(section.getPointOffset(offsets, 0.5, 0), 1);
    EXPECT_EQ(offsets.length(), 1);
}

// Points (-10, 3), (0, 5), (15, 12): elevations and grades on the two segments. A second
// section (-10, 100), (0, undefined), (10, 100), (20, 110) breaks at its undefined point: the
// two segments beside it have no elevation and no grade, its defined vertices answer their own
// elevation, and the segment after the break its own grade.
TEST_F(CrossSectionQueriesTest, ElevationAndGradeByHand)
{
    VdDbCrossSection section;
    // The points are added out of order on purpose of the check below, which relies on the section
    // sorting them to -10, 0, 15.
    section.pointAppend(15.0, 12.0);
    section.pointAppend(-10.0, 3.0);
    section.pointAppend(0.0, 5.0);
    VdDbCrossSection broken;
    broken.pointAppend(-10.0, 100.0);
    broken.pointAppend(0.0, -1e20);
    broken.pointAppend(10.0, 100.0);
    broken.pointAppend(20.0, 110.0);
    const struct
    {
        const VdDbCrossSection* section;
        // At a vertex between two defined segments the grade is that of the left one: at 0 it is
        // (5 - 3) / 10 = 0.2 and not 7 / 15. At 10 in the broken section the left segment has no
        // grade, so the right one answers with 1.
        double offset, elevation, grade;
    } cases[] = {
        {&section, -10.0, 3.0, 0.2},
        {&section, -5.0, 4.0, 0.2},
        {&section, 0.0, 5.0, 0.2},
        {&section, 7.5, 8.5, 7.0 / 15.0},
        {&section, 15.0, 12.0, 7.0 / 15.0},
        {&section, -10.5, -1e20, -1e20},
        {&section, 15.5, -1e20, -1e20},
        {&broken, -5.0, -1e20, -1e20},
        {&broken, 5.0, -1e20, -1e20},
        {&broken, 0.0, -1e20, -1e20},
        {&broken, -10.0, 100.0, -1e20},
        {&broken, 10.0, 100.0, 1.0},
        {&broken, 15.0, 105.0, 1.0},
        {&broken, 20.0, 110.0, 1.0},
    };
    for (const auto& c : cases)
    {
        const char* which = c.section == &section ? "whole" : "broken";
        // For -1e20 the tolerance has no effect, since neighbouring doubles of that size lie
        // thousands apart; the undefined mark must match exactly.
        EXPECT_NEAR(c.section->elevationAt(c.offset), c.elevation, 1e-12) << which << " at " << c.offset;
        EXPECT_NEAR(c.section->gradeAt(c.offset), c.grade, 1e-12) << which << " at " << c.offset;
    }
    EXPECT_EQ(section.minElevation(), 3.0);
    EXPECT_EQ(section.maxElevation(), 12.0);
    // The returned polyline belongs to the caller, and the unique pointer deletes it.
    std::unique_ptr<AcDbPolyline> polyline(section.polyline(0));
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->numVerts(), 3u);
}

TEST_F(CrossSectionQueriesTest, ThinnedOffsets)
{
    VdDbCrossSection section;
    for (const double offset : {0.0, 0.3, 0.6, 1.5})
        section.pointAppend(offset, 1.0);
    // Hides the point at 1.5, so it drops out only in the case that asks for visible points.
    section.pointAt(3)->setVisibility(0);
    const struct
    {
        // The distance is measured from the last offset kept, not from the neighbouring point.
        // With 0.5, the point at 0.3 is too near to 0 and falls out, and 0.6 stays because it is
        // 0.6 from 0, though only 0.3 from its neighbour.
        double minimum;
        int visibleOnly;
        std::vector<double> expected;
    } cases[] = {
        {0.5, 0, {0.0, 0.6, 1.5}},
        {0.0, 0, {0.0, 0.3, 0.6, 1.5}},
        {0.5, 1, {0.0, 0.6}},
        {1.0, 0, {0.0, 1.5}},
    };
    for (const auto& c : cases)
    {
        AcGeDoubleArray offsets;
        offsets.append(-99.0); // earlier contents stay in front
        EXPECT_EQ(section.getPointOffset(offsets, c.minimum, c.visibleOnly), 1);
        std::vector<double> found(offsets.begin() + 1, offsets.end());
        EXPECT_EQ(found, c.expected) << c.minimum << " " << c.visibleOnly;
        EXPECT_EQ(offsets[0], -99.0);
    }
}

TEST_F(CrossSectionInDrawing, BoundsFromTheLineAndTheDefinedElevations)
{
    // The line reaches 10 to the left and 15 to the right. The left bound is expected as -10,
    // since offsets left of the centre line are negative.
    const AcDbObjectId line = addLineAt(100.0, 10.0, 15.0);
    const struct
    {
        std::vector<AcGePoint2d> points;
        int result;
        // The view bounds start from the multiple of 5 at or below the elevation, then go 5 down
        // for the bottom and 10 up for the top: -3 gives -5 and then -10, and 12 gives 10 and then
        // 20. A section without points gets 0 and 20 in both calls, with the result 0.
        double bottom, top, viewBottom, viewTop;
    } cases[] = {
        {{{-5, -3}, {5, 12}}, 1, -3, 12, -10, 20},
        {{{-5, 10}, {5, 10}}, 1, 10, 10, 5, 20},
        {{{-5, 2}, {5, -1e20}}, 1, 2, 2, -5, 10},
        {{{-5, -7}, {5, -3}}, 1, -7, -3, -15, 5},
        {{}, 0, 0, 20, 0, 20},
    };
    for (const auto& c : cases)
    {
        const AcDbObjectId id = addSection(line, L"S", c.points);
        AcDbObjectPointer<VdDbCrossSection> section(id, AcDb::kForRead);
        double left = 0, right = 0, bottom = 0, top = 0;
        EXPECT_EQ(section->getBoundaries(left, right, bottom, top), c.result);
        // The sides come from the sample line; the points themselves reach only from -5 to 5.
        EXPECT_NEAR(left, -10.0, 1e-9);
        EXPECT_NEAR(right, 15.0, 1e-9);
        EXPECT_EQ(bottom, c.bottom);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(section->getBoundariesView(left, right, bottom, top), c.result);
        EXPECT_EQ(bottom, c.viewBottom);
        EXPECT_EQ(top, c.viewTop);
    }
    // A section whose line does not open writes nothing.
    VdDbCrossSection loose;
    // Start values that the function would not give by itself show whether it wrote to its
    // arguments.
    double left = 1, right = 2, bottom = 3, top = 4;
    EXPECT_EQ(loose.getBoundaries(left, right, bottom, top), 0);
    EXPECT_EQ(bottom, 3.0);
    // -1e20 counts in the least elevation, not in the bounds.
    loose.pointAppend(0.0, 2.0);
    loose.pointAppend(1.0, -1e20);
    EXPECT_EQ(loose.minElevation(), -1e20);
}

// The clip outline in a view from offset -10 to 10 and elevation 0 to 20 (scale 1 at the
// origin): the ends cut at the window's sides, then dropped to the datum.
TEST_F(CrossSectionInDrawing, ClipOutlineInAView)
{
    const AcDbObjectId line = addLineAt(100.0);
    const AcDbObjectId viewId = addView(line, -10.0, 10.0, 0.0, 20.0);
    const struct
    {
        const char* what;
        // In the first case the line from (-15, 2) to (-5, 4) crosses the side at -10 at elevation
        // 3, and the one from (5, 6) to (15, 8) crosses 10 at elevation 7. The outline then closes
        // down to elevation 0 at both ends.
        std::vector<AcGePoint2d> points;
        int result;
        std::vector<AcGePoint2d> expected;
    } cases[] = {
        {"cut at both sides",
         {{-15, 2}, {-5, 4}, {5, 6}, {15, 8}},
         1,
         {{-10, 0}, {-10, 3}, {-5, 4}, {5, 6}, {10, 7}, {10, 0}}},
        {"inside", {{-5, 4}, {5, 6}}, 1, {{-5, 0}, {-5, 4}, {5, 6}, {5, 0}}},
        {"vertical step outside", {{-15, 2}, {-15, 5}, {5, 6}}, 0, {}},
        {"one point", {{0, 4}}, 0, {}},
        {"none", {}, 0, {}},
    };
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    for (const auto& c : cases)
    {
        VdDbCrossSection section;
        for (const AcGePoint2d& p : c.points)
            section.pointAppend(p);
        AcGePoint2dArray outline;
        // The point put in first shows both behaviours: a successful call replaces the contents,
        // and a refused one leaves the array with its single point.
        outline.append(AcGePoint2d(42, 42));
        EXPECT_EQ(section.getBoundaryForClip(outline, view.object()), c.result) << c.what;
        if (c.result == 0)
        {
            ASSERT_EQ(outline.length(), 1) << c.what;
            continue;
        }
        ASSERT_EQ(outline.length(), static_cast<int>(c.expected.size())) << c.what;
        for (int i = 0; i < outline.length(); ++i)
        {
            EXPECT_NEAR(outline[i].x, c.expected[i].x, 1e-9) << c.what << " " << i;
            EXPECT_NEAR(outline[i].y, c.expected[i].y, 1e-9) << c.what << " " << i;
        }
    }
}

TEST_F(CrossSectionInDrawing, OverridesOnePerView)
{
    const AcDbObjectId line = addLineAt(100.0);
    // This view exists before the section and gets its override when the section is added. The
    // second view is created afterwards, so it has none until the test appends one.
    const AcDbObjectId first = addView(line);
    const AcDbObjectId id = addSection(line, L"Ground");
    const AcDbObjectId second = addView(line);
    AcDbObjectPointer<VdDbCrossSection> section(id, AcDb::kForWrite);
    // updateReferences gave the view of the line its override.
    EXPECT_EQ(section->overrideCount(), 1);
    EXPECT_EQ(section->isOverrideContains(first), 1);
    // A view can have one override per section, so a second request for the same view creates
    // nothing and returns null.
    EXPECT_EQ(section->overrideAppend(first), nullptr);
    VdRsCrossSectionOverride* added = section->overrideAppend(second);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->drawSection(), 1);
    EXPECT_EQ(added->overrideStyle(), 0);
    EXPECT_EQ(added->overrideLabelSet(), 0);
    auto* duplicate = new VdRsCrossSectionOverride(second);
    EXPECT_EQ(section->overrideAppend(duplicate), 0);
    // A refused record is not taken over, so it has to be deleted here.
    delete duplicate;
    // An id without an override answers 1: the section is drawn unless an override switches it
    // off.
    EXPECT_EQ(section->overrideDrawSection(alignmentId), 1);
    added->setDrawSection(0);
    EXPECT_EQ(section->overrideDrawSection(second), 0);
    // The override's label set is used only while its switch is on.
    EXPECT_EQ(&section->overrideLabelSet(second), &section->labelSet());
    added->setOverrideLabelSet(1);
    EXPECT_EQ(&section->overrideLabelSet(second), &added->labelSet());
    // The argument is the id of the view, not an index. The other override stays the same object,
    // so the pointer to it remains usable.
    section->overrideRemoveAt(first);
    EXPECT_EQ(section->overrideCount(), 1);
    EXPECT_EQ(section->overrideAt(0), added);
}

TEST_F(CrossSectionInDrawing, SelfAssignmentAndCopies)
{
    VdDbCrossSection section;
    section.setName(L"Земля");
    section.pointAppend(1.0, 2.0)->setCode(L"Ось");
    // The section takes over the record. The alignment's id serves here as a non-null id that has
    // to survive filing and copying.
    section.overrideAppend(new VdRsCrossSectionOverride(alignmentId));
    section.setSourceNumber(3);
    const std::vector<std::uint8_t> before = sampleLineFiled(section);
    VdDbCrossSection& self = section;
    section = self;
    EXPECT_EQ(sampleLineFiled(section), before);

    VdDbCrossSection copy(section);
    EXPECT_EQ(sampleLineFiled(copy), before);
    // Equal bytes do not show which section a record points back to, so the owners are checked
    // apart. A copy whose records still named the original would be left with dangling pointers.
    EXPECT_EQ(copy.pointAt(0)->ownerSection(), &copy);
    EXPECT_EQ(copy.overrideAt(0)->ownerDbObject(), &copy);
}

// Version 2 round trip; a version 1 record has no dynamic mode; version 3 is refused.
TEST_F(CrossSectionFilingTest, VersionsAndRefusedReads)
{
    {
        VdDbCrossSection source;
        source.setName(L"Земля");
        source.setSectionNumber(2);
        source.setSourceNumber(5);
        source.setShowTooltip(0);
        source.setIsDinamicMode(0);
        // Large coordinates with exact binary fractions, a code and a description give the points
        // more to lose than round numbers would.
        source.pointAppend(-1234567.5, 7654321.25)->setCode(L"Ось");
        source.pointAppend(3.0, 4.0)->setDescription(L"край");
        auto* record = new VdRsCrossSectionOverride(AcDbObjectId::kNull);
        record->setOverrideStyle(1);
        // The override carries its own label set, filed inside the section's record in addition to
        // the section's label set; both are counted after reading.
        record->labelSet().append(VdRsCrossSectionGenerator::kSegments, AcDbObjectId::kNull);
        source.overrideAppend(record);
        source.labelSet().append(VdRsCrossSectionGenerator::kBreakPoints, AcDbObjectId::kNull);

        // The target already holds a point, so a refused read that emptied it first would be
        // noticed.
        VdDbCrossSection target;
        target.pointAppend(9.0, 9.0);
        EXPECT_GT(checkRefusedReads(source, target, "cross section"), 0);

        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
        VdDbCrossSection read;
        // Writing left the position at the end of the stream, so it has to go back before the same
        // filer can read.
        filer.rewind();
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(sampleLineFiled(read), sampleLineFiled(source));
        EXPECT_EQ(read.overrideAt(0)->labelSet().count(), 1);
        EXPECT_EQ(read.labelSet().count(), 1);
        EXPECT_EQ(read.labelSet().at(0)->ownerDbObject(), &read);

        // Points and overrides are records with their own filing, so they are put through the
        // refused reads separately from the section.
        VdRsCrossSectionPoint point(1.0, 2.0);
        point.setCode(L"К");
        VdRsCrossSectionPoint otherPoint(5.0, 6.0);
        EXPECT_GT(checkRefusedRecordReads(point, otherPoint, "cross-section point"), 0);
        VdRsCrossSectionOverride otherRecord(AcDbObjectId::kNull);
        EXPECT_GT(checkRefusedRecordReads(*source.overrideAt(0), otherRecord, "override"), 0);
    }
    {
        // Version 1: items 2 to 9, 11 and 12.
        vdhost::DwgMemoryFiler filer;
        // The base class part is written alone, so that the older version number can follow it.
        VdDbCrossSection().VdDbStyleEntity::dwgOutFields(&filer);
        filer.writeUInt32(1);
        VdDbCrossSectionLabelSet().dwgOutFields(&filer);
        filer.writeInt32(7);
        filer.writeInt32(8);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        // One point is announced and exactly one follows; a mismatch would shift the fields behind
        // it.
        filer.writeInt32(1);
        VdRsCrossSectionPoint(2.0, 3.0).dwgOutFields(&filer);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeBoolean(false);
        filer.writeInt32(0);
        VdDbCrossSection read;
        filer.rewind();
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        // The stream holds no value for this mode, and the section must come out with 1. The
        // neighbouring tooltip switch is in the stream as false and reads back as 0.
        EXPECT_EQ(read.isDinamicMode(), 1);
        EXPECT_EQ(read.showTooltip(), 0);
        EXPECT_EQ(read.sectionNumber(), 7);
        EXPECT_EQ(read.sourceNumber(), 8);
        EXPECT_EQ(read.pointCount(), 1);
    }
    {
        VdDbCrossSection kept;
        kept.pointAppend(1.0, 1.0);
        const std::vector<std::uint8_t> before = sampleLineFiled(kept);
        // The next version and one far beyond it must be refused alike, so the check cannot be for
        // the number 3 alone.
        for (const Adesk::UInt32 version : {3u, 100u})
        {
            vdhost::DwgMemoryFiler filer;
            VdDbCrossSection().VdDbStyleEntity::dwgOutFields(&filer);
            filer.writeUInt32(version);
            filer.rewind();
            EXPECT_EQ(kept.dwgInFieldsWhole(&filer), Acad::eMakeMeProxy);
            EXPECT_EQ(sampleLineFiled(kept), before);
        }
        // A point count of 2^31 - 1 fails at its first missing point.
        vdhost::DwgMemoryFiler filer;
        VdDbCrossSection().VdDbStyleEntity::dwgOutFields(&filer);
        filer.writeUInt32(2);
        VdDbCrossSectionLabelSet().dwgOutFields(&filer);
        filer.writeInt32(7);
        filer.writeInt32(8);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeInt32(INT_MAX);
        filer.rewind();
        EXPECT_NE(kept.dwgInFieldsWhole(&filer), Acad::eOk);
        // The numbers 7 and 8 were readable before the failure; equal bytes show that they did not
        // reach the section.
        EXPECT_EQ(sampleLineFiled(kept), before);
    }
}

// Nobody erases a section by itself; with a switch on, or through its source, it leaves its
// line's list and comes back on unerase.
TEST_F(CrossSectionInDrawing, EraseRules)
{
    const AcDbObjectId line = addLineAt(100.0);
    const AcDbObjectId id = addSection(line, L"Ground", {{-1, 1}, {1, 1}});
    {
        AcDbObjectPointer<VdDbCrossSection> section(id, AcDb::kForWrite);
        // With the switch off, erase returns a status other than eOk and the section stays in the
        // drawing.
        EXPECT_EQ(section->erase(true), static_cast<Acad::ErrorStatus>(1));
        EXPECT_FALSE(section->isErased());
    }
    // The switch is static and applies to all sections, so each use is paired with a reset; left
    // on, it would let later code erase sections directly.
    VdDbCrossSection::setEraseEnable(1);
    {
        AcDbObjectPointer<VdDbCrossSection> section(id, AcDb::kForWrite);
        EXPECT_EQ(section->erase(true), Acad::eOk);
    }
    VdDbCrossSection::resetEraseEnable();
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_EQ(open->sectionCount(), 0);
    }
    VdDbCrossSection::setEraseEnable(1);
    {
        // The section is erased by now, so the open needs the last argument to accept erased
        // objects.
        AcDbObjectPointer<VdDbCrossSection> section(id, AcDb::kForWrite, true);
        EXPECT_EQ(section->erase(false), Acad::eOk);
    }
    VdDbCrossSection::resetEraseEnable();
    AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
    // Unerasing has put the section back into the line's list, which was empty after the erase.
    EXPECT_EQ(open->sectionCount(), 1);
    EXPECT_EQ(VdDbCrossSection::eraseEnable(), 0);
}
} // namespace vdDbCrossSectionTest
