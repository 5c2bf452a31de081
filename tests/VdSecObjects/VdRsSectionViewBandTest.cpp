// The band record of a section view: its stacking outward from the window against hand values
// (top bands up from the maximum elevation, bottom bands down from the datum, each its gap from
// the one before), a band whose style does not open (height 0, nothing drawn, no abort), the
// view's full box, copies without neighbour links, the type texts, and the filing (version 1
// without the selector, 301, every refused read changing nothing).

#include "VdDbSampleLineTestSupport.h"

#include "AbortRecorder.h"
#include "RefusedReads.h"

#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdGiWorldDraw.h"
#include "VdRsSectionViewBand.h"

namespace vdRsSectionViewBandTest
{
namespace
{
class SectionViewBandTest : public SampleLineTest
{
protected:
    AcDbObjectId bandStyle(double height) const
    {
        auto* style = new VdDbSectionViewBandStyleSection;
        style->setHeight(height);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }
    // A view whose datum lies at y = 50 and maximum at y = 100.
    AcDbObjectId view() const
    {
        auto* v = new VdDbSectionView;
        v->setPosition(AcGePoint3d(0.0, 50.0, 0.0));
        v->setScale(1.0, 2.0);
        v->setOffsetElevation(-20.0, 30.0, 0.0, 25.0);
        return addToModelSpace(v);
    }
    static VdRsSectionViewBand* band(const AcDbObjectId& style, double gap)
    {
        auto* b = new VdRsSectionViewBand;
        b->setStyle(style);
        b->setGap(gap);
        return b;
    }
};

TEST_F(SectionViewBandTest, BandsStackOutwardFromTheWindow)
{
    const AcDbObjectId viewId = view();
    AcDbObjectPointer<VdDbSectionView> v(viewId, AcDb::kForWrite);
    VdDbSectionViewBandSet& set = v->bandSet();
    set.bandTopAppend(band(bandStyle(10.0), 2.0));
    set.bandTopAppend(band(bandStyle(8.0), 1.0));
    set.bandBottomAppend(band(bandStyle(10.0), 2.0));
    set.bandBottomAppend(band(bandStyle(5.0), 0.0));
    // A band whose style does not open has no height: the next one stacks on from its gap.
    set.bandBottomAppend(band(AcDbObjectId::kNull, 3.0));
    set.bandBottomAppend(band(bandStyle(4.0), 1.0));

    const struct
    {
        const char* what;
        VdRsSectionViewBand* band;
        double bottom, top;
    } cases[] = {
        {"top 1", set.bandTopAt(0), 102.0, 112.0},       {"top 2", set.bandTopAt(1), 113.0, 121.0},
        {"bottom 1", set.bandBottomAt(0), 38.0, 48.0},   {"bottom 2", set.bandBottomAt(1), 33.0, 38.0},
        {"no style", set.bandBottomAt(2), 30.0, 30.0},   {"bottom 4", set.bandBottomAt(3), 25.0, 29.0},
    };
    for (const auto& c : cases)
    {
        EXPECT_DOUBLE_EQ(c.band->bottom(), c.bottom) << c.what;
        EXPECT_DOUBLE_EQ(c.band->top(), c.top) << c.what;
        EXPECT_EQ(c.band->acadBound().minPoint().x, -20.0) << c.what;
        EXPECT_EQ(c.band->acadBound().maxPoint().x, 30.0) << c.what;
    }
    EXPECT_EQ(set.bandBottomAt(2)->height(), 0.0);
    EXPECT_EQ(v->acadBoundFull().minPoint(), AcGePoint2d(-20.0, 25.0));
    EXPECT_EQ(v->acadBoundFull().maxPoint(), AcGePoint2d(30.0, 121.0));

    // Drawing the band without a style draws nothing and ends nothing; a hidden band draws its
    // border: four selectable sides.
    AbortRecorder aborts;
    VdGiWorldDraw recorder;
    int marker = 1;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
    set.bandBottomAt(2)->worldDraw(&recorder, marker, starts, ends);
    EXPECT_EQ(marker, 1);
    EXPECT_TRUE(aborts.messages().empty());
    set.bandBottomAt(0)->setVisibility(0);
    set.bandBottomAt(0)->worldDraw(&recorder, marker, starts, ends);
    EXPECT_EQ(marker, 5);
    ASSERT_EQ(starts.length(), 4);
    EXPECT_EQ(starts[0], AcGePoint2d(-20.0, 38.0));
    EXPECT_EQ(ends[1], AcGePoint2d(30.0, 48.0));
    AcDbVoidPtrArray entities;
    recorder.entityArray(entities);
    for (void* entity : entities)
        delete static_cast<AcDbEntity*>(entity);
}

// A copy has no owner and no links until a set places it; assignment keeps the target's.
TEST_F(SectionViewBandTest, CopiesStartWithoutLinks)
{
    VdDbSectionViewBandSet set;
    set.bandBottomAppend(band(AcDbObjectId::kNull, 1.0));
    set.bandBottomAppend(band(AcDbObjectId::kNull, 2.0));
    set.bandBottomAppend(band(AcDbObjectId::kNull, 3.0));
    VdRsSectionViewBand* middle = set.bandBottomAt(1);
    const VdRsSectionViewBand copy(*middle);
    EXPECT_EQ(copy.prevBand(), nullptr);
    EXPECT_EQ(copy.nextBand(), nullptr);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    EXPECT_EQ(copy.gap(), 2.0);
    EXPECT_EQ(copy.location(), VdRsSectionViewBand::kLocationBottom);
    *middle = *set.bandBottomAt(0);
    EXPECT_EQ(middle->gap(), 1.0);
    EXPECT_EQ(middle->prevBand(), set.bandBottomAt(0));
    EXPECT_EQ(middle->nextBand(), set.bandBottomAt(2));

    const struct
    {
        int type;
        const wchar_t* text;
    } types[] = {{0, L"Данные сечения"}, {1, L"Сегменты сечения"}, {2, L""}};
    for (const auto& t : types)
        EXPECT_EQ(VdRsSectionViewBand(static_cast<VdRsSectionViewBand::BandType>(t.type)).typeString(),
                  CString(t.text))
            << t.type;
}

TEST_F(SectionViewBandTest, Filing)
{
    VdRsSectionViewBand source(VdRsSectionViewBand::kTypeSegment);
    source.setStyle(bandStyle(9.0));
    source.setDescription(L"Уклоны");
    source.setGap(1.5);
    source.setSectionCode1(L"Земля");
    source.setSectionCode2(L"Проект");
    source.setWeeding(0.5);
    source.setVisibility(0);
    source.styleSelector().setUseSelector(1);
    source.styleSelector().append(0.0, 5.0, AcDbObjectId::kNull);
    const std::vector<std::uint8_t> bytes = refusedRecordFiling(source);
    VdRsSectionViewBand read;
    {
        vdhost::DwgMemoryFiler in;
        in.setBytes(bytes);
        ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    }
    EXPECT_EQ(refusedRecordFiling(read), bytes);
    EXPECT_EQ(read.type(), VdRsSectionViewBand::kTypeSegment);
    EXPECT_EQ(read.sectionCode2(), CString(L"Проект"));
    EXPECT_EQ(read.styleSelector().count(), 1);

    // Version 1 has no selector: a new band keeps its own, off and empty; version 3 is refused.
    for (const Adesk::UInt32 version : {1u, 3u})
    {
        vdhost::DwgMemoryFiler out;
        out.writeUInt32(version);
        out.writeUInt8(1);
        out.writeUInt8(0);
        out.writeBoolean(true);
        out.writeHardPointerId(AcDbObjectId::kNull);
        out.writeString(L"Старая");
        out.writeDouble(4.0);
        out.writeString(L"");
        out.writeString(L"");
        out.writeDouble(0.0);
        VdRsSectionViewBand old;
        vdhost::DwgMemoryFiler in;
        in.setBytes(out.bytes());
        if (version == 1)
        {
            ASSERT_EQ(old.dwgInFields(&in), Acad::eOk);
            EXPECT_EQ(old.description(), CString(L"Старая"));
            EXPECT_EQ(old.gap(), 4.0);
            EXPECT_EQ(old.styleSelector().useSelector(), 0);
            EXPECT_EQ(old.styleSelector().count(), 0);
        }
        else
        {
            EXPECT_EQ(old.dwgInFields(&in), Acad::eMakeMeProxy);
            EXPECT_EQ(old.description(), CString());
        }
    }
    VdRsSectionViewBand target;
    target.setDescription(L"Другая");
    checkRefusedRecordReads(source, target, "band record");

    // A selector storing two thousand million ranges before an item the filer cannot walk past
    // is refused range by range: no list is sized from the count, and the band stays as it was.
    vdhost::DwgMemoryFiler out;
    out.writeUInt32(2);
    out.writeUInt8(1);
    out.writeUInt8(0);
    out.writeBoolean(true);
    out.writeHardPointerId(AcDbObjectId::kNull);
    out.writeString(L"");
    out.writeDouble(0.0);
    out.writeString(L"");
    out.writeString(L"");
    out.writeDouble(0.0);
    out.writeUInt32(1);
    out.writeBoolean(true);
    out.writeInt32(2000000000);
    out.writeDouble(1.0);
    std::vector<std::uint8_t> damaged = out.bytes();
    damaged.push_back(0xEE); // no item starts so
    const std::vector<std::uint8_t> before = refusedRecordFiling(target);
    vdhost::DwgMemoryFiler in;
    in.setBytes(damaged);
    EXPECT_NE(target.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(refusedRecordFiling(target), before);
}
} // namespace
} // namespace vdRsSectionViewBandTest
