// The profiles module's database reactor in a loaded drawing with the demo road (alignment 1):
// numbered profiles and views join their alignment, unnamed views are named, design entities
// are listed in their views, modified profiles and views reach each other only one way, the
// switches are on after every handler, erasing the current profile clears it; legacy curves are
// converted at drawing load, in accepted and refused drawings alike.

#include "ProfileTestSupport.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfileEntityCurve.h"
#include "VdPfObjectsApp.h"
#include "VdPrfObjectsModule.h"
#include "VdStStylesApp.h"
#include "vdagDemo.h"
#include "vdpfFunctions.h"
#include "vdstProductFunctions.h"
#include "vdutProject.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"

#include <memory>
#include <set>
#include <vector>

namespace vdPfDatabaseReactorTest
{
namespace
{
// Records the objects the database reports as modified.
class ModifiedRecorder : public AcDbDatabaseReactor
{
public:
    void objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object) override
    {
        // Keeps the id and not the pointer, which need not stay valid after the notification. The
        // set merges repeated reports, so the tests can ask whether an object was modified but not
        // how often.
        modified.insert(object->objectId());
    }
    std::set<AcDbObjectId> modified;
};

// The callbacks are free functions without a context argument, so what they see is kept in
// namespace variables. These outlive a test, which is why SetUp resets them.
VdDbProfile* g_modifiedProfile = nullptr;
int g_modifiedCount = 0;
void recordModified(VdDbProfile* profile)
{
    g_modifiedProfile = profile;
    ++g_modifiedCount;
}

// Holds one flag for each call in the order of the calls: nonzero for an erase, 0 for an erase
// taken back.
std::vector<int> g_erasedFlags;
void recordErased(VdDbProfile* /*profile*/, int erased)
{
    g_erasedFlags.push_back(erased);
}

// Gives each test a loaded drawing with alignment 1 in it. The append helpers set everything the
// reactor looks at before the object enters the database, and return with it closed, so tests read
// the result through fresh opens.
class ReactorTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        // The load message brings the module's reactor into the drawing; without it the appends
        // below would reach no handler. It comes before any profile, view or curve of the test
        // exists.
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        ASSERT_EQ(vdagAddDemoAlignment(db), Acad::eOk);
        alignmentId = VdAgObjectManager().alignmentId(1, db);
        ASSERT_FALSE(alignmentId.isNull());
        g_modifiedProfile = nullptr;
        g_modifiedCount = 0;
        g_erasedFlags.clear();
    }
    void TearDown() override
    {
        // Callbacks and switches belong to the module and not to the drawing. They are put back
        // here because a failed ASSERT can leave a test halfway, with a switch off or a callback
        // still set, and the next test would inherit it.
        vdpfSetProfileRactorModifiedFunc(nullptr);
        vdpfSetProfileRactorErasedFunc(nullptr);
        vdpfSetProfileRactorActive(1);
        vdpfSetViewRactorActive(1);
        vdutSetProjectData(0, GUID{});
        ProfileEntityTest::TearDown();
    }

    // The number decides whether the profile joins an alignment: 1 is the demo road, while the
    // tests use -1 and 7 for numbers without one. It is set before the append because the handler
    // acts at that moment.
    AcDbObjectId appendProfile(long number) const
    {
        auto* profile = new VdDbProfile;
        EXPECT_EQ(appendPVIs(*profile, {AcGePoint2d(0.0, 100.0), AcGePoint2d(1000.0, 110.0)}), 0);
        profile->setNumber(number);
        return append(profile);
    }
    // An empty name asks the reactor to choose one, provided the number leads to an alignment; a
    // name that is given stays.
    AcDbObjectId appendView(long number, const wchar_t* name) const
    {
        auto* view = new VdDbProfileView;
        view->setStationElevation(0.0, 90.0, 1000.0, 120.0);
        view->setNumber(number);
        view->setName(name);
        return append(view);
    }
    // Appended to model space, as a command adds it; closed.
    AcDbObjectId append(AcDbEntity* entity) const
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        // Table, space and entity are each closed once they are no longer needed, so that handlers
        // and later code can open them. After a successful append the database owns the entity,
        // which is why nothing deletes it.
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }
    template <class T>
    static void touch(const AcDbObjectId& id)
    {
        AcDbObjectPointer<T> object(id, AcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Acad::eOk);
        // Marks the object as modified without changing any value. The notification goes out when
        // the smart pointer closes the object on return, so the handlers have run by the time the
        // caller checks.
        object->assertWriteEnabled();
    }
    // A handler that left a switch at 0 would silence the ones after it, so this is asked after
    // appends, modifications and conversions alike.
    void expectSwitchesOn() const
    {
        EXPECT_EQ(vdpfIsProfileRactorActive(), 1);
        EXPECT_EQ(vdpfIsViewRactorActive(), 1);
    }

    AcDbObjectId alignmentId;
};

