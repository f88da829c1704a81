#include "shell/WelcomeView.h"

#include "controls/Fonts.h"
#include "controls/ROZTextFieldCell.h"
#include "lang/HMLocalization.h"
#include "platform/Formatter.h"
#include "platform/NotificationCenter.h"
#include "platform/SendIfAnswers.h"
#include "controls/Localized.h"
#include "lang/LanguageTraits.h"
#include "platform/Product.h"
#include "steps/ShellRequests.h"
#include "controls/StyledText.h"
#include "shell/WindowBackground.h"
#include "ui_WelcomeView.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

const QStringList& WelcomeView::LangName()
{
    // Stored exactly as shown, byte for byte: index 4 begins with the Latin letters "Pycc",
    // index 11 with the Latin capital E, index 19 ends in two U+00E2.
    static const QStringList names = {
        QString::fromUtf8("English"),
        QString::fromUtf8("\xe7\xb9\x81\xe9\xab\x94\xe4\xb8\xad\xe6\x96\x87"),
        QString::fromUtf8("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"),
        QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"),
        QString::fromUtf8("Pycc\xd0\xba\xd0\xb8\xd0\xb9"),
        QString::fromUtf8("Fran\xc3\xa7" "ais"),
        QString::fromUtf8("Deutsch"),
        QString::fromUtf8("Italiano"),
        QString::fromUtf8("Espa\xc3\xb1ol"),
        QString::fromUtf8("\xc4\x8c" "esky"),
        QString::fromUtf8("Dansk"),
        QString::fromUtf8("E\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac"),
        QString::fromUtf8("Suomi"),
        QString::fromUtf8("Hrvatski"),
        QString::fromUtf8("Magyar"),
        QString::fromUtf8("Nederland"),
        QString::fromUtf8("Norsk"),
        QString::fromUtf8("Polski"),
        QString::fromUtf8("Portugu\xc3\xaas"),
        QString::fromUtf8("Rom\xc3\xa2n\xc3\xa2"),
        QString::fromUtf8("Sloven\xc5\xa1\xc4\x8dina"),
        QString::fromUtf8("Svenska"),
    };
    return names;
}

// The page's language list is the localization service's own list of codes.
const QStringList& WelcomeView::LangFile()
{
    return HMLocalization::languageCodes();
}

WelcomeView::WelcomeView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WelcomeView>())
{
    m_ui->setupUi(this);
    setFixedSize(size());

    // The .ui is set up: from here the constructor gives the page its starting texts, looks and state.
    setLanguageText();
    lanArray.clear();
    m_ui->cbSelectLanguage->clear();
    for (const QString& name : LangName()) {
        m_ui->cbSelectLanguage->addItem(name);
        lanArray << name;
    }
    m_ui->cbSelectLanguage->setCurrentIndex(0);
    m_ui->cbSelectLanguage->setAccessibleName(m_ui->lbSelectLanguage->text());
    m_ui->lbSelectLanguage->setBuddy(m_ui->cbSelectLanguage);

    connect(m_ui->btnStart, &QPushButton::clicked, this, &WelcomeView::onStartClicked);
    connect(m_ui->cbSelectLanguage, &QComboBox::activated, this, [this](int) { onLangChanged(); });
}

WelcomeView::~WelcomeView() = default;

void WelcomeView::pageShown()
{
    NotificationCenter::defaultCenter().post(QStringLiteral("changeReminder"), this,
                                             {{QStringLiteral("steps"), QStringLiteral("welcome")}});
    setWindowBackgroundStage(this, 1);
}

void WelcomeView::onStartClicked() { sendIfAnswers(theDelegate, &ShowInstallViewRequest::showInstallView); }

void WelcomeView::onLangChanged()
{
    const int index = m_ui->cbSelectLanguage->currentIndex();
    if (index < 0 || index >= LangFile().size())
        return;
    sendIfAnswers(theDelegate, &SwitchLanguageRequest::switchLanguage, LangFile().at(index));
    setLanguageText();
}

QString WelcomeView::styledWelcomeText(const QString& text, const QString& language, bool* isRich)
{
    const QString phrase = traitsFor(language).welcomeBoldsModelOnly
        ? formatString(QStringLiteral("(%@)"), kModelName)
        : formatString(QStringLiteral("Zarvo NVR (%@)"), kModelName);
    if (!text.contains(phrase)) {
        *isRich = false;
        return text;
    }
    const QColor grey(92, 92, 92);
    const TextStyle base{QStringLiteral("Verdana"), 15, grey, false, false};
    const TextStyle strong{QStringLiteral("Arial Rounded MT Bold"), 15, grey, true, false};
    *isRich = true;
    return styledRichText(text, {TextRun{phrase, strong}}, &base);
}

void WelcomeView::setLanguageText()
{
    m_ui->lbWelcome->setText(L(QStringLiteral("Welcome")));
    m_ui->lbWelcome->setFont(pixelFont(QStringLiteral("Verdana"), 32));
    const QString welcome = formatString(L(QStringLiteral("Welcome_Text1")), kModelName);

    QLabel* select = m_ui->lbSelectLanguage;
    select->setText(L(QStringLiteral("Welcome_SelectLanguage")));
    select->setFont(pixelFont(QStringLiteral("Verdana"), 15));
    select->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    select->adjustSize();
    select->move(m_ui->lbWelcomeText->x() + 2, select->y());
    m_ui->cbSelectLanguage->setAccessibleName(select->text());

    const QString note = formatString(L(QStringLiteral("Welcome_Text2")), kModelName);
    m_ui->lbNoteText->setLanguage(activeLanguage());
    m_ui->lbNoteText->setText(note);

    // The teal face looks its own title up; the accessible name is the caption shown.
    m_ui->btnStart->setText(QStringLiteral("APP_Start"));
    m_ui->btnStart->setAccessibleName(L(QStringLiteral("APP_Start")));

    bool rich = false;
    const QString styled = styledWelcomeText(welcome, activeLanguage(), &rich);
    m_ui->lbWelcomeText->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    m_ui->lbWelcomeText->setText(styled);
}
