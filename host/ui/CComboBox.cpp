/*
 * Implements the combo box on a Qt combo box. CreateWidget builds the widget for the style, puts a
 * CEdit over the line edit of an editable box and turns Qt's signals for user actions into CBN_
 * notifications. The other methods find that widget again through comboOf and report failure or do
 * nothing when there is none. Item texts and item data live in the Qt items, while the drop state
 * and the list width live in the widget.
 */
#include "ui/CComboBox.h"

#include "ui/CEdit.h"
#include "ui/UiOwnerDraw.h"
#include "ui/UiWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace
{
class UiComboWidget : public VdWidget<QComboBox>
{
public:
    using VdWidget<QComboBox>::VdWidget;
    bool m_ownerDraw = false;
    bool m_dropped = false;
    // The least width of the list in pixels; 0 leaves it to Qt.
    int m_droppedWidth = 0;

    void showPopup() override
    {
        // The owner is told before the list opens, so items it adds in answer to CBN_DROPDOWN are
        // already there when the list is shown.
        if (CWnd* wnd = vdui::windowOf(this))
            VdWindowAccess::notify(wnd, CBN_DROPDOWN);
        if (m_droppedWidth > 0 && view())
            view()->setMinimumWidth(m_droppedWidth);
        m_dropped = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // A hide without an open list ends here, so each opening gives at most one CBN_CLOSEUP.
        // The flag is cleared before the owner is told, so GetDroppedState already answers FALSE
        // in its handler.
        if (!m_dropped)
            return;
        m_dropped = false;
        if (CWnd* wnd = vdui::windowOf(this))
            VdWindowAccess::notify(wnd, CBN_CLOSEUP);
    }

protected:
    // Losing the focus tells the owner (CBN_KILLFOCUS), as the window system's combo box does;
    // the focus moving into the box's own drop-down list does not count.
    void focusOutEvent(QFocusEvent* event) override
    {
        QComboBox::focusOutEvent(event);
        if (event->reason() == Qt::PopupFocusReason)
            return;
        if (CWnd* wnd = vdui::windowOf(this))
            VdWindowAccess::notify(wnd, CBN_KILLFOCUS);
    }
    void paintEvent(QPaintEvent* event) override
    {
        // An editable box shows its text in the line edit, so the owner has no field to paint
        // there.
        if (!m_ownerDraw || isEditable())
        {
            QComboBox::paintEvent(event);
            return;
        }
        // The frame and the arrow are the style's; the selected item is the owner's.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Text and icon are taken out so that the style draws an empty field for the owner to
        // fill.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const int index = currentIndex();
        // ODS_COMBOBOXEDIT tells the owner that this is the box's field and not a row of the list.
        // Without a selection the index is -1 and the item data 0.
        UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        vdui::ownerDrawItem(vdui::windowOf(this), ODT_COMBOBOX, index, state, &painter, field,
                            index >= 0 ? static_cast<ULONG_PTR>(itemData(index).toULongLong()) : 0);
    }
};

// Null when there is no widget or it is of another kind; callers test for this before they touch
// the box.
UiComboWidget* comboOf(QWidget* widget)
{
    return dynamic_cast<UiComboWidget*>(widget);
}

bool isSorted(const CWnd* wnd)
{
    return (wnd->GetStyle() & CBS_SORT) != 0;
}

// Inserts an item without selecting anything: Qt selects the first item of an empty box, the
// window system's combo box keeps its selection and its edit text.
void insertComboItem(QComboBox* combo, int index, const QString& text)
{
    // The selection may move for a moment during the insertion; blocked signals keep that from
    // listeners.
    const QSignalBlocker quiet(combo);
    // Index and edit text are read before the insertion, which can change both. With an item
    // selected nothing needs restoring, as Qt moves the index along with its item. Without one,
    // the index goes back to -1 first, since that empties the edit, and then the text is put back.
    const int before = combo->currentIndex();
    const QString edit = combo->lineEdit() ? combo->lineEdit()->text() : QString();
    combo->insertItem(index, text, QVariant::fromValue<qulonglong>(0));
    if (before < 0)
    {
        combo->setCurrentIndex(-1);
        if (combo->lineEdit())
            combo->lineEdit()->setText(edit);
    }
}
} // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"ComboBox", nullptr, style, rect, parent, id);
}

CComboBox::~CComboBox()
{
    // The edit's widget is the box's; it goes with the box's widget.
    if (m_editWindow)
        m_editWindow->Detach();
    delete m_editWindow;
}

