// The create-layer dialog: its rows and their starting values, names it refuses (reserved
// characters, a name the drawing has, no name) with the dialog kept open, the layer it adds with the
// values of the rows, its document lock, and a layer table that cannot be opened.

#include "VdBsLayerFixture.h"

#include "CVdUiPropColor.h"
#include "CVdUiPropLineType.h"
#include "CVdUiPropLineWeight.h"
#include "TestPicture.h"
#include "VdBsDlgGetLayer.h"
#include "vdbsResources.h"

#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDocManagerReactor.h"
#include "ed/AcApDocument.h"

#include <string>
#include <vector>

namespace vdBsDlgGetLayerTest
{
namespace
{
using namespace vdbspickertest;
using namespace vdbslayertest;

AcDbDatabase* drawing()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The caller's object of row `index` of the dialog's "General" group.
CVdUiProp* row(VdBsDlgGetLayer& dialog, int index)
{
    // Group 0 holds the property rows. A grid row is a wrapper, and the object carrying the value
    // is its first sub-value, so two steps down are needed. The result is null when the group or
    // the row is missing.
    CVdUiProp* group = dialog.m_wndGrid.GetProperty(0);
    CVdUiProp* shown = group ? group->GetSubProp(index) : nullptr;
    return shown ? shown->GetSubValue(0) : nullptr;
}

// Walks the table with an iterator and returns -1 when it cannot be opened for read, so that a
// failure differs from an empty table's 0.
int layerCount(AcDbDatabase* db)
{
    int count = 0;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return -1;
    AcDbLayerTableIterator* it = nullptr;
    table->newIterator(it);
    for (; it && !it->done(); it->step())
        ++count;
    // newIterator passes ownership to the caller, so the iterator is deleted here, before the
    // table it walks is closed.
    delete it;
    table->close();
    return count;
}

// Counts the lock changes that carry the dialog's command name.
class LockWatch : public AcApDocManagerReactor
{
public:
    // The reactor is registered for exactly the lifetime of the object. Without the removal in the
    // destructor the document manager would keep a pointer to a dead local.
    LockWatch() { acDocManager->addReactor(this); }
    ~LockWatch() override { acDocManager->removeReactor(this); }
    void documentLockModeChanged(AcApDocument*, AcAp::DocLockMode, AcAp::DocLockMode myCurrentMode, AcAp::DocLockMode,
                                 const ACHAR* command) override
    {
        // The null check must come first, because building a std::wstring from a null pointer is
        // undefined. Comparing the command name keeps locks taken by others, such as a test's own,
        // out of the record.
        if (command && std::wstring(command) == L"Создание слоя")
            modes.push_back(myCurrentMode);
    }
    // The mode after each matching change, in the order of arrival: a lock followed by its release
    // gives two entries.
    std::vector<AcAp::DocLockMode> modes;
};

// The literals join into one string with two line breaks before the list and one inside it. The
// backslash and the quote are escaped, so the user sees them once.
const std::wstring kCharactersMessage = L"Недопустимые символы в имени слоя.\n\n"
                                        L"Символы, не разрешенные для имени слоя:\n"
                                        L"                  <>/\\\":;?*|,=`";
// Expected for a name the drawing already has, also when it differs by case alone.
const std::wstring kUniqueMessage = L"Недопустимое имя слоя.\n\n"
                                    L"Имя слоя должно быть уникальным в данном сеансе редактирования.";
const std::wstring kNameMessage = L"Недопустимое имя слоя.";

// These tests construct the dialog directly instead of going through an export, so the module's
// resource handle is pushed for the length of a test.
class CreateLayerTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        acDocManager->pushResourceHandle(vdbsGetInstance());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the handle goes before the base fixture is torn
        // down.
        acDocManager->popResourceHandle();
        PickerFixture::TearDown();
    }
};

