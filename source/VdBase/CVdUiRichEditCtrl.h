#pragma once
// A rich-edit control in which the user edits the contents of a multiline text entity with its
// character formatting. The reader (ReadMText, SetContents) turns a contents string, plain
// text interleaved with format codes, into formatted text: fonts (\f, \F), heights (\H, a
// factor), colours (\C index, \c true colour), underline (\L, \l), paragraph indents (\pi,
// \pl) and paragraphs (\P) in brace groups. The writer (GetContents) turns the formatted text
// back into a contents string, writing only the differences between neighbouring characters.
// Codes the reader does not know keep their letter and parameters as text.
//
// Heights: the control holds twips; a height in drawing units is twips times the ratio H / T,
// H the base text height in drawing units and T the base height in twips (300 at first).
// Indents in drawing units d are held as trunc(d * T / H) twips.
//
// Colours are drawing colours (ByLayer, ByBlock, index, true colour) shown as screen colours
// (0x00BBGGRR); ByLayer and ByBlock text is painted in two reserved marker colours, near the
// layer's colour or near white (black), so that the writer tells them from explicit colours.
// Text outside brace groups always shows in the entity's colour.
//
// Value-field tokens of label text ("<[name]>") stay whole under selection: a selection that
// starts or ends inside one widens to take it in, and the parent hears of the token with
// VDUI_RICHEDIT_FIELD (wParam the control's id, lParam a CString* of the name, valid during the
// call).
//
// Paragraphs are counted by their marks, so a control that wraps its lines reads and writes
// the same paragraphs as one that does not.

#include "VdBaseExport.h"

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"
#include "mfc/CList.h"
#include "mfc/CString.h"
#include "ui/CRichEditCtrl.h"

#include <vector>

// The message a touched value-field token sends to the parent.
#define VDUI_RICHEDIT_FIELD (WM_USER + 110)

class VD_BASE_API CVdUiRichEditCtrl : public CRichEditCtrl
{
    DECLARE_DYNAMIC(CVdUiRichEditCtrl)
public:
    // The format of the default text or of the selection. bold, italic, underline: 0 off, 1
    // on, 2 mixed (only from the getters); the setters take any non-zero value as on.
    struct TextFormat
    {
        CString font;
        double height = 0.0; // drawing units
        AcCmColor color;
        int bold = 0;
        int italic = 0;
        int underline = 0;
    };
    // Paragraph alignments, passed to the control as they are.
    enum TextJustification
    {
        kJustifyLeft = PFA_LEFT,
        kJustifyRight = PFA_RIGHT,
        kJustifyCenter = PFA_CENTER,
        kJustifyFull = PFA_JUSTIFY
    };
    // What the reader and the writer know of each character beyond its format.
    struct MYDEF
    {
        AcCmColor color;
        bool defaultColor = false;   // shows the base colour: no colour code applies
        bool outsideGroup = false;   // outside every brace group: its format is the default one
        bool paragraphStart = false; // starts a paragraph, or is a paragraph mark
        double leftIndent = 0.0;     // drawing units
        double firstIndent = 0.0;    // drawing units, the first line's, from the margin
    };

    CVdUiRichEditCtrl();
    ~CVdUiRichEditCtrl() override;

    // Creates the control on the model-space background colour (black when it is unknown).
    virtual int Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    // New text without an entity: the style's font, the colour, T := twipHeight (positive;
    // another value keeps T), H := 2.5.
    void Init(AcDbObjectId textStyleId, AcCmColor color, long twipHeight);
    // Loads an entity's contents, colour, style and height; 0 when it is no multiline text.
    int ReadMText(AcDbObjectId mtextId);
    // Parses a contents string into the control; the indents carry over from the last load.
    void SetContents(const CString& contents);
    CString GetContents();
    CString MakeMContents();
    // Plain text: replaces the content (300 twips, face "txt", ByLayer); paragraph breaks in
    // GetText are CR LF.
    void SetText(const CString& text);
    CString GetText();
    // Puts plain text into the control through the RTF stream.
    void TextToRich(CString text);
    // T in twips (positive; another value keeps T). The second argument is not used.
    void SetDefTextHeight(long twipHeight, bool unused = false);

