// Label layouts and the component base: defaults, naming and reuse of names, anchors (the
// cycle test, refusal of a component as its own anchor, re-anchoring to the labelled object,
// resolution through cycles and missing names in stored data), the reference direction in each
// mode, drawing, copying and the filing of the layout and of a component's base part.

#include "StoreTestSupport.h"

#include "VdRsLabelEntity.h"
#include "VdRsLabelLayout.h"
#include "VdStConstants.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/DwgMemoryFiler.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdRsLabelLayoutTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// Names of the components in the order they were drawn.
std::vector<std::wstring> g_drawn;

// A component kind for the tests: one anchor (entity and point), placed at its anchor point plus
// an offset; point code c lies c units above that.
class LayoutTestMark : public VdRsLabelEntity
{
public:
    explicit LayoutTestMark(VdSt::LabelEntityType kind = VdSt::kLabelEntityLine, const wchar_t* name = L"")
        : VdRsLabelEntity(nullptr), m_kind(kind)
    {
        if (*name != L'\0')
            setName(name);
    }

    VdSt::LabelEntityType type() const override { return m_kind; }
    VdRsLabelEntity* clone() const override { return new LayoutTestMark(*this); }
    int isAnchor(const CString& name) const override { return m_anchorEntity == name ? 1 : 0; }
    void removeAnchor(const CString& name) override
    {
        assertWriteEnabled();
        if (m_anchorEntity == name)
        {
            m_anchorEntity = g_strObject;
            m_anchorPoint = featureAnchorNumber();
        }
    }
    int checkAnchor(const CString& name) const override { return checkAnchorEntities(name, {m_anchorEntity}); }
    AcDbEntity* acadEntity() const override
    {
        const AcGePoint2d at = acadPointLocation(0);
        if (at == g_ptUndefined2d)
            return nullptr;
        return new AcDbLine(AcGePoint3d(at.x, at.y, 0), AcGePoint3d(at.x + 1, at.y, 0));
    }
    AcGePoint2d acadPointLocation(Adesk::UInt8 pointCode) const override
    {
        const AcGePoint2d at = anchorPointLocation(m_anchorEntity, m_anchorPoint);
        if (at == g_ptUndefined2d)
            return at;
        return at + m_offset + AcGeVector2d(0, pointCode);
    }
    AcGeVector2d acadDirection() const override { return anchorDirection(m_anchorEntity, m_anchorPoint); }
    void drawEntity(AcGiWorldDraw*, AcDbEntity*) override
    {
        g_drawn.emplace_back(static_cast<const wchar_t*>(name()));
    }

    int setAnchorEntity(const CString& entity)
    {
        assertWriteEnabled();
        Adesk::UInt32 point = m_anchorPoint;
        if (!prepareAnchor(entity, point))
            return 0;
        m_anchorEntity = entity;
        m_anchorPoint = point;
        return 1;
    }
    // An anchor as stored data may hold it, without the cycle test.
    void storeAnchor(const CString& entity, unsigned long point)
    {
        m_anchorEntity = entity;
        m_anchorPoint = point;
    }
    CString anchorEntity() const { return m_anchorEntity; }
    unsigned long anchorPoint() const { return m_anchorPoint; }
    void setOffset(const AcGeVector2d& offset) { m_offset = offset; }

    using VdRsLabelEntity::dwgInFields;
    using VdRsLabelEntity::dwgOutFields;

private:
    VdSt::LabelEntityType m_kind;
    CString m_anchorEntity = g_strObject;
    unsigned long m_anchorPoint = 0;
    AcGeVector2d m_offset;
};

LayoutTestMark* markAt(const VdRsLabelLayout& layout, const wchar_t* name)
{
    return static_cast<LayoutTestMark*>(layout.at(CString(name)));
}

// Anchor n of the labelled object lies at (n, 100).
int layoutTestLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity*)
{
    if (anchor == 99)
        return 0;
    point.set(static_cast<double>(anchor), 100.0);
    return 1;
}

