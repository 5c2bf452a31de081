// The volume computation object: the volume formulas, the naming of its material sets, its list
// of section ids, the sections it builds (one per set, material and sample line, in that order,
// in its own drawing), the rebuild that erases the old ones first, erase and unerase with the
// alignment's link, copies and the drawing record of every version.

#include "RefusedReads.h"
#include "VolumeRoadTest.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSection.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"
#include "VdVlDatabaseReactor.h"

#include "VdDbAlignment.h"

#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vdDbVolumeComputeMaterialsTest
{
namespace
{
// gtest compares and prints std::wstring by content, while two raw wchar_t pointers would be
// compared by address. The cast picks CString's conversion to a character pointer explicitly.
std::wstring text(const CString& value)
{
    return std::wstring(static_cast<const wchar_t*>(value));
}

// A set of the name with materials of the names (style ids left null).
VdDbVolumeMaterialSet* makeSet(const wchar_t* name, const std::vector<std::wstring>& materials = {})
{
    // The caller gets a raw pointer and hands it to addMaterialSet, which keeps this very object
    // (the naming test compares the pointers). No test deletes a set it has added.
    auto* set = new VdDbVolumeMaterialSet;
    set->setName(name);
    // Materials are appended in the order given, so materialAt(0) is the first name. Tests that
    // add criteria or check section order rely on this.
    for (const std::wstring& material : materials)
        set->materialAppend(CString(material.c_str()));
    return set;
}

// Mode 0 averages the end areas, mode 1 is the prismoid (A1 + A2 + sqrt(A1 * A2)) / 3 * L, and
// another mode gives 0 instead of falling back to one of the two.
TEST(VdDbVolumeComputeMaterials, CalculateVolumeByMode)
{
    struct Case
    {
        double area1, area2, length;
        int mode;
        double volume;
    };
    // The first row by mode 0 is (36 + 64) / 2 * 20 = 1000. With a zero end area the root
    // vanishes, so mode 1 gives the pyramid: (0 + 20 + 0) / 3 * 5 = 33.33. Modes 2 and -1 lie on
    // either side of the valid range.
    const Case cases[] = {
        {36.0, 64.0, 20.0, 0, 1000.0},
        // (36 + 64 + 48) / 3 * 20
        {36.0, 64.0, 20.0, 1, 986.6666666666666},
        {10.0, 20.0, 5.0, 0, 75.0},
        {10.0, 20.0, 5.0, 1, (30.0 + std::sqrt(200.0)) / 3.0 * 5.0},
        {0.0, 20.0, 5.0, 1, 100.0 / 3.0},
        {36.0, 64.0, 20.0, 2, 0.0},
        {36.0, 64.0, 20.0, -1, 0.0},
    };
    // A tolerance is needed because the root and the division by three are not exact in binary, so
    // the literal volumes can differ in the last digits.
    for (const Case& c : cases)
        EXPECT_NEAR(VdDbVolumeComputeMaterials::calculateVolume(c.area1, c.area2, c.length, c.mode), c.volume, 1e-9)
            << c.area1 << " " << c.area2 << " " << c.length << " mode " << c.mode;
    // The prismoid of equal ends is the prism.
    EXPECT_DOUBLE_EQ(VdDbVolumeComputeMaterials::calculateVolume(7.5, 7.5, 4.0, 1), 30.0);
}

TEST(VdDbVolumeComputeMaterials, SetsOfOneNameAreNumberedAndLookedUpCaseSensitively)
{
    // The sets go in with the names of the first list, in order, and must end up with the names of
    // the second at the same indexes.
    struct Case
    {
        std::vector<std::wstring> added;
        std::vector<std::wstring> names;
    };
    // In the third row "N (1)" and the first "N" are free and stay as given. The second "N" is
    // taken, "N (1)" is taken as well, so it becomes "N (2)". The last row reaches the same number
    // with the first two names swapped.
    const Case cases[] = {
        {{L"N", L"N", L"N"}, {L"N", L"N (1)", L"N (2)"}},
        // Another letter case is another name.
        {{L"N", L"n"}, {L"N", L"n"}},
        // A taken "N (1)" sends the numbering on, the scan starting over.
        {{L"N (1)", L"N", L"N"}, {L"N (1)", L"N", L"N (2)"}},
        {{L"N", L"N (1)", L"N"}, {L"N", L"N (1)", L"N (2)"}},
    };
    for (const Case& c : cases)
    {
        VdDbVolumeComputeMaterials compute;
        // addMaterialSet answers the index of the new set, which is always the end of the list
        // here: renaming a set does not move it.
        for (size_t i = 0; i < c.added.size(); ++i)
        {
            VdDbVolumeMaterialSet* set = makeSet(c.added[i].c_str());
            EXPECT_EQ(compute.addMaterialSet(set), static_cast<int>(i));
            EXPECT_EQ(compute.materialSetAt(static_cast<int>(i)), set);
        }
        ASSERT_EQ(compute.materialSetCount(), static_cast<int>(c.names.size()));
        // Looking each set up by its final name must lead back to the same index. This would fail
        // if two sets shared a name, since one look-up could not answer both.
        for (size_t i = 0; i < c.names.size(); ++i)
        {
            EXPECT_EQ(text(compute.materialSetAt(static_cast<int>(i))->name()), c.names[i]) << i;
            EXPECT_EQ(compute.materialSetAt(CString(c.names[i].c_str())), compute.materialSetAt(static_cast<int>(i)));
        }
    }

    VdDbVolumeComputeMaterials compute;
    // A null set is refused with -1 and leaves no empty slot behind, so a caller can tell the
    // failure from a valid index.
    EXPECT_EQ(compute.addMaterialSet(nullptr), -1);
    EXPECT_EQ(compute.materialSetCount(), 0);
    compute.addMaterialSet(makeSet(L"Земляные работы"));
    compute.addMaterialSet(makeSet(L"Покрытие"));
    // This differs from the stored name only in the case of its first letter. A Cyrillic name is
    // used so that the comparison is also checked outside ASCII.
    EXPECT_EQ(compute.materialSetAt(L"земляные работы"), nullptr);
    EXPECT_EQ(compute.materialSetAt(L"Нет"), nullptr);
    // Removal closes the gap: the set that was at index 1 is now found at 0, so indexes held from
    // before a removal no longer fit.
    compute.removeMaterialSetAt(0);
    ASSERT_EQ(compute.materialSetCount(), 1);
    EXPECT_EQ(text(compute.materialSetAt(0)->name()), L"Покрытие");
}

// An index out of range names no set: the look-up answers null and the removal does nothing,
// at either end of the list and far beyond it.
TEST(VdDbVolumeComputeMaterials, IndexesOutOfRangeNameNoSet)
{
    VdDbVolumeComputeMaterials compute;
    // With an empty list index 0 is out of range too, so both neighbours and 0 itself must be
    // harmless.
    for (const int index : {-1, 0, 1})
    {
        EXPECT_EQ(compute.materialSetAt(index), nullptr) << index;
        compute.removeMaterialSetAt(index);
    }
    EXPECT_EQ(compute.materialSetCount(), 0);
    compute.addMaterialSet(makeSet(L"Земляные работы"));
    compute.addMaterialSet(makeSet(L"Покрытие"));
    // With two sets, 2 is the first index past the end. The extremes catch a bounds check that
    // does arithmetic on the index and overflows. The smallest int is written as a difference
    // because 2147483648 is not an int literal that could be negated.
    for (const int index : {-1, 2, 3, -2147483647 - 1, 2147483647})
    {
        EXPECT_EQ(compute.materialSetAt(index), nullptr) << index;
        compute.removeMaterialSetAt(index);
        ASSERT_EQ(compute.materialSetCount(), 2) << index;
    }
    // Checking both names shows that the refused removals neither dropped nor reordered a set,
    // which the count alone would not show.
    EXPECT_EQ(text(compute.materialSetAt(0)->name()), L"Земляные работы");
    EXPECT_EQ(text(compute.materialSetAt(1)->name()), L"Покрытие");
}

// The volumes road (four sample lines in a sample group, the module loaded, which registers the
// volume classes) and compute objects of its alignment.
class ComputeMaterialsTest : public VolumeRoadTest
{
protected:
    // The base set-up has to run first, as it provides the road whose line ids are copied here.
    // The copy is an AcDbObjectIdArray so that it can be compared directly with the arrays the
    // compute object fills.
    void SetUp() override
    {
        VolumeRoadTest::SetUp();
        for (const AcDbObjectId& line : lineIds)
            lines.append(line);
    }

    // A compute object of the road's alignment with sets of the given materials, added to the
    // drawing (not created); its id.
    AcDbObjectId addCompute(const std::vector<std::vector<std::wstring>>& sets, AcDbDatabase* into = nullptr)
    {
        // The drawing owns the object once it is added, so it is closed and never deleted here. It
        // must be closed before the id is returned, because the tests open it again for write.
        auto* compute = new VdDbVolumeComputeMaterials;
        compute->setName(L"Объёмы");
        compute->setAlignmentId(alignmentId);
        // The sets are numbered from 1, so the first is "Набор 1". The expected names in the
        // section order, copy and record tests depend on this.
        int n = 0;
        for (const auto& materials : sets)
            compute->addMaterialSet(makeSet((L"Набор " + std::to_wstring(++n)).c_str(), materials));
        AcDbObjectId id;
        EXPECT_EQ((into != nullptr ? into : db)->addAcDbObject(id, compute), Acad::eOk);
        compute->close();
        return id;
    }

    // Opens the object for write, runs the action and closes it when the pointer leaves scope. A
    // failed open ends only this helper: the action is skipped and the test goes on. Do not call
    // sectionsOf or another withCompute on the same id inside the action, as that would open the
    // object a second time.
    template <class Action> void withCompute(const AcDbObjectId& id, Action action)
    {
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(id, AcDb::kForWrite);
        ASSERT_EQ(compute.openStatus(), Acad::eOk);
        action(*compute.object());
    }

    // getMaterialSections appends, so the array starts empty. If the object does not open the
    // result is empty as well, which is why callers assert the length before indexing.
    AcDbObjectIdArray sectionsOf(const AcDbObjectId& id)
    {
        AcDbObjectIdArray ids;
        withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { compute.getMaterialSections(ids); });
        return ids;
    }

    // The section ids a sample line lists.
    AcDbObjectIdArray listedOn(const AcDbObjectId& lineId) const
    {
        AcDbObjectIdArray ids;
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        EXPECT_EQ(line.openStatus(), Acad::eOk);
        // The open status is part of the loop condition so that a line that failed to open is
        // reported above and gives an empty list, without the null object being used.
        for (int i = 0; line.openStatus() == Acad::eOk && i < line->volumeMaterialSectionCount(); ++i)
            ids.append(line->volumeMaterialSectionId(i));
        return ids;
    }

    // Puts section ids on a sample line, as the module's reactor does when they are appended.
    void listOn(const AcDbObjectId& lineId, const AcDbObjectIdArray& ids) const
    {
        // An id already on the line is skipped, so calling this twice, or after something else has
        // listed the section, does not produce duplicates that would upset the counts.
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        for (const AcDbObjectId& id : ids)
            if (!listedOnOpen(*line.object(), id))
                line->addVolumeMaterialSectionId(id);
    }

    // Takes a line that is already open, because listOn calls it while holding the line for write
    // and could not open it again through listedOn.
    static bool listedOnOpen(const VdDbSampleLine& line, const AcDbObjectId& id)
    {
        for (int i = 0; i < line.volumeMaterialSectionCount(); ++i)
            if (line.volumeMaterialSectionId(i) == id)
                return true;
        return false;
    }

    // Every section of the compute object put on its sample line.
    void listSectionsOnLines(const AcDbObjectId& computeId)
    {
        // Each section names its own line, so the sections are spread by sampleLineId and not by
        // position. The line id is read first and the section closed before the line is opened for
        // write, so the two are not held open together.
        for (const AcDbObjectId& id : sectionsOf(computeId))
        {
            AcDbObjectPointer<VdDbVolumeMaterialSection> section(id, AcDb::kForRead);
            ASSERT_EQ(section.openStatus(), Acad::eOk);
            const AcDbObjectId line = section->sampleLineId();
            section.close();
            AcDbObjectIdArray one;
            one.append(id);
            listOn(line, one);
        }
    }

    AcDbObjectId volumeLinkOf(const AcDbObjectId& alignmentId) const
    {
        // A null result means either an alignment without a link or one that did not open; the
        // expectation above the return tells the two apart in the output. The parameter hides the
        // fixture's member of the same name.
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        EXPECT_EQ(alignment.openStatus(), Acad::eOk);
        return alignment.openStatus() == Acad::eOk ? alignment->volumeComputeMaterialsId() : AcDbObjectId::kNull;
    }

    // In the order of the road's lines. The order tests index it with the section number modulo
    // four, so it must not be sorted or filtered.
    AcDbObjectIdArray lines;
};

TEST_F(ComputeMaterialsTest, TheClassIsRegisteredForFilingAndProxies)
{
    // The DXF name and class version identify the class in saved drawings. Changing any value
    // checked here affects how existing drawings are matched to the class.
    const AcRxClass* cls = VdDbVolumeComputeMaterials::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbStyleObject");
    EXPECT_STREQ(cls->dxfName(), L"VDDBCOMPUTEMATERIALS");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    int dwg = 0, maintenance = 0;
    EXPECT_EQ(cls->getClassVersion(dwg, maintenance), Acad::eOk);
    EXPECT_EQ(dwg, 29);
    EXPECT_EQ(maintenance, 6);
    // Four fields: the module, the class text, the company and the web address.
    const std::wstring app = cls->appName();
    // A reverse search limited to position 0 can only match at the start, so this tests for a
    // prefix without scanning the whole text.
    EXPECT_EQ(app.rfind(L"VdVolObjects", 0), 0u) << CString(app.c_str()).toUtf8();
    EXPECT_NE(app.find(L"Object of VdDbComputeMaterials"), std::wstring::npos);
    EXPECT_EQ(std::count(app.begin(), app.end(), L'|'), 3);
    // The object comes from the class's own factory, as when a drawing is loaded. It never enters
    // a drawing, so the unique pointer must delete it.
    std::unique_ptr<AcRxObject> made(cls->create());
    EXPECT_NE(VdDbVolumeComputeMaterials::cast(made.get()), nullptr);
}

// Any ids of the drawing stand for sections here.
TEST_F(ComputeMaterialsTest, SectionIdsAreListedOnceAndAppendedBehindWhatTheArrayHeld)
{
    const AcDbObjectIdArray& slots = lines;
    // The object stays on the stack and outside the drawing, since the id list needs no database.
    // Adding slots 0, 1, 0, 2 lists 0, 1, 2; removing 1 leaves 0 and 2; removing 3, which was
    // never listed, does nothing.
    VdDbVolumeComputeMaterials compute;
    compute.addMaterialSectionId(slots[0]);
    compute.addMaterialSectionId(slots[1]);
    compute.addMaterialSectionId(slots[0]);
    compute.addMaterialSectionId(slots[2]);
    compute.removeMaterialSectionId(slots[1]);
    compute.removeMaterialSectionId(slots[3]);

    // The array already holds one id, so an implementation that clears it first would give two
    // entries where three are expected.
    AcDbObjectIdArray ids;
    ids.append(slots[3]);
    compute.getMaterialSections(ids);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], slots[3]);
    EXPECT_EQ(ids[1], slots[0]);
    EXPECT_EQ(ids[2], slots[2]);
}

