/*
 * Keeps a text style's font description, sizes, angle and flags as plain members and files them to
 * DWG. The setters for sizes, width factor and angle check the value first and leave the record
 * unchanged when they refuse it; the other setters take what they are given, a null string
 * becoming an empty one. dwgOutFields and dwgInFields must agree on the order of the fields and on
 * the flag bits, because values are read back by position after a version number.
 */
#include "db/AcDbTextStyleTableRecord.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, STYLE, ObjectDBX Classes)

namespace
{
// dwgOutFields writes this number ahead of the record's own fields, and dwgInFields turns away
// anything higher.
constexpr Adesk::UInt32 kTextStyleVersion = 1;
// The obliquing angle's limit: 85 degrees.
constexpr double kMaxObliquing = 85.0 * 3.14159265358979323846 / 180.0;

// Constructing a std::wstring from a null pointer is undefined behaviour, so null is turned into
// an empty string first.
std::wstring textOf(const ACHAR* text)
{
    return text != nullptr ? text : L"";
}

void readText(AcDbDwgFiler* filer, std::wstring& value)
{
    // Starts as null so that a read that delivers nothing yields an empty value. The filer's
    // string is copied into value and then released here, so the caller has nothing to free.
    ACHAR* text = nullptr;
    filer->readString(&text);
    value = textOf(text);
    acutDelString(text);
}
} // namespace

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() = default;

