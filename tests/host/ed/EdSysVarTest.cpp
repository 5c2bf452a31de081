// System variables: the host defaults, typed reads and writes, ranges and read-only names,
// drawing variables through the working database, the view state, and the sysvar events.

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/DbOffsetGapType.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEditor.h"
#include "ed/AcEditorReactor.h"
#include "ed/EdSysVars.h"
#include "ed/acedSysVar.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace edSysVarTest
{
namespace
{
// Logs the editor's notices in one list, so a test can compare the order as well as the content.
class SysVarEvents : public AcEditorReactor
{
public:
    std::vector<std::wstring> events;
    void sysVarWillChange(const ACHAR* name) override { events.push_back(std::wstring(L"will ") + name); }
    void sysVarChanged(const ACHAR* name, Adesk::Boolean success) override
    {
        // An attempt that failed is also reported through this call, with success false, and is
        // logged as "refused".
        events.push_back(std::wstring(success ? L"changed " : L"refused ") + name);
    }
};

resbuf shortValue(int v)
{
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(v);
    return rb;
}

resbuf realValue(double v)
{
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = v;
    return rb;
}

// The buffer only borrows the text, which must outlive it. The const is cast away because the
// field is not const; such a buffer must not be handed to a function that frees its string.
resbuf stringValue(const ACHAR* text)
{
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<ACHAR*>(text);
    return rb;
}

// Reads a text variable. A failed read or another type gives "<error>", which cannot be confused
// with a variable that is truly empty, such as MODEMACRO at the start.
std::wstring getString(const ACHAR* name)
{
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR)
        return L"<error>";
    std::wstring text = rb.resval.rstring;
    // acedGetVar allocates the string for its caller, so it is copied first and then freed.
    acutDelString(rb.resval.rstring);
    return text;
}

// Documents, variables and reactors are global to the process, so each test starts and ends with
// no documents open and the variables at their defaults.
class EdSysVarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        vdhost::resetSystemVariables();
        doc = acDocManager->createDocument();
        // Added last, so that notices raised while the document is made do not end up in the log.
        acedEditor->addReactor(&events);
    }
    void TearDown() override
    {
        // The reactor is a member of the fixture and must be off the editor's list before it is
        // destroyed; removing it first also keeps the clean-up below out of the log.
        acedEditor->removeReactor(&events);
        acDocManager->closeAll();
        vdhost::resetSystemVariables();
    }
    AcApDocument* doc = nullptr;
    SysVarEvents events;
};

TEST_F(EdSysVarTest, DefaultsAreReadWithTheirTypes)
{
    struct Case
    {
        const ACHAR* name;
        int restype;
        double a, b, c; // short/real in a; points in a, b, c
    };
    const Case cases[] = {
        {L"APERTURE", RTSHORT, 10, 0, 0},       {L"pickbox", RTSHORT, 3, 0, 0},
        {L"GRIPCOLOR", RTSHORT, 150, 0, 0},     {L"GRIPHOVER", RTSHORT, 11, 0, 0},
        {L"GRIPHOT", RTSHORT, 12, 0, 0},        {L"CMDECHO", RTSHORT, 1, 0, 0},
        {L"ERRNO", RTSHORT, 0, 0, 0},           {L"VIEWSIZE", RTREAL, 297, 0, 0},
        {L"VIEWDIR", RT3DPOINT, 0, 0, 1},       {L"VIEWCTR", RT3DPOINT, 210, 148.5, 0},
        {L"SCREENSIZE", RTPOINT, 1600, 900, 0}, {L"LUPREC", RTSHORT, 4, 0, 0},
        {L"TILEMODE", RTSHORT, 1, 0, 0},        {L"LTSCALE", RTREAL, 1, 0, 0},
        {L"CMDACTIVE", RTSHORT, 0, 0, 0},       {L"ANGBASE", RTREAL, 0, 0, 0},
        {L"ANGDIR", RTSHORT, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Zeroed anew for each row, so no value can carry over from the row before.
        resbuf rb{};
        ASSERT_EQ(acedGetVar(c.name, &rb), RTNORM) << std::wstring(c.name).size();
        EXPECT_EQ(rb.restype, c.restype);
        // The type decides which member of the union is valid, so only that one is read.
        if (c.restype == RTSHORT)
            EXPECT_EQ(rb.resval.rint, c.a);
        else if (c.restype == RTREAL)
            EXPECT_DOUBLE_EQ(rb.resval.rreal, c.a);
        else
        {
            EXPECT_DOUBLE_EQ(rb.resval.rpoint[0], c.a);
            EXPECT_DOUBLE_EQ(rb.resval.rpoint[1], c.b);
            EXPECT_DOUBLE_EQ(rb.resval.rpoint[2], c.c);
        }
    }
    EXPECT_EQ(getString(L"MODEMACRO"), L"");
    EXPECT_EQ(getString(L"CLAYER"), L"0");
    EXPECT_EQ(getString(L"CELTYPE"), L"ByLayer");
    EXPECT_EQ(getString(L"CECOLOR"), L"BYLAYER");
    EXPECT_EQ(getString(L"DWGNAME"), doc->docTitle());
    EXPECT_FALSE(getString(L"LOGINNAME").empty());

    resbuf rb{};
    EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &rb), RTERROR);
    EXPECT_EQ(acedGetVar(nullptr, &rb), RTERROR);
    EXPECT_EQ(acedGetVar(L"APERTURE", nullptr), RTERROR);

    vdhost::EdSysVarInfo info;
    // The lookup ignores case and gives back the name in its stored, upper-case form.
    ASSERT_TRUE(vdhost::findSystemVariable(L"viewdir", info));
    EXPECT_EQ(info.name, L"VIEWDIR");
    EXPECT_TRUE(info.readOnly);
    EXPECT_EQ(info.home, vdhost::EdSysVarHome::kView);
    // The start of a name is not enough, although VIEWDIR, VIEWSIZE and VIEWCTR all begin this
    // way.
    EXPECT_FALSE(vdhost::findSystemVariable(L"VIEW", info));
}

