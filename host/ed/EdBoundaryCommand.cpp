/*
 * Runs the BOUNDARY command from a queue of ready-made tokens: it traces the region around each
 * picked point and draws the loops found as polylines. runBoundaryCommand first consumes points
 * and options, collecting loops in memory, and opens the current space for writing only when an
 * empty token ends the input. An early return for cancelled or wrong input therefore leaves the
 * drawing unchanged. The helpers read option words and build the set of entities to trace among.
 */
#include "ed/EdBoundaryCommand.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/DbBoundary.h"
#include "db/DbUndo.h"
#include "ed/AcApDocument.h"
#include "ed/EdInputTrans.h"
#include "ed/EdSelection.h"
#include "ed/acedOutput.h"
#include "win/WinString.h"

#include <memory>

namespace
{
using vdhost::EdCommandToken;

// The option a token gives, upper case without its leading '_'; null text for tokens that are
// no text.
bool boundaryOption(const EdCommandToken& token, std::wstring& option)
{
    if (token.type != RTSTR)
        return false;
    size_t i = 0;
    // All leading underscores go, so "__new" reads as "NEW" and a lone "_" becomes empty, which
    // counts as Enter.
    while (i < token.text.size() && token.text[i] == L'_')
        ++i;
    option = vdhost::toUpper(token.text.substr(i));
    return true;
}

// True when option is keyword or an abbreviation of it at least `shortcut` long.
bool boundaryIs(const std::wstring& option, const wchar_t* keyword, size_t shortcut)
{
    const std::wstring word(keyword);
    // "B" and "BOUND" match BOUNDARY; "BX" fails the comparison and "BOUNDARYS" the length test. A
    // shortcut of 1 also keeps an empty option from matching.
    return option.size() >= shortcut && option.size() <= word.size() && word.compare(0, option.size(), option) == 0;
}

// Adds the entity named, or each member when the tag in the second half marks a selection set.
// Names that do not resolve are skipped silently, and duplicates are not filtered out.
void boundaryAddName(const Adesk::LongPtr name[2], std::vector<AcDbObjectId>& set)
{
    const ads_name ads = {name[0], name[1]};
    if (name[1] == kVdSelectionSetTag)
    {
        Adesk::Int32 length = 0;
        if (acedSSLength(ads, &length) != RTNORM)
            return;
        for (Adesk::Int32 i = 0; i < length; ++i)
        {
            ads_name member;
            AcDbObjectId id;
            if (acedSSName(ads, i, member) == RTNORM && acdbGetObjectId(id, member) == Acad::eOk)
                set.push_back(id);
        }
        return;
    }
    AcDbObjectId id;
    if (acdbGetObjectId(id, ads) == Acad::eOk)
        set.push_back(id);
}

// Lists the entities of the current space. A space that cannot be opened gives an empty set, the
// same as a space without entities.
std::vector<AcDbObjectId> boundaryEverything(AcDbDatabase* db)
{
    std::vector<AcDbObjectId> set;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForRead);
    if (space.openStatus() != Acad::eOk)
        return set;
    AcDbBlockTableRecordIterator* iterator = nullptr;
    if (space->newIterator(iterator) != Acad::eOk)
        return set;
    // The caller has to delete the iterator. Declared after space, this owner frees it before the
    // record is closed.
    std::unique_ptr<AcDbBlockTableRecordIterator> owner(iterator);
    for (; !iterator->done(); iterator->step())
    {
        AcDbObjectId id;
        if (iterator->getEntityId(id) == Acad::eOk)
            set.push_back(id);
    }
    return set;
}
} // namespace

