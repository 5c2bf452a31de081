#include "vdagDemoLabels.h"

#include "VdAgStyleManager.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbLabelStyle.h"
#include "VdDbTreeNode.h"
#include "VdAgConstants.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "vdobFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include <functional>
#include <numbers>
#include <memory>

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

// A copy of the label style `source` named `name`, changed by `edit`, kept in the folder of its
// kind (an earlier copy of that name is taken as it is); the null id when it cannot be made.
AcDbObjectId addStyleCopy(AcDbDatabase* db, VdAg::StyleType kind, const AcDbObjectId& source, const CString& name,
                          const std::function<void(VdDbLabelStyle&)>& edit)
{
    const VdAgStyleManager styles;
    AcDbObjectPointer<VdDbTreeNode> folder(styles.styleRoot(kind, db), AcDb::kForWrite);
    if (folder.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    if (folder->isKeyExist(name))
        return styles.styleByName(kind, name, db);
    std::unique_ptr<VdDbLabelStyle> style;
    {
        AcDbObjectPointer<VdDbLabelStyle> original(source, AcDb::kForRead);
        if (original.openStatus() != Acad::eOk)
            return AcDbObjectId::kNull;
        style = std::make_unique<VdDbLabelStyle>(*original.object());
    }
    style->setName(name);
    edit(*style);
    AcDbObjectId id;
    if (db->addAcDbObject(id, style.get()) != Acad::eOk)
        return AcDbObjectId::kNull;
    VdDbLabelStyle* added = style.release();
    added->updateCreated();
    added->close();
    folder->setAt(name, id, true);
    return id;
}

// The text component of a style by name, or null.
VdRsLabelEntityText* textOf(VdDbLabelStyle& style, const wchar_t* name)
{
    return dynamic_cast<VdRsLabelEntityText*>(style.layout().at(CString(name)));
}

// The format string of a value of the kind and name, as the standard styles write them; whole:
// no decimals and no sign (a radius).
CString token(VdSt::ValueType type, const CString& name, bool whole = false)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    if (!value)
        return CString();
    if (VdStValueDouble* number = value->asDouble(); number != nullptr && whole)
    {
        number->setPrecision(VdSt::kPrecision0);
        number->setSign(VdSt::kSignDrop);
    }
    return value->formatString();
}

// The whole stations' numbers below the alignment, 3.8 units (22.8 m) from it: the start and
// end labels, the PIs' labels and design-check marks stand above it, so that no two of them fall
// on each other; below, they pass the boreholes 20 m out (and the geological section line
// through them) and end before the sample lines' ends 40 m out.
AcDbObjectId addStationsBelowStyle(AcDbDatabase* db, const AcDbObjectId& source)
{
    return addStyleCopy(db, VdAg::kStyleLabelStation, source, L"Пикеты под трассой",
                        [](VdDbLabelStyle& style)
                        {
                            if (VdRsLabelEntityText* text = textOf(style, L"Пикет (Текст)"))
                            {
                                text->offsetY().setValue(-3.8);
                                text->attachment().setValue(
                                    static_cast<Adesk::UInt32>(VdSt::kTextAttachmentTopCenter));
                            }
                        });
}

// The start and end stations above the corridor's slopes (19 m out at the road's ends), 3.5
// units (21 m) from the alignment, and starting 1 unit (6 m) past their point: clear of the
// storm sewer's end label, whose leader crosses the road just before its start.
AcDbObjectId addStartEndStyle(AcDbDatabase* db, const AcDbObjectId& source)
{
    return addStyleCopy(db, VdAg::kStyleLabelStation, source, L"Начало и конец над коридором",
                        [](VdDbLabelStyle& style)
                        {
                            if (VdRsLabelEntityText* text = textOf(style, L"Пикет (Текст)"))
                            {
                                text->offsetX().setValue(1.0);
                                text->offsetY().setValue(3.5);
                                text->attachment().setValue(
                                    static_cast<Adesk::UInt32>(VdSt::kTextAttachmentBottomLeft));
                            }
                        });
}

// The geometry points' stations on their shelves across the road, the text starting 7 units
// (42 m at the demo's output scale) out from the road: beyond the whole stations' numbers
// along it.
AcDbObjectId addGeometryPointStyle(AcDbDatabase* db, const AcDbObjectId& source)
{
    return addStyleCopy(db, VdAg::kStyleLabelHGP, source, L"Точка геометрии на полке",
                        [](VdDbLabelStyle& style)
                        {
                            if (VdRsLabelEntityText* text = textOf(style, L"Пикет (Текст)"))
                                text->offsetX().setValue(7.0);
                        });
}

// Each PI with its number and its curve, one value a line (radius, curve length, tangent), on
// a leader 12 units (72 m) long square to the label's direction, the texts standing on its end:
// clear of the PI's design-check disc and of the road's own labels.
AcDbObjectId addPICurveStyle(AcDbDatabase* db, const AcDbObjectId& source)
{
    return addStyleCopy(db, VdAg::kStyleLabelPI, source, L"Вершина угла с кривой",
                        [](VdDbLabelStyle& style)
                        {
                            auto* leader = dynamic_cast<VdRsLabelEntityLine*>(style.layout().at(CString(L"Полка")));
                            VdRsLabelEntityText* text = textOf(style, L"Пикет (Текст)");
                            if (leader == nullptr || text == nullptr)
                                return;
                            leader->length().setValue(12.0);
                            leader->angle().setValue(std::numbers::pi / 2.0);
                            text->anchorEntity().setValue(CString(L"Полка"));
                            text->anchorPoint().setValue(2); // the leader's end
                            text->offsetX().setValue(0.0);
                            text->offsetY().setValue(0.5);
                            text->attachment().setValue(static_cast<Adesk::UInt32>(VdSt::kTextAttachmentBottomLeft));
                            text->contents().setValue(
                                CString(L"ВУ") + token(VdSt::kValueInteger, g_strAgFeaturePINumber) + L"\nР-" +
                                token(VdSt::kValueDistance, g_strAgFeaturePIRadius, true) + L"\nК-" +
                                token(VdSt::kValueDistance, g_strAgFeaturePILength) + L"\nТ-" +
                                token(VdSt::kValueDistance, g_strAgFeaturePITangentIn));
                        });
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
        VdRsAlignmentGenerator* generator = labels.at(i);
        if (generator->generatorType() == VdRsAlignmentGenerator::kStartEnd)
        {
            if (const AcDbObjectId ends = addStartEndStyle(db, generator->styleId()); !ends.isNull())
                generator->setStyleId(ends);
            continue;
        }
        if (generator->generatorType() != VdRsAlignmentGenerator::kMajorStations)
            continue;
        if (const AcDbObjectId below = addStationsBelowStyle(db, generator->styleId()); !below.isNull())
            generator->setStyleId(below);
        if (minorStyle.isNull())
            continue;
        auto* minor = new VdRsAlignmentGenerator;
        minor->setGeneratorType(VdRsAlignmentGenerator::kMinorStations);
        minor->setStyleId(minorStyle);
        minor->setStep(kMinorStep);
        generator->minorAppend(minor);
    }
    const AcDbObjectId shelfStyle = addGeometryPointStyle(db, geometryStyle);
    labels.append(VdRsAlignmentGenerator::kGeometryPoints, shelfStyle.isNull() ? geometryStyle : shelfStyle);
    const AcDbObjectId piCurveStyle = addPICurveStyle(db, piStyle);
    labels.append(VdRsAlignmentGenerator::kIntersectionPoints, piCurveStyle.isNull() ? piStyle : piCurveStyle);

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
