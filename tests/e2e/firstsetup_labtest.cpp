// The whole wizard, in process, against simulated recorders on the lab network: the welcome page,
// the installation steps, the recorder search (a real discovery), the password step and the
// time-zone step, clicked and typed through as a user would. The simulator's state afterwards
// tells whether the recorder really changed.
//
// WIZARD_E2E_SHOTS=<folder> saves a picture of the main window at every page reached (and of the
// factory-reset prompt) as <scenario>-<nn>-<page>.png; WIZARD_E2E_LANGUAGE=<code> picks that
// language on the welcome page first.
#include "Lab.h"
#include "SimProcess.h"

#include "controls/Fonts.h"
#include "device/DeviceSettings.h"
#include "device/UtilMethod.h"
#include "dialogs/DialogRunner.h"
#include "lang/HMLocalization.h"
#include "platform/Settings.h"
#include "shell/AppDelegate.h"
#include "shell/ContentBox.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/SetupView.h"
#include "shell/Setup_MessageView.h"
#include "shell/WelcomeView.h"
#include "steps/EulaView.h"
#include "steps/Setup_ConfirmPasswordView.h"
#include "steps/Setup_HddView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SearchNvrView.h"
#include "steps/Setup_SelectNvrView.h"
#include "steps/Setup_SetPasswordView.h"
#include "steps/Setup_TimeZoneContentView.h"
#include "steps/Setup_TimeZoneView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimeZone>

#include <deque>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

