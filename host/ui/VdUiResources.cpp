/*
 * Keeps the menus, dialog templates and pictures that modules register, and answers lookups by
 * module and id. One store for the process, guarded by a single mutex, holds three maps; a null
 * module becomes the running program's handle before a key is built. Icon and cursor handles are
 * addresses of pictures inside the store, so they last as long as their entries, while
 * loadResourceImage returns its own QImage. System cursors live in a separate static table, tried
 * first for a null module. Dialog units are scaled by base units measured once from the dialog
 * font.
 */
#include "ui/VdUiResources.h"

#include "ui/UiGdi.h"
#include "ui/UiWidget.h"
#include "mfc/AfxResources.h"
#include "ui/WinUser.h"
#include "win/WinModule.h"

#include <QFontMetrics>
#include <QImage>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace
{
// A template with its own copies of its texts, so that it outlives the caller's strings.
struct UiStoredTemplate
{
    vdhost::UiDialogTemplate dialog;
    std::deque<std::wstring> texts;

    // Copies the text and returns a pointer to the copy, or null for null. The deque matters:
    // adding at its end does not move the strings already there, so pointers returned earlier stay
    // valid, which a growing vector would not promise.
    const wchar_t* keep(const wchar_t* text)
    {
        if (!text)
            return nullptr;
        texts.emplace_back(text);
        return texts.back().c_str();
    }
};

// The item texts point into the deque beside them, so a plain copy of this struct would still
// point into the original's strings.
struct UiStoredMenu
{
    std::vector<vdhost::UiMenuItem> items;
    std::deque<std::wstring> texts;
};

// The mutex is not recursive: a function that holds it must not call another one that locks the
// store. The maps are node based, so adding or erasing one entry leaves the addresses of the
// others unchanged; icon and cursor handles and template pointers depend on that.
struct UiResourceStore
{
    std::mutex mutex;
    std::map<std::pair<HINSTANCE, UINT>, UiStoredMenu> menus;
    std::map<std::pair<HINSTANCE, UINT>, UiStoredTemplate> dialogs;
    std::map<std::tuple<HINSTANCE, int, UINT>, QImage> images;
};

// Built on first use, so a module that registers during static initialisation finds it ready.
UiResourceStore& uiStore()
{
    static UiResourceStore store;
    return store;
}

// The system's cursors: a handle names the entry's (empty) picture, as a module's cursor
// handle names its picture, so that every cursor handle is read the same way.
struct UiSystemCursor
{
    UINT id;
    Qt::CursorShape shape;
    QImage image;
};

// Handles are the addresses of the image members, so the table must stay in place and keep one
// entry per cursor; systemCursorShape tells them apart by address, not by content.
UiSystemCursor g_uiSystemCursors[] = {{32512, Qt::ArrowCursor, QImage()},
                                      {32513, Qt::IBeamCursor, QImage()},
                                      {32514, Qt::WaitCursor, QImage()},
                                      {AFX_IDC_HSPLITBAR, Qt::SplitHCursor, QImage()},
                                      {AFX_IDC_VSPLITBAR, Qt::SplitVCursor, QImage()}};

// The null instance names the running program, as for the string tables.
HINSTANCE uiModuleKey(HINSTANCE module)
{
    return module ? module : GetModuleHandleW(nullptr);
}
} // namespace

