/*
 * Holds one typed parameter: its value, the rules for accepting a new one, and the two-way
 * conversion between the value and the text a user sees or types. The parameter's type picks the
 * path, and the double or integer subtype then picks the formatter or reader. valueToPrompt goes
 * out through the formatString functions, and promptToValue comes in through the FromString
 * functions, which store only what they could read and accept. The list texts serve two purposes:
 * choices for integer parameters, and the true and false words for boolean ones.
 */
#include "VdCrParam.h"

#include "vdcrFunctions.h"

#include "VdStValueAngle.h"
#include "VdStValueDistance.h"
#include "VdStValueDouble.h"
#include "VdStValueElevation.h"
#include "VdStValueGrade.h"
#include "vdutNumbers.h"

#include <climits>

namespace vdCrParam
{
// A grade or slope typed by the user, read by what the text shows: a per-cent sign, a rise
// ratio (1:n or 1/n) or else per mille; the declaration's format plays no part.
int readGrade(const CString& text, double& value)
{
    VdStValueGrade grade;
    // The per-cent test comes first, so a text with both a per-cent sign and a colon is read as
    // per cent. "5%" takes the per-cent format, "1:20" the rise format and a bare "50" the per
    // mille format.
    if (text.Find(L'%') >= 0)
        grade.setFormat(VdSt::kGradeFormatPercentSign);
    else if (text.Find(L'/') >= 0 || text.Find(L':') >= 0)
        grade.setFormat(VdSt::kGradeFormatRise);
    else
        grade.setFormat(VdSt::kGradeFormatPerMille);
    return grade.promptToValue(text, value);
}

// Whether a number keeps to the range restriction; numbers outside the known kinds accept all.
template <class NUMBER> int inRange(int range, NUMBER value)
{
    // Zero is what separates the similar kinds: it passes kRangeNotNegative and kRangeNotPositive
    // but fails kRangeNotZero, kRangePositive and kRangeNegative. The comparison is exact, without
    // a tolerance, so a double of 1e-12 counts as positive.
    switch (range)
    {
    case VdCr::kRangeNotZero:
        return value != 0 ? 1 : 0;
    case VdCr::kRangeNotNegative:
        return value >= 0 ? 1 : 0;
    case VdCr::kRangePositive:
        return value > 0 ? 1 : 0;
    case VdCr::kRangeNotPositive:
        return value <= 0 ? 1 : 0;
    case VdCr::kRangeNegative:
        return value < 0 ? 1 : 0;
    default:
        return 1;
    }
}
} // namespace vdCrParam

VdCrParam::VdCrParam(VdCr::ParamType type) : m_type(type) {}

VdCrParam::VdCrParam(const VdCrParam& source) = default;

VdCrParam& VdCrParam::operator=(const VdCrParam& source) = default;

VdCrParam::~VdCrParam() = default;

CString VdCrParam::name() const
{
    return m_name;
}

void VdCrParam::setName(const CString& name)
{
    m_name = name;
}

CString VdCrParam::description() const
{
    return m_description;
}

void VdCrParam::setDescription(const CString& description)
{
    m_description = description;
}

// The key lives in the value, not beside the name, so setParamValue replaces it together with the
// value.
CString VdCrParam::key() const
{
    return m_value.key();
}

void VdCrParam::setKey(const CString& key)
{
    m_value.setKey(key);
}

int VdCrParam::isReadOnly() const
{
    return m_readOnly;
}

// Stored inverted, as a read-only flag; any non-zero argument makes the parameter editable. The
// flag is only reported through isReadOnly: the setters here do not consult it.
void VdCrParam::setEditable(int editable)
{
    m_readOnly = editable == 0 ? 1 : 0;
}

VdCr::ParamType VdCrParam::type() const
{
    return m_type;
}

int VdCrParam::isRedifined() const
{
    return m_value.isRedifined();
}

void VdCrParam::setRedifined(int redefined)
{
    m_value.setRedifined(redefined);
}

int VdCrParam::order() const
{
    return m_order;
}

void VdCrParam::setOrder(int order)
{
    // Kept non-negative; the most negative int has no positive counterpart and becomes the
    // largest.
    m_order = order >= 0 ? order : (order == INT_MIN ? INT_MAX : -order);
}

double VdCrParam::valueDouble() const
{
    return m_value.valueDouble();
}

int VdCrParam::valueBoolean() const
{
    return m_value.valueBoolean();
}

int VdCrParam::valueInteger() const
{
    return m_value.valueInteger();
}

CString VdCrParam::valueString() const
{
    return m_value.valueString();
}

// A value outside the range restriction is dropped silently and the old one stays; a caller that
// must know can compare valueDouble afterwards.
void VdCrParam::setValueDouble(double value)
{
    if (isDoubleValueCorrect(value))
        m_value.setValueDouble(value);
}

void VdCrParam::setValueInteger(int value)
{
    // The range restriction applies to plain integers only. For the list and text kinds the
    // integer is a list index or the -1 that marks free text, so kRangePositive must not reject
    // index 0.
    if (m_integerType != VdCr::kIntegerPlain || isIntegerValueCorrect(value))
        m_value.setValueInteger(value);
}

