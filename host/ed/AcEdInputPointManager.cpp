/*
 * Hands each cursor sample to the current document's manager, which lets one filter replace the
 * point and then shows the result to the monitors. dispatchInputSample finds the document, whose
 * inputPointManager makes the manager on first use, and processSample does the calls. The
 * registration methods only change the pointer, list and count that processSample reads. Only bare
 * pointers are held, so a filter or monitor must be revoked or removed before it is destroyed.
 */
#include "ed/AcEdInputPointManager.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdDocumentState.h"
#include "ed/EdInputHost.h"
#include "rx/AcRxMembers.h"

#include <algorithm>

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdInputPointFilter, AcRxObject);
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdInputPointMonitor, AcRxObject);
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdInputPointManager, AcRxObject);

AcEdInputPointFilter::~AcEdInputPointFilter() = default;

// Leaves the output flags as the caller set them. processSample starts them at false, so a filter
// that does not override this keeps the cursor point and adds no tooltip.
Acad::ErrorStatus AcEdInputPointFilter::processInputPoint(
    bool&, AcGePoint3d&, bool&, bool&, ACHAR*&, bool&, AcGiViewportDraw*, AcApDocument*, bool, int,
    const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&,
    AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask,
    const AcArray<AcDbCustomOsnapMode*>&, const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&,
    const AcArray<Adesk::GsMarker>&, const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&,
    const AcArray<Adesk::GsMarker>&, const AcArray<AcGeCurve3d*>&, const AcGePoint3d&, const ACHAR*)
{
    return Acad::eOk;
}

AcEdInputPointMonitor::~AcEdInputPointMonitor() = default;

Acad::ErrorStatus AcEdInputPointMonitor::monitorInputPoint(
    bool&, ACHAR*&, AcGiViewportDraw*, AcApDocument*, bool, int, const AcGePoint3d&, const AcGePoint3d&,
    const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, AcDb::OsnapMask,
    const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&,
    const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&, const AcArray<Adesk::GsMarker>&,
    const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&, const AcArray<Adesk::GsMarker>&,
    const AcArray<AcGeCurve3d*>&, const AcGePoint3d&, const ACHAR*)
{
    return Acad::eOk;
}

// Registering the filter already in place succeeds and is not counted, so one revokePointFilter
// undoes any number of such calls.
Acad::ErrorStatus AcEdInputPointManager::registerPointFilter(AcEdInputPointFilter* filter)
{
    if (filter == nullptr)
        return Acad::eNullObjectPointer;
    if (m_filter != nullptr && m_filter != filter)
        return Acad::eInvalidInput;
    m_filter = filter;
    return Acad::eOk;
}

Acad::ErrorStatus AcEdInputPointManager::revokePointFilter()
{
    if (m_filter == nullptr)
        return Acad::eNotApplicable;
    m_filter = nullptr;
    return Acad::eOk;
}

Acad::ErrorStatus AcEdInputPointManager::addPointMonitor(AcEdInputPointMonitor* monitor)
{
    if (monitor == nullptr)
        return Acad::eNullObjectPointer;
    // A monitor listed twice would be called twice per sample and could append its text twice.
    if (std::find(m_monitors.begin(), m_monitors.end(), monitor) != m_monitors.end())
        return Acad::eDuplicateKey;
    m_monitors.push_back(monitor);
    return Acad::eOk;
}

// Erasing keeps the order of the rest, which is the order of their calls. Null answers
// eKeyNotFound, because addPointMonitor never stores it.
Acad::ErrorStatus AcEdInputPointManager::removePointMonitor(AcEdInputPointMonitor* monitor)
{
    auto it = std::find(m_monitors.begin(), m_monitors.end(), monitor);
    if (it == m_monitors.end())
        return Acad::eKeyNotFound;
    m_monitors.erase(it);
    return Acad::eOk;
}

Acad::ErrorStatus AcEdInputPointManager::turnOnForcedPick()
{
    ++m_forcedPick;
    return Acad::eOk;
}

