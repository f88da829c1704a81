#include "shell/SummaryView.h"

#include "controls/Fonts.h"
#include "controls/summaryInfoBack.h"
#include "controls/summaryInfoBackMiddle.h"
#include "device/HttpConfig.h"
#include "device/HttpGet.h"
#include "device/UtilMethod.h"
#include "platform/FileTimes.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/PortalSettings.h"
#include "platform/Resources.h"
#include "platform/SendIfAnswers.h"
#include "platform/UrlOpener.h"
#include "controls/Localized.h"
#include "lang/LanguageTraits.h"
#include "controls/SetupProgressView.h"
#include "steps/ShellRequests.h"
#include "controls/StyledText.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "ui_SummaryView.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>

#include <array>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

const QString SummaryView::kPlaceholderNumber = QStringLiteral("12345678");

namespace {
const QString kNone = QStringLiteral("none");
const QString kLeafMark = QStringLiteral("ZARVO540");
const QColor kHighlightGrey(154, 154, 154);

class DeviceSummaryClients : public SummaryClients {
public:
    explicit DeviceSummaryClients(QObject* page)
        : m_http(page)
    {
    }
    void startGetMyzarvoInfo(const TZarvoReply* dest, const QString& user, const QString& password) override
    {
        m_http.startGetMyzarvoInfo(dest, user, password);
    }
    void performStartRecording(const TZarvoReply* dest, const QString& user, const QString& password) override
    {
        m_http.performStartRecording(dest, user, password);
    }
    TMyzarvoInfo getMyzarvoInfo() const override { return m_http.getMyzarvoInfo(); }
    TRecordingInfo getRecordingInfoList() const override { return m_http.getRecordingInfoList(); }

private:
    HttpConfig m_http;
};

fs::path nativePath(const QString& path) { return fs::path(path.toStdString()); }

// Whether anything (a file, a folder, a link) is at path; a link is not followed.
bool itemExists(const QString& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(nativePath(path), ec));
}

// One bullet per character, as the password fields show a password.
QString masked(const QString& text) { return QString(text.toUcs4().size(), QChar(0x2022)); }

// The portal number names files, so it must stay one plain name: a number that could lead
// the paths elsewhere (a slash, a NUL) is no usable number.
bool usableNumber(const std::optional<QString>& number)
{
    return number && !number->isEmpty() && !number->contains(u'/') && !number->contains(QChar(0));
}

// The label's own text in a font (the captions and values of the page).
void setPlain(QLabel* label, const QString& text, int pixelSize)
{
    label->setTextFormat(Qt::PlainText);
    label->setFont(pixelFont(QStringLiteral("Verdana"), pixelSize));
    label->setText(text);
}

// Every case-insensitive match of pattern in text replaced by the quoted word. An unusable
// pattern replaces nothing.
QString quoteMatches(const QString& text, const QString& pattern, const QString& word)
{
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    if (pattern.isEmpty() || !re.isValid())
        return text;
    const QString quoted = QLatin1Char('"') + word + QLatin1Char('"');
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0)
            continue;
        out += text.mid(last, m.capturedStart() - last);
        out += quoted;
        last = m.capturedEnd();
    }
    out += text.mid(last);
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
    setFixedSize(size());
    connect(m_ui->btGotoNvr, &QPushButton::clicked, this, &SummaryView::onGotoNvrClicked);
    connect(m_ui->btFinish, &QPushButton::clicked, this, &SummaryView::onFinishClicked);
    connect(m_ui->btCheck, &QCheckBox::clicked, this, &SummaryView::onCheck);

    // The layout's own texts and looks.
    for (QLabel* heading : {m_ui->lbNVR, m_ui->lbMyzarvo, m_ui->lbCamera})
        heading->setFont(pixelFont(QStringLiteral("Verdana"), 15, true));
    for (QLabel* l : m_ui->nvrView->findChildren<QLabel*>())
        if (l != m_ui->lbNVR)
            l->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    for (QLabel* l : m_ui->cameraDocumentView->findChildren<QLabel*>())
        l->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    m_ui->lbText1->setWordWrap(true);
    m_ui->btCheck->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    m_ui->cameraScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui->cameraScrollView->setWidgetResizable(false);
    // The grid fits its view; the names are read, not visited.
    m_ui->cameraScrollView->setFocusPolicy(Qt::NoFocus);
    m_cameraCardFrame = m_ui->cameraView->geometry();

    // The .ui is set up: from here the constructor gives the page its starting texts, looks and state.
    m_ui->boxProgress->setContentView(m_progress.get());
    m_progress->setProgressPos(10);
}