void VdCrParam::setValueBoolean(int value)
{
    m_value.setValueBoolean(value);
}

void VdCrParam::setValueString(const CString& value)
{
    m_value.setValueString(value);
}

VdRsParamValue VdCrParam::paramValue() const
{
    return VdRsParamValue(m_value);
}

// Takes over all six parts as they stand, without consulting the range restriction, and always
// returns 1. Name, type, range, format and list texts remain this parameter's own.
int VdCrParam::setParamValue(const VdRsParamValue& value)
{
    m_value.setKey(value.key());
    m_value.setRedifined(value.isRedifined());
    m_value.setValueDouble(value.valueDouble());
    m_value.setValueBoolean(value.valueBoolean());
    m_value.setValueInteger(value.valueInteger());
    m_value.setValueString(value.valueString());
    return 1;
}

VdCr::ParamRangeType VdCrParam::getRangeType() const
{
    return m_rangeType;
}

// The value already held is not checked again; the new restriction acts on later calls of the
// checking setters.
void VdCrParam::setRangeType(VdCr::ParamRangeType range)
{
    m_rangeType = range;
}

VdCr::ParamDoubleType VdCrParam::getDoubleType() const
{
    return m_doubleType;
}

void VdCrParam::setDoubleType(VdCr::ParamDoubleType type)
{
    m_doubleType = type;
}

VdCr::ParamIntegerType VdCrParam::getIntegerType() const
{
    return m_integerType;
}

// Changes how the stored integer is understood, not the integer itself: a 2 held as a plain number
// becomes the index of the third list text.
void VdCrParam::setIntegerType(VdCr::ParamIntegerType type)
{
    m_integerType = type;
}

// The index goes straight to the array, so the caller keeps it from 0 to numListValues() - 1.
CString VdCrParam::listValueAt(int index) const
{
    return m_listValues[index];
}

int VdCrParam::addListValue(const CString& text)
{
    return m_listValues.append(text);
}

int VdCrParam::numListValues() const
{
    return m_listValues.length();
}

// The stored integer stays, so a kIntegerList parameter prompts as empty text until the list is
// filled again. A boolean one falls back to its default words.
void VdCrParam::clearListValues()
{
    m_listValues.removeAll();
}

void VdCrParam::setTrueFalseStrings(const CString& trueText, const CString& falseText)
{
    // Replaces whatever the list held. The order matters: the true text sits at index 0 and the
    // false text at index 1, the reverse of the stored 1 and 0.
    m_listValues.removeAll();
    m_listValues.append(trueText);
    m_listValues.append(falseText);
}

CString VdCrParam::trueValueString() const
{
    // Both words must be present before either is used; with a single list entry both functions
    // give their defaults, so the pair never mixes.
    return m_listValues.length() >= 2 ? m_listValues[0] : CString(L"Да");
}

CString VdCrParam::falseValueString() const
{
    return m_listValues.length() >= 2 ? m_listValues[1] : CString(L"Нет");
}

CString VdCrParam::formatString() const
{
    return m_format;
}

void VdCrParam::setFormatString(const CString& format)
{
    m_format = format;
}

CString VdCrParam::valueToPrompt() const
{
    switch (m_type)
    {
    case VdCr::kParamInteger:
        return formatStringInteger();
    case VdCr::kParamString:
        return m_value.valueString();
    case VdCr::kParamDouble:
        return formatStringDouble();
    case VdCr::kParamBoolean:
        return formatStringBoolean();
    default:
        return CString();
    }
}

// Returns 1 when the text was taken and 0 when it was refused, in which case the value stays as it
// was. A string parameter accepts every text, the empty one included.
int VdCrParam::promptToValue(const CString& text)
{
    switch (m_type)
    {
    case VdCr::kParamInteger:
        return setValueIntegerFromString(text);
    case VdCr::kParamString:
        m_value.setValueString(text);
        return 1;
    case VdCr::kParamDouble:
        return setValueDoubleFromString(text);
    case VdCr::kParamBoolean:
        return setValueBooleanFromString(text);
    default:
        return 0;
    }
}

CString VdCrParam::formatStringDouble() const
{
    const double value = m_value.valueDouble();
    // With a format string, grade and slope share one formatter, and so do angle and direction.
    // Without one, each double type has its own conversion function.
    if (!m_format.IsEmpty())
    {
        switch (m_doubleType)
        {
        case VdCr::kDoublePlain:
            return VdStValueDouble(m_format).valueToPrompt(value);
        case VdCr::kDoubleDistance:
            return VdStValueDistance(m_format).valueToPrompt(value);
        case VdCr::kDoubleGrade:
        case VdCr::kDoubleSlope:
            return VdStValueGrade(m_format).valueToPrompt(value);
        case VdCr::kDoubleElevation:
            return VdStValueElevation(m_format).valueToPrompt(value);
        case VdCr::kDoubleAngle:
        case VdCr::kDoubleDirection:
            return VdStValueAngle(m_format).valueToPrompt(value);
        default:
            return CString();
        }
    }
    switch (m_doubleType)
    {
    case VdCr::kDoublePlain:
        return vdcrDoubleToString(value);
    case VdCr::kDoubleDistance:
        return vdcrDistanceToString(value, 1, CString());
    case VdCr::kDoubleGrade:
        return vdcrGradeToString(value, 1);
    case VdCr::kDoubleElevation:
        return vdcrElevationToString(value, 1);
    case VdCr::kDoubleAngle:
        return vdcrAngleToString(value, 1);
    case VdCr::kDoubleDirection:
        return vdcrDirectionToString(value, 1);
    case VdCr::kDoubleSlope:
        return vdcrSlopeToString(value, 1);
    default:
        return CString();
    }
}

