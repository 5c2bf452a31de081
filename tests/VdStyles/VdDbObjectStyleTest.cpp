// Object styles: registration as an abstract class, the component lists a derived style
// builds, copies that own their components, the choice between plan and 3-D lists, the
// arrowheads and crosses drawn for the derived styles, and the filing ladder with bounded
// counts, through a DWG filer and a drawing file.

#include "StoreTestSupport.h"
#include "SymbolTableSupport.h"

#include "VdDbObjectStyle.h"
#include "VdGsViewer.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"

#include "TempFolder.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/EdSysVars.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeBoundBlock2d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxMembers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vdDbObjectStyleTest
{
namespace
{
// A style as the other modules derive them: two display components and one hatch component
// in each list, made by the constructor.
class ObjectTestStyle : public VdDbObjectStyle
{
public:
    // Declares the class descriptor and the runtime type functions; their bodies come from the
    // ACRX_DXF_DEFINE_MEMBERS line below the namespace.
    ACRX_DECLARE_MEMBERS(ObjectTestStyle);

    // The order of the appends matters: the tests find components by index, so 0 is "Касательные"
    // and 1 is "Кривые", and the filing test tells a constructed list from a read one by the name
    // at index 0.
    ObjectTestStyle()
    {
        // Each pass allocates fresh components, so the plan list and the 3-D list share no object,
        // and a change to one leaves the other alone.
        for (auto* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
        {
            list->append(new VdRsDisplayStyle(L"Касательные", this));
            list->append(new VdRsDisplayStyle(L"Кривые", this, 1, 0));
        }
        m_arrDisplayHatchStyles2d.append(new VdRsDisplayHatchStyle(L"Заливка", this));
        m_arrDisplayHatchStyles3d.append(new VdRsDisplayHatchStyle(L"Заливка", this));
    }
    // The components are copied by the base class alone. Appending here as the default constructor
    // does would leave a copy with four display components per list instead of two.
    ObjectTestStyle(const ObjectTestStyle& source) : VdDbObjectStyle(source) {}
    ObjectTestStyle& operator=(const ObjectTestStyle& source)
    {
        // This class adds no data of its own, so the base assignment carries everything over.
        VdDbObjectStyle::operator=(source);
        return *this;
    }
};
} // namespace
} // namespace vdDbObjectStyleTest

using vdDbObjectStyleTest::ObjectTestStyle;
// Stands at global scope, with the using-declaration above supplying the unqualified class name.
// It gives the class a DXF name and a way to be created, which reading it back from a drawing file
// depends on.
ACRX_DXF_DEFINE_MEMBERS(ObjectTestStyle, VdDbObjectStyle, 29, 6, 0, OBJECTTESTSTYLE, VdStylesTest)

namespace vdDbObjectStyleTest
{
namespace
{
using vdStoreTest::fileOut;

class VdDbObjectStyleTest : public vdStoreTest::StoreTest
{
protected:
    // The base suite is set up first, then the test class is registered. The hierarchy has to be
    // rebuilt after rxInit, or the new descriptor is not linked to its parent and isDerivedFrom
    // cannot answer.
    static void SetUpTestSuite()
    {
        vdStoreTest::StoreTest::SetUpTestSuite();
        ObjectTestStyle::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        // Undoes the setup in reverse order: the derived class goes before the base suite is torn
        // down.
        deleteAcRxClass(ObjectTestStyle::desc());
        vdStoreTest::StoreTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        // Kept so that TearDown can put it back; m_db lives only as long as the fixture, and the
        // host must not go on pointing at it afterwards.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        // Starts each test from default variables. TearDown does the same, so a PDSIZE set by the
        // cross test does not leak into others.
        vdhost::resetSystemVariables();
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::resetSystemVariables();
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

using Segment = std::pair<AcGePoint3d, AcGePoint3d>;

// Reduces a display list to its two-point polylines, in drawing order. Other primitives are
// dropped without a failure, so a test that expects nothing at all checks the list itself for
// emptiness.
std::vector<Segment> segmentsOf(const vdhost::GiDisplayList& list)
{
    std::vector<Segment> segments;
    for (const vdhost::GiPrimitive& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kPolyline && primitive.points.size() == 2)
            segments.emplace_back(primitive.points[0], primitive.points[1]);
    return segments;
}

// Compares order and direction as well as position: a stroke drawn from its other end fails.
void expectSegments(const std::vector<Segment>& actual, const std::vector<Segment>& expected)
{
    // A size mismatch returns from this helper before the loop can index past the shorter list;
    // the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_LT(actual[i].first.distanceTo(expected[i].first), 1e-9);
        EXPECT_LT(actual[i].second.distanceTo(expected[i].second), 1e-9);
    }
}

void setView(const AcGeVector3d& direction, double size)
{
    // Starts from the current view and changes two fields, so the rest of the view state stays as
    // it was.
    vdhost::EdViewState view = vdhost::viewState();
    view.viewDir = direction;
    view.viewSize = size;
    ASSERT_TRUE(vdhost::setViewState(view));
}

void setPdsize(double size)
{
    // Zeroed first, which also leaves the link to a next buffer null; restype then tells
    // acedSetVar which member of the union holds the value.
    resbuf value{};
    value.restype = RTREAL;
    value.resval.rreal = size;
    ASSERT_EQ(acedSetVar(L"PDSIZE", &value), RTNORM);
}

TEST_F(VdDbObjectStyleTest, IsAnAbstractClassUnderTheStyleObject)
{
    AcRxClass* cls = VdDbObjectStyle::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbStyleObject::desc());
    // An abstract class has no DXF name and its descriptor cannot make an object, so create gives
    // null instead of a bare style.
    EXPECT_EQ(cls->dxfName(), nullptr);
    EXPECT_EQ(cls->create(), nullptr);
    EXPECT_TRUE(ObjectTestStyle::desc()->isDerivedFrom(cls));
}

TEST_F(VdDbObjectStyleTest, ACopyOwnsCopiesOfEveryComponent)
{
    ObjectTestStyle source;
    // One plan display component and one 3-D hatch component are moved off their defaults, so a
    // copy that merely rebuilt the constructor's components would be caught.
    source.displayStyle2dAt(1)->setLinetypeScale(2.0);
    source.displayHatchStyle3dAt(0)->setHatchName(L"ANSI31");
    ObjectTestStyle copy(source);
    ASSERT_EQ(copy.displayStyle2dCount(), 2);
    ASSERT_EQ(copy.displayStyle3dCount(), 2);
    ASSERT_EQ(copy.displayHatchStyle2dCount(), 1);
    ASSERT_EQ(copy.displayHatchStyle3dCount(), 1);
    EXPECT_EQ(copy.displayStyle2dAt(1)->linetypeScale(), 2.0);
    EXPECT_STREQ(copy.displayHatchStyle3dAt(0)->hatchName(), L"ANSI31");
    for (int i = 0; i < 2; ++i)
    {
        // Different addresses show a deep copy; the owner checks show that each copied component
        // was re-pointed from the source to the copy.
        EXPECT_NE(copy.displayStyle2dAt(i), source.displayStyle2dAt(i));
        EXPECT_EQ(copy.displayStyle2dAt(i)->ownerDbObject(), &copy);
        EXPECT_EQ(copy.displayStyle3dAt(i)->ownerDbObject(), &copy);
    }
    EXPECT_EQ(copy.displayHatchStyle2dAt(0)->ownerDbObject(), &copy);
    // Changes the copy and then reads the source again, which would show 5.0 and SOLID if the two
    // still shared components.
    copy.displayStyle2dAt(1)->setLinetypeScale(5.0);
    copy.displayHatchStyle3dAt(0)->setHatchName(L"SOLID");
    EXPECT_EQ(source.displayStyle2dAt(1)->linetypeScale(), 2.0);
    EXPECT_STREQ(source.displayHatchStyle3dAt(0)->hatchName(), L"ANSI31");

    // Assignment replaces the target's own components.
    ObjectTestStyle target;
    // Emptied first, so the two components found after the assignment can only have come from the
    // right-hand side; the scale 5.0 is the one set on the copy above.
    target.deleteDisplayStyles();
    EXPECT_EQ(target.displayStyle2dCount(), 0);
    target = copy;
    EXPECT_EQ(target.displayStyle2dCount(), 2);
    EXPECT_EQ(target.displayStyle2dAt(1)->linetypeScale(), 5.0);
    EXPECT_EQ(target.displayStyle2dAt(1)->ownerDbObject(), &target);
    // One call clears both hatch lists, plan and 3-D.
    target.deleteDisplayHatchStyles();
    EXPECT_EQ(target.displayHatchStyle2dCount(), 0);
    EXPECT_EQ(target.displayHatchStyle3dCount(), 0);
}

TEST_F(VdDbObjectStyleTest, PlanListsApplyLookingStraightDownOutsideHideShadeAndRender)
{
    ObjectTestStyle style;
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    // "preview" is added to the viewer's preview counter for the time of the call, and "plan" is
    // the answer expected from isView2D.
    struct Case
    {
        AcGeVector3d direction;
        AcGiRegenType type;
        int preview;
        int plan;
    };
    // The view must look along +Z, whatever the vector's length: (0,0,7) counts like (0,0,1),
    // while (0,0,-1) from below does not. Hide, shade and render switch the plan lists off unless
    // a preview is being drawn. A preview does not rescue an oblique view, as (1,1,1) with preview
    // 1 still gives 0.
    const Case cases[] = {
        {{0, 0, 1}, kAcGiStandardDisplay, 0, 1},    {{0, 0, 7}, kAcGiStandardDisplay, 0, 1},
        {{0, 0, 1}, kAcGiHideOrShadeCommand, 0, 0}, {{0, 0, 1}, kAcGiRenderCommand, 0, 0},
        {{0, 0, 1}, kAcGiHideOrShadeCommand, 1, 1}, {{0, 0, 1}, kAcGiRenderCommand, 1, 1},
        {{1, 1, 1}, kAcGiStandardDisplay, 0, 0},    {{1, 1, 1}, kAcGiStandardDisplay, 1, 0},
        {{0, 0, -1}, kAcGiStandardDisplay, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.direction.x << "," << c.direction.y << "," << c.direction.z
                                          << " regen " << c.type << " preview " << c.preview);
        setView(c.direction, 297.0);
        context.setRegenType(c.type);
        // The counter is static and shared with the rest of the program, so it is raised and
        // lowered by the same amount. The check between is an EXPECT, not an ASSERT, so a failure
        // still reaches the line that restores it.
        VdGsViewer::sm_nDrawPreviewCount += c.preview;
        EXPECT_EQ(style.isView2D(&context.worldDraw()), c.plan);
        VdGsViewer::sm_nDrawPreviewCount -= c.preview;
    }
    // The last case looked from below, so the view is turned back to plan first. Without a world
    // draw there is no regeneration type to ask for, and the plan view gives 1.
    setView(AcGeVector3d(0, 0, 1), 297.0);
    EXPECT_EQ(style.isView2D(nullptr), 1);
}

TEST_F(VdDbObjectStyleTest, ArrowheadsAlongLinesAndPolylines)
{
    // With a length of 100, percentages of the curve length read directly as drawing units.
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    AcDbPolyline polyline;
    polyline.addVertexAt(0, AcGePoint2d(0, 0));
    polyline.addVertexAt(1, AcGePoint2d(100, 0));

    // One arrow of 10% and half-width 2.5%: tip at 55, base at 45, 2.5 to either side.
    const std::vector<Segment> one = {
        {{45, 2.5, 0}, {55, 0, 0}}, {{45, -2.5, 0}, {55, 0, 0}}, {{45, 2.5, 0}, {45, -2.5, 0}}};
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        VdDbObjectStyle::worldDrawArrow(&context.worldDraw(), line, nullptr, 1, 10.0, 2.5);
        expectSegments(segmentsOf(list), one);
    }
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        // The polyline runs over the same path as the line, so the same three strokes are expected
        // in the same order.
        VdDbObjectStyle::worldDrawArrow(&context.worldDraw(), polyline, nullptr, 1, 10.0, 2.5);
        expectSegments(segmentsOf(list), one);
    }
    // Three arrows along a vertical line: centred at 25, 50 and 75, pointing up.
    {
        // Three arrows split the length into four equal gaps of 100 / 4 = 25. At 4% each arrow is
        // 4 units long, so the first has its base at y = 23 and its tip at y = 27.
        const AcDbLine up(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0));
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        VdDbObjectStyle::worldDrawArrow(&context.worldDraw(), up, nullptr, 3, 4.0, 1.0);
        const std::vector<Segment> segments = segmentsOf(list);
        // Each arrow is three strokes: left corner to tip, right corner to tip, then the base.
        // Index 3 * i is therefore the left stroke of arrow i, with the corner first and the tip
        // second.
        ASSERT_EQ(segments.size(), 9u);
        for (int i = 0; i < 3; ++i)
        {
            const double centre = 25.0 * (i + 1);
            EXPECT_NEAR(segments[3 * i].second.y, centre + 2.0, 1e-9);
            EXPECT_NEAR(segments[3 * i].first.y, centre - 2.0, 1e-9);
            EXPECT_NEAR(segments[3 * i].first.x, -1.0, 1e-9); // +90 degrees from up is -X
        }
    }
    // A clip box cuts each stroke; strokes outside it are left out.
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        // The left stroke falls from 2.5 to 0 over x = 45 to 55, so at the edge x = 50 it is cut
        // at y = 1.25. The right stroke reaches only y = -1.25 there, stays below the box and
        // disappears. The base is cut at y = 0.
        const AcGeBoundBlock2d box(AcGePoint2d(0, 0), AcGePoint2d(50, 10));
        VdDbObjectStyle::worldDrawArrow(&context.worldDraw(), line, &box, 1, 10.0, 2.5);
        expectSegments(segmentsOf(list), {{{45, 2.5, 0}, {50, 1.25, 0}}, {{45, 2.5, 0}, {45, 0, 0}}});
    }
    // Nothing for no arrows or a curve without length.
    for (const auto& [count, length] : {std::pair{0, 100.0}, std::pair{-1, 100.0}, std::pair{2, 0.0}})
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        // The third pair asks for two arrows on a line whose ends coincide, where there is no
        // direction to point along.
        const AcDbLine shortLine(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0));
        VdDbObjectStyle::worldDrawArrow(&context.worldDraw(), shortLine, nullptr, count, 10.0, 2.5);
        EXPECT_TRUE(list.empty()) << count << " " << length;
    }
}

