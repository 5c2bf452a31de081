// The profile label set: the rule that keeps a minor-stations generator behind its major one,
// sorting by type with its exchange scheme, copies that take the target's owner, filing (a
// sorted set with minors read back whole and in order, a generator that fails to read ending
// the read with nothing changed), and the default generators with the drawing's standard PVI
// and tangent label styles.

#include "ProfileEntityTestSupport.h"
#include "ProfileLabelTestSupport.h"

#include "AbortRecorder.h"

#include "VdDbProfile.h"
#include "VdDbProfileLabelSet.h"
#include "VdDbTreeNode.h"
#include "VdRsProfileOverride.h"
#include "VdPfStyleManager.h"
#include "vdstProductFunctions.h"

#include "db/DwgMemoryFiler.h"

#include <cstdint>
#include <vector>

namespace vdDbProfileLabelSetTest
{
namespace
{
using Gen = VdRsProfileGenerator;

std::vector<std::uint8_t> filed(const VdDbProfileLabelSet& set)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Read as the drawing reads an object: whole or not at all.
Acad::ErrorStatus read(VdDbProfileLabelSet& set, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return set.dwgInFieldsWhole(&filer);
}

Gen* made(Gen::GeneratorType type, const wchar_t* name = L"")
{
    auto* generator = new Gen;
    generator->setGeneratorType(type);
    generator->setName(name);
    return generator;
}

std::vector<int> types(const VdDbProfileLabelSet& set)
{
    std::vector<int> result;
    for (int i = 0; i < set.count(); ++i)
        result.push_back(set.at(i)->generatorType());
    return result;
}

std::vector<std::wstring> names(const VdDbProfileLabelSet& set)
{
    std::vector<std::wstring> result;
    for (int i = 0; i < set.count(); ++i)
        result.emplace_back(static_cast<const wchar_t*>(set.at(i)->name()));
    return result;
}
} // namespace

TEST(VdDbProfileLabelSet, AMinorStationsGeneratorJoinsOnlyBehindAMajorOne)
{
    VdDbProfileLabelSet set;
    Gen* lonely = made(Gen::kStationMinor);
    EXPECT_EQ(set.append(lonely), 0);
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(set.append(Gen::kStationMinor, AcDbObjectId::kNull), nullptr);

    EXPECT_EQ(set.append(made(Gen::kPVI)), 1);
    EXPECT_EQ(set.append(lonely), 0);
    EXPECT_EQ(set.count(), 1);

    Gen* major = set.append(Gen::kStationMajor, AcDbObjectId::kNull);
    ASSERT_NE(major, nullptr);
    EXPECT_EQ(set.append(lonely), 1);
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::major(*lonely), major);
    EXPECT_EQ(lonely->ownerDbObject(), &set);

    // insertAt takes it anywhere, linking it only behind a major generator.
    Gen* first = made(Gen::kStationMinor);
    set.insertAt(0, first);
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::major(*first), nullptr);
    Gen* second = made(Gen::kStationMinor);
    set.insertAt(3, second);
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::major(*second), major);
    EXPECT_EQ(types(set), (std::vector<int>{1, 2, 0, 1, 1}));

    set.removeAt(2);
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::major(*second), nullptr);
    EXPECT_EQ(set.count(), 4);
}

TEST(VdDbProfileLabelSet, SortingExchangesAsItsSchemeSays)
{
    {
        VdDbProfileLabelSet set;
        set.append(made(Gen::kPVI, L"a"));
        set.append(made(Gen::kPVI, L"b"));
        set.append(made(Gen::kStationMajor, L"c"));
        set.sort();
        EXPECT_EQ(types(set), (std::vector<int>{0, 2, 2}));
        EXPECT_EQ(names(set), (std::vector<std::wstring>{L"c", L"b", L"a"}));
    }
    {
        VdDbProfileLabelSet set;
        set.insertAt(0, made(Gen::kStationMinor, L"a"));
        set.insertAt(1, made(Gen::kStationMajor, L"b"));
        set.insertAt(2, made(Gen::kStationMinor, L"c"));
        set.sort();
        EXPECT_EQ(types(set), (std::vector<int>{0, 1, 1}));
        EXPECT_EQ(names(set), (std::vector<std::wstring>{L"b", L"a", L"c"}));
    }
}

TEST(VdDbProfileLabelSet, ASortedSetReadsBackWhole)
{
    VdDbProfileLabelSet set;
    set.append(made(Gen::kStationMajor, L"m1"));
    set.append(made(Gen::kStationMinor, L"n1"));
    set.append(made(Gen::kStationMajor, L"m2"));
    set.append(made(Gen::kStationMinor, L"n2"));
    set.sort();
    EXPECT_EQ(types(set), (std::vector<int>{0, 0, 1, 1}));
    const std::vector<std::uint8_t> bytes = filed(set);

    VdDbProfileLabelSet back;
    back.append(made(Gen::kTangent, L"old"));
    ASSERT_EQ(read(back, bytes), Acad::eOk);
    EXPECT_EQ(types(back), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(names(back), names(set));
    EXPECT_EQ(filed(back), bytes);
    // Read as insertAt links: the first minor behind the second major, the other unlinked.
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::major(*back.at(2)), back.at(1));
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::major(*back.at(3)), nullptr);
}

