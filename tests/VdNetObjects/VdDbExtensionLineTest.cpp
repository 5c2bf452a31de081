// The extension line: its registration, the leader, shelf and texts it draws (placed by hand
// from the style's measures), the symbols "$" and "@", the guide line while dragged, grips,
// snaps, transform, explode, and its DWG (versions 1 and 2) and DXF filing.

#include "VdDbExtensionLine.h"

#include "NetModuleTest.h"
#include "NetRecordStreams.h"
#include "RefusedReads.h"
#include "vdutDatabase.h"

#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"
#include "win/WinGuid.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vdDbExtensionLineTest
{
namespace
{
using netModuleTest::NetModuleTest;
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

constexpr double kTol = 1e-9;

class VdDbExtensionLineTest : public NetModuleTest
{
protected:
    void TearDown() override
    {
        acedSetCurrentUCS(AcGeMatrix3d::kIdentity);
        NetModuleTest::TearDown();
    }

    // The style's measures the drawing uses: text height h, character gap g.
    struct Measures
    {
        AcGiTextStyle style;
        double h = 0.0;
        double g = 0.0;
        double width(const wchar_t* text) const { return style.extents(text, false, -1, true).x; }
    };
    static Measures measures(double height)
    {
        Measures m;
        fromAcDbTextStyle(m.style, L"Standard");
        if (height != 0.0)
            m.style.setTextSize(height);
        m.style.loadStyleRec();
        m.h = m.style.textSize();
        m.g = m.width(L"aa") - 2.0 * m.width(L"a");
        return m;
    }

    static GiDisplayList drawn(VdDbExtensionLine& line)
    {
        GiDisplayList list;
        GiDisplayContext context(list);
        line.worldDraw(&context.worldDraw());
        return list;
    }
};

std::vector<const GiPrimitive*> ofKind(const GiDisplayList& list, GiPrimitive::Kind kind)
{
    std::vector<const GiPrimitive*> found;
    for (const GiPrimitive& p : list)
        if (p.kind == kind)
            found.push_back(&p);
    return found;
}

void expectPoint(const AcGePoint3d& actual, double x, double y, const char* what)
{
    EXPECT_NEAR(actual.x, x, kTol) << what;
    EXPECT_NEAR(actual.y, y, kTol) << what;
}

// The three points of the leader polyline.
std::vector<AcGePoint3d> leaderOf(const GiDisplayList& list)
{
    for (const GiPrimitive* p : ofKind(list, GiPrimitive::kPolyline))
        if (p->points.size() == 3)
            return p->points;
    return {};
}

TEST_F(VdDbExtensionLineTest, IsRegisteredBesideTheLineWithItsClassId)
{
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(L"VdDbExtensionLine"));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(VdDbExtensionLine::desc(), cls);
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbEntity");
    EXPECT_STREQ(cls->dxfName(), L"VDDBEXTENSIONLINE");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    std::unique_ptr<AcRxObject> made(cls->create());
    VdDbExtensionLine* line = VdDbExtensionLine::cast(made.get());
    ASSERT_NE(line, nullptr);
    CLSID id{};
    CLSID expected{};
    ASSERT_EQ(line->getClassID(&id), Acad::eOk);
    CLSIDFromString(L"{F65ADBF6-927C-47BE-A1E9-5A343A746715}", &expected);
    EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
}

// Defaults, the full constructor's substitutions and the setters' rules.
TEST_F(VdDbExtensionLineTest, ConstructorsAndSettersKeepTheirRules)
{
    VdDbExtensionLine plain;
    EXPECT_EQ(plain.GetTextStyle(), CString(L"Standard"));
    EXPECT_EQ(plain.GetTextHeight(), 2.0);
    EXPECT_EQ(plain.GetSpaceHeight(), 1.0);
    EXPECT_FALSE(plain.GetAutoInclination());
    EXPECT_FALSE(plain.isDirectionsSet());
    EXPECT_FALSE(plain.isDragging());

    // The full constructor takes the UCS axes as its direction pair.
    AcGeMatrix3d turned = AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis);
    ASSERT_EQ(acedSetCurrentUCS(turned), Acad::eOk);
    VdDbExtensionLine full(AcGePoint3d(1, 2, 0), AcGePoint3d(5, 6, 0), L"A", nullptr, true, L"", true, 3.0,
                           0.5);
    EXPECT_EQ(full.GetSecondText(), CString());
    EXPECT_EQ(full.GetTextStyle(), CString(L"Standard"));
    EXPECT_TRUE(full.GetVertical());
    EXPECT_NEAR(full.xDirection().x, std::cos(0.5), kTol);
    EXPECT_NEAR(full.xDirection().y, std::sin(0.5), kTol);
    EXPECT_NEAR(full.yDirection().x, -std::sin(0.5), kTol);

    // The base point carries the cross point along; the cross point moves alone.
    full.SetBasePoint(AcGePoint3d(11, 2, 0));
    EXPECT_EQ(full.GetCrossPoint(), AcGePoint3d(15, 6, 0));
    full.SetCrossPoint(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(full.GetBasePoint(), AcGePoint3d(11, 2, 0));
    full.SetTextStyle(L"");
    EXPECT_EQ(full.GetTextStyle(), CString(L"Standard"));

    // Switching automatic inclination off forgets the pair; on while on changes nothing.
    VdDbExtensionLine fixed(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), L"A", L"", false, L"Standard", false,
                            2.0, 1.0);
    drawn(fixed);
    EXPECT_TRUE(fixed.isDirectionsSet());
    fixed.SetAutoInclination(false);
    EXPECT_FALSE(fixed.isDirectionsSet());
    fixed.SetAutoInclination(true);
    fixed.SetAutoInclination(true);
    EXPECT_TRUE(fixed.GetAutoInclination());

    // A drag start sets the dragging flag; the drag end clears it.
    fixed.dragStatus(AcDb::kDragStart);
    EXPECT_TRUE(fixed.isDragging());
    fixed.dragStatus(AcDb::kDragEnd);
    EXPECT_FALSE(fixed.isDragging());
}

