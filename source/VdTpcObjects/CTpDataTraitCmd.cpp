/*
 * Stores one drawing command as a code and a value tagged with its kind, and moves it through DWG
 * and DXF. The writers put out code, kind and then the value; the readers use the kind to choose
 * which fields follow, so each kind needs matching cases in all four field methods. Both readers
 * assemble the value in a local and assign code and value together at the end, which leaves the
 * command untouched when a read fails. The code is carried along but does not affect the layout.
 */
#include "CTpDataTraitCmd.h"

#include "VdTcDxfReader.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcGeDwgIO.h"
#include "db/AcGeDxfIO.h"
#include "vdstStoreFunctions.h"

CTpDataTraitCmd::CTpDataTraitCmd() = default;

// Prepares a command for the three codes that take records, with a value reset to the matching
// kind. For any other code the passed number is not stored, and code and value keep their initial
// state.
CTpDataTraitCmd::CTpDataTraitCmd(int code)
{
    switch (code)
    {
    case 20:
        m_code = code;
        m_value.reset(CTpDataTraitValue::kLabel);
        break;
    case 22:
        m_code = code;
        m_value.reset(CTpDataTraitValue::kTextStyle);
        break;
    case 23:
        m_code = code;
        m_value.reset(CTpDataTraitValue::kByte);
        break;
    default:
        break;
    }
}

// Takes code and value as given, with no check that they fit together. CTpDataTrait::AddCommand
// does that check before it calls this.
CTpDataTraitCmd::CTpDataTraitCmd(int code, const CTpDataTraitValue& value) : m_code(code), m_value(value)
{
}

CTpDataTraitCmd::CTpDataTraitCmd(const CTpDataTraitCmd& other) = default;

CTpDataTraitCmd& CTpDataTraitCmd::operator=(const CTpDataTraitCmd& other) = default;

CTpDataTraitCmd::~CTpDataTraitCmd() = default;

