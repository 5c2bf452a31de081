#pragma once
// The fixed texts of the sections module's own services. Label styles and drawings refer to
// these texts, so each stays exactly as it is.

#include "mfc/CString.h"

// The sample group that every new sections container gets: all lines of the alignment.
inline const CString g_strScAllLinesGroup = L"ВСЕ_ЛИНИИ";

// The removal prompt: the text without a kind, and the parts of the text with one.
inline const CString g_strScRemoveDefault = L"Удалить вардин из чертежа ?";
inline const CString g_strScRemoveStart = L"Удалить ";
inline const CString g_strScRemoveEnd = L" из чертежа ?";
inline const CString g_strScRemoveCrossSection = L" сечение ";
inline const CString g_strScRemoveSource = L" источник сечения ";
inline const CString g_strScRemoveSampleLine = L" линию сечения ";
inline const CString g_strScRemoveSampleGroup = L" группу линий сечений ";
inline const CString g_strScRemoveSectionView = L" окно сечения ";
inline const CString g_strScRemoveViewGroup = L" группу окон сечений ";
// The name an object without a value shows.
inline const CString g_strScNoValue = L"<НЕТ ЗНАЧЕНИЯ>";

// The default name of a section view group.
inline const CString g_strScViewGroupName = L"Группа окон сечений";
