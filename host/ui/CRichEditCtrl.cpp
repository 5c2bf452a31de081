/*
 * Carries the rich edit interface of Windows on a QTextEdit. Formats travel both ways through
 * qtFormatOf and formatOf, and paragraphs through applyParagraph and paragraphOf; the exact
 * Windows values are stored as user properties beside the Qt ones, so reading back does not depend
 * on rounded sizes or pixels. Positions are Qt document positions, where a paragraph break counts
 * as one character. The default format and background live in the control and are applied once a
 * widget is attached. Selection changes pass through reportSelection, which drops repeats and
 * obeys the event mask.
 */
#include "ui/CRichEditCtrl.h"

#include "ui/SysColors.h"
#include "ui/UiGdi.h"
#include "ui/UiRtfReader.h"
#include "ui/UiWidget.h"
#include "win/WinString.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cwchar>
#include <string>

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace
{
// The exact values of a character's format, kept beside what Qt shows of them.
constexpr int kRichFace = QTextFormat::UserProperty + 1;
constexpr int kRichTwips = QTextFormat::UserProperty + 2;
constexpr int kRichColor = QTextFormat::UserProperty + 3;
constexpr int kRichCharSet = QTextFormat::UserProperty + 4;
constexpr int kRichPitch = QTextFormat::UserProperty + 5;
constexpr int kRichOffset = QTextFormat::UserProperty + 6;
// And of a paragraph's (twips; alignment and numbering as given).
constexpr int kRichStartIndent = QTextFormat::UserProperty + 11;
constexpr int kRichRightIndent = QTextFormat::UserProperty + 12;
constexpr int kRichOffsetIndent = QTextFormat::UserProperty + 13;
constexpr int kRichAlignment = QTextFormat::UserProperty + 14;
constexpr int kRichNumbering = QTextFormat::UserProperty + 15;
constexpr int kRichParaEffects = QTextFormat::UserProperty + 16;

// The fields formatOf fills in, so its results carry this mask. CFM_FACE also stands for the pitch
// and family byte.
constexpr DWORD kRichFullCharMask =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET;
constexpr DWORD kRichFullParaMask =
    PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_NUMBERING | PFM_RTLPARA;
// A streamed document larger than this is refused.
constexpr size_t kRichMaxStream = size_t(1) << 26;
// Both directions use this size: the read buffer in StreamIn and the largest piece in StreamOut.
constexpr LONG kRichStreamPiece = 4096;

// 1440 twips to the inch, at 96 pixels to the inch.
qreal twipsToPixels(LONG twips)
{
    // 1440 / 96 = 15 twips to a pixel, so a half-inch indent of 720 becomes 48 pixels.
    return twips / 15.0;
}

// Remembers the selection last seen by reportSelection. Two Qt signals can fire for one change,
// and this pair lets the second be dropped.
class UiRichEditWidget : public VdWidget<QTextEdit>
{
public:
    using VdWidget<QTextEdit>::VdWidget;
    LONG m_reportedStart = 0;
    LONG m_reportedEnd = 0;
};

QTextEdit* editOf(const CRichEditCtrl* control)
{
    // Null while the control has no widget, which is why each caller tests the result.
    return qobject_cast<QTextEdit*>(control->widget());
}

QString faceOf(const CHARFORMATW& format)
{
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    return QString::fromWCharArray(format.szFaceName,
                                   static_cast<qsizetype>(wcsnlen(format.szFaceName, LF_FACESIZE)));
}

// The masked fields of a format as Qt properties (to merge into characters).
QTextCharFormat qtFormatOf(const CHARFORMATW& format, DWORD mask)
{
    // Only masked fields are set. Merging the result therefore leaves a character's other
    // properties as they were.
    QTextCharFormat q;
    if (mask & CFM_BOLD)
        q.setFontWeight((format.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (mask & CFM_ITALIC)
        q.setFontItalic((format.dwEffects & CFE_ITALIC) != 0);
    if (mask & CFM_UNDERLINE)
        q.setFontUnderline((format.dwEffects & CFE_UNDERLINE) != 0);
    if (mask & CFM_SIZE)
    {
        // The height is kept as given, while the shown size is at least one point: 10 twips shows
        // as 1 point but reads back as 10.
        q.setProperty(kRichTwips, static_cast<int>(format.yHeight));
        q.setFontPointSize(std::max<LONG>(format.yHeight, 20) / 20.0);
    }
    if (mask & CFM_COLOR)
    {
        q.setProperty(kRichColor, static_cast<uint>(format.crTextColor));
        q.setForeground(vdui::colorOf(format.crTextColor));
    }
    if (mask & CFM_FACE)
    {
        const QString face = faceOf(format);
        q.setProperty(kRichFace, face);
        q.setProperty(kRichPitch, static_cast<int>(format.bPitchAndFamily));
        q.setFontFamilies(QStringList{face});
    }
    if (mask & CFM_CHARSET)
        q.setProperty(kRichCharSet, static_cast<int>(format.bCharSet));
    // Like the character set, the offset goes into a property alone, for formatOf to return.
    if (mask & CFM_OFFSET)
        q.setProperty(kRichOffset, static_cast<int>(format.yOffset));
    return q;
}

// A character's whole format; what it lacks comes from the defaults.
CHARFORMATW formatOf(const QTextCharFormat& q, const CHARFORMATW& defaults)
{
    // Starting from the defaults means a field is overwritten only when the character really has
    // that property.
    CHARFORMATW format = defaults;
    format.cbSize = sizeof(CHARFORMATW);
    format.dwMask = kRichFullCharMask;
    // An absent weight differs from a normal one: the first keeps the default's bold bit, the
    // second clears it.
    if (q.hasProperty(QTextFormat::FontWeight))
        format.dwEffects =
            q.fontWeight() >= QFont::Bold ? (format.dwEffects | CFE_BOLD) : (format.dwEffects & ~CFE_BOLD);
    if (q.hasProperty(QTextFormat::FontItalic))
        format.dwEffects =
            q.fontItalic() ? (format.dwEffects | CFE_ITALIC) : (format.dwEffects & ~CFE_ITALIC);
    if (q.hasProperty(QTextFormat::TextUnderlineStyle) || q.hasProperty(QTextFormat::FontUnderline))
        format.dwEffects =
            q.fontUnderline() ? (format.dwEffects | CFE_UNDERLINE) : (format.dwEffects & ~CFE_UNDERLINE);
    if (q.hasProperty(kRichTwips))
        format.yHeight = q.intProperty(kRichTwips);
    if (q.hasProperty(kRichColor))
        format.crTextColor = static_cast<COLORREF>(q.property(kRichColor).toUInt());
    if (q.hasProperty(kRichFace))
    {
        const std::wstring face = q.stringProperty(kRichFace).toStdWString();
        // One place is kept for the terminator, so a longer name is cut rather than overrunning
        // the array.
        const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
        face.copy(format.szFaceName, length);
        format.szFaceName[length] = L'\0';
    }
    if (q.hasProperty(kRichPitch))
        format.bPitchAndFamily = static_cast<BYTE>(q.intProperty(kRichPitch));
    if (q.hasProperty(kRichCharSet))
        format.bCharSet = static_cast<BYTE>(q.intProperty(kRichCharSet));
    if (q.hasProperty(kRichOffset))
        format.yOffset = q.intProperty(kRichOffset);
    return format;
}

// The mask bits of the fields in which two formats agree.
DWORD agreeingFields(const CHARFORMATW& a, const CHARFORMATW& b)
{
    DWORD mask = 0;
    // The exclusive or leaves a bit set where the two differ. If only one format is bold, CFE_BOLD
    // is set here and CFM_BOLD stays out of the mask.
    const DWORD effects = a.dwEffects ^ b.dwEffects;
    mask |= (effects & CFE_BOLD) ? 0 : CFM_BOLD;
    mask |= (effects & CFE_ITALIC) ? 0 : CFM_ITALIC;
    mask |= (effects & CFE_UNDERLINE) ? 0 : CFM_UNDERLINE;
    mask |= a.yHeight == b.yHeight ? CFM_SIZE : 0;
    mask |= a.crTextColor == b.crTextColor ? CFM_COLOR : 0;
    mask |=
        (a.bPitchAndFamily == b.bPitchAndFamily && std::wcsncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) == 0)
            ? CFM_FACE
            : 0;
    mask |= a.bCharSet == b.bCharSet ? CFM_CHARSET : 0;
    mask |= a.yOffset == b.yOffset ? CFM_OFFSET : 0;
    return mask;
}

// The Qt format of the character at a position. A paragraph mark's format is kept by Qt as
// the character format of the paragraph that follows it.
QTextCharFormat characterFormat(QTextDocument* doc, int position)
{
    const QTextBlock block = doc->findBlock(position);
    if (!block.isValid())
        return QTextCharFormat();
    // A block's length includes its mark: a paragraph at 10 with five characters has length 6, and
    // its mark is at 15.
    if (position == block.position() + block.length() - 1)
    {
        const QTextBlock next = block.next();
        if (next.isValid())
            return next.charFormat();
        // The final mark: the format typing at the end would give.
        QTextCursor cursor(doc);
        cursor.setPosition(position);
        return cursor.charFormat();
    }
    // Fragments are runs of one format, each covering its start but not its end, so at most one
    // matches.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
    {
        const QTextFragment fragment = it.fragment();
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return fragment.charFormat();
    }
    return block.charFormat();
}

// Indents are in twips. The initial values are what a paragraph reports when no format has been
// set on it.
struct RichParagraph
{
    LONG start = 0;
    LONG right = 0;
    LONG offset = 0;
    WORD alignment = PFA_LEFT;
    WORD numbering = 0;
    WORD effects = 0;
};

// Reads the stored properties and not Qt's margins, because the left margin holds start and offset
// added together and could not be split again.
RichParagraph paragraphOf(const QTextBlockFormat& q)
{
    RichParagraph p;
    if (q.hasProperty(kRichStartIndent))
        p.start = q.intProperty(kRichStartIndent);
    if (q.hasProperty(kRichRightIndent))
        p.right = q.intProperty(kRichRightIndent);
    if (q.hasProperty(kRichOffsetIndent))
        p.offset = q.intProperty(kRichOffsetIndent);
    if (q.hasProperty(kRichAlignment))
        p.alignment = static_cast<WORD>(q.intProperty(kRichAlignment));
    if (q.hasProperty(kRichNumbering))
        p.numbering = static_cast<WORD>(q.intProperty(kRichNumbering));
    if (q.hasProperty(kRichParaEffects))
        p.effects = static_cast<WORD>(q.intProperty(kRichParaEffects));
    return p;
}

// Writes the exact values and the visible layout together. Change both here, or GetParaFormat will
// report something other than what is shown.
void applyParagraph(QTextBlockFormat& q, const RichParagraph& p)
{
    q.setProperty(kRichStartIndent, static_cast<int>(p.start));
    q.setProperty(kRichRightIndent, static_cast<int>(p.right));
    q.setProperty(kRichOffsetIndent, static_cast<int>(p.offset));
    q.setProperty(kRichAlignment, static_cast<int>(p.alignment));
    q.setProperty(kRichNumbering, static_cast<int>(p.numbering));
    q.setProperty(kRichParaEffects, static_cast<int>(p.effects));
    // The other lines start at start + offset; the first line at start.
    q.setLeftMargin(twipsToPixels(p.start + p.offset));
    // The first line is set back by the offset. Start 720 and offset 360 give a margin of 72
    // pixels and an indent of -24, so the first line begins at 48, which is 720 twips.
    q.setTextIndent(twipsToPixels(-p.offset));
    q.setRightMargin(twipsToPixels(p.right));
    q.setAlignment(p.alignment == PFA_RIGHT     ? Qt::AlignRight
                   : p.alignment == PFA_CENTER  ? Qt::AlignHCenter
                   : p.alignment == PFA_JUSTIFY ? Qt::AlignJustify
                                                : Qt::AlignLeft);
    q.setLayoutDirection((p.effects & PFE_RTLPARA) ? Qt::RightToLeft : Qt::LeftToRight);
}

// The lines of a paragraph as the positions where they start (one line when not laid out).
std::vector<int> lineStarts(QTextEdit* edit, const QTextBlock& block)
{
    std::vector<int> starts;
    // Without wrapping a paragraph is one line, so no layout is needed and the fallback below
    // supplies its start.
    if (edit->lineWrapMode() != QTextEdit::NoWrap)
    {
        // Asking for the block's rectangle lays the document out up to it.
        edit->document()->documentLayout()->blockBoundingRect(block);
        if (const QTextLayout* layout = block.layout())
            for (int k = 0; k < layout->lineCount(); ++k)
                starts.push_back(block.position() + layout->lineAt(k).textStart());
    }
    // Callers rely on at least one entry per paragraph, so an empty document still has one line.
    if (starts.empty())
        starts.push_back(block.position());
    return starts;
}

// Called by both Qt signals and directly by StreamIn, which blocks those signals while it loads.
void reportSelection(UiRichEditWidget* edit)
{
    CWnd* wnd = vdui::windowOf(edit);
    auto* control = dynamic_cast<CRichEditCtrl*>(wnd);
    if (!control)
        return;
    const QTextCursor cursor = edit->textCursor();
    const LONG start = cursor.selectionStart();
    const LONG end = cursor.selectionEnd();
    if (start == edit->m_reportedStart && end == edit->m_reportedEnd)
        return;
    // Recorded before the mask is tested and before the parent is told. A change made while the
    // event was masked is not reported later, and a handler that causes another signal for the
    // same selection does not get a second event.
    edit->m_reportedStart = start;
    edit->m_reportedEnd = end;
    if (!(control->GetEventMask() & ENM_SELCHANGE))
        return;
    SELCHANGE change{};
    change.chrg = CHARRANGE{start, end};
    // A selection of 3..4 is SEL_TEXT alone; 3..6 adds SEL_MULTICHAR; 3..3 is SEL_EMPTY.
    change.seltyp =
        static_cast<WORD>(start == end ? SEL_EMPTY : (SEL_TEXT | (end - start > 1 ? SEL_MULTICHAR : 0)));
    VdWindowAccess::notify(wnd, &change.nmhdr, EN_SELCHANGE);
}

// Paragraph breaks of plain text (CR LF, CR or LF) as Qt's.
QString withParagraphBreaks(const QString& text)
{
    QString out = text;
    // The pair must go first. Were single CRs replaced before it, each CR LF would turn into two
    // breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}
} // namespace

CRichEditCtrl::CRichEditCtrl() : m_background(GetSysColor(COLOR_WINDOW)), m_defaultFormat{}
{
    m_defaultFormat.cbSize = sizeof(CHARFORMATW);
    m_defaultFormat.dwMask = kRichFullCharMask;
    // In twips: 200 / 20 is 10 points.
    m_defaultFormat.yHeight = 200;
    m_defaultFormat.crTextColor = GetSysColor(COLOR_WINDOWTEXT);
    m_defaultFormat.bCharSet = 1;
    std::wcscpy(m_defaultFormat.szFaceName, L"Arial");
}

CRichEditCtrl::~CRichEditCtrl() = default;

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"RichEdit20W", nullptr, style, rect, parent, id);
}

