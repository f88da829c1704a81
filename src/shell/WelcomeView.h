#pragma once
// The first page: welcome texts naming the recorder model, the language chooser and Start.

#include "controls/ContentBox.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class WelcomeView;
}

class WelcomeView : public QWidget, public PageShownHook {
    Q_OBJECT
public:
    explicit WelcomeView(QWidget* parent = nullptr);
    ~WelcomeView() override;

    // The 22 display names and their language codes, index for index.
    static const QStringList& LangName();
    static const QStringList& LangFile();

    void setDelegate(QObject* delegate) { theDelegate = delegate; }
    void setLanguageText();
    void pageShown() override;

    void onStartClicked();
    void onLangChanged();

    // The welcome text styled for the language: the product phrase set apart, or the plain
    // text when the phrase does not occur. Rich text when styled (isRich true).
    static QString styledWelcomeText(const QString& text, const QString& language, bool* isRich);

    Ui::WelcomeView* ui() const { return m_ui.get(); }

private:
    std::unique_ptr<Ui::WelcomeView> m_ui;
    QPointer<QObject> theDelegate;
    QStringList lanArray;
};
