#pragma once
// A raster image handed to AcGiGeometry::image: width x height pixels of 32-bit blue, green,
// red, alpha, row by row from the top, owned by the caller.

#include "gi/AcGiPixelBGRA32.h"
#include "rx/AdeskTypes.h"

class AcGiImageBGRA32
{
public:
    AcGiImageBGRA32() = default;
    AcGiImageBGRA32(Adesk::UInt32 width, Adesk::UInt32 height, AcGiPixelBGRA32* image)
        : m_width(width), m_height(height), m_image(image)
    {
    }

    Adesk::UInt32 width() const { return m_width; }
    Adesk::UInt32 height() const { return m_height; }
    AcGiPixelBGRA32* image() const { return m_image; }
    void setImage(Adesk::UInt32 width, Adesk::UInt32 height, AcGiPixelBGRA32* image)
    {
        m_width = width;
        m_height = height;
        m_image = image;
    }

private:
    Adesk::UInt32 m_width = 0;
    Adesk::UInt32 m_height = 0;
    AcGiPixelBGRA32* m_image = nullptr;
};