QWidget* CRichEditCtrl::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* edit = new UiRichEditWidget(parent);
    // Text pasted by the user comes in plain and does not bring foreign formats with it.
    edit->setAcceptRichText(false);
    edit->setReadOnly((style & ES_READONLY) != 0);
    // Either horizontal scrolling style turns wrapping off, and line numbers then count
    // paragraphs.
    edit->setLineWrapMode((style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QTextEdit::NoWrap
                                                                  : QTextEdit::WidgetWidth);
    edit->setUndoRedoEnabled(true);
    // The widget is also the context object, so the connection ends with it and the captured
    // pointer is not used after that.
    QObject::connect(edit, &QTextEdit::cursorPositionChanged, edit, [edit] { reportSelection(edit); });
    QObject::connect(edit, &QTextEdit::selectionChanged, edit, [edit] { reportSelection(edit); });
    return edit;
}

// Brings in what was set before the widget existed: SetBackgroundColor and SetDefaultCharFormat
// only store their values until then.
void CRichEditCtrl::OnWidgetAttached()
{
    if (QTextEdit* edit = editOf(this))
    {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, vdui::colorOf(m_background));
        edit->setPalette(palette);
        edit->setCurrentCharFormat(qtFormatOf(m_defaultFormat, kRichFullCharMask));
    }
}

