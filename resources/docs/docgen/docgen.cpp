// docgen: turns the text sources of the manuals and quick guides into PDF files with Qt's own
// PDF writer. Run by the build; not shipped.
//
//   docgen --page A4|WxH (mm) --images DIR [--images DIR...] -o OUT.pdf SOURCE [SOURCE...]
//
// Several sources (one per language) go one after the other into one PDF, each starting on a new
// page. Source format, one block per paragraph (blocks are separated by blank lines):
//   % key: value          header lines at the top: title (PDF title, first source), footer
//                         (left footer text), font (body font family: a language's own face,
//                         whose text is drawn unshaped so that it reads back from the file)
//   # Heading             level 1 heading, starts a new page (except at the very beginning)
//   ## / ### Heading      level 2 / 3 headings
//   - item                bullet list item (continuation lines are indented)
//   1. item               numbered list item
//   > text                note box
//   ![caption](name W)    a picture name.png from the first DIR that has it, W mm wide; several
//                         on one line sit side by side; the caption (may be empty) is printed
//                         under a lone picture
//   \newpage              page break
//   \contents             the contents: every later level 1 heading of the source with its page
//   **bold** and *italic* inside any text; & < > are plain characters.

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>
#include <QUrl>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kDpi = 300;
constexpr double kMmPerInch = 25.4;

int mmToPx(double mm) { return int(mm / kMmPerInch * kDpi + 0.5); }

struct Source {
    QString title;
    QString footer;
    QString font;
    QStringList lines;
};

bool readSource(const QString& path, Source& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString text = QString::fromUtf8(f.readAll());
    bool header = true;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (header && line.startsWith(QLatin1Char('%'))) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon < 0)
                continue;
            const QString key = line.mid(1, colon - 1).trimmed();
            const QString value = line.mid(colon + 1).trimmed();
            if (key == QLatin1String("title"))
                out.title = value;
            else if (key == QLatin1String("footer"))
                out.footer = value;
            else if (key == QLatin1String("font"))
                out.font = value;
            continue;
        }
        header = false;
        out.lines << line;
    }
    return true;
}

QString inlineHtml(const QString& text)
{
    QString s = text.toHtmlEscaped();
    static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    static const QRegularExpression italic(QStringLiteral("\\*(.+?)\\*"));
    s.replace(bold, QStringLiteral("<b>\\1</b>"));
    s.replace(italic, QStringLiteral("<i>\\1</i>"));
    return s;
}

struct Picture {
    QString caption;
    QString name;
    double widthMm;
};

// The pictures of a line that holds nothing else, or an empty list.
QList<Picture> pictureLine(const QString& line)
{
    static const QRegularExpression one(QStringLiteral("!\\[([^\\]]*)\\]\\(([^ )]+)\\s+([0-9.]+)\\)"));
    QList<Picture> pictures;
    QString rest = line;
    auto it = one.globalMatch(line);
    while (it.hasNext()) {
        const auto m = it.next();
        pictures.append({m.captured(1), m.captured(2), m.captured(3).toDouble()});
        rest.replace(m.captured(0), QString());
    }
    if (!rest.trimmed().isEmpty())
        return {};
    return pictures;
}

class Builder {
public:
    Builder(QTextDocument& doc, const QStringList& imageDirs) : m_doc(doc), m_imageDirs(imageDirs) {}

