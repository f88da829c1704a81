#include "Screenshots.h"
#include "StepTestSupport.h"
#include "Waits.h"

#include "device/UtilMethod.h"
#include "shell/AppDelegate.h"
#include "shell/MainWindow.h"
#include "shell/EulaView.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {
class EulaShell : public QObject {
public:
    void listenTo(EulaView& page)
    {
        connect(&page, &EulaView::showWelcomeView, this, [this] { requests << QStringLiteral("welcome"); });
        connect(&page, &EulaView::showInstallView, this, [this] { requests << QStringLiteral("install"); });
    }
    QStringList requests;
};

struct EulaPage {
    EulaPage()
    {
        useTexts(QStringLiteral("EN"));
        shell.listenTo(page);
        box.resize(page.size());
    }
    ~EulaPage() { box.takeContentView(); }
    void show() { box.setContentView(&page); }
    void leave()
    {
        box.setContentView(&other);
    }
    QCheckBox* accept() { return named<QCheckBox>(page, "cbAccept"); }
    QPushButton* next() { return named<QPushButton>(page, "btnNext"); }
    QPushButton* back() { return named<QPushButton>(page, "btnBack"); }
    QTextEdit* text() { return named<QTextEdit>(page, "textView"); }

    EulaShell shell;
    ContentBox box;
    EulaView page;
    QWidget other;
};

// The text the page shows with every text equal to its key: paragraphs with one empty line
// between them, each term's heading and text back to back.
QString keyText()
{
    QStringList paragraphs{QStringLiteral("EulaTitle"), QStringLiteral("EulaImportant"),
                           QStringLiteral("EulaImportantText1"), QStringLiteral("EulaImportantText2")};
    for (int n = 1; n <= 8; ++n)
        paragraphs << QStringLiteral("EulaTerms%1EulaTerms%1Text").arg(n);
    return paragraphs.join(QStringLiteral("\n\n"));
}

// A click on the box itself (its clickable part is the box and its title, not its whole width).
void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

} // namespace

TEST(EulaView, NextFollowsTheAcceptBoxAcrossVisits)
{
    EulaPage p;
    p.show();
    EXPECT_FALSE(p.accept()->isChecked());
    EXPECT_FALSE(p.next()->isEnabled());
    EXPECT_TRUE(p.back()->isEnabled());

    clickBox(p.accept());
    EXPECT_TRUE(p.next()->isEnabled());
    clickBox(p.accept());
    EXPECT_FALSE(p.next()->isEnabled());

    // Ticked with the keyboard, the page left and shown again: still ticked, Next enabled.
    p.accept()->setFocus();
    QTest::keyClick(p.accept(), Qt::Key_Space);
    ASSERT_TRUE(p.accept()->isChecked());
    p.leave();
    p.show();
    EXPECT_TRUE(p.accept()->isChecked());
    EXPECT_TRUE(p.next()->isEnabled());

    // Showing the page sets Next from the box, whatever changed the box meanwhile.
    p.leave();
    p.accept()->setChecked(false);
    p.show();
    EXPECT_FALSE(p.next()->isEnabled());
}

TEST(EulaView, BackAndNextAskTheShellOnlyWhenItAnswers)
{
    EulaPage p;
    p.show();
    clickBox(p.accept());
    QTest::mouseClick(p.back(), Qt::LeftButton);
    QTest::mouseClick(p.next(), Qt::LeftButton);
    EXPECT_EQ(p.shell.requests, (QStringList{QStringLiteral("welcome"), QStringLiteral("install")}));

    // A shell that is gone hears nothing, and the buttons break nothing.
    {
        auto gone = std::make_unique<EulaShell>();
        gone->listenTo(p.page);
    }
    QObject::disconnect(&p.page, nullptr, &p.shell, nullptr);
    QTest::mouseClick(p.back(), Qt::LeftButton);
    QTest::mouseClick(p.next(), Qt::LeftButton);
    EXPECT_EQ(p.shell.requests.size(), 2);
}

