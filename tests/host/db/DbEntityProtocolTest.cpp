/*
 * Checks the public entity protocol: grips, snaps, extents, transforms, transparency, plot style,
 * filing, highlighting, listing, subentity paths and grip data. One test entity overrides the
 * protected sub functions and records what reaches them, while another overrides none and so shows
 * the base statuses. The fixture makes its own drawing the working database and redirects listing
 * output to a string, then puts both back. Streams written partly by hand or cut short show that a
 * refused read leaves the entity's earlier values in place.
 */
#include "db/AcCmTransparency.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbHighlight.h"
#include "db/DbListOutput.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/acrxAbort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dbEntityProtocolTest
{
// A point-like entity: files its point after the entity part, moves it under uniform
// transforms only, offers it as its one grip and end snap, and records what reaches it.
class ProtoTestDot : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(ProtoTestDot);
    ProtoTestDot() = default;

    // The whole geometry of the entity: transforms and grip moves change it, and grips, snaps and
    // extents are answered from it.
    AcGePoint3d at;
    // Counts calls of the plain snap function. It is mutable because that function is const.
    mutable int plainSnapCalls = 0;

    // Files the base part, a version word and the point, in the order dwgInFields reads them. A
    // base error ends the write before the dot's own data.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeUInt32(1);
        filer->writePoint3d(at);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        // The version word has to be consumed before the point, or the point would be read from
        // the wrong bytes.
        filer->readUInt32(&version);
        filer->readPoint3d(&at);
        return filer->filerStatus();
    }

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override
    {
        // Refused before at is touched, so a stretch leaves the point where it was and the status
        // reaches callers such as getTransformedCopy.
        if (!xform.isUniScaledOrtho())
            return Acad::eNotApplicable;
        at.transformBy(xform);
        return Acad::eOk;
    }
    // Appends to what the caller's array already holds and leaves the two integer arrays alone.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const override
    {
        points.append(at);
        return Acad::eOk;
    }
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override
    {
        // There is a single grip, so the one valid list is {0}. An empty list, a second index or
        // another number is refused with the point unmoved.
        if (indices.length() != 1 || indices[0] != 0)
            return Acad::eInvalidInput;
        at += offset;
        return Acad::eOk;
    }
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                        const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& points,
                                        AcDbIntArray&) const override
    {
        // Counted ahead of the mode check, so a call with a mode this class refuses is recorded as
        // well.
        ++plainSnapCalls;
        if (mode != AcDb::kOsModeEnd)
            return Acad::eNotApplicable;
        points.append(at);
        return Acad::eOk;
    }
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override
    {
        // Grows the caller's extents by the point; extents that were empty become a box of zero
        // size at that point.
        extents.addPoint(at);
        return Acad::eOk;
    }
};
// PROTOTESTDOT is the DXF name, and the listing test expects it at the start of the printed
// header.
ACRX_DXF_DEFINE_MEMBERS(ProtoTestDot, AcDbEntity, 29, 6, 0, PROTOTESTDOT, VdHostTests)

// An entity that overrides nothing of the protocol: every answer is the base's.
class ProtoTestBare : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(ProtoTestBare);
    ProtoTestBare() = default;
};
ACRX_DXF_DEFINE_MEMBERS(ProtoTestBare, AcDbEntity, 29, 6, 0, PROTOTESTBARE, VdHostTests)