namespace vdhost
{
int runBoundaryCommand(AcApDocument* doc, std::deque<EdCommandToken>& tokens)
{
    AcDbDatabase* db = doc->database();
    bool ownSet = false;
    std::vector<AcDbObjectId> boundarySet;
    // Per picked region its islands, then its outline: the outline is appended last, so that
    // it is the drawing's last entity when the command ends.
    std::vector<std::vector<DbBoundaryVertex>> loops;
    int regions = 0;
    // Takes the front token off the queue, so tokens after the command's end stay there for
    // whoever reads next. An empty queue answers false, which the callers turn into RTCAN.
    auto next = [&](EdCommandToken& token) {
        if (tokens.empty())
            return false;
        token = tokens.front();
        tokens.pop_front();
        return true;
    };
    EdCommandToken token;
    std::wstring option;
    for (;;)
    {
        if (!next(token))
            return RTCAN;
        if (token.type == RTPOINT || token.type == RT3DPOINT)
        {
            ads_point world;
            // Picks are in UCS while tracing works on WCS coordinates; only X and Y are passed on.
            acdbUcs2Wcs(token.point, world, false);
            std::vector<DbBoundaryVertex> outline;
            std::vector<std::vector<DbBoundaryVertex>> islands;
            // Without a set of its own the command lists the space anew for each pick. A failed
            // trace only prints a message, and the loops found earlier are kept.
            if (traceBoundary(ownSet ? boundarySet : boundaryEverything(db), AcGePoint2d(world[0], world[1]),
                              outline, islands))
            {
                for (std::vector<DbBoundaryVertex>& island : islands)
                    loops.push_back(std::move(island));
                loops.push_back(std::move(outline));
                // Counts picks that gave a region, not loops: one region with two islands adds 1
                // here and 3 to loops.
                ++regions;
            }
            else
                acutPrintf(L"\nValid hatch boundary not found.");
            continue;
        }
        if (!boundaryOption(token, option))
            return RTERROR;
        if (option.empty())
            break;
        if (!boundaryIs(option, L"ADVANCED", 1))
            return RTERROR;
        // Advanced options, until eXit or Enter.
        for (;;)
        {
            if (!next(token))
                return RTCAN;
            if (!boundaryOption(token, option))
                return RTERROR;
            // "X" needs its own test because it is not the beginning of EXIT. Leaving this loop
            // returns to picking points.
            if (option.empty() || boundaryIs(option, L"EXIT", 1) || option == L"X")
                break;
            if (boundaryIs(option, L"BOUNDARY", 1))
            {
                if (!next(token))
                    return RTCAN;
                if (!boundaryOption(token, option))
                    return RTERROR;
                // Enter takes the default, Everything. The next pick then ignores boundarySet,
                // whatever it still holds.
                if (option.empty() || boundaryIs(option, L"EVERYTHING", 1))
                {
                    ownSet = false;
                    continue;
                }
                if (!boundaryIs(option, L"NEW", 1))
                    return RTERROR;
                // Set even if no object follows, so an empty selection means tracing among
                // nothing, not among everything. Regions already traced are not affected.
                ownSet = true;
                boundarySet.clear();
                // Select objects: names until Enter.
                for (;;)
                {
                    if (!next(token))
                        return RTCAN;
                    // boundaryOption overwrites option here; an empty text ends the selection
                    // only, and the advanced options go on.
                    if (token.type == RTENAME || token.type == RTPICKS)
                        boundaryAddName(token.name, boundarySet);
                    else if (boundaryOption(token, option) && option.empty())
                        break;
                    else
                        return RTERROR;
                }
            }
            else if (boundaryIs(option, L"OBJECT", 1))
            {
                if (!next(token))
                    return RTCAN;
                if (!boundaryOption(token, option))
                    return RTERROR;
                // Enter keeps the default, Polyline.
                if (!option.empty() && !boundaryIs(option, L"POLYLINE", 1))
                    return RTERROR; // regions are not made here
            }
            else
                return RTERROR;
        }
    }

    // Nothing was traced: the command still ends normally, without an undo group or a count.
    if (regions == 0)
        return RTNORM;
    // Opened only now, because boundaryEverything opens the same record for reading and has closed
    // it again by this point.
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForWrite);
    if (space.openStatus() != Acad::eOk)
        return RTERROR;
    // No return lies between here and endUndoGroup, so the group is closed even when single
    // appends fail.
    beginUndoGroup(db);
    int made = 0;
    for (const std::vector<DbBoundaryVertex>& outline : loops)
    {
        AcDbPolyline* polyline = boundaryPolyline(outline);
        polyline->setDatabaseDefaults(db);
        // A polyline that was not appended still belongs to this function and is deleted. One that
        // was appended belongs to the database and is only closed.
        if (space->appendAcDbEntity(polyline) != Acad::eOk)
        {
            delete polyline;
            continue;
        }
        polyline->close();
        ++made;
    }
    endUndoGroup(db);
    // The count covers islands as well as outlines, less the failed appends: one region with two
    // islands reports 3.
    acutPrintf(L"\nBOUNDARY created %d polylines", made);
    return RTNORM;
}
} // namespace vdhost
