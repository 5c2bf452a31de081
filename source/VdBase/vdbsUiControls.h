#pragma once
// Services the base module gives the dialogs of every module for their controls.

#include "VdBaseExport.h"

#include "mfc/CString.h"

#include <vector>

class CComboBox;

// Widens the box's drop-down list so that its longest item fits: the widest item text in the
// box's font plus the font's average character width, two edges and a vertical scroll bar, and
// for an extended combo box with pictures the width of picture 0.
extern "C" VD_BASE_API void vdbsSetMaxDroppedWidth(CComboBox* box);

// The column layout of a list in the user's settings, one rule for every list that keeps one:
// under the key `path`, "ColumnCount", then for each position i "ColumnOrder_i" (the column shown
// there) and "ColumnWidth_i" (the width of column i in pixels).
VD_BASE_API void vdbsSaveColumnLayout(const CString& path, const std::vector<int>& order,
                                      const std::vector<int>& widths);
// Reads the layout of `count` columns, taken only whole: the stored count is `count`, the order a
// permutation of the columns and every width within 0..32767 (a header width is a 16-bit field).
// Anything else answers false and leaves `order` and `widths` as they were.
VD_BASE_API bool vdbsLoadColumnLayout(const CString& path, int count, std::vector<int>& order,
                                      std::vector<int>& widths);
