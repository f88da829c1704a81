/*
 * Reads and writes property lists, XML or binary, as a tree of PropertyList values, with libplist
 * doing the parsing and printing. Input goes through fromData, which measures size and nesting
 * before the library sees a byte and then has PropertyListCodec convert the nodes. Output goes
 * through encode, which builds nodes, serialises them and reads the bytes back through fromData,
 * so a tree that the reader would refuse is not written either. A failure at any step refuses the
 * whole tree; no partial result is returned.
 */
#include "platform/PropertyList.h"

#include <QByteArrayView>
#include <QFile>

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Deeper trees than any real property list are refused instead of exhausting the stack.
constexpr int kMaxDepth = 256;
// Larger files than any property list the program reads are refused unread.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// Seconds between 1970-01-01 and 2001-01-01, the reference date of property lists.
constexpr qint64 kReferenceDateOffset = 978307200;

// plist_free releases a node with everything below it, so a PlistPtr may hold only a node that no
// container owns yet.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// For the iterator and the key copies that libplist allocates and leaves to the caller to free.
struct CFree {
    void operator()(void* p) const { std::free(p); }
};

// libplist recurses once per level of nesting while it parses and frees, and in binary lists it
// parses an object again for every reference to it. So before it sees any input, the nesting is
// measured here without recursion: trees deeper than kMaxDepth, binary object graphs with
// cycles or with more than kMaxNodes nodes once shared objects are counted at every use, and
// binary lists whose tables do not fit the file are refused.
constexpr quint64 kMaxNodes = 1'000'000;
// Bounds the two per-object tables of the check below: one byte of state and eight bytes of count
// make 36 MB at this limit.
constexpr quint64 kMaxObjects = 4'000'000;

// The caller has checked that size bytes can be read and that size is at most 8, as more would
// push the first bytes out of the result. The bytes 01 02 give 258.
quint64 readBigEndian(const uchar* p, int size)
{
    quint64 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Big-endian UTF-16 without NUL and with every surrogate paired.
bool utf16IsWhole(const uchar* p, quint64 units)
{
    for (quint64 i = 0; i < units; ++i) {
        const quint64 unit = readBigEndian(p + 2 * i, 2);
        if (unit == 0 || (unit >= 0xDC00 && unit <= 0xDFFF))
            return false;
        // A lead surrogate uses up the next unit as well: D83D DE00 passes, while D83D 0041, or
        // D83D as the last unit, is refused.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (++i >= units)
                return false;
            const quint64 trail = readBigEndian(p + 2 * i, 2);
            if (trail < 0xDC00 || trail > 0xDFFF)
                return false;
        }
    }
    return true;
}

