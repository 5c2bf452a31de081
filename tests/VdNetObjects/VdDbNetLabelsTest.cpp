// The utility line's name label checks (against each other and against wells, with and
// without removal), text style parameters, breaks, the copy of drawing parameters from
// another line, the two resets, the prefix map and drag bounds handed out, and the write
// check of every public setter of labels, stations, profile points and display settings.

#include "AbortRecorder.h"
#include "NetModuleTest.h"
#include "VdDbNet.h"
#include "VdDbVertex.h"

#include "vdutDatabase.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vdDbNetLabelsTest
{
namespace
{
class VdDbNetLabelsTest : public netModuleTest::NetModuleTest
{
protected:
    AcDbObjectId append(AcDbEntity* entity)
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }
};

// A straight line along X with vertices every `step`, ids from `firstId`.
std::unique_ptr<VdDbNet> straightLine(int count, double step, int firstId,
                                      VdDbVertex::TypeVertex middle = VdDbVertex::kVertex)
{
    auto net = std::make_unique<VdDbNet>();
    for (int i = 0; i < count; ++i)
    {
        const auto kind = i > 0 && i + 1 < count ? middle : VdDbVertex::kVertex;
        EXPECT_NE(net->addVertexAt(i, AcGePoint2d(step * i, 0.0), kind, firstId + i), nullptr);
    }
    net->setTypeNet(L"Водопровод");
    return net;
}

// The label length as the check measures it: the name in the style at the label height plus
// the pipe width.
double labelLength(const VdDbNet& net)
{
    AcDbText text;
    AcDbObjectId style;
    EXPECT_EQ(vddbGetTextStyleIdFromString(L"Standard", style), Acad::eOk);
    text.setTextStyle(style);
    text.setTextString(net.typeNet());
    text.setHeight(net.nameTextHeight() + net.pipeLineWidth());
    AcDbExtents extents;
    EXPECT_EQ(text.getGeomExtents(extents), Acad::eOk);
    return extents.maxPoint().x - extents.minPoint().x;
}

std::vector<double> values(const AcGeDoubleArray& array)
{
    return std::vector<double>(array.begin(), array.end());
}

// Two labels closer than a label length: without removal the answer is 0 and nothing
// changes; with removal the later one goes. Labels a little farther apart both stay.
TEST_F(VdDbNetLabelsTest, LabelsCloserThanTheirLengthAreThinned)
{
    const auto net = straightLine(2, 400.0, 910000);
    const double length = labelLength(*net);
    ASSERT_GT(length, 5.0);
    const double near = 0.2 + 0.99 * length / 400.0;
    const double far = 0.2 + 1.01 * length / 400.0;

    AcGeDoubleArray params;
    params.append(0.2);
    params.append(near);
    params.append(0.9);
    EXPECT_EQ(net->testInscription(params, 0), 0);
    EXPECT_EQ(values(params), (std::vector<double>{0.2, near, 0.9}));
    EXPECT_EQ(net->testInscription(params, 1), 1);
    EXPECT_EQ(values(params), (std::vector<double>{0.2, 0.9}));

    AcGeDoubleArray apart;
    apart.append(0.2);
    apart.append(far);
    EXPECT_EQ(net->testInscription(apart, 0), 1);
    EXPECT_EQ(apart.length(), 2);

    // A missing text style is measured as "Standard" and stays stored as it was.
    net->setTextStyle(L"VD_NO_SUCH_STYLE");
    EXPECT_EQ(net->testInscription(apart, 0), 1);
    EXPECT_EQ(net->textStyle(), CString(L"VD_NO_SUCH_STYLE"));
    // The stored labels are not touched by a check of another list.
    EXPECT_EQ(net->numberInscriptions(), 0);
}

// A label reaching into the drawn outline of a well at either end of its segment goes; one
// at mid-segment stays. Every label is checked, not only one at the very start.
TEST_F(VdDbNetLabelsTest, LabelsAtWellsAreThinned)
{
    const auto net = straightLine(3, 100.0, 911000, VdDbVertex::kShaft);
    const double length = labelLength(*net);
    const double outline = (1.0 + 0.3) / 2.0; // drawn diameter 1, well line width 0.3
    const struct
    {
        double param;
        bool kept;
    } cases[] = {{0.5, true},
                 {1.0 - (outline + 0.4 * length) / 100.0, false},
                 {1.0 + (outline + 0.6 * length) / 100.0, true},
                 {1.0 + (outline + 0.4 * length) / 100.0, false},
                 {1.5, true}};
    AcGeDoubleArray params;
    std::vector<double> kept;
    for (const auto& c : cases)
    {
        AcGeDoubleArray one;
        one.append(c.param);
        EXPECT_EQ(net->testInscription(one, 0), c.kept ? 1 : 0) << c.param;
        params.append(c.param);
        if (c.kept)
            kept.push_back(c.param);
    }
    EXPECT_EQ(net->testInscription(params, 1), 1);
    EXPECT_EQ(values(params), kept);
}

TEST_F(VdDbNetLabelsTest, TextStyleParametersComeFromTheStyleTable)
{
    VdDbNet net;
    AcDbObjectId id;
    double oblique = -1.0;
    double widthFactor = -1.0;
    ASSERT_EQ(net.getTextStyleParam(L"Standard", id, oblique, widthFactor), Acad::eOk);
    AcDbObjectId standard;
    ASSERT_EQ(vddbGetTextStyleIdFromString(L"Standard", standard), Acad::eOk);
    EXPECT_EQ(id, standard);
    EXPECT_EQ(oblique, 0.0);
    EXPECT_EQ(widthFactor, 1.0);

    // A style with its own oblique and width; a shape file is refused with 22.
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(m_db.getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* leaning = new AcDbTextStyleTableRecord();
    leaning->setName(L"VD_LEANING");
    leaning->setObliquingAngle(0.25);
    leaning->setXScale(0.8);
    AcDbObjectId leaningId;
    ASSERT_EQ(table->add(leaningId, leaning), Acad::eOk);
    leaning->close();
    auto* shapes = new AcDbTextStyleTableRecord();
    shapes->setName(L"VD_SHAPES");
    shapes->setIsShapeFile(true);
    AcDbObjectId shapesId;
    ASSERT_EQ(table->add(shapesId, shapes), Acad::eOk);
    shapes->close();
    table->close();
    ASSERT_EQ(net.getTextStyleParam(L"VD_LEANING", id, oblique, widthFactor), Acad::eOk);
    EXPECT_EQ(id, leaningId);
    EXPECT_DOUBLE_EQ(oblique, 0.25);
    EXPECT_DOUBLE_EQ(widthFactor, 0.8);
    EXPECT_EQ(net.getTextStyleParam(L"VD_SHAPES", id, oblique, widthFactor), Acad::eKeyNotFound);
    EXPECT_NE(net.getTextStyleParam(L"VD_MISSING", id, oblique, widthFactor), Acad::eOk);
    EXPECT_EQ(id, leaningId);
}

TEST_F(VdDbNetLabelsTest, BreaksStayWithinOneSegment)
{
    const auto net = straightLine(3, 10.0, 912000);
    const struct
    {
        double start;
        double end;
        int accepted;
    } cases[] = {{1.2, 1.8, 1}, {1.2, 2.0, 0}, {1.8, 1.2, 0}, {-0.1, 0.5, 0},
                 {0.0, 0.0, 1}, {2.0, 2.0, 1}, {2.0, 2.1, 0}};
    int stored = 0;
    for (const auto& c : cases)
    {
        EXPECT_EQ(net->addBreakOfNet(c.start, c.end), c.accepted) << c.start << " " << c.end;
        stored += c.accepted;
        EXPECT_EQ(net->numBreakOfNet(), stored);
    }
    double start = 0.0;
    double end = 0.0;
    ASSERT_EQ(net->getBreakOfNet(0, start, end), 1);
    EXPECT_EQ(start, 1.2);
    EXPECT_EQ(end, 1.8);
    EXPECT_EQ(net->getBreakOfNet(stored, start, end), 0);
    EXPECT_EQ(start, -1.0);
    EXPECT_EQ(end, -1.0);
    EXPECT_EQ(net->removeBreakOfNet(stored), 0);
    EXPECT_EQ(net->removeBreakOfNet(0), 1);
    EXPECT_EQ(net->numBreakOfNet(), stored - 1);
}

// The drawing parameters come over; labels and breaks follow the vertex ids into this line's
// segments; vertices of the same id take their drawing parameters; the ground profile is
// replaced. From a line whose ids do not occur here: no label and no break.
TEST_F(VdDbNetLabelsTest, DrawingParametersAreCopiedByVertexIds)
{
    const auto source = straightLine(3, 10.0, 913000);
    source->setPipeLineWidth(0.9);
    source->setNameTextHeight(3.0);
    source->setVertexNumberTextHeight(2.2);
    source->setDrawShaftDiamDefault(1.4);
    source->setNumberShaftVisible(1);
    source->setApproximateByArc(2.0);
    source->setTypeCase(2);
    source->setDrawChannelWidth(2.5);
    source->setDrawCaseWidth(1.7);
    source->setUseNetWidthInChannel(1);
    source->setUseNetWidthInCase(1);
    source->setDrawChamberSizeDefault(3.0, 1.5);
    source->setViewSrfSection(1);
    source->addViewPrfPoint(0.0, 100.0);
    source->addViewPrfPoint(20.0, 101.0);
    source->vertex(1)->setVectorInscription(AcGeVector3d(4, 5, 0));
    ASSERT_EQ(source->addInscription(AcGePoint3d(5, 1, 0)), 1);  // 0.5
    ASSERT_EQ(source->addInscription(AcGePoint3d(15, 1, 0)), 1); // 1.5
    ASSERT_EQ(source->addBreakOfNet(1.2, 1.4), 1);
    ASSERT_EQ(source->addBreakOfNet(0.1, 0.3), 1);

    // This line holds the source's vertices 1 and 2 (ids 913001, 913002) as its vertices 2, 3.
    auto target = std::make_unique<VdDbNet>();
    const std::vector<std::pair<double, int>> vertices = {
        {0, 914000}, {5, 914001}, {10, 913001}, {20, 913002}};
    for (size_t i = 0; i < vertices.size(); ++i)
        ASSERT_NE(target->addVertexAt(static_cast<int>(i), AcGePoint2d(vertices[i].first, 0),
                                      VdDbVertex::kVertex, vertices[i].second),
                  nullptr);
    ASSERT_EQ(target->addBreakOfNet(0.5, 0.6), 1);
    target->addInscription(AcGePoint3d(1, 0, 0));
    target->addViewPrfPoint(1.0, 1.0);
    target->setPipeDiamDefault(0.3);
    target->copyDrawingParam(source.get());

    EXPECT_EQ(target->pipeLineWidth(), 0.9);
    EXPECT_EQ(target->nameTextHeight(), 3.0);
    EXPECT_EQ(target->vertexNumberTextHeight(), 2.2);
    EXPECT_EQ(target->drawShaftDiamDefault(), 1.4);
    EXPECT_EQ(target->isNumberShaftVisible(), 1);
    EXPECT_EQ(target->approximateByArc(), 2.0);
    EXPECT_EQ(target->typeCase(), 2);
    EXPECT_EQ(target->getDrawChannelWidth(), 2.5);
    EXPECT_EQ(target->getDrawCaseWidth(), 1.7);
    EXPECT_EQ(target->isUseNetWidthInChannel(), 1);
    EXPECT_EQ(target->isUseNetWidthInCase(), 1);
    double a = 0.0;
    double b = 0.0;
    target->getDrawChamberSizeDefault(a, b);
    EXPECT_EQ(a, 3.0);
    EXPECT_EQ(b, 1.5);
    EXPECT_EQ(target->pipeDiamDefault(), 0.3); // not a drawing parameter
    EXPECT_EQ(target->isViewSrfSection(), 1);
    ASSERT_EQ(target->numberViewPrfPoints(), 2);
    double d = 0.0;
    double z = 0.0;
    target->getViewPrfPoint(1, d, z);
    EXPECT_EQ(d, 20.0);
    EXPECT_EQ(z, 101.0);
    EXPECT_EQ(target->vertex(2)->vectorInscription(), AcGeVector3d(4, 5, 0));

    // Source label 1.5 (segment 1 starts at id 913001, here vertex 2) becomes 2.5; label 0.5
    // (segment 0, id 913000 absent) is dropped; so is the break on segment 0.
    ASSERT_EQ(target->numberInscriptions(), 1);
    EXPECT_DOUBLE_EQ(target->inscription(0), 2.5);
    ASSERT_EQ(target->numBreakOfNet(), 2);
    double start = 0.0;
    double end = 0.0;
    target->getBreakOfNet(0, start, end);
    EXPECT_EQ(start, 0.5);
    target->getBreakOfNet(1, start, end);
    EXPECT_DOUBLE_EQ(start, 2.2);
    EXPECT_DOUBLE_EQ(end, 2.4);

    const auto stranger = straightLine(3, 10.0, 915000);
    stranger->copyDrawingParam(source.get());
    EXPECT_EQ(stranger->numberInscriptions(), 0);
    EXPECT_EQ(stranger->numBreakOfNet(), 0);
    EXPECT_EQ(stranger->pipeLineWidth(), 0.9);
    EXPECT_EQ(stranger->numberViewPrfPoints(), 2);

    // From an empty line nothing changes.
    VdDbNet empty;
    empty.setPipeLineWidth(7.0);
    stranger->copyDrawingParam(&empty);
    EXPECT_EQ(stranger->pipeLineWidth(), 0.9);
}

// reset restores every drawing default but keeps the texts, text style and breaks;
// resetGeometry keeps the drawing defaults as well.
TEST_F(VdDbNetLabelsTest, ResetsEmptyTheLineAndKeepWhatTheyShould)
{
    for (const bool geometryOnly : {false, true})
    {
        SCOPED_TRACE(geometryOnly ? "resetGeometry" : "reset");
        const auto net = straightLine(3, 10.0, geometryOnly ? 916000 : 917000);
        net->setUniqueName(L"W-1");
        net->setTextStyle(L"VD_STYLE");
        net->setPipeLineWidth(0.9);
        net->setShaftDiamDefault(1.5);
        net->setDirection(0);
        net->addInscription(AcGePoint3d(5, 0, 0));
        ASSERT_EQ(net->addBreakOfNet(0.2, 0.4), 1);
        if (geometryOnly)
            net->resetGeometry();
        else
            net->reset();
        EXPECT_EQ(net->numVerts(), 0);
        EXPECT_EQ(net->numSegments(), 0);
        EXPECT_EQ(net->numberInscriptions(), 0);
        EXPECT_EQ(net->numBreakOfNet(), 1);
        EXPECT_EQ(net->uniqueName(), CString(L"W-1"));
        EXPECT_EQ(net->typeNet(), CString(L"Водопровод"));
        EXPECT_EQ(net->textStyle(), CString(L"VD_STYLE"));
        EXPECT_EQ(net->direction(), 1);
        EXPECT_EQ(net->pipeLineWidth(), geometryOnly ? 0.9 : 0.5);
        EXPECT_EQ(net->shaftDiamDefault(), geometryOnly ? 1.5 : 1.0);
    }
}

TEST_F(VdDbNetLabelsTest, PrefixMapAndDragBoundsAreHandedOut)
{
    VdDbNet net;
    VdDbNet::PrefixMap map;
    map.SetAt(3, L"Вв-%d");
    map.SetAt(0, L"К-%d");
    ASSERT_EQ(net.setPrefixMap(map), 1);
    VdDbNet::PrefixMap out;
    out.SetAt(9, L"stale");
    ASSERT_EQ(net.getPrefixMap(out), 1);
    EXPECT_EQ(out.GetCount(), 2);
    CString value;
    EXPECT_TRUE(out.Lookup(3, value));
    EXPECT_EQ(value, CString(L"Вв-%d"));
    EXPECT_FALSE(out.Lookup(9, value));

    AcArray<int> bounds;
    bounds.append(5);
    EXPECT_EQ(net.getActiveGripBounds(bounds), 1);
    EXPECT_EQ(bounds.length(), 0); // no drag has run: the stale entry is gone
}

// Every public setter of these operations checks write access: on a line open for read each
// one is an open-mode violation.
TEST_F(VdDbNetLabelsTest, SettersOfALineOpenForReadAreViolations)
{
    auto* made = straightLine(3, 10.0, 918000).release();
    made->addBreakOfNet(0.2, 0.4);
    made->addPrfPoint(1, 1, 1);
    const AcDbObjectId id = append(made);
    AcDbObjectPointer<VdDbNet> line(id, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    VdDbNet other;
    other.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, 919000);
    const struct
    {
        const char* what;
        std::function<void(VdDbNet&)> edit;
    } edits[] = {
        {"setStartStation", [](VdDbNet& n) { n.setStartStation(5.0); }},
        {"setStationOrder", [](VdDbNet& n) { n.setStationOrder(1); }},
        {"setStationDrawingStatus", [](VdDbNet& n) { n.setStationDrawingStatus(1); }},
        {"setStationInterval", [](VdDbNet& n) { n.setStationInterval(50.0); }},
        {"setPrefixMap", [](VdDbNet& n) { n.setPrefixMap(VdDbNet::PrefixMap()); }},
        {"addInscription", [](VdDbNet& n) { n.addInscription(AcGePoint3d(1, 0, 0)); }},
        {"delAllInscriptions", [](VdDbNet& n) { n.delAllInscriptions(); }},
        {"addBreakOfNet", [](VdDbNet& n) { n.addBreakOfNet(0.1, 0.2); }},
        {"removeBreakOfNet", [](VdDbNet& n) { n.removeBreakOfNet(0); }},
        {"copyDrawingParam", [&other](VdDbNet& n) { n.copyDrawingParam(&other); }},
        {"resetGeometry", [](VdDbNet& n) { n.resetGeometry(); }},
        {"setTextStyle", [](VdDbNet& n) { n.setTextStyle(L"X"); }},
        {"setTypeNet", [](VdDbNet& n) { n.setTypeNet(L"X"); }},
        {"setUniqueName", [](VdDbNet& n) { n.setUniqueName(L"X"); }},
        {"setDescription", [](VdDbNet& n) { n.setDescription(L"X"); }},
        {"setNameTextHeight", [](VdDbNet& n) { n.setNameTextHeight(2.0); }},
        {"setPipeLineWidth", [](VdDbNet& n) { n.setPipeLineWidth(2.0); }},
        {"addPrfPoint", [](VdDbNet& n) { n.addPrfPoint(1, 2, 1); }},
        {"removePrfPoint", [](VdDbNet& n) { n.removePrfPoint(0, 1); }},
        {"resetPrfPoints", [](VdDbNet& n) { n.resetPrfPoints(); }},
        {"addViewPrfPoint", [](VdDbNet& n) { n.addViewPrfPoint(1, 2); }},
        {"resetViewPrfPoints", [](VdDbNet& n) { n.resetViewPrfPoints(); }},
        {"setViewSrfSection", [](VdDbNet& n) { n.setViewSrfSection(1); }},
        {"setPrfSection", [](VdDbNet& n) { n.setPrfSection(AcDbPolyline()); }},
        {"setDrawChannelWidth", [](VdDbNet& n) { n.setDrawChannelWidth(1.0); }},
        {"setDrawCaseWidth", [](VdDbNet& n) { n.setDrawCaseWidth(1.0); }},
        {"setUseNetWidthInChannel", [](VdDbNet& n) { n.setUseNetWidthInChannel(1); }},
        {"setUseNetWidthInCase", [](VdDbNet& n) { n.setUseNetWidthInCase(1); }},
        {"setDrawMultiPipe", [](VdDbNet& n) { n.setDrawMultiPipe(1); }},
        {"setIsPipe", [](VdDbNet& n) { n.setIsPipe(0); }},
        {"setTypeCase", [](VdDbNet& n) { n.setTypeCase(1); }},
        {"setClosed", [](VdDbNet& n) { n.setClosed(1); }},
        {"setDrawFireAction", [](VdDbNet& n) { n.setDrawFireAction(0); }},
        {"setFireActionColor", [](VdDbNet& n) { n.setFireActionColor(AcCmColor()); }},
    };
    for (const auto& edit : edits)
    {
        AbortRecorder recorder;
        edit.edit(*line);
        EXPECT_FALSE(recorder.messages().empty()) << edit.what;
    }
}
} // namespace
} // namespace vdDbNetLabelsTest
