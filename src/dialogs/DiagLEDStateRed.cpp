#include "dialogs/DiagLEDStateRed.h"

#include "ui_DiagLEDStateRed.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Fonts.h"
#include "dialogs/DialogLook.h"
#include "platform/Product.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "controls/base/Palette.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"

#include <QMetaMethod>
#include <algorithm>
#include <cmath>

namespace {
// Paragraphs are measured in the default face of unstyled text, which is also their own.
QFont paragraphFont() { return pixelFont(QStringLiteral("Helvetica"), 12); }
}

DiagLEDStateRed::DiagLEDStateRed(QWidget* parent)
    : DiagWindowController(parent)
    , m_ui(std::make_unique<Ui::DiagLEDStateRed>())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    m_ui->lbSubTitle->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    for (QLabel* label : {m_ui->lbText1, m_ui->lbText2, m_ui->lbText3, m_ui->lbText4})
        label->setFont(paragraphFont());
    // The markers and the tip mark are pictures, not controls: never focused, clicked or
    // pressed by Return.
    for (QPushButton* marker : std::initializer_list<QPushButton*>{m_ui->bt1, m_ui->bt2, m_ui->bt3, m_ui->bt4, m_ui->btnTip}) {
        marker->setFocusPolicy(Qt::NoFocus);
        marker->setAutoDefault(false);
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(m_ui->btClose, &QPushButton::clicked, this, &DiagLEDStateRed::onCloseClicked);
    connect(m_ui->btReset, &QPushButton::clicked, this, &DiagLEDStateRed::btReset);
}

DiagLEDStateRed::~DiagLEDStateRed() = default;

void DiagLEDStateRed::windowDidLoad()
{
    setLanguageText();
    for (QAbstractButton* marker : {m_ui->bt1, m_ui->bt2, m_ui->bt3, m_ui->bt4})
        setButtonTitleColor(marker);
}

void DiagLEDStateRed::setButtonTitleColor(QAbstractButton* button)
{
    QPalette pal = button->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::ButtonText, Qt::white);
    button->setPalette(pal);
}

void DiagLEDStateRed::setLanguageText()
{
    const QString title = L(QStringLiteral("Install_Diag_Text1"));
    m_ui->lbTitle->setText(title);
    setWindowTitle(title);
    m_ui->lbSubTitle->setText(formatString(L(QStringLiteral("Install_Diag_Text2")), kModelName));
    m_ui->lbText1->setText(formatString(L(QStringLiteral("Install_Diag_Text3")), kModelName));
    m_ui->lbText2->setText(formatString(L(QStringLiteral("Install_Diag_Text4")), kModelName));
    m_ui->lbText3->setText(formatString(L(QStringLiteral("Install_Diag_Text5")), kModelName));
    m_ui->lbText4->setText(formatString(L(QStringLiteral("Install_Diag_Text6")), kModelName));
    m_ui->btClose->setText(L(QStringLiteral("Button Close")));
    m_ui->btReset->setText(L(QStringLiteral("APP_Reset")));
    // The link is as wide as its word (the .ui's width is the least).
    m_ui->btReset->resize(std::max(80, m_ui->btReset->sizeHint().width()), m_ui->btReset->height());
    // The tip mark stands beside the last paragraph and is spoken as it.
    m_ui->btnTip->setAccessibleName(m_ui->lbText4->text());

    QPalette linkPalette = m_ui->btReset->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        linkPalette.setColor(group, QPalette::ButtonText, Palette::linkBlue());
    m_ui->btReset->setPalette(linkPalette);

    const QLabel* paragraphs[] = {m_ui->lbText1, m_ui->lbText2, m_ui->lbText3, m_ui->lbText4};
    const QFont font = paragraphFont();
    const Measure measure = [&](int n, qreal width) {
        return CellDrawing::measureWrapped(font, paragraphs[n]->text(), width);
    };
    Frames frames = layoutFrames(currentFrames(), measure, activeLanguage());
    const int grow = keepInside(frames, measure, width(), buttonsTop());
    applyFrames(frames);
    if (grow > 0) {
        // The paragraphs need more room than the buttons leave: the dialog grows downwards and
        // the buttons keep their distance from its bottom edge.
        setFixedHeight(height() + grow);
        for (QWidget* button : {static_cast<QWidget*>(m_ui->btReset), static_cast<QWidget*>(m_ui->btClose)})
            button->move(button->x(), button->y() + grow);
    }
}

qreal DiagLEDStateRed::buttonsTop() const
{
    // Bottom-left: the higher of the two buttons' top edges.
    const int H = height();
    return std::max(topLeftToBottomLeft(H, m_ui->btReset->geometry()).bottom(),
                    topLeftToBottomLeft(H, m_ui->btClose->geometry()).bottom());
}

