/*
 * A table whose cells may hold widgets, with its own accessible tree, Home and End moves and Tab
 * order. TableAccessible makes cell and header objects on demand and remembers them by position;
 * those objects hold only a guarded table pointer and their position, and ask the table at each
 * query. Actions from assistive technology end in clickCell, which clicks the cell's check box or
 * else makes the cell current and emits cellClicked. Widgets added to the viewport lead to one
 * delayed pass over the Tab order.
 */
#include "controls/tables/CellWidgetTable.h"

#include "controls/base/AccessibleFactory.h"
#include "controls/base/ReadingOrder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace {

// Check boxes in these tables are widgets or pictures: an item's check state only speaks to
// assistive technology and is never drawn.
class NoCheckIndicatorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The stock setup has to run first, because it is what turns the indicator on for an item with
    // a check state. The item's data is untouched, so isCellChecked can still read it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
};

class TableAccessible;

// One cell, told apart by its row and column; it reads the table whenever it is asked.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    // The position is fixed for the object's life, so after rows are sorted or removed it speaks
    // for whatever now stands there.
    CellAccessible(CellWidgetTable* table, int row, int column)
        : m_table(table)
        , m_row(row)
        , m_column(column)
    {
    }

    // A client may hold the object longer than the row exists: with m_row 5 and a table cut down
    // to 5 rows, 5 < 5 fails and the cell reports itself invalid. The null check covers a
    // destroyed table.
    bool isValid() const override
    {
        return m_table && m_row < m_table->rowCount() && m_column < m_table->columnCount();
    }
    // A cell has no QObject behind it, so Qt cannot look its interface up by object;
    // TableAccessible registers it and keeps the id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QAccessibleInterface* table = this->table();
        return table ? table->window() : nullptr;
    }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QAccessibleInterface* button : buttons())
            if (button->rect().contains(x, y))
                return button;
        return nullptr;
    }
    // value() returns null for an index out of range.
    QAccessibleInterface* child(int index) const override { return buttons().value(index); }
    int childCount() const override { return int(buttons().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The const_cast only serves the comparison. Comparing pointers works across calls because
        // Qt keeps one interface for an object and returns it again.
        return int(buttons().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QModelIndex index = m_table->model()->index(m_row, m_column);
        switch (t) {
        case QAccessible::Name: {
            // The name is sought in order: the item's accessible text, its displayed text, then
            // the check box in the cell, whose accessible name goes before its text.
            QString name = index.data(Qt::AccessibleTextRole).toString();
            if (name.isEmpty())
                name = index.data(Qt::DisplayRole).toString();
            if (name.isEmpty())
                if (QAbstractButton* box = m_table->cellCheckBox(m_row, m_column))
                    name = box->accessibleName().isEmpty() ? box->text() : box->accessibleName();
            return name;
        }
        case QAccessible::Description: {
            const QString description = index.data(Qt::AccessibleDescriptionRole).toString();
            // Falling back to the column's title tells a listener which column this is, as
            // columnHeaderCells() returns nothing.
            return description.isEmpty() ? m_table->columnTitle(m_column) : description;
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() is in viewport coordinates, so the viewport does the mapping; mapping from
        // the table itself would be off by the header and frame.
        const QRect r = m_table->visualRect(m_table->model()->index(m_row, m_column));
        return QRect(m_table->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        // Check is tested before choice, so a column named as both is announced as a check box.
        if (isCheck())
            return QAccessible::CheckBox;
        if (isChoice())
            return QAccessible::RadioButton;
        return m_table && m_table->accessibleAsList() ? QAccessible::ListItem : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        // Leaving here also keeps the code below from touching a table that has been destroyed.
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        // A row scrolled out of view is still there to be read (off screen); a hidden column is not.
        const QRect visible(m_table->viewport()->mapToGlobal(QPoint(0, 0)), m_table->viewport()->size());
        if (!m_table->isVisible() || m_table->isColumnHidden(m_column))
            st.invisible = true;
        else if (!visible.intersects(rect()))
            st.offscreen = true;
        if (!m_table->isEnabled())
            st.disabled = true;
        if (m_table->selectionMode() != QAbstractItemView::NoSelection) {
            st.selectable = true;
            st.selected = isSelected();
            st.focusable = true;
            st.focused = m_table->hasFocus() && m_table->currentRow() == m_row && m_table->currentColumn() == m_column;
        }
        // A radio button in the choice column stands for its row: it is checked exactly when the
        // whole row is selected.
        if (isChoice()) {
            st.checkable = true;
            st.checked = m_table->selectionModel()->isRowSelected(m_row, {});
        }
        if (isCheck()) {
            st.checkable = true;
            st.checked = m_table->isCellChecked(m_row, m_column);
            // The box is not listed as a child of a check cell, so its keyboard focus is reported
            // on the cell.
            if (QAbstractButton* box = m_table->cellCheckBox(m_row, m_column); box && box->hasFocus())
                st.focused = true;
        }
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // With several base classes each interface lies at its own address, so the cast is needed
        // before the pointer becomes a void pointer.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Table cell.
    bool isSelected() const override
    {
        return isValid() && m_table->selectionModel()->isSelected(m_table->model()->index(m_row, m_column));
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override
    {
        return m_table ? QAccessible::queryAccessibleInterface(m_table.data()) : nullptr;
    }

    // Actions: a click on the cell, called Toggle for a check box and Press for the others.
    QStringList actionNames() const override
    {
        if (!isValid() || !m_table->isEnabled())
            return {};
        // A cell offers exactly one action, and none when the table is disabled or the cell no
        // longer exists.
        return {isCheck() ? toggleAction() : pressAction()};
    }
    void doAction(const QString& action) override
    {
        // Only the action on offer is carried out: Press on a check cell does nothing, as that
        // cell lists Toggle alone.
        if (actionNames().contains(action))
            m_table->clickCell(m_row, m_column);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool isCheck() const { return m_table && m_column == m_table->checkColumn(); }
    bool isChoice() const { return m_table && m_column == m_table->choiceColumn(); }
    QList<QAccessibleInterface*> buttons() const
    {
        QList<QAccessibleInterface*> result;
        // A check cell stands for its box, so listing the box as a child too would have it read
        // twice.
        if (!isValid() || isCheck())
            return result;
        QWidget* cell = m_table->cellWidget(m_row, m_column);
        if (!cell)
            return result;
        // isVisibleTo(cell) skips buttons that were hidden on purpose but keeps those that are out
        // of sight only because the table or its window is not shown.
        for (QAbstractButton* button : cell->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(cell))
                if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button))
                    result << a;
        return result;
    }

    QPointer<CellWidgetTable> m_table;
    int m_row;
    int m_column;
};

// A column's title in the header row.
class HeaderAccessible : public QAccessibleInterface {
public:
    // Like a cell, a header keeps just its column number and reads the title, place and visibility
    // afresh at each query.
    HeaderAccessible(CellWidgetTable* table, int column)
        : m_table(table)
        , m_column(column)
    {
    }
    bool isValid() const override { return m_table && m_column < m_table->columnCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_table ? QAccessible::queryAccessibleInterface(m_table.data()) : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // Only the name is answered; a header has no description or value.
        if (!isValid() || t != QAccessible::Name)
            return {};
        return m_table->model()->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QHeaderView* header = m_table->horizontalHeader();
        // The section's position already allows for scrolling and moved columns. A section at 120,
        // 80 wide under a header 24 high, gives an 80 by 24 rectangle at x 120, which the header's
        // viewport then maps to the screen.
        const QRect r(header->sectionViewportPosition(m_column), 0, header->sectionSize(m_column), header->height());
        return QRect(header->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.invalid = !isValid();
        // The validity test comes first so that a destroyed table is never asked about its
        // columns.
        st.invisible = !isValid() || m_table->isColumnHidden(m_column);
        return st;
    }

private:
    QPointer<CellWidgetTable> m_table;
    int m_column;
};

// The table, laid out for assistive technology as Qt lays out its own tables (so that the
// view's focus events name the right child): the header row first when it is shown, then the
// cells row by row, every column of the model counted, hidden ones reported invisible.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(CellWidgetTable* table)
        : QAccessibleWidget(table, QAccessible::Table)
    {
    }
    // Cells and headers have no QObject whose end would release them, so the table's interface,
    // which registered them, deletes them here.
    ~TableAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    CellWidgetTable* view() const { return static_cast<CellWidgetTable*>(widget()); }

    QAccessible::Role role() const override
    {
        return view()->accessibleAsList() ? QAccessible::List : QAccessible::Table;
    }

    // A cell, or with row -1 the column's header.
    QAccessibleInterface* cell(int row, int column) const
    {
        // Row -1 is let through because it means the header; anything beyond the table gives null.
        if (row < -1 || column < 0 || row >= view()->rowCount() || column >= view()->columnCount())
            return nullptr;
        // The upper 32 bits hold row + 1 and the lower 32 the column, so the header row fits in as
        // 0: the header of column 2 has key 2, and the cell at row 0, column 2 has 4294967298.
        // indexOfChild takes the key apart the same way, so the two must change together.
        const quint64 key = (quint64(quint32(row + 1)) << 32) | quint32(column);
        // The same position always leads back to the registered object, which keeps its identity
        // stable for clients and avoids making a second one.
        if (auto it = m_cells.constFind(key); it != m_cells.constEnd())
            return QAccessible::accessibleInterface(*it);
        // The cast gives both branches of the conditional a common type.
        QAccessibleInterface* made = row < 0 ? static_cast<QAccessibleInterface*>(new HeaderAccessible(view(), column))
                                             : new CellAccessible(view(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // isHidden() tells whether the header was hidden on purpose; isVisible() would also say no
    // while the window is not yet shown, and the numbering would shift.
    int headerRows() const { return view()->horizontalHeader()->isHidden() ? 0 : 1; }
    int headerColumns() const { return view()->verticalHeader()->isHidden() ? 0 : 1; }
    int width() const { return view()->columnCount() + headerColumns(); }

    int childCount() const override { return (view()->rowCount() + headerRows()) * width(); }
    QAccessibleInterface* child(int index) const override
    {
        // A table with no columns and no row titles has width 0 and so no children, and returning
        // here keeps the divisions below from dividing by zero.
        if (index < 0 || index >= childCount())
            return nullptr;
        // With 4 rows, 3 columns and only the top header shown there are 15 children; child 7 is 7
        // / 3 - 1 = row 1 and 7 % 3 = column 1. Children 0 to 2 give row -1, the headers.
        const int row = index / width() - headerRows();
        const int column = index % width() - headerColumns();
        return column < 0 ? nullptr : cell(row, column); // row titles are never shown here
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // Searches only the objects made so far, which is enough, since a client can hold no
        // others of this table.
        for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(*it) != child)
                continue;
            const int row = int(it.key() >> 32) - 1;
            const int column = int(it.key() & 0xFFFFFFFFu);
            // A header object made while the header row was shown has no place in the numbering
            // once that row is hidden.
            if (row < 0 && !headerRows())
                return -1;
            // The reverse of child(): with 3 columns and only the top header shown, row 1, column
            // 1 gives (1 + 1) * 3 + 1 = 7.
            return (row + headerRows()) * width() + column + headerColumns();
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // indexAt() expects viewport coordinates; a point on no cell yields an invalid index and
        // so null.
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        return index.isValid() ? cell(index.row(), index.column()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        // Other requests go to the base class, so what QAccessibleWidget offers for a widget stays
        // available.
        return QAccessibleWidget::interface_cast(t);
    }

    // Table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return cell(row, column); }
    // Selection: rows are chosen as a click chooses them, so selecting a row through this
    // interface is a click on it; a row a click cannot let go of is not let go of here either.
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes())
            if (QAccessibleInterface* c = cell(index.row(), index.column()))
                cells << c;
        return cells;
    }
    QString columnDescription(int column) const override { return view()->columnTitle(column); }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return view()->columnCount(); }
    int rowCount() const override { return view()->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        // selectedRows() lists only rows selected across all their columns, in no promised order,
        // hence the sort.
        for (const QModelIndex& index : view()->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return view()->selectionModel()->isRowSelected(row, {}); }
    bool selectRow(int row) override
    {
        if (view()->selectionMode() == QAbstractItemView::NoSelection || row < 0 || row >= view()->rowCount())
            return false;
        // Column 0 may be hidden or moved, so the click goes to the first column a user can see.
        view()->clickCell(row, view()->firstShownColumn());
        // Read back from the selection, since whether a click selects the row depends on the cell
        // and the selection mode.
        return isRowSelected(row);
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells read the table when asked, so a change of the rows leaves nothing stale.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Mutable because const queries fill it on demand. Entries are kept until the interface is
    // destroyed, so one whose row has gone is used again if a row returns to that position.
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

int CellAccessible::columnIndex() const { return m_column; }

QAccessibleInterface* accessibleTable(CellWidgetTable* table) { return new TableAccessible(table); }

} // namespace

CellWidgetTable::CellWidgetTable(QWidget* parent)
    : QTableWidget(parent)
{
    // Has to happen before the table's interface is first asked for, because Qt keeps the one it
    // makes then.
    installAccessibleFactory<CellWidgetTable, accessibleTable>();
    // The view does not take ownership of a delegate; the parent passed here is what deletes it.
    setItemDelegate(new NoCheckIndicatorDelegate(this));
    // The arrows move within the table; Tab leaves it, also from a check box in a cell, which
    // would otherwise hand Tab to the table to move its current cell and keep the focus.
    setTabKeyNavigation(false);
    // Cell widgets come after the window was built: their buttons join the Tab chain where
    // they are read, once the rows are filled.
    viewport()->installEventFilter(this);
}

bool CellWidgetTable::eventFilter(QObject* watched, QEvent* event)
{
    // The flag folds a burst into one pass: filling 50 rows with 2 cell widgets each adds 100
    // children but starts a single timer.
    if (watched == viewport() && event->type() == QEvent::ChildAdded && !m_tabOrderDue) {
        m_tabOrderDue = true;
        // A zero timer fires once control is back in the event loop, after the code filling the
        // rows has finished. Naming this as context drops the call if the table is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the work, so a widget added during the pass can ask for another one.
            m_tabOrderDue = false;
            orderTabsAsRead(this);
        });
    }
    return QTableWidget::eventFilter(watched, event);
}

// Finds the first checkable button in the cell that is enabled and not hidden. The search covers
// descendants only, so the box has to sit inside a container widget, not be the cell widget
// itself.
QAbstractButton* CellWidgetTable::cellCheckBox(int row, int column) const
{
    QWidget* cell = cellWidget(row, column);
    if (!cell)
        return nullptr;
    for (QAbstractButton* button : cell->findChildren<QAbstractButton*>())
        if (button->isCheckable() && button->isVisibleTo(cell) && button->isEnabled())
            return button;
    return nullptr;
}

bool CellWidgetTable::isCellChecked(int row, int column) const
{
    // A box in the cell decides over the item's stored state, which is read only when there is no
    // such box.
    if (QAbstractButton* box = cellCheckBox(row, column))
        return box->isChecked();
    const QTableWidgetItem* it = item(row, column);
    // A missing item, an item without a check state and a partly checked one all count as
    // unchecked.
    return it && it->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void CellWidgetTable::clickCell(int row, int column)
{
    // Positions outside the table, and any click on a disabled table, are ignored.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount() || !isEnabled())
        return;
    if (QAbstractButton* box = cellCheckBox(row, column)) {
        // The box reports the change through its own signals; on this path the current cell stays
        // where it was and cellClicked is not emitted.
        box->click();
        return;
    }
    // The press makes the cell current and, where rows are chosen, selects its row; the release
    // reports the click.
    setCurrentCell(row, column);
    // Emitted after the cell has become current, so a slot that reads currentRow() gets the
    // clicked row.
    emit cellClicked(row, column);
}

void CellWidgetTable::setCornerButtonName(const QString& name)
{
    // Qt gives no direct access to the corner button, so it is found as a button directly under
    // the table. Buttons in cells live under the viewport and are left out by the direct-children
    // option.
    for (QAbstractButton* corner : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        corner->setAccessibleName(name);
        // Click focus takes the corner button out of the Tab chain while the mouse still works on
        // it.
        corner->setFocusPolicy(Qt::ClickFocus);
    }
}

QString CellWidgetTable::columnTitle(int column) const
{
    // With the header hidden, or for a column that has no header item, the title is empty.
    const QTableWidgetItem* title = horizontalHeader()->isHidden() ? nullptr : horizontalHeaderItem(column);
    return title ? title->text() : QString();
}

int CellWidgetTable::firstShownColumn() const
{
    // Walks the columns in the order shown, not the model's: if they are arranged 2, 0, 1 and
    // column 2 is hidden, the result is 0.
    for (int visual = 0; visual < columnCount(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (!isColumnHidden(column))
            return column;
    }
    // Reached when there are no columns or all are hidden, so a caller must not take 0 as proof of
    // a visible column.
    return 0;
}

QModelIndex CellWidgetTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Rows are what these tables list: Home and End go to the first and last row, with or
    // without Ctrl, keeping the column; the other moves are the view's own.
    if (action != MoveHome && action != MoveEnd)
        return QTableWidget::moveCursor(action, modifiers);
    // With no current cell there is no column to keep, so the first one shown is used.
    const int column = currentIndex().isValid() ? currentIndex().column() : firstShownColumn();
    const int step = action == MoveHome ? 1 : -1;
    // Walks inward from the chosen end past hidden rows: End in a table of 5 rows with row 4
    // hidden tries 4, then stops at 3.
    for (int row = action == MoveHome ? 0 : rowCount() - 1; row >= 0 && row < rowCount(); row += step)
        if (!isRowHidden(row))
            return model()->index(row, column);
    // With no rows, or all of them hidden, the cursor stays where it is.
    return currentIndex();
}
