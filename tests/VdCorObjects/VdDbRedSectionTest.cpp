// The design section as an entity of the drawing: its copies (deep, with targets and result of
// their own), its name among the other design sections, its erasing and the sample line's link
// to it, the frozen mode, its class id, and what removing an assembly offset takes away.

#include "RedSectionRoadTest.h"

#include "VdDbSection.h"
#include "VdRsParamValue.h"
#include "vdobFunctions.h"

#include "db/DwgMemoryFiler.h"
#include "win/WinGuid.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace vdDbRedSectionTest
{
namespace
{
class RedSectionTest : public RedSectionRoadTest
{
protected:
    void TearDown() override
    {
        VdDbSection::setEraseEnable(0);
        vdobSetEraseEnabled(0);
        RedSectionRoadTest::TearDown();
    }

    CString nameOf(const AcDbObjectId& id)
    {
        CString name;
        withSection(
            id, [&](VdDbRedSection& s) { name = s.name(); }, AcDb::kForRead);
        return name;
    }
    CString rename(const AcDbObjectId& id, const wchar_t* name)
    {
        withSection(
            id, [&](VdDbRedSection& s) { s.setName(name); }, AcDb::kForWrite);
        return nameOf(id);
    }
    AcDbObjectId linkOf(const AcDbObjectId& line)
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open.openStatus() == Acad::eOk ? open->redSectionId() : AcDbObjectId::kNull;
    }
    void setLink(const AcDbObjectId& line, const AcDbObjectId& sectionId)
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->setRedSectionId(sectionId);
    }
    Acad::ErrorStatus erase(const AcDbObjectId& id, bool erasing)
    {
        AcDbObjectPointer<VdDbRedSection> open(id, AcDb::kForWrite, true);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open.openStatus() == Acad::eOk ? open->erase(erasing) : open.openStatus();
    }
    bool isErased(const AcDbObjectId& id)
    {
        AcDbObjectPointer<VdDbRedSection> open(id, AcDb::kForRead, true);
        return open.openStatus() == Acad::eOk && open->isErased();
    }
};

// What the section files after the host's entity part (whose owner a copy does not take),
// with ids as the drawing's handles.
std::vector<std::uint8_t> ownRecord(const VdDbRedSection& s, AcDbDatabase* db)
{
    vdhost::DwgMemoryFiler all(AcDb::kFileFiler, db);
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    EXPECT_EQ(s.dwgOutFields(&all), Acad::eOk);
    EXPECT_EQ(s.AcDbEntity::dwgOutFields(&base), Acad::eOk);
    return {all.bytes().begin() + static_cast<long>(base.bytes().size()), all.bytes().end()};
}

std::vector<VdRsTarget*> targetsOf(const VdDbRedSection& s)
{
    AcArray<VdRsTarget*> targets;
    s.getTargets(targets);
    return {targets.begin(), targets.end()};
}
} // namespace

// A copy files exactly what the section files, and owns targets and a result of its own:
// changing or deleting the source's leaves it as it was.
TEST_F(RedSectionTest, ACopyIsWholeAndOwnsWhatItHolds)
{
    calculate();
    withSection(
        [&](VdDbRedSection& s)
        {
            s.setName(L"ПК 0+50");
            ASSERT_EQ(s.setColorIndex(3), Acad::eOk);
            VdDbRedSectionTestAccess::setInsertionPoint(s, AcGePoint2d(1000.0, 500.0));
            AcDbObjectIdArray objects;
            objects.append(parallelLine(6.0));
            targetOf(s, L"Edge")->setObjectIdArray(objects);
        });
    std::vector<std::uint8_t> filed;
    withSection(
        [&](VdDbRedSection& s)
        {
            filed = ownRecord(s, db);
            auto* copy = new VdDbRedSection(s);
            std::unique_ptr<AcRxObject> cloned(s.clone());
            auto* clone = VdDbRedSection::cast(cloned.get());
            ASSERT_NE(clone, nullptr);
            for (VdDbRedSection* made : {copy, clone})
            {
                EXPECT_TRUE(made->objectId().isNull());
                EXPECT_EQ(ownRecord(*made, db), filed);
                EXPECT_EQ(made->colorIndex(), 3);
                EXPECT_EQ(made->name(), CString(L"ПК 0+50"));
                EXPECT_EQ(made->appliedAssembly().ownerDbObject(), made);
                const std::vector<VdRsTarget*> own = targetsOf(*made), theirs = targetsOf(s);
                ASSERT_EQ(own.size(), theirs.size());
                for (size_t i = 0; i < own.size(); ++i)
                {
                    EXPECT_NE(own[i], theirs[i]) << i;
                    EXPECT_EQ(own[i]->ownerDbObject(), made) << i;
                    EXPECT_EQ(own[i]->key(), theirs[i]->key()) << i;
                }
                EXPECT_NE(made->appliedAssembly().appliedSubassembly(laneId),
                          s.appliedAssembly().appliedSubassembly(laneId));
            }
            // The source changes and loses its result; the copy keeps its own.
            s.setTargets(AcArray<VdRsTarget*>(), 0);
            s.appliedAssembly().clearAll();
            EXPECT_EQ(ownRecord(*copy, db), filed);
            EXPECT_EQ(targetsOf(*copy).size(), 3u);

            // Assignment over a section with other targets replaces them (ASan sees the old
            // ones freed), and a section assigned to itself keeps everything.
            VdDbRedSection other;
            other.addTarget(new VdRsTarget(L"Чужая", L"", VdRsTarget::kTargetOffset, L"X"), 0);
            other = *copy;
            EXPECT_EQ(ownRecord(other, db), filed);
            VdDbRedSection& same = other;
            other = same;
            EXPECT_EQ(ownRecord(other, db), filed);
            for (const VdRsTarget* target : targetsOf(other))
                EXPECT_EQ(target->ownerDbObject(), &other);
            delete copy;
        },
        AcDb::kForWrite);
}

