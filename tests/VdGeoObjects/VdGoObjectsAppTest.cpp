// The geology module loaded by name through the host's linker: its registered classes with
// their parents, DXF names, proxy flags and application texts, the service and the element's
// property-filter veto coming and going with it, its dependency list, the host program's
// module list and the unmangled exports.

#include "VdBsApp.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologySite.h"
#include "VdGeoObjectsModule.h"
#include "VdGoObjectsApp.h"

#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace vdGoObjectsAppTest
{
namespace
{
// One expected class registration. The load test looks the class up by name, compares the parent
// and DXF name directly, and feeds description and blank to appText to build the expected
// application text.
struct ClassRow
{
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxf;
    const wchar_t* description;
    bool blank; // a blank before each field's "|"
};

// Expected registrations, used twice by the load test: each row must be found after loading and
// gone after unloading. Rows are looked up by name, so their order does not affect the result. The
// strings are compared exactly: the trailing space in the settings description counts, and the
// aquifer's DXF name is not its class name in capitals. A class added to the module needs a row
// here and a line in the host listing test below.
const ClassRow kClasses[] = {
    {L"VdDbGeologySite", L"VdDbStyleObject", L"VDDBGEOLOGYSITE", L"Площадка", false},
    {L"VdDbGeologyClassGround", L"VdDbStyleObject", L"VDDBGEOLOGYCLASSGROUND", L"Класс грунта", true},
    {L"VdDbGeologyClassGeoindex", L"VdDbStyleObject", L"VDDBGEOLOGYCLASSGEOINDEX", L"Геоиндекс", true},
    {L"VdDbGeologyElement", L"VdDbStyleEntity", L"VDDBGEOLOGYELEMENT", L"ИГЭ", true},
    {L"VdDbGeologyElementStyle", L"VdDbObjectStyle", L"VDDBGEOLOGYELEMENTSTYLE", L"Стиль ИГЭ", true},
    {L"VdDbGeologyAquifer", L"VdDbStyleObject", L"VDDBGEOLOGYWATERLAYER", L"Водоносный горизонт", true},
    {L"VdDbGeologyBorehole", L"VdDbStyleEntity", L"VDDBGEOLOGYBOREHOLE", L"Выработка", true},
    {L"VdDbGeologyBoreholeStyle", L"VdDbObjectStyle", L"VDDBGEOLOGYBOREHOLESTYLE", L"Стиль выработки", true},
    {L"VdDbGeologyBoreholeView", L"VdDbStyleEntity", L"VDDBGEOLOGYBOREHOLEVIEW", L"Колонка", true},
    {L"VdDbGeologyBoreholeViewStyle", L"VdDbObjectStyle", L"VDDBGEOLOGYBOREHOLEVIEWSTYLE", L"Стиль окна колонки", true},
    {L"VdDbGeologyBoreholeViewColumnSet", L"VdDbLabelSet", L"VDDBGEOLOGYBOREHOLEVIEWCOLUMNSET", L"Набор колонок окна колонки", true},
    {L"VdDbGeologyBoreholeViewColumnStyle", L"VdDbObjectStyle", L"VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLE", L"Базовый стиль колонки", true},
    {L"VdDbGeologyBoreholeViewColumnStyleAquifer", L"VdDbGeologyBoreholeViewColumnStyle", L"VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEAQUIFER", L"Стиль колонки водоносного горизонта", true},
    {L"VdDbGeologyBoreholeViewColumnStyleElement", L"VdDbGeologyBoreholeViewColumnStyle", L"VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEELEMENT", L"Стиль колонки ИГЭ", true},
    {L"VdDbGeologyBoreholeViewColumnStyleConsistency", L"VdDbGeologyBoreholeViewColumnStyle", L"VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLECONSISTENCY", L"Стиль колонки консистенции", true},
    {L"VdDbGeologyBoreholeViewColumnStyleProbe", L"VdDbGeologyBoreholeViewColumnStyle", L"VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEPROBE", L"Стиль колонки проб", true},
    {L"VdDbGeologyBoreholeViewColumnStyleGraph", L"VdDbGeologyBoreholeViewColumnStyle", L"VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEGRAPH", L"Стиль колонки графика горизонта", true},
    {L"VdDbGeologySampleLine", L"VdDbStyleEntity", L"VDDBGEOLOGYSAMPLELINE", L"Линия геологического разреза", false},
    {L"VdDbGeologySampleLineStyle", L"VdDbObjectStyle", L"VDDBGEOLOGYSAMPLELINESTYLE", L"Стиль линии геологического разреза", true},
    {L"VdDbGeologySection", L"VdDbStyleEntity", L"VDDBGEOLOGYSECTION", L"Разрез", true},
    {L"VdDbGeologySectionStyle", L"VdDbObjectStyle", L"VDDBGEOLOGYSECTIONSTYLE", L"Стиль разреза", true},
    {L"VdDbGeologySectionView", L"VdDbBaseView", L"VDDBGEOLOGYSECTIONVIEW", L"Окно разреза", true},
    {L"VdDbGeologySectionViewStyle", L"VdDbObjectStyle", L"VDDBGEOLOGYSECTIONVIEWSTYLE", L"Стиль окна разреза", true},
    {L"VdDbGeologySectionViewBandSet", L"VdDbLabelSet", L"VDDBGEOLOGYSECTIONVIEWBANDSET", L"Набор полосок окна разреза", true},
    {L"VdDbGeologySectionViewBandStyle", L"VdDbObjectStyle", L"VDDBGEOLOGYSECTIONVIEWBANDSTYLE", L"Базовый стиль полоски", true},
    {L"VdDbGeologySectionViewBandStyleSection", L"VdDbGeologySectionViewBandStyle", L"VDDBGEOLOGYSECTIONVIEWBANDSTYLESECTION", L"Стиль полоски данных разреза", true},
    {L"VdDbSettingsGeology", L"VdDbSettings", L"VDDBSETTINGSGEOLOGY", L"Установки геологии ", false},
    {L"VdDbGeologyExtendedData", L"VdDbStyleEntity", L"VDDBGEOLOGYEXTENDEDDATA", L"Геологические данные",
     true},
};

// The application text as the host shows it for proxies, built here field by field.
std::wstring appText(const ClassRow& row)
{
    // The separator put before each of the three fields: six tabs, then "|" or " |" depending on
    // the row. The site row gives six tabs and "|", the ground class row six tabs, a space and
    // "|".
    const std::wstring lead = std::wstring(6, L'\t') + (row.blank ? L" " : L"") + L"|";
    // The quotation marks at both ends are part of the expected text, and the padding after each
    // field label is compared character by character.
    return L"\"VdGeoObjects" + lead + L"Product Desc:     " + row.description + lead +
           L"Company:          Vardino" + lead + L"WEB Address:      www.vardino.ru\"";
}

// Gives the load test a process without open documents and leaves no module loaded behind it, so
// its checks of what is registered do not leak into other tests.
class VdGoObjectsAppTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        // Documents go before modules: an open drawing may hold objects whose classes are
        // implemented in a module, and these must not outlive its code.
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }
};