TEST_F(ComputeMaterialsTest, CreateMakesOneSectionPerSetMaterialAndLineInThatOrder)
{
    // Two and three materials make five, and with four sample lines that is 5 * 4 = 20 sections.
    const AcDbObjectId id = addCompute({{L"Грунт", L"Песок"}, {L"Насыпь", L"Выемка", L"Щебень"}});
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { compute.create(groupId); });

    const AcDbObjectIdArray sections = sectionsOf(id);
    ASSERT_EQ(sections.length(), 20);
    // One entry per material, each standing for four consecutive sections. Section 9, for example,
    // has 9 / 4 = 2, so it is "Насыпь" of "Набор 2", and 9 % 4 = 1, so it lies on the second line.
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"Набор 1", L"Грунт"},  {L"Набор 1", L"Песок"},  {L"Набор 2", L"Насыпь"},
        {L"Набор 2", L"Выемка"}, {L"Набор 2", L"Щебень"},
    };
    for (int i = 0; i < 20; ++i)
    {
        // A section takes its material's name as its own name. It also points back to the compute
        // object, so the link between them can be followed from either end.
        AcDbObjectPointer<VdDbVolumeMaterialSection> section(sections[i], AcDb::kForRead);
        ASSERT_EQ(section.openStatus(), Acad::eOk) << i;
        EXPECT_EQ(section->database(), db);
        EXPECT_EQ(text(section->materialSetName()), expected[i / 4].first) << i;
        EXPECT_EQ(text(section->materialName()), expected[i / 4].second) << i;
        EXPECT_EQ(text(section->name()), expected[i / 4].second) << i;
        EXPECT_EQ(section->sampleLineId(), lines[i % 4]) << i;
        EXPECT_EQ(section->computeMaterialId(), id) << i;
    }
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { EXPECT_EQ(compute.sampleGroupId(), groupId); });
}

