// A computed geological section through a drawing file (.vdw): with its main set from the
// analysis, an alternative set given from outside, its water line, point labels and every
// array, it is saved, read back filing the same bytes, and saved again from the read drawing
// with the same bytes once more; the read section's records are linked as they were.
#include "GeologySectionTestSupport.h"
#include "TempFolder.h"

#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbLabelStyle.h"
#include "VdRsGeologySectionBorder.h"
#include "VdRsGeologySectionLabel.h"
#include "VdRsGeologySectionLabelSet.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"

#include "db/AcDbHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vdGeologySectionDrawingFileTest
{
constexpr VdGo::SectionDrawMode kMain = VdGo::kSectionDrawModeMain;
constexpr VdGo::SectionDrawMode kAlternative = VdGo::kSectionDrawModeAlternative;

using SectionDrawingFile = GeologySectionTest;

// The section's filing in the drawing at the path, read into a new database.
std::vector<std::uint8_t> filedFromFile(const CString& file, const AcDbHandle& handle,
                                        std::unique_ptr<AcDbDatabase>& read)
{
    read = std::make_unique<AcDbDatabase>(false, true);
    EXPECT_EQ(read->readDwgFile(file), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(read->getAcDbObjectId(id, false, handle), Acad::eOk);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForRead);
    EXPECT_EQ(section.openStatus(), Acad::eOk);
    return section.openStatus() == Acad::eOk ? geologyFiled(*section.object()) : std::vector<std::uint8_t>();
}

TEST_F(SectionDrawingFile, AComputedSectionWithBothSetsAndLabelsRoundTrips)
{
    // Two boreholes 100 apart along a road, ground at 150, sand 2 over clay 3, water at 1.5.
    const AcDbObjectId site = addSite();
    const AcDbObjectId sand = addElement(site, L"Песок"), clay = addElement(site, L"Глина");
    const AcDbObjectId water = addAquifer(site, L"Горизонт 1");
    AcDbObjectId alignmentId, profileId;
    addRoad({{0.0, 150.0}, {200.0, 150.0}}, alignmentId, profileId);
    const AcDbObjectId holes[] = {
        addBorehole(site, L"1", AcGePoint3d(20, 0, 150), {{sand, 2.0}, {clay, 3.0}}),
        addBorehole(site, L"2", AcGePoint3d(120, 0, 150), {{sand, 2.0}, {clay, 3.0}}),
    };
    for (const AcDbObjectId& id : holes)
    {
        AcDbObjectPointer<VdDbGeologyBorehole> hole(id, AcDb::kForWrite);
        hole->aquiferAppend(water, 1.5);
    }
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        ASSERT_EQ(open->analysis(), 1);
    }
    const AcDbObjectId dataId = addRoadData(site, alignmentId, profileId, holes, 2);
    const AcDbObjectId styleId = addObject(new VdDbGeologySectionStyle);
    const AcDbObjectId labelStyle = addObject(new VdDbLabelStyle);
    const AcDbObjectId sectionId = addToModelSpace(new VdDbGeologySection);
    int mainNodes = 0;
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
        section->setGeologyExtendedDataId(dataId);
        section->setStyleId(styleId);
        section->correlationElementAppend(2);
        ASSERT_EQ(section->analysis(1), 1);
        ASSERT_EQ(section->createPolygon(), 1);
        ASSERT_EQ(section->aquiferLines().length(), 1);
        mainNodes = section->pointCount(kMain);
        ASSERT_GT(section->borderCount(kMain), 0);
        ASSERT_GT(section->stratumCount(kMain), 0);
        // The alternative set, given from outside: a triangle of three nodes, one border, one
        // stratum, linked both ways.
        auto* stratum = new VdRsGeologySectionStratum(nullptr, kAlternative);
        stratum->setNumber(1);
        section->stratumAppend(stratum, kAlternative);
        auto* border = new VdRsGeologySectionBorder(nullptr, kAlternative);
        border->setNumber(1);
        section->borderAppend(border, kAlternative);
        border->stratumAppend(stratum);
        stratum->borderAppend(border);
        for (int j = 0; j < 3; ++j)
        {
            auto* node = new VdRsGeologySectionPoint(nullptr, kAlternative);
            node->setNumber(j);
            node->setPosition(AcGePoint2d(20.0 + 50.0 * j, 148.0 - j));
            section->pointAppend(node, kAlternative);
            border->pointAppend(node);
            node->borderAppend(border);
        }
        // Two point labels, one at a survey station of seven digits.
        for (const AcGePoint2d& at : {AcGePoint2d(70.0, 147.25), AcGePoint2d(1234567.5, 149.0)})
        {
            auto* label = new VdRsGeologySectionLabel;
            label->setPositionSE(at);
            label->setPositionSEoffset(AcGePoint2d(at.x + 3.0, at.y + 2.0));
            label->setStyleId(labelStyle);
            section->labelSet().labelAppend(label);
        }
    }
    std::vector<std::uint8_t> stored;
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
        stored = filed(*section.object());
    }

    TempFolder folder("vd-geology-section");
    const CString first = CString::fromUtf8((folder / "first.vdw").string());
    const CString second = CString::fromUtf8((folder / "second.vdw").string());
    ASSERT_EQ(db->saveAs(first), Acad::eOk);
    std::unique_ptr<AcDbDatabase> read;
    EXPECT_EQ(filedFromFile(first, sectionId.handle(), read), stored);
    ASSERT_EQ(read->saveAs(second), Acad::eOk);
    std::unique_ptr<AcDbDatabase> again;
    EXPECT_EQ(filedFromFile(second, sectionId.handle(), again), stored);

    // What was read is linked as it was.
    AcDbObjectId readId;
    ASSERT_EQ(again->getAcDbObjectId(readId, false, sectionId.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbGeologySection> section(readId, AcDb::kForRead);
    ASSERT_EQ(section.openStatus(), Acad::eOk);
    EXPECT_EQ(section->pointCount(kMain), mainNodes);
    EXPECT_EQ(section->isCorrect(), 1);
    EXPECT_EQ(section->aquiferLines().length(), 1);
    EXPECT_EQ(section->correlationElementCount(), 1);
    EXPECT_EQ(section->geologyExtendedDataId().handle(), dataId.handle());
    ASSERT_EQ(section->pointCount(kAlternative), 3);
    const VdRsGeologySectionBorder* border = section->borderAt(0, kAlternative);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->pointAt(2), section->pointAt(2, kAlternative));
    EXPECT_EQ(section->pointAt(2, kAlternative)->position(), AcGePoint2d(120.0, 146.0));
    EXPECT_EQ(section->stratumAt(0, kAlternative)->borderAt(0), border);
    const VdRsGeologySectionLabelSet& labels = section->labelSet();
    ASSERT_EQ(labels.labelCount(), 2);
    EXPECT_EQ(labels.labelAt(1)->positionSE(), AcGePoint2d(1234567.5, 149.0));
    EXPECT_EQ(labels.labelAt(1)->styleId().handle(), labelStyle.handle());
    EXPECT_EQ(labels.labelAt(0)->ownerDbObject(), section.object());
}
} // namespace vdGeologySectionDrawingFileTest
