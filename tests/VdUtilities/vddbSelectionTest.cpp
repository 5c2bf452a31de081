// Selection by entity or by layer, picking, the entity under the cursor (input filter and
// monitor) and the aperture squares, answered from the scripted input.

#include "VdUtInputMonitor.h"
#include "vddbSelection.h"

#include "TestPicture.h"
#include "UiTestSupport.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbHighlight.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/EdInput.h"
#include "ed/EdInputQueue.h"
#include "ed/EdSelection.h"
#include "ed/EdSelectionSets.h"
#include "ed/EdSysVars.h"
#include "ed/acedMenuCmd.h"
#include "ed/acedRedraw.h"
#include "ed/acedOutput.h"
#include "ed/acedSysVar.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CListBox.h"
#include "ui/CWnd.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vddbSelectionTest
{
namespace
{
using vdhost::EdInputQueue;
using Ids = std::vector<AcDbObjectId>;

std::wstring modeMacro()
{
    // Zeroed, so that after a failed acedGetVar the string pointer is null and the result is
    // simply empty.
    resbuf rb{};
    EXPECT_EQ(acedGetVar(L"MODEMACRO", &rb), RTNORM);
    std::wstring text = rb.resval.rstring != nullptr ? rb.resval.rstring : L"";
    // acedGetVar allocates the string and the caller has to free it, which is why it is copied
    // into text first.
    acutDelString(rb.resval.rstring);
    return text;
}

// Returns void because ASSERT_EQ leaves the function with a plain return.
void setModeMacro(const wchar_t* text)
{
    resbuf rb{};
    rb.restype = RTSTR;
    // The field is not const, but for acedSetVar the string is input only, so the cast lets
    // literals be passed.
    rb.resval.rstring = const_cast<wchar_t*>(text);
    ASSERT_EQ(acedSetVar(L"MODEMACRO", &rb), RTNORM);
}

// The selection calls answer only 0 on failure; the reason is left in ERRNO.
int errnoValue()
{
    resbuf rb{};
    EXPECT_EQ(acedGetVar(L"ERRNO", &rb), RTNORM);
    return rb.resval.rint;
}

// Records, at every cursor sample, the tooltip built before it and MODEMACRO.
class Recorder : public AcEdInputPointMonitor
{
public:
    // The last argument is the tooltip as it stands when this monitor is called, which is how the
    // text put there by the input filter can be seen.
    Acad::ErrorStatus monitorInputPoint(
        bool&, ACHAR*&, AcGiViewportDraw*, AcApDocument*, bool, int, const AcGePoint3d&, const AcGePoint3d&,
        const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, AcDb::OsnapMask,
        const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&,
        const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&, const AcArray<Adesk::GsMarker>&,
        const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&, const AcArray<Adesk::GsMarker>&,
        const AcArray<AcGeCurve3d*>&, const AcGePoint3d&, const ACHAR* tooltip) override
    {
        // A null tooltip is kept as an empty string, so the two lists stay equally long and the
        // same index in both means the same cursor sample.
        tooltips.emplace_back(tooltip != nullptr ? tooltip : L"");
        macros.push_back(modeMacro());
        return Acad::eOk;
    }
    std::vector<std::wstring> tooltips;
    std::vector<std::wstring> macros;
};

// Runs one script on each modal dialog that opens, in order, while the object lives; a dialog
// left without a script is closed, so that a failing test does not hang.
class ModalScripts
{
public:
    // A modal dialog holds the test inside the call that opened it, so the scripts cannot run from
    // the test's own code. A timer ticking in the dialog's event loop runs them instead.
    explicit ModalScripts(std::vector<std::function<void(CWnd&)>> scripts) : m_scripts(std::move(scripts))
    {
        // Comes before the timer starts, because a QTimer needs the running Qt application.
        uitest::startUi();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(5);
    }
    // Counts the scripts started, so a test can tell that each expected dialog really opened.
    size_t ran() const { return m_next; }

private:
    // Called every 5 ms while an event loop runs. It acts once for each new modal dialog and
    // otherwise returns at once.
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A script clicks and paints, which may process events and bring the timer back in here;
        // m_running stops that. The comparison with m_last keeps a dialog that is still open from
        // getting a second script.
        if (m_running || modal == nullptr || modal == m_last.data())
            return;
        // m_last is a QPointer and turns null when the widget is destroyed, so a later dialog at
        // the same address is not mistaken for the old one.
        m_last = modal;
        if (m_next >= m_scripts.size())
        {
            modal->close();
            return;
        }
        CWnd* dialog = CWnd::FromHandle(reinterpret_cast<HWND>(modal));
        // A modal widget that is no CWnd uses up no script, as m_next has not moved yet.
        if (dialog == nullptr)
            return;
        m_running = true;
        // The index moves on before the script runs, so ran() already includes a script that is
        // still at work.
        m_scripts[m_next++](*dialog);
        m_running = false;
    }

    std::vector<std::function<void(CWnd&)>> m_scripts;
    size_t m_next = 0;
    bool m_running = false;
    QPointer<QWidget> m_last;
    // Declared last and so destroyed first: no tick can come once the other members are going
    // away.
    QTimer m_timer;
};

std::vector<std::wstring> listEntries(CListBox& list)
{
    std::vector<std::wstring> entries;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CString text;
        list.GetText(i, text);
        entries.emplace_back(static_cast<const wchar_t*>(text));
    }
    return entries;
}

class VddbSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
        // Closes what an earlier test may have left open, so the new document is the only one.
        acDocManager->closeAll();
        doc = acDocManager->createDocument();
        ASSERT_NE(doc, nullptr);
        db = doc->database();
        // An entity not yet in a database looks up its layer name in the working database. append
        // sets the layer before adding the entity, so the two must be the same.
        ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
        vdhost::resetSystemVariables();
        EdInputQueue::instance().clear();
        vdhost::EdSelectionSets::instance().reset();
        vdhost::clearCommandLine();
        vdhost::resetScreenMenu();
        vdhost::clearRedrawRequests();
        // The mode is a global that outlives each selection, and the last test may have changed
        // it. 1 makes by layer the default.
        g_nSelectMode = 1;
    }
    void TearDown() override
    {
        // Queue, sets and document are cleared while the module is still loaded; unloading comes
        // last.
        EdInputQueue::instance().clear();
        vdhost::EdSelectionSets::instance().reset();
        acDocManager->closeAll();
        vdhost::resetSystemVariables();
        vdhost::unloadAllModules();
    }

    void addLayer(const wchar_t* name)
    {
        // The table stays open for writing until this function returns, when the pointer object
        // closes it.
        AcDbObjectPointer<AcDbLayerTable> table(db->layerTableId(), AcDb::kForWrite);
        ASSERT_EQ(table.openStatus(), Acad::eOk);
        auto* record = new AcDbLayerTableRecord();
        ASSERT_EQ(record->setName(name), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(table->add(id, record), Acad::eOk);
        // After a successful add the database owns the record, so it is closed here and not
        // deleted.
        record->close();
    }

    // Takes over a new entity, hands it to the model space and returns only its id. The layer must
    // already exist: addLayer comes first, except for layer 0, which every drawing has.
    AcDbObjectId append(AcDbEntity* entity, const wchar_t* layer)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        return id;
    }
    // Horizontal from x = 0 to x = 10, so y alone keeps the lines apart.
    AcDbObjectId line(double y, const wchar_t* layer)
    {
        return append(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0)), layer);
    }
    AcDbObjectId circle(double y, const wchar_t* layer)
    {
        return append(new AcDbCircle(AcGePoint3d(5, y, 0), AcGeVector3d::kZAxis, 1.0), layer);
    }

    // The state is asked from the opened object. An entity that cannot be opened counts as not
    // highlighted.
    static bool highlighted(AcDbObjectId id)
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return entity.openStatus() == Acad::eOk && vdhost::isHighlighted(entity.object());
    }

    // The set's members in order; the set is freed.
    static Ids members(ads_name ss)
    {
        // The order is kept because the tests compare it. The set is freed here, so a test calls
        // this once for each successful selection and does not use ss afterwards.
        AcArray<AcDbObjectId> ids;
        vddbAdsNameToObjectId(ss, ids);
        EXPECT_EQ(acedSSFree(ss), RTNORM);
        return Ids(ids.begin(), ids.end());
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

TEST_F(VddbSelectionTest, ByLayerAddsEachPickedLayerOnceAndTheDefaultFollowsTheLastMode)
{
    addLayer(L"Walls");
    addLayer(L"Doors");
    const AcDbObjectId w1 = line(0, L"Walls");
    const AcDbObjectId d1 = line(1, L"Doors");
    const AcDbObjectId w2 = circle(2, L"Walls");
    // On a layer that is never picked, so it must stay out of the result.
    line(3, L"0");

    // The answers are queued before the call, in the order the prompts will take them, since the
    // selection returns only when it has finished.
    EdInputQueue& q = EdInputQueue::instance();
    q.pushEnter();              // the default: by layer
    q.pushPick(w2, {5, 3, 0});  // Walls
    q.pushPick(w1, {1, 0, 0});  // Walls again: already added
    q.pushMiss({50, 50, 0});    // a miss: nothing selected, ask again
    q.pushPick(d1, {1, 1, 0});  // Doors
    q.pushEnter();
    ads_name ss;
    ASSERT_EQ(vddbSelectEntities(nullptr, ss), 1);
    EXPECT_EQ(q.prompts().front(), L"\nВыберите объекты [пРимитив/поСлою] <поСлою>: ");
    EXPECT_EQ(g_nSelectMode, 1);
    // Each prompt showed its screen menu page and went back from it.
    EXPECT_EQ(vdhost::menuCommands().front(), L"S=Vardino.11_SELENT");
    EXPECT_EQ(vdhost::menuCommands()[2], L"S=Vardino.06_BRKEDT");
    EXPECT_STREQ(vdhost::currentScreenMenu().c_str(), vdhost::kStandardScreenMenu);
    // w2 was the entity picked, yet w1 comes first: a layer's entities follow their order in the
    // drawing, and the layers follow the order of the picks.
    EXPECT_EQ(members(ss), (Ids{w1, w2, d1}));
    EXPECT_FALSE(highlighted(w1) || highlighted(w2) || highlighted(d1));
    // Each added entity was highlighted while the picks went on, and unhighlighted at the end.
    std::vector<std::pair<AcDbObjectId, int>> redraws;
    for (const vdhost::EdRedrawRequest& r : vdhost::redrawRequests())
        redraws.emplace_back(r.entity, r.mode);
    // 3 and 4 are the acedRedraw modes for highlighting and unhighlighting. Three entities give
    // six requests, so picking Walls a second time caused none.
    EXPECT_EQ(redraws, (std::vector<std::pair<AcDbObjectId, int>>{
                           {w1, 3}, {w2, 3}, {d1, 3}, {w1, 4}, {w2, 4}, {d1, 4}}));
    const std::wstring& text = vdhost::commandLineText();
    EXPECT_NE(text.find(L"\nВыбраный слой: \"Walls\"\nВыбрано со слоя - 2, всего выбрано - 2."), std::wstring::npos);
    EXPECT_NE(text.find(L"\nВыбраный слой уже добавлен."), std::wstring::npos);
    EXPECT_NE(text.find(L"\nОбъекты не выбраны."), std::wstring::npos);
    EXPECT_NE(text.find(L"\nВыбраный слой: \"Doors\"\nВыбрано со слоя - 1, всего выбрано - 3."), std::wstring::npos);

    // By entity ("Р" is the short Russian keyword); the next default is by entity.
    q.clear();
    q.pushText(L"Р");
    q.pushPick(d1, {1, 1, 0});
    q.pushEnter();
    ASSERT_EQ(vddbSelectEntities(nullptr, ss), 1);
    // Choosing a keyword also stores it as the default for the next call, which the plain Enter
    // below relies on.
    EXPECT_EQ(g_nSelectMode, 0);
    EXPECT_EQ(members(ss), (Ids{d1}));
    q.clear();
    q.pushEnter();     // the default is now by entity
    q.pushPick(w1);
    q.pushEnter();
    ASSERT_EQ(vddbSelectEntities(nullptr, ss), 1);
    EXPECT_EQ(q.prompts().front(), L"\nВыберите объекты [пРимитив/поСлою] <пРимитив>: ");
    EXPECT_EQ(members(ss), (Ids{w1}));
}

TEST_F(VddbSelectionTest, LayerNamesHoldingWildCardCharactersMatchOnlyThemselves)
{
    // Each picked layer's name would, as a pattern, also match the other layer of its row.
    struct Row
    {
        const wchar_t* picked;
        const wchar_t* other;
    };
    // In a selection filter # stands for a digit, @ for a letter, a dot for a character that is
    // neither, ~ for anything but the rest, and [ab] for one of the two. The pattern W# would
    // therefore also take W1.
    const Row rows[] = {{L"W#", L"W1"}, {L"A.B", L"A-B"}, {L"~Walls", L"Doors"}, {L"[ab]", L"a"},
                        {L"P@", L"PQ"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.picked);
        addLayer(row.picked);
        addLayer(row.other);
        // Layers and lines of earlier rows stay in the drawing, so each row is tested against
        // those before it as well.
        const AcDbObjectId mine = line(0, row.picked);
        line(1, row.other);
        EdInputQueue& q = EdInputQueue::instance();
        q.clear();
        // The English keyword is accepted beside the Russian one.
        q.pushText(L"Layer");
        q.pushPick(mine);
        q.pushEnter();
        ads_name ss;
        ASSERT_EQ(vddbSelectEntities(nullptr, ss), 1);
        EXPECT_EQ(members(ss), (Ids{mine}));
    }
}

TEST_F(VddbSelectionTest, TheCallersFilterLimitsEachLayerAndStaysAsItWas)
{
    addLayer(L"Walls");
    const AcDbObjectId l1 = line(0, L"Walls");
    // On the picked layer but of the wrong type, so only the caller's filter can keep it out.
    circle(1, L"Walls");
    const AcDbObjectId l2 = line(2, L"Walls");
    line(3, L"0");
    // RTDXF0 stands for group code 0, which cannot be written as such because a plain 0 ends the
    // argument list.
    resbuf* filter = acutBuildList(RTDXF0, L"LINE", 0);
    ASSERT_NE(filter, nullptr);
    EdInputQueue& q = EdInputQueue::instance();
    q.pushText(L"Layer");
    q.pushPick(l2);
    q.pushEnter();
    ads_name ss;
    ASSERT_EQ(vddbSelectEntities(filter, ss), 1);
    EXPECT_EQ(members(ss), (Ids{l1, l2}));
    // Whatever the selection adds for the layer must be gone afterwards: the caller still owns a
    // chain of one node with its own string, and frees it below.
    EXPECT_EQ(filter->rbnext, nullptr);
    EXPECT_EQ(filter->restype, 0);
    EXPECT_STREQ(filter->resval.rstring, L"LINE");
    acutRelRb(filter);
}

TEST_F(VddbSelectionTest, EnterOrCancelEndsWithNoSetAndTheReasonInErrno)
{
    addLayer(L"Walls");
    const AcDbObjectId w = line(0, L"Walls");
    EdInputQueue& q = EdInputQueue::instance();
    ads_name ss = {0, 0};

    // Enter at the first layer prompt: nothing added, the set is freed.
    const size_t setsBefore = vdhost::EdSelectionSets::instance().count();
    q.pushText(L"Layer");
    q.pushEnter();
    EXPECT_EQ(vddbSelectEntities(nullptr, ss), 0);
    // Enter without a pick leaves 52 here, so it can be told from the cancel below, which leaves
    // RTCAN.
    EXPECT_EQ(errnoValue(), 52);
    EXPECT_EQ(vdhost::EdSelectionSets::instance().count(), setsBefore);

    // Cancel after a layer was added: highlighting removed, ERRNO RTCAN.
    q.clear();
    q.pushText(L"Layer");
    q.pushPick(w);
    q.pushCancel();
    // Walls had already been added, but a cancel drops the whole selection, not only the last
    // step.
    EXPECT_EQ(vddbSelectEntities(nullptr, ss), 0);
    EXPECT_EQ(errnoValue(), RTCAN);
    EXPECT_FALSE(highlighted(w));
    EXPECT_EQ(vdhost::EdSelectionSets::instance().count(), setsBefore);

    // Cancel at the first question, and a direct selection that finds nothing.
    q.clear();
    q.pushCancel();
    EXPECT_EQ(vddbSelectEntities(nullptr, ss), 0);
    EXPECT_EQ(errnoValue(), RTCAN);
    q.clear();
    q.pushText(L"Entity");
    q.pushEnter();
    EXPECT_EQ(vddbSelectEntities(nullptr, ss), 0);
    // Here neither a pick nor a cancel ended the prompt: the ordinary selection was asked for and
    // came back empty, which gives a third reason.
    EXPECT_EQ(errnoValue(), RTERROR);
}

TEST_F(VddbSelectionTest, TheLayerListAddsTheChosenLayersHighlightedUntilTheSelectionEnds)
{
    addLayer(L"Walls");
    addLayer(L"Doors");
    addLayer(L"Roads");
    const AcDbObjectId w1 = line(0, L"Walls");
    const AcDbObjectId d1 = line(1, L"Doors");
    const AcDbObjectId w2 = circle(2, L"Walls");
    const AcDbObjectId r1 = line(3, L"Roads");
    // Its layer is marked only in the third dialog, which is cancelled, so this entity must be
    // neither highlighted nor selected.
    const AcDbObjectId z1 = line(4, L"0");

    // The scripts fill these by reference. They are declared before the scripts object and so
    // outlive it, and they are checked only after the selection has returned.
    std::vector<std::wstring> listed;
    CString caption;
    BOOL helpEnabled = FALSE;
    int selectedAtStart = -1;
    std::vector<bool> highlightedWhileListed;
    ModalScripts scripts({
        [&](CWnd& dialog) {
            auto& list = *static_cast<CListBox*>(dialog.GetDlgItem(4003));
            listed = listEntries(list);
            dialog.GetWindowText(caption);
            helpEnabled = dialog.GetDlgItem(IDHELP)->IsWindowEnabled();
            selectedAtStart = list.GetSelCount();
            // Marked as Walls, then Doors, against the order of the list, to show that the order
            // of marking has no influence on the result.
            list.SetSel(list.FindStringExact(-1, L"Walls"));
            list.SetSel(list.FindStringExact(-1, L"Doors"));
            vdtest::savePicture(dialog.widget(), QStringLiteral("layer-list-selection"));
            // The click on OK ends the dialog's modal loop, and the selection goes on to its next
            // prompt.
            QTest::mouseClick(dialog.GetDlgItem(IDOK)->widget(), Qt::LeftButton);
        },
        [&](CWnd& dialog) {
            // The chosen layers' entities are highlighted while the selection goes on.
            for (const AcDbObjectId id : {w1, d1, w2, r1, z1})
                highlightedWhileListed.push_back(highlighted(id));
            auto& list = *static_cast<CListBox*>(dialog.GetDlgItem(4003));
            // Doors is already in the set from the first dialog; only Roads is new.
            list.SetSel(list.FindStringExact(-1, L"Doors"));
            list.SetSel(list.FindStringExact(-1, L"Roads"));
            QTest::mouseClick(dialog.GetDlgItem(IDOK)->widget(), Qt::LeftButton);
        },
        [&](CWnd& dialog) {
            auto& list = *static_cast<CListBox*>(dialog.GetDlgItem(4003));
            list.SetSel(list.FindStringExact(-1, L"0"));
            QTest::mouseClick(dialog.GetDlgItem(IDCANCEL)->widget(), Qt::LeftButton);
        },
    });
    EdInputQueue& q = EdInputQueue::instance();
    q.pushText(L"Layer");
    // The short Russian, the English and the full Russian keyword in turn. Each opens the layer
    // list once, which makes the three dialogs for the three scripts.
    q.pushText(L"Д");
    q.pushText(L"Dialog");
    q.pushText(L"Диалог");
    q.pushEnter();
    ads_name ss;
    ASSERT_EQ(vddbSelectEntities(nullptr, ss), 1);
    // Were a dialog missing, the values its script collects would still be at their defaults.
    EXPECT_EQ(scripts.ran(), 3u);
    EXPECT_EQ(q.prompts()[1], L"\nУкажите примитив со слоя [Диалог]: ");
    // The layers were made as Walls, Doors, Roads, so the list is sorted by name and not by
    // creation.
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"0", L"Doors", L"Roads", L"Walls"}));
    EXPECT_EQ(std::wstring(caption), L"Список слоев");
    EXPECT_TRUE(helpEnabled);
    // The list opens with nothing marked.
    EXPECT_EQ(selectedAtStart, 0);
    EXPECT_EQ(highlightedWhileListed, (std::vector<bool>{true, true, true, false, false}));
    // The names come in list order; Doors a second time is not added again; Cancel adds nothing.
    EXPECT_EQ(members(ss), (Ids{d1, w1, w2, r1}));
    for (const AcDbObjectId id : {w1, d1, w2, r1})
        EXPECT_FALSE(highlighted(id));
    const std::wstring& text = vdhost::commandLineText();
    EXPECT_NE(text.find(L"\nВыбраный слой: \"Doors\"\nВыбрано со слоя - 1, всего выбрано - 1."), std::wstring::npos);
    EXPECT_NE(text.find(L"\nВыбраный слой: \"Walls\"\nВыбрано со слоя - 2, всего выбрано - 3."), std::wstring::npos);
    EXPECT_NE(text.find(L"\nВыбраный слой уже добавлен."), std::wstring::npos);
    // The total runs on across the dialogs: 1 after Doors, 3 after Walls with its two entities, 4
    // after Roads.
    EXPECT_NE(text.find(L"\nВыбраный слой: \"Roads\"\nВыбрано со слоя - 1, всего выбрано - 4."), std::wstring::npos);
    EXPECT_EQ(text.find(L"\nВыбраный слой: \"0\""), std::wstring::npos);
}

