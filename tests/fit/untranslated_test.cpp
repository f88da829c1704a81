// Every visible text of every page state, dialog and alert comes from the language files: shown in a
// language other than English, no text may equal the English text the same control shows in
// the same state, unless it is the same in both languages by nature (a model or a protocol
// name, a number). One test per language, so that they run side by side.
#include "TextFit.h"
#include "DialogScreens.h"

#include "PageScenes.h"
#include "StepTestSupport.h"
#include "WidgetKit.h"

#include "controls/base/Fonts.h"
#include "shell/AppDelegate.h"
#include "shell/EulaView.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/WelcomeView.h"

#include <QCheckBox>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Texts that read the same in every language: the product's and the service's names.
const QStringList kSameInEveryLanguage{
    QStringLiteral("HVQ-540L"),
    QStringLiteral("HVQ-540L Setup Wizard"),
    QStringLiteral("Setup Wizard"),
    QStringLiteral("Zarvo"),
    QStringLiteral("myZarvo"),
    QStringLiteral("Zarvo NVR (HVQ-540L)"),
    QStringLiteral("MAC:xxxxxxxxxxxx"),
};

// Words several languages share with English (Danish, Dutch, German, Italian, Norwegian,
// Portuguese, Romanian, Spanish...).
const QStringList kSharedWords{
    QStringLiteral("Support"), QStringLiteral("E-mail:"),  QStringLiteral("Password:"),   QStringLiteral("Model"),
    QStringLiteral("Manual"),  QStringLiteral("Gateway:"), QStringLiteral("Important:"), QStringLiteral("Start"),
};
// Controls that show data, not texts of the wizard: the recorders' MAC addresses and the
// cameras' names as the devices report them, the account typed by the person, and the zone
// list, whose city names are English in every language (its hint says so).
const QStringList kDataControls{
    QStringLiteral("edMail"),
    QStringLiteral("timeZoneListTableView"),
    QStringLiteral("btTimeZone"),
    QStringLiteral("popupSelectLanguage"), // each language's own name
};

// Latin-letter words that pages in other scripts show as they are: the names of the product, the
// maker and the service, the copyright notice, the unit byte, Japanese "Web", the MAC address's
// placeholder, the Greek label "Email" (the summary's card has no room for the long Greek word)
// and the words of the camera model the tests' cameras report.
const QStringList kLatinNames{
    QStringLiteral("Zarvo"),     QStringLiteral("myZarvo"), QStringLiteral("Setup"), QStringLiteral("Wizard"),
    QStringLiteral("Copyright"), QStringLiteral("byte"),    QStringLiteral("Web"),   QStringLiteral("xxxxxxxxxxxx"),
    QStringLiteral("Email"),     QStringLiteral("Outdoor"), QStringLiteral("Bullet"),
};

bool dataControl(const QString& control)
{
    for (const QString& data : kDataControls)
        if (control.endsWith(QLatin1Char('/') + data) || control.contains(QLatin1Char('/') + data + QLatin1Char('/')))
            return true;
    return control.contains(QStringLiteral("Setup_SelectNvrView/tableView")) || control.contains(QStringLiteral("/lbCamera"));
}

// The words of a text written in Latin letters with at least one small letter (codes such as DHCP
// or IPCAM-4 are the same in every script), leaving out addresses.
QStringList latinWords(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z'’-]*"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    QStringList words;
    for (const QString& token : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (token.contains(QLatin1Char('@')) || token.contains(QStringLiteral("://")))
            continue;
        for (auto m = word.globalMatch(token); m.hasNext();) {
            const QString w = m.next().captured();
            if (w.contains(lower) && !kLatinNames.contains(w))
                words << w;
        }
    }
    return words;
}

// A text whose words are all codes (capitals, digits and signs: DHCP, IPCAM-4, V 2.04.02),
// a MAC address or a name of the table.
bool sameByNature(const QString& control, const QString& shown)
{
    const QString text = textfit::plainBreaks(shown);
    if (kSameInEveryLanguage.contains(text))
        return true;
    if (kSharedWords.contains(text))
        return true;
    // The simulated cameras' model names.
    if (text.contains(QStringLiteral("Outdoor Bullet")))
        return true;
    if (dataControl(control))
        return true;
    static const QRegularExpression lower(QStringLiteral("\\p{Ll}"));
    return !text.contains(lower);
}

// What each screen shows: screen name -> control and text, one line each.
using Shown = QHash<QString, QSet<QString>>;

class ShownTexts {
public:
    explicit ShownTexts(const QString& language) : m_language(language) {}

