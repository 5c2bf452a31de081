// The volumes object tree: "Vardino"/"Volume"/"CorridorAssembly" made once; compute objects
// appended into it as owned entries under free names, with their material sections made and
// their alignment linked, kept through a drawing file; the material sections of all compute
// objects in object order; entries added, renamed and removed by trimmed name.

#include "VolumeRoadTest.h"

#include "TempFolder.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSection.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdVlObjectManager.h"
#include "vdvlFunctions.h"

#include "VdDbTreeNode.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"
#include "ed/acedRedraw.h"
#include "win/WinString.h"

#include <string>
#include <vector>

namespace vdVlObjectManagerTest
{
namespace
{
// The fixture and its tests drive the volumes object manager over the base fixture's drawing. A
// compute object starts outside the drawing, is handed to the manager, and the outcome is read
// back from three sides: the manager's lists, the compute object's own section list and the keys
// of the list node. The tests share the drawing, the alignment, the sample group and its lines
// with the base class. Open pointers sit in inner blocks so that they close before the next
// manager call, which has to open the same node or object itself.
class VdVlObjectManagerTest : public VolumeRoadTest
{
protected:
    void SetUp() override
    {
        VolumeRoadTest::SetUp();
        // A fatal assertion in SetUp keeps the test body from running, so manager() can
        // dereference the pointer without a check of its own.
        ASSERT_NE(vdvlObjectManager(), nullptr);
        // The drawing loaded again with the volumes module: its tree and reactor.
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    }

    VdVlObjectManager& manager() const { return *vdvlObjectManager(); }

    // A compute object of the road's alignment with one set of the materials given.
    static VdDbVolumeComputeMaterials* computeObject(const wchar_t* name, const AcDbObjectId& alignment,
                                                     const std::vector<const wchar_t*>& materials)
    {
        // The raw pointer belongs to the caller until an append succeeds. Tests whose append is
        // refused have to delete it themselves.
        auto* compute = new VdDbVolumeComputeMaterials;
        compute->setName(name);
        compute->setAlignmentId(alignment);
        // An empty list leaves the object without any set, which suits tests that only look at
        // names, ownership or order.
        if (!materials.empty())
        {
            auto* set = new VdDbVolumeMaterialSet;
            set->setName(L"Набор");
            for (const wchar_t* material : materials)
                EXPECT_NE(set->materialAppend(CString(material)), nullptr);
            compute->addMaterialSet(set);
        }
        return compute;
    }

    // Asks the manager for the ids and checks its return value on the way. The database is passed
    // on as given, so the same helper reads the working drawing, a second one or one read from a
    // file.
    std::vector<AcDbObjectId> objects(VdVl::ObjectType type, AcDbDatabase* in) const
    {
        AcDbObjectIdArray ids;
        // The null id is a leftover planted on purpose: if the manager appended without emptying
        // the array, an empty tree would give one id instead of none.
        ids.append(AcDbObjectId::kNull); // emptied first
        const int any = manager().getObjectArray(type, ids, in);
        // The return value is a flag and not a count: it is 1 for one id as well as for ten, and 0
        // when nothing was found.
        EXPECT_EQ(any, ids.isEmpty() ? 0 : 1);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }

