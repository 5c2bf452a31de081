// The column set of a borehole view: links kept by append, insert, remove and the moves, the
// positions outside the set (null answers, nothing changed), the default column found in the
// style tree (none without the tree), the deep copy, the owner handed to the columns, and the
// filing (round trip, 301, refused reads).

#include "GeologyTestSupport.h"

#include "RefusedReads.h"

#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbTreeNode.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "vdstProductFunctions.h"

#include "db/DwgMemoryFiler.h"

#include <vector>

namespace vdDbGeologyBoreholeViewColumnSetTest
{
namespace
{
using Column = VdRsGeologyBoreholeViewColumn;
using Set = VdDbGeologyBoreholeViewColumnSet;

// A set of columns told apart by their descriptions "a", "b", ...
void fill(Set& set, const wchar_t* descriptions)
{
    for (const wchar_t* d = descriptions; *d != 0; ++d)
    {
        auto* column = new Column(Column::kProbe);
        column->setDescription(CString(*d));
        set.append(column);
    }
}

// The descriptions in order, checking every link against the array order.
CString order(const Set& set)
{
    CString text;
    for (int i = 0; i < set.count(); ++i)
    {
        const Column* column = set.at(i);
        EXPECT_EQ(column->prevColumn(), i > 0 ? set.at(i - 1) : nullptr) << i;
        EXPECT_EQ(column->nextColumn(), i + 1 < set.count() ? set.at(i + 1) : nullptr) << i;
        EXPECT_EQ(column->ownerDbObject(), set.ownerDbObject()) << i;
        text += column->description();
    }
    return text;
}

TEST(BoreholeViewColumnSet, EditsKeepTheLinks)
{
    Set set;
    auto* first = new Column(Column::kElement);
    EXPECT_EQ(set.append(first), 0);
    EXPECT_EQ(first->prevColumn(), nullptr);
    EXPECT_EQ(set.first(), first);
    EXPECT_EQ(set.last(), first);
    set.removeAt(0);
    EXPECT_EQ(set.count(), 0);

    const struct
    {
        const char* what;
        void (*edit)(Set&);
        const wchar_t* expected;
    } cases[] = {
        {"insert at 0",
         [](Set& s) {
             auto* graph = new Column(Column::kGraph);
             EXPECT_TRUE(s.insertAt(0, graph));
             EXPECT_EQ(s.first(), graph);
         },
         L"abc"},
        {"remove the first", [](Set& s) { s.removeAt(0); }, L"bc"},
        {"remove the middle", [](Set& s) { s.removeAt(1); }, L"ac"},
        {"remove the last", [](Set& s) { s.removeAt(2); }, L"ab"},
        {"move right 0", [](Set& s) { EXPECT_EQ(s.moveColumnRight(0), 1); }, L"bac"},
        {"move left 2", [](Set& s) { EXPECT_EQ(s.moveColumnLeft(2), 1); }, L"acb"},
        {"move left 0", [](Set& s) { EXPECT_EQ(s.moveColumnLeft(0), 0); }, L"abc"},
        {"move right last", [](Set& s) { EXPECT_EQ(s.moveColumnRight(2), 0); }, L"abc"},
        // Positions outside the set change nothing.
        {"remove at 3", [](Set& s) { s.removeAt(3); }, L"abc"},
        {"remove at -1", [](Set& s) { s.removeAt(-1); }, L"abc"},
        {"move left 3", [](Set& s) { EXPECT_EQ(s.moveColumnLeft(3), 0); }, L"abc"},
        {"move right -1", [](Set& s) { EXPECT_EQ(s.moveColumnRight(-1), 0); }, L"abc"},
    };
    for (const auto& c : cases)
    {
        Set edited;
        fill(edited, L"abc");
        c.edit(edited);
        // The inserted graph column has no description; order() checks every link.
        EXPECT_EQ(order(edited), CString(c.expected)) << c.what;
    }

    // insertAt at the end and in the middle; outside 0..count the column stays the caller's.
    Set set2;
    fill(set2, L"ac");
    auto* b = new Column(Column::kProbe);
    b->setDescription(L"b");
    EXPECT_TRUE(set2.insertAt(1, b));
    auto* d = new Column(Column::kProbe);
    d->setDescription(L"d");
    EXPECT_TRUE(set2.insertAt(3, d));
    EXPECT_EQ(order(set2), CString(L"abcd"));
    Column outside(Column::kProbe);
    EXPECT_FALSE(set2.insertAt(5, &outside));
    EXPECT_FALSE(set2.insertAt(-1, &outside));
    EXPECT_EQ(set2.count(), 4);
    EXPECT_EQ(outside.ownerDbObject(), nullptr);
}

TEST(BoreholeViewColumnSet, PositionsOutsideTheSetAnswerNull)
{
    Set empty;
    EXPECT_EQ(empty.first(), nullptr);
    EXPECT_EQ(empty.last(), nullptr);
    EXPECT_EQ(empty.at(0), nullptr);
    Set set;
    fill(set, L"ab");
    for (const int index : {-1, 2, 100})
        EXPECT_EQ(set.at(index), nullptr) << index;
    EXPECT_EQ(set.last()->description(), CString(L"b"));
}

// A copy is deep and linked among itself; the owner stays with each set and reaches the
// columns.
TEST(BoreholeViewColumnSet, CopiesAreDeepAndOwnersReachTheColumns)
{
    Set source;
    source.setInsertBlock(1);
    source.setBlockName(L"Штамп");
    fill(source, L"xyz");
    source.at(1)->setGap(2.5);
    source.at(2)->setVisibility(0);
    Set other;
    Set copy(source);
    copy.setOwnerDbObject(&other);
    EXPECT_EQ(copy.insertBlock(), 1);
    EXPECT_EQ(copy.blockName(), CString(L"Штамп"));
    ASSERT_EQ(copy.count(), 3);
    EXPECT_EQ(order(copy), CString(L"xyz"));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE(copy.at(i), source.at(i));
        EXPECT_EQ(copy.at(i)->ownerDbObject(), &other);
        EXPECT_EQ(source.at(i)->ownerDbObject(), &source);
    }
    EXPECT_EQ(copy.at(1)->gap(), 2.5);
    EXPECT_EQ(copy.at(2)->visibility(), 0);
    // A column appended later takes the owner too.
    copy.append(new Column(Column::kAquifer));
    EXPECT_EQ(copy.last()->ownerDbObject(), &other);
    copy.setOwnerDbObject(nullptr);
    EXPECT_EQ(copy.ownerDbObject(), &copy);
    EXPECT_EQ(copy.at(0)->ownerDbObject(), &copy);
}

class BoreholeViewColumnSetDbTest : public GeologyTest
{
protected:
    // The element column folder with a style "Стандартный" under the drawing's styles root,
    // as the geology style tree holds it.
    AcDbObjectId addStandardElementColumnStyle() const
    {
        // The drawing load gives the drawing its product dictionary with the styles root.
        EXPECT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        const AcDbObjectId stylesRoot = vdstGetStylesRoot(db);
        EXPECT_FALSE(stylesRoot.isNull());
        AcDbObjectId node = stylesRoot;
        for (const wchar_t* key : {L"Geology", L"Borehole_View", L"Borehole_View_Column_Styles",
                                   L"Borehole_View_Column_Element"})
        {
            AcDbObjectPointer<VdDbTreeNode> parent(node, AcDb::kForWrite);
            EXPECT_EQ(parent.openStatus(), Acad::eOk);
            node = parent->create(key, key, 0, 0);
        }
        auto* style = new VdDbGeologyBoreholeViewColumnStyleElement;
        style->setName(L"Стандартный");
        const AcDbObjectId styleId = addObject(style);
        AcDbObjectPointer<VdDbTreeNode> folder(node, AcDb::kForWrite);
        folder->setAt(L"Стандартный", styleId);
        return styleId;
    }
};

TEST_F(BoreholeViewColumnSetDbTest, TheDefaultColumnTakesTheStandardElementStyle)
{
    // Without the geology style tree: no column, and the host goes on.
    Set bare;
    bare.createDefault();
    EXPECT_EQ(bare.count(), 0);

    const AcDbObjectId standard = addStandardElementColumnStyle();
    Set set;
    set.createDefault();
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0)->type(), Column::kElement);
    EXPECT_EQ(set.at(0)->style(), standard);
    EXPECT_EQ(set.at(0)->gap(), 5.0);
}

