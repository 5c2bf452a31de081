// The scripted prompts: keyword lists, the acedGet* family and the shared prompt state.

#include "db/resbuf.h"
#include "ed/EdInput.h"
#include "ed/EdInputKeywords.h"
#include "ed/EdInputQueue.h"
#include "ed/acedOutput.h"
#include "ed/acedSysVar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace edInputTest
{
using vdhost::EdInputKeywords;
using vdhost::EdInputQueue;

namespace
{
// The queue, the command line text and ERRNO are shared by all prompts, so they are reset before
// each test; a leftover answer or message would otherwise satisfy a check by accident. ANGBASE and
// ANGDIR are not reset here.
class EdInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EdInputQueue::instance().clear();
        vdhost::clearCommandLine();
        setErrno(0);
    }
    void TearDown() override { EdInputQueue::instance().clear(); }

    static EdInputQueue& queue() { return EdInputQueue::instance(); }
    // A failed ASSERT leaves this helper alone, not the test that called it.
    static void setErrno(int value)
    {
        resbuf rb{};
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(value);
        ASSERT_EQ(acedSetVar(L"ERRNO", &rb), RTNORM);
    }
    static int errnoValue()
    {
        resbuf rb{};
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
        EXPECT_EQ(acedGetVar(L"ERRNO", &rb), RTNORM);
        return rb.resval.rint;
    }
    static std::wstring lastInput()
    {
        ACHAR buffer[64] = {};
        if (acedGetInput(buffer) != RTNORM)
            return L"<none>";
        return buffer;
    }
};

// Tests the list parser by itself, without prompts, so it needs no fixture.
TEST(EdInputKeywordsTest, ListsOfTheModulesMatchByShortcutWholeWordAndGlobalName)
{
    struct Case
    {
        const wchar_t* list;
        const wchar_t* typed;
        const wchar_t* global; // null: no match
    };
    // Words before the underscore are what the user may type; those after it are the global names
    // in the same order. In "Да Нет _Yes No", "нет" matches position 1 and so answers "No". Case
    // is ignored when matching. "LType" has two capitals, so "l" is too short while "lt" and
    // "ltyp" match; "eXit" takes "x" or the whole word, not "exi".
    const Case cases[] = {
        // Capitals inside the word: the capitals alone or the whole word.
        {L"оПции oPtions _ options options", L"П", L"options"},
        {L"оПции oPtions _ options options", L"p", L"options"},
        {L"оПции oPtions _ options options", L"ОПЦИИ", L"options"},
        {L"оПции oPtions _ options options", L"опц", nullptr},
        {L"оПции oPtions _ options options", L"_options", L"options"},
        {L"оПции oPtions _ options options", L"x", nullptr},
        // Leading capitals: any prefix at least as long as the capitals.
        {L"пРимитив Р Entity поСлою С Layer _Entity Entity Entity Layer Layer Layer", L"р", L"Entity"},
        {L"пРимитив Р Entity поСлою С Layer _Entity Entity Entity Layer Layer Layer", L"ent", L"Entity"},
        {L"пРимитив Р Entity поСлою С Layer _Entity Entity Entity Layer Layer Layer", L"с", L"Layer"},
        {L"пРимитив Р Entity поСлою С Layer _Entity Entity Entity Layer Layer Layer", L" lay ", L"Layer"},
        {L"пРимитив Р Entity поСлою С Layer _Entity Entity Entity Layer Layer Layer", L"layers", nullptr},
        {L"пРимитив Р Entity поСлою С Layer _Entity Entity Entity Layer Layer Layer", L"поСЛОЮ", L"Layer"},
        {L"Yes Y Да No N Нет _Yes Yes Yes No No No", L"да", L"Yes"},
        {L"Yes Y Да No N Нет _Yes Yes Yes No No No", L"n", L"No"},
        {L"Yes Y Да No N Нет _Yes Yes Yes No No No", L"нЕт", L"No"},
        {L"LType eXit", L"lt", L"LType"},
        {L"LType eXit", L"l", nullptr},
        {L"LType eXit", L"ltyp", L"LType"},
        {L"LType eXit", L"X", L"eXit"},
        {L"LType eXit", L"exi", nullptr},
        // A global name typed without the underscore answers the keyword at its position.
        {L"Дуга Arc _Arc Arc", L"arc", L"Arc"},
        {L"Дуга Arc _Arc Arc", L"ДУГА", L"Arc"},
        // Underscore glued to the first global name.
        {L"Да Нет _Yes No", L"нет", L"No"},
    };
    for (const Case& c : cases)
    {
        EdInputKeywords keywords(c.list);
        int index = keywords.match(c.typed);
        if (c.global == nullptr)
            EXPECT_EQ(index, -1) << c.typed;
        else
        {
            // Stops the test here on -1, which must not be used as an index in the next call.
            ASSERT_GE(index, 0) << c.typed;
            EXPECT_EQ(keywords.global(index), c.global);
        }
    }
    EXPECT_EQ(EdInputKeywords(L"Да Нет _Yes No").local(1), L"Нет");
    // A null list and one of blanks both mean that there are no keywords; neither is an error.
    EXPECT_TRUE(EdInputKeywords(nullptr).empty());
    EXPECT_TRUE(EdInputKeywords(L"   ").empty());
}

