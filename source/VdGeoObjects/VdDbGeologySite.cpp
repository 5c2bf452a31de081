/*
 * Keeps a geological site as a database object: its report header, five lists of object ids, and
 * the results of its last analysis. The lists hold ids alone, so names, layers and positions are
 * read by opening the listed objects at the time of the call. An object that does not open is
 * passed over by the name searches but stops the analysis. The analysis turns the boreholes into
 * flat arrays numbered by list position and keeps what the calculation returns, for other code to
 * fetch and for the file. Erasing or unerasing the site carries over to the listed objects. The
 * filing pair must write and read the same fields in the same order.
 */
#include "VdDbGeologySite.h"

#include "VdDbGeologyAquifer.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdRsGeologyBoreholeElement.h"
#include "vdgoFiling.h"
#include "vdgoNames.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"
#include "vdutMessages.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcGeDwgIO.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"
#include "win/WinHost.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

VD_ACRX_DEFINE_DESC(VdDbGeologySite)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySite, VdDbStyleObject, 29, 6, 0, []() -> AcRxObject* { return new VdDbGeologySite(); },
    ACRX_T("VDDBGEOLOGYSITE"), VDGO_APP_TEXT_NO_BLANK(L"Площадка"))

namespace vdDbGeologySite
{
// An index outside the list gives the null id, so callers may ask without checking the count
// first: with three ids, 0 to 2 answer from the list, while -1 and 3 give null.
AcDbObjectId idAt(const AcDbObjectIdArray& ids, int index)
{
    if (index < 0 || index >= ids.length())
        return AcDbObjectId::kNull;
    return ids[index];
}

// The names of the listed objects that open for read as the class, in list order.
template <class Class> std::vector<CString> namesOf(const AcDbObjectIdArray& ids)
{
    std::vector<CString> names;
    names.reserve(static_cast<size_t>(ids.length()));
    for (int i = 0; i < ids.length(); ++i)
    {
        AcDbObjectPointer<Class> object(ids[i], AcDb::kForRead);
        // An id that does not open leaves no gap, so a position in the result need not be the same
        // position in the id list.
        if (object.openStatus() == Acad::eOk)
            names.push_back(object->name());
    }
    return names;
}

// The names for exact lookups: each candidate of a next-name search is one lookup, so the search
// stays linear in the names however many candidates are taken.
using NameSet = std::unordered_set<std::wstring>;

// Equal names fall together into one entry, which is enough because the set is asked only whether
// a name is present.
NameSet nameSet(const std::vector<CString>& names)
{
    NameSet set;
    set.reserve(names.size());
    for (const CString& name : names)
        set.insert(name.GetString());
    return set;
}

// Case counts here: with "BH-1" listed, "bh-1" is still free as a next name.
bool holdsExactly(const NameSet& names, const CString& name)
{
    return names.count(name.GetString()) != 0;
}

// Ignores case, unlike holdsExactly, and walks the names one by one. That suits a single question,
// where building a set would gain nothing.
bool holdsNoCase(const std::vector<CString>& names, const CString& name)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const CString& held) { return held.CompareNoCase(name) == 0; });
}

// The last listed object whose name equals the name exactly.
template <class Class> AcDbObjectId lastNamed(const AcDbObjectIdArray& ids, const CString& name)
{
    // Stays the null id when no listed object has the name.
    AcDbObjectId found;
    for (int i = 0; i < ids.length(); ++i)
    {
        AcDbObjectPointer<Class> object(ids[i], AcDb::kForRead);
        // The walk goes on after a match, so a later one replaces it: of two boreholes named alike
        // at positions 2 and 5, the one at 5 is returned.
        if (object.openStatus() == Acad::eOk && object->name() == name)
            found = ids[i];
    }
    return found;
}

// The base when free, else the first free "base (i)" up to the last number tried.
CString nextNumberedName(const std::vector<CString>& listed, const CString& base)
{
    // The set lives until the search below has returned, which is what lets the lambda hold it by
    // reference.
    const NameSet names = nameSet(listed);
    return vdgoNextNumberedName(base, [&names](const CString& candidate)
                                { return holdsExactly(names, candidate); });
}

// Erases (or unerases) the listed objects of the class that open, with the site as their
// parent for erase. Erased objects are opened only to unerase them.
template <class Class>
void eraseChildren(VdDbGeologySite* site, const AcDbObjectIdArray& ids, Adesk::Boolean erasing)
{
    for (int i = 0; i < ids.length(); ++i)
    {
        // The third argument admits erased objects and is true only when unerasing. During an
        // erase, a child that is already erased does not open and is passed over.
        AcDbObjectPointer<Class> child(ids[i], AcDb::kForWrite, !erasing);
        // A child already in the wanted state is left alone, so an unerase does not touch a child
        // that was never erased.
        if (child.openStatus() != Acad::eOk || child->isErased() == erasing)
            continue;
        // The parent is set just for the length of the erase call and taken off again before the
        // child closes. The status of that call is not looked at, so a child that refuses does not
        // stop the walk through the others.
        child->setParentForErase(site);
        child->erase(erasing);
        child->resetParentForErase();
    }
}
} // namespace vdDbGeologySite

