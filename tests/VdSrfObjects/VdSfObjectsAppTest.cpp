// The grading module loaded by name through the host's linker: its classes, service and veto,
// its undecorated exports and what they keep, and the base grading implementation.

#include "SrfTestSupport.h"
#include "VdBsApp.h"
#include "VdDbBoundary.h"
#include "VdDbBreakline.h"
#include "VdDbContourPreview.h"
#include "VdDbGrade.h"
#include "VdDbGradeNew.h"
#include "VdDbPropertyFilterVetoCustomizationPE.h"
#include "VdGeSurface.h"
#include "VdMtGrade.h"
#include "VdSfObjectsApp.h"
#include "vdsfFunctions.h"

#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"
#include "win/WinModule.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace vdSfObjectsAppTest
{
namespace
{
// Each test loads the module itself, and unloading everything afterwards also covers a test that a
// failed ASSERT ended early, so the next one starts with nothing loaded.
class VdSfObjectsAppTest : public ::testing::Test
{
protected:
    void TearDown() override { vdhost::unloadAllModules(); }
};

// What one class must show in the class dictionary. The application name is not stored, since it
// is the same prefix followed by the class name.
struct RegisteredClass
{
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
};

// The table is walked twice: after loading, when each entry must be found with these values, and
// after unloading, when each must be missing.
const RegisteredClass kClasses[] = {
    {L"VdDbBreakline", L"VdDb3dPolyline", L"VDDBBREAKLINE"},
    {L"VdDbBoundary", L"VdDb3dPolyline", L"VDDBBOUNDARY"},
    {L"VdDbRedPoint", L"VdDbEntity", L"VDDBREDPOINT"},
    {L"VdDbGradeMarker", L"VdDbEntity", L"VDDBGRADEMARKER"},
    {L"VdDbContourPreview", L"VdDbEntity", L"VDDBCONTOURPREVIEW"},
    {L"VdDbGrade", L"VdDbEntity", L"VDDBGRADE"},
    {L"VdDbGradeNew", L"VdDbEntity", L"VDDBGRADENEW"},
};

TEST_F(VdSfObjectsAppTest, LoadsAfterTheStylesModuleWithItsClassesServiceAndVetoUntilUnloaded)
{
    ASSERT_TRUE(acrxLoadModule(L"VdSrfObjects10.dbx", false));
    // Only the last of these was asked for; the other five were brought in as dependencies. The
    // comparison covers the order too, so the grading module must come after the styles module.
    EXPECT_EQ(vdhost::loadedModules(),
              (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx", L"VdUtilities10.arx",
                                         L"VdObjects10.dbx", L"VdStyles10.dbx", L"VdSrfObjects10.dbx"}));
    CString file;
    // The map is keyed by the bare module name and holds the file name with its version:
    // VdSrfObjects gives VdSrfObjects10.dbx.
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdSrfObjects", file));
    EXPECT_STREQ(file, L"VdSrfObjects10.dbx");
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoSrfObjectsService"));
    for (const RegisteredClass& expected : kClasses)
    {
        SCOPED_TRACE(expected.name);
        auto* registered = AcRxClass::cast(acrxClassDictionary->at(expected.name));
        // The lines below use the pointer, so a missing class has to stop the test here. The trace
        // above tells which entry it was.
        ASSERT_NE(registered, nullptr);
        EXPECT_STREQ(registered->myParent()->name(), expected.parent);
        EXPECT_STREQ(registered->dxfName(), expected.dxfName);
        // For VdDbGrade this is "VdSrfObjects|Object of VdDbGrade".
        EXPECT_EQ(registered->appName(), CString(L"VdSrfObjects|Object of ") + expected.name);
        EXPECT_EQ(registered->proxyFlags(), 3071);
    }
    auto* breakline = AcRxClass::cast(acrxClassDictionary->at(L"VdDbBreakline"));
    ASSERT_NE(breakline, nullptr);
    // An object made through its class and never added to a database belongs to the caller. It
    // must be deleted before the module is unloaded, because its destructor is code of that
    // module.
    auto* line = VdDbBreakline::cast(breakline->create());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->breaklineType(), 0);
    delete line;

    // The six exports under their plain names.
    const HMODULE module = GetModuleHandleW(L"VdSrfObjects10.dbx");
    ASSERT_NE(module, nullptr);
    // GetProcAddress compares names exactly, so an export with C++ decoration would not be found.
    // The spelling "Precison" is part of the exported names and has to stay.
    for (const char* name : {"acrxEntryPoint", "vdsfGetApplication", "vdsfSetMathematicsGrade",
                             "vdsfGetMathematicsGrade", "vdsfGetRedPointTrimPrecison", "vdsfSetRedPointTrimPrecison"})
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;

    // From here on the classes are looked up by name again, since class pointers fetched earlier
    // are no longer valid once the module has gone.
    ASSERT_TRUE(acrxUnloadModule(L"VdSrfObjects10.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoSrfObjectsService"));
    for (const RegisteredClass& expected : kClasses)
        EXPECT_EQ(acrxClassDictionary->at(expected.name), nullptr) << expected.name;
}

