// The corridor label generator: what a connected label style offers for points, links and
// shapes (values in order with their types, anchors in order), the answers of the three
// callbacks from the module-wide layout data, and the generator's filing.

#include "CorridorDrawingTest.h"

#include "VdDbLabelStyle.h"
#include "VdRsCorridorGenerator.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"

#include "db/DwgMemoryFiler.h"
#include "mfc/COleVariant.h"

#include "RefusedReads.h"

#include <cmath>
#include <string>
#include <vector>

namespace vdRsCorridorGeneratorTest
{
using Generator = VdRsCorridorGenerator;

// One shape for both lists, so a single equality works for values and anchors alike. The caption
// is held as a wstring so that comparing two entries compares their letters and not pointers.
struct Offered
{
    std::wstring caption;
    int type; // value type, or anchor number
};

// Reads the values back by index, so the vector keeps the order of offering and a comparison with
// a table catches a missing, extra or moved entry. The editor flag is checked on the way, since
// the tables have no column for it.
std::vector<Offered> valuesOf(const VdStFeatureData& data)
{
    std::vector<Offered> values;
    for (int i = 0; i < data.valueCount(); ++i)
    {
        EXPECT_EQ(data.valueUseInEditor(i), 1);
        values.push_back({data.valueAt(i)->name().GetString(), data.valueAt(i)->valueType()});
    }
    return values;
}

std::vector<Offered> anchorsOf(const VdStFeatureData& data)
{
    std::vector<Offered> anchors;
    for (int i = 0; i < data.locationCount(); ++i)
        anchors.push_back({data.locationCaption(i).GetString(), static_cast<int>(data.locationNumber(i))});
    return anchors;
}

// The vector comparisons in the tests rest on this: same length, then equal entries at equal
// places.
bool operator==(const Offered& a, const Offered& b)
{
    return a.caption == b.caption && a.type == b.type;
}

// The captions double as lookup keys, since getValue finds a value by its name. In the tests that
// read them back, captions of type 1 answer with text and the other types with a double.
const std::vector<Offered> kPointValues = {
    {L"Текущий код точки", 1},
    {L"Все коды точки", 1},
    {L"Описание текущего кода точки", 1},
    {L"Смещение точки элемента конструкции", 3},
    {L"Направление смещения точки элемента конструкции", 1},
    {L"Относительная отметка точки элемента конструкции", 5},
    {L"Абсолютная отметка точки элемента конструкции", 5},
};
// The number beside each caption is what getLocation takes to resolve that anchor, so it must stay
// tied to its caption even if the order changes.
const std::vector<Offered> kPointAnchors = {
    {L"Положение метки", 0}, {L"Верхний край вида сечения", 1}, {L"Нижний край вида сечения", 2}};
// These strings must match letter for letter, the description caption with "зена" included: the
// form with "звена" is used further down as a name that finds nothing.
const std::vector<Offered> kLinkValues = {
    {L"Текущий код звена", 1},
    {L"Все коды звена", 1},
    {L"Описание текущего кода зена", 1},
    {L"Длина звена", 3},
    {L"Длина откоса звена", 3},
    {L"Уклон", 10},
    {L"Смещение начальной точки звена", 3},
    {L"Направление смещения начальной точки звеня", 1},
    {L"Относительная отметка начальной точки звена", 5},
    {L"Абсолютная отметка начальной точки звена", 5},
    {L"Смещение конечной точки звена", 3},
    {L"Направление смещения конечной точки звеня", 1},
    {L"Относительная отметка конечной точки звена", 5},
    {L"Абсолютная отметка конечной точки звена", 5},
    {L"Изменение отметки звена", 5},
};
// Start, middle, end in three runs: on the element itself (3 to 5), on the top edge of the view (6
// to 8) and on the bottom edge (9 to 11). The numbers continue after the point anchors 0 to 2, so
// one callback can tell them apart.
const std::vector<Offered> kLinkAnchors = {{L"Начало", 3},
                                           {L"Середина", 4},
                                           {L"Конец", 5},
                                           {L"Верхний край вида сечения - в начале", 6},
                                           {L"Верхний край вида сечения - посередине", 7},
                                           {L"Верхний край вида сечения - в конце", 8},
                                           {L"Нижний край вида сечения - в начале", 9},
                                           {L"Нижний край вида сечения - посередине", 10},
                                           {L"Нижний край вида сечения - в конце", 11}};
// Anchor 0 is shared with the points, while the values have captions of their own.
const std::vector<Offered> kShapeValues = {{L"Текущий код фигуры", 1},
                                           {L"Все коды фигуры", 1},
                                           {L"Описание текущего кода фигуры", 1},
                                           {L"Площадь фигуры", 8}};
const std::vector<Offered> kShapeAnchors = {{L"Положение метки", 0}};

class CorridorGeneratorTest : public CorridorDrawingTest
{
protected:
    // The layout data is static and shared by the tests, so each starts from a fresh one. The
    // style starts out connected as a link, and the point captions and anchors are read through
    // that same connection later: the answers do not depend on which kind was connected.
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        Generator::layout_data = Generator::LayoutData();
        Generator::connectToLabelStyleLink(&style);
    }
    // The static data would outlive the test, so its values are cleared here before the base
    // fixture goes.
    void TearDown() override
    {
        Generator::layout_data = Generator::LayoutData();
        CorridorDrawingTest::TearDown();
    }

