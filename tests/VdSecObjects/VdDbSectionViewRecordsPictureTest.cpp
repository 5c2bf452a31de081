// A section view with everything a reader of it sees drawn by the view itself: two cross
// sections, a section-data band and a segment band below the window, an offset-elevation label
// and a grade label, three crossing alignments with their labels and an intertrack dimension
// over them, and a projected object, rendered through the host's graphics system into
// section-view.png for a reviewer. The annotations must put ink where their anchors stand.

#include "VdDbSampleLineTestSupport.h"

#include "SectionPictureApplication.h"
#include "TestPicture.h"

#include "VdDbLabelStyle.h"
#include "VdDbSectionStyleSection.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSectionViewBandStyleSegment.h"
#include "VdDbSectionViewStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewBand.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdRsSectionViewLabel.h"
#include "VdRsSectionViewLabelSet.h"
#include "VdRsSectionViewProjection.h"
#include "VdRsSectionViewProjectionSet.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "vdstValueFunctions.h"

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

#include <algorithm>
#include <memory>

namespace vdDbSectionViewRecordsPictureTest
{
namespace
{
// Builds the default value for the type and name and returns its format string, which the label
// styles below use as contents or append to plain text. The value object is owned here and freed
// on return, so only the string outlives the call.
CString token(VdSt::ValueType type, const wchar_t* name, int precision)
{
    // The precision reaches only values that asDouble reports as numbers; for others the argument
    // has no effect, which is why the string tokens below can pass 0.
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    if (VdStValueDouble* number = value->asDouble())
        number->setPrecision(static_cast<VdSt::PrecisionType>(precision));
    return value->formatString();
}

// Counts the pixels in a rectangle that differ from the background. The corners may come in either
// order, and the far edges are excluded: columns 595 to 605 cover ten pixels, 595 through 604.
int inked(const QImage& image, int x0, int x1, int y0, int y1)
{
    // The top left pixel stands for the background, so nothing may be drawn in that corner;
    // otherwise the empty area would be counted as ink.
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    // The bounds are sorted and cut to the image, so pixel() is never asked for a point outside
    // it. On an image 1000 wide, columns 990 to 1010 shrink to 990 through 999, and a rectangle
    // wholly outside counts 0.
    for (int y = std::max(0, std::min(y0, y1)); y < std::min(image.height(), std::max(y0, y1)); ++y)
        for (int x = std::max(0, std::min(x0, x1)); x < std::min(image.width(), std::max(x0, x1)); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

class SectionViewRecordsPictureTest : public SampleLineTest
{
protected:
    // A label style: a leader of the length at the angle from the anchor and a text at its end.
    AcDbObjectId addStyle(unsigned long anchor, const CString& contents, double angle = 1.2, double length = 3.0) const
    {
        auto* style = new VdDbLabelStyle;
        auto* leader = new VdRsLabelEntityLine(nullptr);
        leader->setName(L"leader");
        leader->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        leader->startPointAnchorPoint().setValue(anchor);
        // With the end anchor off, the leader's end follows from the length and angle set next.
        leader->useEndPointAnchor().setValue(0);
        leader->length().setValue(length);
        leader->angle().setValue(angle);
        style->layout().append(leader);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"text");
        // The text finds the leader by name, so this string must stay equal to the name given to
        // the line above.
        text->anchorEntity().setValue(CString(L"leader"));
        text->anchorPoint().setValue(2UL);
        text->height().setValue(1.2);
        text->contents().setValue(contents);
        style->layout().append(text);
        AcDbObjectId id;
        // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be
        // used in a function that returns an id.
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        // A newly added object stays open for writing until it is closed, and others reach it
        // through its id only after that.
        style->close();
        return id;
    }
};
} // namespace

TEST_F(SectionViewRecordsPictureTest, SectionsBandsAndAnnotations)
{
    const AcDbObjectId line = addLineAt(60.0);
    auto* sectionStyle = new VdDbSectionStyleSection;
    AcDbObjectId sectionStyleId;
    ASSERT_EQ(db->addAcDbObject(sectionStyleId, sectionStyle), Acad::eOk);
    sectionStyle->close();
    // Points are offset and elevation. The ground runs from -30 to 40, past both sides of the
    // view's window, while the design line stays inside it. The names given here are the codes
    // that the bands and the offset label refer to.
    const AcDbObjectId ground =
        addSection(line, L"Земля",
                   {AcGePoint2d(-30.0, 100.0), AcGePoint2d(-12.5, 101.2), AcGePoint2d(0.0, 102.0),
                    AcGePoint2d(7.25, 101.5), AcGePoint2d(18.0, 99.4), AcGePoint2d(40.0, 99.0)});
    const AcDbObjectId design = addSection(line, L"Проект",
                                           {AcGePoint2d(-16.0, 101.0), AcGePoint2d(-6.0, 103.0),
                                            AcGePoint2d(6.0, 103.0), AcGePoint2d(16.0, 100.0)});
    // Each smart pointer closes its section at the end of the pass, so both can be opened again
    // for reading when the picture is drawn.
    for (const AcDbObjectId& id : {ground, design})
    {
        AcDbObjectPointer<VdDbCrossSection> open(id, AcDb::kForWrite);
        open->setStyleId(sectionStyleId);
    }

    auto* viewStyle = new VdDbSectionViewStyle;
    AcDbObjectId viewStyleId;
    ASSERT_EQ(db->addAcDbObject(viewStyleId, viewStyle), Acad::eOk);
    viewStyle->close();
    auto* dataStyle = new VdDbSectionViewBandStyleSection;
    dataStyle->createDefault();
    dataStyle->setName(L"Отметки");
    dataStyle->setHeight(12.0);
    // The offset components are switched off and the first surface's point and the distance
    // switched on, so the band's content does not rest on the defaults for these four.
    dataStyle->displayMajorOffset()->setVisible(0);
    dataStyle->displayMinorOffset()->setVisible(0);
    dataStyle->displaySurface1Point()->setVisible(1);
    dataStyle->displayDistance()->setVisible(1);
    AcDbObjectId dataStyleId;
    ASSERT_EQ(db->addAcDbObject(dataStyleId, dataStyle), Acad::eOk);
    dataStyle->close();
    auto* segmentStyle = new VdDbSectionViewBandStyleSegment;
    segmentStyle->createDefault();
    segmentStyle->setName(L"Уклоны");
    segmentStyle->setHeight(8.0);
    AcDbObjectId segmentStyleId;
    ASSERT_EQ(db->addAcDbObject(segmentStyleId, segmentStyle), Acad::eOk);
    segmentStyle->close();

    const AcDbObjectId offsetStyle = addStyle(60, token(VdSt::kValueElevation, L"Отметка Сечения 1", 2));
    const AcDbObjectId gradeStyle = addStyle(63, token(VdSt::kValueGrade, L"Уклон между Точкой 1 и Точкой 2", 1), 1.4);
    const AcDbObjectId alignmentStyle = addStyle(70, CString(L"Ось ") + token(VdSt::kValueString, L"Трасса - Название", 0), 1.57, 6.0);
    const AcDbObjectId intertrackStyle =
        addStyle(84, token(VdSt::kValueDistance, L"Значение междупутья", 2), 1.57, 0.5);
    const AcDbObjectId projectionStyle =
        addStyle(90, token(VdSt::kValueString, L"Название проекции", 0), -0.8, 3.0);

    // Window -25..25 by 95..110 at the origin, 1 : 2; a data band and a segment band below.
    const AcDbObjectId viewId = addView(line, -25.0, 25.0, 95.0, 110.0);
    {
        // The block closes the view at its end; it must not still be open for writing when it is
        // opened for reading below.
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        // Offsets keep their size and elevations double, so the window covers x -25 to 25 and y 0
        // to (110 - 95) * 2 = 30 in the drawing.
        ASSERT_EQ(view->setScale(1.0, 2.0), 1);
        view->setStyleId(viewStyleId);
        view->setDatabaseDefaults(db);
        auto* data = new VdRsSectionViewBand(VdRsSectionViewBand::kTypeSection);
        data->setStyle(dataStyleId);
        data->setGap(5.0);
        data->setSectionCode1(L"Земля");
        data->setSectionCode2(L"Проект");
        view->bandSet().bandBottomAppend(data);
        auto* segments = new VdRsSectionViewBand(VdRsSectionViewBand::kTypeSegment);
        segments->setStyle(segmentStyleId);
        segments->setGap(2.0);
        segments->setSectionCode1(L"Проект");
        view->bandSet().bandBottomAppend(segments);

        auto* offsetLabel = new VdRsSectionViewLabel;
        offsetLabel->setPositionOE(AcGePoint2d(-20.0, 100.4));
        offsetLabel->setSectionCode1(L"Земля");
        offsetLabel->setStyleId(offsetStyle);
        view->labelSet().append(offsetLabel);
        auto* gradeLabel = new VdRsSectionViewLabel;
        gradeLabel->setType(VdSc::kStyleViewLabelGrade);
        // The ends are two neighbouring points of the design section, a fall of 3 over 10. Their
        // midpoint, (11, 101.5), is where the ink check for this label looks.
        gradeLabel->setStartOE(AcGePoint2d(6.0, 103.0));
        gradeLabel->setEndOE(AcGePoint2d(16.0, 100.0));
        gradeLabel->setStyleId(gradeStyle);
        view->labelSet().append(gradeLabel);

        const struct
        {
            double offset, elevation;
            const wchar_t* name;
        } tracks[] = {{-11.0, 103.0, L"1"}, {0.0, 103.0, L"2"}, {4.1, 103.0, L"3"}};
        for (const auto& t : tracks)
        {
            auto* record = new VdRsSectionViewAlignment(t.offset, t.elevation);
            record->setName(t.name);
            record->setLabelStyleId(alignmentStyle);
            view->alignmentSet().append(record);
        }
        auto* intertrack = new VdRsSectionViewIntertrack;
        intertrack->setLabelStyleId(intertrackStyle);
        intertrack->setDimensionValue(3.0);
        view->intertrackSet().append(intertrack);
        // The numbers agree with both the names and the order of the tracks appended above; keep
        // them in step when a track is added or removed.
        for (int number : {1, 2, 3})
            intertrack->append(number, 1);

        auto* projection = new VdRsSectionViewProjection(-6.0, 97.0);
        projection->setName(L"Кабель");
        projection->setLabelStyleId(projectionStyle);
        view->projectionSet().append(projection);
    }

    vdscTestPictureApplication();
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    // The size is repeated in the px and py conversions below, as are the centre and field of the
    // view; a change to one needs the other.
    device->onSize(1000, 700);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbCrossSection> groundSection(ground, AcDb::kForRead);
    AcDbObjectPointer<VdDbCrossSection> designSection(design, AcDb::kForRead);
    gsView->add(view.object(), model);
    gsView->add(groundSection.object(), model);
    gsView->add(designSection.object(), model);
    // x -120..80, y -50..90: 200 by 140 drawing units over 1000 by 700 pixels.
    const AcGePoint3d target(-20.0, 20.0, 0.0);
    // The eye stands one unit above the target on the Z axis, giving a plan view with Y up. The
    // field has the same 10 : 7 proportion as the device, so a unit is 5 pixels both ways.
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 200.0, 140.0);
    device->update();
    // The image is taken after the update has drawn the scene and before the device is destroyed.
    const QImage image = device->image();
    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);