namespace
{
// Collects listing output at file level, because the sink receives the text and no pointer to the
// running test.
std::wstring s_listed;

void keepListing(const ACHAR* text)
{
    // Adds to the string and does not replace it, so a listing printed in several pieces is still
    // searched as one text.
    s_listed += text;
}

// Takes over the returned string: copies it, then frees it with acutDelString. A null becomes the
// visible text <null>, so a comparison fails with a readable value.
std::wstring takeName(ACHAR* text)
{
    std::wstring name = text != nullptr ? text : L"<null>";
    acutDelString(text);
    return name;
}

// Adds a layer and returns its id, or a null id when the table refuses it. After a refusal the
// record still belongs to this function and is deleted; after success it is only closed.
AcDbObjectId addLayer(AcDbDatabase& db, const ACHAR* name)
{
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    if (table->add(id, layer) != Acad::eOk)
    {
        delete layer;
        return AcDbObjectId();
    }
    layer->close();
    return id;
}

// Swaps two process-wide settings, the working database and the listing sink, for the length of a
// test. The earlier values are kept in members so that TearDown can put them back.
class DbEntityProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProtoTestDot::rxInit();
        ProtoTestBare::rxInit();
        // Read before the next line replaces it, or the earlier database would be lost.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        m_previousSink = vdhost::setDbListSink(&keepListing);
        // The string outlives a single fixture, so text left by an earlier test would otherwise be
        // found by this one.
        s_listed.clear();
    }
    void TearDown() override
    {
        vdhost::setDbListSink(m_previousSink);
        // TearDown runs before the fixture's members are destroyed, so the working database stops
        // pointing at db while db still exists.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // Appends to model space unless another space is given, and closes the entity so that a test
    // can reopen it by id in the mode it needs. A null id means the append was refused.
    AcDbObjectId append(AcDbEntity* entity, AcDbObjectId space = AcDbObjectId())
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(space.isNull() ? db.modelSpaceId() : space,
                                                      AcDb::kForWrite);
        AcDbObjectId id;
        if (block->appendAcDbEntity(id, entity) != Acad::eOk)
            return AcDbObjectId();
        entity->close();
        return id;
    }

    AcDbDatabase db;

private:
    AcDbDatabase* m_previous = nullptr;
    vdhost::DbListSink m_previousSink = nullptr;
};
} // namespace

// --- Base answers and dispatch ---------------------------------------------------------------

TEST_F(DbEntityProtocolTest, AnEntityWithoutTheProtocolAnswersTheBaseStatuses)
{
    // This entity is never added to a drawing; base answers have to work without one.
    ProtoTestBare bare;
    const AcGePoint3d p(1, 2, 3);
    const AcGeMatrix3d identity;
    AcGePoint3dArray points;
    AcDbIntArray modes;
    AcDbIntArray ids;
    AcDbGripDataPtrArray grips;
    AcDbVoidPtrArray exploded;
    AcDbExtents extents;
    AcDbGsMarkerArray markers;
    AcDbFullSubentPathArray paths;

    EXPECT_EQ(bare.getGripPoints(points, modes, ids), Acad::eNotImplementedYet);
    EXPECT_EQ(bare.getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_EQ(bare.moveGripPointsAt(AcDbVoidPtrArray(), AcGeVector3d::kXAxis, 0), Acad::eNotImplementedYet);
    EXPECT_EQ(bare.getGripPointsAtSubentPath(kNullSubent, grips, 1.0, 5, AcGeVector3d::kZAxis, 0),
              Acad::eNotImplementedYet);
    EXPECT_EQ(bare.deleteSubentPaths(paths), Acad::eNotImplementedYet);
    EXPECT_EQ(bare.getOsnapPoints(AcDb::kOsModeEnd, 0, p, p, identity, points, ids),
              Acad::eNotImplementedYet);
    EXPECT_EQ(bare.explode(exploded), Acad::eNotImplementedYet);
    EXPECT_EQ(bare.getGeomExtents(extents), Acad::eNotImplementedYet);
    EXPECT_EQ(bare.getGsMarkersAtSubentPath(kNullSubent, markers), Acad::eNotImplementedYet);
    EXPECT_EQ(bare.subentPtr(kNullSubent), nullptr);
    EXPECT_EQ(bare.transformBy(identity), Acad::eNotApplicable);
    // The failed calls above must not have left partial answers in the output arrays.
    EXPECT_TRUE(points.isEmpty() && grips.isEmpty() && exploded.isEmpty() && markers.isEmpty());

    // The path outputs are reset even when the class leaves them alone.
    int numPaths = 7;
    AcDbFullSubentPath stale;
    // The count and the pointer start with values other than 0 and null, so the checks below can
    // tell a reset output from an untouched one.
    AcDbFullSubentPath* found = &stale;
    EXPECT_EQ(bare.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 1, p, identity, numPaths, found),
              Acad::eNotImplementedYet);
    EXPECT_EQ(numPaths, 0);
    EXPECT_EQ(found, nullptr);

    // Any non-null value serves here, since the pointer is only compared. The call must set it to
    // null even though the transform is refused.
    AcDbEntity* copy = reinterpret_cast<AcDbEntity*>(&bare);
    EXPECT_EQ(bare.getTransformedCopy(identity, copy), Acad::eNotApplicable);
    EXPECT_EQ(copy, nullptr);

    CLSID clsid = GUID_NULL;
    // The null output is refused with a status of its own, ahead of the eNotImplementedYet given
    // for a valid pointer.
    EXPECT_EQ(bare.getClassID(nullptr), Acad::eInvalidInput);
    EXPECT_EQ(bare.getClassID(&clsid), Acad::eNotImplementedYet);

    AcGeMatrix3d ecs;
    // Starts as a shift of 5 along X, so the identity found afterwards must have been written by
    // getEcs.
    ecs.setToTranslation(AcGeVector3d(5, 0, 0));
    bare.getEcs(ecs);
    EXPECT_EQ(ecs, AcGeMatrix3d::kIdentity);
    AcGePlane plane;
    // Starts as planar for the same reason: only a call that writes the output can turn it into
    // kNonPlanar.
    AcDb::Planarity planarity = AcDb::kPlanar;
    EXPECT_EQ(bare.getPlane(plane, planarity), Acad::eNotApplicable);
    EXPECT_EQ(planarity, AcDb::kNonPlanar);
    EXPECT_FALSE(bare.isPlanar());
}

