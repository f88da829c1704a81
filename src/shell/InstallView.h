#pragma once
// The hardware installation page: four pictured steps (0 to 3, step 1 with two sub-steps),
// walked with Next and Back; from step 3 the LED help and the reset instructions.

#include "controls/furniture/ContentBox.h"
#include "controls/windows/WindowDrag.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class DiagLEDStateRed;
class SetupProgressView;
namespace Ui {
class InstallView;
}

class InstallView : public QWidget {
    Q_OBJECT
public:
    explicit InstallView(QWidget* parent = nullptr);
    ~InstallView() override;

    Q_SLOT void pageShown();

    void onNextClicked();
    void onBackClicked();
    void onTipClicked();
    void goToNextStep();
    void retryCheckInternet() { goToNextStep(); }
    void changeInstallImage();

    // Dialog chain.
    void openDiagLEDStateRed();
    void ToOpenResetWindow();
    DiagLEDStateRed* ledDialog() const { return p.get(); }

    // Set by the shell before it shows the page.
    int installStepsForced = 0;
    int installSteps_620Forced = 0;

    int installSteps() const { return m_installSteps; }
    int installSteps_620() const { return m_installSteps_620; }
    int hdImage() const { return m_hdImage; }
    bool animationRunning() const { return m_hdSetupTimer.isActive(); }
    void hdSetupImage(); // one animation tick

    // Delay of the dialog chain's hand-overs and the animation period (tests shorten them).
    void setTimings(int dialogDelayMs, int animationMs);

    SetupProgressView* progressView() const { return m_progress.get(); }

signals:
    // Past the last step: the setup steps; back before the first: the welcome page (also after
    // the reset instructions).
    void showSetupView();
    void showWelcomeView();
    // Each step's name for the step counter ("install0" to "install3").
    void changeReminder(const QString& steps);

public slots:
    // What the reset dialogs and the Internet check report, connected where each is opened.
    void openResetWindow();
    void reOpenDiagLEDStateRED();
    void NoteResettingClicked();
    void toRetry();
    void toSkip();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setLanguageText();
    void setTitle(const QString& key);
    void setStepText(const QString& key);
    void showStep3Text();
    void postSteps(const QString& name);

    std::unique_ptr<Ui::InstallView> m_ui;
    std::unique_ptr<SetupProgressView> m_progress;
    std::unique_ptr<DiagLEDStateRed> p; // the LED-state dialog last opened
    QTimer m_hdSetupTimer;
    WindowDrag m_drag;
    int m_installSteps = 0;
    int m_installSteps_620 = 0;
    int m_hdImage = 0;
    int m_dialogDelayMs = 200;
    QRect m_backFrame;
    QRect m_nextFrame;
};
