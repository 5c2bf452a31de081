// The old-format section: its records' filing through every stored version (fields a version
// does not hold keep their construction values), newer versions refused, a damaged stream that
// leaves a section as it was, the surface's point membership; and the conversion of a drawing
// with old sections into sources, cross sections and per-view overrides, run twice.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbCrossSectionLabelSet.h"
#include "VdDbLabelStyle.h"
#include "VdDbSampleGroup.h"
#include "VdDbSection.h"
#include "VdDbSectionStyleSet.h"
#include "VdRsCrossSectionGenerator.h"
#include "VdRsCrossSectionOverride.h"
#include "VdRsCrossSectionPoint.h"
#include "VdRsSectionPoint.h"
#include "VdRsSectionStyleSetCode.h"
#include "VdRsSectionSurface.h"
#include "VdRsSectionVolume.h"
#include "vdobFunctions.h"
#include "vdscFunctions.h"

#include "db/AcDbBlockTableRecordIterator.h"

#include <string>
#include <vector>

namespace vdDbSectionTest
{
namespace
{
// The filing of an object, as bytes.
template <class T> std::vector<std::uint8_t> filed(const T& object)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// An old section: points A (-10, 100, surface "Земля"), B (0, 101), C (10, 102, surface
// "Земля"); surface "Земля" listing code B, surface "Проект" listing B and C; one volume.
void fill(VdDbSection& section)
{
    const struct
    {
        double offset, elevation;
        const wchar_t* code;
        const wchar_t* surface;
    } points[] = {{-10, 100, L"A", L"Земля"}, {0, 101, L"B", L""}, {10, 102, L"C", L"земля"}};
    for (const auto& p : points)
    {
        auto* point = new VdRsSectionPoint(p.offset, p.elevation);
        point->setCode(p.code);
        point->setSurfaceName(p.surface);
        section.pointAppend(point);
    }
    auto* ground = new VdRsSectionSurface;
    ground->setName(L"Земля");
    ground->pointCodeAppend(L"b");
    section.surfaceAppend(ground);
    auto* design = new VdRsSectionSurface;
    design->setName(L"Проект");
    design->pointCodeAppend(L"B");
    design->pointCodeAppend(L"C");
    design->setSourceType(static_cast<VdSc::SectionSourceType>(1));
    design->linkCodeAppend(L"Верх");
    section.surfaceAppend(design);
    auto* volume = new VdRsSectionVolume;
    volume->setTextAt(2, L"Выемка");
    section.volumeAppend(volume);
}

std::vector<int> members(const VdRsSectionSurface* surface)
{
    AcGeIntArray indexes;
    surface->getPointIndexArray(indexes);
    return std::vector<int>(indexes.begin(), indexes.end());
}

// The module registers the old section's class, which the records look their owner up by.
class OldSection : public SectionsModuleTest
{
};
} // namespace

// A point belongs to a surface by its code, or else by its surface name, letter case aside; a
// point may belong to two surfaces. The section files and reads back whole, and its copy owns
// copies of the records.
TEST_F(OldSection, MembershipFilingAndCopy)
{
    VdDbSection section;
    fill(section);
    EXPECT_EQ(members(section.surfaceAt(0)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(members(section.surfaceAt(1)), (std::vector<int>{1, 2}));
    EXPECT_EQ(section.surfaceAt(1)->contains(L"c"), 1);
    EXPECT_EQ(section.surfaceAt(1)->contains(L"A"), 0);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(section.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbSection read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filed(read), filed(section));
    EXPECT_EQ(read.surfaceAt(1)->linkCodeAt(0), CString(L"Верх"));
    EXPECT_EQ(read.surfaceAt(0)->ownerDbObject(), &read);
    EXPECT_EQ(members(read.surfaceAt(1)), (std::vector<int>{1, 2}));

    VdDbSection copy(section);
    EXPECT_EQ(filed(copy), filed(section));
    EXPECT_NE(copy.pointAt(0), section.pointAt(0));
    EXPECT_EQ(copy.pointAt(0)->ownerDbObject(), &copy);
}

// A damaged stream (cut anywhere in the section's own part, or a count larger than the stream)
// is refused and leaves a populated section as it was.
TEST_F(OldSection, DamagedStreamsChangeNothing)
{
    VdDbSection source;
    fill(source);
    const std::vector<std::uint8_t> bytes = filed(source);
    VdDbSection target;
    target.pointAppend(new VdRsSectionPoint(7.0, 8.0));
    const std::vector<std::uint8_t> before = filed(target);
    for (const size_t cut : {bytes.size() - 1, bytes.size() / 2, bytes.size() * 3 / 4})
    {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        vdhost::DwgMemoryFiler in;
        in.setBytes(part);
        EXPECT_NE(target.dwgInFields(&in), Acad::eOk) << cut;
        EXPECT_EQ(filed(target), before) << cut;
    }
}

// Each record reads every stored version: the fields a version does not hold keep their
// construction values; a version above the current one is refused with 301.
TEST_F(OldSection, RecordVersionLadder)
{
    {
        // A version 1 point: code, description, offset, elevation, surface name.
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(1);
        filer.writeString(CString(L"P1"));
        filer.writeString(CString(L"кромка"));
        filer.writeDouble(-2.5);
        filer.writeDouble(99.75);
        filer.writeString(CString(L"Земля"));
        filer.rewind();
        VdRsSectionPoint point;
        point.setVisibility(0);
        ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(point.code(), CString(L"P1"));
        EXPECT_EQ(point.offset(), -2.5);
        EXPECT_EQ(point.elevation(), 99.75);
        EXPECT_EQ(point.surfaceName(), CString(L"Земля"));
        EXPECT_EQ(point.visibility(), 0); // not held by version 1: as it was
    }
    {
        // A version 3 surface: no source type, link codes or version-6 fields.
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(3);
        filer.writeString(CString(L"Земля"));
        filer.writeString(CString(L""));
        filer.writeInt32(1);
        filer.writeString(CString(L"B"));
        filer.writeBoolean(true);
        AcCmColor color;
        color.setColorIndex(3);
        color.dwgOut(&filer);
        filer.writeBoolean(true);
        filer.writeBoolean(false);
        filer.writeString(CString(L"EG"));
        filer.writeSoftPointerId(AcDbObjectId::kNull);
        filer.rewind();
        VdRsSectionSurface surface;
        ASSERT_EQ(surface.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(surface.pointCodeAt(0), CString(L"B"));
        EXPECT_EQ(surface.autoUpdate(), 1);
        EXPECT_EQ(surface.updateOnlyInterpolation(), 0);
        EXPECT_EQ(surface.reliefSurfaceName(), CString(L"EG"));
        EXPECT_EQ(surface.sourceType(), 0);
        EXPECT_EQ(surface.linkCodeCount(), 0);
        EXPECT_EQ(surface.addAlignmentPoint(), 1);
        EXPECT_EQ(surface.elevationPrecision(), 2);
    }
    const struct
    {
        const char* what;
        Adesk::UInt32 version;
    } newer[] = {{"point", 3}, {"surface", 7}, {"volume", 3}, {"section", 2}};
    for (const auto& n : newer)
    {
        vdhost::DwgMemoryFiler filer;
        const std::string what = n.what;
        if (what == "section")
        {
            VdDbSection empty;
            // The styled entity's part, then the section's version.
            filer.setBytes({});
            ASSERT_EQ(empty.VdDbStyleEntity::dwgOutFields(&filer), Acad::eOk);
        }
        filer.writeUInt32(n.version);
        filer.rewind();
        Acad::ErrorStatus es = Acad::eOk;
        if (what == "point")
            es = VdRsSectionPoint().dwgInFields(&filer);
        else if (what == "surface")
            es = VdRsSectionSurface().dwgInFields(&filer);
        else if (what == "volume")
            es = VdRsSectionVolume().dwgInFields(&filer);
        else
            es = VdDbSection().dwgInFields(&filer);
        EXPECT_EQ(es, Acad::eMakeMeProxy) << n.what;
    }
}

class OldDrawingTest : public SampleLineTest
{
protected:
    int countInModelSpace(AcRxClass* type) const
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step())
        {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                continue;
            if (entity->isKindOf(type))
                ++count;
            entity->close();
        }
        delete it;
        space->close();
        return count;
    }
};

// An old alignment (number 5) with a loose line carrying an old section of two surfaces that
// share points, and a view of the line: the conversion gives a container with two sources, two
// cross sections with the old points and style entries, one override each for the view, and
// erases the old section; the view's clip section is found again (none: its clip surface is
// empty). A second run changes nothing.
TEST_F(OldDrawingTest, OldSectionsBecomeSourcesAndCrossSections)
{
    auto* alignment = new VdDbAlignment;
    alignment->plan().append(new VdRsEntityTangent(0.0, 50.0, 100.0, 50.0));
    alignment->setNumber(5);
    const AcDbObjectId alignmentOld = addToModelSpace(alignment);

    auto* labelStyle = new VdDbLabelStyle;
    AcDbObjectId labelStyleId;
    ASSERT_EQ(db->addAcDbObject(labelStyleId, labelStyle), Acad::eOk);
    labelStyle->close();

    auto* old = new VdDbSection;
    fill(*old);
    old->styleSet().surfaceAppend(L"Земля")->setLabelStyleId(labelStyleId);
    const AcDbObjectId oldId = addToModelSpace(old);

    auto* line = new VdDbSampleLine;
    line->setNumber(5);
    line->setStation(30.0);
    line->setGeometryWidth(M_PI / 2.0, 20.0, 20.0);
    line->sectionAppend(oldId);
    const AcDbObjectId lineId = addToModelSpace(line);
    const AcDbObjectId viewId = addView(lineId, -20.0, 20.0, 90.0, 110.0);
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        view->setClipSection(oldId);
    }

    const int lineActive = vdscIsLineRactorActive();
    vdscConvertOldSections();
    EXPECT_EQ(vdscIsLineRactorActive(), lineActive);
    EXPECT_EQ(VdDbSection::eraseEnable(), 0);

    AcDbObjectId containerId;
    {
        AcDbObjectPointer<VdDbAlignment> open(alignmentOld, AcDb::kForRead);
        containerId = open->sectionsId();
    }
    AcDbObjectPointer<VdDbSections> container(containerId, AcDb::kForRead);
    ASSERT_EQ(container.openStatus(), Acad::eOk);
    ASSERT_EQ(container->sourceCount(), 2);
    ASSERT_EQ(container->groupCount(), 1);
    {
        AcDbObjectPointer<VdDbSection> gone(oldId, AcDb::kForRead, true);
        EXPECT_TRUE(gone->isErased());
    }
    AcDbObjectPointer<VdDbSampleLine> converted(lineId, AcDb::kForRead);
    EXPECT_EQ(converted->sectionsId(), containerId);
    ASSERT_EQ(converted->sectionCount(), 2);
    const struct
    {
        const wchar_t* name;
        std::vector<double> offsets;
        int generators;
    } expected[] = {{L"Земля", {-10, 0, 10}, 1}, {L"Проект", {0, 10}, 0}};
    for (const auto& e : expected)
    {
        SCOPED_TRACE(std::wstring(e.name));
        AcDbObjectPointer<VdDbCrossSection> section(converted->sectionAtName(e.name), AcDb::kForRead);
        ASSERT_EQ(section.openStatus(), Acad::eOk);
        EXPECT_EQ(section->sourceId(), container->sourceAtName(e.name));
        EXPECT_FALSE(section->sourceId().isNull());
        std::vector<double> offsets;
        for (int i = 0; i < section->pointCount(); ++i)
            offsets.push_back(section->pointAt(i)->offset());
        EXPECT_EQ(offsets, e.offsets);
        ASSERT_EQ(section->labelSet().count(), e.generators);
        if (e.generators == 1)
        {
            EXPECT_EQ(section->labelSet().at(0)->generatorType(), VdRsCrossSectionGenerator::kSegments);
            EXPECT_EQ(section->labelSet().at(0)->styleId(), labelStyleId);
        }
        EXPECT_NE(section->override(viewId), nullptr);
    }
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        EXPECT_TRUE(view->clipSection().isNull());
    }
    const int sections = countInModelSpace(VdDbCrossSection::desc());
    const int sources = countInModelSpace(VdDbCrossSectionSource::desc());
    container.close();
    converted.close();