// Each section is calculated from its own material: a layer between the ground "EG" (the
// material above it) and the top "Top" (below it) 1.5 apart over the 60 m of every line, and a
// material without criteria.
TEST_F(ComputeMaterialsTest, EachSectionIsCalculatedFromItsMaterial)
{
    // Both surfaces are flat and 60 wide, one at 100 and the other at 101.5, so the expected area
    // is 60 * 1.5 = 90 on every line.
    setSurface(L"EG", {{AcGePoint2d(-30.0, 100.0), AcGePoint2d(30.0, 100.0)}});
    setSurface(L"Top", {{AcGePoint2d(-30.0, 101.5), AcGePoint2d(30.0, 101.5)}});
    auto* set = makeSet(L"Слои", {L"Слой", L"Пусто"});
    // The criterion is filled in before the set is handed over and before create runs, because the
    // sections are calculated while they are built. Only the first material gets one.
    VdRsVolumeMaterialCriteria* criterion = set->materialAt(0)->addCriteria(CString(L"Между"));
    criterion->addData({L"EG", VdRsVolumeMaterialCriteria::kSurface, 0});
    criterion->addData({L"Top", VdRsVolumeMaterialCriteria::kSurface, 1});
    auto* compute = new VdDbVolumeComputeMaterials;
    compute->setAlignmentId(alignmentId);
    compute->addMaterialSet(set);
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, compute), Acad::eOk);
    // The object is still open for write from addAcDbObject, so create can be called on it
    // directly. It is closed only afterwards, so that sectionsOf can open it.
    compute->create(groupId);
    compute->close();

    const AcDbObjectIdArray sections = sectionsOf(id);
    ASSERT_EQ(sections.length(), 8);
    for (int i = 0; i < 8; ++i)
    {
        AcDbObjectPointer<VdDbVolumeMaterialSection> section(sections[i], AcDb::kForRead);
        ASSERT_EQ(section.openStatus(), Acad::eOk);
        // Starting from -1 makes the test fail if getArea leaves its outputs untouched; starting
        // from 0 would hide that for the zero areas expected below.
        double first = -1.0, second = -1.0;
        section->getArea(first, second, 0);
        // Sections 0 to 3 belong to the layer and 4 to 7 to the material without criteria,
        // following the order of set, material and line.
        EXPECT_NEAR(first, i < 4 ? 90.0 : 0.0, 1e-9) << i;
        EXPECT_NEAR(second, 0.0, 1e-9) << i;
    }
}