VdDbGeologySite::VdDbGeologySite()
{
    // A new site starts with both work dates at the moment of its creation, in local time, until
    // they are set, assigned or read from a file.
    m_startWorkDate.getLocalTime();
    m_endWorkDate.getLocalTime();
}

// Builds an empty base and leaves all copying, the base part included, to operator=, so the list
// of fields to copy is kept in one place.
VdDbGeologySite::VdDbGeologySite(const VdDbGeologySite& source) : VdDbStyleObject()
{
    *this = source;
}

// Copies field by field, so a member added to the class has to be added here too, or copies made
// by assignment and by the copy constructor will lack it.
VdDbGeologySite& VdDbGeologySite::operator=(const VdDbGeologySite& source)
{
    // Returns ahead of the write check, so assigning a site to itself needs no write access.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleObject::operator=(source);
    m_number = source.m_number;
    m_organizationName = source.m_organizationName;
    m_objectFullName = source.m_objectFullName;
    m_objectDrawingName = source.m_objectDrawingName;
    m_documentSign = source.m_documentSign;
    m_reportNumber = source.m_reportNumber;
    m_authors = source.m_authors;
    m_startWorkDate = source.m_startWorkDate;
    m_endWorkDate = source.m_endWorkDate;
    m_listNomenclature = source.m_listNomenclature;
    m_reportHold = source.m_reportHold;
    m_geoMorphology = source.m_geoMorphology;
    m_objective = source.m_objective;
    // The lists are copied as ids: both sites then refer to the same elements, boreholes and other
    // objects, and none of those is cloned.
    m_elementIds = source.m_elementIds;
    m_aquiferIds = source.m_aquiferIds;
    m_boreholeIds = source.m_boreholeIds;
    m_sampleLineIds = source.m_sampleLineIds;
    m_extendedDataIds = source.m_extendedDataIds;
    m_is3dModelValid = source.m_is3dModelValid;
    m_isAnalysis = source.m_isAnalysis;
    m_descriptive = source.m_descriptive;
    m_descriptivePoints = source.m_descriptivePoints;
    m_contents = source.m_contents;
    return *this;
}

VdDbGeologySite::~VdDbGeologySite() = default;

// ---------------------------------------------------------------------------------------------
// Lists

int VdDbGeologySite::elementCount() const
{
    assertReadEnabled();
    return m_elementIds.length();
}

AcDbObjectId VdDbGeologySite::elementAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologySite::idAt(m_elementIds, index);
}

// None of the list methods, here or for the other four lists, touches the analysis flag or the
// stored results. A caller that changes the lists has to run analysis() again for the results to
// follow.
void VdDbGeologySite::elementAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // An id already listed is not added again. Lists that come from a file or from another site do
    // not pass through this check, so code that walks them must cope with repeats, as analysis()
    // does.
    if (!m_elementIds.contains(id))
        m_elementIds.append(id);
}

void VdDbGeologySite::elementRemoveAt(int index)
{
    assertWriteEnabled();
    // An index out of range changes nothing. A removal moves the later ids down by one, so a
    // caller that removes several by index should go from the end to the start.
    if (index >= 0 && index < m_elementIds.length())
        m_elementIds.removeAt(index);
}

void VdDbGeologySite::elementRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // An id that is not listed changes nothing.
    m_elementIds.remove(id);
}

void VdDbGeologySite::elementRemoveAll()
{
    assertWriteEnabled();
    // Forgets the ids but does not erase the objects they name. The array keeps its allocated
    // memory for the next appends.
    m_elementIds.setLogicalLength(0);
}

void VdDbGeologySite::elementObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // Replaces what the caller's array held, whereas getDescriptiveAdjectives adds to it.
    ids = m_elementIds;
}

int VdDbGeologySite::aquiferCount() const
{
    assertReadEnabled();
    return m_aquiferIds.length();
}

AcDbObjectId VdDbGeologySite::aquiferAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologySite::idAt(m_aquiferIds, index);
}

// This is the one list filed with hard ownership ids. Appending here records the id alone and does
// not set the aquifer's owner.
void VdDbGeologySite::aquiferAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (!m_aquiferIds.contains(id))
        m_aquiferIds.append(id);
}