int layoutTestDirection(AcGeVector2d& direction)
{
    direction.set(3.0, 4.0);
    return 0;
}

int layoutTestDirectionAt(AcGeVector2d& direction, unsigned long anchor)
{
    direction.set(-1.0, static_cast<double>(anchor));
    return 0;
}

class VdRsLabelLayoutTest : public vdStoreTest::StoreTest
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override
    {
        acedSetCurrentUCS(AcGeMatrix3d::kIdentity);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdRsLabelLayoutTest, ANewLayoutHasItsDefaults)
{
    VdRsLabelLayout layout;
    EXPECT_EQ(layout.visibility().value(), 1);
    EXPECT_EQ(layout.useScale().value(), 1);
    EXPECT_EQ(layout.orientationReference().value(), 0u);
    EXPECT_EQ(layout.planReadableText().value(), 1);
    EXPECT_DOUBLE_EQ(layout.planReadableBias().value(), 110.0 * kPi / 180.0);
    EXPECT_EQ(layout.forceInsertionType().value(), 0u);
    EXPECT_EQ(layout.forceInsideCurve().value(), 0);
    EXPECT_EQ(layout.entityAllowedType(), 7);
    EXPECT_EQ(layout.allowDisplayTag(), 0);
    EXPECT_EQ(layout.allowInsideCurve(), 0);
    EXPECT_EQ(layout.allowStationData(), 0);
    EXPECT_EQ(layout.scaleViewHorizontalSD(), 1.0);
    EXPECT_EQ(layout.scaleViewVerticalSD(), 1.0);
    EXPECT_EQ(layout.count(), 0);
    EXPECT_EQ(layout.featureData().valueCount(), 0);
    EXPECT_EQ(layout.at(0), nullptr);

    LayoutTestMark mark;
    EXPECT_EQ(mark.name(), CString());
    EXPECT_EQ(mark.visibility().value(), 1);
    EXPECT_EQ(mark.isPlotGeneration().value(), 1);
    EXPECT_EQ(mark.displayMode().value(), 0u);
    EXPECT_EQ(mark.elevationSDString(), CString());
    EXPECT_EQ(mark.ownerLayout(), nullptr);
    EXPECT_EQ(mark.VdRsLabelEntity::acadEntity(), nullptr);
    EXPECT_EQ(mark.VdRsLabelEntity::acadDirection(), AcGeVector2d(1, 0));
}

// Unnamed components take their kind's caption and the smallest free number; a number freed by
// a removed component is given again.
TEST_F(VdRsLabelLayoutTest, UnnamedComponentsAreNumberedByKindAndNumbersAreReused)
{
    VdRsLabelLayout layout;
    struct Step
    {
        VdSt::LabelEntityType kind;
        const wchar_t* removeFirst; // removed before the component is appended
        const wchar_t* expected;
    };
    const Step steps[] = {
        {VdSt::kLabelEntityLine, nullptr, L"Отрезок.1"},
        {VdSt::kLabelEntityLine, nullptr, L"Отрезок.2"},
        {VdSt::kLabelEntityText, nullptr, L"Текст.1"},
        {VdSt::kLabelEntityBlock, nullptr, L"Блок.1"},
        {static_cast<VdSt::LabelEntityType>(9), nullptr, L"Примитив.1"},
        {VdSt::kLabelEntityLine, L"Отрезок.1", L"Отрезок.1"},
        {VdSt::kLabelEntityLine, nullptr, L"Отрезок.3"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "expected " << CString(step.expected).GetString());
        if (step.removeFirst != nullptr)
        {
            EXPECT_EQ(layout.removeAt(CString(step.removeFirst)), 1);
        }
        auto* mark = new LayoutTestMark(step.kind);
        ASSERT_EQ(layout.append(mark), 1);
        EXPECT_EQ(mark->name(), CString(step.expected));
        EXPECT_EQ(mark->ownerLayout(), &layout);
    }
    EXPECT_EQ(layout.count(), 6);
    EXPECT_EQ(layout.indexByName(L"Отрезок.1"), 4); // appended after the four others left
    EXPECT_EQ(layout.indexByName(L"отрезок.1"), -1);

    // Numbers in the extra list are passed over too.
    AcArray<CString> extra;
    extra.append(L"Текст.2");
    EXPECT_EQ(layout.nextEntityName(VdSt::kLabelEntityText, &extra), CString(L"Текст.3"));
    EXPECT_EQ(layout.nextEntityName(VdSt::kLabelEntityText, nullptr), CString(L"Текст.2"));

    // A name that is taken is refused and the component stays the caller's.
    auto twin = std::make_unique<LayoutTestMark>(VdSt::kLabelEntityText, L"Текст.1");
    EXPECT_EQ(layout.append(twin.get()), 0);
    EXPECT_EQ(twin->ownerLayout(), nullptr);
    EXPECT_EQ(layout.count(), 6);
}

