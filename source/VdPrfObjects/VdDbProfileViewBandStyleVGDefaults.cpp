// The default labels of the vertical-geometry band: the design-profile set, the existing-ground
// set and the curve labels that styles of older drawings lack.

#include "VdDbProfileViewBandStyleVG.h"

#include "VdPfConstants.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "VdStValueGrade.h"
#include "VdStValueStation.h"
#include "vdedColors.h"
#include "vdstValueFunctions.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"

#include <memory>

namespace vdDbProfileViewBandStyleVGDefaults
{
// Value modifiers of a default token.
enum Modifier : unsigned
{
    // The values are separate bits, so they combine with | and are tested with &: kPrecision0 |
    // kComplement is 6, which sets no decimals and the station output but leaves the per-mille
    // test false.
    kPlain = 0,
    kPerMille = 1,  // grade format "gr_pm"
    kPrecision0 = 2, // no decimals
    kComplement = 4  // station output "x_s"
};

// The token of a value of that kind and name with the modifiers.
CString token(VdSt::ValueType type, const CString& name, unsigned modifiers)
{
    // The value is needed only to build its format string. The unique_ptr takes it over, so it is
    // freed on both ways out.
    std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    // Without a value the token is empty and the callers carry on: a label made from the token
    // alone is still appended with empty contents, and the radius and length text would shrink to
    // "R- K-".
    if (value == nullptr)
        return CString();
    // Each modifier takes effect only when the value offers the matching interface. On any other
    // kind of value it is skipped without notice, so a wrong pairing shows up only in the
    // resulting text.
    if ((modifiers & kPerMille) != 0 && value->asGrade() != nullptr)
        value->asGrade()->setFormat(VdSt::kGradeFormatPerMille);
    if ((modifiers & kPrecision0) != 0 && value->asDouble() != nullptr)
        value->asDouble()->setPrecision(VdSt::kPrecision0);
    if ((modifiers & kComplement) != 0 && value->asDouble() != nullptr)
        value->asDouble()->setOutput(VdSt::kOutputStationComplement);
    return value->formatString();
}

// One default text label.
struct Text
{
    // Not owned. The literals passed here live as long as the program, and append() builds a
    // CString from the pointer.
    const wchar_t* name;
    CString contents;
    unsigned long anchor;
    double height;
    double offsetX;
    // The offsets work together with the attachment: a text attached at its top has a negative
    // offsetY and hangs below the anchor, one attached at its bottom has a positive offsetY and
    // stands above it.
    double offsetY;
    VdSt::TextAttachmentType attachment;
    bool upright; // turned by 90 degrees, reading upward
};

// Turns one table row into a label entity at the end of the layout. Nothing is checked for
// duplicates, so appending the same row twice gives two labels on top of each other.
void append(VdRsLabelLayout& layout, const Text& text)
{
    auto* entity = new VdRsLabelEntityText(nullptr);
    entity->setName(CString(text.name));
    entity->contents() = text.contents;
    entity->anchorEntity() = g_strPfAnchorObject;
    entity->anchorPoint() = static_cast<Adesk::UInt32>(text.anchor);
    entity->height() = text.height;
    entity->offsetX() = text.offsetX;
    entity->offsetY() = text.offsetY;
    entity->attachment() = static_cast<Adesk::UInt32>(text.attachment);
    // The entity takes its angle in radians. Rows that are not upright keep the angle the entity
    // was constructed with.
    if (text.upright)
        entity->angle() = vdutDegToRad(90.0);
    entity->color() = vdedStringToColor(L"7");
    // A layout that accepts the entity keeps it. Only after a refusal is it still owned here, and
    // without the delete it would leak.
    if (!layout.append(entity))
        delete entity;
}

CString gradeToken()
{
    // Per mille makes a grade of 2.5 percent read as 25.
    return token(VdSt::kValueGrade, g_strPfValueTangentGrade, kPerMille);
}

CString lengthToken()
{
    return token(VdSt::kValueDistance, g_strPfValueTangentHorizontalLength, kPlain);
}

CString endStationToken(const CString& name)
{
    return token(VdSt::kValueStation, name, kPrecision0 | kComplement);
}

// Rows 1 to 4 (and 5 with the extremum) of a curve layout, crest or sag.
void appendCurve(VdRsLabelLayout& layout, bool crest, int extremum)
{
    // The temporary CStrings behind the two pointers live until the end of the full expression, so
    // they are still valid while the text is formatted. Moving the casts into pointer variables of
    // their own would leave those dangling.
    const CString radiusAndLength =
        vdutStringFormat(L"R-%s K-%s",
                         static_cast<const wchar_t*>(token(VdSt::kValueDistance, g_strPfValueCurveRadius, kPrecision0)),
                         static_cast<const wchar_t*>(token(VdSt::kValueDistance, g_strPfValueCurveFullLength, kPrecision0)));
    // Crest and sag use the same anchor but opposite sides of it: the crest text hangs 0.5 below,
    // the sag text stands 0.5 above.
    append(layout, Text{L"Радиус и длина (Текст)", radiusAndLength, 1091, 1.6, 0.0, crest ? -0.5 : 0.5,
                        crest ? VdSt::kTextAttachmentTopCenter : VdSt::kTextAttachmentBottomCenter, false});
    // Only kPrecision0 is passed for the two curve grades, so they keep the default grade format,
    // unlike the per-mille grades of the tangents.
    append(layout, Text{L"Входной уклон (Текст)", token(VdSt::kValueGrade, g_strPfValueGradeIn, kPrecision0), 80, 1.0,
                        0.5, -0.5, VdSt::kTextAttachmentTopLeft, false});
    append(layout, Text{L"Выходной уклон (Текст)", token(VdSt::kValueGrade, g_strPfValueGradeOut, kPrecision0), 82,
                        1.0, -0.5, -0.5, VdSt::kTextAttachmentTopRight, false});
    // Turned by 90 degrees, the text has its baseline on the right and its beginning at the
    // bottom. Attached at bottom left with these offsets, it runs upward just to the left of its
    // anchor.
    append(layout, Text{L"Пикет конца (Текст)", endStationToken(g_strPfValueCurveEndStation), 88, 1.0, -0.5, 0.5,
                        VdSt::kTextAttachmentBottomLeft, true});
    // The beginning of the turned text is its lower end. A crest station therefore starts 0.5
    // above the anchor and runs up, while a sag station ends 0.5 below it.
    if (extremum)
        append(layout, Text{L"Пикет экстремума (Текст)", endStationToken(g_strPfValueCurveExtremumStation), 89, 1.0,
                            0.0, crest ? 0.5 : -0.5,
                            crest ? VdSt::kTextAttachmentMiddleLeft : VdSt::kTextAttachmentMiddleRight, true});
}
} // namespace vdDbProfileViewBandStyleVGDefaults

