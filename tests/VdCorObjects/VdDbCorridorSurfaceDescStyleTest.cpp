// The corridor surface description style: its 34 defaults, the colour accessors, copying, and
// filing (the layout written member by member with its filer types, a round trip of changed
// values, a version-1 record keeping the constructor's last four members, a newer version,
// refused reads).

#include "CorridorDrawingTest.h"
#include "RefusedReads.h"

#include "VdDbCorridorSlopeStyle.h"
#include "VdDbCorridorSurfaceDescStyle.h"

#include "db/AcCmColor.h"
#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"

#include <numbers>
#include <vector>

namespace vdDbCorridorSurfaceDescStyleTest
{
namespace
{
std::vector<std::uint8_t> filed(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Members 1 to 30 of a record, each with the filer type of its column: flags Boolean, kinds
// Int32, colours UInt16, texts String, numbers Double. Values differ from the defaults.
void writeMembers1To30(AcDbDwgFiler* f)
{
    f->writeBoolean(false); // zoom
    f->writeBoolean(false); // draw
    f->writeBoolean(true);  // save
    f->writeInt32(3);       // draw type
    f->writeUInt16(7);      // surface colour
    for (const wchar_t* layer : {L"P_*", L"V", L"B", L"BRK", L"BRD", L"RP_*", L"RC", L"RCMIN", L"RCMAJ"})
        f->writeString(layer);
    f->writeBoolean(false); // contours
    f->writeDouble(0.25);
    f->writeDouble(1234567.5);
    f->writeUInt16(11);
    f->writeUInt16(12);
    f->writeBoolean(true); // contour type
    f->writeInt32(2);      // smoothing
    f->writeBoolean(true); // desegmentation
    f->writeDouble(0.1);
    f->writeBoolean(true); // fix
    f->writeBoolean(true); // generalisation
    f->writeDouble(4.0);
    f->writeDouble(5.0);
    f->writeInt32(6);
    f->writeDouble(0.05);
    f->writeDouble(0.6);
}

void expectMembers1To30(const VdDbCorridorSurfaceDescStyle& s)
{
    EXPECT_EQ(s.zoomAfterBuild(), 0);
    EXPECT_EQ(s.drawAfterBuild(), 0);
    EXPECT_EQ(s.saveAfterBuild(), 1);
    EXPECT_EQ(s.drawType(), 3);
    EXPECT_EQ(s.surfaceColor().colorIndex(), 7);
    EXPECT_EQ(s.layerPrefix(), CString(L"P_*"));
    EXPECT_EQ(s.layerRedContoursMajor(), CString(L"RCMAJ"));
    EXPECT_EQ(s.drawContours(), 0);
    EXPECT_EQ(s.countourStepMaj(), 1234567.5);
    EXPECT_EQ(s.countourColorMin().colorIndex(), 11);
    EXPECT_EQ(s.countourColorMaj().colorIndex(), 12);
    EXPECT_EQ(s.countourType(), 1);
    EXPECT_EQ(s.countourPolySmoothingType(), 2);
    EXPECT_EQ(s.countourPolyDesegmentationAngle(), 0.1);
    EXPECT_EQ(s.countourPolyGeneralization(), 1);
    EXPECT_EQ(s.countourPolySplineFactor(), 6);
    EXPECT_EQ(s.countourPolyWidthMaj(), 0.6);
}

std::vector<std::uint8_t> record(Adesk::UInt32 version, bool withLastFour)
{
    const VdDbCorridorSurfaceDescStyle base;
    vdhost::DwgMemoryFiler filer;
    filer.writeString(L"VdDbCorridorSurfaceDescStyle");
    filer.writeAcDbHandle(AcDbHandle());
    base.VdDbObjectStyle::dwgOutFields(&filer);
    filer.writeUInt32(version);
    writeMembers1To30(&filer);
    if (withLastFour)
    {
        filer.writeBoolean(false);
        filer.writeBoolean(false);
        filer.writeUInt32(0x00FF8040u);
        filer.writeUInt32(static_cast<Adesk::UInt32>(AcDb::kLnWt050));
    }
    return filer.bytes();
}

using SurfaceDescStyleTest = CorridorDrawingTest;
} // namespace

TEST_F(SurfaceDescStyleTest, NewStyleHasTheDefaultsOfItsMembers)
{
    const VdDbCorridorSurfaceDescStyle s;
    EXPECT_EQ(s.zoomAfterBuild(), 1);
    EXPECT_EQ(s.drawAfterBuild(), 1);
    EXPECT_EQ(s.saveAfterBuild(), 1);
    EXPECT_EQ(s.drawType(), 1);
    EXPECT_EQ(s.surfaceColor().colorIndex(), 1);
    const CString layers[] = {s.layerPrefix(),     s.layerView(),           s.layerBoundaries(),
                              s.layerBreaklines(), s.layerBorders(),        s.layerRedPrefix(),
                              s.layerRedContours(), s.layerRedContoursMinor(), s.layerRedContoursMajor()};
    const wchar_t* const expected[] = {L"R_*_", L"SRF-VIEW", L"SRF-BND", L"SRF-BRK", L"SRF-BRD",
                                       L"V_*_", L"OPOR-CNT", L"RED-CNT-MIN", L"RED-CNT-MAJ"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(layers[i], CString(expected[i])) << i;
    EXPECT_EQ(s.drawContours(), 1);
    EXPECT_EQ(s.countourStepMin(), 0.5);
    EXPECT_EQ(s.countourStepMaj(), 2.0);
    EXPECT_EQ(s.countourColorMin().colorIndex(), 44);
    EXPECT_EQ(s.countourColorMaj().colorIndex(), 42);
    EXPECT_EQ(s.countourType(), 0);
    EXPECT_EQ(s.countourPolySmoothingType(), 0);
    EXPECT_EQ(s.countourPolyDesegmentation(), 0);
    EXPECT_DOUBLE_EQ(s.countourPolyDesegmentationAngle(), 3.0 * std::numbers::pi / 180.0);
    EXPECT_EQ(s.countourPolyFix(), 0);
    EXPECT_EQ(s.countourPolyGeneralization(), 0);
    EXPECT_EQ(s.countourPolySmoothSegLen(), 1.0);
    EXPECT_EQ(s.countourPolyGeneralizationDiam(), 3.0);
    EXPECT_EQ(s.countourPolySplineFactor(), 2);
    EXPECT_EQ(s.countourPolyWidthMin(), 0.0);
    EXPECT_EQ(s.countourPolyWidthMaj(), 0.3);
    EXPECT_EQ(s.buildSurface(), 1);
    EXPECT_EQ(s.clearBreaklinesLayer(), 1);
    EXPECT_EQ(s.breaklinesColor(), 0u);
    EXPECT_EQ(s.breaklinesWidth(), AcDb::kLnWt000);
    EXPECT_EQ(s.displayStyle2dCount(), 0);
    EXPECT_EQ(s.displayStyle3dCount(), 0);
}

// A colour set from a colour keeps its index (a true colour the index it carries); the index
// setters store the number as it is.
TEST_F(SurfaceDescStyleTest, ColoursAreKeptAsIndices)
{
    VdDbCorridorSurfaceDescStyle s;
    AcCmColor trueColor;
    trueColor.setRGB(10, 20, 30);
    s.setSurfaceColor(trueColor);
    EXPECT_EQ(s.surfaceColor().colorIndex(), trueColor.colorIndex());
    EXPECT_EQ(s.surfaceColor().colorMethod(), AcCmEntityColor::kByACI);
    AcCmColor blue;
    blue.setColorIndex(5);
    s.setCountourColorMin(blue);
    EXPECT_EQ(s.countourColorMin().colorIndex(), 5);
    s.setCountourColorMajIndex(250);
    EXPECT_EQ(s.countourColorMaj().colorIndex(), 250);
}

TEST_F(SurfaceDescStyleTest, CopyFromAnswersAndCopies)
{
    VdDbCorridorSurfaceDescStyle source;
    source.setLayerView(L"VIEW-2");
    source.setBreaklinesColor(77);
    VdDbCorridorSurfaceDescStyle target;
    const std::vector<std::uint8_t> before = filed(target);
    const VdDbCorridorSlopeStyle slope;
    EXPECT_EQ(target.copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(target.copyFrom(&slope), Acad::eNotThatKindOfClass);
    EXPECT_EQ(target.copyFrom(&target), Acad::eOk);
    EXPECT_EQ(filed(target), before);
    EXPECT_EQ(target.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(filed(target), filed(source));
}

// A record written by hand with the documented filer types reads back into those values and
// is written again byte for byte: the layout, the Booleans among it, holds.
TEST_F(SurfaceDescStyleTest, FilingLayoutAndRoundTrip)
{
    vdhost::DwgMemoryFiler filer;
        filer.setBytes(record(2, true));
    const std::vector<std::uint8_t> stream = filer.bytes();
    VdDbCorridorSurfaceDescStyle read;
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    expectMembers1To30(read);
    EXPECT_EQ(read.buildSurface(), 0);
    EXPECT_EQ(read.clearBreaklinesLayer(), 0);
    EXPECT_EQ(read.breaklinesColor(), 0x00FF8040u);
    EXPECT_EQ(read.breaklinesWidth(), AcDb::kLnWt050);
    vdhost::DwgMemoryFiler again;
    again.writeString(L"VdDbCorridorSurfaceDescStyle");
    again.writeAcDbHandle(AcDbHandle());
    ASSERT_EQ(read.dwgOutFields(&again), Acad::eOk);
    EXPECT_EQ(again.bytes(), stream);

    VdDbCorridorSurfaceDescStyle target;
    checkRefusedReads(read, target, "surface description style");
}

// Version 1 ends after member 30: a new style read from it keeps build 1, clear 1, colour 0 and
// weight 0. Version 3 is refused with 301 and changes nothing.
TEST_F(SurfaceDescStyleTest, OlderAndNewerRecords)
{
    vdhost::DwgMemoryFiler v1;
        v1.setBytes(record(1, false));
    VdDbCorridorSurfaceDescStyle read;
    ASSERT_EQ(read.dwgIn(&v1), Acad::eOk);
    expectMembers1To30(read);
    EXPECT_EQ(read.buildSurface(), 1);
    EXPECT_EQ(read.clearBreaklinesLayer(), 1);
    EXPECT_EQ(read.breaklinesColor(), 0u);
    EXPECT_EQ(read.breaklinesWidth(), AcDb::kLnWt000);

    vdhost::DwgMemoryFiler v3;
        v3.setBytes(record(3, true));
    VdDbCorridorSurfaceDescStyle target;
    target.setDrawType(9);
    const std::vector<std::uint8_t> before = filed(target);
    EXPECT_EQ(target.dwgIn(&v3), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(target), before);
}
} // namespace vdDbCorridorSurfaceDescStyleTest
