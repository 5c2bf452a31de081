#pragma once
// Running commands by name in the headless host.
//
// runCommand looks the name up and runs the command in the current document:
//   - a leading '.' asks for the command even when it is undefined (ACRX_CMD_UNDEFINED);
//     a leading '_' asks for the global name; without '_' the local name is tried, then
//     the global one (both prefixes may come together, in either order);
//   - the host's own commands come first: U (undo one group), UNDO (with the options
//     Begin, End, Mark, Back, Control All/None, or a number of groups; Control None also
//     discards the undo history; with recording off it takes the Control choice at once, as
//     "_UNDO _C _N _UNDO _A" expects), REDO and MREDO
//     (redo one group), REGEN and REGENALL (counted per document: there is no view), -BOUNDARY
//     (EdBoundaryCommand.h);
//   - a name no command has: unknownCommand, RTERROR.
// A registered command runs between commandWillStart and exactly one of commandEnded,
// commandCancelled (its input was cancelled: see noteInputCancelled) or commandFailed (a
// document lock was refused, its flags forbid the current space, or it threw). Unless its
// flags say ACRX_CMD_NOINTERNALLOCK the document is locked around it (kWrite; kRead with
// ACRX_CMD_DOCREADLOCK, kXWrite with ACRX_CMD_DOCEXCLUSIVELOCK), under the command's global
// name, and its changes form one undo group of the document's database. ACRX_CMD_INPROGRESS
// is set while it runs. When the outermost command is over, the strings queued with
// sendStringToExecute run.

#include "rx/AdeskTypes.h"

#include <string>
#include <vector>

class AcApDocument;

namespace vdhost
{
// RTNORM when the command ended, RTCAN when it was cancelled, RTERROR otherwise. With no
// current document: RTERROR and no event.
int runCommand(const ACHAR* name);
// Runs a command line: blank-separated tokens; a token names a command, and the host's own
// commands take their options from the tokens that follow; an empty line or "" is Enter.
// Stops at the first command that does not answer RTNORM and answers its code.
int runCommandLine(AcApDocument* doc, const std::wstring& line);
// Runs the strings queued for the document (null: current) while it is quiescent; RTNORM,
// or the code of the first line that failed (the rest of the queue is dropped).
int runPendingCommands(AcApDocument* doc = nullptr);

// Called by the input functions when they answer RTCAN inside a command: the command then
// ends with commandCancelled.
void noteInputCancelled();

// The REGEN/REGENALL requests served for the document so far.
Adesk::UInt32 regenCount(const AcApDocument* doc);
// The global names of the commands running in the document, outermost first.
std::vector<std::wstring> runningCommands(const AcApDocument* doc);
} // namespace vdhost