// The leader runs B, C, E with the shelf 2g + w long on the side away from the base point; the
// first text stands above the shelf, the second below, both from the shelf's left end.
TEST_F(VdDbExtensionLineTest, DrawsTheLeaderTheShelfAndBothTexts)
{
    const Measures m = measures(2.0);
    const struct
    {
        const char* name;
        AcGePoint3d base;
        const wchar_t* first;
        const wchar_t* second;
        double side; // +1: the shelf grows to the right of C
    } cases[] = {{"base left of the cross point", AcGePoint3d(0, 0, 0), L"AB", L"Wide text", 1.0},
                 {"base right of the cross point", AcGePoint3d(20, 0, 0), L"AB", L"", -1.0},
                 {"no text", AcGePoint3d(0, 0, 0), L"", L"", 1.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AcGePoint3d cross(10, 5, 0);
        VdDbExtensionLine line(c.base, cross, c.first, c.second, false, L"Standard", true, 2.0, 1.0);
        const GiDisplayList list = drawn(line);
        const double w = std::max(m.width(c.first), m.width(c.second));
        const double shelf = 2.0 * m.g + w;
        const std::vector<AcGePoint3d> leader = leaderOf(list);
        ASSERT_EQ(leader.size(), 3u);
        expectPoint(leader[0], c.base.x, c.base.y, "base");
        expectPoint(leader[1], 10, 5, "cross");
        expectPoint(leader[2], 10 + c.side * shelf, 5, "shelf end");
        const double left = c.side > 0 ? 10.0 : 10.0 - shelf;
        const std::vector<const GiPrimitive*> texts = ofKind(list, GiPrimitive::kText);
        const size_t expected = (c.first[0] != 0 ? 1 : 0) + (c.second[0] != 0 ? 1 : 0);
        ASSERT_EQ(texts.size(), expected);
        ASSERT_EQ(list.size(), 1 + expected);
        if (expected >= 1)
        {
            EXPECT_EQ(texts[0]->text, c.first);
            expectPoint(texts[0]->points[0], left + m.g, 5 + 1.0, "first text");
            EXPECT_NEAR(texts[0]->height, 2.0, kTol);
            EXPECT_NEAR(texts[0]->direction.x, 1.0, kTol);
        }
        if (expected == 2)
        {
            EXPECT_EQ(texts[1]->text, c.second);
            expectPoint(texts[1]->points[0], left + m.g, 5 - 2.0 - 1.0, "second text");
        }
    }
}

// "$" becomes a circle one text height across with its diagonal; "@" a small raised circle.
TEST_F(VdDbExtensionLineTest, DrawsTheDiameterAndDegreeSigns)
{
    const Measures m = measures(2.0);
    const double h = m.h;
    const double g = m.g;
    VdDbExtensionLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), L"a$b", L"5@", false, L"Standard",
                           true, 2.0, 1.0);
    const GiDisplayList list = drawn(line);
    const std::vector<const GiPrimitive*> texts = ofKind(list, GiPrimitive::kText);
    const std::vector<const GiPrimitive*> circles = ofKind(list, GiPrimitive::kCircle);
    ASSERT_EQ(texts.size(), 3u);
    ASSERT_EQ(circles.size(), 2u);

    // First text from (g, 1): "a", then the sign after a gap, then "b".
    const double x0 = g;
    EXPECT_EQ(texts[0]->text, L"a");
    expectPoint(texts[0]->points[0], x0, 1.0, "a");
    const double signX = x0 + m.width(L"a") + g + g;
    EXPECT_NEAR(circles[0]->radius, h / 2.0, kTol);
    expectPoint(circles[0]->center, signX + h / 2.0, 1.0 + h / 2.0, "diameter circle");
    bool diagonal = false;
    for (const GiPrimitive* p : ofKind(list, GiPrimitive::kPolyline))
        if (p->points.size() == 2 && std::abs(p->points[0].x - signX) < kTol &&
            std::abs(p->points[1].x - (signX + h)) < kTol && std::abs(p->points[1].y - (1.0 + h)) < kTol)
            diagonal = true;
    EXPECT_TRUE(diagonal);
    EXPECT_EQ(texts[1]->text, L"b");
    expectPoint(texts[1]->points[0], signX + h + g, 1.0, "b");

    // Second text below the shelf: "5", then the degree sign (v + r, r turned by 1.57).
    const double y2 = -(h + 1.0);
    EXPECT_EQ(texts[2]->text, L"5");
    expectPoint(texts[2]->points[0], x0, y2, "5");
    const double degreeX = x0 + m.width(L"5") + g;
    EXPECT_NEAR(circles[1]->radius, h / 5.0, kTol);
    expectPoint(circles[1]->center, degreeX + h / 4.0 + h / 3.0 * std::cos(1.57),
                y2 + h / 2.0 + h / 3.0 * std::sin(1.57), "degree circle");

    // The shelf counts every symbol as h + g.
    const double w = std::max(m.width(L"a") + g + h + g + m.width(L"b"), m.width(L"5") + g + h + g);
    expectPoint(leaderOf(list)[2], 2.0 * g + w, 0.0, "shelf end");
}

