/*
 * Fills the wizard's last page from a setup summary and a recorder session, then runs a short
 * exchange with the recorder. pageShown writes the texts and sets which fields are hidden; the
 * layout steps then read those hidden flags and the label sizes to stack the cards and place the
 * rows. setDevice passes the session to the clients, sends the portal query and fills in the
 * network values. The answer to that query fixes the portal values, renews the shortcuts and
 * starts recording, in that order, with both requests going through the one m_request slot. The
 * check box acts on the shortcuts only once that answer has come.
 */
#include "shell/SummaryView.h"
#include "controls/scrollers/summaryIPCamScoller.h"

#include "controls/base/Fonts.h"
#include "controls/base/Palette.h"
#include "controls/cards/summaryInfoBack.h"
#include "controls/cards/summaryInfoBackMiddle.h"
#include "controls/cards/SummaryCameraBullet.h"
#include "device/HttpConfig.h"
#include "device/UtilMethod.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"
#include "platform/Resources.h"
#include "platform/UrlOpener.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/base/StyledText.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "ui_SummaryView.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>
#include <array>

const QString SummaryView::kPlaceholderNumber = FinishingShortcuts::kPlaceholderNumber;

namespace {
// Stands in for an administrator password that is not known. It is shown only through masked, so
// what counts is its length: four letters give four bullets.
const QString kNone = QStringLiteral("none");
const QColor kHighlightGrey(154, 154, 154);

// Carries the page's requests to a real recorder through an HttpConfig of its own, so the session
// set here affects no other page's requests.
class DeviceSummaryClients : public SummaryClients {
public:
    // The page is passed in because the clients source hands it to whatever it makes; nothing here
    // needs it.
    explicit DeviceSummaryClients(QObject*) {}
    void setSession(const RecorderSession& session) override { m_recorder.setSession(session); }
    HttpRequest<TMyzarvoInfo>* startGetMyzarvoInfo(QObject* caller) override { return m_recorder.startGetMyzarvoInfo(caller); }
    HttpRequest<TRecordingInfo>* performStartRecording(QObject* caller) override
    {
        return m_recorder.performStartRecording(caller);
    }

private:
    HttpConfig m_recorder;
};

// One bullet per character, as the password fields show a password.
QString masked(const QString& text) { return QString(text.toUcs4().size(), QChar(0x2022)); }

// The label's own text in a font (the captions and values of the page).
void setPlain(QLabel* label, const QString& text, int pixelSize)
{
    // A QLabel guesses the format by default, so a camera name or address holding something like
    // "<b>" could be read as markup. Plain text shows it letter for letter.
    label->setTextFormat(Qt::PlainText);
    label->setFont(pixelFont(QStringLiteral("Verdana"), pixelSize));
    label->setText(text);
}

// The address with a break chance after each "@", "." and "-", for a word-wrapped box: an address
// has no spaces to break at.
QString breakableAddress(const QString& address)
{
    QString out;
    for (const QChar c : address) {
        out += c;
        if (c == QLatin1Char('@') || c == QLatin1Char('.') || c == QLatin1Char('-'))
            out += QChar(0x200B);
    }
    return out;
}
} // namespace

