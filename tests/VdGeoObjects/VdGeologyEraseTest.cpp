// Erasing and unerasing the geology objects: children leave and re-enter their owners' lists,
// the site erases and unerases its children, a borehole its column views, and ERASE then UNDO
// leaves every list as it was. Owners that cannot be opened are passed over.

#include "GeologyTestSupport.h"

#include "VdDbGeologyExtendedData.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeElement.h"

#include "db/DbUndo.h"

#include <string>

namespace vdGeologyEraseTest
{
// Builds one small set of linked objects for each test: a site with two elements, an aquifer, two
// boreholes and an extended data object that lists both boreholes. The tests erase by id through
// eraseObject, then look at single lists or compare the text from lists() taken before and after.
// Because an object already open can block another open, the tests keep their pointers in short
// blocks and close them before the next erase or undo.
class EraseTest : public GeologyTest
{
protected:
    void SetUp() override
    {
        GeologyTest::SetUp();
        site = addSite();
        element = addElement(site, L"1");
        other = addElement(site, L"2");
        aquifer = addAquifer(site, L"W");
        // The same element fills the first and third layers, so erasing it has to remove two
        // entries that are not neighbours. Of 2.0 + 1.0 + 3.0 only the middle 1.0 is left, which
        // is the depth the element test expects.
        borehole = addBorehole(site, L"С-1", AcGePoint3d(0.0, 0.0, 100.0),
                               {{element, 2.0}, {other, 1.0}, {element, 3.0}});
        // This borehole has a single layer, so erasing the element empties it.
        second = addBorehole(site, L"С-2", AcGePoint3d(10.0, 0.0, 101.0), {{element, 4.0}});
        view = addElement(AcDbObjectId::kNull, L"Колонка"); // a styled entity standing in for a column view
        {
            // The aquifer is entered twice here and once in the second borehole, so its erase must
            // clear repeated entries as well as several owners.
            AcDbObjectPointer<VdDbGeologyBorehole> open(borehole, AcDb::kForWrite);
            open->aquiferAppend(aquifer, 1.0);
            open->aquiferAppend(aquifer, 2.5);
            open->viewAppend(view);
        }
        {
            AcDbObjectPointer<VdDbGeologyBorehole> open(second, AcDb::kForWrite);
            open->aquiferAppend(aquifer, 0.5);
        }
        auto* data = new VdDbGeologyExtendedData(site, AcDbObjectId::kNull);
        data->boreholeAppend(borehole);
        data->boreholeAppend(second);
        extendedData = addToModelSpace(data);
        // The object is reopened by id because updateReferences is called only once it is in the
        // drawing and has an id that other lists can hold.
        AcDbObjectPointer<VdDbGeologyExtendedData> open(extendedData, AcDb::kForWrite);
        open->updateReferences();
    }

    // Every list of the site, the boreholes and the extended data, as text.
    std::string lists() const
    {
        std::string text;
        // Each list ends with a bar, so an id that moved from one list to the next changes the
        // text even when the sequence of ids stays the same.
        const auto ids = [&](const AcDbObjectIdArray& list)
        {
            for (int i = 0; i < list.length(); ++i)
                text += std::to_string(list[i].asOldId()) + " ";
            text += "| ";
        };
        {
            // The last argument lets erased objects open too. The text can then be taken while the
            // site, a borehole or the extended data is erased.
            AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead, true);
            AcDbObjectIdArray list;
            open->elementObjectIdArray(list);
            ids(list);
            open->aquiferObjectIdArray(list);
            ids(list);
            open->boreholeObjectIdArray(list);
            ids(list);
            open->extendedDataObjectIdArray(list);
            ids(list);
        }
        for (const AcDbObjectId& id : {borehole, second})
        {
            AcDbObjectPointer<VdDbGeologyBorehole> open(id, AcDb::kForRead, true);
            // Layers are written as id and power, for example 2.000000 after the colon, so a
            // changed power or order shows up. Aquifers follow by id only.
            for (int i = 0; i < open->elementCount(); ++i)
                text += std::to_string(open->elementAt(i)->elementId().asOldId()) + ":" +
                        std::to_string(open->elementAt(i)->power()) + " ";
            for (int i = 0; i < open->aquiferCount(); ++i)
                text += std::to_string(open->aquiferAt(i)->aquiferId().asOldId()) + " ";
            AcDbObjectIdArray views;
            open->viewObjectIdArray(views);
            ids(views);
        }
        AcDbObjectPointer<VdDbGeologyExtendedData> data(extendedData, AcDb::kForRead, true);
        for (int i = 0; i < data->boreholeCount(); ++i)
            text += std::to_string(data->boreholeId(i).asOldId()) + " ";
        return text;
    }

