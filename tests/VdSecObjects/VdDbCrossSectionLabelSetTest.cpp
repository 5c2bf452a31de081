// The cross-section label set and its generators: the minor-offsets rule, sorting, names, the
// offsets that offset labels stand at, filing and refused reads.

#include "RefusedReads.h"
#include "VdDbSampleLineTestSupport.h"
#include "VdDbCrossSectionLabelSet.h"
#include "VdRsCrossSectionGenerator.h"

#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

// Exercises the label set as a container, files it through in-memory streams, and calls the
// generator's static layout callbacks directly. The struct here forwards to static members of the
// generator and turns its offset arrays into vectors that compare and print well. The callbacks
// take their input from one static layout context, so the context test fills it before the calls
// and clears it before and after. Container checks compare generator types or pointers, while
// filing checks compare whole byte images, so a field changed by a refused read shows up without
// naming it.
struct VdRsCrossSectionGeneratorTestAccess
{
    static std::vector<double> majors(double left, double right, double step)
    {
        AcGeDoubleArray offsets;
        VdRsCrossSectionGenerator::majorOffsets(left, right, step, offsets);
        return {offsets.begin(), offsets.end()};
    }
    // The caller passes the major offsets already extended by one step at each end; nothing is
    // extended here.
    static std::vector<double> minors(const std::vector<double>& extended, double step)
    {
        AcGeDoubleArray majors;
        for (const double v : extended)
            majors.append(v);
        AcGeDoubleArray offsets;
        VdRsCrossSectionGenerator::minorOffsets(majors, step, offsets);
        return {offsets.begin(), offsets.end()};
    }
    // Returns a reference to the static context, so writing through it changes what the next
    // callback call sees.
    static VdRsCrossSectionGenerator::LayoutData& context() { return VdRsCrossSectionGenerator::layout_data; }
    // A result of 0 means the context could not be used. An unknown name still gives 1 and leaves
    // the variant empty, so callers must check the variant's type as well.
    static int value(const wchar_t* name, COleVariant& value)
    {
        return VdRsCrossSectionGenerator::layout_FeatureGetValue(name, value, nullptr);
    }
    static int location(unsigned long anchor, AcGePoint2d& point)
    {
        return VdRsCrossSectionGenerator::layout_FeatureGetLocation(anchor, point, nullptr);
    }
    static int direction(AcGeVector2d& direction)
    {
        return VdRsCrossSectionGenerator::layout_FeatureGetDirection(direction);
    }
};