SummaryView::~SummaryView() = default;

void SummaryView::setClientsFactory(ClientsFactory factory) { StepClientsSource<SummaryClients>::install(std::move(factory)); }

void SummaryView::setClients(std::unique_ptr<SummaryClients> clients) { m_clients = std::move(clients); }

void SummaryView::setDelegate(QObject* delegate, TZarvoReply* device, const QString& userName, const QString& pass)
{
    theDelegate = delegate;
    selectedNvr = device;
    username = userName;
    password = pass;
    performGetMyzarvoInformation();
    showNvrInfo();
}

void SummaryView::viewDidChangeBackingProperties()
{
    ++m_shownCount;
    m_delegateAtShow = theDelegate != nullptr;
    setLanguageText();
    NotificationCenter::defaultCenter().post(QStringLiteral("changeReminder"), this,
                                             {{QStringLiteral("steps"), QStringLiteral("summary")}});
}

QString SummaryView::entry(int index) const
{
    return index < m_summaryInfo.size() ? m_summaryInfo.at(index) : kNone;
}

// ---- texts and layout -------------------------------------------------------------------

void SummaryView::setLanguageText()
{
    setStepTitle(m_ui->lbTitle, QStringLiteral("Summary_Title"));
    setInstructionText();
    m_ui->btFinish->setText(L(QStringLiteral("Summary_FINISH")));
    m_ui->btGotoNvr->setText(L(QStringLiteral("Summary_GOTONVR")));
    for (QPushButton* b : {m_ui->btFinish, m_ui->btGotoNvr})
        b->setAccessibleName(b->text());

    // Captions the layout leaves to the language files.
    const std::array<std::pair<QLabel*, const char*>, 7> rows{{{m_ui->lbConnection, "Summary Info Connection"},
                                                              {m_ui->lbCamera, "Summary_Cameras"},
                                                              {m_ui->lbIpAddr, "Summary Info IP"},
                                                              {m_ui->lbSubmask, "Summary Info Mask"},
                                                              {m_ui->lbGateway, "Summary Info Gateway"},
                                                              {m_ui->lbPrimaryDns, "Summary Info PriDNS"},
                                                              {m_ui->lbSecondaryDns, "Summary Info SecDNS"}}};
    for (const auto& [label, key] : rows)
        label->setText(L(QString::fromLatin1(key)));
    m_ui->btCheck->setText(L(QStringLiteral("Summary_Shortcut")));
    m_ui->btCheck->setAccessibleName(m_ui->btCheck->text());

    setPlain(m_ui->lbPass, L(QStringLiteral("APP_Password:")), 14);
    setPlain(m_ui->lbMyzarvoPass, L(QStringLiteral("APP_Password:")), 14);
    setPlain(m_ui->lbMail, L(QStringLiteral("E-Mail:")), 14);

    // The administrator password is shown like any value, masked.
    setPlain(m_ui->edPass, masked(entry(0)), 14);

    m_ui->edMail->setHidden(entry(1) == kNone);
    setPlain(m_ui->edMail, entry(1) == kNone ? QString() : entry(1), 14);
    m_ui->edMyzarvoPass->setHidden(entry(2) == kNone);
    setPlain(m_ui->edMyzarvoPass, entry(2) == kNone ? QString() : masked(entry(2)), 14);
    // Both masked values are named by their captions: their bullets are no name.
    m_ui->edPass->setAccessibleName(m_ui->lbPass->text());
    m_ui->edMyzarvoPass->setAccessibleName(m_ui->lbMyzarvoPass->text());

    for (int n = 1; n <= 9; ++n) {
        const QString name = entry(n + 2);
        auto* label = findChild<QLabel*>(QStringLiteral("lbCamera%1").arg(n));
        auto* arrow = findChild<QPushButton*>(QStringLiteral("arrowCamera%1").arg(n));
        label->setHidden(name == kNone);
        arrow->setHidden(name == kNone);
        label->setTextFormat(Qt::PlainText);
        label->setText(name);
        label->setAccessibleName(name);
    }

    setupSummaryInfoLayout();
    addIPCamInfoToScrollView();
    placeAccountRows();
}