TEST_F(ReactorTest, NumberedProfilesAndViewsJoinTheirAlignment)
{
    // Three numbers for three outcomes: 1 finds the demo alignment, -1 and 7 find none.
    const AcDbObjectId profile = appendProfile(1);
    const AcDbObjectId loose = appendProfile(-1);
    const AcDbObjectId stranger = appendProfile(7);
    const AcDbObjectId view = appendView(1, L"");
    const AcDbObjectId second = appendView(1, L"");
    const AcDbObjectId named = appendView(1, L"Мой профиль");
    const AcDbObjectId looseView = appendView(-1, L"");
    expectSwitchesOn();

    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    // A count of exactly 1 also proves that neither the loose profile nor the stranger was listed.
    ASSERT_EQ(alignment->profileCount(), 1);
    EXPECT_EQ(alignment->profileAt(0), profile);
    // The name is read back from each view, because for two of them the reactor chose it; the
    // alignment must know the chosen name too.
    for (const AcDbObjectId& id : {view, second, named})
        EXPECT_TRUE(alignment->viewIsNameExist([&] {
            AcDbObjectPointer<VdDbProfileView> v(id, AcDb::kForRead);
            return v->name();
        }()));
    alignment.close();
    {
        AcDbObjectPointer<VdDbProfile> p(profile, AcDb::kForRead);
        EXPECT_EQ(p->alignmentId(), alignmentId);
        AcDbObjectPointer<VdDbProfile> l(loose, AcDb::kForRead);
        EXPECT_TRUE(l->alignmentId().isNull());
        AcDbObjectPointer<VdDbProfile> s(stranger, AcDb::kForRead);
        EXPECT_TRUE(s->alignmentId().isNull());
    }
    struct Case
    {
        AcDbObjectId id;
        const wchar_t* name;
        bool linked;
    };
    // The first unnamed view gets the plain default name. The second finds it taken and gets "
    // (1)" appended. The given name is kept, and the view without an alignment stays unnamed.
    const Case cases[] = {{view, L"Окно профиля", true},
                          {second, L"Окно профиля (1)", true},
                          {named, L"Мой профиль", true},
                          {looseView, L"", false}};
    for (const Case& c : cases)
    {
        AcDbObjectPointer<VdDbProfileView> v(c.id, AcDb::kForRead);
        ASSERT_EQ(v.openStatus(), Acad::eOk);
        EXPECT_STREQ(v->name(), c.name);
        // For the loose view the comparison must be false, so one line checks both the link and
        // its absence.
        EXPECT_EQ(v->alignmentId() == alignmentId, c.linked);
    }
}

TEST_F(ReactorTest, DesignEntitiesAreListedInTheirOwnerView)
{
    // With number -1 the view joins no alignment, so only the listing of entities is at work here.
    const AcDbObjectId view = appendView(-1, L"В");
    auto* curve = new VdDbProfileEntityCurveCircular;
    // Set before the append, because the handler lists the entity at that moment and needs to know
    // the view by then.
    curve->setOwnerView(view);
    const AcDbObjectId curveId = append(curve);
    auto* second = new VdDbProfileEntityCurveCircular;
    second->setOwnerView(view);
    const AcDbObjectId secondId = append(second);
    {
        AcDbObjectPointer<VdDbProfileView> v(view, AcDb::kForRead);
        ASSERT_EQ(v->entityCount(), 2);
        // The list keeps the order in which the entities were appended.
        EXPECT_EQ(v->entityIdAt(0), curveId);
        EXPECT_EQ(v->entityIdAt(1), secondId);
    }
    expectSwitchesOn();
    // An owner view that does not open: appended without a listing, switches on.
    vdpfSetViewRactorActive(0);
    // No owner view is set, so there is none to open. The view switch was 0 before the append and
    // is 1 after it: the handler sets it on at its end instead of restoring what it found.
    auto* orphan = new VdDbProfileEntityCurveCircular;
    EXPECT_FALSE(append(orphan).isNull());
    expectSwitchesOn();
}

