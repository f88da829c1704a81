#pragma once
// The cloud portal's form posts: sign in, add the recorder to the signed-in account, open a new
// account. The portal host is the one the recorder names (HttpConfig's command 6). A page creates
// one client with itself as delegate, starts one post, returns to the event loop and is called
// back (HttpDelegates.h: onHttpConfigDidFinish with the post's command number 12, 13 or 14, or
// onHttpDidError); it then pulls the portal's answer with the getters. Starting a post cancels
// the one in flight.

#include "device/HttpDelegates.h"
#include "device/HttpError.h"
#include "device/HttpReplyParser.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

class HttpGet;

class PortalForms : public QObject, public HttpDidFinishDelegate, public HttpDidErrorDelegate {
    Q_OBJECT
public:
    // The delegate is not owned. The transport is created here unless one is given (tests).
    explicit PortalForms(QObject* delegate, QObject* parent = nullptr, std::unique_ptr<HttpGet> transport = {});
    ~PortalForms() override;

    // "/account/?signin" (12), "/account/?add" with the sign-in key as cookie (13), "/signin" (14).
    void startMyzarvoSignin(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                            const QString& email, const QString& password);
    void startMyzarvoAdd(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                         const QString& devicePassword, const QString& respKey);
    void startMyzarvoNewAccount(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                const QString& mail, const QString& password, const QString& verify,
                                const QString& first, const QString& last);
    // Cancels the post in flight or its pending refusal, silently.
    void cancel();

    int httpCmd() const { return m_httpCmd; }
    bool getMyzarvoRespStatus() const { return m_myzarvoRespStatus; }
    const QString& getMyzarvoRespKey() const { return m_myzarvoRespKey; }

    void setRequestTimeout(std::chrono::milliseconds timeout);
    HttpGet* transport() const { return m_httpget; }

    // Transport callbacks.
    void onHttpDidFinish(HttpGet* sender, const QByteArray& datas) override;
    void onHttpDidError(QObject* sender, const HttpError& error) override;

private:
    void beginCommand(int cmd, const TMyzarvoInfo& info);
    void post(const QString& path, const QString& cookie, const QString& body);
    // Fails the current post without sending (on a later turn of the event loop).
    void refuse(const QString& why);

    HttpGet* m_httpget = nullptr;
    QPointer<QObject> m_theDelegate;
    int m_httpCmd = 0;
    TMyzarvoInfo m_myzarvoInfo;
    bool m_myzarvoRespStatus = false;
    QString m_myzarvoRespKey;
    quint64 m_commandSerial = 0;
};
