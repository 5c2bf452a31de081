/*
 * Keeps one output callback for the whole process and sends formatted messages to it; replacing it
 * returns the former one, so a caller can put that back.
 */
#include "db/DbListOutput.h"

#include "mfc/FormatCore.h"

#include <cstdarg>
#include <string>

namespace
{
vdhost::DbListSink s_sink = nullptr;
} // namespace

vdhost::DbListSink vdhost::setDbListSink(DbListSink sink)
{
    const DbListSink previous = s_sink;
    s_sink = sink;
    return previous;
}

vdhost::DbListSink vdhost::dbListSink()
{
    return s_sink;
}

void vdhost::dbListPrintf(const ACHAR* format, ...)
{
    // Tested before formatting, so without a sink no text is built.
    if (format == nullptr || s_sink == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const std::wstring text = formatWideV(format, args);
    va_end(args);
    s_sink(text.c_str());
}
