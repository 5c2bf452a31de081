/*
 * Draws labels and styled objects into an AcGiWorldDraw context, and resolves logical colours,
 * linetypes and lineweights at the end without drawing. The usual path through a drawing function
 * is a null check, then either a whole entity passed to the context's geometry or an explosion
 * whose pieces are drawn one by one and freed by deleteAll. Polylines, MTexts and the wipeout mask
 * choose by isRecording; frames and the polylines of a block get that choice through
 * vdstDrawPolyline, while a hatch takes the same path in both kinds of context. Colour, linetype,
 * lineweight and fill travel in the context's traits, which are shared by whatever is drawn next,
 * so they must be set before the geometry call.
 */
#include "vdstDrawFunctions.h"

#include "vdstStoreFunctions.h"

#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"
#include "vdutGeometry.h"

#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbWipeout.h"
#include "db/resbuf.h"
#include "ed/acedColors.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <memory>
#include <vector>

namespace vdstDrawFunctions
{
constexpr double kPi = 3.141592653589793;
// Quarter-circle steps of the rounded frame's outline: t = 0, 0.1, ... while t < pi/2.
constexpr double kRoundStep = 0.1;

// isA gives the runtime class, so a context of a class derived from VdGiWorldDraw does not match
// and takes the exploding path. A null context answers false.
bool isRecording(AcGiWorldDraw* context)
{
    return context != nullptr && context->isA() == VdGiWorldDraw::desc();
}

// The pieces of an explosion belong to the caller and are in no database, so they are deleted, not
// closed. Emptying the array afterwards keeps the freed pointers from being reached through it.
void deleteAll(AcDbVoidPtrArray& pieces)
{
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<AcDbEntity*>(pieces[i]);
    pieces.setLogicalLength(0);
}

// The mask: a wipeout in the recording context when asked for, else a filled polygon, in the
// mask colour.
void drawMask(AcGiWorldDraw* context, const std::vector<AcGePoint3d>& outline, bool useWipeout,
              const AcCmColor& maskColor)
{
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    traits.setFillType(kAcGiFillAlways);
    const AcCmEntityColor savedColor = traits.trueColor();
    traits.setTrueColor(maskColor.entityColor());
    if (useWipeout && isRecording(context))
    {
        AcGePoint2dArray boundary;
        for (const AcGePoint3d& point : outline)
            boundary.append(AcGePoint2d(point.x, point.y));
        // The wipeout lives only to the end of this block, so the geometry must take what it needs
        // from it during draw. When none could be created, no mask is drawn; the polygon does not
        // step in for it.
        std::unique_ptr<AcDbWipeout> wipeout(vdobCreateWipeout(boundary));
        if (wipeout)
            context->geometry().draw(wipeout.get());
    }
    else
    {
        context->geometry().polygon(static_cast<Adesk::UInt32>(outline.size()), outline.data());
    }
    traits.setTrueColor(savedColor);
    traits.setFillType(kAcGiFillNever);
}

// The frame polyline gets no colour, linetype or lineweight of its own from vdstDrawMTextBorder;
// they reach it through the traits. They are therefore set before the polyline is drawn and put
// back after it.
void drawFrame(AcGiWorldDraw* context, AcDbPolyline& frame, const AcCmColor& frameColor,
               const AcDbObjectId& frameLinetype, AcDb::LineWeight frameLineweight)
{
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    const AcCmEntityColor savedColor = traits.trueColor();
    const AcDbObjectId savedLinetype = traits.lineTypeId();
    const AcDb::LineWeight savedLineweight = traits.lineWeight();
    traits.setTrueColor(frameColor.entityColor());
    traits.setLineType(frameLinetype);
    traits.setLineWeight(frameLineweight);
    vdstDrawPolyline(context, &frame);
    traits.setTrueColor(savedColor);
    traits.setLineType(savedLinetype);
    traits.setLineWeight(savedLineweight);
}

// The points of a loop in polyline form, arcs sampled within the deviation; the loop is not
// closed by a repeated point.
std::vector<AcGePoint3d> loopPoints(const AcGePoint2dArray& vertices, const AcGeDoubleArray& bulges, double deviation)
{
    std::vector<AcGePoint3d> points;
    if (vertices.isEmpty())
        return points;
    points.emplace_back(vertices[0].x, vertices[0].y, 0.0);
    // Segment j runs from vertex j to vertex j + 1 and takes bulge j, so n vertices give n - 1
    // segments. A bulge list shorter than the vertices counts as 0, a straight segment, for the
    // rest.
    for (int j = 0; j + 1 < vertices.length(); ++j)
    {
        const AcGePoint3d from(vertices[j].x, vertices[j].y, 0.0);
        const AcGePoint3d to(vertices[j + 1].x, vertices[j + 1].y, 0.0);
        const double bulge = j < bulges.length() ? bulges[j] : 0.0;
        AcGeCircArc3d arc;
        // A segment whose arc cannot be built is treated as a straight one. Only its end is added,
        // because its start is already the last point of the list.
        if (bulge == 0.0 || !vdutGetArcByBulge(arc, AcGeLineSeg3d(from, to), bulge))
        {
            points.push_back(to);
            continue;
        }
        AcGeInterval interval;
        arc.getInterval(interval);
        AcGePoint3dArray samples;
        AcGeDoubleArray parameters;
        arc.getSamplePoints(interval.lowerBound(), interval.upperBound(), deviation, samples, parameters);
        // Sample 0 is the start of the arc, which is already in the list, so copying begins at 1.
        // This counts on the arc running from `from` to `to`.
        for (int k = 1; k < samples.length(); ++k)
            points.emplace_back(samples[k].x, samples[k].y, 0.0);
    }
    // A closing vertex equal to the first adds nothing.
    if (points.size() > 1 && points.back().isEqualTo(points.front()))
        points.pop_back();
    return points;
}
} // namespace vdstDrawFunctions

