#pragma once
// The text component of a label layout (kind 2): one multiline text built from a template, the
// `contents`, in which each value token "<[" name "(" codes ")]>" is replaced by the value the
// labelled object supplies for the name, formatted by the token's codes. The text is placed at
// an anchor (a point of the labelled object or of another component), moved by s × offsetX
// along the anchor's normalised direction and s × offsetY across it (+90 degrees), turned by
// `angle` (radians) from that direction, attached by `attachment` (VdSt::TextAttachmentType,
// 0 top left .. 8 bottom right), with an optional mask and border. s is the layout's scale
// factor: the drawing's output scale when its useScale is on, else 1; it multiplies the height
// and the offsets (not the border gap). Nothing is cached: every call builds the text anew.
//
// Plan-readable text (the layout's planReadableText): a text whose direction, measured in the
// current UCS, lies strictly between the layout's planReadableBias and 2π minus it is turned by
// 180 degrees with its attachment mirrored through the centre.
//
// Point codes 3 to 11: the nine points of the built text's box in its own frame, row by row from
// the top left; any other code gives (0, 0).
//
// Filing, after the base part: version (UInt32, 2), then the 22 properties in the order of the
// accessors below, each by its own filing. Version 1 has no emptyValueMode (it keeps its value);
// version 0 holds nothing more; a newer version answers eMakeMeProxy and leaves the component
// as it was.

#include "VdRsLabelEntity.h"
#include "VdSt.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyColor.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyLinetype.h"
#include "VdStPropertyString.h"
#include "VdStylesExport.h"

#include "db/AcDbMText.h"
#include "mfc/CStringArray.h"