namespace vdDbCrossSectionLabelSetTest
{
using CrossSectionLabelSetTest = SectionsModuleTest;
using Access = VdRsCrossSectionGeneratorTestAccess;
using Generator = VdRsCrossSectionGenerator;

// Gives the numeric types in list order: 0 for major offsets, 1 for minor offsets, 2 for break
// points and 3 for segments.
std::vector<int> typesOf(const VdDbCrossSectionLabelSet& set)
{
    std::vector<int> types;
    for (int i = 0; i < set.count(); ++i)
        types.push_back(set.at(i)->generatorType());
    return types;
}

// The caller owns the new generator until a set or a major generator accepts it; after a refused
// append it still belongs to the caller.
Generator* generatorOf(Generator::GeneratorType type)
{
    auto* generator = new Generator;
    generator->setGeneratorType(type);
    return generator;
}

TEST_F(CrossSectionLabelSetTest, MinorOffsetsOnlyBehindMajorOffsets)
{
    VdDbCrossSectionLabelSet set;
    // An empty set has no major generator to stand behind, so the new generator does not enter the
    // list and the test has to delete what it gets back.
    Generator* refused = set.append(Generator::kOffsetMinor, AcDbObjectId::kNull);
    EXPECT_EQ(set.count(), 0);
    delete refused;
    set.append(Generator::kBreakPoints, AcDbObjectId::kNull);
    Generator* minor = generatorOf(Generator::kOffsetMinor);
    // The last entry is a break-point generator, so the append returns 0 and leaves the object
    // untouched. The same object is offered again below, once a major generator is last, and then
    // lands behind it.
    EXPECT_EQ(set.append(minor), 0);
    EXPECT_EQ(set.count(), 1);
    Generator* major = set.append(Generator::kOffsetMajor, AcDbObjectId::kNull);
    EXPECT_EQ(set.append(minor), 1);
    EXPECT_EQ(minor->majorGenerator(), major);
    EXPECT_EQ(typesOf(set), (std::vector<int>{2, 0, 1}));
    // insertAt takes any generator, linked only behind a major one.
    Generator* front = generatorOf(Generator::kOffsetMinor);
    set.insertAt(0, front);
    EXPECT_EQ(front->majorGenerator(), nullptr);
    // The list is now 1, 2, 0, 1; taking out index 1 removes the break points and leaves the
    // unlinked minor generator in front.
    set.removeAt(1);
    EXPECT_EQ(typesOf(set), (std::vector<int>{1, 0, 1}));
}

TEST_F(CrossSectionLabelSetTest, SortsByType)
{
    VdDbCrossSectionLabelSet set;
    // Inserting at the end goes round the rule in append, which would refuse the minor generator
    // right behind break points. The starting order is 2, 1, 0, 3.
    for (const auto type : {Generator::kBreakPoints, Generator::kOffsetMinor, Generator::kOffsetMajor, Generator::kSegments})
        set.insertAt(set.count(), generatorOf(type));
    set.sort();
    EXPECT_EQ(typesOf(set), (std::vector<int>{0, 1, 2, 3}));

    // One type only: nothing moves.
    VdDbCrossSectionLabelSet same;
    std::vector<Generator*> order;
    for (int i = 0; i < 3; ++i)
        order.push_back(same.append(Generator::kSegments, AcDbObjectId::kNull));
    // All three generators have the same type, so a list of types could not reveal an exchange;
    // the pointers are compared instead.
    same.sort();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(same.at(i), order[static_cast<size_t>(i)]);
}

TEST_F(CrossSectionLabelSetTest, GeneratorNames)
{
    // The leading spaces of the second name are part of the expected text. Type 9 is none of the
    // four types used here and must give an empty name.
    const struct
    {
        int type;
        const wchar_t* name;
    } cases[] = {
        {0, L"Главные смещения"},
        {1, L"     Вспомогательные смещения"},
        {2, L"Точки перелома сечения"},
        {3, L"Прямые"},
        {9, L""},
    };
    for (const auto& c : cases)
    {
        Generator generator;
        generator.setGeneratorType(static_cast<Generator::GeneratorType>(c.type));
        EXPECT_EQ(generator.generatorName(), CString(c.name)) << c.type;
    }
}

// Major offsets: the multiples of the step within the section's offsets, 0 included when the
// section starts left of the centre line, and an end that falls on the next multiple.
TEST_F(CrossSectionLabelSetTest, MajorOffsets)
{
    const struct
    {
        // From -30 to -10 by 20 the list is -20 and then 0, although 0 lies right of the section,
        // because the section starts left of the centre line. From 0 to 50 by 20 it stops at 40,
        // since 60 is past the end.
        double left, right, step;
        // An empty list is expected for a zero or negative step, and for the last case, where 2e9
        // divided by 1e-3 would ask for about 2e12 offsets.
        std::vector<double> expected;
    } cases[] = {
        {-250, 130, 100, {-200, -100, 0, 100}},
        {30, 250, 100, {100, 200}},
        {-200, 200, 100, {-200, -100, 0, 100, 200}},
        {0, 0, 100, {0}},
        {0, 50, 20, {0, 20, 40}},
        {-30, -10, 20, {-20, 0}},
        {-5, 5, 0, {}},
        {-5, 5, -10, {}},
        {-1e9, 1e9, 1e-3, {}}, // more offsets than any view shows
    };
    for (const auto& c : cases)
        EXPECT_EQ(Access::majors(c.left, c.right, c.step), c.expected) << c.left << " " << c.right << " " << c.step;
}

// Minor offsets run outward from the centre line between neighbouring majors of the list
// extended by a step at each end.
TEST_F(CrossSectionLabelSetTest, MinorOffsets)
{
    // Gaps are taken from left to right, but each is walked from its end nearer the centre: the
    // gap from -200 to -100 gives -125, -150, -175, and the one from 100 to 200 gives 125, 150,
    // 175. The majors themselves are not repeated.
    EXPECT_EQ(Access::minors({-200, -100, 0, 100, 200}, 25),
              (std::vector<double>{-125, -150, -175, -25, -50, -75, 25, 50, 75, 125, 150, 175}));
    EXPECT_EQ(Access::minors({0, 20, 40}, 10), (std::vector<double>{10, 30}));
    // A zero step would never cross the gap, so it has to yield nothing.
    EXPECT_EQ(Access::minors({-200, -100}, 0), std::vector<double>{});
}

// The byte image stands for the whole filed state of a set. The check inside is an EXPECT because
// a gtest ASSERT cannot be used in a function that returns a value.
std::vector<std::uint8_t> filed(const VdDbCrossSectionLabelSet& set)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

TEST_F(CrossSectionLabelSetTest, FilingAndRefusedReads)
{
    {
        VdDbCrossSectionLabelSet source;
        source.setName(L"Подписи");
        Generator* major = source.append(Generator::kOffsetMajor, AcDbObjectId::kNull);
        major->setStep(50.0);
        major->setDimensionType(Generator::kDimensionBelow);
        major->setDimensionValue(2.5);
        major->setStationDataName(L"Данные");
        auto* minor = new Generator;
        minor->setGeneratorType(Generator::kOffsetMinor);
        minor->setStep(10.0);
        // The minor generator goes under its major one and not into the set's own list, which is
        // why the set read back counts 2 generators and not 3.
        major->minorAppend(minor);
        source.append(Generator::kSegments, AcDbObjectId::kNull)->setVisibility(0);

        VdDbCrossSectionLabelSet read;
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(filed(source));
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        // Equal bytes show that the filed fields came back. The link from minor to major is a
        // pointer inside the new set, so it is checked separately below.
        EXPECT_EQ(filed(read), filed(source));
        ASSERT_EQ(read.count(), 2);
        ASSERT_EQ(read.at(0)->minorCount(), 1);
        EXPECT_EQ(read.at(0)->minorAt(0)->majorGenerator(), read.at(0));
        EXPECT_EQ(read.at(0)->dimensionValue(), 2.5);

        // Copies and self-assignment.
        VdDbCrossSectionLabelSet copy(source);
        EXPECT_EQ(filed(copy), filed(source));
        // The reference makes source and target the same object; an assignment that emptied its
        // list before copying would lose the generators here.
        VdDbCrossSectionLabelSet& self = copy;
        copy = self;
        EXPECT_EQ(filed(copy), filed(source));

        // The target holds a different generator from the source, so anything a refused read left
        // behind would change its bytes. The helper's result must be above 0, so a run that
        // checked nothing also fails.
        VdDbCrossSectionLabelSet target;
        target.append(Generator::kBreakPoints, AcDbObjectId::kNull);
        EXPECT_GT(checkRefusedReads(source, target, "label set"), 0);
        Generator otherGenerator;
        otherGenerator.setName(L"другой");
        EXPECT_GT(checkRefusedRecordReads(*source.at(0), otherGenerator, "generator"), 0);

        // A newer version and a huge count change nothing.
        const std::vector<std::uint8_t> before = filed(target);
        for (const bool newer : {true, false})
        {
            // The qualified call writes the base class part alone, so the test can put its own
            // version and count behind it. Version 2 is refused for its number; version 1 is
            // accepted but promises INT_MAX generators and then ends.
            vdhost::DwgMemoryFiler stream;
            VdDbCrossSectionLabelSet().VdDbLabelSet::dwgOutFields(&stream);
            stream.writeUInt32(newer ? 2 : 1);
            stream.writeInt32(INT_MAX);
            stream.rewind();
            const Acad::ErrorStatus es = target.dwgInFieldsWhole(&stream);
            if (newer)
            {
                EXPECT_EQ(es, Acad::eMakeMeProxy);
            }
            else
            {
                // Which error the short stream gives is left open; what matters is that the read
                // fails and the target keeps its bytes.
                EXPECT_NE(es, Acad::eOk);
            }
            EXPECT_EQ(filed(target), before);
        }
        vdhost::DwgMemoryFiler record;
        Generator().VdRsLabelGenerator::dwgOutFields(&record);
        record.writeUInt32(2);
        record.rewind();
        Generator kept;
        kept.setStep(5.0);
        // The generator has its own version number, and the refusal must come before its step is
        // overwritten.
        EXPECT_EQ(kept.dwgInFields(&record), Acad::eMakeMeProxy);
        EXPECT_EQ(kept.step(), 5.0);
    }
}

// The callbacks answer the label style from the label context: a segment from (0, 10) to
// (4, 12) and an offset label at (1, 4) in a view at the origin drawn 1 : 1 over offsets -30
// to 30 and elevations 0 to 20.
using LabelContextTest = SampleLineTest;

TEST_F(LabelContextTest, ValuesLocationsAndDirections)
{
    const AcDbObjectId lineId = addLineAt(100.0);
    const AcDbObjectId viewId = addView(lineId, -30.0, 30.0, 0.0, 20.0);
    const AcDbObjectId sectionId = addSection(lineId, L"Земля", {{0, 10}, {4, 12}});
    // The context below stores raw pointers to these three objects, so they stay open for as long
    // as the callbacks may be called.
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbCrossSection> section(sectionId, AcDb::kForRead);

    Generator segments;
    segments.setGeneratorType(Generator::kSegments);
    Generator offsets;
    offsets.setGeneratorType(Generator::kOffsetMajor);
    Generator::LayoutData& context = Access::context();
    // The context is static and could still hold values from an earlier use, so it is cleared
    // before the empty-context checks.
    context = Generator::LayoutData();
    COleVariant value;
    EXPECT_EQ(Access::value(L"Уклон", value), 0); // no section in the context
    AcGePoint2d point;
    EXPECT_EQ(Access::location(20, point), 0);

    context.section = section.object();
    context.sampleLine = line.object();
    context.view = view.object();
    context.generator = &segments;
    // The segment runs 4 across and 2 up, which gives the grade 2 / 4 = 0.5 and the sloped length
    // sqrt(16 + 4) expected below.
    context.segment.set(AcGePoint2d(0, 10), AcGePoint2d(4, 12));
    context.bottomElevation = 10.0;
    context.topElevation = 12.0;
    const struct
    {
        const wchar_t* name;
        double expected;
    } numbers[] = {
        {L"Изменение отметки", -2.0}, // start minus end
        {L"Уклон", 0.5},
        {L"Длина горизонтальной проекции", 4.0},
        {L"Длина уклона", std::sqrt(20.0)},
        {L"Смещение конца", 4.0},
        {L"Отметка начала", 10.0},
    };
    for (const auto& c : numbers)
    {
        // A fresh variant in each round keeps a number left by the previous name from passing the
        // type check.
        value = COleVariant();
        EXPECT_EQ(Access::value(c.name, value), 1);
        EXPECT_EQ(value.vt, VT_R8) << CString(c.name).toUtf8();
        EXPECT_NEAR(value.dblVal, c.expected, 1e-12) << CString(c.name).toUtf8();
    }
    value = COleVariant();
    EXPECT_EQ(Access::value(L"Код поверхности", value), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"Земля"));
    value = COleVariant();
    // The call succeeds because the context is complete; only the empty variant tells that the
    // name is unknown.
    EXPECT_EQ(Access::value(L"Нет такого", value), 1);
    EXPECT_EQ(value.vt, VT_EMPTY);

