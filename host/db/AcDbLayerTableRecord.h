#pragma once
// A layer: visibility (off, frozen), lock, plotting, and the colour, linetype and line weight
// its ByLayer entities take.

#include "db/AcCmColor.h"
#include "db/AcDbSymbolTableRecord.h"

class AcDbLayerTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
    AcDbLayerTableRecord();
    ~AcDbLayerTableRecord() override;

    bool isOff() const;
    void setIsOff(bool off);
    bool isFrozen() const;
    Acad::ErrorStatus setIsFrozen(bool frozen);
    bool isLocked() const;
    void setIsLocked(bool locked);
    bool isPlottable() const;
    Acad::ErrorStatus setIsPlottable(bool plottable);
    bool isHidden() const;
    Acad::ErrorStatus setIsHidden(bool hidden);
    // Default: ACI 7.
    AcCmColor color() const;
    void setColor(const AcCmColor& color);
    AcCmEntityColor entityColor() const;
    // Default: null; the layer table gives a layer added without one the Continuous linetype.
    AcDbObjectId linetypeObjectId() const;
    void setLinetypeObjectId(AcDbObjectId id);
    // Default: kLnWtByLwDefault. eInvalidInput for a weight that is not a standard one.
    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
    // A copy (free it with acutDelString); empty when none.
    ACHAR* description() const;
    Acad::ErrorStatus setDescription(const ACHAR* text);
    // The host's drawings know one plot style, "Normal" (they have no named plot style
    // tables): a layer's plot style name is always "Normal" (a copy: free it with
    // acutDelString), and setPlotStyleName accepts that name in any case and refuses any other
    // with eKeyNotFound (a null or empty name: eInvalidInput).
    ACHAR* plotStyleName() const;
    Acad::ErrorStatus setPlotStyleName(const ACHAR* name);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcCmColor m_color;
    AcDbObjectId m_linetype;
    std::wstring m_description;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
    bool m_off = false;
    bool m_frozen = false;
    bool m_locked = false;
    bool m_plottable = true;
    bool m_hidden = false;
};
