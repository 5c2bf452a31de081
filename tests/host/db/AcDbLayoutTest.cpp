// The layout object: its plot rotation (quarter turns) with the setter's range, its DWG and
// DXF filing, a newer or damaged record refused unchanged, and a layout reached from paper
// space's block record after a drawing file round trip.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayout.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace acDbLayoutTest
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

// Files a layout into a fresh memory filer and returns the raw bytes, so that two layouts, or one
// layout at two moments, can be compared as a whole. A failed filing is reported but does not stop
// the caller.
Bytes filed(const AcDbLayout& layout)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(layout.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

TEST(AcDbLayoutTest, PlotRotationTakesQuarterTurnsOnly)
{
    AcDbLayout layout;
    EXPECT_EQ(layout.plotRotation(), AcDbLayout::k0degrees);
    // The list ends on k0degrees, so the setter must also bring the rotation back to its starting
    // value from another one.
    for (AcDbLayout::PlotRotation r :
         {AcDbLayout::k90degrees, AcDbLayout::k180degrees, AcDbLayout::k270degrees, AcDbLayout::k0degrees})
    {
        EXPECT_EQ(layout.setPlotRotation(r), Acad::eOk);
        EXPECT_EQ(layout.plotRotation(), r);
    }
    // The casts build values just outside the quarter turns, one at either end. Both refusals must
    // leave the k0degrees that the loop set last.
    EXPECT_EQ(layout.setPlotRotation(static_cast<AcDbLayout::PlotRotation>(4)), Acad::eInvalidInput);
    EXPECT_EQ(layout.setPlotRotation(static_cast<AcDbLayout::PlotRotation>(-1)), Acad::eInvalidInput);
    EXPECT_EQ(layout.plotRotation(), AcDbLayout::k0degrees);
    EXPECT_EQ(layout.setLayoutName(nullptr), Acad::eInvalidInput);
}

TEST(AcDbLayoutTest, DwgRecordRoundTripsAndRefusesNewerOrDamagedRecords)
{
    AcDbLayout source;
    source.setPlotRotation(AcDbLayout::k270degrees);
    source.setLayoutName(L"Лист 1");
    AcDbLayout back;
    {
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(filed(source));
        ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    }
    EXPECT_EQ(back.plotRotation(), AcDbLayout::k270degrees);
    // getLayoutName hands out a pointer, so the name goes into a std::wstring below to compare
    // characters and not addresses.
    const ACHAR* name = nullptr;
    back.getLayoutName(name);
    EXPECT_EQ(std::wstring(name), L"Лист 1");
    // Filing both objects again also compares whatever filed items the two getters above do not
    // show.
    EXPECT_EQ(filed(back), filed(source));

    // The object part as the base writes it, then the layout's own items.
    const auto withOwnPart = [](Adesk::UInt32 version, Adesk::Int16 rotation) {
        // The qualified call bypasses virtual dispatch, so just the base part is written even
        // though the object is a layout. The items after it must keep the reader's order: version,
        // rotation, name, block record id.
        AcDbObject* base = new AcDbLayout();
        vdhost::DwgMemoryFiler filer;
        base->AcDbObject::dwgOutFields(&filer);
        delete base;
        filer.writeUInt32(version);
        filer.writeInt16(rotation);
        filer.writeString(L"X");
        filer.writeSoftPointerId(AcDbObjectId::kNull);
        return filer.bytes();
    };
    // Taken before the failing reads, as the state that must survive each of them.
    const Bytes before = filed(back);
    struct Case
    {
        Bytes bytes;
        Acad::ErrorStatus status;
    };
    // Each case has one thing wrong. The first has a valid rotation under version 2, the second
    // the rotation 7 under version 1, and the third is a good record three bytes short.
    const Case cases[] = {{withOwnPart(2, 1), Acad::eMakeMeProxy},
                          {withOwnPart(1, 7), Acad::eInvalidInput},
                          {Bytes(before.begin(), before.end() - 3), Acad::eEndOfFile}};
    for (const Case& c : cases)
    {
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(c.bytes);
        EXPECT_EQ(back.dwgInFields(&filer), c.status);
        // The same object goes through all three cases, so items taken over from a refused record
        // would show up here.
        EXPECT_EQ(filed(back), before);
    }
}

TEST(AcDbLayoutTest, DxfCarriesThePlotRotation)
{
    AcDbLayout source;
    source.setPlotRotation(AcDbLayout::k90degrees);
    source.setLayoutName(L"A3");
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(source.dxfOutFields(&filer), Acad::eOk);
    // The rotation travels as the integer of group 73, and k90degrees is expected as 1. The flag
    // stays false if no such group was written.
    bool rotation = false;
    for (const vdhost::DxfMemoryFiler::Item& item : filer.items())
        if (item.code == 73)
            rotation = item.integer == 1;
    EXPECT_TRUE(rotation);
    // The same filer is read after being written, so it has to go back to its first item.
    filer.rewind();
    AcDbLayout back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.plotRotation(), AcDbLayout::k90degrees);
    const ACHAR* name = nullptr;
    back.getLayoutName(name);
    EXPECT_EQ(std::wstring(name), L"A3");
}

TEST(AcDbLayoutTest, PaperSpaceReachesItsLayoutAfterADrawingFileRoundTrip)
{
    TempFolder folder("vd-layout");
    const std::wstring file = (folder / "layout.vdw").wstring();
    {
        AcDbDatabase db;
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
        auto* layouts = new AcDbDictionary();
        AcDbObjectId layoutsId;
        ASSERT_EQ(named->setAt(L"ACAD_LAYOUT", layouts, layoutsId), Acad::eOk);
        // The named objects dictionary is finished with here, while the new layouts dictionary
        // stays open until the layout is in it.
        named->close();
        auto* layout = new AcDbLayout();
        layout->setLayoutName(L"Layout1");
        layout->setPlotRotation(AcDbLayout::k180degrees);
        // The link runs both ways. The layout takes the paper space id now, while the block record
        // has to wait for the layoutId that setAt fills in.
        layout->setBlockTableRecordId(db.paperSpaceId());
        AcDbObjectId layoutId;
        ASSERT_EQ(layouts->setAt(L"Layout1", layout, layoutId), Acad::eOk);
        layout->close();
        layouts->close();
        AcDbObjectPointer<AcDbBlockTableRecord> paper(db.paperSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(paper.openStatus(), Acad::eOk);
        paper->setLayoutId(layoutId);
        // With this the last object opened for writing is closed before the drawing is saved.
        paper.close();
        ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk);
    }
    // The first argument asks for no default drawing, because readDwgFile supplies the contents.
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(file.c_str(), AcDbDatabase::kForReadAndDenyWrite), Acad::eOk);
    AcDbObjectId layoutId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> paper(db.paperSpaceId(), AcDb::kForRead);
        ASSERT_EQ(paper.openStatus(), Acad::eOk);
        // The id is taken from the record just read. The ids of the first database ended with its
        // scope and cannot be used here.
        layoutId = paper->getLayoutId();
    }
    AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
    ASSERT_EQ(layout.openStatus(), Acad::eOk);
    EXPECT_EQ(layout->plotRotation(), AcDbLayout::k180degrees);
    // The back link must name paper space of the new database, so the stored reference has to be
    // resolved to the object read from the file.
    EXPECT_EQ(layout->getBlockTableRecordId(), db.paperSpaceId());
}
} // namespace
} // namespace acDbLayoutTest
