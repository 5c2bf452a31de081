/*
 * Keeps an entity colour and its two name strings consistent, and turns them into display text, a
 * dictionary key, DWG data and DXF groups. The names depend on the colour value: setting a new
 * value drops them, and both setNames and dwgIn accept a colour name only on a true colour. A
 * caller therefore sets the colour first and the names afterwards.
 */
#include "db/AcCmColor.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/resbuf.h"

namespace
{
// Indexed by ACI number, so the order matters: entry 0 is ByBlock, entry 1 red, entry 7 white.
const ACHAR* const kStandardNames[8] = {L"BYBLOCK", L"red",  L"yellow",  L"green",
                                        L"cyan",    L"blue", L"magenta", L"white"};

bool isEmpty(const ACHAR* text)
{
    return text == nullptr || text[0] == L'\0';
}

// Reads one string item into text; the host's buffer is freed at once.
Acad::ErrorStatus readText(AcDbDwgFiler* filer, std::wstring& text)
{
    ACHAR* value = nullptr;
    const Acad::ErrorStatus es = filer->readString(&value);
    // A null string becomes an empty one, since a std::wstring cannot be assigned from null; the
    // copy is made before the buffer is freed.
    text = value != nullptr ? value : L"";
    acutDelString(value);
    return es;
}
} // namespace

Acad::ErrorStatus AcCmColor::setColorMethod(AcCmEntityColor::ColorMethod method)
{
    const Acad::ErrorStatus es = m_color.setColorMethod(method);
    // Names survive a change that leaves the colour a true colour; under another method they would
    // break the rule setNames keeps.
    if (es == Acad::eOk && !m_color.isByColor())
    {
        m_colorName.clear();
        m_bookName.clear();
    }
    return es;
}

Acad::ErrorStatus AcCmColor::setColor(Adesk::UInt32 color)
{
    const Acad::ErrorStatus es = m_color.setColor(color);
    if (es == Acad::eOk)
    {
        // The names belong to the colour they were given with.
        m_colorName.clear();
        m_bookName.clear();
    }
    return es;
}

Adesk::UInt16 AcCmColor::colorIndex() const
{
    return static_cast<Adesk::UInt16>(m_color.colorIndex());
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index)
{
    // Tested while still unsigned: 65535 would become -1 in the Int16 cast below.
    if (index > AcCmEntityColor::kACIbyLayer)
        return Acad::eInvalidInput;
    const Acad::ErrorStatus es = m_color.setColorIndex(static_cast<Adesk::Int16>(index));
    if (es == Acad::eOk)
    {
        m_colorName.clear();
        m_bookName.clear();
    }
    return es;
}

Acad::ErrorStatus AcCmColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
    m_colorName.clear();
    m_bookName.clear();
    return m_color.setRGB(red, green, blue);
}

Acad::ErrorStatus AcCmColor::setNames(const ACHAR* colorName, const ACHAR* bookName)
{
    if (isEmpty(colorName))
    {
        // A book needs a colour of it; no names at all clears them.
        if (!isEmpty(bookName))
            return Acad::eInvalidInput;
        m_colorName.clear();
        m_bookName.clear();
        return Acad::eOk;
    }
    if (!m_color.isByColor())
        return Acad::eNotApplicable;
    m_colorName = colorName;
    // The book may be null here, which std::wstring cannot take, so it is stored as empty.
    m_bookName = isEmpty(bookName) ? L"" : bookName;
    return Acad::eOk;
}

const ACHAR* AcCmColor::colorName() const
{
    return m_colorName.empty() ? nullptr : m_colorName.c_str();
}

const ACHAR* AcCmColor::bookName() const
{
    return m_bookName.empty() ? nullptr : m_bookName.c_str();
}

