/*
 * Answers SPI_GETNONCLIENTMETRICS with fixed sizes and fonts, built afresh on each call, and
 * refuses other queries without touching the buffer.
 */
#include "ui/WinSystemParameters.h"

#include <cstring>
#include <cwchar>

namespace
{
LOGFONTW winSystemFont(LONG height, LONG weight)
{
    LOGFONTW font{};
    // A negative height asks for the character height rather than the cell height, so -11 means 11
    // units without internal leading.
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    // The copy stops one short of LF_FACESIZE, and the zeroed struct supplies the terminating
    // zero.
    std::wcsncpy(font.lfFaceName, L"DejaVu Sans", LF_FACESIZE - 1);
    return font;
}
} // namespace

BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT)
{
    // The size is taken from param; a cbSize the caller put in the buffer is not read and gets
    // overwritten.
    if (action != SPI_GETNONCLIENTMETRICS || data == nullptr || param < sizeof(NONCLIENTMETRICSW))
        return FALSE;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = static_cast<UINT>(sizeof(NONCLIENTMETRICSW));
    metrics.iBorderWidth = 1;
    metrics.iScrollWidth = 17;
    metrics.iScrollHeight = 17;
    metrics.iCaptionWidth = 18;
    metrics.iCaptionHeight = 18;
    metrics.lfCaptionFont = winSystemFont(-11, FW_BOLD);
    metrics.iSmCaptionWidth = 12;
    metrics.iSmCaptionHeight = 15;
    metrics.lfSmCaptionFont = winSystemFont(-11, FW_BOLD);
    metrics.iMenuWidth = 18;
    metrics.iMenuHeight = 18;
    metrics.lfMenuFont = winSystemFont(-11, FW_NORMAL);
    metrics.lfStatusFont = winSystemFont(-11, FW_NORMAL);
    metrics.lfMessageFont = winSystemFont(-11, FW_NORMAL);
    std::memcpy(data, &metrics, sizeof(metrics));
    return TRUE;
}