// Walks the object graph depth first from the top object, with its own stack instead of recursion.
// Each object is opened once; its node count is kept and added again wherever another reference
// leads to it, so heavy sharing is measured without being expanded.
bool binaryShapeIsSafe(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const quint64 n = quint64(bytes.size());
    // The 8-byte header and the 32-byte trailer are the least a binary list can have.
    if (n < 8 + 32)
        return false;
    const uchar* trailer = p + n - 32;
    const int offsetSize = trailer[6];
    const int refSize = trailer[7];
    const quint64 count = readBigEndian(trailer + 8, 8);
    const quint64 top = readBigEndian(trailer + 16, 8);
    const quint64 table = readBigEndian(trailer + 24, 8);
    // The order matters: table is known to lie below n - 32 before the subtraction, which would
    // otherwise wrap around, and dividing the room avoids an overflow in count times offsetSize.
    // With n = 100, table = 60 and one-byte offsets there is room for 8 objects.
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || count == 0 || count > kMaxObjects
        || top >= count || table < 8 || table >= n - 32 || count > (n - 32 - table) / quint64(offsetSize))
        return false;

    // Where the references of object i start and how many there are (none for scalars).
    // Strings are checked on the way: the library hands back a string only up to its first NUL
    // (and asserts on such a dictionary key) and drops unpaired UTF-16 surrogates, so strings
    // it cannot hand back whole are refused here.
    auto references = [&](quint64 i, quint64* at, quint64* refs) {
        const quint64 offset = readBigEndian(p + table + i * quint64(offsetSize), offsetSize);
        // Objects lie between the header and the offset table, so an offset outside that range
        // points at no object.
        if (offset < 8 || offset >= table)
            return false;
        const uchar marker = p[offset];
        const int type = marker >> 4;
        *refs = 0;
        if (type == 0x1 && (marker & 0x0F) == 4) {
            // 128-bit integers: the library keeps only the low 64 bits.
            if (offset + 17 > table)
                return false;
            return readBigEndian(p + offset + 1, 8) == 0;
        }
        // Arrays (A), sets (C) and dictionaries (D) hold references, and 5 and 6 are ASCII and
        // UTF-16 text; the other types are leaves with no references to follow.
        if (type != 0xA && type != 0xC && type != 0xD && type != 0x5 && type != 0x6)
            return true;
        quint64 items = marker & 0x0F;
        quint64 pos = offset + 1;
        // A low half of 15 means that the real count follows as an integer object. The bytes DF 10
        // 14 start a dictionary of 20 entries: 10 announces a one-byte integer, 14 is its value,
        // and the references begin three bytes after the marker's offset.
        if (items == 0x0F) {
            if (pos >= table || (p[pos] >> 4) != 0x1)
                return false;
            const int size = 1 << (p[pos] & 0x0F);
            // Sizes above 8 would not fit the 64-bit count. The end of the integer is checked
            // before it is read.
            if (size > 8 || pos + 1 + quint64(size) > table)
                return false;
            items = readBigEndian(p + pos + 1, size);
            pos += 1 + quint64(size);
        }
        if (type == 0x5) {
            if (items > table - pos)
                return false;
            return std::memchr(p + pos, 0, size_t(items)) == nullptr;
        }
        if (type == 0x6) {
            // Items counts 16-bit units here, so the remaining bytes are halved rather than items
            // doubled, which could overflow.
            if (items > (table - pos) / 2)
                return false;
            return utf16IsWhole(p + pos, items);
        }
        // A dictionary has one reference for the key and one for the value of each entry. Dividing
        // the room by both factors keeps the product stored in refs from overflowing.
        const quint64 perItem = type == 0xD ? 2 : 1;
        if (items > (table - pos) / quint64(refSize) / perItem)
            return false;
        *at = pos;
        *refs = items * perItem;
        return true;
    };

    // kOpen marks objects on the path from the top to the current one, so meeting one again is a
    // cycle. A kDone object has its final count in nodes and is not walked again.
    enum : uchar { kUnseen, kOpen, kDone };
    std::vector<uchar> state(count, kUnseen);
    std::vector<quint64> nodes(count, 0); // size of the object's tree with shared objects repeated
    // at is where the references start, next is the index of the one to follow now, and nodes
    // counts the object itself plus the children finished so far.
    struct Frame {
        quint64 object, at, refs, next, nodes;
    };
    std::vector<Frame> path;
    auto open = [&](quint64 object) {
        Frame f{object, 0, 0, 0, 1};
        // The depth is tested before the push, so the path never holds more than kMaxDepth
        // objects, scalars included.
        if (path.size() >= size_t(kMaxDepth) || !references(object, &f.at, &f.refs))
            return false;
        state[object] = kOpen;
        path.push_back(f);
        return true;
    };
    if (!open(top))
        return false;
    while (!path.empty()) {
        Frame& f = path.back();
        if (f.next < f.refs) {
            const quint64 child = readBigEndian(p + f.at + f.next * quint64(refSize), refSize);
            // Stepped on before the child is opened: the push in open may move the frames and
            // leave f dangling, so f must not be used after that call.
            ++f.next;
            if (child >= count || state[child] == kOpen)
                return false;
            if (state[child] == kUnseen) {
                if (!open(child))
                    return false;
                continue;
            }
            // A shared object counts in full at every use: an array that lists the same 1,000-node
            // array three times comes to 3,001 nodes.
            f.nodes += nodes[child];
            if (f.nodes > kMaxNodes)
                return false;
            continue;
        }
        // A copy, because pop_back destroys the frame that f refers to.
        const Frame done = f;
        path.pop_back();
        state[done.object] = kDone;
        nodes[done.object] = done.nodes;
        // The finished child is added to its parent here, on the way back up; the parent had
        // already moved on to its next reference.
        if (!path.empty()) {
            path.back().nodes += done.nodes;
            if (path.back().nodes > kMaxNodes)
                return false;
        }
    }
    return true;
}

