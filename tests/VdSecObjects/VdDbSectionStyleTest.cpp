// The sections module's object styles (sample line style, point, section, surface and volume
// styles): their components by index in both lists, the list a view takes, copies, the four
// switches of the sample line style, filing round trips, older records (a surface style of three
// components, a volume style of two, a sample line style of version 0), newer versions, lists of
// lengths no writer made, refused reads and the conversion of a surface style into a section
// style.

#include "RefusedReads.h"
#include "VdDbSampleLineTestSupport.h"

#include "VdDbSampleLineStyle.h"
#include "VdDbSectionStylePoint.h"
#include "VdDbSectionStyleSection.h"
#include "VdDbSectionStyleSurface.h"
#include "VdDbSectionStyleVolume.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdedColors.h"

#include "db/AcDbDwgFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vdDbSectionStyleTest
{
namespace
{
// A style whose protected lists the tests shape (a record as older or damaged writers left it).
template <class Style> struct Shaped : Style
{
    // Both display lists cut to `count` components.
    Shaped& keep(int count)
    {
        for (AcArray<VdRsDisplayStyle*>* list : {&this->m_arrDisplayStyles2d, &this->m_arrDisplayStyles3d})
            while (list->length() > count)
            {
                delete list->last();
                list->removeLast();
            }
        return *this;
    }
    Shaped& keepHatches(int count)
    {
        for (AcArray<VdRsDisplayHatchStyle*>* list : {&this->m_arrDisplayHatchStyles2d, &this->m_arrDisplayHatchStyles3d})
            while (list->length() > count)
            {
                delete list->last();
                list->removeLast();
            }
        return *this;
    }
};

// One component as a new style has it.
struct ComponentRow
{
    const wchar_t* name;
    int visible;
    int colorIndex; // 256: BYLAYER
};

struct StyleRow
{
    const char* what;
    std::function<VdDbObjectStyle*()> make;
    std::vector<ComponentRow> components;
    std::vector<const wchar_t*> hatches;
};

const std::vector<StyleRow>& styleRows()
{
    static const std::vector<StyleRow> rows = {
        {"sample line style",
         [] { return new VdDbSampleLineStyle; },
         {{L"Линии", 1, 256}, {L"Вершины", 0, 256}, {L"Точка вставки", 0, 256}, {L"Исходные точки", 0, 256}},
         {}},
        {"point style",
         [] { return new VdDbSectionStylePoint; },
         {{L"Точка сечения", 1, 6}, {L"Линия к низу окна", 0, 6}},
         {}},
        {"section style",
         [] { return new VdDbSectionStyleSection; },
         {{L"Точка сечения", 1, 6}, {L"Линия сечения", 1, 153}, {L"Линия к низу окна", 0, 6}},
         {}},
        {"surface style",
         [] { return new VdDbSectionStyleSurface; },
         {{L"Точка сечения", 1, 6},
          {L"Поверхность сечения", 1, 153},
          {L"Линия к низу окна", 0, 6},
          {L"Отметки насыпи", 0, 256},
          {L"Отметки выемки", 0, 256},
          {L"Линия между поверхностями", 0, 256}},
         {}},
        {"volume style",
         [] { return new VdDbSectionStyleVolume; },
         {{L"Граница объема", 0, 53},
          {L"Площадь объема", 1, 252},
          {L"Граница насыпи", 0, 53},
          {L"Граница выемки", 0, 53},
          {L"Площадь насыпи", 0, 5},
          {L"Площадь выемки", 0, 1}},
         {L"Площадь объема", L"Площадь насыпи", L"Площадь выемки"}},
    };
    return rows;
}

class SectionStyleTest : public SampleLineTest
{
protected:
    std::vector<std::uint8_t> filed(const AcDbObject& object) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }
    Acad::ErrorStatus read(AcDbObject& object, const std::vector<std::uint8_t>& bytes) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(bytes);
        return object.dwgInFieldsWhole(&filer);
    }
    // The object-style part of `shape`, then the version and what `rest` writes.
    std::vector<std::uint8_t> record(const VdDbObjectStyle& shape, Adesk::UInt32 version,
                                     const std::function<void(AcDbDwgFiler&)>& rest = {}) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        shape.VdDbObjectStyle::dwgOutFields(&filer);
        filer.writeUInt32(version);
        if (rest)
            rest(filer);
        return filer.bytes();
    }
    // The component the style's accessor answers in a plan view and in a shaded 3-D pass.
    template <class Style, class Accessor>
    std::pair<VdRsDisplayStyle*, VdRsDisplayStyle*> planAndOther(const Style& style, Accessor accessor) const
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext plan(list);
        plan.setDatabase(db);
        vdhost::GiDisplayContext shaded(list);
        shaded.setDatabase(db);
        shaded.setRegenType(kAcGiHideOrShadeCommand);
        return {(style.*accessor)(&plan.worldDraw()), (style.*accessor)(&shaded.worldDraw())};
    }
};