SummaryView::SummaryView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SummaryView>())
    , m_progress(std::make_unique<SetupProgressView>())
    , m_clients(StepClientsSource<SummaryClients>::make<DeviceSummaryClients>(this))
{
    setObjectName(QStringLiteral("SummaryView"));
    m_ui->setupUi(this);
    // Must follow setupUi, which gives the page the size that is frozen here.
    setFixedSize(size());
    connect(m_ui->btGotoNvr, &QPushButton::clicked, this, &SummaryView::onGotoNvrClicked);
    connect(m_ui->btFinish, &QPushButton::clicked, this, &SummaryView::onFinishClicked);
    m_ui->btFinish->setIcon(QIcon(Resources::pixmap(QStringLiteral("finish_face.png"))));
    m_ui->btFinish->setFont(pixelFont(QStringLiteral("Verdana"), 15));
    QPalette finishColours = m_ui->btFinish->palette();
    finishColours.setColor(QPalette::ButtonText, Palette::tealEnd());
    m_ui->btFinish->setPalette(finishColours);
    connect(m_ui->btCheck, &QCheckBox::clicked, this, &SummaryView::onCheck);

    // The layout's own texts and looks.
    for (QLabel* heading : {m_ui->lbNVR, m_ui->lbMyzarvo, m_ui->lbCamera})
        heading->setFont(pixelFont(QStringLiteral("Verdana"), 15, true));
    // findChildren also reaches nested labels, so the heading, which got its bold font just above,
    // has to be left out by hand.
    for (QLabel* l : m_ui->nvrView->findChildren<QLabel*>())
        if (l != m_ui->lbNVR)
            l->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    for (QLabel* l : m_ui->cameraDocumentView->findChildren<QLabel*>())
        l->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    m_ui->lbText1->setWordWrap(true);
    m_ui->btCheck->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    m_ui->cameraScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui->cameraScrollView->setHorizontalScrollBar(new summaryIPCamScoller);
    // With automatic resizing on, the scroll area would override the document width that
    // addIPCamInfoToScrollView works out.
    m_ui->cameraScrollView->setWidgetResizable(false);
    // The grid fits its view; the names are read, not visited.
    m_ui->cameraScrollView->setFocusPolicy(Qt::NoFocus);
    // Taken before any layout run moves the card; setupSummaryInfoLayout goes back to this frame
    // each time.
    m_cameraCardFrame = m_ui->cameraView->geometry();

    // m_progress stays the owner. Members are destroyed before QWidget deletes its children, so
    // the view is not deleted twice even if the box takes it as a child.
    m_ui->boxProgress->setContentView(m_progress.get());
    m_progress->setProgressPos(10);
}

// Defined here because the header only forward-declares the types behind m_ui and m_progress, and
// unique_ptr needs them complete to delete them.
SummaryView::~SummaryView() = default;

void SummaryView::setClientsFactory(ClientsFactory factory) { StepClientsSource<SummaryClients>::install(std::move(factory)); }

void SummaryView::setClients(std::unique_ptr<SummaryClients> clients)
{
    // The running request was started by the clients that are about to be replaced, so it is
    // dropped first. The new clients must not be null, as later calls go through them unchecked.
    // No new query is sent from here.
    m_request.cancel();
    m_clients = std::move(clients);
    if (m_session)
        m_clients->setSession(*m_session);
}

void SummaryView::setDevice(const RecorderSession* session)
{
    m_deviceSet = true;
    // Only the pointer is kept, and the record behind it is read again on later clicks, so the
    // session must outlive its use here.
    m_session = session;
    if (m_session)
        m_clients->setSession(*m_session);
    // Comes after setSession, so that the query goes to the recorder just handed over.
    performGetMyzarvoInformation();
    showNvrInfo();
}

void SummaryView::pageShown()
{
    ++m_shownCount;
    // Records whether setDevice had run before this showing. m_deviceSet is not reset, so with the
    // usual order (show, then device) the first showing gives false and a second one true.
    m_deviceAtShow = m_deviceSet;
    setLanguageText();
    emit changeReminder(QStringLiteral("summary"));
}

// ---- texts and layout -------------------------------------------------------------------

