// The manuals and quick guides the build writes, and the title-bar buttons that open them.
// Reads the PDF files with poppler's pdfinfo and pdftotext.

#include "ShellTestSupport.h"
#include "Waits.h"

#include "lang/HMLocalization.h"
#include "platform/Resources.h"
#include "platform/UrlOpener.h"
#include "shell/AppDelegate.h"
#include "shell/MainWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the tool's standard output, or a null string if it could not start, ran past kHangMs,
// crashed or exited with a non-zero code. Callers get no error, only empty text, so they check for
// emptiness or let the search in the text fail.
QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished also returns false when the program never started, so a missing tool takes
    // this same path as a timeout.
    if (!p.waitForFinished(kHangMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString docPath(const QString& file) { return Resources::path(QStringLiteral("docs/") + file); }

// The last argument "-" makes pdftotext write to standard output, where runTool picks it up,
// instead of to a file beside the PDF.
QString pdfText(const QString& path)
{
    // Whitespace is folded so that titles match across line breaks.
    QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // The form feeds between pages match \s too, so the whole document becomes one line and a
    // title is found wherever it was wrapped. Searched titles must therefore have single spaces.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.replace(space, QStringLiteral(" "));
}

// Page size in points from pdfinfo, or an empty size.
QSizeF pdfPageSize(const QString& path, QString* title = nullptr)
{
    // Without a page range pdfinfo reports the size of the first page only. If the tool fails,
    // info is empty, neither pattern matches, and the caller gets an empty title and an invalid
    // size.
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // Matches a line such as "Page size: 595.276 x 841.89 pts (A4)", capturing 595.276 and 841.89.
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    static const QRegularExpression titleLine(QStringLiteral("Title:\\s+(.*)"));
    // The title is filled in independently of the size, so it is set even when no page size is
    // found.
    if (title)
        *title = titleLine.match(info).captured(1).trimmed();
    const auto m = size.match(info);
    // A default QSizeF is -1 by -1, which isValid() rejects; the callers rely on that to tell
    // failure from a real size.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

constexpr double kPtPerMm = 72.0 / 25.4;

// One expected document: its file name under docs/, its page size, and the titles that must all
// occur in its text. A document for several languages lists one title for each.
struct DocumentCase {
    const char* file;
    double widthMm;
    double heightMm;
    QStringList titles; // each language's title, as the document prints it
};

// The table that drives the tests going through the documents. Those that concern only manuals
// pick them by "Manual" in the file name, so a new file's name decides which checks it gets.
const QList<DocumentCase>& documents()
{
    // The order matters: the (WW) manual must stay ahead of the other manuals, because the wizard
    // picture test keeps its pictures as the English reference for those that follow.
    static const QList<DocumentCase> cases = {
        {"HVQ-540L_A1_Manual_v1.40(WW).pdf", 210, 297, {QStringLiteral("HVQ-540L User Manual")}},
        {"HVQ-540L_A1_Manual_v1.40(DE).pdf", 210, 297, {QStringLiteral("HVQ-540L Benutzerhandbuch")}},
        {"HVQ-540L_A1_Manual_v1.40(FR).pdf", 210, 297, {QStringLiteral("HVQ-540L Manuel d'utilisation")}},
        {"HVQ-540L_A1_Manual_v1.40(ES).pdf", 210, 297, {QStringLiteral("HVQ-540L Manual del usuario")}},
        {"HVQ-540L_A1_Manual_v1.40(IT).pdf", 210, 297, {QStringLiteral("HVQ-540L Manuale d'uso")}},
        {"HVQ-540L_A1_Manual_v1.40(PT).pdf", 210, 297, {QStringLiteral("HVQ-540L Manual do utilizador")}},
        {"HVQ-540L_A1_QIG_v1.10(EN)_130x183.pdf", 130, 183, {QStringLiteral("Quick Installation Guide")}},
        {"HVQ-540L_A1_QIG_v1.10(EU)_130X183.pdf", 130, 183,
         {QStringLiteral("Quick Installation Guide"), QStringLiteral("Kurzanleitung zur Installation"),
          QStringLiteral("Guide d'installation rapide"), QStringLiteral("Guía de instalación rápida"),
          QStringLiteral("Guida rapida all'installazione"), QStringLiteral("Beknopte installatiehandleiding"),
          QStringLiteral("Stručný průvodce instalací"), QStringLiteral("Hurtig installationsvejledning"),
          QStringLiteral("Pika-asennusopas"), QStringLiteral("Οδηγός γρήγορης εγκατάστασης"),
          QStringLiteral("Kratki vodič za instalaciju"), QStringLiteral("Gyors telepítési útmutató"),
          QStringLiteral("Hurtig installasjonsveiledning"), QStringLiteral("Skrócona instrukcja instalacji"),
          QStringLiteral("Ghid de instalare rapidă"), QStringLiteral("Snabbinstallationsguide"),
          QStringLiteral("Kratka navodila za namestitev")}},
        {"HVQ-540L_A1_QIG_v1.30(DI)_130X183.pdf", 130, 183,
         {QStringLiteral("Guia de instalação rápida"), QStringLiteral("Краткое руководство по установке"),
          QStringLiteral("クイックインストールガイド"), QStringLiteral("快速安装指南"), QStringLiteral("快速安裝指南")}},
    };
    return cases;
}

// The title a language's own pages carry in the document its button opens.
QString manualTitleFor(const QString& language)
{
    // Only languages with a manual of their own are listed. The fallback below makes the rest,
    // such as PL or JP, expect the English manual.
    static const QHash<QString, QString> own = {
        {QStringLiteral("DE"), QStringLiteral("HVQ-540L Benutzerhandbuch")},
        {QStringLiteral("FR"), QStringLiteral("HVQ-540L Manuel d'utilisation")},
        {QStringLiteral("ES"), QStringLiteral("HVQ-540L Manual del usuario")},
        {QStringLiteral("IT"), QStringLiteral("HVQ-540L Manuale d'uso")},
        {QStringLiteral("PT"), QStringLiteral("HVQ-540L Manual do utilizador")},
    };
    return own.value(language, QStringLiteral("HVQ-540L User Manual"));
}

// Unlike manualTitleFor this has no fallback: an unknown code gives an empty string, which callers
// must check before searching for it. The keys are the base names of the language files, such as
// NL_BE.
QString guideTitleFor(const QString& language)
{
    static const QHash<QString, QString> titles = {
        {QStringLiteral("EN"), QStringLiteral("Quick Installation Guide")},
        {QStringLiteral("DE"), QStringLiteral("Kurzanleitung zur Installation")},
        {QStringLiteral("FR"), QStringLiteral("Guide d'installation rapide")},
        {QStringLiteral("ES"), QStringLiteral("Guía de instalación rápida")},
        {QStringLiteral("IT"), QStringLiteral("Guida rapida all'installazione")},
        {QStringLiteral("NL_BE"), QStringLiteral("Beknopte installatiehandleiding")},
        {QStringLiteral("CZ"), QStringLiteral("Stručný průvodce instalací")},
        {QStringLiteral("DK"), QStringLiteral("Hurtig installationsvejledning")},
        {QStringLiteral("FI"), QStringLiteral("Pika-asennusopas")},
        {QStringLiteral("GR"), QStringLiteral("Οδηγός γρήγορης εγκατάστασης")},
        {QStringLiteral("HR"), QStringLiteral("Kratki vodič za instalaciju")},
        {QStringLiteral("HU"), QStringLiteral("Gyors telepítési útmutató")},
        {QStringLiteral("NO"), QStringLiteral("Hurtig installasjonsveiledning")},
        {QStringLiteral("PL"), QStringLiteral("Skrócona instrukcja instalacji")},
        {QStringLiteral("RO"), QStringLiteral("Ghid de instalare rapidă")},
        {QStringLiteral("SE"), QStringLiteral("Snabbinstallationsguide")},
        {QStringLiteral("SL"), QStringLiteral("Kratka navodila za namestitev")},
        {QStringLiteral("PT"), QStringLiteral("Guia de instalação rápida")},
        {QStringLiteral("RU"), QStringLiteral("Краткое руководство по установке")},
        {QStringLiteral("JP"), QStringLiteral("クイックインストールガイド")},
        {QStringLiteral("CN"), QStringLiteral("快速安装指南")},
        {QStringLiteral("TW"), QStringLiteral("快速安裝指南")},
    };
    return titles.value(language);
}

} // namespace

TEST(Documents, EachIsAPdfOfItsPageSizeWithItsLanguagesTitles)
{
    // Checked first because runTool turns a missing tool into empty text, which would otherwise
    // show up as a broken document.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
                 QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "poppler-utils (pdfinfo, pdftotext) are needed: scripts/install-deps.sh";
    for (const DocumentCase& c : documents()) {
        const QString path = docPath(QString::fromLatin1(c.file));
        ASSERT_TRUE(QFileInfo::exists(path)) << c.file;
        QString title;
        const QSizeF size = pdfPageSize(path, &title);
        ASSERT_TRUE(size.isValid()) << c.file << " is not a PDF that pdfinfo reads";
        // The tolerance of one point, about 0.35 mm, allows for rounding in the file or in
        // pdfinfo's output.
        EXPECT_NEAR(size.width(), c.widthMm * kPtPerMm, 1.0) << c.file;
        EXPECT_NEAR(size.height(), c.heightMm * kPtPerMm, 1.0) << c.file;
        // The title in the file's properties only has to be present; the wording is checked in the
        // page text below.
        EXPECT_FALSE(title.isEmpty()) << c.file;
        const QString text = pdfText(path);
        for (const QString& t : c.titles)
            EXPECT_TRUE(text.contains(t)) << c.file << " lacks " << t.toStdString();
    }
}

TEST(Documents, EveryLanguagesButtonsOpenADocumentInThatLanguage)
{
    // The codes come from the installed language files: the filter keeps names made of capitals
    // and underscores, then the suffix is cut, so NL_BE.txt gives NL_BE.
    const QStringList languages = QDir(Resources::path(QStringLiteral("lang")))
                                      .entryList({QStringLiteral("*.txt")}, QDir::Files)
                                      .filter(QRegularExpression(QStringLiteral("^[A-Z_]+\\.txt$")))
                                      .replaceInStrings(QStringLiteral(".txt"), QString());
    // The exact count keeps the loop below from passing on an empty or partial list. Adding a
    // language means raising it and adding a title to guideTitleFor.
    ASSERT_EQ(languages.size(), 22);

    QList<QUrl> opened;
    // Records each URL in place of opening it and reports success. The lambda refers to the local
    // list, so the clicks below can be checked as soon as they return.
    UrlOpener::setOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    useTexts(QStringLiteral("EN"), {});
    AppDelegate shell;
    shell.setTerminator([] {});
    shell.awakeFromNib();
    auto* manual = named<QPushButton>(shell.window(), "btManual");
    auto* guide = named<QPushButton>(shell.window(), "btQuickGuide");
    // One shell serves all the languages and only the texts change between rounds, so the buttons
    // have to choose their document at the time of the click.
    for (const QString& language : languages) {
        useTexts(language, {});
        // Emptied for each language so that the first entry is this round's manual and the second
        // its guide, in click order.
        opened.clear();
        manual->click();
        guide->click();
        // Must stop the test on failure, since both entries are indexed next.
        ASSERT_EQ(opened.size(), 2) << language.toStdString();
        // toLocalFile() is empty for a URL that is not a local file, so a web link fails the
        // existence check below.
        const QString manualPath = opened[0].toLocalFile();
        const QString guidePath = opened[1].toLocalFile();
        ASSERT_TRUE(QFileInfo::exists(manualPath)) << language.toStdString() << ": " << manualPath.toStdString();
        ASSERT_TRUE(QFileInfo::exists(guidePath)) << language.toStdString() << ": " << guidePath.toStdString();
        EXPECT_TRUE(pdfText(manualPath).contains(manualTitleFor(language))) << language.toStdString();
        const QString guideTitle = guideTitleFor(language);
        // Any text contains the empty string, so without this check a language lacking a title
        // would pass the search below.
        ASSERT_FALSE(guideTitle.isEmpty()) << "no quick guide title for " << language.toStdString();
        EXPECT_TRUE(pdfText(guidePath).contains(guideTitle)) << language.toStdString();
    }
    UrlOpener::setOpener({});
}

namespace {
// The lines of each page of a PDF as pdftotext reads them (blank lines left out), in one run:
// pdftotext ends every page with a form feed.
QList<QStringList> documentLines(const QString& path)
{
    // The -layout option keeps text that is side by side on one line, with its gaps as runs of
    // spaces. The contents list patterns need this to find a chapter title and its page number
    // together.
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                               QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Two pages read as "a\fb\f" split into "a", "b" and "". Empty output still splits into one
    // empty piece, so removeLast() has something to remove and the result is an empty list.
    QStringList pages = text.split(u'\f');
    pages.removeLast(); // what follows the last page's form feed
    QList<QStringList> out;
    for (const QString& page : std::as_const(pages)) {
        QStringList lines;
        for (const QString& line : page.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        // Appends the page's lines as one element, even when there are none, so page n stays at
        // index n - 1.
        out << lines;
    }
    return out;
}

// Gives 0 when pdfinfo fails or prints no page count, because an unmatched capture converts to 0.
int pdfPageCount(const QString& path)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+([0-9]+)"));
    return pages.match(runTool(QStringLiteral("pdfinfo"), {path})).captured(1).toInt();
}
} // namespace

// A paragraph broken across pages has each line once: no line ends one page (above the footer's
// two lines) and starts the next.
TEST(Documents, NoLineIsDrawnOnTwoPages)
{
    for (const DocumentCase& c : documents()) {
        const QList<QStringList> document = documentLines(docPath(QString::fromLatin1(c.file)));
        const int pages = int(document.size());
        // Needs two pages to have a pair to compare, and also stops the test before first() is
        // called on a document that could not be read.
        ASSERT_GT(pages, 1) << c.file;
        QStringList before = document.first();
        // The page variable is the printed number counted from 1, hence the page - 1 in the index;
        // before holds the lines of the page preceding it.
        for (int page = 2; page <= pages; ++page) {
            const QStringList& lines = document.at(page - 1);
            // At least three lines are needed for the index size() - 3 below to be valid.
            ASSERT_GT(before.size(), 2) << c.file << " page " << page - 1;
            ASSERT_FALSE(lines.isEmpty()) << c.file << " page " << page;
            // With 40 lines, indexes 38 and 39 are the footer and 37 is the last line of the body,
            // which is compared with the first line of the next page.
            EXPECT_NE(before.at(before.size() - 3), lines.first()) << c.file << " pages " << page - 1 << "-" << page;
            before = lines;
        }
    }
}

namespace {
// Applied to both the page text and the phrases searched in it. Stripping only one side would make
// "DC 12V" miss "DC12V".
const QRegularExpression kBlanks(QStringLiteral("\\s+"));

// The text of each page of a document, without blanks: pdftotext puts a line break where a line
// ends, also inside a name.
QStringList pagesWithoutBlanks(const QString& path)
{
    // Lines are joined with nothing between them, so "HVQ-540L" at the end of one line and
    // "(number)" on the next become "HVQ-540L(number)".
    QStringList pages;
    for (const QStringList& lines : documentLines(path))
        pages << lines.join(QString()).remove(kBlanks);
    return pages;
}
} // namespace

// Every language page of the quick guides reads back as it is drawn (copying, searching and
// screen readers take the text from the file): its digits, its ideographs, and the desktop entry
// HVQ-540L(number) it describes.
TEST(Documents, QuickGuidePagesReadBackAsDrawn)
{
    const QString en = QStringLiteral("HVQ-540L_A1_QIG_v1.10(EN)_130x183.pdf");
    const QString eu = QStringLiteral("HVQ-540L_A1_QIG_v1.10(EU)_130X183.pdf");
    const QString di = QStringLiteral("HVQ-540L_A1_QIG_v1.30(DI)_130X183.pdf");
    // Each row names a file, the language whose page is wanted, and phrases that must be on that
    // page. A phrase found only on another language's page does not count.
    const struct {
        QString file;
        const char* language; // none: the whole document
        QStringList phrases;
    } pages[] = {
        {en, nullptr, {"HVQ-540L(number)", "HVQ-540L(number).app", "DC 12V", "6 to 31"}},
        {eu, "EN", {"HVQ-540L(number)", "DC 12V"}},
        {eu, "DE", {"HVQ-540L(Nummer)", "DC 12V"}},
        {eu, "FR", {"HVQ-540L(numéro)", "DC 12V"}},
        {eu, "ES", {"HVQ-540L(número)", "DC 12V"}},
        {eu, "IT", {"HVQ-540L(numero)", "DC 12V"}},
        {eu, "NL_BE", {"HVQ-540L(nummer)", "DC 12V"}},
        {eu, "CZ", {"HVQ-540L(číslo)", "DC 12V"}},
        {eu, "DK", {"HVQ-540L(nummer)", "DC 12V"}},
        {eu, "FI", {"HVQ-540L(numero)", "DC 12V"}},
        {eu, "GR", {"HVQ-540L(αριθμός)", "DC 12V"}},
        {eu, "HR", {"HVQ-540L(broj)", "DC 12V"}},
        {eu, "HU", {"HVQ-540L(szám)", "DC 12V"}},
        {eu, "NO", {"HVQ-540L(nummer)", "DC 12V"}},
        {eu, "PL", {"HVQ-540L(numer)", "DC 12V"}},
        {eu, "RO", {"HVQ-540L(număr)", "DC 12V"}},
        {eu, "SE", {"HVQ-540L(nummer)", "DC 12V"}},
        {eu, "SL", {"HVQ-540L(številka)", "DC 12V"}},
        {di, "PT", {"HVQ-540L(número)", "DC 12V"}},
        {di, "RU", {"HVQ-540L(номер)", "DC 12V"}},
        {di, "JP", {"HVQ-540L(番号)", "DC 12V", "日本語", "自動的に起動"}},
        {di, "CN", {"HVQ-540L(编号)", "DC 12V", "用户手册"}},
        {di, "TW", {"HVQ-540L(編號)", "DC 12V", "使用手冊"}},
    };
    // Each file is extracted once and looked up by name, as 23 rows share three files and each
    // extraction starts a process.
    QHash<QString, QStringList> documentPages;
    for (const QString& file : {en, eu, di})
        documentPages.insert(file, pagesWithoutBlanks(docPath(file)));
    for (const auto& page : pages) {
        SCOPED_TRACE(page.file.toStdString() + " " + (page.language ? page.language : ""));
        // A language's page is the one its title heads.
        const QStringList& all = documentPages[page.file];
        QString text = page.language ? QString() : all.join(QString());
        if (page.language) {
            // The page text has no blanks, so the title loses its own: "Quick Installation Guide"
            // is looked for as "QuickInstallationGuide".
            const QString title = guideTitleFor(QString::fromLatin1(page.language)).remove(kBlanks);
            // The title has to begin the page, not just occur in it. If several pages begin with
            // it, the last one is used.
            for (const QString& one : all)
                if (one.startsWith(title))
                    text = one;
        }
        // Empty here means that no page starts with the language's title, or that the file gave no
        // text.
        ASSERT_FALSE(text.isEmpty());
        for (const QString& phrase : page.phrases)
            EXPECT_TRUE(text.contains(QString(phrase).remove(kBlanks))) << phrase.toStdString() << " in " << text.toStdString();
    }
}

// Each manual's contents list gives every chapter with the page it starts on, and no label is
// followed by a second colon or stop ("list Language:.").
TEST(Documents, ManualContentsGiveTheChaptersPages)
{
    // Splits a contents line such as "2. Installation      5" into "2. Installation" and 5. The
    // lazy match ends at the first gap of two or more blanks that leads to the number, so single
    // spaces stay in the title.
    static const QRegularExpression entry(QStringLiteral("^(\\d\\. .+?)\\s{2,}(\\d+)$"));
    for (const DocumentCase& c : documents()) {
        const QString path = docPath(QString::fromLatin1(c.file));
        if (!QString::fromLatin1(c.file).contains(QLatin1String("Manual")))
            continue;
        SCOPED_TRACE(c.file);
        const QList<QStringList> document = documentLines(path);
        int entries = 0;
        // The contents list is read from the first page. value(0) gives an empty list for an
        // unreadable document, and the entry count below then fails.
        for (const QString& line : document.value(0)) {
            const auto m = entry.match(line);
            if (!m.hasMatch())
                continue;
            ++entries;
            const int page = m.captured(2).toInt();
            // The contents list itself is on page 1, so no chapter can start before page 2.
            ASSERT_GE(page, 2);
            // An entry for page 5 is compared with the first line at index 4, so a chapter must
            // open its page with exactly the heading listed. A number past the last page yields an
            // empty string and fails.
            EXPECT_EQ(document.value(page - 1).value(0), m.captured(1)) << "page " << page;
        }
        // Lines that do not fit the pattern are skipped above, so this count is what reveals a
        // missing or misread entry.
        EXPECT_EQ(entries, 5);
        // One optional blank is allowed between the marks, so "::", ": :" and ":." are all caught.
        EXPECT_FALSE(pdfText(path).contains(QRegularExpression(QStringLiteral(":\\s?[.:]")))) << "a doubled colon";
    }
}

namespace {
// The wizard's pages among the pictures on pages first..last, in order, each as its stored bytes'
// hash: pdfimages writes the pictures out as they are stored, and the wizard's pages are the ones
// drawn at twice the screen size, wider than any picture of the installation (the step pages' box
// is 800 pixels wide on screen).
QList<QByteArray> wizardPictures(const QString& path, int first, int last)
{
    // The directory and the extracted files go when the function returns; only the hashes outlive
    // it.
    QTemporaryDir dir;
    // With -j, pictures stored as JPEG are written unchanged as .jpg files, so equal pictures hash
    // equally. The output text is not used: a failed run just leaves no files and gives an empty
    // list.
    runTool(QStringLiteral("pdfimages"), {QStringLiteral("-j"), QStringLiteral("-f"), QString::number(first),
                                          QStringLiteral("-l"), QString::number(last), path, dir.filePath(QStringLiteral("p"))});
    QList<QByteArray> pictures;
    // pdfimages numbers its files with leading zeros, as in p-000.jpg and p-001.jpg, so sorting by
    // name keeps the document's order.
    for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("p-*.jpg")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        // 1600 is twice the 800 pixel box. The width is read without decoding the picture, and an
        // unreadable one reports -1 and is skipped too.
        if (QImageReader(dir.filePath(name)).size().width() < 1600 || !file.open(QIODevice::ReadOnly))
            continue;
        pictures << QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return pictures;
}
} // namespace

// Each manual's wizard chapter shows the wizard's pages as the build draws them, in the manual's
// language: the welcome page, the recorder search, the password, time zone, disk and camera steps,
// and the summary; no other chapter shows them.
TEST(Documents, ManualWizardChapterShowsTheWizardsPagesInItsLanguage)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        << "poppler-utils (pdfimages) are needed: scripts/install-deps.sh";
    // Unlike the pattern in the contents test, this captures just the chapter's digit, which
    // becomes the key of chapterPage.
    static const QRegularExpression entry(QStringLiteral("^(\\d)\\. .+?\\s{2,}(\\d+)$"));
    // The welcome page, the search, four steps and the summary: 1 + 1 + 4 + 1.
    constexpr int kWizardPictures = 7;
    QList<QByteArray> english;
    for (const DocumentCase& c : documents()) {
        if (!QString::fromLatin1(c.file).contains(QLatin1String("Manual")))
            continue;
        const QString path = docPath(QString::fromLatin1(c.file));
        SCOPED_TRACE(c.file);
        QHash<int, int> chapterPage;
        for (const QString& line : documentLines(path).value(0))
            if (const auto m = entry.match(line); m.hasMatch())
                chapterPage.insert(m.captured(1).toInt(), m.captured(2).toInt());
        // Chapter 4 is needed as well because its first page marks where chapter 3 ends.
        ASSERT_TRUE(chapterPage.contains(3) && chapterPage.contains(4));
        // If chapter 3 starts on page 8 and chapter 4 on page 13, pages 8 to 12 are read. This
        // relies on chapters starting on a new page, which the contents test checks.
        const QList<QByteArray> chapter = wizardPictures(path, chapterPage[3], chapterPage[4] - 1);
        EXPECT_EQ(chapter.size(), kWizardPictures);
        // Compares the whole document's list with the chapter's, order included, so a wizard
        // picture in another chapter fails even if it repeats one shown here.
        EXPECT_EQ(wizardPictures(path, 1, pdfPageCount(path)), chapter);
        // The same pages drawn in another language are other pictures (the English manual comes first).
        if (QString::fromLatin1(c.file).contains(QLatin1String("(WW)"))) {
            english = chapter;
            continue;
        }
        // Pictures are compared by position, step against same step. The smaller size bounds the
        // loop because the count check above does not stop the test when it fails.
        for (qsizetype i = 0; i < std::min(chapter.size(), english.size()); ++i)
            EXPECT_NE(chapter.at(i), english.at(i)) << "picture " << i + 1 << " is the English one";
    }
}