// The nesting of arrays and dictionaries in an XML list, skipping comments and CDATA sections.
bool xmlShapeIsSafe(const QByteArray& bytes)
{
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while ((i = bytes.indexOf('<', i)) >= 0) {
        const QByteArrayView rest = QByteArrayView(bytes).sliced(i);
        qsizetype end = -1;
        if (rest.startsWith("<!--")) {
            end = bytes.indexOf("-->", i + 4);
            // A comment that never ends swallows the rest of the input: i becomes n and the search
            // for the next tag stops.
            i = end < 0 ? n : end + 3;
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            end = bytes.indexOf("]]>", i + 9);
            i = end < 0 ? n : end + 3;
            continue;
        }
        end = bytes.indexOf('>', i);
        if (end < 0)
            break;
        const bool closing = rest.startsWith("</");
        const QByteArrayView tag = QByteArrayView(bytes).sliced(i + (closing ? 2 : 1), end - i - (closing ? 2 : 1));
        // An empty element such as dict with a trailing slash opens no level and must not raise
        // the depth, as no closing tag would lower it again.
        const bool selfClosing = tag.endsWith('/');
        // Five characters are enough for the longer name, "array". Comparing only the start lets
        // tags with attributes match too.
        const QByteArrayView name = tag.first(std::min(tag.size(), qsizetype(5)));
        if (name.startsWith("array") || name.startsWith("dict")) {
            // Kept at zero or above, so that stray closing tags cannot build up credit that hides
            // later nesting.
            if (closing)
                depth = std::max(0, depth - 1);
            else if (!selfClosing && ++depth > kMaxDepth)
                return false;
        }
        i = end + 1;
    }
    return true;
}

// Whether an integer node above the largest signed value is written as a negative number.
bool writtenAsNegative(plist_t node)
{
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &out, &length);
    // Without a written form the sign stays unknown; false makes the caller refuse the number.
    if (!out)
        return false;
    const bool negative = QByteArrayView(out, qsizetype(length)).contains("<integer>-");
    plist_to_xml_free(out);
    return negative;
}

} // namespace