// ---- Selection and text ----------------------------------------------------------------------

void CRichEditCtrl::SetSel(long start, long end)
{
    QTextEdit* edit = editOf(this);
    if (!edit)
        return;
    const long length = GetTextLength();
    QTextCursor cursor = edit->textCursor();
    // A negative start drops the selection and leaves the caret where it is.
    if (start < 0)
    {
        cursor.clearSelection();
        edit->setTextCursor(cursor);
        return;
    }
    start = std::min(start, length);
    // A negative or too large end means the end of the text: with ten characters, 2 and -1 select
    // 2..10, and 0 and -1 select everything.
    end = (end < 0 || end > length) ? length : end;
    cursor.setPosition(static_cast<int>(start));
    // The caret lands on end. An end before start is allowed: 5 and 2 put the caret at 2, and
    // GetSel then answers 2 and 5.
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

void CRichEditCtrl::GetSel(long& start, long& end) const
{
    start = end = 0;
    if (QTextEdit* edit = editOf(this))
    {
        start = edit->textCursor().selectionStart();
        end = edit->textCursor().selectionEnd();
    }
}

void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL)
{
    if (QTextEdit* edit = editOf(this))
    {
        QTextCursor cursor = edit->textCursor();
        // Inserting through the cursor replaces its selection. Breaks are made uniform first, so
        // CR LF starts one paragraph and not two.
        cursor.insertText(withParagraphBreaks(vdui::toQt(text)));
        edit->setTextCursor(cursor);
    }
}

