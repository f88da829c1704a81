#pragma once
// What the cloud account form sends to the cloud-service step.

class QAbstractButton;

class MyzarvoEnableNextDelegate {
public:
    virtual ~MyzarvoEnableNextDelegate() = default;
    virtual void enableNext(bool flag) = 0;
};

// The terms box changed: Next follows its state.
class MyzarvoEnableNextButtonDelegate {
public:
    virtual ~MyzarvoEnableNextButtonDelegate() = default;
    virtual void enableNextButton(QAbstractButton* terms) = 0;
};