// Conversion between our tree and libplist's nodes.
struct PropertyListCodec {
    // Converts a node and everything below it, and one value that cannot be kept refuses the whole
    // tree. A null node is refused as well, which is how a failed parse in fromData ends up as an
    // empty result.
    static std::optional<PropertyList> fromNode(plist_t node, int depth)
    {
        if (!node || depth > kMaxDepth)
            return std::nullopt;
        switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            PropertyList::Dictionary entries;
            entries.reserve(plist_dict_get_size(node));
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            if (!it)
                return std::nullopt;
            // Frees the iterator on every way out, including the early returns inside the loop.
            std::unique_ptr<void, CFree> iterGuard(it);
            for (;;) {
                char* rawKey = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &rawKey, &item);
                // The key is a copy that belongs to us, while item stays the property of the
                // dictionary and must not be freed here.
                std::unique_ptr<char, CFree> key(rawKey);
                // A null item marks the end of the dictionary.
                if (!item)
                    break;
                auto value = fromNode(item, depth + 1);
                if (!value || !key)
                    return std::nullopt;
                const QByteArrayView keyBytes(key.get());
                if (!keyBytes.isValidUtf8())
                    return std::nullopt;
                entries.emplace_back(QString::fromUtf8(keyBytes), std::move(*value));
            }
            return PropertyList::dictionary(std::move(entries));
        }
        case PLIST_ARRAY: {
            PropertyList::Array items;
            const uint32_t n = plist_array_get_size(node);
            items.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                auto value = fromNode(plist_array_get_item(node, i), depth + 1);
                if (!value)
                    return std::nullopt;
                items.push_back(std::move(*value));
            }
            return PropertyList::array(std::move(items));
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            if (!text)
                return PropertyList::string(QString());
            if (length > uint64_t(std::numeric_limits<qsizetype>::max()))
                return std::nullopt;
            // Text that is not UTF-8 would come back changed (and be written back changed).
            const QByteArrayView bytes(text, qsizetype(length));
            if (bytes.contains('\0') || !bytes.isValidUtf8())
                return std::nullopt;
            return PropertyList::string(QString::fromUtf8(bytes));
        }
        case PLIST_UINT: {
            // For example, -1 arrives as the largest 64-bit value, is written with a minus sign
            // and is kept as -1; 2 to the power of 63 is written without one and is refused.
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // Above the largest signed value the library holds either a negative number or an
            // unsigned one beyond what we keep; only its written form tells them apart.
            if (value > uint64_t(std::numeric_limits<qint64>::max()) && !writtenAsNegative(node))
                return std::nullopt;
            // Stored as 64 bits; negative numbers come back as their two's complement.
            return PropertyList::integer(qint64(value));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return PropertyList::real(value);
        }
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return PropertyList::boolean(value != 0);
        }
        case PLIST_DATE: {
            int32_t sec = 0;
            int32_t usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // The library hands out the fraction without its sign.
            const double fraction = double(usec) / 1e6;
            PropertyList result(PropertyList::Type::Date);
            // The fraction takes the sign of the seconds: -1.25 arrives as -1 and 250000 and is
            // put together as -1 - 0.25.
            result.m_real = sec < 0 ? double(sec) - fraction : double(sec) + fraction;
            return result;
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            if (length > uint64_t(std::numeric_limits<qsizetype>::max()))
                return std::nullopt;
            return PropertyList::data(bytes ? QByteArray(bytes, qsizetype(length)) : QByteArray());
        }
        default:
            // Keyed-archive identifiers and anything else have no place in our tree.
            return std::nullopt;
        }
    }

    // The reverse of fromNode: builds a new node tree that the caller owns, or returns null if any
    // part cannot be represented. On an early return the PlistPtr of each unfinished container
    // frees the children already attached.
    static PlistPtr toNode(const PropertyList& value, int depth)
    {
        if (depth > kMaxDepth)
            return nullptr;
        switch (value.type()) {
        case PropertyList::Type::Dictionary: {
            PlistPtr dict(plist_new_dict());
            for (const auto& [key, item] : value.m_entries) {
                PlistPtr child = toNode(item, depth + 1);
                if (!child)
                    return nullptr;
                // The library takes text only up to a NUL; a repeated key would replace the
                // earlier value (the read-back check in encode refuses that tree).
                if (!key.isValidUtf16() || key.contains(QChar(0)))
                    return nullptr;
                // The dictionary takes the child.
                plist_dict_set_item(dict.get(), key.toUtf8().constData(), child.release());
            }
            return dict;
        }
        case PropertyList::Type::Array: {
            PlistPtr array(plist_new_array());
            for (const PropertyList& item : value.m_items) {
                PlistPtr child = toNode(item, depth + 1);
                if (!child)
                    return nullptr;
                // The array owns the child from here on; without release the PlistPtr would free
                // it a second time.
                plist_array_append_item(array.get(), child.release());
            }
            return array;
        }
        case PropertyList::Type::String:
            if (!value.m_text.isValidUtf16() || value.m_text.contains(QChar(0)))
                return nullptr;
            return PlistPtr(plist_new_string(value.m_text.toUtf8().constData()));
        case PropertyList::Type::Integer:
            return PlistPtr(plist_new_uint(uint64_t(value.m_integer)));
        case PropertyList::Type::Real:
            return PlistPtr(plist_new_real(value.m_real));
        case PropertyList::Type::Boolean:
            return PlistPtr(plist_new_bool(value.m_integer != 0 ? 1 : 0));
        case PropertyList::Type::Date: {
            const double seconds = value.m_real;
            // The upper limit itself is excluded, so whole is at most 2147483646 and the carry
            // below still fits 32 bits. NaN and infinities must go first, since converting them to
            // an integer is undefined.
            if (!std::isfinite(seconds) || seconds < double(std::numeric_limits<int32_t>::min())
                || seconds >= double(std::numeric_limits<int32_t>::max()))
                return nullptr;
            // Rounding down keeps the microseconds non-negative: -1.25 becomes -2 seconds and
            // 750000 microseconds.
            double whole = std::floor(seconds);
            auto usec = int32_t(std::lround((seconds - whole) * 1e6));
            // Rounding can reach a full second: 9.9999997 gives 9 and 1000000, which is carried
            // over to 10 and 0.
            if (usec >= 1000000) {
                whole += 1;
                usec -= 1000000;
            }
            return PlistPtr(plist_new_date(int32_t(whole), usec));
        }
        case PropertyList::Type::Data: {
            const QByteArray& bytes = value.m_bytes;
            return PlistPtr(plist_new_data(bytes.constData(), uint64_t(bytes.size())));
        }
        }
        return nullptr;
    }

    // Compares by content: arrays in order, dictionaries by key whatever the order of their
    // entries. The encode check relies on this, so a change in entry order alone does not fail it.
    static bool equal(const PropertyList& a, const PropertyList& b, int depth)
    {
        // Beyond kMaxDepth the answer is "different", even for a tree compared with itself, which
        // keeps the recursion bounded.
        if (a.type() != b.type() || depth > kMaxDepth)
            return false;
        switch (a.type()) {
        case PropertyList::Type::Dictionary: {
            const auto& da = a.m_entries;
            const auto& db = b.m_entries;
            // This also catches repeated keys after a round trip: the entries a, a, b come back
            // from the library as two, so the sizes differ.
            if (da.size() != db.size())
                return false;
            for (const auto& [key, item] : da) {
                const PropertyList* other = b.value(key);
                if (!other || !equal(item, *other, depth + 1))
                    return false;
            }
            return true;
        }
        case PropertyList::Type::Array: {
            const auto& aa = a.m_items;
            const auto& ab = b.m_items;
            if (aa.size() != ab.size())
                return false;
            for (size_t i = 0; i < aa.size(); ++i) {
                if (!equal(aa[i], ab[i], depth + 1))
                    return false;
            }
            return true;
        }
        case PropertyList::Type::String:
            return a.m_text == b.m_text;
        case PropertyList::Type::Data:
            return a.m_bytes == b.m_bytes;
        case PropertyList::Type::Integer:
        case PropertyList::Type::Boolean:
            return a.m_integer == b.m_integer;
        case PropertyList::Type::Real:
        case PropertyList::Type::Date:
            // NaN differs from itself, so without the second test a real holding NaN could never
            // pass the read-back. Other values must match exactly, with no tolerance.
            return a.m_real == b.m_real || (std::isnan(a.m_real) && std::isnan(b.m_real));
        }
        return false;
    }

    // Whether XML 1.0 carries every key and string exactly: it has no place for control
    // characters other than tab and line feed, and readers turn a raw carriage return into a
    // line feed (the library writes text raw).
    static bool fitsXml(const PropertyList& value)
    {
        auto textFits = [](const QString& text) {
            return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
                const char16_t u = c.unicode();
                return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF;
            });
        };
        // A list of pending values replaces recursion. The order of the visits does not matter, as
        // a single unfit text decides the result.
        std::vector<const PropertyList*> pending{&value};
        while (!pending.empty()) {
            const PropertyList* item = pending.back();
            pending.pop_back();
            switch (item->type()) {
            case PropertyList::Type::Dictionary:
                for (const auto& [key, child] : item->m_entries) {
                    if (!textFits(key))
                        return false;
                    pending.push_back(&child);
                }
                break;
            case PropertyList::Type::Array:
                for (const PropertyList& child : item->m_items)
                    pending.push_back(&child);
                break;
            case PropertyList::Type::String:
                if (!textFits(item->m_text))
                    return false;
                break;
            default:
                break;
            }
        }
        return true;
    }

    // Builds the nodes, serialises them, copies the bytes and then proves the copy by reading it
    // back. An empty result means that this format cannot carry the tree, and writeFile uses that
    // to choose the other one.
    static std::optional<QByteArray> encode(const PropertyList& value, bool xml)
    {
        PlistPtr root = toNode(value, 0);
        if (!root)
            return std::nullopt;
        char* out = nullptr;
        uint32_t length = 0;
        if (xml)
            plist_to_xml(root.get(), &out, &length);
        else
            plist_to_bin(root.get(), &out, &length);
        if (!out)
            return std::nullopt;
        // Takes a copy, so the library's buffer can be released before the checks that may return
        // early.
        QByteArray bytes(out, qsizetype(length));
        if (xml)
            plist_to_xml_free(out);
        else
            plist_to_bin_free(out);
        // Only bytes that read back as the very same tree are handed out: what is written over
        // a person's file must not change what it held.
        if (xml && !fitsXml(value))
            return std::nullopt;
        // fromData applies its own limits here too, so output of more than kMaxFileSize bytes is
        // refused although the library produced it.
        const std::optional<PropertyList> back = PropertyList::fromData(bytes);
        if (!back || *back != value)
            return std::nullopt;
        return bytes;
    }
};