    // Anchors 30, 31 and 32 are the start, middle and end of the segment. Anchors 34 and 37 keep
    // the middle offset 2 but take the elevations 12 and 10. An unknown anchor returns 0, and its
    // point is not looked at.
    const struct
    {
        unsigned long anchor;
        int result;
        AcGePoint2d expected;
    } anchors[] = {
        {30, 1, {0, 10}}, {31, 1, {2, 11}}, {32, 1, {4, 12}}, {34, 1, {2, 12}}, {37, 1, {2, 10}}, {999, 0, {}},
    };
    for (const auto& c : anchors)
    {
        EXPECT_EQ(Access::location(c.anchor, point), c.result) << c.anchor;
        if (c.result != 0)
        {
            EXPECT_NEAR(point.x, c.expected.x, 1e-12) << c.anchor;
            EXPECT_NEAR(point.y, c.expected.y, 1e-12) << c.anchor;
        }
    }
    AcGeVector2d along;
    EXPECT_EQ(Access::direction(along), 1);
    // The direction is the segment's vector (4, 2) divided by its length, so it has length 1.
    EXPECT_NEAR(along.x, 4.0 / std::sqrt(20.0), 1e-12);
    EXPECT_NEAR(along.y, 2.0 / std::sqrt(20.0), 1e-12);