Acad::ErrorStatus AcEdInputPointManager::turnOffForcedPick()
{
    // The count stops at zero, so a surplus off does not cancel a later on: on, off, off, on
    // leaves 1.
    if (m_forcedPick > 0)
        --m_forcedPick;
    return Acad::eOk;
}

AcGePoint3d AcEdInputPointManager::processSample(AcApDocument* document, const AcGePoint3d& point,
                                                 const AcArray<AcDbObjectId>& entities)
{
    const AcArray<AcDbCustomOsnapMode*> noModes;
    const AcEdNestedIdPaths noPaths;
    const AcArray<Adesk::GsMarker> noMarkers;
    const AcArray<AcDbObjectId> noIds;
    const AcArray<AcGeCurve3d*> noCurves;
    const AcDb::OsnapMask noSnap = static_cast<AcDb::OsnapMask>(0);
    AcGePoint3d computed = point;
    std::wstring tooltip;
    if (m_filter != nullptr)
    {
        bool changedPoint = false;
        AcGePoint3d newPoint = point;
        bool glyph = false;
        bool changedTooltip = false;
        ACHAR* newTooltip = nullptr;
        bool retry = false;
        m_filter->processInputPoint(changedPoint, newPoint, glyph, changedTooltip, newTooltip, retry, nullptr,
                                    document, true, 0, m_lastPoint, point, point, point, point, noSnap,
                                    noModes, noSnap, noModes, m_forcedPick > 0 ? entities : noIds, noPaths,
                                    noMarkers, noIds, noPaths, noMarkers, noCurves, point, L"");
        if (changedPoint)
            computed = newPoint;
        // The text is copied, so the filter's buffer is not read after this.
        if (changedTooltip && newTooltip != nullptr)
            tooltip = newTooltip;
    }
    // A monitor may add or remove monitors (itself too) while called: the monitors attached
    // when the sample came are called, each while it is still attached.
    const std::vector<AcEdInputPointMonitor*> snapshot = m_monitors;
    for (AcEdInputPointMonitor* monitor : snapshot)
    {
        // Only pointer values are compared, so a monitor that an earlier one removed and destroyed
        // is skipped without being touched.
        if (std::find(m_monitors.begin(), m_monitors.end(), monitor) == m_monitors.end())
            continue;
        bool append = false;
        ACHAR* extra = nullptr;
        // Each monitor gets the tooltip built so far: when the filter sets "A" and the first
        // monitor appends "B", the second sees "AB".
        monitor->monitorInputPoint(append, extra, nullptr, document, true, 0, m_lastPoint, point, point,
                                   point, point, noSnap, noModes, noSnap, noModes, entities, noPaths,
                                   noMarkers, noIds, noPaths, noMarkers, noCurves, computed, tooltip.c_str());
        if (append && extra != nullptr)
            tooltip += extra;
    }
    // Stored after the loop, so the filter and all monitors of this sample were given the previous
    // sample's point as the last point.
    m_lastPoint = computed;
    m_lastTooltip = tooltip;
    return computed;
}

AcEdInputPointManager* AcApDocument::inputPointManager()
{
    // The document's state owns the manager through a type-erased pointer, so the deleter casts
    // back to the real type before deleting. Callers get a bare pointer that they must not delete.
    std::shared_ptr<void>& slot = state().inputPointManager;
    if (!slot)
        slot = std::shared_ptr<void>(new AcEdInputPointManager(),
                                     [](void* p) { delete static_cast<AcEdInputPointManager*>(p); });
    return static_cast<AcEdInputPointManager*>(slot.get());
}

namespace vdhost
{
void dispatchInputSample(const EdInputEvent& sample)
{
    AcApDocument* doc = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
    if (doc == nullptr)
        return;
    AcArray<AcDbObjectId> entities;
    for (const AcDbObjectId& id : sample.aperture)
        entities.append(id);
    // The filtered point is not passed back to the caller; the manager keeps it as the last point
    // for the next sample.
    doc->inputPointManager()->processSample(doc, sample.point, entities);
}
} // namespace vdhost