TEST_F(VdDbObjectStyleTest, CrossSizesFromTheArgumentPdsizeAndTheView)
{
    // "half" is the distance from the centre of the cross to the end of an arm, measured along the
    // arm.
    struct Case
    {
        double size;
        double pdsize;
        double half;
    };
    // A size other than zero wins over PDSIZE, which is why the first two rows set 7.0 and never
    // see it. Negative values are relative: -0.05 gives 0.025 * 100 = 2.5, and a PDSIZE of -10
    // gives 0.05 * 100 = 5.
    const Case cases[] = {
        {2.0, 7.0, 2.0}, {-0.05, 7.0, 2.5}, // |size / 2| of the view height 100
        {0.0, 3.0, 3.0}, {0.0, -10.0, 5.0}, // |pdsize / 200| of the view height
        {0.0, 0.0, 2.5},                    // 2.5% of the view height
    };
    setView(AcGeVector3d(0, 0, 1), 100.0);
    const double s = std::sqrt(0.5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.size << " " << c.pdsize);
        setPdsize(c.pdsize);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        VdDbObjectStyle::worldDrawCross(&context.worldDraw(), AcGePoint3d(10, 20, 5), nullptr, c.size);
        // The arms run at 45 degrees, so the offset in x and y is the arm length times the square
        // root of one half: an arm of 2 gives about 1.414.
        const double d = c.half * s;
        expectSegments(segmentsOf(list), {{{10 + d, 20 + d, 5}, {10 - d, 20 - d, 5}},
                                          {{10 - d, 20 + d, 5}, {10 + d, 20 - d, 5}}});
    }

    // With a clip box the cross lies at elevation 0 and is cut; far outside it draws nothing.
    const AcGeBoundBlock2d box(AcGePoint2d(0, 0), AcGePoint2d(10, 10));
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        // An arm of the square root of 2 makes the offset exactly 1, which puts the ends at 4 and
        // 6. The centre's z of 8 is not kept.
        VdDbObjectStyle::worldDrawCross(&context.worldDraw(), AcGePoint3d(5, 5, 8), &box, std::sqrt(2.0));
        expectSegments(segmentsOf(list), {{{6, 6, 0}, {4, 4, 0}}, {{4, 6, 0}, {6, 4, 0}}});
    }
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        // The centre lies on the right edge, so each stroke keeps only its left half: (11,6) to
        // (9,4) becomes (10,5) to (9,4).
        VdDbObjectStyle::worldDrawCross(&context.worldDraw(), AcGePoint3d(10, 5, 0), &box, std::sqrt(2.0));
        expectSegments(segmentsOf(list), {{{10, 5, 0}, {9, 4, 0}}, {{9, 6, 0}, {10, 5, 0}}});
    }
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        // The arms reach back only to about x = 18.6, well short of the box edge at 10.
        VdDbObjectStyle::worldDrawCross(&context.worldDraw(), AcGePoint3d(20, 5, 0), &box, 2.0);
        EXPECT_TRUE(list.empty());
    }
}

