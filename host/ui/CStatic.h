#pragma once
// CStatic: a label (left, centred or right aligned), an icon (SS_ICON) or a bitmap (SS_BITMAP).
// With SS_NOTIFY a click sends STN_CLICKED and a double click STN_DBLCLK.

#include "ui/CWnd.h"

class CBitmap;

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;

    virtual BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    using CWnd::Create;

    // Shows the icon (or cursor) image; answers the previous one.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const { return m_icon; }
    // Shows the bitmap; answers the previous one. The bitmap object must outlive its use.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;

private:
    HICON m_icon = nullptr;
    HBITMAP m_bitmap = nullptr;
};