// The sections go to the compute object's own drawing even while another one is the working
// drawing.
TEST_F(ComputeMaterialsTest, SectionsGoToTheComputeObjectsOwnDrawing)
{
    const AcDbObjectId id = addCompute({{L"Грунт"}});
    AcDbDatabase other;
    // The working drawing is switched only around create and put back before "other" is destroyed
    // at the end of the test. A failed open inside withCompute returns from that helper alone, so
    // the line that restores it is still reached.
    acdbHostApplicationServices()->setWorkingDatabase(&other);
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { compute.create(groupId); });
    acdbHostApplicationServices()->setWorkingDatabase(db);
    const AcDbObjectIdArray sections = sectionsOf(id);
    ASSERT_EQ(sections.length(), 4);
    for (const AcDbObjectId& section : sections)
        EXPECT_EQ(section.database(), db);
}

TEST_F(ComputeMaterialsTest, ARebuildErasesTheOldSectionsFirst)
{
    const AcDbObjectId id = addCompute({{L"Грунт", L"Песок"}});
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { compute.create(groupId); });
    const AcDbObjectIdArray first = sectionsOf(id);
    ASSERT_EQ(first.length(), 8);
    // The sections are put on the lines by hand, as this test attaches no reactor. Without this
    // step the rebuild would have nothing to take off the lines and the check on their lists would
    // prove nothing.
    listSectionsOnLines(id);
    EXPECT_EQ(listedOn(lines[0]).length(), 2);

    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { compute.create(groupId); });
    const AcDbObjectIdArray second = sectionsOf(id);
    ASSERT_EQ(second.length(), 8);
    // The old ids must be both erased and gone from the object's list. Checking only the count
    // would pass if the rebuild had kept the same eight sections.
    for (const AcDbObjectId& old : first)
    {
        EXPECT_TRUE(old.isErased());
        EXPECT_FALSE(second.contains(old));
    }
    // Only the absence of old ids is checked, because nothing lists the new sections here. The
    // reactor test checks that the new ones appear.
    for (const AcDbObjectId& line : lines)
        for (const AcDbObjectId& listed : listedOn(line))
            EXPECT_FALSE(first.contains(listed));
    for (const AcDbObjectId& made : second)
        EXPECT_FALSE(made.isErased());
}

