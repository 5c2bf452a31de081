// Zooms (also inside a layout's viewport), regeneration, view corners and inserts into the
// active space through VdUtAcadX.

#include "VdUtAcadX.h"
#include "vdutBlocks.h"

#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcDbViewport.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdCommandRunner.h"
#include "ed/EdScreen.h"
#include "ed/EdSysVars.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vdUtAcadXTest
{
namespace
{
// Each test works on a fresh document, with db pointing to its database. Neither pointer is owned
// here: the document manager closes the document in TearDown.
class VdUtAcadXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
        // Closing everything first leaves the new document as the only one.
        acDocManager->closeAll();
        doc = acDocManager->createDocument();
        ASSERT_NE(doc, nullptr);
        db = doc->database();
        // View and space settings changed by an earlier test would otherwise carry over. TearDown
        // resets them again for whatever runs next.
        vdhost::resetSystemVariables();
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        vdhost::resetSystemVariables();
        vdhost::unloadAllModules();
    }

    // Returns the new style's id so that a test can compare it with the style of an inserted
    // entity. The checks are EXPECTs because a fatal ASSERT cannot be used in a function that
    // returns a value.
    AcDbObjectId addTextStyle(const wchar_t* name, double oblique, double widthFactor)
    {
        AcDbObjectPointer<AcDbTextStyleTable> table(db->textStyleTableId(), AcDb::kForWrite);
        auto* style = new AcDbTextStyleTableRecord();
        EXPECT_EQ(style->setName(name), Acad::eOk);
        style->setObliquingAngle(oblique);
        style->setXScale(widthFactor);
        AcDbObjectId id;
        // Once added, the record belongs to the database: it is closed afterwards, not deleted.
        EXPECT_EQ(table->add(id, style), Acad::eOk);
        style->close();
        return id;
    }

    // A block "MARK" with a line, a variable attribute "NUM" (default "7") and a constant one.
    void addMarkBlock()
    {
        // The table stays open for write until the function ends, so the block can only be looked
        // up by name after the return.
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForWrite);
        auto* block = new AcDbBlockTableRecord();
        block->setName(L"MARK");
        AcDbObjectId blockId;
        // The record joins the table before it receives entities, which gives them a database to
        // live in.
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        AcDbObjectId id;
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        block->appendAcDbEntity(id, line);
        line->close();
        // The arguments after the point are the text, the tag and the prompt, in that order.
        auto* number = new AcDbAttributeDefinition(AcGePoint3d(0, 1, 0), L"7", L"NUM", L"Номер");
        block->appendAcDbEntity(id, number);
        number->close();
        auto* fixed = new AcDbAttributeDefinition(AcGePoint3d(0, 2, 0), L"X", L"FIX", L"");
        // A constant attribute is drawn from the definition itself, so a reference gets no
        // attribute object for it. The insert test counts on this.
        fixed->setConstant(true);
        block->appendAcDbEntity(id, fixed);
        fixed->close();
        block->close();
    }

    // Returns a copy of the colour, so the entity can close when the function ends.
    static AcCmColor colorOf(AcDbObjectId id)
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        EXPECT_EQ(entity.openStatus(), Acad::eOk);
        return entity->color();
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

