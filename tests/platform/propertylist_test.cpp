/*
 * Reads, writes and compares PropertyList trees, with libplist and bytes put together by hand as
 * sources of input. The helpers build XML or binary bytes, fromData or fromFile turns them into a
 * tree, and the tree is compared with one built in memory or written out and read again. The bytes
 * from binaryFromLibplist and the tree from sampleTree describe the same content, so a change to
 * one needs the same change in the other. Damaged, too deeply nested or unrepresentable input has
 * to give an empty result, not a partial tree. The tests share no state, and those that need files
 * use a temporary folder of their own.
 */
#include "platform/PropertyList.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <plist/plist.h>
#include <sys/stat.h>

// Failures show trees as XML.
void PrintTo(const PropertyList& value, std::ostream* os)
{
    // GoogleTest finds PrintTo through the namespace of its argument, so the function stays
    // outside the anonymous namespace. A tree that toXml refuses is shown as the hex of its binary
    // form, and one that both refuse, such as a string with a NUL, gets the fixed text.
    if (const auto xml = value.toXml())
        *os << xml->constData();
    else if (const auto binary = value.toBinary())
        *os << "binary " << binary->toHex().constData();
    else
        *os << "(cannot be encoded)";
}

namespace {

using PL = PropertyList;

// Callers give only the top element. The body is a C string, so it is taken up to its first NUL.
QByteArray xmlDocument(const char* body)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)") + body + "</plist>\n";
}

// A binary property list made by libplist itself, with every kind of value.
QByteArray binaryFromLibplist()
{
    // Setting an item or appending it hands it over to its container, so freeing the root at the
    // end frees the whole tree, and the inner nodes must not be freed on their own.
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "zeta", plist_new_string("last key first"));
    // The function takes an unsigned value; the 64 bits of -42 have to read back as -42.
    plist_dict_set_item(root, "count", plist_new_uint(uint64_t(-42)));
    plist_dict_set_item(root, "ratio", plist_new_real(0.25));
    plist_dict_set_item(root, "on", plist_new_bool(1));
    // Seconds and microseconds counted from the start of 2001: 10 and 500000 stand for 2001-01-01
    // 00:00:10.500, the date in sampleTree.
    plist_dict_set_item(root, "when", plist_new_date(10, 500000));
    // The length is passed because the data begins with a zero byte.
    plist_dict_set_item(root, "bytes", plist_new_data("\x00\x01\xff", 3));
    plist_t list = plist_new_array();
    plist_array_append_item(list, plist_new_string("Grüße <&>"));
    plist_t inner = plist_new_dict();
    plist_dict_set_item(inner, "title", plist_new_string("HVQ-540L"));
    plist_array_append_item(list, inner);
    plist_dict_set_item(root, "Children", list);
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &out, &length);
    // QByteArray copies the bytes here, which is why the library's buffer can be freed on the next
    // line.
    QByteArray bytes(out, qsizetype(length));
    plist_to_bin_free(out);
    plist_free(root);
    return bytes;
}

