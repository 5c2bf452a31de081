#pragma once
// A storm-water collector: a well kind with a rectangular body (type 0), a rectangular body
// with a grate (type 1) or a circular body with a grid (type 2 and up). The rectangle is the
// drawing chamber size (drawing units, along the axis and across it) turned by the axis
// angle. Its net draws it through draw2d and draw3d; worldDraw draws nothing.
//
// Filing: the well record, then Int16 version 1 (always present) and Int32 type. A version
// above 1 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbShaft.h"

class VD_NETOBJECTS_API VdDbStormCollector : public VdDbShaft
{
public:
    explicit VdDbStormCollector(VdDbNet* ownerNet);
    VdDbStormCollector(const VdDbStormCollector& source) = default;
    VdDbStormCollector& operator=(const VdDbStormCollector& source) = default;
    ~VdDbStormCollector() override;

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

    int getType() const { return m_nType; }
    void setType(int type);
    short versionVdDbStormCollector() const { return m_nVersionCollector; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    short m_nVersionCollector = 1;
    int m_nType = 0;
};
