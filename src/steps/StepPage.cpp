/*
 * Carries a step page from entry to exit. enterStep stores the session's address before
 * stepEntered runs, so the override can already read it; leave stops the page's work before it
 * emits.
 */
#include "steps/StepPage.h"

#include "steps/StepCommon.h"

#include <QPainter>
#include <QPushButton>

StepPage::StepPage(StepPageId id, QWidget* parent)
    : QWidget(parent)
    , m_pageId(id)
{
}

StepPage::~StepPage() = default;

void StepPage::enterStep(const RecorderSession& session)
{
    m_session = &session;
    stepEntered();
}

const RecorderSession& StepPage::session() const
{
    static const RecorderSession none;
    return m_session ? *m_session : none;
}

void StepPage::leave(StepExit exit, const StepResult& result)
{
    stopStep();
    emit stepLeft(m_pageId, exit, result);
}

void StepPage::announce(const QString& step)
{
    emit changeReminder(step);
}

void StepPage::rememberBackAndNext(QPushButton* back, QPushButton* next)
{
    m_back = back;
    m_next = next;
    // Call this before the first placeBackAndNext, or already moved frames are remembered as the
    // original ones.
    m_backFrame = back->geometry();
    m_nextFrame = next->geometry();
}

void StepPage::placeBackAndNext(int bottom)
{
    // The leading :: is needed: the member of the same name hides the free function.
    if (m_back && m_next)
        ::placeBackAndNext(this, m_back, m_backFrame, m_next, m_nextFrame, bottom);
}

void StepPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStepBackground(painter, rect());
}