TEST_F(EdInputTest, SessionAnswersPointKeywordAndCancel)
{
    queue().pushPoint(1.5, -2.0, 3.0);
    queue().pushText(L"P");
    // Nothing more: the third prompt finds the queue empty and answers cancel.
    ads_point p = {0, 0, 0};
    ASSERT_EQ(acedGetPoint(nullptr, L"\nFirst point: ", p), RTNORM);
    EXPECT_EQ(p[0], 1.5);
    EXPECT_EQ(p[1], -2.0);
    EXPECT_EQ(p[2], 3.0);

    // The "P" typed is the capital of "oPtions", the second word, so the answer is the second
    // global name.
    ASSERT_EQ(acedInitGet(0, L"оПции oPtions _ options options"), RTNORM);
    const ads_point base = {1.5, -2.0, 3.0};
    EXPECT_EQ(acedGetPoint(base, L"\nNext point or [oPtions]: ", p), RTKWORD);
    // The text handed back is the global name, not the "P" that was typed.
    EXPECT_EQ(lastInput(), L"options");

    EXPECT_EQ(acedGetPoint(base, L"\nNext point: ", p), RTCAN);
    // The cancelled prompt is recorded too, so there are three entries for two answers.
    ASSERT_EQ(queue().prompts().size(), 3u);
    EXPECT_EQ(queue().prompts()[1], L"\nNext point or [oPtions]: ");
    EXPECT_NE(vdhost::commandLineText().find(L"Next point or [oPtions]: "), std::wstring::npos);
}

TEST_F(EdInputTest, KeywordsApplyToTheNextPromptOnly)
{
    ads_point p = {0, 0, 0};
    acedInitGet(0, L"Arc");
    queue().pushText(L"a");
    EXPECT_EQ(acedGetPoint(nullptr, L"P1: ", p), RTKWORD);
    // The same text at the next prompt is not a point: the complaint is shown, the prompt
    // repeated, and the following answer read.
    queue().pushText(L"a");
    queue().pushText(L"4,5");
    ASSERT_EQ(acedGetPoint(nullptr, L"P2: ", p), RTNORM);
    EXPECT_EQ(p[0], 4.0);
    EXPECT_EQ(p[1], 5.0);
    EXPECT_EQ(p[2], 0.0); // the default drawing's elevation
    EXPECT_NE(vdhost::commandLineText().find(L"Invalid point."), std::wstring::npos);
    // Shown once for the refused "a" and once more for "4,5", all within a single acedGetPoint
    // call.
    EXPECT_EQ(std::count(queue().prompts().begin(), queue().prompts().end(), std::wstring(L"P2: ")), 2);
}

