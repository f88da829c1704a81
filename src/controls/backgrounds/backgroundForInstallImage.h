#pragma once
// An installation picture. With a non-zero installStep it sits on a white rounded card (corner radius 10) with a thin grey outline; with 0 the bare picture is drawn.

#include <QLabel>

class backgroundForInstallImage : public QLabel {
    Q_OBJECT
public:
    explicit backgroundForInstallImage(QWidget* parent = nullptr);

    int installStep() const { return m_installStep; }
    // Stored only; the next redraw uses it.
    void setInstallStep(int step) { m_installStep = step; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_installStep = 0;
};
