/*
 * Runs Qt's font dialog on a logical font and translates both ways between its pixel heights and
 * the dialog's points. The constructor fills m_lf, DoModal starts from it and writes the choice
 * back only when accepted, and the getters read m_lf and m_cf, so after a cancel they still give
 * what was there before.
 */
#include "ui/CFontDialog.h"

#include "ui/UiGdi.h"
#include "ui/UiWidget.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <cmath>
#include <cwchar>

IMPLEMENT_DYNAMIC(CFontDialog, CWnd)

CFontDialog::CFontDialog(LPLOGFONTW initial, DWORD flags, CDC*, CWnd* parent) : m_parent(parent)
{
    if (initial)
        m_lf = *initial;
    else
    {
        std::wcsncpy(m_lf.lfFaceName, L"DejaVu Sans", LF_FACESIZE - 1);
        m_lf.lfHeight = -13;
        m_lf.lfWeight = FW_NORMAL;
    }
    m_cf.Flags = flags;
    // Points into this object, so a caller reading through m_cf sees the same font as m_lf.
    m_cf.lpLogFont = &m_lf;
}

INT_PTR CFontDialog::DoModal()
{
    vdui::ensureApplication();
    QWidget* owner = (m_parent && m_parent->widget()) ? m_parent->widget()->window() : nullptr;
    QFontDialog dialog(owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    QFont start = vdui::fontOf(m_lf);
    // The dialog speaks points: pixels at 96 dots per inch are three quarters of a point.
    start.setPointSizeF(start.pixelSize() * 72.0 / 96.0);
    // The dialog selects a style by its name: name the family's style of the font's weight and
    // slant (of normal width), or it takes whichever style its list shows first.
    const QString family = QFontInfo(start).family();
    QString styleName;
    // The first style of matching boldness and slant is kept; a later one replaces it only when
    // its weight is exactly the font's.
    for (const QString& style : QFontDatabase::styles(family))
        if (QFontDatabase::bold(family, style) == start.bold() && QFontDatabase::italic(family, style) == start.italic() &&
            !style.contains(QStringLiteral("Condensed")) && (styleName.isEmpty() || QFontDatabase::weight(family, style) == start.weight()))
            styleName = style;
    if (!styleName.isEmpty())
        start.setStyleName(styleName);
    dialog.setCurrentFont(start);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    const QFont chosen = dialog.selectedFont();
    const std::wstring face = chosen.family().toStdWString();
    // Cleared whole, so nothing of a longer old name remains and the copy of at most 31 characters
    // is always terminated.
    std::wmemset(m_lf.lfFaceName, L'\0', LF_FACESIZE);
    std::wcsncpy(m_lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    // Qt gives no positive point size for a font set in pixels, so it is then worked out. A choice
    // of 12 points gives a height of -16 and an iPointSize of 120.
    const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : chosen.pixelSize() * 72.0 / 96.0;
    m_lf.lfHeight = -static_cast<LONG>(std::lround(points * 96.0 / 72.0));
    // Only two weights come back: a light face is stored as FW_NORMAL, a semi-bold one as FW_BOLD.
    m_lf.lfWeight = chosen.bold() ? FW_BOLD : FW_NORMAL;
    m_lf.lfItalic = chosen.italic() ? 1 : 0;
    m_lf.lfUnderline = chosen.underline() ? 1 : 0;
    m_lf.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    m_cf.iPointSize = static_cast<INT>(std::lround(points * 10.0));
    return IDOK;
}

void CFontDialog::GetCurrentFont(LPLOGFONTW font) const
{
    if (font)
        *font = m_lf;
}

CString CFontDialog::GetFaceName() const
{
    return CString(m_lf.lfFaceName);
}
