/*
 * Checks, stores and files the variables of a dimension style. Two macros generate the numeric
 * setters, which refuse a value outside its range before the record is touched. dwgOutFields and
 * dwgInFields must agree on one sequence: base fields, version, reals, integers, a flag word,
 * three colours, two line weights, the text style id and the text template. Reading gathers the
 * style's values in locals and assigns them to members only once the filer reports success.
 */
#include "db/AcDbDimStyleTableRecord.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

ACRX_DXF_DEFINE_MEMBERS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, DIMSTYLE, ObjectDBX Classes)

namespace
{
// Written ahead of the style's own fields; dwgInFields turns down a higher number. A change to the
// field sequence needs a new number and a reader that still handles the old one.
constexpr Adesk::UInt32 kDimStyleVersion = 1;

// The limits a real variable can be held to; each setter instantiation below picks one.
enum class Range
{
    Positive,    // > 0
    NonNegative, // >= 0
    NonZero,     // != 0
    Any
};

// Tests a value against its limit. Zero separates the cases: it passes NonNegative and Any but
// fails Positive and NonZero, while -1.0 passes NonZero and Any only.
bool inRange(double value, Range range)
{
    // Infinity and NaN are refused for every limit, Any included. NaN would otherwise slip through
    // NonZero, since it compares unequal to 0.
    if (!std::isfinite(value))
        return false;
    switch (range)
    {
    case Range::Positive:
        return value > 0.0;
    case Range::NonNegative:
        return value >= 0.0;
    case Range::NonZero:
        return value != 0.0;
    case Range::Any:
        break;
    }
    return true;
}
} // namespace

AcDbDimStyleTableRecord::AcDbDimStyleTableRecord()
{
    // Colour index 0 is ByBlock, the default the header promises for the three colours.
    m_dimclrd.setColorIndex(0);
    m_dimclre.setColorIndex(0);
    m_dimclrt.setColorIndex(0);
}

AcDbDimStyleTableRecord::~AcDbDimStyleTableRecord() = default;

// Defines a setter for a real variable. The range test comes before assertWriteEnabled, so a
// refused value returns eInvalidInput with the record unchanged.
#define VD_DIM_SET_REAL(NAME, MEMBER, RANGE)                                                                 \
    Acad::ErrorStatus AcDbDimStyleTableRecord::NAME(double value)                                            \
    {                                                                                                        \
        if (!inRange(value, RANGE))                                                                          \
            return Acad::eInvalidInput;                                                                      \
        assertWriteEnabled();                                                                                \
        MEMBER = value;                                                                                      \
        return Acad::eOk;                                                                                    \
    }

// The integer counterpart, with both bounds inclusive: for limits 0 and 8, the values 0 and 8 are
// stored and 9 gives eInvalidInput.
#define VD_DIM_SET_INT(NAME, MEMBER, LOW, HIGH)                                                              \
    Acad::ErrorStatus AcDbDimStyleTableRecord::NAME(int value)                                               \
    {                                                                                                        \
        if (value < (LOW) || value > (HIGH))                                                                 \
            return Acad::eInvalidInput;                                                                      \
        assertWriteEnabled();                                                                                \
        MEMBER = value;                                                                                      \
        return Acad::eOk;                                                                                    \
    }

// The limits follow the meaning of special values: dimscale accepts 0 (scale by layout), dimgap
// and dimcen accept negatives because the sign selects a variant, and dimlfac refuses only 0.
VD_DIM_SET_REAL(setDimasz, m_dimasz, Range::NonNegative)
VD_DIM_SET_REAL(setDimtxt, m_dimtxt, Range::Positive)
VD_DIM_SET_REAL(setDimexe, m_dimexe, Range::NonNegative)
VD_DIM_SET_REAL(setDimexo, m_dimexo, Range::NonNegative)
VD_DIM_SET_REAL(setDimgap, m_dimgap, Range::Any)
VD_DIM_SET_REAL(setDimcen, m_dimcen, Range::Any)
VD_DIM_SET_REAL(setDimscale, m_dimscale, Range::NonNegative)
VD_DIM_SET_REAL(setDimlfac, m_dimlfac, Range::NonZero)
VD_DIM_SET_REAL(setDimrnd, m_dimrnd, Range::NonNegative)
VD_DIM_SET_INT(setDimdec, m_dimdec, 0, 8)
VD_DIM_SET_INT(setDimadec, m_dimadec, 0, 8)
VD_DIM_SET_INT(setDimlunit, m_dimlunit, 1, 6)
VD_DIM_SET_INT(setDimaunit, m_dimaunit, 0, 4)
VD_DIM_SET_INT(setDimzin, m_dimzin, 0, 15)
VD_DIM_SET_INT(setDimtad, m_dimtad, 0, 4)

