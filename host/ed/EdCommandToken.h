#pragma once
// One argument of a command line or of acedCommand: a string (a command name or an option;
// empty is Enter), a number, a point or an ADS name.

#include "db/resbuf.h"

#include <deque>
#include <string>

class AcApDocument;

namespace vdhost
{
struct EdCommandToken
{
    int type = RTSTR; // RTSTR, RTSHORT, RTLONG, RTREAL, RTANG, RTORINT, RTPOINT, RT3DPOINT, RTENAME, RTPICKS
    std::wstring text;
    Adesk::Int32 integer = 0;
    double real = 0.0;
    double point[3] = {0.0, 0.0, 0.0};
    Adesk::LongPtr name[2] = {0, 0};
};

// Runs the commands the tokens name in doc (see EdCommandRunner.h). argumentsAreInput: the
// tokens come from acedCommand, so tokens after a registered command would be its input,
// which the headless host cannot give it (RTERROR).
int runCommandTokens(AcApDocument* doc, std::deque<EdCommandToken> tokens, bool argumentsAreInput);
} // namespace vdhost
