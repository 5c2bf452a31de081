#pragma once
// A dock (pipe support) at a vertex: a connector kind drawn in plan as a rectangle of its
// drawn size (drawing units, A along the axis, B across) turned by the axis angle, and in
// 3-D as a stem and a deck. Its height doubles as the pipe elevation at its vertex. The
// number kind is 23 for dock type 1, else 18.
//
// Filing: the connector record, Int16 version 2, Double height, Double size A and B,
// Vector2d axis, Double drawn size A and B, Boolean dock type (version 2 only). A version
// above 2 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbConnector.h"

class VD_NETOBJECTS_API VdDbDock : public VdDbConnector
{
public:
    // Calls setHeight(1.0), which sets the pipe elevation at the vertex when the net has it.
    explicit VdDbDock(VdDbNet* ownerNet);
    VdDbDock(const VdDbDock& source) = default;
    VdDbDock& operator=(const VdDbDock& source) = default;
    ~VdDbDock() override;

    int copyFrom(VdDbVertex* other) override;
    int copyDrawingParam(VdDbVertex* other) override;
    int worldDraw(AcGiWorldDraw* draw) override;
    int draw2d(AcGiWorldDraw* draw) const override;
    int draw3d(AcGiWorldDraw* draw) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    int getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes = nullptr,
                      AcGeVector2dArray* directions = nullptr, AcDbIntArray* kinds = nullptr,
                      AcDbIntArray* ids = nullptr) const override;
    int moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    TypeVertexNumber typeVertexNumber() const override;
    virtual int isNeedExtGripPoint() const;

    // Stores the height and sets the pipe elevation at this vertex to it.
    void setHeight(double height);
    double getHeight() const { return m_dHeight; }
    // Either below 0 ignored.
    void setDockSize(double a, double b);
    void getDockSize(double& a, double& b) const;
    // Either below 0 ignored; the inscription vector stays.
    void setDockDrawSize(double a, double b);
    void getDockDrawSize(double& a, double& b) const;
    void setVectorAxis(const AcGeVector2d& axis);
    AcGeVector2d vectorAxis() const { return m_vecAxis; }
    void setTypeStay(int type);
    int getTypeStay() const { return m_nTypeStay; }
    short versionVdDbDock() const { return m_nVersionDock; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    double m_dHeight = 1.0;
    double m_dSizeA = 2.0;
    double m_dSizeB = 2.0;
    double m_dDrawA = 2.0;
    double m_dDrawB = 2.0;
    AcGeVector2d m_vecAxis{1.0, 0.0};
    int m_nTypeStay = 1;
    short m_nVersionDock = 2;
};