    // Erases, or with false unerases, and closes the object on return. An erased object opens only
    // when asked for, hence the negated flag in the open call. A failed open is recorded as a test
    // failure and its status is returned.
    template <class Class> Acad::ErrorStatus eraseObject(const AcDbObjectId& id, bool erasing = true) const
    {
        AcDbObjectPointer<Class> open(id, AcDb::kForWrite, !erasing);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open.openStatus() == Acad::eOk ? open->erase(erasing) : open.openStatus();
    }

    // An id that does not open at all also gives false, so true means that the object was opened
    // and found erased.
    bool isErased(const AcDbObjectId& id) const
    {
        AcDbObjectPointer<AcDbObject> open(id, AcDb::kForRead, true);
        return open.openStatus() == Acad::eOk && open->isErased();
    }

    // Ids are kept instead of pointers because they go on naming the same objects through erase,
    // unerase and undo.
    AcDbObjectId site;
    AcDbObjectId element;
    AcDbObjectId other;
    AcDbObjectId aquifer;
    AcDbObjectId borehole;
    AcDbObjectId second;
    AcDbObjectId view;
    AcDbObjectId extendedData;
};

TEST_F(EraseTest, AnElementLeavesItsSiteAndItsLayersAndComesBackToTheList)
{
    ASSERT_EQ(eraseObject<VdDbGeologyElement>(element), Acad::eOk);
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        ASSERT_EQ(open->elementCount(), 1);
        EXPECT_EQ(open->elementAt(0), other);
        AcDbObjectPointer<VdDbGeologyBorehole> first(borehole, AcDb::kForRead);
        ASSERT_EQ(first->elementCount(), 1);
        EXPECT_NEAR(first->depth(), 1.0, 1e-12);
        AcDbObjectPointer<VdDbGeologyBorehole> next(second, AcDb::kForRead);
        EXPECT_EQ(next->elementCount(), 0);
    }
    // Unerasing puts it back into the list (once), never takes anything more away.
    ASSERT_EQ(eraseObject<VdDbGeologyElement>(element, false), Acad::eOk);
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
    ASSERT_EQ(open->elementCount(), 2);
    // The element was first in the list before the erase and now comes after the other one:
    // unerasing appends it and does not restore its old place.
    EXPECT_EQ(open->elementAt(1), element);
    AcDbObjectPointer<VdDbGeologyBorehole> first(borehole, AcDb::kForRead);
    // The layers do not come back with the element. The borehole still has only the 1.0 layer,
    // unlike after an undo.
    EXPECT_EQ(first->elementCount(), 1);
}

TEST_F(EraseTest, AnAquiferLeavesItsSiteAndEveryBoreholeAndComesBackToTheList)
{
    ASSERT_EQ(eraseObject<VdDbGeologyAquifer>(aquifer), Acad::eOk);
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        EXPECT_EQ(open->aquiferCount(), 0);
        AcDbObjectPointer<VdDbGeologyBorehole> first(borehole, AcDb::kForRead);
        AcDbObjectPointer<VdDbGeologyBorehole> next(second, AcDb::kForRead);
        EXPECT_EQ(first->aquiferCount(), 0);
        EXPECT_EQ(next->aquiferCount(), 0);
    }
    // The repeated round shows that unerasing adds one entry each time and leaves no duplicate
    // behind.
    ASSERT_EQ(eraseObject<VdDbGeologyAquifer>(aquifer, false), Acad::eOk);
    ASSERT_EQ(eraseObject<VdDbGeologyAquifer>(aquifer), Acad::eOk);
    ASSERT_EQ(eraseObject<VdDbGeologyAquifer>(aquifer, false), Acad::eOk);
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
    ASSERT_EQ(open->aquiferCount(), 1);
    EXPECT_EQ(open->aquiferAt(0), aquifer);
}

// A borehole takes its views with it and keeps their ids, so unerasing brings them back; it
// leaves the extended data's list and re-enters the site's.
TEST_F(EraseTest, ABoreholeTakesItsViewsBothWays)
{
    ASSERT_EQ(eraseObject<VdDbGeologyBorehole>(borehole), Acad::eOk);
    EXPECT_TRUE(isErased(view));
    {
        // The block closes the site and the extended data before the unerase, which has to write
        // to the site's list.
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        ASSERT_EQ(open->boreholeCount(), 1);
        EXPECT_EQ(open->boreholeAt(0), second);
        AcDbObjectPointer<VdDbGeologyExtendedData> data(extendedData, AcDb::kForRead);
        ASSERT_EQ(data->boreholeCount(), 1);
        EXPECT_EQ(data->boreholeId(0), second);
    }
    ASSERT_EQ(eraseObject<VdDbGeologyBorehole>(borehole, false), Acad::eOk);
    EXPECT_FALSE(isErased(view));
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
    EXPECT_EQ(open->boreholeCount(), 2);
    AcDbObjectPointer<VdDbGeologyBorehole> reopened(borehole, AcDb::kForRead);
    // The view id stayed in the borehole while both were erased, and that is how the unerase found
    // the view.
    EXPECT_EQ(reopened->viewCount(), 1);
}