TEST_F(CreateLayerTest, RowsStartWithTheDialogsValues)
{
    VdBsDlgGetLayer dialog;
    // The database and the proposed name are inputs and must be set before DoModal.
    dialog.m_pDatabase = drawing();
    dialog.m_strLayerName = L"Слой4";
    std::vector<std::wstring> names;
    std::vector<std::wstring> texts;
    bool plotStyleEnabled = true;
    // The first function acts on the dialog while the second one is blocked in DoModal. The value
    // returned is that of the second.
    const INT_PTR result = uitest::runWithScript(
        [&] {
            CVdUiProp* group = dialog.m_wndGrid.GetProperty(0);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(std::wstring(group->GetName()), L"General");
            for (int i = 0; i < group->GetSubPropsCount(); ++i)
            {
                // The title comes from the row the grid shows, while the text comes from the value
                // object behind it.
                names.emplace_back(static_cast<LPCTSTR>(group->GetSubProp(i)->GetName()));
                texts.emplace_back(static_cast<LPCTSTR>(row(dialog, i)->FormatProperty()));
            }
            // Row 7 is the plot style. The flag starts as true, so a script that stopped early
            // cannot pass for a disabled row.
            plotStyleEnabled = row(dialog, 7)->IsEnabled() != 0;
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("create-layer"));
            clickModalButton(IDCANCEL);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(result, IDCANCEL);
    const std::vector<std::wstring> expectedNames = {L"Имя слоя", L"Цвет", L"Тип линии", L"Вес линии", L"Блокировка",
                                                     L"Вкл", L"Заморозить на всех ВЭ", L"Стиль печати", L"Печать"};
    EXPECT_EQ(names, expectedNames);
    // Stops here on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0], L"Слой4");
    EXPECT_EQ(texts[2], L"Continuous");
    EXPECT_EQ(texts[3], L"Обычный");
    EXPECT_EQ(texts[7], L"Стиль печати");
    EXPECT_FALSE(plotStyleEnabled);
    EXPECT_TRUE(dialog.m_idLayer.isNull());
}

TEST_F(CreateLayerTest, RefusedNamesKeepTheDialogOpen)
{
    struct Case
    {
        const wchar_t* name;
        std::wstring message;
        const char* picture = nullptr; // of the dialog after the refusal
    };
    // The first four names hold a reserved character. "0" is in the drawing from the start, and
    // "дороги" matches the added "Дороги" except for case. A name of blanks and a tab counts as no
    // name.
    const std::vector<Case> cases = {
        {L"Слой;2", kCharactersMessage}, {L"Слой,2", kCharactersMessage}, {L"a`b", kCharactersMessage},
        {L"<ось>", kCharactersMessage},   {L"0", kUniqueMessage},          {L"дороги", kUniqueMessage},
        {L"", kNameMessage, "create-layer-empty-name"}, {L" \t ", kNameMessage},
    };
    // Added before the count is taken, so that the final comparison is about the refused names
    // alone.
    addLayer(drawing(), {L"Дороги"});
    const int before = layerCount(drawing());
    for (const Case& c : cases)
    {
        ScriptedMessageBoxes boxes;
        VdBsDlgGetLayer dialog;
        dialog.m_pDatabase = drawing();
        // Starts as false, so that a script that never gets past OK fails the check.
        bool openAfterOk = false;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                row(dialog, 0)->SetValue(_variant_t(c.name));
                clickModalButton(IDOK);
                openAfterOk = modalDialog() != nullptr;
                if (c.picture && openAfterOk)
                    vdtest::savePicture(QApplication::activeModalWidget(), QString::fromUtf8(c.picture));
                // The refused OK leaves DoModal running, so the script has to end it with Cancel.
                clickModalButton(IDCANCEL);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_TRUE(openAfterOk) << QString::fromWCharArray(c.name).toStdString();
        EXPECT_EQ(result, IDCANCEL);
        // The message box recorder is new for each case, hence exactly one text. The assertion
        // also guards the indexing below.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], c.message);
        // The mask drops the button bits and leaves the icon alone to be compared.
        EXPECT_EQ(boxes.types[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_TRUE(dialog.m_idLayer.isNull());
    }
    EXPECT_EQ(layerCount(drawing()), before);
}

TEST_F(CreateLayerTest, AddsTheLayerWithTheRowsValuesUnderALock)
{
    ScriptedMessageBoxes boxes;
    LockWatch watch;
    VdBsDlgGetLayer dialog;
    dialog.m_pDatabase = drawing();
    AcCmColor red;
    red.setColorIndex(1);
    const INT_PTR result = uitest::runWithScript(
        [&] {
            row(dialog, 0)->SetValue(_variant_t(L"Откос"));
            // The grid hands out base class pointers. Rows 1 and 3 have typed setters of their
            // own, so the casts rely on the row order checked in the first test.
            static_cast<CVdUiPropColor*>(row(dialog, 1))->SetColor(red);
            static_cast<CVdUiPropLineWeight*>(row(dialog, 3))->SetLineWeight(AcDb::kLnWt035);
            row(dialog, 4)->SetValue(_variant_t(true));  // locked
            // The row says "on" while the record stores "off", so false here must come out as
            // state.off being true.
            row(dialog, 5)->SetValue(_variant_t(false)); // "Вкл" off
            clickModalButton(IDOK);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(boxes.texts.empty());
    ASSERT_FALSE(dialog.m_idLayer.isNull());
    EXPECT_EQ(dialog.m_idLayer, layerId(drawing(), L"Откос"));
    const LayerState state = layerState(dialog.m_idLayer);
    EXPECT_EQ(state.name, L"Откос");
    EXPECT_EQ(state.colorIndex, 1);
    EXPECT_EQ(state.weight, AcDb::kLnWt035);
    EXPECT_TRUE(state.locked);
    EXPECT_TRUE(state.off);
    // Rows 6 and 8 were not touched: the new layer plots and is not frozen.
    EXPECT_TRUE(state.plottable);
    EXPECT_FALSE(state.frozen);
    EXPECT_EQ(state.linetype, drawing()->continuousLinetype());
    EXPECT_EQ(dialog.m_idLineType, drawing()->continuousLinetype());
    // Locked for exclusive write and released.
    const std::vector<AcAp::DocLockMode> expected = {AcAp::kXWrite, AcAp::kNotLocked};
    EXPECT_EQ(watch.modes, expected);
}

TEST_F(CreateLayerTest, ADocumentTheCallerLockedIsNotLockedAgain)
{
    AcApDocument* document = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->lockDocument(document, AcAp::kWrite, L"Вызов", L"Вызов"), Acad::eOk);
    // Created after the caller's lock, whose command name would not match in any case.
    LockWatch watch;
    VdBsDlgGetLayer dialog;
    dialog.m_pDatabase = drawing();
    const INT_PTR result = uitest::runWithScript(
        [&] {
            row(dialog, 0)->SetValue(_variant_t(L"Кромка"));
            clickModalButton(IDOK);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(watch.modes.empty());
    // The caller's lock has to outlive the dialog in its own mode, and the unlock below is still
    // the caller's to make.
    EXPECT_EQ(document->myLockMode(), AcAp::kWrite);
    EXPECT_EQ(acDocManager->unlockDocument(document), Acad::eOk);
    EXPECT_FALSE(layerId(drawing(), L"Кромка").isNull());
}

TEST_F(CreateLayerTest, ALayerTableThatCannotBeOpenedCancelsWithAMessage)
{
    // Held open for write elsewhere, and no drawing at all.
    AcDbLayerTable* held = nullptr;
    // An object open for write cannot be opened a second time, which makes the dialog's own
    // attempt fail in the first round.
    ASSERT_EQ(drawing()->getLayerTable(held, AcDb::kForWrite), Acad::eOk);
    // The cast gives both list elements one type; a bare nullptr would break the deduction.
    for (AcDbDatabase* target : {drawing(), static_cast<AcDbDatabase*>(nullptr)})
    {
        ScriptedMessageBoxes boxes;
        VdBsDlgGetLayer dialog;
        dialog.m_pDatabase = target;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                row(dialog, 0)->SetValue(_variant_t(L"Новый"));
                clickModalButton(IDOK);
            },
            [&] { return dialog.DoModal(); });
        // OK was pressed, yet the result is that of Cancel, so a caller testing for IDOK does not
        // go on to use a null id.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(dialog.m_idLayer.isNull());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], L"Таблица слоев чертежа недоступна: слой не создан.");
    }
    // Released before the table is searched by name below.
    held->close();
    EXPECT_TRUE(layerId(drawing(), L"Новый").isNull());
}
} // namespace
} // namespace vdBsDlgGetLayerTest
