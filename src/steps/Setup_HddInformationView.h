#pragma once
// The disk step's content: one row per disk bay (check box to format it, bay number, model,
// capacity, state), pictures of the recorder's two bays showing which hold a disk, and the notes
// above and below the table. The page hands it the disk list after every storage-info reply and
// puts it back on screen, which reloads the rows; a click on a check box marks the disk for
// formatting (or unmarks it) and acts as the page's Next.

#include "controls/tables/CellWidgetTable.h"
#include "device/THddInfo.h"
#include "controls/furniture/ContentBox.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class ItemCellView;
class QAbstractButton;
class QLabel;

namespace Ui {
class Setup_HddInformationView;
}

class Setup_HddInformationView : public QWidget {
    Q_OBJECT
public:
    enum Column { ColumnCheck = 0, ColumnNumber, ColumnModel, ColumnCapacity, ColumnState, ColumnCount };

    explicit Setup_HddInformationView(QWidget* parent = nullptr);
    ~Setup_HddInformationView() override;

    // Keeps the list; the rows follow it the next time the view is shown (or reloadData()).
    void setHddList(std::shared_ptr<std::vector<THddInfo>> list);
    std::shared_ptr<std::vector<THddInfo>> hddList() const { return hdd; }

    int numberOfRowsInTableView() const;
    void reloadData();

    // Texts, bay pictures and rows.
    Q_SLOT void pageShown();
    void setLanguageText();

    // The check box of a row was clicked.
    void onButtonClicked(QAbstractButton* sender);

    // The cell of a row and column as last filled (null before the row exists).
    ItemCellView* cellAt(int row, int column) const;
    CellWidgetTable* tableView() const;
    const QPixmap& checkOnImage() const { return checkOn; }
    const QPixmap& checkOffImage() const { return checkOff; }
    // The picture names the two bays show.
    QString bayPicture(int bay) const { return bay == 0 ? m_bay0 : m_bay1; }

signals:
    // A disk's check box changed: the disk page's Next.
    void onNextClicked();

private:
    void fitColumnWidths(const QStringList& titles);
    ItemCellView* cellFor(int row, int column);
    void fillCell(ItemCellView* cell, int row, int column);
    void showBayPictures();
    int rowForView(const QWidget* view) const;
    THddInfo* recordAt(int row) const; // null when the list does not hold the row

    std::unique_ptr<Ui::Setup_HddInformationView> m_ui;
    std::shared_ptr<std::vector<THddInfo>> hdd;
    QPixmap checkOn;
    QPixmap checkOff;
    QString m_bay0;
    QString m_bay1;
};
