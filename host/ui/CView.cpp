/*
 * Repaints a view on request: WM_PAINT opens a paint DC for OnDraw.
 */
#include "ui/CView.h"

#include "ui/CPaintDC.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CView::OnInitialUpdate()
{
    Invalidate(TRUE);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}
