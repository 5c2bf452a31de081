#include "VdScObjectsApp.h"

#include "VdDbCrossSection.h"
#include "VdDbCrossSectionLabelSet.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbGroupPlotStyle.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdDbSampleLineStyle.h"
#include "VdDbSection.h"
#include "VdDbSectionStylePoint.h"
#include "VdDbSectionStyleSection.h"
#include "VdDbSectionStyleSet.h"
#include "VdDbSectionStyleSurface.h"
#include "VdDbSectionStyleVolume.h"
#include "VdDbSectionView.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyle.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSectionViewBandStyleSegment.h"
#include "VdDbSectionViewGroup.h"
#include "VdDbSectionViewStyle.h"
#include "VdDbSettingsSection.h"
#include "vdstProductFunctions.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdScObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Section");
} // namespace vdScObjectsApp

VdScObjectsApp::~VdScObjectsApp()
{
    if (m_pReactor != nullptr)
    {
        m_pReactor->detachAll();
        delete m_pReactor;
        m_pReactor = nullptr;
    }
}

AcRx::AppRetCode VdScObjectsApp::OnkInitAppMsg()
{
    if (m_pReactor == nullptr)
        m_pReactor = new VdScDatabaseReactor;
    return AcRx::kRetOK;
}

// The reactor leaves every drawing it is still in before it goes, so no drawing calls it
// afterwards.
AcRx::AppRetCode VdScObjectsApp::OnkUnloadAppMsg()
{
    if (m_pReactor != nullptr)
    {
        m_pReactor->detachAll();
        delete m_pReactor;
        m_pReactor = nullptr;
    }
    return AcRx::kRetOK;
}

// Only drawings that the styles module accepts get the reactor and the style tree; old sections
// are converted in those alone, since the conversion builds objects that need the accepted drawing's styles.
AcRx::AppRetCode VdScObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr || vdstIsDrawingValid(doc) == 0)
        return AcRx::kRetOK;
    if (m_pReactor != nullptr)
        m_pReactor->attach(doc->database());
    // The drawing's style tree is built or brought up to date; a tree that cannot be finished
    // leaves the drawing as far as it got.
    m_styleManager.createDatabase(doc->database());
    vdscConvertOldSections();
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdScObjectsApp::OnkUnloadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (m_pReactor != nullptr && doc != nullptr)
        m_pReactor->detach(doc->database());
    return AcRx::kRetOK;
}

const wchar_t* VdScObjectsApp::GetModuleName() const
{
    return L"VdSecObjects";
}

// A function-local list, emptied and filled again on every call.
CStringArray* VdScObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdPrfObjects");
    dependencies.Add(L"VdNetObjects");
    return &dependencies;
}

bool VdScObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdSecObjects10.dbx"
}

// The module's classes in their fixed registration order.
void VdScObjectsApp::RegisterDatabaseObjects()
{
    VdDbSampleLineStyle::rxInit();
    VdDbSampleLine::rxInit();
    VdDbSectionViewGroup::rxInit();
    VdDbSampleGroup::rxInit();
    VdDbCrossSectionSource::rxInit();
    VdDbSections::rxInit();
    VdDbSectionStyleSection::rxInit();
    VdDbSectionStylePoint::rxInit();
    VdDbSectionStyleSurface::rxInit();
    VdDbSectionStyleVolume::rxInit();
    VdDbSectionStyleSet::rxInit();
    VdDbSection::rxInit();
    VdDbCrossSection::rxInit();
    VdDbSectionViewBandStyle::rxInit();
    VdDbSectionViewBandStyleSection::rxInit();
    VdDbSectionViewBandStyleSegment::rxInit();
    VdDbSectionViewBandSet::rxInit();
    VdDbGroupPlotStyle::rxInit();
    VdDbSectionViewStyle::rxInit();
    VdDbSectionView::rxInit();
    VdDbSettingsSection::rxInit();
    VdDbCrossSectionLabelSet::rxInit();
    acrxRegisterService(vdScObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
}

// The fixed unload order.
void VdScObjectsApp::UnregisterDatabaseObjects()
{
    deleteAcRxClass(VdDbSettingsSection::desc());
    deleteAcRxClass(VdDbSections::desc());
    deleteAcRxClass(VdDbCrossSectionSource::desc());
    deleteAcRxClass(VdDbSampleGroup::desc());
    deleteAcRxClass(VdDbSectionViewGroup::desc());
    deleteAcRxClass(VdDbSampleLine::desc());
    deleteAcRxClass(VdDbSampleLineStyle::desc());
    deleteAcRxClass(VdDbCrossSection::desc());
    deleteAcRxClass(VdDbSection::desc());
    deleteAcRxClass(VdDbSectionStyleSet::desc());
    deleteAcRxClass(VdDbSectionStyleVolume::desc());
    deleteAcRxClass(VdDbSectionStyleSurface::desc());
    deleteAcRxClass(VdDbSectionStylePoint::desc());
    deleteAcRxClass(VdDbSectionStyleSection::desc());
    deleteAcRxClass(VdDbSectionView::desc());
    deleteAcRxClass(VdDbSectionViewStyle::desc());
    deleteAcRxClass(VdDbGroupPlotStyle::desc());
    deleteAcRxClass(VdDbSectionViewBandSet::desc());
    deleteAcRxClass(VdDbSectionViewBandStyleSegment::desc());
    deleteAcRxClass(VdDbSectionViewBandStyleSection::desc());
    deleteAcRxClass(VdDbSectionViewBandStyle::desc());
    deleteAcRxClass(VdDbCrossSectionLabelSet::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdScObjectsApp::kServiceName);
}