// With the module's reactor on the drawing every appended section enters its line's list; a
// rebuild leaves only the new sections there, and erasing the compute object takes its sections
// off the lines while the object keeps their ids (for its unerase).
TEST_F(ComputeMaterialsTest, WithTheModulesReactorTheLinesListExactlyTheLiveSections)
{
    // The reactor is attached before create, since it acts on sections as they are appended and
    // would miss those made earlier.
    VdVlDatabaseReactor reactor;
    reactor.attach(db);
    const AcDbObjectId id = addCompute({{L"Грунт", L"Песок"}});
    const auto expectListed = [&](const AcDbObjectIdArray& sections) {
        for (int l = 0; l < 4; ++l)
        {
            const AcDbObjectIdArray listed = listedOn(lines[l]);
            ASSERT_EQ(listed.length(), 2) << l;
            EXPECT_EQ(listed[0], sections[l]) << l;
            EXPECT_EQ(listed[1], sections[4 + l]) << l;
        }
    };
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { compute.create(groupId); });
    const AcDbObjectIdArray first = sectionsOf(id);
    ASSERT_EQ(first.length(), 8);
    expectListed(first);

    // The second create must first remove the old ids from the lines. If it only added, each line
    // would list four sections and the length check would fail.
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { compute.create(groupId); });
    const AcDbObjectIdArray second = sectionsOf(id);
    ASSERT_EQ(second.length(), 8);
    expectListed(second);
    for (const AcDbObjectId& old : first)
        EXPECT_TRUE(old.isErased());

    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { EXPECT_EQ(compute.erase(true), Acad::eOk); });
    for (const AcDbObjectId& line : lines)
        EXPECT_TRUE(listedOn(line).isEmpty());
    for (const AcDbObjectId& section : second)
        EXPECT_TRUE(section.isErased());
    {
        // The last argument allows an erased object to be opened; without it the open would fail,
        // as the compute object was erased just above.
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(id, AcDb::kForRead, true);
        ASSERT_EQ(compute.openStatus(), Acad::eOk);
        AcDbObjectIdArray kept;
        compute->getMaterialSections(kept);
        EXPECT_EQ(kept, second);
    }
    // The reactor is a local object, so it has to leave the drawing before it is destroyed, or the
    // drawing would go on notifying a dead reactor.
    reactor.detach(db);
}

// The protected rebuild, callable.
class ComputeAccess : public VdDbVolumeComputeMaterials
{
public:
    using VdDbVolumeComputeMaterials::update;
};

