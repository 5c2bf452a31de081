// The section view's filing: a populated view (window, scales, links, bands, labels, alignment,
// intertrack and projection records, geology fields) comes back whole; hand-built streams of
// versions 1 and 2 read their items and keep what they lack; a newer version answers 301 and
// changes nothing; a stored scale the setters refuse is refused; every cut or changed byte of a
// stream that is refused leaves the view as it was.

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"

#include "VdDbSectionStyleSet.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewGroup.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewBand.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdRsSectionViewLabel.h"
#include "VdRsSectionViewLabelSet.h"
#include "VdRsSectionViewProjection.h"
#include "VdRsSectionViewProjectionSet.h"

#include "db/AcGeDwgIO.h"

#include <limits>
#include <memory>

namespace vdDbSectionViewFilingTest
{
namespace
{
class SectionViewFilingTest : public SampleLineTest
{
protected:
    // Reads the stream into a view outside the drawing, ids resolved in the drawing.
    Acad::ErrorStatus read(VdDbSectionView& view, const std::vector<std::uint8_t>& bytes) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(bytes);
        return view.dwgInFieldsWhole(&filer);
    }
    std::vector<std::uint8_t> filed(const VdDbSectionView& view) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(view.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }
    // A view with something in every field and set.
    AcDbObjectId populatedView()
    {
        const AcDbObjectId line = addLineAt(50.0);
        const AcDbObjectId group = addToModelSpace(new VdDbSectionViewGroup);
        auto* view = new VdDbSectionView;
        view->setPosition(AcGePoint3d(1000.0, 500.0, 0.0));
        view->setOffsetElevation(-40.0, 35.0, 95.0, 110.0);
        view->setOffsetDynamic(0);
        view->setElevationDynamic(1);
        view->setScale(2.0, 20.0);
        view->setSampleLineId(line);
        view->setSectionViewGroupId(group);
        view->setClipSection(line);
        view->setShowTooltip(0);
        view->setShowGeology(1);
        view->setOverloadStyle(1);
        view->setSectionStyleId(group);
        view->setGroundOffset(2.5);
        view->setName(L"Окно ПК 0+50");
        auto* band = new VdRsSectionViewBand(VdRsSectionViewBand::kTypeSegment);
        band->setGap(3.0);
        band->setSectionCode1(L"Земля");
        view->bandSet().bandBottomAppend(band);
        auto* label = new VdRsSectionViewLabel;
        label->setType(VdSc::kStyleViewLabelGrade);
        label->setStartOE(AcGePoint2d(-10.0, 100.0));
        label->setEndOE(AcGePoint2d(20.0, 101.0));
        view->labelSet().append(label);
        auto* alignment = new VdRsSectionViewAlignment(12.5, 101.25);
        alignment->setName(L"Трасса 2");
        view->alignmentSet().append(alignment);
        auto* intertrack = new VdRsSectionViewIntertrack;
        intertrack->append(1, 0);
        view->intertrackSet().append(intertrack);
        auto* projection = new VdRsSectionViewProjection(-3.0, 99.0);
        projection->setName(L"Колодец");
        projection->setSemanticCount(4);
        view->projectionSet().append(projection);
        return addToModelSpace(view);
    }
};

TEST_F(SectionViewFilingTest, APopulatedViewComesBackWhole)
{
    const AcDbObjectId id = populatedView();
    AcDbObjectPointer<VdDbSectionView> source(id, AcDb::kForRead);
    const std::vector<std::uint8_t> bytes = sampleLineFiled(*source);
    VdDbSectionView copy;
    ASSERT_EQ(read(copy, bytes), Acad::eOk);
    EXPECT_EQ(filed(copy), bytes);
    EXPECT_EQ(copy.position(), AcGePoint3d(1000.0, 500.0, 0.0));
    EXPECT_EQ(copy.bound().minPoint(), AcGePoint2d(-40.0, 95.0));
    EXPECT_EQ(copy.scaleVertical(), 20.0);
    EXPECT_EQ(copy.showTooltip(), 0);
    EXPECT_EQ(copy.showGeology(), 1);
    EXPECT_EQ(copy.groundOffset(), 2.5);
    EXPECT_EQ(copy.sectionViewGroupId(), source->sectionViewGroupId());
    EXPECT_EQ(copy.name(), CString(L"Окно ПК 0+50"));
    ASSERT_EQ(copy.bandSet().bandBottomCount(), 1);
    EXPECT_EQ(copy.bandSet().bandBottomAt(0)->sectionCode1(), CString(L"Земля"));
    EXPECT_EQ(copy.bandSet().bandBottomAt(0)->ownerDbObject(), &copy);
    ASSERT_EQ(copy.alignmentSet().count(), 1);
    EXPECT_EQ(copy.alignmentSet().at(0)->ownerDbObject(), &copy);
    EXPECT_EQ(copy.alignmentSet().nextNumber(), 2);
    EXPECT_EQ(copy.intertrackSet().at(0)->numberAt(0), 1);
    EXPECT_EQ(copy.projectionSet().at(0)->semanticCount(), 4);
    EXPECT_EQ(copy.labelSet().at(0)->middleOE(), AcGePoint2d(5.0, 100.5));

    // A clone (outside the drawing, so without an owner) has every field and its own sets.
    std::unique_ptr<VdDbSectionView> clone(static_cast<VdDbSectionView*>(source->clone()));
    EXPECT_EQ(clone->acadBound().maxPoint(), source->acadBound().maxPoint());
    EXPECT_EQ(clone->groundOffset(), 2.5);
    EXPECT_EQ(clone->sampleLineId(), source->sampleLineId());
    EXPECT_EQ(clone->intertrackSet().at(0)->numberAt(0), 1);
    EXPECT_EQ(clone->projectionSet().at(0)->ownerDbObject(), clone.get());
    EXPECT_EQ(clone->bandSet().bandBottomAt(0)->ownerDbObject(), clone.get());
}

// Streams of versions 1 and 2 as older drawings hold them, built item by item: both read their
// items; version 1 keeps the alignment, intertrack and projection sets it had; neither touches
// the clip section, the group or the geology fields.
TEST_F(SectionViewFilingTest, OlderVersionsReadTheirItems)
{
    const AcDbObjectId line = addLineAt(50.0);
    for (const Adesk::UInt32 version : {1u, 2u})
    {
        VdDbSectionView blank;
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        ASSERT_EQ(blank.VdDbBaseView::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        out.writePoint3d(AcGePoint3d(7.0, 8.0, 9.0));
        for (const double v : {-12.0, 14.0, 90.0, 105.0})
            out.writeDouble(v);
        out.writeBoolean(false);
        out.writeBoolean(true);
        out.writeDouble(4.0);
        out.writeDouble(40.0);
        out.writeString(L"Поверхность");
        out.writeBoolean(true);
        VdDbSectionStyleSet styles;
        ASSERT_EQ(styles.dwgOutFields(&out), Acad::eOk);
        out.writeBoolean(false);  // show tooltip
        out.writeInt32(12345);    // dropped
        out.writeHardPointerId(line);
        AcGePoint2dArray starts;
        starts.append(AcGePoint2d(1.0, 2.0));
        AcGeDwgIO::outFields(&out, starts);
        AcGeDwgIO::outFields(&out, starts);
        VdDbSectionViewBandSet bands;
        bands.bandTopAppend(new VdRsSectionViewBand);
        ASSERT_EQ(bands.dwgOutFields(&out), Acad::eOk);
        VdRsSectionViewLabelSet labels;
        ASSERT_EQ(labels.dwgOutFields(&out), Acad::eOk);
        if (version == 2)
        {
            VdRsSectionViewAlignmentSet alignments;
            VdRsSectionViewIntertrackSet intertracks;
            VdRsSectionViewProjectionSet projections;
            ASSERT_EQ(alignments.dwgOutFields(&out), Acad::eOk);
            ASSERT_EQ(intertracks.dwgOutFields(&out), Acad::eOk);
            ASSERT_EQ(projections.dwgOutFields(&out), Acad::eOk);
        }

        VdDbSectionView view;
        view.alignmentSet().append(new VdRsSectionViewAlignment(1.0, 2.0));
        view.setShowGeology(1);
        view.setGroundOffset(3.0);
        ASSERT_EQ(read(view, out.bytes()), Acad::eOk) << version;
        EXPECT_EQ(view.position(), AcGePoint3d(7.0, 8.0, 9.0));
        EXPECT_EQ(view.bound().maxPoint(), AcGePoint2d(14.0, 105.0));
        EXPECT_EQ(view.isElevationDynamic(), 1);
        EXPECT_EQ(view.scaleHorizontal(), 4.0);
        EXPECT_EQ(view.clipSurface(), CString(L"Поверхность"));
        EXPECT_EQ(view.overrideStyleSet(), 1);
        EXPECT_EQ(view.showTooltip(), 0);
        EXPECT_EQ(view.sampleLineId(), line);
        EXPECT_EQ(view.segmentStarts().length(), 1);
        EXPECT_EQ(view.bandSet().bandTopCount(), 1);
        EXPECT_EQ(view.alignmentSet().count(), version == 1 ? 1 : 0) << version;
        EXPECT_TRUE(view.clipSection().isNull());
        EXPECT_TRUE(view.sectionViewGroupId().isNull());
        EXPECT_EQ(view.showGeology(), 1);
        EXPECT_EQ(view.groundOffset(), 3.0);
    }
}

// A newer version, and a stored scale the setters refuse, are refused and change nothing; so is
// every cut or damaged stream that the reader refuses.
TEST_F(SectionViewFilingTest, RefusedReadsChangeNothing)
{
    const AcDbObjectId id = populatedView();
    AcDbObjectPointer<VdDbSectionView> source(id, AcDb::kForRead);
    VdDbSectionView target;
    target.setPosition(AcGePoint3d(1.0, 2.0, 3.0));
    target.labelSet().append(new VdRsSectionViewLabel);
    const std::vector<std::uint8_t> before = filed(target);

    const auto stream = [&](Adesk::UInt32 version, double scale) {
        VdDbSectionView blank;
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        EXPECT_EQ(blank.VdDbBaseView::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        out.writePoint3d(AcGePoint3d(7.0, 8.0, 9.0));
        for (const double v : {-12.0, 14.0, 90.0, 105.0})
            out.writeDouble(v);
        out.writeBoolean(false);
        out.writeBoolean(true);
        out.writeDouble(scale);
        out.writeDouble(40.0);
        out.writeString(L"");
        return out.bytes();
    };
    EXPECT_EQ(read(target, stream(4, 4.0)), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(target), before);
    for (const double bad : {0.0, -4.0, std::numeric_limits<double>::infinity()})
    {
        EXPECT_NE(read(target, stream(3, bad)), Acad::eOk) << bad;
        EXPECT_EQ(filed(target), before) << bad;
    }
    checkRefusedReads(*source, target, "section view");
}
} // namespace
} // namespace vdDbSectionViewFilingTest