TEST_F(VdRsLabelLayoutTest, NamesStayUniqueAndNonEmpty)
{
    VdRsLabelLayout layout;
    layout.append(new LayoutTestMark(VdSt::kLabelEntityLine, L"Ось"));
    auto* text = new LayoutTestMark(VdSt::kLabelEntityText, L"Подпись");
    layout.append(text);
    struct Case
    {
        const wchar_t* name;
        int result;
        const wchar_t* after;
    };
    const Case cases[] = {
        {L"<ОБЪЕКТ>", 0, L"Подпись"}, {L"", 0, L"Подпись"},         {L"Ось", 0, L"Подпись"},
        {L"Подпись", 1, L"Подпись"},  {L"Текст 100%s", 1, L"Текст 100%s"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "name " << CString(c.name).GetString());
        EXPECT_EQ(text->setName(c.name), c.result);
        EXPECT_EQ(text->name(), CString(c.after));
    }
    // Outside a layout any other name is free.
    LayoutTestMark loose;
    EXPECT_EQ(loose.setName(L"Ось"), 1);
}

// The base itself when free, else the base and the first free number in brackets; a base that
// holds a format directive is kept as text.
TEST_F(VdRsLabelLayoutTest, NextNameNumbersTakenBases)
{
    VdRsLabelLayout layout;
    for (const wchar_t* name : {L"Ось", L"Ось (1)", L"50%d", L"50%d (1)", L"%s%s"})
        layout.append(new LayoutTestMark(VdSt::kLabelEntityLine, name));
    AcArray<CString> extra;
    extra.append(L"Ось (2)");
    extra.append(L"Новый");
    struct Case
    {
        const wchar_t* base;
        bool withExtra;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Новый", false, L"Новый"},    {L"Новый", true, L"Новый (1)"}, {L"Ось", false, L"Ось (2)"},
        {L"Ось", true, L"Ось (3)"},     {L"50%d", false, L"50%d (2)"},  {L"%s%s", false, L"%s%s (1)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CString(c.base).GetString() << (c.withExtra ? " with extra" : ""));
        EXPECT_EQ(layout.nextName(c.base, c.withExtra ? &extra : nullptr), CString(c.expected));
    }
}

// The setters refuse a component as its own anchor, a missing one and any anchor that would
// close a cycle; the anchor then stays as it was.
TEST_F(VdRsLabelLayoutTest, AnchorsRefuseSelfMissingAndCycles)
{
    VdRsLabelLayout layout;
    layout.featureData().locationAppend(L"Вершина", 20);
    layout.featureData().locationAppend(L"Начало", 21);
    auto* a = new LayoutTestMark(VdSt::kLabelEntityLine, L"A");
    auto* b = new LayoutTestMark(VdSt::kLabelEntityText, L"B");
    auto* c = new LayoutTestMark(VdSt::kLabelEntityBlock, L"C");
    for (LayoutTestMark* mark : {a, b, c})
        ASSERT_EQ(layout.append(mark), 1);
    ASSERT_EQ(b->setAnchorEntity(L"A"), 1); // B on A
    EXPECT_EQ(b->anchorPoint(), 0u);        // a line's start
    ASSERT_EQ(c->setAnchorEntity(L"B"), 1); // C on B on A
    EXPECT_EQ(c->anchorPoint(), 3u);        // a text's top left
    EXPECT_EQ(a->isNameUsed(), 1);
    EXPECT_EQ(c->isNameUsed(), 0);

    struct Case
    {
        LayoutTestMark* mark;
        const wchar_t* anchor;
        int result;
        const wchar_t* anchorAfter;
        unsigned long pointAfter;
    };
    const Case cases[] = {
        {a, L"A", 0, L"<ОБЪЕКТ>", 0},         // itself
        {a, L"Нет", 0, L"<ОБЪЕКТ>", 0},       // no such component
        {a, L"B", 0, L"<ОБЪЕКТ>", 0},         // B stands on A
        {a, L"C", 0, L"<ОБЪЕКТ>", 0},         // C stands on A through B
        {c, L"A", 1, L"A", 0},                // A stands on the object: C on A, a line's start
        {a, L"<ОБЪЕКТ>", 1, L"<ОБЪЕКТ>", 20}, // the first registered anchor number
        {b, L"C", 1, L"C", 12},               // C no longer stands on B: a block's insertion point
        {a, L"B", 0, L"<ОБЪЕКТ>", 20},        // B on C on A
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << k.mark->name().GetString() << " on " << CString(k.anchor).GetString());
        EXPECT_EQ(k.mark->setAnchorEntity(k.anchor), k.result);
        EXPECT_EQ(k.mark->anchorEntity(), CString(k.anchorAfter));
        EXPECT_EQ(k.mark->anchorPoint(), k.pointAfter);
    }
}

