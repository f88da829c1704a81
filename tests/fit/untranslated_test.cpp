// Every visible text of every page state and dialog comes from the language files: shown in a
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

#include <QCheckBox>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Texts that read the same in every language.
const QStringList kSameInEveryLanguage{
    QStringLiteral("HVQ-540L"),
};

// A text whose words are all names, codes or numbers.
bool sameByNature(const QString& text)
{
    if (kSameInEveryLanguage.contains(text))
        return true;
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return !text.contains(letter);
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
        {
            ModalLog modal;
            SceneBox box;
            searchPasswordAndTimeZoneScene(box, look());
        }
        {
            ModalLog modal;
            SceneBox box;
            networkScene(box, look());
            disksScene(box, look());
            cloudServiceScene(box, look());
            camerasScene(box, look());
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
        shell.switchLanguage(m_language);
        note(shell.window(), QStringLiteral("welcome"));
        shell.showEulaView();
        named<QCheckBox>(shell.eulaView(), "cbAccept")->setChecked(true);
        note(shell.window(), QStringLiteral("terms"));
        shell.showInstallView();
        for (int i = 0; i < 5; ++i) {
            note(shell.window(), QStringLiteral("installation step %1").arg(i));
            if (i < 4)
                shell.installView()->onNextClicked();
        }
        summaryScene(shell, look());
        shell.window()->hide();
    }

    QString m_language;
    Shown m_shown;
};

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
    const Shown english = ShownTexts(QStringLiteral("EN")).collect();
    const Shown translated = ShownTexts(language).collect();
    ASSERT_FALSE(translated.isEmpty());
    int compared = 0;
    for (auto screen = translated.cbegin(); screen != translated.cend(); ++screen) {
        const QSet<QString> inEnglish = english.value(screen.key());
        for (const QString& line : screen.value()) {
            ++compared;
            const QString text = line.section(QLatin1Char('\n'), 1);
            if (inEnglish.contains(line) && !sameByNature(text))
                ADD_FAILURE() << language.toStdString() << " " << screen.key().toStdString() << ": "
                              << line.section(QLatin1Char('\n'), 0, 0).toStdString() << " shows the English \"" << text.toStdString() << "\"";
        }
    }
    EXPECT_GT(compared, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, Untranslated,
                         ::testing::Values("TW", "CN", "JP", "RU", "FR", "DE", "IT", "ES", "CZ", "DK", "GR", "FI", "HR",
                                           "HU", "NL_BE", "NO", "PL", "PT", "RO", "SL", "SE"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });
