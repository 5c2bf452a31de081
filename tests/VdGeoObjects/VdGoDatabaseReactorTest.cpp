// The geology module at work in a loaded drawing: the value functions in the drawing's geology
// formats (and the defaults without settings), the managers and callbacks reached through the
// exports, the object manager's names, numbers, layers and tooltips, and the database reactor
// (a moved borehole, an erased alignment, the switch, un-erase, an appended borehole, unload).

#include "SampleLineTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbSettingsGeology.h"
#include "VdDbTreeNode.h"
#include "VdGeoObjectsModule.h"
#include "VdGoDatabaseReactor.h"
#include "VdGoObjectManager.h"
#include "VdGoObjectsApp.h"
#include "VdGoStyleManager.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsGeologySamplePoint.h"
#include "VdStValueDistance.h"
#include "vdgoFunctions.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/AcDbXrecord.h"
#include "rx/AcRxDynamicLinker.h"

#include "CommandOutput.h"

#include <climits>
#include <string>
#include <vector>

namespace vdGoDatabaseReactorTest
{
// Exercises the geology module inside a live drawing: a fixture test starts once the load message
// has gone out and the reactor switch is on, changes objects through open pointers, and checks
// what the module did when those pointers closed. Because the reactor acts on closing, a write
// pointer has to go out of scope or be closed before its effect is read. The helpers build sites,
// extended data and legacy sample lines, and read results back through short opens of their own.
// The reactor switch takes no drawing argument, so it is shared state that setup and teardown both
// put back to 1.
class LoadedDrawing : public SampleLineTestBase
{
protected:
    // The manager is fetched after the load message has succeeded. A fatal assertion here makes
    // googletest skip the test body, which is why the tests use the manager without a null check.
    void SetUp() override
    {
        SampleLineTestBase::SetUp();
        vdgoSetRactorActive(1);
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        manager = vdgoObjectManager();
        ASSERT_NE(manager, nullptr);
    }
    // Googletest runs this even when a test body stopped at a fatal assertion, so a test that
    // muted the reactor and ended early cannot leave it muted for the next one.
    void TearDown() override
    {
        vdgoSetRactorActive(1);
        SampleLineTestBase::TearDown();
    }

    // A site entered in "Geology_Root", as the object tree lists sites.
    AcDbObjectId listedSite(const wchar_t* name)
    {
        const AcDbObjectId site = addSite(name);
        AcDbObjectPointer<VdDbTreeNode> root(manager->root(db), AcDb::kForWrite);
        EXPECT_EQ(root.openStatus(), Acad::eOk);
        // An ASSERT cannot be used in a function that returns a value, and the EXPECT above does
        // not stop it, so the status is tested again before the pointer is dereferenced.
        if (root.openStatus() == Acad::eOk)
            root->setAtReference(name, site);
        return site;
    }

    // An extended data of the site tying the boreholes to the sample object, flag cleared.
    AcDbObjectId addData(const AcDbObjectId& site, const AcDbObjectId& sample, const AcDbObjectIdArray& boreholes)
    {
        auto* data = new VdDbGeologyExtendedData(site, sample);
        data->boreholeAppend(boreholes);
        // Starting from 0 is what gives a later reading of 1 its meaning: the flag must have been
        // raised after this helper ran.
        data->setIsNeedRecalculateSection(0);
        const AcDbObjectId id = addToModelSpace(data);
        // References are updated on a second open, once the object is in the drawing and has an
        // id. This pointer closes as the helper returns, so the caller receives an object it can
        // open for write.
        AcDbObjectPointer<VdDbGeologyExtendedData> open(id, AcDb::kForWrite);
        open->updateReferences();
        return id;
    }

    // The answer is 0 or 1 from the data, or -1 when it does not open for read. The third value
    // keeps a failed open from passing for a cleared flag.
    int flagOf(const AcDbObjectId& data) const
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> open(data, AcDb::kForRead);
        return open.openStatus() == Acad::eOk ? open->isNeedRecalculateSection() : -1;
    }

