#pragma once
// The system's floating frame windows and the modal state around its dialogs and messages.
//
// Frame windows register themselves (once each, unregistering before they are destroyed). A
// modal dialog or message runs between vdbsBeginModalState and vdbsEndModalState; these nest,
// and only the outermost pair puts every registered frame window into modal state and takes it
// out again, in registration order. An end without a begin does nothing, so an unbalanced end
// cannot keep the next begin from working.

#include "VdBaseExport.h"

#include "win/WinTypes.h"

class CFrameWnd;

// Appends a window that is not null and not yet registered.
VD_BASE_API void vdbsRegisterFrameWnd(CFrameWnd* frame);
// Removes a registered window; others are ignored.
VD_BASE_API void vdbsUnregisterFrameWnd(CFrameWnd* frame);

VD_BASE_API void vdbsBeginModalState();
VD_BASE_API void vdbsEndModalState();

// The base module's message box: `text` under the caption "Vardino" with the buttons and icon of
// `type` (MB_*), inside a modal-state bracket; returns the button chosen. The headless host has
// no active window to own it.
VD_BASE_API int vdbsMessageBox(const wchar_t* text, UINT type);
