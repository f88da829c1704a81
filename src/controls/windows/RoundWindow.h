#pragma once
// A borderless, transparent window whose content sits inside a speech-bubble frame view,
// 5 points in from every edge.

#include <QPointer>
#include <QWidget>

class RoundWindowFrameView;

class RoundWindow : public QWidget {
    Q_OBJECT
public:
    explicit RoundWindow(QWidget* parent = nullptr);

    void setContentView(QWidget* view);
    // The view last set, never the frame view.
    QWidget* contentView() const { return m_childContentView; }
    RoundWindowFrameView* frameView() const { return m_frameView; }
    // Sizes the window so that the content view gets the given size.
    void setContentSize(const QSize& size);

    static QRect contentRectForFrameRect(const QRect& frame);
    static QRect frameRectForContentRect(const QRect& content);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutFrame();

    RoundWindowFrameView* m_frameView = nullptr;
    QPointer<QWidget> m_childContentView;
};
