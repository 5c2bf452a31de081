#pragma once
// The guard around every call into the numeric library. An exception that escapes a native
// routine must not cross into the caller: it ends in the host's fatal abort with the name of
// the calling source file and the line, and, should the abort return, the caller receives
// its failure value.
//
//     int code = VD_NATIVE_CALL(-10, VD_JCL_F12(...));

#include "rx/acrxAbort.h"

#include <climits>
#include <cstring>
#include <string>

namespace vdmt
{
// The failure value that most callers answer after an exception in a native routine.
inline constexpr int kNativeFailure = -10;
// A value no native routine answers: callers that map a throw to their own code test for it.
inline constexpr int kNativeThrew = INT_MIN;

// The file name without its folders, widened (source file names are ASCII).
inline std::wstring sourceFileName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return std::wstring(name, name + std::strlen(name));
}

inline void reportNativeException(const char* file, int line)
{
    const std::wstring name = sourceFileName(file);
    acrx_abort(
        L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - %s, строка - %d",
        name.c_str(), line);
}

// Runs `call` (returning the native code or value) under the guard.
template <class Result, class Call>
Result guardedCall(const char* file, int line, Result failure, Call&& call)
{
    try
    {
        return call();
    }
    catch (...)
    {
        reportNativeException(file, line);
        return failure;
    }
}
} // namespace vdmt

#define VD_NATIVE_CALL(failure, ...)                                                                         \
    vdmt::guardedCall<int>(__FILE__, __LINE__, (failure), [&]() -> int { return __VA_ARGS__; })
// The same for a routine whose result is a double.
#define VD_NATIVE_CALL_AS(failure, ...)                                                                      \
    vdmt::guardedCall<double>(__FILE__, __LINE__, (failure), [&]() -> double { return __VA_ARGS__; })
