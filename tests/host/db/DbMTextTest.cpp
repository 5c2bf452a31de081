#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/DbMTextFormat.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"

#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace dbMTextTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;
constexpr double kPitch = 5.0 / 3.0;

// The advance of a string in the default line font at a height, measured directly.
double advance(const wchar_t* text, double height)
{
    AcGiTextStyle style;
    style.setTextSize(height);
    return style.extents(text, true, -1, false).x;
}

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

std::unique_ptr<AcDbMText> mtext(const wchar_t* contents, double height = 1.0)
{
    auto text = std::make_unique<AcDbMText>();
    text->setTextHeight(height);
    text->setContents(contents);
    return text;
}

// The exploded pieces, owned.
std::vector<std::unique_ptr<AcDbText>> explodeTexts(const AcDbMText& text)
{
    AcDbVoidPtrArray pieces;
    EXPECT_EQ(text.explode(pieces), Acad::eOk);
    std::vector<std::unique_ptr<AcDbText>> texts;
    for (void* piece : pieces)
    {
        AcDbEntity* entity = static_cast<AcDbEntity*>(piece);
        EXPECT_EQ(entity->isA(), AcDbText::desc());
        texts.emplace_back(AcDbText::cast(entity));
    }
    return texts;
}
} // namespace

// Format codes: what remains of the text, and the format of the pieces.
TEST(DbMTextFormat, CodesLeaveTheTextAndSetTheFormat)
{
    struct Case
    {
        const wchar_t* contents;
        const wchar_t* plain;
    };
    const Case cases[] = {
        {L"A\\PB", L"A\nB"},
        {L"{\\H2x;big}small", L"bigsmall"},
        {L"50\\~m", L"50 m"},
        {L"a\\\\b\\{c\\}", L"a\\b{c}"},
        {L"{\\fArial|b1|i0|c204|p34;X}Y", L"XY"},
        {L"\\S1^2;\"", L"1/2\""},
        {L"\\A1;\\pxqc;x", L"x"},
        {L"%%d%%c", L"%%d%%c"},
        {L"\\Lu\\lv\\Oo\\o\\Kk\\k", L"uvok"},
        {L"open {\\H2", L"open "},
        {L"ends \\", L"ends \\"},
        {L"}stray{", L"stray"},
        {L"\\Qx;\\Hzz;ok", L"ok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vdhost::mtextPlainText(c.contents), c.plain)
            << "contents: " << std::string(c.contents, c.contents + wcslen(c.contents));

    vdhost::MTextFormat base;
    base.height = 2.0;
    const auto runs =
        vdhost::parseMTextContents(L"{\\H1.5x;\\C1;big\\W0.8;wide}\\Q15;slant\\H3;\\fArial|b1;bold\\P", base);
    ASSERT_EQ(runs.size(), 4u);

    // Factors that would take a size out of range (repeated, or infinite) leave it as it was.
    for (const wchar_t* contents : {L"\\H1e300x;\\H1e300x;A", L"\\Hinf;A", L"\\W1e200x;\\W1e200x;A"})
    {
        const auto outOfRange = vdhost::parseMTextContents(contents, base);
        ASSERT_EQ(outOfRange.size(), 1u);
        EXPECT_TRUE(std::isfinite(outOfRange[0].format.height));
        EXPECT_TRUE(std::isfinite(outOfRange[0].format.widthFactor));
    }
    // The numbers of the codes have a decimal point whatever the process locale.
    if (ScopedLocale locale; locale.active())
    {
        const auto commaLocale = vdhost::parseMTextContents(L"\\H1.5x;A", base);
        locale.restore();
        ASSERT_EQ(commaLocale.size(), 1u);
        EXPECT_DOUBLE_EQ(commaLocale[0].format.height, 3.0);
    }
    EXPECT_EQ(runs[0].text, L"big");
    EXPECT_DOUBLE_EQ(runs[0].format.height, 3.0);
    EXPECT_EQ(runs[0].format.colorIndex, 1);
    EXPECT_EQ(runs[1].text, L"wide");
    EXPECT_DOUBLE_EQ(runs[1].format.widthFactor, 0.8);
    EXPECT_EQ(runs[2].text, L"slant"); // the group ended: height and colour back
    EXPECT_DOUBLE_EQ(runs[2].format.height, 2.0);
    EXPECT_EQ(runs[2].format.colorIndex, -1);
    EXPECT_NEAR(runs[2].format.oblique, 15.0 * kPi / 180.0, kTol);
    EXPECT_EQ(runs[3].text, L"bold");
    EXPECT_DOUBLE_EQ(runs[3].format.height, 3.0);
    EXPECT_EQ(runs[3].format.typeface, L"Arial");
    EXPECT_TRUE(runs[3].format.bold);
    EXPECT_TRUE(runs[3].lineBreak);
}

// Sizes from the measured advances: one line is as wide as its text and a height tall, every
// further line adds 5/3 of its height; wrapping breaks between words.
TEST(DbMTextLayout, ActualSizesAndWrapping)
{
    const double h = 2.0;
    auto one = mtext(L"Main Street", h);
    EXPECT_NEAR(one->actualWidth(), advance(L"Main Street", h), kTol);
    EXPECT_NEAR(one->actualHeight(), h, kTol);

    auto two = mtext(L"Main\\PStreet 12", h);
    EXPECT_NEAR(two->actualWidth(), advance(L"Street 12", h), kTol);
    EXPECT_NEAR(two->actualHeight(), h + kPitch * h, kTol);
    two->setLineSpacingFactor(2.0);
    EXPECT_NEAR(two->actualHeight(), h + 2.0 * kPitch * h, kTol);

    auto mixed = mtext(L"a\\P{\\H3x;B}", 1.0);
    EXPECT_NEAR(mixed->actualHeight(), 1.0 + kPitch * 3.0, kTol);

    // Wrapped just wider than "aaa bbb": three words come out as two lines.
    auto wrapped = mtext(L"aaa bbb ccc", 1.0);
    wrapped->setWidth(advance(L"aaa bbb", 1.0) + 0.01);
    EXPECT_NEAR(wrapped->actualWidth(), advance(L"aaa bbb", 1.0), kTol);
    EXPECT_NEAR(wrapped->actualHeight(), 1.0 + kPitch, kTol);
    const auto lines = explodeTexts(*wrapped);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[0]->textStringConst(), L"aaa bbb");
    EXPECT_STREQ(lines[1]->textStringConst(), L"ccc");
    // A non-breaking space keeps its words together; a word wider than the width stands alone.
    auto together = mtext(L"aaa\\~bbb ccc", 1.0);
    together->setWidth(advance(L"aaa", 1.0));
    const auto kept = explodeTexts(*together);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_STREQ(kept[0]->textStringConst(), L"aaa bbb");
    EXPECT_STREQ(kept[1]->textStringConst(), L"ccc");
    EXPECT_NEAR(together->actualWidth(), advance(L"aaa bbb", 1.0), kTol);
    auto empty = mtext(L"", 1.0);
    EXPECT_EQ(empty->actualWidth(), 0.0);
    EXPECT_EQ(empty->actualHeight(), 0.0);
}

// The frame hangs on the location by the attachment: columns left/centre/right, rows
// top/middle/bottom; the points come top left, top right, bottom left, bottom right.
TEST(DbMTextLayout, BoundingPointsFollowTheAttachment)
{
    auto text = mtext(L"Km 3\\PPK 2+40", 1.5);
    text->setLocation(AcGePoint3d(10, 20, 0));
    const double w = text->actualWidth();
    const double ht = text->actualHeight();
    for (int a = AcDbMText::kTopLeft; a <= AcDbMText::kBottomRight; ++a)
    {
        SCOPED_TRACE(a);
        ASSERT_EQ(text->setAttachment(static_cast<AcDbMText::AttachmentPoint>(a)), Acad::eOk);
        const int column = (a - 1) % 3;
        const int row = (a - 1) / 3;
        const double left = 10.0 - 0.5 * column * w;
        const double top = 20.0 + 0.5 * row * ht;
        AcGePoint3dArray points;
        ASSERT_EQ(text->getBoundingPoints(points), Acad::eOk);
        ASSERT_EQ(points.length(), 4);
        expectPoint(points[0], AcGePoint3d(left, top, 0));
        expectPoint(points[1], AcGePoint3d(left + w, top, 0));
        expectPoint(points[2], AcGePoint3d(left, top - ht, 0));
        expectPoint(points[3], AcGePoint3d(left + w, top - ht, 0));
        AcDbExtents extents;
        ASSERT_EQ(text->getGeomExtents(extents), Acad::eOk);
        expectPoint(extents.minPoint(), AcGePoint3d(left, top - ht, 0));
    }
    EXPECT_EQ(text->setAttachment(static_cast<AcDbMText::AttachmentPoint>(10)), Acad::eInvalidInput);
}

// Explode: one text per fragment, on the baselines of the lines, with the fragment's format and
// the MText's properties; drawing draws the same fragments.
TEST(DbMTextLayout, ExplodesAndDrawsOneTextPerFragment)
{
    auto text = mtext(L"Top\\P{\\C1;\\H2x;Red}Plain", 1.0);
    text->setLocation(AcGePoint3d(0, 0, 0));
    text->setRotation(kPi / 2);
    text->setColorIndex(5);
    text->setAttachment(AcDbMText::kTopLeft);
    const auto pieces = explodeTexts(*text);
    ASSERT_EQ(pieces.size(), 3u);
    // Turned a quarter: the text's x is world y and its y is world -x.
    const double secondBaseline = -(1.0 + kPitch * 2.0);
    expectPoint(pieces[0]->position(), AcGePoint3d(1.0, 0, 0));
    expectPoint(pieces[1]->position(), AcGePoint3d(-secondBaseline, 0, 0));
    expectPoint(pieces[2]->position(), AcGePoint3d(-secondBaseline, advance(L"Red", 2.0), 0), 1e-9);
    EXPECT_STREQ(pieces[1]->textStringConst(), L"Red");
    EXPECT_EQ(pieces[1]->height(), 2.0);
    EXPECT_EQ(pieces[1]->colorIndex(), 1);
    EXPECT_EQ(pieces[2]->colorIndex(), 5);
    for (const auto& piece : pieces)
        EXPECT_NEAR(piece->rotation(), kPi / 2, kTol);

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(text.get());
    ASSERT_EQ(list.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(list[i].text, std::wstring(pieces[i]->textStringConst()));
        expectPoint(list[i].center, pieces[i]->position());
    }
    EXPECT_EQ(list[1].traits.color.colorIndex(), 1);

    // Underlined text explodes with the text's underline codes around it.
    const auto underlined = explodeTexts(*mtext(L"a\\Lbc\\ld"));
    ASSERT_EQ(underlined.size(), 3u);
    EXPECT_STREQ(underlined[1]->textStringConst(), L"%%ubc%%u");
    ACHAR* plain = mtext(L"a\\Lbc\\ld\\Pe")->text();
    EXPECT_STREQ(plain, L"abcd\ne");
    acutDelString(plain);
}

// The background fill: a mask behind the text, the laid-out frame grown by (factor - 1) text
// heights on every side, drawn first; the SVG fills it in the picture's background without an
// outline.
TEST(DbMTextLayout, TheBackgroundFillIsAMaskBehindTheTextGrownByTheBorderFactor)
{
    auto text = mtext(L"Маска\\Pвторая", 2.0);
    text->setLocation(AcGePoint3d(10, 20, 0));
    text->setRotation(kPi / 2);
    text->setColorIndex(1);
    AcGePoint3dArray frame; // top left, top right, bottom left, bottom right
    ASSERT_EQ(text->getBoundingPoints(frame), Acad::eOk);
    // The text's x is world y, its y world -x.
    const AcGeVector3d x(0, 1, 0);
    const AcGeVector3d y(-1, 0, 0);

    struct Case
    {
        bool fill;
        double factor;
        double border; // text heights of 2 beyond the frame
    };
    for (const Case& c :
         {Case{false, 1.5, 0.0}, Case{true, 1.0, 0.0}, Case{true, 1.5, 1.0}, Case{true, 3.0, 4.0}})
    {
        SCOPED_TRACE(c.factor);
        ASSERT_EQ(text->setBackgroundFill(c.fill), Acad::eOk);
        ASSERT_EQ(text->setBackgroundScaleFactor(c.factor), Acad::eOk);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.draw(text.get());
        ASSERT_EQ(list.size(), c.fill ? 3u : 2u);
        for (size_t i = c.fill ? 1 : 0; i < list.size(); ++i)
        {
            EXPECT_EQ(list[i].kind, vdhost::GiPrimitive::kText);
            EXPECT_FALSE(list[i].traits.backgroundFill);
            EXPECT_EQ(list[i].traits.fillType, kAcGiFillNever);
        }
        if (!c.fill)
            continue;
        const vdhost::GiPrimitive& mask = list[0];
        EXPECT_EQ(mask.kind, vdhost::GiPrimitive::kPolygon);
        EXPECT_TRUE(mask.filled);
        EXPECT_TRUE(mask.traits.backgroundFill);
        ASSERT_EQ(mask.points.size(), 4u);
        const double b = c.border;
        expectPoint(mask.points[0], frame[2] - x * b - y * b);
        expectPoint(mask.points[1], frame[3] + x * b - y * b);
        expectPoint(mask.points[2], frame[1] + x * b + y * b);
        expectPoint(mask.points[3], frame[0] - x * b + y * b);

        vdhost::GiSvgOptions options;
        options.background = 0x204060;
        std::ostringstream out;
        vdhost::writeSvg(list, out, options);
        const std::string svg = out.str();
        const size_t polygon = svg.find("<polygon");
        ASSERT_NE(polygon, std::string::npos) << svg;
        const std::string element = svg.substr(polygon, svg.find("/>", polygon) - polygon);
        EXPECT_NE(element.find("fill=\"#204060\""), std::string::npos) << element;
        EXPECT_NE(element.find("stroke=\"none\""), std::string::npos) << element;
    }
}

TEST(DbMTextLayout, TransformsAsASimilarity)
{
    auto text = mtext(L"abc", 1.0);
    text->setLocation(AcGePoint3d(1, 0, 0));
    text->setWidth(4.0);
    const AcGeMatrix3d rotateScale =
        AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(3.0);
    ASSERT_EQ(text->transformBy(rotateScale), Acad::eOk);
    expectPoint(text->location(), AcGePoint3d(0, 3, 0));
    EXPECT_NEAR(text->rotation(), kPi / 2, kTol);
    EXPECT_NEAR(text->textHeight(), 3.0, kTol);
    EXPECT_NEAR(text->width(), 12.0, kTol);

    // A mirror in the Y axis keeps the text reading forwards.
    auto plain = mtext(L"abc", 1.0);
    plain->setLocation(AcGePoint3d(1, 0, 0));
    ASSERT_EQ(
        plain->transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis))),
        Acad::eOk);
    expectPoint(plain->location(), AcGePoint3d(-1, 0, 0));
    EXPECT_TRUE(plain->direction().isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(plain->normal().isEqualTo(AcGeVector3d::kZAxis));

    AcGeMatrix3d stretch;
    stretch(0, 0) = 2.0;
    EXPECT_EQ(plain->transformBy(stretch), Acad::eNotApplicable);
    expectPoint(plain->location(), AcGePoint3d(-1, 0, 0));
}

