// Labels a cross-section generator draws into a section view: which break points, offsets and
// segments get a label, where, and with which values, read back from a display list in which
// every label is a tick (a two-point line from its anchor) followed by its text.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbLabelStyle.h"
#include "VdRsCrossSectionGenerator.h"
#include "VdRsCrossSectionPoint.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "vdstValueFunctions.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <memory>
#include <string>
#include <vector>

namespace vdRsCrossSectionGeneratorLabelsTest
{
using Generator = VdRsCrossSectionGenerator;

struct Drawn
{
    AcGePoint3d at;
    Adesk::GsMarker marker = 0;
    std::wstring text;
};

std::vector<Drawn> labelsOf(const vdhost::GiDisplayList& list)
{
    std::vector<Drawn> labels;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
            labels.push_back({p.points[0], p.traits.marker, L""});
        else if (p.kind == vdhost::GiPrimitive::kText && !labels.empty())
            labels.back().text += p.text;
    }
    return labels;
}

CString token(VdSt::ValueType type, const wchar_t* name, int precision)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    if (VdStValueDouble* number = value->asDouble())
        number->setPrecision(static_cast<VdSt::PrecisionType>(precision));
    return value->formatString();
}

class GeneratorLabelsTest : public SampleLineTest
{
protected:
    // A label style: a tick of length 1 and a text at the anchor.
    AcDbObjectId addStyle(unsigned long anchor, const CString& contents, bool visible = true) const
    {
        auto* style = new VdDbLabelStyle;
        auto* tick = new VdRsLabelEntityLine(nullptr);
        tick->setName(L"tick");
        tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        tick->startPointAnchorPoint().setValue(anchor);
        tick->useEndPointAnchor().setValue(0);
        tick->length().setValue(1.0);
        tick->angle().setValue(0.0);
        style->layout().append(tick);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"text");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        text->anchorPoint().setValue(anchor);
        text->height().setValue(1.0);
        text->contents().setValue(contents);
        style->layout().append(text);
        style->visibility().setValue(visible ? 1 : 0);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }

    // The labels of the generator for a section of the points in a view of offsets -20 to 20
    // and elevations 0 to 30 at the origin, 1 : 1.
    std::vector<Drawn> draw(const Generator& generator, const std::vector<AcGePoint2d>& points)
    {
        const AcDbObjectId line = addLineAt(100.0);
        const AcDbObjectId viewId = addView(line, -20.0, 20.0, 0.0, 30.0);
        const AcDbObjectId sectionId = addSection(line, L"Земля", points);
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        AcDbObjectPointer<VdDbCrossSection> section(sectionId, AcDb::kForRead);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        generator.generateLabels(&context.worldDraw(), section.object(), open.object(), view.object());
        return labelsOf(list);
    }
};

// Break points: hidden points, points outside the view and outside the limits get none.
TEST_F(GeneratorLabelsTest, BreakPoints)
{
    Generator generator;
    generator.setGeneratorType(Generator::kBreakPoints);
    generator.setStyleId(addStyle(20, token(VdSt::kValueElevation, L"Отметка точки", 1)));
    generator.setUseEnd(0);
    generator.setEnd(10.0);
    const std::vector<Drawn> labels = draw(generator, {{-25, 1}, {-10, 2}, {0, 3}, {5, 4}, {12, 5}});
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].at, AcGePoint3d(-10, 2, 0));
    EXPECT_EQ(labels[0].text, L"2.0");
    EXPECT_EQ(labels[2].at, AcGePoint3d(5, 4, 0));
    EXPECT_EQ(labels[2].marker, Generator::kLabelMarker);

    // A hidden style draws nothing; so does an invisible generator.
    generator.setStyleId(addStyle(20, L"x", false));
    EXPECT_TRUE(draw(generator, {{0, 3}}).empty());
    generator.setStyleId(addStyle(20, L"x"));
    generator.setVisibility(0);
    EXPECT_TRUE(draw(generator, {{0, 3}}).empty());
}

