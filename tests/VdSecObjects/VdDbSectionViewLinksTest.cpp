// The section view's links: listing itself in its sample line and view group with an override
// in every cross section of the line; erasing and unerasing (the lists, the overrides given
// back on unerase without doubling one undo restored, the locked layer, the line switch put back
// as it was); names compared without case; the view-name template (values, and no value
// instead of an abort when the container does not open); and the sample line's operations that
// open its views (updateAllView, viewNextName).

#include "VdDbSampleLineTestSupport.h"

#include "AbortRecorder.h"

#include "VdDbSectionViewGroup.h"
#include "VdRsCrossSectionOverride.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vddbFunctions.h"
#include "vdscFunctions.h"
#include "vdstValueFunctions.h"

#include <memory>

namespace vdDbSectionViewLinksTest
{
namespace
{
class SectionViewLinksTest : public SampleLineTest
{
protected:
    void TearDown() override
    {
        vdscSetLineRactorActive(1);
        VdDbSectionView::clearLayoutData();
        SampleLineTest::TearDown();
    }
    // A view of the line in the group (neither lists it yet).
    AcDbObjectId newView(const AcDbObjectId& line, const AcDbObjectId& group) const
    {
        auto* view = new VdDbSectionView;
        view->setSampleLineId(line);
        view->setSectionViewGroupId(group);
        return addToModelSpace(view);
    }
    AcDbObjectId newGroup() const { return addToModelSpace(new VdDbSectionViewGroup); }
    int listedByLine(const AcDbObjectId& line, const AcDbObjectId& view) const
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        AcDbObjectIdArray views;
        open->viewGetObjectIdArray(views);
        int count = 0;
        for (const AcDbObjectId& id : views)
            count += id == view ? 1 : 0;
        return count;
    }
    int listedByGroup(const AcDbObjectId& group, const AcDbObjectId& view) const
    {
        AcDbObjectPointer<VdDbSectionViewGroup> open(group, AcDb::kForRead);
        return open->viewContains(view);
    }
    // 1 when the section has an override for the view; -1 when it has more than one.
    int overrides(const AcDbObjectId& section, const AcDbObjectId& view) const
    {
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForRead);
        int count = 0;
        for (int i = 0; i < open->overrideCount(); ++i)
            count += open->overrideAt(i)->sourceObjectId() == view ? 1 : 0;
        return count > 1 ? -1 : count;
    }
    Acad::ErrorStatus erase(const AcDbObjectId& id, bool erasing) const
    {
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite, true), Acad::eOk);
        const Acad::ErrorStatus es = entity->erase(erasing);
        entity->close();
        return es;
    }
};

TEST_F(SectionViewLinksTest, ReferencesListTheViewAndGiveEverySectionAnOverride)
{
    const AcDbObjectId line = addLineAt(50.0);
    const AcDbObjectId ground = addSection(line, L"Земля", {AcGePoint2d(-10.0, 100.0), AcGePoint2d(10.0, 101.0)});
    const AcDbObjectId design = addSection(line, L"Проект", {AcGePoint2d(-5.0, 100.5), AcGePoint2d(5.0, 100.5)});
    const AcDbObjectId group = newGroup();
    const AcDbObjectId view = newView(line, group);
    {
        AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
        EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
    }
    EXPECT_EQ(listedByLine(line, view), 2); // the line's list takes what it is given
    EXPECT_EQ(listedByGroup(group, view), 1);
    EXPECT_EQ(overrides(ground, view), 1);
    EXPECT_EQ(overrides(design, view), 1);
    EXPECT_EQ(vdscIsLineRactorActive(), 1);
    EXPECT_EQ(vdscIsSectionRactorActive(), 1);

    // A view whose line does not open answers 0 and lists itself nowhere.
    const AcDbObjectId lost = newView(AcDbObjectId::kNull, group);
    AcDbObjectPointer<VdDbSectionView> open(lost, AcDb::kForWrite);
    EXPECT_EQ(open->updateReferences(nullptr, nullptr), 0);
    EXPECT_EQ(listedByGroup(group, lost), 0);
}

// Erasing unlists the view from line and group and drops the sections' overrides; unerasing
// lists it again and gives each section its override back, once, also where undo already put
// one back.
TEST_F(SectionViewLinksTest, EraseAndUneraseKeepListsAndOverrides)
{
    const AcDbObjectId line = addLineAt(50.0);
    const AcDbObjectId ground = addSection(line, L"Земля", {AcGePoint2d(-10.0, 100.0), AcGePoint2d(10.0, 101.0)});
    const AcDbObjectId design = addSection(line, L"Проект", {AcGePoint2d(-5.0, 100.5), AcGePoint2d(5.0, 100.5)});
    const AcDbObjectId group = newGroup();
    const AcDbObjectId view = newView(line, group);
    {
        AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForWrite);
        ASSERT_EQ(open->updateReferences(nullptr, nullptr), 1);
    }

    ASSERT_EQ(erase(view, true), Acad::eOk);
    EXPECT_EQ(listedByLine(line, view), 0);
    EXPECT_EQ(listedByGroup(group, view), 0);
    EXPECT_EQ(overrides(ground, view), 0);
    EXPECT_EQ(overrides(design, view), 0);

    // As undo would: one section has its override back before the view is unerased.
    {
        AcDbObjectPointer<VdDbCrossSection> open(ground, AcDb::kForWrite);
        ASSERT_NE(open->overrideAppend(view), nullptr);
    }
    ASSERT_EQ(erase(view, false), Acad::eOk);
    EXPECT_EQ(listedByLine(line, view), 1);
    EXPECT_EQ(listedByGroup(group, view), 1);
    EXPECT_EQ(overrides(ground, view), 1);
    EXPECT_EQ(overrides(design, view), 1);
}

