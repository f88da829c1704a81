#pragma once
// A window without the system title bar that still takes keyboard input.

#include <QWidget>

class noTitleWindow : public QWidget {
    Q_OBJECT
public:
    explicit noTitleWindow(QWidget* parent = nullptr);
};
