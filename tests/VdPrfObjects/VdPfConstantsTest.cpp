// The captions are keys that label styles store in drawings: each family is compared byte for
// byte, in order, with a UTF-8 fixture, the families composed of words with the texts composed
// here from their words, and the captions shared with the alignments module must be its very
// constants.

#include "VdPfConstants.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace VdPfConstantsTestLocal
{
// Sections "[name]", then one caption per line; "#" lines and blank lines are skipped.
std::map<std::string, std::vector<std::string>> readFixture()
{
    // Binary mode keeps newline translation away from the caption bytes, so a carriage return in
    // the file would stay in the caption and fail the comparison. A file that does not open makes
    // the first getline fail and gives an empty map, which shows later as a section that is not
    // found.
    std::ifstream in(std::string(VD_TEST_DATA_DIR) + "/VdPrfObjects/captions.txt", std::ios::binary);
    std::map<std::string, std::vector<std::string>> lists;
    std::string line;
    // Null until the first header, so captions above it are dropped. The pointer goes into the map
    // and stays valid while further sections are added, because std::map does not move its nodes.
    std::vector<std::string>* current = nullptr;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        // "[bandTypes]" has 11 characters, so substr(1, 9) gives "bandTypes". A header that occurs
        // twice continues the same list, since operator[] finds the existing entry. A caption with
        // brackets at both ends would be taken for a header.
        if (line.front() == '[' && line.back() == ']')
            current = &lists[line.substr(1, line.size() - 2)];
        else if (current != nullptr)
            current->push_back(line);
    }
    return lists;
}

// Keeps the order of the captions, so comparing two vectors checks count, order and bytes at once
// and a failure prints readable text.
std::vector<std::string> utf8(std::span<const CString* const> captions)
{
    std::vector<std::string> out;
    for (const CString* caption : captions)
        out.push_back(caption->toUtf8());
    return out;
}

// Only views the caption array: the span lets families of different lengths stand in one table,
// and the array must outlive it, as the global ones do.
struct Family
{
    const char* name;
    std::span<const CString* const> captions;
};
} // namespace VdPfConstantsTestLocal

using namespace VdPfConstantsTestLocal;

TEST(VdPfConstants, FamiliesMatchTheStoredTextsInOrder)
{
    const auto fixture = readFixture();
    // The name is both the section looked up in the fixture and the label of a failure, so it must
    // match the section header exactly.
    const Family families[] = {
        {"bandTypes", g_arrPfBandTypes},
        {"generatorKinds", g_arrPfGeneratorKinds},
        {"curveTypes", g_arrPfCurveTypes},
        {"anchorsPVI", g_arrPfAnchorsPVI},
        {"anchorsStation", g_arrPfAnchorsStation},
        {"anchorsTangent", g_arrPfAnchorsTangent},
        {"anchorsCurve", g_arrPfAnchorsCurve},
        {"anchorsPoint", g_arrPfAnchorsPoint},
        {"anchorsBandSegment", g_arrPfAnchorsBandSegment},
        {"anchorsViewLabel", g_arrPfAnchorsViewLabel},
        {"valuesPVI", g_arrPfValuesPVI},
        {"valuesTangent", g_arrPfValuesTangent},
        {"valuesCurve", g_arrPfValuesCurve},
        {"valuesOtherProfile", g_arrPfValuesOtherProfile},
        {"valuesBand", g_arrPfValuesBand},
        {"propertiesView", g_arrPfPropertiesView},
        {"propertiesBand", g_arrPfPropertiesBand},
        {"valuesViewLabel", g_arrPfValuesViewLabel},
    };
    for (const Family& family : families)
    {
        SCOPED_TRACE(family.name);
        const auto found = fixture.find(family.name);
        // Stops the whole test, later families included, because the next line would otherwise
        // dereference the end iterator.
        ASSERT_NE(found, fixture.end());
        EXPECT_EQ(utf8(family.captions), found->second);
    }
}