TEST_F(EdInputTest, EmptyInputAnswersNoneWithErrno52UnlessRefused)
{
    // Starts from values that no answer here supplies, so that an unwanted write would be seen.
    ads_point p = {7, 7, 7};
    queue().pushEnter();
    EXPECT_EQ(acedGetPoint(nullptr, L"P: ", p), RTNONE);
    EXPECT_EQ(errnoValue(), 52);
    EXPECT_EQ(p[0], 7.0); // untouched

    setErrno(0);
    // Now the empty answer is refused and the same call goes on to read the point queued behind
    // it.
    acedInitGet(RSG_NONULL, nullptr);
    queue().pushEnter();
    queue().pushPoint(1, 2);
    EXPECT_EQ(acedGetPoint(nullptr, L"P: ", p), RTNORM);
    EXPECT_EQ(p[1], 2.0);

    // Filled beforehand to show that an empty answer clears the keyword buffer, whereas the point
    // above kept its old value.
    ACHAR kw[32] = L"x";
    acedInitGet(0, L"Yes No");
    queue().pushEnter();
    EXPECT_EQ(acedGetKword(L"? ", kw), RTNONE);
    EXPECT_STREQ(kw, L"");
}

TEST_F(EdInputTest, NumbersHonourTheInitGetFlags)
{
    double r = -1.0;
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    // One call reads all four answers: 0.0 is refused as zero, -1 as negative and "abc" as no
    // number, each with its own message. The last is accepted despite the blanks around it and
    // gives 25.
    queue().pushReal(0.0);
    queue().pushText(L"-1");
    queue().pushText(L"abc");
    queue().pushText(L" 2.5e1 ");
    ASSERT_EQ(acedGetReal(L"R: ", &r), RTNORM);
    EXPECT_EQ(r, 25.0);
    const std::wstring& out = vdhost::commandLineText();
    EXPECT_NE(out.find(L"nonzero"), std::wstring::npos);
    EXPECT_NE(out.find(L"positive"), std::wstring::npos);
    EXPECT_NE(out.find(L"Requires numeric value."), std::wstring::npos);

    // Flags were for that prompt only: zero is accepted now.
    queue().pushInt(0);
    ASSERT_EQ(acedGetReal(L"R: ", &r), RTNORM);
    EXPECT_EQ(r, 0.0);

    int i = 0;
    // Three refusals, then an answer: 2.5 is not whole, 40000 is above the 16-bit maximum of
    // 32767, and "1,5" is not an integer. The lowest 16-bit value, -32768, is still accepted,
    // although the result is stored in an int.
    queue().pushReal(2.5);
    queue().pushText(L"40000");
    queue().pushText(L"1,5");
    queue().pushText(L"-32768");
    ASSERT_EQ(acedGetInt(L"I: ", &i), RTNORM);
    EXPECT_EQ(i, -32768);

    acedInitGet(0, L"Default");
    queue().pushText(L"d");
    EXPECT_EQ(acedGetInt(L"I: ", &i), RTKWORD);
    EXPECT_EQ(lastInput(), L"Default");
}

TEST_F(EdInputTest, WordsThatLookLikeSpecialNumbersAreNotNumbers)
{
    // None of these is a number at a prompt; the last line is.
    double r = -1.0;
    // All seven must be refused, or r would not end up as 3. "1e999" is written like a number but
    // is too large for a double; one leading sign is allowed, two are not.
    for (const wchar_t* typed : {L"nan", L"INF", L"-infinity", L"+", L"++2", L"+-2", L"1e999"})
        queue().pushText(typed);
    queue().pushText(L"+3");
    ASSERT_EQ(acedGetReal(L"R: ", &r), RTNORM);
    EXPECT_EQ(r, 3.0);

    // So a keyword of that spelling is reachable.
    acedInitGet(0, L"Inf Nan");
    queue().pushText(L"inf");
    EXPECT_EQ(acedGetReal(L"R: ", &r), RTKWORD);
    EXPECT_EQ(lastInput(), L"Inf");
    ads_point p;
    // Coordinates follow the same rule: the first text is refused as a whole and the prompt reads
    // the next one.
    queue().pushText(L"nan,1");
    queue().pushText(L"2,1");
    ASSERT_EQ(acedGetPoint(nullptr, L"P: ", p), RTNORM);
    EXPECT_EQ(p[0], 2.0);
}