void SummaryView::setInstructionText()
{
    const QString finish = L(QStringLiteral("Summary_FINISH"));
    const QString gotoNvr = L(QStringLiteral("Summary_GOTONVR"));
    const QString text = L(QStringLiteral("Summary_Text1"));

    // "Finish" before an exclamation mark is the sentence's own word in Chinese, not the button.
    const QString finishPattern = traitsFor(activeLanguage()).summaryFinishBeforeBangIsWord
        ? formatString(QStringLiteral("%@(?=[^!])"), finish)
        : finish;
    QString result = quoteMatches(text, finishPattern, finish);
    result = quoteMatches(result, gotoNvr, gotoNvr);

    const QString quotedFinish = QLatin1Char('"') + finish + QLatin1Char('"');
    const qsizetype finishAt = finish.isEmpty() ? -1 : result.indexOf(quotedFinish);
    const TextStyle base{QStringLiteral("Verdana"), 14, QColor(), false, false};
    if (finishAt < 0) {
        m_ui->lbText1->setText(styledRichTextRanges(text, {}, &base));
        return;
    }
    const TextStyle boldGrey{QStringLiteral("Verdana"), 14, kHighlightGrey, true, false};
    const TextStyle grey{QStringLiteral("Verdana"), 14, kHighlightGrey, false, false};
    QList<TextRange> ranges;
    const qsizetype gotoAt = gotoNvr.isEmpty() ? -1 : result.indexOf(gotoNvr, 0, Qt::CaseSensitive);
    if (gotoAt >= 0)
        ranges.append({gotoAt, gotoNvr.size(), boldGrey});
    ranges.append({finishAt, quotedFinish.size(), grey});
    ranges.append({finishAt + 1, finish.size(), boldGrey});
    m_ui->lbText1->setText(styledRichTextRanges(result, ranges, &base));
}

