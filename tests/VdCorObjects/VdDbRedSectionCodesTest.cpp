// The codes a design section's points, links and shapes carry, each once whatever its case, and
// the surfaces its surface targets follow, each once.

#include "RedSectionRoadTest.h"

#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsTarget.h"
#include "VdTargetSurface.h"

#include <vector>

namespace vdDbRedSectionCodesTest
{
namespace
{
AcArray<CString> codeList(std::initializer_list<const wchar_t*> codes)
{
    AcArray<CString> list;
    for (const wchar_t* code : codes)
        list.append(code);
    return list;
}

std::vector<CString> asVector(const AcArray<CString>& list)
{
    return std::vector<CString>(list.begin(), list.end());
}

class RedSectionCodesTest : public RedSectionRoadTest
{
protected:
    // A second lane on the first one's edge; the section computed with both.
    void addSecondLane()
    {
        secondLaneId = addSubassembly(L"Lane", assemblyId, link(laneId, 1, 0), L"Полоса 2");
        withSection([](VdDbRedSection& s) {
            s.reloadTargets();
            s.calculate();
        });
    }

    AcDbObjectId secondLaneId;
};
} // namespace

// Both lanes give "Crown", "ETW" and "Top". The second lane's point 0 carries "CROWN" and
// "Extra" and its link "top" and "Side"; shapes carry "Pave"/"pave" and "PAVE"/"Base". The
// form met first stays, and a code already listed in any case is not appended again.
TEST_F(RedSectionCodesTest, EachCodeIsListedOnceWhateverItsCase)
{
    addSecondLane();
    withSection([&](VdDbRedSection& s) {
        VdRsAppliedSubassembly* lane = s.appliedAssembly().appliedSubassembly(laneId);
        VdRsAppliedSubassembly* second = s.appliedAssembly().appliedSubassembly(secondLaneId);
        ASSERT_NE(lane, nullptr);
        ASSERT_NE(second, nullptr);
        second->setPointCodes(0, codeList({L"CROWN", L"Extra"}));
        second->setLinkCodes(0, codeList({L"top", L"Side"}));
        AcArray<int> corners;
        corners.append(0);
        corners.append(1);
        corners.append(0);
        ASSERT_EQ(lane->addShape(corners, codeList({L"Pave", L"pave"})), 1);
        ASSERT_EQ(second->addShape(corners, codeList({L"PAVE", L"Base"})), 1);
    });
    withSection(
        [&](VdDbRedSection& s) {
            AcArray<CString> points = codeList({L"etw"}), links, shapes = codeList({L"Ditch"});
            s.getCodes(points, links, shapes);
            EXPECT_EQ(asVector(points), (std::vector<CString>{L"etw", L"Crown", L"Extra"}));
            EXPECT_EQ(asVector(links), (std::vector<CString>{L"Top", L"Side"}));
            EXPECT_EQ(asVector(shapes), (std::vector<CString>{L"Ditch", L"Pave", L"Base"}));

            // A second call finds nothing new.
            s.getCodes(points, links, shapes);
            EXPECT_EQ(points.length(), 3);
            EXPECT_EQ(links.length(), 2);
            EXPECT_EQ(shapes.length(), 3);
        },
        AcDb::kForRead);
}

// A section never computed has no codes; the lists keep what they held.
TEST_F(RedSectionCodesTest, ASectionNeverComputedAddsNothing)
{
    withSection(
        [](VdDbRedSection& s) {
            AcArray<CString> points = codeList({L"A"}), links, shapes;
            s.getCodes(points, links, shapes);
            EXPECT_EQ(asVector(points), std::vector<CString>{L"A"});
            EXPECT_TRUE(links.isEmpty());
            EXPECT_TRUE(shapes.isEmpty());
        },
        AcDb::kForRead);
}

// Surface entries of the surface targets only, in target and priority order; an entry is
// repeated neither in another case nor by another target, but a source and a surface of one
// name are two entries. The output is emptied first.
TEST_F(RedSectionCodesTest, SurfaceTargetNamesAreListedOnceInTargetOrder)
{
    const auto entry = [](const wchar_t* name, int fromSurface) {
        VdTargetSurface made;
        made.name = name;
        made.fromSurface = fromSurface;
        return made;
    };
    const auto target = [&](const wchar_t* key, VdRsTarget::TargetType type,
                            std::initializer_list<VdTargetSurface> surfaces) {
        VdRsTarget made(key, L"", type, key);
        AcArray<VdTargetSurface> entries;
        for (const VdTargetSurface& surface : surfaces)
            entries.append(surface);
        made.setSurfaceNamesArray(entries);
        return made;
    };
    withSection([&](VdDbRedSection& s) {
        VdRsTarget first = target(L"S1", VdRsTarget::kTargetSurface, {entry(L"Земля", 1), entry(L"b", 0)});
        VdRsTarget offset = target(L"O", VdRsTarget::kTargetOffset, {entry(L"Offset", 1)});
        VdRsTarget second = target(L"S2", VdRsTarget::kTargetSurface,
                                   {entry(L"ЗЕМЛЯ", 1), entry(L"B", 0), entry(L"Земля", 0), entry(L"b", 0)});
        s.addTarget(&first, 1);
        s.addTarget(&offset, 1);
        s.addTarget(&second, 1);
    });
    withSection(
        [&](VdDbRedSection& s) {
            AcArray<VdTargetSurface> surfaces;
            surfaces.append(entry(L"stale", 1));
            s.getSurfaceTargetNames(surfaces);
            ASSERT_EQ(surfaces.length(), 3);
            EXPECT_EQ(surfaces[0], entry(L"Земля", 1));
            EXPECT_EQ(surfaces[1], entry(L"b", 0));
            EXPECT_EQ(surfaces[2], entry(L"Земля", 0));
        },
        AcDb::kForRead);
}
} // namespace vdDbRedSectionCodesTest