TEST_F(VddbSelectionTest, TheFilterNamesTheLayerInTheTooltipAndModeMacroWhilePicking)
{
    addLayer(L"Walls");
    const AcDbObjectId w = line(0, L"Walls");
    Recorder recorder;
    AcEdInputPointManager* manager = doc->inputPointManager();
    // The recorder sees each sample that the scripted input sends while the selection waits for a
    // pick.
    ASSERT_EQ(manager->addPointMonitor(&recorder), Acad::eOk);
    EdInputQueue& q = EdInputQueue::instance();
    q.pushText(L"Layer");
    // The second argument lists the entities under the cursor at that point. The second sample has
    // none, so both texts must go back to empty.
    q.pushSample({1, 0, 0}, {w});
    q.pushSample({40, 40, 0}, {});
    q.pushPick(w);
    q.pushEnter();
    ads_name ss;
    ASSERT_EQ(vddbSelectEntities(nullptr, ss), 1);
    EXPECT_EQ(recorder.tooltips, (std::vector<std::wstring>{L"Walls", L""}));
    EXPECT_EQ(recorder.macros, (std::vector<std::wstring>{L"Walls", L""}));
    EXPECT_EQ(modeMacro(), L""); // cleared when the filter went
    EXPECT_FALSE(highlighted(w));  // the filter does not highlight
    // The filter has to be off the manager again once the selection ends, and the forced picking
    // it needed must be switched off as often as on.
    EXPECT_EQ(manager->currentPointFilter(), nullptr);
    EXPECT_EQ(manager->forcedPickCount(), 0);
    // The manager holds only the address of this local object, so it is removed before the test
    // returns.
    manager->removePointMonitor(&recorder);
    acedSSFree(ss);
}