    // Reads the list kept by the compute object itself, so that it can be compared with the
    // manager's. A failed open is recorded as a test failure and gives an empty list, never a
    // dereference of an unopened object.
    std::vector<AcDbObjectId> sectionsOf(const AcDbObjectId& computeId) const
    {
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(computeId, AcDb::kForRead);
        EXPECT_EQ(compute.openStatus(), Acad::eOk);
        AcDbObjectIdArray ids;
        if (compute.openStatus() == Acad::eOk)
            compute->getMaterialSections(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }

    // Searches the node's entries by index and returns the key of the first one holding the id, or
    // a text no test uses as a name. An id entered under several keys gives just the first. The
    // node is opened for read, so callers must not hold it for write.
    CString keyOf(const AcDbObjectId& id) const
    {
        AcDbObjectPointer<VdDbTreeNode> node(manager().root(VdVl::kObjectComputeMaterials, db),
                                             AcDb::kForRead);
        EXPECT_EQ(node.openStatus(), Acad::eOk);
        // The open status is part of the loop condition, so a node that did not open is never
        // asked for its count.
        for (int i = 0; node.openStatus() == Acad::eOk && i < node->count(); ++i)
        {
            CString key;
            AcDbObjectId held;
            node->at(i, key, held);
            if (held == id)
                return key;
        }
        return CString(L"<none>");
    }
};
} // namespace

TEST_F(VdVlObjectManagerTest, TheTreeIsMadeOnceUnderTheProductDictionary)
{
    const AcDbObjectId volume = manager().root(db);
    const AcDbObjectId list = manager().root(VdVl::kObjectComputeMaterials, db);
    ASSERT_FALSE(volume.isNull());
    ASSERT_FALSE(list.isNull());
    {
        // The dictionaries are walked by hand from the named objects dictionary, so the ids the
        // manager returned are checked against a path that does not go through it.
        AcDbObjectPointer<AcDbDictionary> named(db->namedObjectsDictionaryId(), AcDb::kForRead);
        AcDbObjectId product;
        ASSERT_EQ(named->getAt(L"Vardino", product), Acad::eOk);
        AcDbObjectPointer<AcDbDictionary> productOpen(product, AcDb::kForRead);
        AcDbObjectId found;
        ASSERT_EQ(productOpen->getAt(L"Volume", found), Acad::eOk);
        EXPECT_EQ(found, volume);
        // The corridors module's dictionary stays beside it.
        EXPECT_TRUE(productOpen->has(L"Corridor"));
        AcDbObjectPointer<AcDbDictionary> volumeOpen(volume, AcDb::kForRead);
        ASSERT_EQ(volumeOpen->getAt(L"CorridorAssembly", found), Acad::eOk);
        EXPECT_EQ(found, list);
        AcDbObjectPointer<VdDbTreeNode> node(list, AcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        EXPECT_EQ(node->key(), CString(L"CorridorAssembly"));
        EXPECT_EQ(node->count(), 0);
    }
    // A second call reports success as well, and the ids taken before it must still hold: a tree
    // made anew would show up as different ids.
    EXPECT_EQ(manager().createDatabase(db), 1);
    EXPECT_EQ(manager().root(db), volume);
    EXPECT_EQ(manager().root(VdVl::kObjectComputeMaterials, db), list);
    // Material sections have no node, hence the null root. Their list can still be asked for, and
    // is empty here because there is no compute object to list any.
    EXPECT_TRUE(manager().root(VdVl::kObjectMaterialSection, db).isNull());
    EXPECT_TRUE(objects(VdVl::kObjectComputeMaterials, db).empty());
    EXPECT_TRUE(objects(VdVl::kObjectMaterialSection, db).empty());
}

// The compute object joins the drawing owned by the node: listed under its trimmed name, which
// it takes as its name, its sections made for every line of the group and listed by the lines,
// its alignment linked. A second object of the same name is listed and named with a free name
// beside it, so renaming it renames its own entry and leaves the first's.
TEST_F(VdVlObjectManagerTest, AnAppendedComputeObjectIsOwnedListedMeasuredAndLinked)
{
    const AcDbObjectId list = manager().root(VdVl::kObjectComputeMaterials, db);
    // The spaces around the name are there to be trimmed: the key and the object's name must both
    // come out without them.
    const AcDbObjectId first = manager().vddbAppendComputeMaterial(
        computeObject(L"  Объёмы ", alignmentId, {L"Выемка"}), groupId, db);
    ASSERT_FALSE(first.isNull());
    {
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(first, AcDb::kForRead);
        ASSERT_EQ(compute.openStatus(), Acad::eOk);
        EXPECT_EQ(compute->ownerId(), list);
        EXPECT_EQ(compute->name(), CString(L"Объёмы"));
        EXPECT_EQ(compute->sampleGroupId(), groupId);
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        EXPECT_EQ(alignment->volumeComputeMaterialsId(), first);
    }
    EXPECT_EQ(keyOf(first), CString(L"Объёмы"));
    {
        // The call returns 1 when the id is in the node and reports the kind of entry through its
        // second argument. That starts as false, so true can only come from the call.
        AcDbObjectPointer<VdDbTreeNode> node(list, AcDb::kForRead);
        bool owned = false;
        ASSERT_EQ(node->getObjectReferenceType(first, owned), 1);
        EXPECT_TRUE(owned);
    }
    // Section i must belong to line i, and each line must hold that one section and no other. With
    // a single compute object in the drawing, its list is also the manager's whole list.
    const std::vector<AcDbObjectId> sections = sectionsOf(first);
    ASSERT_EQ(sections.size(), lineIds.size());
    for (size_t i = 0; i < lineIds.size(); ++i)
        EXPECT_EQ(materialSectionsOf(lineIds[i]), std::vector<AcDbObjectId>{sections[i]}) << i;
    EXPECT_EQ(objects(VdVl::kObjectMaterialSection, db), sections);

    // The name differs from the first only in case, which already counts as taken. The new object
    // keeps its own spelling and gets the first free number: "объёмы" becomes "объёмы (1)".
    const AcDbObjectId second = manager().vddbAppendComputeMaterial(computeObject(L"объёмы", alignmentId, {}),
                                                                    AcDbObjectId::kNull, db);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(keyOf(second), CString(L"объёмы (1)"));
    EXPECT_EQ(objects(VdVl::kObjectComputeMaterials, db), (std::vector<AcDbObjectId>{first, second}));
    {
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(second, AcDb::kForWrite);
        ASSERT_EQ(compute.openStatus(), Acad::eOk);
        EXPECT_EQ(compute->name(), CString(L"объёмы (1)"));
        // Only the object is renamed here, not the node. The entry's key is read after the block
        // has closed the object, and it must have followed.
        compute->setName(L"Другие");
    }
    EXPECT_EQ(keyOf(second), CString(L"Другие"));
    EXPECT_EQ(keyOf(first), CString(L"Объёмы"));
}

// With the name and all its numbered candidates taken among the keys, the object is refused
// rather than entered over another object's entry.
TEST_F(VdVlObjectManagerTest, AComputeObjectWithoutAFreeNameIsRefused)
{
    {
        // The node is filled in its own block because the append has to open it. Left open here,
        // it would cause a refusal for another reason than the one tested.
        AcDbObjectPointer<VdDbTreeNode> node(manager().root(VdVl::kObjectComputeMaterials, db),
                                             AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        // Only the keys matter, so ids already at hand serve as values. The plain name and the
        // numbers 1 to 999 make 1000 entries.
        node->setAtReference(L"Занято", alignmentId);
        for (int i = 1; i <= 999; ++i)
            node->setAtReference(L"Занято (" + CString(std::to_wstring(i).c_str()) + L")", groupId);
    }
    // Trimmed, the name meets the plain entry, and every candidate from "Занято (1)" to "Занято
    // (999)" is taken too.
    auto* compute = computeObject(L" Занято", alignmentId, {L"Выемка"});
    EXPECT_TRUE(manager().vddbAppendComputeMaterial(compute, groupId, db).isNull());
    EXPECT_TRUE(compute->objectId().isNull());
    // The leading space is still there: a refused object is not even renamed to its trimmed name.
    EXPECT_EQ(compute->name(), CString(L" Занято"));
    // The object never received an id, so it is still the caller's to delete.
    delete compute;
    const std::vector<AcDbObjectId> listed = objects(VdVl::kObjectComputeMaterials, db);
    // Still 1000 entries, and below the first one still holds its old id under its old key:
    // nothing was added or overwritten. The lines have no sections either, although a sample group
    // was passed.
    ASSERT_EQ(listed.size(), 1000u);
    EXPECT_EQ(listed.front(), alignmentId);
    EXPECT_EQ(keyOf(alignmentId), CString(L"Занято"));
    for (const AcDbObjectId& line : lineIds)
        EXPECT_TRUE(materialSectionsOf(line).empty());
}

// Without the node, or with the node open elsewhere, nothing joins the drawing and the object
// stays the caller's.
TEST_F(VdVlObjectManagerTest, AComputeObjectWithoutAnOpenNodeStaysTheCallers)
{
    auto* compute = computeObject(L"Объёмы", alignmentId, {L"Выемка"});
    {
        // Holding the node for write makes the manager's own attempt to open it fail.
        AcDbObjectPointer<VdDbTreeNode> held(manager().root(VdVl::kObjectComputeMaterials, db),
                                             AcDb::kForWrite);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        EXPECT_TRUE(manager().vddbAppendComputeMaterial(compute, groupId, db).isNull());
    }
    EXPECT_TRUE(compute->objectId().isNull());
    EXPECT_TRUE(manager().vddbAppendComputeMaterial(nullptr, groupId, db).isNull());
    // A new drawing for which createDatabase was not called, so it has no list node. The same
    // compute object is offered again, which also shows that the first refusal left it usable.
    AcDbDatabase empty(true, true);
    EXPECT_TRUE(manager().vddbAppendComputeMaterial(compute, groupId, &empty).isNull());
    EXPECT_TRUE(compute->objectId().isNull());
    delete compute;
    for (const AcDbObjectId& line : lineIds)
        EXPECT_TRUE(materialSectionsOf(line).empty());
    // The link from the alignment must be missing as well. Set before the refusal, it would point
    // to an object that never joined the drawing.
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    EXPECT_TRUE(alignment->volumeComputeMaterialsId().isNull());
}

// The object joins the drawing it is given, not the working one.
TEST_F(VdVlObjectManagerTest, AComputeObjectJoinsTheGivenDrawing)
{
    AcDbDatabase other(true, true);
    // A new drawing has no tree until this call, and without its node the append would be refused.
    ASSERT_EQ(manager().createDatabase(&other), 1);
    // Alignment and group are null because the fixture's ids belong to the other drawing.
    const AcDbObjectId id = manager().vddbAppendComputeMaterial(
        computeObject(L"Объёмы", AcDbObjectId::kNull, {}), AcDbObjectId::kNull, &other);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), &other);
    EXPECT_EQ(objects(VdVl::kObjectComputeMaterials, &other), std::vector<AcDbObjectId>{id});
    EXPECT_TRUE(objects(VdVl::kObjectComputeMaterials, db).empty());
}

// Saved and read back, the tree still owns and lists the compute object.
TEST_F(VdVlObjectManagerTest, TheAppendedComputeObjectIsSavedWithTheDrawing)
{
    const AcDbObjectId id = manager().vddbAppendComputeMaterial(computeObject(L"Объёмы", alignmentId, {}),
                                                                AcDbObjectId::kNull, db);
    ASSERT_FALSE(id.isNull());
    TempFolder folder("vd-volume-tree");
    const std::string file = (folder.path() / "tree.vdw").string();
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file).c_str()), Acad::eOk);
    // Built without default contents, as readDwgFile expects of the database it fills.
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file).c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> listed = objects(VdVl::kObjectComputeMaterials, &again);
    ASSERT_EQ(listed.size(), 1u);
    // Object ids differ between two databases even for the same saved object. The handle is what
    // the file keeps, so handles are compared.
    EXPECT_EQ(listed[0].handle(), id.handle());
    AcDbObjectPointer<VdDbVolumeComputeMaterials> read(listed[0], AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    EXPECT_EQ(read->name(), CString(L"Объёмы"));
    // The owner is looked up in the drawing that was read, since the node has another id there
    // than in the one saved.
    EXPECT_EQ(read->ownerId(), manager().root(VdVl::kObjectComputeMaterials, &again));
}

