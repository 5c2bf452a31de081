#pragma once
// Selection sets and entity picks of the headless editor.
//
// A selection set is named by an ads_name whose word 0 is the set's number and word 1 the
// tag kVdSelectionSetTag (an entity's name has 0 there); members keep the order they were
// added in and appear once. Sets live until acedSSFree.
//
// acedSSGet modes:
//   null    interactive: reads the input queue until Enter. A pick adds its entity; two points
//           (or misses) make a box, a window when the second lies right of the first, a
//           crossing otherwise; the texts "ALL", "L" and "P" (with or without "_") add every
//           entity, the last one, the previous set. Cancel answers RTCAN.
//   "_X"    every entity of the working database's model and paper space, no input;
//   "_I"    the pick-first set;  "_P" the previous set;  "_L" the last entity (acdbEntLast);
//   "_W"/"_C" window / crossing between pt1 and pt2 (UCS points), tested in the plane of the
//           view (DCS) on the entity's drawn geometry: window takes entities whose every
//           drawn point lies inside, crossing those with a point inside or a drawn segment
//           through the box.
// The filter (EdSelectionFilter.h) is applied to every mode. RTNORM with a new set when
// something was selected; RTERROR when nothing was (no set is made), for an unknown mode or a
// malformed filter; RTCAN when cancelled. The previous set becomes the last one selected.

#include "db/resbuf.h"

constexpr Adesk::LongPtr kVdSelectionSetTag = 0x5353;

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
// With ename null and sname null: a new empty set; ename only: a new set holding it; sname:
// ename added to it (result = sname). RTERROR for an unknown set or a name that is not an
// entity.
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
// RTNORM when ename was removed; RTERROR when it was not a member.
int acedSSDel(const ads_name ename, const ads_name ss);
int acedSSFree(const ads_name sname);
int acedSSLength(const ads_name sname, Adesk::Int32* len);
// The member at index (0-based) in order of addition; RTERROR out of range.
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
// RTNORM when ename is a member, RTERROR otherwise.
int acedSSMemb(const ads_name ename, const ads_name ss);
// Sets the pick-first set to the members of pset (null: clears it); the gripped set is not
// kept (no grips headless).
int acedSSSetFirst(const ads_name pset, const ads_name unused);
// gset: always null (no grips); pset: a RTPICKS buffer naming a new set with the pick-first
// members, null when that is empty. Free the set with acedSSFree and the buffer with
// acutRelRb.
int acedSSGetFirst(resbuf** gset, resbuf** pset);
// The last entity of model and paper space (the highest handle not erased); RTERROR when
// there is none.
int acdbEntLast(ads_name result);
// RTNORM when the name names a live set (pss != 0) or a live object (pss == 0 also accepts a
// set); RTERROR otherwise.
int acdbSNValid(const ads_name tbl, int pss);

// One entity: a pick (kPick) answers RTNORM with the entity and the point (UCS); a miss
// RTERROR with ERRNO 7; empty input RTERROR with ERRNO 52; a keyword of acedInitGet RTKWORD;
// cancel RTCAN. A pick of something that is not a live entity counts as a miss.
int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres);
// As acedEntSel for the entity under the cursor at any depth. The headless host picks
// entities of model and paper space directly, so the transform is the identity and the
// container chain (refstkres) null. pickflag non-zero asks for no input: the entity is the
// first (in drawing order) whose drawn geometry crosses the pick box around ptres (half side
// PICKBOX x VIEWSIZE / screen height); RTERROR with ERRNO 7 when there is none.
int acedNEntSelP(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres);