TEST_F(BoreholeViewColumnSetDbTest, Filing)
{
    auto* source = new Set;
    source->setName(L"Набор");
    source->setInsertBlock(1);
    source->setBlockName(L"Блок");
    fill(*source, L"pq");
    source->at(0)->setStyle(addObject(new VdDbGeologyBoreholeViewColumnStyleElement));
    source->at(1)->setGap(4.0);
    const AcDbObjectId sourceId = addObject(source);
    auto* target = new Set;
    fill(*target, L"r");
    const AcDbObjectId targetId = addObject(target);

    AcDbObjectPointer<Set> from(sourceId, AcDb::kForRead);
    AcDbObjectPointer<Set> to(targetId, AcDb::kForWrite);
    checkRefusedReads(*from, *to, "column set");

    ASSERT_EQ(readInto(*to, filed(*from)), Acad::eOk);
    EXPECT_EQ(filed(*to), filed(*from));
    EXPECT_EQ(order(*to), CString(L"pq"));
    EXPECT_EQ(to->blockName(), CString(L"Блок"));
    EXPECT_EQ(to->at(0)->style(), from->at(0)->style());

    // A newer version answers 301 and changes nothing.
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    ASSERT_EQ(from->VdDbLabelSet::dwgOutFields(&out), Acad::eOk);
    out.writeUInt32(Set::kCurrentVersionNumber + 1);
    out.writeBoolean(false);
    const std::vector<std::uint8_t> before = filed(*to);
    EXPECT_EQ(readInto(*to, out.bytes()), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(*to), before);
}
} // namespace
} // namespace vdDbGeologyBoreholeViewColumnSetTest
