#pragma once
// The cloud portal's form posts: sign in, add the recorder to the signed-in account, open a new
// account. The portal host is the one the recorder names (HttpConfig's command 6). Each start
// makes the post's request as a child of the caller and returns it at once (HttpRequest): it
// answers the caller alone with the portal's answer, or with the failure (also a post refused
// before sending: an unusable host or key).

#include "device/HttpError.h"
#include "device/HttpReplyParser.h"
#include "device/HttpRequest.h"

#include <QObject>
#include <QString>
#include <chrono>

class PortalForms {
public:
    PortalForms();

    // "/account/?signin" (12), "/account/?add" with the sign-in key as cookie (13), "/signin" (14).
    HttpRequest<PortalReply>* startMyzarvoSignin(QObject* caller, const TMyzarvoInfo& info, const QString& wizardVersion,
                                                 const QString& lang, const QString& email,
                                                 const QString& password) const;
    HttpRequest<PortalReply>* startMyzarvoAdd(QObject* caller, const TMyzarvoInfo& info, const QString& wizardVersion,
                                              const QString& lang, const QString& devicePassword,
                                              const QString& respKey) const;
    HttpRequest<PortalReply>* startMyzarvoNewAccount(QObject* caller, const TMyzarvoInfo& info,
                                                     const QString& wizardVersion, const QString& lang,
                                                     const QString& mail, const QString& password,
                                                     const QString& verify, const QString& first,
                                                     const QString& last) const;

    // The transports the posts get (tests), and their time-out.
    void setTransportFactory(HttpRequestBase::TransportFactory factory) { m_transport = std::move(factory); }
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    using Parse = PortalReply (*)(const QByteArray&);
    // The post's request, parsed by parse; refused (on a later turn) when refusal is not empty
    // or the portal host is not usable.
    HttpRequest<PortalReply>* post(QObject* caller, Parse parse, const TMyzarvoInfo& info, const QString& path,
                                   const QString& cookie, const QString& body, const QString& refusal = {}) const;

    HttpRequestBase::TransportFactory m_transport;
    std::chrono::milliseconds m_timeout;
};