// The section's own targets given back to setTargets are taken over (copy 0) or copied
// (copy 1), never freed first (ASan sees any use of a freed one).
TEST_F(RedSectionTest, ItsOwnTargetsGivenBackStay)
{
    withSection(
        [&](VdDbRedSection& s)
        {
            const std::vector<VdRsTarget*> before = targetsOf(s);
            ASSERT_EQ(before.size(), 3u);
            AcArray<VdRsTarget*> own;
            s.getTargets(own);
            own.removeAt(1);
            s.setTargets(own, 0);
            EXPECT_EQ(targetsOf(s), (std::vector<VdRsTarget*>{before[0], before[2]}));

            s.getTargets(own);
            s.setTargets(own, 1);
            const std::vector<VdRsTarget*> copies = targetsOf(s);
            ASSERT_EQ(copies.size(), 2u);
            for (size_t i = 0; i < copies.size(); ++i)
            {
                EXPECT_NE(copies[i], own[static_cast<int>(i)]) << i;
                EXPECT_EQ(copies[i]->ownerDbObject(), &s) << i;
            }
            EXPECT_EQ(copies[0]->key(), CString(L"O0"));
            EXPECT_EQ(copies[1]->key(), CString(L"Edge"));
        });
}

// Names are unique among the drawing's design sections (with case): a taken one gets the first
// free " (i)"; the section's own current name is not taken by it; outside a drawing any name
// goes.
TEST_F(RedSectionTest, ANameIsUniqueAmongTheOtherSections)
{
    const AcDbObjectId second = addSection(addSampleLine(100.0));
    const AcDbObjectId third = addSection(addSampleLine(150.0));
    EXPECT_EQ(rename(section, L"Сечение"), CString(L"Сечение"));
    struct Case
    {
        AcDbObjectId id;
        const wchar_t* asked;
        const wchar_t* given;
    };
    const Case cases[] = {
        {section, L"Сечение", L"Сечение"},             // its own name is kept
        {second, L"Сечение", L"Сечение (1)"},          // taken by the first
        {second, L"Сечение (1)", L"Сечение (1)"},      // its own again
        {third, L"Сечение", L"Сечение (2)"},           // (1) taken by the second
        {third, L"сечение", L"сечение"},               // another case is another name
        {section, L"Сечение (1)", L"Сечение (1) (1)"}, // taken by the second
        {second, L"Сечение", L"Сечение"},              // free again
        {third, L"Сечение (1)", L"Сечение (1)"},      // free since the second left it
        {third, L"Сечение", L"Сечение (1)"},          // taken; its own "(1)" is free for it
    };
    for (const Case& c : cases)
        EXPECT_EQ(rename(c.id, c.asked), CString(c.given)) << CString(c.asked).toUtf8();

    VdDbRedSection loose;
    loose.setName(L"Сечение");
    EXPECT_EQ(loose.name(), CString(L"Сечение"));
}

