// The cross-section source: defaults, filing of both versions, refused reads, registration
// with its container and the erase chain.

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"
#include "VdRsSectionSurface.h"

#include "db/AcDbDwgFiler.h"

#include <climits>

namespace vdDbCrossSectionSourceTest
{
using CrossSectionSourceTest = SectionsModuleTest;
using SourceInDrawing = SampleLineTest;

// The byte image is the measure of equality in these tests: two sources with equal bytes agree in
// all the fields they file.
std::vector<std::uint8_t> streamOf(const VdDbCrossSectionSource& source)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Each call builds a separate, equal source, so a test can change one and use another as its
// expected result. It belongs to no drawing, and the unique pointer deletes it.
std::unique_ptr<VdDbCrossSectionSource> populated()
{
    auto source = std::make_unique<VdDbCrossSectionSource>();
    source->setName(L"Поверхность земли");
    source->setSourceNumber(3);
    source->setSourceType(static_cast<VdSc::SectionSourceType>(2));
    source->setAutoUpdate(1);
    source->setReliefSurfaceName(L"ЦМР");
    // Mode and elevation are set in one call; the elevation 123.25 is read back on its own in the
    // round trip.
    source->setOutBorderMode(2, 123.25);
    source->setRoundElevation(1, VdSt::kPrecision1);
    AcArray<CString> codes;
    codes.append(L"Верх");
    codes.append(L"Низ");
    source->setLinkCodeArray(codes);
    source->setCorridorSurfaceAdditionalCondition(7);
    source->setSectionLayer(L"Сечения");
    source->setIsClearGradePoints(1);
    source->setClearGradeValue(0.25);
    source->setClearOffsetValue(1.5);
    return source;
}

TEST_F(CrossSectionSourceTest, DefaultsAndRoundTrip)
{
    {
        VdDbCrossSectionSource fresh;
        EXPECT_EQ(fresh.name(), CString(L"Сечение"));
        EXPECT_EQ(fresh.sourceType(), VdSc::kSourceDefault);
        EXPECT_EQ(fresh.reliefSurfaceName(), CString());
        EXPECT_EQ(fresh.isAddThisAlignPoint(), 1);
        EXPECT_EQ(fresh.isMarkPointType(), 1);
        EXPECT_EQ(fresh.precitionElevation(), VdSt::kPrecision2);
        EXPECT_EQ(fresh.clearGradeValue(), 0.1);
        EXPECT_EQ(fresh.clearOffsetValue(), 0.5);
        EXPECT_EQ(fresh.sourceNumber(), -1);

        const auto source = populated();
        VdDbCrossSectionSource read;
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(streamOf(*source));
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        // The byte comparison covers the whole record; the getters after it make sure that the
        // values are reachable and not merely written out again.
        EXPECT_EQ(streamOf(read), streamOf(*source));
        EXPECT_EQ(read.name(), CString(L"Поверхность земли"));
        AcArray<CString> codes;
        read.getLinkCodeArray(codes);
        // The length is asserted because the next line indexes the array.
        ASSERT_EQ(codes.length(), 2);
        EXPECT_EQ(codes[1], CString(L"Низ"));
        EXPECT_EQ(read.outBorderElevation(), 123.25);

        // Assigning to itself changes nothing; a copy is equal.
        VdDbCrossSectionSource& self = read;
        read = self;
        EXPECT_EQ(streamOf(read), streamOf(*source));
        VdDbCrossSectionSource copy(read);
        EXPECT_EQ(streamOf(copy), streamOf(*source));

        // A surface name unlike the source's makes a half-applied read visible in the target's
        // bytes.
        VdDbCrossSectionSource target;
        target.setReliefSurfaceName(L"другая");
        EXPECT_GT(checkRefusedReads(*source, target, "source"), 0);
    }
}

// A version 1 record ends after the layer: the four thinning fields keep their values.
TEST_F(CrossSectionSourceTest, OlderAndNewerVersions)
{
    {
        const auto source = populated();
        std::vector<std::uint8_t> bytes = streamOf(*source);
        // Version 1: the same fields without the last two Booleans and two doubles.
        vdhost::DwgMemoryFiler filer;
        // Writing the base class part alone gives its length, which is the position of the version
        // number in the full record.
        source->VdDbStyleEntity::dwgOutFields(&filer);
        const size_t base = filer.bytes().size();
        std::vector<std::uint8_t> v1(bytes.begin(), bytes.begin() + static_cast<long>(base));
        std::vector<std::uint8_t> versionBytes;
        {
            // The filer encodes the version number itself, so the test needs no knowledge of its
            // byte layout.
            vdhost::DwgMemoryFiler one;
            one.writeUInt32(1);
            versionBytes = one.bytes();
        }
        v1.insert(v1.end(), versionBytes.begin(), versionBytes.end());
        // The old version number is skipped and everything behind it copied, so the four thinning
        // values still trail the record. A version 1 read has to stop after the layer and leave
        // them alone.
        v1.insert(v1.end(), bytes.begin() + static_cast<long>(base + versionBytes.size()), bytes.end());
        VdDbCrossSectionSource read;
        // These two values differ from the ones trailing in the stream, so the checks can tell a
        // kept field from one read by mistake: the grade must stay 0.7 and not become 0.25.
        read.setIsClearOffsetPoints(1);
        read.setClearGradeValue(0.7);
        vdhost::DwgMemoryFiler in;
        in.setBytes(v1);
        ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
        EXPECT_EQ(read.reliefSurfaceName(), CString(L"ЦМР"));
        EXPECT_EQ(read.sectionLayer(), CString(L"Сечения"));
        EXPECT_EQ(read.isClearGradePoints(), 0);
        EXPECT_EQ(read.isClearOffsetPoints(), 1);
        EXPECT_EQ(read.clearGradeValue(), 0.7);
        // This field was not set on the reading object, so it keeps the default 0.5 although the
        // stream carries 1.5.
        EXPECT_EQ(read.clearOffsetValue(), 0.5);

        // Version 3 is refused with 301 and changes nothing.
        const std::vector<std::uint8_t> before = streamOf(read);
        vdhost::DwgMemoryFiler newer;
        // The base part comes from a fresh source with another name, so a refusal that came after
        // applying it would change the bytes compared below.
        VdDbCrossSectionSource().VdDbStyleEntity::dwgOutFields(&newer);
        newer.writeUInt32(3);
        newer.rewind();
        EXPECT_EQ(read.dwgInFieldsWhole(&newer), Acad::eMakeMeProxy);
        EXPECT_EQ(streamOf(read), before);
    }
}

// An old surface's settings replace the source's own, the corridor condition becomes 0, and
// the thinning, numbers, layer and container stay: the whole record equals one set field by
// field.
TEST_F(CrossSectionSourceTest, TakesTheSettingsOfAnOldSurface)
{
    // The old surface's settings are chosen to differ from those of populated(), so a setting that
    // is not taken over leaves a difference in the final comparison.
    VdRsSectionSurface old;
    old.setName(L"Старая земля");
    old.setSourceType(static_cast<VdSc::SectionSourceType>(1));
    old.setAutoUpdate(0);
    old.setReliefSurfaceName(L"EG-1998");
    old.setUpdateOnlyInterpolation(1);
    old.setAddAlignmentPoint(0);
    old.setMarkPointType(0);
    old.setOutBorderMode(1);
    // The old surface sets border mode and elevation apart, and likewise rounding and precision;
    // the source takes each pair in one call. The precision number 3 has to arrive as kPrecision3.
    old.setOutBorderElevation(-4.5);
    old.setRoundElevation(1);
    old.setElevationPrecision(3);
    old.linkCodeAppend(L"Покрытие");

    const auto source = populated();
    source->setFromOldSurface(old);

    // Starting from the same populated state leaves the fields that must stay equal on both sides,
    // so only the replaced ones are set here.
    const auto expected = populated();
    expected->setName(L"Старая земля");
    expected->setSourceType(static_cast<VdSc::SectionSourceType>(1));
    expected->setAutoUpdate(0);
    expected->setReliefSurfaceName(L"EG-1998");
    expected->setUpdateOnlyInterpolation(1);
    expected->setIsAddThisAlignPoint(0);
    expected->setIsMarkPointType(0);
    expected->setOutBorderMode(1, -4.5);
    expected->setRoundElevation(1, VdSt::kPrecision3);
    AcArray<CString> codes;
    codes.append(L"Покрытие");
    expected->setLinkCodeArray(codes);
    expected->setCorridorSurfaceAdditionalCondition(0);
    EXPECT_EQ(streamOf(*source), streamOf(*expected));
    EXPECT_EQ(source->corridorSurfaceAdditionalCondition(), 0);
    EXPECT_EQ(source->sourceNumber(), 3);
    EXPECT_EQ(source->sectionLayer(), CString(L"Сечения"));
    EXPECT_EQ(source->clearOffsetValue(), 1.5);
    source->getLinkCodeArray(codes);
    // The source held two codes before; a length of 1 shows that the list is replaced and not
    // added to.
    ASSERT_EQ(codes.length(), 1);
    EXPECT_EQ(codes[0], CString(L"Покрытие"));
}

TEST_F(SourceInDrawing, RegistersAndErasesItsSections)
{
    const AcDbObjectId first = addLineAt(40.0);
    const AcDbObjectId second = addLineAt(80.0);
    auto* source = new VdDbCrossSectionSource;
    // The source needs to know its container before updateReferences, after which the container
    // must list it.
    source->setSectionsId(sectionsId);
    const AcDbObjectId sourceId = addToModelSpace(source);
    {
        // Each block closes its object at the closing brace. This matters because an object open
        // for write cannot be opened again by the next step.
        AcDbObjectPointer<VdDbCrossSectionSource> open(sourceId, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr), 1);
        AcDbObjectIdArray none;
        open->getSectionObjectIdArray(none);
        EXPECT_EQ(none.length(), 0);
    }
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForRead);
        ASSERT_EQ(container->sourceCount(), 1);
        EXPECT_EQ(container->sourceAt(0), sourceId);
    }
    AcDbObjectIdArray sections;
    for (const AcDbObjectId& line : {first, second})
    {
        // The sections are collected in the order of their lines, and the source must later return
        // them in that same order.
        const AcDbObjectId section = addSection(line, L"Земля", {{-1, 1}, {1, 2}});
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
        open->setSourceId(sourceId);
        sections.append(section);
    }
    // This section is not tied to the source, so the source must not report it and it has to
    // survive the erase.
    addSection(first, L"Другое");
    {
        AcDbObjectPointer<VdDbCrossSectionSource> open(sourceId, AcDb::kForRead);
        AcDbObjectIdArray found;
        open->getSectionObjectIdArray(found);
        EXPECT_EQ(found, sections);
    }

    // The container on a locked layer refuses the erase before anything changes.
    lockedLayer(L"Закрытый");
    putOnLayer(sectionsId, L"Закрытый");
    {
        AcDbObjectPointer<VdDbCrossSectionSource> open(sourceId, AcDb::kForWrite);
        EXPECT_EQ(open->erase(true), Acad::eOnLockedLayer);
    }
    // Back on an unlocked layer the container can be changed, so the second erase can go through.
    // It is still registered at this point, which shows that the refused erase did not take the
    // source out first.
    putOnLayer(sectionsId, L"0");
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForRead);
        EXPECT_EQ(container->sourceCount(), 1);
    }

    {
        AcDbObjectPointer<VdDbCrossSectionSource> open(sourceId, AcDb::kForWrite);
        EXPECT_EQ(open->erase(true), Acad::eOk);
    }
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForRead);
        EXPECT_EQ(container->sourceCount(), 0);
    }
    for (int i = 0; i < 2; ++i)
    {
        // The last argument lets an erased object be opened; without it the open would fail and
        // isErased could not be asked.
        AcDbObjectPointer<VdDbCrossSection> section(sections[i], AcDb::kForRead, true);
        EXPECT_TRUE(section->isErased()) << i;
    }
    AcDbObjectPointer<VdDbSampleLine> line(first, AcDb::kForRead);
    // The first line had two sections and keeps the unrelated one. The second had only the
    // source's section and is left with none.
    EXPECT_EQ(line->sectionCount(), 1);
    AcDbObjectPointer<VdDbSampleLine> other(second, AcDb::kForRead);
    EXPECT_EQ(other->sectionCount(), 0);
}

