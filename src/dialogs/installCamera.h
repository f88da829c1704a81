#pragma once
// Help on installing IP cameras: a title, one paragraph, Close.

#include "dialogs/DiagWindowController.h"

#include <memory>

namespace Ui {
class installCamera;
}

class installCamera : public DiagWindowController {
    Q_OBJECT
public:
    explicit installCamera(QWidget* parent = nullptr);
    ~installCamera() override;

    void setLanguageText();

public slots:
    void onCloseClicked();

private:
    std::unique_ptr<Ui::installCamera> m_ui;
};
