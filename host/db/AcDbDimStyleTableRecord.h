#pragma once
// A dimension style: the dimension variables a dimension takes when it has no override. The
// defaults are those of a metric drawing (sizes in millimetres).

#include "db/AcCmColor.h"
#include "db/AcDbSymbolTableRecord.h"

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);
    AcDbDimStyleTableRecord();
    ~AcDbDimStyleTableRecord() override;

    // Sizes (> 0 unless said; eInvalidInput otherwise).
    double dimasz() const { return m_dimasz; } // arrow size
    Acad::ErrorStatus setDimasz(double value);
    double dimtxt() const { return m_dimtxt; } // text height
    Acad::ErrorStatus setDimtxt(double value);
    double dimexe() const { return m_dimexe; } // extension beyond the dimension line (>= 0)
    Acad::ErrorStatus setDimexe(double value);
    double dimexo() const { return m_dimexo; } // extension line offset from the origin (>= 0)
    Acad::ErrorStatus setDimexo(double value);
    double dimgap() const { return m_dimgap; } // gap around the text (any sign: < 0 boxes it)
    Acad::ErrorStatus setDimgap(double value);
    double dimcen() const { return m_dimcen; } // centre mark (any sign: < 0 draws lines)
    Acad::ErrorStatus setDimcen(double value);
    double dimscale() const { return m_dimscale; } // overall scale (>= 0, 0 = by layout)
    Acad::ErrorStatus setDimscale(double value);
    double dimlfac() const { return m_dimlfac; } // measurement factor (not 0)
    Acad::ErrorStatus setDimlfac(double value);
    double dimrnd() const { return m_dimrnd; } // rounding (>= 0)
    Acad::ErrorStatus setDimrnd(double value);

    // Precision and formats.
    int dimdec() const { return m_dimdec; } // 0..8
    Acad::ErrorStatus setDimdec(int value);
    int dimadec() const { return m_dimadec; } // 0..8
    Acad::ErrorStatus setDimadec(int value);
    int dimlunit() const { return m_dimlunit; } // 1..6
    Acad::ErrorStatus setDimlunit(int value);
    int dimaunit() const { return m_dimaunit; } // 0..4
    Acad::ErrorStatus setDimaunit(int value);
    int dimzin() const { return m_dimzin; } // 0..15
    Acad::ErrorStatus setDimzin(int value);
    int dimtad() const { return m_dimtad; } // 0..4
    Acad::ErrorStatus setDimtad(int value);
    bool dimtih() const { return m_dimtih; }
    void setDimtih(bool value)
    {
        assertWriteEnabled();
        m_dimtih = value;
    }
    bool dimtoh() const { return m_dimtoh; }
    void setDimtoh(bool value)
    {
        assertWriteEnabled();
        m_dimtoh = value;
    }
    // Suppression of the extension lines and the dimension line halves.
    bool dimse1() const { return m_dimse1; }
    void setDimse1(bool value)
    {
        assertWriteEnabled();
        m_dimse1 = value;
    }
    bool dimse2() const { return m_dimse2; }
    void setDimse2(bool value)
    {
        assertWriteEnabled();
        m_dimse2 = value;
    }
    bool dimsd1() const { return m_dimsd1; }
    void setDimsd1(bool value)
    {
        assertWriteEnabled();
        m_dimsd1 = value;
    }
    bool dimsd2() const { return m_dimsd2; }
    void setDimsd2(bool value)
    {
        assertWriteEnabled();
        m_dimsd2 = value;
    }

    // Colours (ByBlock by default) and line weights (ByBlock by default; valid weights only).
    AcCmColor dimclrd() const { return m_dimclrd; }
    void setDimclrd(const AcCmColor& color)
    {
        assertWriteEnabled();
        m_dimclrd = color;
    }
    AcCmColor dimclre() const { return m_dimclre; }
    void setDimclre(const AcCmColor& color)
    {
        assertWriteEnabled();
        m_dimclre = color;
    }
    AcCmColor dimclrt() const { return m_dimclrt; }
    void setDimclrt(const AcCmColor& color)
    {
        assertWriteEnabled();
        m_dimclrt = color;
    }
    AcDb::LineWeight dimlwd() const { return m_dimlwd; }
    Acad::ErrorStatus setDimlwd(AcDb::LineWeight weight);
    AcDb::LineWeight dimlwe() const { return m_dimlwe; }
    Acad::ErrorStatus setDimlwe(AcDb::LineWeight weight);

    // The text style of the dimension text (a text style record id) and the text template
    // ("<>" stands for the measurement; empty = the measurement alone).
    AcDbObjectId dimtxsty() const { return m_dimtxsty; }
    void setDimtxsty(AcDbObjectId id)
    {
        assertWriteEnabled();
        m_dimtxsty = id;
    }
    const ACHAR* dimpost() const { return m_dimpost.c_str(); }
    Acad::ErrorStatus setDimpost(const ACHAR* text);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    double m_dimasz = 2.5;
    double m_dimtxt = 2.5;
    double m_dimexe = 1.25;
    double m_dimexo = 0.625;
    double m_dimgap = 0.625;
    double m_dimcen = 2.5;
    double m_dimscale = 1.0;
    double m_dimlfac = 1.0;
    double m_dimrnd = 0.0;
    int m_dimdec = 2;
    int m_dimadec = 0;
    int m_dimlunit = 2;
    int m_dimaunit = 0;
    int m_dimzin = 8;
    int m_dimtad = 1;
    bool m_dimtih = false;
    bool m_dimtoh = false;
    bool m_dimse1 = false;
    bool m_dimse2 = false;
    bool m_dimsd1 = false;
    bool m_dimsd2 = false;
    AcCmColor m_dimclrd;
    AcCmColor m_dimclre;
    AcCmColor m_dimclrt;
    AcDb::LineWeight m_dimlwd = AcDb::kLnWtByBlock;
    AcDb::LineWeight m_dimlwe = AcDb::kLnWtByBlock;
    AcDbObjectId m_dimtxsty;
    std::wstring m_dimpost;
};
