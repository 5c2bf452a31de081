// Erasing an alignment with its dependants in a drawing with an open project: profiles and
// profile views erased and unerased as by their owner, the sections container told who erases
// it, the corridor data and the corridor surface descriptions erased (a cyclic description tree
// included), the project tree entry removed and restored under the number (in the tree of the
// alignment's own project, never under -1), labels that point at the alignment deleted on every
// alignment of the tree and on the alignment itself, survey alignments refused without the
// erase switch and reported to the survey callback, and undo and redo of the whole erase.

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbStyleEntity.h"
#include "VdDbTreeNode.h"
#include "VdRsAlignmentLabel.h"
#include "vdagCallbacks.h"
#include "vdobFunctions.h"
#include "vdutProject.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DbUndo.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxMembers.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdDbAlignmentEraseTest
{
namespace
{
// What a dependant saw when its erase handling ran.
struct EraseSeen
{
    AcDbObjectId id;
    bool erasing = false;
    int byOwner = 0;
    AcDbObjectId parent;
};
std::vector<EraseSeen> g_eraseSeen;

// A styled entity standing in for a profile, a profile view or the sections container.
class EraseTestDependant : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(EraseTestDependant);

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override
    {
        g_eraseSeen.push_back({objectId(), erasing != 0, erasingByOwner, idParenForErase()});
        return VdDbStyleEntity::subErase(erasing);
    }
};
} // namespace
} // namespace vdDbAlignmentEraseTest

using vdDbAlignmentEraseTest::EraseTestDependant;
ACRX_DXF_DEFINE_MEMBERS(EraseTestDependant, VdDbStyleEntity, 29, 6, 0, ERASETESTDEPENDANT, VdAlgObjectsTest)

namespace vdDbAlignmentEraseTest
{
namespace
{
const GUID kProject = {0x5E1A0A11, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
const GUID kOtherProject = {0x0FEDCBA9, 0x8765, 0x4321, {0x0F, 0x1E, 0x2D, 0x3C, 0x4B, 0x5A, 0x69, 0x78}};

std::vector<AcDbObjectId> g_surveyCalls;
void noteSurvey(const AcDbObjectId& survey)
{
    g_surveyCalls.push_back(survey);
}

class AlignmentEraseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        EraseTestDependant::rxInit();
        acrxBuildClassHierarchy();
        vdutSetProjectData(1, kProject); // after the load, which starts with no project
        doc = acDocManager->createDocument();
        db = doc->database();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        g_eraseSeen.clear();
        g_surveyCalls.clear();
        vdobSetEraseEnabled(0);
    }
    void TearDown() override
    {
        vdobSetEraseEnabled(0);
        vdagSetAlignmentSubEraseFunc(nullptr);
        vdutSetProjectData(0, GUID{});
        acDocManager->closeAll();
        deleteAcRxClass(EraseTestDependant::desc());
        vdhost::unloadAllModules();
    }