// A binary property list written by hand: objects are arrays given by the indices they refer
// to (object references and offsets 4 bytes wide), or strings.
QByteArray handMadeBinary(const std::vector<std::vector<quint32>>& arrays, int strings = 0)
{
    // Writes the lowest byte last and moves towards the front: 258 in 4 bytes becomes 00 00 01 02.
    // Bits that do not fit into the size are dropped.
    auto bigEndian = [](quint64 v, int size) {
        QByteArray b(size, '\0');
        for (int i = size - 1; i >= 0; --i, v >>= 8)
            b[i] = char(v & 0xff);
        return b;
    };
    QByteArray out = "bplist00";
    std::vector<quint64> offsets;
    for (const auto& refs : arrays) {
        // The offset is noted before the object is appended, so it points at the object's marker
        // byte. The order of this list is the numbering that references use.
        offsets.push_back(quint64(out.size()));
        // A count up to 14 fits into the low half of the marker, so two references give A2. From
        // 15 on, AF says that the count follows as an integer, and 12 announces four bytes for it:
        // 20 references give AF 12 00 00 00 14.
        if (refs.size() < 15)
            out += char(0xA0 | refs.size());
        else
            out += "\xAF\x12" + bigEndian(refs.size(), 4);
        for (quint32 r : refs)
            out += bigEndian(r, 4);
    }
    // Strings are numbered after the arrays: with two arrays, the first string is object 2.
    for (int i = 0; i < strings; ++i) {
        offsets.push_back(quint64(out.size()));
        // The literal is in two parts because a and the letters after it are hex digits and would
        // be read as part of the escape.
        out += "\x53" "abc";
    }
    const quint64 table = quint64(out.size());
    for (quint64 o : offsets)
        out += bigEndian(o, 4);
    // The trailer has 32 bytes: six zeros, the widths of offsets and references, then the number
    // of objects, the index of the top object and the place of the offset table in eight bytes
    // each. Object 0, the first array, is thus the root.
    out += QByteArray(6, '\0') + "\x04\x04" + bigEndian(offsets.size(), 8) + bigEndian(0, 8) + bigEndian(table, 8);
    return out;
}

PropertyList sampleTree()
{
    return PL::dictionary({
        {"zeta", PL::string("last key first")},
        {"count", PL::integer(-42)},
        {"ratio", PL::real(0.25)},
        {"on", PL::boolean(true)},
        {"when", PL::date(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10, 500), Qt::UTC))},
        {"bytes", PL::data(QByteArray("\x00\x01\xff", 3))},
        {"Children", PL::array({PL::string("Grüße <&>"), PL::dictionary({{"title", PL::string("HVQ-540L")}})})},
    });
}

} // namespace

TEST(PropertyList, ReadsABinaryListMadeByLibplistWithEveryKindOfValue)
{
    const QByteArray binary = binaryFromLibplist();
    // Makes sure that the binary reader is the one under test.
    ASSERT_TRUE(binary.startsWith("bplist00"));
    const auto tree = PL::fromData(binary);
    ASSERT_TRUE(tree);
    EXPECT_EQ(*tree, sampleTree());

    QStringList keys;
    // Equality ignores the order of keys, so the comparison above cannot show whether the order of
    // the file was kept. The keys were added unsorted, which makes any sorting visible.
    for (const auto& [key, value] : *tree->asDictionary())
        keys << key;
    EXPECT_EQ(keys, QStringList({"zeta", "count", "ratio", "on", "when", "bytes", "Children"}));
    EXPECT_EQ(tree->value("count")->toInteger(), -42);
    EXPECT_EQ(tree->value("when")->toDate(), QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10, 500), Qt::UTC));
    EXPECT_EQ(tree->value("bytes")->toData(), QByteArray("\x00\x01\xff", 3));
    const PL::Array* children = tree->value("Children")->asArray();
    ASSERT_TRUE(children);
    EXPECT_EQ((*children)[0].toString(), QString::fromUtf8("Grüße <&>"));
    EXPECT_EQ((*children)[1].value("title")->toString(), QStringLiteral("HVQ-540L"));
}

