// The element list entity: what it takes in, drawing and joint extents, and filing of all ten
// element kinds through DWG, the drawing file and DXF, with damaged streams refused.

#include "ElementTestSupport.h"

#include "VdDbArc.h"
#include "VdDbBreak.h"
#include "VdDbEntities.h"
#include "VdDbLine.h"
#include "VdDbPropertyFilterVetoCustomizationPE.h"
#include "VdDbSpiral.h"
#include "VdDbSwitch.h"

#include "db/AcDbCircle.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "db/AcDbSpline.h"
#include "db/AcDbText.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vdDbEntitiesTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::drawn;
using vdElementTest::fileOut;
using vdElementTest::modelSpaceIds;
using vdElementTest::widePath;

// One element of each kind, in code order, each with fields of its own.
std::vector<AcDbEntity*> newElementsOfEveryKind()
{
    // The position fixes the type code: index i holds the kind with code i + 1, so the point is 1
    // and the multiline text 10. Other tests compare against i + 1, so reordering these breaks
    // them. The pointers are raw; each belongs to the caller until a list takes it.
    std::vector<AcDbEntity*> elements;
    elements.push_back(new AcDbPoint(AcGePoint3d(1, 2, 3)));
    elements.push_back(new VdDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 1)));
    elements.push_back(new VdDbArc(AcGePoint3d(5, 5, 0), 4.0, 0.5, 2.0, 0));
    elements.push_back(new AcDbCircle(AcGePoint3d(-3, 4, 0), AcGeVector3d::kZAxis, 2.5));
    elements.push_back(new VdDbSpiral(AcGePoint2d(1, 1), AcGeVector2d(0, 1), 1e20, 80.0, 30.0, 0.5, 6));
    elements.push_back(new VdDbBreak(AcGePoint3d(7, 8, 0), 0.4, 0.1, 0.3, AcGeVector3d::kZAxis));
    auto* railSwitch = new VdDbSwitch(AcGePoint3d(20, 30, 0), 1);
    railSwitch->setNumber(L"12");
    elements.push_back(railSwitch);
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(0, 0, 0));
    fit.append(AcGePoint3d(3, 2, 0));
    fit.append(AcGePoint3d(6, -1, 0));
    elements.push_back(new AcDbSpline(fit));
    auto* text = new AcDbText(AcGePoint3d(2, 2, 0), L"Пикет 12", AcDbObjectId::kNull, 1.5, 0.0);
    elements.push_back(text);
    auto* mtext = new AcDbMText;
    mtext->setLocation(AcGePoint3d(4, 4, 0));
    mtext->setContents(L"Отметка\\P125.40");
    elements.push_back(mtext);
    // Colours 1 to 10 by position give each element a different entity part, so two elements
    // swapped on filing show up in their streams as well.
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i]->setColorIndex(static_cast<Adesk::UInt16>(i + 1));
    return elements;
}

