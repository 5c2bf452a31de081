// The design-entity base (through the circular kind, the first concrete one): its defaults, the
// transient part identity kept in 16 bits, the same-part test, filing of the owner view and the
// arrow flag and the refusal of a newer base record; the profile view's transforms, window and
// entity list; the module's conversion functions through a view; and the module's class table.

#include "ProfileEntityTestSupport.h"

#include "VdDbProfileEntityCurve.h"
#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "vdpfFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxClass.h"

#include <cmath>

namespace vdDbProfileEntityTest
{
namespace
{
using Circular = VdDbProfileEntityCurveCircular;

TEST(VdDbProfileEntity, DefaultsAndThePartIdentityInSixteenBits)
{
    // A default entity has no owner view, no profile and zero indexes, but its arrow is on. The
    // filing tests below store the arrow as off, so a value that was read cannot be mistaken for
    // the default.
    Circular entity;
    EXPECT_TRUE(entity.ownerView().isNull());
    EXPECT_EQ(entity.isArrowVisible(), 1);
    EXPECT_EQ(entity.indexPVI(), 0);
    EXPECT_EQ(entity.indexSegment(), 0);
    EXPECT_TRUE(entity.idProfile().isNull());
    EXPECT_EQ(entity.entityType(), VdDbProfileEntity::kEntityCurveCircular);

    // The indexes live in 16 bits and read back unsigned.
    const struct
    {
        // Only the low 16 bits of an index survive: 65536 wraps to 0, 70000 comes back as 70000 -
        // 65536 = 4464, and -1 reads as 65535. A negative index therefore cannot be told from
        // 65535, and callers must keep indexes in 0 to 65535.
        int stored;
        int read;
    } cases[] = {{0, 0}, {17, 17}, {65535, 65535}, {65536, 0}, {70000, 4464}, {-1, 65535}};
    for (const auto& c : cases)
    {
        // Both indexes get the same value, because each has its own 16-bit storage to check. The
        // stored value is streamed into the failure text to show which row broke.
        entity.setIndexPVI(c.stored);
        entity.setIndexSegment(c.stored);
        EXPECT_EQ(entity.indexPVI(), c.read) << c.stored;
        EXPECT_EQ(entity.indexSegment(), c.read) << c.stored;
    }
}

TEST_F(ProfileEntityTest, SamePartNeedsAProfileAndEqualIndexes)
{
    const AcDbObjectId profile = addView(0.5, 5.0); // any object id serves as a profile id
    // Built with the same arguments as the first view, so only the object id tells the two apart.
    const AcDbObjectId otherProfile = addView(0.5, 5.0);
    struct Part
    {
        AcDbObjectId profile;
        int pvi;
        int segment;
    };
    // The first row is the full match and the next three each change one field of it. The last row
    // has equal indexes but null profiles on both sides, which must not count as the same part:
    // entities that belong to no profile would otherwise all match each other.
    const struct
    {
        Part a;
        Part b;
        int same;
    } cases[] = {
        {{profile, 3, 7}, {profile, 3, 7}, 1},
        {{profile, 3, 7}, {profile, 4, 7}, 0},
        {{profile, 3, 7}, {profile, 3, 8}, 0},
        {{profile, 3, 7}, {otherProfile, 3, 7}, 0},
        {{AcDbObjectId(), 3, 7}, {AcDbObjectId(), 3, 7}, 0},
    };
    for (const auto& c : cases)
    {
        // A new pair for each row, so no identity is carried over from the previous one.
        Circular a;
        Circular b;
        a.setIdProfile(c.a.profile);
        a.setIndexPVI(c.a.pvi);
        a.setIndexSegment(c.a.segment);
        b.setIdProfile(c.b.profile);
        b.setIndexPVI(c.b.pvi);
        b.setIndexSegment(c.b.segment);
        EXPECT_EQ(a.isSamePartProfileEntity(&b), c.same);
        // The answer must not depend on which entity is asked.
        EXPECT_EQ(b.isSamePartProfileEntity(&a), c.same);
        // An entity is the same part as itself even in the row with null profiles, where two
        // distinct entities are not. Identity of the object is thus accepted without a profile.
        EXPECT_EQ(a.isSamePartProfileEntity(&a), 1);
    }
}

TEST_F(ProfileEntityTest, FilingKeepsOwnerViewAndArrowButNotThePartIdentity)
{
    const AcDbObjectId view = addView(0.5, 5.0);
    Circular source;
    source.setOwnerView(view);
    // Off is the opposite of the default, so the value read below must have come from the stream.
    source.setArrowVisible(0);
    // The part identity is set to nonzero values here so that its absence after reading means it
    // was not filed, rather than that it was empty from the start.
    source.setIndexPVI(12);
    source.setIndexSegment(3);
    source.setIdProfile(view);
    Circular read;
    ASSERT_EQ(readBytes(read, filedBytes(source)), Acad::eOk);
    EXPECT_EQ(read.ownerView(), view);
    EXPECT_EQ(read.isArrowVisible(), 0);
    // A new entity starts with zero indexes and a null profile, and reading leaves them so:
    // whoever loads an entity has to set its part identity again.
    EXPECT_EQ(read.indexPVI(), 0);
    EXPECT_EQ(read.indexSegment(), 0);
    EXPECT_TRUE(read.idProfile().isNull());
    // Filing the copy gives the same bytes although its part identity differs from the source's.
    // This also shows that the identity adds nothing to the record.
    EXPECT_EQ(filedBytes(read), filedBytes(source));
}

// The styled part of an entity, then a base record of the version and the circular record.
std::vector<std::uint8_t> streamWithBaseVersion(const Circular& entity, Adesk::UInt32 baseVersion)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, entity.database());
    // The qualified call files just the style curve's part. A virtual call would go on to write
    // the current base and circular records, leaving no room for a base record with a chosen
    // version.
    EXPECT_EQ(entity.VdDbStyleCurve::dwgOutFields(&filer), Acad::eOk);
    // The base record: its version, the owner view as a hard pointer (null here) and the arrow
    // flag (off). The order and the types must follow the reader, since the fields are taken one
    // after another.
    filer.writeUInt32(baseVersion);
    filer.writeHardPointerId(AcDbHardPointerId());
    filer.writeBoolean(false);
    // The circular record starts with its own version, which stays at 1 whatever the base version
    // is. The loop then files the points (0, 0), (1, 2) and (2, 4).
    filer.writeUInt32(1);
    for (int i = 0; i < 3; ++i)
        filer.writePoint2d(AcGePoint2d(i, 2 * i));
    filer.writeBoolean(true);
    // The segment count, read back as 40 by the test below.
    filer.writeInt32(40);
    for (int i = 0; i < 6; ++i)
        filer.writeBoolean(false);
    return filer.bytes();
}

