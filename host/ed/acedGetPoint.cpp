// The point prompts: acedGetPoint, acedGetCorner.

#include "ed/EdInput.h"
#include "ed/EdInputPrompt.h"

using vdhost::EdInputEvent;
using vdhost::EdInputPrompt;

namespace
{
// Loops until an event settles the prompt. Inside the switch, break means a point was found and
// continue asks again; result is written only on the RTNORM exit, so a cancel, Enter or keyword
// leaves the caller's coordinates alone.
int getPoint(const ACHAR* prompt, ads_point result)
{
    EdInputPrompt input(prompt);
    for (;;)
    {
        EdInputEvent event = input.next();
        AcGePoint3d point;
        switch (event.kind)
        {
        case EdInputEvent::kCancel:
            return RTCAN;
        case EdInputEvent::kEnter:
            if (input.acceptEnter())
                return RTNONE;
            continue;
        case EdInputEvent::kPoint:
        case EdInputEvent::kPick:
        case EdInputEvent::kMiss:
            // A click is a point whether or not an entity lies under it.
            point = event.point;
            break;
        case EdInputEvent::kText:
            // Keywords are tried before coordinates, so text that would fit both answers RTKWORD.
            if (input.takeKeyword(event.text))
                return RTKWORD;
            if (EdInputPrompt::parsePoint(event.text, point))
                break;
            input.reject(L"\nInvalid point.");
            continue;
        default:
            input.reject(L"\nInvalid point.");
            continue;
        }
        result[0] = point.x;
        result[1] = point.y;
        result[2] = point.z;
        return RTNORM;
    }
}
} // namespace

int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result)
{
    (void)pt; // the rubber band has no headless meaning
    if (result == nullptr)
        return RTERROR;
    return getPoint(prompt, result);
}

int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result)
{
    // Here the base point is required, unlike in acedGetPoint, though only its presence is checked
    // and its coordinates have no effect on the answer.
    if (pt == nullptr || result == nullptr)
        return RTERROR;
    return getPoint(prompt, result);
}
