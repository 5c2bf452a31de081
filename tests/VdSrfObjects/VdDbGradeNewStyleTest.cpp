// The grading object's style: its nine components in both lists with their captions,
// visibilities and colours, the list the view picks, copies that own their components, filing
// (round trip, version 0, a newer version, a record cut short) and its own registration.

#include "VdDbGradeNewStyle.h"
#include "VdRsDisplayStyle.h"

#include "SrfTestSupport.h"

#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vdDbGradeNewStyleTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

// One row of the expected table. The row's position in its array is the component index that
// expectList and the two list getters share, so rows can't be reordered on their own.
struct Expected
{
    const wchar_t* caption;
    int visible;
    Adesk::UInt16 color; // 256 by layer
};

// In plan the hatches (rows 3 and 4) are drawn and the three surfaces (rows 5 to 7) are off. Fill
// components have colour 1 and cut components colour 5, except the surfaces, which stay by layer.
const Expected kPlan[9] = {
    {L"Бровка", 1, 256},
    {L"Линии выхода насыпи", 1, 1},
    {L"Линии выхода выемки", 1, 5},
    {L"Штриховка насыпи", 1, 1},
    {L"Штриховка выемки", 1, 5},
    {L"Поверхность по бровке", 0, 256},
    {L"Поверхность насыпи", 0, 256},
    {L"Поверхность выемки", 0, 256},
    {L"Подписи бровки", 1, 256},
};
// Same row order and colours as the plan list, with the visibilities of rows 3 to 8 swapped:
// hatches and labels off, surfaces on.
const Expected kOther[9] = {
    {L"Бровка", 1, 256},
    {L"Линии выхода насыпи", 1, 1},
    {L"Линии выхода выемки", 1, 5},
    {L"Штриховка насыпи", 0, 1},
    {L"Штриховка выемки", 0, 5},
    {L"Поверхность по бровке", 1, 256},
    {L"Поверхность насыпи", 1, 256},
    {L"Поверхность выемки", 1, 256},
    {L"Подписи броки", 0, 256},
};

using Accessor = VdRsDisplayStyle* (VdDbGradeNewStyle::*)(AcGiWorldDraw*) const;
// Entry i must name the accessor of component i, because the view test compares its result with
// the list element at the same index.
const Accessor kAccessors[9] = {
    &VdDbGradeNewStyle::displayFootprint,        &VdDbGradeNewStyle::displayFootFill,
    &VdDbGradeNewStyle::displayFootCut,          &VdDbGradeNewStyle::displayHatchFill,
    &VdDbGradeNewStyle::displayHatchCut,         &VdDbGradeNewStyle::displaySurfaceFootprint,
    &VdDbGradeNewStyle::displaySurfaceFill,      &VdDbGradeNewStyle::displaySurfaceCut,
    &VdDbGradeNewStyle::displayFootpintLabel};

// Taking the table as a reference to exactly nine rows makes a table of another size a compile
// error instead of a read past its end.
void expectList(const VdDbGradeNewStyle& style, bool plan, const Expected (&expected)[9])
{
    // Checked before the loop so that no index runs past the list. A failed ASSERT leaves this
    // helper but not the test that called it.
    ASSERT_EQ(plan ? style.displayStyle2dCount() : style.displayStyle3dCount(), 9);
    for (int i = 0; i < 9; ++i)
    {
        const VdRsDisplayStyle* c = plan ? style.displayStyle2dAt(i) : style.displayStyle3dAt(i);
        EXPECT_STREQ(c->name(), expected[i].caption) << i;
        EXPECT_EQ(c->visible(), expected[i].visible) << i;
        EXPECT_EQ(c->isHidden(), 0) << i;
        EXPECT_EQ(c->color().colorIndex(), expected[i].color) << i;
    }
}

class VdDbGradeNewStyleTest : public SrfModuleTest
{
};

TEST_F(VdDbGradeNewStyleTest, NewStyleHoldsNineComponentsPerListAndTheLabelDefaults)
{
    const VdDbGradeNewStyle style;
    expectList(style, true, kPlan);
    expectList(style, false, kOther);
    EXPECT_EQ(style.displayHatchStyle2dCount(), 0);
    EXPECT_EQ(style.displayHatchStyle3dCount(), 0);
    EXPECT_STREQ(style.footprintTextStyle(), L"ESKD1");
    EXPECT_EQ(style.footprintTextHeight(), 2.0);
    EXPECT_EQ(style.footprintTextOffsetX(), 0.5);
    EXPECT_EQ(style.footprintTextOffsetY(), 0.5);
}

