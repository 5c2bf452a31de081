// The measuring prompts: acedGetDist, acedGetAngle, acedGetOrient. Each takes a typed number
// or measures between the base point (or a first point asked for) and a second point.
//
// Angles: a typed number is read in the user's convention (degrees from ANGBASE, in the ANGDIR
// sense); a number queued as kReal/kInt is that value in radians. acedGetAngle answers
// counter-clockwise from ANGBASE, acedGetOrient counter-clockwise from the UCS X axis; both in
// [0, 2pi).

#include "ed/EdInput.h"
#include "ed/EdInputHost.h"
#include "ed/EdInputPrompt.h"

#include <cmath>
#include <numbers>

using vdhost::EdInputEvent;
using vdhost::EdInputPrompt;

namespace
{
enum class Measure
{
    kDist,
    kAngle,
    kOrient
};

double normalizedAngle(double a)
{
    const double twoPi = 2.0 * std::numbers::pi;
    a = std::fmod(a, twoPi);
    if (a < 0.0)
        a += twoPi;
    return a >= twoPi ? 0.0 : a;
}

// A typed angle (radians, user convention) as the function's answer.
double typedAngle(Measure m, double t)
{
    double angbase = 0.0;
    bool clockwise = false;
    vdhost::readAngleConvention(angbase, clockwise);
    double ccw = clockwise ? -t : t;
    return normalizedAngle(m == Measure::kOrient ? angbase + ccw : ccw);
}

// The answer measured from a to b (UCS).
double measured(Measure m, const AcGePoint3d& a, const AcGePoint3d& b, bool flat)
{
    AcGeVector3d d = b - a;
    if (m == Measure::kDist)
        return flat ? std::hypot(d.x, d.y) : d.length();
    double absolute = std::atan2(d.y, d.x);
    if (m == Measure::kOrient)
        return normalizedAngle(absolute);
    double angbase = 0.0;
    bool clockwise = false;
    vdhost::readAngleConvention(angbase, clockwise);
    return normalizedAngle(absolute - angbase);
}

int measure(const ads_point base, const ACHAR* prompt, Measure m, ads_real* result)
{
    if (result == nullptr)
        return RTERROR;
    EdInputPrompt input(prompt);
    bool haveFirst = base != nullptr;
    AcGePoint3d first = haveFirst ? AcGePoint3d(base[0], base[1], base[2]) : AcGePoint3d();
    bool askingSecond = false;
    for (;;)
    {
        EdInputEvent event = input.next();
        double value = 0.0;
        AcGePoint3d point;
        bool isPoint = false;
        switch (event.kind)
        {
        case EdInputEvent::kCancel:
            return RTCAN;
        case EdInputEvent::kEnter:
            if (askingSecond)
            {
                input.reject(L"\nInvalid point.");
                continue;
            }
            if (input.acceptEnter())
                return RTNONE;
            continue;
        case EdInputEvent::kReal:
        case EdInputEvent::kInt:
        {
            if (askingSecond)
            {
                input.reject(L"\nInvalid point.");
                continue;
            }
            double typed = event.kind == EdInputEvent::kReal ? event.real : event.integer;
            value = m == Measure::kDist ? typed : typedAngle(m, typed);
            break;
        }
        case EdInputEvent::kPoint:
        case EdInputEvent::kPick:
        case EdInputEvent::kMiss:
            point = event.point;
            isPoint = true;
            break;
        case EdInputEvent::kText:
        {
            double typed = 0.0;
            if (!askingSecond && EdInputPrompt::parseReal(event.text, typed))
            {
                value = m == Measure::kDist ? typed : typedAngle(m, typed * std::numbers::pi / 180.0);
                break;
            }
            if (EdInputPrompt::parsePoint(event.text, point))
            {
                isPoint = true;
                break;
            }
            if (!askingSecond && input.takeKeyword(event.text))
                return RTKWORD;
            input.reject(m == Measure::kDist ? L"\nRequires numeric distance or two points."
                                             : L"\nRequires valid numeric angle or second point.");
            continue;
        }
        default:
            input.reject(L"\nInvalid input.");
            continue;
        }
        if (isPoint)
        {
            if (!haveFirst)
            {
                first = point;
                haveFirst = true;
                askingSecond = true;
                vdhost::EdInputQueue::instance().showPrompt(L"\nSecond point: ");
                continue;
            }
            value = measured(m, first, point, input.has(RSG_2D));
        }
        if (input.acceptNumber(value))
        {
            *result = value;
            return RTNORM;
        }
    }
}
} // namespace

int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result)
{
    return measure(pt, prompt, Measure::kDist, result);
}

int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result)
{
    return measure(pt, prompt, Measure::kAngle, result);
}

int acedGetOrient(const ads_point pt, const ACHAR* prompt, ads_real* result)
{
    return measure(pt, prompt, Measure::kOrient, result);
}