void VdDbGeologySite::aquiferRemoveAt(int index)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_aquiferIds.length())
        m_aquiferIds.removeAt(index);
}

void VdDbGeologySite::aquiferRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_aquiferIds.remove(id);
}

void VdDbGeologySite::aquiferRemoveAll()
{
    assertWriteEnabled();
    m_aquiferIds.setLogicalLength(0);
}

void VdDbGeologySite::aquiferObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_aquiferIds;
}

int VdDbGeologySite::boreholeCount() const
{
    assertReadEnabled();
    return m_boreholeIds.length();
}

AcDbObjectId VdDbGeologySite::boreholeAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologySite::idAt(m_boreholeIds, index);
}

// The position in this list, counted from 1, is the number under which analysis() passes the
// borehole to the calculation, so the order of appending matters.
void VdDbGeologySite::boreholeAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (!m_boreholeIds.contains(id))
        m_boreholeIds.append(id);
}

void VdDbGeologySite::boreholeRemoveAt(int index)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_boreholeIds.length())
        m_boreholeIds.removeAt(index);
}

// Takes the borehole off the site's list only. Extended data that contains the borehole is not
// changed here.
void VdDbGeologySite::boreholeRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_boreholeIds.remove(id);
}

void VdDbGeologySite::boreholeRemoveAll()
{
    assertWriteEnabled();
    m_boreholeIds.setLogicalLength(0);
}

void VdDbGeologySite::boreholeObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_boreholeIds;
}

int VdDbGeologySite::sampleLineCount() const
{
    assertReadEnabled();
    return m_sampleLineIds.length();
}

AcDbObjectId VdDbGeologySite::sampleLineAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologySite::idAt(m_sampleLineIds, index);
}

void VdDbGeologySite::sampleLineAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (!m_sampleLineIds.contains(id))
        m_sampleLineIds.append(id);
}

void VdDbGeologySite::sampleLineRemoveAt(int index)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_sampleLineIds.length())
        m_sampleLineIds.removeAt(index);
}

void VdDbGeologySite::sampleLineRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sampleLineIds.remove(id);
}

void VdDbGeologySite::sampleLineRemoveAll()
{
    assertWriteEnabled();
    m_sampleLineIds.setLogicalLength(0);
}

void VdDbGeologySite::sampleLineObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_sampleLineIds;
}

int VdDbGeologySite::extendedDataCount() const
{
    assertReadEnabled();
    return m_extendedDataIds.length();
}

AcDbObjectId VdDbGeologySite::extendedDataAt(int index) const
{
    assertReadEnabled();
    return vdDbGeologySite::idAt(m_extendedDataIds, index);
}

// updateSampleLineByBorehole searches this list when the borehole belongs to this site, so
// extended data missing from it would not be marked there.
void VdDbGeologySite::extendedDataAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (!m_extendedDataIds.contains(id))
        m_extendedDataIds.append(id);
}

void VdDbGeologySite::extendedDataRemoveAt(int index)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_extendedDataIds.length())
        m_extendedDataIds.removeAt(index);
}

void VdDbGeologySite::extendedDataRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_extendedDataIds.remove(id);
}

void VdDbGeologySite::extendedDataRemoveAll()
{
    assertWriteEnabled();
    m_extendedDataIds.setLogicalLength(0);
}

void VdDbGeologySite::extendedDataObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_extendedDataIds;
}

// ---------------------------------------------------------------------------------------------
// Names

AcDbObjectId VdDbGeologySite::elementAt(const CString& name) const
{
    assertReadEnabled();
    return vdDbGeologySite::lastNamed<VdDbGeologyElement>(m_elementIds, name);
}

// Needs the exact spelling, case included, and opens the listed boreholes one after another, so a
// caller with many names to look up pays for a full walk each time.
AcDbObjectId VdDbGeologySite::boreholeAt(const CString& name) const
{
    assertReadEnabled();
    return vdDbGeologySite::lastNamed<VdDbGeologyBorehole>(m_boreholeIds, name);
}

// Ignores case, while elementAt with a name does not: with "2a" listed, "2A" exists for this
// method but elementAt gives the null id for it.
int VdDbGeologySite::elementIsNameExist(const CString& name) const
{
    assertReadEnabled();
    return vdDbGeologySite::holdsNoCase(vdDbGeologySite::namesOf<VdDbGeologyElement>(m_elementIds), name) ? 1
                                                                                                          : 0;
}

int VdDbGeologySite::aquiferIsNameExist(const CString& name) const
{
    assertReadEnabled();
    return vdDbGeologySite::holdsNoCase(vdDbGeologySite::namesOf<VdDbGeologyAquifer>(m_aquiferIds), name) ? 1
                                                                                                          : 0;
}

