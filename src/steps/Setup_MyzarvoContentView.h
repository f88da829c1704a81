#pragma once
// The cloud account form of the cloud-service step: sign in with an existing account (choice 0),
// create one (choice 1, behind the terms box) or skip (choice 2). It lays its controls out for
// the choice, checks the fields before the step sends anything, shows one error line and marks
// the e-mail and password fields an error concerns. It does no network work of its own.

#include "controls/furniture/ContentBox.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QLineEdit;
namespace Ui {
class Setup_MyzarvoContentView;
}

class Setup_MyzarvoContentView : public QWidget {
    Q_OBJECT
public:
    enum Choice { SignIn = 0, CreateAccount = 1, Skip = 2 };

    explicit Setup_MyzarvoContentView(QWidget* parent = nullptr);
    ~Setup_MyzarvoContentView() override;


    // Checks the fields of the current choice; on false the error is already shown.
    bool chkAccount();
    int getSelectedIndex() const { return selectedButtonTag; }
    QString getMail() const;
    QString getPassword() const;
    QString getverifyPassword() const;
    QString getFirstName() const;
    QString getLastName() const;
    void showErrorMessage(const QString& message);
    // Whether the current choice lets Next go on: creating an account waits for the terms box.
    bool termsAllowNext() const;

    Q_SLOT void pageShown();
    void setLanguageText();
    void showContentWithTag(int tag);

    // Actions.
    void onSelectorChange(QAbstractButton* sender);
    void onEditChange();
    void btCheckTerms();
    void btShowEulaClicked();

    // Rules on a text.
    static bool checkValidMail(const QString& text);
    static bool checkValidPassword(const QString& text);
    static bool checkSpaces(const QString& text);
    static bool checkSpecialCharacters(const QString& text);
    static bool checkPasswordLength(const QString& text);

    // The error line's frame (bottom-left origin, the form's coordinates) for a message measured
    // h high and w wide, the line's current frame and the y of the skip label.
    static QRect errorFrame(int h, int w, const QRect& current, int lbPassY);

    // Frames with the origin at the form's bottom-left corner, y upwards.
    QRect bottomLeft(const QWidget* control) const;
    bool mailMarked() const;
    bool passwordMarked() const;

signals:
    // Whether Next may be used now (the choice, or the terms box of an account to create).
    void enableNext(bool flag);
    // The terms box changed: Next follows its state.
    void enableNextButton(QAbstractButton* terms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOrigin(QWidget* control, int x, int y);
    void setChoiceButtons(int on);
    void markMail(bool on);
    void markPassword(bool on);
    void clearMarks();
    void setFieldBorder(QLineEdit* field, bool error);
    void updateTabOrder();
    void uncheckTerms();

    std::unique_ptr<Ui::Setup_MyzarvoContentView> m_ui;
    int selectedButtonTag = 0;
    bool m_settingChoice = false;
    QPointer<QAbstractButton> m_pressedWhileOn; // the choice pressed while it was already on
};
