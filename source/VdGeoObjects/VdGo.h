#pragma once
// The geology module's shared kinds. Kind codes are stored in drawings; any value outside a
// kind's table is named "Неизвестно" by the vdgo naming functions.

namespace VdGo
{
// Kinds of geology object (32-bit): the object manager's walks, the settings' per-kind values
// and the objects' child lists use the same numbers.
enum ObjectType : int
{
    kObjectUnknown = -1,
    kObjectSite = 0,
    kObjectElement = 1,
    kObjectAquifer = 2,
    kObjectBorehole = 3,
    kObjectBoreholeView = 4,
    kObjectSampleLine = 5,
    kObjectSection = 6,
    kObjectSectionView = 7,
    kObjectExtendedData = 8
};

// The kind of working a borehole is (filed as a signed byte); -1 is not set.
enum BoreholeType : int
{
    kBoreholeUnknown = -1,
    kBoreholeFirst = 0,
    kBoreholeLast = 37
};

// The kind of a sample (filed as an unsigned byte): 0 ground of disturbed structure, 1 ground
// of undisturbed structure, 2 water.
enum ProbeType : int
{
    kProbeDisturbed = 0,
    kProbeUndisturbed = 1,
    kProbeWater = 2
};

// Consistency of a soil (filed as a signed byte); -1 is none.
enum ConsistencyType : int
{
    kConsistencyNone = -1,
    kConsistencyFirst = 0,
    kConsistencyLast = 6
};

// How a borehole's individual marker rotation is taken: 0 in the world coordinate system, 1 in
// the current user coordinate system; any other value means no rotation.
enum MarkerRotationType : int
{
    kMarkerRotationWorld = 0,
    kMarkerRotationUser = 1
};

// A borehole's placement mode: kept for outside modules, not interpreted here.
enum BoreholePositionType : int
{
    kBoreholePositionDefault = 0
};
} // namespace VdGo
