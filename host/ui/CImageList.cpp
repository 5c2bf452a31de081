/*
 * Keeps a vector of equally sized ARGB images for controls to draw, with transparency stored in
 * the pixels themselves. Create fixes the size and sets the handle, which the adding, replacing
 * and removing members require. Bitmaps go through addStrip, which cuts and masks them, while
 * icons are scaled to the list's size. Draw then needs only an index and a painter.
 */
#include "ui/CImageList.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/UiGdi.h"
#include "ui/UiImages.h"

#include <QPainter>

IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList::CImageList() : m_data(new CImageListData) {}

CImageList::~CImageList()
{
    delete m_data;
}

BOOL CImageList::Create(int cx, int cy, UINT, int, int)
{
    // A set handle means the list exists, so DeleteImageList must come before a second Create, for
    // instance to change the size.
    if (m_hImageList || cx < 1 || cy < 1 || cx > 1024 || cy > 1024)
        return FALSE;
    m_data->width = cx;
    m_data->height = cy;
    m_data->images.clear();
    // The handle is this object's own address, which FromHandle casts back, so it is valid only as
    // long as the object lives.
    m_hImageList = reinterpret_cast<HIMAGELIST>(this);
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    m_data->images.clear();
    m_hImageList = nullptr;
    return TRUE;
}

namespace
{
// Cuts whole images from left to right and answers the index of the first one. A strip 50 pixels
// wide in a list of width 16 gives 50 / 16 = 3 images, and the last 2 columns are dropped.
int addStrip(CImageListData* data, const QImage& strip, const QImage* maskImage, const QColor* maskColor)
{
    if (strip.isNull() || strip.width() < data->width)
        return -1;
    const int first = static_cast<int>(data->images.size());
    const int count = strip.width() / data->width;
    for (int k = 0; k < count; ++k)
    {
        // ARGB32 gives each pixel an alpha value, so that writing 0 below makes it fully
        // transparent.
        QImage image = strip.copy(k * data->width, 0, data->width, data->height).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                bool transparent = false;
                // Only the low 24 bits are compared, so alpha plays no part in matching the mask
                // colour.
                if (maskColor)
                    transparent = (image.pixel(x, y) & 0xFFFFFF) == (maskColor->rgb() & 0xFFFFFF);
                else if (maskImage && k * data->width + x < maskImage->width() && y < maskImage->height())
                    transparent = (maskImage->pixel(k * data->width + x, y) & 0xFFFFFF) != 0; // white mask: transparent
                if (transparent)
                    image.setPixel(x, y, 0);
            }
        data->images.push_back(image);
    }
    return first;
}
} // namespace

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    if (!m_hImageList || !bitmap || !bitmap->data())
        return -1;
    const QColor color = vdui::colorOf(mask);
    return addStrip(m_data, bitmap->data()->image, nullptr, &color);
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    if (!m_hImageList || !bitmap || !bitmap->data())
        return -1;
    // Without a usable mask the images are still added, just with nothing made transparent.
    const QImage* maskImage = (mask && mask->data() && !mask->data()->image.isNull()) ? &mask->data()->image : nullptr;
    return addStrip(m_data, bitmap->data()->image, maskImage, nullptr);
}

int CImageList::Add(HICON icon)
{
    const QImage image = vdui::imageOfIcon(icon);
    if (!m_hImageList || image.isNull())
        return -1;
    // Scaling ignores the aspect ratio, so a 48 x 32 icon in a 16 x 16 list is squeezed to fit
    // exactly.
    m_data->images.push_back(image.scaled(m_data->width, m_data->height).convertToFormat(QImage::Format_ARGB32));
    return static_cast<int>(m_data->images.size()) - 1;
}

BOOL CImageList::Replace(int index, HICON icon)
{
    const QImage image = vdui::imageOfIcon(icon);
    if (!m_hImageList || image.isNull() || index < 0 || index >= GetImageCount())
        return FALSE;
    m_data->images[static_cast<size_t>(index)] = image.scaled(m_data->width, m_data->height).convertToFormat(QImage::Format_ARGB32);
    return TRUE;
}

BOOL CImageList::Remove(int index)
{
    if (!m_hImageList)
        return FALSE;
    if (index == -1)
    {
        m_data->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= GetImageCount())
        return FALSE;
    // Later images move down by one, so indices held elsewhere above this one must be adjusted.
    m_data->images.erase(m_data->images.begin() + index);
    return TRUE;
}

int CImageList::GetImageCount() const
{
    return static_cast<int>(m_data->images.size());
}

BOOL CImageList::GetIconSize(int& cx, int& cy) const
{
    if (!m_hImageList)
        return FALSE;
    cx = m_data->width;
    cy = m_data->height;
    return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int image, POINT point, UINT) const
{
    // No handle check is needed here: DeleteImageList empties the vector, and the range check then
    // refuses any index.
    if (!dc || image < 0 || image >= GetImageCount())
        return FALSE;
    QPainter* painter = CDCAccess::painter(*dc);
    if (!painter)
        return FALSE;
    painter->drawImage(QPoint(point.x, point.y), m_data->images[static_cast<size_t>(image)]);
    return TRUE;
}