int VdDbGeologySite::boreholeIsNameExist(const CString& name) const
{
    assertReadEnabled();
    return vdDbGeologySite::holdsNoCase(vdDbGeologySite::namesOf<VdDbGeologyBorehole>(m_boreholeIds), name)
               ? 1
               : 0;
}

int VdDbGeologySite::sampleLineIsNameExist(const CString& name) const
{
    assertReadEnabled();
    return vdDbGeologySite::holdsNoCase(vdDbGeologySite::namesOf<VdDbGeologySampleLine>(m_sampleLineIds),
                                        name)
               ? 1
               : 0;
}

// Elements are numbered, so the base is ignored and the result is one above the largest name that
// reads as an integer. Names "1", "5" and "clay" give "6": the gap from 2 to 4 is not filled, and
// a name that does not convert is skipped.
CString VdDbGeologySite::elementNextName(const CString& /*base*/) const
{
    assertReadEnabled();
    // Starting from 0 makes "1" the first name on an empty list and keeps zero and negative
    // numbers from counting.
    int largest = 0;
    for (const CString& name : vdDbGeologySite::namesOf<VdDbGeologyElement>(m_elementIds))
    {
        int value = 0;
        if (vdutStrToInt(name, value) != 0 && value > largest)
            largest = value;
    }
    CString text;
    // An element named by the largest int has no successor that fits: it stays the largest.
    text.Format(L"%i", largest < 2147483647 ? largest + 1 : largest);
    return text;
}

CString VdDbGeologySite::aquiferNextName(const CString& base) const
{
    assertReadEnabled();
    return vdDbGeologySite::nextNumberedName(vdDbGeologySite::namesOf<VdDbGeologyAquifer>(m_aquiferIds),
                                             base);
}

CString VdDbGeologySite::sampleLineNextName(const CString& base) const
{
    assertReadEnabled();
    return vdDbGeologySite::nextNumberedName(vdDbGeologySite::namesOf<VdDbGeologySampleLine>(m_sampleLineIds),
                                             base);
}

// The names are collected once; each candidate is then one lookup.
CString VdDbGeologySite::boreholeNextName(const CString& base, int* counter) const
{
    assertReadEnabled();
    const vdDbGeologySite::NameSet names =
        vdDbGeologySite::nameSet(vdDbGeologySite::namesOf<VdDbGeologyBorehole>(m_boreholeIds));
    // Without a counter the numbering starts at 1. With one it starts at the caller's number, so a
    // run of calls can go on from there instead of trying the taken numbers again.
    int number = counter != nullptr ? *counter : 1;
    // A star in the base marks the place of the number. With "BH-1" and "BH-2" listed, the base
    // "BH-*" and a counter of 1, the candidates run up to "BH-3", which is returned, and the
    // counter becomes 3.
    if (base.Find(L'*') >= 0)
    {
        CString candidate;
        for (;; ++number)
        {
            candidate = base;
            // Each turn starts again from the base because Replace overwrites the stars. It
            // replaces all of them with the same number, so "*-*" becomes "3-3" for number 3.
            candidate.Replace(L"*", vdutIntToStr(number, 0));
            if (!vdDbGeologySite::holdsExactly(names, candidate))
                break;
        }
        // The caller gets the number that was used, not the one after it. Once the new borehole is
        // listed, passing the counter back finds that name taken and moves on by one.
        if (counter != nullptr)
            *counter = number;
        return candidate;
    }
    // Without a star the plain base is tried first, and the number plays no part if it is free.
    if (!vdDbGeologySite::holdsExactly(names, base))
        return base;
    CString candidate;
    // In this form the counter only gives the start and is not written back. With "BH" and "BH
    // (1)" listed and a counter of 1, the result is "BH (2)" and the counter stays 1.
    for (;; ++number)
    {
        // Format takes variable arguments, so the cast hands it the plain character pointer that
        // %s expects instead of a class object.
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(base), number);
        if (!vdDbGeologySite::holdsExactly(names, candidate))
            return candidate;
    }
}

// ---------------------------------------------------------------------------------------------
// Report header

unsigned long VdDbGeologySite::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdDbGeologySite::setNumber(unsigned long number)
{
    assertWriteEnabled();
    // Filed as 32 bits, the full width of unsigned long on Windows.
    m_number = number;
}

// The header getters return by value, so a caller may keep the text after the site is closed.
CString VdDbGeologySite::infoOrganizationName() const
{
    assertReadEnabled();
    return m_organizationName;
}

void VdDbGeologySite::setInfoOrganizationName(const CString& text)
{
    assertWriteEnabled();
    m_organizationName = text;
}

CString VdDbGeologySite::infoObjectFullName() const
{
    assertReadEnabled();
    return m_objectFullName;
}