// With no section listed the rebuild erases nothing first: sections another computation put on
// the group's lines stay. Once it lists sections of its own, a rebuild clears the lines.
TEST_F(ComputeMaterialsTest, AFirstRebuildErasesNothing)
{
    // A second computation on the same group whose sections are listed on the same four lines.
    // They show how far the erasing of a rebuild reaches.
    const AcDbObjectId other = addCompute({{L"Грунт"}});
    withCompute(other, [&](VdDbVolumeComputeMaterials& compute) { compute.create(groupId); });
    listSectionsOnLines(other);
    const AcDbObjectIdArray others = sectionsOf(other);
    ASSERT_EQ(others.length(), 4);

    // No alignment id is set, so create stores the group and returns before building. That leaves
    // an object with a group and an empty section list, the starting state this test needs.
    auto* made = new ComputeAccess;
    made->addMaterialSet(makeSet(L"Набор", {L"Песок"}));
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, made), Acad::eOk);
    // An alignment that does not open: create takes the group and stops.
    made->create(groupId);
    EXPECT_EQ(made->sampleGroupId(), groupId);
    AcDbObjectIdArray none;
    made->getMaterialSections(none);
    EXPECT_TRUE(none.isEmpty());

    // One material over the four lines of the stored group gives four sections. The object's list
    // was empty before, so the other computation's sections survive.
    made->update();
    AcDbObjectIdArray first;
    made->getMaterialSections(first);
    EXPECT_EQ(first.length(), 4);
    for (const AcDbObjectId& section : others)
        EXPECT_FALSE(section.isErased());

    // Now the list is not empty, so everything on the group's lines is erased, the other
    // computation's sections included. A rebuild is therefore not limited to the object's own
    // sections.
    made->update();
    AcDbObjectIdArray second;
    made->getMaterialSections(second);
    EXPECT_EQ(second.length(), 4);
    made->close();
    for (const AcDbObjectId& section : others)
        EXPECT_TRUE(section.isErased());
    // These were never put on the lines in this test, so clearing the lines' lists alone would not
    // account for their erasure.
    for (const AcDbObjectId& section : first)
        EXPECT_TRUE(section.isErased());
    // The second update made four new sections, yet the lines stay empty: building a section does
    // not list it on its line, which is left to the reactor.
    for (const AcDbObjectId& line : lines)
        EXPECT_TRUE(listedOn(line).isEmpty());
}

TEST_F(ComputeMaterialsTest, SampleLinesOfTheGroupOrNothing)
{
    const AcDbObjectId id = addCompute({});
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) {
        // With a valid group the array is replaced: the alignment id put in first is gone and only
        // the lines remain. This differs from getMaterialSections, which appends.
        AcDbObjectIdArray ids;
        ids.append(alignmentId);
        compute.getSampleLines(groupId, ids);
        EXPECT_EQ(ids, lines);
        // With a group that does not open the array is left as it was, so a caller must not take a
        // non-empty result as proof of success.
        AcDbObjectIdArray kept;
        kept.append(alignmentId);
        compute.getSampleLines(AcDbObjectId::kNull, kept);
        ASSERT_EQ(kept.length(), 1);
        EXPECT_EQ(kept[0], alignmentId);
    });
}

TEST_F(ComputeMaterialsTest, EraseTakesTheSectionsAndTheLinkUneraseGivesTheLinkBack)
{
    const AcDbObjectId id = addCompute({{L"Грунт"}});
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { compute.create(groupId); });
    {
        // The alignment is held in its own block so that it is closed before the erase below,
        // which has to write to it to clear the link.
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->setVolumeComputeMaterialsId(id);
    }
    const AcDbObjectIdArray sections = sectionsOf(id);
    ASSERT_EQ(sections.length(), 4);

    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) { EXPECT_EQ(compute.erase(true), Acad::eOk); });
    for (const AcDbObjectId& section : sections)
        EXPECT_TRUE(section.isErased());
    EXPECT_TRUE(volumeLinkOf(alignmentId).isNull());

    {
        // An erased object can be opened only with the last argument true. Unerasing restores the
        // alignment's link, and the section ids were kept through the erase, in the same order.
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(id, AcDb::kForWrite, true);
        ASSERT_EQ(compute.openStatus(), Acad::eOk);
        EXPECT_EQ(compute->erase(false), Acad::eOk);
        AcDbObjectIdArray kept;
        compute->getMaterialSections(kept);
        EXPECT_EQ(kept, sections);
    }
    EXPECT_EQ(volumeLinkOf(alignmentId), id);

    // An alignment that does not open changes nothing and the erase still succeeds.
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) {
        // With a null alignment id there is nothing to open, so the erase leaves the link alone.
        // The alignment then still names the object after it is erased, as the check below
        // confirms.
        compute.setAlignmentId(AcDbObjectId::kNull);
        EXPECT_EQ(compute.erase(true), Acad::eOk);
    });
    EXPECT_EQ(volumeLinkOf(alignmentId), id);
}

