// The legacy circular curve of older drawings: a record built by hand (the styled part, then the
// legacy layout) is read, written back in the same layout and read again, newer versions are
// refused without change, and the conversion gives a circular curve entity with the same
// geometry, flags, owner view and arrow flag that keeps the layer and colour.

#include "ProfileEntityTestSupport.h"

#include "RefusedReads.h"
#include "VdDbProfileEntityCurve.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbLayerTable.h"

#include <memory>

namespace vdDbProfileEntityCurveTest
{
namespace
{
using Circular = VdDbProfileEntityCurveCircular;

// The styled part of the curve, then a legacy record of the version: start (0, 0), end (100, 0),
// centre (50, -120), clockwise, arrow off, fixings 2 and 3, 24 segments, the owner view.
std::vector<std::uint8_t> legacyRecord(const VdDbProfileEntityCurve& curve, Adesk::UInt32 version,
                                       const AcDbObjectId& view)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, acdbHostApplicationServices()->workingDatabase());
    EXPECT_EQ(curve.VdDbStyleCurve::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    filer.writePoint2d(AcGePoint2d(0.0, 0.0));
    filer.writePoint2d(AcGePoint2d(100.0, 0.0));
    filer.writePoint2d(AcGePoint2d(50.0, -120.0));
    filer.writeBoolean(true);
    filer.writeBoolean(false);
    for (bool fixed : {false, false, true, true, false, false})
        filer.writeBoolean(fixed);
    filer.writeInt32(24);
    filer.writeHardPointerId(AcDbHardPointerId(view));
    return filer.bytes();
}

TEST_F(ProfileEntityTest, LegacyRecordReadsSavesAndConvertsKeepingLayerAndColour)
{
    const AcDbObjectId view = addView(0.5, 5.0);
    AcDbLayerTableRecord* layer = new AcDbLayerTableRecord;
    layer->setName(L"Профиль");
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(layers->add(layer), Acad::eOk);
    const AcDbObjectId layerId = layer->objectId();
    layer->close();
    layers->close();

    for (Adesk::UInt32 version : {0u, 1u})
    {
        SCOPED_TRACE(version);
        VdDbProfileEntityCurve styled;
        styled.setDatabaseDefaults(db);
        styled.setLayer(L"Профиль");
        styled.setColorIndex(3);
        styled.setName(L"Кривая 7");
        auto* legacy = new VdDbProfileEntityCurve;
        legacy->setDatabaseDefaults(db);
        AcDbObjectId id;
        ASSERT_EQ(db->addAcDbObject(id, legacy), Acad::eOk);
        ASSERT_EQ(readBytes(*legacy, legacyRecord(styled, version, view)), Acad::eOk);

        // Written back in the layout it was read in (as version 1), and read again the same.
        const std::vector<std::uint8_t> saved = filedBytes(*legacy);
        EXPECT_EQ(saved, legacyRecord(styled, 1, view));
        VdDbProfileEntityCurve again;
        ASSERT_EQ(readBytes(again, saved), Acad::eOk);
        EXPECT_EQ(filedBytes(again), saved);

        std::unique_ptr<Circular> converted(legacy->convertToEntityCurve());
        legacy->close();
        ASSERT_NE(converted, nullptr);
        EXPECT_FALSE(converted->objectId().isValid());
        EXPECT_TRUE(converted->startStationElevation().isEqualTo(AcGePoint2d(0.0, 0.0)));
        EXPECT_TRUE(converted->endStationElevation().isEqualTo(AcGePoint2d(100.0, 0.0)));
        EXPECT_TRUE(converted->centerStationElevation().isEqualTo(AcGePoint2d(50.0, -120.0)));
        EXPECT_EQ(converted->isClockWise(), 1);
        EXPECT_EQ(converted->isArrowVisible(), 0);
        EXPECT_EQ(converted->segmentCount(), 24);
        EXPECT_EQ(converted->ownerView(), view);
        const int expected[6] = {0, 0, 1, 1, 0, 0};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(converted->blockByType(static_cast<Circular::BlockType>(i)), expected[i]) << i;
        EXPECT_EQ(converted->layerId(), layerId);
        EXPECT_EQ(converted->colorIndex(), 3);
        EXPECT_STREQ(converted->name(), L"Кривая 7");
        EXPECT_EQ(converted->isCrest(), 1);
    }
}

TEST_F(ProfileEntityTest, LegacyRecordOfANewerVersionIsRefusedAndChangesNothing)
{
    const AcDbObjectId view = addView(0.5, 5.0);
    VdDbProfileEntityCurve styled;
    VdDbProfileEntityCurve target;
    ASSERT_EQ(readBytes(target, legacyRecord(styled, 1, view)), Acad::eOk);
    const std::vector<std::uint8_t> before = filedBytes(target);
    EXPECT_EQ(readBytes(target, legacyRecord(styled, 2, view)), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(target), before);

    // Every cut and damaged stream leaves the object as it was.
    VdDbProfileEntityCurve source;
    ASSERT_EQ(readBytes(source, legacyRecord(styled, 1, AcDbObjectId())), Acad::eOk);
    source.setName(L"Старая кривая");
    checkRefusedReads(source, target, "VdDbProfileEntityCurve");
}
} // namespace
} // namespace vdDbProfileEntityCurveTest