TEST_F(DbEntityProtocolTest, PublicMembersReachTheClassAndTheInsertionFormFallsBackToThePlainOne)
{
    ProtoTestDot dot;
    dot.at.set(1, 2, 3);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(9, 9, 9)); // answers are appended
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(dot.getGripPoints(points, modes, ids), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[1], AcGePoint3d(1, 2, 3));

    AcDbIntArray indices;
    indices.append(0);
    // The public call passes the index list on to the class: (1, 2, 3) moved by (1, 0, 0) gives
    // (2, 2, 3).
    ASSERT_EQ(dot.moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
    EXPECT_EQ(dot.at, AcGePoint3d(2, 2, 3));

    AcGeMatrix3d insertion;
    // A large shift makes any use of the insertion matrix visible. The snap point stays at x = 2
    // and not 102, so the fallback hands back the plain answer unchanged.
    insertion.setToTranslation(AcGeVector3d(100, 0, 0));
    AcGePoint3dArray snaps;
    ASSERT_EQ(dot.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps,
                                 ids, insertion),
              Acad::eOk);
    // The overload with an insertion matrix has no override in this class; exactly one call must
    // arrive at the plain one.
    EXPECT_EQ(dot.plainSnapCalls, 1);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_EQ(snaps[0], AcGePoint3d(2, 2, 3));

    AcDbExtents extents;
    ASSERT_EQ(dot.getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(2, 2, 3));
}

// getTransformedCopy is a clone moved by the class's transformBy; the original stays, and a
// refused transform hands back nothing (the copy is freed: the leak check sees it).
TEST_F(DbEntityProtocolTest, TransformedCopiesAreClonesMovedByTheClass)
{
    ProtoTestDot dot;
    dot.at.set(1, 0, 0);
    dot.setColorIndex(3);
    // The cast picks the constructor that takes an alpha byte; a double would be taken as a
    // fraction from 0 to 1.
    dot.setTransparency(AcCmTransparency(Adesk::UInt8(77)));
    AcGeMatrix3d rotate;
    // A quarter turn about Z takes (1, 0, 0) to (0, 1, 0). The cosine is not exactly zero in
    // floating point, so the result is compared within a tolerance.
    rotate.setToRotation(1.5707963267948966, AcGeVector3d::kZAxis);

    AcDbEntity* copy = nullptr;
    ASSERT_EQ(dot.getTransformedCopy(rotate, copy), Acad::eOk);
    // The caller owns the copy, which is in no drawing, so it has to be deleted here.
    std::unique_ptr<AcDbEntity> owned(copy);
    ASSERT_NE(ProtoTestDot::cast(copy), nullptr);
    EXPECT_TRUE(ProtoTestDot::cast(copy)->at.isEqualTo(AcGePoint3d(0, 1, 0)));
    EXPECT_EQ(copy->colorIndex(), 3);
    EXPECT_EQ(copy->transparency().alpha(), 77);
    EXPECT_EQ(dot.at, AcGePoint3d(1, 0, 0));

    AcGeMatrix3d stretch;
    // Doubles X alone, so the matrix is not uniformly scaled and subTransformBy refuses it.
    stretch.entry[0][0] = 2.0;
    // Reusing copy loses nothing, since owned still holds the first clone. The non-null value
    // shows that the failed call resets the output.
    copy = reinterpret_cast<AcDbEntity*>(&dot);
    EXPECT_EQ(dot.getTransformedCopy(stretch, copy), Acad::eNotApplicable);
    EXPECT_EQ(copy, nullptr);
}