    VdStFeatureData& data() { return style.layout().featureData(); }

    // getValue returns 1 even for a name it does not know, so the check of the variant's type is
    // what exposes a wrong caption: the fresh variant would still be empty instead of VT_R8.
    double number(const wchar_t* name)
    {
        COleVariant value;
        EXPECT_EQ(data().getValue(name, value, nullptr), 1);
        EXPECT_EQ(value.vt, VT_R8) << CString(name).toUtf8();
        return value.dblVal;
    }
    // The string is copied out because the variant frees its own when it goes out of scope.
    std::wstring text(const wchar_t* name)
    {
        COleVariant value;
        EXPECT_EQ(data().getValue(name, value, nullptr), 1);
        EXPECT_EQ(value.vt, VT_BSTR) << CString(name).toUtf8();
        return CString(value.bstrVal).GetString();
    }

    VdDbLabelStyle style;
};

// Each connect empties what was connected before and offers its kind's values and anchors in
// their fixed order; the member connect follows the generator type; disconnecting empties.
TEST_F(CorridorGeneratorTest, ConnectOffersEachKindsValuesAndAnchorsInOrder)
{
    const struct
    {
        Generator::GeneratorType type;
        void (*connect)(VdDbLabelStyle*);
        const std::vector<Offered>* values;
        const std::vector<Offered>* anchors;
    } kinds[] = {
        {Generator::kGeneratorPoint, &Generator::connectToLabelStylePoint, &kPointValues, &kPointAnchors},
        {Generator::kGeneratorLink, &Generator::connectToLabelStyleLink, &kLinkValues, &kLinkAnchors},
        {Generator::kGeneratorShape, &Generator::connectToLabelStyleShape, &kShapeValues, &kShapeAnchors},
    };
    for (const auto& kind : kinds)
    {
        // In the first round the style still holds the 15 link values from SetUp, so the 7 point
        // values match only if the connect emptied it first.
        kind.connect(&style);
        EXPECT_EQ(valuesOf(data()), *kind.values) << kind.type;
        EXPECT_EQ(anchorsOf(data()), *kind.anchors) << kind.type;
        EXPECT_NE(data().featureGetValueFunc(), nullptr);

        // In the point row this is the same connection twice: a connect that merely appended would
        // leave 14 values instead of 7.
        Generator::connectToLabelStylePoint(&style); // something else first
        Generator generator;
        generator.setGeneratorType(kind.type, AcDbObjectId::kNull);
        generator.connectToLabelStyle(&style);
        EXPECT_EQ(valuesOf(data()), *kind.values) << kind.type;
    }
    Generator other;
    // The loop ended with the shape row, so shape values are what an ignored type must leave
    // behind.
    other.setGeneratorType(static_cast<Generator::GeneratorType>(3), AcDbObjectId::kNull);
    other.connectToLabelStyle(&style); // an unknown type leaves the shape connection
    EXPECT_EQ(valuesOf(data()), kShapeValues);
    Generator::disconnectFromLabelStyle(&style);
    EXPECT_EQ(data().valueCount(), 0);
    EXPECT_EQ(data().locationCount(), 0);
}

