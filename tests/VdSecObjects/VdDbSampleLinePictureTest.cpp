// Sample lines in plan, drawn as the host draws them (their style's line and crossing cross,
// their plan label with the line's name at the start) with their grips (the crossing grip
// along the alignment, the end grips of a line by widths, the vertex grips of a line by
// polyline), rendered through the host's graphics system into sample-lines.png for a reviewer:
// each line and each grip must put ink where it stands, and nothing between the lines.

#include "VdDbSampleLineTestSupport.h"

#include "SectionPictureApplication.h"
#include "TestPicture.h"

#include "VdDbLabelStyle.h"
#include "VdDbSampleLineStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStPropertyBoolean.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "db/AcDbGripData.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

#include <algorithm>
#include <memory>
#include <vector>

namespace vdDbSampleLinePictureTest
{
namespace
{
// Draws the lines and, over them, the glyphs of their grips (grip size 1.5 drawing units).
class LinesAndGrips : public AcDbEntity
{
public:
    explicit LinesAndGrips(std::vector<AcDbObjectId> lines) : m_lines(std::move(lines)) {}

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        for (const AcDbObjectId& id : m_lines)
        {
            AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForRead);
            if (line.openStatus() != Acad::eOk)
                continue;
            line->worldDraw(worldDraw);
            AcDbGripDataPtrArray grips;
            line->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0);
            for (AcDbGripData* grip : grips)
            {
                VdDbSampleLine::grip_worldDraw(grip, worldDraw, id, AcDbGripOperations::kWarmGrip, nullptr, 1.5);
                delete grip;
            }
            line->gripStatus(AcDb::kGripsToBeDeleted);
        }
        return true;
    }

private:
    std::vector<AcDbObjectId> m_lines;
};

int inked(const QImage& image, int x0, int x1, int y0, int y1)
{
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = std::max(0, std::min(y0, y1)); y < std::min(image.height(), std::max(y0, y1)); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

class SampleLinePictureTest : public SampleLineTest
{
};

TEST_F(SampleLinePictureTest, LinesLabelsAndGrips)
{
    auto* style = new VdDbSampleLineStyle;
    for (int i = 0; i < 3; ++i)
        style->displayStyle2dAt(i)->setVisible(1);
    AcDbObjectId styleId;
    ASSERT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
    style->close();
    auto* label = new VdDbLabelStyle;
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(L"name");
    text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    text->anchorPoint().setValue(10ul);
    text->height().setValue(2.0);
    const std::unique_ptr<VdStValue> name(vdstDefaultValue(VdSt::kValueString, L"Название линии сечения", nullptr));
    text->contents().setValue(name->formatString());
    label->layout().append(text);
    AcDbObjectId labelId;
    ASSERT_EQ(db->addAcDbObject(labelId, label), Acad::eOk);
    label->close();

    // Three lines on the alignment along +x: by widths at 40 (20 | 20), by widths at 80 at 60
    // degrees (15 | 25), and by polyline at 130.
    std::vector<AcDbObjectId> lines = {addLineAt(40.0, 20.0, 20.0), addLineAt(80.0, 15.0, 25.0)};
    {
        AcDbObjectPointer<VdDbSampleLine> open(lines[1], AcDb::kForWrite);
        open->setGeometryWidth(M_PI / 3.0, 15.0, 25.0);
        open->updateLine();
    }
    {
        auto* line = new VdDbSampleLine;
        line->setStation(130.0);
        AcGePoint2dArray points;
        points.append(AcGePoint2d(125.0, 18.0));
        points.append(AcGePoint2d(130.0, 0.0));
        points.append(AcGePoint2d(138.0, -20.0));
        line->setGeometryPolyline(points);
        lines.push_back(addLine(line));
    }
    const wchar_t* names[] = {L"ПК 0+40", L"ПК 0+80", L"ПК 1+30"};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        AcDbObjectPointer<VdDbSampleLine> open(lines[i], AcDb::kForWrite);
        open->setStyleId(styleId);
        open->setLabelStyleId(labelId);
        open->setName(names[i]);
        open->setDatabaseDefaults(db);
    }

    vdscTestPictureApplication();
    LinesAndGrips drawable(lines);
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1000, 500);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    gsView->add(&drawable, model);
    // x 10..160, y -37.5..37.5: 150 by 75 drawing units over 1000 by 500 pixels.
    const AcGePoint3d target(85.0, 0.0, 0.0);
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 150.0, 75.0);
    device->update();
    const QImage image = device->image();
    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);

    const QString path = vdtest::savePicture(image, QStringLiteral("sample-lines"));
    EXPECT_FALSE(path.isEmpty());
    const auto px = [](double x) { return static_cast<int>((x - 10.0) * 1000.0 / 150.0); };
    const auto py = [](double y) { return static_cast<int>((37.5 - y) * 500.0 / 75.0); };
    // The first line from (40, 20) to (40, -20); its end grips there, its crossing grip at
    // (40, 0); its label by its start.
    EXPECT_GT(inked(image, px(39.0), px(41.0), py(15.0), py(-15.0)), 100);
    EXPECT_GT(inked(image, px(38.5), px(41.5), py(21.5), py(18.5)), 60);
    EXPECT_GT(inked(image, px(38.5), px(41.5), py(-18.5), py(-21.5)), 60);
    EXPECT_GT(inked(image, px(30.0), px(60.0), py(30.0), py(18.0)), 30);
    // The polyline line's middle vertex grip at (130, 0) and its top vertex at (125, 18).
    EXPECT_GT(inked(image, px(128.5), px(131.5), py(1.5), py(-1.5)), 60);
    EXPECT_GT(inked(image, px(123.5), px(126.5), py(19.5), py(16.5)), 60);
    // Between the first two lines, away from the alignment and the labels: blank.
    EXPECT_LT(inked(image, px(50.0), px(60.0), py(-5.0), py(-15.0)), 5);
}
} // namespace
} // namespace vdDbSampleLinePictureTest