TEST_F(VdGoObjectsAppTest, LoadsWithItsClassesServiceAndVetoAndUnloadsWithoutThem)
{
    // Only the geology module is named here. The rest of the test reads what this load registers,
    // so a failure ends it at once.
    ASSERT_TRUE(acrxLoadModule(L"VdGeoObjects10.dbx", false));
    // Nothing in the test asks for these two, so finding them loaded shows that the geology module
    // brought its dependencies in.
    EXPECT_TRUE(acrxAppIsLoaded(L"VdPrfObjects10.dbx"));
    EXPECT_TRUE(acrxAppIsLoaded(L"VdSecObjects10.dbx"));
    CString file;
    // The map goes from the bare module name to the file name with version suffix and extension,
    // which is the form the loader and unloader take.
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdGeoObjects", file));
    EXPECT_STREQ(file, L"VdGeoObjects10.dbx");
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoGeoObjectsService"));
    for (const ClassRow& row : kClasses)
    {
        // Adds the class name to a failure message, since the checks in the loop are the same for
        // each row.
        SCOPED_TRACE(std::wstring(row.name));
        // The cast gives null both for a missing entry and for one that is not a class. The
        // assertion then leaves the whole test, not just this row, because the following lines
        // dereference the pointer.
        auto* cls = AcRxClass::cast(acrxClassDictionary->at(row.name));
        ASSERT_NE(cls, nullptr);
        EXPECT_STREQ(cls->myParent()->name(), row.parent);
        EXPECT_STREQ(cls->dxfName(), row.dxf);
        EXPECT_EQ(cls->proxyFlags(), 0);
        // Checked first because building a std::wstring from a null pointer is undefined.
        ASSERT_NE(cls->appName(), nullptr);
        EXPECT_EQ(std::wstring(cls->appName()), appText(row));
    }
    ASSERT_NE(vdgoModuleApp(), nullptr);

    // The veto refuses the quick properties (kind 0) and the rollover tooltip (kind 1) of the
    // element and nothing else.
    auto* veto = AcDbPropertyFilterCustomizationPE::cast(
        VdDbGeologyElement::desc()->queryX(AcDbPropertyFilterCustomizationPE::desc()));
    // Guards the calls below. The extension is attached to the class descriptor, so no element has
    // to be created to reach it.
    ASSERT_NE(veto, nullptr);
    EXPECT_TRUE(veto->vetoCustomization(0, VdDbGeologyElement::desc()));
    EXPECT_TRUE(veto->vetoCustomization(1, VdDbGeologyElement::desc()));
    // With the last two arguments varied one at a time, the answer is shown to depend on both:
    // another kind is let through for the element, and kind 0 is let through for another class.
    EXPECT_FALSE(veto->vetoCustomization(2, VdDbGeologyElement::desc()));
    EXPECT_FALSE(veto->vetoCustomization(0, VdDbGeologySite::desc()));
    // The site has no such extension of its own or by inheritance, so the veto was not attached to
    // an ancestor shared with the element.
    EXPECT_EQ(VdDbGeologySite::desc()->queryX(AcDbPropertyFilterCustomizationPE::desc()), nullptr);

    // The class and veto pointers obtained above are not used past this point, as unloading takes
    // away what they refer to. What follows asks the registries by name only.
    ASSERT_TRUE(acrxUnloadModule(L"VdGeoObjects10.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoGeoObjectsService"));
    // A descriptor left in the dictionary would point into unloaded code, so each name must give
    // null again.
    for (const ClassRow& row : kClasses)
        EXPECT_EQ(acrxClassDictionary->at(row.name), nullptr);
}