PropertyList::PropertyList() = default;

// This and the factories below set the type and the one member that belongs to it. Readers must
// test the type before they use a member.
PropertyList PropertyList::dictionary(Dictionary entries)
{
    PropertyList v(Type::Dictionary);
    v.m_entries = std::move(entries);
    return v;
}

PropertyList PropertyList::array(Array items)
{
    PropertyList v(Type::Array);
    v.m_items = std::move(items);
    return v;
}

PropertyList PropertyList::string(const QString& text)
{
    PropertyList v(Type::String);
    v.m_text = text;
    return v;
}

PropertyList PropertyList::integer(qint64 value)
{
    PropertyList v(Type::Integer);
    v.m_integer = value;
    return v;
}

PropertyList PropertyList::real(double value)
{
    PropertyList v(Type::Real);
    v.m_real = value;
    return v;
}

PropertyList PropertyList::boolean(bool value)
{
    PropertyList v(Type::Boolean);
    // Booleans share m_integer with the integers, as 0 or 1; only the type tells true from the
    // number 1.
    v.m_integer = value ? 1 : 0;
    return v;
}

PropertyList PropertyList::date(const QDateTime& value)
{
    PropertyList v(Type::Date);
    // An invalid date still yields a Date, with m_real left as constructed. Otherwise m_real
    // counts seconds from 2001: 978307201500 ms since 1970 become 1.5.
    if (value.isValid())
        v.m_real = double(value.toMSecsSinceEpoch()) / 1000.0 - double(kReferenceDateOffset);
    return v;
}

