// Pictures of every control set for looking at by eye. Runs only when WIZARD_SCREENSHOT_DIR
// names a folder; each picture is written there per language.

#include "controls/AMDarkButtonCell.h"
#include "Screenshots.h"
#include "controls/ROZTextFieldCell.h"
#include "controls/arrowLeftButtonCell.h"
#include "controls/arrowRightButtonCell.h"
#include "controls/backButtonCell.h"
#include "controls/backgroundForInstallImage.h"
#include "controls/cancelButtonCell.h"
#include "controls/diagCloseButtonCell.h"
#include "controls/endButtonCell.h"
#include "controls/greyView.h"
#include "controls/hddRaidInfoTextFieldCell.h"
#include "controls/languageSelectionTableCellView.h"
#include "controls/languageSelectionTableRowView.h"
#include "controls/languageSelectionView.h"
#include "controls/loadingGreyBackground.h"
#include "controls/loadingView.h"
#include "controls/macAddressTextFieldCell.h"
#include "controls/mainWindowFirstButtonCell.h"
#include "controls/mainWindowMiddleButtonCell.h"
#include "controls/metaView.h"
#include "controls/myzarvoServiceEulaCloseButton.h"
#include "controls/myzarvoServiceEulaTextView.h"
#include "controls/myzarvoServiceEulaView.h"
#include "controls/nextButtonCell.h"
#include "controls/numberButtonCell.h"
#include "controls/okButtonCell.h"
#include "controls/pinkBackgroundwarningMessage.h"
#include "controls/pinkBackgroundwarningMessage2.h"
#include "controls/pinkBackgroundwarningMessage3.h"
#include "controls/reFreshButton.h"
#include "controls/rescanButtonCell.h"
#include "controls/retryAndSkipButtonCell.h"
#include "controls/skipButtonCell.h"
#include "controls/stepNumberButtonCell.h"
#include "controls/stepTextFieldCell.h"
#include "controls/stepsView.h"
#include "controls/summaryInotextfield.h"
#include "controls/summaryTextFieldCell2.h"
#include "controls/summayTextFieldCell.h"
#include "controls/supplyButtonCell.h"
#include "controls/underlineTableViewCell.h"
#include "controls/warningMessageTextFieldCell.h"
#include "controls/windowBackground.h"
#include "controls/windowBackground2.h"
#include "controls/windowCloseButtonCell.h"
#include "controls/windowMiniButtonCell.h"
#include "controls/RoundWindow.h"
#include "controls/appRoundedCornerView.h"
#include "lang/HMLocalization.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

// The picture tests of this folder share one suite name.
using Screenshots = ScreenshotTest;

namespace {

template <typename T>
T* put(QWidget* parent, QRect frame, const QString& text = {})
{
    auto* w = new T(parent);
    w->setGeometry(frame);
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLabel, T>)
        if (!text.isNull())
            w->setText(text);
    return w;
}

void caption(QWidget* parent, int y, const QString& text)
{
    auto* l = put<QLabel>(parent, QRect(10, y, 400, 16), text);
    l->setFont(pixelFont("Verdana", 10));
}

std::unique_ptr<QWidget> controlSheet()
{
    auto sheet = std::make_unique<QWidget>();
    sheet->resize(1000, 760);
    sheet->setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(pal);
    QWidget* s = sheet.get();

    caption(s, 4, "teal action buttons (enabled, then disabled)");
    for (bool enabled : {true, false}) {
        const int y = enabled ? 22 : 70;
        QList<QPushButton*> row{put<nextButtonCell>(s, {10, y, 120, 40}), put<backButtonCell>(s, {140, y, 120, 40}),
                                put<skipButtonCell>(s, {270, y, 120, 40}), put<rescanButtonCell>(s, {400, y, 120, 40}),
                                put<okButtonCell>(s, {530, y, 100, 40}), put<cancelButtonCell>(s, {640, y, 100, 40}),
                                put<retryAndSkipButtonCell>(s, {750, y, 110, 40}, "Try_again")};
        for (auto* b : row)
            b->setEnabled(enabled);
    }
    caption(s, 116, "dark (normal, pressed, disabled), apply, refresh");
    put<AMDarkButtonCell>(s, {10, 134, 120, 40}, "Close");
    put<AMDarkButtonCell>(s, {140, 134, 120, 40}, "Pressed")->setDown(true);
    put<AMDarkButtonCell>(s, {270, 134, 120, 40}, "Disabled")->setEnabled(false);
    put<supplyButtonCell>(s, {400, 134, 120, 40});
    put<reFreshButton>(s, {530, 140, 100, 26}, "Refresh");
    put<reFreshButton>(s, {640, 140, 100, 26}, "Disabled")->setEnabled(false);

    caption(s, 186, "title row, window buttons, dialog close");
    put<mainWindowFirstButtonCell>(s, {10, 204, 110, 30}, "Manual");
    put<mainWindowMiddleButtonCell>(s, {120, 204, 110, 30}, "Quick Guide");
    auto* hovered = put<mainWindowMiddleButtonCell>(s, {230, 204, 110, 30}, "Support");
    QFont f = hovered->font();
    f.setUnderline(true);
    hovered->setFont(f);
    put<windowMiniButtonCell>(s, {360, 204, 30, 30});
    put<windowCloseButtonCell>(s, {392, 204, 30, 30});
    put<windowCloseButtonCell>(s, {424, 204, 30, 30})->setDown(true);
    put<diagCloseButtonCell>(s, {470, 204, 30, 30});

    caption(s, 246, "step pieces");
    put<stepsView>(s, {10, 264, 60, 60});
    put<stepTextFieldCell>(s, {80, 270, 60, 30}, "3/10");
    put<numberButtonCell>(s, {160, 264, 40, 40}, "1");
    put<stepNumberButtonCell>(s, {210, 264, 30, 30}, "2");
    put<endButtonCell>(s, {260, 264, 40, 40});
    put<arrowLeftButtonCell>(s, {310, 264, 40, 40});
    put<arrowRightButtonCell>(s, {360, 264, 40, 40});

    caption(s, 336, "label cells");
    put<summaryInotextfield>(s, {10, 354, 180, 40}, "Summary box");
    put<pinkBackgroundwarningMessage>(s, {200, 354, 220, 40}, "Pink warning, left 42 free");
    put<pinkBackgroundwarningMessage2>(s, {430, 354, 180, 40}, "Pink warning 2");
    put<pinkBackgroundwarningMessage3>(s, {620, 354, 180, 40}, "Pink warning 3");
    put<hddRaidInfoTextFieldCell>(s, {10, 404, 300, 50}, "Disk 1: 2 TB, ready");
    put<summayTextFieldCell>(s, {320, 404, 160, 24}, "Left summary");
    put<summaryTextFieldCell2>(s, {490, 404, 160, 24}, "Right summary");
    put<macAddressTextFieldCell>(s, {660, 404, 160, 30}, "  MAC:001B2C3D4E5F");
    put<warningMessageTextFieldCell>(s, {10, 460, 300, 50}, "Indented warning text");
    put<underlineTableViewCell>(s, {320, 460, 160, 24}, "Underlined cell");

    caption(s, 516, "note cell (EN, FR, unknown code)");
    const char* langs[] = {"EN", "FR", "xx"};
    for (int i = 0; i < 3; ++i) {
        auto* note = put<ROZTextFieldCell>(s, {10 + i * 330, 534, 320, 60},
                                           "*Note: choose the language of the wizard; it can be changed later.");
        note->setLanguage(langs[i]);
    }

    caption(s, 604, "language views, backgrounds, overlays, cards");
    put<languageSelectionView>(s, {10, 622, 120, 28});
    put<languageSelectionView>(s, {10, 650, 120, 28})->setHighlighted(true);
    put<languageSelectionTableCellView>(s, {140, 622, 120, 28});
    auto* cell = put<languageSelectionTableCellView>(s, {140, 650, 120, 28});
    cell->setMouseEntered(1);
    auto* row = put<languageSelectionTableRowView>(s, {270, 622, 120, 28});
    row->setSelected(true);
    auto* bg2 = put<windowBackground2>(s, {400, 622, 140, 100});
    bg2->setWelViewStage(1);
    put<windowBackground>(s, {550, 622, 100, 100});
    auto* veil = put<metaView>(s, {660, 622, 60, 100});
    put<loadingView>(veil, {0, 0, 60, 50});
    put<loadingGreyBackground>(s, {730, 622, 80, 60});
    put<greyView>(s, {820, 622, 60, 60});
    put<backgroundForInstallImage>(s, {890, 622, 80, 60})->setInstallStep(1);
    auto* eula = put<myzarvoServiceEulaView>(s, {10, 690, 380, 64});
    auto* text = put<myzarvoServiceEulaTextView>(eula, {8, 8, 280, 48});
    text->setPlainText("Terms of the cloud service ...");
    put<myzarvoServiceEulaCloseButton>(eula, {296, 16, 76, 30}, "Close");
    put<appRoundedCornerView>(s, {400, 730, 100, 26});
    return sheet;
}

TEST_F(Screenshots, ControlSets)
{
    for (const QString& language : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(language);
        auto sheet = controlSheet();
        sheet->show();
        EXPECT_TRUE(sheet->grab().save(dir + "/controls-" + language + ".png"));

        RoundWindow bubble;
        bubble.resize(300, 220);
        auto* content = new QLabel("Round window content");
        content->setAlignment(Qt::AlignCenter);
        bubble.setContentView(content);
        bubble.show();
        EXPECT_TRUE(bubble.grab().save(dir + "/roundwindow-" + language + ".png"));
    }
}

} // namespace