// Height 0 takes the text style's height; a vertical shelf runs along the Y axis with the
// first text left of it.
TEST_F(VdDbExtensionLineTest, TakesTheStyleHeightAndDrawsVerticalShelves)
{
    AcGiTextStyle fixed;
    fromAcDbTextStyle(fixed, L"Standard");
    fixed.setTextSize(3.5);
    ASSERT_EQ(toAcDbTextStyle(fixed, L"VD_EXT_FIXED"), Acad::eOk);
    VdDbExtensionLine tall(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0), L"T", L"", false, L"VD_EXT_FIXED",
                           true, 0.0, 1.0);
    EXPECT_NEAR(tall.GetTextHeight(), 3.5, kTol);
    const GiDisplayList tallList = drawn(tall);
    const std::vector<const GiPrimitive*> tallTexts = ofKind(tallList, GiPrimitive::kText);
    ASSERT_EQ(tallTexts.size(), 1u);
    EXPECT_NEAR(tallTexts[0]->height, 3.5, kTol);

    const Measures m = measures(2.0);
    VdDbExtensionLine up(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0), L"V", L"", true, L"Standard", true, 2.0,
                         1.0);
    const GiDisplayList list = drawn(up);
    const std::vector<AcGePoint3d> leader = leaderOf(list);
    ASSERT_EQ(leader.size(), 3u);
    expectPoint(leader[2], 5, 5 + 2.0 * m.g + m.width(L"V"), "shelf end");
    const std::vector<const GiPrimitive*> texts = ofKind(list, GiPrimitive::kText);
    ASSERT_EQ(texts.size(), 1u);
    expectPoint(texts[0]->points[0], 5 - 1.0, 5 + m.g, "first text");
    EXPECT_NEAR(texts[0]->direction.y, 1.0, kTol);
}

