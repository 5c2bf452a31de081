#pragma once
// Commands run from module code: acedCommand/acedCmd (synchronous, through the command
// runner, see EdCommandRunner.h) and the name of the running command.

#include "db/resbuf.h"
#include "rx/AcadErrorStatus.h"

class AcApDocument;

// Arguments are (type, value) pairs ended by RTNONE (or 0): RTSTR const ACHAR* (a command name
// or an option; "" is Enter), RTSHORT int, RTLONG Adesk::Int32, RTREAL/RTANG/RTORINT double,
// RTPOINT/RT3DPOINT const double*, RTENAME/RTPICKS an ads_name. The first must name a
// command; a registered command takes no arguments here (the headless host cannot type into
// it), so arguments after one answer RTERROR. RTNORM when every command ended, RTCAN when one
// was cancelled, RTERROR for an unknown command or a refused option. The host's own commands
// (EdCommandRunner.h) take their options from the arguments.
int acedCommand(int rtype, ...);
// The same with the arguments as a resbuf chain.
int acedCmd(const resbuf* rbp);

// The global name of the innermost command running in the document, in a buffer of the
// host's allocator (free it with acutDelBuffer); null and eOk when none runs. eInvalidInput
// for a null document.
Acad::ErrorStatus acedGetCommandForDocument(AcApDocument* doc, ACHAR*& globalCmdName);
