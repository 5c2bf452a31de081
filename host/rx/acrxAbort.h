#pragma once
// The host's fatal abort. acrx_abort formats its message printf-style (the host's formatting
// core, Windows conventions: %s takes a wide string) and hands it to the current handler. The
// default handler writes the message to stderr and ends the process with std::abort(); a
// handler that returns makes acrx_abort return to its caller, so code after an abort must
// leave things consistent.

#include "rx/AdeskTypes.h"

#include <functional>
#include <string>

void acrx_abort(const ACHAR* format, ...);

namespace vdhost
{
typedef std::function<void(const std::wstring& message)> AbortHandler;

// Installs handler (an empty one restores the default) and answers the previous handler.
AbortHandler setAbortHandler(AbortHandler handler);
} // namespace vdhost