// Removing a component returns the anchors that name it to the labelled object at the first
// registered anchor number, or at 0 when none is registered.
TEST_F(VdRsLabelLayoutTest, RemovingAnAnchorReturnsItsDependantsToTheObject)
{
    for (const bool registered : {true, false})
    {
        SCOPED_TRACE(registered ? "anchors registered" : "no anchors registered");
        VdRsLabelLayout layout;
        if (registered)
        {
            layout.featureData().locationAppend(L"Вершина", 41);
            layout.featureData().locationAppend(L"Начало", 21);
        }
        layout.append(new LayoutTestMark(VdSt::kLabelEntityLine));
        auto* text = new LayoutTestMark(VdSt::kLabelEntityText);
        layout.append(text);
        auto* other = new LayoutTestMark(VdSt::kLabelEntityText);
        layout.append(other);
        ASSERT_EQ(text->setAnchorEntity(L"Отрезок.1"), 1);
        other->storeAnchor(L"Текст.1", 5);

        EXPECT_EQ(layout.removeAt(CString(L"Нет")), 0);
        layout.removeAt(7); // outside the list: nothing happens
        EXPECT_EQ(layout.removeAt(CString(L"Отрезок.1")), 1);
        ASSERT_EQ(layout.count(), 2);
        EXPECT_EQ(text->anchorEntity(), g_strObject);
        EXPECT_EQ(text->anchorPoint(), registered ? 41u : 0u);
        EXPECT_EQ(other->anchorEntity(), CString(L"Текст.1"));
        EXPECT_EQ(other->anchorPoint(), 5u);
    }
}

