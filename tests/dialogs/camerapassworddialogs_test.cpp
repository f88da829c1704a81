// The two floating camera password windows: the entry rules, the three roads of a new password,
// the recorder's check of an existing one, what each way out posts and sends, and how long the
// window object lives.

#include "DialogTestSupport.h"
#include "FakeHttp.h"
#include "OfflineStepClients.h"
#include "RecordKit.h"

#include "device/LandapMessage.h"
#include "dialogs/DiagNewPassword.h"
#include "dialogs/DiagVerifyPassword.h"
#include "dialogs/DialogRunner.h"
#include "lang/HMLocalization.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The opener: counts endDialog.
struct Opener : QObject {
    void endDialog() { ++ended; }
    int ended = 0;
};

// The main window's dimming ("YES"/"NO") and the dialog's requests to reload the camera table
// ("reload"), in order.
struct Posts : AnnouncementLog {
};

// Message boxes are answered at once; their texts are kept.
struct Boxes {
    // The hook rejects every dialog that is run modally, so a warning opened inside a button click
    // returns at once instead of blocking the test. Only the texts of message boxes are kept, in
    // the order they opened.
    Boxes()
    {
        DialogRunner::setExecHook([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                texts << box->text();
            d.reject();
        });
    }
    // The hook holds a pointer to this object and must not outlive it.
    ~Boxes() { DialogRunner::setExecHook({}); }
    QStringList texts;
};

// The generation goes into the low byte of the recorder's protocol number. Together with the
// camera's protocolType it selects the road a password change takes.
TZarvoReply nvr(int generation)
{
    return RecorderRecord().protocolLowByte(std::uint8_t(generation));
}

// An absent user or password (nullopt) is a different state from a present but empty one, and the
// tests compare them as such. By default the camera has the user admin and an empty password.
TCameraInfo cam(const QString& protocolType, std::optional<QString> user = QStringLiteral("admin"),
                std::optional<QString> pass = QString())
{
    TCameraInfo c;
    c.isAdded = false;
    c.ip = QStringLiteral("10.213.0.7");
    c.mac = QStringLiteral("00:aa:bb:cc:dd:07");
    c.brandName = QStringLiteral("Generic");
    c.modelName = QStringLiteral("IPCAM-7");
    c.userName = std::move(user);
    c.passWord = std::move(pass);
    c.protocol = QStringLiteral("1");
    c.protocolType = protocolType;
    return c;
}

// A dialog with fake clients for one camera. What the dialog reports is kept, and a login that
// worked is given to the camera's record as the camera page does.
template <typename D>
struct Window {
    // The order matters: the fake clients must be installed before the dialog is built, and the
    // signals connected before it is shown, so that nothing it reports is missed.
    explicit Window(const TCameraInfo& camera, int generation = 1)
        : camera(camera)
        , recorder(nvr(generation))
    {
        useTexts(QStringLiteral("EN"));
        // The dialog's side takes ownership of the fake. Only a plain pointer is kept here, so
        // that a test can set answers and read the log.
        CameraDialogClients::setFactory([this](QObject*) {
            auto c = std::make_unique<FakeCameraDialogClients>();
            clients = c.get();
            return c;
        });
        dialog = new D;
        // Cleared at once, because the factory captures this window and would hand its pointer
        // over to any dialog built later.
        CameraDialogClients::setFactory({});
        dialog->setCamera(camera, 0);
        QObject::connect(dialog, &CameraPasswordDialog::endDialog, &opener, &Opener::endDialog);
        QObject::connect(dialog, &CameraPasswordDialog::needReloadTableView, &opener,
                         [this] { posts.entries << QStringLiteral("reload"); });
        QObject::connect(dialog, &CameraPasswordDialog::loginResult, &opener, [this](const CameraLoginResult& r) {
            results.push_back(r);
            // A refusal or a missing answer is recorded in results but must leave the camera's
            // record as it was.
            if (r.outcome != CameraLoginResult::Outcome::Worked)
                return;
            // The login's user is optional, so a result without one keeps the user name the record
            // already has.
            if (r.login.user)
                this->camera.userName = r.login.user;
            this->camera.passWord = r.login.password;
            this->camera.isAdded = true;
        });
        dialog->setSession(RecorderSession{recorder, QStringLiteral("admin"), QStringLiteral("Rec0rder")});
        dialog->setLanguageText();
        // The window floats rather than running modally, so control returns to the test, which
        // then types, clicks and answers requests step by step.
        DialogRunner::showFloating(dialog);
    }
    // A dialog that released itself has already turned the guarded pointer null, and deleting null
    // does nothing. The deletion happens before the members go, so the dialog can still signal to
    // opener and posts while it is torn down.
    ~Window() { delete dialog.data(); }
    const TCameraInfo& record() const { return camera; }

    Posts posts;
    Boxes boxes;
    Opener opener;
    // A copy that plays the part of the camera page's list entry. It changes only through
    // loginResult, so record() shows what the page would hold.
    TCameraInfo camera;
    std::vector<CameraLoginResult> results;
    TZarvoReply recorder;
    // Not owned, and valid only as long as the dialog keeps its clients.
    FakeCameraDialogClients* clients = nullptr;
    QPointer<D> dialog;
};