TEST(EulaView, TextIsBuiltInOrderWithItsStylesAndScrolledToTheTop)
{
    EulaPage p;
    p.show();
    QTextEdit* text = p.text();
    QTextDocument* doc = text->document();
    EXPECT_EQ(doc->toPlainText(), keyText());
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->textCursor().position(), 0);
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);
    EXPECT_EQ(p.accept()->text(), QStringLiteral("EulaAccept"));
    EXPECT_EQ(p.back()->text(), QStringLiteral("Button Back"));
    EXPECT_EQ(p.next()->text(), QStringLiteral("Button Next"));

    // Every piece of text in its colour and pixel size, in Arial.
    const QColor title = UtilMethod::getTitleColor();
    const struct {
        const char* text;
        QColor colour;
        int size;
    } runs[] = {
        {"EulaTitle", title, 24},
        {"EulaImportant", Qt::black, 16},
        {"EulaImportantText1", Qt::black, 13},
        {"EulaImportantText2", Qt::black, 13},
        {"EulaTerms1", Qt::black, 13},
        {"EulaTerms8Text", Qt::black, 13},
    };
    for (const auto& r : runs) {
        const QTextCursor found = doc->find(QString::fromLatin1(r.text), 0, QTextDocument::FindCaseSensitively);
        ASSERT_FALSE(found.isNull()) << r.text;
        const QTextCharFormat f = found.charFormat();
        EXPECT_EQ(f.foreground().color(), r.colour) << r.text;
        EXPECT_EQ(f.font().pixelSize(), r.size) << r.text;
        EXPECT_EQ(f.font().family(), QStringLiteral("Arial")) << r.text;
    }

    // Shown again (say in another language): the text is rebuilt, not added to.
    useTexts(QStringLiteral("DE"), {{QStringLiteral("EulaTitle"), QStringLiteral("Lizenzvertrag")}});
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    p.leave();
    p.show();
    EXPECT_EQ(doc->toPlainText(), QString(keyText()).replace(QStringLiteral("EulaTitle"), QStringLiteral("Lizenzvertrag")));
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(text->isReadOnly());
}

TEST(EulaView, TextsShowAsTheyStandAndMissingOnesAsTheirKeys)
{
    EulaPage p;
    useTexts(QStringLiteral("EN"), {{QStringLiteral("EulaTitle"), QStringLiteral("<b>Terms</b> &amp; <i>use</i>")},
                                       {QStringLiteral("EulaTerms3"), QStringLiteral("3. Ownership. ")}});
    p.show();
    const QString shown = p.text()->document()->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("<b>Terms</b> &amp; <i>use</i>\n\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("3. Ownership. EulaTerms3Text")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("EulaTerms8EulaTerms8Text")));
}

TEST(EulaView, DraggingMovesTheWindowButKeepsThePageBelowTheScreenTop)
{
    useTexts(QStringLiteral("EN"));
    QWidget window;
    window.resize(1000, 600);
    EulaView page(&window);
    page.move(0, 52); // below a title bar, as in the main window
    window.move(100, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kHangMs));
    const int screenTop = window.screen()->geometry().top();
    const QPoint origin = window.frameGeometry().topLeft();

    const QPointF grabbed(500, 10); // on the page's own background, above the text
    const QPointF grabbedGlobal = page.mapToGlobal(grabbed);
    auto send = [&](QEvent::Type type, QPointF global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, page.mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&page, &event);
    };
    send(QEvent::MouseButtonPress, grabbedGlobal, Qt::LeftButton);

    const struct {
        QPoint by;       // pointer movement from where the page was grabbed
        QPoint expected; // window origin relative to where it started
    } moves[] = {
        {{-70, 35}, {-70, 35}},   // sideways and down: followed
        {{300, 400}, {300, 400}}, // far down: not limited
        {{0, -50}, {0, -50}},     // up, the page still below the screen top
        // up past the screen top: the page's top stops there, sideways still followed
        {{40, -1000}, {40, screenTop - 52 - origin.y()}},
    };
    for (const auto& m : moves) {
        send(QEvent::MouseMove, grabbedGlobal + m.by, Qt::LeftButton);
        EXPECT_EQ(window.frameGeometry().topLeft() - origin, m.expected) << m.by.x() << "," << m.by.y();
    }
    send(QEvent::MouseButtonRelease, grabbedGlobal, Qt::NoButton);
}

TEST(EulaView, ControlsAreNamedAndInTabOrder)
{
    EulaPage p;
    p.show();
    QStringList chain;
    QWidget* w = p.text();
    for (int guard = 0; chain.size() < 4 && w && guard < 100; ++guard, w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
    }
    EXPECT_EQ(chain, (QStringList{QStringLiteral("textView"), QStringLiteral("cbAccept"), QStringLiteral("btnBack"),
                                  QStringLiteral("btnNext")}));
    for (QWidget* control : std::initializer_list<QWidget*>{p.text(), p.accept(), p.back(), p.next()}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << control->objectName().toStdString();
    }
}

TEST(EulaView, Screenshots)
{
    useProgramFonts();
    for (const QString& lang : screenshotLanguages()) {
        AppDelegate shell;
        shell.setTerminator([] {});
        shell.awakeFromNib();
        shell.window()->show();
        shell.switchLanguage(lang);
        shell.showEulaView();
        saveScreenshot(shell.window(), QStringLiteral("terms_") + lang);
        clickBox(named<QCheckBox>(shell.eulaView(), "cbAccept"));
        EXPECT_TRUE(named<QPushButton>(shell.eulaView(), "btnNext")->isEnabled());
        saveScreenshot(shell.window(), QStringLiteral("terms_accepted_") + lang);
        shell.window()->hide();
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}
