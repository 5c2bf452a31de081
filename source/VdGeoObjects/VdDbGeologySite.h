#pragma once
// The root of one survey site's geology: a named object that lists by id its geological
// elements, aquifers, boreholes, geology sample lines and geology extended data, carries the
// header of the survey report and keeps the result of the site analysis (the descriptive data
// that the geology mathematics builds from the boreholes' layers for the correlation of layers
// in geological sections).
//
// Lists: append adds an id unless listed; remove takes out the first occurrence. A position
// outside a list answers the null id, and removing at such a position changes nothing. The
// position (from 1) in the element and borehole lists is the number the analysis uses.
//
// Names: next-name services compare names exactly, name tests ignore case; objects that do not
// open are skipped.
//
// Erase and unerase: every listed child that opens is erased (or unerased) with the site as its
// parent for erase, so the children leave the site's lists alone; an unerase opens the erased
// children to bring them back.
//
// Filing (after the styled object's record): version (UInt32, 2), number (UInt32), organisation,
// object full name, object drawing name, document sign, report number, authors (String), start
// and end of works (the host's date filing), sheet nomenclature, report holder, geomorphology,
// objective (String); the element, aquifer, borehole and sample line lists (Int32 count, then
// hard pointer ids; the aquifers as hard ownership ids); the 3-D model and analysed flags
// (Boolean); the descriptive records (Int32 count, each five Int32 in the order first, third,
// second, fifth, fourth of the record), the descriptive points (the host's point-array filing),
// the contents records (Int32 count, each three Int32); version 2 adds the extended data list.
// Version 1 leaves the extended data list as it was; version 0 reads nothing more; a newer
// version answers 301. Counts are checked against what the record still holds.

#include "VdGeoObjectsExport.h"

#include "VdDbStyleObject.h"
#include "VdGeGeology.h"

#include "db/AcDbDate.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