TEST(VdDbProfileEntity, ANewerBaseRecordIsRefusedAndChangesNothing)
{
    // Built with values of its own rather than the defaults, so that a partly applied read would
    // show up in the bytes.
    Circular target(AcGePoint2d(5.0, 5.0), 3.0, 0.5, 2.5, 0);
    const std::vector<std::uint8_t> before = filedBytes(target);
    Circular entity;
    // Version 2 is one above the newest that is accepted. The status eMakeMeProxy tells the host
    // to keep the object as a proxy instead of treating the drawing as damaged.
    EXPECT_EQ(readBytes(target, streamWithBaseVersion(entity, 2)), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(target), before);
    // Versions 0 and 1 of the base record read the same fields.
    for (Adesk::UInt32 version : {0u, 1u})
    {
        Circular read;
        ASSERT_EQ(readBytes(read, streamWithBaseVersion(entity, version)), Acad::eOk) << version;
        EXPECT_EQ(read.isArrowVisible(), 0);
        EXPECT_EQ(read.segmentCount(), 40);
        // The end point is the second of the filed points, i = 1, giving (1, 2 * 1). A field
        // skipped or read twice in the base record would shift it.
        EXPECT_TRUE(read.endStationElevation().isEqualTo(AcGePoint2d(1.0, 2.0)));
    }
}

