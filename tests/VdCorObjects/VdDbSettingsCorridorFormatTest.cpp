// The corridor settings' name and tooltip templates: the name of a new subassembly counts up
// while the assembly has it (until 100, or while the template ignores the counter), and the
// tooltips of a subassembly's or a design section's elements name the element, its kind and
// its codes with the assembly's layer and code style set.

#include "CorridorCodes.h"
#include "CorridorStyleTestAccess.h"
#include "SubassemblyDrawingTest.h"

#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbRedSection.h"
#include "VdDbSettingsCorridor.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"

#include "VdStFeatureData.h"
#include "VdStValue.h"

#include "db/AcDbObjectPointer.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"

#include <map>
#include <vector>

namespace vdDbSettingsCorridorFormatTest
{
namespace
{
using corridorCodes::codes;

// Every tooltip token, separated by bars.
const wchar_t* const kTooltip = L"<[Имя элемента конструкции(Cp)]>|<[Название элемента в библиотеке(Cp)]>|"
                                L"<[Название типа(Cp)]>|<[Слой(Cp)]>|<[Набор стилей кодов(Cp)]>|"
                                L"<[Описание(Cp)]>|<[Тип объекта элемента конструкции(Cp)]>: <[Коды объекта(Cp)]>";

class SettingsFormatTest : public SubassemblyDrawingTest
{
protected:
    void SetUp() override
    {
        SubassemblyDrawingTest::SetUp();
        settings.createDefault(db);
        settings.setSubassemblyTooltipContent(kTooltip);
        settings.setRedSectionTooltipContent(kTooltip);
        assemblyId = addAssembly(AcGePoint2d(0.0, 0.0));
        auto* set = new VdDbCorridorCodeStyleSet;
        set->setName(L"Дорожный набор");
        AcDbObjectId setId;
        EXPECT_EQ(db->addAcDbObject(setId, set), Acad::eOk);
        set->close();
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForWrite);
        open->setCorridorStyleSet(setId);
        EXPECT_EQ(open->setLayer(L"0"), Acad::eOk);
    }

    // A lane of the assembly with a name, a library item and a description.
    AcDbObjectId addLane(const wchar_t* name)
    {
        const AcDbObjectId id = addSubassembly(L"Lane", assemblyId, link(AcDbObjectId::kNull, -1, 0), name);
        change(id, [](VdDbSubassembly& made) {
            made.setLibraryItemName(L"Полоса");
            made.setDescription(L"Правая полоса");
        });
        return id;
    }

    VdDbSettingsCorridor settings;
    AcDbObjectId assemblyId;
};

TEST_F(SettingsFormatTest, NewSubassemblyNamesCountUpWhileTaken)
{
    addLane(L"Полоса-1");
    addLane(L"Полоса-2");
    addLane(L"Полоса(Серединный)");
    struct Case
    {
        const char* what;
        const wchar_t* content;
        const wchar_t* direction;
        bool assembly;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"counter past the taken names", L"<[Название элемента в библиотеке(Cp)]>-<[Следующий счетчик(Sn)]>", L"",
         true, L"Полоса-3"},
        {"no counter: the taken name", L"<[Название элемента в библиотеке(Cp)]>(<[Направление(Cp)]>)", L"", true,
         L"Полоса(Серединный)"},
        {"a direction given", L"<[Название элемента в библиотеке(Cp)]>(<[Направление(Cp)]>)", L"Левый", true,
         L"Полоса(Левый)"},
        {"kind name", L"<[Название типа(Cp)]> <[Следующий счетчик(Sn)]>", L"", true, L"Полоса движения 1"},
        // An assembly that does not open has every name taken: the counter stops at 100.
        {"every name taken", L"<[Название элемента в библиотеке(Cp)]>-<[Следующий счетчик(Sn)]>", L"", false,
         L"Полоса-100"},
    };
    for (const Case& c : cases)
    {
        settings.setSubassemblyNameContent(c.content);
        EXPECT_EQ(settings.formatSubassemblyName(L"Полоса", L"Полоса движения", c.direction,
                                                 c.assembly ? assemblyId : AcDbObjectId::kNull),
                  CString(c.expected))
            << c.what;
    }
}

