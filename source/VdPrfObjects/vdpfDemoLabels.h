#pragma once
// The labels of the host program's sample road profile: the drawing's standard profile label set
// (PVI and tangent labels) copied into the profile, the grades of its tangent label style moved
// back from the tangents' middles.

class AcDbDatabase;
class VdDbProfile;

// Gives the profile a copy of the drawing's standard label set. 1 when it did; 0 (the profile
// unchanged) when the drawing has no profile branch or no standard label set that opens.
int vdpfDemoLabels(VdDbProfile& profile, AcDbDatabase* db);
