#pragma once
// The login prompt before a factory reset: account and password (masked), OK and Cancel. It
// checks nothing itself: OK hands both texts, as typed, to the opener and then ends the run.
// It centres itself on the screen and leaves the main window undimmed. Esc and the window's
// close button take the Cancel path.
//     DiagResetNVR prompt(mainWindow);
//     prompt.setCorrectPassword(firstOpening);
//     connect(&prompt, &DiagResetNVR::cancelResetNVR, this, &Page::cancelResetNVR);
//     DialogRunner::runModal(&prompt, nullptr, false); // it places itself

#include "dialogs/DiagWindowController.h"

#include <memory>

namespace Ui {
class DiagResetNVR;
}

class DiagResetNVR : public DiagWindowController {
    Q_OBJECT
public:
    explicit DiagResetNVR(QWidget* parent = nullptr);
    ~DiagResetNVR() override;

    // True on the first opening (no warning), false after the recorder refused the login.
    void setCorrectPassword(bool correct) { m_correctPassword = correct; }
    bool correctPassword() const { return m_correctPassword; }

    void setLanguageText();

    // The top-left corner that centres a window of the given size on a screen area the way
    // the platform does: centred across, a little above the middle.
    static QPoint screenCentredOrigin(const QRect& screen, const QSize& window);

signals:
    void performResetReadyToCheckUser(const QString& account, const QString& password);
    void cancelResetNVR();

public slots:
    void btSvae();
    void btCancel();

protected:
    void windowDidLoad() override;
    void windowWillClose() override;
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();

    std::unique_ptr<Ui::DiagResetNVR> m_ui;
    bool m_correctPassword = false;
    bool m_centredWhenShown = false;
};