TEST_F(ComputeMaterialsTest, ACopyOwnsCopiesOfTheSets)
{
    const AcDbObjectId id = addCompute({{L"Грунт", L"Песок"}, {L"Щебень"}});
    withCompute(id, [&](VdDbVolumeComputeMaterials& compute) {
        compute.setCalculationMode(VdVl::kPrismoidal);
        compute.create(groupId);
        // The copy is a plain local object outside the drawing. It takes over the section ids as
        // they are, so both objects list the same sections and none are cloned.
        const VdDbVolumeComputeMaterials copy(compute);
        EXPECT_EQ(copy.alignmentId(), alignmentId);
        EXPECT_EQ(copy.calculationMode(), VdVl::kPrismoidal);
        EXPECT_EQ(copy.sampleGroupId(), groupId);
        AcDbObjectIdArray mine, theirs;
        compute.getMaterialSections(mine);
        copy.getMaterialSections(theirs);
        EXPECT_EQ(theirs, mine);
        ASSERT_EQ(copy.materialSetCount(), 2);
        for (int i = 0; i < 2; ++i)
        {
            // The pointers must differ while the names agree: each object owns its sets, and a
            // shared pointer would be deleted twice when both are destroyed.
            EXPECT_NE(copy.materialSetAt(i), compute.materialSetAt(i));
            EXPECT_EQ(text(copy.materialSetAt(i)->name()), text(compute.materialSetAt(i)->name()));
            ASSERT_EQ(copy.materialSetAt(i)->materialCount(), compute.materialSetAt(i)->materialCount());
            for (int m = 0; m < copy.materialSetAt(i)->materialCount(); ++m)
                EXPECT_EQ(text(copy.materialSetAt(i)->materialAt(m)->name()),
                          text(compute.materialSetAt(i)->materialAt(m)->name()));
        }
        // Assignment replaces the sets.
        VdDbVolumeComputeMaterials other;
        // The target starts with a set of its own, so a count of 2 after the assignment shows
        // replacement; appending would give 3.
        other.addMaterialSet(makeSet(L"Старый", {L"А"}));
        other = copy;
        ASSERT_EQ(other.materialSetCount(), 2);
        EXPECT_EQ(text(other.materialSetAt(1)->name()), L"Набор 2");
    });
}

// --- Drawing record ---

class ComputeMaterialsFilingTest : public ComputeMaterialsTest
{
protected:
    void SetUp() override
    {
        ComputeMaterialsTest::SetUp();
        // Three materials over four lines give 12 sections, so the stored record has two sets, a
        // sample group and a section list that is not empty.
        computeId = addCompute({{L"Грунт", L"Песок"}, {L"Щебень"}});
        withCompute(computeId, [&](VdDbVolumeComputeMaterials& compute) {
            compute.setCalculationMode(VdVl::kPrismoidal);
            compute.create(groupId);
        });
    }

    std::vector<std::uint8_t> filed(const VdDbVolumeComputeMaterials& compute) const
    {
        // Also used to compare whole objects: two objects with equal bytes agree in everything the
        // record holds, without checking field by field.
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        EXPECT_EQ(compute.dwgOutFields(&out), Acad::eOk);
        return out.bytes();
    }

    Acad::ErrorStatus read(VdDbVolumeComputeMaterials& compute, const std::vector<std::uint8_t>& bytes) const
    {
        // The status is returned and not asserted, because several tests expect the read to be
        // refused.
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
        in.setBytes(bytes);
        return compute.dwgInFields(&in);
    }

    // The stored object's record written item by item in the layout of a version, with the
    // section count given (-1: the true one).
    std::vector<std::uint8_t> handBuilt(Adesk::Int32 version, Adesk::Int64 sectionCount = -1)
    {
        std::vector<std::uint8_t> bytes;
        withCompute(computeId, [&](VdDbVolumeComputeMaterials& compute) {
            vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
            // The qualified call writes only the style object's part; a plain call would go to the
            // override and write the whole record. The class's own version number follows that
            // part.
            EXPECT_EQ(compute.VdDbStyleObject::dwgOutFields(&out), Acad::eOk);
            out.writeInt32(version);
            // Each version adds its fields behind those of the one before, so the blocks are
            // cumulative and their order is the record's layout. Version 4 gets the body of
            // version 3 with a higher number.
            if (version >= 1)
            {
                out.writeHardPointerId(compute.alignmentId());
                out.writeInt32(compute.calculationMode());
                out.writeUInt32(static_cast<Adesk::UInt32>(compute.materialSetCount()));
                for (int i = 0; i < compute.materialSetCount(); ++i)
                    EXPECT_EQ(compute.materialSetAt(i)->dwgOutFields(&out), Acad::eOk);
            }
            if (version >= 2)
                out.writeHardPointerId(compute.sampleGroupId());
            if (version >= 3)
            {
                AcDbObjectIdArray ids;
                compute.getMaterialSections(ids);
                // A given count replaces the true one while the ids written below stay the same,
                // so 1000000 announces far more than the 12 that follow.
                out.writeUInt32(static_cast<Adesk::UInt32>(sectionCount < 0 ? ids.length() : sectionCount));
                for (const AcDbObjectId& id : ids)
                    out.writeHardPointerId(id);
            }
            bytes = out.bytes();
        });
        return bytes;
    }

    AcDbObjectIdArray storedSections() { return sectionsOf(computeId); }

    AcDbObjectId computeId;
};

