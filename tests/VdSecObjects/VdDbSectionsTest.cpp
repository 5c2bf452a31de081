// The sections container of an alignment: the exchange sort of its lines (not stable, a line
// that does not open keeps its place, the caller's open line read from the object), free names
// with Cyrillic case folding, the group counter, the child kinds, the erase chain (a direct
// erase refused with 1, a locked layer with 87, an unerase bringing the same lists back) and
// its filing (round trip, version ladder, damaged counts, refused reads).

#include "VdDbSampleLineTestSupport.h"

#include "VdAg.h"
#include "VdDbSampleGroup.h"
#include "VdDbSections.h"
#include "VdDbSectionViewGroup.h"
#include "vdobFunctions.h"

#include "RefusedReads.h"
#include "TempFolder.h"

#include "db/AcDbDwgFiler.h"

#include <gmock/gmock.h>

#include <climits>

namespace vdDbSectionsTest
{
namespace
{
using ::testing::ElementsAreArray;

class SectionsTest : public SampleLineTest
{
protected:
    // Replaces the container's line list by the ids, in that order.
    void setLines(const std::vector<AcDbObjectId>& ids) const
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
        ASSERT_EQ(container.openStatus(), Acad::eOk);
        container->lineRemoveAll();
        for (const AcDbObjectId& id : ids)
            container->lineAppend(id);
    }
    std::vector<AcDbObjectId> sortedLines(const VdDbSampleLine* openLine = nullptr) const
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
        EXPECT_EQ(container.openStatus(), Acad::eOk);
        container->sortLines(openLine);
        AcDbObjectIdArray ids;
        container->lineGetObjectIdArray(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
    void rename(const AcDbObjectId& id, const wchar_t* name) const
    {
        AcDbObjectPointer<VdDbStyleEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        entity->setName(name);
    }
};

// Three lines at 5 (first), 5 (second) and 3 end as 3, the second 5, the first 5: the sort is
// the exchange sort, not a stable one.
TEST_F(SectionsTest, SortLinesIsTheExchangeSortOnStations)
{
    const AcDbObjectId first = addLineAt(5.0);
    const AcDbObjectId second = addLineAt(5.0);
    const AcDbObjectId third = addLineAt(3.0);
    setLines({first, second, third});
    EXPECT_THAT(sortedLines(), ElementsAreArray({third, second, first}));

    // Nothing to do for none or one line.
    setLines({});
    EXPECT_TRUE(sortedLines().empty());
    setLines({second});
    EXPECT_THAT(sortedLines(), ElementsAreArray({second}));
}

// A line held open for write by another command cannot be read: it keeps its place and the
// others are still ordered around it. The caller's own open line is read from the object.
TEST_F(SectionsTest, ALineThatDoesNotOpenKeepsItsPlace)
{
    const AcDbObjectId at30 = addLineAt(30.0);
    const AcDbObjectId held = addLineAt(1.0);
    const AcDbObjectId at10 = addLineAt(10.0);
    const AcDbObjectId at20 = addLineAt(20.0);
    setLines({at30, held, at10, at20});
    {
        AcDbObjectPointer<VdDbSampleLine> open(held, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_THAT(sortedLines(), ElementsAreArray({at10, held, at20, at30}));

        // Given to the sort, the open line takes part with its station (1).
        setLines({at30, held, at10, at20});
        EXPECT_THAT(sortedLines(open.object()), ElementsAreArray({held, at10, at20, at30}));
    }
}

// Names compare without regard to case, Cyrillic included; the excluded line does not count.
TEST_F(SectionsTest, FreeLineAndGroupNamesFoldCyrillicCase)
{
    const AcDbObjectId a = addLineAt(10.0);
    const AcDbObjectId b = addLineAt(20.0);
    rename(a, L"Линия");
    rename(b, L"линия (1)");
    AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForRead);
    ASSERT_EQ(container.openStatus(), Acad::eOk);
    EXPECT_EQ(container->lineIsNameExist(L"ЛИНИЯ", AcDbObjectId::kNull), 1);
    EXPECT_EQ(container->lineIsNameExist(L"ЛИНИЯ", a), 0);
    EXPECT_STREQ(container->lineNextName(L"ЛИНИЯ", AcDbObjectId::kNull), L"ЛИНИЯ (2)");
    EXPECT_STREQ(container->lineNextName(L"ЛИНИЯ", a), L"ЛИНИЯ");
    EXPECT_STREQ(container->lineNextName(L"Новая", AcDbObjectId::kNull), L"Новая");
    container.close();

    auto* group = new VdDbSampleGroup;
    group->setName(L"Группа");
    const AcDbObjectId groupId = addToModelSpace(group);
    AcDbObjectPointer<VdDbSections> writable(sectionsId, AcDb::kForWrite);
    writable->groupAppend(groupId, 0);
    EXPECT_STREQ(writable->groupNextName(L"ГРУППА"), L"ГРУППА (1)");
    // A group held open by another command is skipped, not fatal.
    {
        AcDbObjectPointer<VdDbSampleGroup> held(groupId, AcDb::kForWrite);
        EXPECT_EQ(writable->groupIsNameExist(L"группа"), 0);
    }
}

TEST_F(SectionsTest, GroupCounterAndChildKinds)
{
    const AcDbObjectId line = addLineAt(10.0);
    const AcDbObjectId group = addToModelSpace(new VdDbSampleGroup);
    const AcDbObjectId source = addToModelSpace(new VdDbCrossSectionSource);
    AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
    ASSERT_EQ(container.openStatus(), Acad::eOk);
    const int counter = container->groupNextCounter();
    EXPECT_EQ(container->groupAppend(group, 1), 1);
    // Listed already: refused, but counted all the same.
    EXPECT_EQ(container->groupAppend(group, 1), 0);
    EXPECT_EQ(container->groupNextCounter(), counter + 2);
    EXPECT_EQ(container->groupAppend(group, 0), 0);
    EXPECT_EQ(container->groupNextCounter(), counter + 2);
    container->sourceAppend(source);

    const struct
    {
        long kind;
        std::vector<AcDbObjectId> ids;
    } cases[] = {
        {VdAg::kObjectSampleLine, {line}},
        {VdAg::kObjectSampleGroup, {group}},
        {VdAg::kObjectSectionSource, {source}},
        {VdAg::kObjectSection, {}},
        {VdAg::kObjectAlignment, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        AcDbObjectIdArray ids;
        ids.append(alignmentId); // replaced, never added to
        EXPECT_EQ(container->getChildObjects(c.kind, ids), c.ids.empty() ? 0 : 1);
        EXPECT_EQ(std::vector<AcDbObjectId>(ids.begin(), ids.end()), c.ids);
    }
    container->groupRemoveAll();
    EXPECT_EQ(container->groupCount(), 0);
    EXPECT_EQ(container->groupNextCounter(), counter + 2);
}

// A container goes only with its alignment (or while undoing, or with the erase switch on): a
// direct erase answers 1 and changes nothing.
TEST_F(SectionsTest, ADirectEraseIsRefusedWithStatus1)
{
    const AcDbObjectId line = addLineAt(10.0);
    AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
    ASSERT_EQ(container.openStatus(), Acad::eOk);
    EXPECT_EQ(container->erase(), Acad::eNotImplementedYet);
    EXPECT_FALSE(container->isErased());
    container.close();
    AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
    EXPECT_EQ(open.openStatus(), Acad::eOk);
}

// Through the alignment the container erases its sources, lines and groups and keeps its lists;
// unerasing it (erase switch on) brings the same children back and re-attaches it to the
// alignment.
TEST_F(SectionsTest, EraseChainKeepsTheListsForTheUnerase)
{
    const AcDbObjectId a = addLineAt(10.0);
    const AcDbObjectId b = addLineAt(20.0);
    auto* groupObject = new VdDbSampleGroup;
    groupObject->setSectionsId(sectionsId);
    const AcDbObjectId group = addToModelSpace(groupObject);
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
        container->groupAppend(group, 0);
    }
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        ASSERT_EQ(alignment->erase(), Acad::eOk);
        alignment->setSectionsId(AcDbObjectId::kNull);
    }
    for (const AcDbObjectId& id : {sectionsId, a, b, group})
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_TRUE(entity->isErased());
    }
    {
        AcDbObjectPointer<AcDbEntity> alignment(alignmentId, AcDb::kForWrite, true);
        ASSERT_EQ(alignment->erase(false), Acad::eOk);
    }
    vdobSetEraseEnabled(1);
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite, true);
        ASSERT_EQ(container.openStatus(), Acad::eOk);
        EXPECT_EQ(container->erase(false), Acad::eOk);
        EXPECT_EQ(container->lineCount(), 2);
        EXPECT_EQ(container->groupCount(), 1);
    }
    vdobSetEraseEnabled(0);
    for (const AcDbObjectId& id : {sectionsId, a, b, group})
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        EXPECT_FALSE(entity->isErased());
    }
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    EXPECT_EQ(alignment->sectionsId(), sectionsId);
}

