// The material section as an entity: copies, its drawing record (versions 1 and 2, newer ones
// refused, refused reads changing nothing), erase and unerase keeping the compute object's and
// the sample line's lists, and its regions drawn into every section view of its line (with a
// picture: test-pictures/test_VdVolObjects/material-section.png).

#include "VolumeRoadTest.h"

#include "RefusedReads.h"
#include "TestPicture.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"

#include "VdDbCorridorShapeStyle.h"
#include "VdRsDisplayStyle.h"

#include "VdDbSectionView.h"
#include "VdDbSectionViewStyle.h"

#include "db/AcCmColor.h"
#include "db/AcDbLine.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gs/GsPictureWriter.h"

#include <QImage>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace vdDbVolumeMaterialSectionTest
{
namespace
{
using Line = VdDbVolumeMaterialSection::Line;
using LineList = VdDbVolumeMaterialSection::LineList;

// Opens the base class's region lists to the tests without a cast. A pointer to member named
// through the derived class may be applied to a plain VdDbVolumeMaterialSection, where
// s.m_firstRegions on a base reference would not compile. No SectionProbe object is ever made.
struct SectionProbe : VdDbVolumeMaterialSection
{
    static const LineList& first(const VdDbVolumeMaterialSection& s)
    {
        return s.*(&SectionProbe::m_firstRegions);
    }
    static const LineList& second(const VdDbVolumeMaterialSection& s)
    {
        return s.*(&SectionProbe::m_secondRegions);
    }
};

// Files the whole record, the styled entity's part included, through the object's own database. It
// suits the section that lives in the drawing; for copies outside it use ownRecord.
std::vector<std::uint8_t> filing(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The section's own part of its record (what follows the styled entity's part): a copy outside
// the drawing files another entity part.
// Ids are filed through the drawing's filer, whether the entity is in it or not.
std::vector<std::uint8_t> ownRecord(const VdDbVolumeMaterialSection& section, AcDbDatabase* db)
{
    vdhost::DwgMemoryFiler wholeFiler(AcDb::kFileFiler, db);
    EXPECT_EQ(section.dwgOutFields(&wholeFiler), Acad::eOk);
    std::vector<std::uint8_t> whole = wholeFiler.bytes();
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    // The qualified call bypasses the override and files the base part alone. Its length is then
    // cut off the front of the whole record, which relies on the section filing that part first.
    EXPECT_EQ(section.VdDbStyleEntity::dwgOutFields(&filer), Acad::eOk);
    const std::size_t base = filer.bytes().size();
    EXPECT_LE(base, whole.size());
    // EXPECT_LE does not stop the function, so std::min keeps the erase within the vector when the
    // base part comes out longer than the whole.
    whole.erase(whole.begin(), whole.begin() + static_cast<long>(std::min(base, whole.size())));
    return whole;
}

// Fixture with one calculated section on lineIds[0], listed by one compute object. Everything is
// closed again when SetUp ends, so each test opens what it needs by id and in the mode it needs.
class MaterialSectionTest : public VolumeRoadTest
{
protected:
    void SetUp() override
    {
        VolumeRoadTest::SetUp();
        // Ground falling from 104 to 100 across -5 .. 5, the design rising from 100 to 104: fill
        // 10 right of the axis, cut 10 left of it.
        setSurface(L"EG", {{{-5, 104}, {5, 100}}});
        setSurface(L"Top", {{{-5, 100}, {5, 104}}});
        measured = std::make_unique<VdRsVolumeMaterial>();
        measured->setName(L"Земля");
        measured->setType(VdVl::kCriteriaCutFill);
        // The two factors differ so that the areas show which one was applied: cut 10 x 1.2 = 12
        // and fill 10 x 0.8 = 8, the pair (12, 8) the tests expect.
        measured->setCoeffCut(1.2);
        measured->setCoeffSlope(0.8);
        VdRsVolumeMaterialCriteria* criterion = measured->addCriteria(CString(L"Критерий"));
        ASSERT_NE(criterion, nullptr);
        VdRsVolumeMaterialCriteria::Data ground;
        ground.value = L"EG";
        ground.dataType = VdRsVolumeMaterialCriteria::kSurface;
        ground.condition = 0;
        // Copied from the ground item to keep the surface data type; just the name and the
        // condition differ, so the criterion holds two surfaces with conditions 0 and 1.
        VdRsVolumeMaterialCriteria::Data top = ground;
        top.value = L"Top";
        top.condition = 1;
        // addData answers the index of the new item, or a negative number when it refuses it,
        // hence the comparison with 0.
        ASSERT_GE(criterion->addData(ground), 0);
        ASSERT_GE(criterion->addData(top), 0);

        auto* compute = new VdDbVolumeComputeMaterials;
        ASSERT_EQ(db->addAcDbObject(computeId, compute), Acad::eOk);
        // Adding to the database leaves the object open for write. It has to be closed here, or
        // the open for write further down would fail.
        compute->close();
        sectionId = addMaterialSection(lineIds[0], computeId);
        {
            // The list entry is made by hand, and the block closes the compute object before the
            // section is opened and calculated. The erase test starts from this entry.
            AcDbObjectPointer<VdDbVolumeComputeMaterials> open(computeId, AcDb::kForWrite);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            open->addMaterialSectionId(sectionId);
        }
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(sectionId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        // Needs the section open for write, since it fills the region lists. The two lines cross
        // at (0, 102) and stand 4 apart at each end, so each side gives a triangle of 4 x 5 / 2 =
        // 10.
        open->calculate(measured.get());
    }

    // Opens the section for the length of one check and closes it on return, so no reference to it
    // may outlive the call. A failed ASSERT here or inside the check leaves that function alone:
    // the test goes on, already marked as failed. A check that changes the section must ask for
    // kForWrite.
    template <class Check> void withMaterialSection(Check check, AcDb::OpenMode mode = AcDb::kForRead)
    {
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(sectionId, mode);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        check(*open.object());
    }

    // Turns the two output arguments into a pair, cut first and fill second, so one comparison
    // covers both. With flag 1 the areas come multiplied by the section's coefficients.
    static std::pair<double, double> areas(const VdDbVolumeMaterialSection& s, int flag)
    {
        double area1 = 0.0;
        double area2 = 0.0;
        s.getArea(area1, area2, flag);
        return {area1, area2};
    }

    std::vector<AcDbObjectId> computeList() const
    {
        AcDbObjectPointer<VdDbVolumeComputeMaterials> open(computeId, AcDb::kForRead);
        // ASSERT cannot be used in a function that returns a value, so the status is tested again
        // before the pointer is used. A failed open gives an empty list along with the recorded
        // failure.
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        AcDbObjectIdArray ids;
        if (open.openStatus() == Acad::eOk)
            open->getMaterialSections(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }

    // Owned by the fixture and part of no material set, so its name is not renumbered against
    // others.
    std::unique_ptr<VdRsVolumeMaterial> measured;
    AcDbObjectId computeId;
    AcDbObjectId sectionId;
};

// The class as the module registers it, and an object it makes.
TEST_F(MaterialSectionTest, TheClassAsRegistered)
{
    const AcRxClass* cls = VdDbVolumeMaterialSection::desc();
    expectVolumeClassRegistration(cls, L"VdDbVolumeMaterialSection", L"VdDbStyleEntity", L"VDDBMATERIALSECTION",
                                  L"Object of VdDbMaterialSection");
    ASSERT_NE(cls, nullptr);
    // create() hands over an object that is in no drawing, so the test must delete it itself.
    std::unique_ptr<AcRxObject> made(cls->create());
    const VdDbVolumeMaterialSection* section = VdDbVolumeMaterialSection::cast(made.get());
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->sampleLineId().isNull());
    EXPECT_TRUE(section->computeMaterialId().isNull());
    EXPECT_EQ(section->typeCriteria(), VdVl::kCriteria0);
}

// Copies keep everything, the coefficient copies included.
TEST_F(MaterialSectionTest, CopiesKeepRegionsNamesAndCoefficients)
{
    withMaterialSection(
        [&](VdDbVolumeMaterialSection& s)
        {
            const VdDbVolumeMaterialSection copied(s);
            // Built empty and assigned on a line of its own, so that operator= is tested and not
            // the copy constructor a second time.
            VdDbVolumeMaterialSection assigned;
            assigned = s;
            for (const VdDbVolumeMaterialSection* copy :
                 {&copied, static_cast<const VdDbVolumeMaterialSection*>(&assigned)})
            {
                // Both sides are filed through the same drawing, because neither copy belongs to a
                // database.
                EXPECT_EQ(ownRecord(*copy, db), ownRecord(s, db));
                EXPECT_EQ(areas(*copy, 1), std::make_pair(12.0, 8.0));
                EXPECT_EQ(copy->sampleLineId(), lineIds[0]);
                EXPECT_EQ(copy->computeMaterialId(), computeId);
                EXPECT_EQ(copy->materialName(), L"Земля");
                EXPECT_EQ(copy->typeCriteria(), VdVl::kCriteriaCutFill);
            }
        });
}

// Version 2 keeps the coefficient copies; a record of version 1 (written as that version was)
// reads 1.0 for them and the rest as filed; version 0 holds no fields; a newer version is
// refused with 301 and changes nothing.
TEST_F(MaterialSectionTest, RecordVersionsOneAndTwoAndNewerOnesRefused)
{
    // The record after the base part, as a given version writes it.
    auto record = [&](const VdDbVolumeMaterialSection& s, Adesk::Int32 version)
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        // The base part is taken from the section being tested, so reading the record back leaves
        // that part as it was and any difference comes from the fields after the version.
        EXPECT_EQ(s.VdDbStyleEntity::dwgOutFields(&filer), Acad::eOk);
        filer.writeInt32(version);
        if (version >= 1)
        {
            // Another line than the fixture's lineIds[0], so the check can tell that the id was
            // read and not left over.
            filer.writeHardPointerId(lineIds[1]);
            filer.writeHardPointerId(computeId);
            // One region in the first list, then its point count. The fourth point repeats the
            // first to close the outline: legs 4 and 3, area 6.
            filer.writeInt32(1);
            filer.writeInt32(4);
            for (const AcGePoint2d& point :
                 {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(0, 3), AcGePoint2d(0, 0)})
                filer.writePoint2d(point);
            // An empty second list, which must replace the fixture's fill region and bring the
            // second area to 0.
            filer.writeInt32(0);
            filer.writeString(L"Песок");
            filer.writeString(L"Набор");
            filer.writeUInt32(VdVl::kCriteriaCutFill);
        }
        // Three different values, so a wrong order can show: the first must be the cut factor for
        // the area to become 6 x 2.0 = 12. The other two do not reach the areas, as there is no
        // second region.
        if (version >= 2)
            for (const double coefficient : {2.0, 3.0, 4.0})
                filer.writeDouble(coefficient);
        return filer.bytes();
    };
    std::vector<std::uint8_t> current;
    std::map<Adesk::Int32, std::vector<std::uint8_t>> records;
    withMaterialSection(
        [&](VdDbVolumeMaterialSection& s)
        {
            // Both the starting state and the four records are taken before anything is read into
            // the section. Record 3 has the same fields as record 2, so its number alone can cause
            // the refusal.
            current = filing(s);
            for (const Adesk::Int32 version : {0, 1, 2, 3})
                records[version] = record(s, version);
        });

    struct Case
    {
        Adesk::Int32 version;
        Acad::ErrorStatus status;
        double area1, area2;
    };
    // The triangle of 6: with its cut coefficient (kind 3) 6 x 1.0 after version 1, 6 x 2.0
    // after version 2.
    const std::vector<Case> cases = {
        {1, Acad::eOk, 6.0, 0.0},
        {2, Acad::eOk, 12.0, 0.0},
        {3, Acad::eMakeMeProxy, 12.0, 8.0},
        {0, Acad::eOk, 12.0, 8.0},
    };
    for (const Case& c : cases)
    {
        withMaterialSection(
            [&](VdDbVolumeMaterialSection& s)
            {
                vdhost::DwgMemoryFiler back(AcDb::kFileFiler, db);
                // Puts the starting state back before each case. Without it the version 3 case
                // would find the areas (12, 0) left by version 2 and not the (12, 8) it expects to
                // be kept.
                back.setBytes(current);
                ASSERT_EQ(s.dwgInFields(&back), Acad::eOk);
                vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
                in.setBytes(records[c.version]);
                EXPECT_EQ(s.dwgInFields(&in), c.status) << c.version;
                EXPECT_EQ(areas(s, 1), std::make_pair(c.area1, c.area2)) << c.version;
                if (c.version == 1 || c.version == 2)
                {
                    EXPECT_EQ(s.sampleLineId(), lineIds[1]);
                    EXPECT_EQ(s.materialName(), L"Песок");
                    EXPECT_EQ(s.materialSetName(), L"Набор");
                    EXPECT_EQ(SectionProbe::second(s).length(), 0);
                    // Compared as a bool, to state that the bytes must differ from the starting
                    // state.
                    EXPECT_EQ(filing(s) == current, false);
                }
                else
                {
                    // The whole record is compared, so a field changed before the refusal would
                    // show even if the areas stayed the same.
                    EXPECT_EQ(filing(s), current) << c.version;
                }
            },
            AcDb::kForWrite);
    }
}

// The record read back polygon for polygon; cut or damaged records change nothing.
TEST_F(MaterialSectionTest, RecordReadsBackWholeOrNotAtAll)
{
    withMaterialSection(
        [&](VdDbVolumeMaterialSection& s)
        {
            // A fresh section outside the drawing, so whatever it holds after the read came from
            // the record.
            VdDbVolumeMaterialSection read;
            vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
            filer.setBytes(filing(s));
            ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
            EXPECT_EQ(ownRecord(read, db), ownRecord(s, db));
            EXPECT_EQ(read.sampleLineId(), lineIds[0]);
            EXPECT_EQ(read.computeMaterialId(), computeId);
            ASSERT_EQ(SectionProbe::first(read).length(), 1);
            ASSERT_EQ(SectionProbe::second(read).length(), 1);
            // Just the first list is walked point by point; the second is covered by the
            // comparison of the filed records above.
            for (int i = 0; i < SectionProbe::first(s)[0].length(); ++i)
                EXPECT_EQ(SectionProbe::first(read)[0][i], SectionProbe::first(s)[0][i]);
            EXPECT_EQ(areas(read, 1), std::make_pair(12.0, 8.0));

            // Another state to read into: no regions, another line.
            VdDbVolumeMaterialSection other;
            checkRefusedReads(s, other, "material section");
        });
}

// Erasing takes the section off both lists, unerasing puts it back on both, once.
TEST_F(MaterialSectionTest, EraseAndUneraseKeepBothLists)
{
    // Checks the state the test starts from, so an empty list after the erase is known to be a
    // change.
    ASSERT_EQ(computeList(), std::vector<AcDbObjectId>{sectionId});
    ASSERT_EQ(materialSectionsOf(lineIds[0]), std::vector<AcDbObjectId>{sectionId});
    withMaterialSection([](VdDbVolumeMaterialSection& s) { EXPECT_EQ(s.erase(true), Acad::eOk); },
                        AcDb::kForWrite);
    EXPECT_TRUE(computeList().empty());
    EXPECT_TRUE(materialSectionsOf(lineIds[0]).empty());
    {
        // The third argument allows an erased object to be opened; without it the open is refused
        // and the section could not be unerased.
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(sectionId, AcDb::kForWrite, true);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(open->erase(false), Acad::eOk);
    }
    // Comparing with a list of exactly one id also catches an id that was put back twice.
    EXPECT_EQ(computeList(), std::vector<AcDbObjectId>{sectionId});
    EXPECT_EQ(materialSectionsOf(lineIds[0]), std::vector<AcDbObjectId>{sectionId});

    // Held open elsewhere, the line and the compute object keep their lists; the erase itself
    // succeeds.
    {
        // Held for write, both objects refuse the section's attempt to open them. They are
        // declared before the section's pointer, so they are released after it and stay busy even
        // while the erased section closes.
        AcDbObjectPointer<VdDbSampleLine> line(lineIds[0], AcDb::kForWrite);
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(computeId, AcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        ASSERT_EQ(compute.openStatus(), Acad::eOk);
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(sectionId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(open->erase(true), Acad::eOk);
    }
    // The lists still name the section although it is now erased, so code that walks them can meet
    // the id of an erased object.
    EXPECT_EQ(computeList(), std::vector<AcDbObjectId>{sectionId});
    EXPECT_EQ(materialSectionsOf(lineIds[0]), std::vector<AcDbObjectId>{sectionId});
}

// The regions in every section view of the line, each point through that view; nothing in a
// hide or shade regeneration; nothing and false without a line.
TEST_F(MaterialSectionTest, RegionsDrawInEverySectionViewOfTheLine)
{
    // The two views differ in position and in both scales, so an outline computed for one cannot
    // be mistaken for the other's.
    const AcDbObjectId near = addSectionView(lineIds[0], AcGePoint2d(0.0, -100.0), 1.0, 2.0, 98.0);
    const AcDbObjectId far = addSectionView(lineIds[0], AcGePoint2d(100.0, -100.0), 2.0, 5.0, 98.0);
    std::vector<std::vector<AcGePoint3d>> expected;
    for (const AcDbObjectId& viewId : {near, far})
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        withMaterialSection(
            [&](VdDbVolumeMaterialSection& s)
            {
                for (const LineList* regions : {&SectionProbe::first(s), &SectionProbe::second(s)})
                    for (const Line& polygon : *regions)
                    {
                        std::vector<AcGePoint3d> points;
                        for (const AcGePoint2d& point : polygon)
                            points.push_back(view->transToAcad(point.x, point.y, 0));
                        expected.push_back(points);
                    }
            });
    }
    // Two views times two regions. It also stops the test if there are no regions, as the loop
    // over the outlines would then pass without checking anything.
    ASSERT_EQ(expected.size(), 4u);

    auto draw = [&](AcGiRegenType regen, bool& answer)
    {
        vdhost::GiDisplayList list;
        withMaterialSection(
            [&](VdDbVolumeMaterialSection& s)
            {
                vdhost::GiDisplayContext context(list);
                context.setRegenType(regen);
                // Passed out by reference because the lambda returns the list; if the section
                // cannot be opened, the caller's earlier value stays.
                answer = s.subWorldDraw(&context.worldDraw());
            });
        return list;
    };
    bool answer = false;
    const vdhost::GiDisplayList list = draw(kAcGiStandardDisplay, answer);
    EXPECT_TRUE(answer);
    for (const std::vector<AcGePoint3d>& outline : expected)
    {
        int found = 0;
        for (const vdhost::GiPrimitive& p : list)
        {
            // Other primitives, such as those of the hatch, are passed over. Comparing the sizes
            // first also keeps the index below within both point lists.
            if (p.kind != vdhost::GiPrimitive::kPolyline || p.points.size() != outline.size())
                continue;
            bool same = true;
            for (std::size_t i = 0; i < outline.size(); ++i)
                same = same && p.points[i].distanceTo(outline[i]) < 1e-9;
            found += same ? 1 : 0;
        }
        // Exactly one match: 0 means a region is missing from a view, 2 that it was drawn there
        // twice.
        EXPECT_EQ(found, 1);
    }

    EXPECT_EQ(draw(kAcGiHideOrShadeCommand, answer).primitives().size(), 0u);
    EXPECT_TRUE(answer);

    // Drawn directly, not through draw(), which opens the fixture's section. A new section has a
    // null line id, so there are no views to draw in.
    VdDbVolumeMaterialSection lineless;
    vdhost::GiDisplayList none;
    vdhost::GiDisplayContext context(none);
    EXPECT_FALSE(lineless.subWorldDraw(&context.worldDraw()));
    EXPECT_TRUE(none.primitives().empty());
}

// The picture: the material's fill (right of the axis, under the rising design line in red)
// and cut (left, under the falling ground line in blue) hatched in green in two views of the
// line, 1 : 2 and 1 : 5 up, each with its grid and axes.
TEST_F(MaterialSectionTest, PictureOfTwoViews)
{
    auto* style = new VdDbCorridorShapeStyle;
    AcCmColor color;
    // Colour index 3 is green.
    color.setColorIndex(3);
    style->displayStyle2dAt(0)->setColor(color);
    style->displayStyle2dAt(1)->setVisible(1);
    style->displayStyle2dAt(1)->setColor(color);
    AcDbObjectId styleId;
    ASSERT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
    style->close();
    withMaterialSection([&](VdDbVolumeMaterialSection& s) { s.setStyleId(styleId); }, AcDb::kForWrite);

    auto* viewStyle = new VdDbSectionViewStyle;
    // The accessors return references, so the sizes are set in the style itself for all four axes.
    for (VdDbSectionViewStyle::Axe* axe :
         {&viewStyle->axeLeft(), &viewStyle->axeRight(), &viewStyle->axeTop(), &viewStyle->axeBottom()})
    {
        axe->titleHeight = 1.0;
        axe->majorTextHeight = 0.8;
        axe->minorTextHeight = 0.0;
    }
    viewStyle->setTitleTextHeight(1.0);
    viewStyle->setTitleContent(L"Материал");
    AcDbObjectId viewStyleId;
    ASSERT_EQ(db->addAcDbObject(viewStyleId, viewStyle), Acad::eOk);
    viewStyle->close();

    // One id is enough for the hatching in both views, since the section draws itself in every
    // view of its line.
    std::vector<AcDbObjectId> ids = {sectionId};
    for (const auto& [x, v] : {std::pair{0.0, 2.0}, std::pair{50.0, 5.0}})
    {
        const AcDbObjectId view = addSectionView(lineIds[0], AcGePoint2d(x, -100.0), 2.0, v, 98.0);
        AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        // The window leaves a margin round the regions: offsets -8 .. 8 for -5 .. 5, elevations 98
        // .. 106 for 100 .. 104.
        ASSERT_EQ(open->setOffsetElevation(-8.0, 8.0, 98.0, 106.0), 1);
        open->setStyleId(viewStyleId);
        open->setDatabaseDefaults(db);
        ids.push_back(view);
        // The bounding lines drawn through the view.
        for (const auto& [from, to, colorIndex] : {std::tuple{AcGePoint2d(-5, 104), AcGePoint2d(5, 100), 5},
                                                   std::tuple{AcGePoint2d(-5, 100), AcGePoint2d(5, 104), 1}})
        {
            // Both ends go through the view's own transformation, so the lines fall on the edges
            // of the hatched regions at either vertical scale. The view has to be open here; it
            // closes at the end of each pass, before the writer runs.
            auto* drawn =
                new AcDbLine(open->transToAcad(from.x, from.y, 0), open->transToAcad(to.x, to.y, 0));
            drawn->setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
            ids.push_back(addToModelSpace(drawn));
        }
    }
    vdhost::GsPictureWriter writer(*db);
    const QString file = vdtest::pictureFolder() + QStringLiteral("/material-section.png");
    ASSERT_EQ(writer.write(ids, file.toStdString()), Acad::eOk);
    // Shows that the file exists and loads as an image; its contents are left to the eye.
    EXPECT_FALSE(QImage(file).isNull());
}
} // namespace
} // namespace vdDbVolumeMaterialSectionTest
