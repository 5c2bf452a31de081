#pragma once
// What the tests of label components share: a labelled object whose anchor points, directions,
// values and reversed flag the test sets, the feature-data callbacks that hand them out, and a
// fixture with its own working drawing and the styles module loaded.

#include "StoreTestSupport.h"

#include "VdRsLabelEntity.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vdLabelTest
{
// The labelled object as the callbacks see it.
struct LabelledObject
{
    std::map<unsigned long, AcGePoint2d> points; // an anchor without a point answers 0
    AcGeVector2d direction{1.0, 0.0};
    std::map<unsigned long, AcGeVector2d> directionsAt; // for the direction-on-location callback
    int reversed = 0;
    std::map<std::wstring, COleVariant> values; // a name without a value answers 0
    int valueCalls = 0;
    std::vector<unsigned long> locationCalls;
};

inline LabelledObject g_labelled;

inline int labelLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity*)
{
    g_labelled.locationCalls.push_back(anchor);
    const auto found = g_labelled.points.find(anchor);
    if (found == g_labelled.points.end())
        return 0;
    point = found->second;
    return 1;
}

inline int labelValue(const CString& name, COleVariant& value, const VdStValue*)
{
    ++g_labelled.valueCalls;
    const auto found = g_labelled.values.find(static_cast<const wchar_t*>(name));
    if (found == g_labelled.values.end())
        return 0;
    value = found->second;
    return 1;
}

inline int labelDirection(AcGeVector2d& direction)
{
    direction = g_labelled.direction;
    return 1;
}

inline int labelDirectionAt(AcGeVector2d& direction, unsigned long anchor)
{
    const auto found = g_labelled.directionsAt.find(anchor);
    direction = found != g_labelled.directionsAt.end() ? found->second : g_labelled.direction;
    return 1;
}

inline int labelReversed(int& reversed)
{
    reversed = g_labelled.reversed;
    return 1;
}

// A working drawing of its own, a fresh labelled object and a layout without owner: anchors 0
// and 1 registered, location, value and reversed callbacks, the world X axis as reference
// direction (orientationReference 2) and no output scaling.
class LabelTest : public vdStoreTest::StoreTest
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        g_labelled = LabelledObject();
        g_labelled.points[0] = AcGePoint2d(10, 20);
        m_layout = std::make_unique<VdRsLabelLayout>(nullptr);
        VdStFeatureData& data = m_layout->featureData();
        data.locationAppend(L"Начало", 0);
        data.locationAppend(L"Конец", 1);
        data.setFeatureGetLocationFunc(labelLocation);
        data.setFeatureGetValueFunc(labelValue);
        data.setFeatureGetIsGraphReversedFunc(labelReversed);
        m_layout->orientationReference().setValue(2);
        m_layout->useScale().setValue(0);
    }
    void TearDown() override
    {
        m_layout.reset();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    std::unique_ptr<VdRsLabelLayout> m_layout;
};

inline void expectPoint(const AcGePoint2d& actual, double x, double y, const char* what = "")
{
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
}
} // namespace vdLabelTest
