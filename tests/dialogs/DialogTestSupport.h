#pragma once
// What the dialog tests share (besides the widget kit): the ways out of a dialog, a maker for tables of dialogs, the table
// case for "what each way out posts, stops and signals", an opener base that writes the signals
// it hears down, and a record of the main window's dimming.

#include "dialogs/DiagWindowController.h"
#include "dialogs/DialogRunner.h"
#include "WidgetKit.h"

#include <QAbstractButton>
#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The ways a person leaves a dialog.
enum class Way { Button, Escape, WindowClose };

// Leaves the dialog that way; button is the button's object name for Way::Button.
inline void play(QDialog& dialog, Way way, const char* button = "")
{
    switch (way) {
    case Way::Button:
        dialog.findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
        break;
    case Way::Escape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case Way::WindowClose:
        dialog.close();
        break;
    }
}

// A new dialog of type D, for tables of cases.
template <typename D>
DiagWindowController* makeDialog()
{
    return new D;
}

// One way out of one dialog, and what must be written down, in order: the dimming ("YES", "NO"),
// "shown" and the callbacks, each marked "+stopped" when the modal run had already been stopped.
struct WayOutCase {
    const char* name;
    std::function<DiagWindowController*()> make;
    Way way;
    const char* button; // object name for Way::Button
    QStringList expected;
};


// The base of the openers that hear a dialog's signals: listenTo() connects those of the given
// dialog that the opener hears, as the page that opens it would; note() writes one down, marked
// "+stopped" when the dialog's modal run had already been stopped at that moment.
class RecordingOpenerBase : public QObject {
public:
    QStringList* log = nullptr;
    DiagWindowController* dialog = nullptr;
    void note(const QString& what) { log->append(what + (dialog->modalStopped() ? "+stopped" : "")); }

    virtual void listenTo(DiagWindowController* opened) = 0;

protected:
    // Notes the signal by name when the dialog is a D; other dialogs are left alone.
    template <typename D>
    void hear(DiagWindowController* opened, void (D::*signal)(), const char* name)
    {
        if (auto* d = qobject_cast<D*>(opened))
            QObject::connect(d, signal, this, [this, name] { note(QString::fromLatin1(name)); });
    }
};

// Writes down every dimming of the dialogs that load while it lives ("YES" dims the main window,
// "NO" undims it). Given the dialog, it also checks that the dimming comes from that dialog and
// marks it "+stopped" when the dialog's modal run had already been stopped.
class CoverLog : public AnnouncementLog {
public:
    explicit CoverLog(QStringList& log, const DiagWindowController* dialog = nullptr)
        : AnnouncementLog(log, Dimmings::NotHeard)
    {
        hearDimming([dialog](const DiagWindowController* from, Dimming d) {
            const QString value = greyViewCoveredText(d);
            if (!dialog)
                return value;
            EXPECT_EQ(from, dialog);
            return value + (dialog->modalStopped() ? "+stopped" : "");
        });
    }
};

// The fixture of such a table: each case is named by its name, and the runner's exec hook is
// cleared after it.
class WayOutTest : public ::testing::TestWithParam<WayOutCase> {
public:
    static std::string caseName(const ::testing::TestParamInfo<WayOutCase>& param) { return param.param.name; }

protected:
    void TearDown() override { DialogRunner::setExecHook({}); }

    // Runs the case's dialog with the opener answering its callbacks, leaves it the case's way once
    // it shows, and checks what was written down, that the run was stopped and that the window is
    // gone. whenShown runs first in the shown dialog; run starts the modal run (by default
    // DialogRunner::runModal(dialog)).
    void expectWayOut(RecordingOpenerBase& opener, const std::function<void()>& whenShown = {},
                      const std::function<void(DiagWindowController*)>& run = {})
    {
        const WayOutCase& c = GetParam();
        QStringList log;
        std::unique_ptr<DiagWindowController> dialog(c.make());
        opener.log = &log;
        opener.dialog = dialog.get();
        opener.listenTo(dialog.get());

        CoverLog covers(log, dialog.get());
        DialogRunner::setExecHook([&](QDialog& d) {
            if (whenShown)
                whenShown();
            log.append(QStringLiteral("shown"));
            play(d, c.way, c.button);
        });
        if (run)
            run(dialog.get());
        else
            DialogRunner::runModal(dialog.get());

        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(dialog->modalStopped());
        EXPECT_FALSE(dialog->isVisible());
    }
};
