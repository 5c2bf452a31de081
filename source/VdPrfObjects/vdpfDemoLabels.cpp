#include "vdpfDemoLabels.h"

#include "VdDbProfile.h"
#include "VdDbProfileLabelSet.h"
#include "VdPfStyleManager.h"

#include "db/AcDbObjectPointer.h"

int vdpfDemoLabels(VdDbProfile& profile, AcDbDatabase* db)
{
    const VdPfStyleManager manager;
    if (db == nullptr || manager.profileRoot(db).isNull())
        return 0;
    AcDbObjectPointer<VdDbProfileLabelSet> standard(manager.styleStandard(VdPf::kStyleLabelSet, db), AcDb::kForRead);
    if (standard.openStatus() != Acad::eOk)
        return 0;
    profile.labelSet() = *standard.object();
    return 1;
}