QWidget* CComboBox::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* combo = new UiComboWidget(parent);
    // The low two bits hold the kind: simple, drop-down or drop-down list. The first two have an
    // edit.
    const DWORD kind = style & 0x3;
    combo->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    if (combo->isEditable())
    {
        // The edit is a window: an edit with the window system's id of a combo box's edit.
        auto* line = new VdWidget<QLineEdit>(combo);
        combo->setLineEdit(line);
        // If the widget is made a second time, the earlier CEdit lets go of its line edit before
        // it is deleted, as in the destructor.
        if (m_editWindow)
            m_editWindow->Detach();
        delete m_editWindow;
        m_editWindow = new CEdit;
        VdWindowAccess::attach(m_editWindow, line);
        VdWindowAccess::style(m_editWindow) = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
        m_editWindow->SetDlgCtrlID(1001);
    }
    combo->setInsertPolicy(QComboBox::NoInsert);
    // This has to follow setLineEdit and setEditable, because Qt installs a completer of its own
    // when a box gets its edit.
    if (combo->lineEdit())
        combo->lineEdit()->setCompleter(nullptr); // the edit completes nothing by itself
    combo->setMaxVisibleItems(30);
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
    {
        combo->m_ownerDraw = true;
        combo->setItemDelegate(new vdui::OwnerDrawDelegate(combo, ODT_COMBOBOX));
    }
    // Qt emits activated only for a choice by the user, so SetCurSel sends the owner nothing.
    QObject::connect(combo, &QComboBox::activated, combo, [combo](int) {
        if (CWnd* wnd = vdui::windowOf(combo))
        {
            VdWindowAccess::notify(wnd, CBN_SELCHANGE);
            // The owner's CBN_SELCHANGE handler may have parted the window from the widget, so the
            // link is looked up again before the second notification.
            if (vdui::windowOf(combo) == wnd)
                VdWindowAccess::notify(wnd, CBN_SELENDOK);
        }
    });
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo](const QString&) {
            if (CWnd* wnd = vdui::windowOf(combo))
                VdWindowAccess::notify(wnd, CBN_EDITCHANGE);
        });
    return combo;
}