namespace {

// The computer's zone for every scenario. Its city is in the wizard's own zone list, and the
// recorders list that zone under exactly the same text, so the automatic choice can be sent.
const char* const kComputerZone = "Pacific/Midway";
const QString kComputerZoneEntry = QStringLiteral("(GMT-11:00) Midway Island, Samoa");
const int kComputerZoneNumber = 2; // its 1-based place in the recorder's list

const QString kChangeIvConstant = QStringLiteral("5a17c3e90b42");
const QString kTargetMac = QStringLiteral("00:11:22:33:44:a1");
const QString kDecoyMac = QStringLiteral("00:11:22:33:44:b2");
const QString kDecoyPassword = QStringLiteral("Decoy77");
const int kDecoyZone = 20;

constexpr int kNetworkWaitMs = 30000; // a discovery takes about six seconds, up to three scans

template <typename T = QWidget>
T* named(const QObject* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

QString shotFolder() { return qEnvironmentVariable("WIZARD_E2E_SHOTS"); }

// Answers the modal runs (dialogs and alerts) in the order the scenario expects them; anything
// else is noted and dismissed.
class Dialogs {
public:
    using Answer = std::function<void(QDialog&)>;
    Dialogs()
    {
        DialogRunner::setExecHook([this](QDialog& dialog) {
            QString name = dialog.objectName();
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                name += QStringLiteral(" \"") + box->text() + QStringLiteral("\"");
            runs << name;
            if (answers.empty()) {
                unexpected << name;
                dialog.reject();
                return;
            }
            Answer answer = std::move(answers.front());
            answers.pop_front();
            answer(dialog);
        });
    }
    ~Dialogs() { DialogRunner::setExecHook({}); }
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    std::deque<Answer> answers;
    QStringList runs;
    QStringList unexpected;
};

class FirstSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lab::insideLab());
        qputenv("TZ", kComputerZone);
        ASSERT_EQ(QTimeZone::systemTimeZoneId(), QByteArray(kComputerZone)) << "the test process cannot take the zone";
        Settings::setOverride(kLandap15ChangeIvConstant, kChangeIvConstant);
        targetIp = lab::deviceAddress(0, 3);
        decoyIp = lab::deviceAddress(0, 1);
    }

    void TearDown() override
    {
        if (shell)
            shell->window()->hide();
        shell.reset();
        sim.reset();
        Settings::clearOverrides();
        EXPECT_TRUE(dialogs.unexpected.isEmpty()) << qPrintable(dialogs.unexpected.join(u'\n'));
        EXPECT_TRUE(dialogs.answers.empty()) << dialogs.answers.size() << " expected dialog(s) never came";
    }

    // ---- the simulated LAN ----------------------------------------------------------------

    // The recorder the scenario sets up, and beside it a configured recorder of the other
    // generation that must stay as it is.
    void startSim(bool generation15, const QString& password, const QJsonObject& extra = {})
    {
        targetGeneration15 = generation15;
        QJsonObject target{{"mac", kTargetMac},   {"ip", targetIp},        {"name", "NVR-target"},
                           {"generation", generation15 ? "1.5" : "1"}, {"user", "admin"},
                           {"password", password}, {"gateway", "10.213.0.1"}, {"factoryPassword", ""}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            target[it.key()] = it.value();
        const QJsonObject decoy{{"mac", kDecoyMac},         {"ip", decoyIp},     {"name", "NVR-decoy"},
                                {"generation", generation15 ? "1" : "1.5"}, {"user", "admin"},
                                {"password", kDecoyPassword}, {"gateway", "10.213.0.1"}, {"timezone", kDecoyZone}};
        sim = std::make_unique<SimProcess>(QJsonObject{{"recorders", QJsonArray{decoy, target}},
                                                       {"landap", QJsonObject{{"changeIvConstant", kChangeIvConstant}}}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
    }

    QJsonObject recorderState(const QString& mac)
    {
        for (const QJsonValue& v : sim->state().value("recorders").toArray())
            if (v.toObject().value("mac").toString() == mac)
                return v.toObject();
        return {};
    }
    QJsonObject httpsState(const QString& mac) { return sim->state().value("https").toObject().value(mac).toObject(); }
    QString simPassword(const QString& mac) { return recorderState(mac).value("password").toString(QStringLiteral("<none>")); }
    int simZone(const QString& mac) { return httpsState(mac).value("timezone").toInt(-1); }

    // The LANDAP configuration requests the target received, as "op/proto/code" (code -1: not
    // carried out), oldest first.
    QStringList targetRequests()
    {
        QStringList out;
        for (const QJsonValue& v : sim->state().value("landap").toObject().value("log").toArray()) {
            const QJsonObject e = v.toObject();
            if (e.value("mac").toString() != kTargetMac || e.value("op").toInt() == 0xA1)
                continue;
            out << QStringLiteral("%1/%2/%3")
                       .arg(e.value("op").toInt(), 0, 16)
                       .arg(e.value("proto").toInt())
                       .arg(e.value("code").toInt(-1));
        }
        return out;
    }

    // The decoy recorder was not touched.
    void expectDecoyUnchanged()
    {
        EXPECT_EQ(simPassword(kDecoyMac), kDecoyPassword);
        EXPECT_EQ(simZone(kDecoyMac), kDecoyZone);
    }

    // ---- the wizard -------------------------------------------------------------------------

    void startWizard(const char* scenarioName)
    {
        scenario = QString::fromLatin1(scenarioName);
        // As the program starts.
        QApplication::setApplicationName(QStringLiteral("HVQ-540L Setup Wizard"));
        installFontSubstitutions();
        shell = std::make_unique<AppDelegate>();
        shell->setTerminator([this] { ++terminated; });
        shell->awakeFromNib();
        shell->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell->window()));
    }

    QWidget* page() const { return named<ContentBox>(shell->window(), "contentBox")->contentView(); }
    QWidget* step() const { return shell->setupView()->setupBox()->contentView(); }
    QString counter() const
    {
        QLabel* steps = named<QLabel>(shell->window(), "lbSteps");
        return steps && steps->isVisible() ? steps->text() : QString();
    }

    static bool waitFor(const std::function<bool()>& done, int ms = kNetworkWaitMs) { return QTest::qWaitFor(done, ms); }

    // Clicks a control the user can see and use.
    static void click(QWidget* control)
    {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible()) << qPrintable(control->objectName()) << " is not on screen";
        ASSERT_TRUE(control->isEnabled()) << qPrintable(control->objectName()) << " is disabled";
        QTest::mouseClick(control, Qt::LeftButton);
    }

    // Clicks a check box on its box, where a click toggles it.
    static void tick(QCheckBox* box)
    {
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible() && box->isEnabled()) << qPrintable(box->objectName());
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
        ASSERT_NE(box->isChecked(), before) << qPrintable(box->objectName()) << " did not toggle";
    }

    // Replaces a field's text the way a user does: select everything, type over it.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible()) << qPrintable(field->objectName()) << " is not on screen";
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
        ASSERT_EQ(field->text(), text);
    }

    void shot(const QString& what, QWidget* window = nullptr)
    {
        const QString folder = shotFolder();
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QWidget* w = window ? window : shell->window();
        const QString file = QStringLiteral("%1-%2-%3.png").arg(scenario).arg(++shots, 2, 10, QLatin1Char('0')).arg(what);
        EXPECT_TRUE(w->grab().save(QDir(folder).filePath(file))) << qPrintable(file);
    }

    // ---- page by page -------------------------------------------------------------------------

    void chooseLanguage()
    {
        const QString code = qEnvironmentVariable("WIZARD_E2E_LANGUAGE", QStringLiteral("EN"));
        const qsizetype index = WelcomeView::LangFile().indexOf(code);
        ASSERT_GE(index, 0) << "unknown language " << qPrintable(code);
        auto* chooser = named<QComboBox>(shell->welcomeView(), "cbSelectLanguage");
        ASSERT_NE(chooser, nullptr);
        if (chooser->currentIndex() == index)
            return;
        click(chooser);
        QAbstractItemView* list = chooser->view();
        ASSERT_TRUE(waitFor([&] { return list->isVisible(); }, 5000));
        // A release right after the list opened counts as the opening click; wait that out.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        const QModelIndex row = chooser->model()->index(int(index), 0);
        list->scrollTo(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        ASSERT_TRUE(waitFor([&] { return !list->isVisible(); }, 5000));
        EXPECT_EQ(chooser->currentIndex(), index);
        EXPECT_EQ(HMLocalization::sharedInstance()->getLanguage(), code);
    }

    // Welcome page, language, Start, the installation page's steps, up to the recorder search.
    void walkToSearch()
    {
        ASSERT_EQ(page(), shell->welcomeView());
        ASSERT_NO_FATAL_FAILURE(chooseLanguage());
        shot(QStringLiteral("welcome"));
        click(named<QPushButton>(shell->welcomeView(), "btnStart"));
        ASSERT_EQ(page(), shell->installView());

        InstallView* install = shell->installView();
        const struct {
            const char* shot;
            const char* counter;
        } steps[] = {{"install0", "0/10"}, {"install1-disk", "1/10"}, {"install1-power", "1/10"},
                     {"install2", "2/10"}, {"install3", "3/10"}};
        for (const auto& s : steps) {
            ASSERT_EQ(page(), install) << s.shot;
            EXPECT_EQ(counter(), QString::fromLatin1(s.counter)) << s.shot;
            shot(QString::fromLatin1(s.shot));
            click(named<QPushButton>(install, "btnNext"));
        }
        ASSERT_EQ(page(), shell->setupView());
        ASSERT_EQ(step(), shell->setupView()->searchNvrView());
        EXPECT_EQ(counter(), QStringLiteral("4/10"));
        shot(QStringLiteral("search"));
    }

    // Waits for the scan's end, checks that both recorders are listed, picks the target by its
    // address and goes on to the password step.
    void pickTarget()
    {
        Setup_SearchNvrView* search = shell->setupView()->searchNvrView();
        Setup_SelectNvrView* list = search->selectNvrView();
        auto* table = named<QTableWidget>(list, "tableView");
        auto* next = named<QPushButton>(search, "btNext");
        ASSERT_TRUE(waitFor([&] { return !search->searching() && next->isEnabled(); }))
            << "the search found nothing usable; rows: " << list->rowCount();
        EXPECT_FALSE(search->messageView()->isVisible());
        ASSERT_EQ(table->rowCount(), 2) << "both recorders answer the discovery";
        int row = -1;
        QStringList macs;
        for (int r = 0; r < table->rowCount(); ++r) {
            macs << table->item(r, 3)->text().toLower();
            if (table->item(r, 2)->text() == targetIp)
                row = r;
        }
        ASSERT_GE(row, 0) << "the target " << qPrintable(targetIp) << " is not listed";
        EXPECT_TRUE(macs.contains(kTargetMac) && macs.contains(kDecoyMac)) << qPrintable(macs.join(u' '));
        EXPECT_EQ(table->item(row, 3)->text().toLower(), kTargetMac);

        QTableWidgetItem* cell = table->item(row, 2);
        table->scrollToItem(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(cell).center());
        EXPECT_EQ(list->selectedDevicesMAC().toLower(), kTargetMac);
        shot(QStringLiteral("list"));

        click(next);
        ASSERT_EQ(step(), shell->setupView()->passwordView());
        TZarvoReply* chosen = shell->setupView()->getSelectedDevice();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(UtilMethod::ipToString(chosen->devIp()), targetIp);
        EXPECT_EQ(counter(), QStringLiteral("5/10"));
    }

    // Waits for the password step's factory-login probe to pick its form: 1 set, 2 confirm.
    void waitForPasswordForm(int subStep)
    {
        Setup_PasswordView* password = shell->setupView()->passwordView();
        ASSERT_TRUE(waitFor([&] {
            return password->subStep() == subStep && !password->messageView()->isVisible()
                && named<QPushButton>(password, "btNext")->isEnabled();
        })) << "sub-step " << password->subStep();
        QWidget* form = subStep == 1 ? static_cast<QWidget*>(password->setPasswordView())
                                     : static_cast<QWidget*>(password->confirmPasswordView());
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(named<QPushButton>(password, "btReset")->isVisible(), subStep == 2);
        shot(subStep == 1 ? QStringLiteral("password-set") : QStringLiteral("password-confirm"));
    }

    // Waits until the password step is busy no more.
    bool passwordStepIdle()
    {
        Setup_PasswordView* password = shell->setupView()->passwordView();
        return waitFor([&] { return step() != password || !password->messageView()->isVisible(); });
    }

    // Time-zone step: waits for the recorder's zone list and zone, chooses the wanted zone and
    // sends it. The computer's zone is chosen through the automatic box (switched off and on
    // again, as the recorder's zone replaced the automatic choice when it arrived) when the
    // language's own zone list names it as the recorder does; otherwise, and for any other zone,
    // it is picked from the drop-down list.
    void setZone(const QString& recorderZoneEntry, const QString& wanted)
    {
        Setup_TimeZoneView* zone = shell->setupView()->timeZoneView();
        ASSERT_TRUE(waitFor([&] { return step() == zone; })) << "the time-zone step did not come";
        EXPECT_EQ(counter(), QStringLiteral("5/10"));
        Setup_TimeZoneContentView* chooser = zone->chooser();
        ASSERT_TRUE(waitFor([&] { return zone->dateStep() == 1 && !zone->messageView()->isVisible(); }))
            << "the zone list and date did not arrive";
        EXPECT_EQ(chooser->title(), recorderZoneEntry) << "the chooser shows the recorder's zone";
        EXPECT_EQ(chooser->displayed().size(), 25) << "the chooser lists the recorder's zones";
        // The automatic choice: the first entry of the language's own list naming the computer's city.
        const QString city = QString::fromLatin1(kComputerZone).section(u'/', 1);
        const QStringList hits = chooser->localizedZones().filter(city, Qt::CaseSensitive);
        auto* next = named<QPushButton>(zone, "btNext");
        EXPECT_EQ(next->isEnabled(), !hits.isEmpty()) << "Next follows the automatic choice";
        EXPECT_TRUE(named<QPushButton>(zone, "btBack")->isEnabled());
        shot(QStringLiteral("timezone"));

        // The automatic choice can be sent when the recorder lists it under the same text.
        if (wanted == kComputerZoneEntry && !hits.isEmpty() && hits.first() == kComputerZoneEntry) {
            auto* automatic = named<QCheckBox>(chooser, "autoTimeZone");
            ASSERT_TRUE(automatic->isChecked());
            ASSERT_NO_FATAL_FAILURE(tick(automatic)); // off: nothing happens
            EXPECT_EQ(chooser->title(), recorderZoneEntry);
            ASSERT_NO_FATAL_FAILURE(tick(automatic)); // on: the computer's zone again
            EXPECT_EQ(chooser->title(), kComputerZoneEntry);
            shot(QStringLiteral("timezone-automatic"));
        } else if (wanted != recorderZoneEntry) {
            auto* table = named<QTableWidget>(chooser, "timeZoneListTableView");
            click(named<QPushButton>(chooser, "btTimeZone"));
            ASSERT_TRUE(table->isVisible()) << "the drop-down list did not open";
            const QList<QTableWidgetItem*> rows = table->findItems(wanted, Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1) << qPrintable(wanted);
            table->scrollToItem(rows.first());
            shot(QStringLiteral("timezone-list"));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(rows.first()).center());
            EXPECT_FALSE(table->isVisible());
            EXPECT_EQ(chooser->title(), wanted);
            shot(QStringLiteral("timezone-picked"));
        }
        click(next);
        ASSERT_TRUE(waitFor([&] { return step() == shell->setupView()->hddView(); }))
            << "the zone was not set; dialogs: " << qPrintable(dialogs.runs.join(u", "));
    }

    // The disk step's stand-in is on screen with the hand-over of the steps before.
    void expectDiskStep(const QString& password)
    {
        Setup_HddView* disks = shell->setupView()->hddView();
        ASSERT_EQ(step(), disks);
        EXPECT_EQ(counter(), QStringLiteral("6/10"));
        EXPECT_EQ(disks->userName(), QStringLiteral("admin"));
        EXPECT_EQ(disks->password(), password);
        ASSERT_NE(disks->device(), nullptr);
        EXPECT_EQ(UtilMethod::ipToString(disks->device()->devIp()), targetIp);
        EXPECT_EQ(shell->setupView()->getPassword(), password);
        shot(QStringLiteral("disks"));
    }

    // The simulator's English zone texts of the zones the scenarios start from.
    static QString zoneEntry(int zoneNumber)
    {
        switch (zoneNumber) {
        case 8: return QStringLiteral("(GMT-05:00) Eastern Time (US & Canada), Bogota");
        case 13: return QStringLiteral("(GMT) London, Lisbon, Dublin");
        case 23: return QStringLiteral("(GMT+09:00) Tokyo, Seoul");
        default: return QString();
        }
    }

    Dialogs dialogs;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<AppDelegate> shell;
    QString scenario;
    QString targetIp;
    QString decoyIp;
    bool targetGeneration15 = false;
    int terminated = 0;
    int shots = 0;
};