TEST_F(CrossSectionSourceTest, LinkCodeCountsSizeNothing)
{
    {
        VdDbCrossSectionSource kept;
        const std::vector<std::uint8_t> before = streamOf(kept);
        vdhost::DwgMemoryFiler filer;
        VdDbCrossSectionSource().VdDbStyleEntity::dwgOutFields(&filer);
        // The values that follow come in the kinds and order of a version 2 record, so the read
        // gets as far as the link code count.
        filer.writeUInt32(2);
        filer.writeSoftPointerId(AcDbObjectId::kNull);
        filer.writeInt32(1);
        filer.writeString(L"Имя");
        filer.writeInt32(0);
        filer.writeBoolean(false);
        filer.writeString(L"");
        filer.writeBoolean(false);
        filer.writeBoolean(true);
        filer.writeBoolean(true);
        filer.writeInt8(0);
        filer.writeDouble(0.0);
        filer.writeBoolean(false);
        filer.writeInt8(2);
        // The count promises INT_MAX codes, but the stream ends here. The read must fail at the
        // first missing code and not reserve room for the number it was given.
        filer.writeInt32(INT_MAX);
        filer.rewind();
        EXPECT_NE(kept.dwgInFieldsWhole(&filer), Acad::eOk);
        // The name and other fields before the count were readable, so equal bytes show that none
        // of them was kept.
        EXPECT_EQ(streamOf(kept), before);
    }
}
} // namespace vdDbCrossSectionSourceTest