    vdscConvertOldSections();
    EXPECT_EQ(countInModelSpace(VdDbCrossSection::desc()), sections);
    EXPECT_EQ(countInModelSpace(VdDbCrossSectionSource::desc()), sources);
    EXPECT_EQ(countInModelSpace(VdDbSections::desc()), 2);
}
} // namespace vdDbSectionTest

namespace vdDbSectionTest
{
// A loose line whose number is that of an alignment that already had a container is kept and
// attached there (only lines whose number no alignment carries are erased); the reactor
// switches end as they were. An alignment held open elsewhere cannot take its new container:
// the container and its group are erased again and nothing else is left behind.
TEST_F(OldDrawingTest, LinesOfOldAndCurrentAlignmentsAndSwitches)
{
    {
        AcDbObjectPointer<VdDbAlignment> current(alignmentId, AcDb::kForWrite);
        current->setNumber(7);
    }
    auto* alignment = new VdDbAlignment;
    alignment->plan().append(new VdRsEntityTangent(0.0, 50.0, 100.0, 50.0));
    alignment->setNumber(5);
    addToModelSpace(alignment);
    const auto looseLine = [&](long number) {
        auto* line = new VdDbSampleLine;
        line->setNumber(number);
        line->setStation(30.0);
        line->setGeometryWidth(M_PI / 2.0, 10.0, 10.0);
        return addToModelSpace(line);
    };
    const AcDbObjectId ofCurrent = looseLine(7);
    const AcDbObjectId ofNone = looseLine(9);

    vdscSetLineRactorActive(0);
    vdscConvertOldSections();
    EXPECT_EQ(vdscIsLineRactorActive(), 0);
    vdscSetLineRactorActive(1);
    {
        AcDbObjectPointer<VdDbSampleLine> kept(ofCurrent, AcDb::kForRead);
        ASSERT_EQ(kept.openStatus(), Acad::eOk);
        EXPECT_EQ(kept->sectionsId(), sectionsId);
        AcDbObjectPointer<VdDbSampleLine> erased(ofNone, AcDb::kForRead, true);
        EXPECT_TRUE(erased->isErased());
    }

    auto* held = new VdDbAlignment;
    held->plan().append(new VdRsEntityTangent(0.0, 80.0, 100.0, 80.0));
    held->setNumber(8);
    const AcDbObjectId heldId = addToModelSpace(held);
    const int containers = countInModelSpace(VdDbSections::desc());
    const int groups = countInModelSpace(VdDbSampleGroup::desc());
    {
        AcDbObjectPointer<VdDbAlignment> reader(heldId, AcDb::kForRead);
        const int eraseEnabled = vdobIsEraseEnabled();
        vdscConvertOldSections();
        EXPECT_EQ(vdobIsEraseEnabled(), eraseEnabled);
        EXPECT_TRUE(reader->sectionsId().isNull());
    }
    EXPECT_EQ(countInModelSpace(VdDbSections::desc()), containers);
    EXPECT_EQ(countInModelSpace(VdDbSampleGroup::desc()), groups);
}
} // namespace vdDbSectionTest
