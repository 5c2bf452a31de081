#pragma once
// The host's services to the database: the working database (the one commands and modules
// act on when none is named) and the search for support files. The host (document switching,
// tests) sets the working database; in the editor it follows the current document; deleting
// the working database clears it.

#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <string>
#include <vector>

class AcDbDatabase;

class AcDbHostApplicationServices
{
public:
    // What a file is looked for as (the host searches the same folders for every kind).
    enum FindFileHint
    {
        kDefault = 0,
        kFontFile,
        kCompiledShapeFile,
        kTrueTypeFontFile,
        kEmbeddedImageFile,
        kXRefDrawing,
        kPatternFile,
        kARXApplication,
        kFontMapFile,
        kUnderlayFile
    };

    // Null when there is none.
    AcDbDatabase* workingDatabase() const { return m_workingDatabase; }
    void setWorkingDatabase(AcDbDatabase* db) { m_workingDatabase = db; }

    // The host's release as "major.minor" followed by whatever the host adds ("18.2" unless
    // set). The text stays valid until the next setVersionString.
    const ACHAR* versionString() const { return m_versionString.c_str(); }
    // Host side (tests): makes versionString report `version`; null restores "18.2".
    void setVersionString(const ACHAR* version);

    // The host's product key under HKEY_LOCAL_MACHINE ("Software\\VdHost\\R18.2"), where its
    // installation (vdhost::registerHostProduct) records the product's name in the value
    // "ProductName".
    const ACHAR* getMachineRegistryProductRootKey() const;

    // Finds a support file and writes its full path into fileOut (nBufferLength characters,
    // the terminating zero included). A name with a folder is taken as it is when the file
    // exists; a bare name is looked for, in this order, in the folder of db's drawing file (db
    // null: the working database's), in each folder of $VD_SUPPORT_PATH (separated by ':' or
    // ';'), and in the host's resource folder. eFileNotFound when it is nowhere (fileOut then
    // holds an empty string), eInvalidInput for a null or empty name or a null buffer or a
    // buffer too small for the path.
    Acad::ErrorStatus findFile(ACHAR* fileOut, int nBufferLength, const ACHAR* fcname,
                               AcDbDatabase* db = nullptr, FindFileHint hint = kDefault);
    // The folders a bare name is looked for in, in order (see findFile).
    std::vector<std::wstring> supportFolders(AcDbDatabase* db = nullptr) const;

private:
    AcDbDatabase* m_workingDatabase = nullptr;
    std::wstring m_versionString = L"18.2";
};

// The process's services (never null).
AcDbHostApplicationServices* acdbHostApplicationServices();

namespace vdhost
{
// The host's product name, "VdHost".
const ACHAR* hostProductName();
// Records the host's product in the registry as its installation does: the value
// "ProductName" (hostProductName) under the product key in HKEY_LOCAL_MACHINE, the key made
// when missing. The registry's Win32 error, ERROR_SUCCESS when written.
long registerHostProduct();
} // namespace vdhost
