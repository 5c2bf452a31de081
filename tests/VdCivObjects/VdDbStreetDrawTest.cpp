// Drawing of the plan street: the markers of the axis and of each offset line, the construction
// view of the axis, per-primitive traits that do not leak, missing per-offset entries drawn
// plainly, explode, LIST, and the picture of a street with a rounded, a sharp and a tapered
// corner.

#include "StreetTestData.h"
#include "VdDbStreet.h"

#include "db/AcDbArc.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbLinetypeTable.h"
#include "ed/acedOutput.h"
#include "ed/acedRedraw.h"
#include "rx/AcRxDynamicLinker.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace vdDbStreetDrawTest
{
namespace
{
using vdcvtest::fill;
using vdcvtest::fillCorner;

// Uses a plain database member in place of a document and makes it the working database for the
// length of each test.
class VdDbStreetDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The module has to be loaded before a street is created, as it brings the street class.
        ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        // The command line text is shared by all tests, so what an earlier one printed would
        // otherwise be found by the LIST test.
        vdhost::clearCommandLine();
    }
    // Runs before the member database is destroyed, so the host is not left with a working
    // database that no longer exists.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // Draws the street into a new list and returns it. The optional flag receives worldDraw's own
    // result, which is not the same as having drawn something: one vertex gives true with an empty
    // list.
    vdhost::GiDisplayList draw(VdDbStreet& street, bool* drawn = nullptr)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(&m_db);
        const bool result = street.worldDraw(&context.worldDraw());
        if (drawn != nullptr)
            *drawn = result;
        return list;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

// Groups the primitives by marker and keeps their drawing order within each group, which lets the
// tests read the pieces of a line by index.
std::map<Adesk::GsMarker, std::vector<vdhost::GiPrimitive>> byMarker(const vdhost::GiDisplayList& list)
{
    std::map<Adesk::GsMarker, std::vector<vdhost::GiPrimitive>> groups;
    for (const vdhost::GiPrimitive& p : list)
        groups[p.traits.marker].push_back(p);
    return groups;
}

TEST_F(VdDbStreetDrawTest, EachLineDrawsUnderItsOwnMarker)
{
    VdDbStreet street;
    fillCorner(street);
    street.setShowVertex(0); // the styled axis; a new street shows its vertices
    bool drawn = false;
    const vdhost::GiDisplayList list = draw(street, &drawn);
    EXPECT_TRUE(drawn);
    const auto groups = byMarker(list);
    // The axis and two offset lines on each side.
    ASSERT_EQ(groups.size(), 5u);
    // marker: radius of the corner arc
    const std::map<Adesk::GsMarker, double> radii = {{1, 11.0}, {2, 8.0}, {3, 6.0}, {4, 14.0}, {5, 16.0}};
    // The arcs share one centre, so the radii differ from the axis's 11 by the offset distances 3
    // and 5: 8 and 6 on the inner side, 14 and 16 on the outer.
    for (const auto& [marker, radius] : radii)
    {
        const std::vector<vdhost::GiPrimitive>& pieces = groups.at(marker);
        ASSERT_EQ(pieces.size(), 3u) << marker; // leg, arc, leg
        EXPECT_EQ(pieces[0].kind, vdhost::GiPrimitive::kPolyline);
        ASSERT_EQ(pieces[1].kind, vdhost::GiPrimitive::kArc) << marker;
        EXPECT_NEAR(pieces[1].radius, radius, 1e-9) << marker;
        EXPECT_TRUE(pieces[1].center.isEqualTo(AcGePoint3d(39, 11, 0)));
    }
    // Offset i's colour: offset 1 is 5, offset 2 is 3; the axis 1.
    EXPECT_EQ(groups.at(2)[0].traits.color.colorIndex(), 5);
    // Marker 5 is the second offset on the outer side. Both sides of an offset share its colour,
    // so the colour follows the offset and not the marker.
    EXPECT_EQ(groups.at(5)[0].traits.color.colorIndex(), 3);
    EXPECT_EQ(groups.at(1)[0].traits.color.colorIndex(), 1);

    VdDbStreet single;
    fill(single, {{0, 0, {3}, {3}}});
    EXPECT_TRUE(draw(single, &drawn).empty());
    // A single vertex has no segment to draw, yet the call succeeds; only a street without
    // vertices returns false.
    EXPECT_TRUE(drawn);
    VdDbStreet none;
    EXPECT_TRUE(draw(none, &drawn).empty());
    EXPECT_FALSE(drawn);
}

TEST_F(VdDbStreetDrawTest, TheConstructionViewShowsTheAxisCornerInFixedColours)
{
    VdDbStreet street;
    fillCorner(street);
    street.setShowVertex(1);
    const auto axis = byMarker(draw(street)).at(1);
    // lead-in, arc, two tangent legs, the last straight piece
    ASSERT_EQ(axis.size(), 5u);
    // In drawing order. These replace the street's own axis colour, which is 1 in the styled view.
    const int colours[] = {5, 11, 8, 8, 5};
    for (size_t i = 0; i < axis.size(); ++i)
    {
        EXPECT_EQ(axis[i].traits.color.colorIndex(), colours[i]) << i;
        EXPECT_EQ(axis[i].traits.lineWeight, AcDb::kLnWt000) << i;
    }
    EXPECT_NEAR(axis[1].radius, 11.0, 1e-9);
    // The corner is a right angle, so the tangent length equals the radius: the arc leaves the
    // axis at x = 39, and 39 + 11 = 50 is the vertex.
    EXPECT_TRUE(axis[2].points.back().isEqualTo(AcGePoint3d(50, 0, 0))); // the legs meet at the vertex
}

TEST_F(VdDbStreetDrawTest, MissingPerOffsetEntriesDrawPlainlyInTheLastColour)
{
    VdDbStreet street;
    for (double x : {0.0, 10.0})
    {
        auto* vertex = new VdRsStreetVertex;
        vertex->setVertex(AcGePoint3d(x, 0, 0));
        // The first pair is the axis with no width; the next two are the offsets on either side,
        // so the street has three entries per vertex.
        vertex->appendWidth(0.0, 0.0);
        vertex->appendWidth(2.0, 2.0);
        vertex->appendWidth(1.0, 1.0);
        // One thickness for three entries, and no linetype or scale at all, leaves the offsets to
        // the fallbacks.
        vertex->appendThickness(50); // the axis only
        ASSERT_EQ(street.appendVertex(vertex), 1);
    }
    AcCmColor only;
    only.setColorIndex(6);
    street.addBorderColor(only);
    street.setShowVertex(0);
    // Marker 3 is the second offset, for which neither a colour nor a thickness was given.
    const auto groups = byMarker(draw(street));
    ASSERT_EQ(groups.count(3), 1u);
    const vdhost::GiPrimitive& outer = groups.at(3).at(0);
    EXPECT_EQ(outer.traits.color.colorIndex(), 6);
    // The missing weight falls back to zero and not to the last one given, 50, while the missing
    // colour does take the last.
    EXPECT_EQ(outer.traits.lineWeight, AcDb::kLnWt000);
    EXPECT_EQ(outer.traits.linetype, m_db.continuousLinetype());
    EXPECT_DOUBLE_EQ(outer.traits.linetypeScale, 1.0);
    EXPECT_EQ(groups.at(1).at(0).traits.lineWeight, AcDb::LineWeight(50));
}

TEST_F(VdDbStreetDrawTest, ExplodeGivesPlainEntitiesWithTheAxisArcInColourEleven)
{
    VdDbStreet street;
    fillCorner(street);
    street.setShowVertex(1);
    AcDbVoidPtrArray entities;
    // The caller owns the entities returned, so the loop deletes each one after looking at it.
    ASSERT_EQ(street.explode(entities), Acad::eOk);
    int radiusElevenInColourEleven = 0;
    int lines = 0;
    for (int i = 0; i < entities.length(); ++i)
    {
        auto* entity = static_cast<AcDbEntity*>(entities[i]);
        if (auto* arc = AcDbArc::cast(entity))
        {
            // The offset arcs have radii 6, 8, 14 and 16, so radius 11 picks out the axis's arc,
            // and the colour shows it came from the construction view.
            if (std::fabs(arc->radius() - 11.0) < 1e-9 && arc->colorIndex() == 11)
                ++radiusElevenInColourEleven;
        }
        else if (AcDbLine::cast(entity) != nullptr || entity->isKindOf(AcDbCurve::desc()))
            ++lines;
        delete entity;
    }
    EXPECT_EQ(radiusElevenInColourEleven, 1);
    EXPECT_GT(lines, 0);

    AcDbVoidPtrArray model;
    EXPECT_TRUE(street.model3d(model));
    // The model gives the same number of entities as the explode, and they too are the caller's to
    // delete.
    EXPECT_EQ(model.length(), entities.length());
    for (int i = 0; i < model.length(); ++i)
        delete static_cast<AcDbEntity*>(model[i]);
}

TEST_F(VdDbStreetDrawTest, ListPrintsEachOffsetsAreaWithItsNameAsItIs)
{
    VdDbStreet street;
    // Each offset's area runs from edge to edge across the axis over the length of 100: (3 + 4) *
    // 100 = 700 for the first, (4 + 5) * 100 = 900 for the second, which includes the first.
    fill(street, {{0, 0, {3, 1}, {4, 1}}, {100, 0, {3, 1}, {4, 1}}});
    CStringArray names;
    for (const wchar_t* name : {L"Ось", L"%s%n%d", L"Тротуар"})
        names.Add(name);
    // Name i goes with offset i, so the first belongs to the axis. The second looks like a print
    // format and has to come out letter for letter, never be used as one.
    street.setOffsetNames(names);
    street.list();
    const std::wstring& text = vdhost::commandLineText();
    EXPECT_NE(text.find(L"Площадь смещения \"%s%n%d\" = 700.000000"), std::wstring::npos) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"Площадь смещения \"Тротуар\" = 900.000000"), std::wstring::npos);
    // The axis encloses no area and gets no line.
    EXPECT_EQ(text.find(L"\"Ось\""), std::wstring::npos);
}

