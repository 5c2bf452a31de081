#include "ui/CButton.h"

#include "ui/UiGdi.h"
#include "ui/UiPaint.h"
#include "ui/UiWidget.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <type_traits>
#include <vector>

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace
{
DWORD buttonStyleOf(const QWidget* widget)
{
    CWnd* wnd = vdui::windowOf(widget);
    return wnd ? wnd->GetStyle() : 0;
}

bool sendsDoubleClicks(const QWidget* widget)
{
    const DWORD style = buttonStyleOf(widget);
    const DWORD kind = style & BS_TYPEMASK;
    return (style & BS_NOTIFY) || kind == BS_OWNERDRAW || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// The caption without its mnemonic marks, as it is drawn: "&&" shows one ampersand.
QString shownCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i)
    {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

// The caption broken into lines of at most `width` pixels at its spaces (a word longer than
// the width keeps a line of its own), its own line breaks kept.
QString wrappedCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& paragraph : caption.split(QLatin1Char('\n')))
    {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(shownCaption(longer)) > width)
            {
                lines.append(line);
                line = word;
            }
            else
                line = longer;
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

// Notifies the owner of a double click instead of handling it as a second press. A button with
// BS_MULTILINE shows its caption in as many lines as its width needs.
template <class Base> class UiButtonWidget : public VdWidget<Base>
{
public:
    using VdWidget<Base>::VdWidget;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!(buttonStyleOf(this) & BS_MULTILINE) || this->text().isEmpty())
        {
            Base::paintEvent(event);
            return;
        }
        QStyleOptionButton option;
        this->initStyleOption(&option);
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        QStyle::ControlElement element = QStyle::CE_PushButton;
        if constexpr (std::is_base_of_v<QCheckBox, Base>)
        {
            contents = QStyle::SE_CheckBoxContents;
            element = QStyle::CE_CheckBox;
        }
        else if constexpr (std::is_base_of_v<QRadioButton, Base>)
        {
            contents = QStyle::SE_RadioButtonContents;
            element = QStyle::CE_RadioButton;
        }
        const int width = this->style()->subElementRect(contents, &option, this).width();
        option.text = wrappedCaption(option.text, this->fontMetrics(), width);
        QStylePainter painter(this);
        painter.drawControl(element, option);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && sendsDoubleClicks(this))
        {
            if (CWnd* wnd = vdui::windowOf(this))
                VdWindowAccess::notify(wnd, BN_DOUBLECLICKED);
            event->accept();
            return;
        }
        Base::mouseDoubleClickEvent(event);
    }
};

class UiPushButtonWidget : public UiButtonWidget<QPushButton>
{
public:
    using UiButtonWidget<QPushButton>::UiButtonWidget;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        CWnd* wnd = vdui::windowOf(this);
        if (!wnd || (wnd->GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
        {
            UiButtonWidget<QPushButton>::paintEvent(event);
            return;
        }
        // The owner paints on an image that is then shown, so that its drawing can read back
        // what it painted (a highlight over the face, a blend with the parent's background).
        QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
        buffer.fill(palette().color(QPalette::Button));
        paintOwnerDrawn(wnd, buffer);
        QPainter painter(this);
        painter.drawImage(0, 0, buffer);
    }

private:
    void paintOwnerDrawn(CWnd* wnd, QImage& buffer)
    {
        CDC dc;
        CDCAccess::beginOn(dc, &buffer);
        CDCAccess::setBaseFont(dc, font());
        // Client contexts made while the owner draws reach the buffer too.
        vdui::PaintScope painting(this, CDCAccess::painter(dc));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(wnd->GetDlgCtrlID());
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = (isDown() ? ODS_SELECTED : 0) | (isEnabled() ? 0 : ODS_DISABLED) | (hasFocus() ? ODS_FOCUS : 0);
        item.hwndItem = wnd->m_hWnd;
        item.hDC = dc.m_hDC;
        item.rcItem = RECT{0, 0, width(), height()};
        // The owner paints, or hands the drawing back to the button (its DrawItem).
        CWnd* owner = wnd->GetOwner();
        if (owner)
            owner->SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        else
            wnd->DrawItem(&item);
    }
};

// The windows of the group of `widget` among its siblings, in their order: a group starts at a
// window with WS_GROUP and runs to the next one.
std::vector<QWidget*> dialogGroupOf(QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    if (!parent)
        return {widget};
    std::vector<QWidget*> group;
    bool containsWidget = false;
    for (QObject* child : parent->children())
    {
        auto* sibling = qobject_cast<QWidget*>(child);
        CWnd* wnd = sibling ? vdui::windowOf(sibling) : nullptr;
        if (!wnd)
            continue;
        if (wnd->GetStyle() & WS_GROUP)
        {
            if (containsWidget)
                break;
            group.clear();
        }
        if (sibling == widget)
            containsWidget = true;
        group.push_back(sibling);
    }
    return group;
}

bool takesFocus(const QWidget* widget)
{
    return widget->focusPolicy() != Qt::NoFocus && widget->isEnabled() && widget->isVisible();
}

// Check boxes and radio buttons change their state as the window system's do.
template <class Base> class UiCheckableWidget : public UiButtonWidget<Base>
{
public:
    using UiButtonWidget<Base>::UiButtonWidget;

protected:
    void nextCheckState() override
    {
        const DWORD kind = buttonStyleOf(this) & BS_TYPEMASK;
        if (kind == BS_AUTOCHECKBOX)
            this->setChecked(!this->isChecked());
        else if (kind == BS_AUTO3STATE)
        {
            if (auto* box = qobject_cast<QCheckBox*>(this))
                box->setCheckState(box->checkState() == Qt::Unchecked   ? Qt::Checked
                                   : box->checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                                      : Qt::Unchecked);
        }
        else if (kind == BS_AUTORADIOBUTTON)
            checkInGroup();
        // The plain kinds keep their state: the owner sets it.
    }

private:
    // Checks this button and clears the other radio buttons of its group.
    void checkInGroup()
    {
        for (QWidget* widget : dialogGroupOf(this))
            if (auto* radio = qobject_cast<QRadioButton*>(widget))
                radio->setChecked(radio == static_cast<QWidget*>(this));
    }
};
// A radio button moves through its group as the dialog manager moves: the arrow keys go to the
// next control of the group that takes the focus and check an automatic radio button there (the
// owner hears BN_CLICKED); Tab into the group lands on its checked button, and Tab out of it
// leaves from the group's edge.
class UiRadioWidget : public UiCheckableWidget<QRadioButton>
{
public:
    using UiCheckableWidget<QRadioButton>::UiCheckableWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ||
            (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right))
        {
            QRadioButton::keyPressEvent(event);
            return;
        }
        event->accept();
        const std::vector<QWidget*> group = dialogGroupOf(this);
        const auto at = std::find(group.begin(), group.end(), static_cast<QWidget*>(this));
        if (at == group.end())
            return;
        const size_t count = group.size();
        const size_t from = static_cast<size_t>(at - group.begin());
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        for (size_t step = 1; step < count; ++step)
        {
            QWidget* next = group[forward ? (from + step) % count : (from + count - step) % count];
            if (!takesFocus(next))
                continue;
            next->setFocus(Qt::OtherFocusReason);
            auto* radio = qobject_cast<QRadioButton*>(next);
            if (radio && (buttonStyleOf(radio) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                radio->click();
            return;
        }
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QRadioButton::focusInEvent(event);
        if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
            return;
        for (QWidget* member : dialogGroupOf(this))
        {
            auto* radio = qobject_cast<QRadioButton*>(member);
            if (radio && radio != this && radio->isChecked() && takesFocus(radio))
            {
                radio->setFocus(event->reason());
                return;
            }
        }
    }

    bool focusNextPrevChild(bool next) override
    {
        const std::vector<QWidget*> group = dialogGroupOf(this);
        QWidget* edge = next ? group.back() : group.front();
        for (QWidget* w = next ? edge->nextInFocusChain() : edge->previousInFocusChain(); w && w != edge;
             w = next ? w->nextInFocusChain() : w->previousInFocusChain())
        {
            if (w->window() != window() || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible() ||
                w->focusProxy())
                continue;
            if (std::find(group.begin(), group.end(), w) != group.end())
                continue;
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return QRadioButton::focusNextPrevChild(next);
    }
};
} // namespace

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"Button", caption, style, rect, parent, id);
}