TEST_F(EdInputTest, DistancesAndAnglesFromNumbersOrPoints)
{
    const double pi = std::numbers::pi;
    struct Case
    {
        // The three functions share this signature, so one loop can run them all from the table.
        int (*get)(const ads_point, const ACHAR*, ads_real*);
        bool withBase;
        int flags;
        std::vector<vdhost::EdInputEvent> answers;
        double expected;
    };
    using E = vdhost::EdInputEvent;
    // From (1, 1, 0) to (4, 5, 12) the differences are 3, 4 and 12, so the distance is 13; RSG_2D
    // drops Z and leaves 5. Typed angles are in degrees, while a queued real is taken as radians.
    // Negative angles are brought into the range from 0 to a full turn: -90 degrees becomes 3 * pi
    // / 2. From (2, 2) to (1, 3) the direction is (-1, 1), hence 3 * pi / 4.
    const Case cases[] = {
        {&acedGetDist, true, 0, {E::makePoint({3, 4, 0})}, 5.0},
        {&acedGetDist, false, 0, {E::makePoint({1, 1, 0}), E::makePoint({4, 5, 12})}, 13.0},
        {&acedGetDist, false, RSG_2D, {E::makePoint({1, 1, 0}), E::makePoint({4, 5, 12})}, 5.0},
        {&acedGetDist, false, 0, {E::makeText(L"2.5")}, 2.5},
        {&acedGetDist, true, 0, {E::makeText(L"6,8")}, 10.0},
        {&acedGetAngle, true, 0, {E::makePoint({0, 1, 0})}, pi / 2},
        {&acedGetAngle, true, 0, {E::makePoint({0, -1, 0})}, 3 * pi / 2},
        {&acedGetAngle, false, 0, {E::makeText(L"90")}, pi / 2},
        {&acedGetAngle, false, 0, {E::makeText(L"-90")}, 3 * pi / 2},
        {&acedGetOrient, false, 0, {E::makeReal(pi / 4)}, pi / 4},
        {&acedGetOrient, false, 0, {E::makePoint({2, 2, 0}), E::makePoint({1, 3, 0})}, 3 * pi / 4},
    };
    for (const Case& c : cases)
    {
        queue().clear();
        for (const E& e : c.answers)
            queue().push(e);
        const ads_point base = {0, 0, 0};
        double r = -99.0;
        // Set again in each round because the flags hold for one prompt only.
        acedInitGet(c.flags, nullptr);
        ASSERT_EQ(c.get(c.withBase ? base : nullptr, L"? ", &r), RTNORM) << c.expected;
        EXPECT_NEAR(r, c.expected, 1e-12);
        // An empty queue proves that both points were read in the rows that have two.
        EXPECT_TRUE(queue().empty());
    }

    // Without a base the second point is asked for: a cancel there cancels the prompt.
    queue().clear();
    queue().pushPoint(0, 0);
    double r = 0.0;
    EXPECT_EQ(acedGetDist(nullptr, L"Distance: ", &r), RTCAN);
    EXPECT_EQ(queue().prompts().back(), L"\nSecond point: ");
}

