/*
 * Judges each proposed text as a whole and answers Acceptable or Invalid, never Intermediate, so a
 * lone "-" is refused with a beep.
 */
#include "steps/CustomTextFieldFormatter.h"

#include <QApplication>
#include <QRegularExpression>

namespace {
// Shared by all instances. Being local to the function, the hook is constructed at its first use,
// whatever the order of static initialisation.
std::function<void()>& beepHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

CustomTextFieldFormatter::CustomTextFieldFormatter(QObject* parent)
    : QValidator(parent)
{
}

void CustomTextFieldFormatter::setBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

bool CustomTextFieldFormatter::isPartialStringValid(const QString& partialString) const
{
    // A text of exactly maxLength characters still passes on to the next checks.
    if (partialString.size() > maxLength)
        return false;
    if (partialString.isEmpty())
        return true;
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    if (integer.match(partialString).hasMatch())
        return true;
    if (beepHook())
        beepHook()();
    else
        QApplication::beep();
    return false;
}

QValidator::State CustomTextFieldFormatter::validate(QString& input, int&) const
{
    return isPartialStringValid(input) ? Acceptable : Invalid;
}