// While dragged a guide line 80 long crosses the leader's base, centred 40 short of the cross
// point's projection onto it.
TEST_F(VdDbExtensionLineTest, DrawsAGuideLineWhileDragged)
{
    VdDbExtensionLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0), L"A", L"", false, L"Standard", true,
                           2.0, 1.0);
    const GiDisplayList still = drawn(line);
    EXPECT_EQ(ofKind(still, GiPrimitive::kPolyline).size(), 1u);
    line.dragStatus(AcDb::kDragStart);
    const GiDisplayList list = drawn(line);
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(list[0].kind, GiPrimitive::kPolyline);
    ASSERT_EQ(list[0].points.size(), 2u);
    expectPoint(list[0].points[0], 0, 5 - 40, "guide start");
    expectPoint(list[0].points[1], 0, 5 + 40, "guide end");
}

// Grips: base (moves all), cross, and without automatic inclination the shelf end, which
// turns the shelf; snaps give the base point at the end-point mode only.
TEST_F(VdDbExtensionLineTest, GripsSnapsTransformAndTheShelfTurn)
{
    const Measures m = measures(2.0);
    VdDbExtensionLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), L"A", L"", false, L"Standard", false,
                           2.0, 1.0);
    AcGePoint3dArray grips;
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(line.getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 3);
    const double shelf = 2.0 * m.g + m.width(L"A");
    expectPoint(grips[2], 10 + shelf, 0, "shelf end grip");

    // The shelf end moved to 45 degrees turns the pair; the shelf and text follow.
    AcDbIntArray two;
    two.append(2);
    const double l = shelf / std::sqrt(2.0);
    ASSERT_EQ(line.moveGripPointsAt(two, AcGeVector3d(l - shelf, l, 0)), Acad::eOk);
    const double c = std::sqrt(0.5);
    EXPECT_NEAR(line.xDirection().x, c, kTol);
    EXPECT_NEAR(line.xDirection().y, c, kTol);
    EXPECT_NEAR(line.yDirection().x, -c, 1e-12);
    EXPECT_NEAR(line.yDirection().y, c, 1e-12);
    const GiDisplayList list = drawn(line);
    expectPoint(leaderOf(list)[2], 10 + l, l, "turned shelf end");
    const std::vector<const GiPrimitive*> texts = ofKind(list, GiPrimitive::kText);
    ASSERT_EQ(texts.size(), 1u);
    expectPoint(texts[0]->points[0], 10 + c * m.g - c * 1.0, c * m.g + c * 1.0, "turned text");

    AcDbIntArray zero;
    zero.append(0);
    line.moveGripPointsAt(zero, AcGeVector3d(1, 2, 0));
    EXPECT_EQ(line.GetBasePoint(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(line.GetCrossPoint(), AcGePoint3d(11, 2, 0));
    AcDbIntArray one;
    one.append(1);
    line.moveGripPointsAt(one, AcGeVector3d(0, 3, 0));
    EXPECT_EQ(line.GetBasePoint(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(line.GetCrossPoint(), AcGePoint3d(11, 5, 0));

    line.SetAutoInclination(true);
    grips.setLogicalLength(0);
    line.getGripPoints(grips, modes, ids);
    EXPECT_EQ(grips.length(), 2);

    AcGePoint3dArray snaps;
    line.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_EQ(snaps[0], AcGePoint3d(1, 2, 0));
    snaps.setLogicalLength(0);
    line.getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    EXPECT_EQ(snaps.length(), 0);

    const AcGeVector3d x = line.xDirection();
    ASSERT_EQ(line.transformBy(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 7))), Acad::eOk);
    EXPECT_EQ(line.GetBasePoint(), AcGePoint3d(101, 2, 7));
    EXPECT_EQ(line.GetCrossPoint(), AcGePoint3d(111, 5, 7));
    EXPECT_EQ(line.xDirection(), x);
}

// Explode gives the drawing as plain entities; texts take the style record.
TEST_F(VdDbExtensionLineTest, ExplodesIntoPlainEntitiesWithTheTextStyle)
{
    VdDbExtensionLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0), L"Ø$", L"B", false, L"Standard", true,
                           2.0, 1.0);
    AcDbVoidPtrArray parts;
    ASSERT_EQ(line.explode(parts), Acad::eOk);
    AcDbObjectId standard;
    ASSERT_EQ(vddbGetTextStyleIdFromString(L"Standard", standard), Acad::eOk);
    int polylines = 0;
    int circles = 0;
    int texts = 0;
    for (int i = 0; i < parts.length(); ++i)
    {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(parts[i]));
        if (AcDbText* text = AcDbText::cast(entity.get()))
        {
            ++texts;
            EXPECT_EQ(text->textStyle(), standard);
        }
        else if (AcDbPolyline::cast(entity.get()) != nullptr)
            ++polylines;
        else
            ++circles;
    }
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(polylines, 2); // the leader and the sign's diagonal
    EXPECT_EQ(circles, 1);
}