// These are text keys. The tests in a Window expect the boxes to show the key itself, except where
// they switch to a shipped language first.
const QString kMsg2 = QStringLiteral("SetupSetPwd Msg2");
const QString kNetwork = QStringLiteral("Check network Failed");
// What the camera did, never the user's typing.
const QString kPwdRefused = QStringLiteral("SetupCam Pwd Refused");
const QString kNewRefused = QStringLiteral("SetupCam NewPwd Refused");
const QString kNoAnswer = QStringLiteral("SetupCam No Answer");
const QString kLoginTooLong = QStringLiteral("SetupCam Login Too Long");

// Fills both fields and clicks Save. The click is handled before this returns, so any box, request
// or closing it causes can be checked on the next line.
void typeNew(DiagNewPassword& d, const QString& a, const QString& b)
{
    named<QLineEdit>(&d, "edNewPwd")->setText(a);
    named<QLineEdit>(&d, "edRePwd")->setText(b);
    QTest::mouseClick(named<QPushButton>(&d, "btSave"), Qt::LeftButton);
}

} // namespace

// Calls the static check alone, without a window, and compares the key of the problem it returns.
TEST(DiagNewPassword, EntryRules)
{
    struct Row {
        QString entry;
        QString confirmation;
        QString problem;
    };
    // No problem is an empty key.
    const QString none;
    const QString create = QStringLiteral("SetupCam NoCreatePwd");
    const QString rule = QStringLiteral("SetupCam NewPwd Rule");
    // Lengths 6 and 30 pass while 5 and 31 fail. Space, slash, colon and ampersand are refused,
    // but # % + ? are allowed, which is why the web road has to escape them. The two entries are
    // compared with regard to case, so Secret1 and secret1 do not match.
    const Row rows[] = {
        {"abcde", "abcde", rule},
        {"abcdef", "abcdef", none},
        {QString(30, u'x'), QString(30, u'x'), none},
        {QString(31, u'x'), QString(31, u'x'), rule},
        {"abc def1", "abc def1", rule},
        {"abc/def1", "abc/def1", rule},
        {"abc:def1", "abc:def1", rule},
        {"abc&def1", "abc&def1", rule},
        {"a#b%c+d?", "a#b%c+d?", none},
        {"", "x", create},
        {"abc", "", create}, // an empty field wins over the length rule
        {"Secret1", "secret1", kMsg2},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DiagNewPassword::newPasswordProblem(r.entry, r.confirmation), r.problem) << qPrintable(r.entry);
}

// The first entry has five letters and breaks the length rule; the second is empty and gets its
// own message even though the confirmation is filled in.
TEST(DiagNewPassword, RefusedEntriesSendNothingAndStayEditable)
{
    Window<DiagNewPassword> w(cam("1"), 3);
    typeNew(*w.dialog, QStringLiteral("short"), QStringLiteral("short"));
    typeNew(*w.dialog, QString(), QStringLiteral("whatever"));
    EXPECT_EQ(w.boxes.texts, (QStringList{QStringLiteral("SetupCam NewPwd Rule"), QStringLiteral("SetupCam NoCreatePwd")}));
    // Even the recorder login must wait until the entries have passed, so the log stays empty.
    EXPECT_TRUE(w.clients->log.isEmpty());
    EXPECT_TRUE(named<QPushButton>(w.dialog, "btSave")->isEnabled());
    EXPECT_TRUE(w.dialog->isVisible());
}

// With a recorder of generation 3 and a camera of protocolType 1, the change goes through the
// recorder. It takes two requests: a login that yields a key, then the change carrying that key.
TEST(DiagNewPassword, RecorderRoadLogsInThenChangesByChannelOrByAddress)
{
    for (const QString& channel : {QStringLiteral("4"), QStringLiteral("-1")}) {
        Window<DiagNewPassword> w(cam("1"), 3);
        w.dialog->setAvdevid(channel);
        // A login value of 0 does not hold, even though a key comes with it.
        w.clients->login = TLoginInfo{QStringLiteral("0"), QStringLiteral("ab")};
        typeNew(*w.dialog, QStringLiteral("n3w#Pass"), QStringLiteral("n3w#Pass"));
        // Cancel is locked from the moment the login is sent, so the window cannot be cancelled in
        // the middle of a change.
        EXPECT_FALSE(named<QPushButton>(w.dialog, "btCancel")->isEnabled());
        EXPECT_EQ(w.clients->log, QStringList{QStringLiteral("login admin Rec0rder")});
        // A login that does not hold is sent again.
        w.clients->answerLogin();
        EXPECT_EQ(w.clients->log.size(), 2);
        w.clients->login = TLoginInfo{QStringLiteral("1"), QStringLiteral("c0ffee")};
        w.clients->answerLogin();
        // Channel -1 means that the camera has no channel on the recorder. The request then
        // carries none, and the host address has to identify the camera; channel 4 is passed on as
        // it is.
        const QString expectedChannel = channel == QStringLiteral("-1") ? QStringLiteral("none") : channel;
        // The old password is empty because cam() gives the camera an empty one by default.
        EXPECT_EQ(w.clients->log.last(), QStringLiteral("change key=c0ffee avdevid=%1 host=10.213.0.7 proto=1/1 user=admin old= new=n3w#Pass")
                                             .arg(expectedChannel));
        // While the change is unanswered there may be a dimming at most: no undimming and no
        // reload yet.
        EXPECT_TRUE(w.posts.entries.isEmpty() || w.posts.entries == QStringList{QStringLiteral("YES")});
    }
}

