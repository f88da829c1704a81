#pragma once
// Common frame of the step pages that are not built yet: a plain page with the page's name,
// Back and Next, the hand-over data the navigator gives it, and the page-shown hook posting
// the page's "changeReminder" name. Each stand-in offers exactly the operations its real page
// will offer, so the real page replaces it without touching the navigator.

#include "shell/ContentBox.h"

#include <QPointer>
#include <QString>
#include <QWidget>

struct TZarvoReply;
class QPushButton;

class StandInPage : public QWidget, public PageShownHook {
    Q_OBJECT
public:
    // steps: the name posted under "steps" when shown; empty posts nothing.
    StandInPage(const QString& title, const QString& steps, QWidget* parent = nullptr);

    void viewDidChangeBackingProperties() override;

    // What the navigator handed over, and how often the page came on screen.
    QObject* delegate() const { return m_delegate; }
    TZarvoReply* device() const { return m_device; }
    QString userName() const { return m_user; }
    QString password() const { return m_password; }
    int shownCount() const { return m_shownCount; }
    bool delegateWasSetWhenShown() const { return m_delegateAtShow; }

protected:
    void storeHandOver(QObject* delegate, TZarvoReply* device, const QString& user, const QString& password);
    virtual void onBackClicked() = 0;
    virtual void onNextClicked() = 0;

    QPointer<QObject> m_delegate;
    TZarvoReply* m_device = nullptr;
    QString m_user;
    QString m_password;

private:
    QString m_steps;
    int m_shownCount = 0;
    bool m_delegateAtShow = false;
};