// Each class's components in both lists: names, the plan visibility and colour of the table, the
// other-views copy switched off, both owned by the style; hatches likewise, in both lists.
TEST_F(SectionStyleTest, NewStylesHoldTheirComponents)
{
    for (const StyleRow& row : styleRows())
    {
        SCOPED_TRACE(row.what);
        const std::unique_ptr<VdDbObjectStyle> style(row.make());
        ASSERT_EQ(style->displayStyle2dCount(), static_cast<int>(row.components.size()));
        ASSERT_EQ(style->displayStyle3dCount(), static_cast<int>(row.components.size()));
        for (int i = 0; i < style->displayStyle2dCount(); ++i)
        {
            const ComponentRow& c = row.components[i];
            for (VdRsDisplayStyle* component : {style->displayStyle2dAt(i), style->displayStyle3dAt(i)})
            {
                EXPECT_STREQ(component->name(), c.name) << i;
                EXPECT_EQ(component->color().colorIndex(), c.colorIndex) << i;
                EXPECT_EQ(component->ownerDbObject(), style.get()) << i;
                EXPECT_EQ(component->isHidden(), 0) << i;
            }
            EXPECT_EQ(style->displayStyle2dAt(i)->visible(), c.visible) << i;
            EXPECT_EQ(style->displayStyle3dAt(i)->visible(), 0) << i;
        }
        ASSERT_EQ(style->displayHatchStyle2dCount(), static_cast<int>(row.hatches.size()));
        ASSERT_EQ(style->displayHatchStyle3dCount(), static_cast<int>(row.hatches.size()));
        for (int i = 0; i < style->displayHatchStyle2dCount(); ++i)
        {
            EXPECT_STREQ(style->displayHatchStyle2dAt(i)->name(), row.hatches[i]);
            EXPECT_STREQ(style->displayHatchStyle3dAt(i)->name(), row.hatches[i]);
        }
    }
}

// The accessors answer the plan list in a plan view and the other list otherwise.
TEST_F(SectionStyleTest, AccessorsTakeTheListOfTheView)
{
    const VdDbSectionStyleSection section;
    const auto [surfacePlan, surfaceOther] = planAndOther(section, &VdDbSectionStyleSection::displaySurface);
    EXPECT_EQ(surfacePlan, section.displayStyle2dAt(1));
    EXPECT_EQ(surfaceOther, section.displayStyle3dAt(1));
    EXPECT_EQ(surfacePlan->visible(), 1);
    EXPECT_EQ(surfaceOther->visible(), 0);
    const VdDbSectionStylePoint point;
    EXPECT_EQ(planAndOther(point, &VdDbSectionStylePoint::displayLineDown).first, point.displayStyle2dAt(1));
    const VdDbSampleLineStyle line;
    const auto [linePlan, lineOther] = planAndOther(line, &VdDbSampleLineStyle::displayLine);
    EXPECT_EQ(linePlan->visible(), 1);
    EXPECT_EQ(lineOther->visible(), 0);
    for (auto accessor : {&VdDbSampleLineStyle::displayVertex, &VdDbSampleLineStyle::displayPosition,
                          &VdDbSampleLineStyle::displayPoint})
    {
        const auto [plan, other] = planAndOther(line, accessor);
        EXPECT_EQ(plan->visible(), 0);
        EXPECT_EQ(other->visible(), 0);
    }
}

