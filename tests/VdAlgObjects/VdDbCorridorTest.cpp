// The plan corridor: its regions, polylines and surfaces (copies, filing, extents, damaged
// faces), the drawing of lines, vertex crosses, faces, borders and slope strokes by the codes'
// styles, the corridor tree on erase and unerase, and the module's registration of the class.

#include "VdAgObjectManager.h"
#include "VdAgStyleManager.h"
#include "VdDbCorridor.h"
#include "VdDbCorridorStylePolyline.h"
#include "VdDbCorridorStyleSet.h"
#include "VdDbCorridorStyleSurface.h"
#include "VdDbTreeNode.h"
#include "VdRsCorridorPolyline.h"
#include "VdRsCorridorRegion.h"
#include "VdRsCorridorStyleSetCode.h"
#include "VdRsCorridorSurface.h"
#include "VdRsDisplayStyle.h"
#include "VdStStylesApp.h"

#include "VdRsEntityTangent.h"
#include "vdobFunctions.h"
#include "vdutProject.h"

#include "AbortRecorder.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGePolyline3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace vdDbCorridorTest
{
namespace
{
AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list)
{
    AcGePoint3dArray result;
    for (const AcGePoint3d& p : list)
        result.append(p);
    return result;
}

AcGeIntArray ints(std::initializer_list<int> list)
{
    AcGeIntArray result;
    for (const int i : list)
        result.append(i);
    return result;
}

// A polyline record of the code with two pieces.
VdRsCorridorPolyline* stringOf(const wchar_t* code, double y)
{
    auto* polyline = new VdRsCorridorPolyline;
    polyline->setName(code);
    polyline->setNumber(7);
    polyline->setDescription(L"кромка");
    polyline->setPolyline(points({{0, y, 1}, {5, y, 2}, {10, y, 3}}));
    AcGePolyline3d first(points({{0, y, 1}, {5, y, 2}}));
    AcGePolyline3d second(points({{5, y, 2}, {10, y, 3}}));
    AcArray<AcGePolyline3d*> pieces;
    pieces.append(&first);
    pieces.append(&second);
    polyline->setSegments(pieces);
    return polyline;
}

// A strip from y = 1 (elevation 5) to y = 5 (elevation 1) over x = -1 .. 11, two faces.
VdRsCorridorSurface* slopeOf(const wchar_t* code)
{
    auto* surface = new VdRsCorridorSurface;
    surface->setName(code);
    surface->setNumber(3);
    surface->setCoordinate(points({{-1, 1, 5}, {11, 1, 5}, {11, 5, 1}, {-1, 5, 1}}));
    surface->setFaceIndex(ints({0, 0}), ints({1, 2}), ints({2, 3}));
    surface->setDrawSlope(1);
    surface->setStartBoundary(AcGePolyline3d(points({{-1, 1, 5}, {11, 1, 5}})));
    surface->setEndBoundary(AcGePolyline3d(points({{-1, 5, 1}, {11, 5, 1}})));
    return surface;
}

class CorridorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
        ASSERT_EQ(VdAgStyleManager().createDatabase(&db), 1);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    // A corridor of two regions: the first with two strings and a slope along a 10-long plan
    // heading east, the second hidden, with one string.
    std::unique_ptr<VdDbCorridor> twoRegions()
    {
        auto corridor = std::make_unique<VdDbCorridor>();
        corridor->setShowTooltip(1);
        auto* first = new VdRsCorridorRegion;
        first->setNumber(1);
        first->setName(L"Участок 1");
        first->polylineAppend(stringOf(L"AXIS", 0.0));
        first->polylineAppend(stringOf(L"Кромка", 1.0));
        first->surfaceAppend(slopeOf(L"Откос"));
        first->alignPlan().append(new VdRsEntityTangent(AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
        first->styleSet().polylineAppend(L"AXIS");
        corridor->append(first);
        auto* second = new VdRsCorridorRegion;
        second->setNumber(2);
        second->setVisibility(0);
        second->polylineAppend(stringOf(L"X", 20.0));
        corridor->append(second);
        return corridor;
    }

    vdhost::GiDisplayList draw(VdDbCorridor& corridor)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(&db);
        context.draw(&corridor);
        return list;
    }

    template <class Style> void editStandard(VdAg::StyleType kind, void (*edit)(Style&))
    {
        AcDbObjectPointer<VdDbTreeNode> folder(VdAgStyleManager().styleRoot(kind, &db), AcDb::kForRead);
        ASSERT_EQ(folder.openStatus(), Acad::eOk);
        AcDbObjectPointer<Style> style(folder->at(L"Стандартный"), AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        edit(*style);
    }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
};

TEST_F(CorridorTest, ACorridorOfTwoRegionsRoundTrips)
{
    const std::unique_ptr<VdDbCorridor> corridor = twoRegions();
    EXPECT_EQ(corridor->at(0)->polylineAt(1)->ownerRegion(), corridor->at(0));
    EXPECT_EQ(corridor->at(0)->surfaceAt(0)->ownerCorridor(), corridor.get());
    EXPECT_EQ(corridor->at(0)->polylineContains(L"axis"), 1);
    EXPECT_EQ(corridor->at(0)->surfaceContains(L"откос"), 1);
    EXPECT_EQ(corridor->atNumber(2), corridor->at(1));
    EXPECT_EQ(corridor->atNumber(5), nullptr);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(corridor->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbCorridor read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.showTooltip(), 1);
    const VdRsCorridorRegion& region = *read.at(0);
    EXPECT_STREQ(region.name(), L"Участок 1");
    EXPECT_EQ(read.at(1)->visibility(), 0);
    ASSERT_EQ(region.polylineCount(), 2);
    EXPECT_STREQ(region.polylineAt(1)->name(), L"Кромка");
    EXPECT_STREQ(region.polylineAt(1)->description(), L"кромка");
    EXPECT_EQ(region.polylineAt(1)->number(), 7);
    EXPECT_EQ(region.polylineAt(1)->ownerRegion(), &region);
    EXPECT_EQ(region.polylineAt(1)->ownerCorridor(), &read);
    AcArray<AcGePolyline3d*> pieces;
    region.polylineAt(0)->getSegments(pieces);
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_EQ(pieces[1]->fitPointAt(1), AcGePoint3d(10, 0, 3));
    for (AcGePolyline3d* piece : pieces)
        delete piece;
    const VdRsCorridorSurface& surface = *region.surfaceAt(0);
    AcGeIntArray a, b, c;
    surface.getFaceIndex(a, b, c);
    EXPECT_EQ(c, ints({2, 3}));
    EXPECT_EQ(surface.drawSlope(), 1);
    EXPECT_EQ(surface.endBoundary().fitPointAt(1), AcGePoint3d(11, 5, 1));
    EXPECT_DOUBLE_EQ(region.alignPlan().endStation(), 10.0);
    EXPECT_EQ(region.styleSet().polylineContains(L"axis"), 1);
    // The style set's fixed entries come from the stream: the drawing's standard styles.
    EXPECT_EQ(region.styleSet().polylineAt(L"AXIS")->objectStyleId(),
              corridor->at(0)->styleSet().polylineAt(L"AXIS")->objectStyleId());
    EXPECT_FALSE(const_cast<VdRsCorridorRegion&>(region).styleSet().polylineCodeNoCodes()->objectStyleId().isNull());

    // A newer version is refused and the corridor keeps its regions.
    vdhost::DwgMemoryFiler newer;
    ASSERT_EQ(read.VdDbStyleEntity::dwgOutFields(&newer), Acad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(read.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(read.count(), 2);
    // A damaged region ends the read with its own status; the corridor keeps what it held.
    std::vector<std::uint8_t> bytes = filer.bytes();
    bytes.resize(bytes.size() - 40);
    vdhost::DwgMemoryFiler cut;
    cut.setBytes(bytes);
    EXPECT_NE(read.dwgInFields(&cut), Acad::eOk);
    EXPECT_EQ(read.count(), 2);
}

// Faces whose indexes leave the vertex list, and faces beyond the shortest index array, are
// dropped when read and never drawn.
TEST_F(CorridorTest, DamagedFacesAreDroppedOnReadingAndBeforeDrawing)
{
    VdDbCorridor corridor;
    auto* region = new VdRsCorridorRegion;
    VdRsCorridorSurface* surface = slopeOf(L"X");
    surface->setFaceIndex(ints({0, 0, 1, 2}), ints({1, 2, 9, 3}), ints({2, 3, 0}));
    surface->setStartBoundary(AcGePolyline3d());
    region->surfaceAppend(surface);
    corridor.append(region);
    const vdhost::GiDisplayList list = draw(corridor);
    int faces = 0;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kShellFace)
            ++faces;
    EXPECT_EQ(faces, 2); // the third face points at vertex 9, the fourth has no third index

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(surface->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsCorridorSurface read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    AcGeIntArray a, b, c;
    read.getFaceIndex(a, b, c);
    EXPECT_EQ(a, ints({0, 0}));
    EXPECT_EQ(b, ints({1, 2}));
    EXPECT_EQ(c, ints({2, 3}));
}

TEST_F(CorridorTest, ExtentsAreTheUnionOfWhatHasPoints)
{
    const std::unique_ptr<VdDbCorridor> corridor = twoRegions();
    AcDbExtents extents;
    ASSERT_EQ(corridor->getGeomExtents(extents), Acad::eOk);
    // The hidden region counts too.
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(-1, 0, 1));
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(11, 20, 5));

    VdDbCorridor empty;
    AcDbExtents untouched(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(empty.getGeomExtents(untouched), Acad::eInvalidExtents);
    empty.append(new VdRsCorridorRegion);
    empty.at(0)->polylineAppend(new VdRsCorridorPolyline);
    empty.at(0)->surfaceAppend(new VdRsCorridorSurface);
    EXPECT_EQ(empty.getGeomExtents(untouched), Acad::eInvalidExtents);
    EXPECT_EQ(untouched.minPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_TRUE(draw(empty).empty());
}

// Strings draw their pieces with crosses at the vertices under markers 1, 2, ... of their
// region (region markers are replaced by the polylines' own); hidden regions draw nothing;
// codes without an entry take the no-code entry, hidden entries draw nothing.
TEST_F(CorridorTest, StringsDrawTheirPiecesByTheStyleOfTheirCode)
{
    editStandard<VdDbCorridorStyleSurface>(VdAg::kStyleCorridorSurface,
                                           [](VdDbCorridorStyleSurface& s)
                                           {
                                               for (int i = 0; i < 4; ++i)
                                                   s.displayStyle2dAt(i)->setVisible(0);
                                           });
    editStandard<VdDbCorridorStylePolyline>(VdAg::kStyleCorridorPolyline,
                                            [](VdDbCorridorStylePolyline& s) { s.display2dVertex()->setVisible(1); });
    const std::unique_ptr<VdDbCorridor> corridor = twoRegions();
    vdhost::GiDisplayList list = draw(*corridor);
    std::vector<Adesk::GsMarker> lineMarkers;
    int lines = 0;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2 && p.points[0].z != p.points[1].z)
        {
            ++lines;
            lineMarkers.push_back(p.traits.marker);
        }
    // Two strings of two pieces each in the visible region; the crosses are flat.
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(lineMarkers, (std::vector<Adesk::GsMarker>{1, 1, 2, 2}));
    EXPECT_GT(list.size(), 4u);

    // Hiding the no-code entry leaves only AXIS.
    corridor->at(0)->styleSet().polylineCodeNoCodes()->setVisibility(0);
    list = draw(*corridor);
    lineMarkers.clear();
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2 && p.points[0].z != p.points[1].z)
            lineMarkers.push_back(p.traits.marker);
    EXPECT_EQ(lineMarkers, (std::vector<Adesk::GsMarker>{1, 1}));
}

// The slope strokes of a 10-long plan at output scale 2: every 3 from station 0, the first
// long (0.95 of the slope from the higher edge), then short (0.33), alternating; border and
// faces hidden.
TEST_F(CorridorTest, SlopeStrokesAlternateAlongThePlan)
{
    vdobSetOutputScale(2.0, &db);
    editStandard<VdDbCorridorStyleSurface>(VdAg::kStyleCorridorSurface,
                                           [](VdDbCorridorStyleSurface& s)
                                           {
                                               for (int i = 0; i < 4; ++i)
                                                   s.displayStyle2dAt(i)->setVisible(i == 2 ? 1 : 0);
                                           });
    const std::unique_ptr<VdDbCorridor> corridor = twoRegions();
    corridor->at(0)->styleSet().polylineCodeNoCodes()->setVisibility(0);
    corridor->at(0)->styleSet().polylineAt(L"AXIS")->setVisibility(0);
    const vdhost::GiDisplayList list = draw(*corridor);
    std::vector<vdhost::GiPrimitive> strokes;
    for (const vdhost::GiPrimitive& p : list)
        if (p.traits.marker == INT_MAX)
            strokes.push_back(p);
    ASSERT_EQ(strokes.size(), 4u);
    for (size_t i = 0; i < strokes.size(); ++i)
    {
        const double t = i % 2 == 0 ? 0.95 : 0.33;
        const double x = 3.0 * static_cast<double>(i);
        ASSERT_EQ(strokes[i].points.size(), 2u);
        EXPECT_TRUE(strokes[i].points[0].isEqualTo(AcGePoint3d(x, 1, 5))) << i;
        EXPECT_TRUE(strokes[i].points[1].isEqualTo(AcGePoint3d(x, 1 + 4 * t, 5 - 4 * t))) << i;
    }
}

TEST_F(CorridorTest, ReadingOpensNothingAndNeedsNoCorridorStyles)
{
    const std::unique_ptr<VdDbCorridor> corridor = twoRegions();
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(corridor->dwgOutFields(&filer), Acad::eOk);
    // A drawing without the corridor styles: reading aborts nothing and keeps the stream's sets.
    AcDbDatabase bare;
    acdbHostApplicationServices()->setWorkingDatabase(&bare);
    AbortRecorder aborts;
    filer.rewind();
    VdDbCorridor read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(aborts.messages().empty());
    EXPECT_EQ(read.at(0)->styleSet().polylineContains(L"AXIS"), 1);
    acdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(CorridorTest, TheModuleRegistersTheCorridorWithItsVeto)
{
    AcRxClass* cls = VdDbCorridor::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->dxfName(), L"VDDBCORRIDOR");
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbStyleEntity");
    auto* veto = AcDbPropertyFilterCustomizationPE::cast(cls->queryX(AcDbPropertyFilterCustomizationPE::desc()));
    ASSERT_NE(veto, nullptr);
    EXPECT_TRUE(veto->vetoCustomization(0, cls));
    EXPECT_TRUE(veto->vetoCustomization(1, cls));
    EXPECT_FALSE(veto->vetoCustomization(2, cls));
    EXPECT_FALSE(AcDbPropertyFilterCustomizationPE::isCustomizable(cls, 0));
    // Copies are deep, with their own owner.
    const std::unique_ptr<VdDbCorridor> corridor = twoRegions();
    std::unique_ptr<VdDbCorridor> copy(VdDbCorridor::cast(corridor->clone()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->count(), 2);
    EXPECT_NE(copy->at(0), corridor->at(0));
    EXPECT_EQ(copy->at(0)->polylineAt(0)->ownerCorridor(), copy.get());
    EXPECT_FALSE(copy->isPlanar());
}

TEST_F(CorridorTest, UnloadingTheModuleTakesTheCorridorAndItsVetoAway)
{
    ASSERT_NE(acrxClassDictionary->at(L"VdDbCorridor"), nullptr);
    ASSERT_TRUE(acrxUnloadModule(L"VdAlgObjects10.dbx"));
    // The veto is detached and deleted before the class goes (one left behind would be
    // reported as a leak when the program ends).
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbCorridor"), nullptr);

    // Loaded again, the corridor has its veto again.
    ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(L"VdDbCorridor"));
    ASSERT_NE(cls, nullptr);
    auto* veto = AcDbPropertyFilterCustomizationPE::cast(cls->queryX(AcDbPropertyFilterCustomizationPE::desc()));
    ASSERT_NE(veto, nullptr);
    EXPECT_TRUE(veto->vetoCustomization(0, cls));
}

// A numbered corridor in a drawing with an open project: the reactor lists it, the object
// manager knows its kind, and erase and unerase take it out of the tree and back under "12".
class CorridorTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        doc = acDocManager->createDocument();
        db = doc->database();
        vdutSetProjectData(1, kProject);
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }
    std::vector<std::pair<std::wstring, AcDbObjectId>> entries() const
    {
        std::vector<std::pair<std::wstring, AcDbObjectId>> list;
        AcDbObjectPointer<VdDbTreeNode> tree(VdAgObjectManager().root(VdAg::kObjectCorridor, db), AcDb::kForRead);
        EXPECT_EQ(tree.openStatus(), Acad::eOk);
        if (tree.openStatus() == Acad::eOk)
            for (int i = 0; i < tree->count(); ++i)
            {
                CString key;
                AcDbObjectId id;
                tree->at(i, key, id);
                list.emplace_back(static_cast<const wchar_t*>(key), id);
            }
        return list;
    }
    static constexpr GUID kProject = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

TEST_F(CorridorTreeTest, ErasingAndUnerasingKeepTheKey)
{
    auto* corridor = new VdDbCorridor;
    corridor->setNumber(12);
    corridor->setProjectGUID(kProject);
    AcDbObjectId id;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        ASSERT_EQ(space->appendAcDbEntity(id, corridor), Acad::eOk);
        corridor->close();
        space->close();
    }
    const VdAgObjectManager manager;
    EXPECT_EQ(entries(), (std::vector<std::pair<std::wstring, AcDbObjectId>>{{L"12", id}}));
    EXPECT_EQ(int(manager.objectType(id)), 6);
    EXPECT_EQ(manager.corridorId(12, db), id);
    AcDbObjectIdArray ids;
    EXPECT_EQ(manager.getObjectArray(VdAg::kObjectCorridor, ids, db), 1);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], id);
    for (const bool erasing : {true, false})
    {
        {
            AcDbObjectPointer<VdDbCorridor> opened(id, AcDb::kForWrite, true);
            ASSERT_EQ(opened.openStatus(), Acad::eOk);
            ASSERT_EQ(opened->erase(erasing), Acad::eOk);
        }
        if (erasing)
            EXPECT_TRUE(entries().empty());
        else
            EXPECT_EQ(entries(), (std::vector<std::pair<std::wstring, AcDbObjectId>>{{L"12", id}}));
    }
}
} // namespace
} // namespace vdDbCorridorTest
