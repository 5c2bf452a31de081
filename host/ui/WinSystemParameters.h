#pragma once
// The window system's parameters that controls read: the fonts of the non-client areas. The
// host answers one fixed set (the dialog face at the classic sizes), so that text measures
// the same on every machine.

#include "ui/CFont.h"

#define SPI_GETNONCLIENTMETRICS 0x0029

struct NONCLIENTMETRICSW
{
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
};
typedef NONCLIENTMETRICSW NONCLIENTMETRICS;

// SPI_GETNONCLIENTMETRICS fills `data` (a NONCLIENTMETRICSW, the form without the padded
// border width) when `param` is at least its size; FALSE for a null buffer, a smaller size or
// any other action.
BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT winIni);
#define SystemParametersInfo SystemParametersInfoW