long CRichEditCtrl::GetTextLength() const
{
    QTextEdit* edit = editOf(this);
    // Qt counts the final paragraph mark, so an empty document has a count of 1 and a length of 0.
    return edit ? edit->document()->characterCount() - 1 : 0;
}

// ---- Lines -----------------------------------------------------------------------------------

int CRichEditCtrl::GetLineCount() const
{
    QTextEdit* edit = editOf(this);
    if (!edit)
        return 0;
    int count = 0;
    // Wrapped lines depend on the widget's width, so the count is worked out afresh on each call.
    // With wrapping on, this lays out the whole document.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        count += static_cast<int>(lineStarts(edit, block).size());
    return count;
}

int CRichEditCtrl::LineIndex(int line) const
{
    QTextEdit* edit = editOf(this);
    if (!edit)
        return -1;
    // A negative line means the one where the selection starts, found by LineFromChar.
    if (line < 0)
        line = static_cast<int>(LineFromChar(-1));
    int index = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        for (int start : lineStarts(edit, block))
            if (index++ == line)
                return start;
    return -1;
}

long CRichEditCtrl::LineFromChar(long position) const
{
    QTextEdit* edit = editOf(this);
    if (!edit)
        return 0;
    if (position < 0)
        position = edit->textCursor().selectionStart();
    long line = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
    {
        const std::vector<int> starts = lineStarts(edit, block);
        const bool last = !block.next().isValid();
        // The last paragraph takes whatever remains, so a position past the end gives a line in
        // it.
        if (position < block.position() + block.length() || last)
        {
            for (size_t k = 1; k < starts.size() && starts[k] <= position; ++k)
                ++line;
            return line;
        }
        line += static_cast<long>(starts.size());
    }
    return line;
}