// Two compute objects listing 6 and 4 sections: the 10 ids in the order of the objects. (The
// objects are made first: making one clears the sections of the alignment's lines.)
TEST_F(VdVlObjectManagerTest, MaterialSectionsComeInTheOrderOfTheComputeObjects)
{
    std::vector<AcDbObjectId> computes;
    for (const wchar_t* name : {L"Первый", L"Второй"})
    {
        // No group is passed, so the append makes no sections and the ones added below are the
        // only ones.
        computes.push_back(manager().vddbAppendComputeMaterial(computeObject(name, alignmentId, {}),
                                                               AcDbObjectId::kNull, db));
        ASSERT_FALSE(computes.back().isNull());
    }
    std::vector<AcDbObjectId> expected;
    // The counts differ, 6 and 4, so swapped objects would change the result and not just look
    // alike.
    for (const auto& [computeId, count] : {std::pair{computes[0], 6}, std::pair{computes[1], 4}})
    {
        std::vector<AcDbObjectId> made;
        for (int i = 0; i < count; ++i)
            made.push_back(addMaterialSection(lineIds[static_cast<size_t>(i) % lineIds.size()], computeId));
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(computeId, AcDb::kForWrite);
        ASSERT_EQ(compute.openStatus(), Acad::eOk);
        for (const AcDbObjectId& section : made)
            compute->addMaterialSectionId(section);
        // The expected list grows object by object: positions 0 to 5 come from the first, 6 to 9
        // from the second.
        expected.insert(expected.end(), made.begin(), made.end());
    }
    EXPECT_EQ(objects(VdVl::kObjectMaterialSection, db), expected);
    // Regenerating them updates each section, then the display once; compute objects are no
    // entities and are passed over.
    vdhost::clearRedrawRequests();
    manager().updateObjects(VdVl::kObjectMaterialSection, db);
    EXPECT_EQ(vdhost::updatedEntities(), expected);
    // Ten sections are updated but the display only once, after them.
    EXPECT_EQ(vdhost::displayUpdateCount(), 1);
    vdhost::clearRedrawRequests();
    // The requests were cleared just before, so the counts below belong to this call alone: no
    // entity updated, yet still one display update.
    manager().updateObjects(VdVl::kObjectComputeMaterials, db);
    EXPECT_TRUE(vdhost::updatedEntities().empty());
    EXPECT_EQ(vdhost::displayUpdateCount(), 1);
}