// The element's own DWG stream: equal streams mean equal fields.
std::vector<std::uint8_t> streamOf(const AcDbEntity& entity)
{
    // A failed write is reported but doesn't stop the helper; the caller then compares whatever
    // bytes were written.
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(entity.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Works only for lists holding the ten kinds in code order, since the expected type is worked out
// as i + 1. An ASSERT in here leaves this helper alone, not the test that called it.
void expectSameElements(const VdDbEntities& actual, const std::vector<std::vector<std::uint8_t>>& streams,
                        const std::vector<AcRxClass*>& classes)
{
    ASSERT_EQ(actual.count(), static_cast<int>(classes.size()));
    for (int i = 0; i < actual.count(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(actual.at(i), nullptr);
        EXPECT_EQ(actual.at(i)->isA(), classes[static_cast<size_t>(i)]);
        EXPECT_EQ(actual.type(i), static_cast<VdDbEntities::EntityType>(i + 1));
        // The bytes include the entity part, so a lost colour fails here just as a lost coordinate
        // does.
        EXPECT_EQ(streamOf(*actual.at(i)), streams[static_cast<size_t>(i)]);
    }
}

// Entity part, version, count, then the given codes with the fields of a default line each.
void writeStream(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, Adesk::Int32 count,
                 const std::vector<int>& codes)
{
    // Only the base entity part is wanted from this empty list. The qualified call skips virtual
    // dispatch, which would otherwise write the list's own version and count as well.
    const VdDbEntities header;
    ASSERT_EQ(static_cast<const AcDbEntity&>(header).AcDbEntity::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // The count is written as given and not taken from codes, so a case can claim more elements
    // than follow.
    filer.writeInt32(count);
    const VdDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    for (const int code : codes)
    {
        // Each element is one byte of code and then its fields. The fields are a line's whatever
        // the code says, so only code 2 makes a sound element.
        filer.writeUInt8(static_cast<Adesk::UInt8>(code));
        line.dwgOutFields(&filer);
    }
    // Puts the read position back at the entity part, where dwgInFields starts.
    filer.rewind();
}

// The module with the element classes is loaded once for the whole suite, while the working
// database is a member and so is made anew for each test.
class VdDbEntitiesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

TEST_F(VdDbEntitiesTest, IsRegisteredWithItsDxfNameAndRefusesPropertyFilters)
{
    AcRxClass* cls = VdDbEntities::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), AcDbEntity::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBENTITIES");
    EXPECT_STREQ(cls->appName(), L"VdAlgObjects|Object of VdDbEntities");
    std::unique_ptr<AcRxObject> made(cls->create());
    ASSERT_NE(VdDbEntities::cast(made.get()), nullptr);

    // The extension is looked up on the class under the host's base protocol, and the cast then
    // proves that the one found is the veto and not some other customization.
    auto* veto = dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(
        cls->getX(AcDbPropertyFilterCustomizationPE::desc()));
    ASSERT_NE(veto, nullptr);
    EXPECT_TRUE(veto->vetoCustomization(0, cls));
    EXPECT_TRUE(veto->vetoCustomization(1, cls));
    // The veto depends on both arguments: it holds for this class at 0 and 1 but not at 2, and a
    // line is let through even at 0.
    EXPECT_FALSE(veto->vetoCustomization(2, cls));
    EXPECT_FALSE(veto->vetoCustomization(0, VdDbLine::desc()));
}

TEST_F(VdDbEntitiesTest, AnEmptyListFilesNothingDrawsNothingAndHasEmptyExtents)
{
    VdDbEntities list;
    // Indexes outside the list are answered, not asserted on: at gives null and type gives
    // kUnknown, so callers may probe without checking count first.
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.type(-1), VdDbEntities::kUnknown);
    // After the entity part: version 1 and count 0.
    vdhost::DwgMemoryFiler expected;
    // The expected bytes are put together by hand from the base entity part and two numbers, so a
    // change of the layout fails here even if writing and reading still agree with each other.
    ASSERT_EQ(static_cast<const AcDbEntity&>(list).AcDbEntity::dwgOutFields(&expected), Acad::eOk);
    expected.writeUInt32(1);
    expected.writeInt32(0);
    vdhost::DwgMemoryFiler actual;
    fileOut(list, actual);
    EXPECT_EQ(actual.bytes(), expected.bytes());

    EXPECT_TRUE(drawn(list).empty());
    // The box starts out filled on purpose: an empty list must reset it to the default empty box,
    // not leave the caller's old values in place.
    AcDbExtents extents(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
    EXPECT_EQ(list.getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.minPoint(), AcDbExtents().minPoint());
    EXPECT_EQ(extents.maxPoint(), AcDbExtents().maxPoint());
}

// Only the ten kinds, by exact class, come in; what is refused stays the caller's.
TEST_F(VdDbEntitiesTest, TakesOnlyTheKindsItCanReadBack)
{
    VdDbEntities list;
    std::vector<AcDbEntity*> elements = newElementsOfEveryKind();
    for (size_t i = 0; i < elements.size(); ++i)
    {
        EXPECT_EQ(VdDbEntities::typeOf(elements[i]), static_cast<VdDbEntities::EntityType>(i + 1));
        ASSERT_EQ(list.append(elements[i]), Acad::eOk);
    }
    EXPECT_EQ(list.count(), 10);

    // Both live on the stack, which is sound only because the list refuses them; an accepted
    // element would be the list's to delete.
    AcDbPolyline polyline;
    AcDbLine hostLine;
    EXPECT_EQ(VdDbEntities::typeOf(&polyline), VdDbEntities::kUnknown);
    EXPECT_EQ(list.append(&polyline), Acad::eIllegalEntityType);
    EXPECT_EQ(list.append(&hostLine), Acad::eIllegalEntityType);
    // The cast gives the null an entity pointer type and so picks the overload for a single
    // element.
    EXPECT_EQ(list.append(static_cast<AcDbEntity*>(nullptr)), Acad::eNullObjectPointer);
    EXPECT_EQ(list.count(), 10);

    // An array comes in whole or not at all.
    auto* point = new AcDbPoint(AcGePoint3d(9, 9, 9));
    AcArray<void*> mixed;
    mixed.append(point);
    // The good point comes first, so an append that took elements one by one would already hold 11
    // when it met the polyline. The count must stay 10, and the point is still free to go into the
    // next array.
    mixed.append(&polyline);
    EXPECT_EQ(list.append(mixed), Acad::eIllegalEntityType);
    EXPECT_EQ(list.count(), 10);
    AcArray<void*> sound;
    sound.append(point);
    sound.append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
    ASSERT_EQ(list.append(sound), Acad::eOk);
    ASSERT_EQ(list.count(), 12);
    // Ten elements plus two make 12, so the new ones sit at 10 and 11. The same pointer comes
    // back: the list takes the object itself, not a copy.
    EXPECT_EQ(list.at(10), point);
    EXPECT_EQ(list.type(11), VdDbEntities::kCircle);

    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TEST_F(VdDbEntitiesTest, DrawsEachElementWithItsOwnColourAndJoinsTheirExtents)
{
    VdDbEntities list;
    // A list colour unlike either element's shows that the list's own traits do not win when the
    // elements are drawn.
    list.setColorIndex(7);
    auto* line = new VdDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    line->setColorIndex(1);
    // Without arrows the line is a single primitive, which the count of two below relies on.
    line->setArrowVisibility(0);
    auto* circle = new AcDbCircle(AcGePoint3d(20, 5, 0), AcGeVector3d::kZAxis, 3.0);
    circle->setColorIndex(3);
    ASSERT_EQ(list.append(line), Acad::eOk);
    ASSERT_EQ(list.append(circle), Acad::eOk);
    const vdhost::GiDisplayList primitives = drawn(list);
    ASSERT_EQ(primitives.size(), 2u);
    EXPECT_EQ(primitives[0].kind, vdhost::GiPrimitive::kPolyline);
    EXPECT_EQ(primitives[0].traits.color.colorIndex(), 1);
    EXPECT_EQ(primitives[1].kind, vdhost::GiPrimitive::kCircle);
    EXPECT_EQ(primitives[1].traits.color.colorIndex(), 3);

    AcDbExtents extents;
    ASSERT_EQ(list.getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(23, 8, 0));
}

// All ten kinds come back in order, each with its own fields (its own stream unchanged).
TEST_F(VdDbEntitiesTest, FilesAllTenKindsThroughTheDwgFiler)
{
    VdDbEntities list;
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<AcRxClass*> classes;
    for (AcDbEntity* element : newElementsOfEveryKind())
    {
        // Stream and class are noted before the append, while the test still owns the element.
        streams.push_back(streamOf(*element));
        classes.push_back(element->isA());
        ASSERT_EQ(list.append(element), Acad::eOk);
    }
    vdhost::DwgMemoryFiler filer;
    fileOut(list, filer);
    VdDbEntities copy;
    ASSERT_EQ(copy.append(new AcDbPoint), Acad::eOk); // replaced by what is read
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // The reader must use up exactly what the writer produced; a byte left over would shift
    // whatever a drawing file holds next.
    EXPECT_TRUE(filer.atEnd());
    expectSameElements(copy, streams, classes);

    // An element put in behind append's back is left out of the file.
    list.asArray()->insertAt(3, new AcDbPolyline);
    // The list now has eleven entries, the polyline between the arc and the circle. The written
    // count has to be 10 all the same, or the reader would look for an eleventh element.
    vdhost::DwgMemoryFiler skipping;
    fileOut(list, skipping);
    VdDbEntities read;
    ASSERT_EQ(read.dwgInFields(&skipping), Acad::eOk);
    expectSameElements(read, streams, classes);
}

TEST_F(VdDbEntitiesTest, RefusesNewerVersionsUnknownCodesAndImpossibleCounts)
{
    // Both false counts fail, but differently: 1000000000 with one line written is refused as a
    // filer error, while 3 with two lines written gets as far as the end of the data.
    const struct
    {
        const char* what;
        Adesk::UInt32 version;
        Adesk::Int32 count;
        std::vector<int> codes;
        Acad::ErrorStatus status;
    } cases[] = {
        {"version 0 keeps what it has", 0, 1, {2}, Acad::eOk},
        {"a newer version", 2, 1, {2}, Acad::eMakeMeProxy},
        {"code 0", 1, 2, {2, 0}, Acad::eFilerError},
        {"code 11", 1, 1, {11}, Acad::eFilerError},
        {"a negative count", 1, -1, {2}, Acad::eFilerError},
        {"more elements than the stream holds", 1, 1000000000, {2}, Acad::eFilerError},
        {"a count cut short", 1, 3, {2, 2}, Acad::eEndOfFile},
        {"two lines", 1, 2, {2, 2}, Acad::eOk},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        vdhost::DwgMemoryFiler filer;
        writeStream(filer, c.version, c.count, c.codes);
        VdDbEntities list;
        // A circle, because the streams carry lines: its type and address tell old content from
        // new.
        auto* kept = new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2.0);
        ASSERT_EQ(list.append(kept), Acad::eOk);
        EXPECT_EQ(list.dwgInFields(&filer), c.status);
        // Version 0 also returns eOk but reads no elements, so the status alone does not say that
        // the list was replaced.
        if (c.status == Acad::eOk && c.version == 1)
        {
            ASSERT_EQ(list.count(), c.count);
            EXPECT_EQ(list.type(0), VdDbEntities::kLine);
        }
        else
        {
            ASSERT_EQ(list.count(), 1);
            // The very same object must still be there. In the case {2, 0} a good line is read
            // before the bad code, so elements have to be gathered aside and swapped in only when
            // all are sound.
            EXPECT_EQ(list.at(0), kept);
        }
    }
}

// A drawing with a list of every kind: saved, read back, and exported by the host program
// into a DXF that ezdxf's audit finds clean.
TEST_F(VdDbEntitiesTest, SavesIntoTheDrawingFileAndExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-entities");
    const std::filesystem::path file = folder / "entities.vdw";
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<AcRxClass*> classes;
    {
        // The inner scope destroys this database before the file is read, so nothing can come back
        // from memory.
        AcDbDatabase db;
        auto* list = new VdDbEntities;
        for (AcDbEntity* element : newElementsOfEveryKind())
        {
            streams.push_back(streamOf(*element));
            classes.push_back(element->isA());
            ASSERT_EQ(list->append(element), Acad::eOk);
        }
        ASSERT_FALSE(appendToModelSpace(db, list).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    {
        // Built without the default tables, as readDwgFile is to fill it.
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
        const std::vector<AcDbObjectId> ids = modelSpaceIds(read);
        // One id, not ten: the elements live inside the list and are not entities of model space
        // themselves.
        ASSERT_EQ(ids.size(), 1u);
        AcDbObjectPointer<VdDbEntities> list(ids[0], AcDb::kForRead);
        ASSERT_EQ(list.openStatus(), Acad::eOk);
        expectSameElements(*list, streams, classes);
    }
    const std::filesystem::path dxf = folder / "entities.dxf";
    std::string output;
    ASSERT_EQ(vdElementTest::exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    // An audit would also pass a file from which the list had been dropped, so its DXF name is
    // looked for in the bytes.
    EXPECT_NE(readFileBytes(dxf).find("VDDBENTITIES"), std::string::npos);
}
} // namespace
} // namespace vdDbEntitiesTest
