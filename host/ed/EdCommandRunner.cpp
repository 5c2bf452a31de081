#include "ed/EdCommandRunner.h"

#include "db/AcDbDatabase.h"
#include "db/DbUndo.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEditor.h"
#include "ed/EdBoundaryCommand.h"
#include "ed/EdCommandToken.h"
#include "ed/EdDocumentState.h"
#include "ed/acedOutput.h"
#include "win/WinString.h"

#include <exception>

namespace
{
using vdhost::EdCommandToken;
using Tokens = std::deque<EdCommandToken>;

struct CommandName
{
    std::wstring name; // without the prefixes
    bool global = false;
    bool dotted = false;
};

CommandName splitName(const std::wstring& text)
{
    CommandName result;
    size_t i = 0;
    for (; i < text.size() && (text[i] == L'_' || text[i] == L'.'); ++i)
    {
        if (text[i] == L'_')
            result.global = true;
        else
            result.dotted = true;
    }
    result.name = text.substr(i);
    return result;
}

// The option text of a token: a string without its leading '_' (options are given in their
// global form), or a number written out.
std::wstring optionText(const EdCommandToken& token)
{
    if (token.type == RTSHORT || token.type == RTLONG)
        return std::to_wstring(token.integer);
    if (token.type != RTSTR)
        return L"\x1"; // matches no option
    size_t i = 0;
    while (i < token.text.size() && token.text[i] == L'_')
        ++i;
    return vdhost::toUpper(token.text.substr(i));
}

// True when option is keyword or an abbreviation of it at least as long as its shortcut.
bool isOption(const std::wstring& option, const std::wstring& keyword, size_t shortcut)
{
    return option.size() >= shortcut && option.size() <= keyword.size() &&
           keyword.compare(0, option.size(), option) == 0;
}

enum class Outcome
{
    kEnded,
    kCancelled,
    kFailed
};

int codeOf(Outcome outcome)
{
    return outcome == Outcome::kEnded ? RTNORM : outcome == Outcome::kCancelled ? RTCAN : RTERROR;
}

// Fires the end event of the command and answers its code.
int finish(AcApDocument* doc, const std::wstring& name, Outcome outcome)
{
    vdhost::EdDocumentState& state = doc->state();
    state.commands.pop_back();
    state.commandCancelled.pop_back();
    if (outcome == Outcome::kEnded)
        acedEditor->fireCommandEnded(name.c_str());
    else if (outcome == Outcome::kCancelled)
        acedEditor->fireCommandCancelled(name.c_str());
    else
        acedEditor->fireCommandFailed(name.c_str());
    // A reactor may close the document once its last command is over.
    if (acDocManager->holds(doc) && doc->state().commands.empty())
        vdhost::runPendingCommands(doc);
    return codeOf(outcome);
}

// The command counts as running before commandWillStart goes out, so that a reactor cannot
// close the document under it.
void start(AcApDocument* doc, const std::wstring& name)
{
    doc->state().commands.push_back(name);
    doc->state().commandCancelled.push_back(false);
    acedEditor->fireCommandWillStart(name.c_str());
}

Outcome undoGroups(AcDbDatabase* db, Adesk::Int32 count)
{
    for (Adesk::Int32 i = 0; i < count && vdhost::undoGroupCount(db) > 0; ++i)
        vdhost::undoLastGroup(db);
    if (vdhost::undoGroupCount(db) == 0)
        acutPrintf(L"\nEverything has been undone");
    return Outcome::kEnded;
}

// UNDO Control: All (Enter) switches recording on, None off and discards what could be undone
// or redone; One is not supported.
Outcome undoControl(AcDbDatabase* db, const std::wstring& choice, std::vector<Adesk::Int32>& marks)
{
    if (isOption(choice, L"ALL", 1) || choice.empty())
    {
        db->disableUndoRecording(false);
        return Outcome::kEnded;
    }
    if (isOption(choice, L"NONE", 1))
    {
        db->disableUndoRecording(true);
        vdhost::undoDiscardHistory(db);
        marks.clear();
        return Outcome::kEnded;
    }
    return Outcome::kFailed;
}

// UNDO with its options: a number of groups (Enter: one), BEgin, End, Mark, Back, Control
// All/None; while recording is off, only the Control choice. Auto and Control One have no
// meaning here and fail.
Outcome runUndo(AcApDocument* doc, Tokens& tokens)
{
    AcDbDatabase* db = doc->database();
    if (tokens.empty())
        return Outcome::kCancelled; // nobody answers its prompt
    const EdCommandToken token = tokens.front();
    tokens.pop_front();
    const std::wstring option = optionText(token);
    std::vector<Adesk::Int32>& marks = doc->state().undoMarks;
    // With recording off, UNDO asks for the Control choice straight away.
    if (!db->undoRecording() && !isOption(option, L"CONTROL", 1))
        return undoControl(db, option, marks);
    if (option.empty())
        return undoGroups(db, 1);
    if (option.find_first_not_of(L"0123456789") == std::wstring::npos)
    {
        const long count = option.size() > 9 ? 1000000000L : std::stol(option);
        if (count < 1)
            return Outcome::kFailed;
        return undoGroups(db, static_cast<Adesk::Int32>(count));
    }
    if (isOption(option, L"BEGIN", 2))
    {
        vdhost::beginUndoGroup(db);
        return Outcome::kEnded;
    }
    if (isOption(option, L"END", 1))
    {
        vdhost::endUndoGroup(db);
        return Outcome::kEnded;
    }
    if (isOption(option, L"MARK", 1))
    {
        marks.push_back(vdhost::undoGroupCount(db));
        return Outcome::kEnded;
    }
    if (isOption(option, L"BACK", 1))
    {
        const Adesk::Int32 mark = marks.empty() ? 0 : marks.back();
        if (!marks.empty())
            marks.pop_back();
        return undoGroups(db, vdhost::undoGroupCount(db) - mark);
    }
    if (isOption(option, L"CONTROL", 1))
    {
        if (tokens.empty())
            return Outcome::kCancelled;
        const std::wstring choice = optionText(tokens.front());
        tokens.pop_front();
        return undoControl(db, choice, marks);
    }
    return Outcome::kFailed;
}

// The host's own commands; false when name is none of them.
bool runBuiltin(AcApDocument* doc, const std::wstring& name, Tokens& tokens, int& code)
{
    const std::wstring upper = vdhost::toUpper(name);
    AcDbDatabase* db = doc->database();
    Outcome outcome;
    if (upper == L"U")
    {
        start(doc, upper);
        outcome = undoGroups(db, 1);
    }
    else if (upper == L"UNDO")
    {
        start(doc, upper);
        outcome = runUndo(doc, tokens);
    }
    else if (upper == L"REDO" || upper == L"MREDO")
    {
        start(doc, upper);
        vdhost::redoLastGroup(db); // nothing to redo is no error
        outcome = Outcome::kEnded;
    }
    else if (upper == L"REGEN" || upper == L"REGENALL")
    {
        start(doc, upper);
        ++doc->state().regenCount;
        outcome = Outcome::kEnded;
    }
    else if (upper == L"-BOUNDARY")
    {
        start(doc, upper);
        const int code = vdhost::runBoundaryCommand(doc, tokens);
        outcome = code == RTNORM ? Outcome::kEnded : code == RTCAN ? Outcome::kCancelled : Outcome::kFailed;
    }
    else
        return false;
    code = finish(doc, upper, outcome);
    return true;
}

AcAp::DocLockMode lockModeOf(Adesk::Int32 flags)
{
    if ((flags & ACRX_CMD_DOCEXCLUSIVELOCK) != 0)
        return AcAp::kXWrite;
    if ((flags & ACRX_CMD_DOCREADLOCK) != 0)
        return AcAp::kRead;
    return AcAp::kWrite;
}

int runRegistered(AcApDocument* doc, AcEdCommand* command)
{
    // The command may unregister itself while it runs: keep what is needed.
    const std::wstring global = command->globalName();
    const std::wstring local = command->localName();
    const std::wstring group = command->groupName();
    const AcRxFunctionPtr function = command->functionAddr();
    const Adesk::Int32 flags = command->commandFlags();
    AcDbDatabase* db = doc->database();

    start(doc, global);
    const bool tilemode = db->tilemode();
    if (((flags & ACRX_CMD_NOTILEMODE) != 0 && tilemode) ||
        ((flags & ACRX_CMD_NOPAPERSPACE) != 0 && !tilemode))
        return finish(doc, global, Outcome::kFailed);
    const bool lock = (flags & ACRX_CMD_NOINTERNALLOCK) == 0;
    if (lock &&
        acDocManager->lockDocument(doc, lockModeOf(flags), global.c_str(), local.c_str(), false) != Acad::eOk)
        return finish(doc, global, Outcome::kFailed);
    command->setCommandFlags(flags | ACRX_CMD_INPROGRESS);
    bool threw = false;
    vdhost::beginUndoGroup(db);
    try
    {
        function();
    }
    catch (...)
    {
        threw = true;
    }
    vdhost::endUndoGroup(db);
    if (acedRegCmds->lookupGlobalCmd(global.c_str(), group.c_str()) == command)
        command->setCommandFlags(command->commandFlags() & ~ACRX_CMD_INPROGRESS);
    if (lock)
        acDocManager->unlockDocument(doc);
    const bool cancelled = doc->state().commandCancelled.back();
    return finish(doc, global, threw ? Outcome::kFailed : cancelled ? Outcome::kCancelled : Outcome::kEnded);
}

// The registered command a name asks for; null when none.
AcEdCommand* lookup(const CommandName& name)
{
    AcEdCommandStack* stack = acedRegCmds;
    if (stack == nullptr || name.name.empty())
        return nullptr;
    AcEdCommand* command = name.global ? nullptr : stack->lookupLocalCmd(name.name.c_str());
    if (command == nullptr)
        command = stack->lookupGlobalCmd(name.name.c_str());
    if (command != nullptr && (command->commandFlags() & ACRX_CMD_UNDEFINED) != 0 && !name.dotted)
        return nullptr;
    return command;
}
} // namespace

