#pragma once
// Checks of a surface's faces before they are packed for the native routines.

#include "VdGeFace.h"

namespace vdmt
{
// Corner k of the face names one of `points` points and its link one of `faces` faces (or -1).
inline bool faceCornerIsSound(const VdGeFace& face, int k, int points, int faces)
{
    const int index = face.GetIndex(k), link = face.GetLink(k);
    return index >= 0 && index < points && link >= -1 && link < faces;
}
} // namespace vdmt
