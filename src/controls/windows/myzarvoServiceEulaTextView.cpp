/*
 * Configures a stock text view entirely in its constructor.
 */
#include "controls/windows/myzarvoServiceEulaTextView.h"

myzarvoServiceEulaTextView::myzarvoServiceEulaTextView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // The selector is the class name, so the two must be renamed together.
    setStyleSheet(QStringLiteral("myzarvoServiceEulaTextView { border: 2px solid #EDEDED; }"));
}
