// The summary page: what it shows for the summary list and the recorder, the instruction text,
// the buttons, and the finishing shortcuts it renews from the recorder's portal answer (in a
// temporary home folder, with a stand-in launcher bundle among temporary resources).
#include "lang/HMLocalization.h"
#include "StepSession.h"
#include "RecordKit.h"
#include "StepTestSupport.h"
#include "SummaryTestSupport.h"

#include "controls/cards/summaryInfoBack.h"
#include "controls/cards/summaryInfoBackMiddle.h"
#include "device/HttpConfig.h"
#include "device/UtilMethod.h"
#include "platform/FileTimes.h"
#include "platform/PortalSettings.h"
#include "platform/PropertyList.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "shell/SummaryView.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <QAccessible>
#include <gtest/gtest.h>

namespace {
// The mask of the word "none", one bullet for each of its four letters.
const QString kBullets4 = QString(4, QChar(0x2022));


// A complete page on fake clients, already entered once when the constructor returns. Member order
// matters: the page is declared after the session, box and listeners it works with, so it is
// destroyed before them. Tests change the recorder through device and play its replies through
// clients.
struct SummaryPage {
    explicit SummaryPage(const QStringList& list = {QStringLiteral("pw")}, const QString& lang = QStringLiteral("EN"),
                         const QHash<QString, QString>& texts = {})
        : session{recorderAt(20, 0xA1), QStringLiteral("admin"), QStringLiteral("Secret42")}
    {
        // Language, texts and offline clients are set up before the page is constructed, so that
        // it never starts out with those of an earlier test.
        useTexts(lang, texts);
        useOfflineStepClients();
        page = std::make_unique<SummaryView>();
        auto owned = std::make_unique<FakeSummaryClients>();
        // The plain pointer is taken before the move, which leaves owned empty. The page owns the
        // fake from then on, so clients is good for as long as the page lives.
        clients = owned.get();
        page->setClients(std::move(owned));
        page->setSummaryInfo(summaryFromList(list));
        shell.listenTo(*page);
        reminders.hear(page.get());
        box.resize(page->size());
        box.setContentView(page.get());
        // Setting the device comes last because entering the page posts its reminder and sends the
        // portal query; the fake clients and both listeners must be there to catch them.
        page->setDevice(&session);
    }
    // This body runs before the members are destroyed, so the box lets go of the page while the
    // unique_ptr still owns it.
    ~SummaryPage() { box.takeContentView(); }

    // Delivers the portal answer within the call: the shortcuts are made and the recording request
    // is logged by the time it returns, so tests check the results at once without waiting.
    void answer(const TMyzarvoInfo& info)
    {
        clients->info = info;
        clients->answerPortal();
    }
    QString bookmarksFile() const { return sandbox.bookmarksFile(); }
    void writeBookmarks(const PropertyList& root) const { sandbox.writeBookmarks(root); }
    QString desktop(const QString& name) const { return sandbox.desktop(name); }
    QString portalList(const QString& number) const { return sandbox.portalList(number); }

    Sandbox sandbox;
    Shell shell;
    AnnouncementLog reminders{AnnouncementLog::Dimmings::NotHeard};
    RecorderSession session; // the navigator's, which the page reads
    // An alias into the session, not a copy: what a test writes here is what the page reads the
    // next time it fills its rows.
    TZarvoReply& device = session.record;
    ContentBox box;
    std::unique_ptr<SummaryView> page;
    FakeSummaryClients* clients = nullptr;
};

// One run of label text with a single format, as the rich text document splits it.
struct Fragment {
    QString text;
    bool bold;
    QColor color;
};

// Parses the label's HTML instead of comparing markup, so the tests depend on what is seen and not
// on how the tags are written. Neighbouring text of the same format comes back as one run, and a
// new run starts where weight or colour changes.
QList<Fragment> fragments(const QLabel* label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    QList<Fragment> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            out.append({it.fragment().text(), f.fontWeight() >= QFont::Bold, f.foreground().color()});
        }
    return out;
}

// The text as read on screen, with tags dropped and entities such as &quot; turned back into
// characters.
QString plainText(const QLabel* label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

} // namespace

// ---- what the page shows ----------------------------------------------------------------

TEST(SummaryView, CardsFollowWhatTheListHolds)
{
    // The expected stack for one list. The two type numbers are the backdrops of the top and the
    // middle card; cameraCardUnderTop marks the case where the hidden cloud card leaves its place
    // to the camera card.
    struct Case {
        const char* name;
        QStringList list;
        bool cloud, cameras;
        int topType, middleType;
        bool cameraCardUnderTop;
    };
    // The list goes by position: the recorder password, the mail address, the cloud password, then
    // nine camera names. The word "none" marks an absent entry, and a shorter list means the same
    // for the entries it lacks.
    const QStringList full{"pw", "me@example.com", "cloudpw", "CAM-A", "CAM-B", "CAM-C", "none", "none", "none",
                           "none", "none", "none"};
    // The top card has type 0 with the cloud card below it, 2 with the cameras directly below it
    // and 1 when it stands alone. The middle card has type 1 when it is the last one shown. The
    // third case shows that a mail address alone is enough for the cloud card.
    const Case cases[] = {
        {"all", full, true, true, 0, 0, false},
        {"cloud only", {"pw", "me@example.com", "cloudpw"}, true, false, 0, 1, false},
        {"mail without password", {"pw", "me@example.com", "none"}, true, false, 0, 1, false},
        {"cameras only", {"pw", "none", "none", "CAM-A", "CAM-B", "CAM-C"}, false, true, 2, 0, true},
        {"nothing", {}, false, false, 1, 0, false},
    };
    for (const Case& c : cases) {
        SummaryPage s(c.list);
        SCOPED_TRACE(c.name);
        // isHidden() tells whether the widget itself was hidden, whatever its parents do, so the
        // check holds even when the page is not on screen.
        EXPECT_EQ(!named<summaryInfoBackMiddle>(s.page, "myzarvoView")->isHidden(), c.cloud);
        EXPECT_EQ(!named<QWidget>(s.page, "cameraView")->isHidden(), c.cameras);
        EXPECT_EQ(named<summaryInfoBack>(s.page, "nvrView")->backgroundType(), c.topType);
        EXPECT_EQ(named<summaryInfoBackMiddle>(s.page, "myzarvoView")->backgroundType(), c.middleType);
        const QRect top = named<summaryInfoBack>(s.page, "nvrView")->geometry();
        const QWidget* middle = named<QWidget>(s.page, "myzarvoView");
        if (c.cameraCardUnderTop) {
            // The cards touch without a gap. The edge is y + height because QRect::bottom() gives
            // one less.
            EXPECT_EQ(named<QWidget>(s.page, "cameraView")->y(), top.y() + top.height());
        } else if (c.cameras) {
            EXPECT_EQ(named<QWidget>(s.page, "cameraView")->y(), middle->y() + middle->height());
        }

        // Showing the page again gives the same stack.
        const QRect cameraFrame = named<QWidget>(s.page, "cameraView")->geometry();
        // The second pass must compute the positions afresh; moving the cards relative to where
        // they already stand would shift the camera card again.
        s.page->pageShown();
        EXPECT_EQ(named<QWidget>(s.page, "cameraView")->geometry(), cameraFrame);
        EXPECT_EQ(named<summaryInfoBack>(s.page, "nvrView")->backgroundType(), c.topType);
    }
}

TEST(SummaryView, PasswordsAreMaskedAndAbsentEntriesHidden)
{
    SummaryPage s({"Secret42", "me@example.com", "cloud pw", "CAM-A", "CAM-B", "CAM-C"});
    // One bullet for each character: "Secret42" has eight, and so has "cloud pw" with its space.
    EXPECT_EQ(named<QLabel>(s.page, "edPass")->text(), QString(8, QChar(0x2022)));
    EXPECT_EQ(named<QLabel>(s.page, "edMyzarvoPass")->text(), QString(8, QChar(0x2022)));
    EXPECT_EQ(named<QLabel>(s.page, "edMail")->text(), QStringLiteral("me@example.com"));
    // The address is text from outside, so the label must not interpret it as markup.
    EXPECT_EQ(named<QLabel>(s.page, "edMail")->textFormat(), Qt::PlainText);
    for (int n = 1; n <= 9; ++n) {
        // The list ends after the third camera. Places 4 to 9 are missing from it altogether, and
        // both the name and the bullet beside it must be hidden there.
        const bool shown = n <= 3;
        EXPECT_EQ(!named<QLabel>(s.page, qPrintable(QStringLiteral("lbCamera%1").arg(n)))->isHidden(), shown) << n;
        EXPECT_EQ(!named<QWidget>(s.page, qPrintable(QStringLiteral("arrowCamera%1").arg(n)))->isHidden(), shown) << n;
    }
    EXPECT_EQ(named<QLabel>(s.page, "lbCamera2")->text(), QStringLiteral("CAM-B"));
    // No secret reaches a label or an accessible name.
    for (const QLabel* l : s.page->findChildren<QLabel*>()) {
        EXPECT_FALSE(l->text().contains(QStringLiteral("Secret42"))) << l->objectName().toStdString();
        EXPECT_FALSE(l->accessibleName().contains(QStringLiteral("cloud pw"))) << l->objectName().toStdString();
    }

    // An empty list: every entry counts as "none"; the administrator password shows "none" masked.
    SummaryPage empty(QStringList{});
    EXPECT_EQ(named<QLabel>(empty.page, "edPass")->text(), kBullets4);
    EXPECT_TRUE(named<QLabel>(empty.page, "edMail")->isHidden());
    EXPECT_TRUE(named<QLabel>(empty.page, "edMyzarvoPass")->isHidden());
    // The fields go but their captions are not hidden one by one; with an empty list the whole
    // cloud card around them is hidden.
    EXPECT_FALSE(named<QLabel>(empty.page, "lbMail")->isHidden()); // captions stay
}

