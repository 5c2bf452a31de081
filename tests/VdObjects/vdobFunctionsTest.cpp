// The objects module's exported functions, with the module loaded through the host's linker
// where they read its state.

#include "VdGiWorldDraw.h"
#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/AcDbWipeout.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiDrawable.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/CPtrArray.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vdobFunctionsTest
{
namespace
{
// Loads the module for each test and unloads it afterwards, so that its state, such as the erase
// flag and the preview colour, starts from the defaults. Documents are closed at both ends, so a
// test sees only those it creates itself.
class VdobFunctionsLoaded : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

// Counts the header changes of one variable.
class HeaderChanges : public AcDbDatabaseReactor
{
public:
    explicit HeaderChanges(const wchar_t* name) : m_name(name) {}
    // Called before a header variable changes. Only the watched name is counted, compared with its
    // case, so changes to other variables do not disturb the count.
    void headerSysVarWillChange(const AcDbDatabase* /*db*/, const ACHAR* name) override
    {
        if (m_name == name)
            ++count;
    }
    int count = 0;

private:
    std::wstring m_name;
};

// A drawable whose world draw is the test's function.
class MTextDrawable : public AcGiDrawable
{
public:
    explicit MTextDrawable(std::function<void(AcGiWorldDraw*)> draw) : m_draw(std::move(draw)) {}
    // Neither persistent nor backed by an object id, so the drawable can be shown only through its
    // own world draw.
    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId(); }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* /*traits*/) override { return 0; }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        // Returning true afterwards reports the drawing as complete, so no viewport draw is needed
        // and that override can stay empty.
        m_draw(worldDraw);
        return true;
    }
    void subViewportDraw(AcGiViewportDraw* /*viewportDraw*/) override {}

private:
    std::function<void(AcGiWorldDraw*)> m_draw;
};

TEST(vdobScaleSize, PaperAndDrawingSizesConvertByTheScale)
{
    // Output multiplies by the scale and input divides by it: 2.5 * 500 = 1250 and 1250 / 500 =
    // 2.5. The last check runs both in turn, 0.35 to 700 and back.
    EXPECT_DOUBLE_EQ(vdobOutputScaleSize(2.5, 500.0), 1250.0);
    EXPECT_DOUBLE_EQ(vdobInputScaleSize(1250.0, 500.0), 2.5);
    EXPECT_DOUBLE_EQ(vdobInputScaleSize(vdobOutputScaleSize(0.35, 2000.0), 2000.0), 0.35);
}

// A plain test without the fixture, because the module must not be loaded here.
TEST(vdobFunctionsUnloaded, WithoutTheModuleTheSettingsAnswerTheirDefaults)
{
    AcDbDatabase db;
    EXPECT_EQ(vdobSettingsDrawing(&db), nullptr);
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(&db), 1.0);
    // There is no settings record to keep the value, so the call has no effect and the scale still
    // reads 1.
    vdobSetOutputScale(200.0, &db);
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(&db), 1.0);
    EXPECT_EQ(vdobIsEraseEnabled(), 0);
    EXPECT_NE(vdobGetPreviewIsolinesArray(), nullptr);
}

