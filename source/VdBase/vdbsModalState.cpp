/*
 * Puts registered frame windows into and out of their modal state around modal windows. Brackets
 * may nest: for begin, begin, end, end the depth goes 1, 2, 1, 0, and the frames are told only at
 * the first and last step. The list holds bare pointers, so a frame must be unregistered before it
 * is destroyed.
 */
#include "vdbsModalState.h"

#include "mfc/CPtrList.h"
#include "ui/CFrameWnd.h"
#include "win/WinHost.h"

namespace
{
// CFrameWnd*, not owned.
CPtrList g_frameWindows;
// Open brackets; never below 0.
int g_modalDepth = 0;
} // namespace

VD_BASE_API void vdbsRegisterFrameWnd(CFrameWnd* frame)
{
    // A frame entered twice would get each call twice.
    if (frame != nullptr && g_frameWindows.Find(frame) == nullptr)
        g_frameWindows.AddTail(frame);
}

VD_BASE_API void vdbsUnregisterFrameWnd(CFrameWnd* frame)
{
    if (POSITION position = g_frameWindows.Find(frame))
        g_frameWindows.RemoveAt(position);
}

VD_BASE_API void vdbsBeginModalState()
{
    if (g_modalDepth == 0)
    {
        for (POSITION position = g_frameWindows.GetHeadPosition(); position != nullptr;)
            static_cast<CFrameWnd*>(g_frameWindows.GetNext(position))->BeginModalState();
    }
    ++g_modalDepth;
}

VD_BASE_API void vdbsEndModalState()
{
    if (g_modalDepth == 0)
        return; // unbalanced: nothing is open
    if (--g_modalDepth > 0)
        return;
    for (POSITION position = g_frameWindows.GetHeadPosition(); position != nullptr;)
        static_cast<CFrameWnd*>(g_frameWindows.GetNext(position))->EndModalState();
}

VD_BASE_API int vdbsMessageBox(const wchar_t* text, UINT type)
{
    vdbsBeginModalState();
    // The box has no owner window to disable, so the bracket around it deals with the frames.
    const int answer = MessageBoxW(nullptr, text, L"Vardino", type);
    vdbsEndModalState();
    return answer;
}
