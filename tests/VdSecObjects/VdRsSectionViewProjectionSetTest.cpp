// Projections and hand-placed labels of a section view: names made unique on append (A, A (1),
// A (2)) and on reading, names refused when empty, unchanged or taken, the defaults and kind
// names of a new projection, labels' kinds, middle and swap, and the filing of both sets (the
// projection's version 1, 301, refused reads).

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"

#include "VdRsSectionViewLabel.h"
#include "VdRsSectionViewLabelSet.h"
#include "VdRsSectionViewProjection.h"
#include "VdRsSectionViewProjectionSet.h"

namespace vdRsSectionViewProjectionSetTest
{
namespace
{
// The module loaded: the records find their view by its registered class.
class SectionViewLabelsTest : public SectionsModuleTest
{
};

// The module loaded: the records find their view by its registered class.
class SectionViewProjectionsTest : public SectionsModuleTest
{
};

VdRsSectionViewProjection* projection(const wchar_t* name, double offset = 5.0)
{
    auto* p = new VdRsSectionViewProjection(offset, 100.0);
    p->setName(name);
    return p;
}

TEST_F(SectionViewProjectionsTest, NamesAreUniqueInTheView)
{
    VdDbSectionView view;
    VdRsSectionViewProjectionSet& set = view.projectionSet();
    for (int i = 0; i < 3; ++i)
        set.append(projection(L"A"));
    EXPECT_EQ(set.at(0)->name(), CString(L"A"));
    EXPECT_EQ(set.at(1)->name(), CString(L"A (1)"));
    EXPECT_EQ(set.at(2)->name(), CString(L"A (2)"));
    EXPECT_EQ(set.nextName(L"a"), CString(L"a (3)"));
    EXPECT_EQ(set.nextName(L"Б"), CString(L"Б"));

    VdRsSectionViewProjection* first = set.at(0);
    EXPECT_EQ(first->setName(L"a"), 0);      // unchanged but for case
    EXPECT_EQ(first->setName(L"a (1)"), 0);  // taken in the view
    EXPECT_EQ(first->setName(L""), 0);
    EXPECT_EQ(first->setName(L"Колодец"), 1);

    // A new projection: visible, kind 0, elevation by its own stored value.
    const VdRsSectionViewProjection fresh(5.0, 100.0);
    EXPECT_EQ(fresh.visibility(), 1);
    EXPECT_EQ(fresh.objectType(), 0);
    EXPECT_EQ(fresh.objectTypeName(), CString(L"Проекция"));
    EXPECT_EQ(fresh.elevationType(), 1);
    EXPECT_EQ(fresh.isValid(), 1);
    EXPECT_EQ(VdRsSectionViewProjection(-1e20, 100.0).isValid(), 0);

    // A copy of the view copies the projections, names as they were.
    VdDbSectionView other(view);
    EXPECT_EQ(other.projectionSet().at(2)->name(), CString(L"A (2)"));
    EXPECT_EQ(other.projectionSet().at(0)->ownerSectionView(), &other);
}

// Two projections stored under one name come back with the second renamed.
TEST_F(SectionViewProjectionsTest, Filing)
{
    VdRsSectionViewProjection a(2.0, 101.0);
    a.setName(L"A");
    a.setSemanticMaterial(L"Сталь");
    a.setSemanticDiameter(0.5);
    a.setElevationSurface(L"Земля");
    vdhost::DwgMemoryFiler out;
    out.writeUInt32(1);
    out.writeInt32(2);
    ASSERT_EQ(a.dwgOutFields(&out), Acad::eOk);
    ASSERT_EQ(a.dwgOutFields(&out), Acad::eOk);
    VdRsSectionViewProjectionSet read;
    vdhost::DwgMemoryFiler in;
    in.setBytes(out.bytes());
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.at(1)->name(), CString(L"A (1)"));
    EXPECT_EQ(read.at(1)->semanticMaterial(), CString(L"Сталь"));