TEST(PropertyList, WritesXmlThatReadsBackTheSameAndReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.plist");
    // XML keeps whole seconds of dates.
    PropertyList tree = sampleTree();
    // The sample's date ends in half a second, which writeXmlFile refuses. The key is already
    // there, so insert swaps its value.
    tree.insert("when", PL::date(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC)));
    // Written without escaping, this text would close its own string element and start a key.
    tree.insert("markup", PL::string("</string><key>x</key> & \"quoted\""));
    ASSERT_TRUE(tree.writeXmlFile(path));
    struct stat first {};
    // The inode number has to be taken before the second write, while the first file is still in
    // place.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &first), 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("<?xml")) << xml.constData();
    EXPECT_TRUE(xml.contains("<date>1999-12-31T23:59:59Z</date>")) << xml.constData();
    const auto back = PL::fromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, tree);

    // A second write puts a new file in place of the old one.
    tree.remove("markup");
    ASSERT_TRUE(tree.writeXmlFile(path));
    struct stat second {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &second), 0);
    // A different inode number shows that the old file was not overwritten in place, so a reader
    // that has it open keeps the old content whole.
    EXPECT_NE(first.st_ino, second.st_ino);
    EXPECT_EQ(PL::fromFile(path), tree);

    // A missing folder makes the write fail, and the write must not create it.
    EXPECT_FALSE(tree.writeXmlFile(dir.filePath("missing/folder/out.plist")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}

TEST(PropertyList, ReadsXmlText)
{
    // The big integer is 2^53 + 1, which a double cannot hold: a reader going through one would
    // give 9007199254740992. The text AAH/ is base64 for the bytes 00 01 FF.
    const auto tree = PL::fromData(xmlDocument(R"(<dict>
  <key>deviceNumber</key><string>A&amp;B &lt;1&gt;</string>
  <key>n</key><integer>-7</integer>
  <key>big</key><integer>9007199254740993</integer>
  <key>r</key><real>1.5</real>
  <key>t</key><true/>
  <key>f</key><false/>
  <key>d</key><date>2020-02-29T12:00:00Z</date>
  <key>b</key><data>AAH/</data>
  <key>a</key><array><string>x</string><dict/></array>
</dict>)"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(*tree, PL::dictionary({
                         {"deviceNumber", PL::string("A&B <1>")},
                         {"n", PL::integer(-7)},
                         {"big", PL::integer(9007199254740993LL)},
                         {"r", PL::real(1.5)},
                         {"t", PL::boolean(true)},
                         {"f", PL::boolean(false)},
                         {"d", PL::date(QDateTime(QDate(2020, 2, 29), QTime(12, 0), Qt::UTC))},
                         {"b", PL::data(QByteArray("\x00\x01\xff", 3))},
                         {"a", PL::array({PL::string("x"), PL::dictionary()})},
                     }));
}

TEST(PropertyList, GarbageEmptyOrTruncatedInputGivesNothing)
{
    const QByteArray binary = binaryFromLibplist();
    PropertyList wholeSeconds = sampleTree();
    // XML must be able to carry the tree for toXml to give a result, so the half second goes
    // first.
    wholeSeconds.insert("when", PL::date(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10), Qt::UTC)));
    const QByteArray xml = *wholeSeconds.toXml();
    QByteArray badOffsets = binary;
    // The trailer's last eight bytes hold the offset of the offset table: point it far away.
    badOffsets.replace(badOffsets.size() - 8, 8, QByteArray("\x7f\xff\xff\xff\xff\xff\xff\xf0", 8));
    QByteArray badRefs = binary;
    // The trailer is the last 32 bytes and its byte 7 holds the width of references. With 8 there,
    // each reference is read wider than it was written.
    badRefs.replace(badRefs.size() - 32 + 7, 1, "\x08"); // object reference size beyond the data

    // The binary trailer is found from the end of the data, so losing a single byte shifts all its
    // fields. In the unclosed XML, chopped(9) takes off the closing plist tag of eight characters
    // and the line feed, which leaves both the plist and the dictionary open.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"text", "not a property list at all"},
        {"magic only", "bplist00"},
        {"binary cut in half", binary.left(binary.size() / 2)},
        {"binary without its trailer", binary.chopped(1)},
        {"binary with a wild offset table", badOffsets},
        {"binary with wide references", badRefs},
        {"xml cut in half", xml.left(xml.size() / 2)},
        {"xml unbalanced", xmlDocument("<dict><key>a</key><string>b</dict>")},
        {"xml unclosed", xmlDocument("<dict><key>a</key><string>b</string>").chopped(9)},
        {"xml unknown element", xmlDocument("<dict><key>a</key><thing>b</thing></dict>")},
        {"zeros", QByteArray(256, '\0')},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(PL::fromData(bytes)) << name;

    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.plist");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Twenty bytes less cut into the 32-byte trailer, while the start of the file still looks like
    // a binary list.
    file.write(binary.left(binary.size() - 20));
    file.close();
    EXPECT_FALSE(PL::fromFile(broken));
    EXPECT_FALSE(PL::fromFile(dir.filePath("missing.plist")));
    // The path of a folder exists but holds no list.
    EXPECT_FALSE(PL::fromFile(dir.path()));
}

