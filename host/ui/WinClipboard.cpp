/*
 * Provides global memory blocks and a text clipboard on top of Qt's. An HGLOBAL is the address of
 * a GlobalBlock, and the clipboard state remembers one such block, which it owns. SetClipboardData
 * takes over the caller's block and copies its text to Qt; GetClipboardData builds a new block
 * from Qt's text. Setting, reading and emptying need an earlier OpenClipboard.
 */
#include "ui/WinClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

namespace
{
struct GlobalBlock
{
    std::vector<unsigned char> bytes;
    int locks = 0;
};

GlobalBlock* blockOf(HGLOBAL memory)
{
    return static_cast<GlobalBlock*>(memory);
}

struct ClipboardState
{
    bool open = false;
    HWND owner = nullptr;
    HGLOBAL held = nullptr; // the last block handed over or read out
};

ClipboardState& clipboard()
{
    static ClipboardState state;
    return state;
}

// Frees the owned block and clears the pointer, so a second call does nothing.
void freeHeld()
{
    GlobalFree(clipboard().held);
    clipboard().held = nullptr;
}

// Null without an application or with one that has no GUI, since QGuiApplication::clipboard needs
// a GUI application.
QClipboard* systemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes)
{
    auto* block = new (std::nothrow) GlobalBlock;
    if (!block)
        return nullptr;
    try
    {
        block->bytes.assign(bytes, 0);
    }
    catch (const std::bad_alloc&)
    {
        delete block;
        return nullptr;
    }
    (void)flags; // the bytes start zeroed whatever GMEM_ZEROINIT says
    return block;
}

LPVOID GlobalLock(HGLOBAL memory)
{
    GlobalBlock* block = blockOf(memory);
    if (!block)
        return nullptr;
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    GlobalBlock* block = blockOf(memory);
    if (!block || block->locks == 0)
        return FALSE;
    --block->locks;
    // TRUE means still locked: after two locks the first unlock returns TRUE, the second FALSE.
    return block->locks > 0;
}

size_t GlobalSize(HGLOBAL memory)
{
    GlobalBlock* block = blockOf(memory);
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    delete blockOf(memory);
    return nullptr;
}

BOOL OpenClipboard(HWND owner)
{
    ClipboardState& state = clipboard();
    // The same owner may open again, but opens are not counted: one close ends them all.
    if (state.open && state.owner != owner)
        return FALSE;
    state.open = true;
    state.owner = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& state = clipboard();
    if (!state.open)
        return FALSE;
    // The held block is kept, so a handle read before closing remains usable.
    state.open = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!clipboard().open)
        return FALSE;
    freeHeld();
    if (QClipboard* system = systemClipboard())
        system->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    // On these refusals the block still belongs to the caller.
    if (!clipboard().open || !data || format != CF_UNICODETEXT)
        return nullptr;
    const GlobalBlock* block = blockOf(data);
    const size_t units = block->bytes.size() / sizeof(wchar_t);
    std::wstring text(units, L'\0');
    std::memcpy(text.data(), block->bytes.data(), units * sizeof(wchar_t));
    // Cuts at the first null; the string's own terminator stops wcslen when the block has none.
    text.resize(std::wcslen(text.c_str()));
    // Setting the held block again must not free it, as it is about to be kept.
    if (data != clipboard().held)
        freeHeld();
    clipboard().held = data;
    if (QClipboard* system = systemClipboard())
        system->setText(QString::fromStdWString(text));
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    QClipboard* system = systemClipboard();
    if (!clipboard().open || format != CF_UNICODETEXT || !system || !system->mimeData() || !system->mimeData()->hasText())
        return nullptr;
    const std::wstring text = system->text().toStdWString();
    // One extra unit for the terminator: "abc" takes four.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!memory)
        return nullptr;
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    // Ends the block of the previous read or set, so callers must copy what they need before the
    // next call.
    freeHeld();
    clipboard().held = memory;
    return memory;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    QClipboard* system = systemClipboard();
    return format == CF_UNICODETEXT && system && system->mimeData() && system->mimeData()->hasText();
}