namespace vdhost
{
int runCommandTokens(AcApDocument* doc, std::deque<EdCommandToken> tokens, bool argumentsAreInput)
{
    if (doc == nullptr)
        return RTERROR;
    while (!tokens.empty())
    {
        // The end of a command may have closed the document (its reactors are free to).
        if (!acDocManager->holds(doc))
            return RTERROR;
        const EdCommandToken token = tokens.front();
        tokens.pop_front();
        if (token.type != RTSTR)
            return RTERROR;
        if (token.text.empty())
            continue; // Enter with no command running
        const CommandName name = splitName(token.text);
        int code = RTERROR;
        if (!runBuiltin(doc, name.name, tokens, code))
        {
            AcEdCommand* command = lookup(name);
            if (command == nullptr)
            {
                acedEditor->fireUnknownCommand(token.text.c_str());
                return RTERROR;
            }
            if (argumentsAreInput && !tokens.empty())
                return RTERROR;
            code = runRegistered(doc, command);
        }
        if (code != RTNORM)
            return code;
    }
    return RTNORM;
}

int runCommand(const ACHAR* name)
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr || name == nullptr || *name == 0)
        return RTERROR;
    EdCommandToken token;
    token.text = name;
    return runCommandTokens(doc, Tokens{token}, false);
}