    // A new alignment of the number in the project, added to the drawing (the module's reactor
    // lists a numbered one in the current project's tree).
    AcDbObjectId addAlignment(long number, const GUID& project = kProject) const
    {
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(number);
        alignment->setHasProject(1);
        alignment->setProjectGUID(project);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, alignment), Acad::eOk);
        alignment->close();
        return id;
    }
    AcDbObjectId addDependant() const
    {
        auto* dependant = new EraseTestDependant;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, dependant), Acad::eOk);
        dependant->close();
        return id;
    }
    AcDbObjectId addRecord() const
    {
        auto* record = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, record), Acad::eOk);
        record->close();
        return id;
    }
    static Acad::ErrorStatus erase(const AcDbObjectId& id, bool erasing = true)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite, true);
        if (alignment.openStatus() != Acad::eOk)
            return alignment.openStatus();
        return alignment->erase(erasing);
    }
    static bool isErased(const AcDbObjectId& id)
    {
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, id, AcDb::kForRead, true) != Acad::eOk)
            return false;
        const bool erased = object->isErased();
        object->close();
        return erased;
    }
    // The entry of the key in the alignment tree of the project; null when absent.
    AcDbObjectId listed(const wchar_t* key, const GUID& project = kProject) const
    {
        AcDbObjectPointer<VdDbTreeNode> tree(VdAgObjectManager().root(VdAg::kObjectAlignment, project, db),
                                             AcDb::kForRead);
        return tree.openStatus() == Acad::eOk ? tree->at(CString(key)) : AcDbObjectId::kNull;
    }
    int treeCount(const GUID& project = kProject) const
    {
        AcDbObjectPointer<VdDbTreeNode> tree(VdAgObjectManager().root(VdAg::kObjectAlignment, project, db),
                                             AcDb::kForRead);
        return tree.openStatus() == Acad::eOk ? tree->count() : -1;
    }
    // Appends point-on labels of the alignment at the stations, each pointing at its target.
    static void addLabels(const AcDbObjectId& id, const std::vector<std::pair<double, AcDbObjectId>>& labels)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        for (const auto& [station, target] : labels)
            alignment->labelSet().labelAppend(
                new VdRsAlignmentLabel(AcDbObjectId::kNull, station, target, AcDbObjectId::kNull, AcDbObjectId::kNull));
    }
    // The stations of the alignment's single labels, in list order.
    static std::vector<double> labelStations(const AcDbObjectId& id)
    {
        std::vector<double> stations;
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead, true);
        EXPECT_EQ(alignment.openStatus(), Acad::eOk);
        if (alignment.openStatus() != Acad::eOk)
            return stations;
        for (int i = 0; i < alignment->labelSet().labelCount(); ++i)
            stations.push_back(alignment->labelSet().labelAt(i)->station());
        return stations;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

// An alignment with two profiles, one view, a sections container, corridor data and a
// corridor surface description tree of a sub-node with a record and a record of its own.
struct Dependants
{
    AcDbObjectId alignment;
    AcDbObjectIdArray profiles;
    AcDbObjectIdArray views;
    AcDbObjectId sections;
    AcDbObjectId corridorData;
    AcDbObjectId descRoot;
    AcDbObjectId descNode;
    AcDbObjectId descNodeRecord;
    AcDbObjectId descRecord;
};

class AlignmentEraseDependantsTest : public AlignmentEraseTest
{
protected:
    Dependants build(long number)
    {
        Dependants d;
        d.alignment = addAlignment(number);
        d.profiles.append(addDependant());
        d.profiles.append(addDependant());
        d.views.append(addDependant());
        d.sections = addDependant();
        d.corridorData = addRecord();
        d.descNodeRecord = addRecord();
        d.descRecord = addRecord();
        AcDbObjectPointer<VdDbAlignment> alignment(d.alignment, AcDb::kForWrite);
        EXPECT_EQ(alignment.openStatus(), Acad::eOk);
        for (int i = 0; i < d.profiles.length(); ++i)
            alignment->profileAppend(d.profiles[i]);
        alignment->viewAppend(d.views[0]);
        alignment->setSectionsId(d.sections);
        alignment->setCorridorDataId(d.corridorData);
        alignment->createCorridorSurfaceDescTreeRoot(db);
        d.descRoot = alignment->idCorridorSurfaceDescTree();
        AcDbObjectPointer<VdDbTreeNode> root(d.descRoot, AcDb::kForWrite);
        EXPECT_EQ(root.openStatus(), Acad::eOk);
        d.descNode = root->create(L"Поверхность", L"Поверхность", 0, 0);
        root->setAtReference(L"Запись", d.descRecord);
        AcDbObjectPointer<VdDbTreeNode> node(d.descNode, AcDb::kForWrite);
        EXPECT_EQ(node.openStatus(), Acad::eOk);
        node->setAtReference(L"Запись", d.descNodeRecord);
        return d;
    }
    static AcDbObjectIdArray descTree(const Dependants& d)
    {
        AcDbObjectIdArray ids;
        for (const AcDbObjectId& id : {d.descRoot, d.descNode, d.descNodeRecord, d.descRecord})
            ids.append(id);
        return ids;
    }
    static AcDbObjectIdArray profilesAndViews(const Dependants& d)
    {
        AcDbObjectIdArray ids = d.profiles;
        ids.append(d.views);
        return ids;
    }
};

