/*
 * Matches a string against a wild-card pattern in three stages. The pattern is split at its
 * commas, each alternative is turned into tokens that each stand for one character or a star, and
 * the tokens are run over the string in a table of reachable positions. The first alternative that
 * matches ends the search. The splitter and the tokenizer must agree on escapes and brackets, or a
 * comma would be cut out of the middle of a set.
 */
#include "ed/EdSelectionWcMatch.h"

#include "db/resbuf.h"
#include "win/WinString.h"

#include <cwctype>
#include <string_view>
#include <vector>

namespace vdhost
{
namespace
{
// One pattern element; every kind but kStar consumes exactly one character. ch is used by
// kLiteral, ranges and negated by kSet.
struct Token
{
    enum Kind
    {
        kLiteral,
        kAny,
        kDigit,
        kLetter,
        kNonAlnum,
        kStar,
        kSet
    } kind = kLiteral;
    wchar_t ch = 0;
    bool negated = false;
    std::vector<std::pair<wchar_t, wchar_t>> ranges; // kSet
};

bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// A character with two cases is a letter whatever the locale; iswalpha, which depends on the C
// locale, is needed only for scripts without case.
bool isLetter(wchar_t c)
{
    return toUpper(c) != toLower(c) || std::iswalpha(static_cast<wint_t>(c)) != 0;
}

wchar_t fold(wchar_t c, bool ignoreCase)
{
    return ignoreCase ? toLower(c) : c;
}

// Splits the pattern at unescaped commas outside brackets. A bracket reaches to the next ']'
// and one with no ']' after it is a plain '[', as tokenize reads them.
std::vector<std::wstring_view> alternatives(std::wstring_view pattern)
{
    std::vector<std::wstring_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        wchar_t c = pattern[i];
        // The escaped character is stepped over, so "a`,b,c" splits into "a`,b" and "c".
        if (c == L'`')
            ++i;
        else if (c == L'[')
        {
            const size_t close = pattern.find(L']', i + 1);
            if (close != std::wstring_view::npos)
                i = close;
        }
        else if (c == L',')
        {
            parts.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest is added even when empty, so an empty pattern still gives one alternative, and "a,"
    // also matches the empty string.
    parts.push_back(pattern.substr(start));
    return parts;
}

std::vector<Token> tokenize(std::wstring_view p, bool ignoreCase)
{
    std::vector<Token> tokens;
    for (size_t i = 0; i < p.size(); ++i)
    {
        Token t;
        wchar_t c = p[i];
        switch (c)
        {
        case L'#':
            t.kind = Token::kDigit;
            break;
        case L'@':
            t.kind = Token::kLetter;
            break;
        case L'.':
            t.kind = Token::kNonAlnum;
            break;
        case L'*':
            t.kind = Token::kStar;
            break;
        case L'?':
            t.kind = Token::kAny;
            break;
        case L'`':
            // A trailing escape stands for itself.
            t.ch = fold(i + 1 < p.size() ? p[++i] : L'`', ignoreCase);
            break;
        case L'[':
        {
            size_t close = p.find(L']', i + 1);
            if (close == std::wstring_view::npos)
            {
                t.ch = L'[';
                break;
            }
            t.kind = Token::kSet;
            size_t j = i + 1;
            // Only a tilde directly after the bracket negates; further on it is a listed
            // character.
            if (j < close && p[j] == L'~')
            {
                t.negated = true;
                ++j;
            }
            for (; j < close; ++j)
            {
                wchar_t lo = p[j];
                if (lo == L'`' && j + 1 < close)
                    lo = p[++j];
                wchar_t hi = lo;
                // A range needs a character after the dash and before the bracket: "[a-c]" gives
                // the pair a to c, while "[a-]" lists a and the dash as two single characters.
                if (j + 2 < close && p[j + 1] == L'-')
                {
                    hi = p[j + 2];
                    j += 2;
                }
                // The ends are folded as the tested character will be, so with ignoreCase "[A-Z]"
                // is held as a to z.
                t.ranges.emplace_back(fold(lo, ignoreCase), fold(hi, ignoreCase));
            }
            i = close;
            break;
        }
        default:
            t.ch = fold(c, ignoreCase);
            break;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

bool tokenMatches(const Token& t, wchar_t c, bool ignoreCase)
{
    switch (t.kind)
    {
    case Token::kLiteral:
        return fold(c, ignoreCase) == t.ch;
    case Token::kAny:
        return true;
    case Token::kDigit:
        return isDigit(c);
    case Token::kLetter:
        return isLetter(c);
    case Token::kNonAlnum:
        return !isDigit(c) && !isLetter(c);
    case Token::kSet:
    {
        wchar_t f = fold(c, ignoreCase);
        bool in = false;
        for (const auto& [lo, hi] : t.ranges)
            if (f >= lo && f <= hi)
                in = true;
        // An empty set "[]" therefore matches no character, and "[~]" matches any one.
        return in != t.negated;
    }
    case Token::kStar:
        break;
    }
    return false;
}

// Dynamic programming over (token, character): linear in pattern x string, no backtracking.
bool matchTokens(const std::vector<Token>& tokens, std::wstring_view s, bool ignoreCase)
{
    // row[j] tells whether the tokens so far can consume exactly the first j characters. For "A*"
    // on "AB" it goes from 1,0,0 to 0,1,0 after the A and to 0,1,1 after the star; the last cell
    // is the answer.
    std::vector<char> row(s.size() + 1, 0);
    row[0] = 1;
    for (const Token& t : tokens)
    {
        std::vector<char> next(s.size() + 1, 0);
        if (t.kind == Token::kStar)
        {
            // A star may consume nothing or more, so every position from the first reachable one
            // onward becomes reachable.
            char reached = 0;
            for (size_t j = 0; j <= s.size(); ++j)
            {
                reached = reached || row[j];
                next[j] = reached;
            }
        }
        else
        {
            for (size_t j = 0; j < s.size(); ++j)
                if (row[j] && tokenMatches(t, s[j], ignoreCase))
                    next[j + 1] = 1;
        }
        row.swap(next);
    }
    return row[s.size()] != 0;
}
} // namespace

bool wcMatch(const wchar_t* string, const wchar_t* pattern, bool ignoreCase)
{
    if (string == nullptr || pattern == nullptr)
        return false;
    std::wstring_view s(string);
    for (std::wstring_view alt : alternatives(pattern))
    {
        // The tilde turns round the result of the whole alternative, so "~" alone matches every
        // string but the empty one. Only one is removed; a second is a literal.
        bool negated = !alt.empty() && alt[0] == L'~';
        if (negated)
            alt.remove_prefix(1);
        if (matchTokens(tokenize(alt, ignoreCase), s, ignoreCase) != negated)
            return true;
    }
    return false;
}

std::wstring wcLiteral(std::wstring_view name)
{
    // The dash and closing bracket are ordinary outside a set, and escaping them there changes
    // nothing.
    static constexpr std::wstring_view kPatternCharacters = L"#@.*?~[]-,`";
    std::wstring pattern;
    pattern.reserve(name.size());
    for (const wchar_t c : name)
    {
        if (kPatternCharacters.find(c) != std::wstring_view::npos)
            pattern += L'`';
        pattern += c;
    }
    return pattern;
}
} // namespace vdhost

int acutWcMatch(const ACHAR* string, const ACHAR* pattern)
{
    return vdhost::wcMatch(string, pattern, false) ? RTNORM : RTERROR;
}

int acutWcMatchEx(const ACHAR* string, const ACHAR* pattern, bool ignoreCase)
{
    return vdhost::wcMatch(string, pattern, ignoreCase) ? RTNORM : RTERROR;
}