TEST_F(VddbSelectionTest, TheMonitorNamesAndHighlightsTheEntityUnderTheCursor)
{
    addLayer(L"Walls");
    addLayer(L"Doors");
    const AcDbObjectId a = line(0, L"Walls");
    const AcDbObjectId b = line(1, L"Doors");
    AcEdInputPointManager* manager = doc->inputPointManager();
    AcArray<AcDbObjectId> overA;
    overA.append(a);
    AcArray<AcDbObjectId> overB;
    overB.append(b);
    const AcArray<AcDbObjectId> none;
    {
        // Registers itself with the current document when built and withdraws when destroyed, so
        // the block marks exactly how long it works.
        VdUtInputMonitor monitor;
        EXPECT_EQ(manager->numPointMonitors(), 1);
        EXPECT_EQ(manager->forcedPickCount(), 1);
        setModeMacro(L"kept");
        // Samples are fed straight to the manager, with no prompt waiting, so the monitor is
        // tested apart from any selection.
        manager->processSample(doc, {1, 0, 0}, overA);
        EXPECT_EQ(manager->lastTooltip(), L"Walls");
        EXPECT_TRUE(highlighted(a));
        EXPECT_EQ(modeMacro(), L"kept"); // the monitor never writes the name there
        manager->processSample(doc, {1, 1, 0}, overB);
        EXPECT_EQ(manager->lastTooltip(), L"Doors");
        // Moving from one entity to the next takes the highlight off the first, so a single one is
        // lit at a time.
        EXPECT_FALSE(highlighted(a));
        EXPECT_TRUE(highlighted(b));
        // The cursor moves but stays on b, and the highlight must not be lost or switched over.
        manager->processSample(doc, {2, 1, 0}, overB);
        EXPECT_TRUE(highlighted(b));
        manager->processSample(doc, {40, 40, 0}, none);
        EXPECT_FALSE(highlighted(b));
        EXPECT_EQ(modeMacro(), L""); // left every entity: cleared
        manager->processSample(doc, {1, 1, 0}, overB);
        // Set while b is still highlighted, so that the destructor has both a highlight and a text
        // to remove.
        setModeMacro(L"again");
    }
    EXPECT_FALSE(highlighted(b));
    EXPECT_EQ(modeMacro(), L"");
    EXPECT_EQ(manager->numPointMonitors(), 0);
    EXPECT_EQ(manager->forcedPickCount(), 0);

    // Without highlighting and without MODEMACRO: names only, MODEMACRO left alone.
    {
        // The two zeros switch off the highlighting and the clearing of MODEMACRO; the tooltip
        // stays.
        VdUtInputMonitor monitor(0, 0);
        setModeMacro(L"kept");
        manager->processSample(doc, {1, 0, 0}, overA);
        EXPECT_EQ(manager->lastTooltip(), L"Walls");
        EXPECT_FALSE(highlighted(a));
        manager->processSample(doc, {40, 40, 0}, none);
    }
    EXPECT_EQ(modeMacro(), L"kept");
    // The destructor undoes the registration and the forced picking, so a copy would undo them a
    // second time.
    static_assert(!std::is_copy_constructible_v<VdUtInputMonitor>);
    static_assert(!std::is_copy_assignable_v<VdUtInputMonitor>);
}

