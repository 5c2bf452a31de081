#pragma once
// File names, profile (INI) files, and whole folders: removal, copy and listings. Paths take
// a backslash or a slash between folders.

#include "VdUtilitiesExport.h"

#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win/WinTypes.h"

// The extension without its point; empty for a name without one.
extern "C" VD_UTILITIES_API CString vdutGetFileExtension(const wchar_t* path);
// The file name and extension, without drive and folder.
extern "C" VD_UTILITIES_API CString vdutGetFileNameExt(const wchar_t* path);
// Drive, folder and file name, without the extension.
extern "C" VD_UTILITIES_API CString vdutStripExtension(const wchar_t* path);
// Drive, folder and file name with the new extension ("pnt" and ".pnt" alike); a null
// extension leaves none, an empty one leaves the point.
extern "C" VD_UTILITIES_API CString vdutChangeExt(const wchar_t* path, const wchar_t* extension);

// The value of the key, cut to 4095 characters; the default (empty when null) when missing.
extern "C" VD_UTILITIES_API CString vdutGetPrivateProfileString(const wchar_t* section, const wchar_t* key,
                                                                const wchar_t* defaultValue, const wchar_t* file);
// The value read as one number ("%lg", in the C locale), else the default.
extern "C" VD_UTILITIES_API double vdutGetPrivateProfileDouble(const wchar_t* section, const wchar_t* key,
                                                               double defaultValue, const wchar_t* file);
// Writes the value as "%d"; what WritePrivateProfileStringW answers.
extern "C" VD_UTILITIES_API BOOL vdutWritePrivateProfileInt(const wchar_t* section, const wchar_t* key, int value,
                                                            const wchar_t* file);
// Writes the value with 17 significant digits ("%.17g"), so it reads back as the same double.
extern "C" VD_UTILITIES_API BOOL vdutWritePrivateProfileDouble(const wchar_t* section, const wchar_t* key,
                                                               double value, const wchar_t* file);

// Deletes the folder with its files and sub-folders: 1 when it is gone, 0 when something
// could not be deleted (the rest of the folder then stays). A symbolic link inside is removed
// as a link and what it points to is left alone.
extern "C" VD_UTILITIES_API int vdutRemoveFolderWithFiles(const CString& folder);
// Copies the folder with everything in it through the shell: to `target` when that does not
// exist, into it when it does. 1 copied, 0 not (also for a path over 262 characters). The
// third argument has no effect.
extern "C" VD_UTILITIES_API int vdutCopyFolderWithFiles(const CString& source, const CString& target, int unused);
// The names of the sub-folders of `folder` (which ends in a separator); always 1, the list
// left empty when the folder does not exist.
extern "C" VD_UTILITIES_API int vdutGetFoldersList(const CString& folder, CStringArray& names);
// The names of the entries matching folder + mask that are no folders; 1 when anything
// matched (also when only folders did), 0 otherwise.
extern "C" VD_UTILITIES_API int vdutGetFilesList(const CString& folder, CStringArray& names, const CString& mask);