// The link of the worked example: from (10, 100) to (14, 99) with the origin at its start and
// scales 1, in a design section whose origin lies at elevation 150; then mirrored to (6, 99),
// then vertical.
TEST_F(CorridorGeneratorTest, LinkValuesFromTheLayoutData)
{
    // The callbacks read this data when asked, so a change made through the reference shows in the
    // next getValue without connecting again.
    Generator::LayoutData& d = Generator::layout_data;
    d.code = L"Верх";
    d.codes = L"Верх, Покрытие";
    d.description = L"верх покрытия";
    d.originElevation = 150.0;
    // Offsets and elevations are relative to the origin (10, 100): the start becomes (0, 0) and
    // the end (14 - 10, 99 - 100) = (4, -1).
    d.startOffsetElevation = AcGePoint2d(0.0, 0.0);
    d.endOffsetElevation = AcGePoint2d(4.0, -1.0);
    EXPECT_EQ(text(L"Текущий код звена"), L"Верх");
    EXPECT_EQ(text(L"Все коды звена"), L"Верх, Покрытие");
    EXPECT_EQ(text(L"Описание текущего кода зена"), L"верх покрытия");
    // The length is the horizontal run, 4; the slope length is the root of 4² + 1²; the slope is
    // rise over run, -1 / 4 = -0.25.
    EXPECT_EQ(number(L"Длина звена"), 4.0);
    EXPECT_DOUBLE_EQ(number(L"Длина откоса звена"), std::sqrt(17.0));
    EXPECT_DOUBLE_EQ(number(L"Уклон"), -0.25);
    EXPECT_DOUBLE_EQ(number(L"Изменение отметки звена"), -1.0);
    EXPECT_EQ(number(L"Смещение начальной точки звена"), 0.0);
    // An offset of exactly 0 counts as the right side.
    EXPECT_EQ(text(L"Направление смещения начальной точки звеня"), L"Право");
    EXPECT_EQ(number(L"Смещение конечной точки звена"), 4.0);
    EXPECT_EQ(text(L"Направление смещения конечной точки звеня"), L"Право");
    EXPECT_EQ(number(L"Относительная отметка конечной точки звена"), -1.0);
    // Absolute elevation is the origin's plus the relative one: 150 + 0 at the start, 150 - 1 at
    // the end.
    EXPECT_EQ(number(L"Абсолютная отметка начальной точки звена"), 150.0);
    EXPECT_EQ(number(L"Абсолютная отметка конечной точки звена"), 149.0);

    // The run keeps its sign in the slope, -1 / -4 = 0.25, but not in the length, which stays 4.
    d.endOffsetElevation = AcGePoint2d(-4.0, -1.0);
    EXPECT_EQ(text(L"Направление смещения конечной точки звеня"), L"Лево");
    EXPECT_DOUBLE_EQ(number(L"Уклон"), 0.25);
    EXPECT_EQ(number(L"Длина звена"), 4.0);

    // With no run there is nothing to divide by, and the slope answers 0; the slope length is then
    // the drop alone, 3.
    d.endOffsetElevation = AcGePoint2d(0.0, -3.0);
    EXPECT_EQ(number(L"Длина звена"), 0.0);
    EXPECT_EQ(number(L"Уклон"), 0.0);
    EXPECT_EQ(number(L"Длина откоса звена"), 3.0);
}

// Point and shape values; the code, all-codes and description captions of every kind read the
// same fields; a name that is no caption (letter case counts) leaves the value untouched.
TEST_F(CorridorGeneratorTest, PointAndShapeValuesAndUnknownNames)
{
    Generator::LayoutData& d = Generator::layout_data;
    d.code = L"Бровка";
    d.codes = L"Бровка, Край";
    d.description = L"край";
    // A positive offset with the left side: a point's side is read from its own field, whereas a
    // link's follows from the sign of its offset.
    d.offset = 1.0;
    d.offsetSide = L"Лево";
    d.relativeElevation = 5.0;
    d.originElevation = 150.0;
    d.area = 4.0;
    for (const wchar_t* name : {L"Текущий код точки", L"Текущий код звена", L"Текущий код фигуры"})
        EXPECT_EQ(text(name), L"Бровка");
    for (const wchar_t* name : {L"Все коды точки", L"Все коды звена", L"Все коды фигуры"})
        EXPECT_EQ(text(name), L"Бровка, Край");
    for (const wchar_t* name :
         {L"Описание текущего кода точки", L"Описание текущего кода зена", L"Описание текущего кода фигуры"})
        EXPECT_EQ(text(name), L"край");
    EXPECT_EQ(number(L"Смещение точки элемента конструкции"), 1.0);
    EXPECT_EQ(text(L"Направление смещения точки элемента конструкции"), L"Лево");
    EXPECT_EQ(number(L"Относительная отметка точки элемента конструкции"), 5.0);
    EXPECT_EQ(number(L"Абсолютная отметка точки элемента конструкции"), 155.0);
    EXPECT_EQ(number(L"Площадь фигуры"), 4.0);

    for (const wchar_t* name : {L"Нет такого", L"текущий код точки", L"Описание текущего кода звена"})
    {
        // The preset 7.5 tells a value left alone from one that was set to 0 or emptied, which the
        // return value of 1 cannot.
        COleVariant value(7.5);
        EXPECT_EQ(data().getValue(name, value, nullptr), 1);
        EXPECT_EQ(value.vt, VT_R8);
        EXPECT_EQ(value.dblVal, 7.5) << CString(name).toUtf8();
    }
}

