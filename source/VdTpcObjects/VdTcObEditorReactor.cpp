/*
 * Follows TILEMODE through the editor's notifications and keeps what it learns in the data cache,
 * per drawing. The will-change call stores the normalized VIEWDIR, the changed call sets the
 * switched mark, and the next command end redraws and clears it. Without a working drawing or a
 * cache these calls do nothing.
 */
#include "VdTcObEditorReactor.h"

#include "VdTcObDataCache.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/resbuf.h"
#include "ed/AcEditor.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeContext.h"
#include "rx/acrxRegistry.h"
#include "win/WinString.h"

namespace vdTcObEditorReactor
{
AcEditor* editor()
{
    AcRxDictionary* registry = acrxSysRegistry();
    return registry != nullptr ? AcEditor::cast(registry->at(ACRX_T("AcEditor"))) : nullptr;
}

bool isTileMode(const ACHAR* name)
{
    return name != nullptr && vdhost::equalsNoCase(name, L"TILEMODE");
}

// The working drawing and the cache, both or neither.
bool working(AcDbDatabase*& db, VdTcObDataCache*& cache)
{
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    db = acdbHostApplicationServices()->workingDatabase();
    cache = app != nullptr ? app->dataCache() : nullptr;
    return db != nullptr && cache != nullptr;
}
} // namespace vdTcObEditorReactor

VdTcObEditorReactor::VdTcObEditorReactor()
{
    if (AcEditor* editor = vdTcObEditorReactor::editor())
    {
        editor->addReactor(this);
        // Remembered so that the destructor detaches only what was attached here; without an
        // editor it stays 0.
        m_added = 1;
    }
}

VdTcObEditorReactor::~VdTcObEditorReactor()
{
    if (m_added != 0)
        if (AcEditor* editor = vdTcObEditorReactor::editor())
            editor->removeReactor(this);
}

void VdTcObEditorReactor::sysVarWillChange(const ACHAR* varName)
{
    AcDbDatabase* db = nullptr;
    VdTcObDataCache* cache = nullptr;
    if (!vdTcObEditorReactor::isTileMode(varName) || !vdTcObEditorReactor::working(db, cache))
        return;
    resbuf value{};
    // Read before the switch takes effect, because afterwards VIEWDIR answers for the other
    // space's view.
    if (acedGetVar(L"VIEWDIR", &value) != RTNORM)
        return;
    const AcGeVector3d direction(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    // A zero vector has no direction to normalize; the direction noted earlier then stays.
    if (!direction.isZeroLength(AcGeContext::gTol))
        cache->setLastViewDir(db, direction.normal(AcGeContext::gTol));
}

void VdTcObEditorReactor::sysVarChanged(const ACHAR* varName, Adesk::Boolean success)
{
    AcDbDatabase* db = nullptr;
    VdTcObDataCache* cache = nullptr;
    if (success && vdTcObEditorReactor::isTileMode(varName) && vdTcObEditorReactor::working(db, cache))
        cache->setSwitchedLayout(db, 1);
}

void VdTcObEditorReactor::commandEnded(const ACHAR*)
{
    AcDbDatabase* db = nullptr;
    VdTcObDataCache* cache = nullptr;
    if (!vdTcObEditorReactor::working(db, cache) || cache->isSwitchedLayout(db) == 0)
        return;
    // The redraw comes before the mark is cleared, since entities go by the noted direction only
    // while it is set.
    vdtcGetObjectApp()->redrawTopoplanEntities();
    cache->setSwitchedLayout(db, 0);
}
