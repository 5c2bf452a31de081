#pragma once
// CSpinButtonCtrl: the up-down arrows beside an edit (its buddy). A click on an arrow asks the
// owner first (UDN_DELTAPOS with NMUPDOWN; a non-zero answer refuses the step), then moves the
// position by one (round to the other end with UDS_WRAP, else stopping at the ends), writes it
// into the buddy with UDS_SETBUDDYINT, and sends WM_VSCROLL with SB_THUMBPOSITION.

#include "ui/CWnd.h"

#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)

struct NMUPDOWN
{
    NMHDR hdr;
    int iPos;
    int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;

class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    // Upper may lie below lower: the up arrow then lowers the position.
    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    int SetPos32(int pos);
    int GetPos32() const;
    int SetPos(int pos) { return SetPos32(pos); }
    int GetPos() const { return GetPos32(); }
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const { return m_buddy; }
    // One step up (+1) or down (-1), as a click on that arrow; FALSE when the owner refused.
    BOOL Step(int direction);

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;

private:
    int m_lower = 100;
    int m_upper = 0;
    int m_pos = 0;
    CWnd* m_buddy = nullptr;
};