TEST_F(VdobFunctionsLoaded, TheOutputScaleIsKeptPerDrawingAndRefusesNonScales)
{
    // Two documents show that a scale set in one does not reach the other. The one created last
    // becomes current, which the null database calls below depend on.
    AcApDocument* first = acDocManager->createDocument();
    AcApDocument* second = acDocManager->createDocument();
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(first->database()), 1.0);
    vdobSetOutputScale(200.0, first->database());
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(first->database()), 200.0);
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(second->database()), 1.0);
    // Zero, a negative number, infinity and NaN are all ignored, and the 200 set before stays in
    // force.
    for (const double bad : {0.0, -5.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()})
    {
        vdobSetOutputScale(bad, first->database());
        EXPECT_DOUBLE_EQ(vdobGetOutputScale(first->database()), 200.0) << bad;
    }
    // A null database is the working one (the second document is current).
    vdobSetOutputScale(50.0, nullptr);
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(second->database()), 50.0);
    EXPECT_EQ(vdobSettingsDrawing(nullptr), vdobSettingsDrawing(second->database()));

    // A side database gets a record of its own, loaded from its drawing.
    AcDbDatabase side;
    // This object only writes the scale into the drawing. It must save before the first query for
    // the side database, and since no setter is called for that database, the 1000 read below can
    // come only from the stored data.
    VdObSettingsDrawing stored(&side);
    stored.setOutputScale(1000.0);
    stored.saveSettings();
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(&side), 1000.0);
}

TEST_F(VdobFunctionsLoaded, TheEraseFlagAndThePreviewIsolinesAreTheModules)
{
    EXPECT_EQ(vdobIsEraseEnabled(), 0);
    vdobSetEraseEnabled(1);
    EXPECT_EQ(vdobIsEraseEnabled(), 1);
    vdobSetEraseEnabled(0);
    EXPECT_EQ(vdobIsEraseEnabled(), 0);

    CPtrArray* isolines = vdobGetPreviewIsolinesArray();
    ASSERT_NE(isolines, nullptr);
    // Each call returns the same array, so what one caller adds is seen by the next.
    EXPECT_EQ(isolines, vdobGetPreviewIsolinesArray());
    EXPECT_EQ(isolines->GetSize(), 0);
    AcGePoint3d segment[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)};
    isolines->Add(segment);
    EXPECT_EQ(vdobGetPreviewIsolinesArray()->GetAt(0), segment);
    // The array holds bare pointers and owns nothing. The segment lives on this function's stack,
    // so it has to be taken out before the test ends.
    isolines->RemoveAll();

    EXPECT_TRUE(vdobGetPreviewIsolinesColor().isByLayer());
    AcCmColor red;
    red.setColorIndex(1);
    vdobSetPreviewIsolinesColor(red);
    EXPECT_EQ(vdobGetPreviewIsolinesColor().colorIndex(), 1);
}

TEST_F(VdobFunctionsLoaded, ThePrecisionIsWrittenOnlyWhenItChanges)
{
    AcApDocument* doc = acDocManager->createDocument();
    AcDbDatabase* db = doc->database();
    // The reactor is a local object and the database keeps only its address, so it must be removed
    // before the database closes and before this scope ends.
    HeaderChanges changes(L"luprec");
    db->addReactor(&changes);
    const short current = vdobGetPrecision(db);
    EXPECT_EQ(current, db->luprec());
    // Setting the present value again must not touch the header, so the count stays at 0.
    vdobSetPrecision(current, db);
    EXPECT_EQ(changes.count, 0);
    // Picks 3, or 2 if the precision is 3 already, so the value differs from the current one
    // whatever the default is.
    vdobSetPrecision(static_cast<short>(current == 3 ? 2 : 3), nullptr); // the working database
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(vdobGetPrecision(nullptr), current == 3 ? 2 : 3);
    db->removeReactor(&changes);

    // No database at all: nothing happens.
    acDocManager->closeAll();
    // With all documents closed a null database has nothing to stand for. The call after this
    // passes simply by returning.
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    vdobSetPrecision(5, nullptr);
}

TEST_F(VdobFunctionsLoaded, TheThumbnailNeedsTheBlockApplicationInTheModuleFolder)
{
    AcDbDatabase db;
    // The host ships no block application.
    EXPECT_FALSE(vdobMakeDrawingThumbnail(&db));

    // A file of that name elsewhere is never taken, and one in the module folder that is no
    // module is refused by the loader.
    TempFolder folder;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything tries to load it.
    std::ofstream(folder.path() / "acblock.arx") << "not a module";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    EXPECT_FALSE(vdobMakeDrawingThumbnail(&db));
    // Restored before the module folder is tried, so that the next call can find the file only
    // through the environment variable, and later tests do not run inside the temporary folder.
    std::filesystem::current_path(before);
    {
        // The variable is set only within this block and goes back to its former state at the
        // closing brace.
        const ScopedEnv moduleFolder("VD_MODULE_DIR", folder.path().c_str());
        EXPECT_FALSE(vdobMakeDrawingThumbnail(&db));
    }
}

