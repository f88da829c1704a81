#pragma once
// The common ground of the wizard's dialogs. A dialog is built from the .ui named like its
// class (its constructor runs setupUi, then sets the starting texts and looks); loadWindow() runs windowDidLoad once
// (DialogRunner calls it before placing the window). Every way of closing the window that is
// not one of the dialog's buttons (Esc, the window's close button) goes through
// windowWillClose(), which by default undims the main window ("NO") and ends the modal run,
// so the main window is never left dimmed.

#include <QDialog>
#include <QPointer>

class DiagWindowController : public QDialog {
    Q_OBJECT
public:
    // Loads the window on the first call (windowDidLoad); returns the dialog.
    QDialog* loadWindow();
    bool isWindowLoaded() const { return m_loaded; }

    void setDelegate(QObject* delegate) { m_theDelegate = delegate; }
    QObject* theDelegate() const { return m_theDelegate; }

    // Ends the modal run (the dialog's "stop"); the runner then takes the window away.
    void stopModal();
    bool modalStopped() const { return m_stopped; }

    static void postGreyViewCovered(QObject* dialog, const QString& value);

public slots:
    void reject() override;

protected:
    explicit DiagWindowController(QWidget* parent = nullptr);

    virtual void windowDidLoad() {}
    virtual void windowWillClose();
    void postGreyViewCovered(const QString& value) { postGreyViewCovered(this, value); }
    void setWindowBackground(const QColor& colour);

    QPointer<QObject> m_theDelegate;

private:
    bool m_loaded = false;
    bool m_stopped = false;
};