TEST_F(ReactorTest, ModifiedProfilesAndViewsReachEachOtherOneWay)
{
    const AcDbObjectId profile = appendProfile(1);
    const AcDbObjectId view = appendView(1, L"");
    {
        AcDbObjectPointer<VdDbProfileView> v(view, AcDb::kForWrite);
        // The link is made on both sides, since the profile finds its views through its own list
        // and the view its profiles through another. Auto-update is what lets a modified profile
        // mark this view. All of this happens before the callback and the recorder are installed,
        // so it is not counted.
        v->profileAppend(profile);
        v->setAutoUpdate(1);
    }
    {
        AcDbObjectPointer<VdDbProfile> p(profile, AcDb::kForWrite);
        p->viewAppend(view);
    }
    vdpfSetProfileRactorModifiedFunc(recordModified);
    ModifiedRecorder recorder;
    // The recorder lives on the stack, so it must be removed before the test returns. The checks
    // in between are EXPECTs, and an ASSERT inside touch leaves only touch, so the removal is
    // reached in any case.
    db->addReactor(&recorder);

    // A profile: the callback runs and its auto-updated view is marked modified.
    g_modifiedCount = 0;
    recorder.modified.clear();
    touch<VdDbProfile>(profile);
    // Exactly one call: marking the view does not come back to the profile and start a second
    // round.
    EXPECT_EQ(g_modifiedCount, 1);
    EXPECT_EQ(recorder.modified.count(view), 1u);
    expectSwitchesOn();

    // With the profile switch off nothing happens.
    g_modifiedCount = 0;
    // Cleared before each step, because the set still holds the view from the step before and
    // would hide a wrong result.
    recorder.modified.clear();
    vdpfSetProfileRactorActive(0);
    touch<VdDbProfile>(profile);
    EXPECT_EQ(g_modifiedCount, 0);
    EXPECT_EQ(recorder.modified.count(view), 0u);
    vdpfSetProfileRactorActive(1);

    // A view marks its profiles modified, without their callback; the switches end on.
    g_modifiedCount = 0;
    recorder.modified.clear();
    touch<VdDbProfileView>(view);
    EXPECT_EQ(recorder.modified.count(profile), 1u);
    // The profile was modified, yet its callback stayed silent, so the profile's own handler is
    // held off while a view passes its change on. That is what stops the two from calling each
    // other without end.
    EXPECT_EQ(g_modifiedCount, 0);
    expectSwitchesOn();

    // With the view switch off a view touches no profile.
    recorder.modified.clear();
    vdpfSetViewRactorActive(0);
    touch<VdDbProfileView>(view);
    EXPECT_EQ(recorder.modified.count(profile), 0u);
    // The handler that finds its switch off leaves it off, unlike the append of an entity, which
    // ends with both switches on.
    EXPECT_EQ(vdpfIsViewRactorActive(), 0);
    vdpfSetViewRactorActive(1);

    db->removeReactor(&recorder);
}

TEST_F(ReactorTest, ErasingTheCurrentProfileClearsIt)
{
    // Both profiles belong to the same alignment, so only being the current one can make a
    // difference between them.
    const AcDbObjectId profile = appendProfile(1);
    const AcDbObjectId other = appendProfile(1);
    const VdAgObjectManager manager;
    manager.setCurrentAlignment(alignmentId, db);
    manager.setCurrentProfile(profile, db);
    ASSERT_EQ(manager.currentProfile(db), profile);
    vdpfSetProfileRactorErasedFunc(recordErased);

    {
        AcDbObjectPointer<VdDbProfile> p(other, AcDb::kForWrite);
        ASSERT_EQ(p->erase(), Acad::eOk);
    }
    // Erasing another profile of the same alignment must leave the current one in place. The
    // braces above close the erased profile before this is read.
    EXPECT_EQ(manager.currentProfile(db), profile);
    {
        AcDbObjectPointer<VdDbProfile> p(profile, AcDb::kForWrite);
        ASSERT_EQ(p->erase(), Acad::eOk);
    }
    EXPECT_TRUE(manager.currentProfile(db).isNull());
    {
        // The third argument allows an erased object to be opened; without it the open would fail
        // and the erase could not be taken back.
        AcDbObjectPointer<VdDbProfile> p(other, AcDb::kForWrite, true);
        ASSERT_EQ(p->erase(false), Acad::eOk);
    }
    // The flags in order: other erased, the current one erased, other brought back.
    EXPECT_EQ(g_erasedFlags, (std::vector<int>{1, 1, 0}));

    // With the profile switch off the callback is not called.
    vdpfSetProfileRactorActive(0);
    {
        // The profile is alive again, so it opens without the flag for erased objects. The list
        // must stay at the three calls made so far.
        AcDbObjectPointer<VdDbProfile> p(other, AcDb::kForWrite);
        ASSERT_EQ(p->erase(), Acad::eOk);
    }
    EXPECT_EQ(g_erasedFlags.size(), 3u);
}

