#pragma once
// Stand-in for the administrator password page until the real page is built: it takes the navigator's
// hand-over, posts its page name when shown and sends its navigation callbacks on Back and Next.

#include "steps/StandInPage.h"

class Setup_PasswordView : public StandInPage {
    Q_OBJECT
public:
    explicit Setup_PasswordView(QWidget* parent = nullptr);

    void setDelegate(QObject* delegate, TZarvoReply* device);
    QString getUserName() const { return m_user; }
    QString getPassword() const { return m_password; }
    // The login the real page would have confirmed.
    void setLogin(const QString& user, const QString& password)
    {
        m_user = user;
        m_password = password;
    }

protected:
    void onBackClicked() override;
    void onNextClicked() override;
};