// Each step starts from the view the previous one left, so their order matters.
TEST_F(VdUtAcadXTest, ZoomsAndViewCornersByHand)
{
    VdUtAcadX acad;
    vdhost::EdViewState view = vdhost::viewState();
    // The screen is 2:1, so a view 50 high is 100 wide. About the centre (100, 200) that gives x
    // from 50 to 150 and y from 175 to 225, the corners expected below.
    view.screenSize = AcGePoint2d(1000, 500);
    view.viewSize = 50;
    view.viewCtr = AcGePoint3d(100, 200, 0);
    ASSERT_TRUE(vdhost::setViewState(view));
    AcGePoint3d upperLeft;
    AcGePoint3d lowerRight;
    ASSERT_EQ(acad.getScreenCorners(upperLeft, lowerRight), 1);
    EXPECT_EQ(upperLeft, AcGePoint3d(50, 225, 0));
    EXPECT_EQ(lowerRight, AcGePoint3d(150, 175, 0));

    acad.ZoomCenter(AcGePoint3d(10, 20, 0), 0.0); // keeps the height
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(10, 20, 0));
    EXPECT_EQ(vdhost::viewState().viewSize, 50.0);
    acad.ZoomCenter(AcGePoint3d(10, 20, 0), 8.0);
    // A height above zero replaces the current one, whereas the 0.0 before left it at 50.
    EXPECT_EQ(vdhost::viewState().viewSize, 8.0);

    // 100 wide on a 2:1 screen needs 50 of height.
    acad.ZoomWindow(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 10, 0));
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(50, 5, 0));
    EXPECT_DOUBLE_EQ(vdhost::viewState().viewSize, 50.0);
    ASSERT_EQ(acad.getScreenCorners(upperLeft, lowerRight), 1);
    // Half of the height 50 above the centre (50, 5) is y = 30, and half of the width 100 to its
    // left is x = 0.
    EXPECT_EQ(upperLeft, AcGePoint3d(0, 30, 0));

    AcDbObjectId id;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
    auto* line = new AcDbLine(AcGePoint3d(-4, -2, 0), AcGePoint3d(4, 30, 0));
    ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    // An object open for write cannot be opened for read by others, so the line and the space are
    // both closed before the extents are asked for.
    space.close();
    acad.ZoomExtents();
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(0, 14, 0));
    // The line spans 8 by 32 about (0, 14). On a 2:1 screen the width needs a height of only 4, so
    // the 32 decides, with no margin added.
    EXPECT_DOUBLE_EQ(vdhost::viewState().viewSize, 32.0);

    // Counted from here, so that regenerations caused by the zooms above do not matter.
    const Adesk::UInt32 regens = vdhost::regenCount(doc);
    acad.Regen();
    EXPECT_EQ(vdhost::regenCount(doc), regens + 1);
}