// The legacy curves of model space after a drawing load, and the circular curves.
struct Curves
{
    // The legacy curves are only counted, as conversion is to leave none; the circular ones are
    // kept by id so that they can be compared with the view's list.
    int legacy = 0;
    std::vector<AcDbObjectId> circular;
};

// Walks model space alone, so a legacy curve placed in paper space is not counted here, and a
// converted one appears only if its successor went into model space.
Curves curvesOf(AcDbDatabase* db)
{
    Curves curves;
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForRead), Acad::eOk);
    table->close();
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step())
    {
        AcDbObjectId id;
        it->getEntityId(id);
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        // An entity that is erased or held open for write elsewhere does not open and is passed
        // over.
        if (entity.openStatus() != Acad::eOk)
            continue;
        // isA compares the exact class, so an object of a derived class would be counted on
        // neither side.
        if (entity->isA() == VdDbProfileEntityCurve::desc())
            ++curves.legacy;
        else if (entity->isA() == VdDbProfileEntityCurveCircular::desc())
            curves.circular.push_back(id);
    }
    // The iterator belongs to the caller, and it is deleted while the space it walks is still
    // open.
    delete it;
    space->close();
    return curves;
}

// Writes the drawing version of the product dictionary.
void setDrawingVersion(AcDbDatabase* db, int version)
{
    // The way leads from the named objects dictionary to the product's dictionary and from there
    // to the record, each container closed before the next is opened. A missing entry leaves the
    // id null, and the open that follows fails.
    AcDbObjectId productId;
    {
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
        named->getAt(L"Vardino", productId);
        named->close();
    }
    AcDbObjectId recordId;
    {
        AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForRead);
        ASSERT_EQ(product.openStatus(), Acad::eOk);
        product->getAt(L"DRAWING_VERSION", recordId);
    }
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Acad::eOk);
    // Group code 90 carries a 32-bit integer, so the argument is cast to that width for the
    // variadic call, and the final 0 ends the list. The record copies the chain, so it is released
    // here.
    resbuf* chain = acutBuildList(90, static_cast<Adesk::Int32>(version), 0);
    record->setFromRbChain(*chain);
    acutRelRb(chain);
}

// A legacy curve in the view, read from a record of the old layout.
AcDbObjectId addLegacyCurve(AcDbDatabase* db, const AcDbObjectId& view, double start,
                            const wchar_t* spaceName = L"*Model_Space")
{
    // The record is built by hand in memory, because the old layout is to be tested as it is read.
    // The values must be written in the very order and types in which dwgInFields takes them, or
    // every later field would shift.
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    VdDbProfileEntityCurve styled;
    // The qualified call writes just the part of the base class; the fields of the curve itself
    // follow one by one.
    EXPECT_EQ(styled.VdDbStyleCurve::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(1);
    // For a start of 300 the points are (300, 0), (400, 0) and (350, -120). The start must come
    // back as the converted curve's start station.
    filer.writePoint2d(AcGePoint2d(start, 0.0));
    filer.writePoint2d(AcGePoint2d(start + 100.0, 0.0));
    filer.writePoint2d(AcGePoint2d(start + 50.0, -120.0));
    filer.writeBoolean(true);
    filer.writeBoolean(true);
    for (int i = 0; i < 6; ++i)
        filer.writeBoolean(false);
    filer.writeInt32(24);
    // The link to the view travels in the record, and the conversion needs it to know which view
    // is to list the new curve.
    filer.writeHardPointerId(AcDbHardPointerId(view));
    // Reading begins where the filer stands, so it is taken back to the first field.
    filer.rewind();

    auto* legacy = new VdDbProfileEntityCurve;
    legacy->setDatabaseDefaults(db);
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(table->getAt(spaceName, space, AcDb::kForWrite), Acad::eOk);
    table->close();
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, legacy), Acad::eOk);
    space->close();
    // Filled only after it is in the database, so handlers that ran at the append saw it without
    // the values of the record.
    EXPECT_EQ(legacy->dwgInFields(&filer), Acad::eOk);
    legacy->close();
    return id;
}

