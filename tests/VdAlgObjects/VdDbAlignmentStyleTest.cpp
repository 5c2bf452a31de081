// The alignment style: registration, its eight components in both lists and the field defaults,
// copies, the choice of list by view, filing through the DWG filer (round trip, records of
// versions 1 and 2 written field by field, a plan list of seven components and shorter damaged
// lists, a newer version, a record cut short), the regeneration of the project's alignments
// when a referenced style changes, and the alignment's style().

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdSysVars.h"
#include "ed/acedRedraw.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"
#include "vdutProject.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdDbAlignmentStyleTest
{
namespace
{
// The module is loaded once for the suite, because the style's runtime class and its filing need
// it, and it stays loaded until the last test has run. Each test gets a fixture object of its own
// and with it a fresh database.
class VdDbAlignmentStyleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        // The host keeps a bare pointer to the working database, so the previous one is remembered
        // and put back in TearDown. That runs before the fixture's members are destroyed, so the
        // host is not left pointing at a dead m_db.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

// The index in this array is the component's position in both lists of a style. expectedList and
// writeRecordHead rely on that, so neither may be asked for more than eight components.
const wchar_t* const kNames[8] = {L"Прямая",
                                  L"Кривая",
                                  L"Клотоида",
                                  L"Излом",
                                  L"Стрелка направления",
                                  L"Продолжение прямых",
                                  L"Точка вершины угла",
                                  L"Цельная линия трассы"};

// The fifteen fields, for comparing styles.
struct StyleFields
{
    // The order of the members matters: fieldsOf and the constants below fill the struct by
    // position. A new member must go into the same place there and also into setFields.
    int gripPI, gripTangentMid, gripCurveMid, gripCurveStartEnd, gripPIOnTangent, gripPIImplicit;
    Adesk::UInt32 spiralSegmentCount;
    int showDimRadius, useSnapRadius;
    double snapRadius;
    int enableEntCountChanging, useLeftTooltipOffset;
    double leftTooltipOffset;
    int useRightTooltipOffset;
    double rightTooltipOffset;

    // Compares the doubles exactly, which holds here because the values are only stored, copied
    // and filed, never computed.
    bool operator==(const StyleFields&) const = default;
};

StyleFields fieldsOf(const VdDbAlignmentStyle& s)
{
    return {s.gripPI(),
            s.gripTangentMid(),
            s.gripCurveMid(),
            s.gripCurveStartEnd(),
            s.gripPIOnTangent(),
            s.gripPIImplicit(),
            s.spiralSegmentCount(),
            s.showDimRadius(),
            s.useSnapRadius(),
            s.snapRadius(),
            s.enableEntCountChanging(),
            s.useLeftTooltipOffset(),
            s.leftTooltipOffset(),
            s.useRightTooltipOffset(),
            s.rightTooltipOffset()};
}

// By position: six grip switches on, 20 spiral segments, radius dimension and snapping on with
// snap radius 10, element count changes enabled, then both tooltip offsets off at 100.
const StyleFields kDefaults{1, 1, 1, 1, 1, 1, 20, 1, 1, 10.0, 1, 0, 100.0, 0, 100.0};
// Every field away from its default.
const StyleFields kEdited{0, 0, 0, 0, 0, 0, 36, 0, 0, 2.5, 0, 1, 40.0, 1, 60.0};

void setFields(VdDbAlignmentStyle& s, const StyleFields& f)
{
    s.setGripPI(f.gripPI);
    s.setGripTangentMid(f.gripTangentMid);
    s.setGripCurveMid(f.gripCurveMid);
    s.setGripCurveStartEnd(f.gripCurveStartEnd);
    s.setGripPIOnTangent(f.gripPIOnTangent);
    s.setGripPIImplicit(f.gripPIImplicit);
    s.setSpiralSegmentCount(f.spiralSegmentCount);
    s.setShowDimRadius(f.showDimRadius);
    s.setUseSnapRadius(f.useSnapRadius);
    s.setSnapRadius(f.snapRadius);
    s.setEnableEntCountChanging(f.enableEntCountChanging);
    s.setUseLeftTooltipOffset(f.useLeftTooltipOffset);
    s.setLeftTooltipOffset(f.leftTooltipOffset);
    s.setUseRightTooltipOffset(f.useRightTooltipOffset);
    s.setRightTooltipOffset(f.rightTooltipOffset);
}

// Name and visibility of each component of a list.
std::vector<std::pair<std::wstring, int>> listOf(const VdDbAlignmentStyle& s, bool plan)
{
    std::vector<std::pair<std::wstring, int>> list;
    // The count comes from the style and not from a fixed eight, so a list that is too short or
    // too long shows up as a difference in length when compared.
    const int n = plan ? s.displayStyle2dCount() : s.displayStyle3dCount();
    for (int i = 0; i < n; ++i)
    {
        const VdRsDisplayStyle* c = plan ? s.displayStyle2dAt(i) : s.displayStyle3dAt(i);
        list.emplace_back(static_cast<const wchar_t*>(c->name()), c->visible());
    }
    return list;
}

std::vector<std::pair<std::wstring, int>> expectedList(const std::vector<int>& visible)
{
    std::vector<std::pair<std::wstring, int>> list;
    // Names are taken by position, so one comparison with listOf checks the number, order, names
    // and visibility of the components together.
    for (std::size_t i = 0; i < visible.size(); ++i)
        list.emplace_back(kNames[i], visible[i]);
    return list;
}

// A stored record: the style-object part, the object-style version 2 with the given plan and
// other-view components (named as the style's, all visible) and no hatch lists, then the
// alignment style's version. The fields follow from the caller.
void writeRecordHead(vdhost::DwgMemoryFiler& filer, int planCount, int otherCount, Adesk::UInt32 version)
{
    VdDbAlignmentStyle plain;
    // The qualified call bypasses the virtual override and writes only the part of that base
    // class. Everything after it is written by hand, which is what allows list lengths and
    // versions that a current style would not write.
    ASSERT_EQ(plain.VdDbStyleObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(2);
    for (const int count : {planCount, otherCount})
    {
        // Each list is its count followed by that many components, the plan list first. A count of
        // 0 leaves just the number, as for the two hatch lists below.
        filer.writeInt32(count);
        for (int i = 0; i < count; ++i)
            VdRsDisplayStyle(kNames[i], nullptr, 1, 0).dwgOutFields(&filer);
    }
    filer.writeInt32(0);
    filer.writeInt32(0);
    filer.writeUInt32(version);
}

TEST_F(VdDbAlignmentStyleTest, IsRegisteredUnderItsDxfNameAfterTheObjectStyle)
{
    AcRxClass* cls = VdDbAlignmentStyle::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbObjectStyle");
    EXPECT_STREQ(cls->dxfName(), L"VDDBALIGNMENTSTYLE");
    EXPECT_STREQ(cls->appName(), L"VdAlgObjects|Стиль трассы");
    // create() returns a new object through the runtime class, without naming the C++ type; the
    // unique_ptr deletes it.
    std::unique_ptr<AcRxObject> made(cls->create());
    EXPECT_TRUE(made && made->isKindOf(VdDbAlignmentStyle::desc()));
}

TEST_F(VdDbAlignmentStyleTest, NewStyleHoldsEightComponentsPerListAndTheDefaults)
{
    const VdDbAlignmentStyle style;
    // In a new style the first six plan components are visible, while the vertex point and the
    // whole line are not. In the other views nothing is visible.
    EXPECT_EQ(listOf(style, true), expectedList({1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(listOf(style, false), expectedList({0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fieldsOf(style), kDefaults);
    // The named accessors reach their positions.
    const std::vector<VdRsDisplayStyle*> plan = {style.display2dTangent(), style.display2dCurve(),
                                                 style.display2dSpiral(),  style.display2dBreak(),
                                                 style.display2dArrow(),   style.display2dExtension(),
                                                 style.display2dPI(),      style.display2dSolidLine()};
    const std::vector<VdRsDisplayStyle*> other = {style.display3dTangent(), style.display3dCurve(),
                                                  style.display3dSpiral(),  style.display3dBreak(),
                                                  style.display3dArrow(),   style.display3dExtension(),
                                                  style.display3dPI(),      style.display3dSolidLine()};
    // Pointers are compared, not contents: a named accessor must return the very component held at
    // its position, or a change made through it would miss the list.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(plan[i], style.displayStyle2dAt(i)) << i;
        EXPECT_EQ(other[i], style.displayStyle3dAt(i)) << i;
    }
}

TEST_F(VdDbAlignmentStyleTest, ContextAccessorsPickThePlanListOnlyInPlanViews)
{
    const VdDbAlignmentStyle style;
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    AcGiWorldDraw* draw = &context.worldDraw();
    using Accessor = VdRsDisplayStyle* (VdDbAlignmentStyle::*)(AcGiWorldDraw*) const;
    // The member pointers stand in list order, so index i has to give the same component as
    // displayStyle2dAt(i) or displayStyle3dAt(i).
    const Accessor accessors[8] = {
        &VdDbAlignmentStyle::displayTangent, &VdDbAlignmentStyle::displayCurve,
        &VdDbAlignmentStyle::displaySpiral,  &VdDbAlignmentStyle::displayBreak,
        &VdDbAlignmentStyle::displayArrow,   &VdDbAlignmentStyle::displayExtension,
        &VdDbAlignmentStyle::displayPI,      &VdDbAlignmentStyle::displaySolidLine};
    vdhost::EdViewState view = vdhost::viewState();
    // The view state belongs to the host and outlives this test, so it is saved here and set back
    // at the end.
    const vdhost::EdViewState saved = view;
    for (const bool plan : {true, false})
    {
        // Looking straight down +Z is a plan view; the oblique direction is not. The one context
        // serves both passes, so the choice of list has to follow the view current at the time of
        // the call.
        view.viewDir = plan ? AcGeVector3d(0, 0, 1) : AcGeVector3d(1, -1, 1);
        ASSERT_TRUE(vdhost::setViewState(view));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ((style.*accessors[i])(draw),
                      plan ? style.displayStyle2dAt(i) : style.displayStyle3dAt(i))
                << "position " << i << (plan ? " plan" : " other");
    }
    ASSERT_TRUE(vdhost::setViewState(saved));
}

TEST_F(VdDbAlignmentStyleTest, CopiesOwnTheirComponentsAndCarryEveryField)
{
    VdDbAlignmentStyle source;
    setFields(source, kEdited);
    source.display2dPI()->setVisible(1);
    source.display3dCurve()->setVisible(1);

    std::unique_ptr<AcRxObject> cloned(source.clone());
    auto* copy = VdDbAlignmentStyle::cast(cloned.get());
    ASSERT_NE(copy, nullptr);
    VdDbAlignmentStyle assigned;
    EXPECT_EQ(assigned.copyFrom(&source), Acad::eOk);
    // copyFrom ignores an object of another class.
    VdDbAlignmentStyle untouched;
    AcDbXrecord other;
    // The status is eOk even though nothing was copied, so a caller cannot tell from it that the
    // class did not match; only the unchanged fields show it.
    EXPECT_EQ(untouched.copyFrom(&other), Acad::eOk);
    EXPECT_EQ(fieldsOf(untouched), kDefaults);

    for (const VdDbAlignmentStyle* s : {copy, &assigned})
    {
        EXPECT_EQ(fieldsOf(*s), kEdited);
        // The default plan list with position 6, the vertex point, switched on in the source. In
        // the other list position 1, the curve, was switched on.
        EXPECT_EQ(listOf(*s, true), expectedList({1, 1, 1, 1, 1, 1, 1, 0}));
        EXPECT_EQ(listOf(*s, false), expectedList({0, 1, 0, 0, 0, 0, 0, 0}));
        EXPECT_NE(s->display2dPI(), source.display2dPI());
    }
    // Changing the source after the copy shows that the components are separate: a shared one
    // would now be invisible in the copy too.
    source.display2dPI()->setVisible(0);
    EXPECT_EQ(copy->display2dPI()->visible(), 1);
}

TEST_F(VdDbAlignmentStyleTest, RoundTripsThroughTheFiler)
{
    VdDbAlignmentStyle source;
    setFields(source, kEdited);
    source.setName(L"Проектная");
    source.display2dSolidLine()->setVisible(1);
    source.display2dArrow()->setVisible(0);
    source.display3dTangent()->setVisible(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    // Writing leaves the filer at its end, so it must be rewound before the same bytes can be
    // read.
    filer.rewind();
    VdDbAlignmentStyle back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(fieldsOf(back), kEdited);
    EXPECT_STREQ(back.name(), L"Проектная");
    // Starts from the default 1 1 1 1 1 1 0 0: the arrow at position 4 went off and the whole line
    // at position 7 went on.
    EXPECT_EQ(listOf(back, true), expectedList({1, 1, 1, 1, 0, 1, 0, 1}));
    EXPECT_EQ(listOf(back, false), expectedList({1, 0, 0, 0, 0, 0, 0, 0}));
    // Nothing is left unread.
    EXPECT_TRUE(filer.atEnd());
}

TEST_F(VdDbAlignmentStyleTest, OlderVersionsReadTheirFieldsAndKeepTheRest)
{
    // Version 1: four grip switches, the segment count, two snap switches, the snap radius.
    {
        vdhost::DwgMemoryFiler filer;
        writeRecordHead(filer, 8, 8, 1);
        for (const bool flag : {false, false, true, false})
            filer.writeBoolean(flag);
        filer.writeUInt32(12);
        filer.writeBoolean(false);
        filer.writeBoolean(true);
        filer.writeDouble(5.0);
        filer.rewind();
        VdDbAlignmentStyle style;
        ASSERT_EQ(style.dwgInFields(&filer), Acad::eOk);
        // The four switches fill the first four fields, giving 0, 0, 1, 0. The two grips that
        // version 1 lacks stay at 1, and so do the other absent fields at their defaults.
        EXPECT_EQ(fieldsOf(style), (StyleFields{0, 0, 1, 0, 1, 1, 12, 0, 1, 5.0, 1, 0, 100.0, 0, 100.0}));
        EXPECT_TRUE(filer.atEnd());
    }
    // Version 2: the six grip switches to enableEntCountChanging.
    {
        vdhost::DwgMemoryFiler filer;
        writeRecordHead(filer, 8, 8, 2);
        for (const bool flag : {true, true, true, true, false, false})
            filer.writeBoolean(flag);
        filer.writeUInt32(30);
        filer.writeBoolean(true);
        filer.writeBoolean(false);
        filer.writeDouble(25.0);
        filer.writeBoolean(false);
        filer.rewind();
        VdDbAlignmentStyle style;
        // Set away from the defaults before reading, so the test can tell a field that is left
        // alone from one reset to its default: 1 and 7.0 must still be there afterwards.
        style.setUseLeftTooltipOffset(1);
        style.setRightTooltipOffset(7.0);
        ASSERT_EQ(style.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(fieldsOf(style), (StyleFields{1, 1, 1, 1, 0, 0, 30, 1, 0, 25.0, 0, 1, 100.0, 0, 7.0}));
        EXPECT_TRUE(filer.atEnd());
    }
}

TEST_F(VdDbAlignmentStyleTest, ShortComponentListsAreCompletedToEight)
{
    struct Case
    {
        int plan, other;
        // The visibility expected after reading. Stored components are all visible, so with 3 plan
        // components positions 0 to 2 come from the record and 3 to 7 from a new style: 1 1 1,
        // then 1 1 1 0 0.
        std::vector<int> planVisible, otherVisible;
    } cases[] = {
        // A style saved before the whole-line component: it joins invisible in both lists.
        {7, 7, {1, 1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 0}},
        // Damaged records: the missing positions get the components of a new style.
        {3, 8, {1, 1, 1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {8, 0, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0, 2, {1, 1, 1, 1, 1, 1, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.plan << " plan, " << c.other << " other components");
        vdhost::DwgMemoryFiler filer;
        // Version 0 has no fields after it, so the record may end with the version number and
        // still be read successfully.
        writeRecordHead(filer, c.plan, c.other, 0);
        filer.rewind();
        VdDbAlignmentStyle style;
        ASSERT_EQ(style.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(listOf(style, true), expectedList(c.planVisible));
        EXPECT_EQ(listOf(style, false), expectedList(c.otherVisible));
        // Every accessor stays within the list.
        EXPECT_EQ(style.display2dSolidLine(), style.displayStyle2dAt(7));
        EXPECT_EQ(style.display3dSolidLine(), style.displayStyle3dAt(7));
    }
}

TEST_F(VdDbAlignmentStyleTest, NewerVersionsAndCutRecordsChangeNoField)
{
    // Version 4.
    {
        vdhost::DwgMemoryFiler filer;
        writeRecordHead(filer, 8, 8, 4);
        // Data follows the version so that a reader going on regardless would find something to
        // read and would overwrite fields such as the segment count of 36.
        for (int i = 0; i < 16; ++i)
            filer.writeBoolean(false);
        filer.rewind();
        VdDbAlignmentStyle style;
        setFields(style, kEdited);
        EXPECT_EQ(style.dwgInFields(&filer), Acad::eMakeMeProxy);
        EXPECT_EQ(fieldsOf(style), kEdited);
    }
    // A full version 3 record cut after each of its fields.
    VdDbAlignmentStyle source;
    setFields(source, kEdited);
    vdhost::DwgMemoryFiler whole;
    ASSERT_EQ(source.dwgOutFields(&whole), Acad::eOk);
    vdhost::DwgMemoryFiler base;
    ASSERT_EQ(source.VdDbObjectStyle::dwgOutFields(&base), Acad::eOk);
    // The base class part written alone gives the offset at which the alignment style's own
    // version begins in the whole record.
    const std::size_t fieldsStart = base.byteSize();
    ASSERT_GT(whole.byteSize(), fieldsStart);
    // Cuts at every byte, from a record without the version to one lacking only its last byte. The
    // full length is left out because it reads successfully.
    for (std::size_t cut = fieldsStart; cut < whole.byteSize(); ++cut)
    {
        SCOPED_TRACE(cut);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(std::vector<std::uint8_t>(whole.bytes().begin(), whole.bytes().begin() + cut));
        VdDbAlignmentStyle style;
        EXPECT_NE(style.dwgInFields(&filer), Acad::eOk);
        // The record holds kEdited, which differs from the defaults in every field, so even one
        // value stored before the read failed would show. The values must therefore be taken over
        // only once all have been read.
        EXPECT_EQ(fieldsOf(style), kDefaults);
        EXPECT_EQ(style.displayStyle2dCount(), 8);
    }
}

TEST_F(VdDbAlignmentStyleTest, AReferencedStyleRegeneratesTheAlignmentsOfTheCurrentProject)
{
    acDocManager->closeAll();
    const GUID project{0x51, 0x7, 0x17, {1, 7, 0, 0, 0, 0, 0, 1}};
    // The project is set before the document is created and the load message sent, since the trees
    // built then are those of the current project.
    vdutSetProjectData(1, project);
    AcApDocument* doc = acDocManager->createDocument();
    AcDbDatabase* db = doc->database();
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); // project trees, reactor
    AcDbObjectId used, unused;
    for (AcDbObjectId* id : {&used, &unused})
    {
        auto* style = new VdDbAlignmentStyle;
        ASSERT_EQ(db->addAcDbObject(*id, style), Acad::eOk);
        style->close();
    }
    // Numbered alignments enter the project's tree as they are appended; one with no number
    // does not.
    AcDbObjectIdArray alignments;
    for (const long number : {1L, 2L, -1L})
    {
        auto* alignment = new VdDbAlignment;
        // Number and style are set before the alignment is appended, because its entry into the
        // project's tree depends on the number it has at that moment.
        alignment->setNumber(number);
        alignment->setStyleId(used);
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        ASSERT_EQ(space->appendAcDbEntity(id, alignment), Acad::eOk);
        alignment->close();
        space->close();
        // The alignment numbered -1 uses the same style but is not expected among the updated
        // ones: the update goes through the project's tree, not through all entities of the
        // drawing.
        if (number > 0)
            alignments.append(id);
    }

    // Drops the requests left by the setup, so that what is counted below comes from
    // referenceUpdate alone.
    vdhost::clearRedrawRequests();
    {
        AcDbObjectPointer<VdDbAlignmentStyle> style(unused, AcDb::kForRead);
        style->referenceUpdate();
    }
    EXPECT_TRUE(vdhost::updatedEntities().empty());
    EXPECT_EQ(vdhost::displayUpdateCount(), 0);
    {
        AcDbObjectPointer<VdDbAlignmentStyle> style(used, AcDb::kForRead);
        style->referenceUpdate();
    }
    EXPECT_EQ(vdhost::updatedEntities(), (std::vector<AcDbObjectId>{alignments[0], alignments[1]}));
    // One display update serves both alignments; it is not repeated for each.
    EXPECT_EQ(vdhost::displayUpdateCount(), 1);

    vdhost::clearRedrawRequests();
    vdutSetProjectData(0, GUID{});
    acDocManager->closeAll();
}

TEST_F(VdDbAlignmentStyleTest, AlignmentOpensItsStyleOnlyWhenItIsAnAlignmentStyle)
{
    AcDbObjectId styleId;
    auto* style = new VdDbAlignmentStyle;
    ASSERT_EQ(m_db.addAcDbObject(styleId, style), Acad::eOk);
    // The style is still open for writing after it was added. It must be closed before the
    // alignment can open it for reading.
    style->setSpiralSegmentCount(7);
    style->close();
    AcDbObjectId otherId;
    auto* other = new AcDbXrecord;
    ASSERT_EQ(m_db.addAcDbObject(otherId, other), Acad::eOk);
    other->close();

    VdDbAlignment alignment;
    EXPECT_EQ(alignment.style(), nullptr);
    alignment.setStyleId(otherId);
    // The id is valid but leads to an object of another class, so the result is null just as with
    // no style set.
    EXPECT_EQ(alignment.style(), nullptr);
    alignment.setStyleId(styleId);
    VdDbAlignmentStyle* opened = alignment.style();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->spiralSegmentCount(), 7u);
    EXPECT_TRUE(opened->isReadEnabled());
    // style() returns the object open for reading, and closing it is up to the caller.
    opened->close();
}
} // namespace
} // namespace vdDbAlignmentStyleTest
