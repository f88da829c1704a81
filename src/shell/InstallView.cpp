/*
 * Leads through the hardware installation, one pictured step at a time. m_installSteps and
 * m_installSteps_620 hold the position; the navigation methods change them and then call
 * changeInstallImage(), which redraws the page from them, so a changed number shows only after
 * that call. A timer cycles the disk insertion pictures. The LED dialog and the reset dialog can
 * each ask for the other, and these requests come back here as slots that wait before opening the
 * next dialog.
 */
#include "shell/InstallView.h"

#include "controls/base/Fonts.h"
#include "controls/backgrounds/backgroundForInstallImage.h"
#include "dialogs/DiagLEDStateRed.h"
#include "dialogs/DiagReset.h"
#include "dialogs/DialogRunner.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"
#include "platform/Resources.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "platform/Product.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/base/StyledText.h"
#include "shell/WindowBackground.h"
#include "ui_InstallView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <iterator>

namespace {
// An empty name clears the label. changeInstallImage() relies on this, because it takes a null
// pixmap as the sign that a side picture is not loaded.
void setPicture(QLabel* view, const QString& name)
{
    view->setPixmap(name.isEmpty() ? QPixmap() : Resources::pixmap(name));
}

const QColor kTextGrey(114, 114, 114);
} // namespace

InstallView::InstallView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::InstallView>())
    , m_progress(std::make_unique<SetupProgressView>())
{
    m_ui->setupUi(this);
    setFixedSize(size());

    m_hdSetupTimer.setInterval(1000);
    connect(&m_hdSetupTimer, &QTimer::timeout, this, &InstallView::hdSetupImage);
    connect(m_ui->btnNext, &QPushButton::clicked, this, &InstallView::onNextClicked);
    connect(m_ui->btnBack, &QPushButton::clicked, this, &InstallView::onBackClicked);
    connect(m_ui->btnTip, &QPushButton::clicked, this, &InstallView::onTipClicked);

    // The form's own button places are kept here because pageShown() moves the buttons for some
    // languages and has to be able to put them back.
    m_backFrame = m_ui->btnBack->geometry();
    m_nextFrame = m_ui->btnNext->geometry();

    m_installSteps = 0;
    m_ui->boxProgress->setContentView(m_progress.get());
    m_progress->setProgressPos(1);
}

InstallView::~InstallView() = default;

void InstallView::setTimings(int dialogDelayMs, int animationMs)
{
    m_dialogDelayMs = dialogDelayMs;
    m_hdSetupTimer.setInterval(animationMs);
}

void InstallView::setTitle(const QString& key)
{
    const TextStyle style{QStringLiteral("Verdana"), 32, QColor(), false, false};
    m_ui->lbTitle->setTextFormat(Qt::RichText);
    m_ui->lbTitle->setText(styledRichTextRanges(L(key), {}, &style));
}

void InstallView::setStepText(const QString& key)
{
    const TextStyle style{QStringLiteral("Verdana"), 16, QColor(), false, false};
    m_ui->lbTip1->setTextFormat(Qt::RichText);
    m_ui->lbTip1->setText(styledRichTextRanges(formatString(L(key), kModelName), {}, &style));
}

void InstallView::setLanguageText()
{
    setTitle(QStringLiteral("Install_Title2"));
    m_ui->btnBack->setText(L(QStringLiteral("APP_Back")));
    m_ui->btnNext->setText(L(QStringLiteral("APP_Next")));
    m_ui->btnTip->setAccessibleName(L(QStringLiteral("Help LED Status")));
}

void InstallView::pageShown()
{
    setLanguageText();
    // Both branches set the places, since the language may have changed since the last visit and
    // the buttons may still stand where the other branch put them.
    if (traitsFor(activeLanguage()).ownButtonPlaces) {
        m_ui->btnBack->setGeometry(bottomLeftFrame(height(), 267, 31, 132, 36));
        m_ui->btnNext->setGeometry(bottomLeftFrame(height(), 442, 31, 132, 36));
    } else {
        m_ui->btnBack->setGeometry(m_backFrame);
        m_ui->btnNext->setGeometry(m_nextFrame);
    }
    m_ui->installImage->hide();
    m_hdImage = 0;
    // Steps 1 and 2 are not resumed as they were left: step 1 falls back to step 0, and step 2
    // moves on to step 3 with sub-step 1. Steps 0 and 3 stay, so a return from the setup steps
    // finds step 3 again.
    if (m_installSteps == 1) {
        m_installSteps = 0;
        m_installSteps_620 = 0;
    } else if (m_installSteps == 2) {
        m_installSteps = 3;
        m_installSteps_620 = 1;
    }
    // Overrides the choice above and opens the page at the disk insertion, which is step 1 with
    // sub-step 0. The value is not cleared here, so it holds for later visits until it is set to
    // something else.
    if (installStepsForced == 1) {
        m_installSteps = 1;
        m_installSteps_620 = 0;
    }
    changeInstallImage();
    setWindowBackgroundStage(this, 0);
}

