// Small database services on a drawing built in the test: erasing and redrawing, layer locks,
// table styles, property names, name lists, 3-D polyline vertices and the Yes/No prompt.

#include "vddbServices.h"
#include "vdutDatabase.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/DbHighlight.h"
#include "ed/EdInputQueue.h"
#include "ed/acedRedraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vddbServicesTest
{
namespace
{
using vdhost::EdInputQueue;

// Copies the array into a vector so that EXPECT_EQ can compare a whole list at once, order
// included, and print both sides when they differ.
std::vector<std::wstring> toVector(const CStringArray& names)
{
    std::vector<std::wstring> result;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        result.emplace_back(static_cast<const wchar_t*>(names[i]));
    return result;
}

// Gives each test a database of its own and makes it the working one, since calls such as
// vddbAppendEntityWithID take no database argument. The redraw requests and the input queue are
// shared by the whole process, so both are cleared before and after each test to keep one test's
// leftovers out of the next.
class VddbServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        vdhost::clearRedrawRequests();
        EdInputQueue::instance().clear();
    }
    void TearDown() override
    {
        vdhost::clearRedrawRequests();
        EdInputQueue::instance().clear();
        // The host must stop pointing at db before the fixture is destroyed, because db is a
        // member and dies with it.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // Adds a one-unit line on the given layer and returns its id. The layer has to exist already,
    // because setLayer looks it up by name.
    AcDbObjectId addLine(const wchar_t* layer = L"0")
    {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        AcDbObjectId id;
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns an id. The line is still open after the append, so its layer can
        // be set before close.
        EXPECT_EQ(vddbAppendEntityWithID(line, id, 1), Acad::eOk);
        EXPECT_EQ(line->setLayer(layer), Acad::eOk);
        line->close();
        return id;
    }

    AcDbDatabase db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VddbServicesTest, EraseAndRedraw)
{
    const AcDbObjectId line = addLine();
    // A null id must leave no redraw request behind; the valid id that follows adds exactly one.
    vddbRedrawEntity(AcDbObjectId(), 3);
    EXPECT_TRUE(vdhost::redrawRequests().empty());
    vddbRedrawEntity(line, 3);
    ASSERT_EQ(vdhost::redrawRequests().size(), 1u);
    EXPECT_EQ(vdhost::redrawRequests()[0].entity, line);
    {
        // Mode 3 has to highlight the line as well as record the request. The inner scope closes
        // the line again, since erasing needs it open for write.
        AcDbObjectPointer<AcDbLine> opened(line, AcDb::kForRead);
        EXPECT_TRUE(vdhost::isHighlighted(opened.object()));
    }
    // The result tells whether this call erased something: 1 the first time, 0 for a line already
    // erased and 0 for a null id.
    EXPECT_EQ(vddbEraseEntity(line), 1);
    EXPECT_EQ(vddbEraseEntity(line), 0);
    EXPECT_EQ(vddbEraseEntity(AcDbObjectId()), 0);
}

TEST_F(VddbServicesTest, LayerLocks)
{
    AcDbObjectId locked;
    ASSERT_EQ(vddbAddLayer(L"Закрытый", locked, 1, AcDb::kLnWtByLayer), Acad::eOk);
    {
        // The lock is set in a scope of its own so that the record is closed before the checks
        // below read it.
        AcDbObjectPointer<AcDbLayerTableRecord> layer(locked, AcDb::kForWrite);
        layer->setIsLocked(true);
    }
    const AcDbObjectId onLocked = addLine(L"Закрытый");
    const AcDbObjectId onZero = addLine(L"0");
    // One function takes the id of a layer, the other the id of an entity whose layer it looks up.
    // A null id counts as not locked in both.
    EXPECT_EQ(vddbIsLayerLocked(locked), 1);
    EXPECT_EQ(vddbIsEntityLayerLocked(onLocked), 1);
    EXPECT_EQ(vddbIsEntityLayerLocked(onZero), 0);
    EXPECT_EQ(vddbIsLayerLocked(db.clayer()), 0);
    EXPECT_EQ(vddbIsLayerLocked(AcDbObjectId()), 0);
    EXPECT_EQ(vddbIsEntityLayerLocked(AcDbObjectId()), 0);
}

TEST_F(VddbServicesTest, TableStylesAreFoundByName)
{
    AcDbObjectId id;
    ASSERT_EQ(vddbGetTableStyleIdFromString(L"Standard", id), 1);
    EXPECT_EQ(id, db.tablestyle());
    const AcDbObjectId kept = id;
    // A failed lookup returns 0 and leaves the caller's id as it was, which is why the earlier
    // value is kept for comparison.
    EXPECT_EQ(vddbGetTableStyleIdFromString(L"Нет такого", id), 0);
    EXPECT_EQ(id, kept);
    {
        // With the whole table style dictionary gone, even "Standard" must give 0. The named
        // objects dictionary is closed first so that the lookup can open it.
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(named->remove(L"ACAD_TABLESTYLE"), Acad::eOk);
        named->close();
    }
    EXPECT_EQ(vddbGetTableStyleIdFromString(L"Standard", id), 0);
}

TEST_F(VddbServicesTest, CommonPropertyNames)
{
    // Ids 1280 and 1302 share one text, so the mapping cannot be reversed from text to id.
    const struct
    {
        LONG id;
        const wchar_t* text;
    } known[] = {{1280, L"Цвет"},        {1302, L"Цвет"},         {1281, L"Слой"},
                 {1282, L"Тип линии"},   {1283, L"Масштаб типа линий"}, {1299, L"Стиль печати"},
                 {1300, L"Вес линий"},   {1301, L"Гиперссылка"},  {1399, L"Материал"},
                 {1400, L"Визуальный стиль"}};
    for (const auto& k : known)
    {
        BSTR name = nullptr;
        ASSERT_EQ(vdutGetCommonEntityPropertiesDisplayName(k.id, name), 1) << k.id;
        EXPECT_STREQ(name, k.text);
        // On success the caller owns the string and has to free it.
        SysFreeString(name);
    }
    // 1284 falls in the gap between 1283 and 1299, and 1401 is just past the last known id. For
    // these the name stays null, so there is nothing to free.
    for (LONG unknown : {1284, 0, -1, 1401})
    {
        BSTR name = nullptr;
        EXPECT_EQ(vdutGetCommonEntityPropertiesDisplayName(unknown, name), 0) << unknown;
        EXPECT_EQ(name, nullptr);
    }
}

TEST_F(VddbServicesTest, NameListsSkipExternalAndUnnamedRecords)
{
    {
        AcDbObjectPointer<AcDbLinetypeTable> table(db.linetypeTableId(), AcDb::kForWrite);
        // A vertical bar marks a name that comes from an external reference, so "PLAN|DASHED" must
        // be missing from the list below while "Штрих" appears.
        for (const wchar_t* name : {L"Штрих", L"PLAN|DASHED"})
        {
            auto* record = new AcDbLinetypeTableRecord();
            record->setName(name);
            ASSERT_EQ(table->add(record), Acad::eOk);
            // After add the table owns the record, so it is closed and not deleted.
            record->close();
        }
    }
    {
        AcDbObjectPointer<AcDbTextStyleTable> table(db.textStyleTableId(), AcDb::kForWrite);
        // A shape file record has no name, and the text style list has to leave it out.
        auto* shape = new AcDbTextStyleTableRecord();
        shape->setIsShapeFile(true);
        shape->setFileName(L"ltypeshp.shx");
        ASSERT_EQ(table->add(shape), Acad::eOk);
        shape->close();
    }
    AcDbObjectId style;
    ASSERT_EQ(vddbAddTextStyle(style, L"Надписи", L"romans.shx", 0, 1, 0, 0), Acad::eOk);

    CStringArray linetypes;
    // An entry put in beforehand shows that the names are appended and the array is not emptied
    // first.
    linetypes.Add(L"before");
    vdutGetLineTypeNames(linetypes);
    EXPECT_EQ(toVector(linetypes),
              (std::vector<std::wstring>{L"before", L"ByBlock", L"ByLayer", L"Continuous", L"Штрих"}));
    CStringArray styles;
    vdutGetTextStyleNames(styles);
    EXPECT_EQ(toVector(styles), (std::vector<std::wstring>{L"Standard", L"Надписи"}));
    CStringArray dimStyles;
    vdutGetDimStyleNames(dimStyles);
    EXPECT_EQ(toVector(dimStyles), (std::vector<std::wstring>{L"Standard"}));
}

TEST_F(VddbServicesTest, PolylineVerticesByIndex)
{
    // No vertex lies at the origin, so an origin returned below can only mean that no vertex was
    // found.
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 1));
    points.append(AcGePoint3d(5, 0, 2));
    points.append(AcGePoint3d(5, 5, 3));
    auto* made = new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
    AcDbObjectId id;
    ASSERT_EQ(vddbAppendEntityWithID(made, id, 1), Acad::eOk);
    made->close(); // its vertices become objects of the database
    AcDb3dPolyline* polyline = nullptr;
    ASSERT_EQ(acdbOpenObject(polyline, id, AcDb::kForWrite), Acad::eOk);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(vdutAcDb3dPolylineGetAt(polyline, i), points[i]) << i;
    EXPECT_EQ(vdutAcDb3dPolylineGetAt(polyline, 3), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(vdutAcDb3dPolylineGetAt(polyline, 100), AcGePoint3d(0, 0, 0));

    // Setting a vertex returns the point now stored there. Index 3 is one past the end: the call
    // returns the origin and the last vertex keeps its value.
    EXPECT_EQ(vdutAcDb3dPolylineSetAt(polyline, 1, AcGePoint3d(7, 8, 9)), AcGePoint3d(7, 8, 9));
    EXPECT_EQ(vdutAcDb3dPolylineGetAt(polyline, 1), AcGePoint3d(7, 8, 9));
    EXPECT_EQ(vdutAcDb3dPolylineSetAt(polyline, 3, AcGePoint3d(1, 1, 1)), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(vdutAcDb3dPolylineGetAt(polyline, 2), points[2]);
    polyline->close();
    EXPECT_EQ(vdutAcDb3dPolylineGetAt(nullptr, 0), AcGePoint3d(0, 0, 0));
}

TEST_F(VddbServicesTest, YesNoPrompt)
{
    // Each typed answer is paired with the opposite default, so "Да" with default 0 must give 1
    // and cannot pass by falling back to the default. Only the Enter rows take the default.
    const struct
    {
        const wchar_t* input; // null: Enter
        int defaultYes;
        int answer;
    } cases[] = {{nullptr, 1, 1}, {nullptr, 0, 0}, {L"Да", 0, 1}, {L"y", 0, 1},
                 {L"Нет", 1, 0},  {L"N", 1, 0},    {L"_No", 1, 0}, {L"yes", 0, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input != nullptr ? std::wstring(c.input).size() : 0);
        EdInputQueue::instance().clear();
        if (c.input == nullptr)
            EdInputQueue::instance().pushEnter();
        else
            EdInputQueue::instance().pushText(c.input);
        // -1 is neither answer, so a call that never writes the result is noticed.
        int answer = -1;
        EXPECT_EQ(vdutPromptYesNo(L"Удалить?", answer, c.defaultYes), 1);
        EXPECT_EQ(answer, c.answer);
        ASSERT_FALSE(EdInputQueue::instance().prompts().empty());
        // The default is shown in angle brackets, so the prompt text changes with defaultYes.
        EXPECT_EQ(EdInputQueue::instance().prompts().back(),
                  c.defaultYes != 0 ? L"Удалить? [Да/Нет] <Да>: " : L"Удалить? [Да/Нет] <Нет>: ");
    }
    EdInputQueue::instance().clear();
    // Cancel is told apart from "No" by the return value 0, and the caller's variable keeps its 7.
    EdInputQueue::instance().pushCancel();
    int answer = 7;
    EXPECT_EQ(vdutPromptYesNo(L"Удалить?", answer, 1), 0);
    EXPECT_EQ(answer, 7);
}
} // namespace
} // namespace vddbServicesTest
