#pragma once
// Asks whether the checked disks may be formatted. OK calls the opener's toFormat, Cancel its
// notToFormat; both first lift the dimming, and the opener's callback runs before the modal run
// ends. Esc and the window's close button count as Cancel, so the disk page never waits for
// an answer that cannot come.

#include "dialogs/DiagWindowController.h"

#include <memory>

namespace Ui {
class DiagHddFormat;
}

class DiagHddFormat : public DiagWindowController {
    Q_OBJECT
public:
    explicit DiagHddFormat(QWidget* parent = nullptr);
    ~DiagHddFormat() override;

    void setLanguageText();

signals:
    // OK: format the disks.
    void toFormat();
    // Cancel, Esc or the close button: leave the disks as they are.
    void notToFormat();

public slots:
    void onOKClicked();
    void onCancelClicked();

protected:
    void windowWillClose() override;

private:
    std::unique_ptr<Ui::DiagHddFormat> m_ui;
};
