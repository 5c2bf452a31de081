#pragma once
// A light pole: the connector vertex of a lighting cable line at which a pole with one to four
// lamps on brackets stands. The light type (0 to 8, -1 none) sets the lamps and brackets; the
// symbol turns by the rotation angle (radians, counter-clockwise from +X) and the plan symbol
// grows with its scale. All sizes are drawing units: neither the output scale nor the net's
// linetype scale enters them. While `intersected` is set the pole breaks the line.
//
// Filing: the pole's own items ahead of the connector's record: Int16 version 3, Int32 type,
// Double rotation, Double scale, Double hanger height, Double bracket size, Double scale
// again (the value kept), Boolean intersected; then the connector record. Versions 0 to 2
// lack the intersected flag (it stays 1); a net below filing version 6 stored no version item
// (version 0). A version above 3 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbConnector.h"

class VD_NETOBJECTS_API VdDbLight : public VdDbConnector
{
public:
    explicit VdDbLight(VdDbNet* ownerNet);
    VdDbLight(const VdDbLight& source) = default;
    VdDbLight& operator=(const VdDbLight& source) = default;
    ~VdDbLight() override;

    // The connector's copy; from a pole also all six fields.
    int copyFrom(VdDbVertex* other) override;
    // The connector's; from a pole also rotation, scale and intersected.
    int copyDrawingParam(VdDbVertex* other) override;
    int draw2d(AcGiWorldDraw* draw) const override;
    int draw3d(AcGiWorldDraw* draw) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    // The rotation grip (0), then the inscription grip (1).
    int getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes = nullptr,
                      AcGeVector2dArray* directions = nullptr, AcDbIntArray* kinds = nullptr,
                      AcDbIntArray* ids = nullptr) const override;
    int moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // The format text of the pole with every "%d" removed: a pole carries no number.
    CString textInscription() const override;
    TypeVertex typeVertex() const override;
    // True for 6 and 0 only: lines are not joined at a pole.
    int isKindOf(TypeVertex kind) const override;
    int isBreakEntity() const override;
    // The light type + 4 (3 for a pole without a type).
    TypeVertexNumber typeVertexNumber() const override;

    int typeLight() const { return m_nTypeLight; }
    void setTypeLight(int type);
    double angleRotation() const { return m_dAngleRotation; }
    void setAngleRotation(double angle);
    double scale() const { return m_dScale; }
    void setScale(double scale);
    int isIntersected() const { return m_bIntersected; }
    void setIntersected(int intersected);
    double hangerHeight() const { return m_dHangerHeight; }
    void setHangerHeight(double height);
    double bracketSize() const { return m_dBracketSize; }
    int setBracketSize(double size);
    short versionVdDbLight() const { return m_nVersionLight; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);
    // A plan point of the symbol given in local units of the scale.
    AcGePoint2d symbolPoint(double x, double y) const;

    int m_nTypeLight = -1;
    double m_dAngleRotation = 0.0;
    double m_dScale = 1.0;
    int m_bIntersected = 1;
    double m_dHangerHeight = 5.0;
    double m_dBracketSize = 1.0;
    short m_nVersionLight = 3;
};
