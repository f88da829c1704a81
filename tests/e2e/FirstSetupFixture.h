#pragma once
// The fixture of the whole-wizard lab scenarios: the simulated LAN, the wizard in process, and the
// page-by-page walk through the first steps, clicked and typed as a user would.

#include "Lab.h"
#include "SimProcess.h"
#include "Waits.h"

#include "controls/base/Fonts.h"
#include "device/DeviceSettings.h"
#include "device/UtilMethod.h"
#include "dialogs/DialogRunner.h"
#include "lang/HMLocalization.h"
#include "platform/MainThreadProbe.h"
#include "platform/Settings.h"
#include "shell/AppDelegate.h"
#include "controls/furniture/ContentBox.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/SetupView.h"
#include "controls/furniture/Setup_MessageView.h"
#include "shell/WelcomeView.h"
#include "shell/EulaView.h"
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
#include <QMenu>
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

// The computer's zone for every scenario. Its city is in the wizard's own English zone list, and
// the recorders' English list names that zone under exactly the same text, so in English the
// automatic choice can be sent; other languages pick it from the list.
const char* const kComputerZone = "Pacific/Midway";
const int kComputerZoneNumber = 2; // its 1-based place in the recorder's list

const QString kChangeIvConstant = QStringLiteral("5a17c3e90b42");
const QString kTargetMac = QStringLiteral("00:11:22:33:44:a1");
const QString kDecoyMac = QStringLiteral("00:11:22:33:44:b2");
const QString kDecoyPassword = QStringLiteral("Decoy77");
const int kDecoyZone = 20;

