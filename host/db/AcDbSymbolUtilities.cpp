/*
 * Answers questions about symbol names and finds a database's standard records. The name checks
 * work on the text alone and accept a null pointer, while the id functions return a null id for a
 * null database. Some ids come straight from the database; those of layer "0" and the "Standard"
 * text style are looked up by name in their tables. The C function at the end wraps the same
 * validation.
 */
#include "db/AcDbSymbolUtilities.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbTextStyleTable.h"
#include "db/DbDictionaryKey.h"
#include "db/resbuf.h"

#include <cwchar>
#include <cwctype>

namespace AcDbSymbolUtilities
{
namespace
{
// Control characters are refused first, which also keeps a zero character from reaching wcschr,
// where it would match the list's terminator. The bar is decided on its own because it alone
// depends on the caller.
bool isForbidden(wchar_t ch, bool allowVerticalBar)
{
    if (ch < 0x20 || ch == 0x7F)
        return true;
    if (ch == L'|')
        return !allowVerticalBar;
    return std::wcschr(L"<>/\\\":;?*,=`", ch) != nullptr;
}

// Used on the first and last characters only, so "My Layer" is fine and "Layer " is not. 0x00A0 is
// the no-break space.
bool isBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t' || ch == 0x00A0;
}
} // namespace

Acad::ErrorStatus Services::validateSymbolName(const ACHAR* name, bool allowVerticalBar)
{
    // Rejecting the empty name here is what makes name[length - 1] valid below.
    if (name == nullptr || *name == L'\0')
        return Acad::eInvalidSymbolTableName;
    const size_t length = std::wcslen(name);
    if (length > static_cast<size_t>(kMaxSymbolNameLength) || isBlank(name[0]) || isBlank(name[length - 1]))
        return Acad::eInvalidSymbolTableName;
    for (size_t i = 0; i < length; ++i)
    {
        if (isForbidden(name[i], allowVerticalBar))
            return Acad::eInvalidSymbolTableName;
    }
    // A bar only between two parts ("xref|name").
    if (allowVerticalBar && (name[0] == L'|' || name[length - 1] == L'|'))
        return Acad::eInvalidSymbolTableName;
    return Acad::eOk;
}

int Services::compareSymbolName(const ACHAR* name1, const ACHAR* name2)
{
    // A null name sorts before a real one: null against "A" gives 0 - 1 = -1, and two nulls give
    // 0.
    if (name1 == nullptr || name2 == nullptr)
        return (name1 == nullptr ? 0 : 1) - (name2 == nullptr ? 0 : 1);
    return vdhost::compareKeys(name1, name2);
}

bool Services::hasVerticalBar(const ACHAR* name)
{
    return name != nullptr && std::wcschr(name, L'|') != nullptr;
}

bool Services::isLinetypeByLayerName(const ACHAR* name)
{
    return name != nullptr && vdhost::sameKey(name, L"ByLayer");
}

bool Services::isLinetypeByBlockName(const ACHAR* name)
{
    return name != nullptr && vdhost::sameKey(name, L"ByBlock");
}

bool Services::isLinetypeContinuousName(const ACHAR* name)
{
    return name != nullptr && vdhost::sameKey(name, L"Continuous");
}

bool Services::isLayerZeroName(const ACHAR* name)
{
    return name != nullptr && vdhost::sameKey(name, L"0");
}

bool Services::isBlockModelSpaceName(const ACHAR* name)
{
    return name != nullptr && vdhost::sameKey(name, L"*Model_Space");
}

// Accepts the bare name or the name followed by digits only: "*Paper_Space" and "*Paper_Space12"
// pass, "*Paper_Space1a" does not.
bool Services::isBlockPaperSpaceName(const ACHAR* name)
{
    constexpr size_t prefixLength = 12; // "*Paper_Space"
    // The length test must precede the prefix copy, which reads 12 characters whatever the name's
    // length.
    if (name == nullptr || std::wcslen(name) < prefixLength)
        return false;
    const std::wstring prefix(name, prefixLength);
    if (!vdhost::sameKey(prefix.c_str(), L"*Paper_Space"))
        return false;
    for (const ACHAR* p = name + prefixLength; *p != L'\0'; ++p)
    {
        if (*p < L'0' || *p > L'9')
            return false;
    }
    return true;
}

bool Services::isTextStyleStandardName(const ACHAR* name)
{
    return name != nullptr && vdhost::sameKey(name, L"Standard");
}

// This and the next four functions ask the database for the id directly, so no table is opened
// here.
AcDbObjectId Services::linetypeContinuousId(AcDbDatabase* db)
{
    return db != nullptr ? db->continuousLinetype() : AcDbObjectId();
}

AcDbObjectId Services::linetypeByLayerId(AcDbDatabase* db)
{
    return db != nullptr ? db->byLayerLinetype() : AcDbObjectId();
}

AcDbObjectId Services::linetypeByBlockId(AcDbDatabase* db)
{
    return db != nullptr ? db->byBlockLinetype() : AcDbObjectId();
}

AcDbObjectId Services::blockModelSpaceId(AcDbDatabase* db)
{
    return db != nullptr ? db->modelSpaceId() : AcDbObjectId();
}

AcDbObjectId Services::blockPaperSpaceId(AcDbDatabase* db)
{
    return db != nullptr ? db->paperSpaceId() : AcDbObjectId();
}

namespace
{
// The member pointer picks which table to open, so one body serves both layers and text styles. A
// null database or a failed open gives a null id.
template <class Table>
AcDbObjectId recordIdOf(AcDbDatabase* db, Acad::ErrorStatus (AcDbDatabase::*open)(Table*&, AcDb::OpenMode),
                        const ACHAR* name)
{
    AcDbObjectId id;
    Table* table = nullptr;
    if (db == nullptr || (db->*open)(table, AcDb::kForRead) != Acad::eOk)
        return id;
    table->getAt(name, id);
    // The table was opened for read here and must be closed again, or a later open for write would
    // be refused.
    table->close();
    return id;
}
} // namespace

AcDbObjectId Services::layerZeroId(AcDbDatabase* db)
{
    return recordIdOf(db, &AcDbDatabase::getLayerTable, L"0");
}

AcDbObjectId Services::textStyleStandardId(AcDbDatabase* db)
{
    return recordIdOf(db, &AcDbDatabase::getTextStyleTable, L"Standard");
}

// The one object is made on the first call and lives until the program ends; callers must not
// delete it.
const Services* servicesPtr()
{
    static const Services services;
    return &services;
}
} // namespace AcDbSymbolUtilities

// Any nonzero pipeAllowed permits the bar, so "xref|Walls" gives RTNORM with 1 and RTERROR with 0.
int acdbSNValid(const ACHAR* name, int pipeAllowed)
{
    return AcDbSymbolUtilities::Services::validateSymbolName(name, pipeAllowed != 0) == Acad::eOk ? RTNORM
                                                                                                  : RTERROR;
}