TEST(PropertyList, RefusesNestingThatWouldExhaustTheParser)
{
    // Object i refers to object i + 1, and the empty array at index 100000 ends the chain. All
    // references are valid, so depth alone is the ground for refusal.
    std::vector<std::vector<quint32>> chain;
    for (quint32 i = 0; i < 100000; ++i)
        chain.push_back({i + 1});
    chain.push_back({});
    // Only 41 objects are stored, but 40 doublings unfold to 2^40 copies of the last one. The
    // depth is modest, so a depth limit alone would not stop this.
    std::vector<std::vector<quint32>> laughs; // every level refers to the next one twice
    for (quint32 i = 0; i < 40; ++i)
        laughs.push_back({i + 1, i + 1});
    laughs.push_back({});
    const QByteArray deepXml = QByteArray("<plist version=\"1.0\">") + QByteArray("<array>").repeated(300000)
        + QByteArray("</array>").repeated(300000) + "</plist>";
    // A depth count that took the 1000 closing tags in the comment for real ones would fall by
    // 1000 and be back near zero after the 1000 opening tags.
    const QByteArray hiddenXml = QByteArray("<plist version=\"1.0\"><!--") + QByteArray("</array>").repeated(1000)
        + "--><![CDATA[</dict>]]>" + QByteArray("<dict>").repeated(1000) + "</plist>";

    // In the cycle, object 0 refers to 1 and 1 back to 0, so following references would not end.
    // The reference to 5 points past the only object, number 0.
    const std::pair<const char*, QByteArray> refused[] = {
        {"deep binary", handMadeBinary(chain)},
        {"cycle", handMadeBinary({{1}, {0}})},
        {"self reference", handMadeBinary({{0}})},
        {"shared objects expanding beyond reason", handMadeBinary(laughs)},
        {"reference beyond the objects", handMadeBinary({{5}})},
        {"deep xml", deepXml},
        {"deep xml behind closing tags in comments", hiddenXml},
    };
    for (const auto& [name, bytes] : refused)
        EXPECT_FALSE(PL::fromData(bytes)) << name;

    // Sharing within reason and moderate depth are fine.
    const auto shared = PL::fromData(handMadeBinary({{1, 2, 2}, {2}}, 1));
    ASSERT_TRUE(shared);
    // Object 0 refers to 1, 2 and 2 again, object 1 to 2, and object 2 is the string after the two
    // arrays. It is stored once and appears three times in the tree.
    EXPECT_EQ(*shared, PL::array({PL::array({PL::string("abc")}), PL::string("abc"), PL::string("abc")}));
    const auto moderate = PL::fromData(QByteArray("<plist version=\"1.0\">") + QByteArray("<array>").repeated(100)
                                       + "<array/>" + QByteArray("</array>").repeated(100) + "</plist>");
    EXPECT_TRUE(moderate);
}