// Builds a point array from a literal list, since the function under test takes an
// AcGePoint2dArray.
AcGePoint2dArray outline(std::initializer_list<AcGePoint2d> points)
{
    AcGePoint2dArray array;
    for (const AcGePoint2d& point : points)
        array.append(point);
    return array;
}

TEST(vdobCreateWipeout, TheOutlineIsClosedAndMapsBackOntoItself)
{
    // Four corners of a box 4 wide and 3 high, left open. The unequal sides show which of them
    // sets the image size.
    const AcGePoint2dArray square =
        outline({AcGePoint2d(10, 20), AcGePoint2d(14, 20), AcGePoint2d(14, 23), AcGePoint2d(10, 23)});
    std::unique_ptr<AcDbWipeout> wipeout(vdobCreateWipeout(square));
    ASSERT_NE(wipeout, nullptr);
    // The wipeout belongs to no drawing, so the caller owns it and the unique_ptr may delete it.
    EXPECT_EQ(wipeout->database(), nullptr);
    EXPECT_EQ(wipeout->clipBoundaryType(), AcDbRasterImage::kPoly);
    // Four corners plus the first one repeated to close the boundary.
    EXPECT_EQ(wipeout->clipBoundary().length(), 5);
    // Origin at the outline's lower left, one image unit the larger side of its box.
    AcGePoint3d origin;
    AcGeVector3d u;
    AcGeVector3d v;
    wipeout->getOrientation(origin, u, v);
    EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(10, 20, 0)));
    // Both axes have length 4, the width, although the box is only 3 high: the image is a square
    // and the clip boundary cuts it down to the outline.
    EXPECT_TRUE(u.isEqualTo(AcGeVector3d(4, 0, 0)));
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 4, 0)));
    // The boundary in the drawing is the outline again.
    AcGePoint3dArray vertices;
    ASSERT_EQ(wipeout->getVertices(vertices), Acad::eOk);
    ASSERT_EQ(vertices.length(), 5);
    for (int i = 0; i < 5; ++i)
    {
        // The remainder leads the fifth vertex, index 4, back to corner 0.
        const AcGePoint2d& expected = square[i % 4];
        EXPECT_NEAR(vertices[i].x, expected.x, 1e-9) << i;
        EXPECT_NEAR(vertices[i].y, expected.y, 1e-9) << i;
    }

    // An outline that is closed already gets no point.
    AcGePoint2dArray closed = square;
    closed.append(square.first());
    std::unique_ptr<AcDbWipeout> same(vdobCreateWipeout(closed));
    ASSERT_NE(same, nullptr);
    // Five points go in and five come out; a second closing point would make six.
    EXPECT_EQ(same->clipBoundary().length(), 5);
}

