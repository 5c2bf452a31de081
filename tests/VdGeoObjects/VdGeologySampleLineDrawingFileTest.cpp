// The geology sample line, its style and the geological section style through a drawing file
// (.vdw): each reads back filing the same, with its links and settings.
#include "SampleLineTestSupport.h"
#include "TempFolder.h"

#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLineStyle.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbLabelStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbHandle.h"

#include <map>
#include <string>
#include <vector>

namespace vdGeologySampleLineDrawingFileTest
{
// Adds nothing to the base fixture; it gives the test a suite name of its own.
class SampleLineDrawingFile : public SampleLineTestBase
{
};

TEST_F(SampleLineDrawingFile, LineAndStylesRoundTripThroughADrawingFile)
{
    const AcDbObjectId site = addSite();
    auto* lineStyle = new VdDbGeologySampleLineStyle;
    lineStyle->setStroke(2.5);
    // Display styles are reached by index. One is switched on in each style, at index 3 here and
    // at index 0 in the section style, so that visibility is filed with a value set by the test.
    lineStyle->displayStyle3dAt(3)->setVisible(1);
    const AcDbObjectId lineStyleId = addObject(lineStyle);
    auto* sectionStyle = new VdDbGeologySectionStyle;
    sectionStyle->setProbeSignSize(1.75);
    sectionStyle->setShowGripBoreholeElement(1);
    sectionStyle->displayStyle3dAt(0)->setVisible(1);
    // The label style is added first because the section style, and later the line, store its id.
    const AcDbObjectId labelStyle = addObject(new VdDbLabelStyle);
    sectionStyle->setRightElementLabelStyle(labelStyle);
    const AcDbObjectId sectionStyleId = addObject(sectionStyle);
    // Two legs at a right angle: 10 along x, then 9.75 along y, so the length after reading must
    // be 19.75.
    const AcDbObjectId lineId = addLine({{7654321.5, 1234567.25}, {7654331.5, 1234567.25}, {7654331.5, 1234577.0}},
                                        lineStyleId);
    // A geology element without a site serves as the entry for the line's view list; the test
    // needs just an id that is saved with the drawing.
    const AcDbObjectId view = addElement(AcDbObjectId::kNull, L"Разрез");
    auto* data = new VdDbGeologyExtendedData(site, lineId);
    const AcDbObjectId dataId = addToModelSpace(data);
    {
        // The line and the extended data refer to each other. The data is built with the line's
        // id, so the link back can be set only once both exist. The block then closes the line
        // before it is opened for read.
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        line->setName(L"СК-1");
        line->setGeologySiteId(site);
        line->setLabelStyleId(labelStyle);
        line->setGeologyExtendedDataId(dataId);
        line->viewAppend(view);
    }
    std::map<AcDbHandle, std::vector<std::uint8_t>> stored;
    // The two styles and the line are compared byte by byte. The objects they link to are checked
    // through the links, by handle.
    for (const AcDbObjectId& id : {lineStyleId, sectionStyleId, lineId})
    {
        AcDbObjectPointer<AcDbObject> open(id, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        stored[id.handle()] = filed(*open.object());
    }
    TempFolder folder("vd-geology-line");
    const CString file = CString::fromUtf8((folder / "line.vdw").string());
    ASSERT_EQ(db->saveAs(file), Acad::eOk);
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(file), Acad::eOk);
    for (const auto& [handle, bytes] : stored)
    {
        SCOPED_TRACE(handle.low());
        // The id is looked up again in the database that was read, since ids from the source
        // database don't apply there.
        AcDbObjectId id;
        ASSERT_EQ(read.getAcDbObjectId(id, false, handle), Acad::eOk);
        AcDbObjectPointer<AcDbObject> open(id, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(filed(*open.object()), bytes);
    }
    AcDbObjectId readLineId;
    ASSERT_EQ(read.getAcDbObjectId(readLineId, false, lineId.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbGeologySampleLine> line(readLineId, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    EXPECT_EQ(line->vertexCount(), 3);
    EXPECT_EQ(line->endPoint(), AcGePoint2d(7654331.5, 1234577.0));
    EXPECT_NEAR(line->length(), 19.75, 1e-9);
    EXPECT_EQ(line->viewCount(), 1);
    // Ids of two databases can't be equal, so the link is compared by handle, which the file
    // keeps.
    EXPECT_EQ(line->geologyExtendedDataId().handle(), dataId.handle());
    AcDbObjectId readStyleId;
    ASSERT_EQ(read.getAcDbObjectId(readStyleId, false, sectionStyleId.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbGeologySectionStyle> style(readStyleId, AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    EXPECT_EQ(style->probeSignSize(), 1.75);
    EXPECT_EQ(style->rightElementLabelStyle().handle(), labelStyle.handle());
    EXPECT_EQ(style->displayStyle3dAt(0)->visible(), 1);
}
} // namespace vdGeologySampleLineDrawingFileTest