// Anchors resolve through the chain of components; in stored data a cycle, a component named
// as its own anchor or a missing name gives the undefined point instead of endless recursion.
TEST_F(VdRsLabelLayoutTest, AnchorsResolveAndStoredCyclesGiveTheUndefinedPoint)
{
    VdRsLabelLayout layout;
    layout.featureData().setFeatureGetLocationFunc(layoutTestLocation);
    layout.featureData().setFeatureGetDirectionFunc(layoutTestDirection);
    auto* a = new LayoutTestMark(VdSt::kLabelEntityLine, L"A");
    auto* b = new LayoutTestMark(VdSt::kLabelEntityText, L"B");
    for (LayoutTestMark* mark : {a, b})
        layout.append(mark);
    a->storeAnchor(g_strObject, 7);
    a->setOffset(AcGeVector2d(1, 1));
    b->storeAnchor(L"A", 2);
    b->setOffset(AcGeVector2d(10, 0));
    // A at (7, 100) + (1, 1); its point 2 two above; B ten to the right of that.
    EXPECT_EQ(a->acadPointLocation(0), AcGePoint2d(8, 101));
    EXPECT_EQ(b->acadPointLocation(0), AcGePoint2d(18, 103));
    EXPECT_EQ(b->acadDirection(), AcGeVector2d(3, 4));
    a->storeAnchor(g_strObject, 99); // the callback has no point for it
    EXPECT_EQ(a->acadPointLocation(0), g_ptUndefined2d);
    EXPECT_EQ(b->acadPointLocation(0), g_ptUndefined2d);

    struct Case
    {
        const char* what;
        const wchar_t* anchorOfA;
        const wchar_t* anchorOfB;
        int othersMayAnchor; // checkAnchor of A for a third component
    };
    const Case cases[] = {
        {"a cycle of two", L"B", L"A", 0},
        {"its own anchor", L"A", L"<ОБЪЕКТ>", 0},
        {"a missing name", L"Нет", L"A", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        a->storeAnchor(c.anchorOfA, 0);
        b->storeAnchor(c.anchorOfB, 0);
        EXPECT_EQ(a->acadPointLocation(0), g_ptUndefined2d);
        EXPECT_EQ(a->acadDirection(), AcGeVector2d(0, 0));
        EXPECT_EQ(a->acadEntity(), nullptr);
        // The cycle test ends too, refusing what it cannot settle.
        EXPECT_EQ(a->checkAnchor(L"P"), c.othersMayAnchor);
        g_drawn.clear();
        layout.drawLayout(nullptr, nullptr);
        EXPECT_EQ(g_drawn, (std::vector<std::wstring>{L"A", L"B"}));
    }
}

// The reference direction by orientation reference, against hand values.
TEST_F(VdRsLabelLayoutTest, ReferenceDirectionFollowsTheOrientationReference)
{
    struct Case
    {
        const char* what;
        Adesk::UInt32 reference;
        bool direction;
        bool directionAt;
        double ucsAngle;
        AcGeVector2d expected;
    };
    const double c30 = std::cos(kPi / 6);
    const double s30 = std::sin(kPi / 6);
    const Case cases[] = {
        {"feature without callbacks", 0, false, false, 0, AcGeVector2d(1, 0)},
        {"feature direction", 0, true, false, 0, AcGeVector2d(3, 4)},
        {"feature direction on location wins", 0, true, true, 0, AcGeVector2d(-1, 21)},
        {"direction on location alone", 0, false, true, 0, AcGeVector2d(-1, 21)},
        {"current UCS turned by 30 degrees", 1, true, true, kPi / 6, AcGeVector2d(c30, s30)},
        {"world UCS", 1, false, false, 0, AcGeVector2d(1, 0)},
        {"world axis whatever the callbacks", 2, true, true, kPi / 6, AcGeVector2d(1, 0)},
        {"an unknown reference", 7, true, true, 0, AcGeVector2d(1, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::rotation(c.ucsAngle, AcGeVector3d::kZAxis, AcGePoint3d(5, 6, 0))),
                  Acad::eOk);
        VdRsLabelLayout layout;
        layout.orientationReference().setValue(c.reference);
        if (c.direction)
            layout.featureData().setFeatureGetDirectionFunc(layoutTestDirection);
        if (c.directionAt)
            layout.featureData().setFeatureGetDirectionOnLocationFunc(layoutTestDirectionAt);
        const AcGeVector2d got = layout.referenceDirection(21);
        EXPECT_NEAR(got.x, c.expected.x, 1e-12);
        EXPECT_NEAR(got.y, c.expected.y, 1e-12);
    }
}

TEST_F(VdRsLabelLayoutTest, OrderDrawingAndBuiltEntities)
{
    VdRsLabelLayout layout;
    layout.featureData().setFeatureGetLocationFunc(layoutTestLocation);
    for (const wchar_t* name : {L"A", L"B", L"C"})
        layout.append(new LayoutTestMark(VdSt::kLabelEntityLine, name));
    EXPECT_EQ(layout.moveEntityUp(0), 0);
    EXPECT_EQ(layout.moveEntityDown(2), 0);
    EXPECT_EQ(layout.moveEntityDown(5), 0);
    EXPECT_EQ(layout.moveEntityUp(2), 1);   // A C B
    EXPECT_EQ(layout.moveEntityDown(0), 1); // C A B
    g_drawn.clear();
    layout.drawLayout(nullptr, nullptr);
    EXPECT_EQ(g_drawn, (std::vector<std::wstring>{L"C", L"A", L"B"}));

    markAt(layout, L"A")->storeAnchor(g_strObject, 99); // builds nothing
    markAt(layout, L"B")->storeAnchor(g_strObject, 4);
    AcArray<void*> built;
    EXPECT_EQ(layout.getAcadEntities(built), 0);
    ASSERT_EQ(built.length(), 2);
    std::unique_ptr<AcDbLine> first(static_cast<AcDbLine*>(built[0]));
    std::unique_ptr<AcDbLine> second(static_cast<AcDbLine*>(built[1]));
    EXPECT_EQ(first->startPoint(), AcGePoint3d(0, 100, 0)); // C at anchor 0
    EXPECT_EQ(second->startPoint(), AcGePoint3d(4, 100, 0));
}

// The leader of a dragged label runs from anchor 12 to anchor 13; without a location callback
// both ends are the origin.
TEST_F(VdRsLabelLayoutTest, DraggedLabelDrawsItsLeader)
{
    for (const bool withCallback : {true, false})
    {
        SCOPED_TRACE(withCallback ? "with location callback" : "without");
        VdRsLabelLayout layout;
        layout.append(new LayoutTestMark(VdSt::kLabelEntityLine, L"A"));
        if (withCallback)
            layout.featureData().setFeatureGetLocationFunc(layoutTestLocation);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        g_drawn.clear();
        layout.drawDragged(&context.worldDraw(), nullptr);
        EXPECT_TRUE(g_drawn.empty());
        ASSERT_EQ(list.primitives().size(), 1u);
        const auto& leader = list.primitives()[0];
        EXPECT_EQ(leader.kind, vdhost::GiPrimitive::kPolyline);
        const std::vector<AcGePoint3d> expected =
            withCallback ? std::vector<AcGePoint3d>{AcGePoint3d(12, 100, 0), AcGePoint3d(13, 100, 0)}
                         : std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)};
        EXPECT_EQ(leader.points, expected);
    }
}