// Undo and notification rely on the write check of the changing members.
TEST_F(DbEntityProtocolTest, ChangingMembersNeedAWriteOpen)
{
    std::vector<std::wstring> aborts;
    // The replacement handler stores the message and returns, so the test can go on after a failed
    // write check. It captures a local vector by reference and must be replaced again before that
    // vector is gone.
    const vdhost::AbortHandler previous =
        vdhost::setAbortHandler([&](const std::wstring& message) { aborts.push_back(message); });
    const AcDbObjectId id = append(new ProtoTestDot());
    ASSERT_FALSE(id.isNull());
    {
        // Open for read only: each of the two changing calls below must add one message, while the
        // query after them adds none.
        AcDbObjectPointer<ProtoTestDot> dot(id, AcDb::kForRead);
        ASSERT_EQ(dot.openStatus(), Acad::eOk);
        AcDbIntArray indices;
        indices.append(0);
        dot->moveGripPointsAt(indices, AcGeVector3d::kXAxis);
        EXPECT_EQ(aborts.size(), 1u);
        dot->transformBy(AcGeMatrix3d());
        EXPECT_EQ(aborts.size(), 2u);
        AcGePoint3dArray points;
        AcDbIntArray modes;
        AcDbIntArray ids;
        EXPECT_EQ(dot->getGripPoints(points, modes, ids), Acad::eOk);
        EXPECT_EQ(aborts.size(), 2u);
    }
    // Puts the earlier handler back while aborts still exists.
    vdhost::setAbortHandler(previous);
}

// --- Transparency and plot style -------------------------------------------------------------

TEST(AcCmTransparencyTest, PackedWordsAndAlphaValues)
{
    // The packed word: method in the high byte, alpha in the low byte.
    struct Case
    {
        Adesk::UInt32 word;
        AcCmTransparency::transparencyMethod method;
        Adesk::UInt8 alpha;
    };
    const Case cases[] = {
        {0x00000000u, AcCmTransparency::kByLayer, 255}, {0x01000000u, AcCmTransparency::kByBlock, 255},
        {0x02000000u, AcCmTransparency::kByAlpha, 0},   {0x0200007Fu, AcCmTransparency::kByAlpha, 127},
        {0x020000FFu, AcCmTransparency::kByAlpha, 255},
    };
    // Each word is unpacked and packed again. For 0x0200007F the high byte 02 gives kByAlpha and
    // the low byte 7F gives alpha 127; the ByLayer and ByBlock words report 255.
    for (const Case& c : cases)
    {
        AcCmTransparency t;
        t.serializeIn(c.word);
        EXPECT_EQ(t.method(), c.method) << std::hex << c.word;
        EXPECT_EQ(t.alpha(), c.alpha) << std::hex << c.word;
        EXPECT_EQ(t.serializeOut(), c.word) << std::hex << c.word;
    }
    AcCmTransparency bad;
    // The high byte 07 names no known method, so the value must turn invalid and not pass for one
    // of the three forms above.
    bad.serializeIn(0x07000010u);
    EXPECT_TRUE(bad.isInvalid());

    // Percent: 0.5 of 255 rounds to 128; out of range clamps.
    EXPECT_EQ(AcCmTransparency(0.5).alpha(), 128);
    // A fraction below 0 is taken as 0, which is clear; 7.0 is taken as 1, which is solid.
    EXPECT_EQ(AcCmTransparency(-3.0).alpha(), 0);
    EXPECT_TRUE(AcCmTransparency(-3.0).isClear());
    EXPECT_TRUE(AcCmTransparency(7.0).isSolid());
    // The reverse direction: 51 / 255 = 0.2.
    EXPECT_NEAR(AcCmTransparency(Adesk::UInt8(51)).alphaPercent(), 0.2, 1e-12);

    // Equality ignores a stale alpha of the ByLayer/ByBlock forms.
    AcCmTransparency layer(Adesk::UInt8(10));
    // The value was made with alpha 10 and then switched to ByLayer, so it differs from a default
    // one only in data that no longer counts.
    layer.setMethod(AcCmTransparency::kByLayer);
    EXPECT_EQ(layer, AcCmTransparency());
    EXPECT_NE(AcCmTransparency(Adesk::UInt8(10)), AcCmTransparency(Adesk::UInt8(11)));
}