// Only the answers "0" and no value at all count as a change that worked. The text about firmware
// and "-1" each show their own message and leave the record alone.
TEST(DiagNewPassword, RecorderAnswersDecideTheRecord)
{
    using Outcome = CameraLoginResult::Outcome;
    struct Row {
        std::optional<QString> answer;
        QString message;
        bool changed;
        Outcome outcome;
    };
    const Row rows[] = {
        {QStringLiteral("firmware does not support"), QStringLiteral("Upgrade your firmware."), false, Outcome::FirmwareTooOld},
        {QStringLiteral("-1"), kNewRefused, false, Outcome::Refused},
        {QStringLiteral("0"), QString(), true, Outcome::Worked},
        {std::nullopt, QString(), true, Outcome::Worked},
    };
    for (const Row& r : rows) {
        // The record starts with the user root, so that the switch to admin after a successful
        // change can be seen.
        Window<DiagNewPassword> w(cam("1", QStringLiteral("root")), 3);
        typeNew(*w.dialog, QStringLiteral("n3wPass"), QStringLiteral("n3wPass"));
        w.clients->answerLogin();
        w.clients->revise.avdevchangepass = r.answer;
        // Drops the dimming from opening, so that the check below sees only what the answer sets
        // off.
        w.posts.entries.clear();
        w.clients->answerChange();
        EXPECT_EQ(w.boxes.texts, r.message.isEmpty() ? QStringList{} : QStringList{r.message});
        // The old password is present but empty, so an unchanged record is compared with an empty
        // string and not with an absent value.
        EXPECT_EQ(w.record().passWord, r.changed ? std::optional<QString>(QStringLiteral("n3wPass")) : std::optional<QString>(QString()));
        EXPECT_EQ(w.record().userName, r.changed ? QStringLiteral("admin") : QStringLiteral("root"));
        EXPECT_EQ(w.record().isAdded, r.changed);
        ASSERT_EQ(w.results.size(), 1u);
        EXPECT_EQ(w.results[0].outcome, r.outcome);
        EXPECT_FALSE(w.dialog->isVisible());
        EXPECT_EQ(w.opener.ended, 1);
        // Closing undims twice and then asks for one reload, whether or not the change worked.
        EXPECT_EQ(w.posts.entries, (QStringList{"NO", "NO", "reload"}));
    }
}

// A camera of protocolType 0 on a generation 1 recorder is changed over LANDAP, with no recorder
// login. The test plays the answer by calling onLandapConfigEnd() itself.
TEST(DiagNewPassword, LandapRoadTalksToTheCamera)
{
    struct Row {
        int op;
        LandapResult ret;
        int errorCode;
        QString message;
        bool changed;
    };
    // The result decides and the socket error does not: Success counts as changed even with a
    // receive timeout recorded beside it. Rejected blames the camera's refusal, and NoReply says
    // that no answer came.
    const Row rows[] = {
        {LandapOpChangeUser, LandapResult::Success, SocketError::kReceiveTimeout, QString(), true},
        {LandapOpChangeUser, LandapResult::Rejected, SocketError::kReceiveTimeout, kNewRefused, false},
        {LandapOpChangeUser, LandapResult::NoReply, SocketError::kReceiveTimeout, kNoAnswer, false}, // no answer in 6 s
        {LandapOpChangeUser, LandapResult::NoReply, SocketError::kSendTimeout, kNoAnswer, false},
    };
    for (const Row& r : rows) {
        Window<DiagNewPassword> w(cam("0", QStringLiteral("admin"), QString()), 1);
        typeNew(*w.dialog, QStringLiteral("n3wPass"), QStringLiteral("n3wPass"));
        // The two blanks after the first admin enclose the empty old password. The order is old
        // user, old password, new user, new password.
        EXPECT_EQ(w.clients->log, (QStringList{"landap open", "landap change admin  admin n3wPass"}));
        w.dialog->onLandapConfigEnd(nullptr, r.op, r.ret, SocketError{r.errorCode, {}});
        // The connection is closed on failure as well as on success.
        EXPECT_EQ(w.clients->log.last(), QStringLiteral("landap close"));
        EXPECT_EQ(w.boxes.texts, r.message.isEmpty() ? QStringList{} : QStringList{r.message});
        EXPECT_EQ(w.record().passWord, r.changed ? QStringLiteral("n3wPass") : QString());
        EXPECT_EQ(w.record().isAdded, r.changed);
        EXPECT_EQ(w.opener.ended, 1);
        // A late second answer changes nothing.
        w.dialog->onLandapConfigEnd(nullptr, LandapOpChangeUser, LandapResult::Success, SocketError{SocketError::kReceiveTimeout, {}});
        // In the failed rows a late Success would write the new password if the dialog still
        // listened, so the record must keep its empty one.
        EXPECT_EQ(w.record().passWord, r.changed ? QStringLiteral("n3wPass") : QString());
    }
}