// To assistive technology the masked passwords are protected texts named by their captions:
// their value is the bullets on screen, and nothing they expose holds the clear password.
TEST(SummaryView, MaskedPasswordsAreProtectedTextsNamedByTheirCaptions)
{
    QAccessible::setActive(true);
    SummaryPage s({"Secret42", "me@example.com", "cloud pw", "CAM-A"});
    const struct {
        const char* field;
        const char* caption;
        const char* secret;
    } cases[] = {{"edPass", "lbPass", "Secret42"}, {"edMyzarvoPass", "lbMyzarvoPass", "cloud pw"}};
    for (const auto& c : cases) {
        auto* field = named<QLabel>(s.page, c.field);
        // Qt keeps the interface in its own cache and owns it, so the test must not delete it.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(access, nullptr) << c.field;
        // An ordinary QLabel reports itself as static text, so the editable role and the password
        // state show that these labels have an interface made for them.
        EXPECT_EQ(access->role(), QAccessible::EditableText) << c.field;
        EXPECT_TRUE(access->state().passwordEdit) << c.field;
        EXPECT_TRUE(access->state().readOnly) << c.field;
        EXPECT_EQ(access->text(QAccessible::Name), named<QLabel>(s.page, c.caption)->text()) << c.field;
        // The value is compared twice: with the label, so that screen and screen reader agree, and
        // with eight bullets, so that the two cannot agree on the clear text.
        EXPECT_EQ(access->text(QAccessible::Value), field->text()) << c.field;
        EXPECT_EQ(access->text(QAccessible::Value), QString(8, QChar(0x2022))) << c.field;
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
            EXPECT_FALSE(access->text(t).contains(QString::fromUtf8(c.secret))) << c.field << " " << int(t);
    }
}

namespace {
// The controls of the password and account rows.
struct Rows {
    // Looks the controls up by object name. The pointers are borrowed from the page, so a Rows
    // must not outlive the SummaryPage it was made from.
    explicit Rows(const SummaryPage& s)
        : lbMail(named<QLabel>(s.page, "lbMail"))
        , edMail(named<QLabel>(s.page, "edMail"))
        , lbMyzarvoPass(named<QLabel>(s.page, "lbMyzarvoPass"))
        , edMyzarvoPass(named<QLabel>(s.page, "edMyzarvoPass"))
        , lbPass(named<QLabel>(s.page, "lbPass"))
        , edPass(named<QLabel>(s.page, "edPass"))
        , myzarvoView(named<QWidget>(s.page, "myzarvoView"))
    {
    }
    QLabel *lbMail, *edMail, *lbMyzarvoPass, *edMyzarvoPass, *lbPass, *edPass;
    QWidget* myzarvoView;
};
} // namespace

TEST(SummaryView, AccountRowsFollowTheirCaptions)
{
    // Both helpers give the first coordinate past the widget. An x equal to right(w) + 2 therefore
    // leaves exactly two free columns between the two controls.
    auto bottom = [](const QWidget* w) { return w->y() + w->height(); };
    auto right = [](const QWidget* w) { return w->x() + w->width(); };

    SummaryPage s({"pw", "me@example.com", "cloudpw"});
    Rows ui(s);
    EXPECT_EQ(ui.edMail->x(), right(ui.lbMail) + 2);
    EXPECT_EQ(bottom(ui.edMail), bottom(ui.lbMail) - 1); // one point higher
    // The row is laid out from left to right, each control from the right edge of the one before:
    // 2 between a caption and its value, 45 between the address and the next caption. A longer
    // address pushes the password along.
    EXPECT_EQ(ui.lbMyzarvoPass->x(), right(ui.edMail) + 45);
    EXPECT_EQ(bottom(ui.lbMyzarvoPass), bottom(ui.lbMail));
    EXPECT_EQ(ui.edMyzarvoPass->x(), right(ui.lbMyzarvoPass) + 2);
    EXPECT_EQ(ui.edPass->x(), right(ui.lbPass) + 2);
    EXPECT_EQ(bottom(ui.edPass), bottom(ui.lbPass) - 1);

    // An address wider than 228 wraps in a 228 x 45 box reaching 23 below the caption.
    SummaryPage wide({"pw", "a.rather.long.mail.address.for.the.summary@subdomain.example.com", "cloudpw"});
    Rows w(wide);
    EXPECT_EQ(w.edMail->size(), QSize(228, 45));
    EXPECT_EQ(w.edMail->x(), right(w.lbMail) + 2);
    EXPECT_EQ(bottom(w.edMail), bottom(w.lbMail) + 23);
    // The next caption is placed from the full width of the box, not from the wrapped text: with
    // the address at x, it starts at x + 228 + 45 = x + 273.
    EXPECT_EQ(w.lbMyzarvoPass->x(), right(w.edMail) + 45);
    EXPECT_LE(bottom(w.edMail), w.myzarvoView->height()); // the box stays on its card
}

// The cameras fill the grid column by column: 1 to 3 in the first, 4 to 6 in the second and 7 to 9
// in the third, so cameras 1, 4 and 7 share a row.
TEST(SummaryView, CameraGridGetsThreeColumnsThatScrollSideways)
{
    QStringList list{"pw", "none", "none"};
    for (int n = 1; n <= 9; ++n)
        list << QStringLiteral("CAMERA-%1").arg(n);
    SummaryPage s(list);
    // The pointer from qPrintable() lives until the end of the full expression, which is long
    // enough for the lookup inside the call but not for keeping it.
    auto label = [&](int n) { return named<QLabel>(s.page, qPrintable(QStringLiteral("lbCamera%1").arg(n))); };
    auto arrow = [&](int n) { return named<QWidget>(s.page, qPrintable(QStringLiteral("arrowCamera%1").arg(n))); };
    // The spacing is measured between the first two columns instead of being written down here;
    // the third must repeat it. Camera 7 thus belongs at camera 1's x plus twice the step.
    const int step = label(4)->x() - label(1)->x();
    const int arrowStep = arrow(4)->x() - arrow(1)->x();
    // A step no wider than a label would make the columns overlap, and the positions checked below
    // would mean nothing.
    ASSERT_GT(step, label(1)->width());
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(label(4 + row)->y(), label(1 + row)->y());
        EXPECT_EQ(label(7 + row)->geometry(),
                  QRect(label(4 + row)->x() + step, label(1 + row)->y(), label(1)->width(), label(1)->height()));
        EXPECT_EQ(arrow(7 + row)->geometry(),
                  QRect(arrow(4 + row)->x() + arrowStep, arrow(1 + row)->y(), arrow(1)->width(), arrow(1)->height()));
        EXPECT_FALSE(label(7 + row)->isHidden());
    }
    auto* scroll = named<QScrollArea>(s.page, "cameraScrollView");
    // The content ends 10 past the right edge of camera 9, and it is exactly as high as the scroll
    // area, so there is nothing to scroll up or down.
    EXPECT_EQ(scroll->widget()->size(), QSize(label(9)->x() + label(9)->width() + 10, scroll->height()));
}