namespace vdhost
{
void registerDialogTemplate(HINSTANCE module, const UiDialogTemplate& dialogTemplate)
{
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    // Creates the entry or reuses the one with the same key; a replaced template keeps its
    // address, and pointers from findDialogTemplate then see the new content.
    UiStoredTemplate& stored = store.dialogs[{uiModuleKey(module), dialogTemplate.id}];
    stored.texts.clear();
    // The assignment brings over the caller's pointers; the lines below exchange the caption,
    // class names and item texts for stored copies.
    stored.dialog = dialogTemplate;
    stored.dialog.caption = stored.keep(dialogTemplate.caption);
    for (UiDialogItem& item : stored.dialog.items)
    {
        item.windowClass = stored.keep(item.windowClass);
        item.text = stored.keep(item.text);
    }
}

// The pointer leads into the store and is used after the lock is released, so it must not be kept
// beyond unregisterUiResources for that module.
const UiDialogTemplate* findDialogTemplate(HINSTANCE module, UINT id)
{
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.dialogs.find({uiModuleKey(module), id});
    return it == store.dialogs.end() ? nullptr : &it->second.dialog;
}

void registerMenu(HINSTANCE module, UINT id, const std::vector<UiMenuItem>& items)
{
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    UiStoredMenu& stored = store.menus[{uiModuleKey(module), id}];
    stored.texts.clear();
    stored.items = items;
    // Items without text keep their null pointer.
    for (UiMenuItem& item : stored.items)
        if (item.text)
        {
            stored.texts.emplace_back(item.text);
            item.text = stored.texts.back().c_str();
        }
}

// On success the caller's vector is replaced, not appended to; on failure it is left as it was.
bool findMenu(HINSTANCE module, UINT id, std::vector<UiMenuItem>& items)
{
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.menus.find({uiModuleKey(module), id});
    if (it == store.menus.end())
        return false;
    items = it->second.items; // the texts stay valid while the table is registered
    return true;
}

bool registerImage(HINSTANCE module, UiResourceKind kind, UINT id, const unsigned char* png, size_t size)
{
    // The upper bound keeps the cast to int below from overflowing.
    if (!png || size == 0 || size > 0x7FFFFFFF)
        return false;
    QImage image;
    if (!image.loadFromData(png, static_cast<int>(size), "PNG"))
        return false;
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    // Stored as ARGB32, the format registerImagePixels uses too. Assigning to an existing key
    // replaces the picture in place, so its handle now shows the new one.
    store.images[{uiModuleKey(module), static_cast<int>(kind), id}] = image.convertToFormat(QImage::Format_ARGB32);
    return true;
}

// Refuses a null pointer and sides outside 1 to 4096. The caller's array must hold width * height
// values without gaps between rows: at width 16, pixel (3,2) is element 2 * 16 + 3 = 35.
bool registerImagePixels(HINSTANCE module, UiResourceKind kind, UINT id, int width, int height, const uint32_t* pixels)
{
    if (!pixels || width < 1 || height < 1 || width > 4096 || height > 4096)
        return false;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.images[{uiModuleKey(module), static_cast<int>(kind), id}] = image;
    return true;
}

bool hasImage(HINSTANCE module, UiResourceKind kind, UINT id)
{
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.images.count({uiModuleKey(module), static_cast<int>(kind), id}) != 0;
}

void unregisterUiResources(HINSTANCE module)
{
    // The null instance is resolved once here, because the loops compare with stored keys, which
    // are already resolved.
    module = uiModuleKey(module);
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    // erase returns the following iterator, so the loop goes on without touching the removed
    // entry. Handles and template pointers of this module end here.
    for (auto it = store.menus.begin(); it != store.menus.end();)
        it = it->first.first == module ? store.menus.erase(it) : std::next(it);
    for (auto it = store.dialogs.begin(); it != store.dialogs.end();)
        it = it->first.first == module ? store.dialogs.erase(it) : std::next(it);
    for (auto it = store.images.begin(); it != store.images.end();)
        it = std::get<0>(it->first) == module ? store.images.erase(it) : std::next(it);
}

HINSTANCE currentUiResourceModule()
{
    return AfxGetResourceHandle();
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name)
{
    // Only numeric names are accepted; a string name, "#123" included, gives null.
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.images.find({uiModuleKey(module), static_cast<int>(UiResourceKind::Icon), id});
    return it == store.images.end() ? nullptr : reinterpret_cast<HICON>(&it->second);
}

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    // When no system cursor has the id, a null module falls through to the running program's own
    // table.
    if (!module)
    {
        for (UiSystemCursor& cursor : g_uiSystemCursors)
            if (cursor.id == id)
                return reinterpret_cast<HCURSOR>(&cursor.image);
    }
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.images.find({uiModuleKey(module), static_cast<int>(UiResourceKind::Cursor), id});
    return it == store.images.end() ? nullptr : reinterpret_cast<HCURSOR>(&it->second);
}

std::vector<std::pair<HINSTANCE, UINT>> registeredDialogTemplates()
{
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    std::vector<std::pair<HINSTANCE, UINT>> keys;
    keys.reserve(store.dialogs.size());
    for (const auto& [key, stored] : store.dialogs)
        keys.push_back(key);
    return keys;
}

SIZE dialogBaseUnits()
{
    // Measured once, with the shipped face registered: the application is made first.
    static const SIZE units = [] {
        vdui::ensureApplication();
        const QFontMetrics metrics(vdui::dialogFont());
        // All 52 letters are measured, so dividing by 26 gives twice the average width, and adding
        // 1 before halving rounds it. A width of 364 gives 14, then 15 / 2 = 7.
        const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        return SIZE{(letters / 26 + 1) / 2, metrics.height()};
    }();
    return units;
}

namespace
{
// a * b / c rounded half away from zero, as the window system's MulDiv rounds.
int mulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}
} // namespace

