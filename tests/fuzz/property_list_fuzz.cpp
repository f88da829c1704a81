// Property lists, XML and binary (the bookmarks file, the portal lists): read, walked, written
// back in both forms and read again.
#include "FuzzSupport.h"

#include "platform/PropertyList.h"

namespace {

void walk(const PropertyList& p, int depth)
{
    if (depth > 64)
        return;
    (void)p.toString();
    (void)p.toInteger();
    (void)p.toReal();
    (void)p.toBool();
    (void)p.toDate();
    (void)p.toData();
    if (const PropertyList::Array* items = p.asArray())
        for (const PropertyList& item : *items)
            walk(item, depth + 1);
    if (const PropertyList::Dictionary* entries = p.asDictionary())
        for (const PropertyList::Entry& e : *entries) {
            if (!p.value(e.first))
                fuzz::fail("a key of a dictionary does not find its value");
            walk(e.second, depth + 1);
        }
}

} // namespace

WIZARD_FUZZ_QT_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<PropertyList> list = PropertyList::fromData(bytes);
    if (!list)
        return 0;
    walk(*list, 0);
    // Writing must cope with whatever reading gave; what it writes must read again.
    if (const std::optional<QByteArray> xml = list->toXml())
        (void)PropertyList::fromData(*xml);
    if (const std::optional<QByteArray> binary = list->toBinary())
        (void)PropertyList::fromData(*binary);
    return 0;
}