extern "C" VD_STYLES_API void vdstDrawPolyline(AcGiWorldDraw* context, AcDbEntity* entity)
{
    if (context == nullptr || entity == nullptr)
        return;
    auto* polyline = AcDbPolyline::cast(entity);
    if (polyline == nullptr)
    {
        entity->worldDraw(context);
        return;
    }
    if (vdstDrawFunctions::isRecording(context))
    {
        // Start index 0 with a segment count of 0 asks for the whole polyline.
        context->geometry().pline(*polyline, 0, 0);
        return;
    }
    AcDbVoidPtrArray pieces;
    polyline->explode(pieces);
    for (int i = 0; i < pieces.length(); ++i)
        static_cast<AcDbEntity*>(pieces[i])->worldDraw(context);
    vdstDrawFunctions::deleteAll(pieces);
}

extern "C" VD_STYLES_API void vdstDrawMTextBorder(AcGiWorldDraw* context, AcDbMText* text, int shape, double gap,
                                                  int showFrame, int showMask, const AcCmColor& frameColor,
                                                  const AcDbObjectId& frameLinetype, AcDb::LineWeight frameLineweight,
                                                  int useWipeout, const AcCmColor& maskColor)
{
    using namespace vdstDrawFunctions;
    if (context == nullptr || text == nullptr || (!showFrame && !showMask))
        return;
    // u is the text's direction in plan and v is u turned a quarter counter-clockwise, so (1, 0)
    // gives (0, 1). A direction without a plan component cannot be normalised, and the X axis is
    // used instead.
    AcGeVector2d u(text->direction().x, text->direction().y);
    u = u.length() > 0 ? u.normal() : AcGeVector2d::kXAxis;
    const AcGeVector2d v(-u.y, u.x);
    const double h = text->actualHeight();
    const double w = text->actualWidth();
    const AcGePoint3d location = text->location();
    const double z = location.z;

    // The lower-left corner by the attachment: its column (left, centre, right) and row (top,
    // middle, bottom).
    const int attachment = static_cast<int>(text->attachment());
    // Attachments 1 to 9 run row by row from top left to bottom right: 5 gives column 1 and row 1,
    // the middle centre, and 9 gives column 2 and row 2. A value outside that range is handled as
    // top left.
    const int column = attachment >= 1 && attachment <= 9 ? (attachment - 1) % 3 : 0;
    const int row = attachment >= 1 && attachment <= 9 ? (attachment - 1) / 3 : 0;
    // a and b are the distances from the lower-left frame corner to the text's location along u
    // and v. With w = 10, h = 4 and gap = 1, a middle-centre text gives a = 6 and b = 3, and a
    // top-left one a = 1 and b = 5; the frame is 12 by 6 in both cases.
    const double a = column == 0 ? gap : column == 1 ? w / 2 + gap : w + gap;
    const double b = row == 0 ? h + gap : row == 1 ? h / 2 + gap : gap;
    const AcGePoint2d p0 = AcGePoint2d(location.x, location.y) - u * a - v * b;
    const double width = w + 2 * gap;
    const double height = h + 2 * gap;
    // The corners run counter-clockwise from the lower left: p0, p1, p2, p3. The bulge signs of
    // the rounded frame depend on this order.
    const AcGePoint2d p1 = p0 + u * width;
    const AcGePoint2d p2 = p1 + v * height;
    const AcGePoint2d p3 = p2 - u * width;

    // The same shape is built twice: `frame` is the polyline with true arcs for the frame,
    // `outline` the plain point list for the mask. A change to one must be made to the other as
    // well.
    AcDbPolyline frame;
    frame.setElevation(z);
    frame.setClosed(Adesk::kTrue);
    std::vector<AcGePoint3d> outline;
    if (shape == 0)
    {
        const AcGePoint2d corners[4] = {p0, p1, p2, p3};
        for (unsigned int i = 0; i < 4; ++i)
        {
            outline.emplace_back(corners[i].x, corners[i].y, z);
            frame.addVertexAt(i, corners[i]);
        }
    }
    else
    {
        // Half circles of radius r about the centres of the short sides: the left one from its
        // top down to its bottom, the right one from its bottom up to its top, 16 points to
        // each quarter.
        const double r = h / 2 + gap;
        const double alpha = std::atan2(u.y, u.x);
        std::vector<AcGeVector2d> quarter;
        // The last step is i = 15 at 1.5, since 1.6 is beyond pi / 2. Each vector has length r and
        // is turned by the text's angle alpha, so the quarter starts along u.
        for (int i = 0; i * kRoundStep < kPi / 2; ++i)
            quarter.emplace_back(r * std::cos(alpha + i * kRoundStep), r * std::sin(alpha + i * kRoundStep));
        // r is half the frame's height, so these centres are the midpoints of the short sides. The
        // half circles therefore reach r beyond the rectangle at each end.
        const AcGePoint2d left = p0 + v * r;
        const AcGePoint2d right = p1 + v * r;
        auto add = [&outline, z](const AcGePoint2d& point) { outline.emplace_back(point.x, point.y, z); };
        // The four loops turn the same quarter by 90, 180, -90 and 0 degrees, which goes round the
        // outline counter-clockwise. Each stops about 0.07 radians short of its end, and the
        // straight edge to the next loop's first point closes that gap. Reordering the loops would
        // make the outline cross itself.
        for (const AcGeVector2d& q : quarter)
            add(left + AcGeVector2d(-q.y, q.x));
        for (const AcGeVector2d& q : quarter)
            add(left - q);
        for (const AcGeVector2d& q : quarter)
            add(right + AcGeVector2d(q.y, -q.x));
        for (const AcGeVector2d& q : quarter)
            add(right + q);
        // A bulge of 1 is a half circle, tan(180 / 4 degrees), and its positive sign bends it
        // outwards on this counter-clockwise path. The bulge of vertex 1 shapes the side p1 to p2;
        // that of vertex 3 shapes p3 to p0, a segment that exists only because the polyline is
        // closed.
        frame.addVertexAt(0, p0, 0.0);
        frame.addVertexAt(1, p1, 1.0);
        frame.addVertexAt(2, p2, 0.0);
        frame.addVertexAt(3, p3, 1.0);
    }
    // The mask goes first so that the frame lies over it. The text itself is not drawn here, so a
    // caller that wants it above the mask draws it afterwards.
    if (showMask)
        drawMask(context, outline, useWipeout != 0, maskColor);
    if (showFrame)
        drawFrame(context, frame, frameColor, frameLinetype, frameLineweight);
}