    // Saving comes before the ink checks, and they do not abort the test, so a failed check still
    // leaves a picture to look at.
    const QString path = vdtest::savePicture(image, QStringLiteral("section-view"));
    EXPECT_FALSE(path.isEmpty());

    const auto px = [](double x) { return static_cast<int>((x + 120.0) * 1000.0 / 200.0); };
    // Pixel rows grow downward while y grows upward, hence the subtraction from the top edge: y =
    // 0 falls on row 450 and y = -27 on row 585.
    const auto py = [](double y) { return static_cast<int>((90.0 - y) * 700.0 / 140.0); };
    // Drawing point of a view point: x = offset, y = (elevation - 95) * 2.
    const auto at = [&](double offset, double elevation, double halfWidth) {
        const double y = (elevation - 95.0) * 2.0;
        // A half width of 1 gives a square of about 10 by 10 pixels. For (0, 103) y is 16, so
        // columns 595 to 605 and rows 365 to 375 are searched.
        return inked(image, px(offset - halfWidth), px(offset + halfWidth), py(y + halfWidth), py(y - halfWidth));
    };
    // The two sections' lines, the leader of each annotation at its anchor, and the bands.
    EXPECT_GT(at(-12.5, 101.2, 1.0), 5);
    EXPECT_GT(at(0.0, 103.0, 1.0), 5);
    EXPECT_GT(at(-20.0, 100.4, 1.0), 5);
    EXPECT_GT(at(11.0, 101.5, 1.0), 5);
    // This anchor lies at y = 4, well below the ground, which passes at about y = 13 at this
    // offset, so the section lines cannot supply the ink.
    EXPECT_GT(at(-6.0, 97.0, 1.0), 5);
    // The depth is the sum of gaps and heights: 5 + 12 for the data band, then 2 + 8 for the
    // segment band, ending at y = -27. Changing either style's height or a gap moves this
    // rectangle.
    EXPECT_GT(inked(image, px(-25.0), px(25.0), py(-5.0), py(-27.0)), 200);
}
} // namespace vdDbSectionViewRecordsPictureTest
