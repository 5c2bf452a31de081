#include "vdpfDemoBandProfile.h"

#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleProfile.h"
#include "VdDbTreeNode.h"
#include "VdPf.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileViewBand.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectPointer.h"

#include <memory>

namespace vdpfDemoBandProfileBands
{
// A profile-data band style that shows its profile 1's elevation at the view's start and end,
// its kilometre posts, whole stations and points, titled `title`, kept in the folder of such
// styles under that name (an earlier one is taken as it is); the null id without the folder.
AcDbObjectId elevationStyle(AcDbDatabase* db, const CString& title)
{
    const VdPfStyleManager manager;
    AcDbObjectPointer<VdDbTreeNode> folder(manager.styleRoot(VdPf::kStyleBandProfile, db), AcDb::kForWrite);
    if (folder.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    if (folder->isKeyExist(title))
        return folder->at(title);
    auto style = std::make_unique<VdDbProfileViewBandStyleProfile>();
    style->createDefaultElevation();
    style->setName(title);
    style->setTypeString(manager.styleTypeString(VdPf::kStyleBandProfile));
    style->setTitleTextContent(title);
    AcDbObjectId id;
    if (db->addAcDbObject(id, style.get()) != Acad::eOk)
        return AcDbObjectId::kNull;
    VdDbProfileViewBandStyleProfile* added = style.release();
    added->updateCreated();
    added->close();
    folder->setAt(title, id, true);
    return id;
}

// A band of the view under the others showing the profile's elevations.
void appendElevationBand(VdDbProfileView& view, const AcDbObjectId& profile, const CString& title, AcDbDatabase* db)
{
    const AcDbObjectId style = elevationStyle(db, title);
    if (style.isNull())
        return;
    auto* band = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeProfile);
    band->setStyle(style);
    band->setProfile1(profile);
    band->setProfile2(profile);
    band->setGap(0.0);
    view.bandSet().bandBottomAppend(band);
}
} // namespace vdpfDemoBandProfileBands

int vdpfDemoBandProfile(VdDbProfileView& view, const AcDbObjectId& design, const AcDbObjectId& ground,
                        AcDbDatabase* db)
{
    const AcDbObjectId style = VdPfStyleManager().styleStandard(VdPf::kStyleBandProfile, db);
    if (style.isNull())
        return 0;
    auto* band = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeProfile);
    band->setStyle(style);
    band->setProfile1(design);
    band->setProfile2(ground);
    band->setGap(5.0);
    view.bandSet().bandBottomAppend(band);
    // As on a design sheet: the design's and the ground's elevations at the same stations.
    vdpfDemoBandProfileBands::appendElevationBand(view, design, L"Отметки проекта", db);
    vdpfDemoBandProfileBands::appendElevationBand(view, ground, L"Отметки земли", db);
    return 1;
}
