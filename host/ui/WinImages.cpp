/*
 * Loads pictures as bitmap and icon handles, keeps a record of the ones it made, and draws icons.
 * LoadImageW has readImage decode and recolour the picture, then enters the new object in the
 * record behind loaded(). A bitmap leaves the record through takeLoadedBitmap, which DeleteObject
 * also uses, and an icon through DestroyIcon. The record tells handles made here from foreign
 * ones, and its mutex guards both sets.
 */
#include "ui/WinImages.h"

#include "ui/SysColors.h"
#include "ui/UiGdi.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"

#include <QPainter>

#include <memory>
#include <mutex>
#include <set>

namespace
{
// The sets own their objects. Handles are looked up by address and followed only once found, so an
// unknown or already freed one is just not found.
struct LoadedImages
{
    std::mutex mutex;
    std::set<CBitmap*> bitmaps; // made here, not taken over yet
    std::set<const QImage*> icons; // read from files
};

LoadedImages& loaded()
{
    static LoadedImages images;
    return images;
}

void map3DColors(QImage& image)
{
    const QRgb shadow = vdui::colorOf(GetSysColor(COLOR_3DSHADOW)).rgb();
    const QRgb face = vdui::colorOf(GetSysColor(COLOR_3DFACE)).rgb();
    const QRgb light = vdui::colorOf(GetSysColor(COLOR_3DLIGHT)).rgb();
    for (int y = 0; y < image.height(); ++y)
    {
        // Reading the line as QRgb needs 32-bit pixels, so readImage converts the image before
        // calling here.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            // Alpha is forced to opaque for the comparison because qRgb gives opaque values; fully
            // transparent pixels keep their value.
            const QRgb pixel = line[x] | 0xFF000000u;
            if (qAlpha(line[x]) == 0)
                continue;
            // The else-if chain replaces a pixel at most once: if the shadow colour is itself
            // RGB(192,192,192), it is not turned into the face colour afterwards.
            if (pixel == qRgb(128, 128, 128))
                line[x] = shadow;
            else if (pixel == qRgb(192, 192, 192))
                line[x] = face;
            else if (pixel == qRgb(223, 223, 223))
                line[x] = light;
        }
    }
}

QImage readImage(HINSTANCE module, LPCWSTR name, UINT type, UINT flags)
{
    QImage image;
    if (flags & LR_LOADFROMFILE)
    {
        // A number in place of a name is no readable address, so it must not reach fromWCharArray.
        if (!name || IS_INTRESOURCE(name))
            return QImage();
        image = QImage(QString::fromWCharArray(name));
    }
    else if (name && IS_INTRESOURCE(name))
    {
        // The id is the pointer's value: MAKEINTRESOURCE(101) gives 101. A text name without
        // LR_LOADFROMFILE matches neither branch and yields no picture.
        const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
        image = vdui::loadResourceImage(module, type == IMAGE_ICON ? vdhost::UiResourceKind::Icon : vdhost::UiResourceKind::Bitmap, id);
    }
    if (image.isNull())
        return QImage();
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (flags & LR_LOADMAP3DCOLORS)
        map3DColors(image);
    return image;
}
} // namespace

namespace vdui
{
bool takeLoadedBitmap(HANDLE handle, QImage& image)
{
    LoadedImages& images = loaded();
    // Declared outside the locked block, so the CBitmap is destroyed after the mutex is released.
    // Erasing under the lock lets just one caller take a given bitmap.
    std::unique_ptr<CBitmap> bitmap;
    {
        std::lock_guard<std::mutex> lock(images.mutex);
        auto it = images.bitmaps.find(static_cast<CBitmap*>(handle));
        if (it == images.bitmaps.end())
            return false;
        bitmap.reset(*it);
        images.bitmaps.erase(it);
    }
    image = bitmap->data()->image;
    return true;
}
} // namespace vdui

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int, int, UINT flags)
{
    if (type != IMAGE_BITMAP && type != IMAGE_ICON)
        return nullptr;
    if (type == IMAGE_ICON && !(flags & LR_LOADFROMFILE))
        return LoadIconW(module, name); // the table's own icon, not to be destroyed
    QImage image = readImage(module, name, type, flags);
    if (image.isNull())
        return nullptr;
    LoadedImages& images = loaded();
    std::lock_guard<std::mutex> lock(images.mutex);
    if (type == IMAGE_ICON)
    {
        const QImage* icon = new QImage(image);
        images.icons.insert(icon);
        return const_cast<QImage*>(icon);
    }
    auto* bitmap = new CBitmap;
    // The 1 x 1 bitmap is a shell: the loaded picture replaces its image next and brings its own
    // size.
    bitmap->CreateBitmap(1, 1, 1, 32, nullptr);
    bitmap->data()->image = image;
    images.bitmaps.insert(bitmap);
    // takeLoadedBitmap casts the handle back to CBitmap*, so its value has to be the address put
    // in the set.
    return static_cast<HANDLE>(bitmap->GetSafeHandle());
}

BOOL DestroyIcon(HICON icon)
{
    LoadedImages& images = loaded();
    std::lock_guard<std::mutex> lock(images.mutex);
    auto it = images.icons.find(reinterpret_cast<const QImage*>(icon));
    if (it == images.icons.end())
        return FALSE;
    delete *it;
    images.icons.erase(it);
    return TRUE;
}

BOOL DeleteObject(HANDLE object)
{
    QImage image;
    return vdui::takeLoadedBitmap(object, image) ? TRUE : FALSE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT)
{
    CDC* context = CDC::FromHandle(dc);
    QPainter* painter = context ? CDCAccess::painter(*context) : nullptr;
    const QImage image = vdui::imageOfIcon(icon);
    if (!painter || image.isNull())
        return FALSE;
    // Each side falls back on its own: cx 0 and cy 16 draw a 32 x 32 icon 32 wide and 16 high.
    const int width = cx > 0 ? cx : image.width();
    const int height = cy > 0 ? cy : image.height();
    painter->drawImage(QRect(x, y, width, height), image);
    return TRUE;
}