ACHAR* AcCmColor::colorNameForDisplay() const
{
    std::wstring text;
    if (m_color.isByColor())
    {
        if (!m_colorName.empty())
            text = m_colorName;
        else
            text = std::to_wstring(red()) + L"," + std::to_wstring(green()) + L"," + std::to_wstring(blue());
    }
    else if (m_color.isByLayer())
        text = L"BYLAYER";
    else
    {
        // Every method other than true colour and ByLayer ends here. The range test also keeps the
        // table lookup in bounds: index 1 gives "red", index 8 gives "8".
        const int index = m_color.colorIndex();
        if (index >= 0 && index <= AcCmEntityColor::kACIforeground)
            text = kStandardNames[index];
        else
            text = std::to_wstring(index);
    }
    return acutNewString(text.c_str());
}

std::wstring AcCmColor::getDictionaryKey() const
{
    if (m_colorName.empty())
        return std::wstring();
    // The "$" is written even without a book, so a bookless name "A$B" becomes "$A$B" and is split
    // back correctly at its first "$".
    return m_bookName + L"$" + m_colorName;
}

Acad::ErrorStatus AcCmColor::setNamesFromDictionaryKey(const ACHAR* key)
{
    if (isEmpty(key))
        return setNames(nullptr, nullptr);
    const std::wstring text(key);
    // Only the first "$" separates: "Book$Red" gives both names, "$Red" an empty book, and "Red" a
    // name alone. "Book$" has a book without a colour name, which setNames refuses.
    const size_t dollar = text.find(L'$');
    if (dollar == std::wstring::npos)
        return setNames(text.c_str(), nullptr);
    const std::wstring book = text.substr(0, dollar);
    const std::wstring name = text.substr(dollar + 1);
    return setNames(name.c_str(), book.c_str());
}

bool AcCmColor::operator==(const AcCmColor& other) const
{
    // Names count and are compared case-sensitively, so two equal RGB values with different names
    // are different colours.
    return m_color == other.m_color && m_colorName == other.m_colorName && m_bookName == other.m_bookName;
}

// Layout: the colour word (UInt32), the book name, the colour name (strings, empty when none).
Acad::ErrorStatus AcCmColor::dwgOut(AcDbDwgFiler* filer) const
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    filer->writeUInt32(m_color.color());
    filer->writeString(m_bookName.c_str());
    filer->writeString(m_colorName.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcCmColor::dwgIn(AcDbDwgFiler* filer)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    Adesk::UInt32 word = 0;
    std::wstring book;
    std::wstring name;
    // The reads must follow the order dwgOut writes: word, book, colour name. Their status is
    // checked once, after the last.
    filer->readUInt32(&word);
    readText(filer, book);
    readText(filer, name);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();

    // Take nothing unless the whole colour is sound: a known method, and names only on a
    // true colour (a book only with a colour name).
    AcCmEntityColor color;
    if (color.setColor(word) != Acad::eOk || (!name.empty() && !color.isByColor()) ||
        (!book.empty() && name.empty()))
    {
        // The error is put on the filer too, so a caller that checks only filerStatus still sees
        // the refused colour.
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    m_color = color;
    m_bookName = book;
    m_colorName = name;
    return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::dxfOut(AcDbDxfFiler* filer, int groupCodeOffset) const
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // The index group is written for every colour, true colours included. The offset shifts all
    // three codes alike: 10 gives 72, 430 and 440.
    filer->writeInt16(static_cast<AcDb::DxfCode>(AcDb::kDxfColor + groupCodeOffset),
                      static_cast<Adesk::Int16>(m_color.colorIndex()));
    if (m_color.isByColor())
    {
        // The mask drops the top byte and keeps the RGB bits: 255,128,0 is written as 0xFF8000, or
        // 16744448.
        filer->writeInt32(static_cast<AcDb::DxfCode>(AcDb::kDxfColorRGB + groupCodeOffset),
                          static_cast<Adesk::Int32>(m_color.color() & 0x00FFFFFFu));
        if (hasColorName())
            filer->writeString(static_cast<AcDb::DxfCode>(AcDb::kDxfColorName + groupCodeOffset),
                               getDictionaryKey().c_str());
    }
    return filer->filerStatus();
}
