/*
 * Takes a caption or prefix off a typed number by exact comparison at its ends. The functions work
 * on a trimmed copy and assign text only after a match, so a false result leaves even its blanks
 * as they were.
 */
#include "vdstPromptText.h"

bool vdstRemoveSuffix(CString& text, const CString& suffix)
{
    if (suffix.IsEmpty())
        return false;
    CString trimmed = text;
    trimmed.TrimRight();
    if (trimmed.GetLength() < suffix.GetLength() || trimmed.Right(suffix.GetLength()) != suffix)
        return false;
    text = trimmed.Left(trimmed.GetLength() - suffix.GetLength());
    text.TrimRight();
    return true;
}

bool vdstRemoveSuffixInParentheses(CString& text, const CString& suffix)
{
    if (vdstRemoveSuffix(text, suffix))
        return true;
    CString trimmed = text;
    trimmed.TrimRight();
    if (trimmed.IsEmpty() || trimmed[trimmed.GetLength() - 1] != L')')
        return false;
    // With "%", "(2.50%)" becomes "(2.50%", then "(2.50", and gets its parenthesis back as
    // "(2.50)".
    CString inner = trimmed.Left(trimmed.GetLength() - 1);
    if (!vdstRemoveSuffix(inner, suffix))
        return false;
    text = inner + L")";
    return true;
}

bool vdstRemovePrefix(CString& text, const CString& prefix)
{
    if (prefix.IsEmpty())
        return false;
    CString trimmed = text;
    trimmed.TrimLeft();
    int at = 0;
    if (!trimmed.IsEmpty() && (trimmed[0] == L'-' || trimmed[0] == L'+' || trimmed[0] == L'('))
        at = 1;
    // The very front is tried first, so a prefix that itself begins with a sign is still found.
    for (int from : {0, at})
    {
        if (trimmed.Mid(from, prefix.GetLength()) == prefix)
        {
            text = trimmed.Left(from) + trimmed.Mid(from + prefix.GetLength());
            return true;
        }
    }
    return false;
}
