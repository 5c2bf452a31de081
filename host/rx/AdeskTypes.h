#pragma once
// The fixed-width types the modules are written with, and the character type of the host's
// run-time interfaces. ACHAR is the wide character (the system is a Unicode build).

#include <cstddef>
#include <cstdint>

namespace Adesk
{
typedef int8_t Int8;
typedef uint8_t UInt8;
typedef int16_t Int16;
typedef uint16_t UInt16;
typedef int32_t Int32;
typedef uint32_t UInt32;
typedef int64_t Int64;
typedef uint64_t UInt64;
typedef bool Boolean;
constexpr bool kTrue = true;
constexpr bool kFalse = false;
typedef intptr_t IntPtr;
typedef uintptr_t UIntPtr;
typedef intptr_t LongPtr;
typedef uintptr_t ULongPtr;
// A selection marker of drawn graphics (64-bit).
typedef LongPtr GsMarker;
} // namespace Adesk

typedef wchar_t ACHAR;

// A wide literal: ACRX_T("X") is L"X".
#define ACRX_T(x) L##x