    // An offset label at (1, 4): dimension anchors move by the dimension value, or take it as
    // their elevation; the window's top and bottom take the view's elevations.
    context.generator = &offsets;
    context.offset = 1.0;
    context.elevation = 4.0;
    // With a dimension value of 3, anchor 100 gives 4 + 3 = 7 above, 4 - 3 = 1 below, and 3 itself
    // as an elevation. Anchor 20 ignores the dimension and stays at the label's point.
    const struct
    {
        Generator::DimensionType type;
        unsigned long anchor;
        AcGePoint2d expected;
    } dimensions[] = {
        {Generator::kDimensionAbove, 100, {1, 7}}, {Generator::kDimensionBelow, 100, {1, 1}},
        {Generator::kDimensionElevation, 100, {1, 3}}, {Generator::kDimensionAbove, 20, {1, 4}},
        {Generator::kDimensionAbove, 21, {1, 20}}, {Generator::kDimensionAbove, 22, {1, 0}},
    };
    for (const auto& c : dimensions)
    {
        offsets.setDimensionType(c.type);
        offsets.setDimensionValue(3.0);
        EXPECT_EQ(Access::location(c.anchor, point), 1) << c.anchor;
        EXPECT_NEAR(point.x, c.expected.x, 1e-12) << c.anchor << " " << c.type;
        EXPECT_NEAR(point.y, c.expected.y, 1e-12) << c.anchor << " " << c.type;
    }
    value = COleVariant();
    EXPECT_EQ(Access::value(L"Смещение точки", value), 1);
    EXPECT_EQ(value.dblVal, 1.0);
    EXPECT_EQ(Access::direction(along), 1);
    // The segment is still in the context, but an offset generator answers with the horizontal
    // direction.
    EXPECT_EQ(along, AcGeVector2d(1.0, 0.0));
    // A point outside the view's frame gives no location.
    context.offset = 50.0;
    EXPECT_EQ(Access::location(20, point), 0);
    // Clears the static context while the drawing objects are still open, so it does not outlive
    // them with dangling pointers.
    context = Generator::LayoutData();
}
} // namespace vdDbCrossSectionLabelSetTest
