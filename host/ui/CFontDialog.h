#pragma once
// CFontDialog: the font chooser. It starts on the given logical font (face, size, weight,
// italic, underline, strike-out) and after IDOK holds the chosen one in m_lf, the fields it
// does not show (width, escapement, character set, precisions, quality, pitch) kept from the
// starting font. Heights are character heights in pixels at 96 dots per inch (negative
// lfHeight), sizes in tenths of a point.

#include "mfc/CString.h"
#include "ui/CFont.h"
#include "ui/CWnd.h"

#define CF_SCREENFONTS 0x00000001
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_EFFECTS 0x00000100

class CDC;

// The parts of the dialog's settings a caller reads or changes.
struct CHOOSEFONTW
{
    DWORD Flags;
    LPLOGFONTW lpLogFont; // the font the dialog starts on and fills on IDOK: m_lf
    INT iPointSize;       // the chosen size in tenths of a point, after IDOK
};

class CFontDialog : public CWnd
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONTW initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS, CDC* printer = nullptr,
                         CWnd* parent = nullptr);

    // IDOK with a chosen font, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    void GetCurrentFont(LPLOGFONTW font) const;
    CString GetFaceName() const;
    int GetSize() const { return m_cf.iPointSize; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }

    CHOOSEFONTW m_cf{};
    LOGFONTW m_lf{};

private:
    CWnd* m_parent;
};