// ---- factory-fresh recorders, both generations ------------------------------------------------

struct FreshCase {
    const char* name;
    bool generation15;
    const char* newPassword;
};

void PrintTo(const FreshCase& c, std::ostream* os) { *os << c.name; }

class FirstSetupFresh : public FirstSetup, public ::testing::WithParamInterface<FreshCase> {};

TEST_P(FirstSetupFresh, NewPasswordAndComputerZoneReachTheRecorder)
{
    const FreshCase& c = GetParam();
    const QString newPassword = QString::fromLatin1(c.newPassword);
    ASSERT_NO_FATAL_FAILURE(startSim(c.generation15, QString()));
    ASSERT_NO_FATAL_FAILURE(startWizard(c.name));
    ASSERT_NO_FATAL_FAILURE(walkToSearch());
    ASSERT_NO_FATAL_FAILURE(pickTarget());
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(1));

    // A confirmation that differs is caught by the form; nothing goes to the recorder.
    Setup_PasswordView* password = shell->setupView()->passwordView();
    Setup_SetPasswordView* form = password->setPasswordView();
    auto* message = named<QLabel>(form, "lbMessage");
    typeInto(named<QLineEdit>(form, "edPassword"), newPassword);
    typeInto(named<QLineEdit>(form, "edConfirmPassword"), newPassword + QStringLiteral("x"));
    click(named<QPushButton>(password, "btNext"));
    EXPECT_TRUE(message->isVisible()) << "the differing confirmation is shown";
    EXPECT_FALSE(password->messageView()->isVisible()) << "nothing was sent";
    shot(QStringLiteral("password-mismatch"));
    EXPECT_EQ(simPassword(kTargetMac), QString());

    typeInto(named<QLineEdit>(form, "edConfirmPassword"), newPassword);
    click(named<QPushButton>(password, "btNext"));
    ASSERT_NO_FATAL_FAILURE(setZone(zoneEntry(13), kComputerZoneEntry));
    EXPECT_EQ(simPassword(kTargetMac), newPassword) << "the recorder's password was changed";
    // The factory-login probe, then the change, each in the recorder's own generation.
    const QString proto = c.generation15 ? QStringLiteral("3") : QStringLiteral("1");
    EXPECT_EQ(targetRequests(), (QStringList{"a3/" + proto + "/0", "a4/" + proto + "/0"}));
    EXPECT_EQ(simZone(kTargetMac), kComputerZoneNumber) << "the recorder's zone was changed";
    ASSERT_NO_FATAL_FAILURE(expectDiskStep(newPassword));
    expectDecoyUnchanged();
    EXPECT_EQ(terminated, 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, FirstSetupFresh,
                         ::testing::Values(FreshCase{"fresh-gen1", false, "Harbour2026"},
                                           // Generation 1.5 derives its key from the new password:
                                           // its longest allowed length.
                                           FreshCase{"fresh-gen15", true, "Lighthouse19chars12"}),
                         [](const ::testing::TestParamInfo<FreshCase>& param) {
                             return param.param.generation15 ? std::string("Generation15") : std::string("Generation1");
                         });

