#pragma once
// The device clients of the camera password dialogs, one set per dialog: the recorder's requests
// (login, camera password change and check), and the links of a change on the camera itself (a
// LANDAP generation-1 client aimed at the camera, and the camera's own web page). Each recorder
// start makes a request of the caller's own (HttpConfig), which answers it alone, so several
// dialogs' exchanges may run at once; a LANDAP exchange ends in the dialog's onLandapConfigEnd.
// Tests install a factory that makes clients which send nothing.

#include "device/CameraPasswordChange.h"
#include "device/HttpConfig.h"
#include "device/HttpRequest.h"
#include "device/RecorderSession.h"
#include "device/TLoginInfo.h"
#include "device/TRevisePassInfo.h"
#include "device/TVerifyPassInfo.h"
#include "device/TZarvoReply.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class CameraDialogClients : public CameraPasswordChange::Links {
public:
    // The recorder and login the recorder's requests go to, given once when the dialog is set up.
    virtual void setSession(const RecorderSession& session) = 0;
    virtual HttpRequest<TLoginInfo>* performStartLogin(QObject* caller) = 0;
    virtual HttpRequest<TRevisePassInfo>* performStartRevisingPassword(QObject* caller, const QString& key,
                                                                       const std::optional<QString>& avdevid,
                                                                       const QString& hostname, const QString& protocol,
                                                                       const QString& protocoltype,
                                                                       const QString& username,
                                                                       const QString& oldpassword,
                                                                       const QString& newpassword) = 0;
    virtual HttpRequest<TVerifyPassInfo>* performStartVerifyCamPassword(QObject* caller, const QString& hostname,
                                                                        const QString& account, const QString& camPass,
                                                                        const QString& brand, const QString& protocol,
                                                                        const QString& product) = 0;

    // Makes the clients of every dialog created afterwards (null: the device clients).
    using Factory = std::function<std::unique_ptr<CameraDialogClients>(QObject* dialog)>;
    static void setFactory(Factory factory);
    static std::unique_ptr<CameraDialogClients> make(QObject* dialog);
    // The device clients, whose recorder requests the given maker makes (the session given later
    // replaces its own).
    static std::unique_ptr<CameraDialogClients> device(QObject* dialog, HttpConfig recorder);
};