// Round trips of every class; a copy files as its source and owns its own components; the
// sample line style's switches travel with it and its version 0 record still holds them.
TEST_F(SectionStyleTest, RoundTripsAndCopies)
{
    for (const StyleRow& row : styleRows())
    {
        SCOPED_TRACE(row.what);
        const std::unique_ptr<VdDbObjectStyle> source(row.make());
        source->setName(L"Проба");
        source->displayStyle2dAt(0)->setColor(vdedStringToColor(L"3"));
        const std::unique_ptr<VdDbObjectStyle> read(row.make());
        ASSERT_EQ(this->read(*read, filed(*source)), Acad::eOk);
        EXPECT_EQ(filed(*read), filed(*source));
        const std::unique_ptr<AcRxObject> clone(source->clone());
        auto* copy = VdDbObjectStyle::cast(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->isA(), source->isA());
        EXPECT_EQ(filed(*copy), filed(*source));
        EXPECT_NE(copy->displayStyle2dAt(0), source->displayStyle2dAt(0));
        EXPECT_EQ(copy->displayStyle2dAt(0)->ownerDbObject(), copy);
    }
    VdDbSampleLineStyle line;
    line.setGripEndPoint(0);
    line.setShowDimExtension(0);
    VdDbSampleLineStyle read;
    ASSERT_EQ(this->read(read, filed(line)), Acad::eOk);
    EXPECT_EQ(read.gripInsertion(), 1);
    EXPECT_EQ(read.gripEndPoint(), 0);
    EXPECT_EQ(read.gripExtension(), 1);
    EXPECT_EQ(read.showDimExtension(), 0);
    VdDbSampleLineStyle fromVersion0;
    ASSERT_EQ(this->read(fromVersion0, record(VdDbSampleLineStyle(), 0, [](AcDbDwgFiler& f) {
                  for (bool flag : {false, true, false, true})
                      f.writeBoolean(flag);
              })),
              Acad::eOk);
    EXPECT_EQ(fromVersion0.gripInsertion(), 0);
    EXPECT_EQ(fromVersion0.gripEndPoint(), 1);
    EXPECT_EQ(fromVersion0.gripExtension(), 0);
    EXPECT_EQ(fromVersion0.showDimExtension(), 1);
    VdDbSampleLineStyle copied;
    ASSERT_EQ(copied.copyFrom(&line), Acad::eOk);
    EXPECT_EQ(filed(copied), filed(line));
}

// Older records: a surface style of three components gains the last three (and keeps its
// work-text fields from version 1); a volume style of two gains four components and the fill
// and cut hatches, after the stored hatches (object-style version 2) or after the three of the
// object read into (version 1, which stores no hatch lists).
TEST_F(SectionStyleTest, OlderRecordsAreCompleted)
{
    const std::vector<std::wstring> surfaceNames = {L"Точка сечения",  L"Поверхность сечения",
                                                    L"Линия к низу окна", L"Отметки насыпи",
                                                    L"Отметки выемки",  L"Линия между поверхностями"};
    const auto namesOf = [](const VdDbObjectStyle& style, bool plan) {
        std::vector<std::wstring> names;
        const int count = plan ? style.displayStyle2dCount() : style.displayStyle3dCount();
        for (int i = 0; i < count; ++i)
            names.emplace_back(static_cast<const wchar_t*>(
                (plan ? style.displayStyle2dAt(i) : style.displayStyle3dAt(i))->name()));
        return names;
    };
    Shaped<VdDbSectionStyleSurface> three;
    three.keep(3);
    three.displayStyle2dAt(1)->setColor(vdedStringToColor(L"2"));
    for (Adesk::UInt32 version : {1u, 2u})
    {
        SCOPED_TRACE(version);
        VdDbSectionStyleSurface read;
        ASSERT_EQ(this->read(read, record(three, version, [version](AcDbDwgFiler& f) {
                      if (version < 2)
                          return;
                      f.writeHardPointerId(AcDbObjectId::kNull);
                      f.writeDouble(4.0);
                      f.writeDouble(1.0);
                      f.writeString(L"<[Отметка(P2)]>");
                      f.writeBoolean(false);
                      f.writeBoolean(true);
                  })),
                  Acad::eOk);
        EXPECT_EQ(namesOf(read, true), surfaceNames);
        EXPECT_EQ(namesOf(read, false), surfaceNames);
        EXPECT_EQ(read.displayStyle2dAt(1)->color().colorIndex(), 2);
        EXPECT_EQ(read.displayStyle2dAt(4)->visible(), 0);
    }
    // A version 1 surface record keeps height 2.5 and offset 0.5: reading it over a new style
    // and writing it gives the version 2 record of a new style's fields.
    {
        VdDbSectionStyleSurface fresh;
        VdDbSectionStyleSurface read;
        ASSERT_EQ(this->read(read, record(fresh, 1)), Acad::eOk);
        EXPECT_EQ(filed(read), filed(fresh));
    }

    Shaped<VdDbSectionStyleVolume> two;
    two.keep(2);
    two.keepHatches(1);
    {
        VdDbSectionStyleVolume read;
        ASSERT_EQ(this->read(read, record(two, 1)), Acad::eOk);
        EXPECT_EQ(read.displayStyle2dCount(), 6);
        EXPECT_EQ(read.displayStyle3dCount(), 6);
        EXPECT_STREQ(read.displayStyle2dAt(5)->name(), L"Площадь выемки");
        EXPECT_EQ(read.displayStyle3dAt(5)->visible(), 0);
        ASSERT_EQ(read.displayHatchStyle2dCount(), 3);
        EXPECT_STREQ(read.displayHatchStyle2dAt(1)->name(), L"Площадь насыпи");
        EXPECT_STREQ(read.displayHatchStyle3dAt(2)->name(), L"Площадь выемки");
    }
    {
        // An object-style record of version 1: name part, version 1, the two display lists.
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        two.VdDbStyleObject::dwgOutFields(&filer);
        filer.writeUInt32(1);
        for (int list = 0; list < 2; ++list)
        {
            filer.writeInt32(2);
            for (int i = 0; i < 2; ++i)
                (list == 0 ? two.displayStyle2dAt(i) : two.displayStyle3dAt(i))->dwgOutFields(&filer);
        }
        filer.writeUInt32(1);
        VdDbSectionStyleVolume read;
        ASSERT_EQ(this->read(read, filer.bytes()), Acad::eOk);
        EXPECT_EQ(read.displayStyle2dCount(), 6);
        EXPECT_EQ(read.displayHatchStyle2dCount(), 5);
        EXPECT_EQ(read.displayHatchStyle3dCount(), 5);
    }
}