TEST_F(VdRsLabelLayoutTest, CopiesCloneTheComponentsForTheirOwnStyle)
{
    VdRsLabelLayout source;
    source.featureData().locationAppend(L"Вершина", 20);
    source.featureData().setFeatureGetLocationFunc(layoutTestLocation);
    source.setViewScaleSD(2.0, 0.5);
    source.setAllowStationData(1);
    auto* a = new LayoutTestMark(VdSt::kLabelEntityLine, L"A");
    source.append(a);
    a->setAnchorEntity(g_strObject);
    auto* b = new LayoutTestMark(VdSt::kLabelEntityText, L"B");
    source.append(b);
    b->setAnchorEntity(L"A");
    b->setDescription(L"Подпись оси");

    VdRsLabelLayout target;
    target.append(new LayoutTestMark(VdSt::kLabelEntityBlock, L"Старый"));
    target = source;
    const VdRsLabelLayout constructed(source);
    for (const VdRsLabelLayout* copy : {static_cast<const VdRsLabelLayout*>(&target), &constructed})
    {
        ASSERT_EQ(copy->count(), 2);
        EXPECT_EQ(copy->at(CString(L"Старый")), nullptr);
        LayoutTestMark* copyB = markAt(*copy, L"B");
        ASSERT_NE(copyB, nullptr);
        EXPECT_NE(copyB, b);
        EXPECT_EQ(copyB->ownerLayout(), copy);
        EXPECT_EQ(copyB->description(), CString(L"Подпись оси"));
        EXPECT_EQ(copyB->anchorEntity(), CString(L"A"));
        EXPECT_EQ(copy->scaleViewHorizontalSD(), 2.0);
        EXPECT_EQ(copy->scaleViewVerticalSD(), 0.5);
        EXPECT_EQ(copy->allowStationData(), 1);
        EXPECT_EQ(copy->featureData().locationNumber(0), 20u);
        // The copy's B resolves through the copy's A.
        markAt(*copy, L"A")->setOffset(AcGeVector2d(0, 1));
        EXPECT_EQ(copyB->acadPointLocation(0), AcGePoint2d(20, 101));
    }
    EXPECT_EQ(b->acadPointLocation(0), AcGePoint2d(20, 100));
}

