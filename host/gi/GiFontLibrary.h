#pragma once
// Where text styles get their font models, loaded once per process and shared.
//
// Line fonts: a font file name ("txt.shx", "C:\Fonts\ESKD1.SHX", "eskd1") is reduced to its
// lower-case base name and looked up among the host's models (resources/fonts/*.vlf):
//   txt                                  -> txt
//   simplex, romans                      -> simplex
//   isocp, isocp2, isocp3, isoct, isoct2, isoct3 -> isocp
//   eskd, eskd1, eskd2, eskd3            -> eskd   (GOST 2.304 type B proportions)
//   gost, gost2304, nd_gost2304, gost_2304 -> gost2304 (GOST 2.304 type A proportions)
// Any other name (an unknown .shx, an empty name) is measured with txt's model.
//
// TrueType: a typeface or a .ttf/.ttc/.otf file name maps to a DejaVu face the host ships in
// its resource folder (resources/fonts/dejavu, with the faces' licence), so text measures the
// same on every machine; the system's own fonts are never read:
//   Arial, Helvetica, Tahoma, Verdana, Calibri, Segoe UI, (Microsoft) Sans Serif, DejaVu Sans,
//     files arial*, tahoma*, verdana*, calibri*          -> DejaVuSans
//   Arial Narrow, DejaVu Sans Condensed, file arialn*      -> DejaVuSansCondensed
//   Times New Roman, Times, Georgia, Cambria, Garamond, Book Antiqua, DejaVu Serif,
//     files times*, georgia*, cambria*                    -> DejaVuSerif
//   Courier New, Courier, Consolas, Lucida Console, DejaVu Sans Mono, files cour*, consola*
//                                                          -> DejaVuSansMono
// any other typeface -> DejaVuSans. Bold and italic choose the -Bold, -Oblique (Sans faces) or
// -Italic (Serif) files; file names ending in bd/i/bi ("arialbd", "timesbi") add them too.
// When the face cannot be read, the text is measured with txt's line font.
//
// A font file of the host's that cannot be read (its resources missing, say) is reported once
// on the standard error, naming the file; the failure is remembered, not retried.

#include "gi/GiFontModel.h"

#include <memory>
#include <string>

namespace vdhost
{
class GiFontLibrary
{
public:
    // The model for a line-font file name; *found (when given) tells whether the name is one
    // of the host's fonts and its model was read. The fallback model is empty (every advance
    // 0) only when txt's model file itself cannot be read, i.e. the host's resources are
    // missing, which is reported.
    static std::shared_ptr<const GiFontModel> lineFont(const std::wstring& fileName, bool* found = nullptr);
    // "txt", "eskd", ... for a known font file name, empty for an unknown one.
    static std::wstring lineFontModelName(const std::wstring& fileName);

    // The model for a typeface (or TrueType file name) with the style's bold and italic.
    // *found: the typeface is one the mapping names and its face was read.
    static std::shared_ptr<const GiFontModel> trueTypeFont(const std::wstring& typeface, bool bold,
                                                           bool italic, bool* found = nullptr);
    // The DejaVu file ("DejaVuSerif-BoldItalic.ttf") for a typeface; *known as above without
    // reading the file.
    static std::wstring trueTypeFileName(const std::wstring& typeface, bool bold, bool italic,
                                         bool* known = nullptr);
    // The full path of that file in the TrueType folder.
    static std::wstring trueTypePath(const std::wstring& typeface, bool bold, bool italic);
    // The folder of the faces: "fonts/dejavu" in the host's resource folder.
    static std::wstring trueTypeFolder();
};
} // namespace vdhost
