#pragma once
// A water inlet: a well kind with a rectangular body (type 0) or a rectangular body with a
// grate of bars every 0.5 drawing units (any other type). The body is shifted across its axis
// by offset percent of half its cross size. Its net draws it through draw2d and draw3d;
// worldDraw draws nothing.
//
// Filing: the well record, then Int16 version 1 (always present), Int16 offset and Int32
// type. A version above 1 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbShaft.h"

class VD_NETOBJECTS_API VdDbWaterInlet : public VdDbShaft
{
public:
    explicit VdDbWaterInlet(VdDbNet* ownerNet);
    VdDbWaterInlet(const VdDbWaterInlet& source) = default;
    VdDbWaterInlet& operator=(const VdDbWaterInlet& source) = default;
    ~VdDbWaterInlet() override;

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
    double getOffset() const { return m_nOffset; }
    // Clamped to -100 .. 100.
    void setOffset(short offset);
    short versionVdDbWaterInlet() const { return m_nVersionInlet; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);
    // The body's shift across its axis in drawing units: offset * B / 200.
    double shift() const;

    short m_nVersionInlet = 1;
    int m_nType = 1;
    short m_nOffset = 0;
};