extern "C" VD_STYLES_API void vdstDrawBlock(AcGiWorldDraw* context, AcDbBlockReference* reference, int drawAttributes)
{
    if (context == nullptr || reference == nullptr)
        return;
    // The explosion ends with the reference's visible attributes as texts; they are drawn
    // (from the attributes themselves) only when asked for.
    std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
    int visibleAttributes = 0;
    if (attributes)
        attributes->start();
    for (; attributes && !attributes->done(); attributes->step())
    {
        // In a reference outside a database the iterator gives the attributes themselves;
        // otherwise they are opened by id. Only what was opened here is closed below, and an
        // attribute that cannot be opened is not counted.
        const AcDbEntity* attribute = reference->database() == nullptr ? attributes->entity() : nullptr;
        AcDbEntity* opened = nullptr;
        if (attribute == nullptr && acdbOpenObject(opened, attributes->objectId(), AcDb::kForRead) == Acad::eOk)
            attribute = opened;
        if (attribute != nullptr && attribute->visibility() == AcDb::kVisible)
            ++visibleAttributes;
        if (opened != nullptr)
            opened->close();
    }
    AcDbVoidPtrArray pieces;
    reference->explode(pieces);
    int blockPieces = pieces.length();
    // Takes the attribute texts off the end of the list, at most one for each visible attribute,
    // and stops at the first piece that is not a text. With 7 pieces and 2 visible attributes,
    // both last pieces being texts, 5 remain. Texts that belong to the block itself come earlier
    // and stay.
    for (int i = 0; i < visibleAttributes && blockPieces > 0 &&
                    AcDbText::cast(static_cast<AcDbEntity*>(pieces[blockPieces - 1])) != nullptr;
         ++i)
        --blockPieces;
    for (int i = 0; i < blockPieces; ++i)
    {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        if (piece == nullptr || piece->isA() == AcDbAttributeDefinition::desc() ||
            piece->visibility() != AcDb::kVisible)
            continue;
        // Polylines go through vdstDrawPolyline so that a recording context receives them whole.
        if (AcDbPolyline::cast(piece) != nullptr)
            vdstDrawPolyline(context, piece);
        else
            piece->worldDraw(context);
    }
    // The whole array is freed, including the attribute texts and the pieces that were passed over
    // without being drawn.
    vdstDrawFunctions::deleteAll(pieces);
    if (!drawAttributes || !attributes)
        return;
    // The counting pass left the iterator at its end, so it has to be started again.
    for (attributes->start(); !attributes->done(); attributes->step())
    {
        if (reference->database() == nullptr)
        {
            if (AcDbEntity* attribute = attributes->entity())
                attribute->worldDraw(context);
            continue;
        }
        AcDbAttribute* attribute = nullptr;
        const Acad::ErrorStatus status = acdbOpenObject(attribute, attributes->objectId(), AcDb::kForRead);
        // Unlike the counting pass, which passes over an attribute that cannot be opened, this one
        // hands the status to vdstAbortOnStatus. The lines below use the pointer and rely on that
        // call not returning.
        if (status != Acad::eOk)
            vdstAbortOnStatus(L"vdstDrawFunctions", __LINE__, status);
        attribute->worldDraw(context);
        attribute->close();
    }
}