// Material sections serve as the entered objects here, as these calls work on names and ids. The
// order of the renames matters, because each one starts from the keys the previous one left.
TEST_F(VdVlObjectManagerTest, EntriesAreAddedRenamedAndRemovedByTrimmedName)
{
    const AcDbObjectId a = addMaterialSection(lineIds[0], AcDbObjectId::kNull);
    const AcDbObjectId b = addMaterialSection(lineIds[1], AcDbObjectId::kNull);
    EXPECT_EQ(manager().addObject(VdVl::kObjectComputeMaterials, L"  Первый ", a, db), 1);
    EXPECT_EQ(manager().addObject(VdVl::kObjectComputeMaterials, L"Второй", b, db), 1);
    EXPECT_EQ(objects(VdVl::kObjectComputeMaterials, db), (std::vector<AcDbObjectId>{a, b}));
    EXPECT_EQ(keyOf(a), CString(L"Первый"));
    {
        AcDbObjectPointer<VdDbTreeNode> node(manager().root(VdVl::kObjectComputeMaterials, db),
                                             AcDb::kForRead);
        // Starts as true, so false must come from the call: addObject enters a reference, unlike
        // the append, which makes the node the owner.
        bool owned = true;
        ASSERT_EQ(node->getObjectReferenceType(a, owned), 1);
        EXPECT_FALSE(owned);
    }
    // A change of case only is allowed, because the name it collides with is the entry's own.
    EXPECT_EQ(manager().renameObject(VdVl::kObjectComputeMaterials, L"Первый", L"ПЕРВЫЙ", db), 1);
    // Refused since "Второй" is taken by the other entry. The old name is found despite its case,
    // as the last rename with the same old name shows by succeeding.
    EXPECT_EQ(manager().renameObject(VdVl::kObjectComputeMaterials, L"Первый", L"второй", db), 0);
    EXPECT_EQ(manager().renameObject(VdVl::kObjectComputeMaterials, L"Нет", L"Другой", db), 0);
    EXPECT_EQ(manager().renameObject(VdVl::kObjectComputeMaterials, L"Первый", L"Третий", db), 1);
    EXPECT_EQ(keyOf(a), CString(L"Третий"));
    // Removal goes by id, so it works whatever the entry is called by now.
    EXPECT_EQ(manager().removeObject(VdVl::kObjectComputeMaterials, a, db), 1);
    EXPECT_EQ(objects(VdVl::kObjectComputeMaterials, db), std::vector<AcDbObjectId>{b});
    // Material sections have no node.
    EXPECT_EQ(manager().addObject(VdVl::kObjectMaterialSection, L"x", a, db), 0);
    EXPECT_EQ(manager().removeObject(VdVl::kObjectMaterialSection, a, db), 0);
    EXPECT_EQ(manager().renameObject(VdVl::kObjectMaterialSection, L"x", L"y", db), 0);
}