// Newer versions are refused with 301, lists of lengths no writer made with a filer error, and a
// refused read leaves the style as it was.
TEST_F(SectionStyleTest, RefusedRecordsChangeNothing)
{
    const struct
    {
        const char* what;
        std::function<VdDbObjectStyle*()> make;
        Adesk::UInt32 newer;
    } classes[] = {
        {"sample line style", [] { return new VdDbSampleLineStyle; }, 2},
        {"point style", [] { return new VdDbSectionStylePoint; }, 2},
        {"section style", [] { return new VdDbSectionStyleSection; }, 2},
        {"surface style", [] { return new VdDbSectionStyleSurface; }, 3},
        {"volume style", [] { return new VdDbSectionStyleVolume; }, 2},
    };
    for (const auto& c : classes)
    {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<VdDbObjectStyle> source(c.make());
        const std::unique_ptr<VdDbObjectStyle> target(c.make());
        target->setName(L"Цель");
        target->displayStyle2dAt(0)->setVisible(0);
        const std::vector<std::uint8_t> before = filed(*target);
        EXPECT_EQ(read(*target, record(*source, c.newer)), Acad::eMakeMeProxy);
        EXPECT_EQ(filed(*target), before);
        // The classes with fields of their own; the others file the object-style part alone.
        if (c.newer == 3 || std::string(c.what) == "sample line style")
            checkRefusedReads(*source, *target, c.what);
    }
    // A point style stored with one component, a section style with two: not what a writer made.
    Shaped<VdDbSectionStylePoint> onePoint;
    onePoint.keep(1);
    VdDbSectionStylePoint point;
    EXPECT_EQ(read(point, record(onePoint, 1)), Acad::eFilerError);
    EXPECT_EQ(point.displayStyle2dCount(), 2);
    Shaped<VdDbSectionStyleSection> twoSection;
    twoSection.keep(2);
    VdDbSectionStyleSection section;
    EXPECT_EQ(read(section, record(twoSection, 1)), Acad::eFilerError);
    Shaped<VdDbSectionStyleVolume> noHatches;
    noHatches.keepHatches(0);
    VdDbSectionStyleVolume volume;
    EXPECT_EQ(read(volume, record(noHatches, 1)), Acad::eFilerError);
    EXPECT_EQ(volume.displayHatchStyle2dCount(), 3);
}

// The conversion takes the surface style's first three components in both lists, owned by the
// section style, with component 1 renamed; the further surface components are not taken.
TEST_F(SectionStyleTest, ASurfaceStyleConvertsIntoASectionStyle)
{
    VdDbSectionStyleSurface surface;
    surface.displayStyle2dAt(1)->setColor(vdedStringToColor(L"4"));
    surface.displayStyle2dAt(1)->setVisible(0);
    surface.displayStyle3dAt(2)->setVisible(1);
    surface.displayStyle2dAt(0)->setName(L"Точки");
    VdDbSectionStyleSection section;
    section.converFromOldStyle(&surface);
    ASSERT_EQ(section.displayStyle2dCount(), 3);
    EXPECT_STREQ(section.displayStyle2dAt(0)->name(), L"Точки");
    for (VdRsDisplayStyle* component : {section.displayStyle2dAt(1), section.displayStyle3dAt(1)})
        EXPECT_STREQ(component->name(), L"Линия сечения");
    EXPECT_EQ(section.displayStyle2dAt(1)->color().colorIndex(), 4);
    EXPECT_EQ(section.displayStyle2dAt(1)->visible(), 0);
    EXPECT_EQ(section.displayStyle3dAt(2)->visible(), 1);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(section.displayStyle2dAt(i)->ownerDbObject(), &section);
        EXPECT_EQ(section.displayStyle3dAt(i)->ownerDbObject(), &section);
    }
}

} // namespace
} // namespace vdDbSectionStyleTest