int runCommandLine(AcApDocument* doc, const std::wstring& line)
{
    Tokens tokens;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() &&
               (line[i] == L' ' || line[i] == L'\t' || line[i] == L'\n' || line[i] == L'\r'))
            ++i;
        const size_t begin = i;
        while (i < line.size() && line[i] != L' ' && line[i] != L'\t' && line[i] != L'\n' && line[i] != L'\r')
            ++i;
        if (i > begin)
        {
            EdCommandToken token;
            token.text = line.substr(begin, i - begin);
            tokens.push_back(token);
        }
    }
    return runCommandTokens(doc, std::move(tokens), false);
}

int runPendingCommands(AcApDocument* doc)
{
    if (doc == nullptr)
        doc = acDocManager->curDocument();
    if (!acDocManager->holds(doc) || !doc->isQuiescent())
        return RTERROR;
    // A line may close the document (a reactor of its command's end): look it up each time.
    while (acDocManager->holds(doc) && !doc->state().pendingStrings.empty())
    {
        std::deque<std::wstring>& pending = doc->state().pendingStrings;
        const std::wstring line = pending.front();
        pending.pop_front();
        const int code = runCommandLine(doc, line);
        if (code != RTNORM)
        {
            if (acDocManager->holds(doc))
                doc->state().pendingStrings.clear();
            return code;
        }
    }
    return RTNORM;
}

void noteInputCancelled()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc != nullptr && !doc->state().commandCancelled.empty())
        doc->state().commandCancelled.back() = true;
}

Adesk::UInt32 regenCount(const AcApDocument* doc)
{
    return doc != nullptr ? doc->state().regenCount : 0;
}

std::vector<std::wstring> runningCommands(const AcApDocument* doc)
{
    return doc != nullptr ? doc->state().commands : std::vector<std::wstring>();
}
} // namespace vdhost