// ---- a configured recorder: the existing password ----------------------------------------------

TEST_F(FirstSetup, ConfiguredRecorderConfirmsItsPasswordAndTakesAListedZone)
{
    const QString existing = QStringLiteral("Secret12");
    ASSERT_NO_FATAL_FAILURE(startSim(false, existing, QJsonObject{{"timezone", 8}}));
    ASSERT_NO_FATAL_FAILURE(startWizard("configured"));
    ASSERT_NO_FATAL_FAILURE(walkToSearch());
    ASSERT_NO_FATAL_FAILURE(pickTarget());
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(2));

    Setup_PasswordView* password = shell->setupView()->passwordView();
    Setup_ConfirmPasswordView* form = password->confirmPasswordView();
    auto* warning = named<QLabel>(form, "lbMessage1");
    auto* field = named<QLineEdit>(form, "edPassword");
    EXPECT_FALSE(warning->isVisible());

    // A wrong password goes to the recorder, which refuses it: the form says so.
    typeInto(field, QStringLiteral("Wrong999"));
    click(named<QPushButton>(password, "btNext"));
    ASSERT_TRUE(passwordStepIdle());
    ASSERT_TRUE(waitFor([&] { return warning->isVisible(); })) << "no warning for the refused password";
    EXPECT_EQ(step(), password);
    EXPECT_EQ(password->subStep(), 2);
    EXPECT_TRUE(named<QPushButton>(password, "btNext")->isEnabled());
    shot(QStringLiteral("password-refused"));
    EXPECT_EQ(simPassword(kTargetMac), existing);

    // The right one, sent with the Return key; typing clears the warning.
    typeInto(field, existing);
    EXPECT_FALSE(warning->isVisible());
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(setZone(zoneEntry(8), zoneEntry(23)));
    EXPECT_EQ(simPassword(kTargetMac), existing) << "confirming changes nothing";
    // Factory-login probe and wrong password refused, the right one accepted; nothing changed.
    EXPECT_EQ(targetRequests(), (QStringList{"a3/1/2", "a3/1/2", "a3/1/0"}));
    EXPECT_EQ(simZone(kTargetMac), 23) << "the zone picked from the list was set";
    ASSERT_NO_FATAL_FAILURE(expectDiskStep(existing));
    expectDecoyUnchanged();
}

