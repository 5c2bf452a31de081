#pragma once
// A text style: the font (a font file, a big font file, or a typeface with its attributes),
// a fixed height (0: not fixed), width factor, obliquing angle and generation flags. A record
// marked as a shape file names a shape file used by complex linetypes; such records have
// empty names.

#include "db/AcDbSymbolTableRecord.h"

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
    AcDbTextStyleTableRecord();
    ~AcDbTextStyleTableRecord() override;

    // File names: a copy (free it with acutDelString) / the record's own text.
    Acad::ErrorStatus fileName(ACHAR*& name) const;
    const ACHAR* fileName() const;
    Acad::ErrorStatus setFileName(const ACHAR* name);
    Acad::ErrorStatus bigFontFileName(ACHAR*& name) const;
    const ACHAR* bigFontFileName() const;
    Acad::ErrorStatus setBigFontFileName(const ACHAR* name);

    // Fixed text height, 0 when not fixed (>= 0, eInvalidInput otherwise).
    double textSize() const;
    Acad::ErrorStatus setTextSize(double size);
    // The height last used with the style.
    double priorSize() const;
    Acad::ErrorStatus setPriorSize(double size);
    // Width factor (> 0).
    double xScale() const;
    Acad::ErrorStatus setXScale(double scale);
    // Radians, within +-85 degrees.
    double obliquingAngle() const;
    Acad::ErrorStatus setObliquingAngle(double radians);
    // 2 = backwards, 4 = upside down.
    Adesk::UInt8 flagBits() const;
    void setFlagBits(Adesk::UInt8 flags);
    bool isVertical() const;
    void setIsVertical(bool vertical);
    bool isShapeFile() const;
    void setIsShapeFile(bool shapeFile);

    // A TrueType description of the font; typeface is a copy (free it with acutDelString),
    // empty when the style uses a font file.
    Acad::ErrorStatus font(ACHAR*& typeface, bool& bold, bool& italic, int& charset,
                           int& pitchAndFamily) const;
    Acad::ErrorStatus setFont(const ACHAR* typeface, bool bold, bool italic, int charset, int pitchAndFamily);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Shape-file records may stay unnamed; named ones follow the symbol name rules.
    Acad::ErrorStatus validateName(const ACHAR* name) const override;

private:
    std::wstring m_fileName;
    std::wstring m_bigFontFileName;
    std::wstring m_typeface;
    double m_textSize = 0.0;
    double m_priorSize = 2.5;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    int m_charset = 0;
    int m_pitchAndFamily = 0;
    Adesk::UInt8 m_flagBits = 0;
    bool m_vertical = false;
    bool m_shapeFile = false;
    bool m_bold = false;
    bool m_italic = false;
};
