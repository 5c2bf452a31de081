// The serialisable geometry value classes: comparisons and indexes, kinds, the distances of
// the arc polyline, filing against hand-built bytes, one bulge per vertex through every
// change, and conversions to and from the host's polyline entities.

#include "ArchiveRoundTrip.h"
#include "HexBytes.h"

#include "VdGeArc3d.h"
#include "VdGeLine3d.h"
#include "VdGePoint2d.h"
#include "VdGePolyline2d.h"
#include "VdGePolyline2dWithArc.h"
#include "VdGePolyline3d.h"
#include "VdGePolyline3dWithArc.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace vdGeValueClassesTest
{
namespace
{
Bytes i32(int value)
{
    Bytes b(4);
    std::memcpy(b.data(), &value, 4); // the test machine is little-endian, as the files are
    return b;
}

Bytes f64(double value)
{
    Bytes b(8);
    std::memcpy(b.data(), &value, 8);
    return b;
}

TEST(VdGePoint, ExactComparisonAndIndexes)
{
    EXPECT_EQ(VdGePoint2d(1, 2) == VdGePoint2d(1, 2 + 1e-12), 0);
    EXPECT_EQ(VdGePoint2d(1, 2) != VdGePoint2d(1, 2 + 1e-12), 1);
    EXPECT_EQ(VdGePoint2d(1, 2) == VdGePoint2d(AcGePoint2d(1, 2)), 1);
    const VdGePoint2d p(3, 4);
    EXPECT_EQ(p[1], 4.0);
    EXPECT_EQ(p[5], 3.0);
    EXPECT_EQ(p[-1], 3.0);
    VdGePoint3d q(1, 2, 3);
    q[2] = 9;
    EXPECT_EQ(q[2], 9.0);
    EXPECT_EQ(q[7], 1.0);
    EXPECT_EQ(q.GetAcGePoint3dPlan(), AcGePoint3d(1, 2, 0));
}

TEST(VdGePolyline, KindsAndTheEmptyBase)
{
    EXPECT_EQ(VdGePolyline3d().GetType(), 0);
    EXPECT_EQ(VdGePolyline2d().GetType(), 1);
    EXPECT_EQ(VdGePolyline().GetType(), 2);
    EXPECT_EQ(VdGePolyline3dWithArc().GetType(), 3);
    EXPECT_EQ(VdGePolyline2dWithArc().GetType(), 4);
    const VdGePolyline base;
    EXPECT_EQ(base.GetPoint3dAt(3), VdGePoint3d(0, 0, 0));
    EXPECT_EQ(base.GetAcDbEntity(), nullptr);
    EXPECT_EQ(storeArchive([&](CArchive& ar) { const_cast<VdGePolyline&>(base).Serialize(ar); }), Bytes());
    // Registered by name for archives.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("VdGePolyline3dWithArc"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<VdGePolyline*>(made.get())->GetType(), 3);
}

TEST(VdGePolyline3dWithArc, DistancesAreMagnitudesWithinTheirRange)
{
    VdGePolyline3dWithArc polyline;
    EXPECT_EQ(polyline.GetArcDist(), 5.0);
    EXPECT_EQ(polyline.GetLineDist(), 0.0);
    const struct
    {
        double given, stored;
    } cases[] = {{-0.05, 0.1}, {0.0, 0.0}, {25000.0, 10000.0}, {-7.5, 7.5}, {0.1, 0.1}};
    for (const auto& c : cases)
    {
        polyline.SetArcDist(c.given);
        polyline.SetLineDist(c.given);
        EXPECT_EQ(polyline.GetArcDist(), c.stored) << c.given;
        EXPECT_EQ(polyline.GetLineDist(), c.stored) << c.given;
    }
}

TEST(VdGePolylineFiling, LayoutsAgainstHandBuiltBytes)
{
    VdGePolyline2d plane;
    plane.Add(1, 2);
    plane.Add(3, 4);
    plane.SetElevation(7.5);
    plane.SetClosed(1);
    EXPECT_EQ(storeArchive([&](CArchive& ar) { plane.Serialize(ar); }),
              i32(1) + f64(7.5) + i32(2) + f64(1) + f64(2) + f64(3) + f64(4));

    VdGePolyline3dWithArc arc;
    arc.Add(VdGePoint3d(0, 0, 1), 0.5);
    arc.Add(VdGePoint3d(1, 0, 2), -1.5);
    arc.Add(VdGePoint3d(2, 1, 3), 1.0);
    arc.SetLineDist(2.0);
    const Bytes expected = i32(0) + i32(3) + f64(0) + f64(0) + f64(1) + f64(1) + f64(0) + f64(2) + f64(2) +
                           f64(1) + f64(3) + f64(5.0) + f64(2.0) + i32(3) + f64(0.5) + f64(0.0) + f64(1.0);
    EXPECT_EQ(storeArchive([&](CArchive& ar) { arc.Serialize(ar); }), expected);
    EXPECT_EQ(arc.GetBulgeAt(1), 0.0); // a bulge beyond a half circle is dropped from the polyline too

    VdGePolyline3dWithArc back;
    loadArchive(expected, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetPoint3dAt(2), VdGePoint3d(2, 1, 3));
    EXPECT_EQ(back.GetBulgeAt(0), 0.5);
    EXPECT_EQ(back.GetBulgeAt(2), 1.0);
    EXPECT_EQ(back.GetLineDist(), 2.0);
}

TEST(VdGePolylineFiling, ReadingRepairsAndRefusesWhatTheBytesCannotHold)
{
    // A second vertex with z NaN is read with z 0; x and y as stored.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    VdGePolyline3d polyline;
    loadArchive(i32(0) + i32(2) + f64(1) + f64(2) + f64(3) + f64(4) + f64(5) + f64(nan),
                [&](CArchive& ar) { polyline.Serialize(ar); });
    ASSERT_EQ(polyline.GetCount(), 2);
    EXPECT_EQ(polyline.GetPoint3dAt(1), VdGePoint3d(4, 5, 0));
    // A negative count loads nothing.
    loadArchive(i32(1) + i32(-4), [&](CArchive& ar) { polyline.Serialize(ar); });
    EXPECT_EQ(polyline.GetCount(), 0);
    EXPECT_EQ(polyline.IsClosed(), 1);
    // A count the bytes cannot hold is refused before anything is allocated.
    EXPECT_EQ(loadCause(i32(0) + i32(1000000000) + f64(1), [&](CArchive& ar) { polyline.Serialize(ar); }),
              CArchiveException::endOfFile);
    // A bulge beyond a half circle read from a file becomes 0; a file with fewer bulges than
    // vertices gives 0 for the rest, one with more is read past.
    VdGePolyline3dWithArc arc;
    loadArchive(i32(0) + i32(2) + f64(0) + f64(0) + f64(0) + f64(1) + f64(1) + f64(1) + f64(5) + f64(0) +
                    i32(1) + f64(-3.0),
                [&](CArchive& ar) { arc.Serialize(ar); });
    ASSERT_EQ(arc.GetCount(), 2);
    EXPECT_EQ(arc.GetBulgeAt(0), 0.0);
    EXPECT_EQ(arc.GetBulgeAt(1), 0.0);
}

TEST(VdGePolyline3dWithArc, EveryAddSetResizeAndRemoveKeepsOneBulgePerVertex)
{
    VdGePolyline3dWithArc arc(2);
    ASSERT_EQ(arc.GetCount(), 2);
    EXPECT_EQ(arc.GetBulgeAt(1), 0.0);
    arc.Add(VdGePoint3d(5, 5, 5), 0.25);
    VdGePolyline3d& base = arc; // the inherited point-only forms
    base.Add(VdGePoint3d(6, 6, 6));
    base.Add(7, 7, 7);
    EXPECT_EQ(arc.GetCount(), 5);
    EXPECT_EQ(arc.GetBulgeAt(2), 0.25);
    EXPECT_EQ(arc.GetBulgeAt(4), 0.0);
    base.SetSize(7);
    EXPECT_EQ(arc.GetBulgeAt(6), 0.0);
    base.RemoveAt(2);
    EXPECT_EQ(arc.GetBulgeAt(2), 0.0); // the 0.25 went with its vertex
    base.RemoveFirst();
    base.RemoveLast();
    EXPECT_EQ(arc.GetCount(), 4);
    arc.SetBulgeAt(3, -0.5);
    // Filing writes exactly one bulge per vertex and reads back the same.
    const Bytes bytes = storeArchive([&](CArchive& ar) { arc.Serialize(ar); });
    EXPECT_EQ(bytes.size(), 4u + 4u + 4 * 24u + 16u + 4u + 4 * 8u);
    VdGePolyline3dWithArc back;
    loadArchive(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 4);
    EXPECT_EQ(back.GetBulgeAt(3), -0.5);
    // A plain 3-D polyline assigned through the base keeps the count of bulges in step on filing.
    VdGePolyline3d plain(6);
    base = plain;
    EXPECT_EQ(storeArchive([&](CArchive& ar) { arc.Serialize(ar); }).size(), 8u + 6 * 24u + 20u + 6 * 8u);
    base.RemoveAll();
    EXPECT_EQ(arc.GetCount(), 0);
}

TEST(VdGePolylineConversion, LightweightPolylinesBothWays)
{
    AcDbPolyline entity;
    entity.addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    entity.addVertexAt(1, AcGePoint2d(10, 0));
    entity.addVertexAt(2, AcGePoint2d(10, 10));
    entity.setElevation(3.0);
    entity.setClosed(Adesk::kTrue);

    VdGePolyline2d plane;
    plane.ConvertFromPolyline(&entity);
    EXPECT_EQ(plane.GetCount(), 3);
    EXPECT_EQ(plane.GetElevation(), 3.0);
    EXPECT_EQ(plane.IsClosed(), 1);
    EXPECT_EQ(plane.GetPoint3dAt(2), VdGePoint3d(10, 10, 3));

    VdGePolyline3dWithArc arc;
    arc.ConvertFromPolyline(&entity);
    EXPECT_EQ(arc.GetBulgeAt(0), 0.5);
    EXPECT_EQ(arc.GetPoint3dAt(1), VdGePoint3d(10, 0, 3));
    std::unique_ptr<AcDbPolyline> out(arc.GetAcDbPolyline());
    ASSERT_NE(out, nullptr);
    double bulge = 0;
    out->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_EQ(out->elevation(), 0.0);
    EXPECT_TRUE(out->isClosed());

    // A 3-D polyline at z = 7 gives a lightweight polyline at elevation 0 with the same x, y.
    VdGePolyline3d polyline;
    polyline.Add(1, 2, 7);
    polyline.Add(3, 4, 7);
    std::unique_ptr<AcDbPolyline> flat(polyline.GetAcDbPolyline());
    ASSERT_NE(flat, nullptr);
    AcGePoint3d p;
    flat->getPointAt(1, p);
    EXPECT_EQ(p, AcGePoint3d(3, 4, 0));
    EXPECT_EQ(VdGePolyline3d().GetAcDbPolyline(), nullptr);

    VdGePolyline2d empty;
    empty.ConvertFromPoint3dArray(AcGePoint3dArray(), 1);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetElevation(), 0.0);
}

TEST(VdGePolylineConversion, SplineFitThreeDimensionalPolylines)
{
    // Fit vertices and a control vertex, in a polyline that is in no database.
    AcDb3dPolyline entity;
    const AcDb::Vertex3dType types[] = {AcDb::k3dFitVertex, AcDb::k3dControlVertex, AcDb::k3dFitVertex};
    for (int i = 0; i < 3; ++i)
    {
        auto* vertex = new AcDb3dPolylineVertex(AcGePoint3d(i, 2 * i, 3 * i));
        vertex->setVertexType(types[i]);
        entity.appendVertex(vertex);
    }
    VdGePolyline3d fitOnly;
    fitOnly.ConvertFrom3dPolyline(&entity);
    ASSERT_EQ(fitOnly.GetCount(), 2);
    EXPECT_EQ(fitOnly.GetPoint3dAt(1), VdGePoint3d(2, 4, 6));
    VdGePolyline3dWithArc every;
    every.ConvertFrom3dPolyline(&entity);
    ASSERT_EQ(every.GetCount(), 3);
    EXPECT_EQ(every.GetBulgeAt(1), 0.0);

    std::unique_ptr<AcDb3dPolyline> back(fitOnly.GetAcDb3dPolyline());
    ASSERT_NE(back, nullptr);
    AcGePoint3d end;
    back->getEndPoint(end);
    EXPECT_EQ(end, AcGePoint3d(2, 4, 6));
}

TEST(VdGeLineAndArc, FileTheirValues)
{
    VdGeLine3d line;
    line.SetStartPoint(VdGePoint3d(1, 2, 3));
    line.SetEndPoint(VdGePoint3d(4, 5, 6));
    EXPECT_EQ(storeArchive([&](CArchive& ar) { line.Serialize(ar); }),
              f64(1) + f64(2) + f64(3) + f64(4) + f64(5) + f64(6));
    VdGeArc3d arc;
    arc.SetCenter(VdGePoint3d(1, 1, 0));
    arc.SetRadius(2);
    arc.SetStartAngle(0.5);
    arc.SetEndAngle(1.5);
    const Bytes bytes = storeArchive([&](CArchive& ar) { arc.Serialize(ar); });
    EXPECT_EQ(bytes, f64(1) + f64(1) + f64(0) + f64(2) + f64(0.5) + f64(1.5));
    VdGeArc3d back;
    loadArchive(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetEndAngle(), 1.5);
    EXPECT_EQ(back.GetCenter(), VdGePoint3d(1, 1, 0));
}
} // namespace
} // namespace vdGeValueClassesTest