void SummaryView::setLanguageText()
{
    setStepTitle(m_ui->lbTitle, QStringLiteral("Summary_Title"));
    setInstructionText();
    m_ui->btFinish->setText(L(QStringLiteral("Summary_FINISH")));
    m_ui->btGotoNvr->setText(L(QStringLiteral("Summary_GOTONVR")));
    for (QPushButton* b : std::initializer_list<QPushButton*>{m_ui->btFinish, m_ui->btGotoNvr})
        b->setAccessibleName(b->text());

    // Captions the layout leaves to the language files.
    const std::array<std::pair<QLabel*, const char*>, 7> rows{{{m_ui->lbConnection, "Summary Info Connection"},
                                                              {m_ui->lbCamera, "Summary_Cameras"},
                                                              {m_ui->lbIpAddr, "Summary Info IP"},
                                                              {m_ui->lbSubmask, "Summary Info Mask"},
                                                              {m_ui->lbGateway, "Summary Info Gateway"},
                                                              {m_ui->lbPrimaryDns, "Summary Info PriDNS"},
                                                              {m_ui->lbSecondaryDns, "Summary Info SecDNS"}}};
    // The fitting depends on the text, so it is redone after each new caption.
    for (const auto& [label, key] : rows) {
        label->setText(L(QString::fromLatin1(key)));
        shrinkToFit(label);
    }
    const auto arrows = {m_ui->arrowCamera1, m_ui->arrowCamera2, m_ui->arrowCamera3, m_ui->arrowCamera4, m_ui->arrowCamera5,
                         m_ui->arrowCamera6, m_ui->arrowCamera7, m_ui->arrowCamera8, m_ui->arrowCamera9};
    int number = 0;
    // The number is raised before use, so the first arrow is announced as camera 1.
    for (SummaryCameraBullet* arrow : arrows)
        arrow->setAccessibleName(formatString(L(QStringLiteral("Summary Camera")), ++number));
    m_ui->btCheck->setText(L(QStringLiteral("Summary_Shortcut")));
    m_ui->btCheck->setAccessibleName(m_ui->btCheck->text());

    setPlain(m_ui->lbPass, L(QStringLiteral("APP_Password:")), 14);
    setPlain(m_ui->lbMyzarvoPass, L(QStringLiteral("APP_Password:")), 14);
    setPlain(m_ui->lbMail, L(QStringLiteral("E-Mail:")), 14);

    // The administrator password is shown like any value, masked (an unknown one as four
    // bullets).
    setPlain(m_ui->edPass, masked(m_summaryInfo.adminPassword.value_or(kNone)), 14);

    const CloudAccount account = m_summaryInfo.cloudAccount.value_or(CloudAccount{});
    // Hidden means absent, not empty: an address that is present but empty keeps its label.
    // setupSummaryInfoLayout reads this flag, and the password's below, to decide whether the
    // cloud card is shown.
    m_ui->edMail->setHidden(!account.email);
    setPlain(m_ui->edMail, account.email.value_or(QString()), 14);
    m_ui->edMyzarvoPass->setHidden(!account.password);
    setPlain(m_ui->edMyzarvoPass, account.password ? masked(*account.password) : QString(), 14);
    // Both masked values are named by their captions: their bullets are no name.
    m_ui->edPass->setAccessibleName(m_ui->lbPass->text());
    m_ui->edMyzarvoPass->setAccessibleName(m_ui->lbMyzarvoPass->text());

    // Camera n sits at index n - 1, and its widgets are found by name. The form must therefore
    // hold lbCamera1 to lbCamera9 and arrowCamera1 to arrowCamera9, since the results are used
    // without a null check.
    for (int n = 1; n <= 9; ++n) {
        const std::optional<QString>& camera = m_summaryInfo.cameras[std::size_t(n - 1)];
        const QString name = camera.value_or(QString());
        auto* label = findChild<QLabel*>(QStringLiteral("lbCamera%1").arg(n));
        auto* arrow = findChild<SummaryCameraBullet*>(QStringLiteral("arrowCamera%1").arg(n));
        label->setHidden(!camera);
        arrow->setHidden(!camera);
        label->setTextFormat(Qt::PlainText);
        label->setText(name);
        label->setAccessibleName(name);
    }

    // The layout runs last: the card stack depends on the hidden flags set above, and the account
    // rows are measured from the texts.
    setupSummaryInfoLayout();
    addIPCamInfoToScrollView();
    placeAccountRows();
}

