#pragma once
// The option values the database wrapper (VdBsADOConnection, VdBsADORecordset) takes, with the
// numbers callers of the older ADO wrapper pass, and the error codes its _com_error exceptions
// carry. The database itself is an SQLite file; what each option means there is told where the
// wrapper takes it.

#include "win/WinTypes.h"

// Where records are kept. The wrapper always holds a recordset's records in memory.
enum CursorLocationEnum
{
    adUseNone = 1,
    adUseServer = 2,
    adUseClient = 3
};

// How a connection opens its file: adModeRead opens it read-only, every other mode for reading
// and writing. The sharing bits are not used (SQLite locks the file per statement).
enum ConnectModeEnum
{
    adModeUnknown = 0,
    adModeRead = 1,
    adModeWrite = 2,
    adModeReadWrite = 3,
    adModeShareDenyRead = 4,
    adModeShareDenyWrite = 8,
    adModeShareExclusive = 0xC,
    adModeShareDenyNone = 0x10
};

// Every cursor is a static one: the records read when the recordset opens, with the changes
// made through it.
enum CursorTypeEnum
{
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3
};

// adLockReadOnly and adLockUnspecified give a read-only recordset; the others allow changes,
// each written to the file by update (or a move away from the changed record).
enum LockTypeEnum
{
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};

// deleteRecord: the current record, or (group, all) every record the recordset shows.
enum AffectEnum
{
    adAffectCurrent = 1,
    adAffectGroup = 2,
    adAffectAll = 3
};

enum SeekEnum
{
    adSeekFirstEQ = 1,
    adSeekLastEQ = 2,
    adSeekAfterEQ = 4,
    adSeekAfter = 8,
    adSeekBeforeEQ = 16,
    adSeekBefore = 32
};

enum SearchDirectionEnum
{
    adSearchBackward = -1,
    adSearchForward = 1
};

// The options of a recordset's open: what its source text is. Without adCmdText or a table
// option the source is taken as a table when the file has a table or view of that name.
enum CommandTypeEnum
{
    adCmdUnspecified = -1,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdUnknown = 8,
    adCmdTableDirect = 512
};

// getAbsolutePosition before the first record and after the last.
enum PositionEnum
{
    adPosUnknown = -1,
    adPosBOF = -2,
    adPosEOF = -3
};

// Error codes of the _com_error the recordset throws (besides E_POINTER when it is not open,
// DISP_E_TYPEMISMATCH for a value of a type the file cannot hold, E_FAIL for a failure of the
// database).
#define VDBS_E_ITEM_NOT_FOUND ((HRESULT)0x800A0CC1)     // no field of that name or position
#define VDBS_E_NO_CURRENT_RECORD ((HRESULT)0x800A0BCD)  // before the first or after the last record
#define VDBS_E_NOT_UPDATABLE ((HRESULT)0x800A0CB3)      // a read-only recordset, or one on a query
