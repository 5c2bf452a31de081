#pragma once
// A named view, of model space or of a paper space.

#include "db/AcDbAbstractViewTableRecord.h"

class AcDbViewTableRecord : public AcDbAbstractViewTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);
    AcDbViewTableRecord();
    ~AcDbViewTableRecord() override;

    bool isPaperspaceView() const;
    void setIsPaperspaceView(bool paperspace);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    bool m_paperspace = false;
};