// Erasing needs one of the two erase switches; unerasing does not. The sample line's link
// follows, but only the link to this section: a line that links another section keeps it.
TEST_F(RedSectionTest, ErasingNeedsASwitchAndTheLineLinkFollows)
{
    EXPECT_EQ(static_cast<int>(erase(section, true)), 1);
    EXPECT_FALSE(isErased(section));
    EXPECT_EQ(linkOf(lineId), section);

    struct Switches
    {
        int sections, objects;
    };
    for (const Switches on : {Switches{1, 0}, Switches{0, 1}})
    {
        VdDbSection::setEraseEnable(on.sections);
        vdobSetEraseEnabled(on.objects);
        ASSERT_EQ(erase(section, true), Acad::eOk);
        EXPECT_TRUE(isErased(section));
        EXPECT_TRUE(linkOf(lineId).isNull());
        VdDbSection::setEraseEnable(0);
        vdobSetEraseEnabled(0);
        ASSERT_EQ(erase(section, false), Acad::eOk);
        EXPECT_FALSE(isErased(section));
        EXPECT_EQ(linkOf(lineId), section);
    }

    // A section made anew for the line: erasing the old one leaves the new link, and
    // unerasing the old one does not take it over.
    const AcDbObjectId renewed = addSection(lineId);
    ASSERT_EQ(linkOf(lineId), renewed);
    VdDbSection::setEraseEnable(1);
    ASSERT_EQ(erase(section, true), Acad::eOk);
    EXPECT_EQ(linkOf(lineId), renewed);
    ASSERT_EQ(erase(section, false), Acad::eOk);
    EXPECT_EQ(linkOf(lineId), renewed);
    // A line without a link takes the unerased section back.
    ASSERT_EQ(erase(section, true), Acad::eOk);
    setLink(lineId, AcDbObjectId::kNull);
    ASSERT_EQ(erase(section, false), Acad::eOk);
    EXPECT_EQ(linkOf(lineId), section);
}

// Freezing keeps the computed points through a recalculation; calculated mode follows the
// assembly again.
TEST_F(RedSectionTest, AFrozenSectionKeepsItsResult)
{
    calculate();
    const std::vector<AcGePoint2d> computed = points();
    ASSERT_FALSE(computed.empty());
    withSection(
        [&](VdDbRedSection& s)
        {
            EXPECT_EQ(s.isModeCalculated(), 1);
            s.setModeCalculated(0);
            EXPECT_EQ(s.isModeCalculated(), 0);
        });
    change(laneId,
           [](VdDbSubassembly& s)
           {
               VdRsParamValue width;
               width.setKey(L"w");
               width.setValueDouble(5.0);
               s.setInputParamValue(width);
           });
    calculate();
    expectPoints(points(), computed);
    withSection(
        [&](VdDbRedSection& s)
        {
            s.setModeCalculated(1);
            EXPECT_EQ(s.isModeCalculated(), 1);
        });
    calculate();
    expectPoints(points(), {{0.0, 0.0}, {5.0, -0.1}});
}

TEST_F(RedSectionTest, ReportsItsClassId)
{
    CLSID expected{};
    ASSERT_EQ(CLSIDFromString(L"{8641F3FE-2477-41AD-B403-868CE90723DD}", &expected), S_OK);
    withSection(
        [&](VdDbRedSection& s)
        {
            CLSID id{};
            ASSERT_EQ(s.getClassID(&id), Acad::eOk);
            EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
            EXPECT_EQ(s.getClassID(nullptr), Acad::eInvalidInput);
        },
        AcDb::kForRead);
}

// Removing an assembly offset takes its targets (their keys in any case) and its shift entry;
// another offset's stay, and so does a subassembly's target of such a key.
TEST_F(RedSectionTest, RemovingAnAssemblyOffsetTakesItsShiftEntryAndTargets)
{
    {
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForWrite);
        VdDbAssemblyTestAccess::appendOffset(*open, 3, AcGePoint2d(12.0, 0.5));
    }
    withSection(
        [&](VdDbRedSection& s)
        {
            s.setAssemblyId(assemblyId, 0);
            ASSERT_NE(targetOf(s, L"O3"), nullptr);
            ASSERT_NE(targetOf(s, L"E3"), nullptr);
            s.addTarget(new VdRsTarget(L"Смещение 3", L"", VdRsTarget::kTargetOffset, L"o3"), 0);
            auto* lanes = new VdRsTarget(L"Полоса 3", L"", VdRsTarget::kTargetElevation, L"E3");
            lanes->setSubassemblyId(laneId);
            s.addTarget(lanes, 0);
            s.removeAssemblyOffset(3);
            EXPECT_EQ(targetOf(s, L"O3"), nullptr);
            EXPECT_EQ(targetOf(s, L"o3"), nullptr);
            EXPECT_EQ(targetOf(s, L"E3"), lanes);
            EXPECT_NE(targetOf(s, L"O0"), nullptr);
            AcGePoint2d shift(-1.0, -1.0);
            EXPECT_EQ(s.appliedAssembly().getAssemblyShiftOffsetElevation(3, shift), 0);
            EXPECT_EQ(s.appliedAssembly().getAssemblyShiftOffsetElevation(0, shift), 1);
        });
}
} // namespace vdDbRedSectionTest
