#pragma once
// CFont: a font by its logical description (height in pixels, weight, italic, underline, face
// name). The dialog font is DejaVu Sans whatever face is asked for when that face is not
// installed, so that text measures alike on every machine that has the project's packages.

#include "ui/CGdiObject.h"

#define LF_FACESIZE 32
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define RUSSIAN_CHARSET 204

struct LOGFONTW
{
    LONG lfHeight; // negative: the character height in pixels; positive: the cell height
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTW LOGFONT;
typedef LOGFONTW* LPLOGFONTW;
typedef LOGFONTW* LPLOGFONT;

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;

    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR faceName);
    // pointSize in tenths of a point, at 96 pixels per inch.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, class CDC* dc = nullptr);
    // Copies the description; 0 when the font holds nothing.
    int GetLogFont(LOGFONT* logFont) const;
    static CFont* FromHandle(HFONT font) { return reinterpret_cast<CFont*>(font); }
    operator HFONT() const { return reinterpret_cast<HFONT>(m_hObject); }

    LOGFONT m_logFont{};
};