extern "C" VD_STYLES_API void vdstDrawHatch(AcGiWorldDraw* context, AcDbHatch* hatch)
{
    if (context == nullptr || hatch == nullptr)
        return;
    const ACHAR* pattern = hatch->patternName();
    // The comparison ignores case. Whatever does not match is drawn from its exploded pieces, in a
    // recording context too.
    if (CString(pattern == nullptr ? L"" : pattern).CompareNoCase(L"SOLID") != 0)
    {
        AcDbVoidPtrArray pieces;
        hatch->explode(pieces);
        for (int i = 0; i < pieces.length(); ++i)
            static_cast<AcDbEntity*>(pieces[i])->worldDraw(context);
        vdstDrawFunctions::deleteAll(pieces);
        return;
    }
    // All loops make one polygon, each loop closed on itself and joined to the first loop's
    // first point there and back: filled by the even-odd rule the islands stay empty, and the
    // joins, run both ways, enclose nothing.
    const double deviation = context->deviation(kAcGiMaxDevForCircle, AcGePoint3d::kOrigin);
    std::vector<AcGePoint3d> polygon;
    for (int i = 0; i < hatch->numLoops(); ++i)
    {
        Adesk::Int32 loopType = 0;
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;
        if (hatch->getLoopAt(i, loopType, vertices, bulges) != Acad::eOk)
            continue;
        const std::vector<AcGePoint3d> loop = vdstDrawFunctions::loopPoints(vertices, bulges, deviation);
        // Fewer than three points enclose no area. A loop skipped here, or one that could not be
        // read, leaves the others to be filled.
        if (loop.size() < 3)
            continue;
        // Must be read before the insertion, which makes the polygon non-empty. An outer loop A B
        // C D and an island E F G give A B C D A E F G E A, and the last A is dropped below.
        const bool first = polygon.empty();
        polygon.insert(polygon.end(), loop.begin(), loop.end());
        polygon.push_back(loop.front());
        if (!first)
            polygon.push_back(polygon.front());
    }
    // The smallest usable result is one triangle with its first point repeated, 4 points. With no
    // usable loop the polygon is empty and nothing is drawn.
    if (polygon.size() < 4)
        return;
    polygon.pop_back(); // the polygon closes itself
    context->subEntityTraits().setFillType(kAcGiFillAlways);
    context->geometry().polygon(static_cast<Adesk::UInt32>(polygon.size()), polygon.data());
    context->subEntityTraits().setFillType(kAcGiFillNever);
}

