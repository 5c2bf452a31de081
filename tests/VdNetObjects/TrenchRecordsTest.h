#pragma once
// What the trench record tests share: a trench (not in a drawing) of the test's own with the
// networks module loaded, and a segment built from pipe runs given as plain values.

#include "NetModuleTest.h"
#include "VdDbNetTrench.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace trenchRecordsTest
{
// One pipe run: plan ends with the pipe bottom as z, ground above both ends, diameter,
// bedding and cover heights, work zone.
struct PipeRun
{
    AcGePoint3d start;
    AcGePoint3d end;
    double groundStart;
    double groundEnd;
    double diameter;
    double pouring = 0.0;
    double filingUp = 0.0;
    double workZone = 0.0;
};

// The vertices of a polyline in order.
inline std::vector<AcGePoint2d> vertices(const AcDbPolyline& polyline)
{
    std::vector<AcGePoint2d> points;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i)
    {
        AcGePoint2d point;
        polyline.getPointAt(i, point);
        points.push_back(point);
    }
    return points;
}

// What a record answers for a property number: 1 or 0 from the int, double and string getters,
// and from setting back, with the setter of its own type, the value just read.
struct PropertyKind
{
    int number;
    int asInt;
    int asDouble;
    int asString;
    int settable;
};

template <class Record> void expectPropertyKinds(Record& record, const std::vector<PropertyKind>& kinds)
{
    for (const PropertyKind& k : kinds)
    {
        const auto number = static_cast<typename Record::PropertyType>(k.number);
        int i = 0;
        double d = 0.0;
        CString s;
        EXPECT_EQ(record.getProperty(number, i), k.asInt) << k.number;
        EXPECT_EQ(record.getProperty(number, d), k.asDouble) << k.number;
        EXPECT_EQ(record.getProperty(number, s), k.asString) << k.number;
        const int stored = k.asInt != 0      ? record.setProperty(number, i)
                           : k.asDouble != 0 ? record.setProperty(number, d)
                                             : record.setProperty(number, s);
        EXPECT_EQ(stored, k.settable) << k.number;
    }
}

class TrenchRecordsTest : public netModuleTest::NetModuleTest
{
protected:
    VdRsNetTrenchSegment* addSegment(std::initializer_list<PipeRun> runs, double grade)
    {
        VdRsNetTrenchSegment* segment = m_trench.createNewSegment();
        segment->setGrade(grade);
        for (const PipeRun& run : runs)
            fill(segment->addParams(), run);
        return segment;
    }

    static void fill(VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* params, const PipeRun& run)
    {
        params->setStartPipeCoordinate(run.start);
        params->setEndPipeCoordinate(run.end);
        params->setStartElevation(run.groundStart);
        params->setEndElevation(run.groundEnd);
        params->setPipeDiameter(run.diameter);
        params->setPouringHeight(run.pouring);
        params->setFilingUpHeight(run.filingUp);
        params->setWorkZone(run.workZone);
    }

    VdDbNetTrench m_trench;
};
} // namespace trenchRecordsTest