TEST_F(EdSysVarTest, WritesCheckTypeRangeAndReadOnlyAndAreAnnounced)
{
    struct Case
    {
        const ACHAR* name;
        resbuf value;
        int code;
    };
    // The rows are written in this order to the same variables, so a refused row must leave the
    // value of the last accepted one. CMDECHO stays 0 after 2 is refused, and APERTURE refuses 0,
    // then takes 50.
    const Case cases[] = {
        {L"CMDECHO", shortValue(0), RTNORM},
        {L"CMDECHO", shortValue(2), RTERROR},
        {L"APERTURE", shortValue(0), RTERROR},
        {L"APERTURE", shortValue(50), RTNORM},
        {L"GRIPCOLOR", shortValue(256), RTERROR},
        {L"GRIPCOLOR", realValue(3.0), RTERROR},
        {L"MODEMACRO", stringValue(L"Слой: 0"), RTNORM},
        {L"MODEMACRO", shortValue(1), RTERROR},
        {L"VIEWDIR", shortValue(1), RTERROR},
        {L"LOGINNAME", stringValue(L"x"), RTERROR},
        {L"CMDNAMES", stringValue(L"x"), RTERROR},
        {L"NOSUCHVAR", shortValue(1), RTERROR},
        {L"ANGBASE", realValue(1.5), RTNORM},
        {L"ANGDIR", shortValue(2), RTERROR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acedSetVar(c.name, &c.value), c.code) << std::wstring(c.name).size();

    resbuf rb{};
    ASSERT_EQ(acedGetVar(L"CMDECHO", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 0);
    ASSERT_EQ(acedGetVar(L"APERTURE", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 50);
    ASSERT_EQ(acedGetVar(L"GRIPCOLOR", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 150); // refused writes changed nothing
    EXPECT_EQ(getString(L"modemacro"), L"Слой: 0");
    ASSERT_EQ(acedGetVar(L"ANGBASE", &rb), RTNORM);
    EXPECT_DOUBLE_EQ(rb.resval.rreal, 1.5);

    // Session variables announce every write of a known writable name, refused or not.
    const std::vector<std::wstring> expected = {
        L"will CMDECHO",   L"changed CMDECHO",   L"will CMDECHO",   L"refused CMDECHO",
        L"will APERTURE",  L"refused APERTURE",  L"will APERTURE",  L"changed APERTURE",
        L"will GRIPCOLOR", L"refused GRIPCOLOR", L"will GRIPCOLOR", L"refused GRIPCOLOR",
        L"will MODEMACRO", L"changed MODEMACRO", L"will MODEMACRO", L"refused MODEMACRO",
        L"will ANGBASE",   L"changed ANGBASE",   L"will ANGDIR",    L"refused ANGDIR"};
    // Of the 14 writes, the three to read-only names and the one to an unknown name are silent.
    // The other ten give a pair each, so 20 entries are expected.
    EXPECT_EQ(events.events, expected);

    vdhost::resetSystemVariables();
    ASSERT_EQ(acedGetVar(L"APERTURE", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 10);
}

TEST_F(EdSysVarTest, TheOffsetGapTypeIsTheDatabaseLibrarysSettingAndTakesZeroOrOne)
{
    resbuf rb{};
    ASSERT_EQ(acedGetVar(L"offsetgaptype", &rb), RTNORM);
    EXPECT_EQ(rb.restype, RTSHORT);
    EXPECT_EQ(rb.resval.rint, 0);

    const resbuf one = shortValue(1);
    const resbuf two = shortValue(2);
    // Written as a system variable and read back through the library's own function, which shows
    // that both work on a single stored value.
    EXPECT_EQ(acedSetVar(L"OFFSETGAPTYPE", &one), RTNORM);
    EXPECT_EQ(vdhost::offsetGapType(), 1);
    EXPECT_EQ(acedSetVar(L"OFFSETGAPTYPE", &two), RTERROR);
    EXPECT_EQ(vdhost::offsetGapType(), 1);
    // The library's setter applies the same range but tells the editor nothing: neither this call
    // nor the next adds to the expected events.
    EXPECT_FALSE(vdhost::setOffsetGapType(-1));
    EXPECT_TRUE(vdhost::setOffsetGapType(0));
    ASSERT_EQ(acedGetVar(L"OFFSETGAPTYPE", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 0);
    const std::vector<std::wstring> expected = {L"will OFFSETGAPTYPE", L"changed OFFSETGAPTYPE",
                                                L"will OFFSETGAPTYPE", L"refused OFFSETGAPTYPE"};
    EXPECT_EQ(events.events, expected);

    EXPECT_EQ(acedSetVar(L"OFFSETGAPTYPE", &one), RTNORM);
    vdhost::resetSystemVariables();
    // The reset covers this setting too, although it is kept outside the host's own variables.
    EXPECT_EQ(vdhost::offsetGapType(), 0);
}

TEST_F(EdSysVarTest, DrawingVariablesLiveInTheWorkingDatabaseWhoeverChangesThem)
{
    AcDbDatabase* db = doc->database();
    const resbuf paper = shortValue(0);
    // 0 switches the drawing to paper space, which the database holds as a false tilemode.
    ASSERT_EQ(acedSetVar(L"TILEMODE", &paper), RTNORM);
    EXPECT_FALSE(db->tilemode());
    ASSERT_EQ(db->setTilemode(true), Acad::eOk); // through the database: announced all the same
    EXPECT_EQ(events.events, (std::vector<std::wstring>{L"will TILEMODE", L"changed TILEMODE",
                                                        L"will TILEMODE", L"changed TILEMODE"}));
    // Outside 0 and 1; the database keeps the true it was given just before.
    const resbuf wrong = shortValue(2);
    EXPECT_EQ(acedSetVar(L"TILEMODE", &wrong), RTERROR);
    EXPECT_TRUE(db->tilemode());

    const resbuf precision = shortValue(6);
    ASSERT_EQ(acedSetVar(L"LUPREC", &precision), RTNORM);
    EXPECT_EQ(db->luprec(), 6);
    // 9 is above the accepted precision, so the 6 written before has to remain.
    const resbuf tooFine = shortValue(9);
    EXPECT_EQ(acedSetVar(L"LUPREC", &tooFine), RTERROR);
    EXPECT_EQ(db->luprec(), 6);
    const resbuf scale = shortValue(2); // a short is taken for a real
    ASSERT_EQ(acedSetVar(L"LTSCALE", &scale), RTNORM);
    EXPECT_DOUBLE_EQ(db->ltscale(), 2.0);

    // Names of records.
    AcDbLayerTable* layers = nullptr;
    // The layer and then the table are closed before CLAYER is set, since setting it has to look
    // the name up in that table.
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    ASSERT_EQ(layer->setName(L"Оси"), Acad::eOk);
    AcDbObjectId layerId;
    ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
    layer->close();
    layers->close();
    // The lookup ignores case and stores the layer's id, so reading CLAYER gives the name as the
    // record spells it, not as it was typed.
    const resbuf axes = stringValue(L"оси");
    ASSERT_EQ(acedSetVar(L"CLAYER", &axes), RTNORM);
    EXPECT_EQ(db->clayer(), layerId);
    EXPECT_EQ(getString(L"CLAYER"), L"Оси");
    const resbuf missing = stringValue(L"Нет такого");
    EXPECT_EQ(acedSetVar(L"CLAYER", &missing), RTERROR);
    EXPECT_EQ(db->clayer(), layerId);

    // Colours as text.
    struct ColorCase
    {
        const ACHAR* text;
        int code;
        const ACHAR* readBack;
    };
    // The rows build on each other: after a refused text the read gives the last accepted colour.
    // A part of 256 is beyond the 0 to 255 of a colour channel, and "RGB:1,2" lacks its third
    // part. The numbers 0 and 256 are refused, so by-block and by-layer can be set only by name.
    const ColorCase colors[] = {
        {L"1", RTNORM, L"1"},
        {L"byblock", RTNORM, L"BYBLOCK"},
        {L"RGB:0,200,0", RTNORM, L"RGB:0,200,0"},
        {L"RGB:0,256,0", RTERROR, L"RGB:0,200,0"},
        {L"RGB:1,2", RTERROR, L"RGB:0,200,0"},
        {L"0", RTERROR, L"RGB:0,200,0"},
        {L"256", RTERROR, L"RGB:0,200,0"},
        {L"BYLAYER", RTNORM, L"BYLAYER"},
    };
    for (const ColorCase& c : colors)
    {
        const resbuf value = stringValue(c.text);
        EXPECT_EQ(acedSetVar(L"CECOLOR", &value), c.code) << std::wstring(c.text).size();
        EXPECT_EQ(getString(L"CECOLOR"), c.readBack);
    }

    // Read-only drawing variables and no working database.
    const resbuf point = shortValue(0);
    EXPECT_EQ(acedSetVar(L"EXTMIN", &point), RTERROR);
    // Without a working database, drawing variables can be neither read nor written, even while
    // the document is still open.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    resbuf rb{};
    EXPECT_EQ(acedGetVar(L"LUPREC", &rb), RTERROR);
    EXPECT_EQ(acedSetVar(L"LUPREC", &precision), RTERROR);
    EXPECT_EQ(acedGetVar(L"APERTURE", &rb), RTNORM); // session variables need no drawing
}

TEST_F(EdSysVarTest, TheViewStateIsSetByTheHostAndAnnouncedPerVariable)
{
    // Starts from the current state and changes two fields, so notices are expected for just those
    // two variables.
    vdhost::EdViewState view = vdhost::viewState();
    view.viewDir = AcGeVector3d(1.0, 1.0, 1.0);
    view.viewSize = 100.0;
    ASSERT_TRUE(vdhost::setViewState(view));
    // The view is applied as one step: both "will" notices come before either "changed", unlike
    // the pairs that single writes give.
    EXPECT_EQ(events.events, (std::vector<std::wstring>{L"will VIEWDIR", L"will VIEWSIZE", L"changed VIEWDIR",
                                                        L"changed VIEWSIZE"}));
    resbuf rb{};
    ASSERT_EQ(acedGetVar(L"VIEWDIR", &rb), RTNORM);
    EXPECT_EQ(rb.restype, RT3DPOINT);
    EXPECT_DOUBLE_EQ(rb.resval.rpoint[0], 1.0);
    EXPECT_DOUBLE_EQ(rb.resval.rpoint[2], 1.0);
    ASSERT_EQ(acedGetVar(L"VIEWSIZE", &rb), RTNORM);
    EXPECT_DOUBLE_EQ(rb.resval.rreal, 100.0);

    // Refused views change nothing.
    events.events.clear();
    // Each bad view is a copy of the accepted one with one field spoiled, so a refusal can only
    // come from that field.
    vdhost::EdViewState bad = view;
    // A vector of zero length gives no direction to look in.
    bad.viewDir = AcGeVector3d(0.0, 0.0, 0.0);
    EXPECT_FALSE(vdhost::setViewState(bad));
    bad = view;
    bad.viewSize = 0.0;
    EXPECT_FALSE(vdhost::setViewState(bad));
    bad = view;
    bad.screenSize = AcGePoint2d(0.0, 900.0);
    EXPECT_FALSE(vdhost::setViewState(bad));
    // Nor do views with an infinite or NaN value anywhere.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Tries NaN and infinity in the direction, the centre, the screen size and the view size in
    // turn, one value for each round.
    for (int which = 0; which < 5; ++which)
    {
        bad = view;
        switch (which)
        {
        case 0:
            bad.viewDir = AcGeVector3d(nan, 0.0, 1.0);
            break;
        case 1:
            bad.viewDir = AcGeVector3d(0.0, inf, 1.0);
            break;
        case 2:
            bad.viewCtr = AcGePoint3d(nan, 0.0, 0.0);
            break;
        case 3:
            bad.screenSize = AcGePoint2d(inf, 900.0);
            break;
        default:
            bad.viewSize = nan;
            break;
        }
        EXPECT_FALSE(vdhost::setViewState(bad)) << which;
    }
    // The check comes before any notice, so a refused view does not even raise a "will", unlike a
    // refused acedSetVar.
    EXPECT_TRUE(events.events.empty());
    EXPECT_DOUBLE_EQ(vdhost::viewState().viewSize, 100.0);
}
} // namespace
} // namespace edSysVarTest