void VdDbGeologySite::setInfoObjectFullName(const CString& text)
{
    assertWriteEnabled();
    m_objectFullName = text;
}

CString VdDbGeologySite::infoObjectDrawingName() const
{
    assertReadEnabled();
    return m_objectDrawingName;
}

void VdDbGeologySite::setInfoObjectDrawingName(const CString& text)
{
    assertWriteEnabled();
    m_objectDrawingName = text;
}

CString VdDbGeologySite::infoDocumentSign() const
{
    assertReadEnabled();
    return m_documentSign;
}

void VdDbGeologySite::setInfoDocumentSign(const CString& text)
{
    assertWriteEnabled();
    m_documentSign = text;
}

CString VdDbGeologySite::infoReportNumber() const
{
    assertReadEnabled();
    return m_reportNumber;
}

void VdDbGeologySite::setInfoReportNumber(const CString& text)
{
    assertWriteEnabled();
    m_reportNumber = text;
}

CString VdDbGeologySite::infoAuthors() const
{
    assertReadEnabled();
    return m_authors;
}

void VdDbGeologySite::setInfoAuthors(const CString& text)
{
    assertWriteEnabled();
    m_authors = text;
}

CString VdDbGeologySite::infoListNomenclature() const
{
    assertReadEnabled();
    return m_listNomenclature;
}

void VdDbGeologySite::setInfoListNomenclature(const CString& text)
{
    assertWriteEnabled();
    m_listNomenclature = text;
}

CString VdDbGeologySite::infoReportHold() const
{
    assertReadEnabled();
    return m_reportHold;
}

void VdDbGeologySite::setInfoReportHold(const CString& text)
{
    assertWriteEnabled();
    m_reportHold = text;
}

CString VdDbGeologySite::infoGeoMorphology() const
{
    assertReadEnabled();
    return m_geoMorphology;
}

void VdDbGeologySite::setInfoGeoMorphology(const CString& text)
{
    assertWriteEnabled();
    m_geoMorphology = text;
}

CString VdDbGeologySite::infoObjective() const
{
    assertReadEnabled();
    return m_objective;
}

void VdDbGeologySite::setInfoObjective(const CString& text)
{
    assertWriteEnabled();
    m_objective = text;
}

AcDbDate VdDbGeologySite::infoStartWorkDate() const
{
    assertReadEnabled();
    return m_startWorkDate;
}

void VdDbGeologySite::setInfoStartWorkDate(const AcDbDate& date)
{
    assertWriteEnabled();
    m_startWorkDate = date;
}

AcDbDate VdDbGeologySite::infoEndWorkDate() const
{
    assertReadEnabled();
    return m_endWorkDate;
}

void VdDbGeologySite::setInfoEndWorkDate(const AcDbDate& date)
{
    assertWriteEnabled();
    m_endWorkDate = date;
}

CString VdDbGeologySite::infoStartWorkDateString() const
{
    assertReadEnabled();
    return vdgoDateString(m_startWorkDate);
}

CString VdDbGeologySite::infoEndWorkDateString() const
{
    assertReadEnabled();
    return vdgoDateString(m_endWorkDate);
}

int VdDbGeologySite::is3dModelValid() const
{
    assertReadEnabled();
    return m_is3dModelValid;
}

void VdDbGeologySite::setIs3dModelValid(int valid)
{
    assertWriteEnabled();
    // Kept as given, but filed as a boolean: a 5 set here reads back as 1. Test the flag against
    // zero rather than against 1.
    m_is3dModelValid = valid;
}

int VdDbGeologySite::isAnalysis() const
{
    assertReadEnabled();
    return m_isAnalysis;
}

// Sets the flag alone: the stored results are neither computed nor cleared. A successful
// analysis() sets it to 1 by itself.
void VdDbGeologySite::setIsAnalysis(int analysed)
{
    assertWriteEnabled();
    m_isAnalysis = analysed;
}

// ---------------------------------------------------------------------------------------------
// Analysis

