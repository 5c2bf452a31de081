// The corridor slope style: its defaults and the crossed names of the stroke components, copying,
// and filing (a round trip of changed values, a version-0 record gaining "Границы откоса", a
// version-1 record kept as filed, a newer version, a list shorter than the accessors address,
// refused reads).

#include "CorridorDrawingTest.h"
#include "RefusedReads.h"

#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcArray.h"

#include <vector>

namespace vdDbCorridorSlopeStyleTest
{
namespace
{
// A slope style whose lists a test cuts, as an older writer left them.
struct Shaped : VdDbCorridorSlopeStyle
{
    void keep(int count)
    {
        for (AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
            while (list->length() > count)
            {
                delete list->last();
                list->removeLast();
            }
    }
};

std::vector<std::uint8_t> filed(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// A record as dwgIn reads it: the class name, a null handle, the base style part of `base`,
// the version and the ten fields with the values given.
std::vector<std::uint8_t> record(const VdDbObjectStyle& base, Adesk::UInt32 version, const wchar_t* prefix)
{
    vdhost::DwgMemoryFiler filer;
    filer.writeString(L"VdDbCorridorSlopeStyle");
    filer.writeAcDbHandle(AcDbHandle());
    base.VdDbObjectStyle::dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeInt32(0);
    filer.writeDouble(12.5);
    filer.writeDouble(0.75);
    filer.writeInt32(1);
    filer.writeDouble(3.0);
    filer.writeDouble(0.25);
    filer.writeInt32(2);
    filer.writeBoolean(false);
    filer.writeString(prefix);
    filer.writeBoolean(true);
    return filer.bytes();
}

using SlopeStyleTest = CorridorDrawingTest;
} // namespace

TEST_F(SlopeStyleTest, NewStyleHasItsDefaultsAndCrossedStrokeComponents)
{
    const VdDbCorridorSlopeStyle style;
    EXPECT_EQ(style.longLinesLengthType(), VdCr::kSlopeLinesPercent);
    EXPECT_EQ(style.longLinesLength(), 10.0);
    EXPECT_EQ(style.longLinesPercent(), 0.95);
    EXPECT_EQ(style.shortLinesLengthType(), VdCr::kSlopeLinesPercent);
    EXPECT_EQ(style.shortLinesLength(), 2.0);
    EXPECT_EQ(style.shortLinesPercent(), 0.33);
    EXPECT_EQ(style.slopeDirectionType(), 0);
    EXPECT_EQ(style.clearLayer(), 1);
    EXPECT_EQ(style.layerNamePrefix(), CString(L"_Откос"));
    EXPECT_EQ(style.createIn2DMode(), 0);
    const wchar_t* const names[] = {L"Длинные штрихи", L"Короткие штрихи", L"Границы откоса"};
    ASSERT_EQ(style.displayStyle2dCount(), 3);
    ASSERT_EQ(style.displayStyle3dCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), CString(names[i]));
        EXPECT_EQ(style.displayStyle3dAt(i)->name(), CString(names[i]));
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), 1);
    }
    EXPECT_EQ(style.displayHatchStyle2dCount(), 0);
    // The short strokes take the component named for the long ones, and the other way round;
    // all three come from the plan list.
    EXPECT_EQ(style.displayShortLines(), style.displayStyle2dAt(0));
    EXPECT_EQ(style.displayShortLines()->name(), CString(L"Длинные штрихи"));
    EXPECT_EQ(style.displayLongLines(), style.displayStyle2dAt(1));
    EXPECT_EQ(style.displayLongLines()->name(), CString(L"Короткие штрихи"));
    EXPECT_EQ(style.displayBoundaries(), style.displayStyle2dAt(2));
}