TEST_F(VdobFunctionsLoaded, AnMTextIsRecordedWholeOrDrawnAsOneTextPerFragment)
{
    // The document is needed for its text style record, which the MText refers to.
    AcApDocument* doc = acDocManager->createDocument();
    AcDbMText mtext;
    // Fragments are drawn in the style of their record: a text without one draws nothing.
    ASSERT_EQ(mtext.setTextStyle(doc->database()->textstyle()), Acad::eOk);
    mtext.setLocation(AcGePoint3d(10, 20, 0));
    mtext.setTextHeight(2.5);
    // \P is the paragraph break of MText, so this text has three lines and explodes into three
    // fragments.
    mtext.setContents(L"First line\\PSecond line\\PThird");

    // The recording context gets one MText, a copy of the one given.
    {
        VdGiWorldDraw recorder;
        vdobDrawMText(&recorder, &mtext);
        AcDbVoidPtrArray entities;
        recorder.entityArray(entities);
        ASSERT_EQ(entities.length(), 1);
        auto* recorded = static_cast<AcDbEntity*>(entities[0]);
        const AcDbMText* copy = AcDbMText::cast(recorded);
        ASSERT_NE(copy, nullptr);
        // A different address shows that the recorder did not just keep the caller's pointer. The
        // recorded entity is the test's to delete, whereas mtext lives on the stack.
        EXPECT_NE(copy, &mtext);
        ACHAR* contents = copy->contents();
        EXPECT_STREQ(contents, L"First line\\PSecond line\\PThird");
        acutDelString(contents);
        delete recorded;
    }

    // A display context gets the fragments the MText explodes into, as texts in character set 1.
    AcDbVoidPtrArray fragments;
    // Exploding the MText directly gives the expected strings and positions, so the test need not
    // know how the lines are laid out.
    ASSERT_EQ(mtext.explode(fragments), Acad::eOk);
    std::vector<std::wstring> strings;
    std::vector<AcGePoint3d> positions;
    for (int i = 0; i < fragments.length(); ++i)
    {
        auto* fragment = static_cast<AcDbEntity*>(fragments[i]);
        if (const AcDbText* text = AcDbText::cast(fragment))
        {
            // The string is copied because the fragment holding it is deleted at the end of this
            // pass.
            strings.push_back(text->textStringConst());
            positions.push_back(text->position());
        }
        delete fragment;
    }
    // Fixes the number of fragments, so that the comparison below cannot succeed on two empty
    // lists.
    ASSERT_EQ(strings.size(), 3u);

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    // The function captures mtext by reference, and mtext outlives the drawable.
    MTextDrawable drawable([&](AcGiWorldDraw* wd) { vdobDrawMText(wd, &mtext); });
    context.draw(&drawable);
    ASSERT_EQ(list.size(), strings.size());
    for (std::size_t i = 0; i < strings.size(); ++i)
    {
        EXPECT_EQ(list[i].kind, vdhost::GiPrimitive::kText);
        EXPECT_EQ(list[i].text, strings[i]);
        EXPECT_EQ(list[i].charset, 1);
        EXPECT_NEAR(list[i].height, 2.5, 1e-9);
        EXPECT_TRUE(list[i].center.isEqualTo(positions[i]));
    }

    // Without a style record every fragment is skipped.
    AcDbMText unstyled;
    unstyled.setContents(L"Nothing");
    // The context draws into this same list, so the three earlier texts must go before it can be
    // tested for emptiness.
    list.clear();
    MTextDrawable bare([&](AcGiWorldDraw* wd) { vdobDrawMText(wd, &unstyled); });
    context.draw(&bare);
    EXPECT_TRUE(list.empty());

    // Nothing to draw into or with: nothing happens.
    vdobDrawMText(nullptr, &mtext);
    // With a null MText the recorder stays empty, which shows that no blank entity is recorded in
    // its place.
    VdGiWorldDraw recorder;
    vdobDrawMText(&recorder, nullptr);
    EXPECT_EQ(recorder.entityCount(), 0);
}

TEST(vdobCreateWipeout, AnOutlineWithoutExtentGivesNoWipeout)
{
    // Neither an empty outline nor one whose points coincide has a box with a side above 0, so
    // there is no length to use as the image unit.
    EXPECT_EQ(vdobCreateWipeout(AcGePoint2dArray()), nullptr);
    EXPECT_EQ(vdobCreateWipeout(outline({AcGePoint2d(1, 1), AcGePoint2d(1, 1)})), nullptr);
}
} // namespace
} // namespace vdobFunctionsTest
