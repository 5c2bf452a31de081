#pragma once
// A drawing with the geology module loaded in which the geology sample line's class is
// registered for the test when the module does not register it yet, and a line added to model
// space through given vertices.

#include "GeologyTestSupport.h"

#include "VdDbGeologySampleLine.h"

#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <initializer_list>

class SampleLineTestBase : public GeologyTest
{
protected:
    void SetUp() override
    {
        GeologyTest::SetUp();
        m_registered = acrxClassDictionary->at(L"VdDbGeologySampleLine") == nullptr;
        if (m_registered)
        {
            VdDbGeologySampleLine::rxInit();
            acrxBuildClassHierarchy();
        }
    }
    void TearDown() override
    {
        VdDbGeologySampleLine::layout_data = VdDbGeologySampleLine::LayoutData();
        acDocManager->closeAll();
        if (m_registered && acrxClassDictionary->at(L"VdDbGeologySampleLine") != nullptr)
            deleteAcRxClass(VdDbGeologySampleLine::desc());
        GeologyTest::TearDown();
    }

    static AcGePoint2dArray vertices(std::initializer_list<AcGePoint2d> list)
    {
        AcGePoint2dArray array;
        for (const AcGePoint2d& p : list)
            array.append(p);
        return array;
    }

    AcDbObjectId addLine(std::initializer_list<AcGePoint2d> points, const AcDbObjectId& styleId = AcDbObjectId::kNull)
    {
        auto* line = new VdDbGeologySampleLine;
        line->setVertices(vertices(points));
        line->setStyleId(styleId);
        return addToModelSpace(line);
    }

private:
    bool m_registered = false;
};
