#pragma once
// The standard warning icon of the form marks, looked up once: the look-up searches the icon theme.

#include <QIcon>

const QIcon& warningIcon();