int DiagLEDStateRed::keepInside(Frames& f, const Measure& measure, qreal dialogWidth, qreal buttonsTop)
{
    // Frames are bottom-left: QRectF::bottom() (y + height) is the top edge here.
    constexpr qreal kAir = 4;
    // A title moved down must not cover the subtitle: the subtitle and everything below it move
    // down with it.
    if (f.title.y() < f.subTitle.bottom() + kAir) {
        const qreal shift = f.subTitle.bottom() + kAir - f.title.y();
        f.subTitle.translate(0, -shift);
        for (QRectF& r : f.text)
            r.translate(0, -shift);
        for (QRectF& r : f.marker)
            r.translate(0, -shift);
        f.tip.translate(0, -shift);
    }
    // The tip mark stays inside the dialog: paragraph 4 narrows and wraps instead.
    QRectF& P4 = f.text[3];
    const qreal tipOut = f.tip.right() - (dialogWidth - 8);
    if (tipOut > 0) {
        const qreal top = P4.bottom();
        const qreal margin = P4.width() - measure(3, f.text[0].width()).width();
        const qreal width = P4.width() - tipOut;
        const qreal h = measure(3, width - margin).height();
        P4 = QRectF(P4.x(), top - h - 10, width, h + 10);
        f.tip.moveTo(f.tip.x() - tipOut, P4.y() + 3);
    }
    // What the paragraphs and the tip mark need below the buttons' top edge.
    const qreal lowest = std::min(P4.y() + 10, f.tip.y());
    return std::max(0, int(std::ceil(buttonsTop + kAir - lowest)));
}

DiagLEDStateRed::Frames DiagLEDStateRed::currentFrames() const
{
    const int H = height();
    auto bl = [H](const QWidget* w) { return QRectF(topLeftToBottomLeft(H, w->geometry())); };
    Frames f;
    f.title = bl(m_ui->lbTitle);
    f.subTitle = bl(m_ui->lbSubTitle);
    f.tip = bl(m_ui->btnTip);
    f.text = {bl(m_ui->lbText1), bl(m_ui->lbText2), bl(m_ui->lbText3), bl(m_ui->lbText4)};
    f.marker = {bl(m_ui->bt1), bl(m_ui->bt2), bl(m_ui->bt3), bl(m_ui->bt4)};
    return f;
}

void DiagLEDStateRed::applyFrames(const Frames& f)
{
    const qreal H = height();
    auto place = [H](QWidget* w, const QRectF& r) { w->setGeometry(bottomLeftFrame(H, r).toRect()); };
    place(m_ui->lbTitle, f.title);
    place(m_ui->lbSubTitle, f.subTitle);
    place(m_ui->bt1, f.marker[0]);
    place(m_ui->btnTip, f.tip);
    place(m_ui->lbText1, f.text[0]);
    place(m_ui->lbText2, f.text[1]);
    place(m_ui->lbText3, f.text[2]);
    place(m_ui->lbText4, f.text[3]);
    place(m_ui->bt2, f.marker[1]);
    place(m_ui->bt3, f.marker[2]);
}

DiagLEDStateRed::Frames DiagLEDStateRed::layoutFrames(const Frames& in, const Measure& measure, const QString& lang)
{
    // Frames are bottom-left: QRectF::bottom() (y + height) is the top edge here.
    Frames f = in;
    const LedHelpLayout& nudge = traitsFor(lang).ledHelp;
    const QRectF& S = f.subTitle;
    const QRectF& bt1 = f.marker[0];
    QRectF& P1 = f.text[0];
    QRectF& P2 = f.text[1];
    QRectF& P3 = f.text[2];
    QRectF& P4 = f.text[3];

    // 1. Paragraph 1 hangs from the first marker; measured at its interface-file width.
    const qreal h1 = measure(0, P1.width()).height();
    P1 = QRectF(bt1.right(), bt1.bottom() - h1 - 32, S.width() - 30, h1 + nudge.paragraph1ExtraHeight);

    // 2. Paragraph 2.
    const qreal h2 = measure(1, P1.width()).height();
    P2 = QRectF(P1.x(), P1.y() - h2 - 10, S.width() - 30, h2 + nudge.paragraph2ExtraHeight);

    // 3. Marker 2 beside the top of paragraph 2.
    QRectF& bt2 = f.marker[1];
    bt2.moveTo(P2.x() - bt2.width(), P2.bottom() - bt2.height() + 3);

    // 4. Paragraph 3.
    const qreal h3 = measure(2, P1.width()).height();
    P3 = QRectF(P1.x(), P2.y() - h3 - 25, S.width() - nudge.paragraph3RightInset, h3 + 25);

    // 5. Marker 3.
    QRectF& bt3 = f.marker[2];
    bt3.moveTo(P3.x() - bt3.width(), P3.bottom() - bt3.height() + 4);

    // 6. Paragraph 4, as wide as its text plus a margin.
    const QSizeF m4 = measure(3, P1.width());
    const qreal h4 = m4.height();
    const qreal w4 = m4.width();
    if (nudge.titleY)
        f.title.moveTo(f.title.x(), *nudge.titleY);
    P4 = QRectF(bt1.x() + 9, P3.y() - h4 - nudge.paragraph4Gap, w4 + nudge.paragraph4Margin, h4 + 10);

    // 7. The tip mark at the end of paragraph 4.
    f.tip.moveTo(P4.right() - nudge.tipInset, P4.y() + 3);
    return f;
}

void DiagLEDStateRed::onCloseClicked()
{
    undimAndStop();
}

void DiagLEDStateRed::btReset()
{
    // The main window stays dimmed: the reset instructions open next. An opener that does not
    // open them gets the main window undimmed, so it is never left dimmed.
    stopModal();
    if (isSignalConnected(QMetaMethod::fromSignal(&DiagLEDStateRed::openResetWindow)))
        emit openResetWindow();
    else
        undim();
}
