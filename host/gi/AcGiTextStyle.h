#pragma once
// A text style as the graphics interface measures and draws text with it: a font (a line font
// file such as "txt.shx", or a TrueType typeface with bold/italic), the text size (height of
// capitals, drawing units), width factor, obliquing angle (radians, positive leans right),
// tracking (1.0 = normal spacing) and the generation flags. Metrics come from the host's font
// models (GiFontModel): the same text and style give the same extents on every machine.
//
// Text processing when not raw: "%%c" diameter, "%%d" degree, "%%p" plus-minus, "%%%" a
// percent sign, "%%nnn" the character of decimal code nnn, "%%u"/"%%o" toggle underline and
// overline (they draw nothing but a line over the run). Raw text is measured as it stands.

#include "ge/AcGePoint2d.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <string>

class AcDbObjectId;

class AcGiTextStyle
{
public:
    // A fresh style: font "txt.shx", no big font, size 1, width factor 1, no oblique, tracking 1,
    // no flags, no typeface.
    AcGiTextStyle();
    AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale,
                  double obliqueAngle, double trackingPercent, bool isBackward, bool isUpsideDown,
                  bool isVertical, bool isOverlined, bool isUnderlined, bool isStrikethrough = false,
                  const ACHAR* styleName = nullptr);

    // Resolves the font named by the style to a font model (GiFontLibrary): 1 when the font file
    // (or the typeface) is one of the host's fonts, 0 when the text is measured with the
    // fallback (txt's model for a line font, DejaVu Sans for an unknown typeface). The host has
    // no big-font models: characters the font lacks measure as '?'.
    int loadStyleRec() const;

    void setTextSize(double size);
    void setXScale(double xScale);
    void setObliquingAngle(double radians);
    void setTrackingPercent(double tracking);
    void setBackward(bool backward);
    void setUpsideDown(bool upsideDown);
    void setVertical(bool vertical);
    void setUnderlined(bool underlined);
    void setOverlined(bool overlined);
    void setStrikethrough(bool strikethrough);
    void setFileName(const ACHAR* fontName);
    void setBigFontFileName(const ACHAR* bigFontName);
    Acad::ErrorStatus setStyleName(const ACHAR* styleName);

    double textSize() const;
    double xScale() const;
    double obliquingAngle() const;
    double trackingPercent() const;
    bool isBackward() const;
    bool isUpsideDown() const;
    bool isVertical() const;
    bool isUnderlined() const;
    bool isOverlined() const;
    bool isStrikethrough() const;
    // The style's own texts (never null; empty when unset).
    const ACHAR* fileName() const;
    const ACHAR* bigFontFileName() const;
    const ACHAR* styleName() const;

    // TrueType description. font() hands out a copy of the typeface (free it with
    // acutDelString; empty when the style uses a font file). setFont with a null or empty
    // typeface returns the style to its font file; charset and pitchAndFamily are kept as given
    // (they do not change metrics).
    Acad::ErrorStatus setFont(const ACHAR* typeface, bool bold, bool italic, int charset, int pitchAndFamily);
    Acad::ErrorStatus font(ACHAR*& typeface, bool& bold, bool& italic, int& charset,
                           int& pitchAndFamily) const;
    // True when the style measures with a line font (no typeface set).
    bool isShxFont() const;

    // Size of the text: (width, height) of extentsBox. len < 0 measures up to the terminator,
    // otherwise the first len characters. penups: the pen moves count (the box runs from the
    // origin to the advance of the last character and from the baseline to the height of
    // capitals, widened by the ink); without them only the ink counts. raw: no %% codes.
    // Vertical line-font text stacks the characters downwards, each centred on x = 0, 1.5 text
    // sizes apart (times the tracking); TrueType text is always horizontal.
    AcGePoint2d extents(const ACHAR* text, bool penups, int len, bool raw) const;
    // The box of the text in its own frame: origin at the start of the baseline, x along the
    // text, sizes in drawing units (text size, width factor, oblique and tracking applied).
    // An empty text gives the empty box at the origin. eInvalidInput for a null text.
    Acad::ErrorStatus extentsBox(const ACHAR* text, bool penups, int len, bool raw, AcGePoint2d& min,
                                 AcGePoint2d& max) const;

private:
    std::wstring m_fileName = L"txt.shx";
    std::wstring m_bigFontFileName;
    std::wstring m_styleName;
    std::wstring m_typeface;
    double m_textSize = 1.0;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    double m_trackingPercent = 1.0;
    int m_charset = 0;
    int m_pitchAndFamily = 0;
    bool m_backward = false;
    bool m_upsideDown = false;
    bool m_vertical = false;
    bool m_underlined = false;
    bool m_overlined = false;
    bool m_strikethrough = false;
    bool m_bold = false;
    bool m_italic = false;
};

// Fill a style from a text style record of the working database (by id, or by name; the name
// compares as the table does). On success the style holds the record's values and otherwise
// those of a fresh style; a record whose height is not fixed (0) gives its prior size.
// eNullObjectId / eKeyNotFound / eNoDatabase / eInvalidInput (null name) / an open status on
// failure, and the style is left unchanged. Defined in the database library.
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId);
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName);
// Create (or update) the record of that name in the working database's text style table from
// the style (font file names, text size as the fixed height, width factor, oblique, backward
// and upside-down flag bits, vertical, typeface); the id form also hands back the record's id.
// A value or name the record refuses gives its status and adds no record (an existing record
// may then hold the values set before the refused one).
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName);
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName, AcDbObjectId& styleId);