    bool add(const Source& src)
    {
        if (!src.font.isEmpty())
            m_ownFaces.insert(src.font);
        m_html += QStringLiteral("<div style=\"font-family:'%1'\">").arg(src.font.isEmpty() ? QStringLiteral("DejaVu Sans") : src.font);
        QStringList para;
        QString kind; // "p", "ul", "ol", "note"
        QStringList items;
        auto flush = [&] {
            if (!para.isEmpty()) {
                const QString text = inlineHtml(para.join(QLatin1Char(' ')));
                if (kind == QLatin1String("note"))
                    m_html += QStringLiteral("<table width=\"100%\" cellpadding=\"8\" style=\"margin-top:4px; margin-bottom:8px; "
                                             "background-color:#EAF5FA; border-style:none\"><tr><td>%1</td></tr></table>")
                                  .arg(text);
                else if (kind == QLatin1String("ul") || kind == QLatin1String("ol"))
                    items << text;
                else
                    m_html += QStringLiteral("<p>%1</p>").arg(text);
                para.clear();
            }
            if (kind != QLatin1String("ul") && kind != QLatin1String("ol") && !items.isEmpty())
                items.clear();
        };
        auto closeList = [&] {
            flush();
            if (!items.isEmpty()) {
                const QString tag = kind == QLatin1String("ol") ? QStringLiteral("ol") : QStringLiteral("ul");
                m_html += QLatin1Char('<') + tag + QLatin1Char('>');
                for (const QString& i : std::as_const(items))
                    m_html += QStringLiteral("<li>%1</li>").arg(i);
                m_html += QStringLiteral("</%1>").arg(tag);
                items.clear();
            }
            kind.clear();
        };
        static const QRegularExpression numbered(QStringLiteral("^\\d+\\.\\s+"));
        bool afterBlank = false;
        for (const QString& raw : src.lines) {
            const QString line = raw.trimmed();
            if (line.isEmpty()) {
                if (kind == QLatin1String("ul") || kind == QLatin1String("ol"))
                    flush(); // the item ends; the list goes on while items follow
                else
                    closeList();
                afterBlank = true;
                continue;
            }
            const bool continuation = !afterBlank || raw.startsWith(QLatin1Char(' '));
            afterBlank = false;
            if (line.startsWith(QLatin1Char('#'))) {
                closeList();
                int level = 0;
                while (level < line.size() && line.at(level) == QLatin1Char('#'))
                    ++level;
                heading(qBound(1, level, 3), line.mid(level).trimmed());
                continue;
            }
            if (line == QLatin1String("\\contents")) {
                closeList();
                contents(src);
                continue;
            }
            if (line == QLatin1String("\\newpage")) {
                closeList();
                m_html += QStringLiteral("<p style=\"page-break-after:always; margin:0\"></p>");
                continue;
            }
            const QList<Picture> pictures = pictureLine(line);
            if (!pictures.isEmpty()) {
                closeList();
                if (!addPictures(pictures))
                    return false;
                continue;
            }
            const bool bullet = line.startsWith(QLatin1String("- "));
            const auto num = numbered.match(line);
            if (bullet || num.hasMatch()) {
                const QString k = bullet ? QStringLiteral("ul") : QStringLiteral("ol");
                if (kind != k)
                    closeList();
                else
                    flush();
                kind = k;
                para << line.mid(bullet ? 2 : num.capturedLength());
                continue;
            }
            if (line.startsWith(QLatin1Char('>'))) {
                if (kind != QLatin1String("note"))
                    closeList();
                kind = QStringLiteral("note");
                para << line.mid(1).trimmed();
                continue;
            }
            if (!kind.isEmpty() && kind != QLatin1String("p") && !continuation)
                closeList(); // a plain paragraph after a list or note
            if (kind.isEmpty())
                kind = QStringLiteral("p");
            para << line;
        }
        closeList();
        m_html += QStringLiteral("</div>");
        return true;
    }

    QString html() const
    {
        return QStringLiteral("<html><body>") + m_html + QStringLiteral("</body></html>");
    }

    // The faces the sources name for their languages (the CJK faces).
    const QSet<QString>& ownFaces() const { return m_ownFaces; }

    // The placeholder of the n-th contents entry's page number (see numberContents).
    static QString pagePlaceholder(int n) { return QStringLiteral("[[%1]]").arg(n); }

private:
    // A table of the source's level 1 headings that follow the contents line, each with a
    // placeholder for its page number; numberContents fills them in once the pages are known.
    void contents(const Source& src)
    {
        QString rows;
        bool after = false;
        for (const QString& raw : src.lines) {
            const QString line = raw.trimmed();
            if (line == QLatin1String("\\contents")) {
                after = true;
                continue;
            }
            if (!after || !line.startsWith(QLatin1String("# ")))
                continue;
            rows += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                        .arg(inlineHtml(line.mid(2).trimmed()), pagePlaceholder(m_contentsEntries++));
        }
        m_html += QStringLiteral("<table width=\"100%\" cellpadding=\"2\" style=\"margin-top:4px; margin-bottom:8px\">%1</table>")
                      .arg(rows);
    }

