// The six element styles in a drawing: registered with their parents and DXF names (the shape
// style's in mixed case), saved into a drawing file with changed values and read back whole.

#include "CorridorDrawingTest.h"
#include "TempFolder.h"

#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdDbCorridorSurfaceDescStyle.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"
#include "win/WinString.h"

#include <functional>
#include <string>
#include <vector>

namespace vdDbCorridorStylesDrawingFileTest
{
namespace
{
// The style's own filing with ids written as handles, comparable between two drawings.
std::vector<std::uint8_t> filed(const AcDbObject& object)
{
    // Passing the object's database lets ids be resolved to handles, so the object must already be
    // in a drawing when this is called. Raw ids belong to one open database, and two copies of the
    // same style would differ by them.
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// One style under test; both tests run through the same rows, so a new style needs only a row
// here.
struct Row
{
    const char* what;
    // Called by the test rather than stored as a pointer, so the class descriptor is looked up at
    // the moment of the check.
    std::function<AcRxClass*()> desc;
    const wchar_t* dxfName;
    // Looked for inside the registered application name, not compared with the whole of it; null
    // skips that check.
    const wchar_t* caption;
    // Each call allocates a new object, which the caller has to hand to a database or delete.
    std::function<AcDbObject*()> make; // a style with changed values
};

// The order matters: the drawing test pairs rows with ids and filed bytes by index, and takes the
// last row to be the assembly style.
const std::vector<Row>& rows()
{
    static const std::vector<Row> all = {
        {"point style", [] { return VdDbCorridorPointStyle::desc(); }, L"VDDBCORRIDORPOINTSTYLE", L"Стиль точки",
         [] {
             auto* style = new VdDbCorridorPointStyle;
             style->setMarkerType(VdCr::kMarkerTick);
             style->setMarkerSize(1234567.5);
             style->setMarkerScale(2.0, 3.0, 4.0);
             style->display3dMarker()->setVisible(0);
             return style;
         }},
        {"link style", [] { return VdDbCorridorLinkStyle::desc(); }, L"VDDBCORRIDORLINKSTYLE", L"Стиль звена",
         [] {
             auto* style = new VdDbCorridorLinkStyle;
             style->display2dView3d()->setLinetypeScale(2.5);
             return style;
         }},
        {"shape style", [] { return VdDbCorridorShapeStyle::desc(); }, L"VdDbCorridorShapeStyle", L"Стиль фигуры",
         [] {
             auto* style = new VdDbCorridorShapeStyle;
             style->displayStyle2dAt(1)->setVisible(1);
             style->displayHatchStyle2dAt(0)->setScale(4.0);
             return style;
         }},
        {"slope style", [] { return VdDbCorridorSlopeStyle::desc(); }, L"VDDBCORRIDORSLOPESTYLE",
         L"Стиль откоса коридора ",
         [] {
             auto* style = new VdDbCorridorSlopeStyle;
             style->setLongLinesPercent(0.9);
             style->setLayerNamePrefix(L"_Сл");
             return style;
         }},
        {"surface description style", [] { return VdDbCorridorSurfaceDescStyle::desc(); },
         L"VDDBCORRIDORSURFACEDESCSTYLE", nullptr,
         [] {
             auto* style = new VdDbCorridorSurfaceDescStyle;
             style->setBuildSurface(0);
             style->setBreaklinesWidth(AcDb::kLnWt035);
             style->setLayerRedContours(L"CNT");
             return style;
         }},
        {"assembly style", [] { return VdDbCorridorAssemblyStyle::desc(); }, L"VDDBCORRIDORASSEMBLYSTYLE",
         L"Стиль конструкции",
         [] {
             auto* style = new VdDbCorridorAssemblyStyle;
             style->setTitleTextHeight(0.45);
             style->setTitleContent(L"<[Количество смещений(Sn)]>");
             style->setTitleUseForRedSection(1);
             return style;
         }},
    };
    return all;
}

using StylesDrawingFileTest = CorridorDrawingTest;
} // namespace

TEST_F(StylesDrawingFileTest, StylesAreRegisteredWithTheirParentsAndNames)
{
    for (const Row& row : rows())
    {
        AcRxClass* desc = row.desc();
        ASSERT_NE(desc, nullptr) << row.what;
        ASSERT_NE(desc->myParent(), nullptr) << row.what;
        EXPECT_STREQ(desc->myParent()->name(), L"VdDbObjectStyle") << row.what;
        ASSERT_NE(desc->dxfName(), nullptr) << row.what;
        // The comparison is case-sensitive, so the shape style's row fails if its name is
        // registered in capitals like the other five.
        EXPECT_STREQ(desc->dxfName(), row.dxfName) << row.what;
        if (row.caption != nullptr)
        {
            ASSERT_NE(desc->appName(), nullptr) << row.what;
            // The slope style's caption ends with a space, which has to be found too.
            EXPECT_NE(std::wstring(desc->appName()).find(row.caption), std::wstring::npos) << row.what;
        }
    }
}

// Each style is added to the fixture's drawing and its filing kept as bytes; the drawing is saved,
// read into a second database, and each style is found there by handle and filed again for
// comparison.
TEST_F(StylesDrawingFileTest, ChangedStylesComeBackFromADrawingFile)
{
    std::vector<AcDbObjectId> ids;
    std::vector<std::vector<std::uint8_t>> written;
    for (const Row& row : rows())
    {
        AcDbObject* style = row.make();
        AcDbObjectId id;
        ASSERT_EQ(db->addAcDbObject(id, style), Acad::eOk) << row.what;
        // Filed after the style joins the database and before it is closed: earlier there is no
        // database to resolve ids, later the pointer may not be used.
        written.push_back(filed(*style));
        // The database owns the style now, so it is closed, not deleted.
        style->close();
        ids.push_back(id);
    }
    TempFolder folder("vd-corridor-element-styles");
    const std::filesystem::path file = folder / "styles.vdw";
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    // Built without default contents, as readDwgFile needs an empty database, and without a
    // document.
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    for (size_t i = 0; i < rows().size(); ++i)
    {
        AcDbObjectId readId;
        // Handles survive saving while ids do not, so the old id serves only to supply its handle.
        // With false, an unknown handle is an error and no new id is created for it.
        ASSERT_EQ(again.getAcDbObjectId(readId, false, ids[i].handle()), Acad::eOk) << rows()[i].what;
        AcDbObjectPointer<AcDbObject> read(readId, AcDb::kForRead);
        ASSERT_EQ(read.openStatus(), Acad::eOk) << rows()[i].what;
        // The exact class is required: a style read back as a proxy would fail here.
        EXPECT_EQ(read->isA(), rows()[i].desc()) << rows()[i].what;
        // Covers every field the style files, including those its row left at their defaults.
        EXPECT_EQ(filed(*read.object()), written[i]) << rows()[i].what;
    }
    // The title's height and the style's text style (null: the drawing's "Standard") survive.
    AcDbObjectId assemblyId;
    ASSERT_EQ(again.getAcDbObjectId(assemblyId, false, ids.back().handle()), Acad::eOk);
    AcDbObjectPointer<VdDbCorridorAssemblyStyle> assembly(assemblyId, AcDb::kForRead);
    ASSERT_EQ(assembly.openStatus(), Acad::eOk);
    // Compared without tolerance: the same double has to come back.
    EXPECT_EQ(assembly->titleTextHeight(), 0.45);
    // The expected id is taken from the second database, since the first one's "Standard" has a
    // different id.
    EXPECT_EQ(assembly->titleTextStyle(), vdstStandardTextStyleId(&again));
}
} // namespace vdDbCorridorStylesDrawingFileTest
