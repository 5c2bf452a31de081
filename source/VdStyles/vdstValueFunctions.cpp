#include "vdstValueFunctions.h"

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

extern "C" VD_STYLES_API VdStValue* vdstDefaultValue(VdSt::ValueType type, const wchar_t* name, const wchar_t* format)
{
    VdStValue* value = nullptr;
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
