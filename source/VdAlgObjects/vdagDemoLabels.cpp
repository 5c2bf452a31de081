#include "vdagDemoLabels.h"

#include "VdAgStyleManager.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbLabelStyle.h"
#include "VdDbTreeNode.h"
#include "VdRsLabelEntityLine.h"
#include "vdobFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

namespace vdagDemoLabels
{
// The output scale: label texts of 2.5 drawing units become 15 metres, readable in a picture of
// a road of nearly two kilometres; the design-check discs are sized for it too (16 across).
constexpr double kOutputScale = 6.0;
constexpr double kCheckSignSize = 16.0;
constexpr double kMinorStep = 20.0;

// A tick across the alignment at each minor station, half as long as the major stations' one,
// kept in the folder of station label styles.
AcDbObjectId addMinorTickStyle(AcDbDatabase* db)
{
    const CString name = L"Вспомогательные пикеты";
    const VdAgStyleManager styles;
    AcDbObjectPointer<VdDbTreeNode> folder(styles.styleRoot(VdAg::kStyleLabelStation, db), AcDb::kForWrite);
    if (folder.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    if (folder->isKeyExist(name))
        return styles.styleByName(VdAg::kStyleLabelStation, name, db);
    auto* style = new VdDbLabelStyle;
    style->setName(name);
    style->setTypeString(styles.styleTypeString(VdAg::kStyleLabelStation));
    style->layout().useScale().setValue(1);
    auto* tick = new VdRsLabelEntityLine(nullptr);
    tick->setName(L"Риска");
    tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    tick->startPointAnchorPoint().setValue(10);
    tick->startPointYOffset().setValue(0.5);
    tick->useEndPointAnchor().setValue(1);
    tick->endPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    tick->endPointAnchorPoint().setValue(10);
    tick->endPointYOffset().setValue(-0.5);
    style->layout().append(tick);
    AcDbObjectId id;
    if (db->addAcDbObject(id, style) != Acad::eOk)
    {
        delete style;
        return AcDbObjectId::kNull;
    }
    style->updateCreated();
    style->close();
    folder->setAt(name, id, true);
    return id;
}
} // namespace vdagDemoLabels

Acad::ErrorStatus vdagDemoLabels::label(VdDbAlignment& alignment, AcDbDatabase* db)
{
    const VdAgStyleManager styles;
    AcDbObjectPointer<VdDbAlignmentLabelSet> standardSet(styles.styleStandard(VdAg::kStyleLabelSet, db), AcDb::kForRead);
    const AcDbObjectId geometryStyle = styles.styleStandard(VdAg::kStyleLabelHGP, db);
    const AcDbObjectId piStyle = styles.styleStandard(VdAg::kStyleLabelPI, db);
    const AcDbObjectId checkStyle = styles.styleStandard(VdAg::kStyleError, db);
    if (standardSet.openStatus() != Acad::eOk || geometryStyle.isNull() || piStyle.isNull() || checkStyle.isNull())
        return Acad::eCreateFailed;
    VdDbAlignmentLabelSet& labels = alignment.labelSet();
    labels.load(*standardSet.object());
    standardSet.close();

    const AcDbObjectId minorStyle = addMinorTickStyle(db);
    for (int i = 0; i < labels.count(); ++i)
    {
        VdRsAlignmentGenerator* major = labels.at(i);
        if (major->generatorType() != VdRsAlignmentGenerator::kMajorStations || minorStyle.isNull())
            continue;
        auto* minor = new VdRsAlignmentGenerator;
        minor->setGeneratorType(VdRsAlignmentGenerator::kMinorStations);
        minor->setStyleId(minorStyle);
        minor->setStep(kMinorStep);
        major->minorAppend(minor);
    }
    labels.append(VdRsAlignmentGenerator::kGeometryPoints, geometryStyle);
    labels.append(VdRsAlignmentGenerator::kIntersectionPoints, piStyle);

    {
        AcDbObjectPointer<VdDbAlignmentErrorStyle> checks(checkStyle, AcDb::kForWrite);
        if (checks.openStatus() != Acad::eOk)
            return Acad::eCreateFailed;
        checks->setPlanSignSize(kCheckSignSize);
    }
    alignment.setCheckError(1);
    alignment.setErrorStyleId(checkStyle);
    vdobSetOutputScale(kOutputScale, db);
    return Acad::eOk;
}