TEST_F(EdInputTest, AnglesFollowAngbaseAndAngdir)
{
    const double pi = std::numbers::pi;
    // Takes the resbuf by value, so the variable receives the address of a copy and the caller's
    // one can be changed for the next call.
    auto setVar = [](const wchar_t* name, resbuf rb) { ASSERT_EQ(acedSetVar(name, &rb), RTNORM); };
    resbuf base{};
    base.restype = RTREAL;
    base.resval.rreal = pi / 2;
    resbuf dir{};
    dir.restype = RTSHORT;
    setVar(L"ANGBASE", base);
    const ads_point origin = {0, 0, 0};
    struct Case
    {
        int (*get)(const ads_point, const ACHAR*, ads_real*);
        short angdir;
        vdhost::EdInputEvent answer;
        double expected;
    };
    using E = vdhost::EdInputEvent;
    // ANGBASE is 90 degrees here. The point (1, 0, 0) lies at 0, which is -90 from the base and so
    // 270. Typed 90 with ANGDIR 0 is 90 + 90 = 180 as an orientation; with ANGDIR 1 it is 90 - 90
    // = 0, and as a relative angle -90, again 270.
    const Case cases[] = {
        // A point: getAngle is relative to ANGBASE, getOrient absolute.
        {&acedGetAngle, 0, E::makePoint({0, 1, 0}), 0.0},
        {&acedGetOrient, 0, E::makePoint({0, 1, 0}), pi / 2},
        {&acedGetAngle, 0, E::makePoint({1, 0, 0}), 3 * pi / 2},
        // Typed degrees are read from ANGBASE in the ANGDIR sense.
        {&acedGetAngle, 0, E::makeText(L"90"), pi / 2},
        {&acedGetOrient, 0, E::makeText(L"90"), pi},
        {&acedGetAngle, 1, E::makeText(L"90"), 3 * pi / 2},
        {&acedGetOrient, 1, E::makeText(L"90"), 0.0},
    };
    for (const Case& c : cases)
    {
        dir.resval.rint = c.angdir;
        setVar(L"ANGDIR", dir);
        queue().push(c.answer);
        double r = -1.0;
        ASSERT_EQ(c.get(origin, L"A: ", &r), RTNORM);
        // The difference of addresses is the row's index in the table, printed on failure.
        EXPECT_NEAR(r, c.expected, 1e-12) << (&c - cases);
    }
    // Both variables go back to 0 because the fixture does not restore them, and later angle
    // prompts would be measured from the wrong base.
    base.resval.rreal = 0.0;
    dir.resval.rint = 0;
    setVar(L"ANGBASE", base);
    setVar(L"ANGDIR", dir);
}

TEST_F(EdInputTest, StringsKeywordsAndTruncation)
{
    ACHAR s[133] = {};
    // With 0 as the first argument the string ends at the first blank; with 1 blanks belong to it.
    // An empty answer here is a normal result with empty text, not RTNONE as at the other prompts.
    queue().pushText(L"two words");
    ASSERT_EQ(acedGetString(0, L"S: ", s), RTNORM);
    EXPECT_STREQ(s, L"two");
    queue().pushText(L"two words");
    ASSERT_EQ(acedGetString(1, L"S: ", s), RTNORM);
    EXPECT_STREQ(s, L"two words");
    queue().pushEnter();
    ASSERT_EQ(acedGetString(1, L"S: ", s), RTNORM);
    EXPECT_STREQ(s, L"");

    // Room for three characters and the terminator: the text is cut to fit and still ended
    // properly, and the return code reports the loss.
    ACHAR small[4] = {};
    queue().pushText(L"abcdef");
    EXPECT_EQ(acedGetString(1, L"S: ", small, 4), RTINPUTTRUNCATED);
    EXPECT_STREQ(small, L"abc");

    // "maybe" is refused and the prompt repeated; "нет" then matches the sixth word, whose global
    // name is the sixth after the underscore, "No".
    acedInitGet(0, L"Yes Y Да No N Нет _Yes Yes Yes No No No");
    queue().pushText(L"maybe");
    queue().pushText(L"нет");
    ASSERT_EQ(acedGetKword(L"? ", s), RTNORM);
    EXPECT_STREQ(s, L"No");
    EXPECT_NE(vdhost::commandLineText().find(L"Invalid option keyword."), std::wstring::npos);

    // RSG_OTHER: any text comes back, as RTKWORD at other prompts.
    acedInitGet(RSG_OTHER, L"Yes");
    queue().pushText(L"whatever");
    ads_point p;
    EXPECT_EQ(acedGetPoint(nullptr, L"P: ", p), RTKWORD);
    EXPECT_EQ(lastInput(), L"whatever");

    // A missing result buffer is reported as an error, not as a cancel.
    EXPECT_EQ(acedGetKword(L"? ", nullptr), RTERROR);
}
} // namespace
} // namespace edInputTest
