// A refused read changes nothing at any level of the class chain: objects of the host's classes
// read cut and damaged streams of objects in another state, and keep their filing.

#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbXrecord.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"

#include "RefusedReads.h"
#include "WorkingDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace dbRefusedReadTest
{
namespace
{
std::unique_ptr<AcDbXrecord> xrecordOf(int variant)
{
    auto record = std::make_unique<AcDbXrecord>();
    resbuf* chain = acutBuildList(1, variant == 1 ? ACRX_T("первый") : ACRX_T("второй, длиннее"), 40,
                                  variant * 1.5, 70, variant, 0);
    EXPECT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    return record;
}

std::unique_ptr<AcDbPolyline> polylineOf(int variant)
{
    auto polyline = std::make_unique<AcDbPolyline>();
    for (int i = 0; i < 2 + variant; ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(i * 10.0 * variant, i), i == 1 ? 0.5 : 0.0);
    polyline->setClosed(variant == 2);
    return polyline;
}

std::unique_ptr<AcDbLayerTableRecord> layerOf(int variant)
{
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    layer->setName(variant == 1 ? ACRX_T("Старый") : ACRX_T("Новый слой"));
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(variant));
    layer->setColor(color);
    layer->setIsFrozen(variant == 2);
    return layer;
}

std::unique_ptr<AcDbMText> mtextOf(int variant)
{
    auto text = std::make_unique<AcDbMText>();
    text->setContents(variant == 1 ? ACRX_T("Старый") : ACRX_T("Новый текст"));
    text->setLocation(AcGePoint3d(variant, variant, 0.0));
    text->setTextHeight(variant * 2.5);
    return text;
}

TEST(DbRefusedRead, CutAndDamagedStreamsLeaveHostObjectsAsTheyWere)
{
    {
        AcDbLine source(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
        AcDbLine target(AcGePoint3d(-1, -2, -3), AcGePoint3d(7, 8, 9));
        target.setColorIndex(3);
        checkRefusedReads(source, target, "AcDbLine");
    }
    checkRefusedReads(*polylineOf(2), *polylineOf(1), "AcDbPolyline");
    checkRefusedReads(*xrecordOf(2), *xrecordOf(1), "AcDbXrecord");
    checkRefusedReads(*layerOf(2), *layerOf(1), "AcDbLayerTableRecord");
    checkRefusedReads(*mtextOf(2), *mtextOf(1), "AcDbMText");
}

// A DXF read refused half-way (its fields read, then malformed extended data: a 1001 group
// without a name) puts back every field it had read already.
TEST(DbRefusedRead, DxfReadsRefusedHalfWayLeaveTheObjectAsItWas)
{
    WorkingDatabase working; // the entity part names its layer and line type
    const auto check = [](const AcDbObject& source, AcDbObject& target, const char* what)
    {
        const std::vector<std::uint8_t> before = refusedReadFiling(target);
        vdhost::DxfMemoryFiler dxf;
        ASSERT_EQ(source.dxfOut(&dxf), Acad::eOk) << what;
        dxf.writeItem(1001, L"");
        dxf.writeItem(1000, L"no application");
        dxf.rewind();
        EXPECT_EQ(target.dxfIn(&dxf), Acad::eBadDxfSequence) << what;
        EXPECT_EQ(refusedReadFiling(target), before) << what;
        // The same stream without the damage is taken (what the fields hold changes).
        vdhost::DxfMemoryFiler good;
        ASSERT_EQ(source.dxfOut(&good), Acad::eOk) << what;
        good.rewind();
        EXPECT_EQ(target.dxfIn(&good), Acad::eOk) << what;
        EXPECT_NE(refusedReadFiling(target), before) << what;
    };
    {
        AcDbLine source(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
        AcDbLine target(AcGePoint3d(-1, -2, -3), AcGePoint3d(7, 8, 9));
        target.setColorIndex(3);
        check(source, target, "AcDbLine");
    }
    check(*polylineOf(2), *polylineOf(1), "AcDbPolyline");
    check(*mtextOf(2), *mtextOf(1), "AcDbMText");
}
} // namespace
} // namespace dbRefusedReadTest
