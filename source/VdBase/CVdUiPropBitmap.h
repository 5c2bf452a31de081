#pragma once
// CVdUiPropBitmap: a property row with two states, shown as the picture of its state (the
// first image for the set state 1, the second for the cleared state 0). A click on the cell
// or a double click flips the state and tells the grid's owner (WM_USER + 105).

#include "CVdUiProp.h"

class VD_BASE_API CVdUiPropBitmap : public CVdUiProp
{
    DECLARE_DYNAMIC(CVdUiPropBitmap)
public:
    CVdUiPropBitmap(const CString& name, const wchar_t* description = nullptr, DWORD data = 0);

    int GetState() const { return m_nState; }
    // Repaints the row.
    void SetState(int state);
    // The image of the set state (forSetState non-zero) or of the cleared state, from a file
    // (a bare name: in the running program's folder) or from a module's bitmaps; the loading
    // by id also clears the picture left of the name. Non-zero, and varies cleared, when loaded.
    int SetImage(const CString& file, int forSetState);
    int SetImage(UINT id, HINSTANCE module, int forSetState);

    void OnDrawValue(CDC* dc, CRect rect) override;
    void OnDrawButton(CDC*, CRect) override {}
    int OnEdit(LPPOINT point) override;
    void OnClickButton(CPoint) override {}
    VdUiPropType GetType() const override { return VdUiPropBitmapType; }
    CVdUiProp* GetCopy() override;

protected:
    CBitmap m_bmpSet;
    CBitmap m_bmpCleared;
    int m_nState = 1;
};