    // Version 1 of a projection ends with the projected entity.
    vdhost::DwgMemoryFiler old;
    old.writeUInt32(1);
    old.writeString(L"Старая");
    old.writeString(L"");
    old.writeDouble(3.0);
    old.writeDouble(99.0);
    old.writeBoolean(true);
    old.writeHardPointerId(AcDbObjectId::kNull);
    old.writeInt32(13);
    old.writeString(L"");
    old.writeDouble(0.3);
    old.writeInt32(2);
    old.writeString(L"");
    old.writeInt32(0);
    old.writeDouble(0.1);
    old.writeString(L"");
    old.writeSoftPointerId(AcDbObjectId::kNull);
    VdRsSectionViewProjection p(0.0, 0.0);
    vdhost::DwgMemoryFiler oldIn;
    oldIn.setBytes(old.bytes());
    ASSERT_EQ(p.dwgInFields(&oldIn), Acad::eOk);
    EXPECT_EQ(p.objectType(), 13);
    EXPECT_EQ(p.objectTypeName(), CString(L"Сеть"));
    EXPECT_EQ(p.semanticCount(), 2);
    EXPECT_EQ(p.objectLayerName(), CString());
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(3);
    vdhost::DwgMemoryFiler newerIn;
    newerIn.setBytes(newer.bytes());
    EXPECT_EQ(p.dwgInFields(&newerIn), Acad::eMakeMeProxy);
    EXPECT_EQ(p.name(), CString(L"Старая"));

    VdRsSectionViewProjectionSet source;
    source.append(projection(L"B", 1.0));
    source.append(projection(L"C", 2.0));
    VdRsSectionViewProjectionSet target;
    target.append(projection(L"D", 3.0));
    checkRefusedRecordReads(source, target, "projection set");
}

TEST_F(SectionViewLabelsTest, KindsPointsAndFiling)
{
    VdRsSectionViewLabel label;
    EXPECT_EQ(label.type(), VdSc::kStyleViewLabelOffsetElevation);
    EXPECT_EQ(label.positionOE(), AcGePoint2d(0.0, 0.0));
    label.setType(static_cast<VdSc::StyleType>(83));
    EXPECT_EQ(label.type(), VdSc::kStyleViewLabelOffsetElevation);
    label.setType(VdSc::kStyleViewLabelGrade);
    label.setStartOE(AcGePoint2d(10.0, 100.0));
    label.setEndOE(AcGePoint2d(20.0, 101.0));
    EXPECT_EQ(label.middleOE(), AcGePoint2d(15.0, 100.5));
    label.swap();
    EXPECT_EQ(label.startOE(), AcGePoint2d(20.0, 101.0));
    label.swap();
    EXPECT_EQ(label.startOE(), AcGePoint2d(10.0, 100.0));
    label.setSectionCode1(L"Земля");

    VdDbSectionView view;
    view.labelSet().append(new VdRsSectionViewLabel(label));
    view.labelSet().append(new VdRsSectionViewLabel);
    EXPECT_EQ(view.labelSet().at(0)->ownerDbObject(), &view);
    EXPECT_EQ(view.labelSet().ownerView(), &view);
    const std::vector<std::uint8_t> bytes = refusedRecordFiling(view.labelSet());
    VdRsSectionViewLabelSet read;
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(refusedRecordFiling(read), bytes);
    EXPECT_EQ(read.at(0)->type(), VdSc::kStyleViewLabelGrade);
    EXPECT_EQ(read.at(0)->sectionCode1(), CString(L"Земля"));
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(2);
    vdhost::DwgMemoryFiler newerIn;
    newerIn.setBytes(newer.bytes());
    EXPECT_EQ(read.dwgInFields(&newerIn), Acad::eMakeMeProxy);
    EXPECT_EQ(read.count(), 2);
    VdRsSectionViewLabelSet target;
    checkRefusedRecordReads(view.labelSet(), target, "label set");
}
} // namespace
} // namespace vdRsSectionViewProjectionSetTest
