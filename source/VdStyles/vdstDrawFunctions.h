#pragma once
// Drawing helpers for the draw functions of labels and styled objects. Each takes the host's
// world-draw context and works two ways: in the recording context of the objects module
// (VdGiWorldDraw, matched by its exact class) whole entities are handed to its geometry, so
// that exploding a custom object yields real MTexts, polylines and wipeouts; in any other
// context (the screen, plotting) primitives are drawn or the entity is exploded and each piece
// draws itself. Traits a helper changes are restored before it returns.

#include "VdStylesExport.h"

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"
#include "db/AcDb.h"

class AcDbBlockReference;
class AcDbEntity;
class AcDbHatch;
class AcDbLayerTableRecord;
class AcDbMText;
class AcGiWorldDraw;

// The frame and the mask around an MText: a rectangle (shape 0) or a frame with half circles at
// both ends (any other shape), `gap` away from the text on every side and turned with it. The
// mask is a wipeout (recording context with `useWipeout`) or a filled polygon in the mask
// colour; the frame a closed polyline in the frame's colour, linetype and lineweight. Nothing
// is drawn when neither is shown.
extern "C" VD_STYLES_API void vdstDrawMTextBorder(AcGiWorldDraw* context, AcDbMText* text, int shape, double gap,
                                                  int showFrame, int showMask, const AcCmColor& frameColor,
                                                  const AcDbObjectId& frameLinetype, AcDb::LineWeight frameLineweight,
                                                  int useWipeout, const AcCmColor& maskColor);
// The visible pieces of the exploded block reference (attribute definitions left out), and the
// reference's attributes (each once) only when asked for.
extern "C" VD_STYLES_API void vdstDrawBlock(AcGiWorldDraw* context, AcDbBlockReference* reference, int drawAttributes);
// A hatch: a pattern other than "SOLID" explodes into its lines; a solid hatch is filled with
// its loops sampled by the context's deviation for circles, inner loops (islands) left empty.
extern "C" VD_STYLES_API void vdstDrawHatch(AcGiWorldDraw* context, AcDbHatch* hatch);
// An MText: handed whole to the recording context; elsewhere its exploded texts are drawn in
// their text styles (nothing when it cannot be exploded).
extern "C" VD_STYLES_API void vdstDrawMText(AcGiWorldDraw* context, AcDbMText* text);
// A polyline: handed whole to the recording context; elsewhere exploded, each piece drawing
// itself. Another entity draws itself.
extern "C" VD_STYLES_API void vdstDrawPolyline(AcGiWorldDraw* context, AcDbEntity* entity);

// The colour behind what is drawn: white when the context plots, else the host's background of
// model space (the working drawing shows model space) or of layouts, as a true colour.
extern "C" VD_STYLES_API AcCmColor vdstBackgroundColor(AcGiWorldDraw* context);

// The real colour of a logical one: ByBlock becomes the entity's colour (when one is given);
// every other colour, ByLayer included, is returned as it is.
extern "C" VD_STYLES_API AcCmColor vdstConvertLogicalToRealColor(const AcCmColor& color, const AcDbLayerTableRecord* layer,
                                                                 const AcDbEntity* entity);
// The real linetype of a logical one: the ByLayer linetype of the entity's database gives the
// layer's linetype, its ByBlock linetype the entity's (an entity in no database, or none, takes
// those of the working database); any other id is returned as it is.
extern "C" VD_STYLES_API AcDbObjectId vdstConvertLogicalToRealLinetype(const AcDbObjectId& linetype,
                                                                       const AcDbLayerTableRecord* layer,
                                                                       const AcDbEntity* entity);
// The real lineweight of a logical one: ByLayer gives the layer's, ByBlock the entity's; any
// other value (ByLineWeightDefault included) is returned as it is.
extern "C" VD_STYLES_API AcDb::LineWeight vdstConvertLogicalToRealLineweight(const AcDb::LineWeight& lineweight,
                                                                             const AcDbLayerTableRecord* layer,
                                                                             const AcDbEntity* entity);
