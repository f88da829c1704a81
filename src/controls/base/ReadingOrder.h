#pragma once
// Tab reads a window as the eye does: line by line from the top, left to right within a line.
//     readsBefore(a, b)        // a comes before b when read
//     orderTabsAsRead(window)  // puts the window's Tab stops in that order
// Two controls share a line when each one's middle lies within the other's height; a control
// inside another (a check box in a table's cell) comes after it. Pages swapped into a box and
// rows filled into a table after the window was built would otherwise join the end of the Tab
// chain, behind the window's footer.

class QWidget;

bool readsBefore(const QWidget* a, const QWidget* b);

// Orders the Tab stops of the window holding widget (those taking focus by Tab, shown or not).
void orderTabsAsRead(QWidget* widget);