void SummaryView::setInstructionText()
{
    const QString finish = L(QStringLiteral("Summary_FINISH"));
    const QString gotoNvr = L(QStringLiteral("Summary_GOTONVR"));
    const QString text = L(QStringLiteral("Summary_Text1"));

    // Go to NVR is quoted first, so that Finish's places are those of the final text. "Finish"
    // before an exclamation mark is the sentence's own word in Chinese, not the button.
    const LanguageTraits& traits = traitsFor(activeLanguage());
    const QString withGoto = quoteWord(text, gotoNvr).text;
    const QuotedText quoted = quoteWord(withGoto, finish, traits.summaryFinishBeforeBangIsWord ? u"!\uFF01" : QStringView());
    const TextStyle base{QStringLiteral("Verdana"), 14, QColor(), false, false};
    // Without a Finish to mark, the untouched text is shown in the base style, so the quotes put
    // around Go to NVR are dropped as well.
    if (quoted.places.isEmpty()) {
        m_ui->lbText1->setText(styledRichTextRanges(text, {}, &base));
        return;
    }
    const TextStyle boldGrey{QStringLiteral("Verdana"), 14, kHighlightGrey, true, false};
    const TextStyle grey{QStringLiteral("Verdana"), 14, kHighlightGrey, false, false};
    QList<TextRange> ranges;
    // Searched in the final text, because quoting Finish may have shifted it. An empty word would
    // be found at position 0, hence the check.
    const qsizetype gotoAt = gotoNvr.isEmpty() ? -1 : quoted.text.indexOf(gotoNvr, 0, Qt::CaseSensitive);
    if (gotoAt >= 0)
        ranges.append({gotoAt, gotoNvr.size(), boldGrey});
    const QuotedText::Place& place = quoted.places.first();
    // Only the first place is styled. The two ranges overlap: the whole place is grey, and the
    // word inside it, starting at place.word, is bold grey.
    ranges.append({place.from, place.to - place.from, grey});
    ranges.append({place.word, finish.size(), boldGrey});
    m_ui->lbText1->setText(styledRichTextRanges(quoted.text, ranges, &base));
}

void SummaryView::placeAccountRows()
{
    // Worked out with the origin at the bottom-left corner of the rows' card.
    auto frameOf = [](const QWidget* w) { return topLeftToBottomLeft(w->parentWidget()->height(), w->geometry()); };
    // The same flip serves both ways. In a card 100 high, a label at y 10 with height 20 reads as
    // y 70, and writing 70 back gives 10 again.
    auto setFrameOf = [](QWidget* w, const QRect& r) { w->setGeometry(topLeftToBottomLeft(w->parentWidget()->height(), r)); };
    // Not QRect::right(), which is one less: x 10 and width 50 give 60 here, 59 there.
    auto right = [](const QRect& r) { return r.x() + r.width(); };
    auto fit = [](QLabel* l) {
        // Wrapping left over from an earlier long address must go first, or adjustSize would not
        // measure the text as a single line.
        l->setWordWrap(false);
        l->adjustSize();
    };

    for (QLabel* l : std::initializer_list<QLabel*>{m_ui->lbMail, m_ui->edMail, m_ui->lbMyzarvoPass, m_ui->edMyzarvoPass})
        fit(l);
    // The mail caption is the fixed anchor; the other three labels are placed rightwards from it.
    // If it ends at 60 and the address is 100 wide, the address starts at 62 and ends at 162, and
    // the password caption starts at 207.
    const QRect mail = frameOf(m_ui->lbMail);
    QRect address = frameOf(m_ui->edMail);
    if (address.width() > 228) {
        // A long address wraps in a two-line box.
        m_ui->edMail->setWordWrap(true);
        // Taken before the break chances go in, so that a screen reader gets the plain address.
        m_ui->edMail->setAccessibleName(m_ui->edMail->text());
        m_ui->edMail->setText(breakableAddress(m_ui->edMail->text()));
        // y counts upwards here, so the box reaches below the caption's line: with the caption at
        // y 60 it spans 37 to 82.
        address = QRect(right(mail) + 2, mail.y() - 23, 228, 45);
    } else {
        address.moveTo(right(mail) + 2, mail.y() + 1);
    }
    setFrameOf(m_ui->edMail, address);
    QRect caption = frameOf(m_ui->lbMyzarvoPass);
    caption.moveTo(right(address) + 45, mail.y());
    setFrameOf(m_ui->lbMyzarvoPass, caption);
    QRect cloudPass = frameOf(m_ui->edMyzarvoPass);
    cloudPass.moveTo(right(caption) + 2, mail.y() + 1);
    // A long caption must not push the password out of the card: the gap before the caption
    // narrows first, then a wrapped address gives up width.
    const int overflow = right(cloudPass) - (m_ui->myzarvoView->width() - 10);
    // Example with a wrapped address and an overflow of 50: the gap gives 33 (45 down to 12), the
    // address gives the other 17 (228 down to 211), and caption and password move left by 50. The
    // address stops at 150, so the most that can be won back is 33 + 78 = 111; an unwrapped
    // address leaves only the 33.
    if (overflow > 0) {
        int back = std::min(overflow, 45 - 12);
        if (overflow > back && m_ui->edMail->wordWrap()) {
            const int narrower = std::min(overflow - back, address.width() - 150);
            address.setWidth(address.width() - narrower);
            setFrameOf(m_ui->edMail, address);
            back += narrower;
        }
        caption.translate(-back, 0);
        cloudPass.translate(-back, 0);
        setFrameOf(m_ui->lbMyzarvoPass, caption);
    }
    // Placed once, after any shift, so both the fitting and the overflowing case end here.
    setFrameOf(m_ui->edMyzarvoPass, cloudPass);

    // The administrator row follows the same pattern in its own card. Frames are relative to each
    // label's parent, so a caption and its value must share one.
    fit(m_ui->lbPass);
    fit(m_ui->edPass);
    const QRect pass = frameOf(m_ui->lbPass);
    QRect value = frameOf(m_ui->edPass);
    value.moveTo(right(pass) + 2, pass.y() + 1);
    setFrameOf(m_ui->edPass, value);
}

