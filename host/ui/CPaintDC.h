#pragma once
// CPaintDC: the context a WM_PAINT handler paints the window with. Made while the window
// handles WM_PAINT, it paints on the window; made at any other time it paints nothing.

#include "ui/CDC.h"

class CWnd;

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    CWnd* m_pWnd;
};
