#pragma once
// Operating-system services: GUIDs and their registry text, whole files as byte arrays,
// database compaction, the host's product name, folders with their parents, recursive file lists, pending paints, and
// the drop-down width of combo boxes.

#include "VdUtilitiesExport.h"

#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win/WinGuid.h"
#include "win/WinVariant.h"

class CComboBox;
class CFile;

// A new random GUID.
extern "C" VD_UTILITIES_API GUID vdutCreateGUID();
// The GUID of the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits in either
// case); GUID_NULL for any other text.
extern "C" VD_UTILITIES_API GUID vdutStringToGUID(const CString& text);
// The registry form with braces, upper-case hexadecimal.
extern "C" VD_UTILITIES_API CString vdutGUIDToString(const GUID& guid);

// The whole file, read from its start, as a one-dimensional array of VT_I1 (the variant's type
// becomes VT_ARRAY | VT_I1 and its array the new one; nothing else of it is touched). A file of
// 4 GiB or more, which a 32-bit count cannot hold, leaves the variant as it was.
extern "C" VD_UTILITIES_API void vdutFileToVariant(CFile* file, VARIANT* variant);
// Writes the bytes of a VT_ARRAY | VT_I1 variant (its first dimension's element count) to the
// file and puts the file back to its start; any other variant writes nothing.
extern "C" VD_UTILITIES_API void vdutVariantToFile(const VARIANT& variant, CFile* file);

// Compacts the database file in place (VdBsADOConnection::compact: a compact copy in the same
// folder renamed over the file). Non-zero on success; 0 with the file unchanged.
extern "C" VD_UTILITIES_API int vdutCompactJetDatabase(const CString& path);

// The host's product name, the value "ProductName" of its product key in the machine part of
// the registry; empty when it cannot be read (no record, another type, longer than 260 bytes).
extern "C" VD_UTILITIES_API CString vdutGetProductName();

// Creates the folder and every missing parent. 1 when the folder exists afterwards, else 0.
extern "C" VD_UTILITIES_API int vdutCreateFolder(const CString& path);
// Appends folder + name of every file matching folder + pattern, and of those in the
// subfolders that match the pattern too (searched the same way). `folder` ends with a
// separator. 1, or 0 when nothing in the folder matches. Links to folders are not followed.
extern "C" VD_UTILITIES_API int vdutGetFilesListRecursively(const CString& folder, const CString& pattern,
                                                            CStringArray& paths);

// Paints the windows that wait to be painted; 0.
extern "C" VD_UTILITIES_API int vdutProcessPaintMessages();
// Widens the box's drop-down list to its widest item (as vdbsSetMaxDroppedWidth).
extern "C" VD_UTILITIES_API void vdutSetMaxDroppedWidth(CComboBox* box);
