// The design section's drawing record: a computed section with targets reads back to the same
// record (from a stream, a drawing file and through the host program's DXF); records of
// versions 1 to 3, built here field by field, read to what they hold and consume exactly their
// own items; a newer version answers 301 and a cut, damaged or oversized record is refused,
// each leaving the section as it was.

#include "RedSectionRoadTest.h"
#include "DrawingFileRoundTrip.h"
#include "RefusedReads.h"
#include "TempFolder.h"

#include "VdRsAppliedSubassembly.h"

#include "db/DwgMemoryFiler.h"
#include "win/WinString.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vdDbRedSectionFilingTest
{
namespace
{
// What a hand-built record holds after the targets, beside the section's own result.
struct Trailer
{
    AcGePoint2d viewScales{2.0, 10.0};
    AcGePoint2d insertionPoint{1000.0, 500.0};
    AcGePoint3d origin{53.3, 45.0, 102.5};
    AcGeVector3d normal{-0.5, 0.8660254037844386, 0.0};
};

constexpr Adesk::UInt32 kSentinel = 0xC0FFEE;

class RedSectionFilingTest : public RedSectionRoadTest
{
protected:
    // The section's record as a version of it files it: its base, version, references and
    // targets; its applied subassemblies and shift entries (with the applied assembly's own
    // record from version 4, else without a version); the trailer (no normal in version 1, a
    // Boolean after it in version 3); then the sentinel. A count given replaces the number of
    // targets.
    std::vector<std::uint8_t> handBuilt(const VdDbRedSection& s, Adesk::UInt32 version,
                                        const Trailer& trailer, Adesk::Int64 targetCount = -1) const
    {
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        EXPECT_EQ(s.VdDbStyleEntity::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        out.writeHardPointerId(s.assemblyId());
        out.writeHardPointerId(s.sampleLineId());
        out.writeHardPointerId(s.profileId());
        out.writeHardPointerId(s.corridorStyleSet());
        AcArray<VdRsTarget*> targets;
        s.getTargets(targets);
        out.writeUInt32(static_cast<Adesk::UInt32>(targetCount < 0 ? targets.length() : targetCount));
        for (const VdRsTarget* target : targets)
            EXPECT_EQ(target->dwgOutFields(&out), Acad::eOk);
        const VdRsAppliedAssembly fresh = resultOnly(s.appliedAssembly());
        if (version >= 4)
            EXPECT_EQ(fresh.dwgOutFields(&out), Acad::eOk);
        else
        {
            out.writeUInt32(static_cast<Adesk::UInt32>(fresh.appliedSubassembliesCount()));
            POSITION at = fresh.getStartAppliedSubassemblyPosition();
            while (at != nullptr)
            {
                AcDbObjectId id;
                VdRsAppliedSubassembly* applied = nullptr;
                fresh.getNextAppliedSubassemblyAssoc(at, id, applied);
                EXPECT_EQ(applied->dwgOutFields(&out), Acad::eOk);
            }
            AcGePoint2d shift;
            EXPECT_EQ(fresh.getAssemblyShiftOffsetElevation(0, shift), 1);
            out.writeUInt32(1);
            out.writePoint2d(shift);
            out.writeInt32(0);
        }
        out.writePoint2d(trailer.viewScales);
        out.writePoint2d(trailer.insertionPoint);
        out.writePoint3d(trailer.origin);
        if (version >= 2)
            out.writeVector3d(trailer.normal);
        if (version == 3)
            out.writeBoolean(true);
        out.writeUInt32(kSentinel);
        EXPECT_EQ(out.filerStatus(), Acad::eOk);
        return out.bytes();
    }

    // What a record without a version of its own gives a new section: the applied
    // subassemblies and the shift entry of offset 0, nothing of the mode, station or alignment.
    static VdRsAppliedAssembly resultOnly(const VdRsAppliedAssembly& computed)
    {
        VdRsAppliedAssembly fresh;
        POSITION at = computed.getStartAppliedSubassemblyPosition();
        while (at != nullptr)
        {
            AcDbObjectId id;
            VdRsAppliedSubassembly* applied = nullptr;
            computed.getNextAppliedSubassemblyAssoc(at, id, applied);
            auto* copy = new VdRsAppliedSubassembly(*applied);
            copy->setBaseSubassemblyId(id);
            fresh.addAppliedSubassembly(copy, 1);
        }
        AcGePoint2d shift;
        if (computed.getAssemblyShiftOffsetElevation(0, shift) != 0)
            fresh.setAssemblyShiftOffsetElevation(0, shift);
        return fresh;
    }

    // What the object files with ids as the drawing's handles, resident or not.
    std::vector<std::uint8_t> filed(const AcDbObject& object) const
    {
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        EXPECT_EQ(object.dwgOutFields(&out), Acad::eOk);
        return out.bytes();
    }

    // Reads the bytes into the section; the status, and whether the sentinel came next.
    Acad::ErrorStatus read(VdDbRedSection& s, const std::vector<std::uint8_t>& bytes,
                           bool* sentinelNext = nullptr)
    {
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
        in.setBytes(bytes);
        const Acad::ErrorStatus es = s.dwgInFields(&in);
        if (sentinelNext != nullptr)
        {
            Adesk::UInt32 next = 0;
            *sentinelNext = in.readUInt32(&next) == Acad::eOk && next == kSentinel;
        }
        return es;
    }

    // The section at station 50 computed, its lane's edge target on a line, with a name.
    void prepare()
    {
        calculate();
        const AcDbObjectId line = parallelLine(6.0);
        withSection(
            [&](VdDbRedSection& s)
            {
                s.setName(L"ПК 0+50");
                AcDbObjectIdArray objects;
                objects.append(line);
                targetOf(s, L"Edge")->setObjectIdArray(objects);
                VdDbRedSectionTestAccess::setInsertionPoint(s, AcGePoint2d(1000.0, 500.0));
            });
    }

    // The section's own key facts, for a look past the bytes.
    static void expectSameContent(const VdDbRedSection& read, const VdDbRedSection& written)
    {
        EXPECT_EQ(read.assemblyId(), written.assemblyId());
        EXPECT_EQ(read.sampleLineId(), written.sampleLineId());
        EXPECT_EQ(read.profileId(), written.profileId());
        EXPECT_EQ(read.corridorStyleSet(), written.corridorStyleSet());
        AcArray<VdRsTarget*> a, b;
        read.getTargets(a);
        written.getTargets(b);
        ASSERT_EQ(a.length(), b.length());
        for (int i = 0; i < a.length(); ++i)
        {
            EXPECT_EQ(a[i]->key(), b[i]->key()) << i;
            AcDbObjectIdArray objectsA, objectsB;
            a[i]->getObjectIdArray(objectsA);
            b[i]->getObjectIdArray(objectsB);
            EXPECT_TRUE(objectsA == objectsB) << i;
            EXPECT_EQ(a[i]->ownerDbObject(), &read) << i;
        }
        AcArray<VdRsCorridorPoint*> pa, pb;
        read.appliedAssembly().getPoints(pa);
        written.appliedAssembly().getPoints(pb);
        ASSERT_EQ(pa.length(), pb.length());
        for (int i = 0; i < pa.length(); ++i)
            EXPECT_EQ(pa[i]->asPoint2d(), pb[i]->asPoint2d()) << i;
        EXPECT_EQ(read.appliedAssembly().ownerDbObject(), &read);
    }
};
} // namespace

// Version 4: what the section files reads back into a new one to the same record and content.
TEST_F(RedSectionFilingTest, AComputedSectionReadsBackWhole)
{
    prepare();
    withSection(
        [&](VdDbRedSection& s)
        {
            const std::vector<std::uint8_t> written = filed(s);
            VdDbRedSection copy;
            vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
            in.setBytes(written);
            ASSERT_EQ(copy.dwgInFields(&in), Acad::eOk);
            EXPECT_EQ(filed(copy), written);
            expectSameContent(copy, s);
            EXPECT_EQ(copy.name(), CString(L"ПК 0+50"));
            EXPECT_EQ(copy.originPoint(), s.originPoint());
            EXPECT_EQ(copy.planeNormal(), s.planeNormal());
            EXPECT_EQ(copy.insertionPoint(), AcGePoint2d(1000.0, 500.0));

            // The view scales and every other item of a record built item by item come back.
            const Trailer trailer;
            bool sentinelNext = false;
            ASSERT_EQ(read(copy, handBuilt(s, 4, trailer), &sentinelNext), Acad::eOk);
            EXPECT_TRUE(sentinelNext);
            EXPECT_EQ(copy.originPoint(), trailer.origin);
            EXPECT_EQ(copy.planeNormal(), trailer.normal);
            EXPECT_EQ(copy.insertionPoint(), trailer.insertionPoint);
            expectSameContent(copy, s);
        },
        AcDb::kForRead);
}

// Versions 1 to 3: the applied assembly without a version of its own; version 1 without a
// normal (the section keeps its own), version 3 with a Boolean after it that is read too.
// Each record, read and filed again, is the version-4 record of the same content.
TEST_F(RedSectionFilingTest, OlderVersionsReadToWhatTheyHold)
{
    prepare();
    withSection(
        [&](VdDbRedSection& s)
        {
            Trailer kept;
            kept.normal = AcGeVector3d(0.0, 0.0, 1.0);
            for (const Adesk::UInt32 version : {1u, 2u, 3u})
            {
                VdDbRedSection target;
                // A normal of its own first, from a record that has one.
                ASSERT_EQ(read(target, handBuilt(s, 4, kept)), Acad::eOk);
                ASSERT_EQ(target.planeNormal(), kept.normal);

                const Trailer trailer;
                bool sentinelNext = false;
                ASSERT_EQ(read(target, handBuilt(s, version, trailer), &sentinelNext), Acad::eOk) << version;
                EXPECT_TRUE(sentinelNext) << version;
                expectSameContent(target, s);
                EXPECT_EQ(target.originPoint(), trailer.origin) << version;
                EXPECT_EQ(target.insertionPoint(), trailer.insertionPoint) << version;
                EXPECT_EQ(target.planeNormal(), version == 1 ? kept.normal : trailer.normal) << version;

                Trailer expected = trailer;
                expected.normal = target.planeNormal();
                std::vector<std::uint8_t> asVersion4 = handBuilt(s, 4, expected);
                vdhost::DwgMemoryFiler sentinel;
                sentinel.writeUInt32(kSentinel);
                asVersion4.resize(asVersion4.size() - sentinel.bytes().size());
                EXPECT_EQ(filed(target), asVersion4) << version;
            }
        },
        AcDb::kForRead);
}

// A newer version answers 301, version 0 and a target count larger than the record can hold
// are refused; none changes the section.
TEST_F(RedSectionFilingTest, NewerOrImpossibleRecordsChangeNothing)
{
    prepare();
    withSection(
        [&](VdDbRedSection& s)
        {
            VdDbRedSection target(s);
            target.setName(L"Другое");
            const std::vector<std::uint8_t> before = refusedReadFiling(target);
            const Trailer trailer;
            struct Case
            {
                Adesk::UInt32 version;
                Adesk::Int64 targetCount;
                int status;
            };
            for (const Case c : {Case{5, -1, 301}, Case{0, -1, Acad::eFilerError},
                                 Case{4, 0xFFFFFFFF, Acad::eFilerError}, Case{4, 1000000, Acad::eFilerError}})
            {
                EXPECT_EQ(static_cast<int>(read(target, handBuilt(s, c.version, trailer, c.targetCount))),
                          c.status)
                    << c.version << " " << c.targetCount;
                EXPECT_EQ(refusedReadFiling(target), before) << c.version << " " << c.targetCount;
            }
        },
        AcDb::kForRead);
}

// Every cut and every changed byte of a computed section's record, read into another section
// with other targets and another result: refused reads change nothing, and every cut is
// refused (the filer's status is the answer).
TEST_F(RedSectionFilingTest, CutOrDamagedRecordsAreRefusedWithoutChange)
{
    prepare();
    const AcDbObjectId other = addSection(addSampleLine(120.0));
    withSection(
        other, [](VdDbRedSection& s) { s.calculate(); }, AcDb::kForWrite);
    std::unique_ptr<VdDbRedSection> target;
    withSection(
        other,
        [&](VdDbRedSection& s)
        {
            target = std::make_unique<VdDbRedSection>(s);
            target->setTargets(AcArray<VdRsTarget*>(), 0);
        },
        AcDb::kForRead);
    withSection(
        [&](VdDbRedSection& s)
        {
            ASSERT_NE(filed(s), filed(*target));
            checkRefusedReads(s, *target, "design section");
        },
        AcDb::kForRead);
}

// Through a drawing file and back, and out as DXF by the host program.
TEST_F(RedSectionFilingTest, ComesBackFromADrawingFileAndGoesOutAsDxf)
{
    prepare();
    std::vector<std::uint8_t> written;
    withSection([&](VdDbRedSection& s) { written = refusedReadFiling(s); }, AcDb::kForRead);

    TempFolder folder("vd-corridor-red-section-file");
    const std::filesystem::path file = folder / "section.vdw";
    ASSERT_NO_FATAL_FAILURE(checkReadBackFromDrawingFile<VdDbRedSection>(
        db, file, section.handle(), written,
        [](const VdDbRedSection& read)
        {
            EXPECT_EQ(read.name(), CString(L"ПК 0+50"));
            AcArray<VdRsCorridorPoint*> points;
            read.appliedAssembly().getPoints(points);
            EXPECT_EQ(points.length(), 2);
        }));

    const std::filesystem::path dxf = folder / "section.dxf";
    std::string output;
    ASSERT_EQ(exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    EXPECT_NE(readFileBytes(dxf).find("VDDBREDSECTION\n"), std::string::npos);
}
} // namespace vdDbRedSectionFilingTest
