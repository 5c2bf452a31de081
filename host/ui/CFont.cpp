/*
 * Builds fonts as plain descriptions: the point-size form works out a pixel height and calls
 * CreateFont, which fills a LOGFONT and passes it to CreateFontIndirect, where it is stored and
 * the object marked as created.
 */
#include "ui/CFont.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return FALSE;
    m_logFont = *logFont;
    // Guarantees an end to the name even when the caller filled the whole array.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    markCreated();
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    // Zeroed first: the copy below takes at most 31 characters, so the last stays zero, and a null
    // face leaves the name empty.
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = charSet;
    font.lfOutPrecision = outPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::wcsncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC*)
{
    // Tenths of a point at 96 pixels per inch, as a character height.
    const int pixels = std::max(1, (pointSize * 96 + 360) / 720);
    // 100 tenths give (9600 + 360) / 720 = 13 pixels, passed as -13 to mean character height.
    return CreateFont(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, faceName);
}

int CFont::GetLogFont(LOGFONT* logFont) const
{
    if (!logFont || !m_hObject)
        return 0;
    *logFont = m_logFont;
    return static_cast<int>(sizeof(LOGFONT));
}
