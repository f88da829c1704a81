#pragma once
// The bullet before each camera on the summary page: the teal chevron of the arrow pieces, drawn
// and nothing more. It does nothing when clicked, so it is no control: assistive technology
// finds a picture named by its accessible name (the camera's number), with no action, and Tab
// passes it by.

#include <QWidget>

class SummaryCameraBullet : public QWidget {
    Q_OBJECT
public:
    explicit SummaryCameraBullet(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
