/*
 * Sets up a search page's furniture, renews its texts, and switches the busy overlay and the
 * empty-list line on and off. A derived page calls setUpSearchPage first: it keeps the given
 * controls in m_parts and creates m_noDevice, which the texts, the overlay and the line then use
 * without a null check. setSearchTexts can follow whenever the language's words have to be fetched
 * again.
 */
#include "steps/SearchStepPage.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "controls/buttons/tealButtonCellBase.h"
#include "controls/furniture/ContentBox.h"
#include "controls/furniture/SetupProgressView.h"
#include "platform/Frames.h"
#include "steps/StepCommon.h"

#include <QLabel>
#include <QPushButton>

SearchStepPage::SearchStepPage(StepPageId id, QWidget* parent)
    : StepPage(id, parent)
    , m_progress(std::make_unique<SetupProgressView>())
    , m_message(std::make_unique<Setup_MessageView>())
{
}

// Defined here because the header only forward-declares SetupProgressView, and the unique_ptr
// needs the complete type to delete it.
SearchStepPage::~SearchStepPage() = default;

void SearchStepPage::setUpSearchPage(const Parts& parts, const QString& noDeviceName)
{
    m_parts = parts;
    rememberBackAndNext(parts.back, parts.next);
    parts.progressBox->setContentView(m_progress.get());
    m_progress->setProgressPos(parts.progressPos);
    parts.contentBox->setContentView(parts.list);

    m_noDevice = new QLabel(this);
    m_noDevice->setObjectName(noDeviceName);
    m_noDevice->setTextFormat(Qt::PlainText);
    m_noDevice->setFont(pixelFont(QStringLiteral("Verdana"), 16));
    QPalette pal = m_noDevice->palette();
    pal.setColor(QPalette::WindowText, QColor(0x7E, 0xD3, 0xE9));
    m_noDevice->setPalette(pal);
    m_noDevice->setTextInteractionFlags(Qt::NoTextInteraction);
    placeNoDeviceLabel();
    m_noDevice->hide();
}

void SearchStepPage::setSearchTexts(const QString& titleKey, int backBottom)
{
    setStepTitle(m_parts.title, titleKey);
    m_parts.back->setText(L(QStringLiteral("APP_Back")));
    m_parts.next->setText(L(QStringLiteral("APP_Next")));
    m_parts.rescan->setText(L(QStringLiteral("APP_Rescan")));
    // The caption is set before the width is fitted to it, and the width is settled before
    // keepClearOfBackAndNext takes the button.
    fitCaptionWidth(m_parts.rescan);
    for (QPushButton* b : std::initializer_list<QPushButton*>{m_parts.back, m_parts.next, m_parts.rescan})
        b->setAccessibleName(b->text());
    placeBackAndNext(backBottom);
    keepClearOfBackAndNext(m_parts.rescan, m_parts.back, m_parts.next);
    placeNoDeviceLabel();
}

void SearchStepPage::showOverlay(Setup_MessageView::Layout layout)
{
    m_message->setSteps(layout);
    // Sized first: the overlay lays itself out for its size when it is put on screen.
    m_message->setGeometry(m_parts.contentBox->rect());
    addSubviewShown(m_parts.contentBox, m_message.get());
    m_message->show();
    m_message->raise();
}

void SearchStepPage::hideOverlay() { m_message->hide(); }

void SearchStepPage::placeNoDeviceLabel()
{
    m_noDevice->setText(L(QStringLiteral("APP_NODevice")));
    m_noDevice->setAccessibleName(m_noDevice->text());
    m_noDevice->adjustSize();
    m_noDevice->move((width() - m_noDevice->width()) / 2, height() - 254 - m_noDevice->height());
}

void SearchStepPage::showNoDeviceLabel(bool show)
{
    placeNoDeviceLabel();
    m_noDevice->setVisible(show);
    if (show)
        m_noDevice->raise();
}