// The entry rule counts characters while a LANDAP slot counts bytes. An e-acute takes two bytes in
// UTF-8, so 25 of them pass the limit of 30 characters but make 50 bytes, over the 48 a slot
// holds.
TEST(DiagNewPassword, LandapRoadRefusesTextsThatDoNotFitASlot)
{
    Window<DiagNewPassword> w(cam("0", QString(20, QChar(0x00E9)), QString()), 1); // 40 bytes: fits
    typeNew(*w.dialog, QString(25, QChar(0x00E9)), QString(25, QChar(0x00E9)));   // 50 bytes: does not
    EXPECT_EQ(w.boxes.texts, QStringList{QStringLiteral("SetupSetPwd Msg5")});
    // The lengths are checked before the connection is opened, so not even an open is logged.
    EXPECT_TRUE(w.clients->log.isEmpty());
    EXPECT_TRUE(named<QPushButton>(w.dialog, "btSave")->isEnabled());
}

// Every refusal of the entries shows a message that states the limits of the rule applied, in
// every shipped language, and no other number.
TEST(DiagNewPassword, EveryRefusalStatesTheLimitItApplied)
{
    struct Row {
        const char* name;
        QString entry;
        QList<int> limits;
    };
    // The last row keeps to the 6 to 30 characters and fails only on the slot, so its message must
    // name 48 and neither of the other two numbers.
    const Row rows[] = {
        {"five letters", QStringLiteral("abcde"), {6, 30}},
        {"31 letters", QString(31, u'x'), {6, 30}},
        {"a colon", QStringLiteral("abc:def1"), {6, 30}},
        {"25 e-acute over LANDAP", QString(25, QChar(0x00E9)), {48}},
    };
    // Without the Unicode option \d matches ASCII digits only, so a translation that writes its
    // limits in other digits would count as stating none.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (const QString& code : HMLocalization::languageCodes()) {
        for (const Row& r : rows) {
            Window<DiagNewPassword> w(cam("0", QStringLiteral("admin"), QString()), 1);
            // Set after the window is built, because the Window constructor selects its own texts
            // and would undo an earlier choice.
            HMLocalization::sharedInstance()->setLanguage(code);
            typeNew(*w.dialog, r.entry, r.entry);
            // Stops here on a wrong count, since first() below needs a text in the list.
            ASSERT_EQ(w.boxes.texts.size(), 1) << r.name;
            QList<int> stated;
            for (auto it = number.globalMatch(w.boxes.texts.first()); it.hasNext();)
                stated << it.next().captured().toInt();
            // The order counts too: a translation has to name 6 before 30.
            EXPECT_EQ(stated, r.limits) << qPrintable(code) << " " << r.name << ": " << qPrintable(w.boxes.texts.first());
            EXPECT_TRUE(w.clients->log.isEmpty());
        }
    }
    // Drops the last language's texts, so that later tests do not inherit them from the shared
    // object.
    HMLocalization::sharedInstance()->setLocalizedStrings({});
}

