#pragma once
// The host's wild-card match, used by selection filters (group 0 type names, group 8 layer
// names, ...) and offered to the modules.
//
// Pattern characters:
//   #      one digit                    @   one letter (Latin, Greek, Cyrillic, ...)
//   .      one character that is neither a letter nor a digit
//   *      any sequence, empty included ?   any one character
//   ~      at the start of an alternative: anything that does not match the rest
//   [...]  one of the characters listed, with ranges "a-z"; [~...] one character not listed
//   `      the next character is taken literally ("`#", "`,", "`*")
//   ,      separates alternatives; the string matches when one alternative matches
// Every other character stands for itself, so "A-B" matches only "A-B" (not "A.B").
// An empty pattern matches only the empty string.

#include "rx/AdeskTypes.h"

// Case-sensitive match: RTNORM when string matches pattern, RTERROR otherwise (also for null).
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);
// With ignoreCase the comparison folds case (Cyrillic included).
int acutWcMatchEx(const ACHAR* string, const ACHAR* pattern, bool ignoreCase);

#include <string>
#include <string_view>

namespace vdhost
{
bool wcMatch(const wchar_t* string, const wchar_t* pattern, bool ignoreCase);
// The pattern that matches exactly `name`: every pattern character in it taken literally.
std::wstring wcLiteral(std::wstring_view name);
}