    Shown collect()
    {
        HMLocalization::sharedInstance()->setLanguage(m_language);
        walkShell();
        for (const dialog_screens::Screen& screen : dialog_screens::kScreens) {
            const dialog_screens::Dialog dialog = screen.make();
            dialog->loadWindow();
            dialog->show();
            note(dialog.get(), QString::fromUtf8(screen.file));
            dialog->hide();
        }
        for (const dialog_screens::Alert& alert : dialog_screens::kAlerts)
            dialog_screens::showAlert(alert, [&](QDialog& box) { note(&box, QString::fromUtf8(alert.file)); });
        {
            ModalLog modal;
            SceneBox box;
            searchPasswordAndTimeZoneScene(box, look());
        }
        {
            ModalLog modal;
            SceneBox box;
            networkDiskCloudAndCamerasScenes(box, look());
        }
        return m_shown;
    }

private:
    void note(QWidget* window, const QString& screen)
    {
        QCoreApplication::processEvents();
        for (const auto& [control, text] : textfit::shownTexts(window))
            m_shown[screen].insert(control + QLatin1Char('\n') + text);
    }

    SceneLook look()
    {
        return {[this](QWidget* shown, const SceneState& state) { note(shown, QString::fromUtf8(state.name)); }};
    }

    void walkShell()
    {
        ModalLog modal;
        AppDelegate shell;
        shell.setTerminator([] {});
        shell.awakeFromNib();
        shell.window()->show();
        chooseLanguage(shell, m_language);
        note(shell.window(), QStringLiteral("welcome"));
        termsAndInstallationScenes(shell, [&](const QString& name) { note(shell.window(), name); });
        summaryScene(shell, look());
        shell.window()->hide();
    }

    QString m_language;
    Shown m_shown;
};

// The English texts every language is compared with, collected once for all the cases a process runs.
const Shown& englishTexts()
{
    static const Shown english = ShownTexts(QStringLiteral("EN")).collect();
    return english;
}

class Untranslated : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        installFontSubstitutions();
        useOfflineStepClients();
    }
    void TearDown() override { HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN")); }
};

} // namespace

TEST_P(Untranslated, NoTextEqualsItsEnglishText)
{
    const QString language = QString::fromLatin1(GetParam());
    const Shown& english = englishTexts();
    const Shown translated = ShownTexts(language).collect();
    ASSERT_FALSE(translated.isEmpty());
    int compared = 0;
    for (auto screen = translated.cbegin(); screen != translated.cend(); ++screen) {
        const QSet<QString> inEnglish = english.value(screen.key());
        for (const QString& line : screen.value()) {
            ++compared;
            const QString text = line.section(QLatin1Char('\n'), 1);
            if (inEnglish.contains(line) && !sameByNature(line.section(QLatin1Char('\n'), 0, 0), text))
                ADD_FAILURE() << language.toStdString() << " " << screen.key().toStdString() << ": "
                              << line.section(QLatin1Char('\n'), 0, 0).toStdString() << " shows the English \"" << text.toStdString() << "\"";
        }
    }
    EXPECT_GT(compared, 100);
}

// A page in Cyrillic, Greek or Chinese and Japanese characters shows no word in Latin letters
// other than the names of the product and the service: such a word is English left over.
class OtherScript : public Untranslated {};

TEST_P(OtherScript, NoWordInLatinLetters)
{
    const QString language = QString::fromLatin1(GetParam());
    const Shown shown = ShownTexts(language).collect();
    ASSERT_FALSE(shown.isEmpty());
    for (auto screen = shown.cbegin(); screen != shown.cend(); ++screen) {
        for (const QString& line : screen.value()) {
            const QString control = line.section(QLatin1Char('\n'), 0, 0);
            const QString text = line.section(QLatin1Char('\n'), 1);
            if (dataControl(control))
                continue;
            const QStringList words = latinWords(text);
            if (!words.isEmpty())
                ADD_FAILURE() << language.toStdString() << " " << screen.key().toStdString() << ": " << control.toStdString()
                              << " shows \"" << text.toStdString() << "\" with the Latin words " << words.join(QLatin1Char(' ')).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, OtherScript, ::testing::Values("TW", "CN", "JP", "RU", "GR"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

INSTANTIATE_TEST_SUITE_P(Languages, Untranslated,
                         ::testing::Values("TW", "CN", "JP", "RU", "FR", "DE", "IT", "ES", "CZ", "DK", "GR", "FI", "HR",
                                           "HU", "NL_BE", "NO", "PL", "PT", "RO", "SL", "SE"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });
