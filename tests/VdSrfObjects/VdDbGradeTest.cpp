// The older grading object: its defaults and listing, the footprint set-ups and the reset of
// its arrays, filing (versions 2 and 1, a refused version 3, DXF), the computation handed to
// the installed grading implementation, its drawing without one, and the editor entry points.

#include "VdDbGrade.h"
#include "VdMtGrade.h"
#include "vdsfFunctions.h"

#include "SrfTestSupport.h"

#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ed/acedOutput.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdDbGradeTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

// Fixture for the tests below, some of which install a grading implementation for the whole
// module.
class VdDbGradeTest : public SrfModuleTest
{
protected:
    void TearDown() override
    {
        // The tests install the address of a local OneOfEach, which is gone once the test body
        // ends. Resetting the pointer here keeps a later calculate() from calling a destroyed
        // object.
        vdsfSetMathematicsGrade(nullptr);
        SrfModuleTest::TearDown();
    }
};

// Builds a 3D polyline on the heap from a list of points. The callers append the result straight
// to a grade's list and do not delete it themselves.
AcGePolyline3d* line3d(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray a;
    for (const AcGePoint3d& p : points)
        a.append(p);
    return new AcGePolyline3d(a);
}

// An implementation that answers every computation with one cut daylight line, one fill
// projection and one boundary.
class OneOfEach : public VdMtGrade
{
public:
    // Appends without emptying the lists first, so a length of 1 after a second run shows that the
    // grade cleared its results before calling.
    int calculate() override
    {
        ++calls;
        // Kept so that a test can check that the grade hands over itself and not a copy.
        seen = m_pGrade;
        m_pCutDaylights->append(line3d({{0, 0, 0}, {1, 1, 1}}));
        m_pFillProjections->append(new AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
        m_pBoundaries->append(line3d({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}));
        return 0;
    }
    int calls = 0;
    VdDbGrade* seen = nullptr;
};

TEST_F(VdDbGradeTest, NewObjectListsItsDefaults)
{
    VdDbGrade g;
    // A 3-4-5 line: 30 by 40 gives length 50, which is the end station expected below. The listing
    // puts Y before X, so the second vertex reads 40, then 30.
    AcDbLine line(AcGePoint3d(0, 0, 10), AcGePoint3d(30, 40, 10));
    g.init(&line);
    // Two thirds is what the listing prints as 1:0.6667 for both the cut and the fill slope.
    EXPECT_EQ(g.cutSlopeValue(), 2.0 / 3.0);
    EXPECT_EQ(g.convexType(), 3);
    vdhost::clearCommandLine();
    g.list();
    const std::wstring text = vdhost::commandLineText();
    // Each fragment is searched for on its own, so a failure names the missing piece; the order of
    // the fragments is not checked.
    for (const wchar_t* expected :
         {L"        Имя: ", L"\nНаправление: Вправо", L"\n   Точность: Фиксированная",
          L"\n  Шаг точек: По прямым - 5.0000, по дугам - 5.0000", L"\nПроектная бровка: Разомкнута",
          L"\n          Вершин: 2", L"\nС: 40.0000, В: 30.0000, Z: 10.0000, Пикет: 50.0000", L"\nРегионов: 1",
          L"\nРегион: 1, Начальный пикет: 0.0000, Конечный пикет: 50.0000, Условие: Относительная высота <10.0000>",
          L"\nТочек изменения уклонов: 2",
          L"\nТочка: 2, Пикет: 50.0000, Уклон выемки: 1:0.6667, Уклон насыпи: 1:0.6667"})
        EXPECT_NE(text.find(expected), std::wstring::npos) << vdhost::wideToUtf8(expected);
}

TEST_F(VdDbGradeTest, InitAndResetLeaveOneRegionTwoTagsAndAConvexTypePerVertex)
{
    VdDbGrade g;
    AcDbPolyline longer;
    for (int i = 0; i < 5; ++i)
        longer.addVertexAt(i, AcGePoint2d(i, i % 2));
    // The five-vertex footprint comes first, so that the later two-vertex one has to shrink the
    // arrays; starting with the short one would not show leftovers.
    g.init(&longer);
    EXPECT_EQ(g.convexTypes().length(), 5);
    // Slope types other than those of a new object, so that the second set-up and the reset have
    // something to undo.
    g.setCutSlopeType(2);
    g.setFillSlopeType(3);
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    g.init(&line);
    g.resetInternalArrays();
    ASSERT_EQ(g.footprint()->numVerts(), 2);
    ASSERT_EQ(g.targetRegions().length(), 1);
    // The region ends at the last vertex parameter, which is 1.0 for a footprint of two vertices
    // numbered 0 and 1.
    EXPECT_EQ(g.targetRegions()[0].endParam, 1.0);
    ASSERT_EQ(g.slopeTags().length(), 2);
    // The second tag sits at parameter 1.0, the end of the footprint. The comparison is exact, so
    // the two extreme values must be stored unchanged.
    EXPECT_EQ(g.slopeTags()[1], AcGePoint3d(1.0, 1e-200, 1e200));
    EXPECT_EQ(g.cutSlopeValue(), 2.0 / 3.0) << "the slope value itself stays";
    ASSERT_EQ(g.convexTypes().length(), 2);
    EXPECT_EQ(g.convexTypes()[0], 3);
    EXPECT_EQ(g.convexTypes()[1], 3);
}

TEST_F(VdDbGradeTest, FilesVersionsTwoAndOneAndRefusesThree)
{
    VdDbGrade g;
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    g.init(&line);
    // From here on the object gets values and results unlike those of a new one, so that a field
    // skipped in filing shows up after reading.
    g.setName(L"Откос");
    g.setColorCutDaylight(static_cast<Adesk::UInt16>(3));
    g.setVisibleFillSurface(true);
    g.setGripSlopeTag(false);
    g.cutDaylights().append(line3d({{0, 0, 0}, {1, 0, 0}}));
    g.cutProjections().append(new AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
    g.boundaries().append(line3d({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}));
    vdhost::DwgMemoryFiler f;
    ASSERT_EQ(g.dwgOutFields(&f), Acad::eOk);
    f.rewind();
    VdDbGrade back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    // Reading must use up the stream exactly; a field written but not read would leave bytes
    // behind.
    EXPECT_TRUE(f.atEnd());
    EXPECT_STREQ(back.name(), L"Откос");
    EXPECT_EQ(back.colorCutDaylight().colorIndex(), 3);
    EXPECT_TRUE(back.visibleFillSurface());
    EXPECT_FALSE(back.gripSlopeTag());
    EXPECT_EQ(back.cutDaylights().length(), 1);
    EXPECT_EQ(back.cutProjections().length(), 1);
    EXPECT_EQ(back.boundaries().length(), 1);

    // Version 1: no boundaries list (the last item, the empty list's count, goes).
    VdDbGrade noBoundary;
    noBoundary.init(&line);
    vdhost::DwgMemoryFiler v2;
    ASSERT_EQ(noBoundary.dwgOutFields(&v2), Acad::eOk);
    std::vector<std::uint8_t> bytes = v2.bytes();
    bytes.resize(bytes.size() - 5); // the empty boundaries list's count (tag and four bytes)
    vdhost::DwgMemoryFiler head;
    // The base class part filed alone gives the offset of the grade's own record. One type tag
    // byte follows, then the low byte of the version, hence the + 1 below.
    ASSERT_EQ(noBoundary.VdDbEntity::dwgOutFields(&head), Acad::eOk);
    bytes[head.byteSize() + 1] = 1;
    f.setBytes(bytes);
    VdDbGrade v1;
    // A boundary put in beforehand proves that reading version 1 empties the list, although the
    // stream holds nothing about it.
    v1.boundaries().append(line3d({{0, 0, 0}, {5, 0, 0}}));
    ASSERT_EQ(v1.dwgInFields(&f), Acad::eOk);
    EXPECT_TRUE(f.atEnd());
    EXPECT_TRUE(v1.boundaries().isEmpty());

    // The full stream again with only the version changed, so the refusal comes from the number 3
    // and not from a short record.
    bytes = v2.bytes();
    bytes[head.byteSize() + 1] = 3;
    f.setBytes(bytes);
    VdDbGrade refused;
    // A name set before reading shows that a refused version leaves the object as it was.
    refused.setName(L"Прежнее");
    EXPECT_EQ(refused.dwgInFields(&f), Acad::eMakeMeProxy);
    EXPECT_STREQ(refused.name(), L"Прежнее");

    vdhost::DxfMemoryFiler dxf;
    ASSERT_EQ(g.dxfOutFields(&dxf), Acad::eOk);
    const auto items = dxf.items();
    ASSERT_GE(items.size(), 2u);
    // The DXF record ends with a subclass marker and the version 2, with no grade data after them.
    // That is why the object read back has an empty name.
    EXPECT_EQ(items[items.size() - 2].code, 100);
    EXPECT_EQ(items.back().code, 90);
    EXPECT_EQ(items.back().integer, 2);
    dxf.rewind();
    VdDbGrade fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_STREQ(fromDxf.name(), L"");
}

TEST_F(VdDbGradeTest, TheInstalledImplementationComputesTheResults)
{
    VdDbGrade g;
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    g.init(&line);
    // A stale result, there to be cleared by the first computation, which runs with no
    // implementation installed.
    g.cutDaylights().append(line3d({{5, 5, 5}, {6, 6, 6}}));
    g.calculate();
    EXPECT_TRUE(g.cutDaylights().isEmpty()) << "no implementation: the results cleared, nothing else";
    OneOfEach implementation;
    vdsfSetMathematicsGrade(&implementation);
    g.calculate();
    EXPECT_EQ(implementation.calls, 1);
    EXPECT_EQ(implementation.seen, &g);
    EXPECT_EQ(g.cutDaylights().length(), 1);
    EXPECT_EQ(g.fillProjections().length(), 1);
    EXPECT_EQ(g.boundaries().length(), 1);
    // The implementation appends one more line on this second run, so the length would be 2 if the
    // old results were kept.
    g.calculate();
    EXPECT_EQ(g.cutDaylights().length(), 1) << "each computation starts from empty results";
}

TEST_F(VdDbGradeTest, EditorEntryPointsWorkOnTheEditorTargetOnly)
{
    OneOfEach implementation;
    vdsfSetMathematicsGrade(&implementation);
    VdDb3dPolyline edited;
    // Three vertices, which the grade must take over as its footprint together with one convex
    // type per vertex.
    vdSrfTest::addVertices(edited, {{0, 0, 1}, {5, 5, 2}, {9, 0, 3}});
    {
        // The inner scope destroys the grade while the implementation stays installed, so the
        // checks after it concern the editor target alone.
        VdDbGrade g;
        VdDbGrade::ReCalculateGrade(edited);
        EXPECT_EQ(implementation.calls, 0) << "no editor target";
        g.SetRecalculateForEditor(&g);
        VdDbGrade::ReCalculateGrade(edited);
        EXPECT_EQ(implementation.calls, 1);
        EXPECT_EQ(g.footprint()->numVerts(), 3);
        EXPECT_EQ(g.convexTypes().length(), 3);
        EXPECT_EQ(g.cutDaylights().length(), 1);
        EXPECT_EQ(VdDbGrade::editorTarget(), &g);
    }
    EXPECT_EQ(VdDbGrade::editorTarget(), nullptr) << "cleared with the object";
    // Must do nothing now: the count stays at 1, and a target left dangling would be used here.
    VdDbGrade::ReCalculateGrade(edited);
    EXPECT_EQ(implementation.calls, 1);
}

TEST_F(VdDbGradeTest, ByBlockLinetypeShowsTheEntitysOwn)
{
    VdDbGrade g;
    g.setDatabaseDefaults(&m_db);
    // The entity's own linetype, which a part set to ByBlock must resolve to when asked.
    g.setLinetype(m_db.continuousLinetype());
    g.setLinetypeFootprint(m_db.byBlockLinetype());
    EXPECT_EQ(g.linetypeFootprint(), m_db.continuousLinetype());
    // No linetype of this name is in the database; the getter then answers ByLayer.
    g.setLinetypeCutDaylight(L"НЕТ ТАКОГО");
    EXPECT_EQ(g.linetypeCutDaylight(), m_db.byLayerLinetype());
}
} // namespace
} // namespace vdDbGradeTest