// Whatever the camera does, the message says so: a refusal, no answer, a login the camera's
// protocol cannot carry. None of them blames the entries, and each is a text of its own in every
// language.
TEST(CameraPasswordDialogs, EveryRefusalByTheCameraSaysWhatHappened)
{
    // Status 0 stands for a request that timed out. The body names the user but never echoes a
    // password, so even a status of 200 does not prove a change.
    auto answered = [](int status) {
        BlockingHttpReply r;
        r.outcome = status ? BlockingHttpReply::Outcome::Answered : BlockingHttpReply::Outcome::TimedOut;
        r.status = status;
        r.body = "AdminID=admin";
        return r;
    };
    struct Row {
        const char* cause;
        QString key;
        std::function<QStringList()> run;
    };
    auto recorderRoad = [](const QString& answer) {
        Window<DiagNewPassword> w(cam("1"), 3);
        typeNew(*w.dialog, QStringLiteral("n3wPass"), QStringLiteral("n3wPass"));
        w.clients->login = TLoginInfo{QStringLiteral("1"), QStringLiteral("c0ffee")};
        w.clients->answerLogin();
        w.clients->revise.avdevchangepass = answer;
        w.clients->answerChange();
        return w.boxes.texts;
    };
    // Takes the raw result number, so that a code such as 7, which is not the plain refusal 2, can
    // be tried as well. Both must read as a refusal, and -1 as no answer.
    auto landapRoad = [](int ret, int errorCode) {
        Window<DiagNewPassword> w(cam("0"), 1);
        typeNew(*w.dialog, QStringLiteral("n3wPass"), QStringLiteral("n3wPass"));
        w.dialog->onLandapConfigEnd(nullptr, LandapOpChangeUser, LandapResult(ret), SocketError{errorCode, {}});
        return w.boxes.texts;
    };
    // The reply is set before Save is clicked, because the web request is made and answered within
    // the click.
    auto webRoad = [](const BlockingHttpReply& reply) {
        Window<DiagNewPassword> w(cam("1"), 1);
        w.clients->cameraReply = reply;
        typeNew(*w.dialog, QStringLiteral("n3wPass"), QStringLiteral("n3wPass"));
        return w.boxes.texts;
    };
    const Row rows[] = {
        {"check refused by the camera", kPwdRefused,
         [] {
             Window<DiagVerifyPassword> w(cam("0", QString(), std::nullopt), 1);
             named<QLineEdit>(w.dialog, "edPwd")->setText(QStringLiteral("pa55"));
             QTest::mouseClick(named<QPushButton>(w.dialog, "btSave"), Qt::LeftButton);
             w.clients->login = TLoginInfo{QStringLiteral("1"), QStringLiteral("c0ffee")};
             w.clients->answerLogin();
             w.clients->verify.selfDefined_success = QStringLiteral("0");
             w.clients->answerCheck();
             return w.boxes.texts;
         }},
        {"recorder answers -1", kNewRefused, [&] { return recorderRoad(QStringLiteral("-1")); }},
        {"LANDAP refusal", kNewRefused, [&] { return landapRoad(2, SocketError::kReceiveTimeout); }},
        {"LANDAP other code", kNewRefused, [&] { return landapRoad(7, SocketError::kReceiveTimeout); }},
        {"LANDAP no answer", kNoAnswer, [&] { return landapRoad(-1, SocketError::kReceiveTimeout); }},
        {"LANDAP not sent", kNoAnswer, [&] { return landapRoad(-1, SocketError::kSendTimeout); }},
        {"web page without the echo", kNewRefused, [&] { return webRoad(answered(200)); }},
        {"web page refused", kNewRefused, [&] { return webRoad(answered(401)); }},
        {"web page not answering", kNoAnswer, [&] { return webRoad(answered(0)); }},
        {"stored login too long for LANDAP", kLoginTooLong,
         [] {
             // The new password fits its slot, but the stored one takes 50 bytes. The message must
             // therefore speak of the stored login and not of the user's entries.
             Window<DiagNewPassword> w(cam("0", QStringLiteral("admin"), QString(25, QChar(0x00E9))), 1);
             typeNew(*w.dialog, QStringLiteral("n3wPass"), QStringLiteral("n3wPass"));
             EXPECT_TRUE(w.clients->log.isEmpty());
             return w.boxes.texts;
         }},
    };
    // Comparing whole lists also catches a second box opened for the same cause.
    for (const Row& r : rows)
        EXPECT_EQ(r.run(), QStringList{r.key}) << r.cause;

    HMLocalization& texts = *HMLocalization::sharedInstance();
    // Leaves the shared object in the language it was asked for, so the English texts are
    // collected once before the loop starts switching.
    auto textsOf = [&](const QString& code) {
        texts.setLanguage(code);
        QStringList all;
        for (const QString& key : {kPwdRefused, kNewRefused, kNoAnswer, kLoginTooLong, kMsg2})
            all << texts.localizedStringForKey(key);
        return all;
    };
    const QStringList english = textsOf(QStringLiteral("EN"));
    for (const QString& code : HMLocalization::languageCodes()) {
        const QStringList own = textsOf(code);
        // The set folds equal texts together, so a size below five means that two causes share one
        // wording.
        EXPECT_EQ(QSet<QString>(own.begin(), own.end()).size(), own.size()) << qPrintable(code); // five distinct texts
        // Stops before the last text, kMsg2, which is there only for the comparison of all five.
        // The loop checks the four about the camera.
        for (qsizetype i = 0; i + 1 < own.size(); ++i) {
            // A key without a translation comes back as the key itself, and these four keys start
            // with SetupCam.
            EXPECT_FALSE(own[i].startsWith(u"SetupCam")) << qPrintable(code) << " has no text for a key";
            if (code != QLatin1String("EN")) {
                EXPECT_NE(own[i], english[i]) << qPrintable(code) << " copies the English text";
            }
        }
    }
    texts.setLocalizedStrings({});
}

