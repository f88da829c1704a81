#pragma once
// What the recorder search page and the camera search page share: the progress strip at the
// page's place in the steps, the found devices' list in the content box under a busy overlay,
// Back, Next and Rescan under the box, and the "no device" line over the list.

#include "controls/furniture/Setup_MessageView.h"
#include "steps/StepPage.h"

#include <QString>

#include <memory>

class ContentBox;
class QLabel;
class QPushButton;
class SetupProgressView;
class tealButtonCellBase;

class SearchStepPage : public StepPage {
    Q_OBJECT
public:
    ~SearchStepPage() override;

    Setup_MessageView* messageView() const { return m_message.get(); }
    QLabel* noDeviceLabel() const { return m_noDevice; }

protected:
    SearchStepPage(StepPageId id, QWidget* parent);

    // The page's own controls from its interface file.
    struct Parts {
        ContentBox* progressBox;
        ContentBox* contentBox;
        QWidget* list;
        int progressPos;
        QLabel* title;
        QPushButton* back;
        QPushButton* next;
        tealButtonCellBase* rescan;
    };
    // Called once the interface file is set up: wires nothing, places the strip, the list and
    // the "no device" line (named noDeviceName, hidden).
    void setUpSearchPage(const Parts& parts, const QString& noDeviceName);

    // The title, the captions of Back, Next and Rescan with their accessible names, the buttons'
    // places (Swedish: backBottom above the bottom edge) and the "no device" line's text.
    void setSearchTexts(const QString& titleKey, int backBottom);

    // The busy overlay over the whole content box, in the given layout.
    void showOverlay(Setup_MessageView::Layout layout);
    void hideOverlay();

    // The "no device" line in the current language, centred above the Back/Next row.
    void placeNoDeviceLabel();
    void showNoDeviceLabel(bool show);

    std::unique_ptr<SetupProgressView> m_progress;
    std::unique_ptr<Setup_MessageView> m_message;

private:
    Parts m_parts{};
    QLabel* m_noDevice = nullptr;
};
