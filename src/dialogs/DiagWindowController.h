#pragma once
// The common ground of the wizard's dialogs. A dialog is built from the .ui named like its
// class (its constructor runs setupUi, then sets the starting texts and looks); loadWindow() does the opening every
// dialog shares and then the dialog's own windowDidLoad, once (DialogRunner calls it before
// centring the window over the main window). The shared opening: the main window is dimmed
// (Dimming::Dark unless the dialog's Opening says otherwise, or not at all) and the window gets
// its background (white unless the Opening names another colour).
//
// Every way of closing the window that is not one of the dialog's buttons (Esc, the window's
// close button) goes through windowWillClose(), which by default undims the main window and
// ends the modal run, so the main window is never left dimmed.

#include "controls/base/Dimming.h"

#include <QColor>
#include <QDialog>
#include <QPointer>

#include <optional>

class DiagWindowController : public QDialog {
    Q_OBJECT
public:
    // Loads the window on the first call (the shared opening, then windowDidLoad); returns the
    // dialog.
    QDialog* loadWindow();
    bool isWindowLoaded() const { return m_loaded; }

    // Ends the modal run (the dialog's "stop"); the runner then takes the window away.
    void stopModal();
    bool modalStopped() const { return m_stopped; }

signals:
    // The main window is to be dimmed (the window loads) or undimmed (it closes). The runner
    // connects it to the shell's overlay as the window loads (DialogRunner::connectDimming).
    void greyViewCovered(Dimming dimming);

public slots:
    void reject() override;

protected:
    // What a dialog's window does when it loads, before the dialog's own steps.
    struct Opening {
        // How the main window is dimmed while the dialog is up; nothing: the dialog leaves the
        // main window as it is, on the way in and out.
        std::optional<Dimming> dimming = Dimming::Dark;
        QColor background = Qt::white;
    };

    // The ordinary opening: dimmed dark, a white window.
    explicit DiagWindowController(QWidget* parent = nullptr);
    DiagWindowController(QWidget* parent, const Opening& opening);

    // The dialog's own load steps, after the shared opening.
    virtual void windowDidLoad() {}
    virtual void windowWillClose();
    // Takes the main window's dimming away (nothing for a dialog that does not dim).
    void undim();
    // Undims and ends the modal run: the way out of a dialog that has nothing else to say.
    void undimAndStop();

private:
    Opening m_opening;
    bool m_loaded = false;
    bool m_stopped = false;
};
