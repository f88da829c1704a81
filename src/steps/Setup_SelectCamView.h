#pragma once
// The camera table inside the camera step: a check box, a running number, the model name with a
// preview button, and the address of every camera the recorder found. At most nine cameras can
// be selected, and only with a user name and password: a camera that lacks them gets one of the
// two password windows first. The rows are the camera page's list, which the table only reads
// (the page refills it with every discovery, so every row is read within the list's bounds): the
// table asks the page to change a camera's choice (cameraChosen) and passes on what the password
// windows report (loginResult).

#include "device/RecorderSession.h"
#include "steps/SetupSummary.h"
#include "device/HttpConfig.h"
#include "device/TZarvoReply.h"
#include "dialogs/CameraPasswordDialog.h"
#include "controls/furniture/ContentBox.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class ItemCellView;
namespace Ui {
class Setup_SelectCamView;
}

class Setup_SelectCamView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxSelected = 9;

    explicit Setup_SelectCamView(QWidget* parent = nullptr);
    ~Setup_SelectCamView() override;

    // The camera page's list (it outlives the table); counts the chosen cameras.
    void setCameras(const TCameraInfoList* cameras);
    void setCameraList_avdevList(std::shared_ptr<TCameraInfo2List> list) { cameraList_avdevList = std::move(list); }
    // The camera step's session (recorder and login), read when a camera dialog opens.
    void setSession(const RecorderSession& session) { m_session = &session; }
    void setSession(RecorderSession&&) = delete;

    bool isOpenDiag() const { return m_isOpenDiag; }
    // The selected cameras in table order; nothing (after an alert) when one lacks a user name or
    // a password.
    std::optional<TCameraInfoList> getCameraSelectedList();
    // The selected model names padded with "none" to nine, joined by ":".
    QString getSelectedCam() const;
    // The model names of the selected cameras in the first places, the rest absent.
    CameraNames selectedCameras() const;
    static QString selectedCamString(const TCameraInfoList& cameras);
    QString findAvdevid(const QString& ip) const;

    Q_SLOT void pageShown();
    // A password window closed.
    void endDialog();
    void reloadData();

    // The table's actions.
    void onChangeSelected(int row, int column);
    void determineCamIsSecured(int row);
    void inPreviewClicked(int row);
    void onRescanClicked();
    void onTipClicked();

    qint64 totalCamera() const { return m_totalCamera; }
    qint64 selectCamera() const { return m_selectCamera; }
    QPoint menuOrigin() const { return m_menuOrigin; }
    // The password window opened last, while it exists.
    CameraPasswordDialog* passwordDialog() const { return m_dialog; }
    // The cell shown at a row and column (nothing for the empty columns).
    ItemCellView* cellAt(int row, int column) const;

signals:
    // The user chose the camera of a row, or took the choice back.
    void cameraChosen(int row, bool chosen);
    // A password window of this table ended its exchange.
    void loginResult(const CameraLoginResult& result);

signals:
    // The Rescan link was clicked (sender: this view), for the step page.
    void onRescanClicked(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TCameraInfo* cameraAt(int row) const;
    void recountSelected();
    ItemCellView* makeCell(int identifier, int row);
    void setLanguageText();
    void showCameraNumber();
    void showNewPasswordPanel(int row);
    void showVerifiyPasswordPanel(int row);
    void openPasswordPanel(CameraPasswordDialog* dialog, int row);
    void showPreviewPanel(const TCameraInfo& camera);
    void showMessageBox(const QString& text);

    std::unique_ptr<Ui::Setup_SelectCamView> m_ui;
    const TCameraInfoList* cameraList = nullptr;
    std::shared_ptr<TCameraInfo2List> cameraList_avdevList;
    const RecorderSession* m_session = nullptr;
    qint64 m_totalCamera = 0;
    qint64 m_selectCamera = 0;
    bool m_isOpenDiag = false;
    QPoint m_menuOrigin;
    QPointer<CameraPasswordDialog> m_dialog;
    QPixmap imgCheckOn;
    QPixmap imgCheckOff;
    QPixmap imgPreviewOn;
    QSize m_rescanSize;
};