// The site erases its children with itself as their parent (its lists stay whole) and
// unerases them again.
TEST_F(EraseTest, TheSiteErasesAndUnerasesItsChildren)
{
    const std::string before = lists();
    ASSERT_EQ(eraseObject<VdDbGeologySite>(site), Acad::eOk);
    for (const AcDbObjectId& id : {element, other, borehole, second, aquifer, extendedData, view})
        EXPECT_TRUE(isErased(id)) << id.asOldId();
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead, true);
        EXPECT_EQ(open->elementCount(), 2);
        EXPECT_EQ(open->boreholeCount(), 2);
        EXPECT_EQ(open->aquiferCount(), 1);
    }
    ASSERT_EQ(eraseObject<VdDbGeologySite>(site, false), Acad::eOk);
    for (const AcDbObjectId& id : {element, other, borehole, second, aquifer, extendedData, view})
        EXPECT_FALSE(isErased(id)) << id.asOldId();
    // The text also covers layer powers and list order, so the layers that are lost when an
    // element is erased alone must survive when the whole site goes.
    EXPECT_EQ(lists(), before);
}

// ERASE then UNDO of each kind of object leaves every list as it was.
TEST_F(EraseTest, EraseThenUndoLeavesEveryListAsBefore)
{
    // Taken once for all rows. Each undo has to restore this state exactly, since the next row
    // starts from it.
    const std::string before = lists();
    struct Row
    {
        const char* what;
        AcDbObjectId id;
    };
    for (const Row& row : {Row{"borehole", borehole}, Row{"aquifer", aquifer}, Row{"element", element},
                           Row{"extended data", extendedData}, Row{"site", site}})
    {
        SCOPED_TRACE(row.what);
        vdhost::beginUndoGroup(db);
        {
            // The object is closed before the group ends, so one undo takes back the erase with
            // all the list changes it caused.
            AcDbObjectPointer<AcDbObject> open(row.id, AcDb::kForWrite);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            ASSERT_EQ(open->erase(), Acad::eOk);
        }
        vdhost::endUndoGroup(db);
        // A child's erase changes its owners' lists; the site's erase erases its children.
        if (row.id == site)
            EXPECT_TRUE(isErased(element) && isErased(borehole) && isErased(view));
        else
            EXPECT_NE(lists(), before);
        ASSERT_EQ(vdhost::undoLastGroup(db), Acad::eOk);
        EXPECT_FALSE(isErased(row.id));
        // Checked separately because lists() shows only the view's id, which the borehole keeps
        // even while the view is erased.
        EXPECT_FALSE(isErased(view));
        EXPECT_EQ(lists(), before);
    }
}

// An aquifer or element whose site does not open is erased all the same; the site's list is
// left as it is.
TEST_F(EraseTest, AChildWhoseSiteDoesNotOpenIsErasedAllTheSame)
{
    // Held open for write to the end of the test, so the erases below cannot open the site
    // themselves.
    AcDbObjectPointer<VdDbGeologySite> held(site, AcDb::kForWrite); // open elsewhere for write
    EXPECT_EQ(eraseObject<VdDbGeologyAquifer>(aquifer), Acad::eOk);
    EXPECT_EQ(eraseObject<VdDbGeologyElement>(element), Acad::eOk);
    EXPECT_EQ(eraseObject<VdDbGeologyBorehole>(borehole), Acad::eOk);
    // Read through the pointer already held. The counts are those from SetUp, so the list still
    // names objects that are now erased.
    EXPECT_EQ(held->aquiferCount(), 1);
    EXPECT_EQ(held->elementCount(), 2);
    EXPECT_EQ(held->boreholeCount(), 2);
}

// Appending through updateReferences twice leaves one entry.
TEST_F(EraseTest, UpdateReferencesListsAChildOnce)
{
    {
        // SetUp has already listed these three with the site, so each call here is a repeat. The
        // site itself must stay closed until the block ends, because updateReferences needs to
        // reach it.
        AcDbObjectPointer<VdDbGeologyAquifer> open(aquifer, AcDb::kForWrite);
        open->updateReferences();
        AcDbObjectPointer<VdDbGeologyElement> opened(element, AcDb::kForWrite);
        opened->updateReferences();
        AcDbObjectPointer<VdDbGeologyBorehole> hole(borehole, AcDb::kForWrite);
        hole->updateReferences();
    }
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
    EXPECT_EQ(open->aquiferCount(), 1);
    EXPECT_EQ(open->elementCount(), 2);
    EXPECT_EQ(open->boreholeCount(), 2);
}
} // namespace vdGeologyEraseTest