TEST_F(DbEntityProtocolTest, TransparencyAndPlotStyleAreCheckedCopiedAndFiled)
{
    ProtoTestDot dot;
    EXPECT_TRUE(dot.transparency().isByLayer());
    EXPECT_EQ(takeName(dot.plotStyleName()), L"ByLayer");

    AcCmTransparency invalid;
    invalid.setMethod(AcCmTransparency::kErrorValue);
    // A refused setter must leave the old value in place; the ByLayer checks after these three
    // calls cover both properties.
    EXPECT_EQ(dot.setTransparency(invalid), Acad::eInvalidInput);
    EXPECT_EQ(dot.setPlotStyleName(nullptr), Acad::eInvalidInput);
    EXPECT_EQ(dot.setPlotStyleName(L""), Acad::eInvalidInput);
    EXPECT_TRUE(dot.transparency().isByLayer());
    EXPECT_EQ(takeName(dot.plotStyleName()), L"ByLayer");

    ASSERT_EQ(dot.setTransparency(AcCmTransparency(Adesk::UInt8(40))), Acad::eOk);
    // A name outside ASCII shows that wide text survives both the property copy and the filer.
    ASSERT_EQ(dot.setPlotStyleName(L"Стиль 2"), Acad::eOk);
    dot.at.set(4, 5, 6);

    ProtoTestDot other;
    // Copies the common entity properties from one loose entity to another; no drawing is needed.
    ASSERT_EQ(other.setPropertiesFrom(&dot), Acad::eOk);
    EXPECT_EQ(other.transparency().alpha(), 40);
    EXPECT_EQ(takeName(other.plotStyleName()), L"Стиль 2");

    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    ASSERT_EQ(dot.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    ProtoTestDot back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.transparency(), dot.transparency());
    EXPECT_EQ(takeName(back.plotStyleName()), L"Стиль 2");
    EXPECT_EQ(back.at, AcGePoint3d(4, 5, 6));
}