int dialogUnitsToPixelsX(int x)
{
    return mulDiv(x, dialogBaseUnits().cx, 4);
}

int dialogUnitsToPixelsY(int y)
{
    return mulDiv(y, dialogBaseUnits().cy, 8);
}
} // namespace vdhost

namespace vdui
{
// The returned QImage shares its pixels by reference count, so it stays usable after the module's
// tables are removed.
QImage loadResourceImage(HINSTANCE module, vdhost::UiResourceKind kind, UINT id)
{
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.images.find({uiModuleKey(module), static_cast<int>(kind), id});
    return it == store.images.end() ? QImage() : it->second;
}

// Reads the handle as a QImage address without a lookup, so it must come from LoadIconW and its
// entry must still be registered.
QImage imageOfIcon(HICON icon)
{
    return icon ? *reinterpret_cast<const QImage*>(icon) : QImage();
}

// A system cursor gives a null picture here; systemCursorShape supplies its shape instead.
QImage imageOfCursor(HCURSOR cursor)
{
    return cursor ? *reinterpret_cast<const QImage*>(cursor) : QImage();
}

bool systemCursorShape(HCURSOR cursor, Qt::CursorShape& shape)
{
    for (const UiSystemCursor& system : g_uiSystemCursors)
    {
        if (reinterpret_cast<HCURSOR>(const_cast<QImage*>(&system.image)) == cursor)
        {
            shape = system.shape;
            return true;
        }
    }
    return false;
}

QImage loadResourceImage(vdhost::UiResourceKind kind, UINT id)
{
    return loadResourceImage(vdhost::currentUiResourceModule(), kind, id);
}
} // namespace vdui

namespace
{
// The question AfxFindResourceHandle passes through the module search. Negative kinds cannot
// collide with UiResourceKind, whose values start at 0.
struct UiResourceQuery
{
    int kind; // a UiResourceKind, or -1 for a menu and -2 for a dialog
    UINT id;
};

// The id a resource name stands for: MAKEINTRESOURCE, or "#" and decimal digits; false for
// any other name.
bool uiResourceIdOf(LPCWSTR name, UINT& id)
{
    if (!name)
        return false;
    if (IS_INTRESOURCE(name))
    {
        id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
        return true;
    }
    if (name[0] != L'#' || name[1] == L'\0')
        return false;
    // The limit is checked after each digit, so value cannot overflow however long the name is.
    // "#123" runs through 1, 12 and 123; "#65536" is refused, and id is left unchanged on refusal.
    unsigned long value = 0;
    for (const wchar_t* c = name + 1; *c; ++c)
    {
        if (*c < L'0' || *c > L'9')
            return false;
        value = value * 10 + static_cast<unsigned long>(*c - L'0');
        if (value > 0xFFFF)
            return false;
    }
    id = static_cast<UINT>(value);
    return true;
}

// Callback of AfxFindResourceModule, with a UiResourceQuery as context. It locks the store on each
// call, so the search must be started without the lock held.
bool uiModuleHoldsResource(HINSTANCE module, const void* context)
{
    const auto* query = static_cast<const UiResourceQuery*>(context);
    UiResourceStore& store = uiStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    const HINSTANCE key = uiModuleKey(module);
    if (query->kind == -1)
        return store.menus.count({key, query->id}) != 0;
    if (query->kind == -2)
        return store.dialogs.count({key, query->id}) != 0;
    return store.images.count({key, query->kind, query->id}) != 0;
}
} // namespace

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
    UiResourceQuery query{0, 0};
    // Both checks come first, so the comparisons below deal with numeric types and a parsed id.
    // "#12" with RT_MENU, for example, asks for kind -1 and id 12.
    if (!IS_INTRESOURCE(type) || !uiResourceIdOf(name, query.id))
        return AfxGetResourceHandle();
    if (type == RT_BITMAP)
        query.kind = static_cast<int>(vdhost::UiResourceKind::Bitmap);
    else if (type == RT_ICON || type == RT_GROUP_ICON)
        query.kind = static_cast<int>(vdhost::UiResourceKind::Icon);
    else if (type == RT_CURSOR || type == RT_GROUP_CURSOR)
        query.kind = static_cast<int>(vdhost::UiResourceKind::Cursor);
    else if (type == RT_MENU)
        query.kind = -1;
    else if (type == RT_DIALOG)
        query.kind = -2;
    else
        return AfxGetResourceHandle();
    const HINSTANCE found = AfxFindResourceModule(&uiModuleHoldsResource, &query);
    return found ? found : AfxGetResourceHandle();
}
