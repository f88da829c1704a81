#include "ShellTestSupport.h"

#include "steps/ShellRequests.h"
#include "shell/WelcomeView.h"

#include <QComboBox>
#include <QLabel>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

TEST(WelcomeView, TheTwentyTwoNamesByteForByteWithTheirCodes)
{
    const char* expected[] = {
        "English", "繁體中文", "简体中文", "日本語", "Pycc\xd0\xba\xd0\xb8\xd0\xb9", "Français", "Deutsch", "Italiano",
        "Español", "Česky", "Dansk", "E\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac", "Suomi", "Hrvatski",
        "Magyar", "Nederland", "Norsk", "Polski", "Português", "Rom\xc3\xa2n\xc3\xa2", "Slovenščina", "Svenska",
    };
    ASSERT_EQ(WelcomeView::LangName().size(), 22);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(WelcomeView::LangName()[i].toUtf8(), QByteArray(expected[i])) << i;
    EXPECT_EQ(WelcomeView::LangFile(), HMLocalization::languageCodes());
    // The mixed-script names start with Latin letters.
    EXPECT_EQ(WelcomeView::LangName()[4].at(0), QLatin1Char('P'));
    EXPECT_EQ(WelcomeView::LangName()[11].at(0), QLatin1Char('E'));
}

namespace {
class FakeShell : public QObject, public SwitchLanguageRequest, public ShowInstallViewRequest {
public:
    void switchLanguage(const QString& code) override
    {
        codes << code;
        useTexts(code, {{QStringLiteral("APP_Start"), QStringLiteral("Start-") + code}});
    }
    void showInstallView() override { ++starts; }
    QStringList codes;
    int starts = 0;
};
} // namespace

TEST(WelcomeView, ChoosingALanguageSwitchesAndRelabels)
{
    useTexts(QStringLiteral("EN"), {});
    WelcomeView page;
    FakeShell shell;
    auto* chooser = child<QComboBox>(&page, "cbSelectLanguage");
    ASSERT_EQ(chooser->count(), 22);
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_FALSE(chooser->accessibleName().isEmpty());

    page.setDelegate(&shell);
    chooser->setCurrentIndex(6);
    page.onLangChanged();
    EXPECT_EQ(shell.codes, QStringList{QStringLiteral("DE")});
    EXPECT_EQ(child<QWidget>(&page, "btnStart")->accessibleName(), QStringLiteral("Start-DE"));
    page.onStartClicked();
    EXPECT_EQ(shell.starts, 1);

    // Without an answering shell nothing is sent, and the texts are applied again all the same.
    QObject deaf;
    page.setDelegate(&deaf);
    chooser->setCurrentIndex(18);
    page.onLangChanged();
    page.onStartClicked();
    EXPECT_EQ(shell.codes.size(), 1);
    EXPECT_EQ(shell.starts, 1);
}

TEST(WelcomeView, StyledWelcomeTextSetsOffTheProductPhraseOnly)
{
    const struct {
        const char* text;
        const char* language;
        bool rich;
        const char* bold; // the piece set in the bold face, when rich
    } cases[] = {
        {"Thanks for the Zarvo NVR (HVQ-540L) & more.", "EN", true, "Zarvo NVR (HVQ-540L)"},
        {"Obrigado pelo NVR Zarvo (HVQ-540L).", "PT", true, "(HVQ-540L)"},
        {"Danke f\xc3\xbcr den NVR (HVQ-540L) <b>.", "DE", false, nullptr}, // phrase missing: plain
        {"Thanks for the HVQ-540L.", "EN", false, nullptr},
    };
    for (const auto& c : cases) {
        bool rich = false;
        const QString text = QString::fromUtf8(c.text);
        const QString out = WelcomeView::styledWelcomeText(text, QString::fromLatin1(c.language), &rich);
        EXPECT_EQ(rich, c.rich) << c.text;
        if (!c.rich) {
            EXPECT_EQ(out, text);
            continue;
        }
        EXPECT_EQ(QTextDocumentFragment::fromHtml(out).toPlainText(), text) << out.toStdString();
        const QString bold = QStringLiteral("font-weight:bold\">") + QString::fromUtf8(c.bold).toHtmlEscaped() + QStringLiteral("</span>");
        EXPECT_TRUE(out.contains(bold)) << out.toStdString();
    }
}

TEST(WelcomeView, NoteAndWelcomeTextsFollowTheLanguage)
{
    useTexts(QStringLiteral("FR"), {{QStringLiteral("Welcome_Text1"), QStringLiteral("Merci <i>%@</i>")},
                                    {QStringLiteral("Welcome_Text2"), QStringLiteral("*Note : %@")}});
    WelcomeView page;
    auto* welcome = child<QLabel>(&page, "lbWelcomeText");
    EXPECT_EQ(welcome->textFormat(), Qt::PlainText); // outside markup is never rendered
    EXPECT_EQ(welcome->text(), QStringLiteral("Merci <i>HVQ-540L</i>"));
    EXPECT_EQ(child<QLabel>(&page, "lbNoteText")->text(), QStringLiteral("*Note : HVQ-540L"));
    auto* select = child<QLabel>(&page, "lbSelectLanguage");
    EXPECT_EQ(select->x(), welcome->x() + 2);
    useTexts(QStringLiteral("EN"), {});
}
