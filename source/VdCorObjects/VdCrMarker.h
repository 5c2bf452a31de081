#pragma once
// The marker of a corridor point style and of a corridor assembly style: its fields, the rule
// that turns its size into drawing units, the drawing of the base marker (dot, plus, cross,
// tick) and of the additional marker (square, circle or ellipse), and the filing of its ten
// fields. The two styles hold one each and draw through it.
//
// Marker geometry lies in marker coordinates around (0, 0), turned counter-clockwise by the
// marker angle and moved to the position, at the position's elevation. The plus and the cross
// reach w/2 and h/2, the tick h/2, while the square and the circle reach the full w and h.
//
// Filing, ten fields: marker type, additional marker type, rotation type (UInt8 each);
// rotation (Double, radians); individual rotation (Boolean); size type (UInt8); size
// (Double); scale (Scale3d); form (UInt8); block (hard pointer).

#include "VdCorObjectsExport.h"
#include "VdCr.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcGiWorldDraw;

class VD_COROBJECTS_API VdCrMarker
{
public:
    // The additional marker's bits.
    static constexpr unsigned char kAdditionalSquare = 1;
    static constexpr unsigned char kAdditionalCircle = 2;

    // Scale (1, 1, 1), rotation 0, no block, the rotation type 0 and no individual rotation.
    VdCrMarker(VdCr::MarkerType type, unsigned char additionalType, VdCr::MarkerSizeType sizeType, double size);

    VdCr::MarkerType markerType() const { return static_cast<VdCr::MarkerType>(m_type); }
    void setMarkerType(VdCr::MarkerType type) { m_type = type; }
    unsigned char additionalMarkerType() const { return m_additionalType; }
    void setAdditionalMarkerType(unsigned char type) { m_additionalType = type; }
    VdCr::MarkerRotationType markerRotationType() const { return static_cast<VdCr::MarkerRotationType>(m_rotationType); }
    void setMarkerRotationType(VdCr::MarkerRotationType type) { m_rotationType = type; }
    // Radians.
    double markerRotation() const { return m_rotation; }
    void setMarkerRotation(double rotation) { m_rotation = rotation; }
    int useIndividualMarkerRotation() const { return m_individualRotation; }
    void setUseIndividualMarkerRotation(int use) { m_individualRotation = use; }
    VdCr::MarkerSizeType markerSizeType() const { return static_cast<VdCr::MarkerSizeType>(m_sizeType); }
    void setMarkerSizeType(VdCr::MarkerSizeType type) { m_sizeType = type; }
    double markerSize() const { return m_size; }
    // Whether the size may be taken: never a negative one (nor a NaN).
    static bool isSizeValid(double size) { return size >= 0.0; }
    void setMarkerSize(double size) { m_size = size; }
    AcGeScale3d markerScale() const { return m_scale; }
    void setMarkerScale(double x, double y, double z) { m_scale.set(x, y, z); }
    VdCr::MarkerFormType markerForm() const { return static_cast<VdCr::MarkerFormType>(m_form); }
    void setMarkerForm(VdCr::MarkerFormType form) { m_form = form; }
    AcDbObjectId markerBlock() const { return m_block; }
    void setMarkerBlock(const AcDbObjectId& block) { m_block = block; }
    // Whether the id names a block of the host's working database (whose block table opens).
    static bool isBlockOfWorkingDatabase(const AcDbObjectId& block);

    // The marker's height and width in drawing units: 1 and both set for the size types 0 to
    // 3; 0 and nothing set when VIEWSIZE cannot be read (type 2) and for any other size type,
    // which has no size.
    int getMarkerSize(double& height, double& width) const;

    // The whole marker at the position: without a context nothing (1); form 0 a platform point
    // turned by the rotation (the drawing's own point display); form 1 the base marker, then
    // the additional one, stopping with 0 at the first that answers 0; any other form nothing
    // (1). The two drawers are the style's own, so a derived style can replace them.
    template <class BaseDrawer, class AdditionalDrawer>
    int drawMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context, BaseDrawer base,
                   AdditionalDrawer additional) const
    {
        if (context == nullptr)
            return 1;
        if (m_form == VdCr::kMarkerFormPoint)
            return drawPlatformPoint(position, rotation, context);
        if (m_form != VdCr::kMarkerFormDrawn)
            return 1;
        if (base(position, rotation, context) == 0)
            return 0;
        return additional(position, rotation, context) == 0 ? 0 : 1;
    }
    // 1 when drawn (or nothing to draw), 0 when the size is unavailable or the regeneration
    // was aborted.
    int drawBaseMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const;
    // 1 unless the size is unavailable (0; a failed square leaves the circle undrawn). The
    // circle, a platform ellipse, is drawn with the properties the traits hold.
    int drawAdditionalMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const;

    // The ten fields as filed.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Whole or not at all: the fields change only when all ten were read and the size is one
    // the setter takes (else eFilerError).
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    int drawPlatformPoint(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const;
    // Strokes with the fill type held at "never" while dragging and "always" otherwise;
    // 0 when one of them reported an aborted regeneration.
    int drawStrokes(const AcGePoint3d& position, double angle, AcGiWorldDraw* context, const AcGePoint3d* ends,
                    int strokeCount) const;

    int m_type;
    unsigned char m_additionalType;
    int m_rotationType = VdCr::kMarkerRotationAbsolute;
    double m_rotation = 0.0;
    int m_individualRotation = 0;
    int m_sizeType;
    double m_size;
    AcGeScale3d m_scale{1.0, 1.0, 1.0};
    int m_form = VdCr::kMarkerFormDrawn;
    AcDbObjectId m_block;
};
