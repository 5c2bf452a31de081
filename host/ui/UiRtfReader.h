#pragma once
// The Rich Text Format reader of the rich-edit control (CRichEditCtrl.h says what it
// understands), for ui/ only: a document as runs of text with their character formats.

#include "ui/CRichEditCtrl.h"

#include <string>
#include <string_view>
#include <vector>

namespace vdui
{
struct RtfRun
{
    std::wstring text;  // "\r" ends a paragraph: the mark takes the run's format
    CHARFORMATW format; // every field counts (full mask)
};

// The wide text of a streamed RTF document's bytes: UTF-16LE when they begin with "{" and a
// zero byte, Windows-1251 when the document names \ansicpg1251, otherwise UTF-8 (Windows-1251
// when not valid UTF-8).
std::wstring decodeRtfBytes(std::string_view bytes);

// The runs of a document, each character of the text in the format the document gives it,
// starting from `defaults` (full mask). Neighbouring characters of equal format share a run.
// The reader stops at the end of the outermost group; what follows is not read.
std::vector<RtfRun> readRtf(std::wstring_view document, const CHARFORMATW& defaults);
} // namespace vdui
