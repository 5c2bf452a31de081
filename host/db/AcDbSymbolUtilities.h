#pragma once
// Symbol name services: validation and comparison of symbol table names, and the ids of the
// standard records of a database. Called as AcDbSymbolUtilities::Services::f(...) or
// acdbSymUtil()->f(...).
//
// A valid symbol name is not empty, at most 255 characters, has no leading or trailing
// blank, no control character and none of  < > / \ " : ; ? * | , = `  (the vertical bar is
// allowed when asked for: names of dependent records, "xref|name").

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

namespace AcDbSymbolUtilities
{
class Services
{
public:
    static constexpr int kMaxSymbolNameLength = 255;

    // eOk, or eInvalidSymbolTableName (a null name too).
    static Acad::ErrorStatus validateSymbolName(const ACHAR* name, bool allowVerticalBar);
    // Case-insensitive (Latin, Greek, Cyrillic): negative, 0 or positive; null sorts first.
    static int compareSymbolName(const ACHAR* name1, const ACHAR* name2);
    static bool hasVerticalBar(const ACHAR* name);

    // The standard names, compared case-insensitively.
    static bool isLinetypeByLayerName(const ACHAR* name);
    static bool isLinetypeByBlockName(const ACHAR* name);
    static bool isLinetypeContinuousName(const ACHAR* name);
    static bool isLayerZeroName(const ACHAR* name);
    static bool isBlockModelSpaceName(const ACHAR* name);
    // "*Paper_Space" and the further layouts' "*Paper_Space<n>".
    static bool isBlockPaperSpaceName(const ACHAR* name);
    static bool isTextStyleStandardName(const ACHAR* name);

    // The standard records of a database (null for a null database or when absent).
    static AcDbObjectId linetypeContinuousId(AcDbDatabase* db);
    static AcDbObjectId linetypeByLayerId(AcDbDatabase* db);
    static AcDbObjectId linetypeByBlockId(AcDbDatabase* db);
    static AcDbObjectId layerZeroId(AcDbDatabase* db);
    static AcDbObjectId blockModelSpaceId(AcDbDatabase* db);
    static AcDbObjectId blockPaperSpaceId(AcDbDatabase* db);
    static AcDbObjectId textStyleStandardId(AcDbDatabase* db);
};

const Services* servicesPtr();
} // namespace AcDbSymbolUtilities

inline const AcDbSymbolUtilities::Services* acdbSymUtil()
{
    return AcDbSymbolUtilities::servicesPtr();
}

// The ADS form of the name check: RTNORM (5100) for a valid name, RTERROR otherwise.
// pipeAllowed != 0 allows the vertical bar.
int acdbSNValid(const ACHAR* name, int pipeAllowed);