TEST_F(VdSfObjectsAppTest, TheContourPreviewVetoesFilterKindsZeroAndOneOfItsOwnClassOnly)
{
    ASSERT_TRUE(acrxLoadModule(L"VdSrfObjects10.dbx", false));
    AcRxClass* preview = VdDbContourPreview::desc();
    // The extension is registered under the general filter class, so the lookup returns that type
    // and the cast is needed to reach vetoCustomization.
    auto* veto = dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(
        preview->getX(AcDbPropertyFilterCustomizationPE::desc()));
    ASSERT_NE(veto, nullptr);
    // Kinds 2 and -1 lie just outside the vetoed pair on either side. The last two rows keep a
    // vetoed kind but ask about another class, so both conditions must hold for a veto.
    const struct
    {
        int kind;
        AcRxClass* asked;
        bool vetoed;
    } cases[] = {{0, preview, true},
                 {1, preview, true},
                 {2, preview, false},
                 {-1, preview, false},
                 {0, VdDbBreakline::desc(), false},
                 {1, VdDbBoundary::desc(), false}};
    for (const auto& c : cases)
        EXPECT_EQ(veto->vetoCustomization(c.kind, c.asked), c.vetoed) << c.kind << " " << c.asked->name();
    // The breakline and boundary classes carry no such extension of their own.
    EXPECT_EQ(VdDbBreakline::desc()->getX(AcDbPropertyFilterCustomizationPE::desc()), nullptr);
    EXPECT_EQ(VdDbBoundary::desc()->getX(AcDbPropertyFilterCustomizationPE::desc()), nullptr);

    // Unloading takes the extension away with the class.
    ASSERT_TRUE(acrxUnloadModule(L"VdSrfObjects10.dbx"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbContourPreview"), nullptr);
}

TEST_F(VdSfObjectsAppTest, TheOlderGradingObjectIsVetoedAndTheNewOneIsNot)
{
    ASSERT_TRUE(acrxLoadModule(L"VdSrfObjects10.dbx", false));
    // The same rule as for the contour preview, this time on the older grading class: kinds 0 and
    // 1 are vetoed, 2 is not.
    auto* veto = dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(
        VdDbGrade::desc()->getX(AcDbPropertyFilterCustomizationPE::desc()));
    ASSERT_NE(veto, nullptr);
    EXPECT_TRUE(veto->vetoCustomization(0, VdDbGrade::desc()));
    EXPECT_TRUE(veto->vetoCustomization(1, VdDbGrade::desc()));
    EXPECT_FALSE(veto->vetoCustomization(2, VdDbGrade::desc()));
    // Even the older class's own veto lets kind 0 through when it is asked about the new class,
    // and the new class has no extension at all.
    EXPECT_FALSE(veto->vetoCustomization(0, VdDbGradeNew::desc()));
    EXPECT_EQ(VdDbGradeNew::desc()->getX(AcDbPropertyFilterCustomizationPE::desc()), nullptr);
    ASSERT_TRUE(acrxUnloadModule(L"VdSrfObjects10.dbx"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbGrade"), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbGradeNew"), nullptr);
}

// This test works on an application object of its own, so it needs neither the fixture nor a
// loaded module.
TEST(VdSfObjectsApp, IsAnObjectEnablerAfterTheStylesModuleWithNothingInstalled)
{
    VdSfObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    // The added name shows that a second call fills the list afresh. If the call only appended,
    // the size would be more than 1 and the stale name would come first.
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_STREQ(second->GetAt(0), L"VdStyles");
    EXPECT_STREQ(app.GetModuleName(), L"VdSrfObjects");
    EXPECT_FALSE(app.IsModuleARX());
    EXPECT_EQ(app.m_pMathematicsGrade, nullptr);
    EXPECT_EQ(app.m_nLastSplitBreaklineNumber, INT_MIN);
    EXPECT_EQ(app.m_nRedPointTrimPrecision, 2);
}

TEST_F(VdSfObjectsAppTest, TheExportsKeepTheImplementationAndTheTrimPrecisionAsSet)
{
    ASSERT_TRUE(acrxLoadModule(L"VdSrfObjects10.dbx", false));
    ASSERT_NE(vdsfGetApplication(), nullptr);
    EXPECT_EQ(vdsfGetMathematicsGrade(), nullptr);
    // Both live on the stack, so the module may only keep their addresses and must never delete
    // them.
    VdMtGrade first;
    VdMtGrade second;
    vdsfSetMathematicsGrade(&first);
    EXPECT_EQ(vdsfGetMathematicsGrade(), &first);
    vdsfSetMathematicsGrade(&second); // replaced, not deleted: both are still on the stack
    EXPECT_EQ(vdsfGetMathematicsGrade(), &second);
    EXPECT_EQ(vdsfGetApplication()->m_pMathematicsGrade, &second);
    // Clearing the pointer matters beyond the check: the two objects end with the test body,
    // before TearDown unloads the module that would still be pointing at them.
    vdsfSetMathematicsGrade(nullptr);
    EXPECT_EQ(vdsfGetMathematicsGrade(), nullptr);

    EXPECT_EQ(vdsfGetRedPointTrimPrecison(), 2);
    // Negative and extreme values come back unchanged, so the setter neither clamps nor rejects
    // anything here.
    for (const int precision : {0, 5, -3, INT_MAX, INT_MIN})
    {
        vdsfSetRedPointTrimPrecison(precision);
        EXPECT_EQ(vdsfGetRedPointTrimPrecison(), precision);
    }
}

// An implementation that answers with the surface name it was asked for and one curve.
class CountingGrade : public VdMtGrade
{
public:
    int getSurfaceByName(const CString& name, VdGeSurface& /*surface*/) override
    {
        // The name is kept for the test to compare. The result 7 differs from the base's 0, which
        // tells the two implementations apart.
        asked = name;
        return 7;
    }
    int calculate() override
    {
        // The list belongs to whoever set the pointer, and it may be unset. A null entry is
        // enough, as the test looks only at the length.
        if (m_pExtraLines != nullptr)
            m_pExtraLines->append(nullptr);
        return 3;
    }
    CString asked;
};

TEST(VdMtGrade, TheBaseDoesNothingAndCopiesCarryTheNinePointers)
{
    VdMtGrade base;
    // The surface goes in with a name so that the check after the call can show the base left it
    // alone.
    VdGeSurface surface(L"Рельеф");
    EXPECT_EQ(base.getSurfaceByName(L"Рельеф", surface), 0);
    EXPECT_EQ(surface.GetName(), CString(L"Рельеф"));
    EXPECT_EQ(base.calculate(), 0);

    AcGeVoidPointerArray lists[8];
    CountingGrade derived;
    // Pointers to members let one loop set and compare all eight lists. The order fixes the index:
    // m_pExtraLines is entry 6, which the last check relies on.
    AcGeVoidPointerArray* VdMtGrade::* const fields[8] = {
        &VdMtGrade::m_pCutDaylights,  &VdMtGrade::m_pFillDaylights, &VdMtGrade::m_pCutProjections,
        &VdMtGrade::m_pFillProjections, &VdMtGrade::m_pCutPolygons, &VdMtGrade::m_pFillPolygons,
        &VdMtGrade::m_pExtraLines,    &VdMtGrade::m_pBoundaries};
    for (int i = 0; i < 8; ++i)
        derived.*fields[i] = &lists[i];
    // The ninth pointer only needs a recognisable address. There is no grading object behind it,
    // so it may be compared but never followed.
    derived.m_pGrade = reinterpret_cast<VdDbGrade*>(&lists[0]);
    VdMtGrade copy(derived);
    VdMtGrade assigned;
    // Assigning to an object that already exists goes through the assignment operator, while the
    // line above it goes through the copy constructor.
    assigned = derived;
    for (int i = 0; i < 8; ++i)
    {
        // The copies hold the same addresses, so they share the lists and do not duplicate them.
        EXPECT_EQ(copy.*fields[i], &lists[i]) << i;
        EXPECT_EQ(assigned.*fields[i], &lists[i]) << i;
    }
    EXPECT_EQ(copy.m_pGrade, derived.m_pGrade);

    // Called through the base, the outside implementation answers by slot.
    VdMtGrade& asBase = derived;
    // The call is made through a base reference, so getting 7 and not 0 proves that the override
    // was reached.
    EXPECT_EQ(asBase.getSurfaceByName(L"EG", surface), 7);
    EXPECT_EQ(derived.asked, CString(L"EG"));
    EXPECT_EQ(asBase.calculate(), 3);
    // calculate appended one entry through m_pExtraLines, and it arrived in the caller's own list.
    EXPECT_EQ(lists[6].length(), 1);
}
} // namespace
} // namespace vdSfObjectsAppTest
