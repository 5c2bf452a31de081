// Selection sets: acedSSGet and the acedSS* family, acdbEntLast, acdbSNValid.

#include "ed/EdSelection.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/EdInputPrompt.h"
#include "ed/EdSelectionFilter.h"
#include "ed/EdSelectionScan.h"
#include "ed/EdSelectionSets.h"
#include "win/WinString.h"

#include <algorithm>
#include <string>

using vdhost::EdInputEvent;
using vdhost::EdSelectionSets;

namespace
{
AcDbDatabase* currentDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// An entity's name has 0 in word 1 while a set's name carries kVdSelectionSetTag there, so a set's
// name gives a null id here and is never looked up as an entity. Callers test isNull() instead of
// a status.
AcDbObjectId idOfName(const ads_name name)
{
    AcDbObjectId id;
    if (name == nullptr || name[1] != 0 || acdbGetObjectId(id, name) != Acad::eOk)
        return AcDbObjectId();
    return id;
}

// The ids that pass the filter (live entities only), in order.
std::vector<AcDbObjectId> filtered(const std::vector<AcDbObjectId>& ids,
                                   const vdhost::EdSelectionFilter& filter)
{
    std::vector<AcDbObjectId> kept;
    for (const AcDbObjectId& id : ids)
    {
        // Stored lists such as the previous and pick-first sets can hold ids of entities erased
        // since they were added, so these are dropped before the open.
        if (id.isNull() || !id.isValid() || id.isErased())
            continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        if (filter.matches(entity))
            kept.push_back(id);
        // Each successful open needs its close before the next id, or the entity would stay open
        // for read and refuse a later open for write.
        entity->close();
    }
    return kept;
}

// The corners may come in any order, as entityInBox sorts them. An entity that cannot be opened is
// left out without failing the scan.
std::vector<AcDbObjectId> inBox(const AcGePoint3d& a, const AcGePoint3d& b, bool crossing)
{
    std::vector<AcDbObjectId> ids;
    for (const AcDbObjectId& id : vdhost::drawingEntities(currentDatabase()))
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        if (vdhost::entityInBox(entity, a, b, crossing))
            ids.push_back(id);
        entity->close();
    }
    return ids;
}

std::vector<AcDbObjectId> lastEntity()
{
    ads_name last;
    // A drawing without entities gives an empty list, which acedSSGet turns into RTERROR.
    if (acdbEntLast(last) != RTNORM)
        return {};
    return {idOfName(last)};
}

// The interactive selection: RTNORM with the ids chosen, or RTCAN.
int interactive(std::vector<AcDbObjectId>& chosen)
{
    vdhost::EdInputPrompt input(L"\nSelect objects: ");
    bool haveCorner = false;
    AcGePoint3d corner;
    for (;;)
    {
        EdInputEvent event = input.next();
        switch (event.kind)
        {
        case EdInputEvent::kCancel:
            // What was chosen so far is dropped: acedSSGet returns on RTCAN before it filters or
            // stores anything.
            return RTCAN;
        case EdInputEvent::kEnter:
            return RTNORM;
        case EdInputEvent::kPick:
            // Once a first corner is waiting, a pick counts only by its point and closes the box,
            // even when it hit an entity. A pick whose entity is no longer live also falls through
            // and starts a box at its point.
            if (!haveCorner && vdhost::isLiveEntity(event.entity))
            {
                EdSelectionSets::addUnique(chosen, event.entity);
                break;
            }
            [[fallthrough]];
        case EdInputEvent::kPoint:
        case EdInputEvent::kMiss:
            if (!haveCorner)
            {
                haveCorner = true;
                corner = event.point;
                vdhost::EdInputQueue::instance().showPrompt(L"\nSpecify opposite corner: ");
            }
            else
            {
                // Clearing the flag lets the next point start another box. With the first corner
                // at x = 5, a second at x = 2 gives a crossing and one at x = 8 a window; equal x
                // is a window too.
                haveCorner = false;
                // Left to right: window; right to left: crossing.
                for (const AcDbObjectId& id : inBox(corner, event.point, event.point.x < corner.x))
                    EdSelectionSets::addUnique(chosen, id);
            }
            break;
        case EdInputEvent::kText:
        {
            // Text leaves a waiting corner alone, so after "ALL" the next point still closes the
            // box begun before it. One leading underscore is dropped: "_all" becomes "_ALL", then
            // "ALL".
            std::wstring word = vdhost::toUpper(event.text);
            if (!word.empty() && word[0] == L'_')
                word.erase(0, 1);
            std::vector<AcDbObjectId> more;
            if (word == L"ALL")
                more = vdhost::drawingEntities(currentDatabase());
            else if (word == L"L")
                more = lastEntity();
            else if (word == L"P")
                more = EdSelectionSets::instance().previous();
            else
            {
                input.reject(L"\n*Invalid selection*");
                break;
            }
            for (const AcDbObjectId& id : more)
                EdSelectionSets::addUnique(chosen, id);
            break;
        }
        default:
            input.reject(L"\n*Invalid selection*");
            break;
        }
    }
}