// A line's view on a locked layer stops the erase (87) before anything changes.
TEST_F(SectionsTest, ALockedLayerRefusesTheEraseWith87)
{
    const AcDbObjectId line = addLineAt(10.0);
    const AcDbObjectId view = addView(line);
    lockedLayer(L"Закрытый");
    putOnLayer(view, L"Закрытый");
    vdobSetEraseEnabled(1);
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
        EXPECT_EQ(container->erase(), Acad::eOnLockedLayer);
        EXPECT_FALSE(container->isErased());
    }
    vdobSetEraseEnabled(0);
    AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
    EXPECT_EQ(open.openStatus(), Acad::eOk);
    open.close();
}

// ---------------------------------------------------------------------------------------------
// Filing

// Reads the bytes whole through a filer of the drawing, so the ids resolve in it.
Acad::ErrorStatus readInDrawing(AcDbObject& object, AcDbDatabase* db, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    filer.setBytes(bytes);
    return object.dwgInFieldsWhole(&filer);
}

// The base record of a container, then the given own fields.
std::vector<std::uint8_t> stream(const VdDbSections& base, const std::function<void(AcDbDwgFiler&)>& own)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, base.database());
    EXPECT_EQ(base.VdDbStyleEntity::dwgOutFields(&filer), Acad::eOk);
    own(filer);
    return filer.bytes();
}