CString VdCrParam::formatStringInteger() const
{
    const int index = m_value.valueInteger();
    // Guards the array access for both list kinds: a negative index, or one left over from a
    // longer list, yields empty text or the stored string instead.
    const bool inList = index >= 0 && index < m_listValues.length();
    switch (m_integerType)
    {
    case VdCr::kIntegerPlain:
        return vdcrIntegerToString(index);
    case VdCr::kIntegerList:
        return inList ? m_listValues[index] : CString();
    case VdCr::kIntegerListOrText:
        return inList ? m_listValues[index] : m_value.valueString();
    case VdCr::kIntegerText:
        return m_value.valueString();
    default:
        return CString();
    }
}

CString VdCrParam::formatStringBoolean() const
{
    return m_value.valueBoolean() != 0 ? trueValueString() : falseValueString();
}

int VdCrParam::setValueDoubleFromString(const CString& text)
{
    double value = 0.0;
    int read = 0;
    // The format string is not used for reading; only the double type selects the reader.
    switch (m_doubleType)
    {
    case VdCr::kDoublePlain:
        read = vdcrStringToDouble(text, value);
        break;
    case VdCr::kDoubleDistance:
        read = vdcrStringToDistance(text, value);
        break;
    case VdCr::kDoubleGrade:
    case VdCr::kDoubleSlope:
        read = vdCrParam::readGrade(text, value);
        break;
    case VdCr::kDoubleElevation:
        read = vdcrStringToElevation(text, value);
        break;
    // An angle reads as a direction and a direction as an angle, as the product always has.
    case VdCr::kDoubleAngle:
        read = vdcrStringToDirection(text, value);
        break;
    case VdCr::kDoubleDirection:
        read = vdcrStringToAngle(text, value);
        break;
    default:
        return 0;
    }
    // Reading and range check both come before the store. With kRangePositive, a text read as 0 is
    // refused and the old value survives.
    if (read == 0 || !isDoubleValueCorrect(value))
        return 0;
    m_value.setValueDouble(value);
    return 1;
}

int VdCrParam::setValueIntegerFromString(const CString& text)
{
    switch (m_integerType)
    {
    case VdCr::kIntegerPlain:
    {
        int value = 0;
        if (vdutStrToInt(text, value) == 0 || !isIntegerValueCorrect(value))
            return 0;
        m_value.setValueInteger(value);
        return 1;
    }
    case VdCr::kIntegerList:
    case VdCr::kIntegerListOrText:
        // The match ignores case and stores only the index. With the list "Left", "Right", typing
        // "right" stores 1, and the prompt then shows "Right" as the list spells it. Of equal
        // texts the first wins.
        for (int i = 0; i < m_listValues.length(); ++i)
        {
            if (m_listValues[i].CompareNoCase(text) == 0)
            {
                m_value.setValueInteger(i);
                return 1;
            }
        }
        if (m_integerType == VdCr::kIntegerList)
            return 0;
        [[fallthrough]];
    case VdCr::kIntegerText:
        // No list index is -1, so formatStringInteger finds nothing in the list and shows the
        // stored string. An earlier index left here would make a kIntegerListOrText parameter show
        // that list entry instead of the typed text.
        m_value.setValueInteger(-1);
        m_value.setValueString(text);
        return 1;
    default:
        return 0;
    }
}

int VdCrParam::setValueBooleanFromString(const CString& text)
{
    // The words are tried before the digits, so a parameter whose true text is "0" reads "0" as
    // true. If both words are equal, true wins.
    if (text.CompareNoCase(trueValueString()) == 0)
    {
        m_value.setValueBoolean(1);
        return 1;
    }
    if (text.CompareNoCase(falseValueString()) == 0)
    {
        m_value.setValueBoolean(0);
        return 1;
    }
    int value = 0;
    // Only 0 and 1 are taken as numbers; 2 is refused rather than treated as true.
    if (vdutStrToInt(text, value) == 0 || (value != 0 && value != 1))
        return 0;
    m_value.setValueBoolean(value);
    return 1;
}

int VdCrParam::isDoubleValueCorrect(double value) const
{
    return vdCrParam::inRange(m_rangeType, value);
}

int VdCrParam::isIntegerValueCorrect(int value) const
{
    return vdCrParam::inRange(m_rangeType, value);
}
