// The rule model: names, views under their numbers, lines and elements with their validity,
// the band widths of a view, deep copies, and the DWG and DXF forms with their failures.

#include "TopoTestSupport.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbXrecord.h"
#include "db/DxfMemoryFiler.h"

#include <memory>

namespace vdCTpDataRuleTest
{
namespace
{
using vdTopoTest::LineSpec;
using vdTopoTest::makeView;
using vdTopoTest::text;

// A rule of three views: a dashed single line, a band of two lines with a sign and a filler,
// and a view asking for the polyline's width.
CTpDataRule threeViewRule(const AcDbObjectId& signId)
{
    // A line spec reads offset, width, indent, element lengths, so the first view has one line on
    // the axis, 0.3 wide, indented by 0.5, with elements of 3 and -2.
    CTpDataRule rule;
    EXPECT_EQ(rule.SetName(L"Забор деревянный"), 1);
    // EXPECT is used because ASSERT returns without a value and would not compile in a function
    // that returns a rule.
    CTpDataRuleView* first = makeView(1, {{0.0, 0.3, 0.5, {3.0, -2.0}}});
    rule.SetView(1, first);
    // The trailing arguments are the plinegen flag, the offset request and the vertex border; this
    // view differs from the defaults 1 and 0.1 in the first and the last.
    CTpDataRuleView* second = makeView(2, {{1.5, 0.1, 0.0, {4.0}}, {-1.5, 0.2, -1.0, {}}}, 0, 0, 0.25);
    // The pointer leads into the view itself, so elements added through it are already part of the
    // view when the rule takes it.
    CTpDataRuleLine* band = second->GetLine(1);
    auto* sign = new CTpDataRuleSign(L"Столб", 2.0, 0.25, 0.5, -0.5, 1);
    sign->SetID(signId);
    EXPECT_EQ(band->AddSubObject(sign), 1);
    auto* filler = new CTpDataRuleSign(-1.0, 3);
    EXPECT_EQ(band->AddSubObject(filler), 1);
    rule.SetView(2, second);
    // Number 7 leaves a gap after 2, so a view's number and its index in the rule cannot be
    // confused.
    CTpDataRuleView* third = makeView(7, {{2.0, 0.0, 0.0, {1.0}}, {-3.0, 0.0, 0.0, {1.0}}}, 1, 1);
    rule.SetView(7, third);
    return rule;
}

AcDbObjectId someObjectId(AcDbDatabase& db)
{
    AcDbObjectId id;
    auto* record = new AcDbXrecord;
    // A successful add hands the record to the database and leaves it open, so it is closed here
    // and not deleted.
    if (db.addAcDbObject(id, record) == Acad::eOk)
        record->close();
    return id;
}

TEST(CTpDataRule, NamesAreSymbolNames)
{
    CTpDataRule rule;
    EXPECT_EQ(rule.SetName(L"Ограда"), 1);
    // An empty name and names with characters forbidden in symbol names are refused, and the
    // earlier name stays.
    for (const wchar_t* bad : {L"", L"a|b", L"a<b"})
    {
        EXPECT_EQ(rule.SetName(bad), 0) << bad;
        EXPECT_EQ(rule.GetName(), CString(L"Ограда"));
    }
}

TEST(CTpDataRule, ViewsAreKeptUnderTheirNumbers)
{
    CTpDataRule rule;
    CTpDataRuleView* none = nullptr;
    EXPECT_EQ(rule.SetView(1, none), 0);
    EXPECT_EQ(rule.GetCountView(), 0);

    // The view is made with number 9 but stored under 3, so the check below can tell which number
    // wins.
    CTpDataRuleView* first = makeView(9, {{1.0, 0.0, 0.0, {}}});
    EXPECT_EQ(rule.SetView(3, first), 1);
    EXPECT_EQ(first->GetView(), 3); // the view takes the number it is stored under
    CTpDataRuleView* replacing = makeView(0, {{2.0, 0.0, 0.0, {}}, {4.0, 0.0, 0.0, {}}});
    EXPECT_EQ(rule.SetView(3, replacing), 1); // the first view is deleted (the sanitizer build sees a leak otherwise)
    EXPECT_EQ(rule.GetCountView(), 1);
    EXPECT_EQ(rule.GetView(3), replacing);
    EXPECT_EQ(rule.GetView(4), nullptr);
    // Indexes count stored views from 0, whatever their numbers: the view numbered 3 sits at index
    // 0, and -1 or the count itself gives null.
    EXPECT_EQ(rule.GetViewByIndex(0), replacing);
    EXPECT_EQ(rule.GetViewByIndex(-1), nullptr);
    EXPECT_EQ(rule.GetViewByIndex(rule.GetCountView()), nullptr);
}

TEST(CTpDataRuleView, ANewViewHasOneLineAndLinesAreOnlyAdded)
{
    CTpDataRuleView view;
    EXPECT_EQ(view.GetCountLine(), 1);
    EXPECT_EQ(view.GetPlinegen(), 1);
    EXPECT_EQ(view.GetOffsetRequest(), 0);
    EXPECT_EQ(view.GetVertexBorder(), 0.1);
    // A count below the present one removes nothing, so the single line of a new view survives a
    // request for 0.
    view.SetLineCount(0);
    EXPECT_EQ(view.GetCountLine(), 1);
    view.GetLine(0)->SetOffset(2.0);
    // Growing from 1 to 3 appends two lines with zero fields and leaves the first with its offset
    // of 2.
    view.SetLineCount(3);
    ASSERT_EQ(view.GetCountLine(), 3);
    EXPECT_EQ(view.GetLine(0)->GetOffset(), 2.0);
    EXPECT_EQ(text(view), L"view 0 p1 o0 b0.1 {2 0 0} {0 0 0} {0 0 0}");
    EXPECT_EQ(view.GetLine(3), nullptr);
    EXPECT_EQ(view.GetLine(-1), nullptr);
    CTpDataRuleLine* foreign = new CTpDataRuleLine;
    view.SetLine(0, foreign); // no effect: the line stays the caller's
    EXPECT_EQ(view.GetCountLine(), 3);
    delete foreign;
    // The flag starts at 1, and 2 is neither kept nor ignored: it is stored as 0.
    view.SetPlinegen(2);
    view.SetOffsetRequest(1);
    EXPECT_EQ(view.GetPlinegen(), 0);
    EXPECT_EQ(view.GetOffsetRequest(), 1);
}

TEST(CTpDataRuleView, BandWidthsOnEachSideOfTheAxis)
{
    // With several lines, left is the largest positive offset and right the largest negative one
    // without its sign: {2, 0, -3} gives 2, 3 and width 5. The width is measured from the axis, so
    // {-1, -4} gives 4, not the 3 between the lines. A single line has no sides, and its width is
    // the offset without sign.
    struct Case
    {
        std::vector<double> offsets;
        bool sides;
        double left;
        double right;
        double width;
    };
    for (const Case& c : {Case{{5.0}, false, 0.0, 0.0, 5.0}, Case{{-2.0}, false, 0.0, 0.0, 2.0},
                          Case{{2.0, 0.0, -3.0}, true, 2.0, 3.0, 5.0}, Case{{-1.0, -4.0}, true, 0.0, 4.0, 4.0},
                          Case{{0.0, 0.0}, true, 0.0, 0.0, 0.0}, Case{{1.0, 6.0}, true, 6.0, 0.0, 6.0}})
    {
        std::vector<LineSpec> lines;
        for (double offset : c.offsets)
            lines.push_back({offset, 0.0, 0.0, {}});
        std::unique_ptr<CTpDataRuleView> view(makeView(1, lines));
        // Starting from -1 shows that the functions write 0 into the argument even when they
        // return false.
        double left = -1.0;
        double right = -1.0;
        EXPECT_EQ(view->getWidthLeft(left), c.sides);
        EXPECT_EQ(view->getWidthRight(right), c.sides);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(view->width(), c.width);
    }
}

TEST(CTpDataRuleLine, ElementsAreTakenOnlyWhenValid)
{
    CTpDataRuleLine line;
    line.SetWidth(0.5);
    // A negative width is ignored, so the 0.5 set before it remains.
    line.SetWidth(-1.0);
    EXPECT_EQ(line.GetWidth(), 0.5);

    CTpDataRuleSign* none = nullptr;
    EXPECT_EQ(line.AddSubObject(none), 0);
    // Each sign has a single defect, an empty name or a zero length, so each rule of validity is
    // tested alone.
    auto unnamed = std::make_unique<CTpDataRuleSign>(L"", 1.0, 0.0, 0.0, 0.0, 0);
    auto flat = std::make_unique<CTpDataRuleSign>(L"Столб", 0.0, 0.0, 0.0, 0.0, 0);
    for (CTpDataRuleSign* refused : {unnamed.get(), flat.get()})
    {
        EXPECT_EQ(refused->IsValidData(), 0);
        EXPECT_EQ(line.AddSubObject(refused), 0); // the caller keeps it
    }
    EXPECT_EQ(line.GetCountSubObject(), 0);

    // This constructor keeps type 3 and turns any other type tried here into 1, including 2, which
    // is the type of a named sign. A negative length is kept with its sign and is valid; only the
    // scale takes a default, 1.
    struct Case
    {
        double length;
        int type;
        int expected;
    };
    for (const Case& c : {Case{2.5, 7, 1}, Case{2.5, 3, 3}, Case{-1.0, 1, 1}, Case{1.0, 2, 1}})
    {
        auto* element = new CTpDataRuleSign(c.length, c.type);
        EXPECT_EQ(element->GetType(), c.expected);
        EXPECT_EQ(element->GetLength(), c.length);
        EXPECT_EQ(element->GetScale(), 1.0);
        EXPECT_EQ(line.AddSubObject(element), 1);
    }
    EXPECT_EQ(line.GetCountSubObject(), 4);
    EXPECT_EQ(line.GetSubObject(4), nullptr);
    EXPECT_EQ(line.GetSubObject(-1), nullptr);
}

TEST(CTpDataRule, CopiesAreDeep)
{
    AcDbDatabase db;
    const CTpDataRule original = threeViewRule(someObjectId(db));
    CTpDataRule copy(original);
    CTpDataRule assigned;
    // The target already holds a view that the source lacks, so an assignment that merely added
    // views would leave number 5 behind.
    CTpDataRuleView* stale = makeView(5, {{1.0, 0.0, 0.0, {}}});
    assigned.SetView(5, stale);
    assigned = original;
    assigned = assigned; // assignment to itself keeps everything
    EXPECT_EQ(text(copy), text(original));
    EXPECT_EQ(text(assigned), text(original));
    EXPECT_EQ(assigned.GetView(5), nullptr);

    CTpDataRule changed(original);
    // The changes are made at two depths, in a line and in an element. Had any of these been
    // shared with the original, its text would now differ from the copy's or equal the changed
    // rule's.
    changed.GetView(2)->GetLine(0)->SetOffset(9.0);
    changed.GetView(2)->GetLine(1)->GetSubObject(0)->SetID(AcDbObjectId());
    EXPECT_EQ(text(copy), text(original));
    EXPECT_NE(text(changed), text(original));
}

TEST(CTpDataRule, DwgFormKeepsEveryViewLineAndElement)
{
    AcDbDatabase db;
    const CTpDataRule rule = threeViewRule(someObjectId(db));
    vdhost::DwgMemoryFiler filer;
    vdTopoTest::fileOut(rule, filer);
    CTpDataRule read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Being at the end shows that the reader consumed exactly what the writer produced, field for
    // field.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(text(read), text(rule));
    // Elements print as type and length, with 1 for a plain element, 2 for a named sign and 3 for
    // the filler. The sign's id is known only at run time, so it is joined into the expected text.
    EXPECT_EQ(text(read),
              std::wstring(L"rule 'Забор деревянный'\n"
                           L"  view 1 p1 o0 b0.1 {0 0.3 0.5 [1 3] [1 -2]}\n"
                           L"  view 2 p0 o0 b0.25 {1.5 0.1 0 [1 4]} {-1.5 0.2 -1 [2 Столб 2 0.25 0.5 -0.5 g1 id") +
                  std::to_wstring(rule.GetView(2)->GetLine(1)->GetSubObject(0)->GetID().asOldId()) +
                  L"] [3 -1]}\n"
                  L"  view 7 p1 o1 b0.1 {2 0 0 [1 1]} {-3 0 0 [1 1]}");
}

// A count that the stream cannot hold is refused before anything is made for it; a child that
// fails stops the reading with what came before kept.
TEST(CTpDataRule, DwgReadersStopAtTheFirstFailure)
{
    {
        vdhost::DwgMemoryFiler filer;
        filer.writeString(L"r");
        // The stream promises 30000 views, but a single 16-bit number follows.
        filer.writeInt16(30000);
        filer.writeInt16(1);
        filer.rewind();
        CTpDataRule read;
        EXPECT_EQ(read.dwgInFields(&filer), Acad::eFilerError);
        EXPECT_EQ(read.GetCountView(), 0);
    }
    AcDbDatabase db;
    const CTpDataRule rule = threeViewRule(someObjectId(db));
    vdhost::DwgMemoryFiler filer;
    vdTopoTest::fileOut(rule, filer);
    std::vector<std::uint8_t> bytes = filer.bytes();
    bytes.resize(bytes.size() - 12); // into the last view's last line
    filer.setBytes(bytes);
    CTpDataRule read;
    EXPECT_NE(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.GetName(), rule.GetName());
    // Views 1 and 2 were complete and stay; view 7, whose reading failed, is not stored in the
    // rule.
    EXPECT_EQ(read.GetCountView(), rule.GetCountView() - 1);
}

TEST(CTpDataRule, DxfFormKeepsTheRuleWithTheLineFieldsInTheirOwnOrder)
{
    AcDbDatabase db;
    const CTpDataRule rule = threeViewRule(someObjectId(db));
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(rule.dxfOutFields(&filer), Acad::eOk);
    CTpDataRule read;
    filer.rewind();
    ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(text(read), text(rule));

    // One line: offset, indent, width, then the element count.
    CTpDataRule small;
    small.SetName(L"s");
    // Different values make the order visible: offset 1, width 2 and indent 3 are written as 1, 3,
    // 2, followed by the element count 1, the element's type 1 and its length 5.
    CTpDataRuleView* view = makeView(4, {{1.0, 2.0, 3.0, {5.0}}});
    small.SetView(4, view);
    vdhost::DxfMemoryFiler out;
    ASSERT_EQ(small.dxfOutFields(&out), Acad::eOk);
    std::vector<std::pair<int, double>> groups;
    // Only groups of code 40 carry a real; the name has no number and shows up as 0.
    for (const auto& item : out.items())
        groups.emplace_back(item.code, item.code == 40 ? item.real[0] : static_cast<double>(item.integer));
    const std::vector<std::pair<int, double>> expected = {{1, 0},  {280, 1}, {280, 4}, {90, 1}, {40, 0.1}, {70, 1},
                                                          {40, 1}, {40, 3},  {40, 2},  {70, 1}, {70, 1},   {40, 5}};
    EXPECT_EQ(groups, expected);
}

TEST(CTpDataRule, NumbersBeyondEightBitsHaveNoDxfForm)
{
    CTpDataRule wide;
    CTpDataRuleView* high = makeView(0, {{0.0, 0.0, 0.0, {}}});
    // View numbers are written in group 280, which holds 8 bits, so 300 cannot be stored. The
    // refusal comes before the first group, leaving the filer empty for the second half of the
    // test.
    wide.SetView(300, high);
    vdhost::DxfMemoryFiler filer;
    EXPECT_EQ(wide.dxfOutFields(&filer), Acad::eInvalidInput);
    EXPECT_TRUE(filer.items().empty());

    CTpDataRule many;
    // The numbers 0 to 255 all fit, but their count, 256, does not.
    for (int i = 0; i < 256; ++i)
    {
        CTpDataRuleView* view = new CTpDataRuleView;
        many.SetView(i, view);
    }
    EXPECT_EQ(many.dxfOutFields(&filer), Acad::eInvalidInput);
    EXPECT_TRUE(filer.items().empty());
}

TEST(CTpDataRule, DxfReadersNameTheGroupTheyExpected)
{
    CTpDataRule rule;
    rule.SetName(L"r");
    CTpDataRuleView* view = makeView(1, {{0.0, 0.0, 0.0, {}}});
    auto* sign = new CTpDataRuleSign(L"Столб", 1.0, 0.0, 0.0, 0.0, 1);
    view->GetLine(0)->AddSubObject(sign);
    rule.SetView(1, view);
    vdhost::DxfMemoryFiler written;
    ASSERT_EQ(rule.dxfOutFields(&written), Acad::eOk);

    struct Case
    {
        const char* name;
        size_t drop;      // index of the item taken out
        int changeTo;     // or the element type written instead (0: none)
        const wchar_t* message;
    };
    // Positions are counted from the end because the sign is the last thing written. Its eight
    // items begin with the type, and the grip stands just before the final one.
    const size_t gripIndex = written.items().size() - 2;
    const size_t typeIndex = written.items().size() - 8;
    for (const Case& c : {Case{"missing grip", gripIndex, 0, L"\nError: expected group code 70"},
                          Case{"unknown element type", typeIndex, 5, L"\nError: expected group code -9999"},
                          Case{"missing name", 0, 0, L"\nError: expected group code 1"}})
    {
        SCOPED_TRACE(c.name);
        // Every case starts from a new copy of the written items, so one case's damage does not
        // carry over.
        std::vector<vdhost::DxfMemoryFiler::Item> items = written.items();
        if (c.changeTo != 0)
            items[c.drop].integer = c.changeTo;
        else
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(c.drop));
        vdhost::DxfMemoryFiler filer;
        filer.setItems(items);
        CTpDataRule read;
        // The three failures share one error code; only the message tells which group the reader
        // was waiting for, with -9999 for a type it does not know.
        EXPECT_EQ(read.dxfInFields(&filer), Acad::eInvalidDxfCode);
        EXPECT_STREQ(filer.errorMessage(), c.message);
    }
}
} // namespace
} // namespace vdCTpDataRuleTest
