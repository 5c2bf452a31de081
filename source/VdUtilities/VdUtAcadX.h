#pragma once
// Drives the editor as a user command would for the few things the modules do through the
// application rather than the drawing database: zooming the current view, regenerating,
// reading the corners of the view, and inserting a block reference, a text or a multiline text
// into the active space of the document that was current when the object was made.
//
// Points are in the WCS. The active space is model space when TILEMODE is 1 or model space
// inside a floating viewport of the layout is active, else paper space.

#include "VdUtilitiesExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class AcApDocument;
class AcDbEntity;

class VD_UTILITIES_API VdUtAcadX : public CObject
{
public:
    VdUtAcadX();
    ~VdUtAcadX() override;
    VdUtAcadX(const VdUtAcadX&) = delete;
    VdUtAcadX& operator=(const VdUtAcadX&) = delete;

    // The view showing the window between the corners (first lower left, second upper right).
    void ZoomWindow(AcGePoint3d lowerLeft, AcGePoint3d upperRight);
    // The view about the centre with the height in drawing units; exactly 0 keeps the current
    // height (VIEWSIZE).
    void ZoomCenter(AcGePoint3d center, double height);
    // The view around everything drawn in the active space.
    void ZoomExtents();
    // Regenerates every viewport of the document.
    void Regen();
    // 1 with the upper left and lower right corners of the current view (WCS); 0 when a
    // system variable of the view cannot be read.
    int getScreenCorners(AcGePoint3d& upperLeft, AcGePoint3d& lowerRight) const;
    // Shows model space in the layout's floating viewport of that ObjectID (its id's asOldId)
    // about the centre (WCS, z 0) at the scale (paper units per model unit), turned so that
    // the UCS X axis runs to the right; paper space is active afterwards. 1, or 0 (nothing
    // changed) when the id is no viewport of the layout, TILEMODE is 1, or the scale is not
    // above 0.
    int ZoomCenterInPViewPort(Adesk::Int64 viewportId, AcGePoint2d center, double scale);

    // A reference to the block at the point, turned by the rotation (radians) and scaled;
    // its attributes take the definitions' defaults. The colour is a colour text ("-1" keeps
    // the colour the entity got), or an index (-1 keeps it); an empty layer name keeps the
    // current layer; a non-empty style name gives the attributes that text style. The new
    // entity's id, null when the block does not exist or the entity cannot be added.
    AcDbObjectId InsertBlock(const CString& blockName, AcGePoint3d point, double rotation, AcGeScale3d scale,
                             CString color, const CString& layer, const CString& textStyle);
    AcDbObjectId InsertBlock(const CString& blockName, AcGePoint3d point, double rotation, AcGeScale3d scale,
                             int color, const CString& layer, const CString& textStyle);
    // A single-line text of the height at the point, turned by the rotation (radians); colour,
    // layer as for InsertBlock; a non-empty style name gives it that text style. The width
    // factor and obliquing angle are its style's.
    AcDbObjectId InsertText(const CString& text, AcGePoint3d point, double height, double rotation,
                            CString color, const CString& layer, const CString& textStyle);
    AcDbObjectId InsertText(const CString& text, AcGePoint3d point, double height, double rotation, int color,
                            const CString& layer, const CString& textStyle);
    // A multiline text (no wrapping width, attached at its top left) at the point, of the text
    // height, turned by the rotation (radians), on a background fill whose frame is the text's
    // own (scale factor 1); colour text, layer and style as for InsertText. The id, null when
    // it cannot be added.
    AcDbObjectId InsertMText(const CString& text, AcGePoint3d point, double height, double rotation,
                             CString color, const CString& layer, const CString& textStyle);

private:
    // Appends the entity to the active space and gives it colour, layer, style and rotation;
    // the id, or null (the entity deleted) when it cannot be appended.
    AcDbObjectId appendToActiveSpace(AcDbEntity* entity, const CString* colorText, int colorIndex,
                                     const CString& layer);

    AcApDocument* m_pDocument = nullptr;
};