TEST_F(ProfileEntityTest, AlignmentIsNullWithoutAnOwnerView)
{
    Circular entity;
    EXPECT_EQ(entity.alignment(), nullptr);
    entity.setOwnerView(addView(0.5, 5.0));
    // Setting a view and then clearing it must give the same null answer as never having had one.
    entity.setOwnerView(AcDbObjectId());
    EXPECT_EQ(entity.alignment(), nullptr);
}

TEST_F(ProfileEntityTest, ViewMapsStationsAndElevationsByItsScalesAndBack)
{
    VdDbProfileView view;
    EXPECT_TRUE(view.transToAcad(0.0, 0.0, 0).isEqualTo(AcGePoint3d(0.0, 0.0, 0.0)));
    // The default scales follow from this point: 2000 * 0.5 = 1000 across and 50 * 5 = 250 up.
    EXPECT_TRUE(view.transToAcad(2000.0, 50.0, 0).isEqualTo(AcGePoint3d(1000.0, 250.0, 0.0)));

    // The position has a z of 7, yet the mapped points are expected at z = 0: the view's height
    // does not enter the transform.
    view.setPosition(AcGePoint3d(300.0, -40.0, 7.0));
    // Start station and elevation, then end station and elevation. The start corner (1000, 120)
    // falls on the view's position.
    view.setStationElevation(1000.0, 120.0, 1800.0, 160.0);
    view.setScale(0.25, 4.0, 1.0);
    const struct
    {
        // By hand: x = 300 + (station - 1000) * 0.25 and y = -40 + (elevation - 120) * 4. Station
        // 1800 gives 300 + 200 = 500, elevation 160 gives -40 + 160 = 120. The last row lies
        // outside the window and still maps linearly, to 275 and -120, so the transform does not
        // clamp.
        double station;
        double elevation;
        double x;
        double y;
    } cases[] = {{1000.0, 120.0, 300.0, -40.0},
                 {1800.0, 160.0, 500.0, 120.0},
                 {1234.5, 131.25, 300.0 + 234.5 * 0.25, -40.0 + 11.25 * 4.0},
                 {900.0, 100.0, 275.0, -120.0}};
    for (const auto& c : cases)
    {
        // The view has no break list, so both settings of the flag must give the same result in
        // both directions.
        for (int breaks : {0, 1})
        {
            const AcGePoint3d drawing = view.transToAcad(c.station, c.elevation, breaks);
            EXPECT_NEAR(drawing.x, c.x, 1e-9);
            EXPECT_NEAR(drawing.y, c.y, 1e-9);
            EXPECT_EQ(drawing.z, 0.0);
            const AcGePoint2d back = view.transToStEl(drawing, breaks);
            EXPECT_NEAR(back.x, c.station, 1e-9);
            EXPECT_NEAR(back.y, c.elevation, 1e-9);
        }
    }
    // The window in drawing coordinates, and its anchors.
    AcGePoint2d low;
    AcGePoint2d high;
    view.acadBound().getMinMaxPoints(low, high);
    EXPECT_TRUE(low.isEqualTo(AcGePoint2d(300.0, -40.0)));
    EXPECT_TRUE(high.isEqualTo(AcGePoint2d(500.0, 120.0)));
    // Callers may pass anchors as plain numbers: 2 must give the top right point and 0 the bottom
    // left one.
    EXPECT_TRUE(view.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(2))
                    .isEqualTo(view.acadLocationPoint(VdSt::kAnchorLocationTopRight)));
    EXPECT_TRUE(view.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(0))
                    .isEqualTo(view.acadLocationPoint(VdSt::kAnchorLocationBottomLeft)));
    // The middle of the window: (300 + 500) / 2 = 400 and (-40 + 120) / 2 = 40.
    EXPECT_TRUE(
        view.acadLocationPoint(VdSt::kAnchorLocationMiddleCenter).isEqualTo(AcGePoint2d(400.0, 40.0)));
    // Breaks without a break list leave the unbroken view.
    view.setUseFaults(1);
    AcArray<void*> parts;
    // The call reports success although it finds no parts, so callers have to look at the array
    // and not just at the result.
    EXPECT_EQ(view.getFaultViews(parts), 1);
    EXPECT_TRUE(parts.isEmpty());
    EXPECT_TRUE(view.transToAcad(1234.5, 131.25, 1).isEqualTo(view.transToAcad(1234.5, 131.25, 0)));
}

