#pragma once
// The base of the seven setup step pages: what every step has in the same way.
//
// - Entering: the navigator calls enterStep(session) before it puts the page into its box. The
//   page reports how it is left through its stepLeft signal (which exit, with what result),
//   which the navigator connects when it builds the page, and reads the navigator's session
//   (recorder record and login) while it is up; it keeps no copy of the login and never writes
//   the session.
// - The step background (white to grey, then grey to a bluish grey over the bottom fifth).
// - The page announcement (the changeReminder signal with the page's "steps" value) that the
//   step counter follows.
// - Back and Next where the interface file put them (remembered when the page is built), or
//   where Swedish needs them.
//
// Progress strip, busy overlay and device clients stay with each page: the pages differ in
// which of them they have (the network step has no strip, the disk step several overlays) and
// each page's clients are of its own kind (see StepClientsSource). A page whose clients talk to
// the recorder over HTTPS hands them the session once, first thing in stepEntered (and again
// when a test swaps the clients of an entered page); the requests carry no login of their own.
// Each request the clients start is the page's own object (HttpRequest) and answers the page
// alone.
// - Leaving: nothing a page started acts after the page is left. Before its stepLeft goes out
//   (and when the navigator puts another page in its place) the page's stepStopped cancels its
//   requests and stops its timers; a page does the same for what a failure ends.

#include "controls/furniture/ContentBox.h"
#include "device/RecorderSession.h"
#include "steps/SetupNavigation.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QPushButton;

class StepPage : public QWidget {
    Q_OBJECT
public:
    explicit StepPage(StepPageId id, QWidget* parent = nullptr);
    ~StepPage() override;

    // Entering the step: the session it works for. The session is the navigator's own and must
    // outlive the page's time on screen.
    void enterStep(const RecorderSession& session);
    void enterStep(RecorderSession&& session) = delete;

    // The page has just been put into its box.
    Q_SLOT virtual void pageShown() = 0;

    // The page is being left (by one of its exits, or by the navigator showing another page):
    // what it started stops here, silently.
    void stopStep() { stepStopped(); }

signals:
    // The step was left through one of its exits, with what it produced.
    void stepLeft(StepPageId page, StepExit exit, const StepResult& result);
    // The page came on screen: its name for the step counter.
    void changeReminder(const QString& steps);

public:
    StepPageId pageId() const { return m_pageId; }
    // The session's recorder record (nullptr before the first entry) and login.
    const TZarvoReply* device() const { return m_session ? &m_session->record : nullptr; }
    QString userName() const { return session().user; }
    QString password() const { return session().password; }

protected:
    // Called at the end of enterStep.
    virtual void stepEntered() {}
    // Called when the page is left: cancels its requests and stops its timers.
    virtual void stepStopped() {}

    // The session the step was entered with (an empty one before the first entry).
    const RecorderSession& session() const;
    // Whether the step has been entered (and so has a session).
    bool entered() const { return m_session != nullptr; }

    // Leaves the step through one of its exits (stepStopped, then stepLeft).
    void leave(StepExit exit, const StepResult& result = {});

    // changeReminder(step).
    void announce(const QString& step);

    // Remembers where the interface file put Back and Next; placeBackAndNext puts them back
    // there, or at the Swedish places `bottom` above the page's bottom edge.
    void rememberBackAndNext(QPushButton* back, QPushButton* next);
    void placeBackAndNext(int bottom = 29);
    QRect backFrame() const { return m_backFrame; }
    QRect nextFrame() const { return m_nextFrame; }

    void paintEvent(QPaintEvent* event) override;

private:
    const StepPageId m_pageId;
    const RecorderSession* m_session = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QRect m_backFrame;
    QRect m_nextFrame;
};