// A viewport shows model space about a centre at a scale, turned so that the UCS X axis runs
// to the right; paper space is active again afterwards.
TEST_F(VdUtAcadXTest, AViewportZoomsAboutTheCentreAtTheScaleTurnedToTheUcs)
{
    // Leaves model space for the layout, where floating viewports can be used; with TILEMODE 1 the
    // call answers 0, as the end of the test shows.
    ASSERT_EQ(db->setTilemode(false), Acad::eOk);
    AcDbObjectId id;
    {
        // The inner scope closes the paper space record before the zoom runs.
        AcDbObjectPointer<AcDbBlockTableRecord> paper(db->paperSpaceId(), AcDb::kForWrite);
        auto* viewport = new AcDbViewport();
        viewport->setCenterPoint(AcGePoint3d(150, 100, 0));
        viewport->setWidth(240.0);
        viewport->setHeight(180.0);
        ASSERT_EQ(paper->appendAcDbEntity(id, viewport), Acad::eOk);
        viewport->close();
    }
    // A UCS turned 30 degrees: the world X axis lies at -30 degrees (330) on its plane.
    const double a = M_PI / 6;
    ASSERT_EQ(db->setUcs(AcGePoint3d(0, 0, 0), AcGeVector3d(std::cos(a), std::sin(a), 0),
                         AcGeVector3d(-std::sin(a), std::cos(a), 0)),
              Acad::eOk);
    // Kept to show that the zoom changes the viewport's view and not the one of paper space.
    const vdhost::EdViewState paper = vdhost::viewState();
    VdUtAcadX acad;
    ASSERT_EQ(acad.ZoomCenterInPViewPort(id.asOldId(), AcGePoint2d(100, 0), 1.0 / 500.0), 1);
    {
        AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
        ASSERT_EQ(viewport.openStatus(), Acad::eOk);
        // The twist is the UCS angle taken backwards and brought into the range from 0 to 2 pi:
        // 360 - 30 = 330 degrees.
        EXPECT_NEAR(viewport->twistAngle(), 2 * M_PI - a, 1e-12);
        EXPECT_NEAR(viewport->customScale(), 1.0 / 500.0, 1e-15);
        // The viewport's height divided by its scale: 180 / (1/500) = 90000 units of model space.
        EXPECT_NEAR(viewport->viewHeight(), 90000.0, 1e-6);
        // The centre (100, 0) turned by -30 degrees on the display.
        EXPECT_NEAR(viewport->viewCenter().x, 100 * std::cos(a), 1e-9);
        // With a = 30 degrees the view centre is about (86.6, -50).
        EXPECT_NEAR(viewport->viewCenter().y, -100 * std::sin(a), 1e-9);
    }
    // No viewport is left active, so a later insert or zoom works on paper space again.
    EXPECT_TRUE(vdhost::activeFloatingViewport().isNull());
    EXPECT_EQ(vdhost::viewState().viewCtr, paper.viewCtr);
    EXPECT_EQ(vdhost::viewState().viewSize, paper.viewSize);

    // Not a viewport, a scale that is no scale, and model space (TILEMODE 1): 0.
    AcDbObjectId lineId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> paperSpace(db->paperSpaceId(), AcDb::kForWrite);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        ASSERT_EQ(paperSpace->appendAcDbEntity(lineId, line), Acad::eOk);
        line->close();
    }
    // The id is valid and the line can be opened; it is refused because it is not a viewport.
    EXPECT_EQ(acad.ZoomCenterInPViewPort(lineId.asOldId(), AcGePoint2d(0, 0), 1.0), 0);
    // The height is divided by the scale, so zero has no meaning as one.
    EXPECT_EQ(acad.ZoomCenterInPViewPort(id.asOldId(), AcGePoint2d(0, 0), 0.0), 0);
    EXPECT_TRUE(vdhost::activeFloatingViewport().isNull());
    {
        AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
        // The refused calls left the scale of the first zoom as it was.
        EXPECT_NEAR(viewport->customScale(), 1.0 / 500.0, 1e-15);
    }
    ASSERT_EQ(db->setTilemode(true), Acad::eOk);
    // Viewport and scale are both acceptable here, so the refusal comes from model space being
    // active.
    EXPECT_EQ(acad.ZoomCenterInPViewPort(id.asOldId(), AcGePoint2d(0, 0), 1.0), 0);
}