TEST(VdPfConstants, ComposedFamiliesHoldEveryCombinationOfTheirWords)
{
    // The station is the outer loop wherever it is used, so all captions of one station stand
    // together and the order of this list is part of what is checked.
    const std::vector<std::string> stations = {"Пикет", "Пикет начала", "Пикет конца", "Пикет середины"};

    std::vector<std::string> anchors;
    const std::vector<std::string> anchorSuffixes = {
        "точка на профиле",  "отметка",           "отметка начала",          "отметка конца",      "размер",
        "верх окна профиля", "низ окна профиля", "точка на другом профиле", "использовать данные"};
    // Four stations by nine suffixes, less one, give 35 captions. The combination left out is the
    // last suffix of the last station, so no other caption changes its index.
    for (const std::string& station : stations)
        for (const std::string& suffix : anchorSuffixes)
            if (station != "Пикет середины" || suffix != "использовать данные")
                anchors.push_back(station + " - " + suffix);
    EXPECT_EQ(utf8(g_arrPfAnchorsStationData), anchors);
    // The named constants are checked besides the array, since a name could be bound to the wrong
    // words while the array is right. The two stand at index 0 and at 3 * 9 + 6 = 33.
    EXPECT_EQ(g_strPfAnchorDataStationOnProfile.toUtf8(), "Пикет - точка на профиле");
    EXPECT_EQ(g_strPfAnchorDataMiddleViewBottom.toUtf8(), "Пикет середины - низ окна профиля");

    std::vector<std::string> locations;
    // 27 captions with the column running fastest: index 14 is 1 * 9 + 1 * 3 + 2, which is "Кривая
    // - Середина вправо".
    for (const char* element : {"Клотоида 1", "Кривая", "Клотоида 2"})
        for (const char* row : {"Вверх", "Середина", "Вниз"})
            for (const char* column : {"влево", "по центру", "вправо"})
                locations.push_back(std::string(element) + " - " + row + " " + column);
    EXPECT_EQ(utf8(g_arrPfLocationsHorizontalGeometry), locations);

    std::vector<std::string> bandValues;
    // Five values for each of the four stations, 20 in all, and here the middle station has the
    // full set.
    for (const std::string& station : stations)
        for (const char* suffix : {"значение", "отметка на профиле", "отметка другого профиля",
                                   "разность отметок Этот - Другой", "разность отметок Другой - Этот"})
            bandValues.push_back(station + " - " + suffix);
    EXPECT_EQ(utf8(g_arrPfValuesBandStationData), bandValues);

    std::vector<std::string> dataValues;
    // Each word gives itself and four differences, two against "Этот" and two against "Другой",
    // each pair in both directions. The word keeps its capital letter inside the composed text.
    for (const std::string word : {"Отметка", "Отметка начала", "Отметка конца"})
    {
        dataValues.push_back(word);
        dataValues.push_back("Разность отметок " + word + " - Этот");
        dataValues.push_back("Разность отметок Этот - " + word);
        dataValues.push_back("Разность отметок " + word + " - Другой");
        dataValues.push_back("Разность отметок Другой - " + word);
    }
    // Belongs to no word, so it is added once after the loop and closes the list as its sixteenth
    // caption.
    dataValues.push_back("Значение данных");
    EXPECT_EQ(utf8(g_arrPfValuesStationData), dataValues);
}

TEST(VdPfConstants, SharedCaptionsAreTheAlignmentModulesConstants)
{
    // Addresses are compared, not texts: a second constant with the same words would pass a text
    // comparison and fail here.
    EXPECT_EQ(&g_strPfGeneratorMajorStations, &g_strAgGeneratorMajorStations);
    EXPECT_EQ(&g_strPfGeneratorMinorStations, &g_strAgGeneratorMinorStations);
    EXPECT_EQ(&g_strPfAnchorStation, &g_strAgAnchorStationPoint);
    EXPECT_EQ(&g_strPfAnchorViewLabelInsertion, &g_strAgAnchorInsertionPoint);
    EXPECT_EQ(&g_strPfValuePVIElevation, &g_strAgFeaturePVIElevation);
    EXPECT_EQ(&g_strPfValueCurveRadius, &g_strAgFeatureVerticalCurveRadius);
    EXPECT_EQ(&g_strPfPropStationValue, &g_strAgFeatureStationValue);
    EXPECT_EQ(&g_strPfValueLabelProfile1Elevation, &g_strAgFeatureProfile1Elevation);
    // A reference bound while the module loads sees the text already built.
    EXPECT_EQ(g_arrPfAnchorsStation[0]->toUtf8(), "Точка пикета");
    EXPECT_EQ(g_arrPfValuesCurve[7]->toUtf8(), "Угол поворота");
}

TEST(VdPfConstants, CaptionsCompareExactly)
{
    // The same words in another case name nothing.
    EXPECT_TRUE(g_strPfValueTangentStartStation == CString(L"Пикет начала"));
    // Only the first letter differs in case, so a comparison that ignored case would fail here.
    EXPECT_FALSE(g_strPfValueTangentStartStation == CString(L"пикет начала"));
    // Two constants from different families are equal by their text, whichever object holds it.
    EXPECT_TRUE(g_strPfValueTangentStartStation == g_strPfValueBandStartStation);
    EXPECT_EQ(g_strPfValueCurveAsymmetricLength1.toUtf8(), "Длина асимметричный кривой 1");
    EXPECT_EQ(g_strPfValueCurveAsymmetricLength2.toUtf8(), "Длина асимметричный кривой 2");
}

TEST(VdPfConstants, FurtherConstants)
{
    const std::vector<std::string> symbols = {"+", "Г", "У", "У", "Р", "Д", "?"};
    // The symbols are an array of CString objects, while the helper takes pointers, so their
    // addresses are gathered first. The temporary vector lives until the whole expression ends,
    // long enough for the span made from it. Positions 2 and 3 hold the same letter, so only the
    // index tells them apart.
    EXPECT_EQ(utf8(std::vector<const CString*>{&g_strPfErrorSymbols[0], &g_strPfErrorSymbols[1], &g_strPfErrorSymbols[2],
                                               &g_strPfErrorSymbols[3], &g_strPfErrorSymbols[4], &g_strPfErrorSymbols[5],
                                               &g_strPfErrorSymbols[6]}),
              symbols);
    EXPECT_EQ(g_strPfAnchorHGEndNorth.toUtf8(), "Конец - Север");
    EXPECT_EQ(g_strPfAnchorHGEndDirection.toUtf8(), "Конец - Направление");
    EXPECT_EQ(g_strPfAnchorObject.toUtf8(), "<ОБЪЕКТ>");
    EXPECT_EQ(g_strPfEmptyValue.toUtf8(), ".");
    // Exact equality is meant: the value marks an undefined point and is not the result of a
    // calculation, so no tolerance applies.
    EXPECT_EQ(g_ptPfUndefined2d.x, -1e20);
    EXPECT_EQ(g_ptPfUndefined2d.y, -1e20);
}
