#pragma once
// The About box: model and version, a short text, Close.

#include "dialogs/DiagWindowController.h"

#include <memory>

namespace Ui {
class DiagAbout;
}

class DiagAbout : public DiagWindowController {
    Q_OBJECT
public:
    explicit DiagAbout(QWidget* parent = nullptr);
    ~DiagAbout() override;

    void setLanguageText();

public slots:
    void onCloseClicked();

protected:
    void windowDidLoad() override;

private:
    std::unique_ptr<Ui::DiagAbout> m_ui;
};