// The line switch goes back to what it was before the erase, whichever value that was.
TEST_F(SectionViewLinksTest, EraseLeavesTheLineSwitchAsItWas)
{
    const AcDbObjectId line = addLineAt(50.0);
    const AcDbObjectId view = newView(line, AcDbObjectId::kNull);
    for (const int before : {0, 1})
    {
        vdscSetLineRactorActive(before);
        ASSERT_EQ(erase(view, true), Acad::eOk);
        EXPECT_EQ(vdscIsLineRactorActive(), before);
        ASSERT_EQ(erase(view, false), Acad::eOk);
        EXPECT_EQ(vdscIsLineRactorActive(), before);
    }
}

// A line on a locked layer keeps its views: erase and unerase answer 87 and change nothing.
TEST_F(SectionViewLinksTest, ALockedLineRefusesTheErase)
{
    const AcDbObjectId line = addLineAt(50.0);
    const AcDbObjectId view = newView(line, AcDbObjectId::kNull);
    {
        AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForWrite);
        ASSERT_EQ(open->updateReferences(nullptr, nullptr), 1);
    }
    lockedLayer(L"Заперт");
    putOnLayer(line, L"Заперт");
    EXPECT_EQ(erase(view, true), Acad::eOnLockedLayer);
    EXPECT_EQ(listedByLine(line, view), 1);
    AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForRead);
    EXPECT_FALSE(open->isErased());
}

TEST_F(SectionViewLinksTest, NamesAndTheNameTemplate)
{
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        alignment->setName(L"Трасса 1");
    }
    const AcDbObjectId line = addLineAt(150.0);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setName(L"Линия 3");
    }
    const AcDbObjectId a = addView(line);
    const AcDbObjectId b = addView(line);
    {
        AcDbObjectPointer<VdDbSectionView> open(a, AcDb::kForWrite);
        open->setName(L"Окно");
        open->setName(L"ОКНО");
        EXPECT_EQ(open->name(), CString(L"Окно"));
        AcDbObjectPointer<VdDbSectionView> other(b, AcDb::kForWrite);
        other->setName(L"окно (1)");
    }
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_EQ(open->viewNextName(L"Окно"), CString(L"Окно (2)"));
        EXPECT_EQ(open->viewNextName(L"Сечение"), CString(L"Сечение"));
    }

    const auto token = [](VdSt::ValueType type, const wchar_t* name) {
        std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
        return value->formatString();
    };
    const CString content = token(VdSt::kValueString, L"Название трассы") + L" / " +
                            token(VdSt::kValueString, L"Название линии сечения") + L" / " +
                            token(VdSt::kValueStation, L"Пикет линии сечения");
    VdStFeatureData data;
    VdDbSectionView::connectToViewNameData(data);
    AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
    VdDbAlignment* alignment = open->alignment(AcDb::kForRead);
    ASSERT_NE(alignment, nullptr);
    const CString station = vddbStationToString(open->station(), alignment, 0, nullptr);
    alignment->close();
    VdDbSectionView::fillLayoutData(open.object());
    EXPECT_EQ(vdstContentToDisplay(content, &data), CString(L"Трасса 1 / Линия 3 / ") + station);

    // A line whose container does not open gives empty values, never the fatal abort.
    VdDbSampleLine orphan;
    orphan.setName(L"Сирота");
    AbortRecorder aborts;
    VdDbSectionView::fillLayoutData(&orphan);
    EXPECT_EQ(vdstContentToDisplay(content, &data), CString(L" /  / "));
    EXPECT_TRUE(aborts.messages().empty());
    VdDbSectionView::clearLayoutData();
}

// The line's updateAllView takes the dynamic windows of its views again: the offsets from the
// line, the elevations from its sections; a view with fixed windows keeps them.
TEST_F(SectionViewLinksTest, UpdateAllViewTakesTheDynamicWindows)
{
    const AcDbObjectId line = addLineAt(50.0, 12.0, 25.0);
    addSection(line, L"Земля", {AcGePoint2d(-10.0, 12.3), AcGePoint2d(10.0, 17.9)});
    const AcDbObjectId dynamic = addView(line, -30.0, 30.0, 100.0, 200.0);
    const AcDbObjectId fixed = addView(line, -30.0, 30.0, 100.0, 200.0);
    {
        AcDbObjectPointer<VdDbSectionView> open(dynamic, AcDb::kForWrite);
        open->setOffsetDynamic(1);
        open->setElevationDynamic(1);
    }
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        open->updateAllView();
    }
    AcDbObjectPointer<VdDbSectionView> d(dynamic, AcDb::kForRead);
    EXPECT_NEAR(d->leftOffset(), -12.0, 1e-9);
    EXPECT_NEAR(d->rightOffset(), 25.0, 1e-9);
    EXPECT_EQ(d->datumElevation(), 5.0);
    EXPECT_EQ(d->maximumElevation(), 25.0);
    AcDbObjectPointer<VdDbSectionView> f(fixed, AcDb::kForRead);
    EXPECT_EQ(f->leftOffset(), -30.0);
    EXPECT_EQ(f->datumElevation(), 100.0);
}
} // namespace
} // namespace vdDbSectionViewLinksTest
