#pragma once
// What the label components (lines, texts, blocks) share when they are placed and drawn: the
// factor their paper sizes are multiplied by, the visibility test of a component for a draw
// context, and the layer a component draws on.

class AcDbEntity;
class AcDbLayerTableRecord;
class AcGiWorldDraw;
class VdRsLabelEntity;
class VdRsLabelLayout;

// The output scale of the working drawing when the layout's useScale is on, else 1 (also 1
// without a layout or a working drawing).
double vdstLabelScaleFactor(const VdRsLabelLayout* layout);

// Whether the component draws in the context: its visibility is on and, while the context
// generates a plot, its plot-generation switch is on too.
bool vdstLabelIsDrawn(const VdRsLabelEntity* component, AcGiWorldDraw* worldDraw);

// The layer the component's entity is drawn on, set on the context's sub-entity traits and on
// the entity (with its sub-entities): the labelled entity's layer when the layout's layer is layer
// "0" of the labelled entity's database, else the layout's layer. The layer record is answered
// open for read (the caller closes it) when it is neither off nor frozen; null when it is off or
// frozen. A record that cannot be opened ends in the host's abort with "!source@line: status"
// (source the component kind's class name) and answers null when the abort returns.
AcDbLayerTableRecord* vdstLabelOpenLayer(const VdRsLabelLayout* layout, AcGiWorldDraw* worldDraw, AcDbEntity* entity,
                                         AcDbEntity* labelled, const wchar_t* source);