    TextJustification GetTextJustification() const { return m_justification; }
    void SetTextJustification(TextJustification justification, bool applyToText);

    TextFormat GetDefaultFormat();
    void SetDefaultFormat(const TextFormat& format);
    TextFormat GetSelectionFormat();
    void SetSelectionFormat(const TextFormat& format);

    // Colours: screen colour (0x00BBGGRR) of a drawing colour (ByLayer and ByBlock white),
    // drawing colour of a screen colour (an index colour when one shows exactly so; the
    // markers give ByLayer and ByBlock), screen colour with the markers, true colour.
    COLORREF AcadToRGB(const AcCmColor& color);
    AcCmColor ReadAcadClr(COLORREF value);
    COLORREF MakeRGB(const AcCmColor& color);
    AcCmColor RGBToAcad(COLORREF value);
    // x in fixed notation with `precision` decimals, trailing zeros and point removed.
    static CString vduiDblToStrPrecision(double x, int precision);

    double GetTextHeight() const { return m_baseHeight; }
    double GetRatio() const { return m_ratio; }
    long GetDefTextHeight() const { return m_baseTwips; }
    const AcCmColor& GetBaseColor() const { return m_baseColor; }
    COLORREF GetLayerMarker() const { return m_layerMarker; }
    COLORREF GetBlockMarker() const { return m_blockMarker; }

    void OnEnSelchange(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

protected:
    void ResetCharFormat(const CHARFORMATW& format);
    void SetCharFormat(CHARFORMATW& format);
    static bool txteql(const CHARFORMATW& a, const CHARFORMATW& b);
    static bool cfeql(const CHARFORMATW& a, const CHARFORMATW& b);
    static bool cpeql(const MYDEF& a, const MYDEF& b);
    void GetLayerColors();
    void ReadTextStyle();
    void GetRichText(DWORD streamFlags);
    int AnalizeContext(CString contents);
    void FindAndRead(const CString& contents, int codePos, wchar_t code, int& next);
    void MakeChars(CList<MYDEF>& list, MYDEF& seed);
    CString GetDifference(const CHARFORMATW& prev, const MYDEF& prevAttr, const CHARFORMATW& cur,
                          const MYDEF& curAttr);
    bool IsBetween(int pos, int& start, int& end);
    static DWORD EditLoad(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* done);
    static DWORD MyFunctOut(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* done);

private:
    // The reader's scratch state, overwritten by each parse.
    struct ParseState;
    void startRun(ParseState& state);
    void paragraphBreak(ParseState& state);
    void readFont(const CString& contents, int codePos, bool plainFont, int& next);
    // The first character of each paragraph: 0, then each one after a paragraph mark.
    std::vector<int> paragraphStarts() const;
    CHARFORMATW styleRecord(const TextFormat& format, double ratio, bool& heightGiven);

    CString m_textBuffer;
    bool m_streamed = false;
    long m_baseTwips = 300;
    CHARFORMATW m_runFormat;
    AcDbObjectId m_textStyleId;
    AcDbObjectId m_mtextId;
    TextJustification m_justification = kJustifyLeft;
    double m_ratio = 2.5 / 300.0;
    AcCmColor m_baseColor;
    CHARFORMATW m_defaultFormat;
    double m_baseHeight = 2.5;
    double m_leftIndent = 0.0;
    double m_firstIndent = 0.0;
    int m_firstIndentTwips = 0;
    int m_leftIndentTwips = 0;
    std::vector<int> m_firstIndents;
    std::vector<int> m_leftIndents;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    MYDEF m_attributes;
    COLORREF m_layerMarker = 0xFEFEFE;
    COLORREF m_blockMarker = 0xFEFEFF;
    CString m_fieldStart = L"<[";
    CString m_fieldEnd = L"]>";
    ParseState* m_parse = nullptr;
};
