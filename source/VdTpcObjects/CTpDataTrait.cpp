/*
 * Builds, measures and stores a sign: a name, an origin, a border and an owned, ordered list of
 * commands. The two AddCommand forms check their input, then either set the border or append a
 * CTpDataTraitCmd whose value has the kind that fits its code. The bound methods derive the
 * footprint from whichever border type is set. In storage the sign writes its own fields and the
 * command count, then hands the filer to each command in turn, so list order is kept and both
 * sides must agree on field order.
 */
#include "CTpDataTrait.h"

#include "VdTcDxfReader.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolUtilities.h"
#include "vdstStoreFunctions.h"

#include <cmath>
#include <memory>

CTpDataTrait::CTpDataTrait() = default;

CTpDataTrait::CTpDataTrait(const CTpDataTrait& other) : CTpDataBase(other)
{
    *this = other;
}

CTpDataTrait& CTpDataTrait::operator=(const CTpDataTrait& other)
{
    // Self-assignment has to stop here, since removeAll below would delete the very commands that
    // are to be copied.
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_origin = other.m_origin;
    m_borderType = other.m_borderType;
    m_centre = other.m_centre;
    m_radius = other.m_radius;
    m_leftBottom = other.m_leftBottom;
    m_rightTop = other.m_rightTop;
    removeAll();
    // Commands are cloned in list order, so each sign deletes only its own.
    for (INT_PTR i = 0; i < other.m_commands.GetSize(); ++i)
        m_commands.Add(new CTpDataTraitCmd(*other.m_commands.GetAt(i)));
    return *this;
}

CTpDataTrait::~CTpDataTrait()
{
    removeAll();
}

void CTpDataTrait::removeAll()
{
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i)
        delete m_commands.GetAt(i);
    m_commands.RemoveAll();
}

int CTpDataTrait::SetName(const CString& name)
{
    // A refused name returns 0 and leaves the previous one in place, so a valid sign cannot lose
    // its name through this call.
    if (name.IsEmpty() || AcDbSymbolUtilities::Services::validateSymbolName(name, false) != Acad::eOk)
        return 0;
    m_name = name;
    return 1;
}

// Answers only whether a code accepts that number of values; the values themselves are checked in
// AddCommand. The array form turns away 20, 22 and 23 before it asks, so their entries here do not
// open that path to them.
int CTpDataTrait::IsValidCommandParameter(const int& code, const int& count) const
{
    // Lists under 10 to 13 are made of pairs. Zero is even too, so those cases also need a
    // minimum: code 10 takes 4, 6 or 8 values but not 2 or 5, while code 11 takes 2 as well.
    const bool even = count % 2 == 0;
    switch (code)
    {
    case 1:
    case 9:
        return count == 2 ? 1 : 0;
    case 2:
    case 19:
        return count == 4 ? 1 : 0;
    case 3:
    case 14:
    case 17:
        return count == 3 ? 1 : 0;
    case 4:
        return count == 0 ? 1 : 0;
    case 5:
        return count >= 0 && count <= 2 ? 1 : 0;
    case 6:
    case 7:
    case 8:
        return count == 0 || count == 1 ? 1 : 0;
    case 10:
    case 12:
        return even && count >= 4 ? 1 : 0;
    case 11:
    case 13:
        return even && count >= 2 ? 1 : 0;
    case 15:
    case 21:
        return count == 1 ? 1 : 0;
    case 16:
        return count == 5 ? 1 : 0;
    case 18:
        return count == 6 ? 1 : 0;
    case 20:
        return count == 3 ? 1 : 0;
    case 22:
        return count == 0 ? 1 : 0;
    case 23:
        return count == 1 ? 1 : 0;
    default:
        return 0;
    }
}

