#pragma once
// CClientDC: a context on a window's client area outside its painting, for measuring text in
// the window's font. Drawing through it reaches the window only while the window paints (for
// an owner-drawn button: the picture its owner draws);
// otherwise it goes nowhere (the window system would overdraw it at the next paint anyway).

#include "ui/CDC.h"

class CWnd;

class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

    CWnd* m_pWnd;
};