// Names of compute objects are the node's keys (without case); names of material sections are
// their own (with case).
TEST_F(VdVlObjectManagerTest, FreeNamesAreFoundAmongKeysAndSectionNames)
{
    // Both names are free when they are appended and are kept as given, which takes the plain name
    // and the number 1.
    for (const wchar_t* name : {L"Объёмы", L"Объёмы (1)"})
        ASSERT_FALSE(
            manager()
                .vddbAppendComputeMaterial(computeObject(name, alignmentId, {}), AcDbObjectId::kNull, db)
                .isNull());
    // The answer is 1 if the name is taken. Without makeUnique the name is left untouched, spaces
    // included. With it the name is trimmed and numbered if needed, and the answer is 0 because
    // the resulting name is free.
    struct Row
    {
        VdVl::ObjectType type;
        const wchar_t* name;
        int makeUnique;
        int answer;
        const wchar_t* after;
    };
    // In the second row " ОБЪЁМЫ " is trimmed, meets "Объёмы", then "ОБЪЁМЫ (1)" meets "Объёмы
    // (1)", so number 2 is the first free one. In the last row "СЕЧЕНИЕ" differs from the
    // section's name in case and so counts as free.
    const Row rows[] = {
        {VdVl::kObjectComputeMaterials, L" ОБЪЁМЫ ", 0, 1, L" ОБЪЁМЫ "},
        {VdVl::kObjectComputeMaterials, L" ОБЪЁМЫ ", 1, 0, L"ОБЪЁМЫ (2)"},
        {VdVl::kObjectComputeMaterials, L"Объёмы", 1, 0, L"Объёмы (2)"},
        {VdVl::kObjectComputeMaterials, L" Новые ", 1, 0, L"Новые"},
        {VdVl::kObjectComputeMaterials, L"Новые", 0, 0, L"Новые"},
        {VdVl::kObjectMaterialSection, L"Сечение", 1, 0, L"Сечение (1)"},
        {VdVl::kObjectMaterialSection, L"СЕЧЕНИЕ", 0, 0, L"СЕЧЕНИЕ"},
    };
    auto* section = new VdDbVolumeMaterialSection;
    section->setName(L"Сечение");
    const AcDbObjectId computeId = objects(VdVl::kObjectComputeMaterials, db).front();
    const AcDbObjectId sectionId = addMaterialSection(lineIds[0], computeId, section);
    {
        // The manager gathers material sections from the lists of the compute objects, so the
        // section is entered in one before its name is looked for.
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(computeId, AcDb::kForWrite);
        compute->addMaterialSectionId(sectionId);
    }
    for (const Row& row : rows)
    {
        // A fresh copy for each row, because the call may rewrite the name it is given.
        CString name = row.name;
        EXPECT_EQ(manager().isObjectExist(row.type, name, row.makeUnique, db), row.answer)
            << std::wstring(row.name);
        EXPECT_EQ(name, CString(row.after)) << std::wstring(row.name);
    }
}
} // namespace vdVlObjectManagerTest
