#pragma once
// The decorations around a number typed at a prompt (a unit caption, a per cent or per mille
// sign, the "1:" of a slope): each is taken off only where the value kinds write it, so a text
// with another caption or the decoration in the wrong place stays unreadable instead of losing
// letters and reading as something else ("12.5мм" with the unit metres is not 12.5 m).
// Internal to the styles module.

#include "mfc/CString.h"

// Removes `suffix` from the end of the text, trailing blanks ignored, and the blanks before it.
// True when it was there; the text is unchanged otherwise. An empty suffix is never there.
bool vdstRemoveSuffix(CString& text, const CString& suffix);
// The same, and also when the suffix stands just before a closing ")" at the end, as in
// "(2.50%)" (the parenthesis stays).
bool vdstRemoveSuffixInParentheses(CString& text, const CString& suffix);
// Removes `prefix` from the front of the text, leading blanks ignored, or from just after a
// leading "-", "+" or "(", as in "-1:25" or "(1:25)" (the sign or parenthesis stays).
bool vdstRemovePrefix(CString& text, const CString& prefix);