// Majors every 10 over a section from -15 to 12 where it has elevations, and the minors of
// its minor generator every 5 between them.
TEST_F(GeneratorLabelsTest, MajorAndMinorOffsets)
{
    Generator major;
    major.setGeneratorType(Generator::kOffsetMajor);
    major.setStep(10.0);
    major.setStyleId(addStyle(20, token(VdSt::kValueDistance, L"Смещение точки", 0)));
    auto* minor = new Generator;
    minor->setGeneratorType(Generator::kOffsetMinor);
    minor->setStep(5.0);
    minor->setStyleId(addStyle(22, token(VdSt::kValueElevation, L"Отметка точки", 1)));
    major.minorAppend(minor);
    // Elevation 0.5 per unit of offset from 0 at offset -15.
    const std::vector<Drawn> labels = draw(major, {{-15, 0}, {12, 13.5}});
    std::vector<std::wstring> texts;
    for (const Drawn& d : labels)
        texts.push_back(d.text);
    // Majors -10, 0, 10 (extended by -20 and 20); minors outward from the centre line between
    // neighbours: -15, -5, 5, 15 (beyond the section's end: no elevation, no label).
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"-10", L"0", L"10", L"0.0", L"5.0", L"10.0"}));
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[0].at, AcGePoint3d(-10, 2.5, 0));
    // The minors stand at the foot of the view (anchor 22).
    EXPECT_EQ(labels[3].at, AcGePoint3d(-15, 0, 0));
    EXPECT_EQ(labels[5].at, AcGePoint3d(5, 0, 0));
}

// Segments: one label per pair of points, at the segment's middle; the limits test the
// middle's offset.
TEST_F(GeneratorLabelsTest, Segments)
{
    Generator generator;
    generator.setGeneratorType(Generator::kSegments);
    generator.setStyleId(addStyle(31, token(VdSt::kValueElevation, L"Изменение отметки", 1)));
    std::vector<Drawn> labels = draw(generator, {{-10, 10}, {0, 12}, {30, 6}});
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].at, AcGePoint3d(-5, 11, 0));
    EXPECT_EQ(labels[0].text, L"-2.0"); // start minus end
    EXPECT_EQ(labels[1].at, AcGePoint3d(15, 9, 0));
    EXPECT_EQ(labels[1].text, L"6.0");
    generator.setUseStart(0);
    generator.setStart(-4.0);
    EXPECT_TRUE(draw(generator, {{-10, 10}, {0, 12}}).empty());
    EXPECT_TRUE(draw(generator, {{0, 12}}).empty());
}
// A point of undefined elevation (a gap of the surface under the line) breaks the section: the
// segments on either side of it get no label at any anchor, and the segment (10, 12)-(20, 13)
// keeps its change (start minus end), grade (1 m over 10 m, per mille by default) and length
// (sqrt(10^2 + 1^2)).
TEST_F(GeneratorLabelsTest, SegmentsBesideAnUndefinedElevationGetNoLabel)
{
    const CString contents = token(VdSt::kValueElevation, L"Изменение отметки", 1) + L" | " +
                             token(VdSt::kValueGrade, L"Уклон", 2) + L" | " +
                             token(VdSt::kValueDistance, L"Длина уклона", 2);
    const struct
    {
        const char* anchor;
        unsigned long number;
        AcGePoint3d at;
    } rows[] = {
        {"start", 30, AcGePoint3d(10, 12, 0)},
        {"middle", 31, AcGePoint3d(15, 12.5, 0)},
        {"end", 32, AcGePoint3d(20, 13, 0)},
    };
    for (const auto& row : rows)
    {
        Generator generator;
        generator.setGeneratorType(Generator::kSegments);
        generator.setStyleId(addStyle(row.number, contents));
        const std::vector<Drawn> labels = draw(generator, {{-10, 10}, {0, -1e20}, {10, 12}, {20, 13}});
        ASSERT_EQ(labels.size(), 1u) << row.anchor;
        EXPECT_EQ(labels[0].at, row.at) << row.anchor;
        EXPECT_EQ(labels[0].text, L"-1.0 | 100.00 | 10.05") << row.anchor;
    }
}
} // namespace vdRsCrossSectionGeneratorLabelsTest