TEST(VdDbProfileLabelSet, AGeneratorThatFailsToReadEndsTheReadWithNothingChanged)
{
    VdDbProfileLabelSet source;
    source.append(made(Gen::kPVI, L"a"));
    source.append(made(Gen::kTangent, L"b"));
    const std::vector<std::uint8_t> bytes = filed(source);

    VdDbProfileLabelSet set;
    set.append(made(Gen::kHGP, L"kept"));
    const std::vector<std::uint8_t> before = filed(set);
    for (std::size_t cut = 1; cut < bytes.size(); ++cut)
    {
        EXPECT_NE(read(set, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut))),
                  Acad::eOk)
            << cut;
        EXPECT_EQ(filed(set), before) << cut;
    }
    // A newer version is refused the same way (an empty set's filing ends in the version and
    // the count).
    std::vector<std::uint8_t> newer = bytes;
    newer[filed(VdDbProfileLabelSet()).size() - 8] = 2;
    EXPECT_EQ(read(set, newer), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(set), before);
}

TEST(VdDbProfileLabelSet, CopiesTakeTheTargetsOwner)
{
    VdDbProfile holder;
    VdDbProfileLabelSet source;
    source.append(made(Gen::kStationMajor, L"m"));
    source.append(made(Gen::kStationMinor, L"n"));
    VdDbProfileLabelSet target;
    target.setOwnerDbObject(&holder);
    target.append(made(Gen::kTangent, L"gone"));
    target = source;
    EXPECT_EQ(names(target), (std::vector<std::wstring>{L"m", L"n"}));
    EXPECT_NE(target.at(0), source.at(0));
    EXPECT_EQ(target.ownerDbObject(), &holder);
    EXPECT_EQ(target.at(1)->ownerDbObject(), &holder);
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::major(*target.at(1)), target.at(0));
    const VdDbProfileLabelSet copy(source);
    EXPECT_EQ(copy.at(0)->ownerDbObject(), &copy);
    // The set hands a new owner on as it is given.
    VdDbProfile other;
    target.setOwnerDbObject(&other);
    EXPECT_EQ(target.at(0)->ownerDbObject(), &other);
    EXPECT_EQ(target.at(1)->ownerDbObject(), &other);
}

class ProfileLabelSetDefaultsTest : public ProfileEntityTest
{
};

TEST_F(ProfileLabelSetDefaultsTest, DefaultsLabelPVIsAndTangentsWithTheStandardStyles)
{
    // The branch of the drawing down to the two label-style folders, each with its standard.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    const AcDbObjectId pviStyle = profileLabelTestSupport::addStyle(*db, 10, L"PVI");
    const AcDbObjectId tangentStyle = profileLabelTestSupport::addStyle(*db, 31, L"T");
    profileLabelTestSupport::listStyle(profileLabelTestSupport::labelStyleFolder(*db, L"Profile_Label_PVI"),
                                       L"Стандартный", pviStyle);
    profileLabelTestSupport::listStyle(profileLabelTestSupport::labelStyleFolder(*db, L"Profile_Label_Tangent"),
                                       L"Стандартный", tangentStyle);

    VdDbProfileLabelSet set;
    set.append(made(Gen::kHGP, L"first"));
    set.createDefault();
    ASSERT_EQ(set.count(), 3);
    EXPECT_EQ(set.at(0)->name(), CString(L"first"));
    EXPECT_EQ(set.at(1)->generatorType(), Gen::kPVI);
    EXPECT_EQ(set.at(1)->styleId(), pviStyle);
    EXPECT_EQ(set.at(2)->generatorType(), Gen::kTangent);
    EXPECT_EQ(set.at(2)->styleId(), tangentStyle);
    for (int i = 1; i < 3; ++i)
    {
        EXPECT_EQ(set.at(i)->useStart(), 1);
        EXPECT_EQ(set.at(i)->useEnd(), 1);
        EXPECT_EQ(set.at(i)->ownerDbObject(), &set);
    }
}
} // namespace vdDbProfileLabelSetTest

namespace vdDbProfileLabelSetTest
{
// A profile files its own label set and the one of each per-view override record; both come
// back with their generators, minors and owners.
TEST_F(ProfileLabelSetDefaultsTest, AProfileKeepsItsOwnAndItsOverriddenLabelSets)
{
    const AcDbObjectId style = profileLabelTestSupport::addStyle(*db, 10, L"P");
    const AcDbObjectId viewId = addView(1.0, 10.0);
    VdDbProfile profile;
    profile.labelSet().append(Gen::kStationMajor, style)->minorAppend(made(Gen::kStationMinor, L"minor"));
    profile.labelSet().append(Gen::kPVI, style)->setShowPVILabelInCurve(1);
    profile.viewAppend(viewId);
    profile.overrideAt(0)->setOverrideLabelSet(1);
    profile.overrideAt(0)->labelSet().append(Gen::kTangent, style)->setDimensionValue(2.5);
    const std::vector<std::uint8_t> bytes = filedBytes(profile);

    VdDbProfile back;
    ASSERT_EQ(readBytes(back, bytes), Acad::eOk);
    EXPECT_EQ(filedBytes(back), bytes);
    const VdDbProfileLabelSet& own = back.labelSet();
    EXPECT_EQ(types(own), (std::vector<int>{0, 2}));
    ASSERT_EQ(own.at(0)->minorCount(), 1);
    EXPECT_EQ(own.at(0)->minorAt(0)->name(), CString(L"minor"));
    EXPECT_EQ(own.at(0)->minorAt(0)->ownerDbObject(), &back);
    EXPECT_EQ(own.at(1)->styleId(), style);
    EXPECT_EQ(own.at(1)->showPVILabelInCurve(), 1);
    const VdDbProfileLabelSet& overridden = back.overrideLabelSet(0);
    EXPECT_EQ(&overridden, &back.overrideAt(0)->labelSet());
    ASSERT_EQ(types(overridden), (std::vector<int>{3}));
    EXPECT_EQ(overridden.at(0)->dimensionValue(), 2.5);
    EXPECT_EQ(overridden.at(0)->ownerDbObject(), &back);
}
} // namespace vdDbProfileLabelSetTest
