#pragma once
// The form for a new administrator password on a recorder that still has its factory login:
// the password twice, checked locally before anything is sent, one error note at a time.

#include "controls/furniture/ContentBox.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLineEdit;
namespace Ui {
class Setup_SetPasswordView;
}

class Setup_SetPasswordView : public QWidget {
    Q_OBJECT
public:
    explicit Setup_SetPasswordView(QWidget* parent = nullptr);
    ~Setup_SetPasswordView() override;

    bool checkPassword();
    QString getPassword() const;
    void showMessage(const QString& message);
    // The longest password the hint names: the form's own 31, or less where the recorder's
    // change request carries less (its byte limit, which plain letters and digits fill one each).
    void setLongestPassword(int length);

    Q_SLOT void pageShown();

signals:
    // Return in a field: the step's Next (sender: none).
    void onNextClicked(QObject* sender);

private:
    void clearMessages();
    void setBorder(QLineEdit* field, bool error);
    void onPasswordEditingFinished();
    void onReturn();
    void setLanguageText();

    std::unique_ptr<Ui::Setup_SetPasswordView> m_ui;
    int m_longestPassword;
};
