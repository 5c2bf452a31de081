// The contour preview: what the module-wide preview store holds, drawn in the preview colour by
// every preview entity, for the drawn regeneration types only; saved as a bare entity.

#include "SrfTestSupport.h"
#include "TempFolder.h"
#include "VdDbContourPreview.h"
#include "vdobFunctions.h"

#include "db/AcDbBlockTableRecordIterator.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/CPtrArray.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vdDbContourPreviewTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

// Fills the module-wide preview store with two segments before each test and empties it
// afterwards. The preview entities are given no geometry of their own, so whatever they draw comes
// from this store.
class VdDbContourPreviewTest : public SrfModuleTest
{
protected:
    void SetUp() override
    {
        SrfModuleTest::SetUp();
        CPtrArray* store = vdobGetPreviewIsolinesArray();
        // Clears what earlier code may have left, so the counts in the tests start from exactly
        // two segments.
        store->RemoveAll();
        store->Add(m_first);
        store->Add(m_second);
    }
    void TearDown() override
    {
        // The store holds pointers into this fixture's arrays, so they must be taken out before
        // the fixture is destroyed.
        vdobGetPreviewIsolinesArray()->RemoveAll();
        SrfModuleTest::TearDown();
    }

    static vdhost::GiDisplayList drawn(VdDbContourPreview& preview, AcGiRegenType regen = kAcGiStandardDisplay)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setRegenType(regen);
        context.draw(&preview);
        return list;
    }

    // One array is one store entry: the start and the end point of a segment.
    AcGePoint3d m_first[2] = {AcGePoint3d(0, 0, 100), AcGePoint3d(10, 0, 100)};
    AcGePoint3d m_second[2] = {AcGePoint3d(10, 0, 101), AcGePoint3d(10, 5, 101)};
};

TEST_F(VdDbContourPreviewTest, EveryPreviewDrawsTheStoredSegmentsInThePreviewColour)
{
    AcCmColor green;
    green.setColorIndex(3);
    // The colour is set for the module and not on an entity, so both previews must show it.
    vdobSetPreviewIsolinesColor(green);
    VdDbContourPreview a;
    VdDbContourPreview b;
    for (VdDbContourPreview* preview : {&a, &b})
    {
        const vdhost::GiDisplayList list = drawn(*preview);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].points, (std::vector<AcGePoint3d>{m_first[0], m_first[1]}));
        EXPECT_EQ(list[1].points, (std::vector<AcGePoint3d>{m_second[0], m_second[1]}));
        for (const auto& primitive : list)
            EXPECT_EQ(primitive.traits.color.colorIndex(), 3);
    }

    // A new colour shows at the next drawing.
    AcCmColor red;
    red.setColorIndex(1);
    vdobSetPreviewIsolinesColor(red);
    // Preview a was not touched since its last drawing; the colour is looked up each time it
    // draws.
    EXPECT_EQ(drawn(a)[0].traits.color.colorIndex(), 1);

    // Only the regenerations 2 to 6 draw; an empty store draws nothing.
    for (const AcGiRegenType regen : {kAcGiHideOrShadeCommand, kAcGiRenderCommand, kAcGiForExplode,
                                      kAcGiSaveWorldDrawForProxy})
        EXPECT_EQ(drawn(a, regen).size(), 2u) << regen;
    // These two values lie just outside the drawn range, one on either side.
    for (const AcGiRegenType regen : {eAcGiRegenTypeInvalid, kAcGiMaxRegenType})
        EXPECT_TRUE(drawn(a, regen).empty()) << regen;
    vdobGetPreviewIsolinesArray()->RemoveAll();
    EXPECT_TRUE(drawn(a).empty());
}

TEST_F(VdDbContourPreviewTest, ASavedPreviewKeepsItsLayerAndShowsTheStoreAfterReopening)
{
    TempFolder folder("vd-contour-preview");
    const std::filesystem::path drawing = folder.path() / "preview.vdw";
    {
        // The inner scope destroys the first database before the file is read again.
        AcDbDatabase db;
        auto* preview = new VdDbContourPreview;
        preview->setDatabaseDefaults(&db);
        preview->setColorIndex(4);
        addToModel(db, preview);
        ASSERT_EQ(db.saveAs(drawing.wstring().c_str()), Acad::eOk);
    }
    // Built without default contents, since readDwgFile supplies them.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(drawing.wstring().c_str()), Acad::eOk);
    AcDbObjectPointer<AcDbBlockTable> table(reopened.blockTableId(), AcDb::kForRead);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(table->getAt(L"*Model_Space", model, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* iterator = nullptr;
    model->newIterator(iterator);
    int found = 0;
    for (; !iterator->done(); iterator->step())
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(iterator->getEntity(entity, AcDb::kForRead), Acad::eOk);
        // The cast gives null for entities of other classes, which are skipped but still closed
        // below.
        if (auto* preview = VdDbContourPreview::cast(entity))
        {
            ++found;
            EXPECT_EQ(preview->colorIndex(), 4);
            // The file carries only the entity with its properties. The two segments come from the
            // store, which SetUp filled and which is still filled now.
            EXPECT_EQ(drawn(*preview).size(), 2u);
        }
        entity->close();
    }
    // The caller owns the iterator; it goes before the record it walks is closed.
    delete iterator;
    model->close();
    EXPECT_EQ(found, 1);
}
} // namespace
} // namespace vdDbContourPreviewTest