// The value callback answers the tokens from the slots the last formatting filled, 1 for any
// name, and leaves the value alone for a name it does not know.
TEST_F(SettingsFormatTest, TheValueCallbackAnswersEveryTokenFromItsSlot)
{
    settings.setSubassemblyNameContent(L"<[Следующий счетчик(Sn)]>");
    settings.formatSubassemblyName(L"Полоса", L"Полоса движения", L"", AcDbObjectId::kNull);
    COleVariant value(CString(L"как было"));
    EXPECT_EQ(VdDbSettingsCorridor::layout_FeatureGetValue(L"Неизвестно", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"как было"));
    EXPECT_EQ(VdDbSettingsCorridor::layout_FeatureGetValue(L"Направление", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"Серединный"));
    EXPECT_EQ(VdDbSettingsCorridor::layout_FeatureGetValue(L"Следующий счетчик", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 100);

    VdStFeatureData names;
    settings.connectToViewNameData(names);
    ASSERT_EQ(names.valueCount(), 4);
    EXPECT_EQ(names.valueAt(3)->name(), CString(L"Следующий счетчик"));
    VdStFeatureData tooltip;
    settings.connectToRedSectionTooltipData(tooltip);
    EXPECT_EQ(tooltip.valueCount(), 8);
    EXPECT_EQ(tooltip.featureGetValueFunc(), &VdDbSettingsCorridor::layout_FeatureGetValue);
}

// Each marker of the drawn lane names its point or link with its codes; an unknown marker
// gives nothing.
TEST_F(SettingsFormatTest, SubassemblyTooltipsNameTheElementUnderTheMarker)
{
    const AcDbObjectId lane = addLane(L"Левая полоса");
    AcDbObjectPointer<VdDbSubassembly> open(lane, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.draw(open.object());
    }
    const std::map<std::pair<int, int>, CString> element = {
        {{0, 0}, L"Точка: Crown"}, {{0, 1}, L"Точка: ETW"}, {{1, 0}, L"Звено: Top"}};
    const CString common = L"Левая полоса|Полоса|Полоса движения|0|Дорожный набор|Правая полоса|";
    int named = 0;
    VdDbSubassembly::GsMarkerData data;
    for (int marker = 0; open->getMarkerData(marker, data) != 0; ++marker)
    {
        const auto found = element.find({data.elementType, data.elementIndex});
        if (found == element.end())
            continue;
        EXPECT_EQ(settings.formatSubassemblyTooltip(open.object(), marker), common + found->second) << marker;
        ++named;
    }
    EXPECT_EQ(named, 3);
    EXPECT_TRUE(settings.formatSubassemblyTooltip(open.object(), 9999).IsEmpty());
}

// Elements of the section itself are looked up by number in its assembly-level record, a
// subassembly's in the subassembly's own result; a link without codes says so, and a shape,
// a missing subassembly or an unknown marker give nothing.
TEST_F(SettingsFormatTest, DesignSectionTooltipsLookElementsUpByNumber)
{
    const AcDbObjectId lane = addLane(L"Левая полоса");
    AcDbObjectId gone = addLane(L"Удалённая");
    {
        AcDbObjectPointer<VdDbSubassembly> open(gone, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    VdDbRedSection section;
    VdDbRedSectionTestAccess::setAssemblyId(section, assemblyId);
    section.setDescription(L"Сечение ПК 1");
    VdRsAppliedSubassembly* own = section.appliedAssembly().appliedSubassembly(AcDbObjectId::kNull);
    ASSERT_NE(own, nullptr);
    own->addPoint(0.0, 0.0, 1, codes({L"Ось", L"Crown"}));
    own->addPoint(3.0, -0.06, 2, codes({}));
    ASSERT_EQ(own->addLink(1, 2, 5, codes({})), 1);
    const auto mark = [&](int marker, int type, const AcDbObjectId& subassembly, int number) {
        VdDbRedSection::GsMarkerData data;
        data.marker = marker;
        data.elementType = type;
        data.subassemblyId = subassembly;
        data.elementNumber = number;
        VdDbRedSectionTestAccess::setMarker(section, data);
    };
    mark(3, 0, AcDbObjectId::kNull, 1);
    mark(4, 1, AcDbObjectId::kNull, 5);
    mark(5, 0, lane, 1);
    mark(6, 2, AcDbObjectId::kNull, 0);
    mark(7, 0, gone, 0);
    const CString frame = L"|0|Дорожный набор|Сечение ПК 1|";
    EXPECT_EQ(settings.formatRedSectionTooltip(&section, 3), L"<Нет>|<Нет>|<Нет>" + frame + L"Точка: Ось, Crown");
    EXPECT_EQ(settings.formatRedSectionTooltip(&section, 4), L"<Нет>|<Нет>|<Нет>" + frame + L"Звено: <Без кода>");
    EXPECT_EQ(settings.formatRedSectionTooltip(&section, 5),
              L"Левая полоса|Полоса|Полоса движения" + frame + L"Точка: ETW");
    for (int marker : {6, 7, 8})
        EXPECT_TRUE(settings.formatRedSectionTooltip(&section, marker).IsEmpty()) << marker;
}
} // namespace
} // namespace vdDbSettingsCorridorFormatTest
