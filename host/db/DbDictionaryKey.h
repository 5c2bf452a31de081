#pragma once
// Keys of dictionaries and symbol tables: they keep the case they were stored with and compare
// case-insensitively (Latin, Greek and Cyrillic, locale-independent, by the simple one-to-one
// lower-case mapping of host/win). A null key counts as the empty one.

#include "rx/AdeskTypes.h"

#include <cstddef>
#include <string>

namespace vdhost
{
// The key's lookup form: every character lower-cased.
std::wstring foldKey(const ACHAR* key);
// True when the two keys are equal ignoring case.
bool sameKey(const ACHAR* a, const ACHAR* b);
// Negative, 0 or positive by the ordinal order of the folded keys.
int compareKeys(const ACHAR* a, const ACHAR* b);
// A hash of the folded key: keys that compare the same hash the same.
size_t keyHash(const ACHAR* key);
} // namespace vdhost
