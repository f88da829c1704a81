#pragma once
// One way to run dialogs and alerts modally. Qt's exec() keeps serving the pages' timers and
// network callbacks; ModalGate lets the pages see that a modal run is up and hold back work
// that must wait for its end. Tests replace exec() with a hook so that nothing blocks.
//
// Opening a dialog (a new one each time; it is never reused):
//     DiagReset reset(mainWindow);   // built from DiagReset.ui
//     connect(&reset, &DiagReset::NoteResettingClicked, this, &Page::NoteResettingClicked);
//     DialogRunner::runModal(&reset);  // loads, centres over the main window, runs, hides
// Alerts (QMessageBox) go through runModal as well, so tests can answer them.

#include "controls/base/Dimming.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <vector>

class DiagWindowController;
class QDialog;
class QWidget;

class ModalGate {
public:
    static ModalGate& instance();

    bool modalRunActive() const { return m_depth > 0; }

    // Runs work now when no modal run is up, otherwise right after the last one has ended.
    // Nothing runs when a given context is destroyed before that (null: no context to watch).
    void whenNoModalRun(QObject* context, std::function<void()> work);

    // Used by DialogRunner around every modal run.
    void enter();
    void leave();

private:
    struct Pending {
        QPointer<QObject> context;
        bool watched;
        std::function<void()> work;
    };
    int m_depth = 0;
    std::vector<Pending> m_pending;
};

class DialogRunner {
public:
    // Called instead of exec(): the hook plays the user (clicks, Esc, closing the window) and
    // returns when the dialog has been ended. The dialog is shown while the hook runs.
    using ExecHook = std::function<void(QDialog& dialog)>;
    static void setExecHook(ExecHook hook);
    static bool hasExecHook();

    // The window that dialogs are centred over unless an opener names another.
    static void setMainWindow(QWidget* window);
    static QWidget* mainWindow();

    // Who hears the dialogs' greyViewCovered (the shell, for its dimming overlay): `slot` in the
    // context of `receiver`, with the dialog that dims. Each dialog is connected to every
    // receiver alive as its window loads (connectDimming); a receiver leaves with its object.
    using DimmingSlot = std::function<void(DiagWindowController* dialog, Dimming dimming)>;
    static void addDimmingReceiver(QObject* receiver, DimmingSlot slot);
    static void connectDimming(DiagWindowController* dialog);

    // The origin that centres a window of the given size over another window's frame.
    static QPoint centredOrigin(const QRect& over, const QSize& dialog);

    // The opener's steps after handing over the inputs: load the dialog's window (for a
    // DiagWindowController), centre it over `over` (the main window when null; not at all when
    // centre is false), run it modally, then take it off the screen. Returns the dialog's result.
    static int runModal(QDialog* dialog, QWidget* over = nullptr, bool centre = true);

    // Floating dialogs: load, centre, raise above ordinary windows and show; returns at once.
    static void showFloating(QDialog* dialog, QWidget* over = nullptr);
};
