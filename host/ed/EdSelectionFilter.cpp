/*
 * Turns a filter list into a tree of groups and tests and evaluates it against one open entity at
 * a time. parse builds the tree by recursive descent, with the top-level items under an implied
 * AND. matches then walks it: a test collects the entity's values for its group, from the entity's
 * properties or by filing the entity to a memory DXF filer, and passes when one of them satisfies
 * the operator. The type of the filter's value decides how the two are compared. Until a parse has
 * succeeded, matches accepts any entity that is not null.
 */
#include "ed/EdSelectionFilter.h"

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/DxfMemoryFiler.h"
#include "ed/EdSelectionWcMatch.h"
#include "rx/AcRxClass.h"
#include "win/WinString.h"

#include <cmath>

namespace vdhost
{
// A node is either a test, which uses code, op and value, or a group, which uses only children.
// parseSequence checks the operand counts, and evaluate relies on that when it indexes the
// children of XOR and NOT directly.
struct EdSelectionFilter::Node
{
    enum Kind
    {
        kTest,
        kAnd,
        kOr,
        kXor,
        kNot
    } kind = kAnd;
    // kTest
    int code = 0;
    std::wstring op; // relational operator, empty for the default
    DxfMemoryFiler::Item value;
    std::vector<std::unique_ptr<Node>> children;
};

namespace
{
using Item = DxfMemoryFiler::Item;
using Node = EdSelectionFilter::Node;

// Puts the value into the text, real or integer field that testValue reads for its type. Strings
// are copied, so the tree does not depend on the caller's list after parsing; of a name only word
// 0 is kept.
Item itemOf(const resbuf* rb)
{
    Item item;
    // RTDXF0 is how a result buffer spells DXF group 0; it is mapped to 0 to agree with the switch
    // in entityValues.
    item.code = rb->restype == RTDXF0 ? 0 : rb->restype;
    switch (vdResbufValueType(rb->restype))
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        item.text = rb->resval.rstring != nullptr ? rb->resval.rstring : L"";
        break;
    case VdResbufValueType::kPoint3d:
        for (int i = 0; i < 3; ++i)
            item.real[i] = rb->resval.rpoint[i];
        break;
    case VdResbufValueType::kReal:
        item.real[0] = rb->resval.rreal;
        break;
    case VdResbufValueType::kInt16:
    case VdResbufValueType::kBool:
        item.integer = rb->resval.rint;
        break;
    case VdResbufValueType::kInt32:
        item.integer = rb->resval.rlong;
        break;
    case VdResbufValueType::kInt64:
        item.integer = rb->resval.mnInt64;
        break;
    case VdResbufValueType::kName:
        item.integer = rb->resval.rlname[0];
        break;
    default:
        break;
    }
    return item;
}

// Groups nest at most this deep: parsing and testing recurse once per level.
constexpr int kMaxNesting = 256;

// Parses items up to the closing operator `close` (empty: the end of the list).
bool parseSequence(const resbuf*& rb, const std::wstring& close, Node& parent, int depth)
{
    // The root has depth 0, so 256 groups inside each other are accepted and the 257th fails the
    // parse.
    if (depth > kMaxNesting)
        return false;
    // Holds a relational operator until the item it applies to. If a group, a closing operator,
    // another operator or the end of the list comes first, the list is malformed.
    std::wstring pendingOp;
    for (; rb != nullptr; rb = rb->rbnext)
    {
        if (rb->restype == -4)
        {
            std::wstring op = rb->resval.rstring != nullptr ? toUpper(rb->resval.rstring) : L"";
            // "<", "<=" and "<>" start with the same character as a group, so only a letter after
            // it marks an opening such as "<AND".
            if (!op.empty() && op[0] == L'<' && op.size() > 1 && std::iswalpha(static_cast<wint_t>(op[1])))
            {
                if (!pendingOp.empty())
                    return false;
                auto group = std::make_unique<Node>();
                std::wstring name = op.substr(1);
                if (name == L"AND")
                    group->kind = Node::kAnd;
                else if (name == L"OR")
                    group->kind = Node::kOr;
                else if (name == L"XOR")
                    group->kind = Node::kXor;
                else if (name == L"NOT")
                    group->kind = Node::kNot;
                else
                    return false;
                // rb is shared with the recursive call by reference. It goes in on the group's
                // first item and comes back on the closing operator, which the loop's own
                // increment then steps over.
                rb = rb->rbnext;
                if (!parseSequence(rb, name + L">", *group, depth + 1))
                    return false;
                // NOT needs exactly one operand and XOR exactly two; an empty group is malformed,
                // so "<AND" followed directly by "AND>" fails.
                if ((group->kind == Node::kNot && group->children.size() != 1) ||
                    (group->kind == Node::kXor && group->children.size() != 2) || group->children.empty())
                    return false;
                parent.children.push_back(std::move(group));
                if (rb == nullptr)
                    return false;
                continue;
            }
            // A leading letter tells a closing operator such as "AND>" from the relational ">". It
            // must close the group being read; at the top level close is empty, so a stray one
            // fails.
            if (!op.empty() && op.back() == L'>' && op.size() > 1 &&
                std::iswalpha(static_cast<wint_t>(op[0])))
                return op == close && pendingOp.empty();
            if (!pendingOp.empty() || op.empty())
                return false;
            pendingOp = op;
            continue;
        }
        auto test = std::make_unique<Node>();
        test->kind = Node::kTest;
        test->code = rb->restype == RTDXF0 ? 0 : rb->restype;
        test->op = pendingOp;
        test->value = itemOf(rb);
        // The operator covers one item only: after ">=", 40 with 5.0, 40 with 9.0, the second item
        // is tested for equality.
        pendingOp.clear();
        parent.children.push_back(std::move(test));
    }
    // Running out of items is right only for the root, whose close is empty; inside a group it
    // means the closing operator never came.
    return close.empty() && pendingOp.empty();
}

// The entity's values of a group.
std::vector<Item> entityValues(const AcDbEntity* entity, int code)
{
    std::vector<Item> values;
    Item item;
    item.code = code;
    auto text = [&](const ACHAR* s)
    {
        item.text = s != nullptr ? s : L"";
        values.push_back(item);
    };
    switch (code)
    {
    case 0:
    {
        AcRxClass* cls = entity->isA();
        text(cls->dxfName() != nullptr ? cls->dxfName() : cls->name());
        return values;
    }
    case 8:
    case 6:
    {
        ACHAR* name = code == 8 ? entity->layer() : entity->linetype();
        // A missing linetype reads as "BYLAYER", but a missing layer name adds no value, so a test
        // on group 8 then fails.
        if (name != nullptr || code == 6)
            text(name != nullptr ? name : L"BYLAYER");
        // layer() and linetype() return strings the caller must free; text() has already copied
        // the characters.
        acutDelString(name);
        return values;
    }
    case 62:
        item.integer = entity->colorIndex();
        values.push_back(item);
        return values;
    case 420:
        if (entity->entityColor().isByColor())
        {
            // Only the low 24 bits are red, green and blue; the byte above them holds the colour
            // method. 0xC2FF8000 becomes 0xFF8000.
            item.integer = entity->entityColor().color() & 0xFFFFFF;
            values.push_back(item);
        }
        return values;
    case 430:
    {
        AcCmColor color = entity->color();
        if (color.hasBookName())
            text((std::wstring(color.bookName()) + L"$" + color.colorName()).c_str());
        return values;
    }
    case 370:
        item.integer = entity->lineWeight();
        values.push_back(item);
        return values;
    case 48:
        item.real[0] = entity->linetypeScale();
        values.push_back(item);
        return values;
    case 60:
        item.integer = entity->visibility() == AcDb::kInvisible ? 1 : 0;
        values.push_back(item);
        return values;
    case 67:
    {
        AcDbDatabase* db = entity->database();
        item.integer = db != nullptr && entity->blockId() == db->paperSpaceId() ? 1 : 0;
        values.push_back(item);
        return values;
    }
    default:
        break;
    }
    // Other groups cost a full filing of the entity for each test. A group filed several times
    // gives one value per occurrence.
    DxfMemoryFiler filer(AcDb::kFileFiler, entity->database());
    if (entity->dxfOutFields(&filer) != Acad::eOk)
        return values;
    for (const Item& filed : filer.items())
        if (filed.code == code)
            values.push_back(filed);
    return values;
}

// a is the entity's value and b the filter's. With a = 6 and b = 3 the common bits are 2, so "&"
// passes and "&=" fails; with b = 0, "&" fails and "&=" passes for any a.
bool compareBits(const std::wstring& op, Adesk::Int64 a, Adesk::Int64 b)
{
    return op == L"&" ? (a & b) != 0 : (a & b) == b;
}

// The relational operators ("" and "=" alike, "*" for any value); false for any other.
template <class T> bool compareOrdered(const std::wstring& op, T a, T b)
{
    if (op.empty() || op == L"=")
        return a == b;
    if (op == L"*")
        return true;
    if (op == L"!=" || op == L"/=" || op == L"<>")
        return a != b;
    if (op == L"<")
        return a < b;
    if (op == L"<=")
        return a <= b;
    if (op == L">")
        return a > b;
    if (op == L">=")
        return a >= b;
    return false;
}

bool compareNumber(const std::wstring& op, double a, double b)
{
    if (op == L"&" || op == L"&=")
    {
        // Bit tests on reals take their integer part; one out of the integer range has no bits.
        constexpr double kLimit = 9.2e18;
        // Written as a negated "less than" so that NaN is turned away too; casting NaN or an
        // out-of-range double to an integer is undefined.
        if (!(std::fabs(a) < kLimit) || !(std::fabs(b) < kLimit))
            return false;
        return compareBits(op, static_cast<Adesk::Int64>(a), static_cast<Adesk::Int64>(b));
    }
    return compareOrdered(op, a, b);
}

bool compareInteger(const std::wstring& op, Adesk::Int64 a, Adesk::Int64 b)
{
    if (op == L"&" || op == L"&=")
        return compareBits(op, a, b);
    // Compared exactly: a 64-bit value does not survive the way through a double.
    return compareOrdered(op, a, b);
}

bool testValue(const Node& test, const Item& have)
{
    // evaluate calls this only with values the entity has, so "*" amounts to testing that the
    // group is present.
    if (test.op == L"*")
        return true;
    switch (test.value.type())
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        if (test.op.empty() || test.op == L"=")
            return wcMatch(have.text.c_str(), test.value.text.c_str(), true);
        // Inequality compares literally, without wild cards: against "WALL*", a layer "WALL1"
        // passes both "=" and "!=".
        if (test.op == L"!=" || test.op == L"/=" || test.op == L"<>")
            return !equalsNoCase(have.text, test.value.text);
        return false;
    case VdResbufValueType::kPoint3d:
    {
        // Without a comma the one operator applies to all three coordinates; ">,>,*" is split into
        // ">", ">" and "*".
        std::vector<std::wstring> ops(3, test.op);
        if (test.op.find(L',') != std::wstring::npos)
        {
            size_t start = 0;
            for (int i = 0; i < 3; ++i)
            {
                size_t comma = test.op.find(L',', start);
                ops[static_cast<size_t>(i)] =
                    test.op.substr(start, comma == std::wstring::npos ? comma : comma - start);
                // When the commas run out, start moves to the end and the remaining operators
                // become empty, which means equality: ">,<" tests z with "=".
                start = comma == std::wstring::npos ? test.op.size() : comma + 1;
            }
        }
        for (int i = 0; i < 3; ++i)
            if (!compareNumber(ops[static_cast<size_t>(i)], have.real[i], test.value.real[i]))
                return false;
        return true;
    }
    case VdResbufValueType::kReal:
        return compareNumber(test.op, have.real[0], test.value.real[0]);
    default:
        return compareInteger(test.op, have.integer, test.value.integer);
    }
}