// The named control, or null when it (or its parent) is not there yet: the scenarios wait for
// controls to appear and report a missing one as a failed step instead of stopping the program
// as the widget kit's named() does.
template <typename T = QWidget>
T* findNamed(const QObject* parent, const char* name)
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
    // extra goes into the target's record, world beside the recorders (cameras, a portal).
    void startSim(bool generation15, const QString& password, const QJsonObject& extra = {}, const QJsonObject& world = {})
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
        QJsonObject config{{"recorders", QJsonArray{decoy, target}},
                           {"landap", QJsonObject{{"changeIvConstant", kChangeIvConstant}}}};
        for (auto it = world.begin(); it != world.end(); ++it)
            config[it.key()] = it.value();
        sim = std::make_unique<SimProcess>(config);
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
    }

    QJsonObject recorderState(const QString& mac)
    {
        for (const QJsonValue& v : sim->state().value("recorders").toArray())
            if (v.toObject().value("mac").toString() == mac)
                return v.toObject();
        return {};
    }
    QJsonObject httpsState(const QString& mac) { return sim->httpsState(mac); }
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
        MainThreadProbe::watch(shell->window()); // the benchmark's measurements, when asked for
        shell->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell->window(), kHangMs));
    }

    QWidget* page() const { return findNamed<ContentBox>(shell->window(), "contentBox")->contentView(); }
    QWidget* step() const { return shell->setupView()->setupBox()->contentView(); }
    QString counter() const
    {
        QLabel* steps = findNamed<QLabel>(shell->window(), "lbSteps");
        return steps && steps->isVisible() ? steps->text() : QString();
    }

    // Waits for what the scenario needs next (a discovery takes about six seconds, up to three
    // scans). An alert the scenario did not expect ends the wait at once, and so does failed():
    // the wizard came to another outcome, after which the awaited one no longer comes.
    bool waitFor(const std::function<bool()>& done, const std::function<bool()>& failed = [] { return false; })
    {
        return waitUntil(done, [&] { return !dialogs.unexpected.isEmpty() || failed(); });
    }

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
        auto* chooser = findNamed<QComboBox>(shell->welcomeView(), "cbSelectLanguage");
        ASSERT_NE(chooser, nullptr);
        if (chooser->currentIndex() == index)
            return;
        click(findNamed<QWidget>(shell->welcomeView(), "popupSelectLanguage"));
        QMenu* menu = shell->welcomeView()->languageMenu();
        ASSERT_TRUE(waitFor([&] { return menu && menu->isVisible(); }));
        QTableWidget* list = shell->welcomeView()->languageTable();
        list->scrollToItem(list->item(int(index), 0));
        QTest::mouseClick(list->cellWidget(int(index), 0), Qt::LeftButton, {},
                          list->cellWidget(int(index), 0)->rect().center());
        ASSERT_TRUE(waitFor([&] { return !menu->isVisible(); }));
        EXPECT_EQ(chooser->currentIndex(), index);
        EXPECT_EQ(HMLocalization::sharedInstance()->getLanguage(), code);
    }

    // Welcome page, language, Start, the installation page's steps, up to the recorder search.
    void walkToSearch()
    {
        ASSERT_EQ(page(), shell->welcomeView());
        ASSERT_NO_FATAL_FAILURE(chooseLanguage());
        shot(QStringLiteral("welcome"));
        click(findNamed<QPushButton>(shell->welcomeView(), "btnStart"));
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
            click(findNamed<QPushButton>(install, "btnNext"));
        }
        ASSERT_EQ(page(), shell->setupView());
        ASSERT_EQ(step(), shell->setupView()->searchNvrView());
        EXPECT_EQ(counter(), QStringLiteral("4/10"));
        shot(QStringLiteral("search"));
    }

    // Waits for the scan's end, checks that both recorders are listed, picks the target by its
    // address and goes on to the password step. With afterRegistrationStatus the user is slow:
    // the recorders' registration-status queries end first, which shows the list anew.
    void pickTarget(bool afterRegistrationStatus = false)
    {
        Setup_SearchNvrView* search = shell->setupView()->searchNvrView();
        Setup_SelectNvrView* list = search->selectNvrView();
        auto* table = findNamed<QTableWidget>(list, "tableView");
        auto* next = findNamed<QPushButton>(search, "btNext");
        ASSERT_TRUE(waitFor([&] { return !search->searching() && next->isEnabled(); },
                            [&] { return search->noDeviceLabel()->isVisible(); }))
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
        if (afterRegistrationStatus) {
            // A reload makes new cells: a mark on an old one tells when it has happened.
            table->item(0, 4)->setData(Qt::UserRole, true);
            ASSERT_TRUE(waitFor([&] { return table->rowCount() > 0 && !table->item(0, 4)->data(Qt::UserRole).isValid(); }))
                << "the registration-status queries did not end";
            EXPECT_EQ(list->selectedDevicesMAC().toLower(), kTargetMac) << "the pick survives the reload";
        }
        shot(QStringLiteral("list"));

        click(next);
        ASSERT_EQ(step(), shell->setupView()->passwordView());
        ASSERT_TRUE(shell->setupView()->hasDevice());
        const TZarvoReply* chosen = &shell->setupView()->session().record;
        EXPECT_EQ(UtilMethod::ipToString(chosen->devIp()), targetIp);
        EXPECT_EQ(counter(), QStringLiteral("5/10"));
    }

    // Waits for the password step's factory-login probe to pick its form: SetNew (the set form)
    // or ConfirmExisting (the confirm form).
    void waitForPasswordForm(Setup_PasswordView::SubStep subStep)
    {
        using SubStep = Setup_PasswordView::SubStep;
        Setup_PasswordView* password = shell->setupView()->passwordView();
        ASSERT_TRUE(waitFor(
            [&] {
                return password->subStep() == subStep && !password->messageView()->isVisible()
                    && findNamed<QPushButton>(password, "btNext")->isEnabled();
            },
            // The probe picked the other form.
            [&] { return password->subStep() != SubStep::Probing && password->subStep() != subStep; }))
            << "sub-step " << int(password->subStep());
        QWidget* form = subStep == SubStep::SetNew ? static_cast<QWidget*>(password->setPasswordView())
                                     : static_cast<QWidget*>(password->confirmPasswordView());
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(findNamed<QPushButton>(password, "btReset")->isVisible(), subStep == SubStep::ConfirmExisting);
        shot(subStep == SubStep::SetNew ? QStringLiteral("password-set") : QStringLiteral("password-confirm"));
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
    // it is picked from the drop-down list. Zones are given by their numbers, and their texts
    // are read from the list the recorder sent in the wizard's language, so the step runs the same
    // in every language.
    void setZone(int recorderZone, int wantedZone)
    {
        Setup_TimeZoneView* zone = shell->setupView()->timeZoneView();
        ASSERT_TRUE(waitFor([&] { return step() == zone; })) << "the time-zone step did not come";
        EXPECT_EQ(counter(), QStringLiteral("5/10"));
        Setup_TimeZoneContentView* chooser = zone->chooser();
        ASSERT_TRUE(waitFor([&] { return zone->dateStep() == Setup_TimeZoneView::DateStep::DateInformation && !zone->messageView()->isVisible(); }))
            << "the zone list and date did not arrive";
        ASSERT_EQ(chooser->displayed(), chooser->localizedZones()) << "the chooser lists the recorder's zones, the language file's list";
        const QString recorderZoneEntry = chooser->displayed().value(recorderZone - 1);
        const QString wanted = chooser->displayed().value(wantedZone - 1);
        const QString computerZoneEntry = chooser->displayed().value(kComputerZoneNumber - 1);
        EXPECT_EQ(chooser->title(), recorderZoneEntry) << "the chooser shows the recorder's zone";
        // The automatic choice: the first entry of the language's own list naming the computer's city.
        const QString city = QString::fromLatin1(kComputerZone).section(u'/', 1);
        const QStringList hits = chooser->localizedZones().filter(city, Qt::CaseSensitive);
        auto* next = findNamed<QPushButton>(zone, "btNext");
        EXPECT_EQ(next->isEnabled(), !hits.isEmpty()) << "Next follows the automatic choice";
        EXPECT_TRUE(findNamed<QPushButton>(zone, "btBack")->isEnabled());
        shot(QStringLiteral("timezone"));

        // The automatic choice can be sent when the recorder lists it under the same text.
        if (wantedZone == kComputerZoneNumber && !hits.isEmpty() && hits.first() == computerZoneEntry) {
            auto* automatic = findNamed<QCheckBox>(chooser, "autoTimeZone");
            ASSERT_TRUE(automatic->isChecked());
            ASSERT_NO_FATAL_FAILURE(tick(automatic)); // off: nothing happens
            EXPECT_EQ(chooser->title(), recorderZoneEntry);
            ASSERT_NO_FATAL_FAILURE(tick(automatic)); // on: the computer's zone again
            EXPECT_EQ(chooser->title(), computerZoneEntry);
            shot(QStringLiteral("timezone-automatic"));
        } else if (wanted != recorderZoneEntry) {
            auto* table = findNamed<QTableWidget>(chooser, "timeZoneListTableView");
            click(findNamed<QPushButton>(chooser, "btTimeZone"));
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
        EXPECT_EQ(shell->setupView()->session().password, password);
        shot(QStringLiteral("disks"));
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

} // namespace
