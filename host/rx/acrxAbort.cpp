/*
 * Formats a fatal message and passes it to one process-wide handler, which setAbortHandler can
 * swap; the default one prints the message and ends the process.
 */
#include "rx/acrxAbort.h"

#include "mfc/FormatCore.h"
#include "win/WinString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
void defaultAbort(const std::wstring& message)
{
    const std::string text = vdhost::wideToUtf8(message);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

// The function-local static is built on first use, so an abort raised during another file's static
// initialisation still finds a handler.
vdhost::AbortHandler& currentHandler()
{
    static vdhost::AbortHandler handler = defaultAbort;
    return handler;
}
} // namespace

void acrx_abort(const ACHAR* format, ...)
{
    std::wstring message;
    // A null format still reaches the handler, with an empty message.
    if (format != nullptr)
    {
        va_list args;
        va_start(args, format);
        message = vdhost::formatWideV(format, args);
        va_end(args);
    }
    // A copy, so a handler that installs another handler does not destroy itself while it runs.
    vdhost::AbortHandler handler = currentHandler();
    handler(message);
}

namespace vdhost
{
AbortHandler setAbortHandler(AbortHandler handler)
{
    AbortHandler previous = std::move(currentHandler());
    currentHandler() = handler ? std::move(handler) : AbortHandler(defaultAbort);
    return previous;
}
} // namespace vdhost
