#pragma once
// The host's editor state of one document (AcApDocument::state()): its locks, the commands
// running in it, the strings queued for execution and what the editor components keep per
// document.

#include "db/AcDbObjectId.h"
#include "ed/AcAp.h"
#include "ed/EdSysVars.h"
#include "rx/AdeskTypes.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vdhost
{
struct EdDocumentLock
{
    AcAp::DocLockMode mode = AcAp::kNone;
    std::wstring globalCommand;
    std::wstring localCommand;
};

struct EdDocumentState
{
    // Given by the document manager when the document is made, never reused.
    Adesk::UInt64 serial = 0;
    std::wstring fileName;
    std::wstring title;
    // Innermost lock last.
    std::vector<EdDocumentLock> locks;
    // Global names of the running commands, innermost last.
    std::vector<std::wstring> commands;
    // Per running command (same index): its input was cancelled.
    std::vector<bool> commandCancelled;
    // Strings given to sendStringToExecute, run when the document is quiescent.
    std::deque<std::wstring> pendingStrings;
    // UNDO Mark: the database's undo group count at each mark, latest last.
    std::vector<Adesk::Int32> undoMarks;
    // REGEN/REGENALL requests served by the headless host (there is no view to regenerate).
    Adesk::UInt32 regenCount = 0;
    // The input point manager, made on first use by its owner (a shared_ptr<void> deletes it
    // through its own type).
    std::shared_ptr<void> inputPointManager;
    // The layout's current floating viewport (null: none chosen yet), whether its model space
    // is active, and the paper-space view to go back to when it is left (EdScreen.h).
    AcDbObjectId currentViewport;
    bool inViewport = false;
    EdViewState paperView;
};
} // namespace vdhost
