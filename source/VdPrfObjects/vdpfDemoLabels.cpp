#include "vdpfDemoLabels.h"

#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileLabelSet.h"
#include "VdDbTreeNode.h"
#include "VdPfStyleManager.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdRsProfileGenerator.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include <memory>

namespace vdpfDemoLabelStyles
{
// The grade of each tangent 15 units before its middle, along it: at the middle of the road's
// fourth tangent the ground line crosses the design line and would run through the grade.
constexpr double kGradeBack = -15.0;

// A copy of the tangent label style `source`, its grade moved back along the tangent, kept in
// the folder of tangent label styles (an earlier copy of the name is taken as it is); the null
// id when it cannot be made.
AcDbObjectId gradeBackStyle(AcDbDatabase* db, const AcDbObjectId& source)
{
    const CString name = L"Уклон до середины";
    const VdPfStyleManager manager;
    AcDbObjectPointer<VdDbTreeNode> folder(manager.styleRoot(VdPf::kStyleLabelTangent, db), AcDb::kForWrite);
    if (folder.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    if (folder->isKeyExist(name))
        return folder->at(name);
    std::unique_ptr<VdDbLabelStyle> style;
    {
        AcDbObjectPointer<VdDbLabelStyle> original(source, AcDb::kForRead);
        if (original.openStatus() != Acad::eOk)
            return AcDbObjectId::kNull;
        style = std::make_unique<VdDbLabelStyle>(*original.object());
    }
    style->setName(name);
    VdRsLabelLayout& layout = style->layout();
    for (int i = 0; i < layout.count(); ++i)
        if (VdRsLabelEntityText* text = layout.at(i)->asText())
            text->offsetX().setValue(kGradeBack);
    AcDbObjectId id;
    if (db->addAcDbObject(id, style.get()) != Acad::eOk)
        return AcDbObjectId::kNull;
    VdDbLabelStyle* added = style.release();
    added->updateCreated();
    added->close();
    folder->setAt(name, id, true);
    return id;
}
} // namespace vdpfDemoLabelStyles

int vdpfDemoLabels(VdDbProfile& profile, AcDbDatabase* db)
{
    const VdPfStyleManager manager;
    if (db == nullptr || manager.profileRoot(db).isNull())
        return 0;
    {
        AcDbObjectPointer<VdDbProfileLabelSet> standard(manager.styleStandard(VdPf::kStyleLabelSet, db),
                                                        AcDb::kForRead);
        if (standard.openStatus() != Acad::eOk)
            return 0;
        profile.labelSet() = *standard.object();
    }
    VdDbProfileLabelSet& labels = profile.labelSet();
    for (int i = 0; i < labels.count(); ++i)
    {
        VdRsProfileGenerator* generator = labels.at(i);
        if (generator->generatorType() != VdRsProfileGenerator::kTangent)
            continue;
        if (const AcDbObjectId back = vdpfDemoLabelStyles::gradeBackStyle(db, generator->styleId()); !back.isNull())
            generator->setStyleId(back);
    }
    return 1;
}
