/*
 * Declares one exported constant pointer per caption, and a table that pairs each constant's name
 * with its text. Code that needs a single caption uses its constant; code that needs them all
 * calls vdgoCaptions and walks the entries it returns. The constants are grouped by name prefix,
 * and the order of declaration is also the order of the table, so moving a line here has to be
 * matched there.
 */
#pragma once
// The geology module's captions: the names of the values and anchor locations its objects offer
// to label styles, the title data of its column and view styles and the kinds of its columns
// and bands. Value names are matched exactly (case-sensitive) by the objects' value callbacks,
// so every text is used character for character, misspellings included.

#include "VdGeoObjectsExport.h"

#include <cstddef>

// Both the characters and the pointer are const, so a caption can be neither edited nor redirected
// through these names. Compare captions by their characters, as wcscmp does: == on two of the
// pointers compares addresses, and equal text stored elsewhere would not match.
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeElevation;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeDepth;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeStartDate;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeEndDate;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeNumber;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeDescription;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeType;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeWaterLevel;
// Elevation, depth, start date, end date and number occur in this group and in the g_strBorehole
// group above as separate constants. Changing one text leaves its counterpart as it was, so check
// which of the two a piece of code uses.
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeViewName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeViewDescription;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeViewVerticalScale;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeViewElevation;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeViewDepth;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeViewStartDate;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeViewEndDate;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBoreholeViewNumber;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnType;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnDescription;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnStyle;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnTypeElement;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnTypeConsistency;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnTypeProbe;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnTypeAquifer;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnTypeGraph;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnSideLeft;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnSideCenter;
extern VD_GEOOBJECTS_API const wchar_t* const g_strColumnSideRight;
extern VD_GEOOBJECTS_API const wchar_t* const g_strAquiferColumnName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strAquiferColumnDescription;
// Absolute and relative values have a caption each, here and in the probe and element column
// groups. Because names are matched exactly, the two are not interchangeable.
extern VD_GEOOBJECTS_API const wchar_t* const g_strAquiferColumnElevationAbsolute;
extern VD_GEOOBJECTS_API const wchar_t* const g_strAquiferColumnElevationRelative;
extern VD_GEOOBJECTS_API const wchar_t* const g_strProbeColumnNumber;
extern VD_GEOOBJECTS_API const wchar_t* const g_strProbeColumnElevationAbsolute;
extern VD_GEOOBJECTS_API const wchar_t* const g_strProbeColumnElevationRelative;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnDescription;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnPower;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnOrder;
// Top and bottom, each absolute and relative, give 2 x 2 = 4 captions. The section element group
// has the same four in another order, bottom first, so an offset within one group does not carry
// over to the other.
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnTopAbsolute;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnTopRelative;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnBottomAbsolute;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnBottomRelative;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnMainSoilName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnMainSoilDescription;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnInclusionName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnInclusionDescription;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnConsistency;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnGeoindexName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnGeoindexDescription;
extern VD_GEOOBJECTS_API const wchar_t* const g_strElementColumnGeoindexIndex;
extern VD_GEOOBJECTS_API const wchar_t* const g_strGraphColumnFrontal;
extern VD_GEOOBJECTS_API const wchar_t* const g_strGraphColumnLateral;
extern VD_GEOOBJECTS_API const wchar_t* const g_strGraphColumnFrontalPoint;
extern VD_GEOOBJECTS_API const wchar_t* const g_strGraphColumnLateralPoint;
extern VD_GEOOBJECTS_API const wchar_t* const g_strNoName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSampleLineName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSampleLineDescription;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSampleLineLength;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSampleLineNameFirstPart;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSampleLineNameSecondPart;
// The first six band captions form three start and end pairs: mouth elevation, bottom elevation
// and depth. The top and bottom captions after them have no start or end form.
extern VD_GEOOBJECTS_API const wchar_t* const g_strBandMouthElevationStart;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBandMouthElevationEnd;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBandBottomElevationStart;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBandBottomElevationEnd;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBandDepthStart;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBandDepthEnd;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBandTop;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBandBottom;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionViewName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strBandTypeSection;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionViewGeoindex;
// From here on the names repeat quantities of the borehole, probe, aquifer and element groups
// under a section prefix. They are constants of their own, so an edit in an earlier group does not
// reach them.
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionBoreholeName;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionBoreholeX;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionBoreholeY;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionBoreholeTrayElevation;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionBoreholeDepth;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionBoreholeStartDate;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionBoreholeEndDate;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionBoreholePoint;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionProbeElevationAbsolute;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionProbeElevationRelative;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionProbeNumber;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionProbePoint;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionAquiferElevationAbsolute;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionAquiferElevationRelative;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionAquiferDepth;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionAquiferDate;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionAquiferPoint;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionElementDescription;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionElementPower;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionElementBottomAbsolute;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionElementTopAbsolute;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionElementBottomRelative;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionElementTopRelative;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionElementLocation;
extern VD_GEOOBJECTS_API const wchar_t* const g_strSectionElementLeaderLocation;

// Every caption in its declared order, with the name of its constant.
struct VdGoCaption
{
    // Narrow characters, unlike the text beside it, so the two members cannot be passed to the
    // same string function without a conversion.
    const char* constant;
    // A bare pointer like the one above: copying an entry copies no characters, and destroying one
    // frees none.
    const wchar_t* text;
};

// The count is handed back through a non-const reference, so the caller must supply a variable;
// valid indexes run from 0 to count - 1. In declared order g_strBoreholeElevation has index 0 and,
// after 8 borehole and 8 borehole view captions, g_strColumnType has index 16. A constant inserted
// in the middle shifts the index of every later one.
VD_GEOOBJECTS_API const VdGoCaption* vdgoCaptions(std::size_t& count);