// A stream of the first entity version has neither field: the defaults stand. A newer version
// than the current one is refused; an unknown transparency method is a filer error.
TEST_F(DbEntityProtocolTest, EntityStreamVersions)
{
    // One row per stream: its version word, the transparency word filed when the version has that
    // field, and the status the read must return.
    struct Case
    {
        const char* what;
        Adesk::UInt32 version;
        Adesk::UInt32 transparency;
        Acad::ErrorStatus expected;
    };
    const Case cases[] = {
        {"version 1", 1, 0, Acad::eOk},
        {"version 2", 2, 0x02000020u, Acad::eOk},
        {"version 3", 3, 0x02000020u, Acad::eMakeMeProxy},
        {"bad method", 2, 0x09000000u, Acad::eFilerError},
    };
    for (const Case& c : cases)
    {
        ProtoTestDot blank;
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        // The object part is written by the real code and the entity part by hand, so only the
        // entity's version and fields vary between the rows.
        blank.AcDbObject::dwgOutFields(&filer);
        filer.writeUInt32(c.version);
        filer.writeHardPointerId(AcDbHardPointerId());
        filer.writeHardPointerId(AcDbHardPointerId());
        AcCmColor color;
        color.setColorIndex(4);
        color.dwgOut(&filer);
        filer.writeDouble(1.0);
        filer.writeInt16(AcDb::kLnWt030);
        filer.writeInt16(0);
        // Only streams from version 2 on carry these two fields. Writing them in the version 1 row
        // would shift the dot's data behind them.
        if (c.version >= 2)
        {
            filer.writeUInt32(c.transparency);
            filer.writeString(L"Heavy");
        }
        // The dot's own version and point follow the entity part. The point comes out as (7, 8, 9)
        // only if the base reader consumed exactly its own bytes.
        filer.writeUInt32(1);
        filer.writePoint3d(AcGePoint3d(7, 8, 9));
        filer.rewind();

        ProtoTestDot target;
        // A value that is neither the default nor the filed one: it must survive a refused read
        // and be replaced by a successful one.
        target.setPlotStyleName(L"Before");
        EXPECT_EQ(target.dwgInFields(&filer), c.expected) << c.what;
        if (c.expected != Acad::eOk)
        {
            // 256 is the ByLayer color index, the value of a new entity. The stream holds 4, so
            // this shows that fields read before the error were not kept.
            EXPECT_EQ(target.colorIndex(), 256) << c.what;
            EXPECT_EQ(takeName(target.plotStyleName()), L"Before") << c.what;
            continue;
        }
        EXPECT_EQ(target.colorIndex(), 4) << c.what;
        EXPECT_EQ(target.lineWeight(), AcDb::kLnWt030) << c.what;
        EXPECT_EQ(target.at, AcGePoint3d(7, 8, 9)) << c.what;
        if (c.version == 1)
        {
            EXPECT_TRUE(target.transparency().isByLayer()) << c.what;
            // The name set before the read is gone: a version 1 stream resets the missing fields
            // to their defaults and does not keep what the entity held.
            EXPECT_EQ(takeName(target.plotStyleName()), L"ByLayer") << c.what;
        }
        else
        {
            // The low byte of 0x02000020 is the alpha, 0x20 or 32.
            EXPECT_EQ(target.transparency().alpha(), 0x20) << c.what;
            EXPECT_EQ(takeName(target.plotStyleName()), L"Heavy") << c.what;
        }
    }
}

// Any cut inside the entity part (the new fields included) leaves the entity as it was.
TEST_F(DbEntityProtocolTest, ACutStreamLeavesTheEntityPartUntouched)
{
    ProtoTestDot source;
    source.setColorIndex(2);
    source.setTransparency(AcCmTransparency(Adesk::UInt8(9)));
    source.setPlotStyleName(L"Thin");
    vdhost::DwgMemoryFiler entityPart(AcDb::kCopyFiler);
    // The qualified call files the entity part alone, so each cut below falls inside it and never
    // in the dot's own data.
    ASSERT_EQ(source.AcDbEntity::dwgOutFields(&entityPart), Acad::eOk);
    const std::vector<std::uint8_t> bytes = entityPart.bytes();
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        // A new target for each cut, so its values can be compared with the defaults and a partly
        // applied read cannot hide behind an earlier one.
        ProtoTestDot target;
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        filer.setBytes(bytes.data(), cut);
        EXPECT_NE(target.AcDbEntity::dwgInFields(&filer), Acad::eOk) << cut;
        EXPECT_EQ(target.colorIndex(), 256) << cut;
        EXPECT_TRUE(target.transparency().isByLayer()) << cut;
        EXPECT_EQ(takeName(target.plotStyleName()), L"ByLayer") << cut;
    }
}

// --- Highlighting ----------------------------------------------------------------------------

