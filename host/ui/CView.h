#pragma once
// CView: a window in a frame that shows a document (the drawing view, a form view). It paints
// itself through OnDraw, and OnInitialUpdate tells it once, after it was made and placed in its
// frame, to show its document for the first time.

#include "ui/CWnd.h"

class CDC;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override = default;

    // Called by whoever made the view once it is in its frame; the base repaints the view.
    virtual void OnInitialUpdate();

protected:
    // Paints the view on `dc` (WM_PAINT).
    virtual void OnDraw(CDC* dc) = 0;

    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