// p must point at three doubles, laid out as an ads_point; the caller has already ruled out null.
AcGePoint3d pointOf(const void* p)
{
    const double* d = static_cast<const double*>(p);
    return {d[0], d[1], d[2]};
}
} // namespace

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss)
{
    if (ss == nullptr)
        return RTERROR;
    // The filter is parsed before any input is read, so a malformed list fails without prompting
    // the user.
    vdhost::EdSelectionFilter test;
    if (!test.parse(filter))
        return RTERROR;
    std::vector<AcDbObjectId> candidates;
    if (str == nullptr)
    {
        int rc = interactive(candidates);
        if (rc != RTNORM)
            return rc;
    }
    else
    {
        std::wstring mode = vdhost::toUpper(str);
        if (!mode.empty() && mode[0] == L'_')
            mode.erase(0, 1);
        if (mode == L"X")
            candidates = vdhost::drawingEntities(currentDatabase());
        else if (mode == L"I")
            candidates = EdSelectionSets::instance().pickFirst();
        else if (mode == L"P")
            candidates = EdSelectionSets::instance().previous();
        else if (mode == L"L")
            candidates = lastEntity();
        else if (mode == L"W" || mode == L"C")
        {
            if (pt1 == nullptr || pt2 == nullptr)
                return RTERROR;
            candidates = inBox(pointOf(pt1), pointOf(pt2), mode == L"C");
        }
        else
            return RTERROR;
    }
    // Stored sets and fresh scans alike pass through here, so a null filter still removes erased
    // entities.
    std::vector<AcDbObjectId> chosen = filtered(candidates, test);
    // On an empty result ss is not written and the previous set stays as it was.
    if (chosen.empty())
        return RTERROR;
    EdSelectionSets::instance().create(chosen, ss);
    // The filtered ids are kept, not the candidates, so a later "P" without a filter cannot bring
    // back entities this filter turned away.
    EdSelectionSets::instance().previous() = chosen;
    return RTNORM;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result)
{
    EdSelectionSets& sets = EdSelectionSets::instance();
    AcDbObjectId id;
    // A null ename is allowed and leaves id null, which means "nothing to add" below; a name that
    // is given must be that of a live entity.
    if (ename != nullptr)
    {
        id = idOfName(ename);
        if (!vdhost::isLiveEntity(id))
            return RTERROR;
    }
    // Only this branch requires result, because it is the only way the caller learns the new set's
    // name.
    if (sname == nullptr)
    {
        if (result == nullptr)
            return RTERROR;
        std::vector<AcDbObjectId> members;
        if (!id.isNull())
            members.push_back(id);
        sets.create(members, result);
        return RTNORM;
    }
    std::vector<AcDbObjectId>* set = sets.find(sname);
    if (set == nullptr)
        return RTERROR;
    // Adding an entity that is already a member changes nothing and still answers RTNORM.
    if (!id.isNull())
        EdSelectionSets::addUnique(*set, id);
    // The set was changed in place, so result receives the same name as sname and not that of a
    // copy. Freeing either name frees the one set.
    if (result != nullptr)
        ads_name_set(sname, result);
    return RTNORM;
}

int acedSSDel(const ads_name ename, const ads_name ss)
{
    std::vector<AcDbObjectId>* set = EdSelectionSets::instance().find(ss);
    AcDbObjectId id = idOfName(ename);
    if (set == nullptr || id.isNull())
        return RTERROR;
    // Unlike acedSSAdd, this does not ask for a live entity, so a member erased later can still be
    // removed while its name resolves.
    auto it = std::find(set->begin(), set->end(), id);
    if (it == set->end())
        return RTERROR;
    // Later members move down one index: removing index 1 of 4 makes the old index 2 the new 1. A
    // caller that deletes while walking with acedSSName should go from the end.
    set->erase(it);
    return RTNORM;
}