// ---- Formats -----------------------------------------------------------------------------------

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMATW& format)
{
    // Going through Qt properties merges the two: masked fields come from the caller, the others
    // from the present defaults.
    const CHARFORMATW merged = formatOf(qtFormatOf(format, format.dwMask), m_defaultFormat);
    m_defaultFormat = merged;
    // Only an empty document takes the new format for typing at once. Existing text keeps the
    // properties it already has.
    if (QTextEdit* edit = editOf(this); edit && edit->document()->isEmpty())
        edit->setCurrentCharFormat(qtFormatOf(m_defaultFormat, kRichFullCharMask));
    return TRUE;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMATW& format) const
{
    format = m_defaultFormat;
    format.cbSize = sizeof(CHARFORMATW);
    format.dwMask = kRichFullCharMask;
    return format.dwMask;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMATW& format)
{
    QTextEdit* edit = editOf(this);
    if (!edit)
        return FALSE;
    QTextCursor cursor = edit->textCursor();
    const QTextCharFormat change = qtFormatOf(format, format.dwMask);
    // With nothing selected, the change applies to what is typed next and the document stays as it
    // is.
    if (cursor.hasSelection())
        cursor.mergeCharFormat(change);
    else
        edit->mergeCurrentCharFormat(change);
    return TRUE;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMATW& format) const
{
    QTextEdit* edit = editOf(this);
    // Without a widget the answer is the defaults under a full mask.
    format = m_defaultFormat;
    format.dwMask = kRichFullCharMask;
    if (!edit)
        return format.dwMask;
    const QTextCursor cursor = edit->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // At a bare caret the answer is the typing format, including a change just made by
    // SetSelectionCharFormat.
    if (start == end)
    {
        format = formatOf(edit->currentCharFormat(), m_defaultFormat);
        return format.dwMask;
    }
    QTextDocument* doc = edit->document();
    format = formatOf(characterFormat(doc, start), m_defaultFormat);
    DWORD mask = kRichFullCharMask;
    // Every character is compared with the first, and a field that differs once stays out of the
    // mask. The scan stops when nothing is left to agree on.
    for (int position = start + 1; position < end && mask; ++position)
        mask &= agreeingFields(format, formatOf(characterFormat(doc, position), m_defaultFormat));
    // The values are the first character's, so fields outside the mask hold its value and not a
    // common one. If only the first is bold, CFE_BOLD is set but CFM_BOLD is not.
    format.dwMask = mask;
    return mask;
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& format)
{
    QTextEdit* edit = editOf(this);
    if (!edit)
        return FALSE;
    QTextDocument* doc = edit->document();
    const QTextCursor selection = edit->textCursor();
    // Whole paragraphs are formatted, even when the selection covers only part of one or is a bare
    // caret.
    const QTextBlock first = doc->findBlock(selection.selectionStart());
    const QTextBlock last = doc->findBlock(selection.selectionEnd());
    // Keeps the block edits below from sending selection events halfway through.
    const QSignalBlocker quiet(edit);
    for (QTextBlock block = first; block.isValid(); block = block.next())
    {
        QTextBlockFormat q = block.blockFormat();
        RichParagraph p = paragraphOf(q);
        // PFM_STARTINDENT sets the indent and wins when both bits are given. PFM_OFFSETINDENT
        // shifts each paragraph from its own: 360 turns 0 and 720 into 360 and 1080.
        if (format.dwMask & PFM_STARTINDENT)
            p.start = format.dxStartIndent;
        else if (format.dwMask & PFM_OFFSETINDENT)
            p.start += format.dxStartIndent;
        if (format.dwMask & PFM_RIGHTINDENT)
            p.right = format.dxRightIndent;
        if (format.dwMask & PFM_OFFSET)
            p.offset = format.dxOffset;
        if (format.dwMask & PFM_ALIGNMENT)
            p.alignment = format.wAlignment;
        if (format.dwMask & PFM_NUMBERING)
            p.numbering = format.wNumbering;
        // Only the direction bit is replaced; the other stored effects stay.
        if (format.dwMask & PFM_RTLPARA)
            p.effects = static_cast<WORD>((p.effects & ~PFE_RTLPARA) | (format.wEffects & PFE_RTLPARA));
        applyParagraph(q, p);
        QTextCursor cursor(block);
        cursor.setBlockFormat(q);
        // Tested after the work, so a single paragraph, where first and last are the same, is
        // still formatted.
        if (block == last)
            break;
    }
    return TRUE;
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& format) const
{
    QTextEdit* edit = editOf(this);
    format = PARAFORMAT{};
    format.cbSize = sizeof(PARAFORMAT);
    format.wAlignment = PFA_LEFT;
    if (!edit)
        return 0;
    QTextDocument* doc = edit->document();
    const QTextCursor selection = edit->textCursor();
    const QTextBlock first = doc->findBlock(selection.selectionStart());
    const QTextBlock last = doc->findBlock(selection.selectionEnd());
    const RichParagraph p = paragraphOf(first.blockFormat());
    DWORD mask = kRichFullParaMask;
    // The first paragraph is the reference, so the loop steps on before comparing. A single
    // paragraph keeps the full mask.
    for (QTextBlock block = first; block.isValid() && block != last;)
    {
        block = block.next();
        if (!block.isValid())
            break;
        const RichParagraph other = paragraphOf(block.blockFormat());
        // Bits are only cleared, so one differing paragraph is enough to drop a field. The values
        // returned below are the first paragraph's.
        mask &=
            ~((other.start != p.start ? PFM_STARTINDENT : 0) |
              (other.right != p.right ? PFM_RIGHTINDENT : 0) | (other.offset != p.offset ? PFM_OFFSET : 0) |
              (other.alignment != p.alignment ? PFM_ALIGNMENT : 0) |
              (other.numbering != p.numbering ? PFM_NUMBERING : 0) |
              (((other.effects ^ p.effects) & PFE_RTLPARA) ? PFM_RTLPARA : 0));
    }
    format.dwMask = mask;
    format.dxStartIndent = p.start;
    format.dxRightIndent = p.right;
    format.dxOffset = p.offset;
    format.wAlignment = p.alignment;
    format.wNumbering = p.numbering;
    format.wEffects = p.effects;
    return mask;
}