TEST_F(SectionsTest, FilingRoundTripAndVersionLadder)
{
    const AcDbObjectId a = addLineAt(10.0);
    const AcDbObjectId b = addLineAt(20.0);
    AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
    ASSERT_EQ(container.openStatus(), Acad::eOk);
    container->groupAppend(a, 1); // any ids do for filing
    container->sourceAppend(b);
    container->sourceAppend(b);
    const std::vector<std::uint8_t> filed = sampleLineFiled(*container);

    VdDbSections copy;
    copy.setDatabaseDefaults(db);
    ASSERT_EQ(readInDrawing(copy, db, filed), Acad::eOk);
    // The copy lives outside the drawing: its entity part differs, so it is compared with itself.
    const std::vector<std::uint8_t> copyFiled = sampleLineFiled(copy);
    EXPECT_EQ(copy.alignmentId(), alignmentId);
    EXPECT_EQ(copy.lineCount(), 2);
    EXPECT_EQ(copy.sourceCount(), 2);
    EXPECT_EQ(copy.groupNextCounter(), 2);

    // Version 0 holds nothing of the class: the defaults stay.
    VdDbSections fresh;
    ASSERT_EQ(sampleLineRead(fresh, stream(fresh, [](AcDbDwgFiler& f) { f.writeUInt32(0); })), Acad::eOk);
    EXPECT_EQ(fresh.lineCount(), 0);
    EXPECT_EQ(fresh.groupNextCounter(), 1);

    // A newer version is refused with 301 and changes nothing.
    EXPECT_EQ(sampleLineRead(copy, stream(copy, [](AcDbDwgFiler& f) { f.writeUInt32(2); })), Acad::eMakeMeProxy);
    EXPECT_EQ(sampleLineFiled(copy), copyFiled);
}

