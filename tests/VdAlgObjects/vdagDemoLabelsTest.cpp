// The labels of the demo's road: the drawing's standard label set with minor stations every 20
// on its major generator and generators of geometry points and PIs, the design checks on (a
// "Г" mark at both PIs), the output scale that sizes the texts; what the road's labels show.

#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentLabelSet.h"
#include "vdagDemo.h"
#include "vdobFunctions.h"
#include "vdutProject.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdSysVars.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <string>
#include <vector>

namespace vdagDemoLabelsTest
{
namespace
{
using Gen = VdRsAlignmentGenerator;

class DemoLabelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        doc = acDocManager->createDocument();
        db = doc->database();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        previousView = vdhost::viewState();
        vdhost::EdViewState view = previousView;
        view.viewDir = AcGeVector3d(0, 0, 1);
        ASSERT_TRUE(vdhost::setViewState(view));
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        acDocManager->closeAll();
        vdhost::unloadAllModules();
        vdhost::setViewState(previousView);
    }

    AcDbObjectId road()
    {
        AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForRead);
        EXPECT_EQ(model.openStatus(), Acad::eOk);
        for (const AcDbObjectId& id : model->entityIds())
            if (id.objectClass() == VdDbAlignment::desc())
                return id;
        return AcDbObjectId::kNull;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
    vdhost::EdViewState previousView;
};

TEST_F(DemoLabelsTest, TheRoadIsLabelledAndChecked)
{
    ASSERT_EQ(vdagAddDemoAlignment(db), Acad::eOk);
    AcDbObjectPointer<VdDbAlignment> alignment(road(), AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    const VdDbAlignmentLabelSet& labels = alignment->labelSet();
    std::vector<int> types;
    for (int i = 0; i < labels.count(); ++i)
        types.push_back(labels.at(i)->generatorType());
    EXPECT_EQ(types, (std::vector<int>{Gen::kMajorStations, Gen::kStartEnd, Gen::kGeometryPoints, Gen::kIntersectionPoints}));
    ASSERT_EQ(labels.at(0)->minorCount(), 1);
    EXPECT_EQ(labels.at(0)->minorAt(0)->step(), 20.0);
    EXPECT_EQ(alignment->checkError(), 1);
    EXPECT_EQ(vdobGetOutputScale(db), 6.0);

    // The texts of the labels: the stations 1 to 18 (the short station 8+80 keeps its whole
    // numbers), the start and end stations and the texts of the geometry points and PIs.
    AcArray<void*> entities;
    ASSERT_TRUE(alignment->modelLabels(entities, 0));
    std::set<std::wstring> texts;
    for (void* entity : entities)
    {
        if (auto* text = AcDbMText::cast(static_cast<AcDbEntity*>(entity)))
            texts.insert(std::wstring(text->contentsConst()));
        delete static_cast<AcDbEntity*>(entity);
    }
    for (int station = 1; station <= 18; ++station)
        EXPECT_EQ(texts.count(L"ПК " + std::to_wstring(station)), 1u) << station;
    EXPECT_GT(texts.size(), 20u);
    // Each PI's label gives its number and its curve: the radius, the length with both
    // transitions (120 + 300 + 120 and 100 + 220 + 100 m) and the tangent.
    const auto labelOf = [&texts](const std::wstring& start)
    {
        for (const std::wstring& text : texts)
            if (text.rfind(start, 0) == 0)
                return text;
        return std::wstring();
    };
    for (const auto& [pi, radius, length] : {std::tuple(L"ВУ1", L"Р-600", L"К-540.00"),
                                             std::tuple(L"ВУ2", L"Р-450", L"К-420.00")})
    {
        const std::wstring label = labelOf(pi);
        EXPECT_NE(label.find(radius), std::wstring::npos) << label.size();
        EXPECT_NE(label.find(length), std::wstring::npos) << label.size();
        EXPECT_NE(label.find(L"Т-"), std::wstring::npos) << label.size();
    }

    // Both PIs deflect: the standard checks mark each with "Г".
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    AcDbObjectPointer<VdDbAlignmentErrorStyle> checks(alignment->errorStyleId(), AcDb::kForRead);
    ASSERT_EQ(checks.openStatus(), Acad::eOk);
    checks->draw(&context.worldDraw(), alignment.object(), AcDbObjectId::kNull);
    int marks = 0;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText && p.text == L"Г")
            ++marks;
    EXPECT_EQ(marks, 2);
    EXPECT_EQ(alignment->errorGsMarkerArray().length(), 2);
}
} // namespace
} // namespace vdagDemoLabelsTest