TEST(SummaryView, NetworkRowsAndTheRecordersWebPage)
{
    SummaryPage s;
    UtilMethod::StringToIp(QStringLiteral("192.168.0.20"), s.device.devIp());
    UtilMethod::StringToIp(QStringLiteral("255.255.255.0"), s.device.devNetmask());
    UtilMethod::StringToIp(QStringLiteral("192.168.0.1"), s.device.devGateway());
    UtilMethod::StringToIp(QStringLiteral("8.8.8.8"), s.device.devDns1());
    UtilMethod::StringToIp(QStringLiteral("1.1.1.1"), s.device.devDns2());
    // Low byte first: 8080 = 31 * 256 + 144, so byte 0 is 144 and byte 1 is 31.
    s.device.devPort()[0] = 8080 % 256;
    s.device.devPort()[1] = 8080 / 256;
    // The connection type reads the same in every language.
    for (const char* language : {"EN", "DE", "JP"}) {
        HMLocalization::sharedInstance()->setLanguage(QString::fromLatin1(language));
        for (const auto& [dhcp, expected] : {std::pair{1, "DHCP"}, std::pair{0, "Static IP"}}) {
            s.device.devDhcp() = std::uint8_t(dhcp);
            // The rows are filled when this is called, so it has to follow each change to the
            // record or the language. The last call of the loop also fills the address rows
            // checked further down.
            s.page->showNvrInfo();
            EXPECT_EQ(named<QLabel>(s.page, "lbConnectionType")->text(), QString::fromLatin1(expected)) << language;
        }
    }
    // The localization object is shared, so the language is put back after the loop has left it at
    // JP.
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
    EXPECT_EQ(named<QLabel>(s.page, "lbIpAddrText")->text(), QStringLiteral("192.168.0.20"));
    EXPECT_EQ(named<QLabel>(s.page, "lbSubmaskText")->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(named<QLabel>(s.page, "lbGatewayText")->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(named<QLabel>(s.page, "lbPrimaryDnsText")->text(), QStringLiteral("8.8.8.8"));
    EXPECT_EQ(named<QLabel>(s.page, "lbSeondaryDnsText")->text(), QStringLiteral("1.1.1.1"));

    QList<QUrl> opened;
    // The click is caught here instead of starting a browser. Returning true reports that the
    // address was opened.
    UrlOpener::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QTest::mouseClick(named<QPushButton>(s.page, "btGotoNvr"), Qt::LeftButton);
    // The opener holds a reference to the local list, so it must be gone before the test ends.
    UrlOpener::setOpener({});
    // The address is built from the IP and the port of the record. Comparing the whole list also
    // shows that one click opens one page.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("http://192.168.0.20:8080"))});
    // Going to the recorder's page does not end the wizard; that is left to the Finish button
    // below.
    EXPECT_EQ(s.shell.finished, 0);

    QTest::mouseClick(named<QPushButton>(s.page, "btFinish"), Qt::LeftButton);
    EXPECT_EQ(s.shell.finished, 1);
}

TEST(SummaryView, ShownHookPostsItsNameAndTheEntryAsksThePortalOnce)
{
    SummaryPage s;
    EXPECT_EQ(s.reminders.entries, QStringList{QStringLiteral("summary")});
    // The user and the password come from the session, not from the summary list, whose password
    // here is "pw".
    EXPECT_EQ(s.clients->log, QStringList{QStringLiteral("portal admin Secret42")});
    // No texts were given to this page, so the button shows the key itself.
    EXPECT_EQ(named<QPushButton>(s.page, "btFinish")->text(), QStringLiteral("Summary_FINISH"));
    EXPECT_EQ(named<QPushButton>(s.page, "btFinish")->accessibleName(), QStringLiteral("Summary_FINISH"));
    s.page->pageShown();
    // Showing the page again posts a second reminder, but the portal query belongs to the entry
    // and is not repeated.
    EXPECT_EQ(s.reminders.entries.size(), 2);
    EXPECT_EQ(s.clients->log.size(), 1);
}

TEST(SummaryView, InstructionTextQuotesAndHighlightsTheButtonNames)
{
    const QColor grey(154, 154, 154);
    // The sentence spells the names as "DONE", "go" and "done" while the buttons say "Done" and
    // "Go". The search must ignore case, and a quoted name must take over the button's spelling.
    const QHash<QString, QString> texts{{QStringLiteral("Summary_FINISH"), QStringLiteral("Done")},
                                        {QStringLiteral("Summary_GOTONVR"), QStringLiteral("Go")},
                                        {QStringLiteral("Summary_Text1"), QStringLiteral("DONE! Click go, then done.")}};
    // Expected results for one language. In English the first Finish is grey together with its
    // quotation marks but bold without them, hence the grey runs "|Done|"|. For Go the name alone
    // is marked, which adds Go|. The second Finish is quoted but stays plain. In TW the "DONE"
    // before the exclamation mark is passed over, so the marking falls on the later one and comes
    // after Go.
    struct Case {
        const char* lang;
        const char* plain;
        const char* bold; // bold runs in order, each followed by "|"
        const char* grey;
    };
    // The name of Go to NVR inside its quotation marks, and the first quoted Finish.
    const Case cases[] = {
        {"EN", "\"Done\"! Click \"Go\", then \"Done\".", "Done|Go|", "\"|Done|\"|Go|"},
        {"TW", "DONE! Click \"Go\", then \"Done\".", "Go|Done|", "Go|\"|Done|\"|"}, // not before "!"
        {"JP", "\"Done\"! Click \"Go\", then \"Done\".", "Done|Go|", "\"|Done|\"|Go|"},
    };
    for (const Case& c : cases) {
        SummaryPage s({"pw"}, QString::fromLatin1(c.lang), texts);
        SCOPED_TRACE(c.lang);
        EXPECT_EQ(plainText(named<QLabel>(s.page, "lbText1")), QString::fromUtf8(c.plain));
        QString bold;
        QString greyText;
        for (const Fragment& f : fragments(named<QLabel>(s.page, "lbText1"))) {
            // The bar keeps the borders between runs visible: "Done|Go|" could not be told from
            // one run "DoneGo|" without it.
            if (f.bold)
                bold += f.text + u'|';
            if (f.color == grey)
                greyText += f.text + u'|';
        }
        EXPECT_EQ(bold, QString::fromLatin1(c.bold));
        EXPECT_EQ(greyText, QString::fromUtf8(c.grey));
    }

    // A text that never names Finish stays plain and unquoted.
    SummaryPage plain({"pw"}, QStringLiteral("EN"),
                      {{QStringLiteral("Summary_FINISH"), QStringLiteral("Done")},
                       {QStringLiteral("Summary_GOTONVR"), QStringLiteral("Go")},
                       {QStringLiteral("Summary_Text1"), QStringLiteral("Click Go to see the recorder.")}});
    // The sentence does contain Go, yet it is neither quoted nor highlighted: without Finish in
    // the text the marking is left out as a whole.
    EXPECT_EQ(plainText(named<QLabel>(plain.page, "lbText1")), QStringLiteral("Click Go to see the recorder."));
    for (const Fragment& f : fragments(named<QLabel>(plain.page, "lbText1")))
        EXPECT_FALSE(f.bold) << f.text.toStdString();
}

// ---- finishing shortcuts ----------------------------------------------------------------

TEST(SummaryShortcuts, PortalDecisionNamesTheShortcuts)
{
    // A portal answer, the four values the page decides from it, and the name of the bundle that
    // must appear on the desktop.
    struct Case {
        const char* name;
        TMyzarvoInfo info;
        quint8 access;
        const char* number;
        const char* language;
        const char* server;
        const char* copy;
    };
    const Case cases[] = {
        {"access", withAccess("424242", "portal.example"), 1, "424242", "DE", "portal.example", "HVQ-540L(424242).app"},
        {"registered flag off", portalAnswer("1", "0", "424242", "portal.example", "http://nvr.local/"), 0, "12345678", "EN",
         "http://nvr.local/", "HVQ-540L.app"},
        {"no access", portalAnswer("0", "1", "424242", "portal.example", "http://nvr.local/"), 0, "12345678", "EN",
         "http://nvr.local/", "HVQ-540L.app"},
        {"link of one space", portalAnswer("0", "0", {}, {}, " "), 0, "12345678", "EN", "www.myzarvo.example", "HVQ-540L.app"},
        {"link of two spaces", portalAnswer("0", "0", {}, {}, "  "), 0, "12345678", "EN", "  ", "HVQ-540L.app"},
        {"no link", portalAnswer("0", "0", {}, {}, {}), 0, "12345678", "EN", "www.myzarvo.example", "HVQ-540L.app"},
        {"empty link", portalAnswer({}, {}, {}, {}, ""), 0, "12345678", "EN", "www.myzarvo.example", "HVQ-540L.app"},
        {"access without address", withAccess("77", ""), 1, "77", "DE", "www.myzarvo.example", "HVQ-540L(77).app"},
        {"access without number", portalAnswer("1", "1", {}, "portal.example", "http://nvr.local/"), 0, "12345678", "EN",
         "http://nvr.local/", "HVQ-540L.app"},
        {"number leading elsewhere", portalAnswer("1", "1", "../../x", "portal.example"), 0, "12345678", "EN",
         "www.myzarvo.example", "HVQ-540L.app"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SummaryPage s({"pw"}, QStringLiteral("DE"));
        s.answer(c.info);
        EXPECT_EQ(s.page->myZarvoAccess(), c.access);
        EXPECT_EQ(s.page->myZarvoNumber(), QString::fromLatin1(c.number));
        EXPECT_EQ(s.page->myZarvoLanguage(), QString::fromLatin1(c.language));
        EXPECT_EQ(s.page->myZarvoServer(), QString::fromLatin1(c.server));
        // The answer is kept as it came, even where the decision turned it down, as with the
        // number "../../x".
        EXPECT_EQ(s.page->myzarvoInfo(), c.info);
        EXPECT_EQ(s.page->anewFilePath2(), s.desktop(QString::fromLatin1(c.copy)));
        // The launcher inside the copy must still be executable, or the shortcut would exist
        // without being able to start anything.
        EXPECT_TRUE(QFileInfo(s.desktop(QString::fromLatin1(c.copy)) + QStringLiteral("/Contents/MacOS/HVQ480L")).isExecutable());
        // The copy and the desktop entry that opens it.
        QString entry = QString::fromLatin1(c.copy);
        // The entry shares the bundle's name apart from the ending: "HVQ-540L(77).app" goes with
        // "HVQ-540L(77).desktop".
        entry.replace(QStringLiteral(".app"), QStringLiteral(".desktop"));
        // The listing is sorted by name, which puts .app before .desktop, and being complete it
        // also rules out stray files on the desktop.
        EXPECT_EQ(QDir(s.sandbox.desktopFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries, QDir::Name),
                  (QStringList{QString::fromLatin1(c.copy), entry}));

        // The list is filed under the decided number, so an answer without access is found under
        // 12345678 and not under the number the recorder sent.
        const std::optional<PropertyList> list = PropertyList::fromFile(s.portalList(QString::fromLatin1(c.number)));
        ASSERT_TRUE(list);
        EXPECT_EQ(*list, PropertyList::dictionary({{"deviceNumber", PropertyList::string(QString::fromLatin1(c.number))},
                                                   {"language", PropertyList::string(QString::fromLatin1(c.language))},
                                                   {"server", PropertyList::string(QString::fromLatin1(c.server))}}));
        // Recording starts after the shortcuts, whatever they did.
        EXPECT_EQ(s.clients->log, (QStringList{"portal admin Secret42", "record admin Secret42"}));
    }
}

TEST(SummaryShortcuts, RenewalReplacesTheEarlierShortcutsOfTheSameCase)
{
    SummaryPage s;
    // An earlier run's copy (with a file of its own), list and leaves.
    const QString copy = s.desktop(QStringLiteral("HVQ-540L(B7).app"));
    QDir().mkpath(copy);
    // A file that the launcher bundle does not contain. It survives if the new copy is merely laid
    // over the old folder, and so tells replacing from merging.
    QFile stale(copy + QStringLiteral("/stale"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addDays(-30);
    // The time is set after the stale file is written, because creating a file in the folder would
    // bring its modification time up to date again.
    ASSERT_TRUE(setFileModificationTime(copy, longAgo));
    // The box is cleared so that the page has to tick it itself. setChecked() does not count as a
    // click, so no shortcut is removed here.
    named<QCheckBox>(s.page, "btCheck")->setChecked(false);
    // A launcher bundle the user keeps on the desktop is none of the page's business.
    QDir().mkpath(s.desktop(QStringLiteral("HVQ480L.app/mine")));

    // This leaf belongs to another number, A1, and must survive the renewal for B7.
    const PropertyList leafA = leaf("ZARVO540-AAAA-AAAA-AAAA-A1AAAA", "https://p/device#A1?lang=EN", "HVQ-540L(A1)");
    const PropertyList leafB = leaf("ZARVO540-AAAA-AAAA-AAAA-B7AAAA", "https://p/device#B7?lang=EN", "HVQ-540L(B7)");
    const PropertyList other = leaf("someone-else", "https://example.org/B7", "B7 ZARVO540"); // only the title names both
    // The B7 leaf is in the bar twice, with an entry between that is no dictionary: the removal
    // must go through the whole bar, step over what it cannot read and not stop at the first
    // match.
    s.writeBookmarks(bookmarks({leafA, leafB, other, PropertyList::string("not a dictionary"), leafB}));

    s.answer(withAccess("B7", "p"));
    EXPECT_TRUE(named<QCheckBox>(s.page, "btCheck")->isChecked()); // the copy was there before
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("/stale")));
    const std::optional<QDateTime> born = fileCreationTime(copy);
    ASSERT_TRUE(born);
    // The old folder was dated 30 days back. A minute of tolerance, in either direction, leaves
    // room for a slow run and still tells a new copy from the old one.
    EXPECT_LT(qAbs(born->secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_LT(qAbs(QFileInfo(copy).lastModified().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/Contents/MacOS/HVQ480L")));
    EXPECT_TRUE(QFileInfo::exists(s.desktop(QStringLiteral("HVQ480L.app/mine"))));
    EXPECT_TRUE(QFileInfo::exists(s.desktop(QStringLiteral("HVQ-540L(B7).desktop"))));
    // The three are the user's own bundle, the renewed copy and its desktop entry. Hidden files
    // are counted too, so a leftover from the copying would show.
    EXPECT_EQ(QDir(s.sandbox.desktopFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), 3);

    // Both equal B7 leaves go; the fresh one is appended at the end.
    EXPECT_EQ(barOf(s.bookmarksFile()),
              (PropertyList::Array{leafA, other, PropertyList::string("not a dictionary"),
                                   leaf("ZARVO540-AAAA-AAAA-AAAA-B7AAAA", "https://p/device#B7?lang=EN", "HVQ-540L(B7)")}));
}

TEST(SummaryShortcuts, MissingFoldersAndResourcesFailSilently)
{
    {
        // No portal folder yet: it is made with its parents.
        SummaryPage s;
        // Makes sure that the sandbox has not created the folder beforehand; the next check would
        // otherwise prove nothing.
        ASSERT_FALSE(QFileInfo::exists(s.sandbox.dataFolder));
        s.answer(withAccess("5"));
        EXPECT_TRUE(QFileInfo::exists(s.portalList(QStringLiteral("5"))));
    }
    {
        // A file where the portal folder belongs: no list, the rest is made.
        SummaryPage s;
        QDir().mkpath(s.sandbox.dataFolder);
        // A plain file takes the name the folder needs, so the folder cannot be made.
        QFile blocker(s.sandbox.dataFolder + QStringLiteral("/SetupWizard 540"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        s.writeBookmarks(bookmarks({}));
        s.answer(withAccess("5"));
        // The page must leave the obstacle alone: it is neither deleted nor replaced by a folder.
        EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
        EXPECT_TRUE(QFileInfo::exists(s.desktop(QStringLiteral("HVQ-540L(5).app"))));
        // The bar was written empty, so the one entry is the new leaf. The copy, the list and the
        // leaf are made independently, and a failure of one must not hold up the others.
        EXPECT_EQ(barOf(s.bookmarksFile()).size(), 1u);
        // Recording is requested even though the list could not be written.
        EXPECT_EQ(s.clients->log.last(), QStringLiteral("record admin Secret42"));
    }
    {
        // No launcher among the resources: no copy, but the list and the leaf.
        SummaryPage s;
        // The bundle is taken out of this sandbox's own resources, so other tests keep theirs.
        QDir(s.sandbox.resources.filePath(QStringLiteral("HVQ480L.app"))).removeRecursively();
        s.writeBookmarks(bookmarks({}));
        s.answer(withAccess("5"));
        // A missing source must not leave an empty or half-made bundle behind.
        EXPECT_FALSE(QFileInfo::exists(s.desktop(QStringLiteral("HVQ-540L(5).app"))));
        EXPECT_TRUE(QFileInfo::exists(s.portalList(QStringLiteral("5"))));
        EXPECT_EQ(barOf(s.bookmarksFile()).size(), 1u);
    }
}

TEST(SummaryShortcuts, CheckBoxRemovesAndRemakesTheShortcuts)
{
    SummaryPage s;
    s.writeBookmarks(bookmarks({}));
    // Before the recorder's answer a click changes nothing.
    named<QCheckBox>(s.page, "btCheck")->click();
    EXPECT_TRUE(QDir(s.sandbox.desktopFolder).isEmpty());
    // The click above cleared the box, so it is ticked again without another click, and the test
    // goes on from the state the page starts with.
    named<QCheckBox>(s.page, "btCheck")->setChecked(true);

    s.answer(withAccess("31"));
    const QString copy = s.desktop(QStringLiteral("HVQ-540L(31).app"));
    const QString entry = s.desktop(QStringLiteral("HVQ-540L(31).desktop"));
    ASSERT_TRUE(QFileInfo::exists(copy));
    ASSERT_TRUE(QFileInfo::exists(entry));
    // Clearing the box takes back everything the answer produced: the bundle, its desktop entry,
    // the list and the bookmark.
    named<QCheckBox>(s.page, "btCheck")->click(); // off
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_FALSE(QFileInfo::exists(s.portalList(QStringLiteral("31"))));
    EXPECT_TRUE(barOf(s.bookmarksFile()).empty());
    // The page remakes them from the decision it has kept; the recorder gives no second answer
    // here.
    named<QCheckBox>(s.page, "btCheck")->click(); // on
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(QFileInfo::exists(entry));
    EXPECT_TRUE(QFileInfo::exists(s.portalList(QStringLiteral("31"))));
    // Exactly one leaf: switching off and on again must not pile up bookmarks.
    EXPECT_EQ(barOf(s.bookmarksFile()).size(), 1u);

    // Without access the placeholder list stays when the box is cleared.
    SummaryPage none;
    none.answer(portalAnswer("0", "0", {}, {}, {}));
    named<QCheckBox>(none.page, "btCheck")->click();
    EXPECT_FALSE(QFileInfo::exists(none.desktop(QStringLiteral("HVQ-540L.app"))));
    // With access the same click removes the list, as shown with number 31 above; the placeholder
    // list under 12345678 is the exception.
    EXPECT_TRUE(QFileInfo::exists(none.portalList(QStringLiteral("12345678"))));
}

TEST(SummaryShortcuts, RecordingAnswerIsKeptAndDecidesNothing)
{
    SummaryPage s;
    s.clients->recording.record = QStringLiteral("1");
    EXPECT_FALSE(s.page->myRecordingInfos().record);
    // Recording is started directly, with no portal answer before it, so whatever the page does
    // next can come from the recording answer alone.
    s.page->performStartRecording();
    s.clients->answerRecording();
    EXPECT_EQ(s.page->myRecordingInfos().record, QStringLiteral("1"));
    // The recording answer is stored but does not stand in for the portal answer, so there is no
    // decision and no shortcut.
    EXPECT_FALSE(s.page->portalDecided());
    EXPECT_TRUE(QDir(s.sandbox.desktopFolder).isEmpty());
}

TEST(SummaryView, ControlsAreNamedAndTabbedInOrder)
{
    // The camera text holds a %d that is replaced by the camera's place, so "Камера %d" becomes
    // "Камера 1" for the first bullet.
    SummaryPage s({"pw", "none", "none", "CAM-A"}, QStringLiteral("RU"), {{QStringLiteral("Summary Camera"), QString::fromUtf8("Камера %d")}});
    QStringList chain;
    QWidget* w = named<QWidget>(s.page, "btCheck");
    // The focus chain is a ring that may also run through widgets outside the page, so those and
    // widgets without Tab focus are stepped over. The guard ends the walk after 200 steps if the
    // expected stops never turn up.
    for (int guard = 0; chain.size() < 4 && guard < 200; ++guard, w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && s.page->isAncestorOf(w))
            chain << w->objectName();
    // Coming back to btCheck as the fourth stop shows that the ring has three stops on this page;
    // another focusable control, such as the camera scroll area, would appear in between.
    EXPECT_EQ(chain, (QStringList{"btCheck", "btGotoNvr", "btFinish", "btCheck"}));
    for (const char* name : {"btCheck", "btGotoNvr", "btFinish"})
        EXPECT_FALSE(named<QWidget>(s.page, name)->accessibleName().isEmpty()) << name;
    // The bullets beside the camera names are named after their cameras' places, in the language.
    EXPECT_EQ(named<QWidget>(s.page, "arrowCamera1")->accessibleName(), QString::fromUtf8("Камера 1"));
    // Only one camera is in the list, so bullet 9 is hidden, but it carries its name all the same.
    EXPECT_EQ(named<QWidget>(s.page, "arrowCamera9")->accessibleName(), QString::fromUtf8("Камера 9"));
    // They do nothing, so they are pictures, not controls: no action, no button, no Tab stop.
    for (int n = 1; n <= 9; ++n) {
        QWidget* bullet = named<QWidget>(s.page, qPrintable(QStringLiteral("arrowCamera%1").arg(n)));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(bullet);
        ASSERT_TRUE(node) << n;
        EXPECT_EQ(node->role(), QAccessible::Graphic) << n;
        // Either form will do: no action interface at all, or one that offers no actions.
        EXPECT_TRUE(!node->actionInterface() || node->actionInterface()->actionNames().isEmpty()) << n;
        EXPECT_EQ(bullet->focusPolicy(), Qt::NoFocus) << n;
    }
}
