#pragma once
// The profiles module's application object: the module "VdPrfObjects" (VdPrfObjects10.dbx),
// which needs the alignments module loaded first. The module registers no commands.
//
// At initialisation it makes the module's database reactor and installs the profile-data
// providers (elevation and grade at a station, the design piece at a station, vertical geometry
// points, extremum points, PVI data) in the alignments module; at unload it installs null in
// their place and deletes the reactor, after taking it out of every drawing it is still in.
// Registering the module's database objects registers its classes in their fixed order, the
// service "VardinoService_Profile" and the legacy curve's veto on property-filter
// customisation; unregistering removes them.
//
// On every drawing load of a drawing that the styles module accepts, the drawing's branch of
// the style tree is built or completed and the reactor is added to it; in every drawing, legacy
// profile curves are converted into circular curves. The reactor leaves the drawing at drawing
// unload.

#include "VdBsApp.h"
#include "VdPfDatabaseReactor.h"
#include "VdPfStyleManager.h"
#include "VdPrfObjectsExport.h"
#include "vdpfFunctions.h"

class VdDbAlignmentErrorStyle;

class VD_PRFOBJECTS_API VdPfObjectsApp : public VdBsApp
{
public:
    VdPfObjectsApp() = default;
    ~VdPfObjectsApp() override;

    AcRx::AppRetCode OnkInitAppMsg() override;
    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    // Made at initialisation, deleted at unload; null outside.
    VdPfDatabaseReactor* databaseReactor() { return m_pReactor; }
    VdPfStyleManager* styleManager() { return &m_styleManager; }

    // The callbacks that outside modules install (vdpfFunctions.h): null when none is.
    VdPfGeologyElementNameFunc geologyElementNameFunc = nullptr;
    VdPfGeologySectionBorderFunc geologySectionBorderFunc = nullptr;
    VdPfGeologyProfileByViewFunc geologyProfileByViewFunc = nullptr;
    VdPfProfileModifiedFunc profileModifiedFunc = nullptr;
    VdPfProfileErasedFunc profileErasedFunc = nullptr;

private:
    // Converts every legacy profile curve of the current drawing into a circular curve in model
    // space: the new entity is appended first and the legacy one erased only when that
    // succeeded; without the reactor in the drawing the new entity is listed in its owner view
    // here. Curves that do not open for write stay.
    void convertLegacyCurves();
    // Installs the providers in the alignments module, or null in their place.
    static void installProviders(bool install);

    VdPfDatabaseReactor* m_pReactor = nullptr;
    VdPfStyleManager m_styleManager;
};

// The profile-data providers installed in the alignments module (not exported; reached there
// through the alignments module's application object).
int vdpfGetProfileDataAtStation(VdDbProfile* profile, double station, double* elevation, double* grade);
int vdpfGetProfileSegmentAtStation(VdDbProfile* profile, double station, double* length, double* grade,
                                   double* radius);
int vdpfGetProfileDataVGP(VdDbProfile* profile, AcArray<double>& stations);
int vdpfGetProfileDataExtremum(VdDbProfile* profile, AcArray<double>& stations);
int vdpfGetProfileDataPVI(VdDbProfile* profile, AcArray<double>& stations, AcArray<double>& elevations,
                          AcArray<double>& gradesIn, AcArray<double>& gradesOut, AcArray<double>& gradeChanges,
                          AcArray<double>& tangentsBefore, AcArray<double>& tangentsAfter,
                          AcArray<double>& profileElevations, AcArray<double>& radii,
                          AcArray<double>& curveLengths, AcArray<double>& curveAngles, AcArray<double>& degrees,
                          AcArray<double>& tangents, AcArray<double>& chords, AcArray<double>& middleOrdinates,
                          AcArray<double>& bisectrices, AcArray<double>* curveStarts, AcArray<double>* curveEnds);
// The design checks of the alignment error style's profile limits on the profile (the object
// is taken as a profile; another object gives 0): the merged violation records, the ranges of
// the vertical curves and the ranges flatter than the minimum grade, each with its text. 1 when
// anything was found.
int vdpfGetProfileErrorData(AcDbObject* profile, VdDbAlignmentErrorStyle* style, AcArray<int>& codes,
                            AcArray<double>& stations, AcArray<CString>& messages,
                            AcArray<AcGePoint2d>& curveRanges, AcArray<CString>& curveTexts,
                            AcArray<AcGePoint2d>& errorRanges, AcArray<CString>& errorTexts);