TEST_F(DbEntityProtocolTest, HighlightStateFollowsTheCallsPerEntityAndSubentity)
{
    // Held by a smart pointer so that the test can destroy it midway; the last check needs it
    // gone.
    auto dot = std::make_unique<ProtoTestDot>();
    ProtoTestDot other;
    const AcDbFullSubentPath edge1(AcDbObjectId(), AcDb::kEdgeSubentType, 1);
    const AcDbFullSubentPath edge2(AcDbObjectId(), AcDb::kEdgeSubentType, 2);

    EXPECT_FALSE(vdhost::isHighlighted(dot.get()));
    ASSERT_EQ(dot->highlight(), Acad::eOk);
    EXPECT_TRUE(vdhost::isHighlighted(dot.get()));
    EXPECT_FALSE(vdhost::isHighlighted(&other));

    dot->highlight(edge2);
    dot->highlight(edge1);
    dot->highlight(edge2); // once only
    // The list keeps the order of the first highlight calls: edge2, then edge1. The repeated edge2
    // adds no second entry.
    EXPECT_EQ(vdhost::highlightedSubents(dot.get()), (std::vector<AcDbFullSubentPath>{edge2, edge1}));
    // Removes one subentity only; the other one and the entity itself stay highlighted.
    dot->unhighlight(edge2);
    EXPECT_FALSE(vdhost::isSubentHighlighted(dot.get(), edge2));
    EXPECT_TRUE(vdhost::isSubentHighlighted(dot.get(), edge1));
    EXPECT_TRUE(vdhost::isHighlighted(dot.get()));

    // The whole entity off clears its subentities.
    dot->unhighlight();
    EXPECT_FALSE(vdhost::isHighlighted(dot.get()));
    EXPECT_TRUE(vdhost::highlightedSubents(dot.get()).empty());

    // A deleted entity leaves nothing behind for a later one at the same address.
    const ProtoTestDot* address = dot.get();
    // Highlighted again so that there is state to drop when the entity is deleted.
    dot->highlight();
    dot.reset();
    // The address no longer names a live object, so the query must use it as a lookup key only and
    // never read through it.
    EXPECT_FALSE(vdhost::isHighlighted(address));
}

// --- Listing ---------------------------------------------------------------------------------

TEST_F(DbEntityProtocolTest, ListPrintsTheCommonHeaderThroughTheSink)
{
    const AcDbObjectId walls = addLayer(db, L"Walls");
    auto* dot = new ProtoTestDot();
    // Set before the append, so the listing shows this layer and not the drawing's current one.
    dot->setLayer(walls);
    const AcDbObjectId id = append(dot);
    ASSERT_FALSE(id.isNull());
    // Room for the 16 hexadecimal digits of a 64-bit handle and the terminating null.
    ACHAR handle[17] = {};
    id.handle().getIntoAsciiBuffer(handle, 17);
    {
        AcDbObjectPointer<ProtoTestDot> open(id, AcDb::kForRead);
        // Listing only reads the entity, so a read open is enough.
        open->list();
    }
    EXPECT_NE(s_listed.find(L"PROTOTESTDOT  Layer: \"Walls\""), std::wstring::npos) << s_listed;
    EXPECT_NE(s_listed.find(L"Space: Model space"), std::wstring::npos) << s_listed;
    EXPECT_NE(s_listed.find(std::wstring(L"Handle = ") + handle), std::wstring::npos) << s_listed;
    // ByLayer properties are not listed.
    EXPECT_EQ(s_listed.find(L"Color"), std::wstring::npos) << s_listed;
    EXPECT_EQ(s_listed.find(L"Lineweight"), std::wstring::npos) << s_listed;

    // A non-resident entity has no handle; the properties set away from ByLayer appear.
    s_listed.clear();
    ProtoTestDot loose;
    loose.setColorIndex(1);
    // The value 050 is printed in millimetres with two decimals, as 0.50.
    loose.setLineWeight(AcDb::kLnWt050);
    loose.setLinetypeScale(2.5);
    loose.list();
    EXPECT_EQ(s_listed.find(L"Handle"), std::wstring::npos) << s_listed;
    EXPECT_NE(s_listed.find(L"Color: 1"), std::wstring::npos) << s_listed;
    EXPECT_NE(s_listed.find(L"Lineweight: 0.50 mm"), std::wstring::npos) << s_listed;
    EXPECT_NE(s_listed.find(L"Linetype scale: 2.5"), std::wstring::npos) << s_listed;

    // Without a sink nothing is printed (and nothing fails).
    s_listed.clear();
    // TearDown still puts the earlier sink back, so the null set here does not outlast the test.
    vdhost::setDbListSink(nullptr);
    loose.list();
    EXPECT_TRUE(s_listed.empty());
}

// --- Subentity paths and grip data -----------------------------------------------------------

