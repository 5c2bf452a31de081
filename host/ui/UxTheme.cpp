/*
 * Draws themed push buttons with the application's Qt style behind the theme functions of Windows.
 * OpenThemeData creates a small record and enters its address in a set; the drawing and closing
 * calls accept a handle only if it is found there. CloseThemeData removes and deletes the record,
 * so each opened handle needs one close. Painting goes through the QPainter behind the device
 * context, and fails with an error code when there is none.
 */
#include "ui/UxTheme.h"

#include "ui/UiGdi.h"
#include "ui/UiWidget.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <set>

namespace
{
// The class a theme handle stands for; one kind for now.
enum class UxThemeClass
{
    Button
};

struct UxThemeData
{
    UxThemeClass themeClass;
};

// Handles given out and not yet closed.
std::set<UxThemeData*>& openUxThemes()
{
    static std::set<UxThemeData*> themes;
    return themes;
}

// Compares the address only and does not read through it, so a null or unknown handle yields null
// instead of being dereferenced.
UxThemeData* uxThemeOf(HTHEME theme)
{
    auto* data = reinterpret_cast<UxThemeData*>(theme);
    return openUxThemes().count(data) ? data : nullptr;
}
} // namespace

HTHEME OpenThemeData(HWND, LPCWSTR classList)
{
    if (!classList)
        return nullptr;
    // Names are trimmed and empty ones dropped: "Window; button" gives "Window" and " button", and
    // the second matches.
    const QStringList names = vdui::toQt(classList).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& name : names)
        if (name.trimmed().compare(QStringLiteral("BUTTON"), Qt::CaseInsensitive) == 0)
        {
            auto* data = new UxThemeData{UxThemeClass::Button};
            openUxThemes().insert(data);
            return reinterpret_cast<HTHEME>(data);
        }
    return nullptr;
}

HRESULT CloseThemeData(HTHEME theme)
{
    UxThemeData* data = uxThemeOf(theme);
    if (!data)
        return E_INVALIDARG;
    openUxThemes().erase(data);
    delete data;
    return S_OK;
}

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, const RECT* rect, const RECT* clip)
{
    UxThemeData* data = uxThemeOf(theme);
    CDC* cdc = CDC::FromHandle(dc);
    QPainter* painter = cdc ? CDCAccess::painter(*cdc) : nullptr;
    if (!data || !rect || !painter || data->themeClass != UxThemeClass::Button || partId != BP_PUSHBUTTON)
        return E_INVALIDARG;
    // The application must exist before its palette and style are asked for below.
    vdui::ensureApplication();
    QStyleOptionButton option;
    // RECT's right and bottom are exclusive, so the differences are the size: {10, 5, 90, 29}
    // becomes 80x24 at (10,5).
    option.rect = QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    option.palette = QApplication::palette();
    option.state = QStyle::State_Raised;
    if (stateId != PBS_DISABLED)
        option.state |= QStyle::State_Enabled;
    // Pressed swaps Raised for Sunken and On but keeps Enabled; a disabled button is left with
    // Raised alone.
    if (stateId == PBS_PRESSED)
        option.state = (option.state & ~QStyle::State_Raised) | QStyle::State_Sunken | QStyle::State_On;
    if (stateId == PBS_HOT)
        option.state |= QStyle::State_MouseOver;
    if (stateId == PBS_DEFAULTED)
    {
        option.features |= QStyleOptionButton::DefaultButton;
        option.state |= QStyle::State_HasFocus;
    }
    painter->save();
    // Intersecting keeps the clip already set on the painter in force; the save and restore around
    // it undo the narrowing.
    if (clip)
        painter->setClipRect(QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top),
                             Qt::IntersectClip);
    QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &option, painter);
    painter->restore();
    return S_OK;
}

HRESULT DrawThemeParentBackground(HWND hwnd, HDC dc, const RECT* rect)
{
    QWidget* widget = vdui::widgetOf(hwnd);
    CDC* cdc = CDC::FromHandle(dc);
    QPainter* painter = cdc ? CDCAccess::painter(*cdc) : nullptr;
    if (!widget || !widget->parentWidget() || !painter)
        return E_FAIL;
    // A null rectangle means the widget's full area, starting at its own origin.
    const QRect area = rect ? QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
                            : QRect(QPoint(0, 0), widget->size());
    painter->fillRect(area, widget->parentWidget()->palette().color(QPalette::Window));
    return S_OK;
}

BOOL IsAppThemed()
{
    return TRUE;
}

BOOL IsThemeActive()
{
    return TRUE;
}