bool evaluate(const Node& node, const AcDbEntity* entity)
{
    switch (node.kind)
    {
    case Node::kTest:
        // One fitting value is enough, also for "!=": an entity with values 1 and 2 passes "!=" 1
        // because of the 2. Excluding a value altogether takes a NOT group around "=".
        for (const Item& have : entityValues(entity, node.code))
            if (testValue(node, have))
                return true;
        return false;
    case Node::kAnd:
        // With no children this is true. Only the root can be empty, which is how a null list
        // accepts everything.
        for (const auto& child : node.children)
            if (!evaluate(*child, entity))
                return false;
        return true;
    case Node::kOr:
        for (const auto& child : node.children)
            if (evaluate(*child, entity))
                return true;
        return false;
    case Node::kXor:
        return evaluate(*node.children[0], entity) != evaluate(*node.children[1], entity);
    case Node::kNot:
        return !evaluate(*node.children[0], entity);
    }
    return false;
}
} // namespace

// Both are defined here because unique_ptr needs the complete Node to destroy it, and the header
// only declares that type.
EdSelectionFilter::EdSelectionFilter() = default;
EdSelectionFilter::~EdSelectionFilter() = default;

bool EdSelectionFilter::parse(const resbuf* list)
{
    // The tree is built aside and stored only on success, so a failed parse leaves an earlier
    // filter in force.
    auto root = std::make_unique<Node>();
    root->kind = Node::kAnd;
    const resbuf* rb = list;
    if (!parseSequence(rb, L"", *root, 0))
        return false;
    m_root = std::move(root);
    return true;
}

bool EdSelectionFilter::matches(const AcDbEntity* entity) const
{
    if (entity == nullptr)
        return false;
    return m_root == nullptr || evaluate(*m_root, entity);
}
} // namespace vdhost