// An object style record: the style object part of a fresh style, the version, then lists of
// display and hatch components named after the version.
void writeStyle(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, Adesk::Int32 displayCount = 1)
{
    ObjectTestStyle blank;
    // The qualified call avoids virtual dispatch, so only the base part is written and the style's
    // own version and lists are left to the lines below.
    ASSERT_EQ(blank.VdDbStyleObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // A version 0 record ends here, with no lists.
    if (version == 0)
        return;
    for (int list = 0; list < 2; ++list)
    {
        // The count is written as given, but components follow only for counts below 100. A huge
        // or negative count thus stands in the stream with no display components behind it.
        filer.writeInt32(displayCount);
        for (int i = 0; i < displayCount && displayCount < 100; ++i)
            VdRsDisplayStyle(L"Хранимая", nullptr).dwgOutFields(&filer);
    }
    // Hatch lists exist from version 2 on; a version 1 record stops after the two display lists.
    if (version < 2)
        return;
    for (int list = 0; list < 2; ++list)
    {
        // Two per list, where the constructor makes one, so the count alone shows whether the
        // hatches were read or kept.
        filer.writeInt32(2);
        VdRsDisplayHatchStyle(L"Штриховка 1", nullptr).dwgOutFields(&filer);
        VdRsDisplayHatchStyle(L"Штриховка 2", nullptr).dwgOutFields(&filer);
    }
}

TEST_F(VdDbObjectStyleTest, FilingLadderReadsOlderVersionsWithTheConstructorsComponents)
{
    struct Case
    {
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        int displays;
        const wchar_t* display;
        int hatches;
        const wchar_t* hatch;
    };
    // Version 0 keeps the constructor's components, 1 replaces only the display lists, 2 replaces
    // the hatches as well. Version 3 has the same body as 2 but is refused before the lists are
    // touched, so the constructor's components remain.
    const Case cases[] = {
        {0, Acad::eOk, 2, L"Касательные", 1, L"Заливка"},
        {1, Acad::eOk, 1, L"Хранимая", 1, L"Заливка"},
        {2, Acad::eOk, 1, L"Хранимая", 2, L"Штриховка 1"},
        {3, Acad::eMakeMeProxy, 2, L"Касательные", 1, L"Заливка"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        vdhost::DwgMemoryFiler filer;
        writeStyle(filer, c.version);
        filer.rewind();
        ObjectTestStyle style;
        EXPECT_EQ(style.dwgInFields(&filer), c.status);
        for (const int count : {style.displayStyle2dCount(), style.displayStyle3dCount()})
            EXPECT_EQ(count, c.displays);
        EXPECT_STREQ(style.displayStyle2dAt(0)->name(), c.display);
        EXPECT_STREQ(style.displayStyle3dAt(0)->name(), c.display);
        // Stored components were written without an owner, so the reader has to make the style
        // their owner.
        EXPECT_EQ(style.displayStyle3dAt(0)->ownerDbObject(), &style);
        EXPECT_EQ(style.displayHatchStyle2dCount(), c.hatches);
        EXPECT_EQ(style.displayHatchStyle3dCount(), c.hatches);
        EXPECT_STREQ(style.displayHatchStyle2dAt(0)->name(), c.hatch);
        EXPECT_EQ(style.displayHatchStyle2dAt(0)->ownerDbObject(), &style);
    }

    // Counts the stream cannot hold read as a damaged record and allocate nothing for them.
    for (const Adesk::Int32 count : {-1, 2147483647})
    {
        SCOPED_TRACE(count);
        vdhost::DwgMemoryFiler filer;
        writeStyle(filer, 2, count);
        filer.rewind();
        ObjectTestStyle style;
        EXPECT_EQ(style.dwgInFields(&filer), Acad::eFilerError);
        // Here the constructor's components are already gone when the error is returned, unlike
        // the refused version 3, which leaves them in place.
        EXPECT_EQ(style.displayStyle2dCount(), 0);
    }
}

TEST_F(VdDbObjectStyleTest, RoundTripsThroughTheFilerAndTheDrawingFile)
{
    // The layer must exist in m_db, since the style refers to it by object id.
    const AcDbObjectId fixed = vdSymbolTest::addLayer(m_db, L"Стили");
    ObjectTestStyle source;
    // One value is changed in three of the four lists, at different indexes, so lists filed in the
    // wrong order would show.
    source.setName(L"Основной");
    source.displayStyle2dAt(0)->setLayerId(fixed);
    source.displayStyle3dAt(1)->setVisible(0);
    source.displayHatchStyle2dAt(0)->setScale(4.0);
    vdhost::DwgMemoryFiler filer;
    fileOut(source, filer);
    ObjectTestStyle read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_STREQ(read.name(), L"Основной");
    EXPECT_EQ(read.displayStyle2dAt(0)->layerId(), fixed);
    EXPECT_EQ(read.displayStyle3dAt(1)->visible(), 0);
    EXPECT_EQ(read.displayHatchStyle2dAt(0)->scale(), 4.0);

    TempFolder folder("vd-object-style");
    const std::filesystem::path file = folder / "styles.vdw";
    const AcDbObjectId root = vdStoreTest::addRoot(m_db);
    // The database takes over the object it is given, so it gets a heap copy while the source
    // stays on the stack.
    auto* stored = new ObjectTestStyle(source);
    const AcDbObjectId id = vdStoreTest::addUnder(m_db, root, L"Основной", stored);
    ASSERT_FALSE(id.isNull());
    ASSERT_EQ(m_db.saveAs(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    // Built without default contents and without a document, as readDwgFile needs an empty
    // database to fill.
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    AcDbObjectId readId;
    // Object ids hold only within one loaded database, while the handle is saved in the file, so
    // the handle is what finds the style again.
    ASSERT_EQ(again.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<ObjectTestStyle> style(readId, AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    // Compared by layer name, because the id from m_db means nothing in the second database.
    EXPECT_STREQ(style->displayStyle2dAt(0)->layerString(), L"Стили");
    EXPECT_EQ(style->displayStyle3dAt(1)->visible(), 0);
    EXPECT_EQ(style->displayHatchStyle2dAt(0)->scale(), 4.0);
}
} // namespace
} // namespace vdDbObjectStyleTest
