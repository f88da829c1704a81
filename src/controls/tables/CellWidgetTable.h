#pragma once
// A table whose rows are drawn by cell widgets (the disk and camera tables) or plain items (the
// time zone list), with an accessibility interface of its own. Qt's own interface for a table
// reads the cells from the item model only: it does not see the cell widgets, its Toggle action
// on a cell only tries to select it (which does nothing without selection), and buttons inside a
// cell are out of its tree. Here:
// - a cell's name is the item's Qt::AccessibleTextRole text, else its Qt::DisplayRole text, else
//   the name of the check box in its cell widget; its description is the column's title as the
//   header shows it (none under a hidden header);
// - the cells of the choice column are radio buttons, on for the selected row;
// - the cells of the check column are check boxes: checked by the check box in the cell widget
//   when there is one, else by the item's Qt::CheckStateRole; their Toggle action is a click;
// - every other cell offers Press, a click on the cell; in a table that selects rows, selecting
//   a row through the table interface is the same click;
// - the visible buttons inside a cell widget are that cell's children, with their own actions.
// A click on a cell is a click on the check box in its widget when it holds one, otherwise the
// table's cellClicked signal, which is what the mouse gives.

#include <QTableWidget>

class QAbstractButton;

class CellWidgetTable : public QTableWidget {
    Q_OBJECT
public:
    explicit CellWidgetTable(QWidget* parent = nullptr);

    // Read as a list (a List of ListItems) rather than a Table of Cells; selected rows then say
    // so. For one-column tables whose rows are entries to choose from.
    void setAccessibleAsList(bool asList) { m_asList = asList; }
    bool accessibleAsList() const { return m_asList; }

    // The column whose cells are check boxes; -1 (the default) for none.
    void setCheckColumn(int column) { m_checkColumn = column; }
    int checkColumn() const { return m_checkColumn; }
    // The column whose cells mark the one row chosen: radio buttons, on for the selected row;
    // -1 (the default) for none.
    void setChoiceColumn(int column) { m_choiceColumn = column; }
    int choiceColumn() const { return m_choiceColumn; }
    // The title the header shows over the column; none when the header is hidden or the column
    // has no title of its own (the view would only number it).
    QString columnTitle(int column) const;

    // What a mouse click on the cell does: the cell becomes current (its row selected where the
    // table selects rows) and cellClicked follows; a cell holding a check box clicks that.
    void clickCell(int row, int column);
    // Names the corner button (it selects nothing in these tables) and keeps it out of the Tab chain.
    void setCornerButtonName(const QString& name);
    // The leftmost column shown.
    int firstShownColumn() const;
    // The enabled, visible check box inside the cell's widget, if it holds one.
    QAbstractButton* cellCheckBox(int row, int column) const;
    // Whether the cell's check box (widget or item state) is on.
    bool isCellChecked(int row, int column) const;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_checkColumn = -1;
    int m_choiceColumn = -1;
    bool m_asList = false;
    bool m_tabOrderDue = false;
};
