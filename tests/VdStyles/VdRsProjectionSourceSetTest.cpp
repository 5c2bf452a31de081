// Projection sources, their sets and the style selector: unique names, display names, copies,
// the range choice and filing through the DWG filer with its version ladder.

#include "VdRsProjectionSource.h"
#include "VdRsProjectionSourceSet.h"
#include "VdRsStyleSelector.h"

#include "StoreTestSupport.h"

#include "db/AcDbLine.h"
#include "db/AcDbXrecord.h"

#include <gtest/gtest.h>

namespace vdRsProjectionSourceSetTest
{
namespace
{
// The source is allocated on the heap and belongs to no set yet, so setName has no neighbours to
// compare with. Callers here pass the result to a set's append.
VdRsProjectionSource* named(const wchar_t* name)
{
    auto* source = new VdRsProjectionSource;
    source->setName(name);
    return source;
}

TEST(VdRsProjectionSource, DefaultsAndDisplayNames)
{
    VdRsProjectionSource source;
    EXPECT_EQ(source.elevationType(), VdSt::kProjectionElevationObject);
    EXPECT_EQ(source.objectType(), VdSt::kProjectionObjectNone);
    EXPECT_STREQ(source.objectTypeName(), L"Проекция");
    // Numbers without a name of their own, such as 99 and -1, fall back to the name that 14 has,
    // which is also what a default source answers.
    for (const auto& [type, name] : std::vector<std::pair<int, const wchar_t*>>{
             {1, L"Точка платформы"}, {6, L"Геоточка"}, {12, L"Клотоида"}, {13, L"Сеть"}, {14, L"Проекция"},
             {99, L"Проекция"}, {-1, L"Проекция"}})
        EXPECT_STREQ(VdRsProjectionSource::objectTypeName(type), name) << type;
    // Without an entity there is no layer.
    EXPECT_STREQ(source.objectLayerName(), L"<НЕТ ЗНАЧЕНИЯ>");
}

// Covers the two ways a name is kept unique: nextName proposes a free one, while setName on a
// source in a set refuses a taken one.
TEST(VdRsProjectionSourceSet, NamesStayUniqueIgnoringCase)
{
    VdRsProjectionSourceSet set;
    set.append(named(L"P"));
    set.append(named(L"P (1)"));
    // "p" clashes with "P" and "p (1)" with "P (1)", so 2 is the first free number. The result
    // keeps the letter case that was asked for. A free name comes back unchanged, and an empty one
    // stays empty.
    EXPECT_STREQ(set.nextName(L"p"), L"p (2)");
    EXPECT_STREQ(set.nextName(L"Q"), L"Q");
    EXPECT_STREQ(set.nextName(L""), L"");
    EXPECT_TRUE(set.contains(L"p (1)"));
    EXPECT_FALSE(set.contains(L""));

    VdRsProjectionSource* first = set.at(0);
    EXPECT_EQ(first->ownerSet(), &set);
    // A refused name returns 0 and leaves the old one in place. The source's own name counts as
    // taken too, so a change of letter case alone is refused.
    EXPECT_EQ(first->setName(L"p"), 0);     // its own name in other letter case
    EXPECT_EQ(first->setName(L"p (1)"), 0); // another source's name
    EXPECT_EQ(first->setName(L""), 0);
    EXPECT_STREQ(first->name(), L"P");
    EXPECT_EQ(first->setName(L"R"), 1);
    EXPECT_STREQ(first->name(), L"R");

    // A copy belongs to no set; a copied set holds copies that belong to it.
    VdRsProjectionSource loose(*first);
    // The copy may share the name "R" with a source in the set, because uniqueness holds within
    // one set only.
    EXPECT_EQ(loose.ownerSet(), nullptr);
    EXPECT_STREQ(loose.name(), L"R");
    VdRsProjectionSourceSet copy(set);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.at(0), set.at(0));
    EXPECT_EQ(copy.at(0)->ownerSet(), &copy);
    // Removal moves the later sources down, so the former index 1 is now at 0.
    copy.removeAt(0);
    EXPECT_STREQ(copy.at(0)->name(), L"P (1)");
}

TEST(VdRsStyleSelector, TheFirstRangeHoldingTheValueWins)
{
    AcDbDatabase db;
    // Two different valid ids are enough here, as the selector only has to hand them back.
    const AcDbObjectId a = db.namedObjectsDictionaryId();
    const AcDbObjectId b = db.blockTableId();
    VdRsStyleSelector selector;
    AcDbObjectId id;
    EXPECT_EQ(selector.getStyleId(5.0, id), 0);
    EXPECT_EQ(selector.append(0, 10, a), 1);
    EXPECT_EQ(selector.append(10, 20, b), 1);
    // Both bounds belong to a range. The value 10 lies in 0 to 10 and in 10 to 20, and the range
    // appended first gives a; 10.5 lies only in the second and gives b.
    for (const auto& [value, expected] : std::vector<std::pair<double, AcDbObjectId>>{{0, a}, {10, a}, {10.5, b}, {20, b}})
    {
        AcDbObjectId found;
        EXPECT_EQ(selector.getStyleId(value, found), 1) << value;
        EXPECT_EQ(found, expected) << value;
    }
    // Set to a known id first, to show that a failed lookup leaves the output alone.
    id = a;
    EXPECT_EQ(selector.getStyleId(25, id), 0);
    EXPECT_EQ(id, a);
    selector.removeAt(0);
    EXPECT_EQ(selector.count(), 1);
    EXPECT_EQ(selector.at(0).styleId, b);
    EXPECT_EQ(VdRsStyleSelector::Range().lowerBound, -1e20);
}

class VdRsProjectionFiling : public vdStoreTest::StoreTest
{
};

// Files a set and a selector and reads them back, then feeds the loaded objects streams that they
// must refuse or skip. The later steps rely on the contents loaded by the earlier ones.
TEST_F(VdRsProjectionFiling, SetsAndSelectorsRoundTripAndReadTheirLadder)
{
    AcDbDatabase db;
    // The source's layer name is looked up through this entity, so it has to be in a database. A
    // new line lies on layer "0".
    const AcDbObjectId line = vdStoreTest::appendToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    VdRsProjectionSourceSet set;
    set.setName(L"Трубы");
    set.setDescription(L"desc");
    VdRsProjectionSource* source = named(L"Труба");
    source->setObjectType(VdSt::kProjectionObjectNetwork);
    source->setSemanticMaterial(L"сталь");
    source->setSemanticDiameter(0.5);
    source->setSemanticCount(3);
    source->setSemanticNote(L"n");
    source->setElevationType(VdSt::kProjectionElevationPipeTop);
    source->setElevationDelta(-0.25);
    source->setElevationObjectName(L"EG");
    source->setProjectionEntityId(line);
    source->setObjectName(L"AcDbLine");
    set.append(source);
    set.append(named(L"Other"));
    EXPECT_STREQ(source->objectLayerName(), L"0");

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsProjectionSourceSet loaded;
    // Reading replaces the sources: with this one kept, the count below would be 3.
    loaded.append(named(L"stale"));
    ASSERT_EQ(loaded.dwgInFields(&filer), Acad::eOk);
    EXPECT_STREQ(loaded.name(), L"Трубы");
    ASSERT_EQ(loaded.count(), 2);
    // Points into the loaded set and is used again in the version loop, so it stays valid only
    // while the set keeps its sources.
    const VdRsProjectionSource* back = loaded.at(0);
    EXPECT_EQ(back->ownerSet(), &loaded);
    EXPECT_EQ(loaded.at(1)->ownerSet(), &loaded);
    EXPECT_STREQ(back->name(), L"Труба");
    EXPECT_EQ(back->objectType(), VdSt::kProjectionObjectNetwork);
    EXPECT_STREQ(back->semanticMaterial(), L"сталь");
    // 0.5, like the -0.25 below, is exact in binary, and filing must return the same bits, so
    // plain equality is right.
    EXPECT_EQ(back->semanticDiameter(), 0.5);
    EXPECT_EQ(back->semanticCount(), 3);
    EXPECT_EQ(back->elevationType(), VdSt::kProjectionElevationPipeTop);
    EXPECT_EQ(back->elevationDelta(), -0.25);
    EXPECT_STREQ(back->elevationObjectName(), L"EG");
    EXPECT_EQ(back->projectionEntityId(), line);
    EXPECT_STREQ(back->objectName(), L"AcDbLine");

    VdRsStyleSelector selector;
    selector.setUseSelector(1);
    selector.append(1, 2, line);
    vdhost::DwgMemoryFiler selectorFiler;
    ASSERT_EQ(selector.dwgOutFields(&selectorFiler), Acad::eOk);
    selectorFiler.rewind();
    VdRsStyleSelector loadedSelector;
    ASSERT_EQ(loadedSelector.dwgInFields(&selectorFiler), Acad::eOk);
    EXPECT_EQ(loadedSelector.useSelector(), 1);
    ASSERT_EQ(loadedSelector.count(), 1);
    EXPECT_EQ(loadedSelector.at(0).upperBound, 2.0);
    EXPECT_EQ(loadedSelector.at(0).styleId, line);

    // Version 0 reads nothing and keeps the record; version 2 is refused.
    for (const auto& [version, status] :
         std::vector<std::pair<Adesk::UInt32, Acad::ErrorStatus>>{{0, Acad::eOk}, {2, Acad::eMakeMeProxy}})
    {
        // The stream holds nothing but the version. It is rewound before each of the three readers
        // so that each starts at that number.
        vdhost::DwgMemoryFiler v;
        v.writeUInt32(version);
        v.rewind();
        EXPECT_EQ(loaded.dwgInFields(&v), status);
        v.rewind();
        EXPECT_EQ(loadedSelector.dwgInFields(&v), status);
        v.rewind();
        // Copying through the pointer also depends on the set's read just above having left its
        // sources in place.
        VdRsProjectionSource single(*back);
        EXPECT_EQ(single.dwgInFields(&v), status);
        EXPECT_STREQ(single.name(), L"Труба");
    }
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_EQ(loadedSelector.count(), 1);

    // A count that the record cannot hold is refused before any source is made, and the set
    // keeps its own.
    vdhost::DwgMemoryFiler huge;
    // Version, name and description are well formed, and then the count claims 2147483647 sources
    // with none behind it.
    huge.writeUInt32(1);
    huge.writeString(L"n");
    huge.writeString(L"d");
    huge.writeInt32(0x7FFFFFFF);
    huge.rewind();
    EXPECT_NE(loaded.dwgInFields(&huge), Acad::eOk);
    EXPECT_EQ(loaded.count(), 2);
    // The stream's name "n" comes before the count, so the set may take over a name only once the
    // count has been accepted.
    EXPECT_STREQ(loaded.name(), L"Трубы");
}
} // namespace
} // namespace vdRsProjectionSourceSetTest
