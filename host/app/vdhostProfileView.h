#pragma once
// The demo's profile view: the profiles module places it below the road's plan, and its picture
// DIR/demo-profile.png is rendered through the graphics system's software device.

#include "rx/AcadErrorStatus.h"

#include <string>
#include <vector>

class AcDbDatabase;

namespace vdhost
{
// Asks the profiles module (when loaded) for the road's profile view and writes its picture into
// the folder: model space rendered, zoomed to the extents of the drawing's profile views. A
// failure is reported on stderr and sets exitCode to 1; nothing happens without the module.
void addDemoProfileView(AcDbDatabase& drawing, const std::string& folder, int& exitCode);

// The picture of the drawing's views of one class alone, with the entities of the part classes
// that draw into them (what lies about them is left out), cropped to what they draw, bands
// and titles included; lowestTextPixels is the height of its lowest text in pixels. Answers
// eNotApplicable when the drawing has no view of the class.
Acad::ErrorStatus writeViewPicture(AcDbDatabase& db, const std::string& file, const wchar_t* viewClass,
                                   const std::vector<const wchar_t*>& partClasses, double& lowestTextPixels);

// Writes that picture as the file name of the folder and says so on stdout ("wrote FILE (what
// N pixels high)", what ending in the words that the height of the smallest text follows); false,
// said on stderr with its cause, when it cannot.
bool writeDemoViewPicture(AcDbDatabase& drawing, const std::string& folder, const char* name, const wchar_t* viewClass,
                          const std::vector<const wchar_t*>& partClasses, const char* what);
} // namespace vdhost