TEST_F(VdDbGradeNewStyleTest, AccessorsPickThePlanListOnlyInPlanViews)
{
    const VdDbGradeNewStyle style;
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    for (const bool plan : {true, false})
    {
        // The accessors take no plan flag, so the view direction set here decides the list: (0, 0,
        // 1) looks straight down and counts as plan, (1, -1, 1) is oblique and doesn't.
        vdSrfTest::look(plan ? AcGeVector3d(0, 0, 1) : AcGeVector3d(1, -1, 1));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ((style.*kAccessors[i])(&context.worldDraw()),
                      plan ? style.displayStyle2dAt(i) : style.displayStyle3dAt(i))
                << i << (plan ? " plan" : " other");
    }
}

TEST_F(VdDbGradeNewStyleTest, CopiesOwnTheirComponentsAndCarryTheLabelSettings)
{
    VdDbGradeNewStyle source;
    source.setFootprintTextStyle(L"Подписи");
    source.setFootprintTextHeight(-3.5); // not validated
    source.setFootprintOffsetX(0.0);
    source.setFootprintOffsetY(-1.25);
    // Row 4 of the other list is hidden by default, so a visible value in the copies can only have
    // come from the source.
    source.displayStyle3dAt(VdDbGradeNewStyle::kHatchCut)->setVisible(1);

    // clone hands over a new object; the unique_ptr owns it, and the cast below merely borrows it.
    std::unique_ptr<AcRxObject> cloned(source.clone());
    auto* copy = dynamic_cast<VdDbGradeNewStyle*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    VdDbGradeNewStyle assigned;
    EXPECT_EQ(assigned.copyFrom(&source), Acad::eOk);
    // Cloning and copyFrom have to give the same result, so both copies go through the same
    // checks.
    for (const VdDbGradeNewStyle* s : {copy, &assigned})
    {
        EXPECT_STREQ(s->footprintTextStyle(), L"Подписи");
        EXPECT_EQ(s->footprintTextHeight(), -3.5);
        EXPECT_EQ(s->footprintTextOffsetX(), 0.0);
        EXPECT_EQ(s->footprintTextOffsetY(), -1.25);
        EXPECT_EQ(s->displayStyle3dAt(VdDbGradeNewStyle::kHatchCut)->visible(), 1);
        for (int i = 0; i < 9; ++i)
        {
            EXPECT_NE(s->displayStyle2dAt(i), source.displayStyle2dAt(i)) << "a component of its own";
            EXPECT_NE(s->displayStyle3dAt(i), source.displayStyle3dAt(i));
        }
    }
    // The plan value starts at 1. If the copy shared its component with the source, this change
    // would turn the source's value to 0 as well.
    copy->displayStyle2dAt(VdDbGradeNewStyle::kFootCut)->setVisible(0);
    EXPECT_EQ(source.displayStyle2dAt(VdDbGradeNewStyle::kFootCut)->visible(), 1);
    // An object of an unrelated class has to be refused with an error status.
    AcDbXrecord other;
    EXPECT_EQ(assigned.copyFrom(&other), Acad::eWrongObjectType);
}