int CComboBox::AddString(LPCTSTR text)
{
    auto* combo = comboOf(widget());
    if (!combo)
        return CB_ERR;
    const QString q = vdui::toQt(text);
    int index = combo->count();
    if (isSorted(this))
    {
        // Walks past every item that sorts before or equal to the text, ignoring case, so equal
        // texts stay in the order they were added: "PEAR" added to "apple", "Pear", "plum" gets
        // index 2.
        index = 0;
        while (index < combo->count() && QString::compare(combo->itemText(index), q, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    insertComboItem(combo, index, q);
    return index;
}

int CComboBox::InsertString(int index, LPCTSTR text)
{
    auto* combo = comboOf(widget());
    if (!combo || index > combo->count())
        return CB_ERR;
    // A negative index appends. The sort style is not consulted here, so the item goes exactly
    // where the caller asks.
    if (index < 0)
        index = combo->count();
    insertComboItem(combo, index, vdui::toQt(text));
    return index;
}

int CComboBox::DeleteString(UINT index)
{
    auto* combo = comboOf(widget());
    // The index is unsigned, so a caller's -1 arrives as a huge number and is refused by the same
    // test. On success the result is the number of items left.
    if (!combo || index >= static_cast<UINT>(combo->count()))
        return CB_ERR;
    const QSignalBlocker quiet(combo);
    combo->removeItem(static_cast<int>(index));
    return combo->count();
}

void CComboBox::ResetContent()
{
    if (auto* combo = comboOf(widget()))
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
        if (combo->lineEdit())
            combo->lineEdit()->clear();
    }
}

int CComboBox::GetCount() const
{
    auto* combo = comboOf(widget());
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    auto* combo = comboOf(widget());
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    auto* combo = comboOf(widget());
    if (!combo)
        return CB_ERR;
    const QSignalBlocker quiet(combo);
    // An index out of range, -1 included, clears the selection and the edit text; CB_ERR is the
    // result even when clearing was the purpose.
    if (index < 0 || index >= combo->count())
    {
        combo->setCurrentIndex(-1);
        if (combo->lineEdit())
            combo->lineEdit()->clear();
        return CB_ERR;
    }
    combo->setCurrentIndex(index);
    return index;
}

void CComboBox::GetLBText(int index, CString& text) const
{
    auto* combo = comboOf(widget());
    text = (combo && index >= 0 && index < combo->count()) ? vdui::fromQt(combo->itemText(index)) : CString();
}

int CComboBox::GetLBTextLen(int index) const
{
    auto* combo = comboOf(widget());
    if (!combo || index < 0 || index >= combo->count())
        return CB_ERR;
    // Counted in wchar_t units without a terminator, which is the size a caller's wide buffer
    // needs before its closing null.
    return static_cast<int>(combo->itemText(index).toStdWString().size());
}

namespace
{
int findComboItem(QComboBox* combo, int startAfter, const QString& text, bool exact)
{
    if (!combo || combo->count() == 0)
        return CB_ERR;
    const int count = combo->count();
    // With 4 items and a start of 1 the order is 2, 3, 0, 1. A start of 3 gives 4, which the
    // remainder below turns into 0; a start out of range begins at the top.
    const int first = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    // The search wraps round to the top and ends at the start item.
    for (int k = 0; k < count; ++k)
    {
        const int i = (first + k) % count;
        const QString item = combo->itemText(i);
        // Both searches ignore case: the exact one compares the whole text, the other only the
        // beginning of the item.
        if (exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return CB_ERR;
}
} // namespace

int CComboBox::FindString(int startAfter, LPCTSTR text) const
{
    return findComboItem(comboOf(widget()), startAfter, vdui::toQt(text), false);
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    return findComboItem(comboOf(widget()), startAfter, vdui::toQt(text), true);
}

int CComboBox::SelectString(int startAfter, LPCTSTR text)
{
    // Matches by beginning, as FindString does; when nothing matches, the selection stays as it
    // was.
    const int index = FindString(startAfter, text);
    if (index != CB_ERR)
        SetCurSel(index);
    return index;
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    auto* combo = comboOf(widget());
    if (!combo || index < 0 || index >= combo->count())
        return CB_ERR;
    // Stored as a 64-bit number, the type that GetItemData and the owner drawing read back.
    combo->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    auto* combo = comboOf(widget());
    if (!combo || index < 0 || index >= combo->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    // Items never given data answer 0, the value they are inserted with.
    return static_cast<DWORD_PTR>(combo->itemData(index).toULongLong());
}

int CComboBox::SetDroppedWidth(UINT width)
{
    auto* combo = comboOf(widget());
    if (!combo)
        return CB_ERR;
    // Only remembered here; showPopup applies it the next time the list opens.
    combo->m_droppedWidth = static_cast<int>(width);
    return static_cast<int>(width);
}

int CComboBox::GetDroppedWidth() const
{
    auto* combo = comboOf(widget());
    if (!combo)
        return CB_ERR;
    // The list is taken to be at least as wide as the box: a set width of 80 on a box 120 wide
    // gives 120.
    return std::max(combo->m_droppedWidth, combo->width());
}

void CComboBox::ShowDropDown(BOOL show)
{
    if (auto* combo = comboOf(widget()))
    {
        if (show)
            combo->showPopup();
        else
            combo->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    auto* combo = comboOf(widget());
    return (combo && combo->m_dropped) ? TRUE : FALSE;
}

BOOL CComboBox::LimitText(int count)
{
    auto* combo = comboOf(widget());
    if (!combo || !combo->lineEdit())
        return FALSE;
    // Zero or less lifts the limit to 32767, which is Qt's own default for a line edit.
    combo->lineEdit()->setMaxLength(count <= 0 ? 32767 : count);
    return TRUE;
}

// Sets one height for all rows of the list, whatever the index passed; heights from 1 to 255 are
// accepted.
int CComboBox::SetItemHeight(int, UINT height)
{
    auto* combo = comboOf(widget());
    if (!combo || height == 0 || height > 255)
        return CB_ERR;
    combo->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { height: %1px; }").arg(height));
    // Kept as a property too, because GetItemHeight cannot read the number back out of the style
    // sheet.
    combo->setProperty("vdItemHeight", height);
    return 0;
}

int CComboBox::GetItemHeight(int) const
{
    auto* combo = comboOf(widget());
    if (!combo)
        return CB_ERR;
    const QVariant set = combo->property("vdItemHeight");
    // Until a height is set, the answer is the font's height plus 2 pixels: 18 for a font 16 high.
    return set.isValid() ? set.toInt() : combo->fontMetrics().height() + 2;
}
