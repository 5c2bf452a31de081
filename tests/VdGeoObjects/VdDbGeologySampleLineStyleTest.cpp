// The geology sample line style: its four components in both lists, the stroke and its filing
// through the versions, the removal of the two borehole projection components of the older
// six-component layout, and copies that own their components.
#include "GeologyTestSupport.h"

#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySampleLineStyle.h"
#include "VdDbTreeNode.h"
#include "VdGoObjectManager.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vdDbGeologySampleLineStyleTest
{
class SampleLineStyleTest : public GeologyTest
{
};

const wchar_t* const kNames[] = {L"Сегмент", L"Штрих", L"Вершина", L"Стрелка направления",
                                 L"Проекция выработки", L"Линия проекции выработки"};

// A stored style: the object style's record with `planCount` and `otherCount` components
// named from kNames (component i visible when i is odd), no hatch lists, then the version and
// the given doubles.
std::vector<std::uint8_t> storedStyle(AcDbDatabase* db, int planCount, int otherCount, Adesk::UInt32 version,
                                      std::initializer_list<double> values)
{
    VdDbGeologySampleLineStyle model;
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    model.VdDbStyleObject::dwgOutFields(&filer);
    filer.writeUInt32(1); // the object style's version without hatch lists
    for (int count : {planCount, otherCount})
    {
        filer.writeInt32(count);
        for (int i = 0; i < count; ++i)
            VdRsDisplayStyle(kNames[i], nullptr, i % 2, 0).dwgOutFields(&filer);
    }
    filer.writeUInt32(version);
    for (double value : values)
        filer.writeDouble(value);
    return filer.bytes();
}

// Segment and strokes on, vertices and arrows off, in plan and in other views alike; the
// stroke 10; no component 4 or 5.
TEST_F(SampleLineStyleTest, NewStyleComponentsInEveryView)
{
    VdDbGeologySampleLineStyle style;
    EXPECT_EQ(style.stroke(), 10.0);
    EXPECT_EQ(style.displayHatchStyle2dCount(), 0);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext plan(list);
    vdhost::GiDisplayContext shaded(list);
    shaded.setRegenType(kAcGiHideOrShadeCommand);
    for (AcGiWorldDraw* draw : {&plan.worldDraw(), &shaded.worldDraw()})
    {
        ASSERT_NE(style.displaySegment(draw), nullptr);
        EXPECT_EQ(style.displaySegment(draw)->visible(), 1);
        EXPECT_EQ(style.displayStroke(draw)->visible(), 1);
        EXPECT_EQ(style.displayVertex(draw)->visible(), 0);
        EXPECT_EQ(style.displayArrow(draw)->visible(), 0);
        EXPECT_EQ(style.displayArrow(draw)->name(), CString(L"Стрелка направления"));
        EXPECT_EQ(style.displayBoreholeProjection(draw), nullptr);
        EXPECT_EQ(style.displayBoreholeProjectionLine(draw), nullptr);
    }
    EXPECT_EQ(style.displaySegment(&plan.worldDraw()), style.displayStyle2dAt(0));
    EXPECT_EQ(style.displayVertex(&shaded.worldDraw()), style.displayStyle3dAt(2));
}

// The stroke and the components file and read back; clones and copies own their components;
// a newer version answers 301 and changes nothing.
TEST_F(SampleLineStyleTest, FilingRoundTripCopiesAndNewerVersion)
{
    auto* source = new VdDbGeologySampleLineStyle;
    source->setStroke(2.5);
    source->displayStyle3dAt(3)->setVisible(1);
    const AcDbObjectId id = addObject(source);
    AcDbObjectPointer<VdDbGeologySampleLineStyle> open(id, AcDb::kForRead);
    const std::vector<std::uint8_t> bytes = filed(*open.object());

    AcDbObjectPointer<VdDbGeologySampleLineStyle> read(addObject(new VdDbGeologySampleLineStyle), AcDb::kForWrite);
    ASSERT_EQ(readInto(*read.object(), bytes), Acad::eOk);
    EXPECT_EQ(read->stroke(), 2.5);
    EXPECT_EQ(read->displayStyle3dAt(3)->visible(), 1);
    EXPECT_EQ(filed(*read.object()), bytes);

    std::unique_ptr<AcRxObject> clone(open->clone());
    auto* copy = VdDbGeologySampleLineStyle::cast(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->stroke(), 2.5);
    copy->displayStyle3dAt(3)->setVisible(0);
    EXPECT_EQ(open->displayStyle3dAt(3)->visible(), 1);
    EXPECT_EQ(read->copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(read->copyFrom(db), Acad::eNotThatKindOfClass);
    open.close();

    const std::vector<std::uint8_t> before = filed(*read.object());
    EXPECT_EQ(readInto(*read.object(), storedStyle(db, 4, 4, 3, {1.0})), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filed(*read.object()), before);
}

// Older versions and layouts: version 1 takes the first of its two doubles, version 0 keeps
// the stroke; six components per list lose 4 and 5 from each list that holds them and keep the
// others' settings; lists stored shorter are completed.
TEST_F(SampleLineStyleTest, OlderVersionsAndLayouts)
{
    struct Case
    {
        const char* what;
        int planCount;
        int otherCount;
        Adesk::UInt32 version;
        std::initializer_list<double> values;
        double stroke;
    };
    const Case cases[] = {
        {"version 2, four components", 4, 4, 2, {3.0}, 3.0},
        {"version 1, two doubles", 4, 4, 1, {4.0, 99.0}, 4.0},
        {"version 0", 4, 4, 0, {}, 10.0},
        {"six components in both lists", 6, 6, 2, {5.0}, 5.0},
        {"six plan components, four others", 6, 4, 2, {5.0}, 5.0},
        {"six plan components, five others", 6, 5, 2, {5.0}, 5.0},
        {"six plan components, no others", 6, 0, 1, {6.0, 0.0}, 6.0},
        {"two components in each list", 2, 2, 2, {7.0}, 7.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AcDbObjectPointer<VdDbGeologySampleLineStyle> style(addObject(new VdDbGeologySampleLineStyle), AcDb::kForWrite);
        ASSERT_EQ(readInto(*style.object(), storedStyle(db, c.planCount, c.otherCount, c.version, c.values)), Acad::eOk);
        EXPECT_EQ(style->stroke(), c.stroke);
        ASSERT_EQ(style->displayStyle2dCount(), 4);
        ASSERT_EQ(style->displayStyle3dCount(), 4);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(style->displayStyle2dAt(i)->name(), CString(kNames[i])) << i;
            // Stored components keep their visibility (odd ones on); completed ones take the
            // defaults (vertex and arrow off).
            const int stored = i < c.planCount ? i % 2 : (i < 2 ? 1 : 0);
            EXPECT_EQ(style->displayStyle2dAt(i)->visible(), stored) << i;
        }
    }
}
// Records which objects were modified.
class ModifiedRecorder : public AcDbDatabaseReactor
{
public:
    void objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object) override
    {
        modified.push_back(object->objectId());
    }
    bool holds(const AcDbObjectId& id) const { return std::find(modified.begin(), modified.end(), id) != modified.end(); }
    std::vector<AcDbObjectId> modified;
};

// A style that no object uses redraws nothing; once a line of a listed site uses it, the line
// redraws.
TEST_F(SampleLineStyleTest, AReferencedStyleRedrawsItsLines)
{
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    VdGoObjectManager manager;
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId site = addSite(L"1");
    {
        AcDbObjectPointer<VdDbTreeNode> root(manager.root(db), AcDb::kForWrite);
        root->setAtReference(L"1", site);
    }
    const AcDbObjectId style = addObject(new VdDbGeologySampleLineStyle);
    const AcDbObjectId lineId = addToModelSpace(new VdDbGeologySampleLine);
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        line->setGeologySiteId(site);
    }
    ModifiedRecorder recorder;
    db->addReactor(&recorder);
    const auto update = [&]()
    {
        recorder.modified.clear();
        AcDbObjectPointer<VdDbGeologySampleLineStyle> open(style, AcDb::kForRead);
        open->referenceUpdate();
    };
    update();
    EXPECT_FALSE(recorder.holds(lineId));
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        line->setStyleId(style);
    }
    update();
    EXPECT_TRUE(recorder.holds(lineId));
    db->removeReactor(&recorder);
}
} // namespace vdDbGeologySampleLineStyleTest