void SummaryView::setupSummaryInfoLayout()
{
    summaryInfoBack* top = m_ui->nvrView;
    summaryInfoBackMiddle* middle = m_ui->myzarvoView;
    QWidget* bottom = m_ui->cameraView;
    // isHidden tells whether the label itself was hidden. isVisible would also be false while its
    // card or the page is off screen, and would drop the card wrongly.
    const bool cloudAbsent = m_ui->edMail->isHidden() && m_ui->edMyzarvoPass->isHidden();
    // The first slot stands for the whole list, so cameras are expected to fill it from slot 1.
    const bool camerasAbsent = m_ui->lbCamera1->isHidden();

    // Each run starts from the layout, so the same list always gives the same stack.
    bottom->setGeometry(m_cameraCardFrame);
    middle->setBackgroundType(0);
    if (!cloudAbsent && !camerasAbsent) {
        middle->show();
        bottom->show();
        top->setBackgroundType(0);
    } else if (!cloudAbsent) {
        middle->show();
        bottom->hide();
        top->setBackgroundType(0);
        middle->setBackgroundType(1);
    } else if (!camerasAbsent) {
        // Only this case moves the camera card, into the place the cloud card leaves free. Without
        // the reset above, a later run with a cloud account would find it still there.
        middle->hide();
        bottom->show();
        // Directly under the top card.
        bottom->move(bottom->x(), top->y() + top->height());
        top->setBackgroundType(2);
    } else {
        middle->hide();
        bottom->hide();
        top->setBackgroundType(1);
    }
    top->update();
    middle->update();
    bottom->update();
}

void SummaryView::addIPCamInfoToScrollView()
{
    std::array<QLabel*, 9> labels{};
    std::array<SummaryCameraBullet*, 9> arrows{};
    for (int n = 0; n < 9; ++n) {
        labels[n] = findChild<QLabel*>(QStringLiteral("lbCamera%1").arg(n + 1));
        arrows[n] = findChild<SummaryCameraBullet*>(QStringLiteral("arrowCamera%1").arg(n + 1));
    }
    // The slots run down the columns: cameras 1 to 3, 4 to 6, 7 to 9. The first column sets rows
    // and sizes, and the distance to the second gives the step for the third: label columns at x
    // 30 and 230 put the third at 430. Neither of the first two columns changes its x, so repeated
    // runs give the same grid.
    const QSize labelSize = labels[0]->size();
    const QSize arrowSize = arrows[0]->size();
    const int labelStep = labels[3]->x() - labels[0]->x();
    const int arrowStep = arrows[3]->x() - arrows[0]->x();
    for (int row = 0; row < 3; ++row) {
        const int y = labels[row]->y();
        labels[3 + row]->setGeometry(labels[3 + row]->x(), y, labelSize.width(), labelSize.height());
        labels[6 + row]->setGeometry(labels[3 + row]->x() + labelStep, y, labelSize.width(), labelSize.height());
        arrows[6 + row]->setGeometry(arrows[3 + row]->x() + arrowStep, arrows[row]->y(), arrowSize.width(),
                                     arrowSize.height());
    }
    // The grid scrolls sideways.
    const QRect last = labels[8]->geometry();
    // The width covers all nine slots, even when the last ones are hidden. The height equals the
    // view's own, which leaves nothing to scroll vertically.
    m_ui->cameraDocumentView->resize(last.x() + last.width() + 10, m_ui->cameraScrollView->height());
}

