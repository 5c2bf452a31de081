// Queries over the applied assembly's section: elements by code in either mode, the element
// nearest a point with its subassembly's names, and the mapping of the points by a matrix and
// back.

#include "SubassemblyDrawingTest.h"

#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedAssemblyTestAccess.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"

#include "CorridorCodes.h"
#include "PlainObjectIds.h"

#include "db/AcDbXrecord.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

namespace vdRsAppliedAssemblyQueriesTest
{
using Access = VdRsAppliedAssemblyTestAccess;
using corridorCodes::codes;

class QueriesTest : public SubassemblyDrawingTest
{
protected:
    // A plain object of the drawing: an id that names no subassembly.
    AcDbObjectId plainObject() { return plainObjectIds::add(*db); }

    static VdRsAppliedSubassembly* add(VdRsAppliedAssembly& assembly, const AcDbObjectId& id)
    {
        VdRsAppliedSubassembly* record = Access::add(assembly, id);
        record->setBaseSubassemblyId(id);
        return record;
    }

    template <class Element>
    static std::vector<double> offsetsOf(const AcArray<Element*>& elements)
    {
        std::vector<double> offsets;
        for (const Element* element : elements)
        {
            if constexpr (std::is_same_v<Element, VdRsCorridorPoint>)
                offsets.push_back(element->offset());
            else
                offsets.push_back(element->startPoint()->offset());
        }
        return offsets;
    }
};

// Codes compare without case; an element with several matching codes comes once; the order is
// the source's; the output is emptied first; the frozen set alone answers while frozen.
TEST_F(QueriesTest, ElementsByCodeInEitherMode)
{
    VdRsAppliedAssembly assembly;
    VdRsAppliedSubassembly* first = add(assembly, plainObject());
    first->addPoint(0, 0, 0, codes({L"Crown"}));
    first->addPoint(1, 0, 1, codes({L"ETW", L"etw"}));
    first->addLink(0, 1, 0, codes({L"Top"}));
    VdRsAppliedSubassembly* second = add(assembly, plainObject());
    second->addPoint(2, 0, 0, codes({L"Shoulder", L"Etw"}));
    second->addPoint(3, 0, 1, codes({}));
    second->addLink(0, 1, 0, codes({L"TOP", L"Base"}));
    second->addLink(1, 0, 1, codes({L"Base"}));
    Access::frozen(assembly)->addPoint(9, 0, 0, codes({L"crown"}));

    AcArray<VdRsCorridorPoint*> points;
    points.append(nullptr);
    assembly.getPointsWithCodes(codes({L"etw", L"CROWN"}), points);
    EXPECT_EQ(offsetsOf(points), (std::vector<double>{0, 1, 2}));
    AcArray<VdRsCorridorLink*> links;
    assembly.getLinksWithCodes(codes({L"top"}), links);
    EXPECT_EQ(offsetsOf(links), (std::vector<double>{0, 2}));
    assembly.getLinksWithCodes(codes({}), links);
    EXPECT_EQ(links.length(), 0);

    Access::setMode(assembly, 0);
    assembly.getPointsWithCodes(codes({L"etw", L"CROWN"}), points);
    EXPECT_EQ(offsetsOf(points), (std::vector<double>{9}));
}

// The nearest element of the computed section with its subassembly's name, library item name
// and kind's display name; a link wins only at a quarter of the nearest point's distance; an
// element whose subassembly does not open keeps the names given.
TEST_F(QueriesTest, ClosestElementAndItsSubassembly)
{
    const AcDbObjectId left = addSubassembly(L"Lane", AcDbObjectId::kNull, link({}, 0, 0), L"Левая");
    const AcDbObjectId right = addSubassembly(L"Lane", AcDbObjectId::kNull, link({}, 0, 0), L"Правая");
    change(right, [](VdDbSubassembly& s) { s.setLibraryItemName(L"Полоса 3,5 м"); });
    const AcDbObjectId loose = plainObject();

    VdRsAppliedAssembly assembly;
    VdRsAppliedSubassembly* a = add(assembly, left);
    a->addPoint(-3.5, -0.07, 1, codes({L"ETW"}));
    a->addPoint(0, 0, 0, codes({L"Crown"}));
    VdRsAppliedSubassembly* b = add(assembly, right);
    b->addPoint(0, 0, 0, codes({L"Crown"}));
    b->addPoint(8, 0, 1, codes({L"ETW", L"Edge"}));
    b->addLink(0, 1, 0, codes({L"Top"}));
    add(assembly, loose)->addPoint(20, 5, 0, codes({L"Far"}));

    struct Case
    {
        AcGePoint2d at;
        VdCr::SubassemblyElementType type;
        const wchar_t* codes;
        double distance;
        const wchar_t* name;
        const wchar_t* library;
    };
    const Case cases[] = {
        {{-3.4, -0.07}, VdCr::kElementPoint, L"ETW", 0.1, L"Левая", L"Полоса движения"},
        {{7.0, 0.5}, VdCr::kElementPoint, L"ETW, Edge", std::hypot(1.0, 0.5), L"Правая", L"Полоса 3,5 м"},
        {{4.0, 0.5}, VdCr::kElementLink, L"Top", 0.5, L"Правая", L"Полоса 3,5 м"},
        // Nearer to the loose record's point: its type, codes and distance, the names as given
        // (not those of the subassemblies nearest before it in the walk).
        {{20.0, 4.0}, VdCr::kElementPoint, L"Far", 1.0, L"given", L"given"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.codes);
        VdCr::SubassemblyElementType type = VdCr::kElementShape;
        CString found = L"given";
        double distance = 0;
        CString name = L"given";
        CString library = L"given";
        CString kind = L"given";
        assembly.getInformationOfClosestElementTo(c.at, type, found, distance, name, library, kind);
        EXPECT_EQ(type, c.type);
        EXPECT_STREQ(found, c.codes);
        EXPECT_NEAR(distance, c.distance, 1e-12);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(library, c.library);
        EXPECT_STREQ(kind, std::wstring(c.name) == L"given" ? L"given" : L"Полоса движения");
    }

    // Nothing in the section: the distance 1e20 and the rest as given.
    VdRsAppliedAssembly empty;
    VdCr::SubassemblyElementType type = VdCr::kElementShape;
    CString found = L"given";
    double distance = 0;
    CString name;
    CString library;
    CString kind;
    empty.getInformationOfClosestElementTo(AcGePoint2d(0, 0), type, found, distance, name, library, kind);
    EXPECT_EQ(distance, 1e20);
    EXPECT_EQ(type, VdCr::kElementShape);
    EXPECT_STREQ(found, L"given");
}

// A matrix of rotation by 30 degrees about the station axis and a shift, with factors 1, maps
// each point as the matrix maps (offset, elevation, station); the inverse maps it back. The
// identity with factors scales offset and elevation, and the reciprocal factors undo it. The
// frozen set moves only while frozen; each point keeps its owner object.
TEST_F(QueriesTest, TransformByAndBack)
{
    auto* owner = new AcDbXrecord;
    AcDbObjectId ownerId;
    ASSERT_EQ(db->addAcDbObject(ownerId, owner), Acad::eOk);
    VdRsAppliedAssembly assembly(owner);
    VdRsAppliedSubassembly* record = add(assembly, plainObject());
    VdRsCorridorPoint* computed = record->addPoint(1.0, 2.0, 0, codes({}));
    computed->setStation(5.0);
    VdRsCorridorPoint* frozen = Access::frozen(assembly)->addPoint(-3.0, 0.5, 0, codes({}));

    const double angle = std::numbers::pi / 6.0;
    const AcGeMatrix3d rotation = AcGeMatrix3d::translation(AcGeVector3d(10.0, 20.0, 100.0)) *
                                  AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
    assembly.transformBy(rotation, 1.0, 1.0);
    EXPECT_NEAR(computed->offset(), std::cos(angle) - 2.0 * std::sin(angle) + 10.0, 1e-12);
    EXPECT_NEAR(computed->elevation(), std::sin(angle) + 2.0 * std::cos(angle) + 20.0, 1e-12);
    EXPECT_NEAR(computed->station(), 105.0, 1e-12);
    EXPECT_EQ(frozen->offset(), -3.0);
    EXPECT_EQ(computed->ownerDbObject(), owner);
    assembly.transformBy(rotation.inverse(), 1.0, 1.0);
    EXPECT_NEAR(computed->offset(), 1.0, 1e-12);
    EXPECT_NEAR(computed->elevation(), 2.0, 1e-12);
    EXPECT_NEAR(computed->station(), 5.0, 1e-12);

    Access::setMode(assembly, 0);
    assembly.transformBy(AcGeMatrix3d::kIdentity, 4.0, 0.5);
    EXPECT_NEAR(computed->offset(), 0.5, 1e-12);
    EXPECT_NEAR(computed->elevation(), 8.0, 1e-12);
    EXPECT_EQ(frozen->offset(), -1.5);
    EXPECT_EQ(frozen->elevation(), 2.0);
    assembly.transformBy(AcGeMatrix3d::kIdentity, 0.25, 2.0);
    EXPECT_NEAR(computed->offset(), 1.0, 1e-12);
    EXPECT_NEAR(computed->elevation(), 2.0, 1e-12);
    EXPECT_EQ(frozen->offset(), -3.0);
    EXPECT_EQ(frozen->elevation(), 0.5);
    EXPECT_EQ(frozen->ownerDbObject(), owner);
    owner->close();
}
// The points expressed in a coordinate system, against images worked out by hand: the system
// of a section standing in plan, origin O (10, 20, 30), offsets along X (0.6, 0.8, 0), heights
// up Y (0, 0, 1), stations along Z (0.8, -0.6, 0), with an elevation factor of 5 and an offset
// factor of 0.5. A point (offset o, elevation e, station s) goes to O + 0.5 o X + 5 e Y + s Z.
// The list holds new copies without owner object, with the points' codes, in the source's
// order; the section's points stay; the frozen set alone answers while frozen.
TEST_F(QueriesTest, PointsInACoordinateSystem)
{
    auto* owner = new AcDbXrecord;
    AcDbObjectId ownerId;
    ASSERT_EQ(db->addAcDbObject(ownerId, owner), Acad::eOk);
    VdRsAppliedAssembly assembly(owner);
    VdRsAppliedSubassembly* record = add(assembly, plainObject());
    VdRsCorridorPoint* first = record->addPoint(3.0, 2.0, 0, codes({L"ETW"}));
    first->setStation(7.0);
    VdRsCorridorPoint* second = record->addPoint(-4.0, -1.0, 1, codes({L"Daylight"}));
    Access::frozen(assembly)->addPoint(2.0, 0.0, 0, codes({L"Crown"}))->setStation(-1.0);

    const AcGePoint3d origin(10.0, 20.0, 30.0);
    const AcGeVector3d x(0.6, 0.8, 0.0), y(0.0, 0.0, 1.0), z(0.8, -0.6, 0.0);
    struct Expected
    {
        double offset, elevation, station;
        const wchar_t* code;
    };
    const auto check = [&](const std::vector<Expected>& expected) {
        AcArray<VdRsCorridorPoint*> mapped;
        mapped.append(first); // emptied first, not deleted
        assembly.getPoints(mapped, origin, x, y, z, 5.0, 0.5);
        ASSERT_EQ(mapped.length(), static_cast<int>(expected.size()));
        for (int i = 0; i < mapped.length(); ++i)
        {
            const VdRsCorridorPoint* point = mapped[i];
            EXPECT_NE(point, first);
            EXPECT_NE(point, second);
            EXPECT_EQ(point->ownerDbObject(), nullptr);
            EXPECT_NEAR(point->offset(), expected[i].offset, 1e-12) << i;
            EXPECT_NEAR(point->elevation(), expected[i].elevation, 1e-12) << i;
            EXPECT_NEAR(point->station(), expected[i].station, 1e-12) << i;
            ASSERT_EQ(point->codesCount(), 1) << i;
            EXPECT_STREQ(point->codeAt(0), expected[i].code) << i;
            delete point;
        }
    };
    // (3, 2, 7): (10 + 0.9 + 5.6, 20 + 1.2 - 4.2, 30 + 10); (-4, -1, 0): (10 - 1.2, 20 - 1.6, 30 - 5).
    check({{16.5, 17.0, 40.0, L"ETW"}, {8.8, 18.4, 25.0, L"Daylight"}});
    EXPECT_EQ(first->offset(), 3.0);
    EXPECT_EQ(first->elevation(), 2.0);
    EXPECT_EQ(first->station(), 7.0);
    EXPECT_EQ(first->ownerDbObject(), owner);
    // Frozen: (2, 0, -1) goes to (10 + 0.6 - 0.8, 20 + 0.8 + 0.6, 30).
    Access::setMode(assembly, 0);
    check({{9.8, 21.4, 30.0, L"Crown"}});
    owner->close();
}
} // namespace vdRsAppliedAssemblyQueriesTest