TEST(DbMTextFiling, DwgAndDxfRoundTrips)
{
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    // Longer than one DXF chunk, with codes across the chunk borders.
    std::wstring contents;
    for (int i = 0; i < 60; ++i)
        contents += L"{\\H1.2x;Line " + std::to_wstring(i) + L"}\\P";
    auto text = mtext(contents.c_str(), 2.5);
    text->setLocation(AcGePoint3d(1, 2, 3));
    text->setNormal(AcGeVector3d(0, 0, -1));
    text->setDirection(AcGeVector3d(1, 1, 0));
    text->setWidth(30.0);
    text->setAttachment(AcDbMText::kMiddleCenter);
    text->setLineSpacingFactor(1.5);
    text->setTextStyle(db.textstyle());

    vdhost::DwgMemoryFiler dwg(AcDb::kFileFiler, &db);
    ASSERT_EQ(text->dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    AcDbMText fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);

    vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
    ASSERT_EQ(text->dxfOutFields(&dxf), Acad::eOk);
    int chunks = 0;
    for (const auto& item : dxf.items())
        if (item.code == 3)
        {
            ++chunks;
            EXPECT_EQ(item.text.size(), 250u);
        }
    EXPECT_EQ(chunks, static_cast<int>(contents.size() / 250));
    dxf.rewind();
    AcDbMText fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);

    for (const AcDbMText* copy :
         {static_cast<const AcDbMText*>(&fromDwg), static_cast<const AcDbMText*>(&fromDxf)})
    {
        EXPECT_EQ(std::wstring(copy->contentsConst()), contents);
        expectPoint(copy->location(), AcGePoint3d(1, 2, 3));
        EXPECT_TRUE(copy->normal().isEqualTo(AcGeVector3d(0, 0, -1)));
        EXPECT_TRUE(copy->direction().isEqualTo(AcGeVector3d(1, 1, 0).normal()));
        EXPECT_EQ(copy->width(), 30.0);
        EXPECT_EQ(copy->textHeight(), 2.5);
        EXPECT_EQ(copy->attachment(), AcDbMText::kMiddleCenter);
        EXPECT_EQ(copy->lineSpacingFactor(), 1.5);
        EXPECT_EQ(copy->textStyle(), db.textstyle());
        EXPECT_NEAR(copy->actualHeight(), text->actualHeight(), kTol);
    }

    // Malformed: no subclass marker, or a direction along the normal; nothing changes.
    std::vector<vdhost::DxfMemoryFiler::Item> noMarker, badDirection;
    for (const auto& item : dxf.items())
    {
        if (!(item.code == 100 && item.text == L"AcDbMText"))
            noMarker.push_back(item);
        auto changed = item;
        if (item.code == 11)
            changed.real[0] = changed.real[1] = 0.0, changed.real[2] = 1.0;
        badDirection.push_back(changed);
    }
    for (auto* items : {&noMarker, &badDirection})
    {
        vdhost::DxfMemoryFiler in(AcDb::kFileFiler, &db);
        in.setItems(*items);
        auto target = mtext(L"keep", 1.0);
        EXPECT_NE(target->dxfInFields(&in), Acad::eOk);
        EXPECT_STREQ(target->contentsConst(), L"keep");
        EXPECT_EQ(target->textHeight(), 1.0);
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// A direction read from DXF is made of unit length once: written out and read again it keeps
// its bits, whatever its stored length (the first one a fuzzer found, which moved the last bits
// of a unit vector divided by its length again).
TEST(DbMTextFiling, ADirectionReadFromDxfReadsBackToTheSameBits)
{
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    const AcGeVector3d stored[] = {AcGeVector3d(3.8373860012439608e+117, 3.83698281517203e+117, 7.8837420829853191e-308),
                                   AcGeVector3d(1, 1, 0), AcGeVector3d(-3e-5, 7e-5, 0), AcGeVector3d(0.6, 0.8, 0)};
    for (const AcGeVector3d& direction : stored)
    {
        SCOPED_TRACE(direction.x);
        auto text = mtext(L"ПК 3+00", 2.5);
        vdhost::DxfMemoryFiler out(AcDb::kFileFiler, &db);
        ASSERT_EQ(text->dxfOutFields(&out), Acad::eOk);
        std::vector<vdhost::DxfMemoryFiler::Item> items = out.items();
        for (auto& item : items)
            if (item.code == 11)
                item.real[0] = direction.x, item.real[1] = direction.y, item.real[2] = direction.z;
        vdhost::DxfMemoryFiler in(AcDb::kFileFiler, &db);
        in.setItems(items);
        AcDbMText first;
        ASSERT_EQ(first.dxfInFields(&in), Acad::eOk);
        EXPECT_NEAR(first.direction().length(), 1.0, 1e-15);

        vdhost::DxfMemoryFiler again(AcDb::kFileFiler, &db);
        ASSERT_EQ(first.dxfOutFields(&again), Acad::eOk);
        again.rewind();
        AcDbMText second;
        ASSERT_EQ(second.dxfInFields(&again), Acad::eOk);
        EXPECT_EQ(second.direction().x, first.direction().x);
        EXPECT_EQ(second.direction().y, first.direction().y);
        EXPECT_EQ(second.direction().z, first.direction().z);
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// A direction nearly along an oblique normal is brought into the text's plane to rounding: one
// pass left it out of the plane by the rounding of the whole direction over its rest (up to
// 2e-14 here), and written and read again it moved by as much.
TEST(DbMTextFiling, ADirectionNearlyAlongTheNormalLiesInThePlane)
{
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    const AcGeVector3d normal(-0.6, 0.48, 0.64);
    const AcGeVector3d across(0.8, 0.36, 0.48); // of unit length, perpendicular to the normal
    constexpr double kRounding = 16 * std::numeric_limits<double>::epsilon();
    for (const double lean : {1e-3, 1e-5, 3e-8})
    {
        SCOPED_TRACE(lean);
        auto text = mtext(L"ПК 3+00", 2.5);
        ASSERT_EQ(text->setNormal(normal), Acad::eOk);
        ASSERT_EQ(text->setDirection(normal + across * lean), Acad::eOk);
        const AcGeVector3d direction = text->direction();
        EXPECT_LE(std::fabs(direction.dotProduct(text->normal())), kRounding);
        EXPECT_NEAR(direction.x, across.x, 1e-7);
        EXPECT_NEAR(direction.y, across.y, 1e-7);
        EXPECT_NEAR(direction.z, across.z, 1e-7);

        vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
        ASSERT_EQ(text->dxfOutFields(&filer), Acad::eOk);
        filer.rewind();
        AcDbMText read;
        ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
        EXPECT_NEAR(read.direction().x, direction.x, kRounding);
        EXPECT_NEAR(read.direction().y, direction.y, kRounding);
        EXPECT_NEAR(read.direction().z, direction.z, kRounding);
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// The background fill and its scale factor go through both filers; a version 1 stream reads
// with the fill off, and a DXF fill with a colour of its own (90 = 1) reads as on.
TEST(DbMTextFiling, BackgroundFillRoundTrips)
{
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    auto text = mtext(L"Маска", 2.0);
    EXPECT_FALSE(text->backgroundFillOn());
    double factor = 0.0;
    ASSERT_EQ(text->getBackgroundScaleFactor(factor), Acad::eOk);
    EXPECT_EQ(factor, 1.5);
    for (double refused : {0.5, 5.5, std::nan("")})
        EXPECT_EQ(text->setBackgroundScaleFactor(refused), Acad::eInvalidInput);

    struct Case
    {
        bool fill;
        double scale;
        int dxfFlag;
    };
    const Case cases[] = {{false, 1.5, 0}, {true, 1.0, 2}, {true, 4.25, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        ASSERT_EQ(text->setBackgroundFill(c.fill), Acad::eOk);
        ASSERT_EQ(text->setBackgroundScaleFactor(c.scale), Acad::eOk);
        vdhost::DwgMemoryFiler dwg(AcDb::kFileFiler, &db);
        ASSERT_EQ(text->dwgOutFields(&dwg), Acad::eOk);
        dwg.rewind();
        AcDbMText fromDwg;
        ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);

        vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
        ASSERT_EQ(text->dxfOutFields(&dxf), Acad::eOk);
        int flag = -1;
        bool haveScale = false;
        for (const auto& item : dxf.items())
        {
            if (item.code == 90)
                flag = static_cast<int>(item.integer);
            haveScale = haveScale || item.code == 45;
        }
        EXPECT_EQ(flag, c.dxfFlag);
        EXPECT_EQ(haveScale, c.fill);
        dxf.rewind();
        AcDbMText fromDxf;
        ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);

        EXPECT_EQ(fromDwg.backgroundFillOn(), c.fill);
        EXPECT_EQ(fromDxf.backgroundFillOn(), c.fill);
        fromDwg.getBackgroundScaleFactor(factor);
        EXPECT_EQ(factor, c.scale);
        fromDxf.getBackgroundScaleFactor(factor);
        EXPECT_EQ(factor, c.fill ? c.scale : 1.5);
    }

    // 90 = 1: filled with a colour of its own, which the text does not keep; still a fill.
    vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
    ASSERT_EQ(text->dxfOutFields(&dxf), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items;
    for (auto item : dxf.items())
    {
        if (item.code == 90)
            item.integer = 1;
        items.push_back(item);
        if (item.code == 45)
        {
            vdhost::DxfMemoryFiler::Item color;
            color.code = 63;
            color.integer = 3;
            items.push_back(color);
        }
    }
    vdhost::DxfMemoryFiler in(AcDb::kFileFiler, &db);
    in.setItems(items);
    AcDbMText fromColor;
    ASSERT_EQ(fromColor.dxfInFields(&in), Acad::eOk);
    EXPECT_TRUE(fromColor.backgroundFillOn());

    // Version 1: the fields up to the style, no fill.
    vdhost::DwgMemoryFiler old(AcDb::kFileFiler, &db);
    ASSERT_EQ(text->AcDbEntity::dwgOutFields(&old), Acad::eOk);
    old.writeUInt32(1);
    old.writePoint3d(AcGePoint3d(4, 5, 0));
    old.writeVector3d(AcGeVector3d::kZAxis);
    old.writeVector3d(AcGeVector3d::kXAxis);
    old.writeDouble(3.0);
    old.writeDouble(0.0);
    old.writeDouble(1.0);
    old.writeInt16(AcDbMText::kTopLeft);
    old.writeInt16(AcDbMText::kLtoR);
    old.writeString(L"старый");
    old.writeHardPointerId(db.textstyle());
    old.rewind();
    auto fromOld = mtext(L"x", 1.0);
    fromOld->setBackgroundFill(true);
    ASSERT_EQ(fromOld->dwgInFields(&old), Acad::eOk);
    EXPECT_STREQ(fromOld->contentsConst(), L"старый");
    EXPECT_EQ(fromOld->textHeight(), 3.0);
    EXPECT_FALSE(fromOld->backgroundFillOn());
    fromOld->getBackgroundScaleFactor(factor);
    EXPECT_EQ(factor, 1.5);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
} // namespace dbMTextTest