void SummaryView::showNvrInfo()
{
    // Without a recorder the value labels keep the text they have.
    if (!m_session)
        return;
    const TZarvoReply& nvr = m_session->record;
    // The connection type reads the same in every language.
    m_ui->lbConnectionType->setText(nvr.devDhcp() != 0 ? QStringLiteral("DHCP") : QStringLiteral("Static IP"));
    m_ui->lbIpAddrText->setText(UtilMethod::ipToString(nvr.devIp()));
    m_ui->lbSubmaskText->setText(UtilMethod::ipToString(nvr.devNetmask()));
    m_ui->lbGatewayText->setText(UtilMethod::ipToString(nvr.devGateway()));
    m_ui->lbPrimaryDnsText->setText(UtilMethod::ipToString(nvr.devDns1()));
    m_ui->lbSeondaryDnsText->setText(UtilMethod::ipToString(nvr.devDns2()));
}

// ---- buttons and dragging ---------------------------------------------------------------

void SummaryView::onGotoNvrClicked()
{
    if (!m_session)
        return;
    const TZarvoReply& nvr = m_session->record;
    // The record holds the port as bytes, so it is converted first; it is written into the address
    // even when it is the usual one for http.
    const QString address = formatString(QStringLiteral("http://%@:%d"), UtilMethod::ipToString(nvr.devIp()),
                                         UtilMethod::bytesToInt(nvr.devPort()));
    UrlOpener::open(QUrl(address));
}

void SummaryView::onFinishClicked() { emit finishWizard(); }

void SummaryView::paintEvent(QPaintEvent*)
{
    // The page itself stays transparent: the window's background shows through.
}

void SummaryView::mousePressEvent(QMouseEvent* event) { m_drag.press(this, event); }

void SummaryView::mouseMoveEvent(QMouseEvent* event) { m_drag.move(this, event); }

// ---- finishing shortcuts ----------------------------------------------------------------

// A failed request changes nothing on the page.
void SummaryView::performGetMyzarvoInformation()
{
    // A failure ends the chain here: no portal is decided, no shortcut is renewed, and the start
    // of recording that follows the answer is not sent.
    m_request.hold(m_clients->startGetMyzarvoInfo(this))
        ->then([this](const TMyzarvoInfo& info) { onMyzarvoInformation(info); }, [](const HttpError&) {});
}

void SummaryView::performStartRecording()
{
    // Uses the same slot as the portal query and is called from inside that query's answer
    // handler, so the slot must accept a new request at that moment.
    m_request.hold(m_clients->performStartRecording(this))
        ->then([this](const TRecordingInfo& info) { onStartRecording(info); }, [](const HttpError&) {});
}

// Kept for myRecordingInfos() only; nothing on the page changes.
void SummaryView::onStartRecording(const TRecordingInfo& info) { m_myRecordingInfos = info; }

void SummaryView::onMyzarvoInformation(const TMyzarvoInfo& info)
{
    // Has to come first, as the shortcuts are made from the portal values it sets.
    decidePortal(info);
    // Looked up before the renewal, so the box reflects the desktop as it was found. setChecked
    // does not emit clicked, so onCheck does not run and no files are made or deleted by this
    // line. The box is only ticked here, not cleared.
    if (m_shortcuts.desktopCopyExists())
        m_ui->btCheck->setChecked(true);
    createAShortcutOndesktop();
    performStartRecording();
}

void SummaryView::decidePortal(const TMyzarvoInfo& info)
{
    m_myzarvoInfo = info;
    m_portalDecided = true;
    // The language is read when the answer arrives; a later change of language does not reach the
    // portal values until another answer comes.
    m_shortcuts.setPortal(FinishingShortcuts::decide(info, HMLocalization::sharedInstance()->getLanguage()));
}

void SummaryView::createAShortcutOndesktop() { m_shortcuts.renew(); }

void SummaryView::onCheck()
{
    // Before the recorder's answer there are no portal values to work with.
    if (!m_portalDecided)
        return;
    // clicked is emitted after the box has changed, so this is the new state: ticking creates the
    // shortcuts, unticking deletes them.
    if (m_ui->btCheck->isChecked())
        m_shortcuts.createAll();
    else
        m_shortcuts.deleteAll();
}
