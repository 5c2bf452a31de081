#pragma once
// Blocks, texts, attributes and text styles for annotation: block definitions read from
// drawing files, attribute values by tag, the text styles of the Russian drafting standards
// and single-line texts split into pieces of limited width.

#include "VdUtilitiesExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "rx/AcadErrorStatus.h"

class AcDbEntity;

// Defines a block of that name in the working database from the model space of the whole
// drawing file (read deny-write); the status of the read or of the insert.
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbReadBlockFromDrawing(const CString& blockName,
                                                                      const CString& fileName,
                                                                      AcDbObjectId& blockId);
// Insert a block reference, a single-line text or a multiline text into the active space of the current
// document as a user's insertion would (through VdUtAcadX: colour text, layer, attribute or
// text style as it takes them). Seen from below (the current UCS's Z axis pointing down in the
// WCS), the rotation becomes pi - rotation so that the result reads the right way. The new
// entity's id, null on failure.
extern "C" VD_UTILITIES_API AcDbObjectId vddbInsertBlock(const CString& blockName, const AcGePoint3d& point,
                                                        double rotation, const AcGeScale3d& scale,
                                                        const CString& color, const CString& layer,
                                                        const CString& textStyle);
extern "C" VD_UTILITIES_API AcDbObjectId vddbInsertText(const CString& text, const AcGePoint3d& point,
                                                       double height, double rotation, const CString& color,
                                                       const CString& layer, const CString& textStyle);
extern "C" VD_UTILITIES_API AcDbObjectId vddbInsertMText(const CString& text, const AcGePoint3d& point,
                                                        double height, double rotation, const CString& color,
                                                        const CString& layer, const CString& textStyle);
// Sets the text of every attribute of the reference whose tag is exactly `tag` (case counts)
// to `value`; the last one's id goes to *attributeId when given. 1 when one was set, else 0.
extern "C" VD_UTILITIES_API int vddbSetAttributeValue(const AcDbObjectId& referenceId, const wchar_t* tag,
                                                     const wchar_t* value, AcDbObjectId* attributeId);
// Create the text styles "ESKD1" (font "eskd1.shx", obliquing 0.2617 rad, width 1.2) and
// "ГОСТ 2.304" (font "ND_Gost2304.shx", upright, width 1) unless a text style (no shape file)
// of that name exists: eOk then, otherwise the status of adding the style.
extern "C" VD_UTILITIES_API Acad::ErrorStatus vdutCreateTextStyleESKD1();
extern "C" VD_UTILITIES_API Acad::ErrorStatus vdutCreateTextStyleGost2304();
// Splits the string of an AcDbText or AcDbAttribute (exactly those classes) into consecutive
// pieces appended to `pieces`: with w the diagonal of the text's box divided by its number of
// characters, each piece holds the most characters k with k * w below maxWidth, and at least
// one. Nothing is appended for other entities, empty strings or a maxWidth of 0 or less.
extern "C" VD_UTILITIES_API void vdutPartitionStrings(AcDbEntity* text, CStringArray& pieces, double maxWidth);
