#pragma once
// CImageList: images of one size for list, tree and combo controls, added from a bitmap strip
// (cut into images of the list's width; a mask colour makes its pixels transparent) or icons.

#include "mfc/CObject.h"
#include "ui/CRect.h"
#include "win/WinTypes.h"

VD_DECLARE_HANDLE(HIMAGELIST);

#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001

class CBitmap;
class CDC;
struct CImageListData;

class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList();
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // An empty list of cx x cy images; FALSE for a size below 1 or when it exists already.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    // Adds the images of a bitmap strip; answers the index of the first, -1 on failure.
    int Add(CBitmap* bitmap, COLORREF mask);
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(HICON icon);
    BOOL Replace(int index, HICON icon);
    // Removes an image (-1: all of them).
    BOOL Remove(int index);
    int GetImageCount() const;
    BOOL GetIconSize(int& cx, int& cy) const;
    // Paints an image with its top-left corner at the point.
    BOOL Draw(CDC* dc, int image, POINT point, UINT style) const;
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    static CImageList* FromHandle(HIMAGELIST list) { return reinterpret_cast<CImageList*>(list); }

    // The images, for the host's controls.
    CImageListData* data() const { return m_data; }

    HIMAGELIST m_hImageList = nullptr;

private:
    CImageListData* m_data;
};
