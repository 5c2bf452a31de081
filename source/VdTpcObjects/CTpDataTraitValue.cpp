/*
 * Keeps a command parameter as a kind number beside a variant. Each writer here changes both
 * together, so the payload type matches the kind, and readers have to look at the kind too because
 * flag and byte share one payload type.
 */
#include "CTpDataTraitValue.h"

void CTpDataTraitValue::reset(int kind)
{
    switch (kind)
    {
    case kFlag:
    case kByte:
        // The explicit types choose the variant alternative; a plain 0 would not select UInt8.
        m_value = Adesk::UInt8(0);
        break;
    case kInt16:
        m_value = Adesk::Int16(0);
        break;
    case kUInt16:
        m_value = Adesk::UInt16(0);
        break;
    case kInt32:
        m_value = Adesk::Int32(0);
        break;
    case kUInt32:
        m_value = Adesk::UInt32(0);
        break;
    case kDouble:
        m_value = 0.0;
        break;
    case kList:
        m_value = AcGeDoubleArray();
        break;
    case kText:
        m_value = CString();
        break;
    case kLabel:
        m_value = Label();
        break;
    case kTextStyle:
        // The width factor starts at 0 here, not at 1 as in CTpDataTraitTextStyle.
        m_value = TextStyle();
        break;
    // An unknown kind drops the old payload but keeps its number: after reset(40), kind() is 40
    // and each accessor returns null.
    default:
        m_value = std::monostate();
        break;
    }
    m_kind = kind;
}

const Adesk::UInt8* CTpDataTraitValue::byteValue() const
{
    return std::get_if<Adesk::UInt8>(&m_value);
}

void CTpDataTraitValue::setFlag(int flag)
{
    // Callers pass 0 or 1; the cast keeps the low 8 bits, so 256 would be stored as 0.
    m_kind = kFlag;
    m_value = static_cast<Adesk::UInt8>(flag);
}

void CTpDataTraitValue::setByte(Adesk::UInt8 value)
{
    m_kind = kByte;
    m_value = value;
}

void CTpDataTraitValue::setInt16(Adesk::Int16 value)
{
    m_kind = kInt16;
    m_value = value;
}

void CTpDataTraitValue::setUInt16(Adesk::UInt16 value)
{
    m_kind = kUInt16;
    m_value = value;
}

void CTpDataTraitValue::setInt32(Adesk::Int32 value)
{
    m_kind = kInt32;
    m_value = value;
}

void CTpDataTraitValue::setUInt32(Adesk::UInt32 value)
{
    m_kind = kUInt32;
    m_value = value;
}

void CTpDataTraitValue::setDouble(double value)
{
    m_kind = kDouble;
    m_value = value;
}

void CTpDataTraitValue::setList(const AcGeDoubleArray& values)
{
    m_kind = kList;
    m_value = values;
}

void CTpDataTraitValue::setText(const CString& text)
{
    m_kind = kText;
    m_value = text;
}

void CTpDataTraitValue::setLabel(const Label& label)
{
    m_kind = kLabel;
    m_value = label;
}

void CTpDataTraitValue::setTextStyle(const TextStyle& style)
{
    m_kind = kTextStyle;
    m_value = style;
}