#undef VD_DIM_SET_REAL
#undef VD_DIM_SET_INT

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimlwd(AcDb::LineWeight weight)
{
    // Line weights are a set of discrete values, so the database's validity test takes the place
    // of a low and high bound.
    if (!AcDbDatabase::isValidLineWeight(weight))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_dimlwd = weight;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimlwe(AcDb::LineWeight weight)
{
    if (!AcDbDatabase::isValidLineWeight(weight))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_dimlwe = weight;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimpost(const ACHAR* text)
{
    assertWriteEnabled();
    // Null is stored as an empty template, which stands for the measurement alone.
    m_dimpost = text != nullptr ? text : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Stops before reading fields whose layout this code doesn't know; the error code asks for the
    // object to be kept as a proxy.
    if (version > kDimStyleVersion)
        return Acad::eMakeMeProxy;
    // Read whole before anything is taken: a damaged stream leaves the record as it was.
    double* const reals[] = {&m_dimasz, &m_dimtxt,   &m_dimexe,  &m_dimexo, &m_dimgap,
                             &m_dimcen, &m_dimscale, &m_dimlfac, &m_dimrnd};
    // The order in these pointer tables is the stream order and must match the lists in
    // dwgOutFields. The buffers below take their sizes from the tables, so a new entry is read and
    // assigned without further changes here.
    int* const integers[] = {&m_dimdec, &m_dimadec, &m_dimlunit, &m_dimaunit, &m_dimzin, &m_dimtad};
    AcDb::LineWeight* const weights[] = {&m_dimlwd, &m_dimlwe};
    double realValues[std::size(reals)] = {};
    Adesk::Int32 integerValues[std::size(integers)] = {};
    for (double& value : realValues)
        filer->readDouble(&value);
    for (Adesk::Int32& value : integerValues)
        filer->readInt32(&value);
    Adesk::UInt32 flags = 0;
    filer->readUInt32(&flags);
    AcCmColor colors[3];
    for (AcCmColor& color : colors)
        color.dwgIn(filer);
    // Read as plain integers, because a number from the stream need not be a valid line weight; it
    // is checked when assigned.
    Adesk::Int32 weightValues[std::size(weights)] = {AcDb::kLnWtByBlock, AcDb::kLnWtByBlock};
    for (Adesk::Int32& value : weightValues)
        filer->readInt32(&value);
    AcDbHardPointerId textStyle;
    filer->readHardPointerId(&textStyle);
    ACHAR* text = nullptr;
    filer->readString(&text);
    std::wstring post = text != nullptr ? text : L"";
    // The string is released right after it is copied, ahead of the status check, so the error
    // return doesn't leak it.
    acutDelString(text);
    // One check covers all the reads since the version, whose own results are not looked at. No
    // style member has been assigned yet.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();

    for (size_t i = 0; i < std::size(reals); ++i)
        *reals[i] = realValues[i];
    for (size_t i = 0; i < std::size(integers); ++i)
        *integers[i] = integerValues[i];
    // Unpacks the bits as dwgOutFields packs them: a flag word of 5 (1 + 4) sets dimtih and dimse1
    // and clears the other four.
    m_dimtih = (flags & 1) != 0;
    m_dimtoh = (flags & 2) != 0;
    m_dimse1 = (flags & 4) != 0;
    m_dimse2 = (flags & 8) != 0;
    m_dimsd1 = (flags & 16) != 0;
    m_dimsd2 = (flags & 32) != 0;
    m_dimclrd = colors[0];
    m_dimclre = colors[1];
    m_dimclrt = colors[2];
    // An unknown weight becomes ByBlock instead of failing the whole read.
    for (size_t i = 0; i < std::size(weights); ++i)
        *weights[i] = AcDbDatabase::isValidLineWeight(weightValues[i])
                          ? static_cast<AcDb::LineWeight>(weightValues[i])
                          : AcDb::kLnWtByBlock;
    m_dimtxsty = textStyle;
    m_dimpost = std::move(post);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kDimStyleVersion);
    // Same order as the reals table in dwgInFields; swapping two entries on one side only would
    // exchange their values without an error.
    for (double value :
         {m_dimasz, m_dimtxt, m_dimexe, m_dimexo, m_dimgap, m_dimcen, m_dimscale, m_dimlfac, m_dimrnd})
        filer->writeDouble(value);
    for (int value : {m_dimdec, m_dimadec, m_dimlunit, m_dimaunit, m_dimzin, m_dimtad})
        filer->writeInt32(value);
    // One bit for each switch, so a bit's value is part of the stored format and can't be
    // reassigned within a version.
    const Adesk::UInt32 flags = (m_dimtih ? 1u : 0u) | (m_dimtoh ? 2u : 0u) | (m_dimse1 ? 4u : 0u) |
                                (m_dimse2 ? 8u : 0u) | (m_dimsd1 ? 16u : 0u) | (m_dimsd2 ? 32u : 0u);
    filer->writeUInt32(flags);
    m_dimclrd.dwgOut(filer);
    m_dimclre.dwgOut(filer);
    m_dimclrt.dwgOut(filer);
    filer->writeInt32(m_dimlwd);
    filer->writeInt32(m_dimlwe);
    filer->writeHardPointerId(m_dimtxsty);
    filer->writeString(m_dimpost.c_str());
    // The results of the single writes are not checked; the filer's status at the end reports for
    // them all.
    return filer->filerStatus();
}