void VdDbProfileViewBandStyleVG::createDefault()
{
    assertWriteEnabled();
    createDefaultFG();
}

void VdDbProfileViewBandStyleVG::createDefaultFG()
{
    using namespace vdDbProfileViewBandStyleVGDefaults;
    // ObjectARX requires the object to be open for write here, and the call must come before the
    // first change so that undo can record the earlier state.
    assertWriteEnabled();
    // All the layouts are emptied first because the steps below only append. Without this, a
    // second call would double every label, and labels edited by the user are lost on purpose of
    // the same rule.
    m_layoutUphillTangent.removeAll();
    m_layoutDownhillTangent.removeAll();
    m_layoutHorizontalTangent.removeAll();
    m_layoutCrestCurvePlusMinus.removeAll();
    m_layoutCrestCurvePlusPlus.removeAll();
    m_layoutCrestCurveMinusMinus.removeAll();
    m_layoutCrestCurveStartZeroGrade.removeAll();
    m_layoutCrestCurveEndZeroGrade.removeAll();
    m_layoutSagCurveMinusPlus.removeAll();
    m_layoutSagCurveMinusMinus.removeAll();
    m_layoutSagCurvePlusPlus.removeAll();
    m_layoutSagCurveStartZeroGrade.removeAll();
    m_layoutSagCurveEndZeroGrade.removeAll();
    m_layoutCrestCurve.removeAll();
    m_layoutSagCurve.removeAll();

    append(m_layoutUphillTangent,
           Text{L"Уклон (Текст)", gradeToken(), 80, 1.6, 0.5, -0.5, VdSt::kTextAttachmentTopLeft, false});
    append(m_layoutUphillTangent,
           Text{L"Расстояние (Текст)", lengthToken(), 88, 1.6, -0.5, 0.5, VdSt::kTextAttachmentBottomRight, false});
    append(m_layoutUphillTangent, Text{L"Пикет конца (Текст)", endStationToken(g_strPfValueTangentEndStation), 85, 1.0,
                                       -0.5, 0.5, VdSt::kTextAttachmentBottomCenter, true});
    // The downhill labels mirror the uphill ones: left and right attachments change places and
    // offsetX changes sign, while the upright end station stays the same.
    append(m_layoutDownhillTangent,
           Text{L"Уклон (Текст)", gradeToken(), 82, 1.6, -0.5, -0.5, VdSt::kTextAttachmentTopRight, false});
    append(m_layoutDownhillTangent,
           Text{L"Расстояние (Текст)", lengthToken(), 86, 1.6, 0.5, 0.5, VdSt::kTextAttachmentBottomLeft, false});
    append(m_layoutDownhillTangent, Text{L"Пикет конца (Текст)", endStationToken(g_strPfValueTangentEndStation), 85,
                                         1.0, -0.5, 0.5, VdSt::kTextAttachmentBottomCenter, true});
    // Both texts share one anchor, the grade 0.5 above it and the length 0.5 below. A level
    // tangent gets no end station label.
    append(m_layoutHorizontalTangent,
           Text{L"Уклон (Текст)", gradeToken(), 1091, 1.6, 0.0, 0.5, VdSt::kTextAttachmentBottomCenter, false});
    append(m_layoutHorizontalTangent,
           Text{L"Расстояние (Текст)", lengthToken(), 1091, 1.6, 0.0, -0.5, VdSt::kTextAttachmentTopCenter, false});

    // The extremum flag is 1 where the grade changes sign inside the curve. From +2 to +1 percent
    // it never reaches zero, and with a zero grade at one end the extremum falls on that end, so
    // these layouts pass 0. The simple-mode layouts serve every combination of signs and pass 1.
    createDefaultCrestCurve(m_layoutCrestCurvePlusMinus, 1);
    createDefaultCrestCurve(m_layoutCrestCurvePlusPlus, 0);
    createDefaultCrestCurve(m_layoutCrestCurveMinusMinus, 0);
    createDefaultCrestCurve(m_layoutCrestCurveStartZeroGrade, 0);
    createDefaultCrestCurve(m_layoutCrestCurveEndZeroGrade, 0);
    createDefaultCrestCurve(m_layoutCrestCurve, 1);
    createDefaultSagCurve(m_layoutSagCurveMinusPlus, 1);
    createDefaultSagCurve(m_layoutSagCurveMinusMinus, 0);
    createDefaultSagCurve(m_layoutSagCurvePlusPlus, 0);
    createDefaultSagCurve(m_layoutSagCurveStartZeroGrade, 0);
    createDefaultSagCurve(m_layoutSagCurveEndZeroGrade, 0);
    createDefaultSagCurve(m_layoutSagCurve, 1);
}

