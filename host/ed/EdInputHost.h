#pragma once
// The input's links to the rest of the editor (host-internal).

#include "ed/EdInputEvent.h"

namespace vdhost
{
// Shows a prompt or a complaint on the command line.
void echoToCommandLine(const wchar_t* text);
// Sets the system variable ERRNO (52 after empty input, 7 after a pick that found nothing).
void setInputErrno(int value);
// The user's angle convention: ANGBASE (radians) and ANGDIR (1: clockwise).
void readAngleConvention(double& angbase, bool& clockwise);
// Hands a cursor sample to the current document's input point manager (its filter, then its
// monitors); nothing happens without a current document. Defined with the manager.
void dispatchInputSample(const EdInputEvent& sample);

// ERRNO values the input sets.
constexpr int kErrnoEmptyInput = 52;
constexpr int kErrnoPickMissed = 7;
} // namespace vdhost