// Works on an application object built on the spot, with no module loaded, so the plain TEST form
// without the fixture is enough.
TEST(VdGoObjectsApp, TheDependenciesAreProfilesThenSections)
{
    VdGoObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    // Dirties the returned array to show that each call refills it. Appending to the old contents
    // would leave more than two entries, while the second call must give exactly two in the same
    // array object.
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    // Stops the test before GetAt could read past the end.
    ASSERT_EQ(second->GetSize(), 2);
    // Entries are bare module names, without version suffix or extension, and their order is part
    // of the check.
    EXPECT_STREQ(second->GetAt(0), L"VdPrfObjects");
    EXPECT_STREQ(second->GetAt(1), L"VdSecObjects");
    EXPECT_STREQ(app.GetModuleName(), L"VdGeoObjects");
    EXPECT_FALSE(app.IsModuleARX());
}

// "vdhost modules" over the build's module folder: the module after the profiles and sections
// modules, with its classes, parents and DXF names.
TEST(VdGoObjectsApp, TheHostProgramListsTheModuleWithItsClasses)
{
    const std::string output = hostModuleListing();
    // The line break in the pattern makes the file name end its line, so a longer name starting
    // the same way does not match.
    const size_t profiles = output.find("  VdPrfObjects10.dbx\n");
    const size_t sections = output.find("  VdSecObjects10.dbx\n");
    const size_t geology = output.find("  VdGeoObjects10.dbx\n");
    ASSERT_NE(profiles, std::string::npos) << output;
    ASSERT_NE(sections, std::string::npos) << output;
    // npos is the largest size_t, so without this check a missing geology line would pass both
    // order comparisons below.
    ASSERT_NE(geology, std::string::npos) << output;
    // Only the position after both dependencies is fixed here. The order of those two between
    // themselves is left open.
    EXPECT_LT(profiles, geology);
    EXPECT_LT(sections, geology);
    // The same classes, parents and DXF names as in kClasses, in the host's printed form. The two
    // lists have to be changed together.
    for (const char* line : {"  VdDbGeologySite : VdDbStyleObject (DXF VDDBGEOLOGYSITE)\n",
                             "  VdDbGeologyClassGround : VdDbStyleObject (DXF VDDBGEOLOGYCLASSGROUND)\n",
                             "  VdDbGeologyClassGeoindex : VdDbStyleObject (DXF VDDBGEOLOGYCLASSGEOINDEX)\n",
                             "  VdDbGeologyElement : VdDbStyleEntity (DXF VDDBGEOLOGYELEMENT)\n",
                             "  VdDbGeologyElementStyle : VdDbObjectStyle (DXF VDDBGEOLOGYELEMENTSTYLE)\n",
                             "  VdDbGeologyAquifer : VdDbStyleObject (DXF VDDBGEOLOGYWATERLAYER)\n",
                             "  VdDbGeologyBorehole : VdDbStyleEntity (DXF VDDBGEOLOGYBOREHOLE)\n",
                             "  VdDbGeologyBoreholeStyle : VdDbObjectStyle (DXF VDDBGEOLOGYBOREHOLESTYLE)\n",
                             "  VdDbGeologyBoreholeView : VdDbStyleEntity (DXF VDDBGEOLOGYBOREHOLEVIEW)\n",
                             "  VdDbGeologyBoreholeViewStyle : VdDbObjectStyle (DXF VDDBGEOLOGYBOREHOLEVIEWSTYLE)\n",
                             "  VdDbGeologyBoreholeViewColumnSet : VdDbLabelSet (DXF VDDBGEOLOGYBOREHOLEVIEWCOLUMNSET)\n",
                             "  VdDbGeologyBoreholeViewColumnStyle : VdDbObjectStyle (DXF VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLE)\n",
                             "  VdDbGeologyBoreholeViewColumnStyleAquifer : VdDbGeologyBoreholeViewColumnStyle (DXF VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEAQUIFER)\n",
                             "  VdDbGeologyBoreholeViewColumnStyleElement : VdDbGeologyBoreholeViewColumnStyle (DXF VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEELEMENT)\n",
                             "  VdDbGeologyBoreholeViewColumnStyleConsistency : VdDbGeologyBoreholeViewColumnStyle (DXF VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLECONSISTENCY)\n",
                             "  VdDbGeologyBoreholeViewColumnStyleProbe : VdDbGeologyBoreholeViewColumnStyle (DXF VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEPROBE)\n",
                             "  VdDbGeologyBoreholeViewColumnStyleGraph : VdDbGeologyBoreholeViewColumnStyle (DXF VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEGRAPH)\n",
                             "  VdDbGeologySampleLine : VdDbStyleEntity (DXF VDDBGEOLOGYSAMPLELINE)\n",
                             "  VdDbGeologySampleLineStyle : VdDbObjectStyle (DXF VDDBGEOLOGYSAMPLELINESTYLE)\n",
                             "  VdDbGeologySection : VdDbStyleEntity (DXF VDDBGEOLOGYSECTION)\n",
                             "  VdDbGeologySectionStyle : VdDbObjectStyle (DXF VDDBGEOLOGYSECTIONSTYLE)\n",
                             "  VdDbGeologySectionView : VdDbBaseView (DXF VDDBGEOLOGYSECTIONVIEW)\n",
                             "  VdDbGeologySectionViewStyle : VdDbObjectStyle (DXF VDDBGEOLOGYSECTIONVIEWSTYLE)\n",
                             "  VdDbGeologySectionViewBandSet : VdDbLabelSet (DXF VDDBGEOLOGYSECTIONVIEWBANDSET)\n",
                             "  VdDbGeologySectionViewBandStyle : VdDbObjectStyle (DXF VDDBGEOLOGYSECTIONVIEWBANDSTYLE)\n",
                             "  VdDbGeologySectionViewBandStyleSection : VdDbGeologySectionViewBandStyle (DXF VDDBGEOLOGYSECTIONVIEWBANDSTYLESECTION)\n",
                             "  VdDbSettingsGeology : VdDbSettings (DXF VDDBSETTINGSGEOLOGY)\n",
                             "  VdDbGeologyExtendedData : VdDbStyleEntity (DXF VDDBGEOLOGYEXTENDEDDATA)\n"})
    {
        // Each search starts at the geology module's line, so a match printed earlier under
        // another module does not count. Restarting there each time also leaves the order of the
        // class lines free.
        const size_t at = output.find(line, geology);
        EXPECT_NE(at, std::string::npos) << line << output;
    }
}

// The exports are there under their plain names.
TEST(VdGoObjectsApp, TheExportsAreUnmangled)
{
    const std::string symbols = moduleSymbols("VdGeoObjects10.dbx");
    // The blank before and line break after make the name a whole symbol. A mangled form such as
    // _Z20vdgoDistanceToStringd contains the name but has a digit in front of it, so it does not
    // match.
    for (const char* name :
         {"acrxEntryPoint", "vdgoBoreholeTypeString", "vdgoConsistencyTypeString", "vdgoProbeTypeString",
          "vdgoGetBoreholeTypeNameSorted", "vdgoGetConsistencyTypeNameSorted", "vdgoGetProbeTypeNameSorted",
          "vdgoGetElementColors", "vdgoSetRactorActive", "vdgoSetSectionRactorActive",
          "vdgoSetGeologyGetSampleLineProfileBySurfaceFunc", "vdgoCoordinateToString", "vdgoDistanceToString",
          "vdgoElevationToString"})
        EXPECT_NE(symbols.find(std::string(" ") + name + "\n"), std::string::npos) << name;
}
} // namespace
} // namespace vdGoObjectsAppTest
