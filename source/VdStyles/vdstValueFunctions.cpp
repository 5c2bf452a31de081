/*
 * Builds value objects by type and turns label text with tokens into the text shown for a labelled
 * object. The text is scanned once from left to right, and each complete token goes to a helper.
 * The helper finds the prototype for the token's name, gives a clone of it the token's format and
 * asks the feature data for the value. Working on a clone keeps one token's format away from the
 * next token of the same name.
 */
#include "vdstValueFunctions.h"

#include "VdStConstants.h"
#include "VdStFeatureData.h"
#include "vdstNumberText.h"

#include "VdStValueAngle.h"
#include "VdStValueArea.h"
#include "VdStValueCoordinate.h"
#include "VdStValueDirection.h"
#include "VdStValueDistance.h"
#include "VdStValueElevation.h"
#include "VdStValueGrade.h"
#include "VdStValueInteger.h"
#include "VdStValueStation.h"
#include "VdStValueString.h"
#include "VdStValueVolume.h"

#include "mfc/COleVariant.h"

#include <memory>

namespace
{
// What one token of label text shows: the token itself when it is not well formed or its name
// has no prototype.
CString displayOfToken(const CString& token, const VdStFeatureData& data)
{
    CString name;
    if (!VdStValue::getNameValue(token, name))
        return token;
    const VdStValue* prototype = data.valueAt(name);
    if (prototype == nullptr)
        return token;
    // A format the kind refuses leaves the clone with the prototype's format.
    std::unique_ptr<VdStValue> format(prototype->clone());
    format->setFormatString(token);
    const bool station = format->valueType() == VdSt::kValueStation;
    COleVariant value;
    // Without a value the token disappears from the text, whereas a token with an unknown name
    // stays visible.
    if (data.getValue(name, value, station ? format.get() : nullptr) == 0)
        return CString();
    return station ? vdstVariantToString(value) : format->valueString(value);
}
} // namespace

extern "C" VD_STYLES_API VdStValue* vdstDefaultValue(VdSt::ValueType type, const wchar_t* name, const wchar_t* format)
{
    VdStValue* value = nullptr;
    // The default case returns before anything is allocated, so a null result leaves nothing to
    // delete. A new value type needs its own case here, or callers get null for it.
    switch (type)
    {
    case VdSt::kValueInteger:
        value = new VdStValueInteger();
        break;
    case VdSt::kValueString:
        value = new VdStValueString();
        break;
    case VdSt::kValueDouble:
        value = new VdStValueDouble();
        break;
    case VdSt::kValueDistance:
        value = new VdStValueDistance();
        break;
    case VdSt::kValueCoordinate:
        value = new VdStValueCoordinate();
        break;
    case VdSt::kValueElevation:
        value = new VdStValueElevation();
        break;
    case VdSt::kValueAngle:
        value = new VdStValueAngle();
        break;
    case VdSt::kValueDirection:
        value = new VdStValueDirection();
        break;
    case VdSt::kValueArea:
        value = new VdStValueArea();
        break;
    case VdSt::kValueVolume:
        value = new VdStValueVolume();
        break;
    case VdSt::kValueGrade:
        value = new VdStValueGrade();
        break;
    case VdSt::kValueStation:
        value = new VdStValueStation();
        break;
    default:
        return nullptr;
    }
    if (name != nullptr)
        value->setName(name);
    if (format != nullptr)
        value->setFormatString(format);
    return value;
}

extern "C" VD_STYLES_API double vdstOutputScaleSize(double size, double scale)
{
    return size * scale;
}

extern "C" VD_STYLES_API CString vdstContentToDisplay(const CString& content, VdStFeatureData* data)
{
    if (data == nullptr)
        return content;
    CString shown;
    int from = 0;
    for (;;)
    {
        const int begin = content.Find(g_strTokenBegin, from);
        if (begin < 0)
            break;
        int end = content.Find(g_strTokenEnd, begin + g_strTokenBegin.GetLength());
        if (end < 0)
            break;
        // For the content A<[N]>B, begin is 1 and end moves from 4 to 6, just past the closing
        // mark. The A is copied, the token is replaced and the search resumes at B.
        end += g_strTokenEnd.GetLength();
        shown += content.Mid(from, begin - from);
        shown += displayOfToken(content.Mid(begin, end - begin), *data);
        from = end;
    }
    // Copies what follows the last complete token: the whole content if there was none, including
    // a begin mark that is never closed.
    shown += content.Mid(from);
    return shown;
}
