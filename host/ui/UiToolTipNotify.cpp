/*
 * Turns Qt tooltip events on an owner widget into WM_NOTIFY requests and shows the answers. The
 * event filter finds the control under the mouse, and requestToolTipText sends the owner a record
 * and reads back the text.
 */
#include "ui/UiToolTipNotify.h"

#include "ui/CWnd.h"
#include "ui/UiWidget.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <cstring>

namespace
{
// Catches the tooltip events that rise from the owner's controls to the owner's widget.
class UiToolTipRequestFilter : public QObject
{
public:
    // The owner is also the QObject parent, so the filter is deleted with it.
    explicit UiToolTipRequestFilter(QWidget* owner) : QObject(owner), m_owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || watched != m_owner)
            return false;
        CWnd* owner = vdui::windowOf(m_owner);
        if (!owner || !owner->AreToolTipsEnabled())
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        // The owner's direct child under the mouse.
        QWidget* under = QApplication::widgetAt(help->globalPos());
        // Climbs from the innermost widget to the owner's direct child; ends at null when the
        // mouse is over the owner itself or outside it.
        while (under && under->parentWidget() != m_owner)
            under = under->parentWidget();
        CWnd* control = under ? vdui::windowOf(under) : nullptr;
        if (!control)
            return false;
        const CString text = vdhost::requestToolTipText(owner, control);
        if (text.IsEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), vdui::toQt(text), under);
        // Stops the event here, even when the tip is empty.
        return true;
    }

private:
    QPointer<QWidget> m_owner;
};
} // namespace

namespace vdhost
{
CString requestToolTipText(CWnd* owner, CWnd* control, bool byHandle)
{
    if (!owner || !control)
        return CString();
    NMTTDISPINFOW info;
    std::memset(&info, 0, sizeof(info));
    info.hdr.hwndFrom = nullptr; // the window system's tip window, which the host has not
    info.hdr.code = TTN_NEEDTEXTW;
    if (byHandle)
    {
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(control->GetSafeHwnd());
        info.uFlags = TTF_IDISHWND;
    }
    else
        info.hdr.idFrom = static_cast<UINT_PTR>(control->GetDlgCtrlID());
    // Points at the record's own buffer, so a handler may fill szText and leave the pointer alone.
    info.lpszText = info.szText;
    owner->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    if (!info.lpszText)
        return CString();
    // The record lives on this stack frame, so the text is copied into a CString before returning.
    if (info.lpszText == info.szText)
    {
        info.szText[79] = 0; // a handler that filled the whole buffer
        return CString(info.szText);
    }
    return CString(info.lpszText);
}

void installToolTipRequests(CWnd* owner)
{
    if (owner && owner->widget())
        owner->widget()->installEventFilter(new UiToolTipRequestFilter(owner->widget()));
}
} // namespace vdhost