void InstallView::postSteps(const QString& name)
{
    emit changeReminder(name);
}

namespace {
// The side pictures of a step (the main picture is installImage).
enum class SidePictures { HddAndRouter, Cables, Leds, None };

// What one installation step shows. A null text is the step's own text with its quoted Next word
// (showStep3Text); an animated step cycles the disk insertion pictures instead of one picture.
struct InstallStepLook {
    const char* picture;
    bool animated;
    bool mainPictureShown;
    int mainPictureStep;
    SidePictures side;
    const char* title;
    const char* text;
    const char* announced;
};

// Steps 0 to 3; step 1 has two looks: the power picture, or the disk insertion of sub-step 0.
constexpr InstallStepLook kInstallSteps[] = {
    {"install_hddAndRouter.png", false, false, 0, SidePictures::HddAndRouter, "Install_Title2", "Install_Text0_540L", "install0"},
    {"1_power.png", false, true, 1, SidePictures::None, "Install_Title", "Install_Text1", "install1"},
    {"", false, true, 1, SidePictures::Cables, "Install_Title", "Install_Text2", "install2"},
    {"white.png", false, true, 1, SidePictures::Leds, "Install_Title", nullptr, "install3"},
};
// The picture is null because changeInstallImage() reads that field only for looks that are not
// animated.
constexpr InstallStepLook kDiskInsertion{nullptr, true, true, 1, SidePictures::None, "Install_Title3", "Install_Text1.1", "install1"};
} // namespace

// Redraws pictures, title, text, progress and step name from one table row. The step number is the
// index into kInstallSteps, so the order of the rows is the order of the steps; a number outside
// the table leaves the page as it is.
void InstallView::changeInstallImage()
{
    if (m_installSteps < 0 || m_installSteps >= int(std::size(kInstallSteps)))
        return;
    // Step 1 with sub-step 0 takes kDiskInsertion; step 1 with sub-step 1 takes row 1, the power
    // picture. The sub-step has no effect on the other steps.
    const InstallStepLook& look =
        m_installSteps == 1 && m_installSteps_620 == 0 ? kDiskInsertion : kInstallSteps[m_installSteps];
    Ui::InstallView& u = *m_ui;
    u.lbTip1->show();

    u.installImage->setVisible(look.mainPictureShown);
    if (look.animated) {
        // Entering the disk insertion replaces a running animation; on the power picture a
        // running one ends at its next tick.
        m_hdSetupTimer.stop();
        // The current picture is set at once, because the timer brings its first change only after
        // a full interval. m_hdImage counts from 0 and the file names from 1, so 0 shows
        // 540L_HD1.png.
        setPicture(u.installImage, formatString(QStringLiteral("540L_HD%d.png"), m_hdImage + 1));
        m_hdSetupTimer.start();
    } else {
        setPicture(u.installImage, QString::fromLatin1(look.picture));
    }
    u.installImage->setInstallStep(look.mainPictureStep);

    // Only the pictures on screen are held (each is a few hundred kB once decoded).
    const struct {
        QLabel* view;
        const char* picture;
        SidePictures side;
    } sidePictures[] = {
        {u.installImage_Router, "install_router.png", SidePictures::HddAndRouter},
        {u.installImage_HardDrive, "install_hdd.png", SidePictures::HddAndRouter},
        {u.SW620InstallImage_Left, "install_cable_lan.png", SidePictures::Cables},
        {u.SW620InstallImage_Right, "install_cable_power.png", SidePictures::Cables},
        {u.SW620InstallImage_Left2, "install_led_front.png", SidePictures::Leds},
        {u.SW620InstallImage_Right2, "install_led_green.png", SidePictures::Leds},
        {u.SW620InstallImage_Right2_1, "install_led_red.png", SidePictures::Leds},
    };
    // A picture is touched only when its wanted state differs from its present one: shown with a
    // null pixmap loads it, hidden with a pixmap clears it. A picture that stays on screen is not
    // decoded again.
    for (const auto& side : sidePictures) {
        const bool shown = look.side == side.side;
        if (shown != !side.view->pixmap().isNull())
            setPicture(side.view, shown ? QString::fromLatin1(side.picture) : QString());
        side.view->setVisible(shown);
    }
    if (look.side == SidePictures::Cables) {
        u.SW620InstallImage_Left->setInstallStep(0);
        u.SW620InstallImage_Right->setInstallStep(0);
    }
    if (look.side == SidePictures::HddAndRouter) {
        u.SW620InstallTextField_Left->hide();
        u.SW620InstallTextField_Right->hide();
    }

    setTitle(QString::fromLatin1(look.title));
    if (look.text) {
        setStepText(QString::fromLatin1(look.text));
        u.btnTip->hide();
    } else {
        showStep3Text();
    }
    m_progress->setProgressPos(m_installSteps);
    postSteps(QString::fromLatin1(look.announced));
}

