#pragma once
// The clipboard and the movable global memory its data is handed over in. A window opens the
// clipboard, empties it (becoming its owner), hands it data and closes it again; handed data
// belongs to the clipboard from then on. Text (CF_UNICODETEXT: UTF-16 with its terminating
// zero) goes to the window system's clipboard, so other programs see it.

#include "win/WinTypes.h"

#include <cstddef>

typedef HANDLE HGLOBAL;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

#define CF_UNICODETEXT 13

// A block of `bytes` bytes (zeroed with GMEM_ZEROINIT); null when there is no memory for it.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's bytes, and one more lock on it; null for a null handle.
LPVOID GlobalLock(HGLOBAL memory);
// One lock less; TRUE while it is still locked.
BOOL GlobalUnlock(HGLOBAL memory);
size_t GlobalSize(HGLOBAL memory);
// Frees the block; answers null (the handle given back when it was null).
HGLOBAL GlobalFree(HGLOBAL memory);

// Opens the clipboard for the window (null: for the running task); FALSE while another window
// has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Clears the clipboard and frees the data it held; FALSE while it is not open.
BOOL EmptyClipboard();
// Hands the block to the clipboard, which frees it when it is emptied or the format is set
// again; answers the block, null when the clipboard is not open, the block is null or the
// format is not text. CF_UNICODETEXT reads up to the first zero or the block's end.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's text as a block the clipboard owns (valid until it is emptied, set or read
// again); null when it is not open or holds no text.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
