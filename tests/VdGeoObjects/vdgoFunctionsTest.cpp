// The geology module's captions against their fixture, the kind names and sorted kind lists,
// the element colours for every colour source of the element style and the two switches.

#include "GeologyTestSupport.h"

#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElementStyle.h"
#include "VdGoConstants.h"
#include "vdgoFunctions.h"

#include <fstream>
#include <sstream>
#include <string>

namespace vdgoFunctionsTest
{
// Every caption, in its declared order, as "constant<TAB>text" lines of UTF-8, byte for byte.
TEST(vdgoCaptions, MatchTheirFixtureByteForByte)
{
    std::ifstream in(std::string(VD_TEST_DATA_DIR) + "/VdGeoObjects/captions.txt", std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::stringstream fixture;
    fixture << in.rdbuf();
    std::size_t count = 0;
    const VdGoCaption* captions = vdgoCaptions(count);
    std::string listed;
    for (std::size_t i = 0; i < count; ++i)
        listed += std::string(captions[i].constant) + "\t" + CString(captions[i].text).toUtf8() + "\n";
    EXPECT_EQ(listed, fixture.str());
    // The names of the constants are the module's own: spot checks of a few, misspellings kept.
    EXPECT_EQ(CString(g_strBandMouthElevationEnd).toUtf8(), "Абсолютная отметка устья коцна");
    EXPECT_EQ(CString(g_strSectionElementTopAbsolute).toUtf8(), "Абсолютная отметка коровли ИГЭ");
    EXPECT_EQ(CString(g_strNoName).toUtf8(), "?????");
}

TEST(vdgoKindNames, NameEveryKindAndUnknownOutside)
{
    struct Row
    {
        CString (*name)(int);
        int code;
        const wchar_t* caption;
    };
    const Row rows[] = {
        {vdgoBoreholeTypeString, 0, L"Дудка"},
        {vdgoBoreholeTypeString, 9, L"Скважина разведочная"},
        {vdgoBoreholeTypeString, 13, L"Шурф"},
        {vdgoBoreholeTypeString, 18, L"Точка статического зондирования"},
        {vdgoBoreholeTypeString, 37, L"Точка опытной цементации"},
        {vdgoBoreholeTypeString, 38, L"Неизвестно"},
        {vdgoBoreholeTypeString, -1, L"Неизвестно"},
        {vdgoConsistencyTypeString, 0, L"Твердая (маловлажная)"},
        {vdgoConsistencyTypeString, 6, L"Текучая (насыщенная водой)"},
        {vdgoConsistencyTypeString, 7, L"Неизвестно"},
        {vdgoConsistencyTypeString, -1, L"Неизвестно"},
        {vdgoProbeTypeString, 1, L"Пробы грунта с ненарушенной структурой"},
        {vdgoProbeTypeString, 2, L"Пробы воды"},
        {vdgoProbeTypeString, 3, L"Неизвестно"},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(row.name(row.code), row.caption) << row.code;
}

// Each list is ascending by caption ignoring case, each code still beside its caption, and a
// second call with full arrays gives only the fresh entries.
TEST(vdgoKindNames, SortedListsKeepEachCodeBesideItsCaption)
{
    AcArray<CString> names;
    AcArray<int> codes;
    vdgoGetProbeTypeNameSorted(names, codes);
    ASSERT_EQ(codes.length(), 3);
    EXPECT_EQ(codes[0], 2);
    EXPECT_EQ(codes[1], 0);
    EXPECT_EQ(codes[2], 1);
    EXPECT_STREQ(names[0], L"Пробы воды");

    vdgoGetConsistencyTypeNameSorted(names, codes);
    const int consistency[] = {4, -1, 3, 1, 0, 6, 5, 2};
    ASSERT_EQ(codes.length(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(codes[i], consistency[i]) << i;

    vdgoGetBoreholeTypeNameSorted(names, codes);
    ASSERT_EQ(codes.length(), 39);
    for (int i = 0; i < codes.length(); ++i)
    {
        EXPECT_STREQ(names[i], vdgoBoreholeTypeString(codes[i])) << i;
        if (i > 0)
        {
            EXPECT_LE(names[i - 1].CompareNoCase(names[i]), 0) << i;
        }
    }
}

TEST(vdgoSwitches, AreStoredAsGiven)
{
    EXPECT_EQ(vdgoIsRactorActive(), 1);
    EXPECT_EQ(vdgoIsSectionRactorActive(), 1);
    vdgoSetRactorActive(0);
    vdgoSetSectionRactorActive(0);
    EXPECT_EQ(vdgoIsRactorActive(), 0);
    EXPECT_EQ(vdgoIsSectionRactorActive(), 0);
    vdgoSetRactorActive(1);
    vdgoSetSectionRactorActive(1);
}

class ElementColors : public GeologyTest
{
protected:
    static AcCmColor indexColor(Adesk::UInt16 index)
    {
        AcCmColor color;
        color.setColorIndex(index);
        return color;
    }

    // An element with its own colour 1, a geoindex of colour 2, a main class of main colour 3
    // and an inclusion class of inclusion colour 4, styled by a style of the two sources.
    AcDbObjectId elementWith(int hatch, int background)
    {
        auto* geoindex = new VdDbGeologyClassGeoindex;
        geoindex->setColor(indexColor(2));
        auto* main = new VdDbGeologyClassGround;
        main->setColorMain(indexColor(3));
        main->setColorInclude(indexColor(30));
        auto* include = new VdDbGeologyClassGround;
        include->setColorMain(indexColor(40));
        include->setColorInclude(indexColor(4));
        auto* style = new VdDbGeologyElementStyle;
        style->setColor2dHatch(static_cast<VdDbGeologyElementStyle::ColorSourceType>(hatch));
        style->setColor2dBackground(static_cast<VdDbGeologyElementStyle::ColorSourceType>(background));
        auto* element = new VdDbGeologyElement;
        element->setColor(indexColor(1));
        element->setGeoindex(addObject(geoindex));
        element->setGroundMain(addObject(main));
        element->setGroundInclude(addObject(include));
        element->setStyleId(addObject(style));
        return addToModelSpace(element);
    }
};

TEST_F(ElementColors, FollowTheStyleSources)
{
    struct Row
    {
        int hatch;
        int background;
        int main; // expected colour indexes; 200 is the colour given (unchanged)
        int include;
        int fill;
    };
    const Row rows[] = {
        {1, 1, 1, 1, 1},       {2, 2, 2, 2, 2},       {5, 3, 3, 4, 3},       {6, 4, 7, 7, 4},
        {3, 9, 200, 200, 200}, {4, 0, 200, 200, 200}, {9, 5, 200, 200, 200},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "hatch " << row.hatch << " background " << row.background);
        AcDbObjectPointer<VdDbGeologyElement> element(elementWith(row.hatch, row.background), AcDb::kForRead);
        AcCmColor main = indexColor(200);
        AcCmColor include = indexColor(200);
        AcCmColor fill = indexColor(200);
        EXPECT_EQ(vdgoGetElementColors(element.object(), main, include, fill, nullptr), 1);
        EXPECT_EQ(main.colorIndex(), row.main);
        EXPECT_EQ(include.colorIndex(), row.include);
        EXPECT_EQ(fill.colorIndex(), row.fill);
    }
}

// A null element, or one whose style does not open, changes no colour; a class that does not
// open leaves its own colour alone.
TEST_F(ElementColors, LeaveColoursAloneWhatDoesNotOpen)
{
    AcCmColor main = indexColor(200);
    AcCmColor include = indexColor(200);
    AcCmColor fill = indexColor(200);
    EXPECT_EQ(vdgoGetElementColors(nullptr, main, include, fill, nullptr), 0);
    const AcDbObjectId id = elementWith(5, 3);
    {
        AcDbObjectPointer<VdDbGeologyElement> element(id, AcDb::kForWrite);
        element->setStyleId(AcDbObjectId::kNull);
        EXPECT_EQ(vdgoGetElementColors(element.object(), main, include, fill, nullptr), 0);
        EXPECT_EQ(main.colorIndex(), 200);
        EXPECT_EQ(fill.colorIndex(), 200);
    }
    const AcDbObjectId other = elementWith(5, 3);
    AcDbObjectPointer<VdDbGeologyElement> element(other, AcDb::kForWrite);
    element->setGroundMain(AcDbObjectId::kNull);
    EXPECT_EQ(vdgoGetElementColors(element.object(), main, include, fill, nullptr), 1);
    EXPECT_EQ(main.colorIndex(), 200);
    EXPECT_EQ(include.colorIndex(), 4);
    EXPECT_EQ(fill.colorIndex(), 200);
}
} // namespace vdgoFunctionsTest