void VdDbProfileViewBandStyleVG::createDefaultEG()
{
    using namespace vdDbProfileViewBandStyleVGDefaults;
    assertWriteEnabled();
    // The curve layouts are emptied too, although only the three tangent layouts are filled again,
    // so curve labels from an earlier default set do not remain.
    m_layoutUphillTangent.removeAll();
    m_layoutDownhillTangent.removeAll();
    m_layoutHorizontalTangent.removeAll();
    m_layoutCrestCurvePlusMinus.removeAll();
    m_layoutCrestCurvePlusPlus.removeAll();
    m_layoutCrestCurveMinusMinus.removeAll();
    m_layoutCrestCurveStartZeroGrade.removeAll();
    m_layoutCrestCurveEndZeroGrade.removeAll();
    m_layoutSagCurveMinusPlus.removeAll();
    m_layoutSagCurveMinusMinus.removeAll();
    m_layoutSagCurvePlusPlus.removeAll();
    m_layoutSagCurveStartZeroGrade.removeAll();
    m_layoutSagCurveEndZeroGrade.removeAll();
    m_layoutCrestCurve.removeAll();
    m_layoutSagCurve.removeAll();

    append(m_layoutUphillTangent,
           Text{L"Уклон (Текст)", gradeToken(), 80, 1.5, 1.0, -0.5, VdSt::kTextAttachmentTopLeft, false});
    append(m_layoutDownhillTangent,
           Text{L"Уклон (Текст)", gradeToken(), 82, 1.5, -1.0, -0.5, VdSt::kTextAttachmentTopRight, false});
    append(m_layoutHorizontalTangent,
           Text{L"Уклон (Текст)", gradeToken(), 1091, 1.6, 0.0, 0.5, VdSt::kTextAttachmentBottomCenter, false});
}

void VdDbProfileViewBandStyleVG::updateDefaultCurve()
{
    assertWriteEnabled();
    // Each layout is tested by itself, and one that holds even a single label is left as it is, so
    // repeated calls add nothing to filled layouts. Emptiness is the only test: after
    // createDefaultEG() this call would give these six layouts curve labels.
    if (m_layoutCrestCurve.count() == 0)
        createDefaultCrestCurve(m_layoutCrestCurve, 1);
    if (m_layoutSagCurve.count() == 0)
        createDefaultSagCurve(m_layoutSagCurve, 1);
    if (m_layoutCrestCurvePlusPlus.count() == 0)
        createDefaultCrestCurve(m_layoutCrestCurvePlusPlus, 0);
    if (m_layoutCrestCurveMinusMinus.count() == 0)
        createDefaultCrestCurve(m_layoutCrestCurveMinusMinus, 0);
    if (m_layoutSagCurveMinusMinus.count() == 0)
        createDefaultSagCurve(m_layoutSagCurveMinusMinus, 0);
    if (m_layoutSagCurvePlusPlus.count() == 0)
        createDefaultSagCurve(m_layoutSagCurvePlusPlus, 0);
}

// Appends without clearing, so the caller must pass an empty layout, as createDefaultFG() ensures
// with removeAll() and updateDefaultCurve() with its count test.
void VdDbProfileViewBandStyleVG::createDefaultCrestCurve(VdRsLabelLayout& layout, int extremum)
{
    using namespace vdDbProfileViewBandStyleVGDefaults;
    appendCurve(layout, true, extremum);
}

void VdDbProfileViewBandStyleVG::createDefaultSagCurve(VdRsLabelLayout& layout, int extremum)
{
    using namespace vdDbProfileViewBandStyleVGDefaults;
    appendCurve(layout, false, extremum);
}