extern "C" VD_STYLES_API void vdstDrawMText(AcGiWorldDraw* context, AcDbMText* text)
{
    if (context == nullptr || text == nullptr)
        return;
    if (vdstDrawFunctions::isRecording(context))
    {
        context->geometry().draw(text);
        return;
    }
    AcDbVoidPtrArray pieces;
    if (text->explode(pieces) != Acad::eOk)
    {
        // A failed explosion may still have left pieces in the array, so they are freed here as
        // well.
        vdstDrawFunctions::deleteAll(pieces);
        return;
    }
    const AcGeVector3d direction = text->direction();
    for (int i = 0; i < pieces.length(); ++i)
    {
        const auto* line = AcDbText::cast(static_cast<AcDbEntity*>(pieces[i]));
        // Pieces other than texts are left out. A text whose style or font cannot be set up is
        // passed over in the same way, and the rest are still drawn.
        if (line == nullptr)
            continue;
        AcGiTextStyle style;
        if (fromAcDbTextStyle(style, line->textStyle()) != Acad::eOk)
            continue;
        // The size comes from the exploded text, so that lines of different heights keep their own
        // and not the one of the shared text style.
        style.setTextSize(line->height());
        ACHAR* typeface = nullptr;
        bool bold = false;
        bool italic = false;
        int charset = 0;
        int pitchAndFamily = 0;
        if (style.font(typeface, bold, italic, charset, pitchAndFamily) != Acad::eOk)
            continue;
        // The font goes back as it was read except for the charset, which is replaced by 1. The
        // typeface string was allocated by font() and is released before the status is tested, so
        // both outcomes free it.
        const Acad::ErrorStatus set = style.setFont(typeface, bold, italic, 1, pitchAndFamily);
        acutDelString(typeface);
        if (set != Acad::eOk)
            continue;
        // Every line takes the direction of the whole MText. The length -1 means the string up to
        // its terminating zero, and kFalse leaves %% codes to be interpreted.
        context->geometry().text(line->position(), line->normal(), direction, line->textStringConst(), -1,
                                 Adesk::kFalse, style);
    }
    vdstDrawFunctions::deleteAll(pieces);
}

