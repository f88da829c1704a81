/*
 * Shows the model name and the MAC of the selected recorder in a small window. The constructor
 * builds the widgets and fills in the texts; windowDidLoad fills them again, because the MAC is
 * set between the two. macLine turns the stored MAC into the line shown, and Close ends the window
 * through the base class.
 */
#include "dialogs/DiagMacAddress.h"

#include "ui_DiagMacAddress.h"

#include "controls/base/Palette.h"
#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "dialogs/DialogLook.h"
#include "platform/Product.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"

#include <QStringList>

namespace {
// The y of lbText1, measured from the bottom of the window, in the languages whose text fits
// on fewer lines.
constexpr int kText1BottomY = 270;
}

DiagMacAddress::DiagMacAddress(QWidget* parent)
    : DiagWindowController(parent)
    , m_ui(std::make_unique<Ui::DiagMacAddress>())
{
    m_ui->setupUi(this);
    m_ui->lbText1->setFont(pixelFont(QStringLiteral("Verdana"), 14));
    m_ui->lbDeviceType->setFont(pixelFont(QStringLiteral("Verdana"), 22, true));
    m_ui->lbMAC->setFont(pixelFont(QStringLiteral("Verdana"), 22));
    m_ui->lbMAC->setStyleSheet(formatString(QStringLiteral("QLabel { border: 3px solid %@; border-radius: 3px; }"),
                                            Palette::styleSheetColor(Palette::macAddressFrame())));
    connect(m_ui->btClose, &QPushButton::clicked, this, &DiagMacAddress::onCloseClicked);
    setLanguageText();
}

DiagMacAddress::~DiagMacAddress() = default;

void DiagMacAddress::windowDidLoad()
{
    setLanguageText();
}

QString DiagMacAddress::macLine(const std::optional<QString>& mac)
{
    QString shown;
    // A missing MAC, an empty one and a single blank all count as unknown. Otherwise
    // "00:1a:2b:3c:4d:5e" becomes "001A2B3C4D5E"; groups after the sixth are dropped.
    if (!mac || mac->isEmpty() || *mac == u" ")
        shown = QStringLiteral("xxxxxxxxxxxx");
    else
        shown = mac->split(QLatin1Char(':')).mid(0, 6).join(QString()).toUpper();
    return formatString(QStringLiteral("  MAC:%@"), shown);
}

void DiagMacAddress::setLanguageText()
{
    m_ui->lbText1->setText(L(QStringLiteral("SetupSearch_Diag_Text1")));
    m_ui->lbDeviceType->setText(kModelName);
    m_ui->lbMAC->setText(macLine(m_selectedDevicesMAC));
    m_ui->btClose->setAccessibleName(L(QStringLiteral("Button Close")));
    setWindowTitle(kModelName);

    // The new y comes from the constant and not from the label's current place, so running this
    // twice does not move the label further. Its x, width and height are kept.
    if (traitsFor(activeLanguage()).macTextLowered) {
        const QRect r = m_ui->lbText1->geometry();
        m_ui->lbText1->setGeometry(bottomLeftFrame(height(), r.x(), kText1BottomY, r.width(), r.height()));
    }
}

void DiagMacAddress::onCloseClicked()
{
    undimAndStop();
}