TEST(PropertyList, EqualityIsDeepAndIgnoresKeyOrderOnly)
{
    // The two documents differ in key order on both levels, while the array inside keeps its
    // order.
    const auto a = PL::fromData(xmlDocument(
        "<dict><key>x</key><integer>1</integer><key>y</key>"
        "<dict><key>p</key><string>1</string><key>q</key><array><true/><real>2.5</real></array></dict></dict>"));
    const auto b = PL::fromData(xmlDocument(
        "<dict><key>y</key>"
        "<dict><key>q</key><array><true/><real>2.5</real></array><key>p</key><string>1</string></dict>"
        "<key>x</key><integer>1</integer></dict>"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);

    // Each tree departs from the first document in one respect, so a failure names the difference
    // that equality overlooks.
    const std::pair<const char*, PropertyList> different[] = {
        {"array order", PL::dictionary({{"x", PL::integer(1)},
                                        {"y", PL::dictionary({{"p", PL::string("1")},
                                                              {"q", PL::array({PL::real(2.5), PL::boolean(true)})}})}})},
        {"missing key", PL::dictionary({{"x", PL::integer(1)}})},
        {"extra key", PL::dictionary({{"x", PL::integer(1)},
                                      {"y", PL::dictionary({{"p", PL::string("1")},
                                                            {"q", PL::array({PL::boolean(true), PL::real(2.5)})}})},
                                      {"z", PL::string("")}})},
        {"integer for string", PL::dictionary({{"x", PL::integer(1)},
                                               {"y", PL::dictionary({{"p", PL::integer(1)},
                                                                     {"q", PL::array({PL::boolean(true), PL::real(2.5)})}})}})},
        {"boolean for integer", PL::dictionary({{"x", PL::boolean(true)},
                                                {"y", PL::dictionary({{"p", PL::string("1")},
                                                                      {"q", PL::array({PL::boolean(true), PL::real(2.5)})}})}})},
    };
    for (const auto& [name, tree] : different)
        EXPECT_NE(*a, tree) << name;
}

TEST(PropertyList, InsertReplacesInPlaceAndAppendsNewKeys)
{
    PropertyList tree = PL::dictionary({{"a", PL::string("1")}, {"b", PL::string("2")}});
    // The replaced key keeps its place at the front although its value changes type. The new key
    // goes to the end, and moves from index 2 to 1 once "b" is removed.
    tree.insert("a", PL::integer(3));
    tree.insert("c", PL::boolean(false));
    EXPECT_TRUE(tree.remove("b"));
    EXPECT_FALSE(tree.remove("b"));
    ASSERT_EQ(tree.asDictionary()->size(), 2u);
    EXPECT_EQ(tree.asDictionary()->at(0).first, QStringLiteral("a"));
    EXPECT_EQ(tree.asDictionary()->at(0).second, PL::integer(3));
    EXPECT_EQ(tree.asDictionary()->at(1).first, QStringLiteral("c"));

    // A value may be replaced by a value nested inside it.
    PropertyList nested = PL::dictionary({{"k", PL::dictionary({{"k", PL::string("inner")}})}});
    // The inner string belongs to the dictionary that this call throws away. If that dictionary
    // were destroyed before the string was taken over, insert would read freed memory.
    nested.insert("k", *nested.value("k")->value("k"));
    EXPECT_EQ(nested, PL::dictionary({{"k", PL::string("inner")}}));

    PropertyList text = PL::string("t");
    // Only a dictionary takes keys: on a string, insert changes nothing and value gives a null
    // pointer.
    text.insert("a", PL::string("x"));
    EXPECT_EQ(text, PL::string("t"));
    EXPECT_EQ(text.value("a"), nullptr);
}

// Strings and keys the library would not hand back whole: cut at a NUL (and, for a dictionary
// key, an assertion that aborts the process), unpaired surrogates dropped, bytes that are not
// UTF-8, integers wider than 64 bits.
TEST(PropertyList, RefusesTextAndNumbersItCannotKeepWhole)
{
    // A dictionary whose only key is UTF-16 "a\0" (the library asserts on it).
    const QByteArray utf16KeyWithNul = QByteArray::fromHex(
        "62706c6973743030d101026100005162080b0e0000000000000101000000000000000300000000000000000000000000000010");
    // fromHex skips characters that are not hex digits, so a slip in the text would only show in
    // the size.
    ASSERT_EQ(utf16KeyWithNul.size(), 51);

    // One-object binary lists: the marker and bytes of the top object.
    auto single = [](const QByteArray& object) {
        // The object starts at offset 8, and the table with its single one-byte offset comes right
        // behind it: four bytes of object put the table at 12. That place is written into one
        // byte, so an object may have at most 247 bytes.
        QByteArray out = "bplist00" + object;
        out += char(8); // offset table: the object starts right after the magic
        out += QByteArray(6, '\0') + "\x01\x01" + QByteArray(7, '\0') + '\x01' + QByteArray(8, '\0')
            + QByteArray(7, '\0') + char(8 + object.size());
        return out;
    };
    // These three lists have to be accepted, which shows that the helper builds valid ones and
    // that the refusals below come from the object itself. The surrogate pair D83D DE00 is a
    // single character, and a 16-byte integer is fine as long as its value fits.
    ASSERT_EQ(PL::fromData(single("\x53" "abc")), PL::string("abc"));
    ASSERT_EQ(PL::fromData(single(QByteArray("\x62\xd8\x3d\xde\x00", 5))), PL::string(QString::fromUtf8("\U0001F600")));
    ASSERT_EQ(PL::fromData(single(QByteArray("\x14", 1) + QByteArray(15, '\0') + '\x07')), PL::integer(7));

    // Sizes are passed where the bytes contain a NUL, and they count the marker: a, NUL and b make
    // 4. Both integers beyond 63 bits are 2^64 - 1, above the largest signed value 2^63 - 1; taken
    // as signed they would turn into -1.
    const std::pair<const char*, QByteArray> refused[] = {
        {"binary: UTF-16 key with a NUL", utf16KeyWithNul},
        {"binary: ASCII string with a NUL", single(QByteArray("\x53" "a\0b", 4))},
        {"binary: UTF-16 string with a NUL", single(QByteArray("\x62\x00\x61\x00\x00", 5))},
        {"binary: UTF-16 lone lead surrogate", single(QByteArray("\x62\xd8\x3d\x00\x61", 5))},
        {"binary: UTF-16 lone trail surrogate", single(QByteArray("\x61\xde\x00", 3))},
        {"binary: UTF-16 lead surrogate at the end", single(QByteArray("\x61\xd8\x3d", 3))},
        {"binary: ASCII string not UTF-8", single("\x52" "a\xff")},
        {"binary: 128-bit integer", single(QByteArray("\x14\x01", 2) + QByteArray(15, '\0'))},
        {"binary: 128-bit unsigned beyond 63 bits",
         single(QByteArray("\x14", 1) + QByteArray(8, '\0') + QByteArray(8, '\xff'))},
        {"xml: NUL inside a key", xmlDocument("<dict><key>a") + QByteArray(1, '\0') + "b</key><string>v</string></dict>"},
        {"xml: NUL inside a string", xmlDocument("<string>a") + QByteArray(1, '\0') + "b</string>"},
        {"xml: NUL as a character reference", xmlDocument("<string>a&#0;b</string>")},
        {"xml: string not UTF-8", xmlDocument("<string>a\xff</string>")},
        {"xml: key not UTF-8", xmlDocument("<dict><key>\xc3</key><string>v</string></dict>")},
        {"xml: integer beyond 63 bits", xmlDocument("<integer>18446744073709551615</integer>")},
    };
    for (const auto& [name, bytes] : refused)
        EXPECT_FALSE(PL::fromData(bytes)) << name;

    QTemporaryDir dir;
    const QString path = dir.filePath("key.plist");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(utf16KeyWithNul);
    file.close();
    // The way through a file has to refuse the same bytes as fromData does.
    EXPECT_FALSE(PL::fromFile(path));
}

// A file read and written back holds exactly what it held: whatever one format cannot carry
// goes into the other, and what neither can carry is not written at all.
TEST(PropertyList, WritingKeepsEveryValueExactlyOrWritesNothing)
{
    const QDateTime whole(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC);
    const QDateTime fraction(QDate(2001, 1, 1), QTime(0, 0, 10, 250), Qt::UTC);
    PL::Array nested{PL::dictionary({{"inner", PL::array({PL::array(), PL::dictionary()})}})};
    struct Case {
        const char* name;
        PropertyList tree;
        bool xml; // written as XML (else binary)
    };
    // XML 1.0 has no form for U+0001 or U+FFFF, and its parsers turn a plain carriage return into
    // a line feed, so such texts need the binary form. The reals come back equal only if enough
    // digits are written: 5e-324 is the smallest double above zero. Split literals such as "a\x01"
    // "b" keep the next letter out of the hex escape.
    const Case cases[] = {
        {"empty string and empty key", PL::dictionary({{"", PL::string("")}}), true},
        {"tab and line feed", PL::string("a\tb\nc"), true},
        {"markup", PL::dictionary({{"<key>&", PL::string("</string>]]>&amp;")}}), true},
        {"leading and trailing blanks", PL::string("  x  \n"), true},
        {"beyond the BMP", PL::dictionary({{QString::fromUtf8("\U0001F600"), PL::string(QString::fromUtf8("\U00010348 Grüße"))}}), true},
        {"integer extremes", PL::array({PL::integer(std::numeric_limits<qint64>::min()), PL::integer(-1), PL::integer(0),
                                        PL::integer(std::numeric_limits<qint64>::max())}), true},
        {"reals", PL::array({PL::real(0.1), PL::real(-1e300), PL::real(5e-324)}), true},
        {"whole-second date", PL::date(whole), true},
        {"data", PL::data(QByteArray("\x00\xff\x00", 3)), true},
        {"nested", PL::array(nested), true},
        {"control characters", PL::dictionary({{"k", PL::string("a\x01" "b\x1f" "c")}}), false},
        {"carriage return", PL::string("line\r\n"), false},
        {"control character in a key", PL::dictionary({{"\x07", PL::boolean(true)}}), false},
        {"non-character", PL::string(QString(QChar(0xFFFF))), false},
        {"date with a fraction of a second", PL::array({PL::date(fraction), PL::string("x")}), false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath("out.plist");
        // All cases write to the same path, so a file of one format also gets replaced by one of
        // the other.
        ASSERT_TRUE(c.tree.writeFile(path)) << c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The first bytes tell which format writeFile chose, and writeXmlFile has to fail for just
        // those trees that went into binary.
        EXPECT_EQ(bytes.startsWith("<?xml"), c.xml) << c.name;
        EXPECT_EQ(c.tree.writeXmlFile(dir.filePath("xml.plist")), c.xml) << c.name;
        const auto back = PL::fromData(bytes);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(*back, c.tree) << c.name;
        // Once more: read, write, read.
        ASSERT_TRUE(back->writeFile(path)) << c.name;
        // A second round catches a value that survives once but drifts with each pass. An empty
        // result from fromFile would also count as unequal.
        EXPECT_EQ(PL::fromFile(path), c.tree) << c.name;
    }

    // What no format carries: the file is left as it was.
    const QString path = dir.filePath("keep.plist");
    ASSERT_TRUE(PL::string("before").writeFile(path));
    // A NUL in a string or in a key, a surrogate without its partner, and the same key given
    // twice. The lengths passed to fromUtf8 keep the NUL in the text.
    const PropertyList unwritable[] = {
        PL::dictionary({{"k", PL::string(QString::fromUtf8("a\0b", 3))}}),
        PL::dictionary({{QString::fromUtf8("a\0", 2), PL::string("v")}}),
        PL::string(QString(QChar(0xD800))),
        PL::dictionary({{"twice", PL::integer(1)}, {"twice", PL::integer(2)}}),
    };
    for (const PropertyList& tree : unwritable) {
        // Both encoders have to refuse, because writeFile can use either format and would
        // otherwise store a changed value.
        EXPECT_FALSE(tree.toXml());
        EXPECT_FALSE(tree.toBinary());
        EXPECT_FALSE(tree.writeFile(path));
        EXPECT_EQ(PL::fromFile(path), PL::string("before"));
    }
}
