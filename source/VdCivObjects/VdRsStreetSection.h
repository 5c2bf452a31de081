#pragma once
// The cross-section library of a 3-D street: an ordered list of named cross sections, each
// with its bands (the strips of the cross section) on the left and on the right of the axis.
// Band k of a side (counted from 0) is offset k+1 of the street; its width is the distance of
// its outer edge from the axis (not added to the inner bands), its slope the cross slope as an
// angle in radians, its colour that of its offset line. Vertices of the street name their
// section by its position in the library. Names compare without regard to letter case.
//
// Filing inside the street (the street's version governs it): section count (Int32); per
// section name, description (String), left band count (UInt32), per band slope, width
// (Double), type (UInt32), name, description, colour text (String), then the right bands the
// same way. A damaged record changes nothing and answers the filer's status.
//
// The section file: the archive string "Vardino Street sections File.", the version 1.0
// (double), then the sections one after another to the end of the file: name, description
// (archive strings), left band count (int32), per band colour text (archive string), slope,
// width (double), type (int32), name, description (archive strings), then the right bands.
// Load refuses a file of another header or version; Save replaces the file whole.

#include "VdCivObjectsExport.h"
#include "VdRsObject.h"

#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class AcDbDwgFiler;
class AcDbObject;
class CArchive;

class VD_CIVOBJECTS_API VdRsStreetSection : public VdRsObject
{
public:
    struct VdBand
    {
        Adesk::Int32 type = 0;
        double width = 0.0;
        double slope = 0.0;
        CString name;
        CString description;
        AcCmColor color;
    };

    struct COneSection
    {
        AcArray<VdBand> leftBands;
        AcArray<VdBand> rightBands;
        CString name;
        CString description;
    };

    // The file's header text and version.
    static const wchar_t* const kFileHeader;
    static constexpr double kFileVersion = 1.0;

    // No sections; the file is StreetTemp.log in the user's own data folder.
    explicit VdRsStreetSection(AcDbObject* owner = nullptr);
    // The sections of the source; no file (Load and Save answer 0 until one is set).
    VdRsStreetSection(const VdRsStreetSection& source);
    // The owner and deep copies of the sections; the file name stays this library's.
    VdRsStreetSection& operator=(const VdRsStreetSection& source);
    VdRsStreetSection* operator=(const VdRsStreetSection* source);
    ~VdRsStreetSection() override;

    // Section i; an index outside the library throws std::invalid_argument.
    COneSection getSectionAt(int i) const;
    // The index of the section of the same name when there is one (nothing changes), else
    // the index of the appended copy.
    int appendSection(COneSection section);
    // Section i takes the name, description and bands of `section`; std::invalid_argument
    // for an index outside the library.
    void setSectionAt(COneSection section, int i);
    void removeSectionAt(int i);
    int getSectionByName(CString name) const; // -1 when no section has the name
    int numSections() const;
    // The colour of band bandIndex (clamped into the list) of section sectionIndex (lowered
    // to the last section) on the side (> 0 left); std::invalid_argument for an empty library,
    // a negative section index or an empty band list.
    AcCmColor getBandColor(int sectionIndex, int bandIndex, int side);

    CString getFileName() const;
    void setFileName(const CString& fileName);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    // Writes or reads the section file after the archive's direction. Reading refuses
    // (CArchiveException*) a header or version other than this library's, keeps the sections
    // read whole when the data ends inside one, and throws that end on; it changes nothing
    // when the header is refused.
    virtual void Serialize(CArchive& archive);

    // 1 when the file was read whole; 0 otherwise (no file name, no file, another header or
    // version: the library unchanged; a section cut short: the whole sections before it kept).
    int Load();
    // 1 when the file was replaced whole by the library; 0 otherwise, the old file untouched.
    int Save();

    // The section at i, or null when the library has none there; never throws.
    const COneSection* findSection(int i) const;

private:
    AcArray<COneSection> m_sections;
    CString m_fileName;
};
