#pragma once
// A document's input point manager (AcApDocument::inputPointManager): the registered filter
// (at most one), the monitors (in order of addition) and the forced-pick count. Filters and
// monitors are not owned. Cursor samples of the scripted input (EdInputEvent::kSample) are
// handed to the current document's manager: the filter first (its new point, when it changes
// the point, is what the monitors see), then each monitor.

#include "ed/AcEdInputPointFilter.h"
#include "ed/AcEdInputPointMonitor.h"

#include <string>
#include <vector>

class AcEdInputPointManager : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcEdInputPointManager);
    AcEdInputPointManager() = default;
    ~AcEdInputPointManager() override = default;

    // eOk; eInvalidInput when another filter is registered; eNullObjectPointer for null.
    Acad::ErrorStatus registerPointFilter(AcEdInputPointFilter* filter);
    // eOk; eNotApplicable when no filter is registered.
    Acad::ErrorStatus revokePointFilter();
    AcEdInputPointFilter* currentPointFilter() const { return m_filter; }

    // eOk; eDuplicateKey when already added; eNullObjectPointer for null.
    Acad::ErrorStatus addPointMonitor(AcEdInputPointMonitor* monitor);
    // eOk; eKeyNotFound when not added.
    Acad::ErrorStatus removePointMonitor(AcEdInputPointMonitor* monitor);
    int numPointMonitors() const { return static_cast<int>(m_monitors.size()); }

    // Forced pick is counted: on while turnOn calls outnumber turnOff calls. While it is on
    // the picked-entities array of the filter holds the entities under the cursor; the
    // monitors' aperture entities are always filled.
    Acad::ErrorStatus turnOnForcedPick();
    Acad::ErrorStatus turnOffForcedPick();
    int forcedPickCount() const { return m_forcedPick; }

    // --- Host side ---
    // Runs the filter and the monitors for a cursor at point (UCS) over the entities listed.
    // Answers the point after the filter; the tooltip shown is kept (lastTooltip).
    AcGePoint3d processSample(AcApDocument* document, const AcGePoint3d& point,
                              const AcArray<AcDbObjectId>& entities);
    // The tooltip of the last sample: the filter's text (when it changed it) followed by the
    // texts the monitors appended.
    const std::wstring& lastTooltip() const { return m_lastTooltip; }

private:
    AcEdInputPointFilter* m_filter = nullptr;
    std::vector<AcEdInputPointMonitor*> m_monitors;
    int m_forcedPick = 0;
    AcGePoint3d m_lastPoint;
    std::wstring m_lastTooltip;
};