    // The pointer closes at the end of this function, so the reactor has already been notified
    // when the caller goes on. A failed ASSERT here leaves this helper but does not stop the
    // calling test.
    void moveBorehole(const AcDbObjectId& borehole, const AcGePoint3d& to) const
    {
        AcDbObjectPointer<VdDbGeologyBorehole> open(borehole, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->setPosition(to);
    }

    // A geology sample line of the site read from an older stream (version 3) with the legacy
    // sample object type and object, the section, a profile and the boreholes.
    AcDbObjectId addLegacyLine(const AcDbObjectId& site, int sampleType, const AcDbObjectId& sample,
                               const AcDbObjectId& section, const AcDbObjectId& borehole)
    {
        // An ordinary line is made first and its contents are then replaced from a hand-written
        // stream. The stream has no field names, so the writes below must keep the order and types
        // the reader expects; one moved or dropped write shifts everything after it.
        const AcDbObjectId lineId = addLine({AcGePoint2d(0, 0), AcGePoint2d(10, 0)});
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        vdhost::DwgMemoryFiler stream(AcDb::kFileFiler, db);
        // The qualified call writes the base class part alone. A plain virtual call would write
        // the line's own fields as well, in their present form, ahead of the version 3 fields that
        // follow.
        line->VdDbStyleEntity::dwgOutFields(&stream);
        stream.writeUInt32(3);
        stream.writeHardPointerId(site);
        AcDbPolyline polyline;
        polyline.addVertexAt(0, AcGePoint2d(0, 0));
        polyline.addVertexAt(1, AcGePoint2d(10, 0));
        stream.writeUInt32(2);
        polyline.dwgOutFields(&stream);
        stream.writeInt32(1);
        VdRsGeologySamplePoint point;
        point.setType(VdGo::kSamplePointBorehole);
        point.setBoreholeId(borehole);
        point.dwgOutFields(&stream);
        stream.writeHardPointerId(section);
        stream.writeInt32(0); // no views
        stream.writeHardPointerId(AcDbObjectId::kNull); // the label style
        stream.writeInt32(sampleType);
        stream.writeHardPointerId(sample);
        stream.writeHardPointerId(AcDbObjectId::kNull); // the profile
        VdRsAlignmentPlan().dwgOutFields(&stream);
        // This text must come back as the surface name of the extended data made by the conversion
        // test.
        stream.writeString(L"Рельеф");
        stream.writeBoolean(true);
        EXPECT_EQ(geologyReadInto(*line.object(), stream.bytes()), Acad::eOk);
        // The line is closed before the site takes its id, so the line is no longer held for write
        // when the site or the calling test needs it.
        line.close();
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        open->sampleLineAppend(lineId);
        return lineId;
    }

    // The array holds the site's extended data in the site's own order, which the conversion test
    // relies on when it pairs entries with rows. It is also empty when the site does not open.
    AcDbObjectIdArray dataOfSite(const AcDbObjectId& site) const
    {
        AcDbObjectIdArray ids;
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        if (open.openStatus() == Acad::eOk)
            open->extendedDataObjectIdArray(ids);
        return ids;
    }

    // Borrowed from the module's application object, which the exports test shows to be the same
    // pointer. The fixture does not delete it, and it must not be used once the module is
    // unloaded.
    VdGoObjectManager* manager = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Value functions

TEST_F(LoadedDrawing, ValueFunctionsFollowTheDrawingsGeologyFormats)
{
    // The drawing's distance format at four decimals; coordinates and elevations keep theirs.
    {
        // The inner scope closes the settings before the value functions need to read them. Only
        // the distance format is replaced, so the other kinds serve as a control.
        AcDbObjectPointer<VdDbSettingsGeology> settings(VdGoStyleManager::settings(db), AcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Acad::eOk);
        VdStValueDistance four;
        four.setPrecision(VdSt::kPrecision4);
        settings->setValueFormat(VdSt::kValueDistance, four.formatString());
    }
    // The expected texts come from a value object set up by hand with the same precision, so the
    // test checks which format is chosen without fixing the exact text of that format.
    VdStValueDistance expected;
    expected.setPrecision(VdSt::kPrecision4);
    EXPECT_STREQ(vdgoDistanceToString(12.5, 0), expected.valueString(12.5));
    EXPECT_STREQ(vdgoDistanceToString(12.5, 1), expected.valueToPrompt(12.5));
    EXPECT_STREQ(vdgoSettingsValueDistance(db).formatString(), expected.formatString());
    // Compared with a default elevation object: a distance format applied to the wrong kind would
    // show here.
    EXPECT_STREQ(vdgoElevationToString(12.5, 0), VdStValueElevation().valueString(12.5));
    // The prompt form carries the unit, the display form does not; "." stands for no value.
    EXPECT_GT(vdgoDistanceToString(12.5, 1).GetLength(), vdgoDistanceToString(12.5, 0).GetLength());
    EXPECT_STREQ(vdgoDistanceToString(-1e20, 1), L".");
    EXPECT_STREQ(vdgoDoubleToString(-1e20), L".");
    EXPECT_STREQ(vdgoDoubleToString(3.25), VdStValueDouble().valueString(3.25));
    // INT_MIN plays for integers the part that -1e20 plays for doubles, while an ordinary negative
    // such as -12 is still printed as a number.
    EXPECT_STREQ(vdgoIntegerToString(INT_MIN), L".");
    EXPECT_STREQ(vdgoIntegerToString(-12), L"-12");
    // A station's text does not depend on the value object passed.
    VdStValueStation other;
    // One call passes a station object and the other leaves the argument out; equal texts show
    // that the argument has no influence.
    EXPECT_STREQ(vdgoStationToString(1234.5, 0, &other), vdgoStationToString(1234.5, 0));
}

// Writes a value as text and reads it back, in both text forms, then tries input that is no number
// and the "." that stands for no value.
TEST_F(LoadedDrawing, TextReadBackGivesTheValue)
{
    // Pairs a writer with its reader. The readers answer 1 for success and put the number in the
    // reference argument.
    struct Row
    {
        CString (*out)(double, int);
        int (*in)(const CString&, double&);
        double value;
    };
    // Station is checked separately below, because its writer takes a third parameter and so does
    // not fit the function pointer type used here.
    const Row rows[] = {
        {vdgoDistanceToString, vdgoStringToDistance, 12.25},
        {vdgoCoordinateToString, vdgoStringToCoordinate, -431.5},
        {vdgoElevationToString, vdgoStringToElevation, 102.75},
        {vdgoAreaToString, vdgoStringToArea, 40.5},
        {vdgoVolumeToString, vdgoStringToVolume, 8.25},
        {vdgoGradeToString, vdgoStringToGrade, 0.0125},
        {vdgoPaperToString, vdgoStringToPaper, 2.5},
    };
    for (const Row& row : rows)
    {
        // Flag 1 gives the prompt form and 0 the display form; the reader has to accept both, with
        // or without a unit.
        for (int flag : {0, 1})
        {
            const CString text = row.out(row.value, flag);
            double read = 0.0;
            EXPECT_EQ(row.in(text, read), 1) << text.toUtf8();
            // The tolerance is far finer than the last decimal of any value in the table, so a
            // value rounded while being written would fail. Grade 0.0125, for instance, must not
            // come back as 0.013.
            EXPECT_NEAR(read, row.value, 1e-9) << text.toUtf8();
        }
    }
    double value = 0.0;
    // Unreadable text answers 0, whereas "." in the next call is valid input: it answers 1 and
    // sets the value to -1e20.
    EXPECT_EQ(vdgoStringToDistance(L"abc", value), 0);
    EXPECT_EQ(vdgoStringToDistance(L".", value), 1);
    EXPECT_EQ(value, -1e20);
    int integer = 0;
    EXPECT_EQ(vdgoStringToInteger(L"42", integer), 1);
    EXPECT_EQ(integer, 42);
    double station = 0.0;
    EXPECT_EQ(vdgoStringToStation(vdgoStationToString(250.0, 1), station), 1);
    EXPECT_NEAR(station, 250.0, 1e-9);
}

// A drawing without geology settings ends nothing: every kind takes its default format.
TEST_F(LoadedDrawing, ADrawingWithoutSettingsShowsTheDefaultFormats)
{
    // The text functions take no database argument, so the bare drawing has to become the working
    // one for them to see a drawing without settings.
    AcApDocument* bare = acDocManager->createDocument();
    acdbHostApplicationServices()->setWorkingDatabase(bare->database());
    EXPECT_TRUE(VdGoStyleManager::settings(bare->database()).isNull());
    EXPECT_STREQ(vdgoDistanceToString(12.5, 1), VdStValueDistance().valueToPrompt(12.5));
    EXPECT_STREQ(vdgoPaperToString(2.5, 1), VdStValuePaper().valueToPrompt(2.5));
    EXPECT_STREQ(vdgoIntegerToString(7), L"7");
    EXPECT_STREQ(vdgoSettingsValueAngle(bare->database()).formatString(), VdStValueAngle().formatString());
    EXPECT_EQ(manager->geologyNewNumber(bare->database()), 0);
    // There are no settings to hold the number, so the write is dropped: the next read still gives
    // 0 and not 5. A drawing with settings starts at 1 instead.
    manager->setGeologyNewNumber(5, bare->database());
    EXPECT_EQ(manager->geologyNewNumber(bare->database()), 0);
    // The fixture's drawing becomes the working one again before teardown. The checks since the
    // switch are all EXPECTs, so a failure among them cannot skip this line.
    acdbHostApplicationServices()->setWorkingDatabase(db);
}

// Checks that the exported functions and the application object share the same state: equal
// manager pointers, and callbacks set through the exports appearing in the application's fields.
TEST_F(LoadedDrawing, ExportsReachTheApplicationsManagersAndCallbacks)
{
    VdGoObjectsApp* app = vdgoModuleApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(vdgoStyleManager(), app->styleManager());
    EXPECT_EQ(vdgoObjectManager(), app->objectManager());
    // A lambda without captures converts to a plain function pointer, which lets one lambda serve
    // both callback types. The casts below make that conversion explicit for the comparison.
    auto form = [](const AcDbObjectId&) {};
    vdgoSetGeologyUpdateBoreholeFormFunc(form);
    vdgoSetGeologyUpdateProfileListSampleLineForm(form);
    EXPECT_EQ(app->boreholeFormFunc, static_cast<VdGoBoreholeFormFunc>(form));
    EXPECT_EQ(app->profileListFormFunc, static_cast<VdGoProfileListFormFunc>(form));
    // Null is the unset state of a callback. Clearing both also keeps a function belonging to this
    // test from being called by later ones.
    vdgoSetGeologyUpdateBoreholeFormFunc(nullptr);
    vdgoSetGeologyUpdateProfileListSampleLineForm(nullptr);
    EXPECT_EQ(app->boreholeFormFunc, nullptr);
    EXPECT_EQ(app->profileListFormFunc, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Object manager

TEST_F(LoadedDrawing, ObjectKindsNamesAndNumbers)
{
    const AcDbObjectId site = listedSite(L"Площадка");
    const AcDbObjectId element = addElement(site, L"ИГЭ-1");
    const AcDbObjectId aquifer = addAquifer(site, L"Горизонт");
    const AcDbObjectId borehole = addBorehole(site, L"С-1", AcGePoint3d(0, 0, 100));
    const AcDbObjectId line = addLine({AcGePoint2d(0, 0), AcGePoint2d(10, 0)});
    const AcDbObjectId data = addData(site, line, AcDbObjectIdArray());
    const AcDbObjectId plain = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    const AcDbObjectId erased = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 0)));
    {
        AcDbObjectPointer<AcDbLine> open(erased, AcDb::kForWrite);
        open->erase();
    }
    // Unknown is the answer for several different reasons: an extended data has no kind of its own
    // here, a plain line is not a geology object, an erased object no longer counts, and a null id
    // names nothing.
    const std::pair<AcDbObjectId, VdGo::ObjectType> kinds[] = {
        {site, VdGo::kObjectSite},          {element, VdGo::kObjectElement},
        {aquifer, VdGo::kObjectAquifer},    {borehole, VdGo::kObjectBorehole},
        {line, VdGo::kObjectSampleLine},    {data, VdGo::kObjectUnknown},
        {plain, VdGo::kObjectUnknown},      {erased, VdGo::kObjectUnknown},
        {AcDbObjectId::kNull, VdGo::kObjectUnknown},
    };
    for (const auto& [id, kind] : kinds)
        EXPECT_EQ(manager->objectType(id), kind) << static_cast<int>(kind);

    // Names are found among sites and aquifers only, in any letter case.
    EXPECT_EQ(manager->isNameExists(VdGo::kObjectSite, L"ПЛОЩАДКА", db), 1);
    EXPECT_EQ(manager->isNameExists(VdGo::kObjectAquifer, L"горизонт", db), 1);
    // The element does exist under exactly this name, so the 0 comes from its kind not being
    // searched and not from a failed match.
    EXPECT_EQ(manager->isNameExists(VdGo::kObjectElement, L"ИГЭ-1", db), 0);
    EXPECT_EQ(manager->isNameExists(VdGo::kObjectSite, L"Другая", db), 0);

    // The running number starts at 1 and is what was last written.
    EXPECT_EQ(manager->geologyNewNumber(db), 1);
    manager->setGeologyNewNumber(7, db);
    EXPECT_EQ(manager->geologyNewNumber(db), 7);
}

// Covers three sources of an answer: the standard settings, settings changed by the test, and a
// drawing that has no settings at all.
TEST_F(LoadedDrawing, LayersAndTooltipsComeFromTheSettings)
{
    // An aquifer answers an empty layer name even though settings exist. That is a different
    // answer from the "0" given further down when the settings are missing.
    EXPECT_STREQ(manager->objectLayer(VdGo::kObjectAquifer, db), L"");
    EXPECT_STREQ(manager->objectLayer(VdGo::kObjectBorehole, db), L"Т_ГЕОЛОГИЯ_ВЫРАБОТКА");
    {
        AcDbObjectPointer<VdDbSettingsGeology> settings(VdGoStyleManager::settings(db), AcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Acad::eOk);
        settings->setShowTooltip(VdGo::kObjectSection, 0);
        settings->setLayerName(VdGo::kObjectSection, L"Разрезы");
    }
    EXPECT_STREQ(manager->objectLayer(VdGo::kObjectSection, db), L"Разрезы");
    EXPECT_EQ(manager->objectShowTooltip(VdGo::kObjectSection, db), 0);
    // The tooltip switch is kept per kind: turning it off for sections leaves sample lines at 1.
    EXPECT_EQ(manager->objectShowTooltip(VdGo::kObjectSampleLine, db), 1);

    // A star text holding a "#" gets the hash text in both places; made once.
    const AcDbObjectId layer = manager->objectLayerId(VdGo::kObjectBorehole, L"ГЕО_*_#", L"A#", L"7", db);
    ASSERT_FALSE(layer.isNull());
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId found;
    // Worked through: in "ГЕО_*_#" the star becomes "A#", giving "ГЕО_A#_#", and both hashes then
    // become "7", giving "ГЕО_A7_7".
    EXPECT_EQ(table->getAt(L"ГЕО_A7_7", found), Acad::eOk);
    // The table is closed before the manager is asked again, since that call works on the same
    // layer table.
    table->close();
    EXPECT_EQ(found, layer);
    EXPECT_EQ(manager->objectLayerId(VdGo::kObjectBorehole, L"ГЕО_*_#", L"A#", L"7", db), layer);
    // A name the layer table refuses answers layer "0".
    EXPECT_EQ(manager->objectLayerId(VdGo::kObjectBorehole, L"ГЕО<*>", L"x", L"", db),
              acdbSymUtil()->layerZeroId(db));

    // Without settings: layer "0" and tooltips shown.
    AcApDocument* bare = acDocManager->createDocument();
    // The database is passed explicitly, so unlike the value functions this needs no change of the
    // working drawing.
    EXPECT_STREQ(manager->objectLayer(VdGo::kObjectBorehole, bare->database()), L"0");
    EXPECT_EQ(manager->objectShowTooltip(VdGo::kObjectSection, bare->database()), 1);
    EXPECT_EQ(manager->objectNewObjectTooltip(VdGo::kObjectSection, bare->database()), 1);
}

// The redraw passes pass over an id that is not in the drawing (it has no entity name).
TEST_F(LoadedDrawing, RedrawPassesPassOverIdsWithoutAnEntityName)
{
    const AcDbObjectId site = listedSite(L"Площадка");
    const AcDbObjectId borehole = addBorehole(site, L"С-1", AcGePoint3d(0, 0, 100));
    {
        // A view list naming no object at all.
        AcDbObjectPointer<VdDbGeologyBorehole> hole(borehole, AcDb::kForWrite);
        // The null id is planted so that the passes below meet an entry they cannot turn into an
        // entity.
        hole->viewAppend(AcDbObjectId::kNull);
    }
    AcDbObjectIdArray views;
    // The array does contain the null id, hence length 1. Without this check the redraw below
    // might be walking an empty list and prove nothing.
    ASSERT_EQ(manager->getObjectArray(VdGo::kObjectBoreholeView, views, db), 1);
    ASSERT_EQ(views.length(), 1);
    manager->updateObjects(VdGo::kObjectBoreholeView, db);
    manager->updateObjects(VdGo::kObjectBorehole, db);
    manager->updateSections(AcDbObjectId::kNull, db);
    // Still here, and the borehole was marked: it opens for write again.
    AcDbObjectPointer<VdDbGeologyBorehole> hole(borehole, AcDb::kForWrite);
    // Opening for write succeeds only if the passes left the borehole closed.
    EXPECT_EQ(hole.openStatus(), Acad::eOk);
}

// ---------------------------------------------------------------------------------------------
// Database reactor

TEST_F(LoadedDrawing, AMovedBoreholeRebuildsItsLineAndFlagsEveryDataListingIt)
{
    // The callback is a plain function pointer, so its lambda cannot capture a local; the list is
    // static instead. Static data outlives a run of the test, hence the clear that follows.
    static std::vector<AcDbObjectId> refreshed;
    refreshed.clear();
    vdgoSetGeologyUpdateBoreholeFormFunc([](const AcDbObjectId& id) { refreshed.push_back(id); });
    const AcDbObjectId site = listedSite(L"Площадка");
    const AcDbObjectId first = addBorehole(site, L"С-1", AcGePoint3d(0, 0, 100));
    const AcDbObjectId second = addBorehole(site, L"С-2", AcGePoint3d(10, 0, 100));
    const AcDbObjectId line = addLine({AcGePoint2d(0, 0), AcGePoint2d(10, 0)});
    AcDbObjectIdArray both;
    both.append(first);
    both.append(second);
    const AcDbObjectId onLine = addData(site, line, both);
    // An extended data whose sample object is not a geology sample line: flagged, no line.
    const AcDbObjectId other =
        addData(site, addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), both);
    {
        AcDbObjectPointer<VdDbGeologySampleLine> open(line, AcDb::kForWrite);
        // addData tied the data to the line; this sets the link in the other direction, from the
        // line to its data.
        open->setGeologyExtendedDataId(onLine);
    }
    // Building the objects may already have called the refresher, so the list is emptied to count
    // the move alone.
    refreshed.clear();
    // The line runs from (0,0) to (10,0) through the two boreholes. Moving the first to (3,4) must
    // carry the start vertex there and leave the end at (10,0), where the second borehole still
    // stands.
    moveBorehole(first, AcGePoint3d(3, 4, 100));
    EXPECT_EQ(flagOf(onLine), 1);
    EXPECT_EQ(flagOf(other), 1);
    // Two extended data list the borehole, yet the refresher is called once, with the id of the
    // borehole and not of the data.
    EXPECT_EQ(refreshed, std::vector<AcDbObjectId>{first});
    AcDbObjectPointer<VdDbGeologySampleLine> open(line, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    ASSERT_EQ(open->vertexCount(), 2);
    AcGePoint2d start;
    AcGePoint2d end;
    open->polyline().getPointAt(0, start);
    open->polyline().getPointAt(1, end);
    EXPECT_EQ(start, AcGePoint2d(3, 4));
    EXPECT_EQ(end, AcGePoint2d(10, 0));
    open.close();
    vdgoSetGeologyUpdateBoreholeFormFunc(nullptr);
}

// Runs the same steps with the reactor muted and then active. Muted, neither the move nor the
// erase reaches the extended data; active, the move flags it and the erase takes it along.
TEST_F(LoadedDrawing, AnErasedAlignmentErasesItsDataAndTheSwitchMutesIt)
{
    const AcDbObjectId site = listedSite(L"Площадка");
    const AcDbObjectId borehole = addBorehole(site, L"С-1", AcGePoint3d(0, 0, 100));
    AcDbObjectIdArray holes;
    holes.append(borehole);
    struct Row
    {
        int active;
        bool dataErased;
    };
    for (const Row& row : {Row{0, false}, Row{1, true}})
    {
        SCOPED_TRACE(row.active);
        // Each pass gets its own alignment and data, so the flag and the erased state of the first
        // pass cannot colour the second.
        const AcDbObjectId alignment = addToModelSpace(new VdDbAlignment);
        const AcDbObjectId data = addData(site, alignment, holes);
        vdgoSetRactorActive(row.active);
        // Both passes set the same point, so in the second the borehole is already there. The flag
        // is still expected to rise: the reactor answers the write, not a difference in
        // coordinates.
        moveBorehole(borehole, AcGePoint3d(1, 1, 100));
        // The switch value doubles as the expected flag: 0 when muted, 1 when active.
        EXPECT_EQ(flagOf(data), row.active);
        {
            AcDbObjectPointer<VdDbAlignment> open(alignment, AcDb::kForWrite);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            open->erase();
        }
        // The last argument lets an erased object be opened. Without it the active pass could not
        // open the data to ask whether it is erased.
        AcDbObjectPointer<VdDbGeologyExtendedData> after(data, AcDb::kForRead, true);
        ASSERT_EQ(after.openStatus(), Acad::eOk);
        EXPECT_EQ(after->isErased(), row.dataErased);
        after.close();
        // Un-erasing the alignment changes nothing here.
        vdgoSetRactorActive(1);
        {
            // The switch is back on by now in both passes, so whatever stays unchanged after the
            // un-erase is not merely the result of muting.
            AcDbObjectPointer<VdDbAlignment> open(alignment, AcDb::kForWrite, true);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            open->erase(false);
        }
        // The cascade goes one way: data erased with its alignment stays erased when the alignment
        // returns.
        AcDbObjectPointer<VdDbGeologyExtendedData> again(data, AcDb::kForRead, true);
        EXPECT_EQ(again->isErased(), row.dataErased);
    }
}

// An erased profile leaves the alignment extended data using it, whose section is recomputed,
// and the profile-list refresher hears of each such data once; other data keep their profile.
TEST_F(LoadedDrawing, AnErasedProfileIsDetachedAndTheRefresherCalledOnce)
{
    static std::vector<AcDbObjectId> refreshed;
    refreshed.clear();
    vdgoSetGeologyUpdateProfileListSampleLineForm([](const AcDbObjectId& id) { refreshed.push_back(id); });
    const AcDbObjectId site = listedSite(L"Площадка");
    const AcDbObjectId profile = addToModelSpace(new VdDbProfile);
    const AcDbObjectId kept = addToModelSpace(new VdDbProfile);
    std::vector<AcDbObjectId> alignments;
    std::vector<AcDbObjectId> data;
    // Builds two matching sets. Index 0 uses the profile about to be erased, index 1 the one that
    // stays and acts as the control.
    for (const AcDbObjectId& used : {profile, kept})
    {
        alignments.push_back(addToModelSpace(new VdDbAlignment));
        data.push_back(addData(site, alignments.back(), AcDbObjectIdArray()));
        const AcDbObjectId section = addToModelSpace(new VdDbGeologySection);
        AcDbObjectPointer<VdDbGeologyExtendedData> open(data.back(), AcDb::kForWrite);
        open->setAlignmentProfileId(used);
        open->setSecionId(section);
    }
    {
        AcDbObjectPointer<VdDbProfile> open(profile, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->erase();
    }
    // The refresher is given the id of the alignment, which is the sample object of the data, and
    // not that of the profile or the data.
    EXPECT_EQ(refreshed, std::vector<AcDbObjectId>{alignments[0]});
    // The first data loses its profile id and the second keeps its own, in the order the loop
    // above built them.
    const AcDbObjectId expected[] = {AcDbObjectId::kNull, kept};
    for (size_t i = 0; i < data.size(); ++i)
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> open(data[i], AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(open->alignmentProfileId(), expected[i]) << i;
    }
    // Un-erasing it changes nothing.
    {
        AcDbObjectPointer<VdDbProfile> open(profile, AcDb::kForWrite, true);
        open->erase(false);
    }
    // Still one entry, so bringing the profile back called the refresher no further time.
    EXPECT_EQ(refreshed.size(), 1u);
    vdgoSetGeologyUpdateProfileListSampleLineForm(nullptr);
}

// A section closed while a borehole element is dragged has the drag written back by the
// reactor through the open it notifies with, and is left out of drag mode; one notification.
TEST_F(LoadedDrawing, ADraggedSectionIsWrittenBackWhileItNotifies)
{
    struct Counter : AcDbDatabaseReactor
    {
        int modified = 0;
        void objectModified(const AcDbDatabase*, const AcDbObject* object) override
        {
            // The cast gives null for an object of another class, so changes to other objects in
            // the drawing do not disturb the count.
            modified += VdDbGeologySection::cast(object) != nullptr ? 1 : 0;
        }
    } counter;
    const AcDbObjectId section = addToModelSpace(new VdDbGeologySection);
    // Added after the section is in the drawing, so that appending it is not counted, and removed
    // below before the local counter goes out of scope.
    db->addReactor(&counter);
    {
        AcDbObjectPointer<VdDbGeologySection> open(section, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->setBoreholeElementDraging(1);
    }
    db->removeReactor(&counter);
    // A write-back through a second open for write would notify again on closing and bring the
    // count to 2.
    EXPECT_EQ(counter.modified, 1);
    AcDbObjectPointer<VdDbGeologySection> open(section, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    EXPECT_EQ(open->isBoreholeElementDraging(), 0);
}

// An appended borehole enters its site's analysis once it is closed (while it is appended the
// site cannot read it, and its analysis would fail).
TEST_F(LoadedDrawing, AnAppendedBoreholeIsAnalysedOnceClosed)
{
    const AcDbObjectId site = listedSite(L"Площадка");
    const AcDbObjectId element = addElement(site, L"ИГЭ-1");
    addBorehole(site, L"С-1", AcGePoint3d(0, 0, 100), {{element, 2.0}});
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        // The mark is cleared by hand, so finding it at 1 at the end shows that an analysis ran
        // after the new borehole arrived.
        open->setIsAnalysis(0);
    }
    // Appended step by step, without the addBorehole helper, to keep the borehole open after it
    // enters model space and so separate appending from closing.
    auto* borehole = new VdDbGeologyBorehole;
    borehole->setName(L"С-2");
    // The site id is set before the append, so the borehole already names its site when the
    // reactor is told of it.
    borehole->setGeologySiteId(site);
    borehole->setPosition(AcGePoint3d(10, 0, 101));
    borehole->elementAppend(element, 3.0);
    AcDbObjectId id;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        ASSERT_EQ(space->appendAcDbEntity(id, borehole), Acad::eOk);
        space->close();
    }
    borehole->updateReferences();
    // This close is the event under test. The site is opened only afterwards, so it is free for
    // the reactor to write to.
    borehole->close();
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    EXPECT_EQ(open->isAnalysis(), 1);
}

// Unloading the module with a drawing open takes the reactor out of that drawing first.
TEST_F(LoadedDrawing, UnloadingLeavesNoReactorInTheDrawing)
{
    VdGoDatabaseReactor* reactor = vdgoModuleApp()->databaseReactor();
    ASSERT_NE(reactor, nullptr);
    // Without this check the test could pass with a reactor that had never been attached.
    ASSERT_TRUE(reactor->databases().contains(db));
    // A second load adds it once only.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(reactor->databases().length(), 1);
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kUnloadDwgMsg, nullptr));
    EXPECT_FALSE(reactor->databases().contains(db));
    // The drawing is loaded again so that the module unload that follows really finds an attached
    // reactor to take out.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    ASSERT_TRUE(acrxUnloadModule(L"VdGeoObjects10.dbx"));
    // A reactor left in the drawing would be called, deleted, for this object.
    auto* probe = new AcDbXrecord;
    // Adding an object notifies the reactors still attached to the drawing, which turns a
    // forgotten one into a visible failure.
    AcDbObjectId probeId;
    ASSERT_EQ(db->addAcDbObject(probeId, probe), Acad::eOk);
    probe->close();
}
// ---------------------------------------------------------------------------------------------
// Conversion of legacy geology sample lines