extern "C" VD_STYLES_API AcCmColor vdstBackgroundColor(AcGiWorldDraw* context)
{
    AcCmColor color;
    if (context != nullptr && context->context() != nullptr && context->context()->isPlotGeneration())
    {
        color.setRGB(255, 255, 255);
        return color;
    }
    // Zeroed first, so that the colour comes out black if the host fills in nothing.
    AcColorSettings settings{};
    acedGetCurrentColors(&settings);
    const AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    // tilemode is true on the model tab. A layout gives the layout colour even while one of its
    // viewports is active, and without a working database the model colour is used.
    const DWORD background =
        database == nullptr || database->tilemode() ? settings.dwGfxModelBkColor : settings.dwGfxLayoutBkColor;
    // The host packs red in the lowest byte, then green, then blue: 0x00302010 gives red 16, green
    // 32 and blue 48.
    color.setRGB(static_cast<Adesk::UInt8>(background & 0xFF), static_cast<Adesk::UInt8>((background >> 8) & 0xFF),
                 static_cast<Adesk::UInt8>((background >> 16) & 0xFF));
    return color;
}

extern "C" VD_STYLES_API AcCmColor vdstConvertLogicalToRealColor(const AcCmColor& color, const AcDbLayerTableRecord*,
                                                                 const AcDbEntity* entity)
{
    // One step only: the entity's own colour is returned as it stands and may itself be ByLayer.
    // The layer parameter is unnamed because nothing here uses it.
    if (color.isByBlock() && entity != nullptr)
        return entity->color();
    return color;
}

extern "C" VD_STYLES_API AcDbObjectId vdstConvertLogicalToRealLinetype(const AcDbObjectId& linetype,
                                                                       const AcDbLayerTableRecord* layer,
                                                                       const AcDbEntity* entity)
{
    // The entity's database; an entity that is in none takes the working database's.
    const AcDbDatabase* database = entity != nullptr ? entity->database() : nullptr;
    if (database == nullptr)
        database = acdbHostApplicationServices()->workingDatabase();
    // Without a database the ByLayer and ByBlock ids cannot be recognised, so the id goes back
    // unchanged.
    if (database == nullptr)
        return linetype;
    // These ids differ from database to database, so a linetype id taken from another drawing
    // matches neither test. ByLayer without a layer, or ByBlock without an entity, also falls
    // through to the unchanged id.
    if (linetype == database->byLayerLinetype() && layer != nullptr)
        return layer->linetypeObjectId();
    if (linetype == database->byBlockLinetype() && entity != nullptr)
        return entity->linetypeId();
    return linetype;
}

extern "C" VD_STYLES_API AcDb::LineWeight vdstConvertLogicalToRealLineweight(const AcDb::LineWeight& lineweight,
                                                                             const AcDbLayerTableRecord* layer,
                                                                             const AcDbEntity* entity)
{
    // Lineweights are plain enumeration values, so no database is needed. As with linetypes only
    // one step is resolved: a ByBlock weight can come back as the entity's ByLayer.
    if (lineweight == AcDb::kLnWtByLayer && layer != nullptr)
        return layer->lineWeight();
    if (lineweight == AcDb::kLnWtByBlock && entity != nullptr)
        return entity->lineWeight();
    return lineweight;
}