// ---- a configured recorder: factory reset --------------------------------------------------------

TEST_F(FirstSetup, FactoryResetLeadsBackToTheSearch)
{
    const QString existing = QStringLiteral("Secret12");
    const int resetWait = 3;
    ASSERT_NO_FATAL_FAILURE(startSim(false, existing, QJsonObject{{"resetWait", resetWait}, {"timezone", 8}}));
    ASSERT_NO_FATAL_FAILURE(startWizard("reset"));
    ASSERT_NO_FATAL_FAILURE(walkToSearch());
    ASSERT_NO_FATAL_FAILURE(pickTarget());
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(2));

    // First prompt: no warning; a wrong login. Second prompt: the warning; the right login.
    QStringList warnings;
    auto answerPrompt = [this, &warnings](const QString& account, const QString& pass, const char* what) {
        return [this, account, pass, what, &warnings](QDialog& prompt) {
            auto* warning = named<QLabel>(&prompt, "lbWarning");
            warnings << (warning ? warning->text() : QStringLiteral("<no warning label>"));
            shot(QString::fromLatin1(what), &prompt);
            typeInto(named<QLineEdit>(&prompt, "edAccount"), account);
            typeInto(named<QLineEdit>(&prompt, "edPassword"), pass);
            click(named<QPushButton>(&prompt, "lbSave"));
        };
    };
    dialogs.answers.push_back(answerPrompt(QStringLiteral("admin"), QStringLiteral("Wrong999"), "reset-prompt"));
    dialogs.answers.push_back(answerPrompt(QStringLiteral("admin"), existing, "reset-prompt-again"));

    Setup_PasswordView* password = shell->setupView()->passwordView();
    click(named<QPushButton>(password, "btReset"));
    ASSERT_TRUE(waitFor([&] { return dialogs.runs.size() >= 2; })) << "the prompt did not come back";
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.at(0).isEmpty()) << qPrintable(warnings.at(0));
    EXPECT_FALSE(warnings.at(1).isEmpty()) << "the second prompt says the login was refused";

    // The reset is under way: the countdown runs, then the search starts again.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return password->timerCounter() > 0 && password->timerCounter() < resetWait; }, 15000))
        << "no countdown";
    shot(QStringLiteral("reset-countdown"));
    EXPECT_EQ(httpsState(kTargetMac).value("resetCount").toInt(), 1);
    EXPECT_EQ(simPassword(kTargetMac), QString()) << "the recorder is back to its factory password";
    ASSERT_TRUE(waitFor([&] { return step() == shell->setupView()->searchNvrView(); }, (resetWait + 10) * 1000))
        << "the countdown did not end on the recorder search";
    EXPECT_GE(clock.elapsed(), (resetWait - 1) * 1000) << "the countdown took the recorder's wait time";
    EXPECT_EQ(counter(), QStringLiteral("4/10"));
    shot(QStringLiteral("search-after-reset"));

    // The recorder is found again and now takes the set form.
    ASSERT_NO_FATAL_FAILURE(pickTarget());
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(1));
    EXPECT_EQ(dialogs.runs.size(), 2) << qPrintable(dialogs.runs.join(u", "));
    // Factory-login probe, the prompt's wrong and right logins, and after the reset the factory
    // login accepted.
    EXPECT_EQ(targetRequests(), (QStringList{"a3/1/2", "a3/1/2", "a3/1/0", "a3/1/0"}));
    expectDecoyUnchanged();
}

// ---- the terms page --------------------------------------------------------------------------------

// No page leads to the terms page; the shell can show it, and its buttons lead on as the pages
// around it expect.
TEST_F(FirstSetup, TermsPageLeadsToWelcomeAndInstallation)
{
    ASSERT_NO_FATAL_FAILURE(startWizard("terms"));
    shell->showEulaView();
    ASSERT_EQ(page(), shell->eulaView());
    shot(QStringLiteral("terms"));
    click(named<QPushButton>(shell->eulaView(), "btnBack"));
    EXPECT_EQ(page(), shell->welcomeView());
    shell->showEulaView();
    // Next waits for the accept box.
    QPushButton* next = named<QPushButton>(shell->eulaView(), "btnNext");
    EXPECT_FALSE(next->isEnabled());
    tick(named<QCheckBox>(shell->eulaView(), "cbAccept"));
    click(next);
    EXPECT_EQ(page(), shell->installView());
}

} // namespace
