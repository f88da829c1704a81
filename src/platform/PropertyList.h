#pragma once
// A property-list value: a dictionary (keys kept in their order), an array, a string, an integer,
// a real, a boolean, a date or data, nested freely. Read from XML or binary property lists and
// written as XML or binary, through libplist.
//
// Reading never trusts its input: garbage, empty or truncated bytes and files give nothing, and
// so do lists holding text the tree cannot keep exactly (a NUL, bytes that are not UTF-8,
// unpaired UTF-16 surrogates) or integers beyond 64 signed bits.
// (libplist forgives a few slips in XML: a key without a value is dropped and undecodable
// Base64 reads as empty data.)
// Equality is deep and ignores the order of dictionary keys.

#include "platform/FileReplace.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class PropertyList {
public:
    enum class Type { Dictionary, Array, String, Integer, Real, Boolean, Date, Data };
    using Array = std::vector<PropertyList>;
    using Entry = std::pair<QString, PropertyList>;
    using Dictionary = std::vector<Entry>;

    // An empty dictionary.
    PropertyList();

    static PropertyList dictionary(Dictionary entries = {});
    static PropertyList array(Array items = {});
    static PropertyList string(const QString& text);
    static PropertyList integer(qint64 value);
    static PropertyList real(double value);
    static PropertyList boolean(bool value);
    // Dates keep sub-second precision while in memory; XML stores whole seconds. An invalid
    // date stands for the reference date, 2001-01-01 00:00:00 UTC.
    static PropertyList date(const QDateTime& value);
    static PropertyList data(const QByteArray& bytes);

    Type type() const { return m_type; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isArray() const { return type() == Type::Array; }
    bool isString() const { return type() == Type::String; }

    // The value when it has that type; an empty or zero value otherwise.
    QString toString() const;
    qint64 toInteger() const;
    double toReal() const;
    bool toBool() const;
    QDateTime toDate() const;
    QByteArray toData() const;

    // The items or entries when this is an array or a dictionary, else nullptr.
    const Array* asArray() const;
    Array* asArray();
    const Dictionary* asDictionary() const;
    Dictionary* asDictionary();

    // Dictionary access (nullptr / nothing when this is no dictionary or the key is absent).
    const PropertyList* value(const QString& key) const;
    PropertyList* value(const QString& key);
    // Replaces the value of an existing key in its place, or appends the key. Does nothing
    // when this is no dictionary.
    void insert(const QString& key, const PropertyList& value);
    bool remove(const QString& key);

    bool operator==(const PropertyList& other) const;
    bool operator!=(const PropertyList& other) const { return !(*this == other); }

    // Reading: XML or binary, told apart by their content.
    static std::optional<PropertyList> fromData(const QByteArray& bytes);
    static std::optional<PropertyList> fromFile(const QString& path);

    // Writing: nothing when the bytes would not read back as the very same tree (text with a
    // NUL, which the library cannot write; in XML also control characters other than tab and
    // line feed, and dates with fractions of a second). Written files are replaced atomically
    // (a new file takes its place; no half-written file is ever seen); on failure the file is
    // left as it was.
    std::optional<QByteArray> toXml() const;
    std::optional<QByteArray> toBinary() const;
    bool writeXmlFile(const QString& path) const;
    // XML where it carries the tree exactly, binary otherwise; sync as for replaceFile.
    bool writeFile(const QString& path, FileSync sync = FileSync::Durable) const;

private:
    explicit PropertyList(Type type) : m_type(type) {}

    friend struct PropertyListCodec;
    Type m_type = Type::Dictionary;
    // Only the member of the value's type is used. Integers and booleans share m_integer;
    // reals and dates share m_real (dates as seconds since 2001-01-01 00:00:00 UTC, the
    // property lists' own reference date); strings are m_text, data m_bytes.
    QString m_text;
    QByteArray m_bytes;
    qint64 m_integer = 0;
    double m_real = 0;
    Array m_items;
    Dictionary m_entries;
};