// Inserts the same block three times, in model space, in a layout and through an entered viewport,
// and checks the owner each time.
TEST_F(VdUtAcadXTest, BlocksGoToTheActiveSpaceWithTheirAttributesAndTheStyleAsked)
{
    addMarkBlock();
    const AcDbObjectId style = addTextStyle(L"Наклонный", 0.25, 0.8);
    VdUtAcadX acad;
    // The colour is passed as text here and as a number in the two later inserts. The style is
    // meant for the attributes, since a block reference has none of its own.
    const AcDbObjectId id = acad.InsertBlock(L"MARK", AcGePoint3d(10, 20, 0), M_PI / 2, AcGeScale3d(2, 2, 1),
                                             CString(L"3"), L"", L"Наклонный");
    ASSERT_FALSE(id.isNull());
    {
        AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
        ASSERT_EQ(reference.openStatus(), Acad::eOk);
        // No layout has been switched to yet, so the active space is model space.
        EXPECT_EQ(reference->ownerId(), db->modelSpaceId());
        EXPECT_EQ(reference->position(), AcGePoint3d(10, 20, 0));
        EXPECT_DOUBLE_EQ(reference->rotation(), M_PI / 2);
        EXPECT_EQ(reference->colorIndex(), 3);
        // The caller owns the iterator and deletes it after the loop.
        AcDbObjectIterator* it = reference->attributeIterator();
        int count = 0;
        for (; !it->done(); it->step())
        {
            AcDbObjectPointer<AcDbAttribute> attribute(it->objectId(), AcDb::kForRead);
            ASSERT_EQ(attribute.openStatus(), Acad::eOk);
            EXPECT_STREQ(attribute->textStringConst(), L"7");
            EXPECT_EQ(attribute->textStyle(), style);
            // Slant and width factor come from the text style's record; setting the style id alone
            // would not show in these two values.
            EXPECT_DOUBLE_EQ(attribute->oblique(), 0.25);
            EXPECT_DOUBLE_EQ(attribute->widthFactor(), 0.8);
            // The definition's (0, 1) turned a quarter, doubled and moved to (10, 20).
            EXPECT_NEAR(attribute->position().x, 8.0, 1e-9);
            // In numbers: (0, 1) doubled is (0, 2), a quarter turn makes it (-2, 0), and the move
            // gives (8, 20).
            EXPECT_NEAR(attribute->position().y, 20.0, 1e-9);
            ++count;
        }
        delete it;
        EXPECT_EQ(count, 1); // the constant one stays in the block
    }

    // In a layout with no viewport entered: paper space.
    ASSERT_EQ(db->setTilemode(false), Acad::eOk);
    const AcDbObjectId onPaper =
        acad.InsertBlock(L"MARK", AcGePoint3d(0, 0, 0), 0.0, AcGeScale3d(), -1, L"", L"");
    AcDbObjectPointer<AcDbEntity> entity(onPaper, AcDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Acad::eOk);
    EXPECT_EQ(entity->ownerId(), db->paperSpaceId());
    EXPECT_TRUE(entity->color().isByLayer()); // -1 keeps what it got
    // The pointer lives to the end of the test, so the entity is closed by hand before the next
    // steps.
    entity.close();

    // With a viewport entered: model space.
    {
        AcDbObjectPointer<AcDbBlockTableRecord> paper(db->paperSpaceId(), AcDb::kForWrite);
        AcDbObjectId viewportId;
        auto* viewport = new AcDbViewport();
        // The layout needs a viewport before acedMspace() has anything to enter.
        ASSERT_EQ(paper->appendAcDbEntity(viewportId, viewport), Acad::eOk);
        viewport->close();
    }
    // TILEMODE stays 0: model space is reached through the viewport, which is the case that
    // looking at TILEMODE alone would get wrong.
    ASSERT_EQ(acedMspace(), Acad::eOk);
    const AcDbObjectId inViewport =
        acad.InsertBlock(L"MARK", AcGePoint3d(0, 0, 0), 0.0, AcGeScale3d(), -1, L"", L"");
    // Back to paper space before the result is read; the owner was settled at the time of the
    // insert.
    ASSERT_EQ(acedPspace(), Acad::eOk);
    AcDbObjectPointer<AcDbEntity> modelEntity(inViewport, AcDb::kForRead);
    ASSERT_EQ(modelEntity.openStatus(), Acad::eOk);
    EXPECT_EQ(modelEntity->ownerId(), db->modelSpaceId());

    // An unknown block name gives a null id, which callers must test before they open it.
    EXPECT_TRUE(acad.InsertBlock(L"NONE", AcGePoint3d(), 0.0, AcGeScale3d(), 1, L"", L"").isNull());
}

