// The feature captions are stored in drawings as the value names of label tokens: each list is
// compared byte for byte, in order, with a UTF-8 fixture, and the few texts whose odd spelling
// or blanks are deliberate are checked on their own.

#include "VdAgConstants.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace
{
// Both vectors keep file order and duplicates, so comparing them with a registered list also
// catches a reordered or repeated caption.
struct CaptionList
{
    std::vector<std::string> captions;
    std::vector<std::string> anchors; // "caption number"
};

// Sections "[name]", then one caption per line and "@caption number" for an anchor; "#" lines
// and blank lines are skipped.
std::map<std::string, CaptionList> readFixture()
{
    // Binary mode leaves every byte as stored: a carriage return before the line feed would stay
    // in the line, so "[name]" would no longer end in "]" and would not open a section. A file
    // that cannot be opened gives an empty map, which the caller's size check reports.
    std::ifstream in(std::string(VD_TEST_DATA_DIR) + "/VdAlgObjects/featureCaptions.txt", std::ios::binary);
    std::map<std::string, CaptionList> lists;
    std::string line;
    // Points into the map, whose elements do not move when later sections are inserted. While it
    // is null, before the first section line, captions and anchors are dropped.
    CaptionList* current = nullptr;
    while (std::getline(in, line))
    {
        // The empty test must come first, because the character reads here and below need at least
        // one character.
        if (line.empty() || line[0] == '#')
            continue;
        // "[LabelSetPI]" has 12 characters, so the 10 after the bracket form the key. A name met
        // twice continues the same list.
        if (line.front() == '[' && line.back() == ']')
            current = &lists[line.substr(1, line.size() - 2)];
        else if (current != nullptr && line[0] == '@')
            current->anchors.push_back(line.substr(1));
        else if (current != nullptr)
            current->captions.push_back(line);
    }
    return lists;
}

std::vector<std::string> utf8(std::span<const wchar_t* const> captions)
{
    std::vector<std::string> out;
    for (const wchar_t* caption : captions)
        out.push_back(CString(caption).toUtf8());
    return out;
}

// Each anchor becomes its caption, one blank and its number, the form a fixture line has once its
// "@" is cut off: "@X 3" is read as "X 3".
std::vector<std::string> utf8(std::span<const VdAgAnchorCaption> anchors)
{
    std::vector<std::string> out;
    for (const VdAgAnchorCaption& anchor : anchors)
        out.push_back(CString(anchor.caption).toUtf8() + " " + std::to_string(anchor.number));
    return out;
}

// The spans only view the global arrays, and the name must equal the fixture's section name
// exactly.
struct Registered
{
    const char* name;
    std::span<const wchar_t* const> captions;
    std::span<const VdAgAnchorCaption> anchors;
};
} // namespace

TEST(VdAgConstants, EveryCaptionListMatchesTheFixtureByteForByte)
{
    const std::map<std::string, CaptionList> fixture = readFixture();
    const Registered registered[] = {
        {"LabelSetPI", g_arrAgLabelSetPICaptions, g_arrAgLabelSetPIAnchors},
        {"LabelSetSO", g_arrAgLabelSetSOCaptions, g_arrAgLabelSetSOAnchors},
        {"LabelSetPointOn", g_arrAgLabelSetPointOnCaptions, g_arrAgLabelSetPointOnAnchors},
        {"LabelSetTangent", g_arrAgLabelSetTangentCaptions, g_arrAgLabelSetTangentAnchors},
        {"LabelSetCurve", g_arrAgLabelSetCurveCaptions, g_arrAgLabelSetCurveAnchors},
        {"LabelSetSpiral", g_arrAgLabelSetSpiralCaptions, g_arrAgLabelSetSpiralAnchors},
        {"LabelSetBreak", g_arrAgLabelSetBreakCaptions, g_arrAgLabelSetBreakAnchors},
        {"GeneratorStation", g_arrAgGeneratorStationCaptions, g_arrAgGeneratorStationAnchors},
        {"GeneratorPI", g_arrAgGeneratorPICaptions, g_arrAgGeneratorPIAnchors},
        {"GeneratorEquation", g_arrAgGeneratorEquationCaptions, g_arrAgGeneratorEquationAnchors},
        {"GeneratorProfileVGP", g_arrAgGeneratorProfileVGPCaptions, g_arrAgGeneratorProfileVGPAnchors},
        {"GeneratorProfilePVI", g_arrAgGeneratorProfilePVICaptions, g_arrAgGeneratorProfilePVIAnchors},
        {"LabelSetTangentAnswered", g_arrAgLabelSetTangentAnswered, {}},
        {"LabelSetCurveAnswered", g_arrAgLabelSetCurveAnswered, {}},
        {"GeneratorPIAnswered", g_arrAgGeneratorPIAnswered, {}},
        {"GeneratorEquationAnswered", g_arrAgGeneratorEquationAnswered, {}},
    };
    // The names below are distinct, so equal counts plus a successful lookup of each one prove
    // that no fixture section is left uncompared.
    ASSERT_EQ(fixture.size(), std::size(registered));
    for (const Registered& list : registered)
    {
        // Adds the list's name to any failure message, since the loop runs the same checks for
        // every list.
        SCOPED_TRACE(list.name);
        const auto found = fixture.find(list.name);
        // Must stop the test here, as the next lines dereference the iterator.
        ASSERT_NE(found, fixture.end());
        EXPECT_EQ(utf8(list.captions), found->second.captions);
        EXPECT_EQ(utf8(list.anchors), found->second.anchors);
    }
}