// ---- Streams -------------------------------------------------------------------------------------

long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream)
{
    QTextEdit* edit = editOf(this);
    stream.dwError = 0;
    if (!edit || !stream.pfnCallback)
        return 0;
    std::string bytes;
    std::string piece(kRichStreamPiece, '\0');
    for (;;)
    {
        // Starts at zero, so a callback that never sets it ends the reading.
        LONG done = 0;
        stream.dwError = stream.pfnCallback(stream.dwCookie, reinterpret_cast<LPBYTE>(piece.data()),
                                            kRichStreamPiece, &done);
        // An error also ends the reading, but what came before it is still loaded and the code
        // stays in dwError.
        if (stream.dwError != 0 || done <= 0)
            break;
        // Checked before the bytes are added and before the document is touched, so a refusal
        // leaves the old text in place. The reported count is capped at the buffer size, so no
        // more than the buffer is copied.
        if (bytes.size() + static_cast<size_t>(std::min(done, kRichStreamPiece)) > kRichMaxStream)
        {
            stream.dwError = static_cast<DWORD>(-1);
            return 0; // a document this large is refused whole
        }
        bytes.append(piece.data(), static_cast<size_t>(std::min(done, kRichStreamPiece)));
    }

    std::vector<vdui::RtfRun> runs;
    if (format & SF_RTF)
        runs = vdui::readRtf(vdui::decodeRtfBytes(bytes), m_defaultFormat);
    else
    {
        std::wstring text;
        if (format & SF_UNICODE)
        {
            // Two bytes make a unit, low byte first: 0x41 0x04 gives 0x0441. An odd last byte is
            // dropped.
            std::u16string units(bytes.size() / 2, u'\0');
            // The casts to unsigned char stop bytes from 0x80 up from being sign-extended into the
            // other half.
            for (size_t k = 0; k < units.size(); ++k)
                units[k] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                                 (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
            text = vdhost::utf16ToWide(units);
        }
        else
            text = vdhost::decodeText(bytes);
        runs.push_back(
            vdui::RtfRun{withParagraphBreaks(QString::fromStdWString(text)).toStdWString(), m_defaultFormat});
        // The insertion loop below looks for CR as the break, so plain text is brought to the same
        // form.
        for (wchar_t& ch : runs.back().text)
            if (ch == L'\n')
                ch = L'\r';
    }

    long count = 0;
    {
        // Holds back the signals of the many edits. The block ends before reportSelection is
        // called, so a load gives at most one event.
        const QSignalBlocker quiet(edit);
        QTextDocument* doc = edit->document();
        QTextCursor cursor(doc);
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        // Removing the text leaves one paragraph that still has its old formats, so both are reset
        // before anything is inserted.
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.setBlockCharFormat(qtFormatOf(m_defaultFormat, kRichFullCharMask));
        for (const vdui::RtfRun& run : runs)
        {
            const QTextCharFormat q = qtFormatOf(run.format, kRichFullCharMask);
            size_t from = 0;
            // The bound includes the size so that a run ending in a break, or an empty one, takes
            // a last pass that finds no mark and leaves. The run "ab", CR, "c" inserts two pieces
            // and one break and counts 4.
            while (from <= run.text.size())
            {
                const size_t mark = run.text.find(L'\r', from);
                const size_t to = mark == std::wstring::npos ? run.text.size() : mark;
                if (to > from)
                    cursor.insertText(
                        QString::fromWCharArray(run.text.data() + from, static_cast<qsizetype>(to - from)),
                        q);
                count += static_cast<long>(to - from);
                if (mark == std::wstring::npos)
                    break;
                // The format given here becomes the new paragraph's character format, which is
                // where characterFormat looks for that of the mark before it.
                cursor.insertBlock(QTextBlockFormat(), q);
                ++count;
                from = mark + 1;
            }
        }
        QTextCursor caret(doc);
        caret.setPosition(0);
        edit->setTextCursor(caret);
        // An empty document has no character to take the typing format from, so the defaults are
        // set outright.
        edit->setCurrentCharFormat(doc->isEmpty() ? qtFormatOf(m_defaultFormat, kRichFullCharMask)
                                                  : caret.charFormat());
    }
    // The cast holds because CreateWidget makes no other kind of widget.
    reportSelection(static_cast<UiRichEditWidget*>(edit));
    return count;
}

long CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream)
{
    QTextEdit* edit = editOf(this);
    stream.dwError = 0;
    if (!edit || !stream.pfnCallback)
        return 0;
    // Every character but the final paragraph mark.
    QString raw = edit->document()->toRawText().left(edit->document()->characterCount() - 1);
    // Each break becomes two characters and is counted as two in the result, whereas StreamIn
    // counts it as one.
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    const std::wstring text = raw.toStdWString();
    const bool utf16 = (format & SF_UNICODE) != 0;

    // Whole characters go out in pieces of at most kRichStreamPiece bytes.
    long written = 0;
    std::string piece;
    // Hands over the collected bytes and empties the piece for the next ones. False means the
    // callback reported an error, which stays in dwError.
    const auto flush = [&stream, &piece]()
    {
        LONG done = 0;
        stream.dwError = stream.pfnCallback(stream.dwCookie, reinterpret_cast<LPBYTE>(piece.data()),
                                            static_cast<LONG>(piece.size()), &done);
        piece.clear();
        return stream.dwError == 0;
    };
    for (wchar_t ch : text)
    {
        std::string bytes;
        if (utf16)
        {
            for (char16_t unit : vdhost::wideToUtf16(std::wstring_view(&ch, 1)))
            {
                // Low byte first, the order StreamIn reads.
                bytes += static_cast<char>(unit & 0xFF);
                bytes += static_cast<char>(unit >> 8);
            }
        }
        else
            bytes = vdhost::wideToUtf8(std::wstring_view(&ch, 1));
        // The piece is sent before a character that would not fit, so no character is split
        // between calls. With 4095 bytes waiting, a two-byte character goes into the next piece.
        if (piece.size() + bytes.size() > static_cast<size_t>(kRichStreamPiece) && !flush())
            return written;
        piece += bytes;
        ++written;
    }
    // The last piece is usually a short one. For an empty document the callback is not called at
    // all.
    if (!piece.empty())
        flush();
    return written;
}

// ---- The rest ----------------------------------------------------------------------------------

DWORD CRichEditCtrl::SetEventMask(DWORD mask)
{
    const DWORD previous = m_eventMask;
    // Read by reportSelection at each change, so a new mask applies from the next one.
    m_eventMask = mask;
    return previous;
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL sysColor, COLORREF color)
{
    const COLORREF previous = m_background;
    // With sysColor set, the color argument is ignored. The value is stored even without a widget,
    // for OnWidgetAttached to use.
    m_background = sysColor ? GetSysColor(COLOR_WINDOW) : color;
    if (QTextEdit* edit = editOf(this))
    {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, vdui::colorOf(m_background));
        edit->setPalette(palette);
    }
    return previous;
}

BOOL CRichEditCtrl::CanUndo() const
{
    QTextEdit* edit = editOf(this);
    return edit && edit->document()->isUndoAvailable();
}

void CRichEditCtrl::EmptyUndoBuffer()
{
    // A load by StreamIn is made of ordinary document edits; calling this afterwards keeps the
    // user from undoing it.
    if (QTextEdit* edit = editOf(this))
        edit->document()->clearUndoRedoStacks();
}