// Shows the text of step 3 with the Next word set in bold, then puts the tip button behind it. If
// quoteWord() reports no place for the word, at is -1 and the label gets the unquoted text as
// plain text.
void InstallView::showStep3Text()
{
    const QString text = formatString(L(QStringLiteral("Install_Text3")), kModelName);
    const QString word = L(QStringLiteral("APP_Next2"));
    const LanguageTraits& traits = traitsFor(activeLanguage());
    const QuotedText quotedText = quoteWord(text, word);
    const QString& quoted = quotedText.text;
    const qsizetype at = quotedText.places.isEmpty() ? -1 : quotedText.places.first().word;

    const QFont textFont = pixelFont(QStringLiteral("Verdana"), 16);
    QLabel* label = m_ui->lbTip1;
    if (at >= 0) {
        const TextStyle base{QStringLiteral("Verdana"), 16, kTextGrey, false, false};
        const TextStyle bold{QStringLiteral("Verdana"), 13, kTextGrey, true, false};
        label->setTextFormat(Qt::RichText);
        label->setText(styledRichTextRanges(quoted, {TextRange{at, word.size(), bold}}, &base));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setFont(textFont);
        label->setText(text);
    }

    // The tip button follows the text's single line.
    const QFontMetrics metrics(textFont);
    // The width is that of the whole text on one line in the regular 16 pixel font, even if the
    // label wraps it or shows a word in bold. The language decides whether the quotes count.
    const QString measured = traits.installTipMeasuresUnquoted ? text : quoted;
    const int w = metrics.horizontalAdvance(measured);
    const int h = metrics.height();
    QPushButton* tip = m_ui->btnTip;
    int x = label->x() + w + 15;
    // The text wraps inside its label; keep the button on the page.
    x = qMin(x, width() - tip->width() - 10);
    // With installTipRaise at 0 the button's lower edge lies one line height below the label's
    // top; a raise of 3 lifts it by 3 pixels. For a label at y 100, a line of 20 and a button of
    // 24, y is 96, or 93 with that raise. A negative result is held at the page's top edge.
    const int y = label->y() + h - tip->height() - traits.installTipRaise;
    tip->move(x, qMax(0, y));
    tip->show();
}

void InstallView::hdSetupImage()
{
    // The timer is not stopped where the sub-step changes, so the tick itself checks whether the
    // disk insertion is over. Stopping before setPicture() keeps a late tick from replacing the
    // power picture.
    if (m_installSteps_620 != 0) {
        m_hdSetupTimer.stop();
        return;
    }
    // The animation waits while a dialog is up.
    if (ModalGate::instance().modalRunActive())
        return;
    // Runs 0, 1, 2 and back to 0, which shows the files 1, 2, 3 and 1 again.
    m_hdImage = (m_hdImage + 1) % 3;
    setPicture(m_ui->installImage, formatString(QStringLiteral("540L_HD%d.png"), m_hdImage + 1));
}

// Written as step/sub-step, the way forward is 0, 1/0, 1/1, 2, 3. From 1/1 the sub-step becomes 2,
// which is turned into step 2 with the sub-step put back to 1; that 1 is what lets Back from step
// 2 land on 1/1.
void InstallView::goToNextStep()
{
    if (m_installSteps == 1)
        ++m_installSteps_620;
    else
        ++m_installSteps;
    if (m_installSteps == 1 && m_installSteps_620 > 1) {
        m_installSteps_620 = 1;
        ++m_installSteps;
    }
    // The step is held at 3 before the signal goes out, so the page stands on a valid step when
    // the user comes back from the setup steps.
    if (m_installSteps > 3) {
        m_installSteps = 3;
        changeInstallImage();
        emit showSetupView();
    } else {
        changeInstallImage();
    }
}