TEST(VdDbProfileView, WindowEndsDoNotPassEachOtherAndTheEntityListHasNoDuplicates)
{
    VdDbProfileView view;
    // The default window runs over stations 0 to 2000 and elevations 0 to 50. A start beyond the
    // end is refused with 0 and the old value stays; nothing is clamped or swapped.
    EXPECT_EQ(view.setStartStation(2100.0), 0);
    EXPECT_EQ(view.startStation(), 0.0);
    EXPECT_EQ(view.setEndStation(-1.0), 0);
    EXPECT_EQ(view.endStation(), 2000.0);
    EXPECT_EQ(view.setStartElevation(60.0), 0);
    EXPECT_EQ(view.setEndElevation(-0.5), 0);
    // A start equal to the end is accepted, so a window of zero width is legal and code that
    // divides by the width must allow for it.
    EXPECT_EQ(view.setStartStation(2000.0), 1);
    // The validity test has a small tolerance: 1e-12 past the end still counts as inside, while
    // the 1e-6 in the next check does not.
    EXPECT_EQ(view.isStationValid(2000.0 + 1e-12), 1);
    EXPECT_EQ(view.isElevationValid(50.000001), 0);

    // The ids are made up and have no objects behind them, which suffices because appending and
    // removing work on the ids alone.
    AcDbObjectId first;
    AcDbObjectId second;
    first.setFromOldId(11);
    second.setFromOldId(12);
    EXPECT_EQ(view.entityAppend(first), 1);
    EXPECT_EQ(view.entityAppend(second), 1);
    EXPECT_EQ(view.entityAppend(first), 0);
    EXPECT_EQ(view.entityCount(), 2);
    // Removing returns 1 only when the id was in the list, so the second attempt gives 0.
    EXPECT_EQ(view.entityRemove(first), 1);
    EXPECT_EQ(view.entityRemove(first), 0);
    ASSERT_EQ(view.entityCount(), 1);
    EXPECT_EQ(view.entityIdAt(0), second);
}

TEST_F(ProfileEntityTest, ConversionFunctionsGoThroughTheViewAndFallBackWithoutOne)
{
    const AcDbObjectId view = addView(0.5, 4.0, AcGePoint3d(100.0, 200.0, 0.0), 1000.0, 10.0);
    // x = 100 + (1100 - 1000) * 0.5 = 150 and y = 200 + (12.5 - 10) * 4 = 210.
    const AcGePoint3d drawing = vdpfGetAcadPoint(AcGePoint2d(1100.0, 12.5), view);
    EXPECT_TRUE(drawing.isEqualTo(AcGePoint3d(150.0, 210.0, 0.0)));
    EXPECT_TRUE(vdpfGetStElPoint(drawing, view).isEqualTo(AcGePoint2d(1100.0, 12.5)));
    // A vector is only scaled, 10 * 0.5 = 5 and 5 * 4 = 20. Neither the view's position nor its
    // start station and elevation may be added to it.
    const AcGeVector3d vector = vdpfGetAcadVector(AcGeVector2d(10.0, 5.0), view);
    EXPECT_TRUE(vector.isEqualTo(AcGeVector3d(5.0, 20.0, 0.0)));
    EXPECT_TRUE(vdpfGetStElVector(vector, view).isEqualTo(AcGeVector2d(10.0, 5.0)));

    // No view: the origin and the zero vector.
    const AcDbObjectId none;
    EXPECT_TRUE(vdpfGetAcadPoint(AcGePoint2d(1100.0, 12.5), none).isEqualTo(AcGePoint3d::kOrigin));
    EXPECT_TRUE(vdpfGetStElPoint(drawing, none).isEqualTo(AcGePoint2d::kOrigin));
    EXPECT_TRUE(vdpfGetAcadVector(AcGeVector2d(10.0, 5.0), none).isZeroLength());
    EXPECT_TRUE(vdpfGetStElVector(vector, none).isZeroLength());

    // This switch belongs to the module and not to a view, so its value outlives the test; it is
    // left on at the end.
    vdpfSetViewRactorActive(0);
    EXPECT_EQ(vdpfIsViewRactorActive(), 0);
    vdpfSetViewRactorActive(1);
    EXPECT_EQ(vdpfIsViewRactorActive(), 1);
}