TEST_F(VdDbGradeNewStyleTest, FilesItsComponentsAndLabelSettings)
{
    VdDbGradeNewStyle source;
    source.setFootprintTextStyle(L"Подписи бровки");
    source.setFootprintTextHeight(1.75);
    source.setFootprintOffsetX(0.1);
    source.setFootprintOffsetY(0.2);
    // The cut surface is hidden in plan by default (row 7), so reading back 1 shows that the
    // component itself was filed, not rebuilt from defaults.
    source.displayStyle2dAt(VdDbGradeNewStyle::kSurfaceCut)->setVisible(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    // Writing leaves the position at the end of the data, so reading has to start with a rewind.
    filer.rewind();
    VdDbGradeNewStyle back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // Reader and writer must agree on the length too: bytes left over here would shift whatever
    // follows the style in a real record.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_STREQ(back.footprintTextStyle(), L"Подписи бровки");
    EXPECT_EQ(back.footprintTextHeight(), 1.75);
    EXPECT_EQ(back.footprintTextOffsetX(), 0.1);
    EXPECT_EQ(back.footprintTextOffsetY(), 0.2);
    EXPECT_EQ(back.displayStyle2dAt(VdDbGradeNewStyle::kSurfaceCut)->visible(), 1);
    EXPECT_EQ(back.displayStyle2dCount(), 9);
    EXPECT_EQ(back.displayStyle3dCount(), 9);
}

TEST_F(VdDbGradeNewStyleTest, OtherVersionsAndShortRecordsKeepTheLabelSettings)
{
    // The record of a plain style, its version patched: the own version is the UInt32 that
    // follows the object-style part.
    const VdDbGradeNewStyle plain;
    vdhost::DwgMemoryFiler head;
    // The qualified call bypasses the override and writes just the base part, so these bytes end
    // right where the style's own version number begins.
    ASSERT_EQ(plain.VdDbObjectStyle::dwgOutFields(&head), Acad::eOk);
    struct Case
    {
        const char* what;
        Adesk::UInt32 version;
        bool withFields;
        bool cutShort;
        Acad::ErrorStatus status;
    };
    // In the last case eEndOfFile stands for any failure: the check below tests for not eOk
    // instead of this exact status.
    for (const Case& c : {Case{"version 0 reads no own fields", 0, false, false, Acad::eOk},
                          Case{"version 2 is refused", 2, true, false, Acad::eMakeMeProxy},
                          Case{"a record cut short", 1, true, true, Acad::eEndOfFile}})
    {
        vdhost::DwgMemoryFiler tail;
        tail.writeUInt32(c.version);
        if (c.withFields)
        {
            // The full field order is text style, height, offset X, offset Y. The short record
            // stops after the height, so the reader already holds two new values when the data
            // runs out and must not have applied them.
            tail.writeString(L"Другой");
            tail.writeDouble(9.0);
            if (!c.cutShort)
            {
                tail.writeDouble(9.0);
                tail.writeDouble(9.0);
            }
        }
        std::vector<std::uint8_t> bytes = head.bytes();
        bytes.insert(bytes.end(), tail.bytes().begin(), tail.bytes().end());
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(bytes);
        VdDbGradeNewStyle back;
        // 4.0 differs from the default 2.0 and from the 9.0 in the record, so the final check
        // tells a kept value from a reset one and from a half-read one.
        back.setFootprintTextHeight(4.0);
        const Acad::ErrorStatus es = back.dwgInFields(&filer);
        if (c.status == Acad::eEndOfFile)
            EXPECT_NE(es, Acad::eOk) << c.what;
        else
            EXPECT_EQ(es, c.status) << c.what;
        EXPECT_STREQ(back.footprintTextStyle(), L"ESKD1") << c.what;
        EXPECT_EQ(back.footprintTextHeight(), 4.0) << c.what;
        EXPECT_EQ(back.displayStyle2dCount(), 9) << c.what;
    }
}

TEST_F(VdDbGradeNewStyleTest, RegistersItselfOnlyWhenAskedUnderItsMixedCaseDxfName)
{
    // Has to run before desc() is used, since the class is registered here and not by the fixture.
    VdDbGradeNewStyle::rxInit();
    AcRxClass* cls = VdDbGradeNewStyle::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbObjectStyle");
    EXPECT_STREQ(cls->dxfName(), L"VdDbGradeNewStyle");
    EXPECT_STREQ(cls->appName(), L"VdGeoObjects|Стиль отокса");
    std::unique_ptr<AcRxObject> made(cls->create());
    EXPECT_NE(dynamic_cast<VdDbGradeNewStyle*>(made.get()), nullptr);
    VdDbGradeNewStyle::rxInit(); // a second registration of the same class changes nothing
    EXPECT_EQ(VdDbGradeNewStyle::desc(), cls);
    // Takes the class out again so that the registration doesn't outlive this test; cls must not
    // be used after this.
    deleteAcRxClass(cls);
}
} // namespace
} // namespace vdDbGradeNewStyleTest