// A camera of protocolType 1 on a generation 1 recorder is changed by a request to its own web
// page. Success takes status 200 and a readable body that echoes the new password.
TEST(DiagNewPassword, CameraWebRoadChecksTheEcho)
{
    struct Row {
        BlockingHttpReply reply;
        QString message;
        bool changed;
    };
    auto answered = [](int status, const QByteArray& body) {
        BlockingHttpReply r;
        r.outcome = BlockingHttpReply::Outcome::Answered;
        r.status = status;
        r.body = body;
        return r;
    };
    BlockingHttpReply timedOut;
    timedOut.outcome = BlockingHttpReply::Outcome::TimedOut;
    // In the third row the echo starts at byte 498, so only its first two letters lie within the
    // 500 bytes that are looked at, and the change counts as refused.
    const Row rows[] = {
        {answered(200, "AdminID=admin\r\nAdminPassword=a#b%c+d?\r\nConfigReboot=No\r\n"), QString(), true},
        {answered(200, "AdminID=admin\r\nConfigReboot=No\r\n"), kNewRefused, false},
        {answered(200, QByteArray(498, 'x') + "AdminPassword=a#b%c+d?"), kNewRefused, false}, // beyond 500 bytes
        {answered(200, "\xff\xfe AdminPassword=a#b%c+d?"), kNewRefused, false},               // no UTF-8
        {answered(401, "<html>401</html>"), kNewRefused, false},
        {timedOut, kNoAnswer, false},
    };
    for (const Row& r : rows) {
        Window<DiagNewPassword> w(cam("1", QStringLiteral("admin"), QString()), 1);
        w.clients->cameraReply = r.reply;
        typeNew(*w.dialog, QStringLiteral("a#b%c+d?"), QStringLiteral("a#b%c+d?"));
        ASSERT_EQ(w.clients->cameraRequests.size(), 1u);
        const BlockingHttpGet::Request& sent = w.clients->cameraRequests.front();
        EXPECT_EQ(sent.host, QHostAddress(QStringLiteral("10.213.0.7")));
        EXPECT_EQ(sent.port, 80);
        // The password is percent-encoded: # becomes %23, % becomes %25, + becomes %2B and ?
        // becomes %3F. Left bare, # would end the query and + could be read as a space, so the
        // camera would store a different password.
        EXPECT_EQ(sent.target, QByteArray("/system.cgi?AdminID=admin&AdminPassword=a%23b%25c%2Bd%3F&ConfigReboot=No"));
        ASSERT_EQ(sent.headers.size(), 1);
        // The request logs in with the old login, here admin and an empty password, since the new
        // one does not hold yet.
        EXPECT_EQ(sent.headers.front().second, QByteArray("Basic YWRtaW46")); // "admin:"
        EXPECT_EQ(w.boxes.texts, r.message.isEmpty() ? QStringList{} : QStringList{r.message});
        EXPECT_EQ(w.record().passWord, r.changed ? QStringLiteral("a#b%c+d?") : QString());
        EXPECT_FALSE(w.dialog->isVisible());
        EXPECT_EQ(w.opener.ended, 1);
    }
}

TEST(DiagNewPassword, CancelAndEscapeUndimAndEndOnce)
{
    {
        Window<DiagNewPassword> w(cam("1"));
        // The window is already floating, so this further load must still leave a single dimming
        // in the log.
        w.dialog->loadWindow();
        EXPECT_EQ(w.posts.entries, QStringList{"YES"});
        QTest::mouseClick(named<QPushButton>(w.dialog, "btCancel"), Qt::LeftButton);
        // Cancel undims twice and Escape once. Either way the opener hears endDialog exactly once.
        EXPECT_EQ(w.posts.entries, (QStringList{"YES", "NO", "NO"}));
        EXPECT_EQ(w.opener.ended, 1);
        EXPECT_FALSE(w.dialog->isVisible());
    }
    {
        Window<DiagNewPassword> w(cam("1"));
        QTest::keyClick(w.dialog, Qt::Key_Escape);
        EXPECT_EQ(w.posts.entries, (QStringList{"YES", "NO"}));
        EXPECT_EQ(w.opener.ended, 1);
    }
}

TEST(CameraPasswordDialog, LivesUntilItsLastReplyThenGoes)
{
    Window<DiagVerifyPassword> w(cam("1", QString(), std::nullopt), 3);
    // Makes the window delete itself when its work is done, so the guarded pointer tells when that
    // happens.
    w.dialog->setReleaseWhenDone(true);
    named<QLineEdit>(w.dialog, "edPwd")->setText(QStringLiteral("s3cret"));
    QTest::mouseClick(named<QPushButton>(w.dialog, "btSave"), Qt::LeftButton);
    // A web camera: the window is gone at once, the check goes on.
    EXPECT_FALSE(w.dialog->isVisible());
    EXPECT_EQ(w.opener.ended, 1);
    // Carries out pending deleteLater() calls now, as no event loop runs in the test. Had the
    // dialog scheduled its deletion on closing, it would be gone before the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w.dialog);
    w.clients->answerLogin();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w.dialog);
    w.clients->verify.selfDefined_success = QStringLiteral("1");
    w.clients->answerCheck();
    // The result reached the record before the window was released.
    EXPECT_EQ(w.record().passWord, QStringLiteral("s3cret"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.dialog);
}