TEST_F(ReactorTest, LegacyCurvesAreConvertedAtLoadAndListedInTheirView)
{
    const AcDbObjectId view = appendView(-1, L"В");
    addLegacyCurve(db, view, 0.0);
    addLegacyCurve(db, view, 300.0);
    // Guards the result below: both curves are still legacy, so appending alone converts nothing.
    ASSERT_EQ(curvesOf(db).legacy, 2);

    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    const Curves after = curvesOf(db);
    EXPECT_EQ(after.legacy, 0);
    ASSERT_EQ(after.circular.size(), 2u);
    AcDbObjectPointer<VdDbProfileView> v(view, AcDb::kForRead);
    // Two entries for two curves: each successor is listed once, not a second time by another
    // route.
    ASSERT_EQ(v->entityCount(), 2);
    // A set, because the test does not demand an order of conversion. The starts pass through
    // unchanged, so comparing doubles exactly is right.
    std::set<double> starts;
    for (int i = 0; i < 2; ++i)
    {
        AcDbObjectPointer<VdDbProfileEntityCurveCircular> curve(v->entityIdAt(i), AcDb::kForRead);
        ASSERT_EQ(curve.openStatus(), Acad::eOk);
        EXPECT_EQ(curve->ownerView(), view);
        starts.insert(curve->startStationElevation().x);
    }
    EXPECT_EQ(starts, (std::set<double>{0.0, 300.0}));
    expectSwitchesOn();
}

TEST_F(ReactorTest, ALegacyCurveWhoseSuccessorCannotBeAppendedIsKept)
{
    const AcDbObjectId view = appendView(-1, L"В");
    // Placed in paper space so that the curve's own block stays free while the test holds model
    // space, and only the append of the successor can fail.
    const AcDbObjectId legacy = addLegacyCurve(db, view, 0.0, L"*Paper_Space");
    {
        // Model space held open for write: the new curve has nowhere to go.
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(space.openStatus(), Acad::eOk);
        // The failed conversion does not fail the load: the message is still reported as
        // delivered.
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    }
    {
        AcDbObjectPointer<VdDbProfileEntityCurve> kept(legacy, AcDb::kForRead);
        ASSERT_EQ(kept.openStatus(), Acad::eOk);
        // The old curve may be erased only once its successor is in the drawing, or its geometry
        // would be lost.
        EXPECT_FALSE(kept->isErased());
    }
    EXPECT_TRUE(curvesOf(db).circular.empty());
    {
        AcDbObjectPointer<VdDbProfileView> v(view, AcDb::kForRead);
        // The view must not list a curve that never entered the drawing.
        EXPECT_EQ(v->entityCount(), 0);
    }
    // The next load converts it.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(curvesOf(db).circular.size(), 1u);
    // Erased objects keep their id in the database, so the flag for erased ones lets the test tell
    // an erased curve from one that was never touched.
    AcDbObjectPointer<VdDbProfileEntityCurve> gone(legacy, AcDb::kForRead, true);
    ASSERT_EQ(gone.openStatus(), Acad::eOk);
    EXPECT_TRUE(gone->isErased());
}

TEST_F(ReactorTest, ARefusedDrawingStillHasItsLegacyCurvesConvertedAndListed)
{
    // A drawing version the styles module refuses: no style branch work, no reactor.
    AcDbDatabase* other = nullptr;
    AcApDocument* refused = acDocManager->createDocument();
    ASSERT_NE(refused, nullptr);
    other = refused->database();
    // The load message is sent with a null argument and so does not name the drawing; the new one
    // is made the working database beforehand.
    acdbHostApplicationServices()->setWorkingDatabase(other);
    // Must come before the version is written, since setDrawingVersion changes an existing record
    // and does not create one.
    VdStStylesApp::prepareDrawing(other);
    setDrawingVersion(other, 1);
    // Confirms the precondition: an ASSERT inside the helper leaves only the helper, so a version
    // that was not written shows here.
    ASSERT_EQ(vdstIsDrawingValid(refused), 0);
    auto* view = new VdDbProfileView;
    AcDbObjectId viewId;
    // The view is added to the database without a place in a block, as the test needs only an id
    // that the legacy curve can refer to.
    ASSERT_EQ(other->addAcDbObject(viewId, view), Acad::eOk);
    view->close();
    addLegacyCurve(other, viewId, 0.0);

    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    // The reactor is not in this drawing, so the listing checked below is the work of the
    // conversion itself and not of an append handler.
    EXPECT_FALSE(vdpfModuleApp()->databaseReactor()->databases().contains(other));
    EXPECT_TRUE(VdPfStyleManager().profileRoot(other).isNull());
    const Curves after = curvesOf(other);
    EXPECT_EQ(after.legacy, 0);
    ASSERT_EQ(after.circular.size(), 1u);
    AcDbObjectPointer<VdDbProfileView> v(viewId, AcDb::kForRead);
    ASSERT_EQ(v->entityCount(), 1);
    // The entry is the id of the new curve, so the view does not keep a reference to the erased
    // one.
    EXPECT_EQ(v->entityIdAt(0), after.circular[0]);
}
} // namespace
} // namespace vdPfDatabaseReactorTest
