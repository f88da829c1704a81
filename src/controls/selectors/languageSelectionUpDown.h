#pragma once
// The plain white view of the language menu's scroll entries.

#include <QWidget>

class languageSelectionUpDown : public QWidget {
    Q_OBJECT
public:
    explicit languageSelectionUpDown(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