int VdDbGeologySite::analysis()
{
    // Write access is needed because the calculation fills the site's own result arrays. The
    // method returns 1 when the calculation accepts the data and 0 otherwise.
    assertWriteEnabled();
    // Element numbers by id, looked up once per layer.
    std::map<AcDbObjectId, int> elementNumbers;
    // Going from the end to the start makes the lowest position the last one written for a
    // repeated id: the ids A, B, A give A number 1 and B number 2.
    for (int i = m_elementIds.length() - 1; i >= 0; --i)
        elementNumbers[m_elementIds[i]] = i + 1; // the first position wins
    AcArray<BoreholeElementInfo> infos;
    AcGeIntArray numbers;
    AcGePoint3dArray positions;
    // Boreholes are numbered from 1 by list position. The layer array gets one entry per layer,
    // the other two one entry per borehole, even one without layers: boreholes with 3 and 2 layers
    // give 5 layer entries, the numbers 1 and 2, and 2 positions.
    for (int n = 1; n <= m_boreholeIds.length(); ++n)
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(m_boreholeIds[n - 1], AcDb::kForRead);
        // One borehole that does not open ends the run, since leaving it out would give a result
        // for only part of the site. Nothing stored has been touched by then, and no message is
        // shown.
        if (borehole.openStatus() != Acad::eOk)
            return 0;
        for (int i = 0; i < borehole->elementCount(); ++i)
        {
            const VdRsGeologyBoreholeElement* layer = borehole->elementAt(i);
            BoreholeElementInfo info{};
            info.borehole = n;
            info.reserved = 0;
            // find is used rather than [], which would add an entry to the map for each unlisted
            // element id it is asked about.
            const auto number = elementNumbers.find(layer->elementId());
            info.element = number != elementNumbers.end() ? number->second : 0; // 0 when not listed
            info.power = layer->power();
            infos.append(info);
        }
        numbers.append(n);
        positions.append(borehole->position());
    }
    // Work arrays that the calculation takes as arguments; their contents are dropped when the
    // method returns.
    AcGeIntArray firstScratch;
    AcGeIntArray secondScratch;
    const int code = VdGeGeology::math_CreateBoreholeDescriptiveAdjectives(
        infos, numbers, positions, m_descriptive, m_descriptivePoints, m_contents, firstScratch, secondScratch);
    // Zero alone means success. Failures come with codes of either sign, as the 2 and the -7 below
    // show, so a test for negative values would miss some.
    if (code == 0)
    {
        m_isAnalysis = 1;
        return 1;
    }
    // The outputs and the flag of the last analysis that succeeded stay; the sections go on
    // with them, so the user is told why this one was refused. Too few boreholes or layers
    // (-1, -2) is the ordinary state of a site being filled and is not reported.
    if (code != -1 && code != -2)
    {
        // Two codes get a text that names the cause: -7 for too many layers in the boreholes, and
        // 2 for a layer whose thickness is not positive or a borehole whose position is not set.
        // Other reported codes are shown by number.
        CString text;
        if (code == -7)
            text = L"Не возможно произвести анализ площадки: слишком много слоёв в выработках.";
        else if (code == 2)
            text = L"Не возможно произвести анализ площадки: в одной из выработок мощность слоя не положительна "
                   L"или положение выработки не задано.";
        else
            text.Format(L"Не возможно произвести анализ площадки: ошибка расчёта (код %d).", code);
        vdutMessage(text, MB_OK | MB_ICONWARNING, nullptr, nullptr);
    }
    return 0;
}

int VdDbGeologySite::getDescriptiveAdjectives(AcArray<DescriptiveAdjectives>& descriptive,
                                              AcArray<AcGePoint3d>& points,
                                              AcArray<ContentsList>& contents) const
{
    // Adds to the caller's arrays, so they should come in empty if only this site's results are
    // wanted. The return value is 1 even when nothing is stored; isAnalysis() tells whether there
    // has been an analysis.
    descriptive.append(m_descriptive);
    points.append(m_descriptivePoints);
    contents.append(m_contents);
    return 1;
}

// Passes the flag on to the extended data objects that go with the borehole. No sample line is
// opened, in spite of the name, and the site itself is not changed, so read access to it is
// enough. The result is 0 only when the borehole does not open.
int VdDbGeologySite::updateSampleLineByBorehole(const AcDbObjectId& boreholeId, int flag)
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(boreholeId, AcDb::kForRead);
    if (borehole.openStatus() != Acad::eOk)
        return 0;
    // The borehole finds its extended data through its site; when that is this site, which the
    // caller holds open (perhaps for write, so it cannot be opened again), its own list serves.
    AcDbObjectIdArray dataIds;
    if (borehole->geologySiteId() == objectId())
    {
        for (int i = 0; i < m_extendedDataIds.length(); ++i)
        {
            // The pointer closes its object at the end of each turn. That matters because the
            // second loop opens the same objects for write.
            AcDbObjectPointer<VdDbGeologyExtendedData> data(m_extendedDataIds[i], AcDb::kForRead);
            if (data.openStatus() == Acad::eOk && data->boreholeContains(boreholeId))
                dataIds.append(m_extendedDataIds[i]);
        }
    }
    else
        dataIds = borehole->extendedDataArray();
    // Collecting the ids first lets both sources, the site's list and the borehole's own answer,
    // share this one loop. An object that does not open for write is skipped and does not change
    // the result.
    for (int i = 0; i < dataIds.length(); ++i)
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(dataIds[i], AcDb::kForWrite);
        if (data.openStatus() == Acad::eOk)
            data->setIsNeedRecalculateSection(flag);
    }
    return 1;
}