Acad::ErrorStatus CTpDataTraitCmd::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_code));
    // The kind must come straight after the code, since dwgInFields needs it to know how many
    // fields to read. A flag command thus takes three bytes: code, kind and flag.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_value.kind()));
    switch (m_value.kind())
    {
    // Flag and byte have the same one-byte layout; only the kind written above lets the reader
    // tell them apart again.
    case CTpDataTraitValue::kFlag:
    case CTpDataTraitValue::kByte:
        // The accessors return pointers that are dereferenced without a test. This relies on each
        // case asking only for the value that belongs to its own kind.
        filer->writeUInt8(*m_value.byteValue());
        break;
    case CTpDataTraitValue::kInt16:
        filer->writeInt16(*m_value.int16Value());
        break;
    case CTpDataTraitValue::kUInt16:
        filer->writeUInt16(*m_value.uint16Value());
        break;
    case CTpDataTraitValue::kInt32:
        filer->writeInt32(*m_value.int32Value());
        break;
    case CTpDataTraitValue::kUInt32:
        filer->writeUInt32(*m_value.uint32Value());
        break;
    case CTpDataTraitValue::kDouble:
        filer->writeDouble(*m_value.doubleValue());
        break;
    case CTpDataTraitValue::kList:
        AcGeDwgIO::outFields(filer, *m_value.listValue());
        break;
    case CTpDataTraitValue::kText:
        filer->writeString(*m_value.textValue());
        break;
    case CTpDataTraitValue::kLabel:
    {
        const CTpDataTraitValue::Label& label = *m_value.labelValue();
        // Position, text and justification must keep this order, because nothing in the DWG data
        // marks the single fields.
        filer->writeDouble(label.x);
        filer->writeDouble(label.y);
        filer->writeString(label.text);
        filer->writeUInt8(static_cast<Adesk::UInt8>(label.justification));
        break;
    }
    case CTpDataTraitValue::kTextStyle:
    {
        const CTpDataTraitValue::TextStyle& style = *m_value.textStyleValue();
        filer->writeDouble(style.height);
        filer->writeDouble(style.widthFactor);
        filer->writeDouble(style.obliquingAngle);
        // The font file goes last, after the three numbers, although AddCommand fills it first;
        // dwgInFields follows this order.
        filer->writeString(style.fontFile);
        break;
    }
    // A kind without a case has no payload: code and kind are all that is written, and the
    // reader's default case likewise reads nothing more.
    default:
        break;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataTraitCmd::dwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt8 code = 0;
    Adesk::UInt8 kind = 0;
    filer->readUInt8(&code);
    // Without a kind there is no telling what follows, so the read ends here with the command
    // unchanged.
    if (filer->readUInt8(&kind) != Acad::eOk)
        return filer->filerStatus();
    CTpDataTraitValue value;
    switch (kind)
    {
    case CTpDataTraitValue::kFlag:
    case CTpDataTraitValue::kByte:
    {
        Adesk::UInt8 byte = 0;
        filer->readUInt8(&byte);
        // One byte is read for both kinds, and the kind then picks the setter, so a flag comes
        // back as a flag and not as a plain byte.
        kind == CTpDataTraitValue::kFlag ? value.setFlag(byte) : value.setByte(byte);
        break;
    }
    case CTpDataTraitValue::kInt16:
    {
        Adesk::Int16 number = 0;
        filer->readInt16(&number);
        value.setInt16(number);
        break;
    }
    case CTpDataTraitValue::kUInt16:
    {
        Adesk::UInt16 number = 0;
        filer->readUInt16(&number);
        value.setUInt16(number);
        break;
    }
    case CTpDataTraitValue::kInt32:
    {
        Adesk::Int32 number = 0;
        filer->readInt32(&number);
        value.setInt32(number);
        break;
    }
    case CTpDataTraitValue::kUInt32:
    {
        Adesk::UInt32 number = 0;
        filer->readUInt32(&number);
        value.setUInt32(number);
        break;
    }
    case CTpDataTraitValue::kDouble:
    {
        double number = 0.0;
        filer->readDouble(&number);
        value.setDouble(number);
        break;
    }
    case CTpDataTraitValue::kList:
    {
        // The list is read into an array of its own and handed to the value afterwards; the filer
        // status after the switch decides whether it is kept.
        AcGeDoubleArray list;
        AcGeDwgIO::inFields(filer, list);
        value.setList(list);
        break;
    }
    case CTpDataTraitValue::kText:
        value.setText(vdstReadString(filer));
        break;
    case CTpDataTraitValue::kLabel:
    {
        CTpDataTraitValue::Label label;
        filer->readDouble(&label.x);
        filer->readDouble(&label.y);
        label.text = vdstReadString(filer);
        // Read into a byte first, because the label holds the justification in a wider type than
        // the file does.
        Adesk::UInt8 justification = 0;
        filer->readUInt8(&justification);
        label.justification = justification;
        value.setLabel(label);
        break;
    }
    case CTpDataTraitValue::kTextStyle:
    {
        CTpDataTraitValue::TextStyle style;
        filer->readDouble(&style.height);
        filer->readDouble(&style.widthFactor);
        filer->readDouble(&style.obliquingAngle);
        style.fontFile = vdstReadString(filer);
        value.setTextStyle(style);
        break;
    }
    default:
        // The kind number is kept although no payload is read, so saving the command again writes
        // the same kind.
        value.reset(kind);
        break;
    }
    // One check covers the reads of every case: their own results are ignored, and this status
    // keeps a partly read value out of the command.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_code = code;
    m_value = value;
    return Acad::eOk;
}

