// The module's exported functions: the kind registry (replacement, re-registration of the same
// object, positions, unregistration), the two callbacks, the settings and automatic update,
// the erase of dependent objects, and texts of quantities in the formats of the drawing's
// corridor settings, also without settings.

#include "CorridorDrawingTest.h"

#include "VdCorObjectsModule.h"
#include "VdCrObjectsApp.h"
#include "VdCrStyleManager.h"
#include "VdCrSubassembly.h"
#include "VdStValueDistance.h"
#include "vdcrFunctions.h"
#include "vdobFunctions.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbLine.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <climits>
#include <string>
#include <vector>

namespace vdcrFunctionsTest
{
namespace
{
// A kind that logs its destruction under a label of its own.
class LoggedKind : public VdCrSubassembly
{
public:
    LoggedKind(const wchar_t* registryName, std::string label, std::vector<std::string>& log)
        : m_registryName(registryName), m_label(std::move(label)), m_log(log)
    {
    }
    ~LoggedKind() override { m_log.push_back(m_label); }
    bool calculate(VdCrCalculatedState&) override { return true; }
    CString baseClassName() const override { return m_registryName; }

private:
    CString m_registryName;
    std::string m_label;
    std::vector<std::string>& m_log;
};

class FunctionsTest : public CorridorDrawingTest
{
protected:
    void TearDown() override
    {
        vdcrUnregisterSubassemblyBaseClasses();
        CorridorDrawingTest::TearDown();
    }
};

// Same name twice keeps the second and deletes the first; the same object again changes
// nothing (it stays registered and alive); null is ignored; positions follow the names and
// stop at the count; unregistering deletes every kind.
TEST_F(FunctionsTest, TheRegistryOwnsItsKindsByExactName)
{
    std::vector<std::string> deleted;
    auto* first = new LoggedKind(L"Lane", "first lane", deleted);
    auto* second = new LoggedKind(L"Lane", "second lane", deleted);
    auto* curb = new LoggedKind(L"Curb", "curb", deleted);

    vdcrRegisterSubassemblyBaseClass(first);
    vdcrRegisterSubassemblyBaseClass(second);
    EXPECT_EQ(deleted, std::vector<std::string>{"first lane"});
    EXPECT_EQ(vdcrSubassembliesRegisteredCount(), 1);
    EXPECT_EQ(vdcrSubassemblyBaseClass(CString(L"Lane")), second);

    vdcrRegisterSubassemblyBaseClass(second);
    vdcrRegisterSubassemblyBaseClass(nullptr);
    EXPECT_EQ(deleted.size(), 1u);
    EXPECT_EQ(vdcrSubassembliesRegisteredCount(), 1);
    EXPECT_EQ(vdcrSubassemblyBaseClass(CString(L"Lane")), second);
    EXPECT_EQ(second->baseClassName(), CString(L"Lane")); // still a live object

    vdcrRegisterSubassemblyBaseClass(curb);
    ASSERT_EQ(vdcrSubassembliesRegisteredCount(), 2);
    const struct
    {
        int index;
        VdCrSubassembly* kind;
    } positions[] = {{-1, nullptr}, {0, curb}, {1, second}, {2, nullptr}, {INT_MIN, nullptr}};
    for (const auto& c : positions)
        EXPECT_EQ(vdcrSubassemblyBaseClass(c.index), c.kind) << c.index;
    for (const wchar_t* missing : {L"lane", L"LANE", L"Lane ", L"", L"Curb2"})
        EXPECT_EQ(vdcrSubassemblyBaseClass(CString(missing)), nullptr) << CString(missing).GetString();

    vdcrUnregisterSubassemblyBaseClasses();
    EXPECT_EQ(vdcrSubassembliesRegisteredCount(), 0);
    EXPECT_EQ(deleted.size(), 3u);
    EXPECT_EQ(vdcrSubassemblyBaseClass(CString(L"Lane")), nullptr);
    EXPECT_EQ(vdcrSubassemblyBaseClass(0), nullptr);
}

// Many kinds registered in any order are found by name and visited once each by position.
TEST_F(FunctionsTest, EveryPositionVisitsEachKindOnce)
{
    std::vector<std::string> deleted;
    std::vector<CString> names;
    for (int i = 0; i < 40; ++i)
    {
        CString name;
        name.Format(L"Kind%02d", (i * 17) % 40);
        names.push_back(name);
        vdcrRegisterSubassemblyBaseClass(new LoggedKind(name, "", deleted));
    }
    ASSERT_EQ(vdcrSubassembliesRegisteredCount(), 40);
    CString previous;
    for (int i = 0; i < 40; ++i)
    {
        VdCrSubassembly* kind = vdcrSubassemblyBaseClass(i);
        ASSERT_NE(kind, nullptr);
        EXPECT_LT(previous.Compare(kind->baseClassName()), 0) << i;
        previous = kind->baseClassName();
    }
    for (const CString& name : names)
    {
        VdCrSubassembly* kind = vdcrSubassemblyBaseClass(name);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->baseClassName(), name);
    }
    EXPECT_TRUE(deleted.empty());
    vdcrUnregisterSubassemblyBaseClasses();
    EXPECT_EQ(deleted.size(), 40u);
}

struct SectionCall
{
    int calls = 0;
    CString surface;
    AcGePolyline2d* line = nullptr;
};
SectionCall g_sectionCall;

int provider(const CString& surfaceName, AcGePolyline2d* sectionLine, AcArray<void*>& lines3d,
             AcArray<void*>& lines2d)
{
    ++g_sectionCall.calls;
    g_sectionCall.surface = surfaceName;
    g_sectionCall.line = sectionLine;
    AcGePoint3dArray ground;
    ground.append(AcGePoint3d(0.0, 0.0, 10.0));
    ground.append(AcGePoint3d(5.0, 0.0, 11.0));
    AcGePoint2dArray along;
    along.append(AcGePoint2d(0.0, 0.0));
    along.append(AcGePoint2d(5.0, 0.0));
    lines3d.append(new AcGePolyline3d(ground));
    lines2d.append(new AcGePolyline2d(along));
    return 7;
}

struct Event
{
    int calls = 0;
    VdSt::EventType type = VdSt::kEventNotice;
    CString title;
    CString message;
    CString message2;
    AcGePoint2d* place = reinterpret_cast<AcGePoint2d*>(1);
    AcDbObjectId object;
};
Event g_event;

void sink(VdSt::EventType type, const CString& title, const CString& message, const CString& message2,
          AcGePoint2d* place, const AcDbObjectId& object)
{
    ++g_event.calls;
    g_event = {g_event.calls, type, title, message, message2, place, object};
}

// Without a provider the section is refused (0) instead of calling nothing; with one, the
// arguments reach it and its polylines reach the caller, who deletes them.
TEST_F(FunctionsTest, TheSurfaceSectionGoesToTheInstalledProviderOnly)
{
    AcGePolyline2d line;
    AcArray<void*> lines3d;
    AcArray<void*> lines2d;
    EXPECT_EQ(vdcrGetSurfaceSectionPtr(L"Рельеф", &line, lines3d, lines2d), 0);
    EXPECT_EQ(lines3d.length(), 0);

    g_sectionCall = {};
    vdcrSetCorridorGetSurfaceSectionFunc(provider);
    EXPECT_EQ(vdcrGetSurfaceSectionPtr(L"Рельеф", &line, lines3d, lines2d), 7);
    EXPECT_EQ(g_sectionCall.calls, 1);
    EXPECT_STREQ(g_sectionCall.surface, L"Рельеф");
    EXPECT_EQ(g_sectionCall.line, &line);
    ASSERT_EQ(lines3d.length(), 1);
    ASSERT_EQ(lines2d.length(), 1);
    EXPECT_DOUBLE_EQ(static_cast<AcGePolyline3d*>(lines3d[0])->fitPointAt(1).z, 11.0);
    delete static_cast<AcGePolyline3d*>(lines3d[0]);
    delete static_cast<AcGePolyline2d*>(lines2d[0]);

    vdcrSetCorridorGetSurfaceSectionFunc(nullptr);
    AcArray<void*> none3d;
    AcArray<void*> none2d;
    EXPECT_EQ(vdcrGetSurfaceSectionPtr(L"Рельеф", &line, none3d, none2d), 0);
    EXPECT_EQ(g_sectionCall.calls, 1);
}

// The sink hears errors with type 2, the message as both texts, no place and no object; without
// a sink nothing is called.
TEST_F(FunctionsTest, EventsReachTheInstalledSinkOnly)
{
    VdCrObjectsApp* app = vdcrModuleApp();
    ASSERT_NE(app, nullptr);
    g_event = {};
    app->riseEvent(L"Проектное сечение", L"Нет отметки профиля");
    EXPECT_EQ(g_event.calls, 0);

    vdcrSetRiseEventFunc(sink);
    app->riseEvent(L"Проектное сечение", L"Нет отметки профиля");
    EXPECT_EQ(g_event.calls, 1);
    EXPECT_EQ(g_event.type, VdSt::kEventError);
    EXPECT_STREQ(g_event.title, L"Проектное сечение");
    EXPECT_STREQ(g_event.message, L"Нет отметки профиля");
    EXPECT_STREQ(g_event.message2, L"Нет отметки профиля");
    EXPECT_EQ(g_event.place, nullptr);
    EXPECT_TRUE(g_event.object.isNull());

    vdcrSetRiseEventFunc(nullptr);
    app->riseEvent(L"Проектное сечение", L"Ещё");
    EXPECT_EQ(g_event.calls, 1);
}

// Without corridor settings nothing aborts: formatting gives ".", parsing 0, the settings do
// not open and the automatic update is off; what needs no settings still works.
TEST_F(FunctionsTest, WithoutSettingsTextsAreUndefinedAndTextsDoNotRead)
{
    ASSERT_TRUE(vdcrStyleManager()->settings(db).isNull());
    EXPECT_EQ(vdcrOpenCorridorSettings(AcDb::kForRead), nullptr);
    EXPECT_EQ(vdcrUseAutomaticalUpdate(), 0);

    const struct
    {
        const char* what;
        CString text;
    } texts[] = {
        {"integer", vdcrIntegerToString(12)},
        {"double", vdcrDoubleToString(1.5)},
        {"distance", vdcrDistanceToString(1.5, 0, CString())},
        {"coordinate", vdcrCoordinateToString(1.5, 1)},
        {"elevation", vdcrElevationToString(1.5, 0)},
        {"angle", vdcrAngleToString(1.5, 0)},
        {"direction", vdcrDirectionToString(1.5, 1)},
        {"area", vdcrAreaToString(1.5, 0)},
        {"volume", vdcrVolumeToString(1.5, 0)},
        {"grade", vdcrGradeToString(0.02, 0)},
        {"slope", vdcrSlopeToString(0.02, 1)},
        {"undefined integer", vdcrIntegerToString(INT_MIN)},
    };
    for (const auto& c : texts)
        EXPECT_STREQ(c.text, L".") << c.what;

    using Parser = int (*)(const CString&, double&);
    const struct
    {
        const char* what;
        Parser parse;
    } parsers[] = {
        {"double", vdcrStringToDouble},         {"distance", vdcrStringToDistance},
        {"coordinate", vdcrStringToCoordinate}, {"elevation", vdcrStringToElevation},
        {"angle", vdcrStringToAngle},           {"direction", vdcrStringToDirection},
        {"area", vdcrStringToArea},             {"volume", vdcrStringToVolume},
        {"grade", vdcrStringToGrade},           {"slope", vdcrStringToSlope},
    };
    for (const auto& c : parsers)
    {
        double value = 42.0;
        EXPECT_EQ(c.parse(L"1.5", value), 0) << c.what;
        EXPECT_EQ(value, 42.0) << c.what;
    }

    // A distance with a format of its own and integers read without the settings.
    const CString ownFormat = VdStValueDistance::formatStringDefault();
    EXPECT_STREQ(vdcrDistanceToString(12.345, 0, ownFormat), VdStValueDistance(ownFormat).valueString(12.345));
    int integer = 0;
    EXPECT_EQ(vdcrStringToInteger(L"-17", integer), 1);
    EXPECT_EQ(integer, -17);
    EXPECT_EQ(vdcrStringToInteger(L".", integer), 1);
    EXPECT_EQ(integer, INT_MIN);
    EXPECT_EQ(vdcrStringToInteger(L"1x", integer), 0);
}

// With the default settings: the texts of the default formats, grades cleaned before they are
// shown, the settings' own formats used (a changed format changes the text), and texts that
// read back to their values.
TEST_F(FunctionsTest, TextsFollowTheSettingsFormats)
{
    const AcDbObjectId settingsId = addSettings();
    ASSERT_EQ(vdcrStyleManager()->settings(db), settingsId);
    EXPECT_EQ(vdcrUseAutomaticalUpdate(), 1);

    const struct
    {
        const char* what;
        CString text;
        CString expected;
    } texts[] = {
        {"integer", vdcrIntegerToString(-12), L"-12"},
        {"double", vdcrDoubleToString(2.345), L"2.35"},
        {"distance display", vdcrDistanceToString(1234567.125, 0, CString()), L"1234567.13"},
        {"distance prompt", vdcrDistanceToString(12.5, 1, CString()), L"12.50м"},
        {"elevation", vdcrElevationToString(154.255, 0), L"154.26"},
        {"grade per mille", vdcrGradeToString(0.035, 0), L"35.00‰"},
        {"tiny negative grade", vdcrGradeToString(-1e-12, 0), L"0.00‰"},
        {"tiny grade equals zero", vdcrGradeToString(1e-12, 0), vdcrGradeToString(0.0, 0)},
        {"grade beyond 1e20", vdcrGradeToString(2e20, 0), L"."},
        {"negative grade beyond 1e20", vdcrGradeToString(-2e20, 1), L"."},
        {"slope one to forty", vdcrSlopeToString(0.025, 0), L"1:40.00"},
        {"undefined elevation", vdcrElevationToString(-1e20, 0), L"."},
    };
    for (const auto& c : texts)
        EXPECT_STREQ(c.text, c.expected) << c.what;

    const struct
    {
        const char* what;
        int (*parse)(const CString&, double&);
        CString text;
        double value;
    } reads[] = {
        {"grade", vdcrStringToGrade, vdcrGradeToString(0.035, 1), 0.035},
        {"slope", vdcrStringToSlope, L"1:40", 0.025},
        {"distance", vdcrStringToDistance, vdcrDistanceToString(12.5, 1, CString()), 12.5},
        {"elevation", vdcrStringToElevation, L"154.26", 154.26},
        {"undefined", vdcrStringToDouble, L".", -1e20},
    };
    for (const auto& c : reads)
    {
        double value = 0.0;
        EXPECT_EQ(c.parse(c.text, value), 1) << c.what;
        EXPECT_NEAR(value, c.value, 1e-9) << c.what;
    }

    {
        AcDbObjectPointer<VdDbSettingsCorridor> settings(settingsId, AcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Acad::eOk);
        settings->setValueFormat(VdSt::kValueElevation, L"<[(Uds_m|P3|Rn|Sn|Ap|En|Of)]>");
        settings->setValueFormat(VdSt::kValueDistance, L"<[(Uds_m|P1|Rn|Sn|Ap|En|Of)]>");
        settings->setUpdateAutomatically(0);
    }
    EXPECT_STREQ(vdcrElevationToString(154.2554, 0), L"154.255");
    // The distance takes the settings' format unless it is given one of its own.
    EXPECT_STREQ(vdcrDistanceToString(654321.25, 0, CString()), L"654321.3");
    EXPECT_STREQ(vdcrDistanceToString(654321.25, 0, VdStValueDistance::formatStringDefault()), L"654321.25");
    EXPECT_EQ(vdcrUseAutomaticalUpdate(), 0);
    VdDbSettingsCorridor* open = vdcrOpenCorridorSettings(AcDb::kForWrite);
    ASSERT_NE(open, nullptr);
    open->setUpdateAutomatically(1);
    open->close();
    EXPECT_EQ(vdcrUseAutomaticalUpdate(), 1);
}

// An entity that notes the objects module's erase switch when it is erased.
class NotingLine : public AcDbLine
{
public:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override
    {
        switchWhenErased = vdobIsEraseEnabled();
        return AcDbLine::subErase(erasing);
    }
    static inline int switchWhenErased = -1;
};

// The switch is on during the erase and back to what it was after, whether the erase happened
// or not.
TEST_F(FunctionsTest, EraseEntitySwitchesErasingOnAndBack)
{
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new NotingLine;
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    space->close();

    const int before = vdobIsEraseEnabled();
    for (const int start : {0, 1})
    {
        vdobSetEraseEnabled(start);
        NotingLine::switchWhenErased = -1;
        EXPECT_EQ(vdcrEraseEntity(start == 0 ? id : AcDbObjectId::kNull), start == 0 ? 1 : 0) << start;
        EXPECT_EQ(vdobIsEraseEnabled(), start);
        if (start == 0)
        {
            EXPECT_EQ(NotingLine::switchWhenErased, 1);
        }
    }
    // Erased already: not erased again, the switch back as it was.
    vdobSetEraseEnabled(0);
    EXPECT_EQ(vdcrEraseEntity(id), 0);
    EXPECT_EQ(vdobIsEraseEnabled(), 0);
    vdobSetEraseEnabled(before);
}
} // namespace
} // namespace vdcrFunctionsTest
