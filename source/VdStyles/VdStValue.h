#pragma once
// A value object: a named format that turns a number, an integer, a string or a variant into
// the text shown to the user. Its name and options travel as a format string, a value token
//
//     "<[" name [ "(" code "|" code ... ")" ] "]>"      e.g. <[Длина(Uds_m|P2|Rn|Sn|Ap|Ey|Of)]>
//
// which is also how the value stands in label text: insertValue replaces the token by the text
// of the value. A code is one letter (VdStConstants.h) followed directly by the text of one
// value of the enumeration the letter selects (VdSt.h), such as "P2" or "Uds_m"; letters and
// texts compare case-sensitively. Value objects have no database identity: whoever keeps one
// stores its format string.
//
// The kinds and their value types:
//
//     VdStValueInteger 0, VdStValueString 1, VdStValueDouble 2,
//       VdStValueDistance 3 (VdStValueCoordinate 4, VdStValueElevation 5, VdStValueStation 11),
//       VdStValueAngle 6 (VdStValueDirection 7), VdStValueArea 8, VdStValueVolume 9,
//       VdStValueGrade 10, VdStValuePaper 12 — all of the measured kinds on VdStValueDouble.
//
// What a kind provides: a default constructor with the kind's defaults, a constructor from a
// format string (the defaults, then setFormatString; a refused format string keeps the
// defaults), copy construction and assignment of the name and every option, a static
// formatStringDefault, and the pure virtual operations below. A kind takes its own code
// letters from the parsed code list with takeCode, in its fixed order, and refuses the format
// string when any code is left over; it writes its codes with enumValueToString through
// makeFormatString. Each kind declares its typed cast (asDistance, asAngle, ...) here and
// defines it in its own source file, decided by valueType alone.

#include "VdSt.h"
#include "VdStylesExport.h"

#include "mfc/COleVariant.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"

#include <initializer_list>

class VdStValueAngle;
class VdStValueArea;
class VdStValueCoordinate;
class VdStValueDirection;
class VdStValueDistance;
class VdStValueDouble;
class VdStValueElevation;
class VdStValueGrade;
class VdStValueInteger;
class VdStValuePaper;
class VdStValueStation;
class VdStValueString;
class VdStValueVolume;

class VD_STYLES_API VdStValue
{
public:
    // Text of a number: "." for exactly -1e20, "**ERROR**" for anything else (a kind that shows
    // numbers overrides it).
    virtual CString valueString(double value) const;
    // Text of an integer: "**ERROR**" (the integer kind overrides it).
    virtual CString valueString(int value) const;
    // Text of a string: "**ERROR**" (the string kind overrides it).
    virtual CString valueString(const CString& value) const;
    // Text of a variant, converted by its type to what the kind shows; a variant that cannot be
    // converted gives "**ERROR**". Never throws.
    virtual CString valueString(const COleVariant& value) const = 0;
    virtual VdSt::ValueType valueType() const = 0;
    // 1 when a default object of the kind accepts the format string; this object is not touched.
    virtual int isFormatStringValid(const CString& format) const = 0;
    // The format string of the name and every option, in the kind's writing order.
    virtual CString formatString() const = 0;
    // Takes the name and the options that the codes give; the others keep their values. 0, with
    // nothing changed, for a malformed format string, a code the kind does not take or one of
    // its letters given twice.
    virtual int setFormatString(const CString& format) = 0;
    // A new copy of the same kind, owned by the caller.
    virtual VdStValue* clone() const = 0;
    virtual ~VdStValue();

    CString name() const { return m_name; }
    void setName(const CString& name) { m_name = name; }

    // Replaces this value's token in `text` (every copy of the first such token) by the text of
    // the variant, or by the given text. The token is "<[" and this value's name followed by
    // optional blanks and then "(" or "]>": the value "Длина" takes <[Длина]> and
    // <[Длина (P2)]> but not <[Длина2]>. 1 when something was replaced, 0 with the text unchanged
    // otherwise.
    int insertValue(CString& text, const COleVariant& value) const;
    int insertValue(CString& text, const CString& shown) const;

    // The name of a well-formed format string: 1 and the name, or 0 and `name` unchanged.
    static int getNameValue(const CString& format, CString& name);

    // This object as its kind, or null when the value type is not that kind's (or a kind derived
    // from it that the cast includes).
    const VdStValueInteger* asInteger() const;
    VdStValueInteger* asInteger();
    const VdStValueString* asString() const;
    VdStValueString* asString();
    // Every measured kind (value types 2 to 12).
    const VdStValueDouble* asDouble() const;
    VdStValueDouble* asDouble();
    // Distances, coordinates and elevations (3, 4, 5); not stations, although they derive from
    // the distance kind.
    const VdStValueDistance* asDistance() const;
    VdStValueDistance* asDistance();
    const VdStValueCoordinate* asCoordinate() const;
    VdStValueCoordinate* asCoordinate();
    const VdStValueElevation* asElevation() const;
    VdStValueElevation* asElevation();
    // Angles and directions (6, 7).
    const VdStValueAngle* asAngle() const;
    VdStValueAngle* asAngle();
    const VdStValueDirection* asDirection() const;
    VdStValueDirection* asDirection();
    const VdStValueArea* asArea() const;
    VdStValueArea* asArea();
    const VdStValueVolume* asVolume() const;
    VdStValueVolume* asVolume();
    const VdStValueGrade* asGrade() const;
    VdStValueGrade* asGrade();
    const VdStValueStation* asStation() const;
    VdStValueStation* asStation();
    const VdStValuePaper* asPaper() const;
    VdStValuePaper* asPaper();

protected:
    VdStValue() = default;
    VdStValue(const VdStValue&) = default;
    VdStValue& operator=(const VdStValue&) = default;