// Each legacy line gets one extended data with its fields, named by its section; a line on an
// alignment is replaced, any other kept and linked (whatever its legacy type), so a second run
// converts nothing.
TEST_F(LoadedDrawing, LegacySampleLinesConvertOnce)
{
    const AcDbObjectId site = listedSite(L"Площадка");
    const AcDbObjectId borehole = addBorehole(site, L"С-1", AcGePoint3d(0, 0, 100));
    const AcDbObjectId alignment = addToModelSpace(new VdDbAlignment);
    const AcDbObjectId other = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    struct Row
    {
        int sampleType;
        AcDbObjectId sample;
        bool erased;
        VdDbGeologyExtendedData::SampleObjectType dataType;
    };
    // The three legacy types: 0 has no sample object and stands for the line itself, 1 names an
    // alignment and is the one whose line gets erased, 2 names some other entity, here a plain
    // line.
    const Row rows[] = {
        {0, AcDbObjectId::kNull, false, VdDbGeologyExtendedData::kSampleObjectGeologySampleLine},
        {1, alignment, true, VdDbGeologyExtendedData::kSampleObjectAlignment},
        {2, other, false, VdDbGeologyExtendedData::kSampleObjectOther},
    };
    // Both lists run parallel to the rows: entry i belongs to row i throughout the checks below.
    std::vector<AcDbObjectId> lines;
    std::vector<AcDbObjectId> sections;
    for (const Row& row : rows)
    {
        sections.push_back(addToModelSpace(new VdDbGeologySection));
        lines.push_back(addLegacyLine(site, row.sampleType, row.sample, sections.back(), borehole));
    }
    // Starting from no extended data means that the three found afterwards all come from the
    // conversion.
    ASSERT_EQ(dataOfSite(site).length(), 0);
    manager->refactorDB();
    const AcDbObjectIdArray made = dataOfSite(site);
    ASSERT_EQ(made.length(), 3);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        // The lines were appended to the site in row order, and the conversion is expected to make
        // its data in that order, so entry i answers for row i.
        AcDbObjectPointer<VdDbGeologyExtendedData> data(made[static_cast<int>(i)], AcDb::kForRead);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        EXPECT_EQ(data->sampleObjectType(), row.dataType);
        // For legacy type 0 the stored sample id was null, so the line's own id must take its
        // place; the other types carry their stored id over.
        EXPECT_EQ(data->sampleObjectId(), row.sampleType == 0 ? lines[i] : row.sample);
        EXPECT_EQ(data->sectionId(), sections[i]);
        EXPECT_EQ(data->surfaceName(), CString(L"Рельеф"));
        EXPECT_EQ(data->isNeedRecalculateSection(), 1);
        ASSERT_EQ(data->boreholeCount(), 1);
        EXPECT_EQ(data->boreholeId(0), borehole);
        AcDbObjectPointer<VdDbGeologySection> section(sections[i], AcDb::kForRead);
        EXPECT_EQ(section->geologyExtendedDataId(), data->objectId());
        // Opened with erased objects allowed, because the line of the alignment row is gone after
        // the conversion.
        AcDbObjectPointer<VdDbGeologySampleLine> line(lines[i], AcDb::kForRead, true);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        EXPECT_EQ(line->isErased(), row.erased);
        if (!row.erased)
        {
            EXPECT_EQ(line->geologyExtendedDataId(), data->objectId());
        }
    }
    AcDbObjectPointer<VdDbAlignment> onAlignment(alignment, AcDb::kForRead);
    // The link has moved to the alignment, since the line that stood for it was erased; made[1] is
    // the data of the second row.
    EXPECT_EQ(onAlignment->geologyExtendedDataId(), made[1]);
    // Closed before the second run, so that an open left by the test does not keep the conversion
    // from the alignment.
    onAlignment.close();
    manager->refactorDB();
    EXPECT_EQ(dataOfSite(site).length(), 3);
    // The check pass leaves every extended data and sample object closed and as it was.
    manager->testBD();
    for (int i = 0; i < made.length(); ++i)
    {
        // Opening for write is the stricter test: it fails while the object is still open
        // elsewhere, so success shows that the pass closed it.
        AcDbObjectPointer<VdDbGeologyExtendedData> data(made[i], AcDb::kForWrite);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        EXPECT_EQ(data->sectionId(), sections[static_cast<size_t>(i)]);
        AcDbObjectPointer<AcDbEntity> sample(data->sampleObjectId(), AcDb::kForWrite);
        EXPECT_EQ(sample.openStatus(), Acad::eOk);
    }
}