int acedSSFree(const ads_name sname)
{
    return EdSelectionSets::instance().release(sname) ? RTNORM : RTERROR;
}

int acedSSLength(const ads_name sname, Adesk::Int32* len)
{
    // The length counts stored ids, including those of entities erased since they were added.
    std::vector<AcDbObjectId>* set = EdSelectionSets::instance().find(sname);
    if (set == nullptr || len == nullptr)
        return RTERROR;
    *len = static_cast<Adesk::Int32>(set->size());
    return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres)
{
    std::vector<AcDbObjectId>* set = EdSelectionSets::instance().find(ss);
    if (set == nullptr || entres == nullptr || i < 0 || static_cast<size_t>(i) >= set->size())
        return RTERROR;
    // An ads_name parameter decays to a pointer to its first word; the cast restores the array
    // type for the call, so entres must have room for both words.
    return acdbGetAdsName(*reinterpret_cast<ads_name*>(entres), (*set)[static_cast<size_t>(i)]) == Acad::eOk
               ? RTNORM
               : RTERROR;
}

int acedSSMemb(const ads_name ename, const ads_name ss)
{
    std::vector<AcDbObjectId>* set = EdSelectionSets::instance().find(ss);
    AcDbObjectId id = idOfName(ename);
    if (set == nullptr || id.isNull())
        return RTERROR;
    return std::find(set->begin(), set->end(), id) != set->end() ? RTNORM : RTERROR;
}

int acedSSSetFirst(const ads_name pset, const ads_name)
{
    EdSelectionSets& sets = EdSelectionSets::instance();
    if (pset == nullptr)
    {
        sets.pickFirst().clear();
        return RTNORM;
    }
    std::vector<AcDbObjectId>* set = sets.find(pset);
    if (set == nullptr)
        return RTERROR;
    // The ids are copied, so later changes to pset, or freeing it, leave the pick-first set alone.
    sets.pickFirst() = *set;
    return RTNORM;
}

int acedSSGetFirst(resbuf** gset, resbuf** pset)
{
    if (gset != nullptr)
        *gset = nullptr;
    if (pset == nullptr)
        return RTNORM;
    *pset = nullptr;
    // Erased entities are left out of the returned set only; the pick-first list itself is not
    // changed.
    std::vector<AcDbObjectId> live;
    for (const AcDbObjectId& id : EdSelectionSets::instance().pickFirst())
        if (vdhost::isLiveEntity(id))
            live.push_back(id);
    if (live.empty())
        return RTNORM;
    // The buffer is allocated before the set is created, so a failed allocation leaves no set
    // behind that nobody could name or free.
    resbuf* rb = acutNewRb(RTPICKS);
    if (rb == nullptr)
        return RTERROR;
    EdSelectionSets::instance().create(live, rb->resval.rlname);
    *pset = rb;
    return RTNORM;
}

int acdbEntLast(ads_name result)
{
    if (result == nullptr)
        return RTERROR;
    AcDbObjectId last;
    // Model space is listed before paper space, so the last id in the list need not have the
    // highest handle: with 2F and 3A in model space and 31 in paper space, 3A wins.
    for (const AcDbObjectId& id : vdhost::drawingEntities(currentDatabase()))
        if (last.isNull() || last.handle() < id.handle())
            last = id;
    if (last.isNull())
        return RTERROR;
    return acdbGetAdsName(*reinterpret_cast<ads_name*>(result), last) == Acad::eOk ? RTNORM : RTERROR;
}

int acdbSNValid(const ads_name tbl, int pss)
{
    if (tbl == nullptr)
        return RTERROR;
    if (EdSelectionSets::instance().find(tbl) != nullptr)
        return RTNORM;
    if (pss != 0)
        return RTERROR;
    // The name of a freed set still has its tag in word 1, so it gives a null id and RTERROR. No
    // open as an entity is tried, so other live database objects pass as well.
    AcDbObjectId id = idOfName(tbl);
    return !id.isNull() && id.isValid() && !id.isErased() ? RTNORM : RTERROR;
}
