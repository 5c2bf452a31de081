#pragma once
// The station value kind (value type 11): a distance along an alignment shown as a whole part,
// a delimiter and a remainder ("12+34.57" for 1234.57 m in units of 100), as a plain distance,
// or in whole parts of a given length; with a stationing it shows the station of a length
// through the station equations, and it reads typed stations back.
//
// Options: those of the distance kind (unit U and the number options) and the form F (default
// "st_s"), the delimiter digit B (B2: units of 100 and two digits in the remainder), the
// delimiter character T ("+", "-", by sign, "_" or none), D (a zero remainder left out with its
// delimiter) and the minimal width W (leading zeros up to 0..64 characters); the format string
// is <[name(U..|F..|P..|R..|S..|A..|E..|B..|T..|D..|W..|O..)]>.
//
// The station is rounded to the precision before it is split, so a rounding carries into the
// whole part (1299.996 shows 13+00.00), through the equations too. The output parts l_s, l_sl,
// r_s, с_s, x_s and n_s show the whole part, its last digit, the remainder, the delimiter, the
// complement up to the next whole station and the smaller of remainder and complement; l_d, r_d
// and с_d parts of the remainder. The sign modes s_b and s_a put a given sign text in front of
// or behind a negative station.

#include "VdStValueDistance.h"

class VdStStationEquations;

class VD_STYLES_API VdStValueStation : public VdStValueDistance
{
public:
    VdStValueStation();
    explicit VdStValueStation(const CString& format);
    VdStValueStation(const VdStValueStation& other);
    VdStValueStation& operator=(const VdStValueStation& other);
    ~VdStValueStation() override;

    using VdStValueDistance::valueString;
    // The station text of a station, without equations; "." for -1e20.
    CString valueString(double station) const override;
    // The text in whole parts of `wholeLength` (the form st_i; the others as valueString of the
    // station); "**ERROR**" for a whole length that is not a positive number.
    CString valueString(double value, double wholeLength, const CString& signText) const;
    // The station of a length along the stationing, through its equations of this value's
    // delimiter digit.
    CString valueString(double length, const VdStStationEquations& stationing, const CString& signText) const;
    CString valueString(const COleVariant& value, double wholeLength, const CString& signText) const;
    CString valueString(const COleVariant& value, const VdStStationEquations& stationing,
                        const CString& signText) const;

    VdSt::ValueType valueType() const override;
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes F, B, T, D, W, U (lengths only), then P, R, S, A, E and O.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    // The text of the matching valueString directly followed by the unit's caption; "." for
    // -1e20.
    CString valueToPrompt(double station) const override;
    CString valueToPrompt(double value, double wholeLength, const CString& signText) const;
    CString valueToPrompt(double length, const VdStStationEquations& stationing, const CString& signText) const;
    CString valueToPrompt(const COleVariant& value, double wholeLength, const CString& signText) const;
    CString valueToPrompt(const COleVariant& value, const VdStStationEquations& stationing,
                          const CString& signText) const;

    // Reads a typed station ("12+34.56", "12+", "-1+50", "(12+34.56)" with sign mode b, the
    // unit's caption anywhere): 1 and the station, or 0 with the value unwritten.
    int promptToValue(const CString& text, double& station) const override;
    // The same in whole parts of `wholeLength`, the sign text read as "-".
    int promptToValue(const CString& text, double& value, double wholeLength, const CString& signText) const;
    // A typed station placed on the stationing: 1 and its length, or 0 when the text is no
    // station or the equations cannot place it.
    int promptToValue(const CString& text, double& length, const VdStStationEquations& stationing,
                      const CString& signText) const;

    static CString formatStringDefault();

    VdSt::StationFormatType format() const { return m_format; }
    // (Hides the number kind's setFormat of a code list, which this kind calls by its full name.)
    void setFormat(VdSt::StationFormatType format) { m_format = format; }
    VdSt::StationDelimiterDigitType delimiterDigit() const { return m_delimiterDigit; }
    void setDelimiterDigit(VdSt::StationDelimiterDigitType digit) { m_delimiterDigit = digit; }
    VdSt::StationDelimiterCharacterType delimiterChar() const { return m_delimiterChar; }
    void setDelimiterChar(VdSt::StationDelimiterCharacterType character) { m_delimiterChar = character; }
    VdSt::StationDropPlusType dropPlusForWhole() const { return m_dropPlus; }
    void setDropPlusForWhole(VdSt::StationDropPlusType drop) { m_dropPlus = drop; }
    VdSt::StationMinimalWidthType minimalDisplayWidth() const { return m_minimalWidth; }
    // A width is kept within 0..VdSt::kMinimalWidthMax.
    void setMinimalDisplayWidth(VdSt::StationMinimalWidthType width);

private:
    // The pieces of a station text before the output part is chosen.
    struct Pieces
    {
        CString whole;
        CString delimiter;
        CString remainder;
        CString complement;
        bool remainderSmaller = true;
        bool negative = false;
    };

    // Units of the delimiter digit (10 to 100000) and its count of remainder digits.
    double unitLength() const;
    int remainderDigits() const;
    // The magnitude rounded to the precision by the rounding mode.
    double rounded(double magnitude) const;
    CString remainderText(double remainder, int digits) const;
    CString delimiterText(bool negative) const;
    // Pieces of a rounded magnitude split in units of `unit` with `digits` remainder digits.
    Pieces splitPieces(double magnitude, double unit, int digits, bool negative) const;
    // The output part, decimal character, width and sign of the pieces.
    CString compose(const Pieces& pieces, const CString& signText) const;
    // Strips the sign, the caption and the decimal character of a typed station and splits it:
    // 1 with the whole number, the remainder and the sign (+1 or -1), 0 when it is no station.
    int splitTyped(const CString& text, int digits, int& whole, double& remainder, int& typedSign) const;

    VdSt::StationFormatType m_format = VdSt::kStationFormatStation;
    VdSt::StationDelimiterDigitType m_delimiterDigit = VdSt::kDelimiterDigit2;
    VdSt::StationDelimiterCharacterType m_delimiterChar = VdSt::kDelimiterPlus;
    VdSt::StationDropPlusType m_dropPlus = VdSt::kDropPlusNo;
    VdSt::StationMinimalWidthType m_minimalWidth = VdSt::kMinimalWidthNone;
};