// A layout with changed settings survives the filer; a stored component of an unknown kind is
// refused and leaves the layout as it was, its components the very same objects; a count past
// the stream is refused before anything is made.
TEST_F(VdRsLabelLayoutTest, LayoutFilingRoundTripsAndRefusesWhatItCannotRead)
{
    VdRsLabelLayout source;
    source.visibility().setValue(0);
    source.displayMode().setValue(2);
    source.useScale().setValue(0);
    source.orientationReference().setValue(1);
    source.planReadableText().setValue(0);
    source.planReadableBias().setValue(0.5);
    source.forceInsertionType().setValue(3);
    source.forceInsideCurve().setValue(1);
    source.setEntityAllowedType(5);
    source.setAllowDisplayTag(1);
    source.setAllowInsideCurve(1);
    source.setAllowStationData(1);
    source.setViewScaleSD(4.0, 8.0);
    {
        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        VdRsLabelLayout read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(read.visibility().value(), 0);
        EXPECT_EQ(read.displayMode().value(), 2u);
        EXPECT_EQ(read.useScale().value(), 0);
        EXPECT_EQ(read.orientationReference().value(), 1u);
        EXPECT_EQ(read.planReadableText().value(), 0);
        EXPECT_EQ(read.planReadableBias().value(), 0.5);
        EXPECT_EQ(read.forceInsertionType().value(), 3u);
        EXPECT_EQ(read.forceInsideCurve().value(), 1);
        EXPECT_EQ(read.entityAllowedType(), 5);
        EXPECT_EQ(read.allowDisplayTag(), 1);
        EXPECT_EQ(read.allowInsideCurve(), 1);
        EXPECT_EQ(read.allowStationData(), 1);
        EXPECT_EQ(read.count(), 0);
        EXPECT_EQ(read.scaleViewHorizontalSD(), 1.0); // not filed
    }

    source.append(new LayoutTestMark(static_cast<VdSt::LabelEntityType>(9), L"Чужой"));
    {
        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        VdRsLabelLayout read;
        auto* kept = new LayoutTestMark(VdSt::kLabelEntityLine, L"Был");
        read.append(kept);
        read.setEntityAllowedType(3);
        EXPECT_EQ(read.dwgInFields(&filer), Acad::eIllegalEntityType);
        ASSERT_EQ(read.count(), 1);
        EXPECT_EQ(read.at(0), kept);
        EXPECT_EQ(read.entityAllowedType(), 3);
        EXPECT_EQ(read.visibility().value(), 1);
    }
    {
        // A default layout's fields with a component count the stream cannot hold.
        vdhost::DwgMemoryFiler huge;
        huge.writeUInt32(2);
        VdRsLabelLayout fields;
        fields.textStyle().dwgOutFields(&huge);
        fields.visibility().dwgOutFields(&huge);
        fields.displayMode().dwgOutFields(&huge);
        fields.useScale().dwgOutFields(&huge);
        fields.layer().dwgOutFields(&huge);
        fields.orientationReference().dwgOutFields(&huge);
        fields.planReadableText().dwgOutFields(&huge);
        fields.planReadableBias().dwgOutFields(&huge);
        fields.forceInsertionType().dwgOutFields(&huge);
        fields.forceInsideCurve().dwgOutFields(&huge);
        huge.writeUInt8(7);
        huge.writeBoolean(false);
        huge.writeBoolean(false);
        huge.writeBoolean(false);
        huge.writeInt32(2147483647);
        huge.rewind();
        VdRsLabelLayout read;
        EXPECT_EQ(read.dwgInFields(&huge), Acad::eFilerError);
        EXPECT_EQ(read.count(), 0);
    }
}