TEST_F(VdUtAcadXTest, TextsTakeColourLayerStyleAndRotation)
{
    {
        // The layer has to be in the drawing, and the table closed, before the text asks for it by
        // name.
        AcDbObjectPointer<AcDbLayerTable> table(db->layerTableId(), AcDb::kForWrite);
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(L"Надписи");
        AcDbObjectId layerId;
        ASSERT_EQ(table->add(layerId, layer), Acad::eOk);
        layer->close();
    }
    const AcDbObjectId style = addTextStyle(L"Узкий", 0.0, 0.7);
    VdUtAcadX acad;
    // Three numbers with commas are read as red, green and blue, which gives a true colour and not
    // an index.
    const AcDbObjectId id = acad.InsertText(L"ПК 10", AcGePoint3d(1, 2, 0), 2.5, 0.5, CString(L"255,128,0"),
                                            L"Надписи", L"Узкий");
    ASSERT_FALSE(id.isNull());
    {
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        ASSERT_EQ(text.openStatus(), Acad::eOk);
        EXPECT_STREQ(text->textStringConst(), L"ПК 10");
        EXPECT_EQ(text->position(), AcGePoint3d(1, 2, 0));
        EXPECT_DOUBLE_EQ(text->height(), 2.5);
        EXPECT_DOUBLE_EQ(text->rotation(), 0.5);
        EXPECT_EQ(text->textStyle(), style);
        // The width factor is taken from the style, as with the block attributes above.
        EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
        ACHAR* layer = text->layer();
        EXPECT_STREQ(layer, L"Надписи");
        // layer() hands out a string the caller must free.
        acutDelString(layer);
        const AcCmColor color = text->color();
        EXPECT_TRUE(color.isByColor());
        EXPECT_EQ(color.red(), 255);
        EXPECT_EQ(color.green(), 128);
        EXPECT_EQ(color.blue(), 0);
    }

    // Colour texts: an index, "-1", and a book the platform does not know (colour unchanged).
    struct Case
    {
        const wchar_t* text;
        bool byLayer;
        int index;
    };
    // 256 is the colour index that means ByLayer. The last two rows end there because the new text
    // keeps the colour it started with: "-1" asks for that, and the unknown book cannot be
    // resolved.
    const Case cases[] = {{L"1", false, 1}, {L"-1", true, 256}, {L"NoSuchBook|Red", true, 256}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const AcDbObjectId t = acad.InsertText(L"a", AcGePoint3d(), 1.0, 0.0, CString(c.text), L"", L"");
        const AcCmColor color = colorOf(t);
        EXPECT_EQ(color.isByLayer(), c.byLayer);
        EXPECT_EQ(color.colorIndex(), c.index);
    }
    // The same function also takes a plain colour index in place of the text.
    const AcDbObjectId indexed = acad.InsertText(L"a", AcGePoint3d(), 1.0, 0.0, 5, L"", L"");
    EXPECT_EQ(colorOf(indexed).colorIndex(), 5);
}
// A multiline text takes colour, layer, style, rotation and height, on a background fill
// framed by the text itself; in a layout with no viewport entered it goes to paper space.
TEST_F(VdUtAcadXTest, MultilineTextsSitOnABackgroundFill)
{
    const AcDbObjectId style = addTextStyle(L"Узкий", 0.0, 0.7);
    VdUtAcadX acad;
    const AcDbObjectId id =
        acad.InsertMText(L"ПК 10\\PОсь 1", AcGePoint3d(5, 6, 0), 3.5, 0.25, CString(L"2"), L"0", L"Узкий");
    ASSERT_FALSE(id.isNull());
    {
        AcDbObjectPointer<AcDbMText> text(id, AcDb::kForRead);
        ASSERT_EQ(text.openStatus(), Acad::eOk);
        EXPECT_EQ(text->ownerId(), db->modelSpaceId());
        // \P is the paragraph break of multiline text; it stays in the contents as written, so the
        // text has two lines.
        EXPECT_STREQ(text->contentsConst(), L"ПК 10\\PОсь 1");
        EXPECT_EQ(text->location(), AcGePoint3d(5, 6, 0));
        EXPECT_DOUBLE_EQ(text->textHeight(), 3.5);
        EXPECT_NEAR(text->rotation(), 0.25, 1e-12);
        EXPECT_EQ(text->width(), 0.0); // no wrapping
        // With this attachment the insertion point is the upper left corner of the text.
        EXPECT_EQ(text->attachment(), AcDbMText::kTopLeft);
        EXPECT_EQ(text->textStyle(), style);
        EXPECT_EQ(text->colorIndex(), 2);
        EXPECT_TRUE(text->backgroundFillOn());
        // Starts at 0.0, so the check for 1.0 fails if the call does not fill it in.
        double factor = 0.0;
        text->getBackgroundScaleFactor(factor);
        EXPECT_EQ(factor, 1.0);
    }
    // A style that does not exist keeps the drawing's current one; "-1" keeps the colour.
    const AcDbObjectId plain = acad.InsertMText(L"a", AcGePoint3d(), 2.0, 0.0, CString(L"-1"), L"", L"НЕТ");
    {
        AcDbObjectPointer<AcDbMText> text(plain, AcDb::kForRead);
        ASSERT_EQ(text.openStatus(), Acad::eOk);
        // Compared with the database's current style, not with a fixed name, so the check holds
        // whatever that style is.
        EXPECT_EQ(text->textStyle(), db->textstyle());
        EXPECT_TRUE(text->color().isByLayer());
    }
    ASSERT_EQ(db->setTilemode(false), Acad::eOk);
    const AcDbObjectId onPaper = acad.InsertMText(L"b", AcGePoint3d(), 2.0, 0.0, CString(L"-1"), L"", L"");
    AcDbObjectPointer<AcDbEntity> entity(onPaper, AcDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Acad::eOk);
    EXPECT_EQ(entity->ownerId(), db->paperSpaceId());
}

