/*
 * Converts lengths along an alignment to station texts and back, and carries a length between two
 * plans. Writing first converts the length to the stationing in use, then formats it through the
 * station index or the working equations. Reading runs the same steps backwards, so both
 * directions must choose between index and equations in the same way. The undefined length is
 * checked between steps so that it is not treated as a real position.
 */
#include "vddbFunctions.h"

#include "VdAgConstants.h"

#include "VdDbAlignment.h"
#include "VdRsAlignmentPlan.h"
#include "VdStValueStation.h"
#include "vdstProductFunctions.h"

#include "ge/AcGeLine2d.h"

#include <memory>

namespace vddbFunctions
{
constexpr double kUndefined = -1e20;
const wchar_t* const kUndefinedText = g_strAgUndefinedValue;

bool isUndefined(const AcGePoint2d& point)
{
    // Both coordinates must hold the marker, so a point with only one of them undefined still
    // counts as defined.
    return point.x == kUndefined && point.y == kUndefined;
}

// A copy of the drawing's station value; null before the styles module can give one.
std::unique_ptr<VdStValueStation> drawingStation()
{
    const VdStValue* value = vdstSettingsValue(VdSt::kValueStation, nullptr, nullptr);
    const VdStValueStation* station = value != nullptr ? value->asStation() : nullptr;
    return std::unique_ptr<VdStValueStation>(station != nullptr ? new VdStValueStation(*station) : nullptr);
}

// The station-index switch and length that apply: the station alignment's when the stationing
// is borrowed, else the alignment's own.
struct StationIndex
{
    bool used = false;
    double length = 0.0;
};

StationIndex stationIndexOf(const VdDbAlignment& alignment)
{
    // Switch and length are taken from the same source, so a borrowed stationing never mixes with
    // the alignment's own index length.
    if (alignment.useStationAlignment())
        return {alignment.stationAlignmentUseStationIndex() != 0, alignment.stationAlignmentStationIndex()};
    return {alignment.useStationIndex() != 0, alignment.stationIndex()};
}
} // namespace vddbFunctions

CString vddbStationToString(double length, VdDbAlignment* alignment, int editing, const VdStValue* value)
{
    using namespace vddbFunctions;
    if (length == kUndefined || alignment == nullptr)
        return CString(kUndefinedText);
    // Mode 1 goes from the alignment's own length to the one its stationing uses. Reading undoes
    // this step with mode 0.
    const double converted = alignment->convertLength(length, 1);
    if (converted == kUndefined)
        return CString(kUndefinedText);
    const double station = alignment->lengthToStation(converted);

    // Either way the work is done on a copy, because setFormat below changes the object and must
    // not alter the caller's value or the drawing's settings.
    const VdStValueStation* given = value != nullptr ? value->asStation() : nullptr;
    std::unique_ptr<VdStValueStation> format =
        given != nullptr ? std::make_unique<VdStValueStation>(*given) : drawingStation();
    if (format == nullptr)
        return CString(kUndefinedText);
    const StationIndex index = stationIndexOf(*alignment);
    const CString sign = alignment->negativeSymbol();
    // The equations are bound by reference, so workEquations must not return null, even when the
    // index form is used in the end.
    const VdStStationEquations& equations = *alignment->workEquations();

    if (editing != 0)
    {
        if (index.used)
        {
            format->setFormat(VdSt::kStationFormatIntervals);
            return format->valueToPrompt(station, index.length, sign);
        }
        format->setFormat(VdSt::kStationFormatStation);
        // The equations form takes the converted length and not the station computed above, since
        // the equations are handed over with it.
        return format->valueToPrompt(converted, equations, sign);
    }
    // An alignment with a station index overrides the plain station form, while other forms set in
    // the value object are kept.
    if (format->format() == VdSt::kStationFormatStation && index.used)
        format->setFormat(VdSt::kStationFormatIntervals);
    if (format->format() == VdSt::kStationFormatIntervals)
        return format->valueString(station, index.length, sign);
    return format->valueString(converted, equations, sign);
}

int vddbStringToStation(const CString& text, double& length, VdDbAlignment* alignment)
{
    using namespace vddbFunctions;
    if (alignment == nullptr)
    {
        const VdStValue* value = vdstSettingsValue(VdSt::kValueStation, nullptr, nullptr);
        const VdStValueStation* station = value != nullptr ? value->asStation() : nullptr;
        return station != nullptr ? station->promptToValue(text, length) : 0;
    }
    std::unique_ptr<VdStValueStation> format = drawingStation();
    if (format == nullptr)
        return 0;
    const StationIndex index = stationIndexOf(*alignment);
    const CString sign = alignment->negativeSymbol();
    // Starts as undefined, so a length that was never filled in cannot pass for a real one.
    double read = kUndefined;
    int parsed = 0;
    if (index.used)
    {
        format->setFormat(VdSt::kStationFormatIntervals);
        double station = 0.0;
        parsed = format->promptToValue(text, station, index.length, sign);
        // An undefined station is passed on as it is, so stationToLength never receives the marker
        // as a number.
        if (parsed)
            read = station == kUndefined ? kUndefined : alignment->stationToLength(station);
    }
    else
    {
        format->setFormat(VdSt::kStationFormatStation);
        parsed = format->promptToValue(text, read, *alignment->workEquations(), sign);
    }
    if (!parsed)
        return 0;
    length = read == kUndefined ? kUndefined : alignment->convertLength(read, 0);
    // The length is already stored at this point, so a caller must look at the answer before using
    // it. A result of -5 is stored but answered with 0.
    return length != kUndefined && length >= 0.0 ? 1 : 0;
}

// Both modes measure along the normal of the second plan, so one undoes the other as long as the
// nearest crossing is the original point. For concentric arcs from a common start ray with radii
// 100 on the first plan and 110 on the second, length 100 becomes 110 with mode 1, and mode 0
// leads back to 100.
double vddbConvertLength(double length, const VdRsAlignmentPlan& first, const VdRsAlignmentPlan& second, int mode)
{
    using namespace vddbFunctions;
    if (mode != 0)
    {
        const AcGePoint2d point = first.pointLocation(length, 0.0);
        if (isUndefined(point))
            return kUndefined;
        return second.stationOffset(point).x;
    }
    const AcGePoint2d base = second.pointLocation(length, 0.0);
    if (isUndefined(base))
        return kUndefined;
    const AcGeVector2d along = second.direction(length);
    // Without a usable direction there is no normal to build, so the search ends here.
    if (along.x == kUndefined || along.y == kUndefined || along.isZeroLength())
        return kUndefined;
    // Swapping the components and negating one turns the direction by 90 degrees, so (1, 0)
    // becomes (0, 1).
    const AcGeLine2d normal(base, AcGeVector2d(-along.y, along.x));
    AcGePoint2d hit;
    if (!first.intersectWith(normal, base, hit))
        return kUndefined;
    return first.stationOffset(hit).x;
}
