/*
 * Puts a Qt text widget behind an edit control: a QPlainTextEdit with ES_MULTILINE, otherwise a
 * QLineEdit. Both are wrapped in one template that fetches the parent's colours before painting
 * and reports focus changes, while CreateWidget connects their text signal to EN_CHANGE. The
 * remaining methods find out by qobject_cast on widget() which of the two they hold, so without a
 * widget they change nothing and answer zero or FALSE.
 */
#include "ui/CEdit.h"

#include "ui/CBrush.h"
#include "ui/CDC.h"
#include "ui/UiGdi.h"
#include "ui/UiWidget.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace
{
template <class Base> class UiEditWidget : public VdWidget<Base>
{
public:
    using VdWidget<Base>::VdWidget;
    int m_limit = 0;
    std::unique_ptr<QPalette> m_ownPalette; // the edit's colours before its parent's

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The palette has to be settled before the base class paints with it.
        askColours();
        Base::paintEvent(event);
    }
    // The parent's colours for the edit, on its own ones (the palette it had before the first
    // request): the text colour left in the context and the colour of the brush answered.
    void askColours()
    {
        CWnd* wnd = vdui::windowOf(this);
        CWnd* parent = wnd ? wnd->GetParent() : nullptr;
        if (!parent)
            return;
        // Taken once, before an answer of the parent has touched the palette. Later requests start
        // from this copy, so a colour the parent stops giving falls back to the edit's own.
        if (!m_ownPalette)
            m_ownPalette = std::make_unique<QPalette>(this->palette());
        const QPalette& own = *m_ownPalette;
        CDC dc;
        // Seeds the context, so that a parent which sets no text colour leaves the edit's own to
        // be read back below.
        dc.SetTextColor(vdui::colorRefOf(own.color(QPalette::Active, QPalette::Text)));
        dc.SetBkColor(vdui::colorRefOf(own.color(QPalette::Active, QPalette::Base)));
        const bool readOnly = this->isReadOnly() || !this->isEnabled();
        QPointer<QWidget> alive = this;
        const auto answer = reinterpret_cast<HBRUSH>(
            parent->SendMessage(readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                reinterpret_cast<LPARAM>(wnd->GetSafeHwnd())));
        if (!alive)
            return;
        QPalette colours = own;
        // A disabled edit keeps its grey text, as the window system draws it.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            colours.setColor(group, QPalette::Text, vdui::colorOf(dc.GetTextColor()));
        // Without a usable brush the background copied from the own palette stays. Given without a
        // group, the background applies to the disabled state too, unlike the text colour.
        if (const CBrush* brush = CBrush::FromHandle(answer); brush && !brush->m_null && brush->GetSafeHandle())
            colours.setColor(QPalette::Base, vdui::colorOf(brush->m_color));
        // A new palette makes Qt paint again, and that paint asks the parent again; setting it
        // only when it differs ends the cycle.
        if (colours != this->palette())
            this->setPalette(colours);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        // Qt finishes its own focus handling first, so the owner is told about a widget that
        // already has the focus.
        Base::focusInEvent(event);
        if (CWnd* wnd = vdui::windowOf(this))
            VdWindowAccess::notify(wnd, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        Base::focusOutEvent(event);
        if (CWnd* wnd = vdui::windowOf(this))
            VdWindowAccess::notify(wnd, EN_KILLFOCUS);
    }
};
using UiLineEditWidget = UiEditWidget<QLineEdit>;
using UiTextEditWidget = UiEditWidget<QPlainTextEdit>;
} // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"Edit", nullptr, style, rect, parent, id);
}

QWidget* CEdit::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    if (style & ES_MULTILINE)
    {
        auto* text = new UiTextEditWidget(parent);
        text->setReadOnly(style & ES_READONLY);
        // Tab moves on to the next control instead of being typed into the text.
        text->setTabChangesFocus(true);
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [text] {
            if (CWnd* wnd = vdui::windowOf(text))
                VdWindowAccess::notify(wnd, EN_CHANGE);
        });
        return text;
    }
    auto* edit = new UiLineEditWidget(parent);
    edit->setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    // ES_RIGHT wins when ES_CENTER is set as well.
    edit->setAlignment((style & ES_RIGHT) ? Qt::AlignRight : (style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
    // Refuses typed and pasted text with anything but digits; an empty text passes. The edit is
    // the validator's parent and deletes it.
    if (style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setFrame(true);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (CWnd* wnd = vdui::windowOf(edit))
            VdWindowAccess::notify(wnd, EN_CHANGE);
    });
    return edit;
}

void CEdit::SetSel(int start, int end, BOOL)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget()))
    {
        const int length = static_cast<int>(edit->text().size());
        if (start < 0)
        {
            edit->deselect();
            return;
        }
        // With "hello" (length 5), start 2 and end -1 give setSelection(2, 3); a start of 9 is cut
        // to 5.
        start = std::min(start, length);
        end = (end < 0 || end > length) ? length : end;
        edit->setSelection(start, end - start);
    }
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget()))
    {
        QTextCursor cursor = text->textCursor();
        // The count includes the document's closing paragraph mark: "ab" and "cd" on two lines
        // count 6, and the last caret position is 5.
        const int length = text->document()->characterCount() - 1;
        start = std::clamp(start, 0, length);
        end = (end < 0 || end > length) ? length : end;
        // The first call moves anchor and caret together, the second only the caret, which spans
        // the selection. The cursor is a copy, so it takes effect with setTextCursor.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
}

void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (auto* edit = qobject_cast<QLineEdit*>(widget()))
    {
        // Without a selection QLineEdit answers -1 for its start, so the caret position is given
        // for both ends. A text cursor does this by itself.
        if (edit->hasSelectedText())
        {
            start = edit->selectionStart();
            end = edit->selectionEnd();
        }
        else
            start = end = edit->cursorPosition();
    }
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget()))
    {
        start = text->textCursor().selectionStart();
        end = text->textCursor().selectionEnd();
    }
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL)
{
    // On a one-line edit the insertion obeys the length limit and the digit validator.
    const QString q = vdui::toQt(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget()))
        edit->insert(q);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget()))
        plain->insertPlainText(q);
}

void CEdit::SetLimitText(UINT count)
{
    // Both 0 and 40000 become 32767, while 20 stays 20. Qt cuts a text already longer than the new
    // limit.
    if (auto* edit = qobject_cast<QLineEdit*>(widget()))
        edit->setMaxLength(count == 0 || count > 32767 ? 32767 : static_cast<int>(count));
}

UINT CEdit::GetLimitText() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget()))
        return static_cast<UINT>(edit->maxLength());
    return 0;
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget()))
        edit->setReadOnly(readOnly);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget()))
        text->setReadOnly(readOnly);
    else
        return FALSE;
    // Keeps the window's style bits in step with the widget, for code that reads ES_READONLY from
    // them.
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    return TRUE;
}

int CEdit::GetLineCount() const
{
    // Counts paragraphs: a long one wrapped over several rows counts once, and an empty text has
    // one.
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget()))
        return text->document()->blockCount();
    return widget() ? 1 : 0;
}

void CEdit::Clear()
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget()))
        edit->del();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget()))
        text->textCursor().removeSelectedText();
}
