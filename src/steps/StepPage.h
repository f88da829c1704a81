#pragma once
// The base of the seven setup step pages: what every step has in the same way.
//
// - Entering: the navigator calls enterStep(delegate, session) before it puts the page into its
//   box. The page reports to that delegate (leave: which exit, with what result) and reads the navigator's session (recorder record
//   and login) while it is up; it keeps no copy of the login and never writes the session.
// - The step background (white to grey, then grey to a bluish grey over the bottom fifth).
// - The page announcement ("changeReminder" with the page's "steps" value) that the left step
//   list follows.
// - Back and Next where the interface file put them (remembered when the page is built), or
//   where Swedish needs them.
//
// Progress strip, busy overlay and device clients stay with each page: the pages differ in
// which of them they have (the network step has no strip, the disk step several overlays) and
// each page's clients are of its own kind (see StepClientsSource). A page whose clients talk to
// the recorder over HTTPS hands them the session once, first thing in stepEntered (and again
// when a test swaps the clients of an entered page); the requests carry no login of their own.

#include "controls/furniture/ContentBox.h"
#include "device/RecorderSession.h"
#include "steps/SetupNavigation.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QPushButton;

class StepPage : public QWidget, public PageShownHook {
    Q_OBJECT
public:
    explicit StepPage(StepPageId id, QWidget* parent = nullptr);
    ~StepPage() override;

    // Entering the step: the navigator it reports to and the session it works for. The session
    // is the navigator's own and must outlive the page's time on screen.
    void enterStep(QObject* delegate, const RecorderSession& session);
    void enterStep(QObject* delegate, RecorderSession&& session) = delete;

    QObject* delegate() const { return m_delegate; }
    StepPageId pageId() const { return m_pageId; }
    // The session's recorder record (nullptr before the first entry) and login.
    const TZarvoReply* device() const { return m_session ? &m_session->record : nullptr; }
    QString userName() const { return session().user; }
    QString password() const { return session().password; }

protected:
    // Called at the end of enterStep.
    virtual void stepEntered() {}

    // The session the step was entered with (an empty one before the first entry).
    const RecorderSession& session() const;
    // Whether the step has been entered (and so has a session).
    bool entered() const { return m_session != nullptr; }

    // Leaves the step through one of its exits: tells the delegate, when it is a StepNavigation.
    void leave(StepExit exit, const StepResult& result = {});

    // "changeReminder" with {"steps": step}.
    void announce(const QString& step);

    // Remembers where the interface file put Back and Next; placeBackAndNext puts them back
    // there, or at the Swedish places `bottom` above the page's bottom edge.
    void rememberBackAndNext(QPushButton* back, QPushButton* next);
    void placeBackAndNext(int bottom = 29);
    QRect backFrame() const { return m_backFrame; }
    QRect nextFrame() const { return m_nextFrame; }

    void paintEvent(QPaintEvent* event) override;

    QPointer<QObject> m_delegate;

private:
    const StepPageId m_pageId;
    const RecorderSession* m_session = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QRect m_backFrame;
    QRect m_nextFrame;
};