TEST_F(AlignmentEraseDependantsTest, ProfilesAndViewsFollowBothWaysWhatLiesOnTheAlignmentGoesWithTheErase)
{
    const Dependants d = build(5);
    ASSERT_EQ(listed(L"5"), d.alignment);

    ASSERT_EQ(erase(d.alignment), Acad::eOk);
    for (const AcDbObjectId& id : profilesAndViews(d))
        EXPECT_TRUE(isErased(id));
    EXPECT_TRUE(isErased(d.sections));
    EXPECT_TRUE(isErased(d.corridorData));
    for (const AcDbObjectId& id : descTree(d))
        EXPECT_TRUE(isErased(id));
    EXPECT_TRUE(listed(L"5").isNull());
    EXPECT_EQ(treeCount(), 0);
    // Profiles and views were erased as by their owner, the container with its parent named;
    // the marks are gone afterwards.
    ASSERT_EQ(g_eraseSeen.size(), 4u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(g_eraseSeen[i].id, profilesAndViews(d)[i]);
        EXPECT_TRUE(g_eraseSeen[i].erasing);
        EXPECT_EQ(g_eraseSeen[i].byOwner, 1);
        EXPECT_TRUE(g_eraseSeen[i].parent.isNull());
    }
    EXPECT_EQ(g_eraseSeen[3].id, d.sections);
    EXPECT_EQ(g_eraseSeen[3].byOwner, 0);
    EXPECT_EQ(g_eraseSeen[3].parent, d.alignment);
    for (const AcDbObjectId& id : {d.profiles[0], d.sections})
    {
        AcDbObjectPointer<EraseTestDependant> dependant(id, AcDb::kForRead, true);
        ASSERT_EQ(dependant.openStatus(), Acad::eOk);
        EXPECT_EQ(dependant->erasingByOwner, 0);
        EXPECT_TRUE(dependant->idParenForErase().isNull());
    }

    g_eraseSeen.clear();
    ASSERT_EQ(erase(d.alignment, false), Acad::eOk);
    EXPECT_FALSE(isErased(d.alignment));
    for (const AcDbObjectId& id : profilesAndViews(d))
        EXPECT_FALSE(isErased(id));
    ASSERT_EQ(g_eraseSeen.size(), 3u);
    for (const EraseSeen& seen : g_eraseSeen)
    {
        EXPECT_FALSE(seen.erasing);
        EXPECT_EQ(seen.byOwner, 1);
    }
    // The container, the corridor data and the descriptions stay erased.
    EXPECT_TRUE(isErased(d.sections));
    EXPECT_TRUE(isErased(d.corridorData));
    for (const AcDbObjectId& id : descTree(d))
        EXPECT_TRUE(isErased(id));
    EXPECT_EQ(listed(L"5"), d.alignment);
    EXPECT_EQ(treeCount(), 1);

    AcDbObjectPointer<VdDbAlignment> alignment(d.alignment, AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    AcDbObjectIdArray profiles, views;
    alignment->profileGetObjectIdArray(profiles);
    alignment->viewGetObjectIdArray(views);
    EXPECT_EQ(profiles, d.profiles);
    EXPECT_EQ(views, d.views);
    EXPECT_EQ(alignment->sectionsId(), d.sections);
    EXPECT_EQ(alignment->idCorridorData(), d.corridorData);
}

TEST_F(AlignmentEraseDependantsTest, UndoBringsBackEverythingTheEraseTookAndRedoTakesItAgain)
{
    const Dependants d = build(8);
    const AcDbObjectId other = addAlignment(9);
    addLabels(d.alignment, {{10.0, d.alignment}, {20.0, other}});
    addLabels(other, {{30.0, d.alignment}, {40.0, other}});

    vdhost::beginUndoGroup(db);
    ASSERT_EQ(erase(d.alignment), Acad::eOk);
    vdhost::endUndoGroup(db);
    EXPECT_EQ(labelStations(d.alignment), (std::vector<double>{20.0}));
    EXPECT_EQ(labelStations(other), (std::vector<double>{40.0}));

    ASSERT_EQ(vdhost::undoLastGroup(db), Acad::eOk);
    EXPECT_FALSE(isErased(d.alignment));
    for (const AcDbObjectId& id : profilesAndViews(d))
        EXPECT_FALSE(isErased(id));
    EXPECT_FALSE(isErased(d.sections));
    EXPECT_FALSE(isErased(d.corridorData));
    for (const AcDbObjectId& id : descTree(d))
        EXPECT_FALSE(isErased(id));
    EXPECT_EQ(listed(L"8"), d.alignment);
    EXPECT_EQ(listed(L"9"), other);
    EXPECT_EQ(labelStations(d.alignment), (std::vector<double>{10.0, 20.0}));
    EXPECT_EQ(labelStations(other), (std::vector<double>{30.0, 40.0}));
    {
        AcDbObjectPointer<VdDbAlignment> alignment(d.alignment, AcDb::kForRead);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        AcDbObjectIdArray profiles;
        alignment->profileGetObjectIdArray(profiles);
        EXPECT_EQ(profiles, d.profiles);
        EXPECT_EQ(alignment->viewCount(), 1);
        EXPECT_EQ(alignment->idCorridorSurfaceDescTree(), d.descRoot);
    }
    {
        AcDbObjectPointer<VdDbTreeNode> root(d.descRoot, AcDb::kForRead);
        ASSERT_EQ(root.openStatus(), Acad::eOk);
        EXPECT_EQ(root->count(), 2);
    }

    ASSERT_EQ(vdhost::redoLastGroup(db), Acad::eOk);
    EXPECT_TRUE(isErased(d.alignment));
    for (const AcDbObjectId& id : profilesAndViews(d))
        EXPECT_TRUE(isErased(id));
    EXPECT_TRUE(isErased(d.sections));
    EXPECT_TRUE(isErased(d.corridorData));
    EXPECT_TRUE(isErased(d.descRoot));
    EXPECT_TRUE(listed(L"8").isNull());
    EXPECT_EQ(labelStations(d.alignment), (std::vector<double>{20.0}));
    EXPECT_EQ(labelStations(other), (std::vector<double>{40.0}));
}

TEST_F(AlignmentEraseDependantsTest, ADescriptionTreeThatListsItsOwnRootIsErasedOnce)
{
    const Dependants d = build(3);
    {
        AcDbObjectPointer<VdDbTreeNode> node(d.descNode, AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        node->setAtReference(L"Корень", d.descRoot);
        node->setAtReference(L"Сам", d.descNode);
    }
    ASSERT_EQ(erase(d.alignment), Acad::eOk);
    for (const AcDbObjectId& id : descTree(d))
        EXPECT_TRUE(isErased(id));
}

TEST_F(AlignmentEraseDependantsTest, DependantsThatDoNotOpenAreSkipped)
{
    const Dependants d = build(4);
    // A profile held open elsewhere, a view already erased, a null id and a corridor data id
    // of an erased object.
    AcDbObjectPointer<EraseTestDependant> held(d.profiles[0], AcDb::kForRead);
    ASSERT_EQ(held.openStatus(), Acad::eOk);
    {
        AcDbObjectPointer<EraseTestDependant> view(d.views[0], AcDb::kForWrite);
        ASSERT_EQ(view->erase(), Acad::eOk);
        AcDbObject* record = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(record, d.corridorData, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(record->erase(), Acad::eOk);
        record->close();
        AcDbObjectPointer<VdDbAlignment> alignment(d.alignment, AcDb::kForWrite);
        alignment->profileAppend(AcDbObjectId::kNull);
    }
    g_eraseSeen.clear();
    ASSERT_EQ(erase(d.alignment), Acad::eOk);
    held.close();
    EXPECT_FALSE(isErased(d.profiles[0]));
    EXPECT_TRUE(isErased(d.profiles[1]));
    EXPECT_TRUE(isErased(d.views[0]));
    EXPECT_TRUE(isErased(d.sections));
}

TEST_F(AlignmentEraseTest, TheEntryOfTheAlignmentsOwnProjectComesBackUnderItsNumber)
{
    // A second project's trees, with an alignment of that project entered by hand (the
    // reactor enters only into the current project's tree).
    vdutSetProjectData(1, kOtherProject);
    ASSERT_EQ(VdAgObjectManager().createDatabase(db), 1);
    vdutSetProjectData(1, kProject);
    const AcDbObjectId foreign = addAlignment(21, kOtherProject);
    ASSERT_EQ(listed(L"21"), foreign); // listed by the reactor in the current project
    {
        AcDbObjectPointer<VdDbTreeNode> tree(VdAgObjectManager().root(VdAg::kObjectAlignment, kOtherProject, db),
                                             AcDb::kForWrite);
        ASSERT_EQ(tree.openStatus(), Acad::eOk);
        tree->setAtReference(L"21", foreign);
        tree->setAtReference(L"22", addRecord());
    }
    const AcDbObjectId unnumbered = addAlignment(-1);
    ASSERT_EQ(treeCount(), 1);

    struct Case
    {
        AcDbObjectId id;
        const wchar_t* key; // in the other project's tree; null: not looked at
        int otherCount;     // entries of the other project's tree after erase, then unerase
        int otherCountBack;
        int currentCount;
        int currentCountBack;
    };
    const Case cases[] = {
        // The other project's tree follows; the current project's entry stays.
        {foreign, L"21", 1, 2, 1, 1},
        // Unnumbered: never listed, so unerasing adds no "-1".
        {unnumbered, nullptr, 2, 2, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.otherCount);
        ASSERT_EQ(erase(c.id), Acad::eOk);
        EXPECT_EQ(treeCount(kOtherProject), c.otherCount);
        EXPECT_EQ(treeCount(), c.currentCount);
        ASSERT_EQ(erase(c.id, false), Acad::eOk);
        EXPECT_EQ(treeCount(kOtherProject), c.otherCountBack);
        EXPECT_EQ(treeCount(), c.currentCountBack);
        if (c.key != nullptr)
        {
            EXPECT_EQ(listed(c.key, kOtherProject), c.id);
        }
        EXPECT_TRUE(listed(L"-1").isNull());
        EXPECT_TRUE(listed(L"-1", kOtherProject).isNull());
    }
}

TEST_F(AlignmentEraseTest, LabelsThatPointAtTheErasedAlignmentGoFromEveryAlignment)
{
    const AcDbObjectId a = addAlignment(1);
    const AcDbObjectId b = addAlignment(2);
    const AcDbObjectId c = addAlignment(3);
    addLabels(a, {{10.0, a}, {11.0, b}, {12.0, a}});
    addLabels(b, {{20.0, a}, {21.0, c}, {22.0, b}, {23.0, a}});
    addLabels(c, {{30.0, c}});

    ASSERT_EQ(erase(a), Acad::eOk);
    EXPECT_EQ(labelStations(a), (std::vector<double>{11.0}));
    EXPECT_EQ(labelStations(b), (std::vector<double>{21.0, 22.0}));
    EXPECT_EQ(labelStations(c), (std::vector<double>{30.0}));

    // Unerasing brings no label back.
    ASSERT_EQ(erase(a, false), Acad::eOk);
    EXPECT_EQ(labelStations(a), (std::vector<double>{11.0}));
    EXPECT_EQ(labelStations(b), (std::vector<double>{21.0, 22.0}));
}

TEST_F(AlignmentEraseTest, ALabelThatOutlivedTheEraseIsKeptWhenTheAlignmentComesBack)
{
    const AcDbObjectId a = addAlignment(1);
    const AcDbObjectId b = addAlignment(2);
    addLabels(b, {{20.0, a}, {21.0, b}});
    {
        // B is open elsewhere while A is erased: its labels cannot be reached.
        AcDbObjectPointer<VdDbAlignment> held(b, AcDb::kForRead);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        ASSERT_EQ(erase(a), Acad::eOk);
    }
    EXPECT_EQ(labelStations(b), (std::vector<double>{20.0, 21.0}));
    ASSERT_EQ(erase(a, false), Acad::eOk);
    EXPECT_EQ(labelStations(b), (std::vector<double>{20.0, 21.0}));
    AcDbObjectPointer<VdDbAlignment> alignment(b, AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    EXPECT_EQ(alignment->labelSet().labelAt(0)->alignment(), a);
}

class AlignmentEraseSurveyTest : public AlignmentEraseTest
{
protected:
    // A survey alignment of the number, entered into the tree by hand (the reactor does not
    // list survey alignments), so that the tree can be seen untouched.
    AcDbObjectId addSurveyAlignment(long number, const AcDbObjectId& survey)
    {
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(number);
        alignment->setProjectGUID(kProject);
        alignment->setSurveyObjectId(survey);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, alignment), Acad::eOk);
        alignment->close();
        AcDbObjectPointer<VdDbTreeNode> tree(VdAgObjectManager().root(VdAg::kObjectAlignment, db), AcDb::kForWrite);
        EXPECT_EQ(tree.openStatus(), Acad::eOk);
        tree->setAtReference(L"6", id);
        return id;
    }
};

TEST_F(AlignmentEraseSurveyTest, RefusedWithoutTheSwitchOrTheOwnerAndReportedToTheCallback)
{
    const AcDbObjectId survey = addRecord();
    const AcDbObjectId id = addSurveyAlignment(6, survey);
    const AcDbObjectId profile = addDependant();
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        alignment->profileAppend(profile);
    }
    vdagSetAlignmentSubEraseFunc(noteSurvey);

    struct Case
    {
        const char* name;
        int eraseSwitch;
        int byOwner;
        Acad::ErrorStatus status;
    };
    const Case cases[] = {
        {"neither", 0, 0, Acad::eNotImplementedYet},
        {"switch", 1, 0, Acad::eOk},
        {"owner", 0, 1, Acad::eOk},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_surveyCalls.clear();
        vdobSetEraseEnabled(c.eraseSwitch);
        for (const bool erasing : {true, false})
        {
            AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite, true);
            ASSERT_EQ(alignment.openStatus(), Acad::eOk);
            alignment->erasingByOwner = c.byOwner;
            const bool before = alignment->isErased();
            const Acad::ErrorStatus es = alignment->erase(erasing);
            alignment->erasingByOwner = 0;
            if (c.status != Acad::eOk)
            {
                // Refused while not erased; unerasing a live alignment answers eWasNotErased
                // from the host before the handler runs.
                EXPECT_EQ(es, erasing ? c.status : Acad::eWasNotErased);
                EXPECT_EQ(alignment->isErased(), before);
                continue;
            }
            EXPECT_EQ(es, Acad::eOk);
            EXPECT_EQ(alignment->isErased(), erasing);
            EXPECT_EQ(isErased(profile), erasing);
        }
        const std::vector<AcDbObjectId> expected =
            c.status == Acad::eOk ? std::vector<AcDbObjectId>{survey, survey} : std::vector<AcDbObjectId>{};
        EXPECT_EQ(g_surveyCalls, expected);
        EXPECT_EQ(listed(L"6"), id); // the tree is not touched
    }

    // An erased survey alignment refuses to come back without the switch.
    vdobSetEraseEnabled(1);
    ASSERT_EQ(erase(id), Acad::eOk);
    vdobSetEraseEnabled(0);
    EXPECT_EQ(erase(id, false), Acad::eNotImplementedYet);
    EXPECT_TRUE(isErased(id));
    // Without a callback the erase goes on alone.
    vdagSetAlignmentSubEraseFunc(nullptr);
    vdobSetEraseEnabled(1);
    g_surveyCalls.clear();
    EXPECT_EQ(erase(id, false), Acad::eOk);
    EXPECT_TRUE(g_surveyCalls.empty());
}

TEST_F(AlignmentEraseSurveyTest, UndoBringsASurveyAlignmentBackWithoutTheSwitch)
{
    const AcDbObjectId survey = addRecord();
    const AcDbObjectId id = addSurveyAlignment(6, survey);
    vdagSetAlignmentSubEraseFunc(noteSurvey);
    vdobSetEraseEnabled(1);
    vdhost::beginUndoGroup(db);
    ASSERT_EQ(erase(id), Acad::eOk);
    vdhost::endUndoGroup(db);
    vdobSetEraseEnabled(0);
    g_surveyCalls.clear();

    ASSERT_EQ(vdhost::undoLastGroup(db), Acad::eOk);
    EXPECT_FALSE(isErased(id));
    EXPECT_TRUE(g_surveyCalls.empty()); // nothing is done while undoing
    ASSERT_EQ(vdhost::redoLastGroup(db), Acad::eOk);
    EXPECT_TRUE(isErased(id));
}
} // namespace
} // namespace vdDbAlignmentEraseTest
