#pragma once
// The first page: welcome texts naming the recorder model, the language chooser and Start.

#include "controls/base/StyledText.h"
#include "controls/furniture/ContentBox.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class CellWidgetTable;
class QComboBox;
class QMenu;
class languageSelectionTableRowView;
class languageSelectionUpDown;
class languageSelectionView;

namespace Ui {
class WelcomeView;
}

class WelcomeView : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeView(QWidget* parent = nullptr);
    ~WelcomeView() override;

    // The 22 display names and their language codes, index for index.
    static const QStringList& LangName();
    static const QStringList& LangFile();

    void setLanguageText();
    Q_SLOT void pageShown();

    void onStartClicked();
    void onLangChanged();

    // The language chooser: the pop-up's menu holds an upper and a lower white strip and, between
    // them, the language list. A click on a row (or Return on the current row) chooses it. The
    // menu and its list are built when first wanted (the list's names need the CJK face).
    void prepareTheLanguageSelector2();
    void openLanguageMenu();
    void lanTableViewClicked();
    void closeTheLanguageMenu();

    QMenu* languageMenu();
    CellWidgetTable* languageTable();
    QComboBox* languageCombo() const;
    qint64 selectedRow() const { return selectedTableViewRow; }

    // The welcome text's look for the language: the base style, and the range that sets the
    // product phrase apart; no range when the phrase does not occur (the text is shown plain).
    static const TextStyle& welcomeTextBase();
    static QList<TextRange> welcomePhraseRanges(const QString& text, const QString& language);


signals:
    // Start: on to the installation page.
    void showInstallView();
    // A language was chosen in the pop-up.
    void switchLanguage(const QString& languageCode);
    // On screen: "welcome" for the title bar.
    void changeReminder(const QString& steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLanguageList();
    void showRowSelection();

    std::unique_ptr<Ui::WelcomeView> m_ui;
    QStringList lanArray;
    // The pieces of the pop-up's menu (owned by the menu once it is built, by the page before).
    languageSelectionUpDown* upView = nullptr;
    languageSelectionView* languageView = nullptr;
    languageSelectionUpDown* downView = nullptr;
    CellWidgetTable* lanTableView = nullptr;
    QList<languageSelectionTableRowView*> m_rowViews;
    QMenu* anewMenu2 = nullptr;
    qint64 selectedTableViewRow = 0;
};