VdDbExtensionLine* filledLine()
{
    auto* line = new VdDbExtensionLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6), L"ПК12+34", L"УП35@прав.",
                                       true, L"Standard", false, 2.5, 0.75);
    line->setTemplate(L"{Сеть}");
    line->dragStatus(AcDb::kDragStart);
    AcDbIntArray two;
    two.append(2);
    line->moveGripPointsAt(two, AcGeVector3d(0, 1, 0));
    return line;
}

void expectSameFields(const VdDbExtensionLine& a, const VdDbExtensionLine& b)
{
    EXPECT_EQ(a.GetBasePoint(), b.GetBasePoint());
    EXPECT_EQ(a.GetCrossPoint(), b.GetCrossPoint());
    EXPECT_EQ(a.GetFirstText(), b.GetFirstText());
    EXPECT_EQ(a.GetSecondText(), b.GetSecondText());
    EXPECT_EQ(a.GetVertical(), b.GetVertical());
    EXPECT_EQ(a.GetAutoInclination(), b.GetAutoInclination());
    EXPECT_EQ(a.GetTextStyle(), b.GetTextStyle());
    EXPECT_EQ(a.GetTextHeight(), b.GetTextHeight());
    EXPECT_EQ(a.GetSpaceHeight(), b.GetSpaceHeight());
    EXPECT_EQ(a.xDirection(), b.xDirection());
    EXPECT_EQ(a.yDirection(), b.yDirection());
    EXPECT_EQ(a.isDirectionsSet(), b.isDirectionsSet());
    EXPECT_EQ(a.isDragging(), b.isDragging());
}

// Version 2 round trip; version 1 (no template) leaves the template; a newer version is
// refused with 301 and the entity stays as it was.
TEST_F(VdDbExtensionLineTest, FilesVersionsOneAndTwo)
{
    std::unique_ptr<VdDbExtensionLine> source(filledLine());
    vdhost::DwgMemoryFiler out;
    ASSERT_EQ(source->dwgOutFields(&out), Acad::eOk);
    VdDbExtensionLine back;
    vdhost::DwgMemoryFiler in;
    in.setBytes(out.bytes());
    ASSERT_EQ(back.dwgInFields(&in), Acad::eOk);
    expectSameFields(*source, back);
    EXPECT_EQ(back.getTemplate(), CString(L"{Сеть}"));
    EXPECT_TRUE(back.isDirectionsSet());

    // The entity part as the writer files it, then the record by hand.
    VdDbExtensionLine empty;
    const auto versioned = [&](int version, bool withTemplate)
    {
        vdhost::DwgMemoryFiler filer;
        EXPECT_EQ(empty.AcDbEntity::dwgOutFields(&filer), Acad::eOk);
        filer.writeInt16(static_cast<Adesk::Int16>(version));
        if (withTemplate)
            filer.writeString(L"new");
        filer.writePoint3d(AcGePoint3d(7, 8, 0));
        filer.writePoint3d(AcGePoint3d(9, 9, 0));
        filer.writeBool(true);
        filer.writeBool(false);
        filer.writeString(L"Standard");
        filer.writeDouble(1.5);
        filer.writeDouble(0.5);
        filer.writeString(L"one");
        filer.writeString(L"two");
        filer.writeInt16(1);
        filer.writeBool(false);
        return filer.bytes();
    };
    VdDbExtensionLine old;
    old.setTemplate(L"kept");
    vdhost::DwgMemoryFiler v1;
    v1.setBytes(versioned(1, false));
    ASSERT_EQ(old.dwgInFields(&v1), Acad::eOk);
    EXPECT_EQ(old.getTemplate(), CString(L"kept"));
    EXPECT_EQ(old.GetBasePoint(), AcGePoint3d(7, 8, 0));
    EXPECT_EQ(old.GetSecondText(), CString(L"two"));
    EXPECT_TRUE(old.GetAutoInclination());
    EXPECT_EQ(old.GetTextHeight(), 1.5);

    // Through the host's whole read a version 3 record changes nothing.
    std::unique_ptr<VdDbExtensionLine> target(filledLine());
    const netRecordStreams::Bytes before = netRecordStreams::filed(*target);
    vdhost::DwgMemoryFiler v3;
    v3.setBytes(versioned(3, true));
    EXPECT_EQ(target->dwgInFieldsWhole(&v3), Acad::eMakeMeProxy);
    EXPECT_EQ(netRecordStreams::filed(*target), before);
}