void InstallView::onNextClicked()
{
    if (m_installSteps == 2)
        retryCheckInternet();
    else
        goToNextStep();
}

// Takes the way of goToNextStep() backwards: step 2 goes to 1/1, then 1/0, then 0. From 1/0 the
// sub-step becomes -1, which is turned into step 0 with sub-step 0.
void InstallView::onBackClicked()
{
    if (m_installSteps == 1)
        --m_installSteps_620;
    else
        --m_installSteps;
    if (m_installSteps == 1 && m_installSteps_620 < 0) {
        m_installSteps_620 = 0;
        --m_installSteps;
    }
    // Back from step 0 leaves the page. Nothing is redrawn, and the step returns to 0 so that the
    // next visit begins there.
    if (m_installSteps < 0) {
        emit showWelcomeView();
        m_installSteps = 0;
    } else {
        changeInstallImage();
    }
}

bool InstallView::event(QEvent* event)
{
    // Taken out of its box, the page lets its pictures go; pageShown() puts them back.
    if (event->type() == QEvent::ParentChange && !parentWidget()) {
        // Clearing the side pictures also prepares their return: changeInstallImage() loads them
        // again just because it finds null pixmaps.
        const Ui::InstallView& u = *m_ui;
        for (QLabel* view : {static_cast<QLabel*>(u.installImage), u.installImage_Router, u.installImage_HardDrive,
                             static_cast<QLabel*>(u.SW620InstallImage_Left), static_cast<QLabel*>(u.SW620InstallImage_Right),
                             u.SW620InstallImage_Left2, u.SW620InstallImage_Right2, u.SW620InstallImage_Right2_1})
            view->setPixmap(QPixmap());
    }
    return QWidget::event(event);
}

void InstallView::mousePressEvent(QMouseEvent* event) { m_drag.press(this, event); }

void InstallView::mouseMoveEvent(QMouseEvent* event) { m_drag.move(this, event); }

void InstallView::onTipClicked() { openDiagLEDStateRed(); }

// The dialog that asks for the next one has ended its modal run but is still on its way out:
// the next one opens a moment later, once no modal run is up.
void InstallView::openResetWindow()
{
    // With this page as the context object, the call is dropped if the page is destroyed during
    // the delay.
    QTimer::singleShot(m_dialogDelayMs, this, [this] {
        ModalGate::instance().whenNoModalRun(this, [this] { ToOpenResetWindow(); });
    });
}

// The way back from the reset dialog to the LED dialog, with the same wait as in
// openResetWindow().
void InstallView::reOpenDiagLEDStateRED()
{
    QTimer::singleShot(m_dialogDelayMs, this, [this] {
        ModalGate::instance().whenNoModalRun(this, [this] { openDiagLEDStateRed(); });
    });
}

void InstallView::NoteResettingClicked()
{
    // Start over from the very beginning, the disk insertion included.
    m_installSteps = 0;
    // No redraw is needed here, since pageShown() draws the page from these numbers on the next
    // visit.
    m_installSteps_620 = 0;
    emit showWelcomeView();
}

// This wait is fixed; setTimings() does not change it.
void InstallView::toRetry() { QTimer::singleShot(500, this, &InstallView::retryCheckInternet); }

void InstallView::toSkip() { goToNextStep(); }

// The dialog is held in a member beyond its modal run, so the pointer from ledDialog() can still
// be used afterwards, but only until the next opening replaces the dialog.
void InstallView::openDiagLEDStateRed()
{
    // A new dialog each time; the previous one is let go only now.
    p = std::make_unique<DiagLEDStateRed>(window());
    connect(p.get(), &DiagLEDStateRed::openResetWindow, this, &InstallView::openResetWindow);
    DialogRunner::runModal(p.get(), DialogRunner::mainWindow());
}

void InstallView::ToOpenResetWindow()
{
    // Unlike the LED dialog, this one is a local and ends with the call. Its wish to reopen the
    // LED dialog is therefore only scheduled by the connected slot and carried out later.
    DiagReset reset(window());
    connect(&reset, &DiagReset::reOpenDiagLEDStateRED, this, &InstallView::reOpenDiagLEDStateRED);
    connect(&reset, &DiagReset::NoteResettingClicked, this, &InstallView::NoteResettingClicked);
    DialogRunner::runModal(&reset, DialogRunner::mainWindow());
}