TEST_F(SectionsTest, DamagedCountsNeverSizeAList)
{
    VdDbSections container;
    const auto withLineCount = [&](Adesk::Int32 count)
    {
        return stream(container,
                      [&](AcDbDwgFiler& f)
                      {
                          f.writeUInt32(1);
                          f.writeSoftPointerId(AcDbObjectId::kNull);
                          f.writeInt32(count);
                          f.writeInt32(0); // groups
                          f.writeInt32(0); // sources
                          f.writeInt32(7); // counter
                      });
    };
    // A negative count gives an empty list and the rest is read.
    ASSERT_EQ(sampleLineRead(container, withLineCount(-5)), Acad::eOk);
    EXPECT_EQ(container.lineCount(), 0);
    EXPECT_EQ(container.groupNextCounter(), 7);
    // A count far beyond the record fails at once; nothing changes.
    const std::vector<std::uint8_t> before = sampleLineFiled(container);
    EXPECT_NE(sampleLineRead(container, withLineCount(INT_MAX)), Acad::eOk);
    EXPECT_EQ(sampleLineFiled(container), before);
}

TEST_F(SectionsTest, RefusedReadsChangeNothing)
{
    const AcDbObjectId a = addLineAt(10.0);
    AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
    container->sourceAppend(a);
    container->groupAppend(a, 1);
    VdDbSections target;
    target.setAlignmentId(a);
    checkRefusedReads(*container, target, "VdDbSections");
}
// The container, a group and a view group come back from a drawing file with their lists, the
// ids pointing at the same objects of the read drawing.
TEST_F(SectionsTest, TheListsComeBackFromADrawingFile)
{
    const AcDbObjectId line = addLineAt(10.0);
    auto* groupObject = new VdDbSampleGroup;
    groupObject->setSectionsId(sectionsId);
    groupObject->setType(VdSc::kSampleGroupAll);
    groupObject->setName(L"ВСЕ_ЛИНИИ");
    const AcDbObjectId group = addToModelSpace(groupObject);
    auto* viewGroupObject = new VdDbSectionViewGroup;
    viewGroupObject->setSampleGroupId(group);
    const AcDbObjectId viewGroup = addToModelSpace(viewGroupObject);
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
        container->groupAppend(group, 1);
        container->sourceAppend(line);
        AcDbObjectPointer<VdDbSampleGroup> open(group, AcDb::kForWrite);
        ASSERT_EQ(open->updateGroup(container.object(), nullptr, 0), 1);
        open->viewGroupAppend(viewGroup);
    }
    const TempFolder folder;
    const std::string path = (folder / "sections.vdw").string();
    const std::wstring file(path.begin(), path.end());
    ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);

    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(file.c_str()), Acad::eOk);
    const auto inRead = [&](const AcDbObjectId& id)
    {
        AcDbObjectId found;
        EXPECT_EQ(read.getAcDbObjectId(found, false, id.handle()), Acad::eOk);
        return found;
    };
    AcDbObjectPointer<VdDbSections> container(inRead(sectionsId), AcDb::kForRead);
    ASSERT_EQ(container.openStatus(), Acad::eOk);
    EXPECT_EQ(container->alignmentId(), inRead(alignmentId));
    ASSERT_EQ(container->lineCount(), 1);
    EXPECT_EQ(container->lineAt(0), inRead(line));
    ASSERT_EQ(container->groupCount(), 1);
    EXPECT_EQ(container->groupAt(0), inRead(group));
    EXPECT_EQ(container->sourceAt(0), inRead(line));
    EXPECT_EQ(container->groupNextCounter(), 2);
    AcDbObjectPointer<VdDbSampleGroup> readGroup(inRead(group), AcDb::kForRead);
    ASSERT_EQ(readGroup.openStatus(), Acad::eOk);
    EXPECT_STREQ(readGroup->name(), L"ВСЕ_ЛИНИИ");
    EXPECT_EQ(readGroup->type(), VdSc::kSampleGroupAll);
    EXPECT_DOUBLE_EQ(readGroup->endStation(), 200.0);
    ASSERT_EQ(readGroup->lineCount(), 1);
    EXPECT_EQ(readGroup->lineAt(0), inRead(line));
    ASSERT_EQ(readGroup->viewGroupCount(), 1);
    AcDbObjectPointer<VdDbSectionViewGroup> readViewGroup(readGroup->viewGroupAt(0), AcDb::kForRead);
    ASSERT_EQ(readViewGroup.openStatus(), Acad::eOk);
    EXPECT_EQ(readViewGroup->sampleGroupId(), inRead(group));
}
} // namespace
} // namespace vdDbSectionsTest