// Two password windows over the recorder's own requests (transports that answer on demand): the
// first web camera's check goes on after its window closed while the second window logs in and
// checks. Each camera gets its own result, and each window goes once its check has ended.
TEST(CameraPasswordDialogs, TwoWindowsAtOnceEachEndTheirOwnCheck)
{
    useTexts(QStringLiteral("EN"));
    Boxes boxes;
    FakeTransports transports;
    HttpConfig recorder;
    recorder.setTransportFactory(transports.factory());
    // Uses the recorder's real request code over fake transports, so URLs and reply bodies are
    // tested too. The factory refers to the local recorder, so it has to be cleared before the
    // test ends.
    CameraDialogClients::setFactory([&](QObject* d) { return CameraDialogClients::device(d, recorder); });
    Opener opener;
    std::vector<CameraLoginResult> results;
    std::vector<QPointer<DiagVerifyPassword>> windows;
    const auto open = [&](const QString& ip) {
        TCameraInfo camera = cam("1", QString(), std::nullopt);
        camera.ip = ip;
        auto* dialog = new DiagVerifyPassword;
        // The count of windows opened so far serves as the camera's row: 0 for the first and 1 for
        // the second.
        dialog->setCamera(camera, windows.size());
        dialog->setReleaseWhenDone(true);
        QObject::connect(dialog, &CameraPasswordDialog::loginResult, &opener,
                         [&](const CameraLoginResult& r) { results.push_back(r); });
        dialog->setSession(RecorderSession{nvr(3), QStringLiteral("admin"), QStringLiteral("Rec0rder")});
        DialogRunner::showFloating(dialog);
        // The password contains the address, so a result delivered to the wrong camera shows up
        // below.
        named<QLineEdit>(dialog, "edPwd")->setText(QStringLiteral("pw ") + ip);
        QTest::mouseClick(named<QPushButton>(dialog, "btSave"), Qt::LeftButton);
        windows.emplace_back(dialog);
    };
    // The request in flight to the path, answered.
    const auto answer = [&](const char* path, const QByteArray& body) {
        FakeTransport* t = transports.busy();
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(t->requests.back().url.contains(QLatin1String(path))) << qPrintable(t->requests.back().url);
        t->answer(body);
    };
    const QByteArray login = "login=1\r\nkey=00112233\r\n";

    open(QStringLiteral("10.213.0.1"));
    answer("/config/login", login);
    ASSERT_TRUE(transports.sent.back().url.contains(QLatin1String("hostname=10.213.0.1")));
    // Kept by pointer, because busy() has to give the second window's requests from here on.
    FakeTransport* firstCheck = transports.busy();
    open(QStringLiteral("10.213.0.2"));
    answer("/config/login", login);
    ASSERT_TRUE(transports.sent.back().url.contains(QLatin1String("hostname=10.213.0.2")));
    EXPECT_TRUE(firstCheck->busy); // the first check is still under way
    // The second check is answered before the first, so the results arrive in the reverse order of
    // opening. Matching them by order instead of by window would fail here.
    answer("/config/avdevdetect", "ok\r\n");
    firstCheck->answer("ok\r\n");
    CameraDialogClients::setFactory({});

    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].ip, std::optional<QString>("10.213.0.2"));
    EXPECT_EQ(results[1].ip, std::optional<QString>("10.213.0.1"));
    for (const CameraLoginResult& r : results) {
        EXPECT_EQ(r.outcome, CameraLoginResult::Outcome::Worked);
        EXPECT_EQ(r.login.password, QStringLiteral("pw ") + *r.ip);
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both windows have released themselves; the test never deletes them.
    EXPECT_FALSE(windows[0]);
    EXPECT_FALSE(windows[1]);
}

TEST(CameraPasswordDialog, UnreachableRecorderIsToldAndCloses)
{
    Window<DiagNewPassword> w(cam("1"), 3);
    typeNew(*w.dialog, QStringLiteral("n3wPass"), QStringLiteral("n3wPass"));
    // Fails the login that is in flight, before any change request has gone out, so the record
    // must keep its old password.
    w.clients->fail(HttpError{});
    EXPECT_EQ(w.boxes.texts, QStringList{kNetwork});
    EXPECT_FALSE(w.dialog->isVisible());
    EXPECT_EQ(w.opener.ended, 1);
    EXPECT_EQ(w.record().passWord, QString());
}

// Each login that does not hold is sent again, but only up to kMaxLoginAttempts in all. After that
// the user sees the network message and the window closes.
TEST(CameraPasswordDialog, GivesUpAfterRepeatedRefusedLogins)
{
    Window<DiagVerifyPassword> w(cam("0", QString(), std::nullopt), 3);
    w.clients->login = TLoginInfo{QStringLiteral("0"), std::nullopt};
    named<QLineEdit>(w.dialog, "edPwd")->setText(QStringLiteral("s3cret"));
    QTest::mouseClick(named<QPushButton>(w.dialog, "btSave"), Qt::LeftButton);
    // Every answer but the last sets off another login, so the count below includes the first one.
    for (int i = 0; i < CameraPasswordDialog::kMaxLoginAttempts; ++i)
        w.clients->answerLogin();
    EXPECT_EQ(w.clients->log.count(QStringLiteral("login admin Rec0rder")), CameraPasswordDialog::kMaxLoginAttempts);
    EXPECT_EQ(w.boxes.texts, QStringList{kNetwork});
    EXPECT_FALSE(w.dialog->isVisible());
}

