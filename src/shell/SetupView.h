#pragma once
// The setup navigator: hosts the setup steps one at a time in its own box, carries what one
// step produces for the next ones, and ends by handing the summary list to the shell.

#include "controls/ContentBox.h"
#include "steps/SetupNavigation.h"
#include "controls/WindowDrag.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

struct TZarvoReply;
class LeftStepView;
class Setup_SearchNvrView;
class Setup_PasswordView;
class Setup_TimeZoneView;
class Setup_HddView;
class Setup_SearchCamView;
class Setup_MyzarvoView;
class Setup_NetworkView;
namespace Ui {
class SetupView;
}

class SetupView : public QWidget,
                  public PageShownHook,
                  public SetupSearchNvrNavigation,
                  public SetupPasswordNavigation,
                  public SetupTimeZoneNavigation,
                  public SetupHddNavigation,
                  public SetupSearchCamNavigation,
                  public SetupMyzarvoNavigation,
                  public SetupNetworkNavigation {
    Q_OBJECT
public:
    explicit SetupView(QWidget* parent = nullptr);
    ~SetupView() override;

    void setDelegate(QObject* delegate) { theDelegate = delegate; }
    TZarvoReply* getSelectedDevice() const { return selectedNvr; }
    QString getUserName() const { return userName; }
    QString getPassword() const { return passWord.value_or(QString()); }

    // Fills the nine camera places from "name:name:...". No text sets all nine to "none"; one
    // to nine fields fill the first places and keep the rest; more than nine change nothing.
    void getAllSelectedCams(const std::optional<QString>& cameras);
    QStringList selectedCams() const;

    // Each time the navigator comes on screen it starts again at the recorder search.
    void viewDidChangeBackingProperties() override;

    void SetupSearchNvrNext() override;
    void SetupSearchNvrBack() override;
    void SetupPasswordNext(const QString& password) override;
    void SetupPasswordGotoSearchCam(const QString& password) override;
    void SetupPasswordBack() override;
    void SetupPasswordGotoSearchNvr() override;
    void SetupTimeZoneNext() override;
    void SetupTimeZoneBack() override;
    void SetupHddNext() override;
    void SetupHddBack() override;
    void SetupHddBackToInstallView() override;
    void SetupHddBackToWelcomeView() override;
    void SetupSearchCamNext(const QString& cameras) override;
    void skipMyzarvoNext(const QString& cameras) override;
    void SetupSearchCamBack() override;
    void SetupMyzarvoNext(const QString& account) override;
    void SetupMyzarvoBack() override;
    void SetupNetworkNext(TZarvoReply* device) override;
    void SetupNetworkBack() override;
    void SetupNetworkGotoSearchDevice() override;

    // The 12-entry summary list: password, cloud e-mail, cloud password, nine cameras; it
    // ends before the first entry that has no value.
    QStringList summaryList(bool withAccount) const;

    ContentBox* setupBox() const;
    LeftStepView* leftStepView() const { return m_leftStep.get(); }
    Setup_SearchNvrView* searchNvrView() const { return m_search.get(); }
    Setup_PasswordView* passwordView() const { return m_password.get(); }
    Setup_TimeZoneView* timeZoneView() const { return m_timeZone.get(); }
    Setup_HddView* hddView() const { return m_hdd.get(); }
    Setup_SearchCamView* searchCamView() const { return m_searchCam.get(); }
    Setup_MyzarvoView* myzarvoView() const { return m_myzarvo.get(); }
    Setup_NetworkView* networkView() const { return m_network.get(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void showSearchPage();
    void showPasswordPage();
    void showTimeZonePage();
    void showHddPage();
    void showSearchCamPage();
    void showMyzarvoPage();
    void removeHddPage();
    void takePassword(const QString& password);

    std::unique_ptr<Ui::SetupView> m_ui;
    std::unique_ptr<LeftStepView> m_leftStep;
    std::unique_ptr<Setup_SearchNvrView> m_search;
    std::unique_ptr<Setup_PasswordView> m_password;
    std::unique_ptr<Setup_TimeZoneView> m_timeZone;
    std::unique_ptr<Setup_HddView> m_hdd;
    std::unique_ptr<Setup_SearchCamView> m_searchCam;
    std::unique_ptr<Setup_MyzarvoView> m_myzarvo;
    std::unique_ptr<Setup_NetworkView> m_network;

    QPointer<QObject> theDelegate;
    TZarvoReply* selectedNvr = nullptr; // not owned: the recorder list's copy
    QString userName = QStringLiteral("admin");
    std::optional<QString> passWord;
    std::optional<QString> nvrPassword;
    std::optional<QString> myzarvoEmail;
    std::optional<QString> myzarvoPassword;
    std::array<std::optional<QString>, 9> selectedCam;
    WindowDrag m_drag;
};
