#pragma once
// CVdUiPropPoint: a property row holding a 3-D point, shown as "x, y, z" (or "x, y" with Z
// hidden). Its own cell is read-only: the coordinates change through its X, Y and Z rows,
// which a click in the point zone at the right end of the name shows under it and hides again.
// Its button asks the grid's owner to pick a point in the drawing (WM_USER + 108). The point
// owns its coordinate rows whether they are shown or not; added under a group, the caller's
// point is the first value object of the grid's row and stays the caller's handle.

#include "CVdUiProp.h"

class VD_BASE_API CVdUiPropPoint : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropPoint)
public:
    CVdUiPropPoint(double x, double y, double z, const CString& name, const wchar_t* description,
                   const CString& xName, const CString& yName, const CString& zName, DWORD data = 0,
                   const CString& xDescription = CString(), const CString& yDescription = CString(),
                   const CString& zDescription = CString());
    ~CVdUiPropPoint() override;

    void GetPoint(double& x, double& y, double& z);
    void SetPoint(double x, double y, double z);
    // The X, Y or Z row (index 0, 1, 2) of the point that holds them; null otherwise.
    CVdUiProp* GetSubPoint(int index) const;
    int GetThird() const { return m_bThird; }
    void SetThird(int show);
    void EnableAutomation(int enable) { m_bRepaintPoint = enable; }
    // Whether the coordinate rows are listed under the point.
    int IsShown() const { return m_bShown; }
    // This point's own X, Y or Z row.
    CVdUiProp* Coordinate(int index) const;

    void OnDrawName(CDC* dc, CRect rect) override;
    CString FormatProperty() override;
    int OnUpdateValue() override;
    int OnEdit(LPPOINT point) override;
    void OnClickButton(CPoint point) override;
    void OnClickPointEx() override;
    VdUiPropType GetType() const override { return VdUiPropPointType; }
    CVdUiProp* GetCopy() override;

    // Made by the grid row when `caller` is added under a group: the row's coordinate rows get
    // one value each with the caller's coordinates and the caller's names, icons and keys; the
    // row's placeholder values go, so that the caller becomes the first value.
    void AdoptCoordinates(CVdUiPropPoint& caller);

protected:
    // The point row that holds the coordinate rows shown in the grid: this one when it has
    // value objects, else its parent when that is a point.
    CVdUiPropPoint* Holder() const;
    void ShowCoordinates();
    void HideCoordinates();

    CVdUiProp* m_pCoordinates[3] = {nullptr, nullptr, nullptr};
    int m_bShown = 0;
    int m_bThird = 1;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
};