TEST(VdAgConstants, TheGeneratorPIListIsTheLabelSetPIListWithTheAlignmentCaptionsFirst)
{
    // Six point and alignment captions in another order, then the label set's PI captions from
    // "ВУ - Номер" to the end.
    const std::vector<std::string> set = utf8(g_arrAgLabelSetPICaptions);
    const std::vector<std::string> generator = utf8(g_arrAgGeneratorPICaptions);
    // Fatal checks, because the offsets and indexes below rely on these sizes; 82 less the first 6
    // leaves 76 captions to compare.
    ASSERT_EQ(set.size(), 82u);
    ASSERT_EQ(generator.size(), 82u);
    EXPECT_EQ(std::vector<std::string>(set.begin() + 6, set.end()),
              std::vector<std::string>(generator.begin() + 6, generator.end()));
    // The comparison above skips the first six entries, so these spot checks show that the two
    // lists differ there, as at index 4.
    EXPECT_EQ(generator[0], "Название точки");
    EXPECT_EQ(generator[4], "Значение пикета");
    EXPECT_EQ(set[4], "Название трассы");
}

TEST(VdAgConstants, DeliberateSpellingsBlanksAndLettersStayAsStored)
{
    EXPECT_EQ(CString(g_arrAgLabelSetPICaptions[29]).toUtf8(), "Клотоида 1 - Начала - Радиус");
    EXPECT_EQ(CString(g_arrAgGeneratorEquationCaptions[1]).toUtf8(), "Растояние до точки начала");
    EXPECT_EQ(CString(g_arrAgLabelSetTangentAnchors[0].caption).toUtf8(), "Точка на сегмента");
    EXPECT_EQ(CString(g_arrAgGeneratorEquationAnswered[0]).toUtf8(), "Растояние точки конца");
    EXPECT_EQ(g_strAgFeatureCurveAngleOld.toUtf8(), "Угол поворота");
    EXPECT_EQ(g_strAgFeatureCurveAngle.toUtf8(), "Угол кривой");
    EXPECT_EQ(g_strAgCorridorCodeDefault.toUtf8(), "<ПО УМОЛЧАНИЮ>");
    EXPECT_EQ(g_strAgCorridorCodeNone.toUtf8(), "<БЕЗ КОДА>");
    // The seven violation symbols: codes 2 and 3 share one, code 6 is the ASCII question mark.
    EXPECT_EQ(g_strAgViolationSymbols[2], g_strAgViolationSymbols[3]);
    EXPECT_EQ(g_strAgViolationSymbols[6].toUtf8(), "?");
    EXPECT_TRUE(g_ptAgUndefined2d.isEqualTo(AcGePoint2d(-1e20, -1e20)));
    // Shows that the comparison can also fail, so the check before it does not hold for just any
    // point.
    EXPECT_FALSE(g_ptAgUndefined2d.isEqualTo(AcGePoint2d(0.0, 0.0)));
}
