/*
 * Passes text, ERRNO and the angle settings between the input code and the editor's command line
 * and system variables.
 */
#include "ed/EdInputHost.h"

#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ed/acedSysVar.h"

namespace vdhost
{
void echoToCommandLine(const wchar_t* text)
{
    if (text != nullptr)
        acedPrompt(text);
}

void setInputErrno(int value)
{
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    acedSetVar(L"ERRNO", &rb);
}

void readAngleConvention(double& angbase, bool& clockwise)
{
    // Set first, so a failed read or an unexpected type leaves base angle 0 and counterclockwise.
    angbase = 0.0;
    clockwise = false;
    resbuf rb{};
    if (acedGetVar(L"ANGBASE", &rb) == RTNORM && rb.restype == RTREAL)
        angbase = rb.resval.rreal;
    resbuf dir{};
    if (acedGetVar(L"ANGDIR", &dir) == RTNORM && dir.restype == RTSHORT)
        clockwise = dir.resval.rint == 1;
}
} // namespace vdhost
