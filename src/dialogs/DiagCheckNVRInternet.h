#pragma once
// The prompt for a recorder that was not found: what to check, OK (retry) and Cancel (skip).
// Both call the opener back, when it answers, after the run has ended and before undimming.

#include "dialogs/DiagWindowController.h"

#include <memory>

namespace Ui {
class DiagCheckNVRInternet;
}

class DiagCheckNVRInternet : public DiagWindowController {
    Q_OBJECT
public:
    explicit DiagCheckNVRInternet(QWidget* parent = nullptr);
    ~DiagCheckNVRInternet() override;

    void setLanguageText();

signals:
    void toRetry();
    void toSkip();

public slots:
    void btOK();
    void btCancel();

private:
    std::unique_ptr<Ui::DiagCheckNVRInternet> m_ui;
};
