#pragma once
// The profile-data band of the host program's sample road: a band under the sample profile view
// in the drawing's standard profile-data band style, showing the design profile (profile 1)
// against the ground (profile 2), then two bands of elevations at the same stations: the
// design's ("Отметки проекта") and the ground's ("Отметки земли").

class AcDbDatabase;
class AcDbObjectId;
class VdDbProfileView;

// Appends the bands at the bottom of the view's band set (the view open for write). 1 when it did;
// 0 (the view unchanged) when the drawing has no standard profile-data band style.
int vdpfDemoBandProfile(VdDbProfileView& view, const AcDbObjectId& design, const AcDbObjectId& ground,
                        AcDbDatabase* db);
