#pragma once
// The prompt the cloud-service step opens when it does not offer the account form (no cloud
// access, already registered, or no Internet reported): a title, a text, OK (retry) and
// Cancel (skip). Both buttons end the run, call the opener back when it answers, then undim.

#include "dialogs/DiagWindowController.h"

#include <memory>

namespace Ui {
class DiagCheckInternet;
}

class DiagCheckInternet : public DiagWindowController {
    Q_OBJECT
public:
    explicit DiagCheckInternet(QWidget* parent = nullptr);
    ~DiagCheckInternet() override;

    void setLanguageText();

signals:
    void toRetry();
    void toSkip();

public slots:
    void btOK();
    void btCancel();

private:
    std::unique_ptr<Ui::DiagCheckInternet> m_ui;
};
