#pragma once
// The corridors module's settings object of a drawing, kept under "Corridor_Settings" in the
// "Corridor_root" node of the style tree: tooltip switches, limits and templates, the automatic
// update of design sections, the default assembly style and code style set, the value formats
// of the module's quantities, the layers of new objects, the naming of corridor surfaces and
// of new subassemblies, grip switches, the scaling of section graphics by the section view,
// the limits of target offsets and the look of transient graphics.
//
// The constructor binds the 42 values to their keys in the filed order (some keys keep their
// old misspellings, which drawings carry) and gives them their constructor values; a record
// that lacks a key leaves that value as the constructor made it. createDefault sets every
// value to its default.
//
// Filing: the VdDbSettings part, then its own version (UInt32, 7); a version above 7 is
// refused with 301 and nothing is taken. A value its setter would refuse is refused on reading
// too: an extrapolation mode other than 0 and 2 keeps the value before the read, and the
// tooltip limits are taken as their absolute values.

#include "VdCorObjectsExport.h"
#include "VdCr.h"
#include "VdDbSettings.h"
#include "VdSt.h"

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;
class COleVariant;
class VdDbRedSection;
class VdDbSubassembly;
class VdStFeatureData;
class VdStValue;

class VD_COROBJECTS_API VdDbSettingsCorridor : public VdDbSettings
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSettingsCorridor);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 7
    };
    // The value kind of the slope format; the values layer has no such kind of its own.
    static constexpr int kValueSlope = 13;

    // The database is not used: the values do not depend on it.
    explicit VdDbSettingsCorridor(AcDbDatabase* db = nullptr);
    // Binds its own members, then copies the values.
    VdDbSettingsCorridor(const VdDbSettingsCorridor& source);
    ~VdDbSettingsCorridor() override;
    // Copies the 42 values (target open for write).
    VdDbSettingsCorridor& operator=(const VdDbSettingsCorridor& source);

    // Needs write access; sets every value to its default (setDefaultVersion1).
    void createDefault(AcDbDatabase* db) override;
    // The defaults: the standard assembly style and code style set of the drawing's style tree
    // (null where the folder is missing, does not open or lacks "Стандартный"), the default
    // formats, layers, templates and switches.
    void setDefaultVersion1(AcDbDatabase* db);
    // Needs write access and changes nothing.
    void upgradeDefault(AcDbDatabase* db);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    int showSubassemblyTooltip() const;
    void setShowSubassemblyTooltip(int show);
    int showRedSectionTooltip() const;
    void setShowRedSectionTooltip(int show);
    CString subassemblyTooltipContent() const;
    void setSubassemblyTooltipContent(const CString& content);
    CString redSectionTooltipContent() const;
    void setRedSectionTooltipContent(const CString& content);
    int updateAutomatically() const;
    void setUpdateAutomatically(int update);

    // The code style set for 15, the assembly style for 51; null for every other type, whose
    // setter changes nothing.
    AcDbObjectId styleId(VdCr::StyleType type) const;
    void setStyleId(VdCr::StyleType type, const AcDbObjectId& id);

    // The format of a value kind: 0 integer, 1 string, 2 double, 3 distance, 4 coordinate,
    // 5 elevation, 6 angle, 7 direction, 8 area, 10 grade, 11 station, 13 slope. Every other
    // kind (9 volume, 12 paper...) has none: empty, and the setter changes nothing.
    CString valueFormat(VdSt::ValueType type) const;
    void setValueFormat(VdSt::ValueType type, const CString& format);

    // The assembly layer for 0 (subassemblies) and 1 (assemblies), the design-section layer for
    // 2; empty for every other type, whose setter changes nothing.
    CString layerName(VdCr::ObjectType type) const;
    void setLayerName(VdCr::ObjectType type, const CString& layer);

    int deleteRealSurfaceWithSufrfaceDescription() const;
    void setDeleteRealSurfaceWithSufrfaceDescription(int value);
    int deleteRealSurfaceWithSufrfaceDescriptionEdit() const;
    void setDeleteRealSurfaceWithSufrfaceDescriptionEdit(int value);
    // The limits store the absolute value of their argument.
    int numMaxSubassemblyStrings() const;
    void setNumMaxSubassemblyStrings(int count);
    int numMaxRedSectionStrings() const;
    void setNumMaxRedSectionStrings(int count);
    int showSubassemblyGripPoints() const;
    void setShowSubassemblyGripPoints(int show);
    int showRedSectionGripPoints() const;
    void setShowRedSectionGripPoints(int show);
    VdCr::ScaleType scaleTypeHatch() const;
    void setScaleTypeHatch(VdCr::ScaleType type);
    VdCr::ScaleType scaleTypeLine() const;
    void setScaleTypeLine(VdCr::ScaleType type);
    VdCr::ScaleType scaleTypeLabel() const;
    void setScaleTypeLabel(VdCr::ScaleType type);
    CString surfaceNamePrefix() const;
    void setSurfaceNamePrefix(const CString& prefix);
    CString surfaceNameSeparator() const;
    void setSurfaceNameSeparator(const CString& separator);
    // Metres: the largest offset a target may take to the left (negative offsets) and to the
    // right.
    double targetOffsetMaxDistanceLeft() const;
    void setTargetOffsetMaxDistanceLeft(double distance);
    double targetOffsetMaxDistanceRight() const;
    void setTargetOffsetMaxDistanceRight(double distance);
    CString subassemblyNameContent() const;
    void setSubassemblyNameContent(const CString& content);
    // Only 0 and 2 are taken (answer 1); any other mode is refused with 0 and changes nothing.
    int surfaceCalculationExtrapolateType() const;
    int setSurfaceCalculationExtrapolateType(int type);
    VdCr::CorridorBorderShowType transientCorridorBorderShowType() const;
    void setTransientCorridorBorerShowType(VdCr::CorridorBorderShowType type);
    int transientCorridorBorderColor() const;
    void setTransientCorridorBorderColor(int color);
    AcDb::LineWeight transientCorridorBorderWeight() const;
    void setTransientCorridorBorderWeight(AcDb::LineWeight weight);
    int transientSampleLineShow() const;
    void setTransientSampleLineShow(int show);
    int transientSampleLineColor() const;
    void setTransientSampleLineColor(int color);
    AcDb::LineWeight transientSampleLineWeight() const;
    void setTransientSampleLineWeight(AcDb::LineWeight weight);

    // The six-line tooltip template and the name template of new subassemblies that the
    // defaults give.
    static CString defaultTooltipContent();
    static CString defaultSubassemblyNameContent();

    // --- Names and tooltips from the templates ---
    // The templates' tokens are filled from one module-wide set of value slots (not
    // re-entrant): each call overwrites the slots it needs, the others keep the previous
    // call's values.
    //
    // The name proposed for a subassembly about to join the assembly: the name template with
    // the kind's display name, the library item name, the direction ("Серединный" when empty)
    // and a counter from 1, raised while the assembly has a subassembly of that name; it stops
    // at 100, or when the template ignores the counter (the name stays the same), and may then
    // still be taken.
    CString formatSubassemblyName(const CString& libraryItemName, const CString& typeName, const CString& direction,
                                  const AcDbObjectId& assemblyId) const;
    // The tooltip of the subassembly's point or link under the graphics marker; empty when the
    // marker names none.
    CString formatSubassemblyTooltip(VdDbSubassembly* subassembly, int marker) const;
    // The tooltip of the design section's point or link under the marker, looked up by number
    // in the assembly-level elements (no subassembly) or in the subassembly's own result;
    // empty when the marker names none or the subassembly does not open.
    CString formatRedSectionTooltip(VdDbRedSection* section, int marker) const;
    // Empty the feature data, install layout_FeatureGetValue and append the value prototypes
    // of the name template or of the tooltip templates.
    void connectToViewNameData(VdStFeatureData& data) const;
    void connectToSubassemblyTooltipData(VdStFeatureData& data) const;
    void connectToRedSectionTooltipData(VdStFeatureData& data) const;
    // Answers every token of the templates from its slot, always 1; another name leaves the
    // value untouched.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    void registerValues();
    void copyValues(const VdDbSettingsCorridor& source);
    // The member holding the format of a value kind; null for a kind without one.
    static CString VdDbSettingsCorridor::*formatMember(int type);

    int m_showSubassemblyTooltip = 1;
    int m_showRedSectionTooltip = 1;
    CString m_subassemblyTooltipContent;
    CString m_redSectionTooltipContent;
    int m_updateAutomatically = 1;
    AcDbObjectId m_assemblyStyleId;
    AcDbObjectId m_styleSetId;
    CString m_formatDouble;
    CString m_formatDistance;
    CString m_formatInteger;
    CString m_formatString;
    CString m_formatCoordinate;
    CString m_formatElevation;
    CString m_formatAngle;
    CString m_formatDirection;
    CString m_formatArea;
    CString m_formatGrade;
    CString m_formatStation;
    CString m_formatSlope;
    CString m_layerAssembly;
    CString m_layerRedSection;
    CString m_subassemblyNameContent;
    int m_deleteRealSurface = 1;
    int m_deleteRealSurfaceEdit = 1;
    int m_numMaxSubassemblyStrings = 2;
    int m_numMaxRedSectionStrings = 2;
    int m_showSubassemblyGripPoints = 1;
    int m_showRedSectionGripPoints = 1;
    // The scale types and the enumerated transient values are held as the integers they are
    // filed as.
    int m_scaleTypeHatch = VdCr::kScaleNone;
    int m_scaleTypeLabel = VdCr::kScaleNone;
    int m_scaleTypeLine = VdCr::kScaleNone;
    CString m_surfacePrefix;
    CString m_surfaceSeparator;
    double m_targetOffsetMaxDistanceLeft = 100.0;
    double m_targetOffsetMaxDistanceRight = 100.0;
    int m_surfaceExtrapolateType = 2;
    int m_transientBorderShowType = 1;
    int m_transientBorderColor = 1;
    int m_transientBorderWeight = AcDb::kLnWt060;
    int m_transientSampleLineShow = 1;
    int m_transientSampleLineColor = 5;
    int m_transientSampleLineWeight = AcDb::kLnWt060;
};