int CTpDataTrait::AddCommand(const int& code, const AcGeDoubleArray& values)
{
    // The renderer reads a label, a text style and a flag under 20, 22 and 23: a list stored
    // under one of them would reach it with the wrong kind.
    if (code == 20 || code == 22 || code == 23)
        return 0;
    const int count = values.length();
    // The count is checked before the switch, so the fixed indexes below stay inside the array and
    // a refusal changes nothing.
    if (IsValidCommandParameter(code, count) == 0)
        return 0;
    CTpDataTraitValue value;
    switch (code)
    {
    case 1:
        // The origin is set and the code then leaves the switch by break, so the same two values
        // are also stored as a command at this place in the list.
        m_origin.set(values[0], values[1]);
        break;
    case 2:
        m_leftBottom.set(values[0], values[1]);
        m_rightTop.set(values[2], values[3]);
        // Setting a border replaces the border type and returns without adding a command. The
        // fields of the other border shape keep their values.
        m_borderType = kBorderRectangle;
        return 1;
    case 3:
        m_centre.set(values[0], values[1]);
        m_radius = values[2];
        m_borderType = kBorderCircle;
        return 1;
    case 4:
        m_borderType = kBorderNone;
        return 1;
    case 6:
    {
        int flag = 0;
        if (count == 1)
        {
            // The fraction is dropped before the test, so 1.9 counts as 1 and 0.7 or -0.5 as 0,
            // while 2.0 is refused. A missing value means 0.
            const double truncated = std::trunc(values[0]);
            if (truncated != 0.0 && truncated != 1.0)
                return 0;
            flag = static_cast<int>(truncated);
        }
        value.setFlag(flag);
        m_commands.Add(new CTpDataTraitCmd(code, value));
        return 1;
    }
    case 7:
    {
        // A missing value is stored as width 0; a negative one is refused.
        const double width = count == 1 ? values[0] : 0.0;
        if (width < 0.0)
            return 0;
        value.setDouble(width);
        m_commands.Add(new CTpDataTraitCmd(code, value));
        return 1;
    }
    case 8:
    {
        int colour = 256;
        if (count == 1)
        {
            const double truncated = std::trunc(values[0]);
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // refused as well. After truncation 256.9 passes as 256 and 257.0 does not; a missing
            // value is stored as 256.
            if (!(truncated >= 0.0 && truncated <= 256.0))
                return 0;
            colour = static_cast<int>(truncated);
        }
        // The top of the range, 256, does not fit in 8 bits, hence the 16-bit kind.
        value.setUInt16(static_cast<Adesk::UInt16>(colour));
        m_commands.Add(new CTpDataTraitCmd(code, value));
        return 1;
    }
    default:
        break;
    }
    // Reached by code 1 and by the accepted codes without a case of their own, which keep their
    // values as a plain list. Code 5 with no values stores an empty list.
    value.setList(values);
    m_commands.Add(new CTpDataTraitCmd(code, value));
    return 1;
}

// The code alone decides how the untyped pointer is read, so the caller must pass the record type
// that belongs to it. The record is only read here and never deleted.
int CTpDataTrait::AddCommand(const int& code, void* data)
{
    if (data == nullptr)
        return 0;
    CTpDataTraitValue value;
    switch (code)
    {
    case 20:
    {
        const auto* record = static_cast<const CTpDataTraitLabel*>(data);
        CTpDataTraitValue::Label label;
        label.x = record->x;
        label.y = record->y;
        // A null string in the record becomes an empty one, so the stored label never starts from
        // a null pointer.
        label.text = record->text != nullptr ? record->text : L"";
        // Only the low byte is kept, because both file formats store the justification in 8 bits:
        // 0x102 becomes 2 now and not only after a save and reload.
        label.justification = record->justification & 0xFF;
        value.setLabel(label);
        break;
    }
    case 22:
    {
        const auto* record = static_cast<const CTpDataTraitTextStyle*>(data);
        CTpDataTraitValue::TextStyle style;
        style.fontFile = record->fontFile != nullptr ? record->fontFile : L"";
        style.height = record->height;
        style.widthFactor = record->widthFactor;
        style.obliquingAngle = record->obliquingAngle;
        value.setTextStyle(style);
        break;
    }
    case 23:
    {
        const int flag = *static_cast<const int*>(data);
        // Unlike code 6 in the array form, nothing is rounded or defaulted here: the int must be
        // exactly 0 or 1.
        if (flag != 0 && flag != 1)
            return 0;
        value.setFlag(flag);
        break;
    }
    default:
        return 0;
    }
    m_commands.Add(new CTpDataTraitCmd(code, value));
    return 1;
}

void CTpDataTrait::GetBorder(AcGePoint2d& leftBottom, AcGePoint2d& rightTop) const
{
    leftBottom = m_leftBottom;
    rightTop = m_rightTop;
}

AcGePoint2d CTpDataTrait::getBoundLeftBottom() const
{
    if (m_borderType == kBorderRectangle)
        return m_leftBottom;
    // With centre (2, 3) and radius 1.5 this gives x = 0.5 and getBoundRightTop gives x = 3.5; the
    // difference, 3, is the diameter the sign takes up along its line.
    if (m_borderType == kBorderCircle)
        return AcGePoint2d(m_centre.x - m_radius, m_centre.y + m_radius);
    return AcGePoint2d();
}

AcGePoint2d CTpDataTrait::getBoundRightTop() const
{
    if (m_borderType == kBorderRectangle)
        return m_rightTop;
    if (m_borderType == kBorderCircle)
        return AcGePoint2d(m_centre.x + m_radius, m_centre.y - m_radius);
    return AcGePoint2d();
}

void CTpDataTrait::Dump()
{
    // A sign without a border prints nothing, even when it has commands.
    if (m_borderType != kBorderRectangle && m_borderType != kBorderCircle)
        return;
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i)
        m_commands.GetAt(i)->Dump();
}