QWidget* CButton::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    QAbstractButton* button = nullptr;
    switch (style & BS_TYPEMASK)
    {
    case BS_GROUPBOX:
        return new VdWidget<QGroupBox>(parent);
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    {
        auto* box = new UiCheckableWidget<QCheckBox>(parent);
        box->setTristate((style & BS_TYPEMASK) == BS_3STATE || (style & BS_TYPEMASK) == BS_AUTO3STATE);
        button = box;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    {
        auto* radio = new UiRadioWidget(parent);
        radio->setAutoExclusive(false); // groups follow WS_GROUP, not the parent
        button = radio;
        break;
    }
    default:
    {
        auto* push = new UiPushButtonWidget(parent);
        push->setAutoDefault(false);
        // Owner-drawn buttons light up under the mouse: they hear of every move over them.
        push->setMouseTracking(true);
        button = push;
        break;
    }
    }
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        if (CWnd* wnd = vdui::windowOf(button))
            VdWindowAccess::notify(wnd, BN_CLICKED);
    });
    return button;
}

int CButton::GetCheck() const
{
    if (!m_hWnd)
        return BST_UNCHECKED;
    return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int check)
{
    if (m_hWnd)
        SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == BM_GETCHECK)
        return widgetCheck();
    if (message == BM_SETCHECK)
    {
        setWidgetCheck(static_cast<int>(wParam));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

int CButton::widgetCheck() const
{
    if (auto* box = qobject_cast<QCheckBox*>(widget()))
        return box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
               : box->isChecked()                         ? BST_CHECKED
                                                          : BST_UNCHECKED;
    if (auto* radio = qobject_cast<QRadioButton*>(widget()))
        return radio->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void CButton::setWidgetCheck(int check)
{
    if (auto* box = qobject_cast<QCheckBox*>(widget()))
    {
        if (check == BST_INDETERMINATE && box->isTristate())
            box->setCheckState(Qt::PartiallyChecked);
        else
            box->setChecked(check == BST_CHECKED);
    }
    else if (auto* radio = qobject_cast<QRadioButton*>(widget()))
        radio->setChecked(check == BST_CHECKED);
}

UINT CButton::GetButtonStyle() const
{
    return static_cast<UINT>(GetStyle() & 0xFFFF);
}

void CButton::SetButtonStyle(UINT style, BOOL redraw)
{
    // Changing between the push kinds (default or not, owner-drawn) keeps the widget; the
    // check and radio kinds are chosen when the button is made.
    ModifyStyle(0xFFFF, style & 0xFFFF);
    if (redraw && widget())
        widget()->update();
}

UINT CButton::GetState() const
{
    auto* button = qobject_cast<QAbstractButton*>(widget());
    UINT state = static_cast<UINT>(GetCheck());
    if (button && button->isDown())
        state |= 0x0004; // BST_PUSHED
    if (button && button->hasFocus())
        state |= 0x0008; // BST_FOCUS
    return state;
}
