#pragma once
// Undo of a database's changes, by groups. A command opens a group, works, and closes it;
// undo then restores the database as it was before the group, and redo does the group again.
//
// Recording: within an open group, the first write-enabling of an object (assertWriteEnabled
// with autoUndo) files the object's whole state (dwgOutFields through an undo filer) before
// it changes; an append records the creation, an erase or unerase records the flag, and a
// change of a header variable records the variable with its value before the change.
// Nothing is recorded while the database's undo recording is off, outside a group, or while
// undo or redo runs.
//
// Undo of a group, in reverse order of recording: a changed object is opened for write and
// reads its filed state back (dwgInFields through an undo filer; reactors get modifyUndone and
// the database reactors objectModified); an erase is undone by unerasing (subErase(false),
// erased(false), objectErased(false)) and an unerase by erasing; a created object is
// unappended (erased from the drawing, reactors get unappended, the database reactors
// objectUnAppended); a header variable exchanges its value with the recorded one (announced
// to the database reactors as a change of the variable). isUndoing() is true for the
// database's objects meanwhile. Redo does the opposite with the states filed at undo time
// (reappended, objectReAppended; the header value undo replaced).

#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <functional>

class AcDbDatabase;
class AcDbObject;

namespace vdhost
{
// Groups nest; only the outermost begin/end pair makes a group. Ending a group that recorded
// nothing leaves no group to undo. Beginning a group clears what could be redone.
void beginUndoGroup(AcDbDatabase* db);
void endUndoGroup(AcDbDatabase* db);
// The serial number of the open outermost group (0 when none is open), for the object
// protocol's "first change in this group" test.
Adesk::UInt32 undoGroupSerial(const AcDbDatabase* db);
// Undo/redo the last group (ending an open group first). eNotApplicable when there is
// nothing to undo/redo; an object that is open, or fails to read its state back, gives that
// status after the rest of the group is restored.
Acad::ErrorStatus undoLastGroup(AcDbDatabase* db);
Acad::ErrorStatus redoLastGroup(AcDbDatabase* db);
Adesk::Int32 undoGroupCount(const AcDbDatabase* db);
Adesk::Int32 redoGroupCount(const AcDbDatabase* db);
bool isUndoing(const AcDbDatabase* db);

// Recording hooks, called by the object protocol and the object table.
void undoRecordModify(AcDbObject* object);             // before the first change in the group
void undoRecordAppend(AcDbObject* object);             // after the object was added
void undoRecordErase(AcDbObject* object, bool erased); // after its erased flag changed
// Before a header variable of db changes: swap exchanges the variable's value with the one
// it keeps (the value before the change) and announces the change; undo and redo call it.
void undoRecordHeader(AcDbDatabase* db, std::function<void()> swap);
// Drops what could be undone or redone (UNDO Control None). An open group stays open, as a
// new group: changes made in it from now on are recorded afresh.
void undoDiscardHistory(AcDbDatabase* db);
// The database is going away: drop its history.
void undoForgetDatabase(const AcDbDatabase* db);
} // namespace vdhost
