#pragma once
// Text encodings and locale-independent case handling.
//
// Inside the process every string is wide (wchar_t, one UTF-32 code point per unit on this
// platform). Stored and exchanged text keeps its own encoding: UTF-8 for text files,
// UTF-16LE in MFC archives, and Windows-1251 for legacy Russian files. Case folding covers
// Latin (ASCII, Latin-1, Latin Extended-A), Greek and Cyrillic and never depends on the
// process locale.

#include "win/WinTypes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Code pages understood by MultiByteToWideChar and WideCharToMultiByte. CP_ACP, the "ANSI"
// code page, is UTF-8 on this platform.
#define CP_ACP 0
#define CP_UTF8 65001
#define CP_1251 1251

// Conversion flags: with these an invalid source sequence fails the call (result 0) instead
// of becoming U+FFFD or the default character.
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

// Win32 conversions. With cchWideChar (cbMultiByte) 0 they return the size needed; with
// cbMultiByte (cchWideChar) -1 the source is NUL-terminated and the terminator is counted.
// An unknown code page, a null or empty source or a too small buffer returns 0. For 1251 an
// unmappable character becomes `defaultChar` ('?' when null) and sets *usedDefaultChar; for
// UTF-8 both are accepted and ignored (*usedDefaultChar is set FALSE), since the ANSI code
// page callers pass them for is UTF-8 here.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int cbMultiByte, LPWSTR dest,
                        int cchWideChar);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int cchWideChar, LPSTR dest,
                        int cbMultiByte, LPCSTR defaultChar, BOOL* usedDefaultChar);

// Case mapping in place; the results are the pointer passed (as in Win32). A "pointer" whose
// high bits are zero carries one character in its low word and the mapped character is
// returned the same way.
LPWSTR CharUpperW(LPWSTR text);
LPWSTR CharLowerW(LPWSTR text);
// Case-insensitive (lower-case fold) and ordinal comparisons: -1, 0 or 1. A null string
// compares as an empty one.
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
int lstrcmpW(LPCWSTR a, LPCWSTR b);

namespace vdhost
{
// UTF-8 <-> wide. Malformed UTF-8 (bad lead or continuation bytes, overlong forms,
// surrogates, values above U+10FFFF) decodes to U+FFFD per maximal bad subsequence.
std::wstring utf8ToWide(std::string_view bytes);
std::string wideToUtf8(std::wstring_view text);
bool isValidUtf8(std::string_view bytes);

// UTF-16 <-> wide. Code points above U+FFFF become surrogate pairs; an unpaired surrogate
// decodes to U+FFFD.
std::u16string wideToUtf16(std::wstring_view text);
std::wstring utf16ToWide(std::u16string_view text);

// Windows-1251 <-> wide. Characters with no 1251 form encode as `replacement`. The byte 0x98,
// unassigned in 1251, maps to U+0098 and back, as Windows does, so every byte round-trips.
std::wstring cp1251ToWide(std::string_view bytes);
std::string wideToCp1251(std::wstring_view text, char replacement = '?');

// The text of a file read as bytes: UTF-8 (a leading BOM dropped) when the bytes are valid
// UTF-8, otherwise Windows-1251.
std::wstring decodeText(std::string_view bytes);

// The lines of a text: it is cut at each LF, and a CR ending a line (before its LF or at the
// end of the text) is dropped; a CR inside a line is part of it. The last line counts without
// a line end; an empty text, or the empty rest after a final LF, is no line. The lines are
// views into `text`.
std::vector<std::string_view> splitLines(std::string_view text);
std::vector<std::wstring_view> splitLines(std::wstring_view text);
std::vector<std::u16string_view> splitLines(std::u16string_view text);

// White space as the C locale's isspace has it: space, tab, LF, VT, FF and CR.
inline constexpr std::wstring_view kWhiteSpace = L" \t\n\v\f\r";
constexpr bool isWhiteSpace(wchar_t ch)
{
    return ch == L' ' || (ch >= L'\t' && ch <= L'\r');
}
// `text` without the white space at both ends.
std::wstring_view trimWhiteSpace(std::wstring_view text);

// Simple one-to-one case mapping (Latin, Greek, Cyrillic; other characters unchanged).
wchar_t toUpper(wchar_t ch);
wchar_t toLower(wchar_t ch);
std::wstring toUpper(std::wstring_view text);
std::wstring toLower(std::wstring_view text);

// Ordinal comparison of the lower-cased texts (as the Windows run-time's _wcsicmp):
// negative, 0 or positive.
int compareNoCase(std::wstring_view a, std::wstring_view b);
bool equalsNoCase(std::wstring_view a, std::wstring_view b);

// Two hexadecimal digits a byte, high nibble first, in lower or upper case.
void appendHex(std::string& out, std::span<const BYTE> bytes, bool upperCase = false);
void appendHex(std::wstring& out, std::span<const BYTE> bytes, bool upperCase = false);

// The bytes that `digits` spell, two digits (of either case) a byte, into `bytes`, which holds
// digits.size() / 2. False for an odd count or a character that is not a hexadecimal digit;
// `bytes` may then be partly written.
bool decodeHex(std::wstring_view digits, BYTE* bytes);
} // namespace vdhost