// The utilities' insert functions go through the automation wrapper and mirror the rotation
// when the UCS is seen from below.
TEST_F(VdUtAcadXTest, InsertFunctionsMirrorTheRotationSeenFromBelow)
{
    // The block function needs MARK in the drawing; the two text functions need nothing prepared.
    addMarkBlock();
    // Reads the rotation of whichever kind of entity was inserted. cast() gives null for another
    // class, so the first match decides.
    auto rotationOf = [](const AcDbObjectId& id)
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        EXPECT_EQ(entity.openStatus(), Acad::eOk);
        if (auto* text = AcDbText::cast(entity.object()))
            return text->rotation();
        if (auto* reference = AcDbBlockReference::cast(entity.object()))
            return reference->rotation();
        if (auto* mtext = AcDbMText::cast(entity.object()))
            return mtext->rotation();
        // Equal to none of the expected angles, 0.5 and about 2.64, so an entity of some other
        // kind fails the comparison.
        return -1.0;
    };
    const AcGeScale3d unit(1.0);
    // In the world UCS, seen from above, the three functions pass the angle on unchanged.
    EXPECT_DOUBLE_EQ(rotationOf(vddbInsertText(L"a", AcGePoint3d(), 1.0, 0.5, L"-1", L"", L"")), 0.5);
    EXPECT_DOUBLE_EQ(rotationOf(vddbInsertBlock(L"MARK", AcGePoint3d(), 0.5, unit, L"-1", L"", L"")), 0.5);
    EXPECT_NEAR(rotationOf(vddbInsertMText(L"a", AcGePoint3d(), 1.0, 0.5, L"-1", L"", L"")), 0.5, 1e-12);

    // Y turned down: the UCS's Z axis is the WCS's -Z.
    ASSERT_EQ(db->setUcs(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, -1, 0)), Acad::eOk);
    // The angle is mirrored about the vertical, pi - 0.5 or about 2.64, and not merely negated to
    // -0.5. The X axis has stayed where it was; only Y and Z have turned over.
    EXPECT_NEAR(rotationOf(vddbInsertText(L"a", AcGePoint3d(), 1.0, 0.5, L"-1", L"", L"")),
                std::numbers::pi - 0.5, 1e-12);
    EXPECT_NEAR(rotationOf(vddbInsertBlock(L"MARK", AcGePoint3d(), 0.5, unit, L"-1", L"", L"")),
                std::numbers::pi - 0.5, 1e-12);
    EXPECT_NEAR(rotationOf(vddbInsertMText(L"a", AcGePoint3d(), 1.0, 0.5, L"-1", L"", L"")),
                std::numbers::pi - 0.5, 1e-12);
    // A missing block comes back as a null id through this function too, also with the UCS turned
    // over.
    EXPECT_TRUE(vddbInsertBlock(L"NO SUCH BLOCK", AcGePoint3d(), 0.0, unit, L"-1", L"", L"").isNull());
}
} // namespace
} // namespace vdUtAcadXTest
