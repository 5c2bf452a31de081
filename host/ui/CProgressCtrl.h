#pragma once
// CProgressCtrl: a progress bar over a 32-bit range (0..100 after creation).

#include "ui/CWnd.h"

class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    // A range whose ends are swapped is taken as given: the bar then stays empty.
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Sets the position, kept inside the range; answers the previous one.
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    // Advances by the step, wrapping to the lower end past the upper, as the window system does.
    int StepIt();

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_step = 10;
};