    void heading(int level, const QString& text)
    {
        // Every level 1 heading but the first opens a new page, so each source does too.
        QString style;
        if (level == 1 && m_chapters++ > 0)
            style = QStringLiteral(" style=\"page-break-before:always\"");
        m_html += QStringLiteral("<h%1%2>%3</h%1>").arg(level).arg(style, inlineHtml(text));
    }

    bool addPictures(const QList<Picture>& pictures)
    {
        QString row;
        for (const Picture& p : pictures) {
            QImage image;
            for (const QString& dir : m_imageDirs) {
                const QString file = dir + QLatin1Char('/') + p.name + QStringLiteral(".png");
                if (QFile::exists(file)) {
                    image.load(file);
                    break;
                }
            }
            if (image.isNull()) {
                std::fprintf(stderr, "docgen: cannot read picture %s.png in %s\n", qPrintable(p.name),
                             qPrintable(m_imageDirs.join(QLatin1Char(' '))));
                return false;
            }
            const QUrl url(QStringLiteral("img:") + p.name);
            m_doc.addResource(QTextDocument::ImageResource, url, image);
            // Picture sizes in rich text count in pixels of 1/96 inch; the layout scales them to the writer.
            const double w = p.widthMm / kMmPerInch * 96;
            const double h = w * image.height() / image.width();
            row += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"> ").arg(url.toString()).arg(w, 0, 'f', 1).arg(h, 0, 'f', 1);
        }
        m_html += QStringLiteral("<p align=\"center\" style=\"margin-top:6px; margin-bottom:2px\">%1</p>").arg(row);
        if (pictures.size() == 1 && !pictures.first().caption.isEmpty())
            m_html += QStringLiteral("<p align=\"center\" style=\"margin-top:0; color:#5A6570; font-size:small\"><i>%1</i></p>")
                          .arg(inlineHtml(pictures.first().caption));
        return true;
    }

    QTextDocument& m_doc;
    QStringList m_imageDirs;
    QString m_html;
    QSet<QString> m_ownFaces;
    int m_chapters = 0;
    int m_contentsEntries = 0;
};

// Writes the page of each level 1 heading after the contents into the contents' placeholders,
// in order (a page number is no wider than its placeholder, so no line moves).
void numberContents(QTextDocument& doc, double pageHeight)
{
    int n = 0;
    QTextCursor placeholder = doc.find(Builder::pagePlaceholder(n));
    if (placeholder.isNull())
        return;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1 || block.position() < placeholder.position())
            continue;
        const int page = int(doc.documentLayout()->blockBoundingRect(block).top() / pageHeight) + 1;
        placeholder.insertText(QString::number(page));
        placeholder = doc.find(Builder::pagePlaceholder(++n));
        if (placeholder.isNull())
            return;
    }
}

// A heading too close to the foot of a page moves to the next page, so that it stays with the
// text it introduces. Each move lays out the rest anew, hence one heading at a time.
void keepHeadingsWithText(QTextDocument& doc, double pageHeight, double room)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() == 0 || (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        const double top = doc.documentLayout()->blockBoundingRect(block).top();
        const double pageTop = std::floor(top / pageHeight) * pageHeight;
        if (top > pageTop && pageTop + pageHeight - top < room) {
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
        }
    }
}

// Lays the whole document out afresh (edits of block formats only lay out part of it again).
void relayout(QTextDocument& doc)
{
    const QSizeF size = doc.pageSize();
    doc.setPageSize(QSizeF(size.width(), size.height() + 1));
    doc.setPageSize(size);
}

