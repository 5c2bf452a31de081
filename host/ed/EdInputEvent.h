#pragma once
// One answer of the scripted user: what the headless host reads where an interactive host
// would wait for the keyboard or the mouse. Tests fill the input queue (EdInputQueue) with
// these; every prompt of the editor takes the next one.
//
// Points are in the current UCS, as a user types or clicks them at the command line. A pick
// names the entity under the pick box and the point picked; a miss is a pick on nothing.
// A sample is a cursor position that is not an answer: jigs take it as a drag sample, and
// every other prompt passes it to the input point filter and monitors and reads on.

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

#include <string>
#include <vector>

namespace vdhost
{
struct EdInputEvent
{
    enum Kind
    {
        kPoint,  // a point (UCS)
        kReal,   // a number typed as such: distances, reals; angles in radians
        kInt,    // an integer
        kText,   // typed text: a keyword, a string, or a number/point to be parsed
        kEnter,  // empty input (Enter or space)
        kCancel, // Esc
        kPick,   // an entity picked at a point
        kMiss,   // a pick that found nothing
        kSample  // a cursor position that is not final
    };

    Kind kind = kCancel;
    AcGePoint3d point;   // kPoint, kPick, kMiss, kSample
    double real = 0.0;   // kReal
    int integer = 0;     // kInt
    std::wstring text;   // kText
    AcDbObjectId entity; // kPick
    // kSample: the entities under the cursor (aperture), nearest first.
    std::vector<AcDbObjectId> aperture;

    static EdInputEvent makePoint(const AcGePoint3d& p);
    static EdInputEvent makeReal(double value);
    static EdInputEvent makeInt(int value);
    static EdInputEvent makeText(const std::wstring& text);
    static EdInputEvent makeEnter();
    static EdInputEvent makeCancel();
    static EdInputEvent makePick(AcDbObjectId id, const AcGePoint3d& p);
    static EdInputEvent makeMiss(const AcGePoint3d& p);
    static EdInputEvent makeSample(const AcGePoint3d& p, std::vector<AcDbObjectId> aperture = {});
};
} // namespace vdhost
