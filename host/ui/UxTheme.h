#pragma once
// Themes: the look of the window system's own controls, drawn where a control paints itself.
// The host draws the themed parts with the application's Qt style, so an owner-drawn control
// that asks for the themed push-button background gets the face Qt gives its own buttons.
// Only the "BUTTON" class has theme data; other classes answer no theme (null), and their
// callers fall back to their classic drawing.

#include "win/WinTypes.h"

VD_DECLARE_HANDLE(HTHEME);

// Parts and states of the "BUTTON" class.
#define BP_PUSHBUTTON 1
#define PBS_NORMAL 1
#define PBS_HOT 2
#define PBS_PRESSED 3
#define PBS_DISABLED 4
#define PBS_DEFAULTED 5

// Theme data of a class list (names separated by ";", compared without regard to case); null
// when none of the classes has a theme. The window may be null.
HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList);
// S_OK, or E_INVALIDARG for a null or closed handle.
HRESULT CloseThemeData(HTHEME theme);
// Draws a part in a state over the rectangle, inside the clip rectangle when one is given;
// E_INVALIDARG for a part the class has not, a null theme or a context that cannot paint.
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, const RECT* rect, const RECT* clip);
// Paints the parent window's background under the window (the rectangle, in the window's own
// coordinates, or all of it): the parent's window colour. E_FAIL for a window without parent.
HRESULT DrawThemeParentBackground(HWND hwnd, HDC dc, const RECT* rect);
// The host always draws themed.
BOOL IsAppThemed();
BOOL IsThemeActive();