void SummaryView::placeAccountRows()
{
    // Worked out with the origin at the bottom-left corner of the rows' card.
    auto frameOf = [](const QWidget* w) { return topLeftToBottomLeft(w->parentWidget()->height(), w->geometry()); };
    auto setFrameOf = [](QWidget* w, const QRect& r) { w->setGeometry(topLeftToBottomLeft(w->parentWidget()->height(), r)); };
    auto right = [](const QRect& r) { return r.x() + r.width(); };
    auto fit = [](QLabel* l) {
        l->setWordWrap(false);
        l->adjustSize();
    };

    for (QLabel* l : std::initializer_list<QLabel*>{m_ui->lbMail, m_ui->edMail, m_ui->lbMyzarvoPass, m_ui->edMyzarvoPass})
        fit(l);
    const QRect mail = frameOf(m_ui->lbMail);
    QRect address = frameOf(m_ui->edMail);
    if (address.width() > 228) {
        // A long address wraps in a two-line box.
        m_ui->edMail->setWordWrap(true);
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
    setFrameOf(m_ui->edMyzarvoPass, cloudPass);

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
    const bool cloudAbsent = m_ui->edMail->isHidden() && m_ui->edMyzarvoPass->isHidden();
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
    std::array<QPushButton*, 9> arrows{};
    for (int n = 0; n < 9; ++n) {
        labels[n] = findChild<QLabel*>(QStringLiteral("lbCamera%1").arg(n + 1));
        arrows[n] = findChild<QPushButton*>(QStringLiteral("arrowCamera%1").arg(n + 1));
    }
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
    m_ui->cameraDocumentView->resize(last.x() + last.width() + 10, m_ui->cameraScrollView->height());
}

void SummaryView::showNvrInfo()
{
    if (!selectedNvr)
        return;
    const TZarvoReply& nvr = *selectedNvr;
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
    if (!selectedNvr)
        return;
    const QString address = formatString(QStringLiteral("http://%@:%d"), UtilMethod::ipToString(selectedNvr->devIp()),
                                         UtilMethod::bytesToInt(selectedNvr->devPort()));
    UrlOpener::open(QUrl(address));
}

void SummaryView::onFinishClicked() { sendIfAnswers(theDelegate, &FinishWizardRequest::finishWizard); }

void SummaryView::paintEvent(QPaintEvent*)
{
    // The page itself stays transparent: the window's background shows through.
}

void SummaryView::mousePressEvent(QMouseEvent* event) { m_drag.press(this, event); }

void SummaryView::mouseMoveEvent(QMouseEvent* event) { m_drag.move(this, event); }

// ---- finishing shortcuts ----------------------------------------------------------------

void SummaryView::performGetMyzarvoInformation()
{
    m_clients->startGetMyzarvoInfo(selectedNvr, username, password);
}

void SummaryView::performStartRecording() { m_clients->performStartRecording(selectedNvr, username, password); }

void SummaryView::onHttpConfigDidFinish(HttpConfig*, int cmd)
{
    if (cmd == HttpCmdStartRecording) {
        m_myRecordingInfos = m_clients->getRecordingInfoList();
        return;
    }
    if (cmd != HttpCmdGetMyzarvoInfo)
        return;
    decidePortal(m_clients->getMyzarvoInfo());
    if (itemExists(desktopCopyPath()))
        m_ui->btCheck->setChecked(true);
    createAShortcutOndesktop();
    performStartRecording();
}

void SummaryView::decidePortal(const TMyzarvoInfo& info)
{
    m_myzarvoInfo = info;
    m_portalDecided = true;
    const bool access = info.access == QStringLiteral("1") && info.status == QStringLiteral("1");
    if (access && usableNumber(info.portal_number)) {
        m_myZarvoAccess = 1;
        m_myZarvoNumber = *info.portal_number;
        m_myZarvoLanguage = HMLocalization::sharedInstance()->getLanguage();
        // Without an address from the recorder the portal's own host stands in.
        m_myZarvoServer = info.portal_url.value_or(QString());
        if (m_myZarvoServer.isEmpty())
            m_myZarvoServer = Settings::string(kPortalDefaultHost);
        return;
    }
    // No portal access (or no number that could name the shortcuts): the placeholder.
    m_myZarvoAccess = 0;
    m_myZarvoNumber = kPlaceholderNumber;
    m_myZarvoLanguage = QStringLiteral("EN");
    const QString link = info.localhyperlink.value_or(QString());
    m_myZarvoServer = (link.isEmpty() || link == QLatin1String(" ")) ? Settings::string(kPortalDefaultHost) : link;
}

QString SummaryView::desktopCopyPath() const
{
    if (m_myZarvoAccess == 1)
        return formatString(QStringLiteral("%@/Desktop/HVQ-540L(%@).app"), Paths::home(), m_myZarvoNumber);
    return formatString(QStringLiteral("%@/Desktop/HVQ-540L.app"), Paths::home());
}

QString SummaryView::portalPlistPath() const
{
    return formatString(QStringLiteral("%@/Library/Application Support/SetupWizard 540/myzarvoInfo(%@).plist"), Paths::home(),
                        m_myZarvoNumber);
}

void SummaryView::createAShortcutOndesktop()
{
    deleteDesktopShortcut();
    deletePlistForShortcut();
    deleteShortcutFromoSafariBookmarkBar();
    createDesktopShortcut();
    createPlistForShortcut();
    createShortcutToSafariBookmarkBar();
}

void SummaryView::deleteDesktopShortcut()
{
    const QString path = desktopCopyPath();
    if (!itemExists(path))
        return;
    // Removes the bundle folder; a link is removed itself, never followed.
    std::error_code ec;
    fs::remove_all(nativePath(path), ec);
}

void SummaryView::deletePlistForShortcut()
{
    // The placeholder list stays: making it again replaces it anyway.
    if (m_myZarvoAccess != 1)
        return;
    std::error_code ec;
    fs::remove(nativePath(portalPlistPath()), ec);
}

void SummaryView::createDesktopShortcut()
{
    const QString bundle = Resources::path(QStringLiteral("HVQ480L.app"));
    const QString folder = bundle.left(bundle.size() - QStringLiteral("HVQ480L.app").size());
    const QString desktop = formatString(QStringLiteral("%@/Desktop"), Paths::home());
    const QString renamed = m_myZarvoAccess == 1 ? formatString(QStringLiteral("HVQ-540L(%@).app"), m_myZarvoNumber)
                                                 : QStringLiteral("HVQ-540L.app");
    m_anewFilePath2 = desktop + QLatin1Char('/') + renamed;

    // The copy is made under a name of its own and then renamed, so that it is always a fresh
    // copy (born now) and nothing already on the desktop is merged into or renamed.
    std::error_code ec;
    const fs::path source = nativePath(folder + QStringLiteral("HVQ480L.app"));
    if (fs::is_directory(source, ec)) {
        fs::path copied;
        for (int attempt = 0; attempt < 16 && copied.empty(); ++attempt) {
            const fs::path candidate = nativePath(
                formatString(QStringLiteral("%@/.HVQ480L.app.%@"), desktop, QString::number(QRandomGenerator::global()->generate(), 16)));
            if (!fs::exists(fs::symlink_status(candidate, ec)))
                copied = candidate;
        }
        // A folder copy with its inside unchanged, links kept as links.
        if (!copied.empty()) {
            fs::copy(source, copied, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
            if (!ec)
                fs::rename(copied, nativePath(m_anewFilePath2), ec);
            if (ec)
                fs::remove_all(copied, ec);
        }
    }

    // A fresh copy's creation time is the copying time; its modification time is set to the
    // same moment, which the launcher reads where the file system keeps no creation time.
    setFileModificationTime(m_anewFilePath2, QDateTime::currentDateTimeUtc());
}

void SummaryView::createPlistForShortcut()
{
    const QString folder = formatString(QStringLiteral("%@/Library/Application Support/SetupWizard 540"), Paths::home());
    std::error_code ec;
    if (!fs::is_directory(nativePath(folder), ec))
        fs::create_directories(nativePath(folder), ec);
    if (itemExists(portalPlistPath()))
        deletePlistForShortcut();
    const PropertyList info = PropertyList::dictionary({{QStringLiteral("deviceNumber"), PropertyList::string(m_myZarvoNumber)},
                                                        {QStringLiteral("language"), PropertyList::string(m_myZarvoLanguage)},
                                                        {QStringLiteral("server"), PropertyList::string(m_myZarvoServer)}});
    // Written as a new file (a temporary file that replaces the target).
    info.writeFile(portalPlistPath());
}

PropertyList SummaryView::bookmarkLeaf() const
{
    const bool access = m_myZarvoAccess == 1;
    const QString url = access ? formatString(QStringLiteral("https://%@/device#%@?lang=%@"), m_myZarvoServer, m_myZarvoNumber,
                                              m_myZarvoLanguage)
                               : m_myZarvoServer;
    const QString uuid = access ? formatString(QStringLiteral("ZARVO540-AAAA-AAAA-AAAA-%@AAAA"), m_myZarvoNumber)
                                : QStringLiteral("ZARVO540-AAAA-AAAA-AAAA-AAAAAAAAAAAA");
    const QString title = access ? formatString(QStringLiteral("HVQ-540L(%@)"), m_myZarvoNumber) : QStringLiteral("HVQ-540L");
    return PropertyList::dictionary(
        {{QStringLiteral("URLString"), PropertyList::string(url)},
         {QStringLiteral("WebBookmarkType"), PropertyList::string(QStringLiteral("WebBookmarkTypeLeaf"))},
         {QStringLiteral("WebBookmarkUUID"), PropertyList::string(uuid)},
         {QStringLiteral("URIDictionary"), PropertyList::dictionary({{QStringLiteral("title"), PropertyList::string(title)}})}});
}

bool SummaryView::readBookmarkBar(PropertyList& root, PropertyList::Array*& bar) const
{
    std::optional<PropertyList> read = PropertyList::fromFile(Paths::safariBookmarks());
    if (!read || !read->isDictionary())
        return false;
    root = std::move(*read);
    PropertyList* children = root.value(QStringLiteral("Children"));
    PropertyList::Array* top = children ? children->asArray() : nullptr;
    if (!top || top->size() < 2 || !(*top)[1].isDictionary())
        return false;
    PropertyList* barList = (*top)[1].value(QStringLiteral("Children"));
    bar = barList ? barList->asArray() : nullptr;
    return bar != nullptr;
}

void SummaryView::createShortcutToSafariBookmarkBar()
{
    PropertyList root;
    PropertyList::Array* bar = nullptr;
    if (!readBookmarkBar(root, bar))
        return;
    bar->push_back(bookmarkLeaf());
    root.writeFile(Paths::safariBookmarks());
}

void SummaryView::deleteShortcutFromoSafariBookmarkBar()
{
    PropertyList root;
    PropertyList::Array* bar = nullptr;
    if (!readBookmarkBar(root, bar))
        return;
    const bool access = m_myZarvoAccess == 1;
    auto matches = [&](const PropertyList& item) {
        const PropertyList::Dictionary* entries = item.asDictionary();
        if (!entries)
            return false;
        for (const auto& [key, value] : *entries) {
            if (!value.isString())
                continue;
            const QString text = value.toString();
            if (text.contains(kLeafMark) && (!access || text.contains(m_myZarvoNumber)))
                return true;
        }
        return false;
    };
    std::optional<PropertyList> chosen;
    for (const PropertyList& item : *bar) {
        if (!matches(item))
            continue;
        chosen = item;
        if (access)
            break; // the first one with the number; without access the last one
    }
    // Nothing chosen: the browser's file is left as it is.
    if (!chosen)
        return;
    std::erase(*bar, *chosen);
    root.writeFile(Paths::safariBookmarks());
}

void SummaryView::onCheck()
{
    // Before the recorder's answer there are no portal values to work with.
    if (!m_portalDecided)
        return;
    if (m_ui->btCheck->isChecked()) {
        createDesktopShortcut();
        createPlistForShortcut();
        createShortcutToSafariBookmarkBar();
    } else {
        deleteDesktopShortcut();
        deletePlistForShortcut();
        deleteShortcutFromoSafariBookmarkBar();
    }
}