PropertyList PropertyList::data(const QByteArray& bytes)
{
    PropertyList v(Type::Data);
    v.m_bytes = bytes;
    return v;
}

QString PropertyList::toString() const
{
    return m_type == Type::String ? m_text : QString();
}

qint64 PropertyList::toInteger() const
{
    return m_type == Type::Integer ? m_integer : 0;
}

// The getters do not convert between types: a stored integer 5 gives 0.0 here, just as a real
// gives 0 from toInteger. Callers that must tell this from a stored zero have to look at the type.
double PropertyList::toReal() const
{
    return m_type == Type::Real ? m_real : 0.0;
}

bool PropertyList::toBool() const
{
    return m_type == Type::Boolean && m_integer != 0;
}

QDateTime PropertyList::toDate() const
{
    if (m_type != Type::Date)
        return {};
    // Undoes the shift made in date and rounds to the nearest millisecond, so finer fractions from
    // a file are lost here but stay in m_real.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround((m_real + double(kReferenceDateOffset)) * 1000.0)), Qt::UTC);
}

QByteArray PropertyList::toData() const
{
    return m_type == Type::Data ? m_bytes : QByteArray();
}

const PropertyList::Array* PropertyList::asArray() const
{
    return m_type == Type::Array ? &m_items : nullptr;
}

// Gives direct access for changes in place; the pointer leads into this object and is valid no
// longer than the object is.
PropertyList::Array* PropertyList::asArray()
{
    return m_type == Type::Array ? &m_items : nullptr;
}

const PropertyList::Dictionary* PropertyList::asDictionary() const
{
    return m_type == Type::Dictionary ? &m_entries : nullptr;
}

PropertyList::Dictionary* PropertyList::asDictionary()
{
    return m_type == Type::Dictionary ? &m_entries : nullptr;
}