TEST_F(ComputeMaterialsFilingTest, ARecordReadsBackWhole)
{
    // Comparing with the hand-built version 3 pins the layout byte for byte. A field added to
    // dwgOutFields without a matching change in handBuilt fails here.
    std::vector<std::uint8_t> written;
    withCompute(computeId, [&](VdDbVolumeComputeMaterials& compute) { written = filed(compute); });
    EXPECT_EQ(written, handBuilt(3));

    // The local variable hides the fixture's method of the same name, hence the call through this.
    VdDbVolumeComputeMaterials read;
    ASSERT_EQ(this->read(read, written), Acad::eOk);
    EXPECT_EQ(filed(read), written);
    EXPECT_EQ(text(read.name()), L"Объёмы");
    EXPECT_EQ(read.alignmentId(), alignmentId);
    EXPECT_EQ(read.calculationMode(), VdVl::kPrismoidal);
    EXPECT_EQ(read.sampleGroupId(), groupId);
    AcDbObjectIdArray ids;
    read.getMaterialSections(ids);
    EXPECT_EQ(ids, storedSections());
    ASSERT_EQ(read.materialSetCount(), 2);
    EXPECT_EQ(text(read.materialSetAt(0)->name()), L"Набор 1");
    ASSERT_EQ(read.materialSetAt(0)->materialCount(), 2);
    EXPECT_EQ(text(read.materialSetAt(0)->materialAt(1)->name()), L"Песок");
    EXPECT_EQ(text(read.materialSetAt(1)->materialAt(0)->name()), L"Щебень");
}

TEST_F(ComputeMaterialsFilingTest, OlderVersionsReadWhatTheyHold)
{
    for (const Adesk::Int32 version : {1, 2})
    {
        VdDbVolumeComputeMaterials read;
        // A leftover id is listed first to show that a record without a section list empties the
        // object's list and does not leave old ids in it.
        read.addMaterialSectionId(lines[0]);
        ASSERT_EQ(this->read(read, handBuilt(version)), Acad::eOk) << version;
        EXPECT_EQ(read.alignmentId(), alignmentId);
        EXPECT_EQ(read.calculationMode(), VdVl::kPrismoidal);
        EXPECT_EQ(read.materialSetCount(), 2);
        // The sample group came with version 2, so after reading version 1 it is still null.
        EXPECT_EQ(read.sampleGroupId(), version >= 2 ? groupId : AcDbObjectId::kNull) << version;
        AcDbObjectIdArray ids;
        read.getMaterialSections(ids);
        EXPECT_TRUE(ids.isEmpty()) << version;
    }
    // Version 0 holds only the style object's part.
    VdDbVolumeComputeMaterials read;
    // The object gets an alignment and a set of its own beforehand. Only the name may change,
    // because a version 0 record says nothing about the other fields.
    read.setAlignmentId(lines[1]);
    read.addMaterialSet(makeSet(L"Свой"));
    ASSERT_EQ(this->read(read, handBuilt(0)), Acad::eOk);
    EXPECT_EQ(text(read.name()), L"Объёмы");
    EXPECT_EQ(read.alignmentId(), lines[1]);
    ASSERT_EQ(read.materialSetCount(), 1);
    EXPECT_EQ(text(read.materialSetAt(0)->name()), L"Свой");
}

TEST_F(ComputeMaterialsFilingTest, ANewerVersionOrABadRecordChangesNothing)
{
    // The target is filled in every part of the record, so any field overwritten by a refused read
    // shows up in the byte comparison.
    VdDbVolumeComputeMaterials target;
    target.setName(L"Цель");
    target.setAlignmentId(lines[2]);
    target.addMaterialSet(makeSet(L"Свой", {L"Глина"}));
    target.addMaterialSectionId(lines[3]);
    const std::vector<std::uint8_t> before = filed(target);

    // The style part, name included, comes before the version number in the record. The unchanged
    // bytes therefore also show that the name "Цель" survives, although the refusal can only come
    // after that part has been passed.
    EXPECT_EQ(read(target, handBuilt(4)), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(target), before);
    // A section count beyond what the record holds.
    EXPECT_NE(read(target, handBuilt(3, 1000000)), Acad::eOk);
    EXPECT_EQ(filed(target), before);

    withCompute(computeId, [&](VdDbVolumeComputeMaterials& compute) {
        EXPECT_GT(checkRefusedRecordReads(compute, target, "compute object"), 0);
    });
}

// The copy filer of the host's deep clone and undo's filer read back the same record.
TEST_F(ComputeMaterialsFilingTest, CopyAndUndoFilersReadBack)
{
    // Writing and reading use the same filer type, as a clone or an undo does. The results are
    // then compared through filed, so both objects are put into the file form whatever type is
    // being tested.
    for (const AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kUndoFiler})
        withCompute(computeId, [&](VdDbVolumeComputeMaterials& compute) {
            vdhost::DwgMemoryFiler out(type, db);
            ASSERT_EQ(compute.dwgOutFields(&out), Acad::eOk);
            VdDbVolumeComputeMaterials read;
            vdhost::DwgMemoryFiler in(type, db);
            in.setBytes(out.bytes());
            ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
            EXPECT_EQ(filed(read), filed(compute)) << type;
        });
}
} // namespace
} // namespace vdDbVolumeComputeMaterialsTest