// A paragraph is not broken across pages: one that would be moves whole to the next page,
// together with a heading right above it. (Qt's text layout draws a page's part of a block from
// the line before the clip on, so a broken paragraph's last line on one page would be drawn
// again, clipped away but still in the text, at the top of the next.) Each move lays out the rest
// anew, hence one paragraph at a time. Tables (the note boxes, the contents) are short.
void keepParagraphsWhole(QTextDocument& doc, double pageHeight)
{
    auto page = [pageHeight](double y) { return int(std::floor(y / pageHeight)); };
    auto broken = [&](const QTextBlock& block) {
        // Asking for the block's place lays the document out up to it.
        const double top = doc.documentLayout()->blockBoundingRect(block).top();
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() < 2 || QTextCursor(block).currentTable())
            return false;
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        return page(top + layout->lineAt(0).y()) != page(top + last.y() + last.height() - 0.5);
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!broken(block))
            continue;
        QTextBlock moved = block;
        const QTextBlock before = block.previous();
        if (before.isValid() && before.blockFormat().headingLevel() > 0
            && page(doc.documentLayout()->blockBoundingRect(before).top())
                == page(doc.documentLayout()->blockBoundingRect(block).top()))
            moved = before;
        QTextBlockFormat format = moved.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(moved).setBlockFormat(format);
        relayout(doc);
    }
}


// Text in the given faces is drawn unshaped: each character by the glyph the face's character
// map gives it. A CJK face draws Latin letters, digits and punctuation in a Latin run with
// alternates that OpenType shaping picks, and Qt's PDF writer names only character-map glyphs in
// the file's ToUnicode map: shaped, "HVQ-540L" and "…" on a Japanese or Chinese page were drawn
// but read back as "HVQ-   L" and nothing (by copying, searching and screen readers).
void drawUnshaped(QTextDocument& doc, const QSet<QString>& faces)
{
    if (faces.isEmpty())
        return;
    QList<std::pair<int, int>> ranges; // collected first: a format change rebuilds the fragments
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QStringList families = fragment.charFormat().fontFamilies().toStringList();
            if (!families.isEmpty() && faces.contains(families.first()))
                ranges.append({fragment.position(), fragment.length()});
        }
    QTextCharFormat unshaped;
    unshaped.setFontStyleStrategy(QFont::PreferNoShaping);
    for (const auto& [position, length] : ranges) {
        QTextCursor cursor(&doc);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(unshaped);
    }
}

// A face's PostScript name (name 6 of its 'name' table), which Qt's PDF writer gives the font in
// the file (/BaseFont).
QString postscriptName(const QRawFont& font)
{
    const QByteArray table = font.fontTable("name");
    auto u16 = [&table](qsizetype at) {
        return at >= 0 && at + 2 <= table.size() ? int(uchar(table[at])) << 8 | uchar(table[at + 1]) : 0;
    };
    const int count = u16(2), strings = u16(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        if (u16(record + 6) != 6)
            continue;
        const QByteArray bytes = table.mid(strings + u16(record + 10), u16(record + 8));
        if (u16(record) == 1) // Macintosh: one byte a character
            return QString::fromLatin1(bytes);
        QString name; // Unicode and Windows: UTF-16, big-endian
        for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
            name += QChar(char16_t(uchar(bytes[at]) << 8 | uchar(bytes[at + 1])));
        return name;
    }
    return {};
}

// Qt's PDF writer names each glyph in a font's ToUnicode map by the lowest character its face
// maps to that glyph. A CJK face draws a Kangxi or CJK radical (U+2E80-U+2FDF) with the glyph of
// an ideograph, so "日本語" read back as "⽇本語" and could not be searched for. For each face the
// sources name (regular and bold, by PostScript name): the ideograph (U+3400-U+9FFF) drawn with
// each radical's glyph. Which ideograph that is depends on the face (the Japanese face draws ⼾
// as 戸, the Simplified Chinese one as 户).
using RadicalIdeographs = QHash<char16_t, char16_t>;
QHash<QString, RadicalIdeographs> ideographsOfRadicals(const QSet<QString>& faces)
{
    QHash<QString, RadicalIdeographs> byFace;
    for (const QString& face : faces)
        for (const bool bold : {false, true}) {
            QFont font(face);
            font.setBold(bold);
            const QRawFont raw = QRawFont::fromFont(font);
            auto glyphsOf = [&raw](char16_t first, char16_t last) {
                QString chars;
                for (char32_t c = first; c <= last; ++c)
                    chars += QChar(char16_t(c));
                return raw.glyphIndexesForString(chars);
            };
            QHash<quint32, char16_t> ideographOfGlyph;
            const QList<quint32> unified = glyphsOf(0x3400, 0x9FFF);
            for (qsizetype i = 0; i < unified.size(); ++i)
                if (unified[i] != 0 && !ideographOfGlyph.contains(unified[i]))
                    ideographOfGlyph.insert(unified[i], char16_t(0x3400 + i));
            RadicalIdeographs& ideographs = byFace[postscriptName(raw)];
            const QList<quint32> radicals = glyphsOf(0x2E80, 0x2FDF);
            for (qsizetype i = 0; i < radicals.size(); ++i)
                if (const auto it = ideographOfGlyph.constFind(radicals[i]); radicals[i] != 0 && it != ideographOfGlyph.cend())
                    ideographs.insert(char16_t(0x2E80 + i), *it);
        }
    return byFace;
}