TEST_F(SlopeStyleTest, CopyFromAnswersAndCopies)
{
    VdDbCorridorSlopeStyle source;
    source.setLongLinesLengthType(VdCr::kSlopeLinesLength);
    source.setShortLinesPercent(0.5);
    source.setLayerNamePrefix(L"-slope");
    source.displayBoundaries()->setVisible(0);
    VdDbCorridorSlopeStyle target;
    const std::vector<std::uint8_t> before = filed(target);
    const VdDbCorridorPointStyle point;
    EXPECT_EQ(target.copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(target.copyFrom(&point), Acad::eNotThatKindOfClass);
    EXPECT_EQ(target.copyFrom(&target), Acad::eOk);
    EXPECT_EQ(filed(target), before);
    EXPECT_EQ(target.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(filed(target), filed(source));
    EXPECT_EQ(target.layerNamePrefix(), CString(L"-slope"));
    EXPECT_NE(target.displayBoundaries(), source.displayBoundaries());
}

// Changed values come back whole through the filer.
TEST_F(SlopeStyleTest, FilingRoundTripsChangedValues)
{
    VdDbCorridorSlopeStyle style;
    style.setLongLinesLengthType(VdCr::kSlopeLinesLength);
    style.setLongLinesLength(1234567.25);
    style.setLongLinesPercent(0.8);
    style.setShortLinesLengthType(static_cast<VdCr::SlopeLinesLengthType>(5));
    style.setShortLinesLength(0.125);
    style.setShortLinesPercent(0.1);
    style.setSlopeDirectionType(static_cast<VdCr::SlopeDirectionType>(1));
    style.setClearLayer(0);
    style.setLayerNamePrefix(L"_Сл");
    style.setCreateIn2DMode(1);
    style.displayLongLines()->setVisible(0);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    filer.setBytes(filer.bytes());
    VdDbCorridorSlopeStyle read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filed(read), filed(style));
    EXPECT_EQ(read.longLinesLength(), 1234567.25);
    EXPECT_EQ(read.shortLinesLengthType(), 5);
    EXPECT_EQ(read.layerNamePrefix(), CString(L"_Сл"));
    EXPECT_EQ(read.createIn2DMode(), 1);
    EXPECT_EQ(read.displayLongLines()->visible(), 0);

    VdDbCorridorSlopeStyle target;
    checkRefusedReads(style, target, "slope style");
}

// Version 0 was filed with the two stroke components: reading appends "Границы откоса" to each
// list. Version 1 keeps exactly what was filed; a version-1 record with two components is
// refused, as is version 2; a refused record changes nothing.
TEST_F(SlopeStyleTest, OlderAndNewerRecords)
{
    Shaped two;
    two.keep(2);
    {
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(record(two, 0, L"_old"));
        VdDbCorridorSlopeStyle read;
        ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
        ASSERT_EQ(read.displayStyle2dCount(), 3);
        ASSERT_EQ(read.displayStyle3dCount(), 3);
        EXPECT_EQ(read.displayBoundaries()->name(), CString(L"Границы откоса"));
        EXPECT_EQ(read.displayStyle3dAt(2)->name(), CString(L"Границы откоса"));
        EXPECT_EQ(read.displayBoundaries()->visible(), 1);
        EXPECT_EQ(read.longLinesLengthType(), 0);
        EXPECT_EQ(read.longLinesLength(), 12.5);
        EXPECT_EQ(read.longLinesPercent(), 0.75);
        EXPECT_EQ(read.shortLinesLengthType(), 1);
        EXPECT_EQ(read.shortLinesLength(), 3.0);
        EXPECT_EQ(read.shortLinesPercent(), 0.25);
        EXPECT_EQ(read.slopeDirectionType(), 2);
        EXPECT_EQ(read.clearLayer(), 0);
        EXPECT_EQ(read.layerNamePrefix(), CString(L"_old"));
        EXPECT_EQ(read.createIn2DMode(), 1);
    }
    {
        VdDbCorridorSlopeStyle three;
        three.displayBoundaries()->setVisible(0);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(record(three, 1, L"_v1"));
        VdDbCorridorSlopeStyle read;
        ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
        EXPECT_EQ(read.displayStyle2dCount(), 3);
        EXPECT_EQ(read.displayBoundaries()->visible(), 0);
    }
    struct Row
    {
        const char* what;
        const VdDbObjectStyle* base;
        Adesk::UInt32 version;
        Acad::ErrorStatus expected;
    };
    const VdDbCorridorSlopeStyle fresh;
    const Row rows[] = {{"version 2", &fresh, 2, Acad::eMakeMeProxy},
                        {"version 1 with two components", &two, 1, Acad::eFilerError}};
    for (const Row& row : rows)
    {
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(record(*row.base, row.version, L"_x"));
        VdDbCorridorSlopeStyle target;
        target.setLayerNamePrefix(L"kept");
        const std::vector<std::uint8_t> before = filed(target);
        EXPECT_EQ(target.dwgIn(&filer), row.expected) << row.what;
        EXPECT_EQ(filed(target), before) << row.what;
    }
}
} // namespace vdDbCorridorSlopeStyleTest
