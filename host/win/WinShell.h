#pragma once
// The shell's file operation (SHFileOperationW) over this platform's file system. The host has
// no shell window: nothing is ever shown or asked, whatever the flags say.

#include "win/WinTypes.h"

#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004

#define FOF_MULTIDESTFILES 0x0001
#define FOF_CONFIRMMOUSE 0x0002
#define FOF_SILENT 0x0004
#define FOF_RENAMEONCOLLISION 0x0008
#define FOF_NOCONFIRMATION 0x0010
#define FOF_WANTMAPPINGHANDLE 0x0020
#define FOF_ALLOWUNDO 0x0040
#define FOF_FILESONLY 0x0080
#define FOF_SIMPLEPROGRESS 0x0100
#define FOF_NOCONFIRMMKDIR 0x0200
#define FOF_NOERRORUI 0x0400

typedef WORD FILEOP_FLAGS;

// The shell's answers besides the Win32 error codes.
#define DE_SAMEFILE 0x71
#define DE_DESTSUBTREE 0x76
#define DE_INVALIDFILES 0x7C

struct SHFILEOPSTRUCTW
{
    HWND hwnd;
    UINT wFunc;
    LPCWSTR pFrom; // one or more paths, each NUL-terminated, the list ended by a second NUL
    LPCWSTR pTo;   // one path, NUL NUL-terminated
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCWSTR lpszProgressTitle;
};
typedef SHFILEOPSTRUCTW* LPSHFILEOPSTRUCTW;

// FO_COPY only. Each source is a file or a folder (a folder with everything in it); the last
// part of a source may hold the wildcards '*' and '?', which copy every matching entry. The
// target is a folder: sources go into it when it exists; a single source that is not a
// wildcard becomes the target itself when it does not (a folder copied to a new name). Missing
// folders of the target are made. Existing files are replaced. Symbolic links are copied as
// links, never followed. Answers 0 on success; ERROR_INVALID_PARAMETER for a null operation,
// an empty list or another function (FO_MOVE, FO_DELETE and FO_RENAME are not carried out
// here); ERROR_FILE_NOT_FOUND for a missing source or a wildcard that matches nothing;
// DE_SAMEFILE when a source would be copied onto itself and DE_DESTSUBTREE into its own
// subtree; otherwise the Win32 error of the copy that failed (what was copied before stays).
int SHFileOperationW(LPSHFILEOPSTRUCTW operation);

#define SHFileOperation SHFileOperationW
#define SHFILEOPSTRUCT SHFILEOPSTRUCTW
#define LPSHFILEOPSTRUCT LPSHFILEOPSTRUCTW
