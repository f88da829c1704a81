#pragma once
// A list entry of an icon and two lines of text (a main line and a smaller second line), drawn
// as an item delegate. The three items come from a data delegate; by default the cell answers
// itself by reading the row's data object (a QVariantMap, or a QObject's properties) at three
// key paths. Texts are drawn as plain text.

#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>

class ImageTextCell;

// The data delegate's operations. dataElementForCell and disabledForCell are optional: a
// delegate answers them by returning true from answersDataElement / answersDisabled.
class ImageTextCellDataDelegate {
public:
    virtual ~ImageTextCellDataDelegate() = default;
    virtual bool answersDataElement() const { return false; }
    virtual QVariant dataElementForCell(const ImageTextCell* cell, const QModelIndex& index) const;
    virtual bool answersDisabled() const { return false; }
    virtual bool disabledForCell(const ImageTextCell* cell, const QVariant& data) const;
    virtual QPixmap iconForCell(const ImageTextCell* cell, const QVariant& data) const = 0;
    virtual QString primaryTextForCell(const ImageTextCell* cell, const QVariant& data) const = 0;
    virtual QString secondaryTextForCell(const ImageTextCell* cell, const QVariant& data) const = 0;
};

class ImageTextCell : public QStyledItemDelegate, public ImageTextCellDataDelegate {
    Q_OBJECT
public:
    explicit ImageTextCell(QObject* parent = nullptr);

    // The set delegate, or the cell itself when none is set. The cell does not own it.
    const ImageTextCellDataDelegate* dataDelegate() const;
    void setDataDelegate(const ImageTextCellDataDelegate* delegate) { m_dataDelegate = delegate; }
    void setIconKeyPath(const QString& keyPath) { m_iconKeyPath = keyPath; }
    void setPrimaryTextKeyPath(const QString& keyPath) { m_primaryKeyPath = keyPath; }
    void setSecondaryTextKeyPath(const QString& keyPath) { m_secondaryKeyPath = keyPath; }

    // The cell's own answers: the value at the key path, or nothing when the key path is unset.
    QPixmap iconForCell(const ImageTextCell* cell, const QVariant& data) const override;
    QString primaryTextForCell(const ImageTextCell* cell, const QVariant& data) const override;
    QString secondaryTextForCell(const ImageTextCell* cell, const QVariant& data) const override;

    static QVariant valueAtKeyPath(const QVariant& data, const QString& keyPath);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ImageTextCellDataDelegate* m_dataDelegate = nullptr;
    QString m_iconKeyPath;
    QString m_primaryKeyPath;
    QString m_secondaryKeyPath;
};
