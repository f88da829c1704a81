#pragma once
// The input check of the octet fields: a proposed text longer than the maximum length is
// refused silently; an empty text is fine; anything else must read completely as one integer
// (optional sign, decimal digits, white space around them), or the edit is refused with a beep.
// Only the dormant network step's static address form uses it, so nothing on the road does.

#include <QValidator>

#include <climits>
#include <functional>

class CustomTextFieldFormatter : public QValidator {
    Q_OBJECT
public:
    explicit CustomTextFieldFormatter(QObject* parent = nullptr);

    void setMaximumLength(int length) { maxLength = length; }
    int maximumLength() const { return maxLength; }

    // Whether a proposed text may stand; beeps when it is refused for not being a number.
    bool isPartialStringValid(const QString& partialString) const;

    State validate(QString& input, int& pos) const override;

    // The sound of a refused edit (tests count it; null: the system beep).
    static void setBeepHook(std::function<void()> hook);

private:
    int maxLength = INT_MAX;
};