class VD_STYLES_API VdRsLabelEntityText : public VdRsLabelEntity
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // What a token without a value becomes (emptyValueMode).
    enum EmptyValueMode : Adesk::UInt32
    {
        kEmptyValueNothing = 0,    // the empty string
        kEmptyValueNoText = 1,     // the whole text is empty
        kEmptyValueSettings = 2,   // the drawing's empty-value text ("????" by default)
        // any other value leaves the token in the text
    };

    // Anchored at anchor 0 of the labelled object, contents "Текст подписи", height 2.6,
    // attachment middle centre, no offsets, no mask, no border.
    explicit VdRsLabelEntityText(AcDbObject* owner = nullptr);
    VdRsLabelEntityText(const VdRsLabelEntityText& source);
    // The base part and the 22 properties (values and flags).
    VdRsLabelEntityText& operator=(const VdRsLabelEntityText& source);
    ~VdRsLabelEntityText() override;

    VdStPropertyString& anchorEntity();
    VdStPropertyEnum& anchorPoint();
    VdStPropertyString& contents();
    // Before the scale factor.
    VdStPropertyDouble& height();
    // Radians, added to the anchor's direction.
    VdStPropertyDouble& angle();
    VdStPropertyEnum& attachment();
    // Kept and filed; building the text does not read it.
    VdStPropertyEnum& justification();
    VdStPropertyDouble& offsetX();
    VdStPropertyDouble& offsetY();
    VdStPropertyColor& color();
    // -1 by layer, -2 by block.
    VdStPropertyEnum& lineweight();
    VdStPropertyEnum& emptyValueMode();
    VdStPropertyBoolean& maskVisibility();
    VdStPropertyColor& maskColor();
    // Kept and filed; the mask's outline uses borderGap.
    VdStPropertyDouble& maskGap();
    // The mask in the background colour (a wipeout when the graphics are recorded).
    VdStPropertyBoolean& maskWipeout();
    VdStPropertyBoolean& borderVisibility();
    // 0 a rectangle; another value closes its short sides with half circles.
    VdStPropertyEnum& borderType();
    // Between the text's extents and the outline of mask and border; not scaled.
    VdStPropertyDouble& borderGap();
    VdStPropertyColor& borderColor();
    VdStPropertyLinetype& borderLinetype();
    VdStPropertyEnum& borderLineweight();

    // g_strObject takes the first anchor number of the feature data; a component name is
    // refused (0, nothing changed) when that component is missing or anchoring to it would
    // close a loop, else the anchor point becomes the default point code of its kind. 1 when set.
    int setAnchorEntity(const CString& name);

    void setOwnerDbObject(AcDbObject* owner) override;
    VdSt::LabelEntityType type() const override;
    VdRsLabelEntity* clone() const override;
    int isAnchor(const CString& name) const override;
    void removeAnchor(const CString& name) override;
    int checkAnchor(const CString& name) const override;
    // A new AcDbMText as drawn; null when the anchor point cannot be placed.
    AcDbEntity* acadEntity() const override;
    AcGePoint2d acadPointLocation(Adesk::UInt8 pointCode) const override;
    // The anchor's direction, normalised and turned by `angle`.
    AcGeVector2d acadDirection() const override;
    // Mask and border, then the text, on the layout's layer (or the labelled entity's) in the
    // real colour and lineweight; nothing when the component is hidden, not plotted, on a layer
    // that is off or frozen, or has no text.
    void drawEntity(AcGiWorldDraw* worldDraw, AcDbEntity* labelled) override;

    // The location point of the text: the anchor point moved by the offsets; g_ptUndefined2d
    // when it cannot be placed.
    AcGePoint2d acadTextPointLocation() const;
    // The contents with the tokens replaced.
    CString acadTextContents() const;
    // The value names and the whole tokens of the contents, in their order in the text (the
    // arrays are emptied first).
    void getValueList(CStringArray& names, CStringArray& tokens) const;
    // The text built at the origin along the X axis, without the plan-readable turn.
    AcDbMText* acadEntityLocal() const;
    // The width of acadEntityLocal's text.
    double acadTextWidth() const;

    // The host's attachment point of an attachment (the value + 1).
    static AcDbMText::AttachmentPoint convertAttachmentPointFromVdToAc(VdSt::TextAttachmentType attachment);
    // The attachment mirrored through the centre (top left and bottom right swap, the centre
    // stays); values outside 1..9 are answered unchanged.
    static AcDbMText::AttachmentPoint convertAttachmentPointForReadable(AcDbMText::AttachmentPoint attachment);

protected:
    // For a labelled graph that runs reversed: a text along the X axis swaps left and right,
    // one across it (rotation ±π/2) swaps top and bottom; then a non-zero offsetX moves the
    // text back by twice its scaled value along its reference direction, so that it stands at
    // -offsetX.
    void convertTextForReverse(AcDbMText* text) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    // Builds the text at the location along the direction, or (local) at the origin along X.
    AcDbMText* buildText(bool local) const;
    // The reverse conversion; a local text's reference direction is the X axis.
    void reverseText(AcDbMText* text, bool local) const;

    VdStPropertyString m_anchorEntity;
    VdStPropertyEnum m_anchorPoint;
    VdStPropertyString m_contents;
    VdStPropertyDouble m_height;
    VdStPropertyDouble m_angle;
    VdStPropertyEnum m_attachment;
    VdStPropertyEnum m_justification;
    VdStPropertyDouble m_offsetX;
    VdStPropertyDouble m_offsetY;
    VdStPropertyColor m_color;
    VdStPropertyEnum m_lineweight;
    VdStPropertyEnum m_emptyValueMode;
    VdStPropertyBoolean m_maskVisibility;
    VdStPropertyColor m_maskColor;
    VdStPropertyDouble m_maskGap;
    VdStPropertyBoolean m_maskWipeout;
    VdStPropertyBoolean m_borderVisibility;
    VdStPropertyEnum m_borderType;
    VdStPropertyDouble m_borderGap;
    VdStPropertyColor m_borderColor;
    VdStPropertyLinetype m_borderLinetype;
    VdStPropertyEnum m_borderLineweight;
};
