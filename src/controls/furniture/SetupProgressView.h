#pragma once
// The progress strip: eleven pictures in a row, one per position of the wizard; positions up to
// and including the current one show their lit picture. Every page with a strip has its own.

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <memory>

class QLabel;
namespace Ui {
class SetupProgressView;
}

class SetupProgressView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPositions = 11;

    explicit SetupProgressView(QWidget* parent = nullptr);
    ~SetupProgressView() override;

    // Lights positions 0..p; values outside 0..10 change nothing.
    void setProgressPos(int p);

    const QList<QLabel*>& imageArray() const { return m_imageArray; }
    const QList<QPixmap>& imageOnArray() const { return m_imageOnArray; }
    const QList<QPixmap>& imageOffArray() const { return m_imageOffArray; }

private:
    std::unique_ptr<Ui::SetupProgressView> m_ui;
    int m_progress = 0;
    QList<QLabel*> m_imageArray;
    QList<QPixmap> m_imageOnArray;
    QList<QPixmap> m_imageOffArray;
};
