#pragma once
// CRichEditCtrl: a multi-line edit of formatted text. Every character carries a character
// format (face, height in twips, colour, bold, italic, underline, character set, pitch and
// family, baseline offset) and every paragraph a paragraph format (start indent, right indent,
// offset of its following lines, alignment, numbering, reading order), indents in twips.
//
// A paragraph ends in a paragraph mark, which takes one character position; the text always
// ends in a mark that GetTextLength does not count. Plain text streamed out writes a mark
// between paragraphs as "\r\n"; text given with CR, LF or CR LF line ends breaks paragraphs
// there.
//
// Lines: without ES_AUTOHSCROLL and WS_HSCROLL the control wraps a paragraph at its width into
// several lines; otherwise every paragraph is one line.
//
// While its event mask holds ENM_SELCHANGE, every change of the selection or of the caret
// position, by the user or by the members, tells the owner EN_SELCHANGE (WM_NOTIFY with a
// SELCHANGE record), which reaches the control itself first as a reflected notification.
//
// Streams: StreamIn reads plain text (SF_TEXT) or a Rich Text Format document (SF_RTF) and
// replaces the content; StreamOut writes plain text. Streamed bytes are UTF-8 (the ANSI code
// page of this platform), or UTF-16LE with SF_UNICODE; an RTF document that begins with "{"
// and a zero byte is read as UTF-16LE. A byte document that names \ansicpg1251 is read in
// that code page, any other as UTF-8 (Windows-1251 when it is not valid UTF-8); \'hh escapes
// are Windows-1251 bytes under \ansicpg1251 and Latin-1 otherwise. The RTF reader understands
// groups, the font and colour tables, \par, \tab, \uN (with \ucN), the escapes \\, \{, \}
// and \'hh, and the character words \plain, \f, \fs, \cf, \b, \i, \ul, \ulnone; every other
// control word, and every group whose destination it does not know ("{\*..."), is skipped.
// The document starts, and \plain returns, to the default character format.

#include "ui/CWnd.h"

// Character format masks (which fields count) and effects.
#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_SIZE 0x80000000
#define CFM_COLOR 0x40000000
#define CFM_FACE 0x20000000
#define CFM_OFFSET 0x10000000
#define CFM_CHARSET 0x08000000
#define CFE_BOLD 0x0001
#define CFE_ITALIC 0x0002
#define CFE_UNDERLINE 0x0004

#define LF_FACESIZE 32

struct CHARFORMATW
{
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight; // twips
    LONG yOffset; // twips above the baseline
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    WCHAR szFaceName[LF_FACESIZE];
};
typedef CHARFORMATW CHARFORMAT;

// Paragraph format masks, alignments and effects.
#define PFM_STARTINDENT 0x00000001
#define PFM_RIGHTINDENT 0x00000002
#define PFM_OFFSET 0x00000004
#define PFM_ALIGNMENT 0x00000008
#define PFM_NUMBERING 0x00000020
#define PFM_RTLPARA 0x00010000
#define PFM_OFFSETINDENT 0x80000000
#define PFA_LEFT 1
#define PFA_RIGHT 2
#define PFA_CENTER 3
#define PFA_JUSTIFY 4
#define PFE_RTLPARA 0x0001
#define PFN_BULLET 1
#define MAX_TAB_STOPS 32

// dxStartIndent: the first line's indent from the margin; dxOffset: the other lines' indent
// from the first line's. With PFM_STARTINDENT the start indent is set as given; with
// PFM_OFFSETINDENT alone it is added to the paragraph's own.
struct PARAFORMAT
{
    UINT cbSize;
    DWORD dwMask;
    WORD wNumbering;
    WORD wEffects;
    LONG dxStartIndent;
    LONG dxRightIndent;
    LONG dxOffset;
    WORD wAlignment;
    SHORT cTabCount;
    LONG rgxTabs[MAX_TAB_STOPS];
};

struct CHARRANGE
{
    LONG cpMin;
    LONG cpMax;
};

// Stream formats.
#define SF_TEXT 0x0001
#define SF_RTF 0x0002
#define SF_UNICODE 0x0010

// The stream callback: gives (in) or takes (out) up to cb bytes at buffer and reports their
// count in *done; a non-zero result stops the stream (it lands in dwError).
typedef DWORD (*EDITSTREAMCALLBACK)(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* done);
struct EDITSTREAM
{
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
};

// Event mask bits and the selection notice.
#define ENM_NONE 0x00000000
#define ENM_SELCHANGE 0x00080000
#define EN_SELCHANGE 0x0702
#define SEL_EMPTY 0x0000
#define SEL_TEXT 0x0001
#define SEL_MULTICHAR 0x0004

struct SELCHANGE
{
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp;
};

class CRichEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl();
    ~CRichEditCtrl() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // ---- Selection and text --------------------------------------------------------------------
    // Selects start..end-1 (end -1: to the end; start -1: no selection, the caret stays).
    void SetSel(long start, long end);
    void GetSel(long& start, long& end) const;
    // Replaces the selection (or inserts at the caret) with text in the insertion format.
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    // The characters without the final paragraph mark.
    long GetTextLength() const;

    // ---- Lines -----------------------------------------------------------------------------------
    int GetLineCount() const;
    // The position of the first character of the line (-1: the caret's line); -1 past the last.
    int LineIndex(int line = -1) const;
    // The line of the position (-1: of the caret).
    long LineFromChar(long index) const;

    // ---- Formats -------------------------------------------------------------------------------
    // The default format: what text takes where no other format is given (an empty control,
    // streamed text before any font change). Get answers it whole (its full mask).
    BOOL SetDefaultCharFormat(CHARFORMATW& format);
    DWORD GetDefaultCharFormat(CHARFORMATW& format) const;
    // The selection's format (an empty selection: the format typing would give); the fields of
    // the mask replace the characters' own. Get answers the mask of the attributes that are the
    // same over the whole selection (the fields hold the first character's).
    BOOL SetSelectionCharFormat(CHARFORMATW& format);
    DWORD GetSelectionCharFormat(CHARFORMATW& format) const;
    // The format of the paragraphs the selection touches; Get answers the mask of what they
    // have in common (the fields hold the first paragraph's).
    BOOL SetParaFormat(PARAFORMAT& format);
    DWORD GetParaFormat(PARAFORMAT& format) const;

    // ---- Streams -----------------------------------------------------------------------------
    // Answers the number of characters read or written.
    long StreamIn(int format, EDITSTREAM& stream);
    long StreamOut(int format, EDITSTREAM& stream);

    // ---- The rest ------------------------------------------------------------------------------
    // Answers the previous mask.
    DWORD SetEventMask(DWORD mask);
    DWORD GetEventMask() const { return m_eventMask; }
    // The background: the window colour (sysColor) or `color`; answers the previous colour.
    COLORREF SetBackgroundColor(BOOL sysColor, COLORREF color);
    BOOL CanUndo() const;
    void EmptyUndoBuffer();

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;
    void OnWidgetAttached() override;

private:
    DWORD m_eventMask = 0;
    COLORREF m_background;
    CHARFORMATW m_defaultFormat;
};