TEST_F(VddbSelectionTest, PickingRetriesAfterAMissAndEndsOnEnterOrAKeyword)
{
    addLayer(L"Walls");
    const AcDbObjectId w = line(0, L"Walls");
    EdInputQueue& q = EdInputQueue::instance();
    AcDbObjectId id;
    AcGePoint3d at;
    q.pushMiss({50, 50, 0});
    q.pushPick(w, {3, 0, 0});
    // The miss does not end the call: it reports it and asks again, and the second answer gives
    // the entity and the point.
    EXPECT_EQ(vddbPickEntity(L"\nPick: ", id, &at, TRUE), RTNORM);
    EXPECT_EQ(id, w);
    EXPECT_EQ(at, AcGePoint3d(3, 0, 0));
    // The first and the last place of the message are the same, so one miss does not print it
    // twice.
    EXPECT_EQ(vdhost::commandLineText().find(L"\nОбъекты не выбраны."), vdhost::commandLineText().rfind(L"\nОбъекты не выбраны."));
    EXPECT_EQ(doc->inputPointManager()->numPointMonitors(), 0);

    q.clear();
    q.pushMiss();
    q.pushEnter();
    // The point may be left out by passing null. Enter ends the retries with RTERROR, a cancel
    // with RTCAN.
    EXPECT_EQ(vddbPickEntity(L"\nPick: ", id, nullptr, FALSE), RTERROR);
    q.clear();
    q.pushCancel();
    EXPECT_EQ(vddbPickEntity(L"\nPick: ", id, nullptr, FALSE), RTCAN);

    q.clear();
    q.pushMiss();
    q.pushText(L"Отмена");
    // In the keyword list the words before the underscore are those the user may type, and the
    // words after it are the global names in the same order, so both Отмена and Undo give Undo.
    EXPECT_EQ(vddbPickEntityWhisKwords(L"\nPick [Отмена]: ", L"Отмена Undo _Undo Undo", id, nullptr, TRUE), RTKWORD);
    wchar_t keyword[64];
    // The return code tells only that a keyword was given; which one has to be fetched separately.
    ASSERT_EQ(acedGetInput(keyword, 64), RTNORM);
    EXPECT_STREQ(keyword, L"Undo");
}

