#pragma once
// The -BOUNDARY command of the headless host: closed polylines around picked points.
//
// Prompts and the options it takes from the command's tokens (a leading '_' is allowed):
//   main:      a point (RTPOINT/RT3DPOINT, UCS) picks a region; Advanced options; Enter ends.
//   Advanced:  Boundary set: New, then entities and selection sets (RTENAME/RTPICKS) until
//              Enter, or Everything (Enter) for the current space; Object type: Polyline
//              (Enter); Region is refused; eXit or Enter goes back to the main prompt.
// Each picked point is traced at once (DbBoundary.h) over the boundary set; a point in no
// closed region is reported and leaves nothing. Islands are detected: when Enter ends the
// command, each traced region gives one closed polyline per island (its outer outline,
// clockwise) followed by its own outline, appended to the current space with the database's
// current properties, all in one undo group; the last region's outline is thus the drawing's
// last entity. Running out of tokens cancels the command, and nothing
// is made; an option it does not know fails it.

#include "ed/EdCommandToken.h"

namespace vdhost
{
// RTNORM ended, RTCAN cancelled, RTERROR failed; the tokens after the command name are taken
// from the front of `tokens` as far as the command reads them.
int runBoundaryCommand(AcApDocument* doc, std::deque<EdCommandToken>& tokens);
} // namespace vdhost