// Corrects the ToUnicode maps of the written file in place: in the map of a font of those faces
// each radical becomes its ideograph, four hexadecimal digits for four, so no offset moves. The
// maps are plain text (Qt does not compress them); a map's ranges of consecutive characters hold
// no radical (radicals are not used in runs).
bool nameIdeographsInTextMaps(const QString& path, const QHash<QString, RadicalIdeographs>& byFace)
{
    if (byFace.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray pdf = file.readAll();
    static const QRegularExpression font(QStringLiteral("/BaseFont /([^\\s/]+)[^>]*/ToUnicode (\\d+) 0 R"));
    static const QRegularExpression entry(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    const QString text = QString::fromLatin1(pdf);
    bool changed = false;
    for (auto fonts = font.globalMatch(text); fonts.hasNext();) {
        const QRegularExpressionMatch match = fonts.next();
        const auto face = byFace.constFind(match.captured(1));
        if (face == byFace.cend())
            continue;
        const QByteArray object = "\n" + match.captured(2).toLatin1() + " 0 obj";
        const qsizetype from = pdf.indexOf(object), to = pdf.indexOf("endobj", from);
        if (from < 0 || to < 0)
            continue;
        qsizetype at = from;
        for (const QByteArray& line : pdf.mid(from, to - from).split('\n')) {
            // The first entries of a map's line name glyphs: a bfchar's first, a bfrange's two (a
            // range of consecutive characters is left as it is).
            const int glyphEntries = !line.contains('>') ? 0 : line.contains('[') ? 2 : line.count('<') == 2 ? 1 : 3;
            int index = 0;
            for (auto entries = entry.globalMatch(QString::fromLatin1(line)); entries.hasNext();) {
                const QRegularExpressionMatch one = entries.next();
                if (index++ < glyphEntries)
                    continue;
                const auto ideograph = face->constFind(char16_t(one.captured(1).toUInt(nullptr, 16)));
                if (ideograph == face->cend())
                    continue;
                pdf.replace(at + one.capturedStart(1), 4, QByteArray::number(uint(*ideograph), 16).toUpper().rightJustified(4, '0'));
                changed = true;
            }
            at += line.size() + 1;
        }
    }
    return !changed || (file.seek(0) && file.write(pdf) == pdf.size());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addOption({QStringLiteral("page"), QStringLiteral("A4 or WIDTHxHEIGHT in mm"), QStringLiteral("size")});
    cli.addOption({QStringLiteral("images"), QStringLiteral("a folder of the pictures (searched in order)"), QStringLiteral("dir")});
    cli.addOption({QStringLiteral("o"), QStringLiteral("output PDF"), QStringLiteral("file")});
    cli.addPositionalArgument(QStringLiteral("sources"), QStringLiteral("text sources, in order"));
    cli.process(app);
    const QStringList sources = cli.positionalArguments();
    const QString out = cli.value(QStringLiteral("o"));
    if (sources.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: docgen --page A4|WxH --images DIR... -o OUT.pdf SOURCE...\n");
        return 2;
    }

    QSizeF pageMm(210, 297);
    const QString page = cli.value(QStringLiteral("page"));
    static const QRegularExpression wxh(QStringLiteral("^([0-9.]+)[xX]([0-9.]+)$"));
    if (const auto m = wxh.match(page); m.hasMatch())
        pageMm = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    const bool small = pageMm.width() < 160;
    const double margin = small ? 11 : 20;       // mm, left/right/top
    const double footerSpace = small ? 10 : 14;  // mm below the body

    QTextDocument doc;
    Builder builder(doc, cli.values(QStringLiteral("images")));
    QString title, footer;
    for (const QString& path : sources) {
        Source src;
        if (!readSource(path, src)) {
            std::fprintf(stderr, "docgen: cannot read %s\n", qPrintable(path));
            return 1;
        }
        if (title.isEmpty())
            title = src.title;
        if (footer.isEmpty())
            footer = src.footer;
        if (!builder.add(src))
            return 1;
    }

    QPdfWriter writer(out);
    writer.setResolution(kDpi);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("HVQ-540L Setup Wizard"));
    writer.setPageSize(QPageSize(pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    const QSizeF body(mmToPx(pageMm.width() - 2 * margin), mmToPx(pageMm.height() - margin - footerSpace));
    doc.documentLayout()->setPaintDevice(&writer);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(small ? 8.5 : 10);
    doc.setDefaultFont(base);
    doc.setDocumentMargin(0);
    doc.setDefaultStyleSheet(QStringLiteral(
        "h1 { color:#1E7FA6; font-size:%1pt; margin-bottom:10px; }"
        "h2 { color:#1E7FA6; font-size:%2pt; margin-top:14px; margin-bottom:6px; }"
        "h3 { color:#33414D; font-size:%3pt; margin-top:10px; margin-bottom:4px; }"
        "p { margin-top:3px; margin-bottom:5px; }"
        "li { margin-bottom:3px; }")
                                 .arg(small ? 15 : 20).arg(small ? 11 : 14).arg(small ? 9.5 : 11.5));
    doc.setHtml(builder.html());
    drawUnshaped(doc, builder.ownFaces());
    doc.setPageSize(body);
    keepHeadingsWithText(doc, body.height(), mmToPx(small ? 28 : 40));
    relayout(doc);
    keepParagraphsWhole(doc, body.height());
    numberContents(doc, body.height());
    relayout(doc);

    QPainter painter(&writer);
    if (!painter.isActive()) {
        std::fprintf(stderr, "docgen: cannot write %s\n", qPrintable(out));
        return 1;
    }
    const int pages = doc.pageCount();
    const QRectF pageRect(0, 0, mmToPx(pageMm.width()), mmToPx(pageMm.height()));
    QFont footerFont(QStringLiteral("DejaVu Sans"));
    footerFont.setPointSizeF(small ? 6.5 : 8);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.translate(mmToPx(margin), mmToPx(margin) - i * body.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        // A line moved to the next page starts right on this page's lower edge, and the layout
        // draws the lines that touch the clip: the clip ends just above that edge.
        ctx.clip = QRectF(0, i * body.height(), body.width(), body.height() - 1);
        ctx.palette.setColor(QPalette::Text, QColor(0x22, 0x2B, 0x33));
        painter.setClipRect(ctx.clip);
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();

        // Footer: a thin rule, the document's name on the left, the page number on the right.
        const double y = pageRect.height() - mmToPx(footerSpace * 0.6);
        painter.setPen(QPen(QColor(0xB8, 0xC4, 0xCC), mmToPx(0.2)));
        painter.drawLine(QPointF(mmToPx(margin), y - mmToPx(1.5)), QPointF(pageRect.width() - mmToPx(margin), y - mmToPx(1.5)));
        painter.setPen(QColor(0x6A, 0x76, 0x80));
        painter.setFont(footerFont);
        const QRectF line(mmToPx(margin), y, pageRect.width() - 2 * mmToPx(margin), mmToPx(5));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, footer);
        painter.drawText(line, Qt::AlignRight | Qt::AlignTop, QStringLiteral("%1 / %2").arg(i + 1).arg(pages));
    }
    if (!painter.end() || !nameIdeographsInTextMaps(out, ideographsOfRadicals(builder.ownFaces()))) {
        std::fprintf(stderr, "docgen: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
