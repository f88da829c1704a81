#pragma once
// The main window's background drawing stage: 1 on the welcome page (the large white disc),
// 0 from the installation page on. Pages reach the background through their window.

class QWidget;

void setWindowBackgroundStage(QWidget* page, int stage);