class VD_GEOOBJECTS_API VdDbGeologySite : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySite);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    VdDbGeologySite();
    VdDbGeologySite(const VdDbGeologySite& source);
    VdDbGeologySite& operator=(const VdDbGeologySite& source);
    ~VdDbGeologySite() override;

    // --- elements ---
    int elementCount() const;
    AcDbObjectId elementAt(int index) const;
    void elementAppend(const AcDbObjectId& id);
    void elementRemoveAt(int index);
    void elementRemove(const AcDbObjectId& id);
    void elementRemoveAll();
    void elementObjectIdArray(AcDbObjectIdArray& ids) const;

    // --- aquifers ---
    int aquiferCount() const;
    AcDbObjectId aquiferAt(int index) const;
    void aquiferAppend(const AcDbObjectId& id);
    void aquiferRemoveAt(int index);
    void aquiferRemove(const AcDbObjectId& id);
    void aquiferRemoveAll();
    void aquiferObjectIdArray(AcDbObjectIdArray& ids) const;

    // --- boreholes ---
    int boreholeCount() const;
    AcDbObjectId boreholeAt(int index) const;
    void boreholeAppend(const AcDbObjectId& id);
    void boreholeRemoveAt(int index);
    void boreholeRemove(const AcDbObjectId& id);
    void boreholeRemoveAll();
    void boreholeObjectIdArray(AcDbObjectIdArray& ids) const;

    // --- geology sample lines ---
    int sampleLineCount() const;
    AcDbObjectId sampleLineAt(int index) const;
    void sampleLineAppend(const AcDbObjectId& id);
    void sampleLineRemoveAt(int index);
    void sampleLineRemove(const AcDbObjectId& id);
    void sampleLineRemoveAll();
    void sampleLineObjectIdArray(AcDbObjectIdArray& ids) const;

    // --- extended data objects ---
    int extendedDataCount() const;
    AcDbObjectId extendedDataAt(int index) const;
    void extendedDataAppend(const AcDbObjectId& id);
    void extendedDataRemoveAt(int index);
    void extendedDataRemove(const AcDbObjectId& id);
    void extendedDataRemoveAll();
    void extendedDataObjectIdArray(AcDbObjectIdArray& ids) const;

    // --- Names ---
    // The last listed element (borehole) whose name equals the name exactly; null when none.
    AcDbObjectId elementAt(const CString& name) const;
    AcDbObjectId boreholeAt(const CString& name) const;
    // 1 when a listed object has the name, ignoring case.
    int elementIsNameExist(const CString& name) const;
    int aquiferIsNameExist(const CString& name) const;
    int boreholeIsNameExist(const CString& name) const;
    int sampleLineIsNameExist(const CString& name) const;
    // The largest element name that is an integer, at least 0, plus 1 ("%i"); the base is not
    // used.
    CString elementNextName(const CString& base) const;
    // The base when no listed name equals it, else the first free "base (i)", i = 1 .. 999999
    // (999999 when all are taken).
    CString aquiferNextName(const CString& base) const;
    CString sampleLineNextName(const CString& base) const;
    // A base holding "*": each "*" replaced by the number, from *counter (or 1) up to the first
    // free name; the counter receives the number used. Otherwise the base when free, else the
    // first free "base (n)" from *counter (or 1) up; the counter is not written.
    CString boreholeNextName(const CString& base, int* counter = nullptr) const;

    // --- Report header ---
    unsigned long number() const;
    void setNumber(unsigned long number);
    CString infoOrganizationName() const;
    void setInfoOrganizationName(const CString& text);
    CString infoObjectFullName() const;
    void setInfoObjectFullName(const CString& text);
    CString infoObjectDrawingName() const;
    void setInfoObjectDrawingName(const CString& text);
    CString infoDocumentSign() const;
    void setInfoDocumentSign(const CString& text);
    CString infoReportNumber() const;
    void setInfoReportNumber(const CString& text);
    CString infoAuthors() const;
    void setInfoAuthors(const CString& text);
    AcDbDate infoStartWorkDate() const;
    void setInfoStartWorkDate(const AcDbDate& date);
    AcDbDate infoEndWorkDate() const;
    void setInfoEndWorkDate(const AcDbDate& date);
    // "DD.MM.YYYY".
    CString infoStartWorkDateString() const;
    CString infoEndWorkDateString() const;
    CString infoListNomenclature() const;
    void setInfoListNomenclature(const CString& text);
    CString infoReportHold() const;
    void setInfoReportHold(const CString& text);
    CString infoGeoMorphology() const;
    void setInfoGeoMorphology(const CString& text);
    CString infoObjective() const;
    void setInfoObjective(const CString& text);
    int is3dModelValid() const;
    void setIs3dModelValid(int valid);
    int isAnalysis() const;
    void setIsAnalysis(int analysed);

    // --- Analysis ---
    // Runs the geology mathematics over the layers of every listed borehole (in list order,
    // each borehole's layers top down). On success the three outputs are replaced and the
    // analysed flag set; any failure leaves them as they were. Answers the analysed flag after
    // the run, or 0 (nothing changed) when a listed borehole does not open.
    int analysis();
    // Appends the three outputs to the caller's arrays; 1.
    int getDescriptiveAdjectives(AcArray<DescriptiveAdjectives>& descriptive, AcArray<AcGePoint3d>& points,
                                 AcArray<ContentsList>& contents) const;
    // Sets the needs-recalculation flag of every extended data object listing the borehole; 0
    // when the borehole does not open, else 1. Works with the site open for read or write.
    int updateSampleLineByBorehole(const AcDbObjectId& boreholeId, int flag);
    int Test() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    unsigned long m_number = 1;
    CString m_organizationName;
    CString m_objectFullName;
    CString m_objectDrawingName;
    CString m_documentSign;
    CString m_reportNumber;
    CString m_authors;
    AcDbDate m_startWorkDate;
    AcDbDate m_endWorkDate;
    CString m_listNomenclature;
    CString m_reportHold;
    CString m_geoMorphology;
    CString m_objective;
    AcDbObjectIdArray m_elementIds;
    AcDbObjectIdArray m_aquiferIds;
    AcDbObjectIdArray m_boreholeIds;
    AcDbObjectIdArray m_sampleLineIds;
    AcDbObjectIdArray m_extendedDataIds;
    int m_is3dModelValid = 0;
    int m_isAnalysis = 0;
    AcArray<DescriptiveAdjectives> m_descriptive;
    AcGePoint3dArray m_descriptivePoints;
    AcArray<ContentsList> m_contents;
};
