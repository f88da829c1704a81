// The camera step against the simulated recorder and cameras, inside the network lab: cameras
// found through the recorder, a factory-fresh camera given a password on its own web page, a
// camera's existing password checked by the recorder, a LANDAP camera taken as listed, a Rescan
// that keeps what was entered, and the recorder's nine channels written at Next.
#include "StepSession.h"
#include "Lab.h"
#include "SimCameras.h"
#include "SimProcess.h"
#include "Waits.h"

#include "StepNavigators.h"
#include "StepTestSupport.h"

#include "controls/tables/ItemCellView.h"
#include "device/CertificatePinStore.h"
#include "device/UtilMethod.h"
#include "dialogs/CameraDialogClients.h"
#include "dialogs/DiagNewPassword.h"
#include "dialogs/DiagVerifyPassword.h"
#include "steps/SetupNavigation.h"
#include "controls/furniture/Setup_MessageView.h"
#include "steps/SearchCamSettings.h"
#include "steps/Setup_SearchCamView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kRecorderMac = QStringLiteral("00:11:22:33:44:55");

QString dev(int index) { return lab::deviceAddress(0, index); }

QJsonObject camera(int index, const QString& model, const QString& protocolType, const QString& password,
                   const QString& reportUser, const QString& reportPassword)
{
    return simCamera(dev(index), index, model, protocolType, password, reportUser, reportPassword);
}

} // namespace

TEST(SearchCamLab, CamerasGetTheirPasswordsAndTheRecordersChannels)
{
    CertificatePinStore::instance().clear();
    SimProcess sim(QJsonObject{
        {"recorders", QJsonArray{QJsonObject{{"mac", kRecorderMac}, {"ip", dev(0)}, {"user", "admin"},
                                             {"password", "Rec0rder"}, {"generation", "1"}}}},
        {"cameras", QJsonArray{camera(1, "WEB-NEW", "1", "", "admin", ""),       // factory-fresh: a new password
                               camera(2, "WEB-OLD", "1", "s3cret", "", ""),       // has one: the user types it
                               camera(3, "LANDAP-CAM", "0", "pa55", "admin", "pa55")}}}); // listed with its account
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());

    // The devices' clients, not the offline ones; the Internet is one of the lab's web pages.
    Setup_SearchCamView::setClientsFactory({});
    CameraDialogClients::setFactory({});
    Settings::setOverride(kInternetCheckHost, dev(1));
    useTexts(QStringLiteral("EN"));
    QStringList messages;
    DialogRunner::setExecHook([&](QDialog& d) {
        if (auto* alert = qobject_cast<QMessageBox*>(&d))
            messages << alert->text();
        d.reject();
    });

    TZarvoReply nvr = recorderAt(2, 0x55);
    UtilMethod::StringToIp(dev(0), nvr.devIp());
    UtilMethod::StringToMac(kRecorderMac, nvr.devMac());
    SearchCamNavigator nav;
    ContentBox box;
    auto page = std::make_unique<Setup_SearchCamView>();
    enterWith(*page, &nav, testSession(nvr, QStringLiteral("admin"), QStringLiteral("Rec0rder")));
    box.resize(page->size());
    box.show();
    box.setContentView(page.get());

    Setup_SelectCamView* table = page->selectCamView();
    auto* rows = named<QTableWidget>(table, "tableView");
    auto* next = named<QPushButton>(page, "btNext");
    const auto alerted = [&] { return !messages.isEmpty(); };
    ASSERT_TRUE(waitUntil([&] { return next->isEnabled(); }, alerted)) << qPrintable(messages.join(u'|'));
    ASSERT_EQ(rows->rowCount(), 3);
    auto cell = [&](int row) { return table->cellAt(row, 2)->textField()->text(); };
    EXPECT_EQ(cell(0), QStringLiteral("WEB-NEW"));
    EXPECT_EQ(cell(2), QStringLiteral("LANDAP-CAM"));

    // A new password for the factory-fresh camera, set on its own web page.
    table->onChangeSelected(0, 0);
    auto* fresh = qobject_cast<DiagNewPassword*>(table->passwordDialog());
    ASSERT_NE(fresh, nullptr);
    named<QLineEdit>(fresh, "edNewPwd")->setText(QStringLiteral("n3w#Pass"));
    named<QLineEdit>(fresh, "edRePwd")->setText(QStringLiteral("n3w#Pass"));
    QTest::mouseClick(named<QPushButton>(fresh, "btSave"), Qt::LeftButton);
    EXPECT_EQ(table->isOpenDiag(), 0);

    // The existing password of the second camera, checked by the recorder.
    table->onChangeSelected(1, 0);
    auto* existing = qobject_cast<DiagVerifyPassword*>(table->passwordDialog());
    ASSERT_NE(existing, nullptr);
    named<QLineEdit>(existing, "edPwd")->setText(QStringLiteral("s3cret"));
    QTest::mouseClick(named<QPushButton>(existing, "btSave"), Qt::LeftButton);
    auto selectedCount = [&] { return table->selectCamera(); };
    ASSERT_TRUE(waitUntil([&] { table->reloadData(); return selectedCount() == 2; }, alerted)) << qPrintable(messages.join(u'|'));

    // The LANDAP camera came with its account: selected at once.
    table->onChangeSelected(2, 0);
    EXPECT_EQ(selectedCount(), 3);

    // A Rescan finds the same cameras again; each accepts its saved password (two over HTTP, one
    // over LANDAP), so all three come back selected.
    QTest::mouseClick(named<QPushButton>(page, "btRescan"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->messageView()->isHidden() && rows->rowCount() == 3 && selectedCount() == 3; }, alerted))
        << selectedCount() << " " << qPrintable(messages.join(u'|'));

    // The preview of the first camera shows its picture, fetched with the new password.
    bool pictureShown = false;
    DialogRunner::setExecHook([&](QDialog& d) {
        if (d.objectName() == QLatin1String("DiagPreview")) {
            auto* picture = named<QLabel>(&d, "imageView");
            pictureShown = waitUntil([&] { return !picture->pixmap().isNull(); });
        }
        d.reject();
    });
    QTest::mouseClick(table->cellAt(0, 2)->formatButton(), Qt::LeftButton);
    EXPECT_TRUE(pictureShown);
    DialogRunner::setExecHook([&](QDialog& d) {
        if (auto* alert = qobject_cast<QMessageBox*>(&d))
            messages << alert->text();
        d.reject();
    });

    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !nav.log.isEmpty(); }, alerted)) << qPrintable(messages.join(u'|'));
    EXPECT_EQ(nav.log, QStringList{QStringLiteral("next WEB-NEW:WEB-OLD:LANDAP-CAM:none:none:none:none:none:none")});
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'|'));

    const QJsonObject state = sim.state();
    const QJsonArray channels = state.value("https").toObject().value(kRecorderMac).toObject().value("channels").toArray();
    ASSERT_EQ(channels.size(), 9) << QJsonDocument(state).toJson().constData();
    struct Expected {
        QString ip;
        QString password;
    };
    const Expected used[] = {{dev(1), "n3w#Pass"}, {dev(2), "s3cret"}, {dev(3), "pa55"}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject ch = channels[i].toObject();
        EXPECT_TRUE(ch.value("used").toBool()) << i;
        EXPECT_EQ(ch.value("ip").toString(), used[i].ip) << i;
        EXPECT_EQ(ch.value("account").toString(), "admin") << i;
        EXPECT_EQ(ch.value("password").toString(), used[i].password) << i;
    }
    for (int i = 3; i < 9; ++i)
        EXPECT_FALSE(channels[i].toObject().value("used").toBool()) << i;
    // The fresh camera itself has the new password.
    for (const QJsonValue& v : state.value("cameras").toArray()) {
        if (v.toObject().value("ip").toString() == dev(1)) {
            EXPECT_EQ(v.toObject().value("password").toString(), "n3w#Pass");
        }
    }

    DialogRunner::setExecHook({});
    Settings::clearOverrides();
    box.takeContentView();
}

