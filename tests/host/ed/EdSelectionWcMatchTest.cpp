// The host's wild-card match.

#include "db/resbuf.h"
#include "ed/EdSelectionWcMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edSelectionWcMatchTest
{
namespace
{
// Runs each row through the case-sensitive match, which has to cover the whole string.
TEST(EdSelectionWcMatchTest, PatternCharacters)
{
    struct Case
    {
        const wchar_t* string;
        const wchar_t* pattern;
        bool matches;
    };
    // A pattern that starts with "~" is negated as a whole, while "~" just inside brackets negates
    // only that set. Commas part alternatives unless they are escaped or stand within a closed
    // set: "[a,]`," reads as one character out of "a" and ",", then a plain comma, and so takes
    // "a,".
    const Case cases[] = {
        // '-' is an ordinary character; '.' is one character that is neither letter nor digit.
        {L"A.B", L"A-B", false},
        {L"A-B", L"A-B", true},
        {L"A.B", L"A.B", true},
        {L"A-B", L"A.B", true},
        {L"A_B", L"A.B", true},
        {L"AXB", L"A.B", false},
        {L"A5B", L"A.B", false},
        {L"AЖB", L"A.B", false},
        {L"A.B", L"A?B", true},
        {L"A.B", L"A`.B", true},
        {L"A-B", L"A`.B", false},
        {L"Layer12", L"Layer##", true},
        {L"Layer1x", L"Layer##", false},
        {L"xЖ", L"x@", true},
        {L"x1", L"x@", false},
        {L"", L"*", true},
        {L"anything", L"*", true},
        {L"", L"", true},
        {L"a", L"", false},
        {L"VDDBPOLYLINEPARAM", L"VDDB*PARAM", true},
        {L"VDDBPOLYLINE", L"VDDB*PARAM", false},
        {L"aXbXc", L"*X*X*", true},
        {L"aXb", L"*X*X*", false},
        {L"b", L"[abc]", true},
        {L"d", L"[abc]", false},
        {L"d", L"[~abc]", true},
        {L"m", L"[a-z]", true},
        {L"M", L"[a-z]", false},
        {L"-", L"[a`-z]", true},
        {L"LINE", L"ARC,LINE,CIRCLE", true},
        {L"SPLINE", L"ARC,LINE,CIRCLE", false},
        {L"A,B", L"A`,B", true},
        {L"A", L"A`,B", false},
        {L"B", L"~A*", true},
        {L"AB", L"~A*", false},
        {L"#", L"`#", true},
        {L"1", L"`#", false},
        {L"*", L"`*", true},
        {L"x", L"`*", false},
        // A '[' with no ']' after it is a plain character, and the comma after it still
        // separates alternatives; a trailing '`' stands for itself.
        {L"[A", L"[A,B", true},
        {L"B", L"[A,B", true},
        {L"[A,B", L"[A,B", false},
        {L"[", L"[", true},
        {L"x`", L"x`", true},
        {L"x", L"x`", false},
        {L"a,", L"[a,]`,", true},
    };
    // A failure prints the length of the string and the row's index in the table, not the wide
    // text itself.
    for (const Case& c : cases)
        EXPECT_EQ(acutWcMatch(c.string, c.pattern), c.matches ? RTNORM : RTERROR)
            << "'" << std::wstring(c.string).size() << "' pattern index " << (&c - cases);
}

// The literal pattern of a name matches that name and nothing else, whatever pattern characters
// it holds.
TEST(EdSelectionWcMatchTest, ALiteralPatternMatchesExactlyItsName)
{
    const std::wstring special = L"#@.*?~[]-,`";
    std::vector<std::wstring> names = {L"", L"Layer 1", L"~*", L"[a-z]", L"``", L"a,b", L"Слой #2 (план)"};
    for (const wchar_t c : special)
    {
        // Each special character is tried alone, between two letters and doubled; for the star
        // that gives "*", "x*y" and "**".
        names.push_back(std::wstring(1, c));
        names.push_back(std::wstring(L"x") + c + L"y");
        names.push_back(std::wstring(1, c) + c);
    }
    // Replacements include the special characters as well as plain letters, a digit, a space and a
    // Cyrillic letter, so a pattern that left one of them active would be caught.
    const std::wstring others = special + L"xyzX5 Й";
    for (const std::wstring& name : names)
    {
        const std::wstring pattern = vdhost::wcLiteral(name);
        EXPECT_EQ(acutWcMatch(name.c_str(), pattern.c_str()), RTNORM) << std::string(name.begin(), name.end());
        // Any one character changed, added or dropped: no match.
        for (std::size_t i = 0; i < name.size(); ++i)
            for (const wchar_t other : others)
            {
                // Putting the same character back would give the name itself, which must match.
                if (other == name[i])
                    continue;
                std::wstring changed = name;
                changed[i] = other;
                // For the name "*", for example, the changed string "x" would match if the star
                // were not escaped.
                EXPECT_NE(acutWcMatch(changed.c_str(), pattern.c_str()), RTNORM);
            }
        for (const wchar_t other : others)
            EXPECT_NE(acutWcMatch((name + other).c_str(), pattern.c_str()), RTNORM);
        // Only the first character is dropped. The empty name is left out because substr(1) would
        // throw on it.
        if (!name.empty())
        {
            EXPECT_NE(acutWcMatch(name.substr(1).c_str(), pattern.c_str()), RTNORM);
        }
    }
}

TEST(EdSelectionWcMatchTest, CaseFoldingIsOptional)
{
    EXPECT_EQ(acutWcMatch(L"layer", L"LAYER"), RTERROR);
    // The third argument turns case folding on; it also reaches Cyrillic letters and the ranges
    // within brackets, as the next two checks show.
    EXPECT_EQ(acutWcMatchEx(L"layer", L"LAYER", true), RTNORM);
    EXPECT_EQ(acutWcMatchEx(L"слой-А", L"СЛОЙ-*", true), RTNORM);
    EXPECT_EQ(acutWcMatchEx(L"b", L"[A-C]", true), RTNORM);
    // A null string or pattern is a failed match, even against "*".
    EXPECT_EQ(acutWcMatch(nullptr, L"*"), RTERROR);
    EXPECT_EQ(acutWcMatch(L"x", nullptr), RTERROR);
}

TEST(EdSelectionWcMatchTest, ManyStarsStayLinear)
{
    // A backtracking matcher would take exponential time here; the answer is what counts.
    std::wstring s(200, L'a');
    std::wstring p;
    // Gives forty "*a" pairs with a "b" to follow. The 200 letters "a" hold no "b", so every way
    // of sharing them out among the stars fails.
    for (int i = 0; i < 40; ++i)
        p += L"*a";
    p += L"b";
    EXPECT_EQ(acutWcMatch(s.c_str(), p.c_str()), RTERROR);
    s += L'b';
    // With the "b" in place, forty of the letters meet the pattern's own and the stars take up the
    // other 160.
    EXPECT_EQ(acutWcMatch(s.c_str(), p.c_str()), RTNORM);
}
} // namespace
} // namespace edSelectionWcMatchTest