TEST_F(VddbSelectionTest, ApertureAndPickBoxSquaresFollowTheViewByHand)
{
    // Defaults: APERTURE 10, PICKBOX 3, VIEWSIZE 297, screen 1600 x 900, centre (210, 148.5).
    const double half = 10 * 297.0 / 900.0;
    const double point[2] = {100, 50};
    double low[3];
    double high[3];
    ASSERT_EQ(vdutGetAperture(point, low, high), RTNORM);
    EXPECT_DOUBLE_EQ(low[0], 100 - half);
    EXPECT_DOUBLE_EQ(high[1], 50 + half);
    EXPECT_NE(vdutInAperture(point, low, high), 0);
    // 100 + 3.333 lies just past the right side at 103.3, so a square even slightly too wide would
    // fail here.
    const double outside[2] = {100 + half * 1.01, 50};
    EXPECT_EQ(vdutInAperture(outside, low, high), 0);

    // Only the origin moves and the axes keep their directions, so changing to this UCS is a plain
    // subtraction.
    ASSERT_EQ(db->setUcs(AcGePoint3d(10, 20, 30), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), Acad::eOk);
    AcGePoint3d p(11, 22, 33);
    // The point is changed in place from world to UCS coordinates: (11, 22, 33) less (10, 20, 30).
    // A caller that still needs the world point has to keep a copy.
    ASSERT_EQ(vdutGetPickbox(p, low, high), RTNORM);
    EXPECT_EQ(p, AcGePoint3d(1, 2, 3)); // now in the UCS
    // The pick box reaches 3 pixels, 0.99 units, around the converted point, so z starts at 2.01
    // and x ends at 1.99.
    EXPECT_DOUBLE_EQ(low[2], 3 - 3 * 297.0 / 900.0);
    EXPECT_DOUBLE_EQ(high[0], 1 + 3 * 297.0 / 900.0);

    // The view is 297 * 1600 / 900 = 528 wide about x = 210.
    const double centre[2] = {210, 148.5};
    // Exactly on the border, x = 474, which still counts as inside; the next point is only 0.001
    // further out.
    const double rightEdge[2] = {210 + 264, 148.5};
    const double beyond[2] = {210 + 264.001, 148.5};
    // The view ends at 148.5 + 148.5 = 297 at the top, and this point is at 297.1.
    const double above[2] = {210, 148.5 + 148.6};
    EXPECT_EQ(vdutPntInScreen(centre), 1);
    EXPECT_EQ(vdutPntInScreen(rightEdge), 1);
    EXPECT_EQ(vdutPntInScreen(beyond), 0);
    EXPECT_EQ(vdutPntInScreen(above), 0);
}

