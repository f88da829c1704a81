#pragma once
// The row cell of the disk and camera tables: a picture (imageView), a title (textField), a
// detail line (detailTextField) and two buttons the tables reach through the row. The row's
// .ui names its children with these outlet names; they are found on first use. Giving the cell
// a value lays the picture and title out for the size last asked for (large at first), which
// every row of every table shares.

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class ItemCellView : public QWidget {
    Q_OBJECT
public:
    enum BackgroundStyle { Light = 0, Dark = 1 };

    explicit ItemCellView(QWidget* parent = nullptr);

    QLabel* imageView();
    QLabel* textField();
    QLabel* detailTextField();
    QAbstractButton* formatButton();
    QAbstractButton* passButton();
    void setImageView(QLabel* view) { m_imageView = view; }
    void setTextField(QLabel* field) { m_textField = field; }
    void setDetailTextField(QLabel* field) { m_detailTextField = field; }
    void setFormatButton(QAbstractButton* button) { m_formatButton = button; }
    void setPassButton(QAbstractButton* button) { m_passButton = button; }

    QVariant objectValue() const { return m_objectValue; }
    void setObjectValue(const QVariant& value);

    void layoutViewsForLargeSize(bool large, bool animated);
    void setBackgroundStyle(int style);

    // The size last asked for, shared by all rows.
    static bool largeSizeRequested();
    static void setLargeSizeRequested(bool large);

    // The frames in Qt's top-left coordinates for a cell of the given size.
    struct Frames {
        QRect image;
        QRect title;
        qreal detailAlpha;
    };
    static Frames framesFor(bool large, const QSize& cell);

private:
    template <typename T>
    T* outlet(QPointer<T>& slot, const char* name);

    QVariant m_objectValue;
    QPointer<QLabel> m_imageView;
    QPointer<QLabel> m_textField;
    QPointer<QLabel> m_detailTextField;
    QPointer<QAbstractButton> m_formatButton;
    QPointer<QAbstractButton> m_passButton;
};
