#pragma once
// The grey corner badge behind the step counter: the lower-right half of the area it draws,
// cut by the diagonal from top-right to bottom-left; transparent elsewhere.

#include <QString>
#include <QWidget>

class stepsView : public QWidget {
    Q_OBJECT
public:
    explicit stepsView(QWidget* parent = nullptr);

    // Stored only; the drawing does not show it.
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};
