#pragma once
// A layout: the paper-space sheet a block table record stands for (its layout id names it),
// with the layout's name and its plot rotation, the quarter turns (counter-clockwise) by which
// the sheet is turned when plotted. Objects that draw upright texts turn them back by it while
// a plot is generated.
//
// DWG: the object part, version (UInt32, 1), plot rotation (Int16, 0..3), name (String), block
// table record (soft pointer). A newer version answers eMakeMeProxy and changes nothing, as
// does a rotation outside 0..3 (eInvalidInput).
// DXF: 100 AcDbPlotSettings, 73 plot rotation; 100 AcDbLayout, 1 name, 330 block table record.

#include "db/AcDbObject.h"

#include <string>

class AcDbLayout : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLayout);

    enum PlotRotation
    {
        k0degrees = 0,
        k90degrees = 1,
        k180degrees = 2,
        k270degrees = 3
    };

    AcDbLayout();
    ~AcDbLayout() override;

    PlotRotation plotRotation() const;
    // eInvalidInput outside 0..3, nothing changed.
    Acad::ErrorStatus setPlotRotation(PlotRotation rotation);
    Acad::ErrorStatus getLayoutName(const ACHAR*& name) const;
    Acad::ErrorStatus setLayoutName(const ACHAR* name);
    AcDbObjectId getBlockTableRecordId() const;
    Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId id);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    PlotRotation m_plotRotation = k0degrees;
    std::wstring m_name;
    AcDbObjectId m_blockTableRecordId;
};
