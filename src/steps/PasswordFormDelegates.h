#pragma once
// What the password forms send to the password step.

#include <QObject>

// Return in a form's field: the step's Next.
class PasswordFormNextDelegate {
public:
    virtual ~PasswordFormNextDelegate() = default;
    virtual void onNextClicked(QObject* sender) = 0;
};

class ConfirmPasswordFormDelegate {
public:
    virtual ~ConfirmPasswordFormDelegate() = default;
    virtual void onGotoSearchCamera() = 0;
    virtual void onGotoResetCamera() = 0;
};