// Anchors from (2, 10) to (6, 14): the element anchors always, the edge anchors only inside a
// section view, where resolving one turns the direction to the X axis; numbers above 11 and
// edge anchors outside a view leave the point as it was.
TEST_F(CorridorGeneratorTest, AnchorsAndDirection)
{
    // The middle anchors take the mean of both ends, (4, 12). Edge anchors keep the x of start,
    // middle or end and take y from the view: 30 at the top, -5 at the bottom.
    Generator::LayoutData& d = Generator::layout_data;
    d.startPoint = AcGePoint2d(2.0, 10.0);
    d.endPoint = AcGePoint2d(6.0, 14.0);
    d.direction = AcGeVector2d(4.0, 4.0);
    d.bottomElevation = -5.0;
    d.topElevation = 30.0;
    // A point no anchor here resolves to, so an unwritten result is recognisable.
    const AcGePoint2d untouched(-99.0, -99.0);
    const struct
    {
        unsigned long anchor;
        AcGePoint2d inView;
        bool edge;
    } cases[] = {
        {0, {2, 10}, false},  {3, {2, 10}, false}, {4, {4, 12}, false},  {5, {6, 14}, false},
        {1, {2, 30}, true},   {6, {2, 30}, true},  {7, {4, 30}, true},   {8, {6, 30}, true},
        {2, {2, -5}, true},   {9, {2, -5}, true},  {10, {4, -5}, true},  {11, {6, -5}, true},
        {12, untouched, false},
    };
    AcGeVector2d direction;
    for (const auto& c : cases)
    {
        for (const int inView : {0, 1})
        {
            d.inSectionView = inView;
            // getLocation sets this flag and getFeatureDirection reads it, so the location must be
            // asked first. Clearing it keeps a 1 from the previous edge anchor out of this case.
            d.onViewEdge = 0;
            AcGePoint2d point = untouched;
            EXPECT_EQ(data().getLocation(c.anchor, point, nullptr), 1);
            const AcGePoint2d expected = c.edge && inView == 0 ? untouched : c.inView;
            EXPECT_EQ(point, expected) << c.anchor << " in view " << inView;
            EXPECT_EQ(d.onViewEdge, c.edge && inView == 1 ? 1 : 0) << c.anchor;
            EXPECT_EQ(data().getFeatureDirection(direction, c.anchor), 1);
            // Off the edge the direction comes back as stored, (4, 4), without being scaled to
            // unit length.
            EXPECT_EQ(direction, d.onViewEdge != 0 ? AcGeVector2d(1, 0) : AcGeVector2d(4, 4)) << c.anchor;
        }
    }
}

// Filed and read back, the type and the base part come back; a newer version is refused with
// 301 and changes nothing, and so is every damaged stream.
TEST_F(CorridorGeneratorTest, Filing)
{
    Generator written;
    // The name belongs to the base part and the type to the generator's own, so the two together
    // show that both parts were filed.
    written.setName(L"Звенья");
    written.setGeneratorType(Generator::kGeneratorShape, AcDbObjectId::kNull);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Generator read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.generatorType(), Generator::kGeneratorShape);
    EXPECT_EQ(read.name(), CString(L"Звенья"));

    // Version 1 after the base part.
    vdhost::DwgMemoryFiler newer;
    // The base part is filed by a plain base object, then the version and the type byte are added
    // by hand. The stream is well formed up to the version, so the refusal comes after the base
    // part has been read, and the old name must survive that.
    VdRsLabelGenerator base;
    ASSERT_EQ(base.dwgOutFields(&newer), Acad::eOk);
    newer.writeUInt32(1);
    newer.writeUInt8(1);
    newer.rewind();
    Generator kept;
    kept.setGeneratorType(Generator::kGeneratorLink, AcDbObjectId::kNull);
    kept.setName(L"Прежний");
    EXPECT_EQ(kept.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(kept.generatorType(), Generator::kGeneratorLink);
    EXPECT_EQ(kept.name(), CString(L"Прежний"));

    checkRefusedRecordReads(written, kept, "corridor generator");

    // Copies carry the type and the base part.
    const Generator copy(written);
    EXPECT_EQ(copy.generatorType(), Generator::kGeneratorShape);
    // The target still has its link type and old name, so the new name shows that assignment
    // replaces the base part too.
    kept = written;
    EXPECT_EQ(kept.name(), CString(L"Звенья"));
}
} // namespace vdRsCorridorGeneratorTest