TEST_F(VddbSelectionTest, CrossingTakesWhatPassesThroughTheApertureAroundThePoint)
{
    const AcDbObjectId near = line(0, L"0");      // y = 0, through the square around (5, 3)
    line(7, L"0");                                 // y = 7: beyond the half side 3.3
    const AcDbObjectId c = circle(1, L"0");        // radius 1 about (5, 1): crosses too
    // With a half side of 3.3 the square reaches from x = 1.7 to 8.3 and from y = -0.3 to 6.3.
    const ads_point point = {5, 3, 0};
    ads_name ss;
    ASSERT_EQ(vddbSelectEntitiesByCrossing(nullptr, ss, point), 1);
    EXPECT_EQ(members(ss), (Ids{near, c}));
    // The caller's filter applies here too: the line passes through the same square but is left
    // out.
    resbuf* circles = acutBuildList(RTDXF0, L"CIRCLE", 0);
    ASSERT_EQ(vddbSelectEntitiesByCrossing(circles, ss, point), 1);
    EXPECT_EQ(members(ss), (Ids{c}));
    acutRelRb(circles);
    const ads_point far = {500, 500, 0};
    // Nothing lies near this point, so the answer is 0 and there is no set to free.
    EXPECT_EQ(vddbSelectEntitiesByCrossing(nullptr, ss, far), 0);
}

TEST_F(VddbSelectionTest, ChainsMadeWithNewAreReleasedNodeByNode)
{
    // A local array, so an attempt to free the string along with its node would be an error at run
    // time.
    wchar_t name[] = L"Walls"; // string values are not the chain's to free
    auto* first = new resbuf{};
    first->restype = 8;
    first->resval.rstring = name;
    first->rbnext = new resbuf{};
    first->rbnext->restype = 62;
    // For chains whose nodes came from new; lists from acutBuildList go to acutRelRb. first must
    // not be used after this.
    vdutRelResbuf(first); // the leak checker of the sanitised build sees any node left
    vdutRelResbuf(nullptr);
    EXPECT_STREQ(name, L"Walls");
}
} // namespace
} // namespace vddbSelectionTest