// Writes the fields of both border shapes whatever the type, so a circle sign keeps its
// rectangle's corners through DWG. dxfOutFields writes only the shape in use.
Acad::ErrorStatus CTpDataTrait::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeString(m_name);
    filer->writePoint2d(m_origin);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_borderType));
    filer->writePoint2d(m_centre);
    filer->writeDouble(m_radius);
    filer->writePoint2d(m_leftBottom);
    filer->writePoint2d(m_rightTop);
    filer->writeInt16(static_cast<Adesk::Int16>(m_commands.GetSize()));
    for (INT_PTR i = 0; i < m_commands.GetSize() && filer->filerStatus() == Acad::eOk; ++i)
        m_commands.GetAt(i)->dwgOutFields(filer);
    return filer->filerStatus();
}

// Commands read before a failing one stay in the sign; the failing one is deleted.
Acad::ErrorStatus CTpDataTrait::dwgInFields(AcDbDwgFiler* filer)
{
    const CString name = vdstReadString(filer);
    AcGePoint2d origin;
    AcGePoint2d centre;
    AcGePoint2d leftBottom;
    AcGePoint2d rightTop;
    Adesk::UInt8 borderType = 0;
    double radius = 0.0;
    Adesk::Int16 count = 0;
    filer->readPoint2d(&origin);
    filer->readUInt8(&borderType);
    filer->readPoint2d(&centre);
    filer->readDouble(&radius);
    filer->readPoint2d(&leftBottom);
    filer->readPoint2d(&rightTop);
    // The sign's fields are read into locals and taken over only after the count has been read, so
    // a filer that fails before this point leaves the sign unchanged.
    if (filer->readInt16(&count) != Acad::eOk)
        return filer->filerStatus();
    m_name = name;
    m_origin = origin;
    m_borderType = borderType;
    m_centre = centre;
    m_radius = radius;
    m_leftBottom = leftBottom;
    m_rightTop = rightTop;
    // A command is at least its code and its kind.
    if (!vdstFilerHolds(filer, count, 2))
    {
        // The count is refused before any command is allocated. The name, origin and border just
        // read stay in the sign.
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    for (int i = 0; i < count; ++i)
    {
        auto command = std::make_unique<CTpDataTraitCmd>();
        if (command->dwgInFields(filer) != Acad::eOk)
            return filer->filerStatus();
        m_commands.Add(command.release());
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataTrait::dxfOutFields(AcDbDxfFiler* filer) const
{
    // The border type goes out before the border because the points share one group code: only the
    // type tells the reader how many to expect before the origin.
    filer->writeString(AcDb::kDxfText, m_name);
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_borderType));
    if (m_borderType == kBorderRectangle)
    {
        filer->writePoint2d(AcDb::kDxfXCoord, m_leftBottom);
        filer->writePoint2d(AcDb::kDxfXCoord, m_rightTop);
    }
    else if (m_borderType == kBorderCircle)
    {
        filer->writePoint2d(AcDb::kDxfXCoord, m_centre);
        filer->writeDouble(AcDb::kDxfReal, m_radius);
    }
    filer->writePoint2d(AcDb::kDxfXCoord, m_origin);
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_commands.GetSize()));
    for (INT_PTR i = 0; i < m_commands.GetSize() && filer->filerStatus() == Acad::eOk; ++i)
        m_commands.GetAt(i)->dxfOutFields(filer);
    return filer->filerStatus();
}

// Border types 1, 2 and 4 are read (the writer writes no border fields for 4); others fail
// with the expected code -9999.
Acad::ErrorStatus CTpDataTrait::dxfInFields(AcDbDxfFiler* filer)
{
    VdTcDxfReader reader(filer);
    const CString name = reader.string(1);
    const int borderType = reader.integer(70);
    if (!reader.ok())
        return reader.status();
    // Start from the current values, so a shape the file does not carry keeps what the sign
    // already has. Reading a circle leaves the rectangle's corners alone.
    AcGePoint2d leftBottom = m_leftBottom;
    AcGePoint2d rightTop = m_rightTop;
    AcGePoint2d centre = m_centre;
    double radius = m_radius;
    if (borderType == kBorderRectangle)
    {
        leftBottom = reader.point2d(10);
        rightTop = reader.point2d(10);
    }
    else if (borderType == kBorderCircle)
    {
        centre = reader.point2d(10);
        radius = reader.real(40);
    }
    else if (borderType != kBorderNone)
    {
        return reader.fail(-9999);
    }
    const AcGePoint2d origin = reader.point2d(10);
    const int count = reader.integer(70);
    // Nothing in the sign has changed up to here. Past this test the new header stands and the old
    // commands go, so a command that fails later leaves the new header with the commands read
    // before it.
    if (!reader.ok())
        return reader.status();
    m_name = name;
    m_borderType = borderType;
    m_leftBottom = leftBottom;
    m_rightTop = rightTop;
    m_centre = centre;
    m_radius = radius;
    m_origin = origin;
    removeAll();
    // Commands are read one by one: the count sizes nothing.
    for (int i = 0; i < count; ++i)
    {
        auto command = std::make_unique<CTpDataTraitCmd>();
        const Acad::ErrorStatus es = command->dxfInFields(filer);
        if (es != Acad::eOk)
            return es;
        m_commands.Add(command.release());
    }
    return filer->filerStatus();
}
