/*
 * Keeps a bitmap's pixels in a QImage owned by the object. Each way of filling it stores the image
 * first and then marks the object created; the handle that results is what Attach and DeleteObject
 * test, while GetBitmap and GetPixel look at the image itself.
 */
#include "ui/CBitmap.h"

#include "ui/UiGdi.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

CBitmap::CBitmap() : m_data(new CBitmapData) {}

CBitmap::~CBitmap()
{
    delete m_data;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits)
{
    // The depth matters only when pixels are passed in; without them any value is accepted.
    if (width < 1 || height < 1 || (bits && bitsPerPixel != 32))
        return FALSE;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return FALSE;
    if (bits)
    {
        const auto* pixels = static_cast<const uint32_t*>(bits);
        for (int y = 0; y < height; ++y)
        {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Rows follow each other without padding: in a bitmap 3 wide, pixel (1, 2) is element
            // 2 * 3 + 1 = 7. The top byte is forced to opaque, so 0x00112233 is stored as
            // 0xFF112233.
            for (int x = 0; x < width; ++x)
                line[x] = 0xFF000000u | (pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] & 0xFFFFFFu);
        }
    }
    else
        image.fill(QColor(0, 0, 0));
    m_data->image = image;
    markCreated();
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    if (!CreateBitmap(width, height, 1, 32, nullptr))
        return FALSE;
    // CreateBitmap left the picture black; it is painted over in white.
    m_data->image.fill(QColor(255, 255, 255));
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    QImage image = vdui::loadResourceImage(vdhost::UiResourceKind::Bitmap, id);
    if (image.isNull())
        return FALSE;
    // Whatever the resource's depth, the picture becomes 32-bit with its alpha kept, which the 4
    // bytes per pixel in GetBitmap rely on.
    m_data->image = image.convertToFormat(QImage::Format_ARGB32);
    markCreated();
    return TRUE;
}

BOOL CBitmap::LoadBitmap(LPCTSTR name)
{
    if (!name)
        return FALSE;
    // Such a name is a number in a pointer's place and must be recognised before its characters
    // are read.
    if (IS_INTRESOURCE(name))
        return LoadBitmap(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    if (name[0] != L'#' || name[1] == L'\0')
        return FALSE;
    unsigned long id = 0;
    for (const wchar_t* c = name + 1; *c; ++c)
    {
        if (*c < L'0' || *c > L'9')
            return FALSE;
        id = id * 10 + static_cast<unsigned long>(*c - L'0');
        // Checked after each digit, so a long number cannot overflow: "#65536" fails at its last
        // digit, while "#00012" gives 12.
        if (id > 0xFFFF)
            return FALSE;
    }
    return LoadBitmap(static_cast<UINT>(id));
}

BOOL CBitmap::Attach(HBITMAP bitmap)
{
    if (m_hObject || !bitmap)
        return FALSE;
    QImage image;
    if (!vdui::takeLoadedBitmap(static_cast<HANDLE>(bitmap), image))
        return FALSE;
    m_data->image = image;
    markCreated();
    return TRUE;
}

BOOL CBitmap::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    m_data->image = QImage();
    return CGdiObject::DeleteObject();
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    if (!info || m_data->image.isNull())
        return 0;
    info->bmType = 0;
    info->bmWidth = m_data->image.width();
    info->bmHeight = m_data->image.height();
    info->bmWidthBytes = m_data->image.width() * 4;
    info->bmPlanes = 1;
    info->bmBitsPixel = 32;
    // The pixels are not handed out here; the caller gets only the measurements.
    info->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}

COLORREF CBitmap::GetPixel(int x, int y) const
{
    const QImage& image = m_data->image;
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0xFFFFFFFF;
    return vdui::colorRefOf(QColor(image.pixel(x, y)));
}