    // The parser of format strings: 1 with the name (trimmed, may be empty) and the trimmed codes
    // appended to `codes`; 0 with both unchanged when the text is no single well-formed token
    // (nothing but blanks around it, no second "]>", no nested "<[", no "|" or ")" without "(",
    // nothing between ")" and "]>", no empty code list). An empty piece between two "|" is
    // kept as an empty code, which no kind accepts.
    static int analyzeFormatString(const CString& format, CString& name, CStringArray& codes);

    // "<[" name "(" codes joined by "|" ")" "]>".
    static CString makeFormatString(const CString& name, std::initializer_list<CString> codes);

    // The full code of a value: its letter and text ("P4"); a value outside the enumeration
    // gives the letter alone. The minimal width is written as "W" and its decimal number.
    static CString enumValueToString(VdSt::DistanceUnitType value);
    static CString enumValueToString(VdSt::AreaUtitType value);
    static CString enumValueToString(VdSt::VolumeUnitType value);
    static CString enumValueToString(VdSt::AngleUnitType value);
    static CString enumValueToString(VdSt::StationFormatType value);
    static CString enumValueToString(VdSt::AngleFormatType value);
    static CString enumValueToString(VdSt::GradeFormatType value);
    static CString enumValueToString(VdSt::DirectionMeasurementType value);
    static CString enumValueToString(VdSt::PrecisionType value);
    static CString enumValueToString(VdSt::RoundingType value);
    static CString enumValueToString(VdSt::SignType value);
    static CString enumValueToString(VdSt::DecimalCharacterType value);
    static CString enumValueToString(VdSt::DropDecimalType value);
    static CString enumValueToString(VdSt::OutputType value);
    static CString enumValueToString(VdSt::CapitalizationType value);
    static CString enumValueToString(VdSt::StationDelimiterCharacterType value);
    static CString enumValueToString(VdSt::StationDelimiterDigitType value);
    static CString enumValueToString(VdSt::StationDropPlusType value);
    static CString enumValueToString(VdSt::StationMinimalWidthType value);

    // Reads one code: 1 and the value when the code is the enumeration's letter followed by
    // exactly one of its texts, 0 and the value unchanged otherwise. "W" reads the decimal
    // integer after the letter (blanks and a sign first, up to the first non-digit; no digits
    // read as 0) and refuses a width above VdSt::kMinimalWidthMax or one beyond the int range.
    static int getEnumValue(const CString& code, VdSt::DistanceUnitType& value);
    static int getEnumValue(const CString& code, VdSt::AreaUtitType& value);
    static int getEnumValue(const CString& code, VdSt::VolumeUnitType& value);
    static int getEnumValue(const CString& code, VdSt::AngleUnitType& value);
    static int getEnumValue(const CString& code, VdSt::StationFormatType& value);
    static int getEnumValue(const CString& code, VdSt::AngleFormatType& value);
    static int getEnumValue(const CString& code, VdSt::GradeFormatType& value);
    static int getEnumValue(const CString& code, VdSt::DirectionMeasurementType& value);
    static int getEnumValue(const CString& code, VdSt::PrecisionType& value);
    static int getEnumValue(const CString& code, VdSt::RoundingType& value);
    static int getEnumValue(const CString& code, VdSt::SignType& value);
    static int getEnumValue(const CString& code, VdSt::DecimalCharacterType& value);
    static int getEnumValue(const CString& code, VdSt::DropDecimalType& value);
    static int getEnumValue(const CString& code, VdSt::OutputType& value);
    static int getEnumValue(const CString& code, VdSt::CapitalizationType& value);
    static int getEnumValue(const CString& code, VdSt::StationDelimiterCharacterType& value);
    static int getEnumValue(const CString& code, VdSt::StationDelimiterDigitType& value);
    static int getEnumValue(const CString& code, VdSt::StationDropPlusType& value);
    static int getEnumValue(const CString& code, VdSt::StationMinimalWidthType& value);

    // Scans `codes` from the front for the first code that getEnumValue of the value's
    // enumeration accepts, stores its value into `value` and removes it from the list; `value`
    // stays as it was when none does. A kind passes a local copy of each option and stores the
    // copies only once the whole list is taken.
    template <class Enum> static void takeCode(CStringArray& codes, Enum& value)
    {
        for (INT_PTR i = 0; i < codes.GetSize(); ++i)
        {
            if (getEnumValue(codes.GetAt(i), value))
            {
                codes.RemoveAt(i);
                return;
            }
        }
    }

    // The text a kind shows for a sort of value it does not handle.
    static CString errorText();

    // A variant converted by its type (the standard variant conversions: a text "12.5" reads as
    // a number, a real rounds to an integer, ...): true and the value, or false when the
    // variant cannot be converted (a null, a text that is no number, an integer out of range).
    static bool variantToDouble(const VARIANT& variant, double& value);
    static bool variantToInteger(const VARIANT& variant, int& value);
    static bool variantToString(const VARIANT& variant, CString& value);

private:
    CString m_name;
};