int VdDbGeologySite::Test() const
{
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Erase

Acad::ErrorStatus VdDbGeologySite::subErase(Adesk::Boolean erasing)
{
    // The base class goes first: if it refuses, the method returns before any child has been
    // touched.
    if (const Acad::ErrorStatus es = VdDbStyleObject::subErase(erasing); es != Acad::eOk)
        return es;
    // Copies: a child's handler may not touch the lists while the site erases it, but the
    // copies keep the walk safe whatever it does.
    const AcDbObjectIdArray elements = m_elementIds;
    // The site's lists are not emptied by an erase, so a later unerase finds the same ids and can
    // bring the same children back.
    const AcDbObjectIdArray boreholes = m_boreholeIds;
    const AcDbObjectIdArray aquifers = m_aquiferIds;
    const AcDbObjectIdArray lines = m_sampleLineIds;
    const AcDbObjectIdArray data = m_extendedDataIds;
    // The same five calls serve both directions. What happens to single children does not reach
    // the result, which is eOk once the base class has agreed.
    vdDbGeologySite::eraseChildren<VdDbGeologyElement>(this, elements, erasing);
    vdDbGeologySite::eraseChildren<VdDbGeologyBorehole>(this, boreholes, erasing);
    vdDbGeologySite::eraseChildren<VdDbGeologyAquifer>(this, aquifers, erasing);
    vdDbGeologySite::eraseChildren<VdDbGeologySampleLine>(this, lines, erasing);
    vdDbGeologySite::eraseChildren<VdDbGeologyExtendedData>(this, data, erasing);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Filing

Acad::ErrorStatus VdDbGeologySite::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order of the writes is the file format, and dwgInFields reads it step by step. A new
    // field belongs at the end, together with a higher version number and a version test in the
    // reader, as was done for the extended data ids.
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The results of these writes are not checked one by one. The filer keeps an error status, and
    // the return at the end passes it on.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_number));
    filer->writeString(m_organizationName);
    filer->writeString(m_objectFullName);
    filer->writeString(m_objectDrawingName);
    filer->writeString(m_documentSign);
    filer->writeString(m_reportNumber);
    filer->writeString(m_authors);
    m_startWorkDate.dwgOut(filer);
    m_endWorkDate.dwgOut(filer);
    filer->writeString(m_listNomenclature);
    filer->writeString(m_reportHold);
    filer->writeString(m_geoMorphology);
    filer->writeString(m_objective);
    vdgoWriteIds(filer, m_elementIds, VdGoIdKind::kHardPointer);
    // Hard ownership marks the aquifers as owned by the site, while the other four lists are filed
    // as hard pointers, which refer without owning. The reader must name the same kind for each
    // list.
    vdgoWriteIds(filer, m_aquiferIds, VdGoIdKind::kHardOwnership);
    vdgoWriteIds(filer, m_boreholeIds, VdGoIdKind::kHardPointer);
    vdgoWriteIds(filer, m_sampleLineIds, VdGoIdKind::kHardPointer);
    // Any nonzero flag is stored as true, so the exact integer is not kept.
    filer->writeBoolean(m_is3dModelValid != 0);
    filer->writeBoolean(m_isAnalysis != 0);
    // The count goes ahead of its records because the reader needs it to know how many to take.
    filer->writeInt32(static_cast<Adesk::Int32>(m_descriptive.length()));
    for (int i = 0; i < m_descriptive.length(); ++i)
    {
        // The stored order of a record's integers: first, third, second, fifth, fourth.
        const DescriptiveAdjectives& record = m_descriptive[i];
        filer->writeInt32(record.borehole);
        filer->writeInt32(record.elements);
        filer->writeInt32(record.attribute1);
        filer->writeInt32(record.attribute4);
        filer->writeInt32(record.attribute3);
    }
    AcGeDwgIO::outFields(filer, m_descriptivePoints);
    filer->writeInt32(static_cast<Adesk::Int32>(m_contents.length()));
    for (int i = 0; i < m_contents.length(); ++i)
    {
        filer->writeInt32(m_contents[i].id);
        filer->writeInt32(m_contents[i].first);
        filer->writeInt32(m_contents[i].last);
    }
    // Comes last because records of versions below 2 end without it, and so the fields before it
    // read alike in both.
    vdgoWriteIds(filer, m_extendedDataIds, VdGoIdKind::kHardPointer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologySite::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // With version 0 nothing more is read, and the site keeps the fields it has.
    if (version == 0)
        return filer->filerStatus();
    // Everything is read into a copy of the fields and taken only when the whole record was read.
    Adesk::UInt32 number = 0;
    filer->readUInt32(&number);
    // Six texts in the order written: organization name, full name, drawing name, document sign,
    // report number, authors. The two dates stand between them and the other four, hence the two
    // arrays.
    CString texts[6];
    for (CString& text : texts)
        text = vdstReadString(filer);
    AcDbDate start;
    AcDbDate end;
    start.dwgIn(filer);
    end.dwgIn(filer);
    CString moreTexts[4];
    for (CString& text : moreTexts)
        text = vdstReadString(filer);
    // One check covers the reads above, whose results were not looked at. It has to come before
    // the id lists, so that they are not read from a filer that has already failed.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    AcDbObjectIdArray elements;
    AcDbObjectIdArray aquifers;
    AcDbObjectIdArray boreholes;
    AcDbObjectIdArray lines;
    // Each list is read only if the one before it succeeded, so the first error is the one
    // returned.
    Acad::ErrorStatus es = vdgoReadIds(filer, elements, VdGoIdKind::kHardPointer);
    if (es == Acad::eOk)
        es = vdgoReadIds(filer, aquifers, VdGoIdKind::kHardOwnership);
    if (es == Acad::eOk)
        es = vdgoReadIds(filer, boreholes, VdGoIdKind::kHardPointer);
    if (es == Acad::eOk)
        es = vdgoReadIds(filer, lines, VdGoIdKind::kHardPointer);
    if (es != Acad::eOk)
        return es;
    Adesk::Boolean model = false;
    Adesk::Boolean analysed = false;
    filer->readBoolean(&model);
    filer->readBoolean(&analysed);
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus status = filer->readInt32(&count); status != Acad::eOk)
        return status;
    // The count comes from the file, so it is tested before the loop relies on it. The 5 is the
    // number of integers in one record.
    if (!vdgoCountFits(filer, count, 5))
        return Acad::eFilerError;
    AcArray<DescriptiveAdjectives> descriptive;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        DescriptiveAdjectives record{};
        // Field order as in dwgOutFields, with attribute4 ahead of attribute3. Changing it on one
        // side only would swap the two values without any error.
        filer->readInt32(&record.borehole);
        filer->readInt32(&record.elements);
        filer->readInt32(&record.attribute1);
        filer->readInt32(&record.attribute4);
        filer->readInt32(&record.attribute3);
        // Checked per record, so a filer that fails midway ends the loop at once instead of adding
        // empty records up to the count.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        descriptive.append(record);
    }
    AcGePoint3dArray points;
    if (const Acad::ErrorStatus status = AcGeDwgIO::inFields(filer, points); status != Acad::eOk)
        return status;
    if (const Acad::ErrorStatus status = filer->readInt32(&count); status != Acad::eOk)
        return status;
    // The same test as for the descriptive records, here with three integers to a record.
    if (!vdgoCountFits(filer, count, 3))
        return Acad::eFilerError;
    AcArray<ContentsList> contents;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        ContentsList record{};
        filer->readInt32(&record.id);
        filer->readInt32(&record.first);
        filer->readInt32(&record.last);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        contents.append(record);
    }
    // Starts from the present list, so a record older than version 2, which has no such ids,
    // leaves the site's extended data as it was.
    AcDbObjectIdArray data = m_extendedDataIds;
    if (version >= 2)
        if (const Acad::ErrorStatus status = vdgoReadIds(filer, data, VdGoIdKind::kHardPointer);
            status != Acad::eOk)
            return status;
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();

    // Past this point no read is left that could fail. Any earlier return has left the fields
    // below untouched, though the base class has by then read its own part.
    m_number = number;
    m_organizationName = texts[0];
    m_objectFullName = texts[1];
    m_objectDrawingName = texts[2];
    m_documentSign = texts[3];
    m_reportNumber = texts[4];
    m_authors = texts[5];
    m_startWorkDate = start;
    m_endWorkDate = end;
    // moreTexts counts from 0 again: nomenclature, report hold, geomorphology, objective, as
    // written after the dates.
    m_listNomenclature = moreTexts[0];
    m_reportHold = moreTexts[1];
    m_geoMorphology = moreTexts[2];
    m_objective = moreTexts[3];
    m_elementIds = elements;
    m_aquiferIds = aquifers;
    m_boreholeIds = boreholes;
    m_sampleLineIds = lines;
    // The flags come back as plain 0 or 1, whatever integer was set before filing.
    m_is3dModelValid = model ? 1 : 0;
    m_isAnalysis = analysed ? 1 : 0;
    m_descriptive = descriptive;
    m_descriptivePoints = points;
    m_contents = contents;
    m_extendedDataIds = data;
    return filer->filerStatus();
}