// For a camera of protocolType 0 the window stays open, with its field locked, until the recorder
// has checked the password.
TEST(DiagVerifyPassword, LandapCameraWaitsForTheRecordersAnswer)
{
    for (const char* answer : {"1", "0"}) {
        Window<DiagVerifyPassword> w(cam("0", QString(), std::nullopt), 1);
        // Save with an empty field only shows the message; the window stays usable for the second
        // try below.
        QTest::mouseClick(named<QPushButton>(w.dialog, "btSave"), Qt::LeftButton);
        EXPECT_EQ(w.boxes.texts, QStringList{QStringLiteral("SetupCam NoVerifyPwd")});
        w.boxes.texts.clear();
        named<QLineEdit>(w.dialog, "edPwd")->setText(QStringLiteral("pa55"));
        QTest::keyClick(named<QLineEdit>(w.dialog, "edPwd"), Qt::Key_Return); // Return acts as Save
        EXPECT_TRUE(w.dialog->isVisible());
        EXPECT_FALSE(named<QLineEdit>(w.dialog, "edPwd")->isEnabled());
        w.clients->answerLogin();
        // The record has an empty user name, so the check is made with admin, and that name is
        // stored once the check succeeds.
        EXPECT_EQ(w.clients->log.last(),
                  QStringLiteral("detect host=10.213.0.7 account=admin pass=pa55 brand=Generic proto=1 product=IPCAM-7"));
        w.posts.entries.clear();
        w.clients->verify.selfDefined_success = QString::fromLatin1(answer);
        w.clients->answerCheck();
        const bool ok = QLatin1String(answer) == QLatin1String("1");
        EXPECT_EQ(w.boxes.texts, ok ? QStringList{} : QStringList{kPwdRefused});
        // After a refusal the user is still present but empty and the password still absent,
        // exactly as cam() set them.
        EXPECT_EQ(w.record().userName, ok ? std::optional<QString>(QStringLiteral("admin")) : std::optional<QString>(QString()));
        EXPECT_EQ(w.record().passWord, ok ? std::optional<QString>(QStringLiteral("pa55")) : std::nullopt);
        EXPECT_EQ(w.record().isAdded, ok);
        EXPECT_FALSE(w.dialog->isVisible());
        EXPECT_EQ(w.posts.entries, (QStringList{"NO", "NO", "reload"}));
        EXPECT_EQ(w.opener.ended, 1);
    }
}

// For a camera of protocolType 1 the window closes on Save, before even the login is answered. The
// table reloads once for the closing and once more when the check has ended, but endDialog comes
// only once.
TEST(DiagVerifyPassword, WebCameraFreesTheTableAtOnceAndReloadsTwice)
{
    Window<DiagVerifyPassword> w(cam("1", QString(), std::nullopt), 1);
    named<QLineEdit>(w.dialog, "edPwd")->setText(QStringLiteral("s3cret"));
    QTest::mouseClick(named<QPushButton>(w.dialog, "btSave"), Qt::LeftButton);
    EXPECT_FALSE(w.dialog->isVisible());
    EXPECT_EQ(w.posts.entries.count(QStringLiteral("reload")), 1);
    w.clients->answerLogin();
    w.clients->verify.selfDefined_success = QStringLiteral("1");
    w.clients->answerCheck();
    EXPECT_EQ(w.posts.entries.count(QStringLiteral("reload")), 2);
    EXPECT_EQ(w.record().isAdded, true);
    EXPECT_EQ(w.opener.ended, 1);
}

// The result names the camera as it was when the window opened (so that the camera page finds it
// in its list, wherever a discovery since has put it) and is sent once: the window's closing
// afterwards adds nothing.
TEST(DiagVerifyPassword, ResultNamesTheCameraItWasOpenedForOnce)
{
    for (const char* answer : {"1", "0"}) {
        const bool ok = QLatin1String(answer) == QLatin1String("1");
        Window<DiagVerifyPassword> w(cam("0", QString(), std::nullopt), 1);
        named<QLineEdit>(w.dialog, "edPwd")->setText(QStringLiteral("s3cret"));
        QTest::mouseClick(named<QPushButton>(w.dialog, "btSave"), Qt::LeftButton);
        w.clients->answerLogin();
        w.clients->verify.selfDefined_success = QString::fromLatin1(answer);
        w.clients->answerCheck();
        // The dialog has already closed itself, so this second way out must not send another
        // result.
        w.dialog->reject();
        ASSERT_EQ(w.results.size(), 1u) << answer;
        const CameraLoginResult& r = w.results[0];
        EXPECT_EQ(r.outcome, ok ? CameraLoginResult::Outcome::Worked : CameraLoginResult::Outcome::Refused);
        EXPECT_EQ(r.row, 0u);
        EXPECT_EQ(r.mac, QStringLiteral("00:aa:bb:cc:dd:07"));
        EXPECT_EQ(r.ip, QStringLiteral("10.213.0.7"));
        // A refused result carries neither the user nor the password that was tried, so the camera
        // page cannot store them by mistake.
        EXPECT_EQ(r.login.user, ok ? std::optional<QString>(QStringLiteral("admin")) : std::nullopt);
        EXPECT_EQ(r.login.password, ok ? QStringLiteral("s3cret") : QString());
        // Shares its IP address with the camera that was checked and differs only in the MAC, so
        // an address match alone must not be enough.
        TCameraInfo other = cam("0");
        other.mac = QStringLiteral("00:aa:bb:cc:dd:99");
        EXPECT_EQ(r.rowIn(TCameraInfoList{other}), std::nullopt);
        // The camera now stands at index 1 although the result was sent for row 0, so the lookup
        // has to go by the camera's identity and not by the remembered row.
        EXPECT_EQ(r.rowIn(TCameraInfoList{other, cam("0")}), 1u);
    }
}
