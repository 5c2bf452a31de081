#pragma once
// The declaration of one subassembly parameter, as a subassembly kind lists its inputs, its
// outputs and its grip values: a caption, a description, a display order, a read-only flag, a
// value type (fixed when made) with its subtype, a range restriction, the texts of a choice
// list (or the true and false texts of a boolean), a value format and the current value, a
// VdRsParamValue whose key is the declaration's key. Never filed.
//
// The value converts to and from text for the command line and the property list by its type
// and subtype: double values through a value object of the values layer built from the
// format string, or through the module's vdcr conversions (the drawing's corridor settings)
// when the format string is empty.

#include "VdCorObjectsExport.h"

#include "VdCr.h"
#include "VdRsParamValue.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class VD_COROBJECTS_API VdCrParam
{
public:
    explicit VdCrParam(VdCr::ParamType type = VdCr::kParamNone);
    VdCrParam(const VdCrParam& source);
    VdCrParam& operator=(const VdCrParam& source);
    ~VdCrParam();

    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    // The key is the value record's.
    CString key() const;
    void setKey(const CString& key);
    int isReadOnly() const;
    // 0 makes the parameter read-only, anything else editable.
    void setEditable(int editable);
    VdCr::ParamType type() const;
    int isRedifined() const;
    void setRedifined(int redefined);
    int order() const;
    // Stores the absolute value.
    void setOrder(int order);

    double valueDouble() const;
    int valueBoolean() const;
    int valueInteger() const;
    CString valueString() const;
    // Only a value the range restriction accepts (every double subtype); others change nothing.
    void setValueDouble(double value);
    // A plain integer only when the range restriction accepts it; list subtypes unchecked.
    void setValueInteger(int value);
    void setValueBoolean(int value);
    void setValueString(const CString& value);
    // A copy of the value record, without owner.
    VdRsParamValue paramValue() const;
    // Key, redefined flag and the four slots, unchecked; 1.
    int setParamValue(const VdRsParamValue& value);

    VdCr::ParamRangeType getRangeType() const;
    void setRangeType(VdCr::ParamRangeType range);
    VdCr::ParamDoubleType getDoubleType() const;
    void setDoubleType(VdCr::ParamDoubleType type);
    VdCr::ParamIntegerType getIntegerType() const;
    void setIntegerType(VdCr::ParamIntegerType type);

    // The index is below numListValues.
    CString listValueAt(int index) const;
    // Appends; the new index.
    int addListValue(const CString& text);
    int numListValues() const;
    void clearListValues();
    // The list becomes exactly the two texts, true first.
    void setTrueFalseStrings(const CString& trueText, const CString& falseText);
    // The first and second list texts when the list holds two or more, else "Да" and "Нет".
    CString trueValueString() const;
    CString falseValueString() const;

    // The value as text; "" for no type.
    CString valueToPrompt() const;
    // Sets the value from text: 1, or 0 with the value unchanged when the text does not read,
    // fails the range restriction, names no choice, or the parameter has no type.
    int promptToValue(const CString& text);

    CString formatString() const;
    void setFormatString(const CString& format);

protected:
    CString formatStringDouble() const;
    CString formatStringInteger() const;
    CString formatStringBoolean() const;
    int setValueDoubleFromString(const CString& text);
    int setValueIntegerFromString(const CString& text);
    int setValueBooleanFromString(const CString& text);
    int isDoubleValueCorrect(double value) const;
    int isIntegerValueCorrect(int value) const;

private:
    CString m_name;
    CString m_description;
    int m_readOnly = 1;
    VdCr::ParamType m_type = VdCr::kParamNone;
    int m_order = 0;
    VdCr::ParamDoubleType m_doubleType = VdCr::kDoublePlain;
    VdCr::ParamRangeType m_rangeType = VdCr::kRangeAny;
    VdCr::ParamIntegerType m_integerType = VdCr::kIntegerPlain;
    AcArray<CString> m_listValues;
    VdRsParamValue m_value;
    CString m_format;
};
