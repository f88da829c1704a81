#pragma once
// Tells the user that the recorder holds no disk. OK calls the opener's NoteHddInstallClicked
// (back to the installation), Cancel its toRescan (look again); both first lift the dimming,
// and the opener's callback runs before the modal run ends. Esc and the window's close button
// count as Cancel.

#include "dialogs/DiagWindowController.h"

#include <memory>

namespace Ui {
class DiagHddConfirm;
}

class DiagHddConfirm : public DiagWindowController {
    Q_OBJECT
public:
    explicit DiagHddConfirm(QWidget* parent = nullptr);
    ~DiagHddConfirm() override;

    void setLanguageText();

signals:
    void NoteHddInstallClicked();
    void toRescan();

public slots:
    void btOK();
    void btCancel();

protected:
    void windowWillClose() override;

private:
    std::unique_ptr<Ui::DiagHddConfirm> m_ui;
};
