#pragma once
// CBitmap: a picture in 32-bit pixels, made in code, loaded from the current module's
// resource table, or painted through a memory device context.

#include "ui/CGdiObject.h"

struct BITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct CBitmapData;

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap();
    ~CBitmap() override;

    // A width x height bitmap; with bits, 32-bit pixels 0x00RRGGBB row by row from the top
    // (the only depth offered: bitsPerPixel must be 32), else black. FALSE for a size below 1.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // A bitmap for painting through a device context, white.
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    // The bitmap resource of the current resource module; FALSE when there is none.
    BOOL LoadBitmap(UINT id);
    // By resource name: an id made with MAKEINTRESOURCE, or a name "#123" that stands for the
    // id 123, as the window system reads such names; FALSE for any other name (the tables
    // hold pictures by id only) or an id that is missing.
    BOOL LoadBitmap(LPCTSTR name);
    BOOL DeleteObject() override;
    // Takes over a bitmap that LoadImageW made (WinImages.h); FALSE when this object holds a
    // bitmap already or the handle is no such bitmap.
    BOOL Attach(HBITMAP bitmap);
    int GetBitmap(BITMAP* info) const;
    // The pixel at (x, y) as a COLORREF; 0xFFFFFFFF outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    static CBitmap* FromHandle(HBITMAP bitmap) { return reinterpret_cast<CBitmap*>(bitmap); }
    operator HBITMAP() const { return reinterpret_cast<HBITMAP>(m_hObject); }

    // The pixels, for the host's painting code.
    CBitmapData* data() const { return m_data; }

private:
    CBitmapData* m_data;
};