TEST(SearchCamLab, RecorderOfTheNewerGenerationChangesTheCameraPassword)
{
    CertificatePinStore::instance().clear();
    SimProcess sim(QJsonObject{
        {"recorders", QJsonArray{QJsonObject{{"mac", kRecorderMac}, {"ip", dev(0)}, {"user", "admin"},
                                             {"password", "Rec0rder"}, {"generation", "1.5"}}}},
        {"cameras", QJsonArray{camera(1, "WEB-NEW", "1", "", "admin", "")}}});
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());
    Setup_SearchCamView::setClientsFactory({});
    CameraDialogClients::setFactory({});
    useTexts(QStringLiteral("EN"));
    QStringList messages;
    DialogRunner::setExecHook([&](QDialog& d) {
        if (auto* alert = qobject_cast<QMessageBox*>(&d))
            messages << alert->text();
        d.reject();
    });

    TZarvoReply nvr = recorderAt(2, 0x55, 3);
    UtilMethod::StringToIp(dev(0), nvr.devIp());
    UtilMethod::StringToMac(kRecorderMac, nvr.devMac());
    ContentBox box;
    auto page = std::make_unique<Setup_SearchCamView>();
    enterWith(*page, nullptr, testSession(nvr, QStringLiteral("admin"), QStringLiteral("Rec0rder")));
    box.resize(page->size());
    box.show();
    box.setContentView(page.get());
    Setup_SelectCamView* table = page->selectCamView();
    ASSERT_TRUE(waitUntil([&] { return named<QPushButton>(page, "btNext")->isEnabled(); }, [&] { return !messages.isEmpty(); }))
        << qPrintable(messages.join(u'|'));

    table->onChangeSelected(0, 0);
    QPointer<CameraPasswordDialog> dialog = table->passwordDialog();
    ASSERT_TRUE(qobject_cast<DiagNewPassword*>(dialog));
    named<QLineEdit>(dialog, "edNewPwd")->setText(QStringLiteral("n3w%Pass"));
    named<QLineEdit>(dialog, "edRePwd")->setText(QStringLiteral("n3w%Pass"));
    QTest::mouseClick(named<QPushButton>(dialog, "btSave"), Qt::LeftButton);
    // Login, then the enciphered change; the window goes when the recorder has answered.
    ASSERT_TRUE(waitUntil([&] { return table->isOpenDiag() == 0; }, [&] { return !messages.isEmpty(); }))
        << qPrintable(messages.join(u'|'));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'|'));
    table->reloadData();
    EXPECT_EQ(table->selectCamera(), 1);
    // The camera itself now takes the new password.
    const QJsonArray cameras = sim.state().value("cameras").toArray();
    ASSERT_EQ(cameras.size(), 1) << QJsonDocument(sim.state()).toJson().constData();
    EXPECT_EQ(cameras[0].toObject().value("password").toString(), "n3w%Pass");

    DialogRunner::setExecHook({});
    box.takeContentView();
}
