// The conversion of a drawing from before the sections container: an alignment without one
// gets a container and the group "ВСЕ_ЛИНИИ"; a loose sample line of its number is attached and
// rebuilt on it, one of no converted number is erased; alignments that have a container and
// their lines are left alone; a second run changes nothing.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbSampleGroup.h"
#include "VdStStylesApp.h"
#include "vdscFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"

namespace vdscConvertOldSectionsTest
{
namespace
{
class ConvertTest : public SampleLineTest
{
protected:
    int containersInModelSpace() const
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step())
        {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                continue;
            if (VdDbSections::cast(entity) != nullptr)
                ++count;
            entity->close();
        }
        delete it;
        space->close();
        return count;
    }
    // A sample line of the entity number, attached to nothing.
    AcDbObjectId looseLine(long number, double station) const
    {
        auto* line = new VdDbSampleLine;
        line->setNumber(number);
        line->setStation(station);
        line->setGeometryWidth(M_PI / 2.0, 10.0, 10.0);
        return addToModelSpace(line);
    }
};

TEST_F(ConvertTest, OldAlignmentsGetContainersAndTheirLines)
{
    const AcDbObjectId attached = addLineAt(20.0);
    auto* old = new VdDbAlignment;
    old->plan().append(new VdRsEntityTangent(0.0, 50.0, 100.0, 50.0));
    old->setNumber(5);
    const AcDbObjectId oldAlignment = addToModelSpace(old);
    const AcDbObjectId mine = looseLine(5, 30.0);
    const AcDbObjectId orphan = looseLine(9, 30.0);
    ASSERT_EQ(containersInModelSpace(), 1);

    vdscConvertOldSections();
    EXPECT_EQ(vdscIsLineRactorActive(), 1);
    ASSERT_EQ(containersInModelSpace(), 2);
    AcDbObjectId containerId;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(oldAlignment, AcDb::kForRead);
        containerId = alignment->sectionsId();
    }
    ASSERT_FALSE(containerId.isNull());
    {
        AcDbObjectPointer<VdDbSections> container(containerId, AcDb::kForRead);
        ASSERT_EQ(container.openStatus(), Acad::eOk);
        EXPECT_EQ(container->alignmentId(), oldAlignment);
        EXPECT_EQ(container->number(), 5);
        ASSERT_EQ(container->lineCount(), 1);
        EXPECT_EQ(container->lineAt(0), mine);
        ASSERT_EQ(container->groupCount(), 1);
        AcDbObjectPointer<VdDbSampleGroup> group(container->groupAt(0), AcDb::kForRead);
        EXPECT_STREQ(group->name(), L"ВСЕ_ЛИНИИ");
        EXPECT_EQ(group->type(), VdSc::kSampleGroupAll);
        EXPECT_EQ(group->lineCount(), 1);
    }
    {
        AcDbObjectPointer<VdDbSampleLine> line(mine, AcDb::kForRead);
        EXPECT_EQ(line->sectionsId(), containerId);
        EXPECT_NEAR(line->middlePoint().x, 30.0, 1e-9);
        EXPECT_NEAR(line->middlePoint().y, 50.0, 1e-9);
    }
    {
        AcDbObjectPointer<VdDbSampleLine> line(orphan, AcDb::kForRead, true);
        EXPECT_TRUE(line->isErased());
        AcDbObjectPointer<VdDbSampleLine> kept(attached, AcDb::kForRead);
        EXPECT_EQ(kept->sectionsId(), sectionsId);
    }

    vdscConvertOldSections();
    EXPECT_EQ(containersInModelSpace(), 2);
}
// The drawing version record of the styles module set to the version.
void setDrawingVersion(AcDbDatabase* db, int version)
{
    AcDbObjectId productId;
    {
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
        named->getAt(L"Vardino", productId);
        named->close();
    }
    AcDbObjectId recordId;
    {
        AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForRead);
        ASSERT_EQ(product.openStatus(), Acad::eOk);
        product->getAt(L"DRAWING_VERSION", recordId);
    }
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Acad::eOk);
    resbuf* chain = acutBuildList(90, static_cast<Adesk::Int32>(version), 0);
    record->setFromRbChain(*chain);
    acutRelRb(chain);
}

// Loading a drawing converts it only when the styles module accepts the drawing.
TEST_F(ConvertTest, OnlyAcceptedDrawingsAreConvertedAtLoad)
{
    auto* old = new VdDbAlignment;
    old->plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
    old->setNumber(3);
    addToModelSpace(old);
    VdStStylesApp::prepareDrawing(db);
    setDrawingVersion(db, 1);
    ASSERT_EQ(vdstIsDrawingValid(doc), 0);
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(containersInModelSpace(), 1);

    VdStStylesApp::prepareDrawing(db);
    setDrawingVersion(db, 0);
    ASSERT_NE(vdstIsDrawingValid(doc), 0);
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(containersInModelSpace(), 2);
}
} // namespace
} // namespace vdscConvertOldSectionsTest
