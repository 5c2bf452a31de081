/*
 * Computes the values that alignment labels show for spirals and circular curves, together with
 * the station, azimuth and radius texts they need. The element functions compare the caption's
 * suffix with fixed texts and store the first match in a variant. Stations are stored as finished
 * text because they depend on the alignment's stationing, while lengths, angles, radii and
 * coordinates are stored as plain numbers. Station texts pass through one helper, so they follow
 * the same formatting rules.
 */
#include "vdagLabelValues.h"

#include "VdDbAlignment.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdStValue.h"
#include "vddbFunctions.h"
#include "vdgeFunctions.h"

#include "ge/AcGeVector2d.h"
#include "mfc/COleVariant.h"

#include <numbers>

CString vdagLabelStation(double length, VdDbAlignment* alignment, const VdStValue* format)
{
    // The 0 asks for the display form, in which the form set in the given value object counts. A
    // null alignment gives the undefined text here.
    return vddbStationToString(length, alignment, 0, format);
}

double vdagLabelAzimuth(const AcGeVector2d& direction)
{
    // The vector's angle runs counterclockwise from the X axis, and pi/2 is the angle of north in
    // that system. East, the vector (1, 0), has angle 0 and therefore the azimuth pi/2.
    return vdgeDirectionToAzimuth(direction.angle(), false, std::numbers::pi / 2.0, true);
}

// The separator goes in front of every text that follows a non-empty result, so none is left at
// the end. Radii shown as 100 and 200 give "100, 200", or two lines in the vertical form.
CString vdagLabelRadii(const AcGeDoubleArray& radii, const VdStValue* format, bool vertical)
{
    CString text;
    for (const double radius : radii)
    {
        // A null format makes each part empty, and the result then stays empty with no separators,
        // since the test below looks at the text gathered so far.
        const CString one = format != nullptr ? format->valueString(radius) : CString();
        if (text.IsEmpty())
            text = one;
        else
            text += (vertical ? CString(L"\n") : CString(L", ")) + one;
    }
    return text;
}

namespace vdagLabelValues
{
// The station of a point on the alignment's own plan.
double planStation(VdDbAlignment* alignment, const AcGePoint2d& point)
{
    // The result of stationOffset carries the length along the plan in x. The alignment is
    // dereferenced here, so it must not be null.
    return alignment->plan().stationOffset(point).x;
}
} // namespace vdagLabelValues

// The suffix has to match a text below exactly, including spaces and case. Radius and curvature at
// the start are spelled "Начала", unlike the other start captions with "Начало", so a caption
// table must use the same spelling. The format matters only for the station suffixes.
bool vdagLabelSpiralValue(const CString& suffix, const VdRsEntitySpiral& spiral, VdDbAlignment* alignment,
                          const VdStValue* format, COleVariant& value)
{
    using namespace vdagLabelValues;
    if (suffix == L"Длина")
        value = COleVariant(spiral.length(0));
    else if (suffix == L"Угол поворота")
        value = COleVariant(spiral.angle());
    else if (suffix == L"Смещение")
        value = COleVariant(spiral.offset());
    else if (suffix == L"Начало - Пикет")
        value = COleVariant(vdagLabelStation(spiral.startStation(0), alignment, format));
    else if (suffix == L"Начало - Восток")
        value = COleVariant(spiral.startEasting(0));
    else if (suffix == L"Начало - Север")
        value = COleVariant(spiral.startNorthing(0));
    else if (suffix == L"Начала - Радиус")
        value = COleVariant(spiral.startRadius());
    else if (suffix == L"Начала - Кривизна")
        value = COleVariant(spiral.startDegree());
    else if (suffix == L"Начало - Направление")
        value = COleVariant(spiral.startAzimuth(0));
    else if (suffix == L"Конец - Пикет")
        value = COleVariant(vdagLabelStation(spiral.endStation(0), alignment, format));
    else if (suffix == L"Конец - Восток")
        value = COleVariant(spiral.endEasting(0));
    else if (suffix == L"Конец - Север")
        value = COleVariant(spiral.endNorthing(0));
    else if (suffix == L"Конец - Радиус")
        value = COleVariant(spiral.endRadius());
    else if (suffix == L"Конец - Кривизна")
        value = COleVariant(spiral.endDegree());
    else if (suffix == L"Конец - Направление")
        value = COleVariant(spiral.endAzimuth(0));
    else if (suffix == L"ВУ - Пикет")
        value = COleVariant(vdagLabelStation(planStation(alignment, spiral.intersection()), alignment, format));
    else if (suffix == L"ВУ - Восток")
        value = COleVariant(spiral.intersection().x);
    else if (suffix == L"ВУ - Север")
        value = COleVariant(spiral.intersection().y);
    else
        return false;
    // Reached only after a branch has stored a value, so true guarantees that the variant was set.
    return true;
}

// Works like the spiral version but knows other suffixes, among them tangent, chord and centre.
// The intersection point is given as coordinates, so its station comes from projecting the point
// onto the alignment's plan and formatting the resulting length. East is the x coordinate and
// north the y coordinate.
bool vdagLabelCurveValue(const CString& suffix, const VdRsEntityCurve& curve, VdDbAlignment* alignment,
                         const VdStValue* format, COleVariant& value)
{
    using namespace vdagLabelValues;
    if (suffix == L"Радиус")
        value = COleVariant(curve.radius());
    else if (suffix == L"Длина")
        value = COleVariant(curve.length(1));
    else if (suffix == L"Угол поворота")
        value = COleVariant(curve.angle());
    else if (suffix == L"Кривизна")
        value = COleVariant(curve.degree());
    else if (suffix == L"Тангенс")
        value = COleVariant(curve.tangent());
    else if (suffix == L"Длина хорды")
        value = COleVariant(curve.chord());
    else if (suffix == L"Домер")
        value = COleVariant(curve.middleOrdinate());
    else if (suffix == L"Биссектриса")
        value = COleVariant(curve.bisectrix());
    else if (suffix == L"ВУ - Пикет")
        value = COleVariant(vdagLabelStation(planStation(alignment, curve.intersection(0)), alignment, format));
    else if (suffix == L"ВУ - Восток")
        value = COleVariant(curve.intersection(0).x);
    else if (suffix == L"ВУ - Север")
        value = COleVariant(curve.intersection(0).y);
    else if (suffix == L"Центр - Восток")
        value = COleVariant(curve.centerPoint().x);
    else if (suffix == L"Центр - Север")
        value = COleVariant(curve.centerPoint().y);
    else if (suffix == L"Начало - Пикет")
        value = COleVariant(vdagLabelStation(curve.startStation(1), alignment, format));
    else if (suffix == L"Начало - Восток")
        value = COleVariant(curve.startEasting(1));
    else if (suffix == L"Начало - Север")
        value = COleVariant(curve.startNorthing(1));
    else if (suffix == L"Начало - Направление")
        value = COleVariant(curve.startAzimuth(0));
    else if (suffix == L"Конец - Пикет")
        value = COleVariant(vdagLabelStation(curve.endStation(1), alignment, format));
    else if (suffix == L"Конец - Восток")
        value = COleVariant(curve.endEasting(1));
    else if (suffix == L"Конец - Север")
        value = COleVariant(curve.endNorthing(1));
    else if (suffix == L"Конец - Направление")
        value = COleVariant(curve.endAzimuth(0));
    else
        return false;
    return true;
}