// Every cut and every changed byte of a record that the reader refuses leaves the entity as
// it was.
TEST_F(VdDbExtensionLineTest, RefusedReadsChangeNothing)
{
    std::unique_ptr<VdDbExtensionLine> source(filledLine());
    VdDbExtensionLine target(AcGePoint3d(9, 9, 9), AcGePoint3d(8, 8, 8), L"other", L"", false, L"Standard",
                             true, 3.0, 2.0);
    EXPECT_GT(checkRefusedReads(*source, target, "extension line"), 0);
}

// DXF carries every field in its groups; an item of another group is pushed back and refused.
TEST_F(VdDbExtensionLineTest, FilesToDxfAndChecksEveryGroup)
{
    std::unique_ptr<VdDbExtensionLine> source(filledLine());
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(source->dxfOutFields(&filer), Acad::eOk);
    const std::vector<vdhost::DxfMemoryFiler::Item> items = filer.items();
    const int codes[] = {70, 10, 10, 290, 10, 10, 290, 1, 40, 40, 1, 1, 70, 290};
    ASSERT_GE(items.size(), std::size(codes));
    const size_t own = items.size() - std::size(codes);
    for (size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(items[own + i].code, codes[i]) << i;
    EXPECT_EQ(items[own].integer, 2);

    filer.rewind();
    VdDbExtensionLine back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    expectSameFields(*source, back);

    // With automatic inclination the direction pair is not written.
    VdDbExtensionLine automatic(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), L"A", L"", false, L"Standard",
                                true, 2.0, 1.0);
    vdhost::DxfMemoryFiler autoFiler;
    ASSERT_EQ(automatic.dxfOutFields(&autoFiler), Acad::eOk);
    EXPECT_EQ(autoFiler.items().size(), items.size() - 2);
    autoFiler.rewind();
    VdDbExtensionLine autoBack;
    ASSERT_EQ(autoBack.dxfInFields(&autoFiler), Acad::eOk);
    EXPECT_TRUE(autoBack.GetAutoInclination());
    EXPECT_FALSE(autoBack.isDirectionsSet());

    const struct
    {
        size_t index;
        int code;
        Acad::ErrorStatus status;
    } cases[] = {{own + 1, 11, Acad::eInvalidDxfCode},
                 {own + 7, 7, Acad::eInvalidDxfCode},
                 {own + 13, 70, Acad::eInvalidDxfCode}};
    for (const auto& c : cases)
    {
        std::vector<vdhost::DxfMemoryFiler::Item> changed = items;
        changed[c.index].code = c.code;
        filer.setItems(changed);
        std::unique_ptr<VdDbExtensionLine> refused(filledLine());
        refused->SetFirstText(L"unchanged");
        EXPECT_EQ(refused->dxfInFields(&filer), c.status) << c.index;
        EXPECT_EQ(refused->GetFirstText(), CString(L"unchanged")) << c.index;
        EXPECT_EQ(filer.position(), c.index) << "the wrong item is pushed back";
    }
    // A newer version is refused with 301.
    std::vector<vdhost::DxfMemoryFiler::Item> newer = items;
    newer[own].integer = 3;
    filer.setItems(newer);
    VdDbExtensionLine refused;
    EXPECT_EQ(refused.dxfInFields(&filer), Acad::eMakeMeProxy);
}

// The host program's module listing names the class beside the line.
TEST(VdDbExtensionLineHostProgram, IsListedBesideTheLine)
{
    const std::string output = hostModuleListing();
    EXPECT_NE(output.find("  VdDbNet : VdDbCurve (DXF VDDBNET)\n"), std::string::npos) << output;
    EXPECT_NE(output.find("  VdDbExtensionLine : VdDbEntity (DXF VDDBEXTENSIONLINE)\n"), std::string::npos)
        << output;
}
} // namespace
} // namespace vdDbExtensionLineTest