// Every export is there under its plain name, the station pair under its C++ name.
TEST(vdgoExports, ArePlainAndTheStationPairDecorated)
{
    // The names searched for have a space in front and a line end behind, so a longer symbol that
    // merely contains one of them does not count as a match.
    const std::string plain = moduleSymbols("VdGeoObjects10.dbx");
    for (const char* kind :
         {"Integer", "Double", "Distance", "Coordinate", "Elevation", "Angle", "Direction", "Area", "Volume", "Grade",
          "Paper", "Station"})
    {
        EXPECT_NE(plain.find(std::string(" vdgoSettingsValue") + kind + "\n"), std::string::npos) << kind;
        // The two station text functions have C++ linkage, so their plain names are not in this
        // listing; they are looked up in the decorated one below. The settings function for
        // stations is plain and was checked just above.
        if (std::string(kind) == "Station")
            continue;
        EXPECT_NE(plain.find(std::string(" vdgo") + kind + "ToString\n"), std::string::npos) << kind;
        EXPECT_NE(plain.find(std::string(" vdgoStringTo") + kind + "\n"), std::string::npos) << kind;
    }
    for (const char* name : {"vdgoStyleManager", "vdgoObjectManager", "vdgoSetGeologyUpdateBoreholeFormFunc",
                             "vdgoSetGeologyUpdateProfileListSampleLineForm",
                             "vdgoSetGeologyGetSampleLineProfileBySurfaceFunc"})
        EXPECT_NE(plain.find(std::string(" ") + name + "\n"), std::string::npos) << name;
    const std::string decorated = moduleSymbols("VdGeoObjects10.dbx", "-DC");
    // The parameter types are part of the searched text, so changing the signature fails this
    // check just as removing the export would.
    EXPECT_NE(decorated.find("vdgoStationToString(double, int, VdStValue const*)"), std::string::npos);
    EXPECT_NE(decorated.find("vdgoStringToStation(CString const&, double&)"), std::string::npos);
}
} // namespace vdGoDatabaseReactorTest
