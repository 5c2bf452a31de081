#pragma once
// The parameter of one sign drawing command: a kind and the value of that kind. Lists, texts
// and records are owned by the value and copied with it.
//
//   kind 2 flag (0 or 1) and 3 byte      kind 4 Int16, 5 UInt16, 6 Int32, 7 UInt32
//   kind 8 double                        kind 9 list of doubles
//   kind 10 text                         kind 11 label: x, y, text, justification
//   kind 12 text style: font file, height, width factor, obliquing angle
//   any other kind (-1 by default): no value

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

#include <variant>

class CTpDataTraitValue
{
public:
    enum Kind
    {
        kNone = -1,
        kFlag = 2,
        kByte = 3,
        kInt16 = 4,
        kUInt16 = 5,
        kInt32 = 6,
        kUInt32 = 7,
        kDouble = 8,
        kList = 9,
        kText = 10,
        kLabel = 11,
        kTextStyle = 12
    };

    struct Label
    {
        double x = 0.0;
        double y = 0.0;
        CString text;
        int justification = 0; // 0 to 255
    };

    struct TextStyle
    {
        CString fontFile;
        double height = 0.0;
        double widthFactor = 0.0;
        double obliquingAngle = 0.0;
    };

    int kind() const { return m_kind; }
    // Makes a value of the kind with its zero value (a kind without payload holds nothing).
    void reset(int kind);

    // The payload when the value is of that kind, else null.
    const Adesk::UInt8* byteValue() const; // kinds 2 and 3
    const Adesk::Int16* int16Value() const { return std::get_if<Adesk::Int16>(&m_value); }
    const Adesk::UInt16* uint16Value() const { return std::get_if<Adesk::UInt16>(&m_value); }
    const Adesk::Int32* int32Value() const { return std::get_if<Adesk::Int32>(&m_value); }
    const Adesk::UInt32* uint32Value() const { return std::get_if<Adesk::UInt32>(&m_value); }
    const double* doubleValue() const { return std::get_if<double>(&m_value); }
    const AcGeDoubleArray* listValue() const { return std::get_if<AcGeDoubleArray>(&m_value); }
    const CString* textValue() const { return std::get_if<CString>(&m_value); }
    const Label* labelValue() const { return std::get_if<Label>(&m_value); }
    const TextStyle* textStyleValue() const { return std::get_if<TextStyle>(&m_value); }

    void setFlag(int flag);
    void setByte(Adesk::UInt8 value);
    void setInt16(Adesk::Int16 value);
    void setUInt16(Adesk::UInt16 value);
    void setInt32(Adesk::Int32 value);
    void setUInt32(Adesk::UInt32 value);
    void setDouble(double value);
    void setList(const AcGeDoubleArray& values);
    void setText(const CString& text);
    void setLabel(const Label& label);
    void setTextStyle(const TextStyle& style);

private:
    int m_kind = kNone;
    std::variant<std::monostate, Adesk::UInt8, Adesk::Int16, Adesk::UInt16, Adesk::Int32, Adesk::UInt32, double,
                 AcGeDoubleArray, CString, Label, TextStyle>
        m_value;
};