Acad::ErrorStatus CTpDataTraitCmd::dxfOutFields(AcDbDxfFiler* filer) const
{
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_code));
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_value.kind()));
    switch (m_value.kind())
    {
    case CTpDataTraitValue::kFlag:
    case CTpDataTraitValue::kByte:
        filer->writeUInt8(AcDb::kDxfInt8, *m_value.byteValue());
        break;
    case CTpDataTraitValue::kInt16:
        filer->writeInt16(AcDb::kDxfInt16, *m_value.int16Value());
        break;
    // Goes out under the same 16-bit group code as the signed kind. The kind written before it
    // tells the reader which type to restore.
    case CTpDataTraitValue::kUInt16:
        filer->writeUInt16(AcDb::kDxfInt16, *m_value.uint16Value());
        break;
    case CTpDataTraitValue::kInt32:
        filer->writeInt32(AcDb::kDxfInt32, *m_value.int32Value());
        break;
    case CTpDataTraitValue::kUInt32:
        filer->writeUInt32(AcDb::kDxfInt32, *m_value.uint32Value());
        break;
    case CTpDataTraitValue::kDouble:
        filer->writeDouble(AcDb::kDxfReal, *m_value.doubleValue());
        break;
    case CTpDataTraitValue::kList:
        AcGeDxfIO::outFields(filer, *m_value.listValue());
        break;
    case CTpDataTraitValue::kText:
        filer->writeString(AcDb::kDxfText, *m_value.textValue());
        break;
    case CTpDataTraitValue::kLabel:
    {
        const CTpDataTraitValue::Label& label = *m_value.labelValue();
        // DXF carries the position as one 2D point, where DWG writes two separate doubles;
        // dxfInFields splits it into x and y again.
        filer->writePoint2d(AcDb::kDxfXCoord, AcGePoint2d(label.x, label.y));
        filer->writeString(AcDb::kDxfText, label.text);
        filer->writeUInt8(AcDb::kDxfInt8, static_cast<Adesk::UInt8>(label.justification));
        break;
    }
    case CTpDataTraitValue::kTextStyle:
    {
        const CTpDataTraitValue::TextStyle& style = *m_value.textStyleValue();
        filer->writeDouble(AcDb::kDxfReal, style.height);
        filer->writeDouble(AcDb::kDxfReal, style.widthFactor);
        filer->writeDouble(AcDb::kDxfReal, style.obliquingAngle);
        filer->writeString(AcDb::kDxfText, style.fontFile);
        break;
    }
    default:
        break;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataTraitCmd::dxfInFields(AcDbDxfFiler* filer)
{
    VdTcDxfReader reader(filer);
    const int code = reader.integer(70);
    const int kind = reader.integer(70);
    // Code and kind are both read under 70, so only their order separates them. The check comes
    // before the switch so that a failed read cannot choose a case.
    if (!reader.ok())
        return reader.status();
    CTpDataTraitValue value;
    switch (kind)
    {
    case CTpDataTraitValue::kFlag:
        value.setFlag(reader.integer(280));
        break;
    case CTpDataTraitValue::kByte:
        // The cast keeps the low 8 bits of the integer, the width of this kind.
        value.setByte(static_cast<Adesk::UInt8>(reader.integer(280)));
        break;
    case CTpDataTraitValue::kInt16:
        value.setInt16(static_cast<Adesk::Int16>(reader.integer(70)));
        break;
    case CTpDataTraitValue::kUInt16:
        // The cast gives the same result whether the group arrives signed or unsigned: 40000 and
        // -25536 both become 40000.
        value.setUInt16(static_cast<Adesk::UInt16>(reader.integer(70)));
        break;
    case CTpDataTraitValue::kInt32:
        value.setInt32(reader.integer(90));
        break;
    case CTpDataTraitValue::kUInt32:
        // A number above the signed range can arrive as a negative integer; the cast restores it,
        // so -1 becomes 4294967295.
        value.setUInt32(static_cast<Adesk::UInt32>(reader.integer(90)));
        break;
    case CTpDataTraitValue::kDouble:
        value.setDouble(reader.real(40));
        break;
    case CTpDataTraitValue::kList:
    {
        AcGeDoubleArray list;
        // The list is read from the filer directly, not through the reader, so its failure is
        // handled here. If the filer itself still reports eOk, eInvalidDxfCode is returned
        // instead; otherwise the caller would take the failed command for a good one.
        if (AcGeDxfIO::inFields(filer, list) != Acad::eOk)
            return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eInvalidDxfCode;
        value.setList(list);
        break;
    }
    case CTpDataTraitValue::kText:
        value.setText(reader.string(1));
        break;
    case CTpDataTraitValue::kLabel:
    {
        CTpDataTraitValue::Label label;
        const AcGePoint2d point = reader.point2d(10);
        label.x = point.x;
        label.y = point.y;
        label.text = reader.string(1);
        // Masked to one byte as in CTpDataTrait::AddCommand, so a label read from a file obeys the
        // same range as one added by a call.
        label.justification = reader.integer(280) & 0xFF;
        value.setLabel(label);
        break;
    }
    case CTpDataTraitValue::kTextStyle:
    {
        CTpDataTraitValue::TextStyle style;
        // Three reals in a row share group code 40, so height, width factor and obliquing angle
        // are told apart by order alone.
        style.height = reader.real(40);
        style.widthFactor = reader.real(40);
        style.obliquingAngle = reader.real(40);
        style.fontFile = reader.string(1);
        value.setTextStyle(style);
        break;
    }
    default:
        value.reset(kind);
        break;
    }
    // Covers the reads made through the reader in the switch. Only after it are code and value
    // replaced, both together, so they cannot come from different commands.
    if (!reader.ok())
        return reader.status();
    m_code = code;
    m_value = value;
    return filer->filerStatus();
}
