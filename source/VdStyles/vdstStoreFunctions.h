#pragma once
// What the styles module's stored classes share: the creator and modifier stamps, the abort
// on an object that must open and does not, and the bound that a count read from a DWG
// filer must keep.

#include "VdStylesExport.h"

#include "db/AcDbDate.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

// The text of the host system variable "LOGINNAME"; "Admin" when it cannot be read.
CString vdstLoginName();

// The date as "DD.MM.YYYY hh:mm:ss".
CString vdstDateText(const AcDbDate& date);

// Ends in the host's abort with "!source@line: status text" (an object that the operation
// needs could not be opened); returns when the abort handler returns.
VD_STYLES_API void vdstAbortOnStatus(const wchar_t* source, int line, Acad::ErrorStatus status);

// Whether count entries of itemsPerEntry filer items each can still be read: false for a
// negative count and for one that needs more items than remain in the filer. A filer that
// cannot tell what remains (one whose items cannot be walked to the end) is trusted: its reads
// fail at its end instead, so a count that passes never sizes an allocation. Nothing is read;
// the filer's position is kept.
VD_STYLES_API bool vdstFilerHolds(AcDbDwgFiler* filer, Adesk::Int64 count, int itemsPerEntry);

// Reads a record's version (UInt32): eOk with `version` set when it is read, the filer's status
// when it is not, and eMakeMeProxy (301) for a version newer than `current`, nothing more read
// (the record is left as it is).
VD_STYLES_API Acad::ErrorStatus vdstReadVersion(AcDbDwgFiler* filer, Adesk::UInt32 current, Adesk::UInt32& version);

// A string read from the filer ("" when the read fails); the filer's buffer is released.
VD_STYLES_API CString vdstReadString(AcDbDwgFiler* filer);

class AcDbDatabase;
class AcDbObjectId;

// The id of layer "0" of the database (the host's working database when null); the null id
// when there is no database or the layer table cannot be read.
VD_STYLES_API AcDbObjectId vdstLayerZeroId(AcDbDatabase* db = nullptr);

// The id of the text style "Standard" of the database (the working database when null); the
// null id when the drawing has none.
VD_STYLES_API AcDbObjectId vdstStandardTextStyleId(AcDbDatabase* db = nullptr);