TEST_F(VdDbStreetDrawTest, RedrawingTheVergesRegeneratesTheStreetsTheEndsAreJoinedTo)
{
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId ids[2];
    for (AcDbObjectId& id : ids)
    {
        auto* street = new VdDbStreet;
        fill(*street, {{0, 0, {3}, {3}}, {10, 0, {3}, {3}}});
        ASSERT_EQ(space->appendAcDbEntity(id, street), Acad::eOk);
        street->close();
    }
    space->close();

    VdDbStreet* street = nullptr;
    ASSERT_EQ(acdbOpenObject(street, ids[0], AcDb::kForWrite), Acad::eOk);
    // The start is joined to the other street and the end to the street itself, so one call meets
    // both kinds of join.
    street->setStartId(ids[1]);
    street->setStartJoin(VdDbStreet::kJoinedToStreet);
    street->setEndId(ids[0]);
    street->setEndJoin(VdDbStreet::kJoinedToItself);
    // Cleared after the setup, so that only requests made by redrawVerges are counted.
    vdhost::clearRedrawRequests();
    street->redrawVerges();
    // The street's own id is left out although its end names it.
    EXPECT_EQ(vdhost::updatedEntities(), std::vector<AcDbObjectId>{ids[1]});
    EXPECT_EQ(vdhost::displayUpdateCount(), 1);
    // The start id is still set, so the empty list that follows shows that the join state decides
    // and not the id.
    street->setStartJoin(VdDbStreet::kNotJoined);
    vdhost::clearRedrawRequests();
    street->redrawVerges();
    EXPECT_TRUE(vdhost::updatedEntities().empty());
    // The display is updated once even when there is no other street to regenerate.
    EXPECT_EQ(vdhost::displayUpdateCount(), 1);
    street->close();
}

TEST_F(VdDbStreetDrawTest, ThePrimitivesLeaveTheTraitsAsTheyFoundThem)
{
    VdDbStreet street;
    fillCorner(street);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDatabase(&m_db);
    AcGiSubEntityTraits& traits = context.worldDraw().subEntityTraits();
    // Values the street does not use itself, so a trait left behind by one of its lines cannot
    // pass for the one set here.
    traits.setLineWeight(AcDb::kLnWt211);
    traits.setLineTypeScale(7.0);
    const AcDbObjectId before = traits.lineTypeId();
    ASSERT_TRUE(street.worldDraw(&context.worldDraw()));
    // Read from the same context after drawing, so each trait a line changed must have been put
    // back.
    EXPECT_EQ(traits.lineWeight(), AcDb::kLnWt211);
    EXPECT_DOUBLE_EQ(traits.lineTypeScale(), 7.0);
    EXPECT_EQ(traits.lineTypeId(), before);
}
} // namespace
} // namespace vdDbStreetDrawTest