// A linear search that returns the first match, or null when the key is absent or this is no
// dictionary. The pointer leads into the entries, so a later insert or remove may invalidate it.
const PropertyList* PropertyList::value(const QString& key) const
{
    if (const Dictionary* d = asDictionary()) {
        for (const Entry& e : *d) {
            if (e.first == key)
                return &e.second;
        }
    }
    return nullptr;
}

PropertyList* PropertyList::value(const QString& key)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is allowed because this object is not const here.
    return const_cast<PropertyList*>(std::as_const(*this).value(key));
}

// Replaces the value of an existing key where it stands and appends a new key at the end, so the
// order of the other entries is kept. Does nothing on a value that is not a dictionary.
void PropertyList::insert(const QString& key, const PropertyList& item)
{
    Dictionary* d = asDictionary();
    if (!d)
        return;
    if (PropertyList* existing = value(key)) {
        // Copy first: item may live inside the value it replaces.
        PropertyList copy = item;
        *existing = std::move(copy);
        return;
    }
    d->emplace_back(key, item);
}

// Removes the first entry with this key and tells whether there was one. If a file repeated the
// key, a later entry stays and is what value finds next.
bool PropertyList::remove(const QString& key)
{
    Dictionary* d = asDictionary();
    if (!d)
        return false;
    for (auto it = d->begin(); it != d->end(); ++it) {
        if (it->first == key) {
            d->erase(it);
            return true;
        }
    }
    return false;
}

bool PropertyList::operator==(const PropertyList& other) const
{
    return PropertyListCodec::equal(*this, other, 0);
}

std::optional<PropertyList> PropertyList::fromData(const QByteArray& bytes)
{
    // The size limit also keeps the length within the 32 bits that the parser call below takes.
    if (bytes.isEmpty() || bytes.size() > kMaxFileSize)
        return std::nullopt;
    // The first eight bytes decide which shape check runs; everything without the binary signature
    // is checked as XML.
    const bool binary = bytes.startsWith("bplist00");
    // A NUL byte has no place in XML; the library would cut a key short at it.
    if (binary ? !binaryShapeIsSafe(bytes) : (bytes.contains('\0') || !xmlShapeIsSafe(bytes)))
        return std::nullopt;
    plist_t raw = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &raw);
    // raw stays null when the library cannot parse the input, and fromNode turns that into an
    // empty result.
    PlistPtr root(raw);
    return PropertyListCodec::fromNode(root.get(), 0);
}

std::optional<PropertyList> PropertyList::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Refuses a large regular file before reading it. Pipes and other sequential devices have no
    // usable size and are caught by the limit in the loop.
    if (!file.isSequential() && file.size() > kMaxFileSize)
        return std::nullopt;
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        // A read error is not the end of the file: parsing what came so far could pass off a
        // truncated list as complete.
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(chunk, qsizetype(n));
        // Tested after every chunk, because a file may grow while it is read; the buffer goes over
        // the limit by at most one chunk of 65536 bytes.
        if (bytes.size() > kMaxFileSize)
            return std::nullopt;
    }
    return fromData(bytes);
}

std::optional<QByteArray> PropertyList::toXml() const
{
    return PropertyListCodec::encode(*this, true);
}

std::optional<QByteArray> PropertyList::toBinary() const
{
    return PropertyListCodec::encode(*this, false);
}

namespace {

// With no bytes, replaceFile is not called, so a tree that cannot be encoded leaves the file at
// path as it was.
bool replaceWith(const QString& path, const std::optional<QByteArray>& bytes, FileSync sync)
{
    return bytes && replaceFile(path, *bytes, sync);
}

} // namespace

// Has no binary fallback: a tree that XML cannot carry makes this return false.
bool PropertyList::writeXmlFile(const QString& path) const
{
    return replaceWith(path, toXml(), FileSync::Durable);
}

// Prefers XML and falls back to binary when XML cannot hold the tree, for instance a string with a
// form feed, which fitsXml refuses. The format on disk therefore depends on the content, and false
// means that neither format worked or the file could not be replaced.
bool PropertyList::writeFile(const QString& path, FileSync sync) const
{
    std::optional<QByteArray> bytes = toXml();
    if (!bytes)
        bytes = toBinary();
    return replaceWith(path, bytes, sync);
}