TEST_F(ProfileEntityTest, TheModuleRegistersTheDesignEntitiesAndTheLegacyCurve)
{
    const AcRxClass* base = VdDbProfileEntity::desc();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->myParent(), VdDbStyleCurve::desc());
    // The base has neither a DXF name nor a way to create an instance, as it is abstract: only its
    // concrete kinds can be stored in a drawing.
    EXPECT_EQ(base->dxfName(), nullptr);
    EXPECT_EQ(base->create(), nullptr);

    const AcRxClass* circular = VdDbProfileEntityCurveCircular::desc();
    ASSERT_NE(circular, nullptr);
    EXPECT_EQ(circular->myParent(), base);
    const CString dxfName(circular->dxfName());
    EXPECT_EQ(dxfName.GetLength(), 40);
    EXPECT_STREQ(dxfName, L"ACRX_T(\"VdDbProfileEntityCurveCircular\")");
    EXPECT_EQ(circular->proxyFlags(), 3071);
    // The proxy description's four fields, the class text second.
    EXPECT_STREQ(circular->appName(), L"VdPrfObjects|Product Desc:\tПримитив профиля - Круговая кривая"
                                      L"|Company:\tVardino|WEB Address:\twww.vardino.ru");
    EXPECT_STREQ(VdDbProfileEntityCurveAsymmetric::desc()->appName(),
                 L"VdPrfObjects|Product Desc:\tПримитив профиля - Асимметричная параболя"
                 L"|Company:\tVardino|WEB Address:\twww.vardino.ru");

    // The other three kinds share the base and the proxy flags with the circular one. Their DXF
    // names are the class names in capitals; drawings refer to the classes by these names, so they
    // must stay stable.
    const struct
    {
        const AcRxClass* cls;
        const wchar_t* dxfName;
    } kinds[] = {{VdDbProfileEntityTangent::desc(), L"VDDBPROFILEENTITYTANGENT"},
                 {VdDbProfileEntityCurveParabolic::desc(), L"VDDBPROFILEENTITYCURVEPARABOLIC"},
                 {VdDbProfileEntityCurveAsymmetric::desc(), L"VDDBPROFILEENTITYCURVEASYMMETRIC"}};
    for (const auto& kind : kinds)
    {
        ASSERT_NE(kind.cls, nullptr);
        EXPECT_EQ(kind.cls->myParent(), base);
        EXPECT_STREQ(kind.cls->dxfName(), kind.dxfName);
        EXPECT_EQ(kind.cls->proxyFlags(), 3071);
    }

    const AcRxClass* legacy = VdDbProfileEntityCurve::desc();
    ASSERT_NE(legacy, nullptr);
    // The legacy curve derives straight from the style curve, not from the design-entity base, so
    // a cast to VdDbProfileEntity does not reach it.
    EXPECT_EQ(legacy->myParent(), VdDbStyleCurve::desc());
    EXPECT_STREQ(legacy->dxfName(), L"VDDBPROFILEENTITYCURVE");

    // Unloading removes them (the profile view with them).
    vdhost::unloadAllModules();
    // The classes are looked up by name in the dictionary. The class pointers fetched above are
    // not used after the unload, and this step has to come last in the test.
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbProfileView"), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbProfileEntityCurveCircular"), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbProfileEntity"), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbProfileEntityCurve"), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbProfileEntityCurveParabolic"), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbProfileEntityCurveAsymmetric"), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbProfileEntityTangent"), nullptr);
}
} // namespace
} // namespace vdDbProfileEntityTest