// The base part of a component: round trip, the version 1 subset, a newer version refused.
TEST_F(VdRsLabelLayoutTest, ComponentBaseFilingLadder)
{
    LayoutTestMark source(VdSt::kLabelEntityText, L"Подпись");
    source.setDescription(L"Над осью");
    source.visibility().setValue(0);
    source.isPlotGeneration().setValue(0);
    source.displayMode().setValue(4);
    source.elevationSD().setValue(L"Отметка");
    source.startElevationSD().setValue(L"Начало");
    source.endElevationSD().setValue(L"Конец");

    struct Case
    {
        const char* what;
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        bool base;  // name, description, visibility, plot generation read
        bool later; // display mode and the station-data names read
    };
    const Case cases[] = {
        {"current", 2, Acad::eOk, true, true},
        {"version 1", 1, Acad::eOk, true, false},
        {"version 0", 0, Acad::eOk, false, false},
        {"newer", 3, Acad::eMakeMeProxy, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        vdhost::DwgMemoryFiler filer;
        if (c.version == 2)
        {
            ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
        }
        else
        {
            filer.writeUInt32(c.version);
            if (c.version != 0)
            {
                filer.writeString(L"Подпись");
                filer.writeString(L"Над осью");
                VdStPropertyBoolean(0).dwgOutFields(&filer);
                VdStPropertyBoolean(0).dwgOutFields(&filer);
                VdStPropertyEnum(4).dwgOutFields(&filer);
                VdStPropertyString(L"Отметка").dwgOutFields(&filer);
            }
        }
        filer.rewind();
        LayoutTestMark read(VdSt::kLabelEntityText, L"Старое");
        EXPECT_EQ(read.dwgInFields(&filer), c.status);
        EXPECT_EQ(read.name(), CString(c.base ? L"Подпись" : L"Старое"));
        EXPECT_EQ(read.description(), CString(c.base ? L"Над осью" : L""));
        EXPECT_EQ(read.visibility().value(), c.base ? 0 : 1);
        EXPECT_EQ(read.isPlotGeneration().value(), c.base ? 0 : 1);
        EXPECT_EQ(read.displayMode().value(), c.later ? 4u : 0u);
        EXPECT_EQ(read.elevationSDString(), CString(c.later ? L"Отметка" : L""));
        EXPECT_EQ(read.startElevationSDString(), CString(c.later ? L"Начало" : L""));
        EXPECT_EQ(read.endElevationSDString(), CString(c.later ? L"Конец" : L""));
    }
}
} // namespace
} // namespace vdRsLabelLayoutTest
