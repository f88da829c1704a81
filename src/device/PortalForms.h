#pragma once
// The cloud portal's form posts: sign in, add the recorder to the signed-in account, open a new
// account. The portal host is the one the recorder names (HttpConfig's command 6). The owner
// starts one post, returns to the event loop and hears the end from the post's own signal, which
// carries the portal's answer (did<Start name>), or from httpDidError. Starting a post cancels
// the one in flight.

#include "device/HttpError.h"
#include "device/HttpReplyParser.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

class HttpGet;

class PortalForms : public QObject {
    Q_OBJECT
public:
    // The transport is created here unless one is given (tests).
    explicit PortalForms(QObject* parent = nullptr);
    PortalForms(QObject* parent, std::unique_ptr<HttpGet> transport);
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

    void setRequestTimeout(std::chrono::milliseconds timeout);
    HttpGet* transport() const { return m_httpget; }

signals:
    // The portal's answer to each post: status and key, or its first line when it refused.
    void didMyzarvoSignin(const PortalReply& reply);
    void didMyzarvoAdd(const PortalReply& reply);
    void didMyzarvoNewAccount(const PortalReply& reply);
    // The post failed (or was refused before sending); it ends here.
    void httpDidError(const HttpError& error);

private:
    // The transport's outcomes (direct connections: datas is its buffer).
    void onHttpDidFinish(const QByteArray& datas);
    void onHttpDidError(const HttpError& error);

    using Announce = void (PortalForms::*)(const PortalReply&);
    using Parse = PortalReply (*)(const QByteArray&);
    void beginCommand(Announce announce, Parse parse, const TMyzarvoInfo& info);
    void post(const QString& path, const QString& cookie, const QString& body);
    // Fails the current post without sending (on a later turn of the event loop).
    void refuse(const QString& why);

    HttpGet* m_httpget = nullptr;
    Announce m_announce = nullptr;
    Parse m_parse = nullptr;
    TMyzarvoInfo m_myzarvoInfo;
    quint64 m_commandSerial = 0;
};