TEST(AcDbFullSubentPathTest, IdsAndSubentIdsCompareWhole)
{
    const AcDbSubentId edge(AcDb::kEdgeSubentType, 3);
    EXPECT_EQ(kNullSubent.subentId().type(), AcDb::kNullSubentType);
    EXPECT_TRUE(kNullSubent.objectIds().isEmpty());
    EXPECT_EQ(kNullSubentId, AcDbSubentId());
    // The index differs here and the type in the next line, so each is shown to count on its own.
    EXPECT_NE(edge, AcDbSubentId(AcDb::kEdgeSubentType, 4));
    EXPECT_NE(edge, AcDbSubentId(AcDb::kVertexSubentType, 3));

    AcRxClass* someClass = ProtoTestDot::desc();
    const AcDbSubentId byClass(someClass, 3);
    EXPECT_EQ(byClass.type(), AcDb::kClassSubentType);
    EXPECT_EQ(byClass.typeClass(), someClass);
    // Both ids have the same type and index, so only the class can make them differ.
    EXPECT_NE(byClass, AcDbSubentId(AcDbEntity::desc(), 3));

    AcDbObjectIdArray ids;
    // Two null ids are enough, because the paths differ in length and no object has to exist.
    ids.append(AcDbObjectId());
    ids.append(AcDbObjectId());
    const AcDbFullSubentPath nested(ids, edge);
    const AcDbFullSubentPath flat(AcDbObjectId(), edge);
    EXPECT_EQ(nested.objectIds().length(), 2);
    EXPECT_NE(nested, flat); // same subentity, other path
    AcDbFullSubentPath copy = flat;
    EXPECT_EQ(copy, flat);
    // Changes the copy through the reference that subentId returns. The path it was copied from
    // keeps index 3, so the two now differ.
    copy.subentId().setIndex(9);
    EXPECT_NE(copy, flat);
    AcDbObjectIdArray out;
    nested.objectIds(out);
    EXPECT_EQ(out.length(), 2);
}

namespace
{
// Stands in as a draw callback; the test compares its address and does not call it.
bool drawNothing(AcDbGripData*, AcGiWorldDraw*, const AcDbObjectId&, AcDbGripOperations::DrawType,
                 AcGePoint3d*, double)
{
    return true;
}

const ACHAR* tipOf(AcDbGripData*)
{
    return L"tip";
}
} // namespace

TEST(AcDbGripDataTest, MembersAreKeptAndFlagsAreIndependent)
{
    // Only the address of this variable matters: it must come back unchanged as the application
    // data pointer.
    int record = 0;
    const AcGePoint3d base(5, 5, 0);
    AcDbGripData grip(AcGePoint3d(1, 2, 3), &record, nullptr, nullptr, nullptr, &drawNothing, nullptr,
                      nullptr, &tipOf, nullptr, nullptr, AcDbGripOperations::kSkipWhenShared, &base);
    EXPECT_EQ(grip.gripPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(grip.appData(), &record);
    EXPECT_EQ(grip.worldDraw(), &drawNothing);
    // Calls through the stored pointer and compares text, since comparing the raw pointers would
    // not check the characters.
    EXPECT_EQ(grip.toolTipFunc()(&grip), std::wstring(L"tip"));
    EXPECT_EQ(grip.hotGripFunc(), nullptr);
    ASSERT_NE(grip.alternateBasePoint(), nullptr);
    EXPECT_NE(grip.alternateBasePoint(), &base); // its own copy
    EXPECT_EQ(*grip.alternateBasePoint(), base);
    EXPECT_TRUE(grip.skipWhenShared());

    grip.setTriggerGrip(true);
    grip.setSkipWhenShared(false);
    // The grip was built with the skip flag. Setting the trigger flag and clearing the skip flag
    // must leave the trigger bit alone, so the whole word is compared.
    EXPECT_EQ(grip.bitFlags(), unsigned(AcDbGripOperations::kTriggerGrip));
    // A null argument removes the alternate base point, and the getter then returns null, as it
    // does for a grip built without one.
    grip.setAlternateBasePoint(nullptr);
    EXPECT_EQ(grip.alternateBasePoint(), nullptr);

    // A default grip must have null members and no flags, so that code using it can tell an absent
    // callback from a set one.
    const AcDbGripData blank;
    EXPECT_EQ(blank.appData(), nullptr);
    EXPECT_EQ(blank.worldDraw(), nullptr);
    EXPECT_EQ(blank.bitFlags(), 0u);
    EXPECT_EQ(blank.alternateBasePoint(), nullptr);
}
} // namespace dbEntityProtocolTest