Acad::ErrorStatus AcDbTextStyleTableRecord::validateName(const ACHAR* name) const
{
    // The empty name passes only while the record is already marked as a shape file, so
    // setIsShapeFile(true) has to come before the name is checked. Null still goes to the base
    // class.
    if (m_shapeFile && name != nullptr && *name == L'\0')
        return Acad::eOk;
    return AcDbSymbolTableRecord::validateName(name);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(ACHAR*& name) const
{
    assertReadEnabled();
    name = acutNewString(m_fileName.c_str());
    return Acad::eOk;
}

// The pointer looks into m_fileName: it is good only until setFileName or dwgInFields changes the
// string, or the record is destroyed.
const ACHAR* AcDbTextStyleTableRecord::fileName() const
{
    assertReadEnabled();
    return m_fileName.c_str();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name)
{
    assertWriteEnabled();
    m_fileName = textOf(name);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(ACHAR*& name) const
{
    assertReadEnabled();
    name = acutNewString(m_bigFontFileName.c_str());
    return Acad::eOk;
}

const ACHAR* AcDbTextStyleTableRecord::bigFontFileName() const
{
    assertReadEnabled();
    return m_bigFontFileName.c_str();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name)
{
    assertWriteEnabled();
    m_bigFontFileName = textOf(name);
    return Acad::eOk;
}

double AcDbTextStyleTableRecord::textSize() const
{
    assertReadEnabled();
    return m_textSize;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // isfinite then stops infinity. Zero passes, since it means "not fixed".
    if (!(size >= 0.0) || !std::isfinite(size))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_textSize = size;
    return Acad::eOk;
}

double AcDbTextStyleTableRecord::priorSize() const
{
    assertReadEnabled();
    return m_priorSize;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size)
{
    // Unlike the fixed height, zero is refused here.
    if (!(size > 0.0) || !std::isfinite(size))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_priorSize = size;
    return Acad::eOk;
}

double AcDbTextStyleTableRecord::xScale() const
{
    assertReadEnabled();
    return m_xScale;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale)
{
    if (!(scale > 0.0) || !std::isfinite(scale))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_xScale = scale;
    return Acad::eOk;
}

double AcDbTextStyleTableRecord::obliquingAngle() const
{
    assertReadEnabled();
    return m_obliquingAngle;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double radians)
{
    // NaN and infinity both fail this one comparison. The 1e-12 slack accepts exactly 85 degrees
    // even when the caller's conversion to radians rounds slightly upwards.
    if (!(std::fabs(radians) <= kMaxObliquing + 1e-12))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_obliquingAngle = radians;
    return Acad::eOk;
}

Adesk::UInt8 AcDbTextStyleTableRecord::flagBits() const
{
    assertReadEnabled();
    return m_flagBits;
}

void AcDbTextStyleTableRecord::setFlagBits(Adesk::UInt8 flags)
{
    assertWriteEnabled();
    m_flagBits = flags;
}

bool AcDbTextStyleTableRecord::isVertical() const
{
    assertReadEnabled();
    return m_vertical;
}

void AcDbTextStyleTableRecord::setIsVertical(bool vertical)
{
    assertWriteEnabled();
    m_vertical = vertical;
}

bool AcDbTextStyleTableRecord::isShapeFile() const
{
    assertReadEnabled();
    return m_shapeFile;
}

void AcDbTextStyleTableRecord::setIsShapeFile(bool shapeFile)
{
    assertWriteEnabled();
    m_shapeFile = shapeFile;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::font(ACHAR*& typeface, bool& bold, bool& italic, int& charset,
                                                 int& pitchAndFamily) const
{
    assertReadEnabled();
    typeface = acutNewString(m_typeface.c_str());
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitchAndFamily;
    return Acad::eOk;
}

// Leaves both font file names as they are; a caller switching from a font file to a typeface has
// to clear those separately.
Acad::ErrorStatus AcDbTextStyleTableRecord::setFont(const ACHAR* typeface, bool bold, bool italic,
                                                    int charset, int pitchAndFamily)
{
    assertWriteEnabled();
    m_typeface = textOf(typeface);
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A layout newer than this code knows cannot be read by position, so it is declined before any
    // of the record's own members change.
    if (version > kTextStyleVersion)
        return Acad::eMakeMeProxy;
    // Read whole before anything is taken: a damaged stream leaves the record as it was.
    std::wstring fileName;
    std::wstring bigFontFileName;
    std::wstring typeface;
    readText(filer, fileName);
    readText(filer, bigFontFileName);
    readText(filer, typeface);
    double sizes[4] = {0.0, 0.0, 0.0, 0.0}; // text size, prior size, x scale, obliquing angle
    // Fills the array in the order dwgOutFields writes the four doubles; the indices used further
    // down depend on it.
    for (double& size : sizes)
        filer->readDouble(&size);
    Adesk::Int32 charset = 0;
    Adesk::Int32 pitchAndFamily = 0;
    filer->readInt32(&charset);
    filer->readInt32(&pitchAndFamily);
    Adesk::UInt8 flagBits = 0;
    filer->readUInt8(&flagBits);
    Adesk::UInt8 flags = 0;
    filer->readUInt8(&flags);
    // The reads above ignore their own results, so this single test decides whether the locals may
    // replace the members.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_fileName = std::move(fileName);
    m_bigFontFileName = std::move(bigFontFileName);
    m_typeface = std::move(typeface);
    m_textSize = sizes[0];
    m_priorSize = sizes[1];
    m_xScale = sizes[2];
    m_obliquingAngle = sizes[3];
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
    m_flagBits = flagBits;
    // Unpacks the byte packed by dwgOutFields. A vertical bold style is written as 1 | 4 = 5, and
    // 5 gives back vertical and bold with shape file and italic off.
    m_vertical = (flags & 1) != 0;
    m_shapeFile = (flags & 2) != 0;
    m_bold = (flags & 4) != 0;
    m_italic = (flags & 8) != 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kTextStyleVersion);
    filer->writeString(m_fileName.c_str());
    filer->writeString(m_bigFontFileName.c_str());
    filer->writeString(m_typeface.c_str());
    filer->writeDouble(m_textSize);
    filer->writeDouble(m_priorSize);
    filer->writeDouble(m_xScale);
    filer->writeDouble(m_obliquingAngle);
    filer->writeInt32(m_charset);
    filer->writeInt32(m_pitchAndFamily);
    filer->writeUInt8(m_flagBits);
    filer->writeUInt8(static_cast<Adesk::UInt8>((m_vertical ? 1 : 0) | (m_shapeFile ? 2 : 0) |
                                                (m_bold ? 4 : 0) | (m_italic ? 8 : 0)));
    return filer->filerStatus();
}
